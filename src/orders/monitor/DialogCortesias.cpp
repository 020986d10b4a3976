/*
 * Asks the corrections data for the courtesies between two picked dates and shows them in a report
 * grid. The constructor builds the pickers, the buttons and the grid and connects them, but
 * queries nothing: the grid is filled when Consultar runs from its button or from a caller. The
 * constructor does not check the user's right, so whoever opens the window has to call PuedeAbrir
 * first.
 */
#include "DialogCortesias.h"
#include "controls/Comun.h"

#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "controls/BtnGeneral.h"
#include "controls/SelectorFecha.h"
#include "orders/DAO_Correcciones.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

} // namespace

// Qt::Window keeps this a top-level window even when it has a parent, which then just owns it.
DialogCortesias::DialogCortesias(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("DialogCortesias"));
    setWindowTitle(QStringLiteral("Reporte de Cortesias"));
    controles::IconoPrincipal(this);
    // Both pickers start on the working date, or on the computer's date when the working date is
    // not valid, so the first query covers a single day.
    const QDate hoy = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : QDate::currentDate();
    fechaInicial_ = controles::SelectorFecha(this, QStringLiteral("dtpFechaInicial"), controles::kFechaConsulta, hoy);
    fechaFinal_ = controles::SelectorFecha(this, QStringLiteral("dtpFechaFinal"), controles::kFechaConsulta, hoy);

    auto* consultar = new BtnGeneral(this);
    consultar->setObjectName(QStringLiteral("ButtonReporte"));
    consultar->setTipo(4);
    consultar->setCaption(QStringLiteral("Consultar"));
    auto* cerrar = new BtnGeneral(this);
    cerrar->setObjectName(QStringLiteral("ButtonCerrar"));
    cerrar->setTipo(3);

    grid_ = new FlexGridReport(this);
    grid_->setObjectName(QStringLiteral("TablaVentas"));
    grid_->Filtro(false);

    auto* fechas = new QGridLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Fecha inicial"), this), 0, 0);
    fechas->addWidget(fechaInicial_, 1, 0);
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Final"), this), 0, 1);
    fechas->addWidget(fechaFinal_, 1, 1);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(fechas);
    arriba->addStretch(1);
    arriba->addWidget(consultar, 0, Qt::AlignBottom);
    arriba->addWidget(cerrar, 0, Qt::AlignBottom);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(grid_, 1);
    resize(760, 560);

    connect(consultar, &BtnGeneral::Click, this,
            LimiteErrores::Accion(QStringLiteral("DialogCortesias"), QStringLiteral("ButtonReporte_Click"), [this] { Consultar(); }));
    connect(cerrar, &BtnGeneral::Click, this, &QWidget::close);
    // The grid asks for the export name through a reference, so the slot has to fill it before the
    // signal returns.
    connect(grid_, &FlexGridReport::NombrarArchivo, this, [this](QString& nombre) {
        nombre = TituloExportacion(fechaInicial_->date(), fechaFinal_->date());
    });
}

bool DialogCortesias::PuedeAbrir() { return DerechosPantalla::Exigir({"Cortesias"}); }

QString DialogCortesias::TituloExportacion(const QDate& inicial, const QDate& final_) {
    // The dates are compared as dates, not as text, so a range of one day names that day once.
    if (inicial == final_) return QStringLiteral("Cortesias ") + inicial.toString(kFormatoFecha);
    return QStringLiteral("Cortesias de ") + inicial.toString(kFormatoFecha) + QStringLiteral(" a ") + final_.toString(kFormatoFecha);
}

void DialogCortesias::Consultar() {
    auto rs = DAO_Correcciones().getCortesias(fechaInicial_->date(), fechaFinal_->date());
    grid_->CargarTabla(rs);
    // The two total columns get room for their bold headers (1200 twips cut them off).
    const int anchos[] = {2600, 1800, 1800, 2200};
    // The widths are in twips and are set again after each load. The loop bound has to match the
    // length of the array.
    for (int c = 0; c < 4; ++c) grid_->ColWidth(c, anchos[c]);
}
