/*
 * Lets the user enter how much of each recipe ingredient was used in one order line, and stores
 * the quantities together. exec loads the recipe and fills the grid, Tecla filters what is typed,
 * and the dialog's Grabar collects the rows, asks for confirmation and passes them to
 * LogicaFormulacion. That class holds the database work without any window. The dialog is accepted
 * only after the quantities were stored and the line's pending mark removed.
 */
#include "dlgModificarFormulacion.h"

#include "ComunPantallas.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/CodigosTecla.h"
#include "catalog/DAO_Rzs.h"
#include "controls/BtnGeneral.h"
#include "orders/DAO_Acompanamientos.h"
#include "orders/DAO_Comandas.h"
#include "reportgrid/FlexGridReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QStringList>
#include <vector>

using ModuleMsg::MsgCaja;

namespace {
const QString kPantallaDlgModificarFormulacion = QStringLiteral("dlgModificarFormulacion");
// One text serves as column heading, as key for reading the cells and as the column to edit, so
// the three cannot drift apart.
const QString kCantidad = QStringLiteral("Cantidad");
} // namespace

// Recipe rows without an ingredient name are left out, so an empty result means there is nothing
// to adjust.
std::vector<RegLineaReceta> LogicaFormulacion::Lineas(const QString& producto) {
    std::vector<RegLineaReceta> l;
    for (RegLineaReceta& r : DAO_Rzs().ListaInsumosReceta(producto, {}))
        if (!r.Insumo.isEmpty()) l.push_back(std::move(r));
    return l;
}

// Quantities and the removal of the mark share one transaction. The loop goes on after a refusal
// so that the caller can name all the refused ingredients at once. With 5 → 2, 7 → 0 and 9 → 1,
// where 9 is refused, the result is "9": ingredient 7 was skipped as zero, and the return comes
// before confirmar, so 5 is not confirmed either.
QStringList LogicaFormulacion::Grabar(qint64 idcomanda, qint64 producto, const std::vector<std::pair<qint64, double>>& cantidades) {
    QStringList fallidos;
    auto t = ConexionBD().Transaccion();
    DAO_Acompanamientos acompanamientos;
    for (const auto& [insumo, cantidad] : cantidades)
        if (cantidad != 0 && !acompanamientos.registrar(idcomanda, producto, insumo, cantidad)) fallidos << QString::number(insumo);
    // A line whose quantities were not all stored keeps its pending mark.
    if (!fallidos.isEmpty()) return fallidos;
    // This is also reached when all quantities are zero: nothing is registered, but the line stops
    // being pending.
    DAO_Comandas().setDesmarcarModificacionFormula(static_cast<int>(idcomanda));
    t.confirmar();
    return fallidos;
}

// Only builds and connects the controls. The recipe is read in exec, so the dialog must be opened
// through it; show or open would present an empty grid.
dlgModificarFormulacion::dlgModificarFormulacion(const QString& idcomanda, const QString& producto, QWidget* parent)
    : QDialog(parent), idcomanda_(idcomanda), producto_(producto) {
    setObjectName(kPantallaDlgModificarFormulacion);
    setWindowTitle(QStringLiteral("Formulacion"));
    msgFormulacion = new FlexGridReport(this);
    msgFormulacion->setObjectName(QStringLiteral("msgFormulacion"));
    msgFormulacion->Filtro(true);
    ldlCaption = new QLabel(QStringLiteral("Selecciona el insumo y escriba la cantidad que se uso seguida de la tacla Enter. "
                                           "Cuando termine haga clic en grabar."),
                            this);
    ldlCaption->setObjectName(QStringLiteral("ldlCaption"));
    ldlCaption->setWordWrap(true);
    ldlCaption->setMinimumHeight(44);
    cmdGrabar = new BtnGeneral(this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdGrabar->setTipo(1);
    cmdGrabar->setCaption(QStringLiteral("Grabar"));
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setTipo(3);
    auto* botones = new QHBoxLayout;
    botones->addWidget(ldlCaption, 1);
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(msgFormulacion, 1);
    l->addLayout(botones);
    // A click anywhere in a row places the edit box in its quantity cell, so the other columns are
    // not edited this way.
    connect(msgFormulacion, &FlexGridReport::ClickFila, this,
            LimiteErrores::Accion(kPantallaDlgModificarFormulacion, QStringLiteral("msgFormulacion_Click"), [this] { msgFormulacion->UbicarTextBox(kCantidad); }));
    // The key travels by reference, so Tecla can replace or cancel it before the grid uses it.
    connect(msgFormulacion, &FlexGridReport::PivoteKeyPress, this, [this](int& tecla) { Tecla(tecla); });
    connect(cmdGrabar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaDlgModificarFormulacion, QStringLiteral("cmdGrabar_Click"), [this] { Grabar(); }));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
}

