/*
 * Two inner tabs: one says where invoices and remissions print, the other gives each area a
 * primary and a secondary printer. Cargar refills the printer lists, Mostrar then writes the
 * settings into the widgets, and Leer takes back the invoice tab's values. The printers of the
 * areas don't wait for Leer: picking one in the grid writes it to logica_.impresorasArea straight
 * away, and MostrarImpresorasArea redraws the grid from there.
 */
#include "PestanaImpresoras.h"
#include "base/modTabla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pestanas {

namespace {
// Under each printer list: how a printer is added, shown only while the machine has none.
QLabel* AvisoSinImpresoras(const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(Configuracion::TextoSinImpresoras(), padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #8a4b00; font-weight: bold;"));
    // Stays hidden until Cargar has asked logica_ whether there are printers.
    l->hide();
    return l;
}
} // namespace

PestanaImpresoras::PestanaImpresoras(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* v = new QVBoxLayout(this);
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    v->addWidget(SSTab2);
    // Facturacion() must run before Comandas(): while placing its own switches it sets aside in
    // comandas_ the ones the second tab shows.
    SSTab2->addTab(Facturacion(), QStringLiteral("Impresora de facturación"));
    SSTab2->addTab(Comandas(), QStringLiteral("Impresoras de Comandas"));
}

QWidget* PestanaImpresoras::Facturacion() {
    auto* fact = new QWidget(SSTab2);
    auto* r = new QGridLayout(fact);
    const auto combo = [fact](const QString& nombre, const QStringList& items) {
        auto* c = new QComboBox(fact);
        c->setObjectName(nombre);
        // Editable, so that a stored name missing from the list can still be shown and kept.
        c->setEditable(true);
        c->addItems(items);
        c->setMinimumHeight(kAlto);
        c->setMinimumWidth(320);
        return c;
    };
    // Starts empty; Cargar puts the machine's printers in.
    ComboImprFact = combo(QStringLiteral("ComboImprFact"), {});
    CmbImprRemision = combo(QStringLiteral("CmbImprRemision"), {QStringLiteral("Facturacion"), QStringLiteral("Predeterminada Carta")});
    cboMarcaImpresora = combo(QStringLiteral("cboMarcaImpresora"), {QStringLiteral("Bixolon"), QStringLiteral("Epson")});
    txrNumeroCopiasFacturas = marco_.Caja(QStringLiteral("txrNumeroCopiasFacturas"), fact);
    txrNumeroCopiasFacturas->setProperty("tactil", QStringLiteral("pad"));
    lblSinImpresoras = AvisoSinImpresoras(QStringLiteral("lblSinImpresoras"), fact);
    r->addWidget(Rotulo(QStringLiteral("Enviar Impresion de Facturas a"), fact), 0, 0);
    r->addWidget(ComboImprFact, 0, 1);
    r->addWidget(lblSinImpresoras, 1, 0, 1, 3);
    r->addWidget(Rotulo(QStringLiteral("Enviar Impresion de Remision a"), fact), 2, 0);
    r->addWidget(CmbImprRemision, 2, 1);
    r->addWidget(Rotulo(QStringLiteral("Marca"), fact), 3, 0);
    r->addWidget(cboMarcaImpresora, 3, 1);
    r->addWidget(Rotulo(QStringLiteral("N° Copias Factura"), fact), 4, 0);
    r->addWidget(txrNumeroCopiasFacturas, 4, 1);
    int fila = 5;
    for (const Configuracion::Interruptor& i : Configuracion::InterruptoresImpresoras()) {
        // A switch with a grupo is left for Comandas() and takes no row here, so fila advances
        // only for those placed on this page.
        if (!QString::fromUtf8(i.grupo).isEmpty()) { comandas_.push_back(i); continue; }
        r->addWidget(marco_.Casilla(i, fact), fila++, 0, 1, 2);
    }
    // Looks the box up by name, so it has to come after the loop that creates this page's
    // switches.
    marco_.casillas[QStringLiteral("chkPreguntarCopiaFactura")]->setToolTip(
        QStringLiteral("Pregunta si se dedea o no imprimir una copia de la factura al momento de cerrarla cuenta"));
    r->setRowStretch(fila, 1);
    r->setColumnStretch(2, 1);
    return fact;
}

QWidget* PestanaImpresoras::Comandas() {
    auto* com = new QWidget(SSTab2);
    auto* vc = new QVBoxLayout(com);
    auto* hc = new QHBoxLayout;
    for (const Configuracion::Interruptor& i : comandas_) hc->addWidget(marco_.Casilla(i, com));
    QPushButton* reiniciar = marco_.Boton(QStringLiteral("btnReiniciarImpresoras"), QStringLiteral("Reiniciar Lista Impresoras"), com);
    hc->addStretch();
    hc->addWidget(reiniciar);
    vc->addLayout(hc);
    lblSinImpresorasAreas = AvisoSinImpresoras(QStringLiteral("lblSinImpresorasAreas"), com);
    vc->addWidget(lblSinImpresorasAreas);
    TablaAsignacionImpresoras = marco_.Grilla(QStringLiteral("TablaAsignacionImpresoras"),
                                              {QStringLiteral("Sus categorias"), QStringLiteral("Impresora primaria"),
                                               QStringLiteral("Impresora secundaria")},
                                              com);
    vc->addWidget(TablaAsignacionImpresoras);
    // One combo serves the whole grid: it is moved over the clicked cell and hidden again after
    // the choice. Its items come from Cargar.
    cboImpres = NuevoComboCelda(TablaAsignacionImpresoras, QStringLiteral("cboImpres"), {});
    connect(reiniciar, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("btnReiniciarImpresoras_Click"), [this] {
            // The grid is redrawn only when the reset reports success; otherwise it stays as it
            // was.
            if (logica_.ReiniciarImpresoras()) MostrarImpresorasArea();
        });
    });
    connect(TablaAsignacionImpresoras, &QTableWidget::cellClicked, this, [this](int f, int c) {
        marco_.Accion(QStringLiteral("TablaAsignacionImpresoras_Click"), [this, f, c] {
            // Any click first closes an open list, so a click on the category in column 0 just
            // dismisses it. Only the two printer columns open it again.
            cboImpres->hide();
            if (c == 1 || c == 2) modTabla::EditarCeldaCombo(TablaAsignacionImpresoras, cboImpres, f, c);
        });
    });
    // activated comes from the user's choice alone, so refilling the list in Cargar doesn't write
    // a printer into an area. It also comes when the same item is picked again, which closes the
    // list.
    connect(cboImpres, &QComboBox::activated, this, [this](int) {
        // The cell is read before the list hides: hiding it hands the focus on, and the grid's
        // current cell moves to the next column. Refused, the list goes away and the grid keeps
        // the printer the settings hold.
        const int f = TablaAsignacionImpresoras->currentRow(), c = TablaAsignacionImpresoras->currentColumn();
        cboImpres->hide();
        marco_.Accion(QStringLiteral("cboImpres_Click"), [this, f, c] {
            // currentRow() is -1 when the grid has no current cell. Otherwise f is used directly
            // as the index into impresorasArea, because the grid shows the areas in that same
            // order.
            if (f >= 0 && f < static_cast<int>(logica_.impresorasArea.size())) {
                auto& fila = logica_.impresorasArea[static_cast<std::size_t>(f)];
                (c == 1 ? fila.Primaria : fila.Secundaria) = cboImpres->currentText();
            }
            MostrarImpresorasArea();
        });
    });
    return com;
}

