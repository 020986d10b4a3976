/*
 * Shows the account entries of third parties in one grid, either the pending or the cancelled
 * ones, and sorts them by the column clicked. The constructor loads the pending list; after that
 * each click goes through PulsarLista, which may switch lists before sorting. No member records
 * which list is on view: the state cell of the current row tells it. Column positions are
 * therefore shared knowledge between the loaders, the row filler and the click handler.
 */
#include "frmProveedores.h"

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/EstadosRegistro.h"
#include "controls/Comun.h"
#include "parties/DAO_CxPg.h"
#include "printing/ReportesImpresos.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaFrmProveedores = QStringLiteral("frmProveedores");
using estados::kPendiente;
using estados::kCancelado;

QPushButton* BotonProveedores(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(160, 48);
    return b;
}
}  // namespace

bool frmProveedores::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Cuentas por Pagar"}); }

frmProveedores::frmProveedores(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmProveedores);
    setWindowTitle(QStringLiteral("Manejo de Terceros"));
    controles::IconoPrincipal(this);
    MSHFlexGrid1 = new FlexGridReport(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    Command3 = BotonProveedores(this, "Command3", QStringLiteral("Estadisticas"));
    Command4 = BotonProveedores(this, "Command4", QStringLiteral("Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command3);
    botones->addStretch(1);
    botones->addWidget(Command4);
    auto* l = new QVBoxLayout(this);
    l->addWidget(MSHFlexGrid1, 1);
    l->addLayout(botones);

    auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaFrmProveedores, QString::fromLatin1(nombre), f); };
    // Taking one from MouseCol gives the zero-based column that PulsarLista and TextMatrix use: a
    // MouseCol of 6 becomes 5, the state column.
    connect(MSHFlexGrid1, &FlexGridReport::ClickFila, this,
            accion("MSHFlexGrid1_Click", [this] { PulsarLista(MSHFlexGrid1->MouseCol() - 1); }));
    connect(Command3, &QPushButton::clicked, this, accion("Command3_Click", [] {
                // The sales statistics are a screen of their own (the menu's "Ventas"), opened as
                // the menu opens it, with its own right checked there.
                const QString estadisticas = QStringLiteral("Ventas");
                if (!RegistroPantallas::Global().Registrada(estadisticas))
                    ModuleMsg::MsgCaja(QStringLiteral("Las estadisticas de ventas no estan disponibles"), IconoMensaje::Informacion,
                                       BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
                else
                    RegistroPantallas::Global().Abrir(estadisticas);
            }));
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    // The list of what is pending is what the screen opens with.
    LimiteErrores::Ejecutar(kPantallaFrmProveedores, QStringLiteral("Form_Load"), [this] { CargarPendientes(); });
    // Whole-number division makes the window 633 by 400.
    resize(9500 / 15, 6000 / 15);
}

namespace {
// One line per entry: the amount as the business sees it (what it owes shown positive).
void Llenar(FlexGridReport* g, const QString& estado, bool conEspecie) {
    // Rows are appended to whatever the grid holds, so the caller clears it and sets its columns
    // first. The order of the cells is the order of the columns: the state must stay at 5 and the
    // entry number at 6, where PulsarLista looks for them. A stored value of -50000 is shown as a
    // positive 50000.
    for (auto rs = DAO_CxPg().ListaEstado(estado); !rs.Eof(); rs.MoveNext()) {
        QStringList celdas{rs.Texto(QStringLiteral("NOMBRE")), reportes::Patron(-Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))),
                           rs.Texto(QStringLiteral("CONCEPTO")), rs.Fecha(QStringLiteral("FECHA")).toString(QStringLiteral("dd/MM/yyyy")),
                           rs.Texto(QStringLiteral("HORA")), rs.Texto(QStringLiteral("ESTADO")), rs.Texto(QStringLiteral("IDCOMANDA"))};
        if (conEspecie) celdas << rs.Texto(QStringLiteral("IDPRODUCTO"));
        g->AddItem(celdas.join(u'\t'));
    }
}

