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
#include "pestanas/PestanaDomicilios.h"
#include "pestanas/PestanaEstructura.h"
#include "pestanas/PestanaFacturacion.h"
#include "pestanas/PestanaGeneral.h"
#include "pestanas/PestanaImpresoras.h"
#include "pestanas/PestanaImpuestos.h"
#include "pestanas/PestanaInventarios.h"
#include "pestanas/PestanaNotificaciones.h"
#include "pestanas/PestanaRemota.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"
#include "base/modTabla.h"
#include "controls/DialogArchivoTactil.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <array>
#include <tuple>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

using namespace Configuracion;
using namespace pestanas;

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
        [&] { return new PestanaImpresoras(m); },  [&] { return static_cast<PestanaConfiguracion*>(nullptr); },
        [&] { return new PestanaInventarios(m); }, [&] { return new PestanaImpuestos(m); },
        [&] { return new PestanaCortesias(m); },   [&] { return static_cast<PestanaConfiguracion*>(nullptr); },
        [&] { return new PestanaDomicilios(m); },  [&] { return new PestanaRemota(m); },
        [&] { return new PestanaNotificaciones(m); }};
    const std::map<int, std::function<QWidget*()>> viejas{{7, [this] { return DialogConfiguracion::PestanaDescuentos(); }}, {11, [this] { return DialogConfiguracion::PestanaMediosPago(); }}};
    for (std::size_t i = 0; i < pestanas.size(); ++i) {
        QWidget* w;
        if (viejas.count(static_cast<int>(i))) w = viejas.at(static_cast<int>(i))();
        else {
            pestanas_.push_back(pestanas[i]());
            w = pestanas_.back();
        }
        SSTab1->addTab(w, Configuracion::CaptionsPestanas()[static_cast<int>(i)]);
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
    for (QWidget* w : std::initializer_list<QWidget*>{cboHoraFeliz, txtHoraFelizTabla, cboDtoConvenio, txtDtoConvenio, TxtMp, panelAccesos_}) w->hide();
}

// ---------------------------------------------------------------- showing and reading

void DialogConfiguracion::CargarConfiguracion() {
    logica_.CargarConfiguracion();
    for (pestanas::PestanaConfiguracion* p : pestanas_) p->Cargar();
    ListAccesos->clear();
    ListAccesos->addItems(logica_.accesos);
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
    FijarTexto(TextValorDescuento, logica_.ValorDescuento);
    MostrarHoraFeliz();
    MostrarConvenio();
    MostrarMediosPago();
}

void DialogConfiguracion::LeerValores() {
    marco_->LeerMarcasYCajas();
    for (pestanas::PestanaConfiguracion* p : pestanas_) p->Leer();
    logica_.ValorDescuento = TextValorDescuento->text();
    logica_.HoraDesde = TxtDesde->text();
    logica_.HoraHasta = TxtHasta->text();
    logica_.HoraFelizDescuento = TxtHFDcto->text();
    logica_.DetalleHoraFeliz = TxtDetalleHoraFeliz->toPlainText();
}

// ---------------------------------------------------------------- tabs still built here

