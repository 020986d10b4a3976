/*
 * Shows sales and purchase crosstabs in one grid, driven by two groups of boxes. A query button
 * first checks the user's right, then gives the table its NombreArchivo and loads it. The monthly
 * queries go through ConsultarMovimiento, which validates the month and year boxes and picks the
 * DAO_Rvent query; the daily one reads its own date box and queries directly. The query buttons
 * and the first load run inside LimiteErrores::Ejecutar, under the name of the screen and of the
 * handler.
 */
#include "DialogUnidadesVendidas.h"

#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/SelectorFecha.h"
#include "controls/TextValidador.h"
#include "history/DAO_Rvent.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using controles::Px;
const QString kPantallaDialogUnidadesVendidas = QStringLiteral("DialogUnidadesVendidas");
// The two rights of this screen: this one covers the quantities, including the daily sales and the
// table shown on opening, and the next one covers the money values.
const char* const kCantidad = "Movimiento Mensual Productos Cantidad";
const char* const kValor = "Movimiento Mensual Productos Valor";
// One text with three uses: the extra item of the month boxes, the placeholder of the area box and
// the area part of NombreArchivo. ConsultarMovimiento compares the chosen month with it, so the
// item and the comparison must share this constant.
const QString kTodos = QStringLiteral("Todos");

// An empty caption is not set at all, so ButtonSalir keeps what the control has by itself for its
// type.
BtnGeneral* BotonUnidades(QWidget* padre, const char* nombre, const QString& caption, int tipo = 4) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    if (!caption.isEmpty()) b->setCaption(caption);
    b->setFixedSize(Px(2200), 48);
    // The button keeps its inner button at the size it was made with: give it the same.
    if (auto* interno = b->findChild<QToolButton*>()) interno->setGeometry(0, 0, b->width(), b->height());
    return b;
}

QComboBox* Combo(QWidget* padre, const char* nombre) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumHeight(40);
    c->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 40px; }"));
    c->view()->setMinimumHeight(40);
    return c;
}

// Makes a year box with the limits from LimitesCaptura; LeerAnio later checks what was typed
// through CajaNumero.
TextValidador* Anio(QWidget* padre, const char* nombre) {
    auto* t = new TextValidador(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setTipo(3);  // digits only, without thousands marks
    CajaNumero::MarcarEntero(t, QStringLiteral("Año"), LimitesCaptura::kAnoMinimo, LimitesCaptura::kAnoMaximo);
    t->setMinimumSize(Px(1300), 40);
    return t;
}

QLabel* Rotulo(QWidget* padre, const QString& texto) { return new QLabel(texto, padre); }
} // namespace

// Opening is checked against both rights together, while each query button asks again for the
// single right it needs.
bool DialogUnidadesVendidas::PuedeAbrir() { return DerechosPantalla::Exigir({kCantidad, kValor}); }