// Call Mostrar afterwards: clear() also wipes the text of ComboImprFact, and refilling an empty
// combo selects its first item. Without Mostrar, Leer would store that first printer in place of
// the chosen one.
void PestanaImpresoras::Cargar() {
    ComboImprFact->clear();
    ComboImprFact->addItems(logica_.ListaImpresoras);
    cboImpres->clear();
    cboImpres->addItems(logica_.ListaImpresoras);
    lblSinImpresoras->setVisible(logica_.SinImpresoras());
    lblSinImpresorasAreas->setVisible(logica_.SinImpresoras());
}

void PestanaImpresoras::Mostrar() {
    // setEditText shows the stored name whether or not it is in the list, where choosing by index
    // would need a matching item.
    ComboImprFact->setEditText(logica_.ImprimirFacturaEn);
    CmbImprRemision->setEditText(logica_.ImprimirRemisionEn);
    cboMarcaImpresora->setEditText(logica_.MarcaImpresora);
    FijarTexto(txrNumeroCopiasFacturas, logica_.NumeroCopiasFacturas);
    MostrarImpresorasArea();
}

void PestanaImpresoras::Leer() {
    // Takes the visible text, so a name typed by hand is stored just like a picked one.
    logica_.ImprimirFacturaEn = ComboImprFact->currentText();
    logica_.ImprimirRemisionEn = CmbImprRemision->currentText();
    logica_.MarcaImpresora = cboMarcaImpresora->currentText();
    logica_.NumeroCopiasFacturas = txrNumeroCopiasFacturas->text();
}

// Closes the list floating over the grid; a choice not yet made is dropped, since only activated
// writes to the areas.
void PestanaImpresoras::OcultarEditores() { cboImpres->hide(); }

void PestanaImpresoras::PrimeraPestana() { SSTab2->setCurrentIndex(0); }

// Row f must stay entry f of impresorasArea, because the handler of cboImpres writes back by row
// number. With no areas the grid is left with no rows.
void PestanaImpresoras::MostrarImpresorasArea() {
    auto* g = TablaAsignacionImpresoras;
    g->setRowCount(static_cast<int>(logica_.impresorasArea.size()));
    for (int f = 0; f < g->rowCount(); ++f) {
        const auto& i = logica_.impresorasArea[static_cast<std::size_t>(f)];
        Celda(g, f, 0, i.Area);
        Celda(g, f, 1, i.Primaria);
        Celda(g, f, 2, i.Secundaria);
    }
    g->setColumnWidth(0, 260);
    g->setColumnWidth(1, 260);
}

} // namespace pestanas
