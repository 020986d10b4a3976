/*
 * Builds a dialog with two tabs of the same shape, each pairing a search box and two dates with a
 * button and a report grid. Picking a row in a search box stores the choice in insumo_ or
 * proveedor_, and the tab's button later combines that stored choice with the two dates, asks
 * Dao_ConGen for the rows and loads them into the grid. The query therefore follows the last row
 * picked, not whatever text the box holds at that moment. The four handlers are connected through
 * LimiteErrores::Accion, under the screen's name and their own.
 */
#include "FrmProveedorInsumos.h"
#include "ComunCompras.h"

#include "base/LimiteErrores.h"
#include "catalog/DAO_Inventar.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "history/Dao_ConGen.h"
#include "parties/DAO_Terceros.h"
#include "reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ComunCompras;

namespace {
const QString kPantallaFrmProveedorInsumos = QStringLiteral("FrmProveedorInsumos");

// One tab: a search box, two dates, "Consultar" and the grid.
QWidget* Pestana(QWidget* padre, TextSearch*& caja, const char* nombreCaja, const QString& rotulo, QDateEdit*& desde,
                 const char* nombreDesde, QDateEdit*& hasta, const char* nombreHasta, QPushButton*& consultar,
                 const char* nombreBoton, FlexGridReport*& rejilla, const char* nombreRejilla) {
    // The pointer references write straight into the dialog's members, which hold nothing usable
    // until this has run. The widgets are children of the page, so Qt deletes them together with
    // it.
    auto* w = new QWidget(padre);
    caja = new TextSearch(w);
    caja->setObjectName(QString::fromLatin1(nombreCaja));
    caja->setCaption(rotulo);
    // Integer division: 5000 / 15 passes 333, with the fraction dropped.
    Tactil(caja, 5000 / 15);
    desde = SelectorFecha(w, nombreDesde);
    hasta = SelectorFecha(w, nombreHasta);
    consultar = Boton(w, nombreBoton, QStringLiteral("Consultar"));
    rejilla = new FlexGridReport(w);
    rejilla->setObjectName(QString::fromLatin1(nombreRejilla));
    rejilla->setMinimumSize(800, 380);
    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(rotulo, w), 0, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), w), 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Final"), w), 0, 2);
    filtro->addWidget(caja, 1, 0);
    filtro->addWidget(desde, 1, 1);
    filtro->addWidget(hasta, 1, 2);
    filtro->addWidget(consultar, 1, 3);
    // Spare width goes to the search box's column; the dates and the button keep their natural
    // size.
    filtro->setColumnStretch(0, 1);
    auto* l = new QVBoxLayout(w);
    l->addLayout(filtro);
    l->addWidget(rejilla, 1);
    return w;
}
} // namespace

FrmProveedorInsumos::FrmProveedorInsumos(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmProveedorInsumos);
    setWindowTitle(QStringLiteral("Relación Proveedor Insumos"));
    controles::IconoPrincipal(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // The two calls must come before the set-up and the connections below, which use the pointers
    // they fill.
    tabs->addTab(Pestana(tabs, txtInsumo, "txtInsumo", QStringLiteral("Nombre Inusmo"), dtpInicialInusmo, "dtpInicialInusmo",
                         dtpFinaiInusmo, "dtpFinaiInusmo", cmdBuscarInusmo, "cmdBuscarInusmo", fgrListaInsumos, "fgrListaInsumos"),
                 QStringLiteral("Busqueda por Inusmo"));
    tabs->addTab(Pestana(tabs, txtProveedor, "txtProveedor", QStringLiteral("Nombre Proveedor"), dtpInicialProveedor,
                         "dtpInicialProveedor", dtpFinalProveedor, "dtpFinalProveedor", cmdBuscarProveedor, "cmdBuscarProveedor",
                         fgrListaProveedor, "fgrListaProveedor"),
                 QStringLiteral("Busqueda por Producto"));
    (new QVBoxLayout(this))->addWidget(tabs);

    txtInsumo->CargarConsulta(DAO_Inventar().getNombresInsumosSql(7, false));
    txtInsumo->setColumnaFiltro(1);
    txtInsumo->setNumeroResultados(5);
    // Column 0 gets 1200, column 1 gets 3500 and columns 2 to 5 get zero width. A zero-width
    // column still counts: the rule on the next line tests column 2.
    for (int c = 0; c < 6; ++c) txtInsumo->setColWidth(c, c == 0 ? 1200 : (c == 1 ? 3500 : 0));
    txtInsumo->setResaltarIgualQue(2, QStringLiteral("False"), Rgb(255, 128, 128));
    // Suppliers are found as any third party is; the history keeps the supplier's name.
    txtProveedor->CargarConsulta(DAO_Terceros::ListaNombreSql(true, 7));
    txtProveedor->setColumnaFiltro(2);
    txtProveedor->setNumeroResultados(5);
    // Here column 2 is the wide one; it is also the filter column and the value
    // txtProveedor_SelectOption keeps.
    for (int c = 0; c < 7; ++c) txtProveedor->setColWidth(c, c == 1 ? 1500 : (c == 2 ? 3000 : 0));

    connect(txtInsumo, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaFrmProveedorInsumos, QStringLiteral("txtInsumo_SelectOption"), this,
                                  &FrmProveedorInsumos::txtInsumo_SelectOption));
    connect(txtProveedor, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaFrmProveedorInsumos, QStringLiteral("txtProveedor_SelectOption"), this,
                                  &FrmProveedorInsumos::txtProveedor_SelectOption));
    connect(cmdBuscarInusmo, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmProveedorInsumos, QStringLiteral("cmdBuscarInusmo_Click"), [this] { cmdBuscarInusmo_Click(); }));
    connect(cmdBuscarProveedor, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmProveedorInsumos, QStringLiteral("cmdBuscarProveedor_Click"), [this] { cmdBuscarProveedor_Click(); }));
    resize(980, 600);
}

// The whole record is kept, though the query takes just its Codigo. An empty list gives an empty
// code here, since value() does not fail on a missing index.
void FrmProveedorInsumos::txtInsumo_SelectOption(const QStringList& valores) {
    insumo_ = DAO_Inventar().getInsumo(valores.value(0), false);
}

// The name goes both into proveedor_ and into the box, so after a pick the text on screen and the
// value queried agree.
void FrmProveedorInsumos::txtProveedor_SelectOption(const QStringList& valores) {
    proveedor_ = valores.value(2);
    PonerTexto(txtProveedor, proveedor_);
}

// The right is asked for on each press, before the query; when it is refused the grid keeps the
// rows it had.
void FrmProveedorInsumos::cmdBuscarInusmo_Click() {
    if (!DerechoCompras()) return;
    auto rs = Dao_ConGen().getInsumoProveedorRs(insumo_.Codigo, dtpInicialInusmo->date(), dtpFinaiInusmo->date());
    fgrListaInsumos->CargarTabla(rs);
}

// Works as the ingredient query does, but its key is the name held in proveedor_ rather than a
// code.
void FrmProveedorInsumos::cmdBuscarProveedor_Click() {
    if (!DerechoCompras()) return;
    auto rs = Dao_ConGen().getProveedorInsumosRs(proveedor_, dtpInicialProveedor->date(), dtpFinalProveedor->date());
    fgrListaProveedor->CargarTabla(rs);
}
