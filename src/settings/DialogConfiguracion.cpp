// The settings dialog's widgets. Every value lives in LogicaConfiguracion; a change in a box
// goes to the logic, and what the logic changed in return is shown again.
#include "DialogConfiguracion.h"
#include "base/Reloj.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/modTabla.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/SelectorFecha.h"
#include "autoaccounting/DialogMapaCuentas.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <QButtonGroup>
#include <QIcon>
#include <QPixmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <tuple>
#include <QStringList>
#include <vector>

using namespace Configuracion;

namespace {

constexpr int kAlto = 40;
const QString kPantallaDialogConfiguracion = QStringLiteral("DialogConfiguracion");

std::function<void(QWidget*)>& AbrirActualizacion() {
    static std::function<void(QWidget*)> f;
    return f;
}

QLabel* Rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setMinimumHeight(kAlto);
    return l;
}

void FijarTexto(QLineEdit* e, const QString& t) {
    if (e->text() != t) {
        QSignalBlocker b(e);
        e->setText(t);
    }
}

// A line-edit that takes Enter as "done", for the cell editors.
class EditorCelda : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> alEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && alEnter) {
            alEnter();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

EditorCelda* NuevoEditor(QTableWidget* grilla, const QString& nombre) {
    auto* e = new EditorCelda(grilla->viewport());
    e->setObjectName(nombre);
    e->setMinimumHeight(kAlto);
    e->hide();
    return e;
}

QComboBox* NuevoComboCelda(QTableWidget* grilla, const QString& nombre, const QStringList& items) {
    auto* c = new QComboBox(grilla->viewport());
    c->setObjectName(nombre);
    c->setMinimumHeight(kAlto);
    c->addItems(items);
    c->hide();
    return c;
}

void Celda(QTableWidget* g, int f, int c, const QString& t) { modTabla::PonerTexto(g, f, c, t); }

} // namespace

bool DialogConfiguracion::PuedeAbrir() { return DerechosPantalla::Exigir({"Modificar Configuracion"}); }

void DialogConfiguracion::InstalarActualizacionServidor(std::function<void(QWidget*)> abrir) {
    AbrirActualizacion() = std::move(abrir);
}

DialogConfiguracion::DialogConfiguracion(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogConfiguracion);
    setWindowTitle(QStringLiteral("Panel de Configuracion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QCheckBox::indicator, QRadioButton::indicator { width: 26px; height: 26px; }"
                                 "QTableWidget { font-size: 8pt; }"
                                 "QTabBar::tab { min-height: 40px; } QTabBar::scroller { width: 80px; }"
                                 "QListWidget::item { min-height: 40px; }"));
    auto* raiz = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(true);
    const std::vector<std::function<QWidget*()>> pestanas{
        [this] { return PestanaGeneral(); },    [this] { return PestanaFacturacion(); },
        [this] { return PestanaComandas(); },   [this] { return PestanaEstructura(); },
        [this] { return PestanaCodificacion(); }, [this] { return PestanaCierre(); },
        [this] { return PestanaImpresoras(); }, [this] { return PestanaDescuentos(); },
        [this] { return PestanaInventarios(); }, [this] { return PestanaImpuestos(); },
        [this] { return PestanaCortesias(); },  [this] { return PestanaMediosPago(); },
        [this] { return PestanaDomicilios(); }, [this] { return PestanaRemota(); },
        [this] { return PestanaNotificaciones(); }};
    for (std::size_t i = 0; i < pestanas.size(); ++i) SSTab1->addTab(pestanas[i](), CaptionsPestanas()[static_cast<int>(i)]);
    // Each number box carries its kind and bound, each code box its length, as the save reads them.
    for (const CajaNumerica& c : CajasNumericas())
        if (auto* e = SSTab1->findChild<QLineEdit*>(c.control)) CajaNumero::Marcar(e, c.clase, c.campo, c.positivo, c.maximo);
    for (const CajaCodigo& c : CajasCodigo())
        if (auto* e = SSTab1->findChild<QLineEdit*>(QString::fromUtf8(c.control))) CajaNumero::MarcarCodigo(e, QString::fromUtf8(c.campo), c.largo);
    raiz->addWidget(SSTab1, 1);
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
        if (QCheckBox* c = casillas_.value(QString::fromUtf8(control))) c->setToolTip(QString::fromUtf8(ayuda));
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
    resize(1000, 720);
    Accion(QStringLiteral("Form_Load"), [this] { CargarConfiguracion(); });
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
        if (!tapadoPorModal_)
            for (QTabWidget* t : {SSTab1, SSTab2, SSTabEstructuraFactura})
                if (t) t->setCurrentIndex(0);
        tapadoPorModal_ = false;
    }
    return QDialog::event(e);
}

// ---------------------------------------------------------------- building blocks

QCheckBox* DialogConfiguracion::Casilla(const Interruptor& i, QWidget* padre) {
    auto* c = new QCheckBox(QString::fromUtf8(i.caption), padre);
    const QString nombre = QString::fromUtf8(i.control);
    c->setObjectName(nombre);
    c->setMinimumHeight(kAlto);
    casillas_[nombre] = c;
    connect(c, &QCheckBox::clicked, this, [this, nombre](bool v) {
        Accion(nombre + QStringLiteral("_Click"), [&] { ClickMarca(nombre, v); });
    });
    return c;
}

QLineEdit* DialogConfiguracion::Caja(const QString& nombre, QWidget* padre, bool numerica) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMinimumHeight(kAlto);
    // A tap opens the number pad; what is typed is read as typed ("5.000" is five thousand) by
    // the one bound rule when the settings are saved.
    if (numerica) e->setProperty("tactil", QStringLiteral("pad"));
    return e;
}

QGroupBox* DialogConfiguracion::Grupo(const QString& titulo, const std::vector<Interruptor>& lista, int columnas, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    auto* rejilla = new QGridLayout(g);
    const int n = static_cast<int>(lista.size());
    const int porColumna = (n + columnas - 1) / columnas;
    for (int k = 0; k < n; ++k) rejilla->addWidget(Casilla(lista[k], g), k % porColumna, k / porColumna);
    return g;
}

QWidget* DialogConfiguracion::PaginaInterruptores(const std::vector<Interruptor>& lista, int columnas, QWidget* padre) {
    auto* pagina = new QWidget(padre);
    auto* caja = new QVBoxLayout(pagina);
    std::vector<Interruptor> sueltos;
    std::vector<std::pair<QString, std::vector<Interruptor>>> grupos;
    for (const Interruptor& i : lista) {
        if (!i.enPantalla) continue;
        const QString g = QString::fromUtf8(i.grupo).section(u'/', -1);
        if (g.isEmpty()) { sueltos.push_back(i); continue; }
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto& p) { return p.first == g; });
        if (it == grupos.end()) grupos.push_back({g, {i}});
        else it->second.push_back(i);
    }
    if (!sueltos.empty()) {
        auto* w = new QWidget(pagina);
        auto* rejilla = new QGridLayout(w);
        rejilla->setContentsMargins(0, 0, 0, 0);
        const int n = static_cast<int>(sueltos.size());
        const int porColumna = (n + columnas - 1) / columnas;
        for (int k = 0; k < n; ++k) rejilla->addWidget(Casilla(sueltos[k], w), k % porColumna, k / porColumna);
        caja->addWidget(w);
    }
    for (auto& [titulo, miembros] : grupos) caja->addWidget(Grupo(titulo, miembros, columnas, pagina));
    caja->addStretch();
    return pagina;
}

