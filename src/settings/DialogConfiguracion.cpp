// The settings dialog's frame: the tabs, each a panel over LogicaConfiguracion, and the buttons
// that apply and close. Every value lives in the logic; a change in a box goes to the logic, and
// what the logic changed in return is shown again.
#include "DialogConfiguracion.h"
#include "base/Reloj.h"

#include "base/LimiteErrores.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "session/DerechosPantalla.h"
#include "pestanas/PestanaCierre.h"
#include "pestanas/PestanaCodificacion.h"
#include "pestanas/PestanaComandas.h"
#include "pestanas/PestanaCortesias.h"
#include "pestanas/PestanaDescuentos.h"
#include "pestanas/PestanaDomicilios.h"
#include "pestanas/PestanaEstructura.h"
#include "pestanas/PestanaFacturacion.h"
#include "pestanas/PestanaGeneral.h"
#include "pestanas/PestanaImpresoras.h"
#include "pestanas/PestanaImpuestos.h"
#include "pestanas/PestanaInventarios.h"
#include "pestanas/PestanaMediosPago.h"
#include "pestanas/PestanaNotificaciones.h"
#include "pestanas/PestanaRemota.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kPantallaDialogConfiguracion = QStringLiteral("DialogConfiguracion");

// The help each switch that needs one shows under the finger.
void PonerAyudas(const QMap<QString, QCheckBox*>& casillas) {
    const std::vector<std::pair<const char*, const char*>> ayudas{
        {"chkMedioPagoPreCuenta",
         "Pregunta la forma de pago al momento de pasar la cuenta a la mesa sin necesidad de cerrar la cuenta"},
        {"chkPreferencias",
         "Esta opcion hace que cada que se seleccione un producto se abra una venta para seleccionar las preferencias"},
        {"chkImprimeCierre", "Una lista con los productos vendidos, los insumos comprados y la discriminacion de medios de pago"},
        {"CheckImprimeCierrePublico", "Genera la tira de cierre para cajeros y administradores"},
        {"chkActualizarSaldoEntrega", "Cambia el valor del saldo inicial con la primera entrega de caja"},
        {"chkImprimeCierreDescuentosCategoria", "Muestra los descuentos en ventas por cada categoria"},
        {"chkImprimeCierreImpuestosCategorias", "Muestra Base e impuesto por categoria"},
        {"chkImprimeCierreDescuentosNegocio", "Muestra el Descuento por cada Area de preparacion"},
        {"chkImprimeCierreImpuestosNegocio", "Muestra La base y el impuesto por cada Area de preparacion"},
        {"chkImprimeCierreMediosPago", "Lista de los valores recibidos por cada medio de pago"},
        {"CheckImprimeCuadreCaja", "Una listado discrimido de los medios de pago, los traslados y pagos a proveedores, Muy util "
                                   "para el calculo del saldo el caja"},
        {"CheckImprimeVentasLinea", "Un listado de los productos vendidos con el valor bruto de ventas"},
        {"chkImprimeRelacionFacturas", "Ul listado de numero de factura, valor de impuesto, valor sub total y valor cancelado"},
        {"chkManejoInventarioPresentaciones",
         "Hace que en el momento de registrar un insumo se pueda hacer sin especificar la presentacion"},
    };
    for (const auto& [control, ayuda] : ayudas)
        if (QCheckBox* c = casillas.value(QString::fromUtf8(control))) c->setToolTip(QString::fromUtf8(ayuda));
}

} // namespace

bool DialogConfiguracion::PuedeAbrir() { return DerechosPantalla::Exigir({"Modificar Configuracion"}); }

void DialogConfiguracion::InstalarActualizacionServidor(std::function<void(QWidget*)> abrir) {
    pestanas::PestanaRemota::InstalarActualizacion(std::move(abrir));
}

DialogConfiguracion::DialogConfiguracion(QWidget* parent)
    : QDialog(parent), marco_(std::make_unique<pestanas::MarcoPestanas>(logica_, this)) {
    setObjectName(kPantallaDialogConfiguracion);
    setWindowTitle(QStringLiteral("Panel de Configuracion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QCheckBox::indicator, QRadioButton::indicator { width: 26px; height: 26px; }"
                                 "QTableWidget { font-size: 8pt; }"
                                 "QTabBar::tab { min-height: 40px; } QTabBar::scroller { width: 80px; }"
                                 "QListWidget::item { min-height: 40px; }"));
    marco_->Accion = [this](const QString& nombre, const std::function<void()>& f) { Accion(nombre, f); };
    marco_->LeerValores = [this] { LeerValores(); };
    marco_->OcultarEditores = [this] { OcultarEditores(); };
    auto* raiz = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(true);
    ConstruirPestanas();
    // Each number box carries its kind and bound, each code box its length, as the save reads them.
    for (const Configuracion::CajaNumerica& c : Configuracion::CajasNumericas())
        if (auto* e = SSTab1->findChild<QLineEdit*>(c.control)) CajaNumero::Marcar(e, c.clase, c.campo, c.positivo, c.maximo);
    for (const Configuracion::CajaCodigo& c : Configuracion::CajasCodigo())
        if (auto* e = SSTab1->findChild<QLineEdit*>(QString::fromUtf8(c.control)))
            CajaNumero::MarcarCodigo(e, QString::fromUtf8(c.campo), c.largo);
    raiz->addWidget(SSTab1, 1);
    PonerAyudas(marco_->casillas);
    ConstruirBotones(raiz);
    resize(1000, 720);
    Accion(QStringLiteral("Form_Load"), [this] { CargarConfiguracion(); });
}