QWidget* DialogConfiguracion::PestanaDescuentos() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    sstabDescuentos = new QTabWidget(p);
    sstabDescuentos->setObjectName(QStringLiteral("sstabDescuentos"));
    v->addWidget(sstabDescuentos);
    // "Descuento Permanente"
    auto* perm = new QWidget(sstabDescuentos);
    auto* rp = new QGridLayout(perm);
    static const Interruptor descuento{"Descuento", "chkDescuento", "Activar Descuento Permanentemente", Forma::Aplica};
    rp->addWidget(marco_->Casilla(descuento, perm), 0, 0, 1, 3);
    rp->addWidget(Rotulo(QStringLiteral("Porcentaje tope de Descuentos"), perm), 1, 0);
    TextValorDescuento = marco_->Caja(QStringLiteral("TextValorDescuento"), perm, true);
    rp->addWidget(TextValorDescuento, 1, 1);
    rp->addWidget(Rotulo(QStringLiteral("%"), perm), 1, 2);
    rp->setRowStretch(2, 1);
    rp->setColumnStretch(3, 1);
    sstabDescuentos->addTab(perm, QStringLiteral("Descuento Permanente"));
    // "Hora Fefiz"
    auto* hf = new QWidget(sstabDescuentos);
    auto* rh = new QGridLayout(hf);
    const QString ayuda = QStringLiteral("Hora de 24 donde Las 00 son las 12 de la noche");
    TxtDesde = marco_->Caja(QStringLiteral("TxtDesde"), hf);
    TxtHasta = marco_->Caja(QStringLiteral("TxtHasta"), hf);
    TxtHFDcto = marco_->Caja(QStringLiteral("TxtHFDcto"), hf);
    for (QLineEdit* e : {TxtDesde, TxtHasta, TxtHFDcto}) {
        // Whole hours and a percentage: a tap opens the number pad.
        e->setProperty("tactil", QStringLiteral("pad"));
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            // Whole hours and percentages only: anything else empties the box.
            for (QChar ch : t)
                if (!ch.isDigit()) {
                    ModuleMsg::MsgCaja(QStringLiteral("Por favor ingrese solamente numeros "), IconoMensaje::Ninguno,
                                       BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
                    e->clear();
                    return;
                }
        });
    }
    TxtDesde->setToolTip(ayuda);
    TxtHasta->setToolTip(ayuda);
    for (QLineEdit* e : {TxtDesde, TxtHasta, TxtHFDcto}) e->setMaximumWidth(80);
    rh->addWidget(Rotulo(QStringLiteral("Desde las"), hf), 0, 0);
    rh->addWidget(TxtDesde, 0, 1);
    rh->addWidget(Rotulo(QStringLiteral("Horas"), hf), 0, 2);
    rh->addWidget(Rotulo(QStringLiteral("Hasta las"), hf), 1, 0);
    rh->addWidget(TxtHasta, 1, 1);
    rh->addWidget(Rotulo(QStringLiteral("Horas"), hf), 1, 2);
    rh->addWidget(Rotulo(QStringLiteral("Descuento a Aplicar"), hf), 2, 0);
    rh->addWidget(TxtHFDcto, 2, 1);
    rh->addWidget(Rotulo(QStringLiteral("%"), hf), 2, 2);
    TxtDetalleHoraFeliz = new QPlainTextEdit(hf);
    TxtDetalleHoraFeliz->setObjectName(QStringLiteral("TxtDetalleHoraFeliz"));
    TxtDetalleHoraFeliz->setMaximumHeight(90);
    rh->addWidget(TxtDetalleHoraFeliz, 3, 0, 1, 3);
    LblCon = Rotulo(QStringLiteral("Caracteres 0"), hf);
    LblCon->setObjectName(QStringLiteral("LblCon"));
    rh->addWidget(LblCon, 4, 0, 1, 3);
    chkHoraFeliz = marco_->Boton(QStringLiteral("chkHoraFeliz"), QStringLiteral("Habilitar Hora Feliz"), hf);
    rh->addWidget(chkHoraFeliz, 5, 0, 1, 3);
    LblAy = new QLabel(QStringLiteral("Escriba la Hora en formato de 24 teniendo en cuenta que las 24 son las 12 de la noche.  "
                                      "La 01 la 1 de la mañana y las 13 la 1 de la tarde."),
                       hf);
    LblAy->setObjectName(QStringLiteral("LblAy"));
    LblAy->setWordWrap(true);
    LblAy->setStyleSheet(QStringLiteral("background: #ffffc0;"));
    LblAy->setMinimumHeight(80);
    LblAy->hide();
    rh->addWidget(LblAy, 6, 0, 1, 3);
    rh->setRowStretch(7, 1);
    auto* stb = new QTabWidget(hf);
    stb->setObjectName(QStringLiteral("stbDescuentos"));
    const QStringList horario{QStringLiteral("Día"), QStringLiteral("Hora Inicial"), QStringLiteral("Hora Final"),
                              QStringLiteral("Descuento %")};
    msgHoraFelizDiaSemana = marco_->Grilla(QStringLiteral("msgHoraFelizDiaSemana"), horario, stb);
    msgHoraFelizCategorias = marco_->Grilla(QStringLiteral("msgHoraFelizCategorias"), {QStringLiteral("Categoria"), QStringLiteral("Aplica")}, stb);
    stb->addTab(msgHoraFelizDiaSemana, QStringLiteral("Día de la semana"));
    stb->addTab(msgHoraFelizCategorias, QStringLiteral("Categoria Productos"));
    rh->addWidget(stb, 0, 3, 8, 1);
    rh->setColumnStretch(3, 1);
    cboHoraFeliz = NuevoComboCelda(msgHoraFelizDiaSemana, QStringLiteral("cboHoraFeliz"), Horas());
    auto* editorHf = NuevoEditor(msgHoraFelizDiaSemana, QStringLiteral("txtHoraFelizTabla"));
    txtHoraFelizTabla = editorHf;
    editorHf->alEnter = [this] {
        Accion(QStringLiteral("txtHoraFelizTabla_KeyPress"), [this] {
            LeerValores();
            logica_.PonerDescuentoHoraFeliz(msgHoraFelizDiaSemana->currentRow(), txtHoraFelizTabla->text());
            txtHoraFelizTabla->hide();
            MostrarHoraFeliz();
        });
    };
    connect(msgHoraFelizDiaSemana, &QTableWidget::cellClicked, this, [this](int f, int c) {
        cboHoraFeliz->hide();
        txtHoraFelizTabla->hide();
        if (c == 3) modTabla::EditarCeldaTexto(msgHoraFelizDiaSemana, txtHoraFelizTabla, f, c);
        else if (c > 0) modTabla::EditarCeldaCombo(msgHoraFelizDiaSemana, cboHoraFeliz, f, c);
    });
    connect(cboHoraFeliz, &QComboBox::activated, this, [this](int) {
        // The panel is shown again from the settings: what the boxes hold is read first.
        LeerValores();
        const int f = msgHoraFelizDiaSemana->currentRow(), c = msgHoraFelizDiaSemana->currentColumn();
        if (f >= 0 && f < 7) (c == 1 ? logica_.horarioHoraFeliz[f].Desde : logica_.horarioHoraFeliz[f].Hasta) = cboHoraFeliz->currentText();
        cboHoraFeliz->hide();
        MostrarHoraFeliz();
    });
    connect(msgHoraFelizCategorias, &QTableWidget::cellClicked, this, [this](int f, int) {
        if (f < 0 || f >= static_cast<int>(logica_.categoriasHoraFeliz.size())) return;
        LeerValores();
        logica_.categoriasHoraFeliz[f].Aplica = !logica_.categoriasHoraFeliz[f].Aplica;
        MostrarHoraFeliz();
    });
    connect(chkHoraFeliz, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("chkHoraFeliz_Click"), [this] {
            LeerValores();
            logica_.ClickHoraFeliz();
            MostrarHoraFeliz();
        });
    });
    // The switch stays in reach whatever is typed: hours and percent come first, then the switch.
    connect(TxtDetalleHoraFeliz, &QPlainTextEdit::textChanged, this, [this] {
        LblCon->setText(QStringLiteral("Caracteres %1").arg(TxtDetalleHoraFeliz->toPlainText().trimmed().size()));
    });
    // The two hours may be typed in either order: a window may also run past midnight, so no
    // error covers the pad while typing.
    for (QLineEdit* e : {TxtDesde, TxtHasta}) {
        connect(e, &QLineEdit::editingFinished, this, [this] { LblAy->hide(); });
        connect(e, &QLineEdit::textEdited, this, [this] { LblAy->show(); });
    }
    sstabDescuentos->addTab(hf, QStringLiteral("Hora Fefiz"));
    // "Convenios"
    auto* conv = new QWidget(sstabDescuentos);
    auto* rc = new QGridLayout(conv);
    msgDtoConvenioNombres = new QListWidget(conv);
    msgDtoConvenioNombres->setObjectName(QStringLiteral("msgDtoConvenioNombres"));
    msgDtoConvenioNombres->setMaximumWidth(260);
    rc->addWidget(msgDtoConvenioNombres, 0, 0);
    auto* bc = new QVBoxLayout;
    QPushButton* modificar = marco_->Boton(QStringLiteral("cmdDtoConvenioModificar"), QStringLiteral("Modificar"), conv);
    QPushButton* eliminar = marco_->Boton(QStringLiteral("cmdDtoConvenioEliminar"), QStringLiteral("Eliminar"), conv);
    QPushButton* sumar = marco_->Boton(QStringLiteral("cmdDtoConvenioSumar"), QStringLiteral("Agregar Nuevo"), conv);
    for (QPushButton* b : {modificar, eliminar, sumar}) bc->addWidget(b);
    bc->addStretch();
    rc->addLayout(bc, 0, 1);
    auto* sst = new QTabWidget(conv);
    sst->setObjectName(QStringLiteral("sstDescuentoConvenio"));
    msgDtoConvenioDia = marco_->Grilla(QStringLiteral("msgDtoConvenioDia"), horario, sst);
    msgDtoConvenioCategorias =
        marco_->Grilla(QStringLiteral("msgDtoConvenioCategorias"), {QStringLiteral("Categoria"), QStringLiteral("Aplica")}, sst);
    sst->addTab(msgDtoConvenioDia, QStringLiteral("Día de la Semana"));
    sst->addTab(msgDtoConvenioCategorias, QStringLiteral("Categorias de Productos"));
    rc->addWidget(sst, 0, 2);
    rc->setColumnStretch(2, 1);
    cboDtoConvenio = NuevoComboCelda(msgDtoConvenioDia, QStringLiteral("cboDtoConvenio"), Horas());
    auto* editorConv = NuevoEditor(msgDtoConvenioDia, QStringLiteral("txtDtoConvenio"));
    editorConv->setPlaceholderText(QStringLiteral("Dto %"));
    txtDtoConvenio = editorConv;
    connect(editorConv, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString digitos;
        for (QChar ch : t)
            if (ch.isDigit()) digitos += ch;
        if (digitos != t) txtDtoConvenio->setText(digitos);
        const int f = msgDtoConvenioDia->currentRow();
        if (f >= 0 && f < 7) logica_.horarioConvenio[f].Descuento = digitos;
        Celda(msgDtoConvenioDia, f, 3, digitos);
    });
    editorConv->alEnter = [this] { txtDtoConvenio->hide(); };
    connect(msgDtoConvenioDia, &QTableWidget::cellClicked, this, [this](int f, int c) {
        cboDtoConvenio->hide();
        txtDtoConvenio->hide();
        if (c == 3) modTabla::EditarCeldaTexto(msgDtoConvenioDia, txtDtoConvenio, f, c);
        else if (c > 0) modTabla::EditarCeldaCombo(msgDtoConvenioDia, cboDtoConvenio, f, c);
    });
    connect(cboDtoConvenio, &QComboBox::activated, this, [this](int) {
        const int f = msgDtoConvenioDia->currentRow(), c = msgDtoConvenioDia->currentColumn();
        if (f >= 0 && f < 7) (c == 1 ? logica_.horarioConvenio[f].Desde : logica_.horarioConvenio[f].Hasta) = cboDtoConvenio->currentText();
        cboDtoConvenio->hide();
        MostrarConvenio();
    });
    connect(msgDtoConvenioCategorias, &QTableWidget::cellClicked, this, [this](int f, int) {
        if (f < 0 || f >= static_cast<int>(logica_.categoriasConvenio.size())) return;
        logica_.categoriasConvenio[f].Aplica = !logica_.categoriasConvenio[f].Aplica;
        MostrarConvenio();
    });
    connect(msgDtoConvenioNombres, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        Accion(QStringLiteral("msgDtoConvenioNombres_Click"), [&] {
            logica_.CargarDtoConvenio(it->text());
            MostrarConvenio();
        });
    });
    const auto seleccionado = [this] {
        QListWidgetItem* it = msgDtoConvenioNombres->currentItem();
        return it && it->isSelected() ? it->text() : QString();
    };
    connect(sumar, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("cmdDtoConvenioSumar_Click"), [this] {
            logica_.AgregarConvenio();
            MostrarConvenio();
        });
    });
    connect(modificar, &QPushButton::clicked, this, [this, seleccionado] {
        Accion(QStringLiteral("cmdDtoConvenioModificar_Click"), [&] {
            logica_.ModificarConvenio(seleccionado());
            MostrarConvenio();
        });
    });
    connect(eliminar, &QPushButton::clicked, this, [this, seleccionado] {
        Accion(QStringLiteral("cmdDtoConvenioEliminar_Click"), [&] {
            logica_.EliminarDtoConvenio(seleccionado());
            MostrarConvenio();
        });
    });
    sstabDescuentos->addTab(conv, QStringLiteral("Convenios"));
    return p;
}