QTableWidget* DialogConfiguracion::Grilla(const QString& nombre, const QStringList& encabezados, QWidget* padre) {
    auto* g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->setColumnCount(static_cast<int>(encabezados.size()));
    g->setHorizontalHeaderLabels(encabezados);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(kAlto);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { OcultarEditores(); });
    return g;
}

QPushButton* DialogConfiguracion::Boton(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAlto);
    return b;
}

void DialogConfiguracion::OcultarEditores() {
    for (QWidget* w : std::initializer_list<QWidget*>{cboImpres, cboHoraFeliz, txtHoraFelizTabla, cboDtoConvenio, txtDtoConvenio,
                                                      TxtInventario, CmboInv, txtConceptoCortesia, TxtMp, panelAccesos_})
        if (w) w->hide();
    if (Command1) Command1->hide();
}

// ---------------------------------------------------------------- tabs

QWidget* DialogConfiguracion::PestanaGeneral() {
    auto* p = new QWidget;
    auto* r = new QGridLayout(p);
    const auto& l = TextosGenerales();
    for (int k = 0; k < static_cast<int>(l.size()); ++k) {
        const int fila = k % 6, col = (k / 6) * 2;
        r->addWidget(Rotulo(QString::fromUtf8(l[k].rotulo), p), fila, col);
        QLineEdit* e = Caja(QString::fromUtf8(l[k].control), p, l[k].numerico);
        cajas_[e->objectName()] = e;
        r->addWidget(e, fila, col + 1);
    }
    r->setRowStretch(6, 1);
    return p;
}

QWidget* DialogConfiguracion::PestanaFacturacion() {
    auto* p = new QWidget;
    auto* r = new QGridLayout(p);
    const auto& l = TextosFacturacion();
    int fila = 0;
    for (const Texto& t : l) {
        r->addWidget(Rotulo(QString::fromUtf8(t.rotulo), p), fila, 0);
        QLineEdit* e = Caja(QString::fromUtf8(t.control), p, t.numerico);
        cajas_[e->objectName()] = e;
        r->addWidget(e, fila++, 1);
    }
    r->addWidget(Rotulo(QStringLiteral("Fecha de Resolucion"), p), fila, 0);
    DTPFechaResolucion = controles::SelectorFecha(p, QStringLiteral("DTPFechaResolucion"), QSize(0, kAlto + 8));
    r->addWidget(DTPFechaResolucion, fila++, 1);
    r->addWidget(Rotulo(QStringLiteral("Regimen"), p), fila, 0);
    ComboRegimen = new QComboBox(p);
    ComboRegimen->setObjectName(QStringLiteral("ComboRegimen"));
    ComboRegimen->setEditable(true);
    ComboRegimen->addItems({QStringLiteral("Comun"), QStringLiteral("Simplificado")});
    ComboRegimen->setMinimumHeight(kAlto);
    r->addWidget(ComboRegimen, fila++, 1);
    // The stylists' fee of a sold service, in per cent: what a salon closing credits them.
    r->addWidget(Rotulo(QStringLiteral("Comision Estilista %"), p), fila, 0);
    QLineEdit* comision = Caja(QStringLiteral("TxtComisionEstilista"), p, true);
    cajas_[comision->objectName()] = comision;
    r->addWidget(comision, fila++, 1);
    connect(ComboRegimen, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (LblRegimenImpuestos) LblRegimenImpuestos->setText(LogicaConfiguracion::AvisoRegimenImpuestos(t));
    });
    // Tips frame and the other switches, on the right.
    std::vector<Interruptor> propinas, otros;
    for (const Interruptor& i : InterruptoresFacturacion()) (QString::fromUtf8(i.grupo).isEmpty() ? otros : propinas).push_back(i);
    QGroupBox* marco = Grupo(QStringLiteral("Manejo de Propina en la factura"), propinas, 1, p);
    auto* servicio = new QHBoxLayout;
    servicio->addWidget(Rotulo(QStringLiteral("Porcentaje Servicio"), marco));
    QLineEdit* txt = Caja(QStringLiteral("TxtServicio"), marco, true);
    cajas_[txt->objectName()] = txt;
    servicio->addWidget(txt);
    servicio->addWidget(Rotulo(QStringLiteral("%"), marco));
    static_cast<QGridLayout*>(marco->layout())->addLayout(servicio, static_cast<int>(propinas.size()), 0);
    r->addWidget(marco, 0, 2, 5, 1);
    int f2 = 5;
    for (const Interruptor& i : otros) r->addWidget(Casilla(i, p), f2++, 2);
    r->setRowStretch(std::max(fila, f2), 1);
    return p;
}

QWidget* DialogConfiguracion::PestanaComandas() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Rotulo(QStringLiteral("Modo de Comandar"), p));
    v->addWidget(PaginaInterruptores(InterruptoresComandas(), 2, p));
    auto* h = new QHBoxLayout;
    chkImprimecomandaMesa = new QCheckBox(QStringLiteral("Imprimir Comanda Mesa"), p);
    chkImprimecomandaMesa->setObjectName(QStringLiteral("chkImprimecomandaMesa"));
    chkImprimecomandaMesa->setMinimumHeight(kAlto);
    connect(chkImprimecomandaMesa, &QCheckBox::clicked, this, [this](bool v) {
        logica_.ClickImprimeComandaMesa(v);
        txtNumcomandas->setEnabled(logica_.NumComandasHabilitado);
    });
    h->addWidget(chkImprimecomandaMesa);
    h->addWidget(Rotulo(QStringLiteral("Cuantas comandas desea imprimir?"), p));
    txtNumcomandas = Caja(QStringLiteral("txtNumcomandas"), p);
    txtNumcomandas->setProperty("tactil", QStringLiteral("pad"));
    txtNumcomandas->setMaximumWidth(120);
    h->addWidget(txtNumcomandas);
    h->addStretch();
    v->addLayout(h);
    v->addStretch();
    return p;
}