// Titles go into row 0, so the grid needs that row and enough columns before this is called.
void Encabezar(FlexGridReport* g, const QStringList& titulos) {
    for (int c = 0; c < titulos.size(); ++c) g->TextMatrix(0, c, titulos[c]);
}
}  // namespace

void frmProveedores::CargarPendientes() {
    auto* g = MSHFlexGrid1;
    g->Limpiar();
    // Only the heading row is left, and the entries are added below it.
    g->rows(1);
    g->Cols(8);
    Encabezar(g, {QStringLiteral(" Nombre"), QStringLiteral(" Valor"), QStringLiteral(" Concepto"), QStringLiteral(" Fecha"),
                  QStringLiteral(" Hora"), QStringLiteral(" estado"), QString(), QStringLiteral(" especie")});
    Llenar(g, kPendiente, true);
    g->FormatoTabla();
    // The entry number in column 6 gets no width but must stay filled, since a click on the date
    // sorts by it.
    const int anchos[] = {2500, 1000, 2300, 1100, 800, 1000, 0, 1500};
    for (int c = 0; c < 8; ++c) g->ColWidth(c, anchos[c]);
    // Sort works on the column made current just before, here the name. Colouring follows it, so
    // the bands are laid over the rows in their sorted order.
    g->Col(0);
    g->row(1);
    g->Sort(1);
    ColorearFilas();
}

void frmProveedores::CargarCancelados() {
    auto* g = MSHFlexGrid1;
    g->Limpiar();
    g->rows(1);
    g->Cols(8);
    Encabezar(g, {QStringLiteral(" Nombre"), QStringLiteral(" Valor"), QStringLiteral(" Concepto"), QStringLiteral(" Fecha"),
                  QStringLiteral(" Hora"), QStringLiteral(" estado"), QString(), QString()});
    // Without the eighth cell, column 7 stays empty; it has no title and its width is 0.
    Llenar(g, kCancelado, false);
    g->FormatoTabla();
    const int anchos[] = {2500, 1000, 2500, 1000, 1000, 1000, 1000, 0};
    for (int c = 0; c < 8; ++c) g->ColWidth(c, anchos[c]);
    // This list starts ordered by entry number, not by name as the pending one does.
    g->Col(6);
    g->row(1);
    g->Sort(1);
}

void frmProveedores::ColorearFilas() {
    auto* g = MSHFlexGrid1;
    // Paints rows 1, 3, 5 and so on, in the first five columns. An empty list has only its heading
    // row, so nothing is painted. The painting moves the grid's current row and column, so code
    // that relies on them must set them again.
    for (int fila = 1; fila < g->rows(); fila += 2) {
        g->row(fila);
        for (int c = 0; c <= 4; ++c) {
            g->Col(c);
            g->CellBackColor(QColor(128, 255, 128));
        }
    }
}

void frmProveedores::PulsarLista(int columna) {
    // The accounts are shown to whom holds the right when the list is asked for.
    if (!PuedeAbrir()) return;
    auto* g = MSHFlexGrid1;
    const int fila = g->row();
    // A click on the state column swaps the lists. The second test must remain an else: run on its
    // own, it would read the list just loaded, find it cancelled and switch straight back. After a
    // swap the code carries on and sorts the new list by state, replacing the loader's order.
    if (columna == 5 && g->TextMatrix(fila, 5) == kPendiente) {
        CargarCancelados();
    } else if (columna == 5 && g->TextMatrix(fila, 5) == kCancelado) {
        CargarPendientes();
    }
    // The date sorts by the entry number, which follows the order of registration.
    if (columna == 3) columna = 6;
    // A click outside the columns, such as a MouseCol of 0 arriving here as -1, sorts nothing.
    if (columna < 0 || columna >= g->Cols()) return;
    g->Col(columna);
    g->row(1);
    g->Sort(1);
}