void DialogConfiguracion::MostrarHoraFeliz() {
    chkHoraFeliz->setText(logica_.HoraFeliz ? QStringLiteral("Deshabilitar Hora Feliz") : QStringLiteral("Habilitar Hora Feliz"));
    FijarTexto(TxtDesde, logica_.HoraDesde);
    FijarTexto(TxtHasta, logica_.HoraHasta);
    FijarTexto(TxtHFDcto, logica_.HoraFelizDescuento);
    if (TxtDetalleHoraFeliz->toPlainText() != logica_.DetalleHoraFeliz) TxtDetalleHoraFeliz->setPlainText(logica_.DetalleHoraFeliz);
    LblCon->setText(QStringLiteral("Caracteres %1").arg(logica_.DetalleHoraFeliz.trimmed().size()));
    auto* g = msgHoraFelizDiaSemana;
    g->setRowCount(7);
    for (int f = 0; f < 7; ++f) {
        Celda(g, f, 0, DiasSemana()[f]);
        Celda(g, f, 1, logica_.horarioHoraFeliz[f].Desde);
        Celda(g, f, 2, logica_.horarioHoraFeliz[f].Hasta);
        Celda(g, f, 3, logica_.horarioHoraFeliz[f].Descuento);
    }
    auto* c = msgHoraFelizCategorias;
    c->setRowCount(static_cast<int>(logica_.categoriasHoraFeliz.size()));
    for (int f = 0; f < c->rowCount(); ++f) {
        Celda(c, f, 0, logica_.categoriasHoraFeliz[static_cast<std::size_t>(f)].Categoria);
        Celda(c, f, 1, logica_.categoriasHoraFeliz[static_cast<std::size_t>(f)].Aplica ? QStringLiteral("X") : QString());
    }
    c->setColumnWidth(0, 220);
}