// Loading comes before the window appears. A failed load or a product without recipe lines returns
// Rejected without showing the dialog.
int dlgModificarFormulacion::exec() {
    // Starts as true and is cleared only once lines have been read.
    bool vacio = true;
    if (!LimiteErrores::Ejecutar(kPantallaDlgModificarFormulacion, QStringLiteral("Form_Load"), [&] {
            lineas_ = LogicaFormulacion::Lineas(producto_);
            vacio = lineas_.empty();
            if (!vacio) CargarTabla();
        }))
        return QDialog::Rejected;
    if (vacio) {
        MsgCaja(QStringLiteral("El producto no registra modificaciones para la formulacion"), IconoMensaje::Advertencia);
        return QDialog::Rejected;
    }
    PantallasOrders::TamanoDialogoTactil(this);
    return QDialog::exec();
}

void dlgModificarFormulacion::CargarTabla() {
    msgFormulacion->Cols(5);
    msgFormulacion->rows(1);
    const QStringList encabezados{QStringLiteral("Codigo"), QStringLiteral("Referencia"), QStringLiteral("Nombre"), kCantidad,
                                  QStringLiteral("Costo")};
    // Grabar finds its cells by these headings, so renaming "Codigo" or "Nombre" here requires the
    // same change there.
    for (int i = 0; i < encabezados.size(); ++i) msgFormulacion->TextMatrix(0, i, encabezados[i]);
    // The fields are joined with tabs in the order of the headings. The quantity starts at "0", so
    // a row the user never touches stores nothing.
    for (const RegLineaReceta& r : lineas_)
        msgFormulacion->AddItem(QStringList{QString::number(r.IdInsumo), r.Empaque, r.Insumo, QStringLiteral("0"),
                                            FormatoPesos(r.CostoEstimado, 2)}
                                    .join(u'\t'));
    msgFormulacion->FormatoTabla();
    // Width 0 hides the code column, which must still exist because Grabar reads the ingredient id
    // from it.
    const int anchos[] = {0, 1200, 3500, 1500, 1500};
    for (int c = 0; c < 5; ++c) msgFormulacion->ColWidth(c, anchos[c]);
}

// Enter passes through unchanged for the grid to handle. Other keys go through the numeric check,
// which may alter the code.
void dlgModificarFormulacion::Tecla(int& tecla) {
    if (tecla == teclas::Enter) return;
    const int original = tecla;
    ModuleUtilidades::ValidarTeclaNumerica(tecla, false);
    // Reached when the check turned a different key into a comma. The key is set to 0 and the
    // comma is inserted in the edit box directly, at the cursor and over any selected text. A
    // comma typed as such continues as a normal key.
    if (tecla == ',' && original != ',') {
        tecla = 0;
        msgFormulacion->txtPivote()->insert(QStringLiteral(","));
    }
}

// Reads the whole grid first, then asks, then stores. Answering anything but yes, or having an
// ingredient refused, leaves the dialog open with its quantities, so the user can correct them and
// try again.
void dlgModificarFormulacion::Grabar() {
    std::vector<std::pair<qint64, double>> cantidades;
    // Every row of the full copy: rows the filter hides count too. Each quantity is read by the
    // one rule of quantity boxes before anything is asked or stored; a blank row adds nothing.
    for (int fila = 1; fila < msgFormulacion->RowsAux(); ++fila) {
        const QString texto = msgFormulacion->ValorAuxiliar(fila, kCantidad).toString();
        double cantidad = 0;
        if (!texto.trimmed().isEmpty())
            cantidad = LimitesCaptura::LeerNumero(LimitesCaptura::ClaseNumero::Cantidad,
                                                  kCantidad + QStringLiteral(" de ") + msgFormulacion->ValorAuxiliar(fila, QStringLiteral("Nombre")).toString(),
                                                  texto);
        // Zero quantities are added to the list as well; LogicaFormulacion::Grabar is the one that
        // skips them.
        cantidades.emplace_back(msgFormulacion->ValorAuxiliar(fila, QStringLiteral("Codigo")).toLongLong(), cantidad);
    }
    if (MsgCaja(QStringLiteral("Esta seguro que desea hacer el registro"), IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    const QStringList fallidos = LogicaFormulacion::Grabar(idcomanda_.toLongLong(), producto_.toLongLong(), cantidades);
    if (!fallidos.isEmpty()) {
        MsgCaja(QStringLiteral("No se registraron los insumos %1: no hacen parte de la formulacion del producto. "
                               "No se guardó ninguna cantidad.")
                    .arg(fallidos.join(QStringLiteral(", "))),
                IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    MsgCaja(QStringLiteral("Datos almacenados correctamente"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
            PrimeraConfiguracion().NombreEstablecimiento);
    // Closes the dialog so that exec returns Accepted, which tells the caller that the line was
    // stored.
    accept();
}
