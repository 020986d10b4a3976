/*
 * Builds six inner tabs and copies their values between the widgets and logica_. The constructor
 * calls one builder per page, and each builder creates the member widgets that Mostrar and Leer
 * use later. The switches made through marco_.PaginaInterruptores are placed here, but neither
 * Mostrar nor Leer touches them. The simple or compound presentation also stays out of Leer: a
 * click on a sample table writes it to logica_ at once, and MostrarPresentacion redraws the
 * frames.
 */
#include "PestanaEstructura.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace pestanas {

PestanaEstructura::PestanaEstructura(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* v = new QVBoxLayout(this);
    // Has to exist before the builders below run, because they use SSTabEstructuraFactura as the
    // parent of their pages.
    SSTabEstructuraFactura = new QTabWidget(this);
    SSTabEstructuraFactura->setObjectName(QStringLiteral("SSTabEstructuraFactura"));
    v->addWidget(SSTabEstructuraFactura);
    // The order of these calls is the order of the tabs, and PrimeraPestana counts on the
    // invoice's data being at index 0.
    SSTabEstructuraFactura->addTab(DatosFactura(), QStringLiteral("Datos de la factura"));
    SSTabEstructuraFactura->addTab(Presentacion(), QStringLiteral("Presentación productos"));
    SSTabEstructuraFactura->addTab(marco_.PaginaInterruptores(De(QStringLiteral("Datos de terceros")), 1, SSTabEstructuraFactura),
                                   QStringLiteral("Datos de terceros"));
    SSTabEstructuraFactura->addTab(Papel(), QStringLiteral("Tamaño del papel"));
    SSTabEstructuraFactura->addTab(Etiquetas(), QStringLiteral("Etiquetas de las cuentas"));
    SSTabEstructuraFactura->addTab(OtrasEtiquetas(), QStringLiteral("Otras Etiquetas"));
    // Comes after Presentacion(), which creates the two tables it fills; before that their
    // pointers are still null.
    CargarEjemplosPresentacion();
}

// Picks the switches whose grupo starts with the tab's name, up to the first slash, and keeps
// their order. A grupo "Papel/Margen" would match "Papel", and one without a slash is compared
// whole. The name must equal the text before the slash exactly, accents included; when nothing
// matches, the list comes back empty.
std::vector<Configuracion::Interruptor> PestanaEstructura::De(const QString& pestana) {
    std::vector<Configuracion::Interruptor> l;
    for (const Configuracion::Interruptor& i : Configuracion::InterruptoresEstructura())
        if (QString::fromUtf8(i.grupo).section(u'/', 0, 0) == pestana) l.push_back(i);
    return l;
}

QWidget* PestanaEstructura::DatosFactura() {
    QWidget* datos = marco_.PaginaInterruptores(De(QStringLiteral("Datos de la factura")), 2, SSTabEstructuraFactura);
    chkFacturaInicialFinal = new QCheckBox(QStringLiteral("Numero factura inicial y final"), datos);
    chkFacturaInicialFinal->setObjectName(QStringLiteral("chkFacturaInicialFinal"));
    chkFacturaInicialFinal->setMinimumHeight(kAlto);
    // The check box belongs beside the switches of one group, which is found by its visible title.
    // Changing that title in the switch list means changing it here too, or the box gets no place
    // in a layout.
    for (QGroupBox* g : datos->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("Encabezado de Factura")) {
            // The cast is unchecked, so the group's layout must stay a QGridLayout.
            auto* rejilla = static_cast<QGridLayout*>(g->layout());
            // rowCount() - 1 is the last existing row and column 1 the second column: in a grid of
            // 4 rows the box goes to row 3, column 1, without adding a row.
            rejilla->addWidget(chkFacturaInicialFinal, rejilla->rowCount() - 1, 1);
        }
    return datos;
}