QWidget* DialogConfiguracion::PestanaEstructura() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    SSTabEstructuraFactura = new QTabWidget(p);
    SSTabEstructuraFactura->setObjectName(QStringLiteral("SSTabEstructuraFactura"));
    v->addWidget(SSTabEstructuraFactura);
    auto de = [](const QString& pestana) {
        std::vector<Interruptor> l;
        for (const Interruptor& i : InterruptoresEstructura())
            if (QString::fromUtf8(i.grupo).section(u'/', 0, 0) == pestana) l.push_back(i);
        return l;
    };
    // "Datos de la factura"
    QWidget* datos = PaginaInterruptores(de(QStringLiteral("Datos de la factura")), 2, SSTabEstructuraFactura);
    chkFacturaInicialFinal = new QCheckBox(QStringLiteral("Numero factura inicial y final"), datos);
    chkFacturaInicialFinal->setObjectName(QStringLiteral("chkFacturaInicialFinal"));
    chkFacturaInicialFinal->setMinimumHeight(kAlto);
    for (QGroupBox* g : datos->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("Encabezado de Factura")) {
            auto* rejilla = static_cast<QGridLayout*>(g->layout());
            rejilla->addWidget(chkFacturaInicialFinal, rejilla->rowCount() - 1, 1);
        }
    SSTabEstructuraFactura->addTab(datos, QStringLiteral("Datos de la factura"));
    // "Presentación productos"
    QWidget* presentacion = PaginaInterruptores(de(QStringLiteral("Presentación productos")), 1, SSTabEstructuraFactura);
    auto* grillas = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        auto* col = new QVBoxLayout;
        col->addWidget(Rotulo(k == 0 ? QStringLiteral("Presentacion de productos simple")
                                     : QStringLiteral("Presentacion de productos Compuesto"),
                              presentacion));
        FrameBorde[k] = new QFrame(presentacion);
        FrameBorde[k]->setObjectName(QStringLiteral("FrameBorde%1").arg(k));
        auto* marco = new QVBoxLayout(FrameBorde[k]);
        marco->setContentsMargins(6, 6, 6, 6);
        QTableWidget* g = Grilla(QStringLiteral("TablaPresentacionProdcutos%1").arg(k + 1), {}, FrameBorde[k]);
        g->verticalHeader()->setDefaultSectionSize(28);
        marco->addWidget(g);
        (k == 0 ? TablaPresentacionProdcutos1 : TablaPresentacionProdcutos2) = g;
        connect(g, &QTableWidget::cellClicked, this, [this, k] {
            logica_.PresentacionCompuesta = k == 1;
            MostrarPresentacion();
        });
        col->addWidget(FrameBorde[k]);
        grillas->addLayout(col);
    }
    static_cast<QVBoxLayout*>(presentacion->layout())->insertLayout(1, grillas, 1);
    SSTabEstructuraFactura->addTab(presentacion, QStringLiteral("Presentación productos"));
    // "Datos de terceros"
    SSTabEstructuraFactura->addTab(PaginaInterruptores(de(QStringLiteral("Datos de terceros")), 1, SSTabEstructuraFactura),
                                   QStringLiteral("Datos de terceros"));
    // "Tamaño del papel"
    auto* papel = new QWidget(SSTabEstructuraFactura);
    auto* vp = new QVBoxLayout(papel);
    auto* grupo = new QButtonGroup(papel);
    for (auto [boton, nombre, texto] :
         {std::tuple{&OptionImpresionFiscal, "OptionImpresionFiscal", "Rollo de impresora fiscal"},
          std::tuple{&OptionImpresionCarta, "OptionImpresionCarta", "Carta"},
          std::tuple{&OptionImpresionMediaCarta, "OptionImpresionMediaCarta", "Media carta"}}) {
        *boton = new QRadioButton(QString::fromUtf8(texto), papel);
        (*boton)->setObjectName(QString::fromUtf8(nombre));
        (*boton)->setMinimumHeight(kAlto);
        grupo->addButton(*boton);
        vp->addWidget(*boton);
    }
    vp->addStretch();
    SSTabEstructuraFactura->addTab(papel, QStringLiteral("Tamaño del papel"));
    // "Etiquetas de las cuentas"
    QWidget* etiquetas = PaginaInterruptores(de(QStringLiteral("Etiquetas de las cuentas")), 2, SSTabEstructuraFactura);
    auto* re = new QGridLayout;
    TextNCuentaNoCerrada = Caja(QStringLiteral("TextNCuentaNoCerrada"), etiquetas);
    TextNCuentaCerrada = Caja(QStringLiteral("TextNCuentaCerrada"), etiquetas);
    re->addWidget(Rotulo(QStringLiteral("Nombre cuenta no cerrada"), etiquetas), 0, 0);
    re->addWidget(TextNCuentaNoCerrada, 0, 1);
    re->addWidget(Rotulo(QStringLiteral("Nombre cuenta cerrada"), etiquetas), 0, 2);
    re->addWidget(TextNCuentaCerrada, 0, 3);
    const std::array<std::pair<QPlainTextEdit**, const char*>, 4> cajas{
        std::pair{&TextEncabezadoFactura, "TextEncabezadoFactura"}, std::pair{&TextPieFactura, "TextPieFactura"},
        std::pair{&TextEncabezadoPreCuenta, "TextEncabezadoPreCuenta"}, std::pair{&TextPiePreCuenta, "TextPiePreCuenta"}};
    const QStringList rotulos{QStringLiteral("Encabezado cuenta cerrada"), QStringLiteral("Pie de cuenta cerrada"),
                              QStringLiteral("Encabezado cuenta no cerrada"), QStringLiteral("Pie cuenta no cerrada")};
    for (int k = 0; k < 4; ++k) {
        *cajas[k].first = new QPlainTextEdit(etiquetas);
        (*cajas[k].first)->setObjectName(QString::fromUtf8(cajas[k].second));
        (*cajas[k].first)->setMinimumHeight(70);
        re->addWidget(Rotulo(rotulos[k], etiquetas), 1 + (k / 2) * 2, (k % 2) * 2, 1, 2);
        re->addWidget(*cajas[k].first, 2 + (k / 2) * 2, (k % 2) * 2, 1, 2);
    }
    static_cast<QVBoxLayout*>(etiquetas->layout())->insertLayout(1, re);
    SSTabEstructuraFactura->addTab(etiquetas, QStringLiteral("Etiquetas de las cuentas"));
    // "Otras Etiquetas"
    auto* otras = new QWidget(SSTabEstructuraFactura);
    auto* ro = new QGridLayout(otras);
    txtTituloVendedor = Caja(QStringLiteral("txtTituloVendedor"), otras);
    ro->addWidget(Rotulo(QStringLiteral("Titulo del vendedor"), otras), 0, 0);
    ro->addWidget(txtTituloVendedor, 0, 1);
    ro->setRowStretch(1, 1);
    SSTabEstructuraFactura->addTab(otras, QStringLiteral("Otras Etiquetas"));
    CargarEjemplosPresentacion();
    return p;
}

QWidget* DialogConfiguracion::PestanaCodificacion() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* g = new QGroupBox(QStringLiteral("Insumos digitos"), p);
    g->setObjectName(QStringLiteral("frmInsumos"));
    auto* r = new QGridLayout(g);
    int fila = 0;
    for (const Texto& t : TextosCodificacion()) {
        r->addWidget(Rotulo(QString::fromUtf8(t.rotulo), g), fila, 0);
        QLineEdit* e = Caja(QString::fromUtf8(t.control), g);
        e->setPlaceholderText(QStringLiteral("Digitos"));
        cajas_[e->objectName()] = e;
        r->addWidget(e, fila++, 1);
    }
    v->addWidget(g);
    v->addStretch();
    return p;
}

QWidget* DialogConfiguracion::PestanaCierre() {
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    std::vector<Interruptor> izquierda, consolidado, alCierre;
    for (const Interruptor& i : InterruptoresCierre()) {
        const QString g = QString::fromUtf8(i.grupo);
        (g == QStringLiteral("Datos del consolidado general") ? consolidado
         : g == QStringLiteral("Información que se imprime al Cierre") ? alCierre
                                                                         : izquierda)
            .push_back(i);
    }
    h->addWidget(PaginaInterruptores(izquierda, 1, p), 1);
    auto* derecha = new QVBoxLayout;
    QGroupBox* g = Grupo(QStringLiteral("Datos del consolidado general"), consolidado, 2, p);
    g->setObjectName(QStringLiteral("frmConsolidadoCaja"));
    derecha->addWidget(g);
    derecha->addWidget(Grupo(QStringLiteral("Información que se imprime al Cierre"), alCierre, 2, p));
    // The accounts the closing's day voucher posts to.
    QPushButton* mapa = Boton(QStringLiteral("cmdCuentasComprobante"), QStringLiteral("Cuentas del Comprobante Automatico"), p);
    connect(mapa, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("cmdCuentasComprobante_Click"), [this] {
            if (!DialogMapaCuentas::PuedeAbrir()) return;
            DialogMapaCuentas d(this);
            d.exec();
        });
    });
    derecha->addWidget(mapa);
    derecha->addStretch();
    h->addLayout(derecha, 2);
    return p;
}

