/*
 * Shows service times in two tabs, one for today and one for a range of dates. The constructor
 * builds both, sets the two dates to the working date and fills today's grid at once, while the
 * historical grid waits for the Consultar button. Each query takes its rows from a data object
 * created on first use, loads them into its grid and then sets the column widths.
 */
#include "frmTiemposServicio.h"

#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/Comun.h"
#include "controls/SelectorFecha.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {
const QString kPantallaFrmTiemposServicio = QStringLiteral("frmTiemposServicio");
constexpr int kAltoTiempos = 44;

// The time headers carry their apostrophes; give them room to be read whole.
void AnchosTiempos(FlexGridReport* g) {
    // A grid with fewer than five columns keeps the widths it has. Otherwise columns 0 to 3 are
    // set and the rest are left alone.
    if (g->Cols() < 5) return;
    g->ColWidth(0, 3000);
    for (int c = 1; c <= 2; ++c) g->ColWidth(c, 2400);
    g->ColWidth(3, 1500);
}
} // namespace

// Static, so the right can be asked before a window exists. The constructor does not ask it, yet
// already runs today's query, so whoever opens the screen has to call this first.
bool frmTiemposServicio::PuedeAbrir() { return DerechosPantalla::Exigir({"Resumen de Ventas"}); }

frmTiemposServicio::frmTiemposServicio(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmTiemposServicio);
    setWindowTitle(QStringLiteral("Tiempos de Servicio"));
    controles::IconoPrincipal(this);
    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));

    // Created without a parent; addTab hands the page to the tab widget, which then owns it and
    // the grid inside. The historical page below works the same way.
    auto* hoy = new QWidget;
    fgrServicioHoy = new FlexGridReport(hoy);
    fgrServicioHoy->setObjectName(QStringLiteral("fgrServicioHoy"));
    auto* capaHoy = new QVBoxLayout(hoy);
    capaHoy->addWidget(fgrServicioHoy);
    SSTab->addTab(hoy, QStringLiteral("Hoy"));

    auto* historico = new QWidget;
    lblFechaInicial = new QLabel(QStringLiteral("Fecha Inicial"), historico);
    lblFechaInicial->setObjectName(QStringLiteral("lblGeneral_0"));
    lblFechaFinal = new QLabel(QStringLiteral("Fecha Final"), historico);
    lblFechaFinal->setObjectName(QStringLiteral("lblGeneral_1"));
    dtpFechaInicial = controles::SelectorFecha(historico, QStringLiteral("dtpFechaInicial"), QSize(0, kAltoTiempos));
    dtpFechaFinal = controles::SelectorFecha(historico, QStringLiteral("dtpFechaFinal"), QSize(0, kAltoTiempos));
    cmdConsultar = new QPushButton(QStringLiteral("Consultar"), historico);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    frgServicioHistorico = new FlexGridReport(historico);
    frgServicioHistorico->setObjectName(QStringLiteral("frgServicioHistorico"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(lblFechaInicial);
    filtro->addWidget(dtpFechaInicial);
    filtro->addWidget(lblFechaFinal);
    filtro->addWidget(dtpFechaFinal);
    filtro->addWidget(cmdConsultar);
    filtro->addStretch(1);
    auto* capaHistorico = new QVBoxLayout(historico);
    capaHistorico->addLayout(filtro);
    // The stretch of 1 gives the grid all the height that the filter row does not need.
    capaHistorico->addWidget(frgServicioHistorico, 1);
    SSTab->addTab(historico, QStringLiteral("Historico"));

    Label = new QLabel(QStringLiteral("Muestra el tiempo en minutos maximo, minimo y promedio desde que se registro el pedido hasta "
                                      "que fue despachado de cocina"),
                       this);
    Label->setObjectName(QStringLiteral("Label"));
    // Without wrapping, the whole sentence on one line would set the minimum width of the window.
    Label->setWordWrap(true);
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {cmdConsultar, cmdCerrar}) {
        b->setMinimumSize(110, kAltoTiempos);
        b->setAutoDefault(false);
    }
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Label, 1);
    abajo->addWidget(cmdCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(SSTab, 1);
    todo->addLayout(abajo);
    resize(820, 600);

    connect(cmdConsultar, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmTiemposServicio, QStringLiteral("cmdConsultar_Click"), [this] { cmdConsultar_Click(); }));
    connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    // Both grids get the same folder chooser. It runs when a grid calls it, not here, and the
    // captured window is the one that owns the grids.
    for (FlexGridReport* g : {fgrServicioHoy, frgServicioHistorico})
        g->CarpetaExportacion = [this] {
            return DialogArchivoTactil::Carpeta(this, QStringLiteral("Carpeta del libro"), ModuleExcel::CarpetaDocumentos());
        };

    // Both ends start on the working date, which need not be the computer's date, so pressing
    // Consultar without touching them asks for that single day.
    dtpFechaInicial->setDate(FechaDeTrabajo().FechaSistema);
    dtpFechaFinal->setDate(FechaDeTrabajo().FechaSistema);
    // Comes last because ConsultarHoy fills a grid that must already exist.
    LimiteErrores::Ejecutar(kPantallaFrmTiemposServicio, QStringLiteral("Form_Load"), [this] { ConsultarHoy(); });
}

// Defined here rather than in the header, where DAO_Comandas and Dao_ConGen are only declared:
// unique_ptr needs the complete types to delete them.
frmTiemposServicio::~frmTiemposServicio() = default;

DAO_Comandas& frmTiemposServicio::Comandas() {
    // Made at the first call and kept as long as the window, so the returned reference must not
    // outlive it.
    if (!comandas_) comandas_ = std::make_unique<DAO_Comandas>();
    return *comandas_;
}

Dao_ConGen& frmTiemposServicio::ConGen() {
    // A window closed without a historical query never creates this object.
    if (!congen_) congen_ = std::make_unique<Dao_ConGen>();
    return *congen_;
}

// Called only from the constructor, so the tab holds the figures of the moment the window was
// created.
void frmTiemposServicio::ConsultarHoy() {
    auto rs = Comandas().getTiemposServicioRs();
    fgrServicioHoy->CargarTabla(rs);
    // The widths follow the load because AnchosTiempos decides by the number of columns the grid
    // has at that moment.
    AnchosTiempos(fgrServicioHoy);
}

void frmTiemposServicio::cmdConsultar_Click() {
    // The window can stay open for a long time, so the right is asked on each press. A refusal
    // returns before the query and the grid keeps its previous result.
    if (!PuedeAbrir()) return;
    auto rs = ConGen().getTiemposServicioRs(dtpFechaInicial->date(), dtpFechaFinal->date());
    frgServicioHistorico->CargarTabla(rs);
    AnchosTiempos(frgServicioHistorico);
}