QWidget* PestanaEstructura::Presentacion() {
    QWidget* presentacion = marco_.PaginaInterruptores(De(QStringLiteral("Presentación productos")), 1, SSTabEstructuraFactura);
    auto* grillas = new QHBoxLayout;
    // k is 0 for the simple sample and 1 for the compound one, the same sense as
    // PresentacionCompuesta. The tables are numbered from 1, so FrameBorde0 holds
    // TablaPresentacionProdcutos1.
    for (int k = 0; k < 2; ++k) {
        auto* col = new QVBoxLayout;
        col->addWidget(Rotulo(k == 0 ? QStringLiteral("Presentacion de productos simple")
                                     : QStringLiteral("Presentacion de productos Compuesto"),
                              presentacion));
        FrameBorde[k] = new QFrame(presentacion);
        // MostrarPresentacion selects the frame by this name in its style sheet, so both must
        // change together.
        FrameBorde[k]->setObjectName(QStringLiteral("FrameBorde%1").arg(k));
        auto* borde = new QVBoxLayout(FrameBorde[k]);
        // Keeps the table off the 4 pixel border that marks the chosen sample.
        borde->setContentsMargins(6, 6, 6, 6);
        // No headers are given here: CargarEjemplosPresentacion sets the columns of both tables.
        QTableWidget* g = marco_.Grilla(QStringLiteral("TablaPresentacionProdcutos%1").arg(k + 1), {}, FrameBorde[k]);
        g->verticalHeader()->setDefaultSectionSize(28);
        borde->addWidget(g);
        (k == 0 ? TablaPresentacionProdcutos1 : TablaPresentacionProdcutos2) = g;
        // A click on any cell picks the whole sample, so the row and column of the signal are
        // dropped. k is captured by value because the loop variable is gone when the click
        // arrives.
        connect(g, &QTableWidget::cellClicked, this, [this, g, k] {
            marco_.Accion(g->objectName() + QStringLiteral("_Click"), [this, k] {
                logica_.PresentacionCompuesta = k == 1;
                MostrarPresentacion();
            });
        });
        col->addWidget(FrameBorde[k]);
        grillas->addLayout(col);
    }
    // Index 1 puts the samples right after the first item of the page's layout, and the stretch of
    // 1 lets them grow. The cast needs that layout to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(presentacion->layout())->insertLayout(1, grillas, 1);
    return presentacion;
}

QWidget* PestanaEstructura::Papel() {
    auto* papel = new QWidget(SSTabEstructuraFactura);
    auto* vp = new QVBoxLayout(papel);
    // A QButtonGroup is exclusive by default, so checking one size unchecks the others; Mostrar
    // and Leer both count on that.
    auto* grupo = new QButtonGroup(papel);
    // Each tuple holds the address of a member pointer, so the loop fills the members themselves.
    for (auto [boton, nombre, texto] :
         {std::tuple{&OptionImpresionFiscal, "OptionImpresionFiscal", "Rollo de impresora fiscal"},
          std::tuple{&OptionImpresionCarta, "OptionImpresionCarta", "Carta"},
          std::tuple{&OptionImpresionMediaCarta, "OptionImpresionMediaCarta", "Media carta"}}) {
        *boton = new QRadioButton(QString::fromUtf8(texto), papel);
        (*boton)->setObjectName(QString::fromUtf8(nombre));
        (*boton)->setMinimumHeight(kAlto);
        grupo->addButton(*boton);
        vp->addWidget(*boton);
    }
    vp->addStretch();
    return papel;
}