QWidget* DialogConfiguracion::PestanaImpresoras() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    SSTab2 = new QTabWidget(p);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    v->addWidget(SSTab2);
    // "Impresora de facturación"
    auto* fact = new QWidget(SSTab2);
    auto* r = new QGridLayout(fact);
    const auto combo = [fact](const QString& nombre, const QStringList& items) {
        auto* c = new QComboBox(fact);
        c->setObjectName(nombre);
        c->setEditable(true);
        c->addItems(items);
        c->setMinimumHeight(kAlto);
        c->setMinimumWidth(320);
        return c;
    };
    ComboImprFact = combo(QStringLiteral("ComboImprFact"), {});
    CmbImprRemision = combo(QStringLiteral("CmbImprRemision"), {QStringLiteral("Facturacion"), QStringLiteral("Predeterminada Carta")});
    cboMarcaImpresora = combo(QStringLiteral("cboMarcaImpresora"), {QStringLiteral("Bixolon"), QStringLiteral("Epson")});
    txrNumeroCopiasFacturas = Caja(QStringLiteral("txrNumeroCopiasFacturas"), fact);
    txrNumeroCopiasFacturas->setProperty("tactil", QStringLiteral("pad"));
    // Under each printer list: how a printer is added, shown only while the machine has none.
    const auto avisoSinImpresoras = [](const QString& nombre, QWidget* padre) {
        auto* l = new QLabel(Configuracion::TextoSinImpresoras(), padre);
        l->setObjectName(nombre);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #8a4b00; font-weight: bold;"));
        l->hide();
        return l;
    };
    lblSinImpresoras = avisoSinImpresoras(QStringLiteral("lblSinImpresoras"), fact);
    r->addWidget(Rotulo(QStringLiteral("Enviar Impresion de Facturas a"), fact), 0, 0);
    r->addWidget(ComboImprFact, 0, 1);
    r->addWidget(lblSinImpresoras, 1, 0, 1, 3);
    r->addWidget(Rotulo(QStringLiteral("Enviar Impresion de Remision a"), fact), 2, 0);
    r->addWidget(CmbImprRemision, 2, 1);
    r->addWidget(Rotulo(QStringLiteral("Marca"), fact), 3, 0);
    r->addWidget(cboMarcaImpresora, 3, 1);
    r->addWidget(Rotulo(QStringLiteral("N° Copias Factura"), fact), 4, 0);
    r->addWidget(txrNumeroCopiasFacturas, 4, 1);
    int fila = 5;
    std::vector<Interruptor> comandas;
    for (const Interruptor& i : InterruptoresImpresoras()) {
        if (!QString::fromUtf8(i.grupo).isEmpty()) { comandas.push_back(i); continue; }
        r->addWidget(Casilla(i, fact), fila++, 0, 1, 2);
    }
    casillas_[QStringLiteral("chkPreguntarCopiaFactura")]->setToolTip(
        QStringLiteral("Pregunta si se dedea o no imprimir una copia de la factura al momento de cerrarla cuenta"));
    r->setRowStretch(fila, 1);
    r->setColumnStretch(2, 1);
    SSTab2->addTab(fact, QStringLiteral("Impresora de facturación"));
    // "Impresoras de Comandas"
    auto* com = new QWidget(SSTab2);
    auto* vc = new QVBoxLayout(com);
    auto* hc = new QHBoxLayout;
    for (const Interruptor& i : comandas) hc->addWidget(Casilla(i, com));
    QPushButton* reiniciar = Boton(QStringLiteral("btnReiniciarImpresoras"), QStringLiteral("Reiniciar Lista Impresoras"), com);
    hc->addStretch();
    hc->addWidget(reiniciar);
    vc->addLayout(hc);
    lblSinImpresorasAreas = avisoSinImpresoras(QStringLiteral("lblSinImpresorasAreas"), com);
    vc->addWidget(lblSinImpresorasAreas);
    TablaAsignacionImpresoras = Grilla(QStringLiteral("TablaAsignacionImpresoras"),
                                       {QStringLiteral("Sus categorias"), QStringLiteral("Impresora primaria"),
                                        QStringLiteral("Impresora secundaria")},
                                       com);
    vc->addWidget(TablaAsignacionImpresoras);
    cboImpres = NuevoComboCelda(TablaAsignacionImpresoras, QStringLiteral("cboImpres"), {});
    connect(reiniciar, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("btnReiniciarImpresoras_Click"), [this] {
            if (logica_.ReiniciarImpresoras()) MostrarImpresorasArea();
        });
    });
    connect(TablaAsignacionImpresoras, &QTableWidget::cellClicked, this, [this](int f, int c) {
        cboImpres->hide();
        if (c == 1 || c == 2) modTabla::EditarCeldaCombo(TablaAsignacionImpresoras, cboImpres, f, c);
    });
    connect(cboImpres, &QComboBox::activated, this, [this](int) {
        const int f = TablaAsignacionImpresoras->currentRow(), c = TablaAsignacionImpresoras->currentColumn();
        if (f >= 0 && f < static_cast<int>(logica_.impresorasArea.size())) {
            auto& fila = logica_.impresorasArea[static_cast<std::size_t>(f)];
            (c == 1 ? fila.Primaria : fila.Secundaria) = cboImpres->currentText();
        }
        cboImpres->hide();
        MostrarImpresorasArea();
    });
    SSTab2->addTab(com, QStringLiteral("Impresoras de Comandas"));
    return p;
}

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
    rp->addWidget(Casilla(descuento, perm), 0, 0, 1, 3);
    rp->addWidget(Rotulo(QStringLiteral("Porcentaje tope de Descuentos"), perm), 1, 0);
    TextValorDescuento = Caja(QStringLiteral("TextValorDescuento"), perm, true);
    rp->addWidget(TextValorDescuento, 1, 1);
    rp->addWidget(Rotulo(QStringLiteral("%"), perm), 1, 2);
    rp->setRowStretch(2, 1);
    rp->setColumnStretch(3, 1);
    sstabDescuentos->addTab(perm, QStringLiteral("Descuento Permanente"));
    // "Hora Fefiz"
    auto* hf = new QWidget(sstabDescuentos);
    auto* rh = new QGridLayout(hf);
    const QString ayuda = QStringLiteral("Hora de 24 donde Las 00 son las 12 de la noche");
    TxtDesde = Caja(QStringLiteral("TxtDesde"), hf);
    TxtHasta = Caja(QStringLiteral("TxtHasta"), hf);
    TxtHFDcto = Caja(QStringLiteral("TxtHFDcto"), hf);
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
    chkHoraFeliz = Boton(QStringLiteral("chkHoraFeliz"), QStringLiteral("Habilitar Hora Feliz"), hf);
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
    msgHoraFelizDiaSemana = Grilla(QStringLiteral("msgHoraFelizDiaSemana"), horario, stb);
    msgHoraFelizCategorias = Grilla(QStringLiteral("msgHoraFelizCategorias"), {QStringLiteral("Categoria"), QStringLiteral("Aplica")}, stb);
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
    QPushButton* modificar = Boton(QStringLiteral("cmdDtoConvenioModificar"), QStringLiteral("Modificar"), conv);
    QPushButton* eliminar = Boton(QStringLiteral("cmdDtoConvenioEliminar"), QStringLiteral("Eliminar"), conv);
    QPushButton* sumar = Boton(QStringLiteral("cmdDtoConvenioSumar"), QStringLiteral("Agregar Nuevo"), conv);
    for (QPushButton* b : {modificar, eliminar, sumar}) bc->addWidget(b);
    bc->addStretch();
    rc->addLayout(bc, 0, 1);
    auto* sst = new QTabWidget(conv);
    sst->setObjectName(QStringLiteral("sstDescuentoConvenio"));
    msgDtoConvenioDia = Grilla(QStringLiteral("msgDtoConvenioDia"), horario, sst);
    msgDtoConvenioCategorias =
        Grilla(QStringLiteral("msgDtoConvenioCategorias"), {QStringLiteral("Categoria"), QStringLiteral("Aplica")}, sst);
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