void DialogConfiguracion::MostrarConvenio() {
    const QString actual = msgDtoConvenioNombres->currentItem() ? msgDtoConvenioNombres->currentItem()->text() : QString();
    if (QStringList(logica_.convenios) != [&] {
            QStringList l;
            for (int i = 0; i < msgDtoConvenioNombres->count(); ++i) l << msgDtoConvenioNombres->item(i)->text();
            return l;
        }()) {
        msgDtoConvenioNombres->clear();
        msgDtoConvenioNombres->addItems(logica_.convenios);
    }
    auto* g = msgDtoConvenioDia;
    g->setRowCount(7);
    for (int f = 0; f < 7; ++f) {
        Celda(g, f, 0, DiasSemana()[f]);
        Celda(g, f, 1, logica_.horarioConvenio[f].Desde);
        Celda(g, f, 2, logica_.horarioConvenio[f].Hasta);
        Celda(g, f, 3, logica_.horarioConvenio[f].Descuento);
    }
    auto* c = msgDtoConvenioCategorias;
    c->setRowCount(static_cast<int>(logica_.categoriasConvenio.size()));
    for (int f = 0; f < c->rowCount(); ++f) {
        Celda(c, f, 0, logica_.categoriasConvenio[static_cast<std::size_t>(f)].Categoria);
        Celda(c, f, 1, logica_.categoriasConvenio[static_cast<std::size_t>(f)].Aplica ? QStringLiteral("X") : QString());
    }
    c->setColumnWidth(0, 220);
}