QWidget* PestanaEstructura::Etiquetas() {
    QWidget* etiquetas = marco_.PaginaInterruptores(De(QStringLiteral("Etiquetas de las cuentas")), 2, SSTabEstructuraFactura);
    auto* re = new QGridLayout;
    TextNCuentaNoCerrada = marco_.Caja(QStringLiteral("TextNCuentaNoCerrada"), etiquetas);
    TextNCuentaCerrada = marco_.Caja(QStringLiteral("TextNCuentaCerrada"), etiquetas);
    re->addWidget(Rotulo(QStringLiteral("Nombre cuenta no cerrada"), etiquetas), 0, 0);
    re->addWidget(TextNCuentaNoCerrada, 0, 1);
    re->addWidget(Rotulo(QStringLiteral("Nombre cuenta cerrada"), etiquetas), 0, 2);
    re->addWidget(TextNCuentaCerrada, 0, 3);
    // Runs parallel to rotulos: entry k here gets label k there, so both lists must keep the same
    // order. The Factura boxes are those of the closed account, the PreCuenta ones those of the
    // account not closed.
    const std::array<std::pair<QPlainTextEdit**, const char*>, 4> cajas{
        std::pair{&TextEncabezadoFactura, "TextEncabezadoFactura"}, std::pair{&TextPieFactura, "TextPieFactura"},
        std::pair{&TextEncabezadoPreCuenta, "TextEncabezadoPreCuenta"}, std::pair{&TextPiePreCuenta, "TextPiePreCuenta"}};
    const QStringList rotulos{QStringLiteral("Encabezado cuenta cerrada"), QStringLiteral("Pie de cuenta cerrada"),
                              QStringLiteral("Encabezado cuenta no cerrada"), QStringLiteral("Pie cuenta no cerrada")};
    for (int k = 0; k < 4; ++k) {
        *cajas[k].first = new QPlainTextEdit(etiquetas);
        (*cajas[k].first)->setObjectName(QString::fromUtf8(cajas[k].second));
        (*cajas[k].first)->setMinimumHeight(70);
        // Two boxes per line, each two columns wide, with the label above its box. For k = 3 the
        // label goes to row 1 + 1 * 2 = 3, column 2, and the box to row 4, column 2; row 0 is left
        // to the two name boxes.
        re->addWidget(Rotulo(rotulos[k], etiquetas), 1 + (k / 2) * 2, (k % 2) * 2, 1, 2);
        re->addWidget(*cajas[k].first, 2 + (k / 2) * 2, (k % 2) * 2, 1, 2);
    }
    static_cast<QVBoxLayout*>(etiquetas->layout())->insertLayout(1, re);
    return etiquetas;
}

QWidget* PestanaEstructura::OtrasEtiquetas() {
    auto* otras = new QWidget(SSTabEstructuraFactura);
    auto* ro = new QGridLayout(otras);
    txtTituloVendedor = marco_.Caja(QStringLiteral("txtTituloVendedor"), otras);
    ro->addWidget(Rotulo(QStringLiteral("Titulo del vendedor"), otras), 0, 0);
    ro->addWidget(txtTituloVendedor, 0, 1);
    ro->setRowStretch(1, 1);
    return otras;
}

void PestanaEstructura::PrimeraPestana() { SSTabEstructuraFactura->setCurrentIndex(0); }

void PestanaEstructura::Mostrar() {
    chkFacturaInicialFinal->setChecked(logica_.FacturaInicialFinal);
    MostrarPresentacion();
    // TamanoFactura must be one of these exact lower-case words. Checking the match clears the
    // other buttons, while setChecked(false) on the checked button of an exclusive group does
    // nothing.
    OptionImpresionCarta->setChecked(logica_.TamanoFactura == QStringLiteral("carta"));
    OptionImpresionMediaCarta->setChecked(logica_.TamanoFactura == QStringLiteral("media carta"));
    OptionImpresionFiscal->setChecked(logica_.TamanoFactura == QStringLiteral("rollo"));
    FijarTexto(TextNCuentaNoCerrada, logica_.NombreCuentaNoCerrada);
    FijarTexto(TextNCuentaCerrada, logica_.NombreCuentaCerrada);
    TextEncabezadoFactura->setPlainText(logica_.EncabezadoFactura);
    TextPieFactura->setPlainText(logica_.PieFactura);
    TextEncabezadoPreCuenta->setPlainText(logica_.EncabezadoPreCuenta);
    TextPiePreCuenta->setPlainText(logica_.PiePreCuenta);
    FijarTexto(txtTituloVendedor, logica_.TituloVendedor);
}