QWidget* DialogConfiguracion::PestanaInventarios() {
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(PaginaInterruptores(InterruptoresInventarios(), 1, p));
    auto* l9 = new QLabel(QStringLiteral("Consecutivos de Control Para Movimientos de Remision o Recibo de Insumos o Productos"), p);
    l9->setObjectName(QStringLiteral("Label9"));
    l9->setWordWrap(true);
    l9->setMinimumHeight(60);
    izquierda->addWidget(l9);
    auto* numeros = new QGridLayout;
    txtNumeroRemision = Caja(QStringLiteral("txtNumeroRemision"), p, true);
    txtNumeroRecibo = Caja(QStringLiteral("txtNumeroRecibo"), p);
    numeros->addWidget(Rotulo(QStringLiteral("Numero de Remision"), p), 0, 0);
    numeros->addWidget(txtNumeroRemision, 0, 1);
    numeros->addWidget(Rotulo(QStringLiteral("Numero de Recibo "), p), 1, 0);
    numeros->addWidget(txtNumeroRecibo, 1, 1);
    izquierda->addLayout(numeros);
    QPushButton* edicion = Boton(QStringLiteral("Command2"), QStringLiteral("Edicion Individual"), p);
    izquierda->addWidget(edicion);
    izquierda->addStretch();
    h->addLayout(izquierda, 1);
    auto* marco = new QGroupBox(QStringLiteral("Nombre de cada Inventario"), p);
    marco->setObjectName(QStringLiteral("Frame1"));
    Frame1 = marco;
    auto* vm = new QVBoxLayout(marco);
    msgTipoInv = Grilla(QStringLiteral("msgTipoInv"), {QStringLiteral("#"), QStringLiteral("Nombre lista inventario")}, marco);
    msgTipoInv->setColumnWidth(0, 50);
    vm->addWidget(msgTipoInv);
    h->addWidget(marco, 1);
    FlexInsumos = Grilla(QStringLiteral("FlexInsumos"), {QStringLiteral("Insumo"), QStringLiteral("Tipo Inventario")}, p);
    FlexInsumos->setColumnWidth(0, 260);
    FlexInsumos->hide();
    h->addWidget(FlexInsumos, 1);
    auto* editor = NuevoEditor(msgTipoInv, QStringLiteral("TxtInventario"));
    TxtInventario = editor;
    editor->alEnter = [this] {
        const int f = msgTipoInv->currentRow();
        if (f >= 0 && f < LogicaConfiguracion::kListasInventario) logica_.listasInventario[f] = TxtInventario->text();
        TxtInventario->hide();
        MostrarInventarios();
    };
    connect(msgTipoInv, &QTableWidget::cellClicked, this, [this](int f, int) {
        modTabla::EditarCeldaTexto(msgTipoInv, TxtInventario, f, 1);
    });
    CmboInv = NuevoComboCelda(FlexInsumos, QStringLiteral("CmboInv"), {});
    connect(edicion, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("Command2_Click"), [this] {
            Frame1->hide();
            logica_.CargarInsumosInventario();
            MostrarInsumos();
            FlexInsumos->show();
        });
    });
    connect(FlexInsumos, &QTableWidget::cellClicked, this, [this](int f, int) {
        CmboInv->clear();
        for (const auto& l : logica_.OpcionesInventario()) CmboInv->addItem(l.Nombre, l.Numero);
        modTabla::EditarCeldaCombo(FlexInsumos, CmboInv, f, 1);
    });
    connect(CmboInv, &QComboBox::activated, this, [this](int i) {
        Accion(QStringLiteral("CmboInv_Click"), [&] {
            CmboInv->hide();
            logica_.ElegirInventarioInsumo(FlexInsumos->currentRow(), CmboInv->itemData(i).toInt());
            MostrarInsumos();
        });
    });
    return p;
}

QWidget* DialogConfiguracion::PestanaImpuestos() {
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    auto* marco = new QGroupBox(QStringLiteral("Registro General de Impuestos"), p);
    marco->setObjectName(QStringLiteral("Frame2"));
    auto* r = new QGridLayout(marco);
    for (int i = 0; i < LogicaConfiguracion::kImpuestos; ++i) {
        auto* l = Rotulo(QStringLiteral("Impuesto Nº %1").arg(i + 1), marco);
        l->setObjectName(QStringLiteral("LblImpuesto%1").arg(i));
        TxtImpuesto[i] = Caja(QStringLiteral("TxtImpuesto%1").arg(i), marco);
        TxTax[i] = Caja(QStringLiteral("TxTax%1").arg(i), marco, true);
        TxTax[i]->setMaximumWidth(90);
        QPushButton* desbloquear = Boton(QStringLiteral("Lblxc%1").arg(i), QStringLiteral("%"), marco);
        desbloquear->setFixedWidth(kAlto);
        connect(desbloquear, &QPushButton::clicked, this, [this, i] {
            LeerValores();
            logica_.DesbloquearImpuesto(i);
            MostrarImpuestos();
            TxtImpuesto[i]->setFocus();
        });
        r->addWidget(l, i, 0);
        r->addWidget(TxtImpuesto[i], i, 1);
        r->addWidget(TxTax[i], i, 2);
        r->addWidget(desbloquear, i, 3);
    }
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(marco);
    LblRegimenImpuestos = new QLabel(p);
    LblRegimenImpuestos->setObjectName(QStringLiteral("LblRegimenImpuestos"));
    LblRegimenImpuestos->setWordWrap(true);
    izquierda->addWidget(LblRegimenImpuestos);
    izquierda->addStretch();
    h->addLayout(izquierda);
    auto* derecha = new QVBoxLayout;
    Frame3 = Boton(QStringLiteral("Frame3"), QStringLiteral("Registro Individual Impuestos"), p);
    derecha->addWidget(Frame3);
    MSHFlexGrid1 = Grilla(QStringLiteral("MSHFlexGrid1"),
                          {QStringLiteral("Producto"), QStringLiteral("Precio\r\nVenta"), QStringLiteral("Categoria"),
                           QStringLiteral("    Tipo\r\n  de Impuesto"), QStringLiteral("Nombre del\r\n  Impuesto"), QString()},
                          p);
    MSHFlexGrid1->setColumnHidden(3, true);
    MSHFlexGrid1->hide();
    derecha->addWidget(MSHFlexGrid1, 1);
    Command1 = Boton(QStringLiteral("Command1"), QStringLiteral("Con click Cambia el Impuesto"), p);
    Command1->setStyleSheet(QStringLiteral("background: rgb(0, 192, 192);"));
    Command1->hide();
    derecha->addWidget(Command1);
    derecha->addStretch();
    h->addLayout(derecha, 1);
    connect(Frame3, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("Frame3_Click"), [this] {
            LeerValores();
            logica_.AbrirTablaImpuestos();
            Frame3->hide();
            MSHFlexGrid1->show();
            MostrarProductos();
        });
    });
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int f, int) {
        LeerValores();
        logica_.ClickProducto(f);
        Command1->show();
        MostrarProductos();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        logica_.ClickCambiarImpuesto();
        MostrarProductos();
    });
    connect(MSHFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        logica_.DesmarcarProducto();
        Command1->hide();
        MostrarProductos();
    });
    return p;
}