DialogUnidadesVendidas::DialogUnidadesVendidas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogUnidadesVendidas);
    setWindowTitle(QStringLiteral("Unidades Vendidas"));
    controles::IconoPrincipal(this);

    Mes = new QGroupBox(QStringLiteral("VENTAS"), this);
    Mes->setObjectName(QStringLiteral("Mes"));
    cboMesVentas = Combo(Mes, "cboMesVentas");
    txtAnoVentas = Anio(Mes, "txtAnoVentas");
    cboNegocios = Combo(Mes, "cboNegocios");
    cboNegocios->setPlaceholderText(kTodos);
    dtprDia = controles::SelectorFecha(Mes, QStringLiteral("dtprDia"));
    ButtonConsultarVentas = BotonUnidades(Mes, "ButtonConsultarVentas", QStringLiteral("Ver Cantidades"));
    btnVerValores = BotonUnidades(Mes, "btnVerValores", QStringLiteral("Ver Valores"));
    ButtonTransparentVentasDia = BotonUnidades(Mes, "ButtonTransparentVentasDia", QStringLiteral("Ventas Dia"));
    auto* v = new QGridLayout(Mes);
    v->addWidget(Rotulo(Mes, QStringLiteral("Mes")), 0, 0);
    v->addWidget(cboMesVentas, 0, 1);
    v->addWidget(Rotulo(Mes, QStringLiteral("Ano")), 0, 2);
    v->addWidget(txtAnoVentas, 0, 3);
    v->addWidget(Rotulo(Mes, QStringLiteral("Seleccione el Negocio ")), 1, 0);
    v->addWidget(cboNegocios, 1, 1);
    v->addWidget(Rotulo(Mes, QStringLiteral("Dia")), 1, 2);
    v->addWidget(dtprDia, 1, 3);
    auto* bv = new QHBoxLayout;
    bv->addWidget(ButtonConsultarVentas);
    bv->addWidget(btnVerValores);
    bv->addWidget(ButtonTransparentVentasDia);
    v->addLayout(bv, 2, 0, 1, 4);

    FrameCompras = new QGroupBox(QStringLiteral("COMPRAS Y GASTOS"), this);
    FrameCompras->setObjectName(QStringLiteral("FrameCompras"));
    cboFiltroInsumo = Combo(FrameCompras, "cboFiltroInsumo");
    cboFiltroInsumo->addItems({QStringLiteral("Compras"), QStringLiteral("Gastos"), QStringLiteral("Compras y Gastos")});
    cboFiltroInsumo->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    // addItems() on an empty box selects the first item. Index -1 undoes that, which shows the
    // placeholder and lets VerCompras tell that nothing was chosen.
    cboFiltroInsumo->setCurrentIndex(-1);
    cmbMesCompras = Combo(FrameCompras, "cmbMesCompras");
    txtAnoCompras = Anio(FrameCompras, "txtAnoCompras");
    cmdCyGCantidades = BotonUnidades(FrameCompras, "cmdCyGCantidades", QStringLiteral("Ver Cantidades"));
    cmdCyGValores = BotonUnidades(FrameCompras, "cmdCyGValores", QStringLiteral("Ver Valores"));
    auto* c = new QGridLayout(FrameCompras);
    c->addWidget(Rotulo(FrameCompras, QStringLiteral("Mes")), 0, 0);
    c->addWidget(cmbMesCompras, 0, 1);
    c->addWidget(Rotulo(FrameCompras, QStringLiteral("Ano")), 0, 2);
    c->addWidget(txtAnoCompras, 0, 3);
    c->addWidget(Rotulo(FrameCompras, QStringLiteral("Seleccione el Filtro")), 1, 0);
    c->addWidget(cboFiltroInsumo, 1, 1, 1, 3);
    auto* bc = new QHBoxLayout;
    bc->addWidget(cmdCyGCantidades);
    bc->addWidget(cmdCyGValores);
    c->addLayout(bc, 2, 0, 1, 4);

    TablaResultado = new FlexGridReport(this);
    TablaResultado->setObjectName(QStringLiteral("TablaResultado"));
    ButtonSalir = BotonUnidades(this, "ButtonSalir", {}, 3);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Mes, 3);
    arriba->addWidget(FrameCompras, 2);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(ButtonSalir);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addWidget(TablaResultado, 1);
    principal->addLayout(abajo);

    // Wraps a handler so that it runs inside LimiteErrores::Ejecutar with its own name. The lambda
    // keeps only the pointer to that name, so it must be a string literal or something else that
    // outlives the connection.
    const auto accion = [this](const char* nombre, auto f) {
        return [this, nombre, f] { LimiteErrores::Ejecutar(kPantallaDialogUnidadesVendidas, QString::fromLatin1(nombre), [this, f] { f(); }); };
    };
    connect(ButtonConsultarVentas, &BtnGeneral::Click, this, accion("ButtonConsultarVentas_Click", [this] { VerCantidadesVentas(); }));
    connect(btnVerValores, &BtnGeneral::Click, this, accion("btnVerValores_Click", [this] { VerValoresVentas(); }));
    connect(ButtonTransparentVentasDia, &BtnGeneral::Click, this, accion("ButtonTransparentVentasDia_Click", [this] { VentasDia(); }));
    connect(cmdCyGCantidades, &BtnGeneral::Click, this, accion("cmdCyGCantidades_Click", [this] { VerCompras(false); }));
    connect(cmdCyGValores, &BtnGeneral::Click, this, accion("cmdCyGValores_Click", [this] { VerCompras(true); }));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);

    // Comes after the widgets are made, since CargarFormulario fills the boxes and the grid.
    LimiteErrores::Ejecutar(kPantallaDialogUnidadesVendidas, QStringLiteral("Form_Load"), [this] { CargarFormulario(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(15360), Px(11520)));
}

