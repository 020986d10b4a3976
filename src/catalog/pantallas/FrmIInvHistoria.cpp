// The count screen's operations over the history of counts: the whole-history rebuild with its
// list of counts walked, typed counts registered as they are, one item's difference, the
// alternate-row highlight and the movements of one item.
#include "FrmIInv.h"

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "session/DerechosPantalla.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using controles::Px;
const QString kPantallaFrmIInvHistoria = QStringLiteral("FrmIInv");
const QString kTitulo = QStringLiteral("Registro de Inventario");

// Twelve significant digits in the short 'g' form hide binary noise and trailing zeros, and the
// decimal point becomes a comma: 2.5 gives "2,5" and 3 gives "3". From 1e12 up the form turns to
// an exponent.
QString Cantidad(double v) { return QString::number(v, 'g', 12).replace(u'.', u','); }

// Fills one row from column 0 on, one cell per text. The row and the columns must exist already,
// so callers set both counts first. The table takes ownership of each item and deletes the one it
// replaces, which is why nothing is freed here.
void Llenar(QTableWidget* g, int fila, const QStringList& celdas) {
    for (int c = 0; c < celdas.size(); ++c) {
        auto* it = new QTableWidgetItem(celdas[c]);
        it->setForeground(Qt::black);
        g->setItem(fila, c, it);
    }
}
} // namespace

void FrmIInv::RecalcularDiferenciasHistorico() {
    LimiteErrores::Ejecutar(kPantallaFrmIInvHistoria, QStringLiteral("RecalcularDiferenciasHistorico"), [this] {
        // The busy flag is tested before the right, so a second call during a run ends without
        // asking the user anything. Up to the Ocupado(true) below nothing has changed, and each
        // early return leaves the screen as it was.
        if (ocupado_ || !DerechosPantalla::Exigir({"Registrar Saldo Insumos"})) return;
        if (ModuleMsg::MsgCaja(QStringLiteral("¿Recalcular los faltantes y sobrantes de todos los insumos desde su primer conteo? "
                                              "Las legalizaciones se conservan."),
                               IconoMensaje::Pregunta, BotonesMensaje::SiNo, kTitulo) != RespuestaMensaje::Si)
            return;
        Ocupado(true);
        // The destructor lifts the busy state on each way out of the lambda, an exception
        // included. It is declared after the early returns, so a refused call does not release a
        // state it did not take. The closing message still runs inside it.
        struct Liberar {
            FrmIInv* f;
            ~Liberar() { f->Ocupado(false); }
        } liberar{this};
        const auto filas = logica_.RecalcularDiferenciasHistorico();
        Label1->setText(QStringLiteral("Diferencias Inventario"));
        txtPivote->hide();
        mshTablaRegistro->hide();
        mshTablaAsignacionLista->hide();
        ButtonGrabar->hide();
        QTableWidget* g = FlexDifer;
        // clear() drops the cells and header texts but keeps the table's size, so both counts are
        // set again before any row is filled.
        g->clear();
        g->setColumnCount(5);
        g->setRowCount(static_cast<int>(filas.size()));
        for (int r = 0; r < g->rowCount(); ++r) {
            const auto& f = filas[r];
            // A count without a difference leaves the last cell blank. Otherwise word and amount
            // share it: "Sobrante" with 2.5 shows "Sobrante 2,5".
            Llenar(g, r, {ModuleUtilidades::FechaTexto(f.fecha), f.concepto, f.codigo, Cantidad(f.cantidad),
                          f.diferencia.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(f.diferencia, Cantidad(f.cantidadDiferencia))});
        }
        g->setColumnWidth(0, Px(1300));
        g->setColumnWidth(1, Px(2200));
        g->setColumnWidth(2, Px(1500));
        // The counted quantity is filled in but hidden. Hiding keeps the column numbers, so the
        // difference stays at index 4 and, being last, takes the remaining width.
        g->setColumnHidden(3, true);
        g->horizontalHeader()->setStretchLastSection(true);
        g->show();
        ModuleMsg::MsgCaja(QStringLiteral("Diferencias recalculadas: %1 conteos").arg(filas.size()), IconoMensaje::Informacion,
                           BotonesMensaje::Aceptar, kTitulo);
    });
}

double FrmIInv::SumarMovimientosEntreRegistros(const QString& codigo, qint64 idAnterior, qint64 idPosterior,
                                               const QDate& fechaAnterior, const QDate& fechaPosterior) {
    return logica_.SumarMovimientosEntreRegistros(codigo, idAnterior, idPosterior, fechaAnterior, fechaPosterior);
}