QWidget* DialogConfiguracion::PestanaCortesias() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* marco = new QGroupBox(QStringLiteral("Conceptos de cortesias"), p);
    marco->setObjectName(QStringLiteral("frmCortesias"));
    marco->setFont(QFont(QStringLiteral("Arial")));
    auto* vm = new QVBoxLayout(marco);
    msgCortesias = Grilla(QStringLiteral("msgCortesias"), {QStringLiteral("N°"), QStringLiteral("Concepto")}, marco);
    msgCortesias->setColumnWidth(0, 50);
    msgCortesias->setMinimumHeight(8 * kAlto);
    vm->addWidget(msgCortesias);
    v->addWidget(marco);
    v->addStretch();
    auto* editor = NuevoEditor(msgCortesias, QStringLiteral("txtConceptoCortesia"));
    txtConceptoCortesia = editor;
    editor->alEnter = [this] {
        const int f = msgCortesias->currentRow();
        if (f >= 0 && f < LogicaConfiguracion::kCortesias) logica_.cortesias[f] = txtConceptoCortesia->text();
        txtConceptoCortesia->hide();
        MostrarCortesias();
    };
    connect(msgCortesias, &QTableWidget::cellClicked, this,
            [this](int f, int) { modTabla::EditarCeldaTexto(msgCortesias, txtConceptoCortesia, f, 1); });
    return p;
}

QWidget* DialogConfiguracion::PestanaMediosPago() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    FlexMediosDP = Grilla(QStringLiteral("FlexMediosDP"),
                          {QString(), QStringLiteral("Nombre"), QStringLiteral("Usuarios"), QStringLiteral("% Descuento"),
                           QStringLiteral("Imagen"), QStringLiteral("Acceso Cajero"), QStringLiteral("Estado")},
                          p);
    FlexMediosDP->setColumnHidden(0, true);
    FlexMediosDP->verticalHeader()->setDefaultSectionSize(54);
    FlexMediosDP->setIconSize(QSize(70, 46));
    v->addWidget(FlexMediosDP);
    auto* filaBotones = new QHBoxLayout;
    QPushButton* agregar = Boton(QStringLiteral("cmdAgregarMedio"), QStringLiteral("Agregar Medio de Pago"), p);
    QPushButton* eliminar = Boton(QStringLiteral("cmdEliminarMedio"), QStringLiteral("Eliminar Medio de Pago"), p);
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
    QPushButton* aceptar = Boton(QStringLiteral("cmdAccesos"), QStringLiteral("Aceptar"), panelAccesos_);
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

QWidget* DialogConfiguracion::PestanaDomicilios() {
    auto* p = new QWidget;
    auto* r = new QGridLayout(p);
    TextDomicilio = Caja(QStringLiteral("TextDomicilio"), p);
    TextDomicilio->setProperty("tactil", QStringLiteral("pad"));
    TextConceptoDomicio = Caja(QStringLiteral("TextConceptoDomicio"), p);
    r->addWidget(Rotulo(QStringLiteral("Valor Domicilio $"), p), 0, 0);
    r->addWidget(TextDomicilio, 0, 1);
    r->addWidget(Rotulo(QStringLiteral("Concepto para la Factura"), p), 1, 0);
    r->addWidget(TextConceptoDomicio, 1, 1);
    r->setRowStretch(2, 1);
    r->setColumnStretch(2, 1);
    return p;
}

QWidget* DialogConfiguracion::PestanaRemota() {
    auto* p = new QWidget;
    auto* r = new QGridLayout(p);
    auto* local = Rotulo(QStringLiteral("Configuración local"), p);
    local->setObjectName(QStringLiteral("Label2"));
    r->addWidget(local, 0, 0, 1, 2);
    QLineEdit* syA = Caja(QStringLiteral("TextSyA"), p);
    QLineEdit* nombre = Caja(QStringLiteral("TextNombreSucursal"), p);
    cajas_[syA->objectName()] = syA;
    cajas_[nombre->objectName()] = nombre;
    r->addWidget(Rotulo(QStringLiteral("Codigo sucursales y agencias"), p), 1, 0);
    r->addWidget(syA, 1, 1);
    r->addWidget(Rotulo(QStringLiteral("Nombre Sucursal"), p), 2, 0);
    r->addWidget(nombre, 2, 1);
    const QStringList ayudas{
        QStringLiteral("Una terminal cliente envia la información del cierre y todos los movimientos al servidor para que sean consolidados"),
        QStringLiteral("El servidor uno a uno recibe la información de una terminal y controla su funcionamiento"),
        QStringLiteral("El servidor uno a muchos recibe la información de todas las terminales cliente y la consolida"),
        QStringLiteral("Una sucursal dependiente comprate la lista de productos e insumos con las otras sucursales")};
    int fila = 3;
    for (std::size_t k = 0; k < InterruptoresRemotos().size(); ++k) {
        QCheckBox* c = Casilla(InterruptoresRemotos()[k], p);
        c->setToolTip(ayudas[static_cast<int>(k)]);
        r->addWidget(c, fila++, 0, 1, 2);
    }
    auto* servidor = Rotulo(QStringLiteral("Configuración Servidor"), p);
    servidor->setObjectName(QStringLiteral("Label7"));
    r->addWidget(servidor, fila++, 0, 1, 2);
    txtCodigoServidor = Caja(QStringLiteral("txtCodigoServidor"), p);
    txtCodigoTerminal = Caja(QStringLiteral("txtCodigoTerminal"), p);
    r->addWidget(Rotulo(QStringLiteral("Codigo servidor"), p), fila, 0);
    r->addWidget(txtCodigoServidor, fila++, 1);
    r->addWidget(Rotulo(QStringLiteral("Codigo Terminal"), p), fila, 0);
    r->addWidget(txtCodigoTerminal, fila++, 1);
    r->setRowStretch(fila, 1);
    auto* botones = new QVBoxLayout;
    QPushButton* sucursal = Boton(QStringLiteral("BtnAdSucursal"), QStringLiteral("Registrar como Sucursal"), p);
    QPushButton* syaServ = Boton(QStringLiteral("cmdSincronizarServidorSyA"), QStringLiteral("Sincronizar Sucursales con servidor"), p);
    QPushButton* prodServ = Boton(QStringLiteral("cmdSincronizarProductosServidor"), QStringLiteral("Sincronizar productos con servidor"), p);
    prodServ->setToolTip(QStringLiteral("Borra la lista de productos e insumos y la reemplaza por la que esta en el servidor"));
    QPushButton* subir = Boton(QStringLiteral("cmdSubirListaProductosServidor"), QStringLiteral("Subir lista de productos al servidor"), p);
    subir->setToolTip(QStringLiteral("Cambia la lista de productos e insumos en el servidor por la que tiene el sistema"));
    QPushButton* actualizar = Boton(QStringLiteral("cmdActualizarServidor"), QStringLiteral("Actualizar Información"), p);
    for (QPushButton* b : {sucursal, syaServ, prodServ, subir, actualizar}) botones->addWidget(b);
    botones->addStretch();
    r->addLayout(botones, 0, 2, fila, 1);
    r->setColumnStretch(1, 1);
    connect(sucursal, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("BtnAdSucursal_Click"), [this] {
            LeerValores();
            logica_.RegistrarSucursal();
        });
    });
    for (QPushButton* b : {syaServ, prodServ})
        connect(b, &QPushButton::clicked, this, [this, b] {
            Accion(b->objectName() + QStringLiteral("_Click"), [this] { logica_.SincronizarSucursales(); });
        });
    connect(subir, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("cmdSubirListaProductosServidor_Click"), [this] { logica_.SubirListaProductos(); });
    });
    connect(actualizar, &QPushButton::clicked, this, [this] {
        Accion(QStringLiteral("cmdActualizarServidor_Click"), [this] {
            if (AbrirActualizacion()) AbrirActualizacion()(this);
            else
                ModuleMsg::MsgCaja(QStringLiteral("La actualizacion de informacion del servidor no esta instalada en esta estacion"),
                                   IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        });
    });
    return p;
}