void DialogUnidadesVendidas::CargarFormulario() {
    // The first table shows the month of the computer's clock; the boxes show the working date.
    const QDate reloj = Reloj::Hoy();
    const QDate trabajo = FechaDeTrabajo().FechaSistema;
    // Tiene rather than Exigir, because this is not a request by the user: without the right, or
    // with an empty result, the grid simply stays as it is and the boxes below are still filled.
    if (DerechosPantalla::Tiene({kCantidad})) {
        plataforma::Recordset rs = DAO_Rvent().UnidadesVendidasProductoMes(reloj.month(), trabajo.year(), QString());
        if (!ModuleRecordSet::RecordSetVacio(rs)) {
            TablaResultado->CargarTabla(rs);
            TablaResultado->FixedCols(2);
            TablaResultado->Col(0);
        }
    }
    ModuleUtilidades::CargarComboNegocios(cboNegocios);
    cboNegocios->setCurrentIndex(-1);
    for (QComboBox* combo : {cboMesVentas, cmbMesCompras}) {
        ModuleUtilidades::CargarComboMeses(combo);
        // Added after the months, so that a month's position plus one remains its number: index 0
        // is month 1.
        combo->addItem(kTodos);
    }
    txtAnoVentas->setText(QString::number(trabajo.year()));
    txtAnoCompras->setText(QString::number(trabajo.year()));
    dtprDia->setDate(trabajo);
}

QString DialogUnidadesVendidas::NegocioElegido() const { return cboNegocios->currentIndex() >= 0 ? cboNegocios->currentText() : QString(); }

// Writes *anio only when it returns true. On false the user has already seen the message and the
// focus is on the box, so the caller just has to stop.
bool DialogUnidadesVendidas::LeerAnio(TextValidador* caja, int* anio) {
    double v = 0;
    // An empty text means no problem, and v then holds the number read.
    const QString problema = CajaNumero::Problema(caja->TextPrincipal, &v);
    if (problema.isEmpty()) {
        *anio = static_cast<int>(v);
        return true;
    }
    ModuleMsg::MsgCaja(problema, IconoMensaje::Error, BotonesMensaje::Aceptar, QStringLiteral("Error en los datos"));
    caja->setFocus();
    return false;
}

void DialogUnidadesVendidas::VerCantidadesVentas() {
    if (!DerechosPantalla::Exigir({kCantidad})) return;
    TablaResultado->NombreArchivo = QStringLiteral("Ventas registradas mes ") + cboMesVentas->currentText() + QStringLiteral(" de ") +
                                    txtAnoVentas->Text() + QStringLiteral(" ") + (NegocioElegido().isEmpty() ? kTodos : NegocioElegido());
    ConsultarMovimiento(QStringLiteral("Ventas"), false);
}

void DialogUnidadesVendidas::VerValoresVentas() {
    if (!DerechosPantalla::Exigir({kValor})) return;
    TablaResultado->NombreArchivo = QStringLiteral("Ventas registradas mes ") + cboMesVentas->currentText() + QStringLiteral(" de ") +
                                    txtAnoVentas->Text() + QStringLiteral(" ") + (NegocioElegido().isEmpty() ? kTodos : NegocioElegido());
    // For sales the type text alone picks quantities or values; the second argument is read only
    // for purchases.
    ConsultarMovimiento(QStringLiteral("VentasValor"), false);
}

// Uses the date and area boxes only; the month and year beside them play no part. It needs no
// check of its input, as a date box holds a date and an empty area is accepted.
void DialogUnidadesVendidas::VentasDia() {
    if (!DerechosPantalla::Exigir({kCantidad})) return;
    plataforma::Recordset rs = DAO_Rvent().UnidadesVendidasProductoDia(dtprDia->date(), NegocioElegido());
    TablaResultado->NombreArchivo = QStringLiteral("Ventas registradas día ") + dtprDia->date().toString(QStringLiteral("dd/MM/yyyy"));
    TablaResultado->CargarTabla(rs);
    TablaResultado->FixedCols(0);
}

