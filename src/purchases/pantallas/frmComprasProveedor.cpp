/*
 * Shows what was bought of one item from each supplier, and opens a second window for looking up
 * suppliers and items. The constructor builds two tabs, connects the buttons and then fills the
 * item search box. Picking an item stores its record in insumo_, and the query button later reads
 * that record together with the two dates, so the choice must come before the query. Both button
 * handlers check the purchases right again before doing anything. The handlers and the initial
 * load run through LimiteErrores under the screen's name.
 */
#include "frmComprasProveedor.h"
#include "ComunCompras.h"
#include "FrmProveedorInsumos.h"

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "catalog/DAO_Inventar.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "history/Dao_ConGen.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ComunCompras;

namespace {
// Serves both as the widget's object name and as the screen name handed to LimiteErrores, so the
// two stay equal.
const QString kPantallaFrmComprasProveedor = QStringLiteral("frmComprasProveedor");
} // namespace

// The menu shows the screen to users of the purchases entity; each query asks it again.
bool frmComprasProveedor::PuedeAbrir() { return DerechoCompras(); }

// Controls are created first, signals are connected next and the item list is loaded last, because
// the load writes into txtInsumo.
frmComprasProveedor::frmComprasProveedor(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmComprasProveedor);
    setWindowTitle(QStringLiteral("Compras por proveedor"));
    controles::IconoPrincipal(this);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    auto* porInsumo = new QWidget(tabs);
    auto* porProveedor = new QWidget(tabs);
    tabs->addTab(porInsumo, QStringLiteral("Por insumo"));
    tabs->addTab(porProveedor, QStringLiteral("Por Proveedor"));

    txtInsumo = new TextSearch(porInsumo);
    txtInsumo->setObjectName(QStringLiteral("txtInsumo"));
    txtInsumo->setCaption(QStringLiteral("Nombre Insumo"));
    Tactil(txtInsumo, 380);
    dtpFechaInicial = SelectorFecha(porInsumo, "dtpFechaInicial");
    dtpFechaFinal = SelectorFecha(porInsumo, "dtpFechaFinal");
    cmdConsultarInsumo = Boton(porInsumo, "cmdConsultarInsumo", QStringLiteral("Consultar"));
    fgrInsumo = new FlexGridReport(porInsumo);
    fgrInsumo->setObjectName(QStringLiteral("fgrInsumo"));
    fgrInsumo->setMinimumSize(800, 380);
    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Nombre insumo"), porInsumo), 0, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), porInsumo), 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Final"), porInsumo), 0, 2);
    filtro->addWidget(txtInsumo, 1, 0);
    filtro->addWidget(dtpFechaInicial, 1, 1);
    filtro->addWidget(dtpFechaFinal, 1, 2);
    filtro->addWidget(cmdConsultarInsumo, 1, 3);
    // Only the item column stretches, so extra window width goes to the search box and not to the
    // dates.
    filtro->setColumnStretch(0, 1);
    auto* li = new QVBoxLayout(porInsumo);
    li->addLayout(filtro);
    li->addWidget(fgrInsumo, 1);

    // The lookup in both directions lives on its own screen, opened from here.
    cmdProveedorInsumos = Boton(porProveedor, "cmdProveedorInsumos", QStringLiteral("Relación Proveedor Insumos"));
    cmdProveedorInsumos->setMinimumWidth(300);
    auto* lp = new QVBoxLayout(porProveedor);
    lp->addWidget(cmdProveedorInsumos, 0, Qt::AlignLeft);
    lp->addStretch(1);

    cmdCerrar = Boton(this, "cmdCerrar", QStringLiteral("Cerrar"));
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tabs, 1);
    l->addLayout(pie);

    connect(txtInsumo, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaFrmComprasProveedor, QStringLiteral("txtInsumo_SelectOption"), this,
                                  &frmComprasProveedor::txtInsumo_SelectOption));
    // The lambda drops the checked flag that clicked carries, since the handler takes no
    // arguments.
    connect(cmdConsultarInsumo, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmComprasProveedor, QStringLiteral("cmdConsultarInsumo_Click"), [this] { cmdConsultarInsumo_Click(); }));
    connect(cmdProveedorInsumos, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmComprasProveedor, QStringLiteral("cmdProveedorInsumos_Click"), [this] { cmdProveedorInsumos_Click(); }));
    connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);

    LimiteErrores::Ejecutar(kPantallaFrmComprasProveedor, QStringLiteral("Form_Load"), [this] {
        auto rs = DAO_Inventar().getNombresCyG();
        txtInsumo->CargarRecordSet(rs);
        txtInsumo->setColumnaFiltro(1);
        txtInsumo->setNumeroResultados(5);
        // Column 1, the one filtered on, is the only one of the first five left visible. The
        // hidden ones still matter: column 0 is the key passed to getInsumo and column 4 drives
        // the highlight below.
        for (int c : {0, 2, 3, 4}) txtInsumo->setColWidth(c, 0);
        txtInsumo->setResaltarIgualQue(4, QStringLiteral("2"), Rgb(255, 128, 128));
    });
    resize(980, 600);
}

void frmComprasProveedor::txtInsumo_SelectOption(const QStringList& valores) {
    // The record is read afresh by the key in position 0 of the chosen row. Later typing in the
    // box does not change insumo_; only another selection does.
    insumo_ = DAO_Inventar().getInsumo(valores.value(0), false);
    PonerTexto(txtInsumo, valores.value(1));
}

void frmComprasProveedor::cmdConsultarInsumo_Click() {
    if (!DerechoCompras()) return;
    auto rs = Dao_ConGen().getInsumoProveedorRs(insumo_.Codigo, dtpFechaInicial->date(), dtpFechaFinal->date());
    // CargarTabla closes the recordset when it finishes, so rs must not be read after this call.
    fgrInsumo->CargarTabla(rs);
}

void frmComprasProveedor::cmdProveedorInsumos_Click() {
    if (!DerechoCompras()) return;
    // No pointer is kept: each click opens another window, and WA_DeleteOnClose frees it when the
    // user closes it.
    auto* d = new FrmProveedorInsumos(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}