QWidget* DialogConfiguracion::PestanaNotificaciones() {
    auto* p = PaginaInterruptores(InterruptoresNotificaciones(), 1, nullptr);
    for (QGroupBox* g : p->findChildren<QGroupBox*>())
        g->setObjectName(g->title() == QStringLiteral("Email") ? QStringLiteral("frmNotificacionesEmail")
                                                                : QStringLiteral("frmNotificacionesImpresora"));
    return p;
}

// ---------------------------------------------------------------- showing and reading

void DialogConfiguracion::CargarConfiguracion() {
    logica_.CargarConfiguracion();
    ComboImprFact->clear();
    ComboImprFact->addItems(logica_.ListaImpresoras);
    cboImpres->clear();
    cboImpres->addItems(logica_.ListaImpresoras);
    lblSinImpresoras->setVisible(logica_.SinImpresoras());
    lblSinImpresorasAreas->setVisible(logica_.SinImpresoras());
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

void DialogConfiguracion::ClickMarca(const QString& control, bool marcado) {
    LeerValores();
    if (control == QStringLiteral("chkPropina")) logica_.ClickPropina(marcado);
    else if (control == QStringLiteral("chkOpcionPropina5y10")) logica_.ClickOpcionPropina5y10(marcado);
    else logica_.CambioMarca(control, marcado);
    MostrarMarcas();
    FijarTexto(cajas_[QStringLiteral("TxtServicio")], logica_.TextoDe("TxtServicio"));
}

void DialogConfiguracion::MostrarMarcas() {
    for (auto it = casillas_.begin(); it != casillas_.end(); ++it) {
        QSignalBlocker b(it.value());
        it.value()->setChecked(logica_.marcas[it.key()]);
    }
}

void DialogConfiguracion::MostrarValores() {
    MostrarMarcas();
    for (auto it = cajas_.begin(); it != cajas_.end(); ++it) FijarTexto(it.value(), logica_.textos[it.key()]);
    DTPFechaResolucion->setDate(logica_.FechaResolucion);
    ComboRegimen->setEditText(logica_.Regimen);
    chkImprimecomandaMesa->setChecked(logica_.ImprimeComandaMesa);
    txtNumcomandas->setEnabled(logica_.NumComandasHabilitado);
    FijarTexto(txtNumcomandas, logica_.NumeroComandas);
    chkFacturaInicialFinal->setChecked(logica_.FacturaInicialFinal);
    MostrarPresentacion();
    OptionImpresionCarta->setChecked(logica_.TamanoFactura == QStringLiteral("carta"));
    OptionImpresionMediaCarta->setChecked(logica_.TamanoFactura == QStringLiteral("media carta"));
    OptionImpresionFiscal->setChecked(logica_.TamanoFactura == QStringLiteral("rollo"));
    FijarTexto(TextNCuentaNoCerrada, logica_.NombreCuentaNoCerrada);
    FijarTexto(TextNCuentaCerrada, logica_.NombreCuentaCerrada);
    TextEncabezadoFactura->setPlainText(logica_.EncabezadoFactura);
    TextPieFactura->setPlainText(logica_.PieFactura);
    TextEncabezadoPreCuenta->setPlainText(logica_.EncabezadoPreCuenta);
    TextPiePreCuenta->setPlainText(logica_.PiePreCuenta);
    FijarTexto(txtTituloVendedor, logica_.TituloVendedor);
    ComboImprFact->setEditText(logica_.ImprimirFacturaEn);
    CmbImprRemision->setEditText(logica_.ImprimirRemisionEn);
    cboMarcaImpresora->setEditText(logica_.MarcaImpresora);
    FijarTexto(txrNumeroCopiasFacturas, logica_.NumeroCopiasFacturas);
    MostrarImpresorasArea();
    FijarTexto(TextValorDescuento, logica_.ValorDescuento);
    MostrarHoraFeliz();
    MostrarConvenio();
    FijarTexto(txtNumeroRemision, logica_.NumeroRemision);
    FijarTexto(txtNumeroRecibo, logica_.NumeroRecibo);
    MostrarInventarios();
    MostrarImpuestos();
    MostrarCortesias();
    FijarTexto(TextDomicilio, logica_.ValorDomicilio);
    FijarTexto(TextConceptoDomicio, logica_.ConceptoDomicilio);
    MostrarMediosPago();
    FijarTexto(txtCodigoServidor, logica_.CodigoServidor);
    FijarTexto(txtCodigoTerminal, logica_.CodigoTerminal);
}

void DialogConfiguracion::LeerValores() {
    for (auto it = casillas_.begin(); it != casillas_.end(); ++it) logica_.marcas[it.key()] = it.value()->isChecked();
    for (auto it = cajas_.begin(); it != cajas_.end(); ++it) logica_.textos[it.key()] = it.value()->text();
    logica_.FechaResolucion = DTPFechaResolucion->date();
    logica_.Regimen = ComboRegimen->currentText();
    logica_.ImprimeComandaMesa = chkImprimecomandaMesa->isChecked();
    logica_.NumeroComandas = txtNumcomandas->text();
    logica_.FacturaInicialFinal = chkFacturaInicialFinal->isChecked();
    logica_.TamanoFactura = OptionImpresionCarta->isChecked()        ? QStringLiteral("carta")
                            : OptionImpresionMediaCarta->isChecked() ? QStringLiteral("media carta")
                                                                     : QStringLiteral("rollo");
    logica_.NombreCuentaNoCerrada = TextNCuentaNoCerrada->text();
    logica_.NombreCuentaCerrada = TextNCuentaCerrada->text();
    logica_.EncabezadoFactura = TextEncabezadoFactura->toPlainText();
    logica_.PieFactura = TextPieFactura->toPlainText();
    logica_.EncabezadoPreCuenta = TextEncabezadoPreCuenta->toPlainText();
    logica_.PiePreCuenta = TextPiePreCuenta->toPlainText();
    logica_.TituloVendedor = txtTituloVendedor->text();
    logica_.ImprimirFacturaEn = ComboImprFact->currentText();
    logica_.ImprimirRemisionEn = CmbImprRemision->currentText();
    logica_.MarcaImpresora = cboMarcaImpresora->currentText();
    logica_.NumeroCopiasFacturas = txrNumeroCopiasFacturas->text();
    logica_.ValorDescuento = TextValorDescuento->text();
    logica_.HoraDesde = TxtDesde->text();
    logica_.HoraHasta = TxtHasta->text();
    logica_.HoraFelizDescuento = TxtHFDcto->text();
    logica_.DetalleHoraFeliz = TxtDetalleHoraFeliz->toPlainText();
    logica_.NumeroRemision = txtNumeroRemision->text();
    logica_.NumeroRecibo = txtNumeroRecibo->text();
    for (int i = 0; i < LogicaConfiguracion::kImpuestos; ++i) {
        logica_.NombreImpuesto[i] = TxtImpuesto[i]->text();
        logica_.TasaImpuesto[i] = TxTax[i]->text();
    }
    logica_.ValorDomicilio = TextDomicilio->text();
    logica_.ConceptoDomicilio = TextConceptoDomicio->text();
    logica_.CodigoServidor = txtCodigoServidor->text();
    logica_.CodigoTerminal = txtCodigoTerminal->text();
}

void DialogConfiguracion::MostrarImpresorasArea() {
    auto* g = TablaAsignacionImpresoras;
    g->setRowCount(static_cast<int>(logica_.impresorasArea.size()));
    for (int f = 0; f < g->rowCount(); ++f) {
        const auto& i = logica_.impresorasArea[static_cast<std::size_t>(f)];
        Celda(g, f, 0, i.Area);
        Celda(g, f, 1, i.Primaria);
        Celda(g, f, 2, i.Secundaria);
    }
    g->setColumnWidth(0, 260);
    g->setColumnWidth(1, 260);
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

void DialogConfiguracion::MostrarInventarios() {
    msgTipoInv->setRowCount(LogicaConfiguracion::kListasInventario);
    for (int f = 0; f < LogicaConfiguracion::kListasInventario; ++f) {
        Celda(msgTipoInv, f, 0, QString::number(f + 1));
        Celda(msgTipoInv, f, 1, logica_.listasInventario[f]);
    }
}

void DialogConfiguracion::MostrarInsumos() {
    FlexInsumos->setRowCount(static_cast<int>(logica_.insumos.size()));
    for (int f = 0; f < FlexInsumos->rowCount(); ++f) {
        Celda(FlexInsumos, f, 0, logica_.insumos[static_cast<std::size_t>(f)].Nombre);
        Celda(FlexInsumos, f, 1, logica_.insumos[static_cast<std::size_t>(f)].Lista);
    }
}

void DialogConfiguracion::MostrarImpuestos() {
    LblRegimenImpuestos->setText(LogicaConfiguracion::AvisoRegimenImpuestos(ComboRegimen->currentText()));
    for (int i = 0; i < LogicaConfiguracion::kImpuestos; ++i) {
        FijarTexto(TxtImpuesto[i], logica_.NombreImpuesto[i]);
        FijarTexto(TxTax[i], logica_.TasaImpuesto[i]);
        TxtImpuesto[i]->setEnabled(logica_.impuestoDesbloqueado == i);
        TxTax[i]->setEnabled(logica_.impuestoDesbloqueado == i);
    }
}

void DialogConfiguracion::MostrarProductos() {
    auto* g = MSHFlexGrid1;
    g->setRowCount(static_cast<int>(logica_.productos.size()));
    for (int f = 0; f < g->rowCount(); ++f) {
        const auto& p = logica_.productos[static_cast<std::size_t>(f)];
        Celda(g, f, 0, p.Producto);
        Celda(g, f, 1, p.Precio);
        Celda(g, f, 2, p.Categoria);
        Celda(g, f, 3, p.Tipo);
        Celda(g, f, 4, p.NombreImpuesto);
        Celda(g, f, 5, p.Nuevo ? QStringLiteral("Nuevo") : QString());
        g->item(f, 4)->setBackground(p.Marcado ? QBrush(QColor(0, 192, 192)) : QBrush());
    }
    g->setColumnWidth(0, 220);
}

void DialogConfiguracion::MostrarCortesias() {
    msgCortesias->setRowCount(LogicaConfiguracion::kCortesias);
    for (int f = 0; f < LogicaConfiguracion::kCortesias; ++f) {
        Celda(msgCortesias, f, 0, QString::number(f + 1));
        Celda(msgCortesias, f, 1, logica_.cortesias[f]);
    }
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

void DialogConfiguracion::MostrarPresentacion() {
    for (int k = 0; k < 2; ++k) {
        const bool elegido = (k == 1) == logica_.PresentacionCompuesta;
        FrameBorde[k]->setStyleSheet(elegido ? QStringLiteral("QFrame#FrameBorde%1 { border: 4px solid rgb(0, 120, 215); }").arg(k)
                                             : QStringLiteral("QFrame#FrameBorde%1 { border: 4px solid transparent; }").arg(k));
    }
}

void DialogConfiguracion::CargarEjemplosPresentacion() {
    const QStringList cnt{QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("100"), QStringLiteral("5")};
    const QStringList uni{QStringLiteral("1.000"), QStringLiteral("1.500"), QStringLiteral("5.000"), QStringLiteral("150"),
                          QStringLiteral("500")};
    const QStringList tot{QStringLiteral("1.000"), QStringLiteral("30.000"), QStringLiteral("150.000"), QStringLiteral("1.500"),
                          QStringLiteral("2.500")};
    auto* s = TablaPresentacionProdcutos1;
    s->setColumnCount(3);
    s->setHorizontalHeaderLabels({QStringLiteral("Cnt"), QStringLiteral("Producto"), QStringLiteral("Valor")});
    s->setRowCount(5);
    auto* c = TablaPresentacionProdcutos2;
    c->setColumnCount(4);
    c->setHorizontalHeaderLabels({QStringLiteral("PRODUCTO"), QStringLiteral("CANT"), QStringLiteral("V.UNI"), QStringLiteral("TOTAL")});
    c->setRowCount(5);
    for (int f = 0; f < 5; ++f) {
        const QString nombre = QStringLiteral("Nombre producto %1").arg(f + 1);
        Celda(s, f, 0, cnt[f]);
        Celda(s, f, 1, nombre);
        Celda(s, f, 2, tot[f]);
        Celda(c, f, 0, nombre);
        Celda(c, f, 1, cnt[f]);
        Celda(c, f, 2, uni[f]);
        Celda(c, f, 3, tot[f]);
    }
    s->setColumnWidth(0, 40);
    s->setColumnWidth(1, 160);
    c->setColumnWidth(0, 140);
    c->setColumnWidth(1, 50);
    c->setColumnWidth(2, 70);
}