void PestanaEstructura::Leer() {
    logica_.FacturaInicialFinal = chkFacturaInicialFinal->isChecked();
    // The roll is what remains when neither letter size is checked, so it is also the value stored
    // when no button is. The words must match those compared in Mostrar.
    logica_.TamanoFactura = OptionImpresionCarta->isChecked()        ? QStringLiteral("carta")
                            : OptionImpresionMediaCarta->isChecked() ? QStringLiteral("media carta")
                                                                     : QStringLiteral("rollo");
    logica_.NombreCuentaNoCerrada = TextNCuentaNoCerrada->text();
    logica_.NombreCuentaCerrada = TextNCuentaCerrada->text();
    logica_.EncabezadoFactura = TextEncabezadoFactura->toPlainText();
    logica_.PieFactura = TextPieFactura->toPlainText();
    logica_.EncabezadoPreCuenta = TextEncabezadoPreCuenta->toPlainText();
    logica_.PiePreCuenta = TextPiePreCuenta->toPlainText();
    logica_.TituloVendedor = txtTituloVendedor->text();
}

void PestanaEstructura::MostrarPresentacion() {
    for (int k = 0; k < 2; ++k) {
        // With PresentacionCompuesta true, k = 1 gives true == true and is chosen, and k = 0 gives
        // false == true and is not.
        const bool elegido = (k == 1) == logica_.PresentacionCompuesta;
        // The frame not chosen keeps a transparent border of the same width, so the tables don't
        // shift when the choice changes. The selector carries the object name because a
        // QTableWidget is a QFrame too, and a plain QFrame rule would also border the table
        // inside.
        FrameBorde[k]->setStyleSheet(elegido ? QStringLiteral("QFrame#FrameBorde%1 { border: 4px solid rgb(0, 120, 215); }").arg(k)
                                             : QStringLiteral("QFrame#FrameBorde%1 { border: 4px solid transparent; }").arg(k));
    }
}

// Fills both samples with the same five made-up products. The simple one leaves out the unit price
// and puts the quantity first.
void PestanaEstructura::CargarEjemplosPresentacion() {
    const QStringList cnt{QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("100"), QStringLiteral("5")};
    const QStringList uni{QStringLiteral("1.000"), QStringLiteral("1.500"), QStringLiteral("5.000"), QStringLiteral("150"),
                          QStringLiteral("500")};
    const QStringList tot{QStringLiteral("1.000"), QStringLiteral("30.000"), QStringLiteral("150.000"), QStringLiteral("1.500"),
                          QStringLiteral("2.500")};
    auto* s = TablaPresentacionProdcutos1;
    s->setColumnCount(3);
    s->setHorizontalHeaderLabels({QStringLiteral("Cnt"), QStringLiteral("Producto"), QStringLiteral("Valor")});
    s->setRowCount(5);
    auto* c = TablaPresentacionProdcutos2;
    c->setColumnCount(4);
    c->setHorizontalHeaderLabels({QStringLiteral("PRODUCTO"), QStringLiteral("CANT"), QStringLiteral("V.UNI"), QStringLiteral("TOTAL")});
    c->setRowCount(5);
    // f indexes cnt, uni and tot alike, so each list needs an entry for every row.
    for (int f = 0; f < 5; ++f) {
        const QString nombre = QStringLiteral("Nombre producto %1").arg(f + 1);
        Celda(s, f, 0, cnt[f]);
        Celda(s, f, 1, nombre);
        Celda(s, f, 2, tot[f]);
        Celda(c, f, 0, nombre);
        Celda(c, f, 1, cnt[f]);
        Celda(c, f, 2, uni[f]);
        Celda(c, f, 3, tot[f]);
    }
    s->setColumnWidth(0, 40);
    s->setColumnWidth(1, 160);
    c->setColumnWidth(0, 140);
    c->setColumnWidth(1, 50);
    c->setColumnWidth(2, 70);
}

} // namespace pestanas