void FrmIInv::RegistrarSaldosTabla() {
    LimiteErrores::Ejecutar(kPantallaFrmIInvHistoria, QStringLiteral("RegistrarSaldosTabla"), [this] {
        if (ocupado_ || !DerechosPantalla::Exigir({"Registrar Saldo Insumos"})) return;
        // Taken before the work starts. The end time is read when the message is put together,
        // after the logic returns, so the two times bracket the whole registration.
        const QString inicio = Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss"));
        Ocupado(true);
        struct Liberar {
            FrmIInv* f;
            ~Liberar() { f->Ocupado(false); }
        } liberar{this};
        logica_.RegistrarSaldosTabla();
        ModuleMsg::MsgCaja(QStringLiteral("inicie %1\nTermine %2").arg(inicio, Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss"))),
                           IconoMensaje::Ninguno, BotonesMensaje::Aceptar);
    });
}

void FrmIInv::RegistrarDiferenciaInsumo() {
    LimiteErrores::Ejecutar(kPantallaFrmIInvHistoria, QStringLiteral("RegistrarDiferenciaInsumo"), [this] {
        if (ocupado_ || !DerechosPantalla::Exigir({"Registrar Saldo Insumos"})) return;
        // The item is the one on the logic's current row, not one passed in, so that row must be
        // right before this is called.
        logica_.RegistrarDiferenciaInsumo(logica_.FilaActual());
    });
}

void FrmIInv::ResaltarFilasAlternas() {
    logica_.ResaltarFilasAlternas();
    // In "faltantes" mode the logic has done its part by now, but the rows of the count sheet are
    // not repainted.
    if (logica_.modoPantalla == QLatin1String("faltantes")) return;
    // The table and the logic's list can differ in length, so the loop stops at the shorter one.
    for (int r = 0; r < mshTablaRegistro->rowCount() && r < static_cast<int>(logica_.Filas().size()); ++r) PintarFila(r);
}

void FrmIInv::VerMovimientosInsumo(int fila) {
    if (!DerechosPantalla::Exigir({"Consultar Inconsistencias"})) return;
    const auto movimientos = logica_.MovimientosInsumo(fila);
    // Heading rows and rows outside the list open no window. The range is tested first, as the
    // index into Filas() relies on it.
    if (fila < 0 || fila >= static_cast<int>(logica_.Filas().size()) || logica_.Filas()[fila].encabezado) return;
    // A window of its own: the count sheet and what was typed on it stay as they are.
    auto* dlg = new QDialog(this);
    // The dialog is shown without blocking, so this method returns while it is still open. It
    // therefore lives on the heap and deletes itself with its children when closed, including
    // through accept() from the button.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    QDialog& d = *dlg;
    d.setObjectName(QStringLiteral("MovimientosInsumo"));
    d.setWindowTitle(QStringLiteral("Movimientos de Inventario"));
    auto* titulo = new QLabel(QStringLiteral("Movimientos de Inventario"), &d);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(13);
    titulo->setFont(f);
    auto* g = new QTableWidget(&d);
    g->setObjectName(QStringLiteral("mshMovimientos"));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(36);
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Concepto"), QStringLiteral("Fecha"), QStringLiteral("Cantidad"),
                                  QStringLiteral("Detalle"), QStringLiteral("Usuario")});
    // The rows must exist before Llenar runs, since a cell can be set only inside the table's
    // present size.
    g->setRowCount(static_cast<int>(movimientos.size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        const auto& m = movimientos[r];
        Llenar(g, r, {m.Nombre, m.Concepto, m.Fecha, Cantidad(m.Cantidad), m.Detalle, m.Usuario});
    }
    g->setColumnWidth(0, Px(2500));
    g->setColumnWidth(1, Px(1800));
    g->setColumnWidth(2, Px(1300));
    g->setColumnWidth(3, Px(1000));
    g->setColumnWidth(4, Px(2600));
    g->horizontalHeader()->setStretchLastSection(true);
    auto* cerrar = new BtnGeneral(&d);
    cerrar->setObjectName(QStringLiteral("ButtonCerrarMovimientos"));
    cerrar->setTipo(3);
    connect(cerrar, &BtnGeneral::Click, &d, &QDialog::accept);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(titulo);
    l->addWidget(g, 1);
    l->addWidget(cerrar, 0, Qt::AlignRight);
    controles::EncuadrarEnPantalla(&d, QSize(Px(12000), Px(8000)));
    d.show();
}
