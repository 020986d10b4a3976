/*
 * Shows two cost and profit tables for one period, one per tab, filled from the sales history. The
 * constructor builds the controls, connects them and then runs Form_Load, which sets the period
 * and makes the first queries. From then on btnConsultar_Click reloads both grids. Both queries
 * read the same pair of pickers and share one DAO_Rvent, created at first use. The right is tested
 * before any query, on opening as well as on each click.
 */
#include "DialogCostosyUtilidades.h"
#include "base/RangoConsulta.h"
#include "ComunReportes.h"

#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleUtilidades.h"
#include "controls/Comun.h"
#include "history/DAO_Rvent.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

using namespace ComunReportes;

namespace {
// Serves both as the object name and as the screen name handed to LimiteErrores.
const QString kPantallaDialogCostosyUtilidades = QStringLiteral("DialogCostosyUtilidades");
bool Derecho() { return DerechosPantalla::Exigir({"Costo de Venta"}); }
} // namespace

bool DialogCostosyUtilidades::PuedeAbrir() { return Derecho(); }

DialogCostosyUtilidades::DialogCostosyUtilidades(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogCostosyUtilidades);
    setWindowTitle(QStringLiteral("Costos y Utilidades"));
    controles::IconoPrincipal(this);

    dtpFechaInicialEstimado = SelectorFecha(this, "dtpFechaInicialEstimado");
    dtpFechaFinalEstimado = SelectorFecha(this, "dtpFechaFinalEstimado");
    btnConsultar = Boton(this, "btnConsultar", QStringLiteral("Consultar"));
    ButtonSalir = Boton(this, "ButtonSalir", QStringLiteral("Salir"));

    sstSeleccion = new QTabWidget(this);
    sstSeleccion->setObjectName(QStringLiteral("sstSeleccion"));
    fgrTablaCostoEstimado = new FlexGridReport(sstSeleccion);
    fgrTablaCostoEstimado->setObjectName(QStringLiteral("fgrTablaCostoEstimado"));
    fgrTablaCostoCalculado = new FlexGridReport(sstSeleccion);
    fgrTablaCostoCalculado->setObjectName(QStringLiteral("fgrTablaCostoCalculado"));
    sstSeleccion->addTab(fgrTablaCostoEstimado, QStringLiteral("Costo Estimado"));
    sstSeleccion->addTab(fgrTablaCostoCalculado, QStringLiteral("Costo Calculado"));
    for (auto* g : {fgrTablaCostoEstimado, fgrTablaCostoCalculado}) {
        g->setMinimumSize(760, 360);
        // Passes the address of the member, so a folder function assigned to ElegirCarpeta after
        // construction still applies to both grids.
        ExportarACarpetaElegida(g, this, &ElegirCarpeta);
    }

    auto* Label2 = new QLabel(QStringLiteral("Los datos que se muestran en la trabla son valores brutos de cada cada concepto"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(QFont(QStringLiteral("Arial"), 10));
    Label2->setWordWrap(true);

    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this), 0, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Final"), this), 0, 1);
    filtro->addWidget(dtpFechaInicialEstimado, 1, 0);
    filtro->addWidget(dtpFechaFinalEstimado, 1, 1);
    filtro->addWidget(btnConsultar, 1, 2);
    filtro->setColumnStretch(3, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Label2, 1);
    pie->addWidget(ButtonSalir);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtro);
    l->addWidget(sstSeleccion, 1);
    l->addLayout(pie);

    // The click reaches btnConsultar_Click through LimiteErrores, under the handler's name, as
    // Form_Load does below.
    connect(btnConsultar, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogCostosyUtilidades, QStringLiteral("btnConsultar_Click"), [this] { btnConsultar_Click(); }));
    connect(ButtonSalir, &QPushButton::clicked, this, &QWidget::close);
    // The workbook is titled after the dates the pickers show when the export starts.
    connect(fgrTablaCostoEstimado, &FlexGridReport::NombrarArchivo, this, [this](QString& nombre) {
        nombre = QStringLiteral("Costo estimado de ") + ModuleUtilidades::FechaTexto(dtpFechaInicialEstimado->date()) +
                 QStringLiteral(" a ") + ModuleUtilidades::FechaTexto(dtpFechaFinalEstimado->date());
    });

    // Must come after the pickers and grids exist, because Form_Load sets the dates and fills both
    // tables.
    LimiteErrores::Ejecutar(kPantallaDialogCostosyUtilidades, QStringLiteral("Form_Load"), [this] { Form_Load(); });
    resize(980, 620);
}

// Defined here, where DAO_Rvent is a complete type: the header only forward declares it, and the
// unique_ptr needs the full type to delete it.
DialogCostosyUtilidades::~DialogCostosyUtilidades() = default;

DAO_Rvent& DialogCostosyUtilidades::Rvent() {
    // Created by the first query, so a window opened without the right holds no DAO until one is
    // needed; later queries reuse it.
    if (!rvent_) rvent_ = std::make_unique<DAO_Rvent>();
    return *rvent_;
}

void DialogCostosyUtilidades::Form_Load() {
    // The working month, from its first to its last day.
    dtpFechaInicialEstimado->setDate(PrimerDiaMes(FechaDeTrabajo().FechaSistema));
    // For a working date of 10 April the pickers show 1 April to 30 April, so the period can end
    // after the working date.
    dtpFechaFinalEstimado->setDate(UltimoDiaMes(FechaDeTrabajo().FechaSistema));
    // Without the right the window keeps its dates and leaves both grids empty. The pickers are
    // set first so that this exit still leaves a period on screen.
    if (!DerechosPantalla::Tiene({"Costo de Venta"})) return;
    LlenarCalculado();
    LlenarEstimado();
}

void DialogCostosyUtilidades::btnConsultar_Click() {
    if (!Derecho()) return;
    LlenarEstimado();
    LlenarCalculado();
}

void DialogCostosyUtilidades::LlenarEstimado() {
    // The range goes through RangoConsulta before the database is asked; LlenarCalculado makes the
    // same check for itself, so either can be called alone.
    RangoConsulta::Exigir(dtpFechaInicialEstimado->date(), dtpFechaFinalEstimado->date());
    auto rs = Rvent().TablaCostoUtilidadEstiado(ModuleUtilidades::FechaTexto(dtpFechaInicialEstimado->date()),
                                                ModuleUtilidades::FechaTexto(dtpFechaFinalEstimado->date()));
    fgrTablaCostoEstimado->CargarTabla(rs);
}

// Reads the pickers named for the estimated table too: they are the only period on the screen, and
// both tabs must cover the same days.
void DialogCostosyUtilidades::LlenarCalculado() {
    RangoConsulta::Exigir(dtpFechaInicialEstimado->date(), dtpFechaFinalEstimado->date());
    auto rs = Rvent().TablaCostoUtilidad(ModuleUtilidades::FechaTexto(dtpFechaInicialEstimado->date()),
                                         ModuleUtilidades::FechaTexto(dtpFechaFinalEstimado->date()), true);
    fgrTablaCostoCalculado->CargarTabla(rs);
}