DialogConfiguracion::~DialogConfiguracion() = default;

void DialogConfiguracion::ConstruirPestanas() {
    using namespace pestanas;
    MarcoPestanas& m = *marco_;
    const std::vector<std::function<PestanaConfiguracion*()>> pestanas{
        [&] { return new PestanaGeneral(m); },     [&] { return new PestanaFacturacion(m); },
        [&] { return new PestanaComandas(m); },    [&] { return new PestanaEstructura(m); },
        [&] { return new PestanaCodificacion(m); }, [&] { return new PestanaCierre(m); },
        [&] { return new PestanaImpresoras(m); },  [&] { return new PestanaDescuentos(m); },
        [&] { return new PestanaInventarios(m); }, [&] { return new PestanaImpuestos(m); },
        [&] { return new PestanaCortesias(m); },   [&] { return new PestanaMediosPago(m); },
        [&] { return new PestanaDomicilios(m); },  [&] { return new PestanaRemota(m); },
        [&] { return new PestanaNotificaciones(m); }};
    for (std::size_t i = 0; i < pestanas.size(); ++i) {
        pestanas_.push_back(pestanas[i]());
        SSTab1->addTab(pestanas_.back(), Configuracion::CaptionsPestanas()[static_cast<int>(i)]);
    }
}

void DialogConfiguracion::ConstruirBotones(QVBoxLayout* raiz) {
    auto* botones = new QHBoxLayout;
    // Said after a save; the window stays until its own "Cerrar": closing by itself left the
    // option menu's buttons under the next tap.
    lblGuardado = new QLabel(this);
    lblGuardado->setObjectName(QStringLiteral("lblGuardado"));
    lblGuardado->setStyleSheet(QStringLiteral("color: rgb(0,96,0); font-weight: bold;"));
    botones->addWidget(lblGuardado, 1);
    ButtonAplicar = new BtnGeneral(this);
    ButtonAplicar->setObjectName(QStringLiteral("ButtonAplicar"));
    ButtonAplicar->setTipo(1);
    ButtonSalir = new BtnGeneral(this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setTipo(3);
    botones->addWidget(ButtonAplicar);
    botones->addWidget(ButtonSalir);
    raiz->addLayout(botones);
    connect(ButtonAplicar, &BtnGeneral::Click, this, [this] { Accion(QStringLiteral("ButtonAplicar_Click"), [this] { Aplicar(); }); });
    // Exit writes nothing: every change lives in the logic object, which goes with the dialog.
    connect(ButtonSalir, &BtnGeneral::Click, this, &QDialog::close);
}

void DialogConfiguracion::Accion(const QString& nombre, const std::function<void()>& f) {
    LimiteErrores::Ejecutar(kPantallaDialogConfiguracion, nombre, [&] {
        // Every action asks the right when it runs, not only when the window opened; the load
        // runs as the window opens, right after the registry asked it.
        if (nombre != QLatin1String("Form_Load") && !PuedeAbrir()) return;
        f();
    });
}

bool DialogConfiguracion::event(QEvent* e) {
    // A pad, the keyboard or a message opened from a box takes the front while it is edited.
    if (e->type() == QEvent::WindowDeactivate) {
        QWidget* modal = QApplication::activeModalWidget();
        tapadoPorModal_ = modal && modal != this;
    }
    // Back in front from another window, every tab control shows its first tab again; back from
    // its own pad or keyboard it stays on the tab being edited.
    if (e->type() == QEvent::WindowActivate) {
        if (!tapadoPorModal_) {
            if (SSTab1) SSTab1->setCurrentIndex(0);
            for (pestanas::PestanaConfiguracion* p : pestanas_) p->PrimeraPestana();
        }
        tapadoPorModal_ = false;
    }
    return QDialog::event(e);
}

void DialogConfiguracion::OcultarEditores() {
    for (pestanas::PestanaConfiguracion* p : pestanas_) p->OcultarEditores();
}

// ---------------------------------------------------------------- showing and reading

void DialogConfiguracion::CargarConfiguracion() {
    logica_.CargarConfiguracion();
    for (pestanas::PestanaConfiguracion* p : pestanas_) p->Cargar();
    MostrarValores();
}

void DialogConfiguracion::GuardarConfiguracion() {
    LeerValores();
    logica_.GuardarConfiguracion(logica_.RegimenCambiado());
}

void DialogConfiguracion::Aplicar() {
    LeerValores();
    lblGuardado->clear();
    const bool ok = logica_.Aplicar();
    MostrarValores();
    if (ok)
        lblGuardado->setText(QStringLiteral("Configuración guardada a las %1. Pulse Cerrar para salir.")
                                 .arg(Reloj::Ahora().time().toString(QStringLiteral("HH:mm:ss"))));
}

void DialogConfiguracion::MostrarValores() {
    marco_->MostrarMarcas();
    marco_->MostrarCajas();
    for (pestanas::PestanaConfiguracion* p : pestanas_) p->Mostrar();
}

void DialogConfiguracion::LeerValores() {
    marco_->LeerMarcasYCajas();
    for (pestanas::PestanaConfiguracion* p : pestanas_) p->Leer();
}