QWidget* DialogConfiguracion::PestanaMediosPago() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    FlexMediosDP = marco_->Grilla(QStringLiteral("FlexMediosDP"),
                          {QString(), QStringLiteral("Nombre"), QStringLiteral("Usuarios"), QStringLiteral("% Descuento"),
                           QStringLiteral("Imagen"), QStringLiteral("Acceso Cajero"), QStringLiteral("Estado")},
                          p);
    FlexMediosDP->setColumnHidden(0, true);
    FlexMediosDP->verticalHeader()->setDefaultSectionSize(54);
    FlexMediosDP->setIconSize(QSize(70, 46));
    v->addWidget(FlexMediosDP);
    auto* filaBotones = new QHBoxLayout;
    QPushButton* agregar = marco_->Boton(QStringLiteral("cmdAgregarMedio"), QStringLiteral("Agregar Medio de Pago"), p);
    QPushButton* eliminar = marco_->Boton(QStringLiteral("cmdEliminarMedio"), QStringLiteral("Eliminar Medio de Pago"), p);
    for (QPushButton* b : {agregar, eliminar}) {
        b->setMinimumWidth(220);  // a finger-wide target, the caption with room to spare
        filaBotones->addWidget(b);
    }
    filaBotones->addStretch(1);
    v->addLayout(filaBotones);
    connect(agregar, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("cmdAgregarMedio_Click"), [this] {
            TxtMp->hide();
            panelAccesos_->hide();
            if (!logica_.AgregarMedio()) return;
            MostrarMediosPago();
            filaMedio_ = FlexMediosDP->rowCount() - 1;
            FlexMediosDP->setCurrentCell(filaMedio_, 1);
        });
    });
    connect(eliminar, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("cmdEliminarMedio_Click"), [this] {
            TxtMp->hide();
            panelAccesos_->hide();
            const int fila = FlexMediosDP->currentRow() >= 0 ? FlexMediosDP->currentRow() : filaMedio_;
            if (!logica_.QuitarMedio(fila)) return;
            filaMedio_ = -1;
            FlexMediosDP->clearSelection();
            FlexMediosDP->setCurrentCell(-1, -1);
            MostrarMediosPago();
        });
    });
    auto* editor = NuevoEditor(FlexMediosDP, QStringLiteral("TxtMp"));
    TxtMp = editor;
    editor->alEnter = [this] {
        Accion(QStringLiteral("TxtMp_KeyPress"), [this] {
            if (filaMedio_ < 0) return;
            if (columnaMedio_ == 3) {
                if (!logica_.PonerDescuentoMedio(filaMedio_, TxtMp->text())) return;
            } else {
                logica_.PonerNombreMedio(filaMedio_, TxtMp->text());
            }
            TxtMp->hide();
            MostrarMediosPago();
        });
    };
    panelAccesos_ = new QWidget(FlexMediosDP->viewport());
    panelAccesos_->setObjectName(QStringLiteral("panelAccesos"));
    auto* va = new QVBoxLayout(panelAccesos_);
    va->setContentsMargins(0, 0, 0, 0);
    ListAccesos = new QListWidget(panelAccesos_);
    ListAccesos->setObjectName(QStringLiteral("ListAccesos"));
    ListAccesos->setSelectionMode(QAbstractItemView::MultiSelection);
    va->addWidget(ListAccesos);
    QPushButton* aceptar = marco_->Boton(QStringLiteral("cmdAccesos"), QStringLiteral("Aceptar"), panelAccesos_);
    va->addWidget(aceptar);
    panelAccesos_->resize(260, 220);
    panelAccesos_->hide();
    connect(aceptar, &QPushButton::clicked, this, [this] {
        if (filaMedio_ < 0) return;
        QStringList seleccion;
        for (int i = 0; i < ListAccesos->count(); ++i)
            if (ListAccesos->item(i)->isSelected()) seleccion << ListAccesos->item(i)->text();
        logica_.mediosPago.at(static_cast<std::size_t>(filaMedio_)).Usuarios = LogicaConfiguracion::TextoUsuarios(seleccion);
        panelAccesos_->hide();
        MostrarMediosPago();
    });
    connect(FlexMediosDP, &QTableWidget::cellClicked, this, [this](int f, int c) {
        Accion(QStringLiteral("FlexMediosDP_Click"), [&] {
            ListAccesos->clearSelection();
            TxtMp->hide();
            filaMedio_ = f;
            columnaMedio_ = c;
            if (f < 0 || f >= static_cast<int>(logica_.mediosPago.size())) return;
            switch (c) {
            case 6: logica_.ClickEstadoMedio(f); break;
            case 5: logica_.ClickAccesoMedio(f); break;
            case 1:
                if (logica_.NombreMedioEditable(f)) modTabla::EditarCeldaTexto(FlexMediosDP, TxtMp, f, c);
                return;
            case 3: modTabla::EditarCeldaTexto(FlexMediosDP, TxtMp, f, c); return;
            case 4: {
                const QString archivo = DialogArchivoTactil::AbrirImagen(this, QStringLiteral("Imagen del medio de pago"));
                if (archivo.isEmpty()) return;
                QImage imagen;
                if (imagen.load(archivo)) logica_.mediosPago.at(static_cast<std::size_t>(f)).Imagen = imagen;
                break;
            }
            case 2: {
                const QStringList partes = LogicaConfiguracion::PartesUsuarios(logica_.mediosPago.at(static_cast<std::size_t>(f)).Usuarios);
                for (int i = 0; i < ListAccesos->count(); ++i) ListAccesos->item(i)->setSelected(partes.contains(ListAccesos->item(i)->text()));
                modTabla::UbicarControlCelda(FlexMediosDP, panelAccesos_, f, c);
                return;
            }
            default: return;
            }
            MostrarMediosPago();
        });
    });
    return p;
}

void DialogConfiguracion::MostrarMediosPago() {
    auto* g = FlexMediosDP;
    g->setRowCount(static_cast<int>(logica_.mediosPago.size()));
    for (int f = 0; f < g->rowCount(); ++f) {
        const auto& m = logica_.mediosPago[static_cast<std::size_t>(f)];
        Celda(g, f, 0, m.Vr);
        Celda(g, f, 1, m.Nombre);
        Celda(g, f, 2, m.Usuarios);
        Celda(g, f, 3, m.Descuento);
        Celda(g, f, 4, QString());
        g->item(f, 4)->setIcon(m.Imagen.isNull() ? QIcon() : QIcon(QPixmap::fromImage(m.Imagen)));
        Celda(g, f, 5, m.Acceso);
        g->item(f, 5)->setTextAlignment(Qt::AlignCenter);
        Celda(g, f, 6, m.Estado);
    }
    g->setColumnWidth(1, 150);
    g->setColumnWidth(2, 220);
    g->setColumnWidth(3, 110);
    g->setColumnWidth(4, 110);
    g->setColumnWidth(5, 130);
}