// The flag decides both the right that is asked for and, further on, the query that runs, so the
// two cannot disagree.
void DialogUnidadesVendidas::VerCompras(bool valores) {
    if (!DerechosPantalla::Exigir({valores ? kValor : kCantidad})) return;
    // The filter must be chosen first because its text becomes the movement type; an empty type
    // would end ConsultarMovimiento without a word to the user.
    if (cboFiltroInsumo->currentIndex() < 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Debe seleccionar Compras, Gastos o Compras y Gastos para la consulta"), IconoMensaje::Error,
                           BotonesMensaje::Aceptar, QStringLiteral("Error en los datos"));
        cboFiltroInsumo->setFocus();
        return;
    }
    TablaResultado->NombreArchivo = QStringLiteral("Compras registradas ") + cboFiltroInsumo->currentText() + QStringLiteral(" mes ") +
                                    cmbMesCompras->currentText() + QStringLiteral(" de ") + txtAnoCompras->Text();
    // The item's text is itself the movement type. The three items added in the constructor must
    // therefore match, letter for letter, the names compared in ConsultarMovimiento.
    ConsultarMovimiento(cboFiltroInsumo->currentText(), valores);
}

// Sales need a chosen month and take an area, while purchases accept no month and take none. Input
// that is refused returns before any query, so the grid keeps the table it had.
void DialogUnidadesVendidas::ConsultarMovimiento(const QString& TipoMovimiento, bool Valores) {
    DAO_Rvent rvent;
    int anio = 0;
    if (TipoMovimiento == QLatin1String("Ventas") || TipoMovimiento == QLatin1String("VentasValor")) {
        if (cboMesVentas->currentIndex() < 0) {
            ModuleMsg::MsgCaja(QStringLiteral("Debe seleccionar un mes para la consulta"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                               QStringLiteral("Error en los datos"));
            cboMesVentas->setFocus();
            return;
        }
        if (!LeerAnio(txtAnoVentas, &anio)) return;
        // "Todos" is month 13, which no row matches: no whole-year sales query exists.
        const int mes = cboMesVentas->currentIndex() + 1;
        plataforma::Recordset rs = TipoMovimiento == QLatin1String("Ventas") ? rvent.UnidadesVendidasProductoMes(mes, anio, NegocioElegido())
                                                                              : rvent.ValorVendidasProductoMes(mes, anio, NegocioElegido());
        TablaResultado->CargarTabla(rs);
        TablaResultado->FixedCols(2);
        return;
    }
    using Miembro = plataforma::Recordset (DAO_Rvent::*)(int, int, int);
    // The six purchase queries share one signature, so a member pointer holds the choice by type
    // and by Valores, and the call is written once. A type that matches none leaves it null and
    // ends the method before the year is checked.
    Miembro m = nullptr;
    if (TipoMovimiento == QLatin1String("Compras")) m = Valores ? &DAO_Rvent::getValorComprasMes : &DAO_Rvent::getUnidadesCompradasMes;
    else if (TipoMovimiento == QLatin1String("Gastos")) m = Valores ? &DAO_Rvent::getValorGastosMes : &DAO_Rvent::getUnidadesGastosMes;
    else if (TipoMovimiento == QLatin1String("Compras y Gastos"))
        m = Valores ? &DAO_Rvent::getValorCompraGastosMes : &DAO_Rvent::getUnidadesComprasGastosMes;
    if (!m) return;
    if (!LeerAnio(txtAnoCompras, &anio)) return;
    const int mes = cmbMesCompras->currentText() == kTodos || cmbMesCompras->currentIndex() < 0 ? 0 : cmbMesCompras->currentIndex() + 1;
    // The parentheses are required, because a call binds tighter than .* does. The year comes
    // before the month here, the reverse of the sales queries above.
    plataforma::Recordset rs = (rvent.*m)(anio, mes, 0);
    TablaResultado->CargarTabla(rs);
    TablaResultado->FixedCols(0);
}
