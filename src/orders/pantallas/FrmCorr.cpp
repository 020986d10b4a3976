/*
 * Lets a user delete pending order lines in one of two views stacked in pila_. The record view
 * walks through filas_ with pos_, shows one line at a time and deletes it at once after the key of
 * the waiter who ordered it. The list view marks rows in red, and nothing is deleted until
 * closeEvent() goes through the marks. Activar() picks the view from PermisoDespachadas at each
 * window activation and reloads the lists when they are the ones shown. The record view is loaded
 * by the constructor and again by cmdAceptar_Click().
 */
#include "FrmCorr.h"
#include "controls/Comun.h"

#include "ComunPantallas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/modTabla.h"
#include "controls/BtnGeneral.h"
#include "orders/DAO_Comandas.h"
#include "printing/ReportesImpresos.h"
#include "printing/imprimir.h"
#include "session/DerechosPantalla.h"
#include "session/Dao_Pw.h"
#include "session/LogicaInicio.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kPantallaFrmCorr = QStringLiteral("FrmCorr");
const QColor kRojo(255, 0, 0);
const QColor kBlanco(255, 255, 255);
// Column of msgListaPendientes that holds the line's id. CargarListas() must fill it at this
// position, PintarFilaLista() colours up to it, and closeEvent() reads both its colour and its
// text.
constexpr int kColumnaControl = 8;

// Account ids sort as numbers when both are numbers, otherwise as text.
bool AntesCuenta(const QString& a, const QString& b) {
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    if (na && nb) return x < y;
    return a < b;
}

// The g format drops trailing zeros: 2.0 becomes "2" and 0.5 stays "0.5".
QString Numero(double v) { return QString::number(v, 'g', 15); }

// Red for a state already reached, the button-text colour otherwise.
void Color(QLabel* l, bool rojo) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, rojo ? kRojo : QApplication::palette().color(QPalette::ButtonText));
    l->setPalette(p);
}
} // namespace

bool FrmCorr::PuedeAbrir() {
    return DerechosPantalla::Exigir({"Eliminar Comandas Despachadas", "Eliminar Comandas No Despachadas"});
}

QPushButton* FrmCorr::Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(90, 48);
    return b;
}

QLabel* FrmCorr::Rotulo(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setMinimumHeight(30);
    return l;
}

FrmCorr::FrmCorr(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmCorr);
    setWindowTitle(QStringLiteral("Situacion de Registros"));
    controles::IconoPrincipal(this);
    QFont f = font();
    f.setPointSize(12);
    setFont(f);

    // The record view.
    frmSupervisor = new QFrame(this);
    frmSupervisor->setObjectName(QStringLiteral("frmSupervisor"));
    auto* datos = new QGridLayout;
    const QStringList titulos{QStringLiteral("Producto"), QStringLiteral("Cantidad"), QStringLiteral("Mesa"),
                              QStringLiteral("Mesero"), QStringLiteral("Hora Pedido"), QStringLiteral("Valor")};
    const char* nombresTitulo[] = {"Label", "Label2", "Label3", "Label4", "Label5", "Label6"};
    Label7 = Rotulo(frmSupervisor, "Label7");
    Label8 = Rotulo(frmSupervisor, "Label8");
    Label9 = Rotulo(frmSupervisor, "Label9");
    lblMesero = Rotulo(frmSupervisor, "lblMesero");
    Label11 = Rotulo(frmSupervisor, "Label11");
    Label12 = Rotulo(frmSupervisor, "Label12");
    QLabel* valores[] = {Label7, Label8, Label9, lblMesero, Label11, Label12};
    // titulos, nombresTitulo and valores are matched by index, so a field added or moved in one
    // must be changed in all three, along with the count of 6.
    for (int i = 0; i < 6; ++i) {
        datos->addWidget(Rotulo(frmSupervisor, nombresTitulo[i], titulos[i]), i, 0);
        valores[i]->setMinimumWidth(380);
        datos->addWidget(valores[i], i, 1);
    }
    datos->setColumnStretch(1, 1);
    Label13 = Rotulo(frmSupervisor, "Label13");
    Label14 = Rotulo(frmSupervisor, "Label14");
    lblDespachado = Rotulo(frmSupervisor, "lblDespachado");
    QFont grande = font();
    grande.setPointSize(20);
    grande.setBold(true);
    lblDespachado->setFont(grande);
    Command1 = Boton(frmSupervisor, "Command1", QStringLiteral("<<"));
    Command2 = Boton(frmSupervisor, "Command2", QStringLiteral("<"));
    Command3 = Boton(frmSupervisor, "Command3", QStringLiteral(">"));
    Command4 = Boton(frmSupervisor, "Command4", QStringLiteral(">>"));
    cmdEliminar = Boton(frmSupervisor, "cmdEliminar", QStringLiteral("Eliminar"));
    Command6 = Boton(frmSupervisor, "Command6", QStringLiteral("Salir"));
    Label16 = Rotulo(frmSupervisor, "Label16", QStringLiteral("Contraseña Mesero"));
    txtClaveAutorizacion = new QLineEdit(frmSupervisor);
    txtClaveAutorizacion->setObjectName(QStringLiteral("txtClaveAutorizacion"));
    txtClaveAutorizacion->setEchoMode(QLineEdit::Password);
    txtClaveAutorizacion->setMinimumSize(160, 44);
    cmdAceptar = Boton(frmSupervisor, "cmdAceptar", QStringLiteral("Aceptar"));
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) nav->addWidget(b);
    nav->addStretch(1);
    nav->addWidget(cmdEliminar);
    nav->addWidget(Command6);
    auto* clave = new QHBoxLayout;
    clave->addWidget(Label16);
    clave->addWidget(txtClaveAutorizacion);
    clave->addWidget(cmdAceptar);
    clave->addStretch(1);
    auto* ls = new QVBoxLayout(frmSupervisor);
    ls->addLayout(datos);
    ls->addWidget(Label13);
    ls->addWidget(Label14);
    ls->addWidget(lblDespachado);
    ls->addStretch(1);
    ls->addLayout(clave);
    ls->addLayout(nav);
    for (QWidget* w : {static_cast<QWidget*>(Label16), static_cast<QWidget*>(txtClaveAutorizacion), static_cast<QWidget*>(cmdAceptar)})
        w->hide();

    // The list view, laid over the whole window.
    frmMaestro = new QFrame(this);
    frmMaestro->setObjectName(QStringLiteral("frmMaestro"));
    msgListaPendientes = new QTableWidget(frmMaestro);
    msgListaPendientes->setObjectName(QStringLiteral("msgListaPendientes"));
    msgListaPedidos = new QTableWidget(frmMaestro);
    msgListaPedidos->setObjectName(QStringLiteral("msgListaPedidos"));
    for (QTableWidget* t : {msgListaPendientes, msgListaPedidos}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::NoSelection);
        t->verticalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(40);
    }
    msgListaPedidos->setColumnCount(1);
    msgListaPedidos->setHorizontalHeaderLabels({QStringLiteral("Pedidos")});
    msgListaPedidos->setFixedWidth(160);
    msgListaPedidos->horizontalHeader()->setStretchLastSection(true);
    Label17 = Rotulo(frmMaestro, "Label17", QStringLiteral("Los Registros Marcados en Rojo Seran Eliminados al Salir"));
    Label17->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    Label17->hide();
    cmdSalir = new BtnGeneral(frmMaestro);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setTipo(3);
    auto* listas = new QHBoxLayout;
    listas->addWidget(msgListaPendientes, 1);
    listas->addWidget(msgListaPedidos);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Label17, 1);
    pie->addWidget(cmdSalir);
    auto* lm = new QVBoxLayout(frmMaestro);
    lm->addLayout(listas, 1);
    lm->addLayout(pie);

    pila_ = new QStackedLayout(this);
    pila_->addWidget(frmSupervisor);
    pila_->addWidget(frmMaestro);

    // Wraps a member function for connect() under its handler name. The inner lambda copies this
    // and m, since the returned callable outlives the constructor.
    auto accion = [this](const char* nombre, void (FrmCorr::*m)()) {
        return LimiteErrores::Accion(kPantallaFrmCorr, QString::fromLatin1(nombre), [this, m] { (this->*m)(); });
    };
    connect(Command1, &QPushButton::clicked, this, accion("Command1_Click", &FrmCorr::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, accion("Command2_Click", &FrmCorr::Command2_Click));
    connect(Command3, &QPushButton::clicked, this, accion("Command3_Click", &FrmCorr::Command3_Click));
    connect(Command4, &QPushButton::clicked, this, accion("Command4_Click", &FrmCorr::Command4_Click));
    connect(cmdEliminar, &QPushButton::clicked, this, accion("cmdEliminar_Click", &FrmCorr::cmdEliminar_Click));
    connect(cmdAceptar, &QPushButton::clicked, this, accion("cmdAceptar_Click", &FrmCorr::cmdAceptar_Click));
    // The record view's own exit closes the screen like the list view's.
    connect(Command6, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(txtClaveAutorizacion, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Three digits of the employee number and the four of the key: on to "Aceptar".
        if (t.size() == 7) cmdAceptar->setFocus();
    });
    connect(msgListaPendientes, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaFrmCorr, QStringLiteral("msgListaPendientes_Click"),
                                  [this](int f, int c) { msgListaPendientes_Click(f, c); }));
    connect(msgListaPedidos, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaFrmCorr, QStringLiteral("msgListaPedidos_Click"), [this](int f, int) { msgListaPedidos_Click(f); }));

    // Runs after the widgets exist, because ContarPendientes() and MostrarLinea() write to the
    // labels and buttons. With nothing pending, the message box opens while the constructor is
    // still running.
    LimiteErrores::Ejecutar(kPantallaFrmCorr, QStringLiteral("Form_Load"), [this] {
        ContarPendientes();
        if (ContadorPendientes > 0) {
            pos_ = 0;
            SiguientePendiente();
        }
    });
}

void FrmCorr::Navegacion(bool activa) {
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setEnabled(activa);
}

// Reloads filas_, pairs of a line's id and whether it is pending, and goes back to row 0, so an
// index held before the call is void. Lines that are not pending stay in filas_: with the flags
// no, yes, no the count is 1 while filas_ has 3 rows. With no pending line, navigation and
// deletion are blocked; a single one blocks navigation and is shown; with more, the buttons keep
// the state they had.
void FrmCorr::ContarPendientes() {
    filas_ = EliminacionComandas().Filas();
    pos_ = 0;
    ContadorPendientes = static_cast<short>(std::count_if(filas_.begin(), filas_.end(), [](const auto& f) { return f.second; }));
    if (ContadorPendientes == 0) {
        ModuleMsg::MsgCaja(QStringLiteral("No hay registros pendientes"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        Navegacion(false);
        cmdEliminar->setEnabled(false);
    } else if (ContadorPendientes == 1) {
        Navegacion(false);
        SiguientePendiente();
    }
}

// Looks for a pending row from pos_ onwards, pos_ itself included, and wraps at the end; callers
// that want the next one advance pos_ first. With the flags no, yes, no, no, yes and pos_ 2 it
// stops at 4; from 5 it restarts at 0 and stops at 1. With no pending row, pos_ ends where the
// search began and the labels stay as they were.
void FrmCorr::SiguientePendiente() {
    const int n = static_cast<int>(filas_.size());
    if (n == 0) return;
    if (pos_ >= n || pos_ < 0) pos_ = 0;
    // At most one pass over the table.
    for (int paso = 0; paso < n; ++paso) {
        if (filas_[pos_].second) {
            MostrarLinea();
            return;
        }
        if (++pos_ == n) pos_ = 0;
    }
}

// The same search backwards, also starting at pos_ itself. Stepping back from row 0 gives -1,
// which becomes the last row.
void FrmCorr::AnteriorPendiente() {
    const int n = static_cast<int>(filas_.size());
    if (n == 0) return;
    if (pos_ < 0 || pos_ >= n) pos_ = n - 1;
    for (int paso = 0; paso < n; ++paso) {
        if (filas_[pos_].second) {
            MostrarLinea();
            return;
        }
        if (--pos_ < 0) pos_ = n - 1;
    }
}

void FrmCorr::MostrarLinea() {
    if (pos_ < 0 || pos_ >= static_cast<int>(filas_.size())) return;
    const auto l = EliminacionComandas().Linea(filas_[pos_].first);
    if (!l) return;
    // Kept for cmdAceptar_Click(), which accepts only the key of the waiter with this id.
    IdTerceroMesero = Dao_Pw().getUsuarioNombre(l->mesero).IdTercero;
    Label7->setText(l->NombreProducto);
    // The sign is turned for display: a quantity of -2 shows as "2".
    Label8->setText(Numero(l->cantidad * -1));
    Label9->setText(l->idMesa);
    lblMesero->setText(l->mesero);
    Label11->setText(l->hora);
    Label12->setText(reportes::Patron(l->valor));
    if (l->despCoc == QLatin1String("S")) {
        Color(Label13, true);
        Label13->setText(QStringLiteral("Despacho Cocina ") + Numero(l->tdc) + QStringLiteral(" Minutos Despues"));
    } else {
        Color(Label13, false);
        Label13->setText(QStringLiteral("Pendiente Cocina "));
        Color(lblDespachado, false);
        lblDespachado->setText(QStringLiteral("NO DESPACHADO"));
        cmdEliminar->setEnabled(true);
    }
    if (l->desp == QLatin1String("S")) {
        Color(Label14, true);
        Label14->setText(QStringLiteral("Servido a la Mesa ") + Numero(l->tdm) + QStringLiteral(" Minutos Despues"));
    } else {
        Color(Label14, false);
        Label14->setText(QStringLiteral("Pendiente en La Mesa"));
        Color(lblDespachado, false);
        lblDespachado->setText(QStringLiteral("NO DESPACHADO"));
        cmdEliminar->setEnabled(true);
    }
    // Has to come last, since Despachada() overrules what the two blocks above wrote. The text
    // matters beyond display: cmdAceptar_Click() compares it with "DESPACHADO" to refuse the
    // deletion.
    if (l->Despachada()) {
        cmdEliminar->setEnabled(false);
        Color(lblDespachado, true);
        lblDespachado->setText(QStringLiteral("DESPACHADO"));
    }
}

void FrmCorr::Command1_Click() {
    pos_ = 0;
    SiguientePendiente();
}

void FrmCorr::Command2_Click() {
    --pos_;
    AnteriorPendiente();
}

void FrmCorr::Command3_Click() {
    // Steps off the shown row first, since the search would otherwise stop on it again.
    ++pos_;
    SiguientePendiente();
}

void FrmCorr::Command4_Click() {
    pos_ = static_cast<int>(filas_.size()) - 1;
    if (pos_ >= 0 && filas_[pos_].second) MostrarLinea();
    else SiguientePendiente();
}

// Deletes nothing yet, but opens the key entry. Navigation is blocked so that pos_ stays on the
// line to be deleted while the key is typed.
void FrmCorr::cmdEliminar_Click() {
    Navegacion(false);
    cmdEliminar->setEnabled(false);
    Label16->show();
    txtClaveAutorizacion->show();
    cmdAceptar->show();
    txtClaveAutorizacion->setFocus();
}

void FrmCorr::cmdAceptar_Click() {
    // The steps sit in a lambda called on the spot, so each early return leaves only the lambda,
    // and the lines after it still run whatever the outcome.
    [this] {
        if (lblDespachado->text() == QLatin1String("DESPACHADO")) return;
        if (pos_ < 0 || pos_ >= static_cast<int>(filas_.size())) return;
        // The right is the session user's at this moment, whatever it was when the screen opened.
        if (!DerechosPantalla::Exigir({"Eliminar Comandas No Despachadas", "Eliminar Comandas Despachadas"})) return;
        int espera = 0;
        const clsUsuario mesero = Dao_Pw().AutorizarClave(txtClaveAutorizacion->text(), &espera);
        if (espera > 0) {
            ModuleMsg::MsgCaja(EsperaClave::Texto(espera), IconoMensaje::Advertencia);
            return;
        }
        // Only the waiter who ordered the line authorises its deletion; nothing is said otherwise.
        if (mesero.Nombre().isEmpty() || mesero.id != IdTerceroMesero) return;
        // An empty result means nothing was deleted, so no success message follows. The id must be
        // taken from filas_ before ContarPendientes() replaces the rows.
        if (!EliminacionComandas().Eliminar(filas_[pos_].first, EliminacionComandas::Via::Registro)) return;
        ContarPendientes();
        SiguientePendiente();
        ModuleMsg::MsgCaja(QStringLiteral("Reversion Realizada"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           QStringLiteral("Correcto"));
        txtClaveAutorizacion->clear();
    }();
    // Order matters: navigation and deletion are enabled first, then ContarPendientes() blocks
    // navigation again if fewer than two lines are left, and MostrarLinea() sets cmdEliminar for
    // the line it shows. Since pos_ returns to 0, the first pending line is shown, after a refused
    // key too.
    Navegacion(true);
    cmdEliminar->setEnabled(true);
    ContarPendientes();
    SiguientePendiente();
}

void FrmCorr::LeerPermiso() {
    PermisoDespachadas = DerechosPantalla::Tiene({"Eliminar Comandas Despachadas"});
}

// Fills the lists anew. Marks exist only as cell colours, so a reload drops them, and Label17 is
// hidden again to match.
void FrmCorr::CargarListas() {
    msgListaPendientes->clearContents();
    msgListaPendientes->setRowCount(0);
    msgListaPendientes->setColumnCount(10);
    msgListaPendientes->setHorizontalHeaderLabels({QStringLiteral("Mesa"), QStringLiteral("Cant"), QStringLiteral("Producto"),
                                                   QStringLiteral("Valor"), QStringLiteral("Mesero"), QStringLiteral("Hora"),
                                                   QStringLiteral("Cocina"), QStringLiteral("Mesa"), QStringLiteral("Control"),
                                                   QString()});
    // Wide enough for every heading and an hour "HH:mm:ss" at the screens' font.
    const int anchos[] = {750, 750, 2500, 1000, 1000, 1150, 950, 750};
    for (int i = 0; i < 8; ++i) msgListaPendientes->setColumnWidth(i, PantallasOrders::Pixeles(anchos[i]));
    auto lineas = DAO_Comandas().getPendientes(QString());
    // Brings the lines of an account together; being stable, the sort keeps them in the order
    // getPendientes() gave.
    std::stable_sort(lineas.begin(), lineas.end(), [](const clsComandas& a, const clsComandas& b) { return AntesCuenta(a.idMesa, b.idMesa); });
    for (const clsComandas& c : lineas) {
        const int f = msgListaPendientes->rowCount();
        msgListaPendientes->insertRow(f);
        // The order must follow the headings: the account at 0 is matched by
        // msgListaPedidos_Click(), and the id at kColumnaControl is read back by closeEvent().
        const QStringList celdas{c.idMesa, Numero(c.cantidad), c.NombreProducto, Numero(c.valor.aDouble()), c.Mesero, c.Hora,
                                 QString::number(c.Tdc), QString::number(c.Tdm), QString::number(c.id), QString()};
        for (int i = 0; i < celdas.size(); ++i) msgListaPendientes->setItem(f, i, new QTableWidgetItem(celdas[i]));
        // Every row starts white, so the first touch already marks it.
        PintarFilaLista(f, kBlanco);
    }
    modTabla::FormatoTabla(msgListaPendientes, 8);
    const auto mesas = DAO_Comandas().getMesasPendientes();
    if (!mesas.empty()) {
        msgListaPedidos->setRowCount(0);
        for (const clsMesa& m : mesas) {
            const int f = msgListaPedidos->rowCount();
            msgListaPedidos->insertRow(f);
            auto* it = new QTableWidgetItem(m.Nombre);
            it->setBackground(kBlanco);
            msgListaPedidos->setItem(f, 0, it);
        }
    }
    Label17->hide();
}

// Colours columns 0 to kColumnaControl; the blank column 9 is left out. The colour is the row's
// only mark, so callers must pass exactly kRojo or kBlanco, which the click handlers and
// closeEvent() compare against.
void FrmCorr::PintarFilaLista(int fila, const QColor& color) {
    for (int c = 0; c <= kColumnaControl; ++c)
        if (auto* it = msgListaPendientes->item(fila, c)) it->setBackground(color);
}

void FrmCorr::msgListaPendientes_Click(int fila, int columna) {
    Label17->show();
    auto* it = msgListaPendientes->item(fila, columna);
    if (!it) return;
    // Only the touched cell is looked at, but the whole row takes the new colour: a white row
    // turns red, and a red one goes back to white.
    PintarFilaLista(fila, it->background().color() == kBlanco ? kRojo : kBlanco);
}

// The account's cell decides for its whole group, and rows are set, not toggled one by one. If
// account 5 is white and has one white row and one red, a touch turns both red, and the next turns
// both white.
void FrmCorr::msgListaPedidos_Click(int fila) {
    auto* cuenta = msgListaPedidos->item(fila, 0);
    if (!cuenta) return;
    msgListaPendientes->setUpdatesEnabled(false);
    const QColor color = cuenta->background().color() == kBlanco ? kRojo : kBlanco;
    cuenta->setBackground(color);
    for (int f = 0; f < msgListaPendientes->rowCount(); ++f)
        if (auto* it = msgListaPendientes->item(f, 0); it && it->text() == cuenta->text()) PintarFilaLista(f, color);
    msgListaPendientes->setUpdatesEnabled(true);
}

// Works on IdComandaEliminar, which closeEvent() sets before each call. The voucher is printed
// from the line that Eliminar() returns, and only when ValeAnulacionComandas is on.
void FrmCorr::EliminarLinea() {
    const auto linea = EliminacionComandas().Eliminar(IdComandaEliminar, EliminacionComandas::Via::Lista);
    // A line that is gone or no longer pending is skipped; the voucher follows the stored deletion.
    if (linea && SegundaConfiguracion().ValeAnulacionComandas) avisaborrado(*linea);
}

void FrmCorr::avisaborrado(const LineaEnviada& l) {
    imprimir().valeAnulacion(static_cast<float>(l.cantidad), l.NombreProducto, l.idMesa, l.mesero, l.hora, l.negocio);
}

// The right is read first because both the choice of page and the loading of the lists depend on
// it. A changed user or right therefore takes effect at the next activation.
void FrmCorr::Activar() {
    LeerPermiso();
    // The list view covers the whole window for the users who may delete dispatched lines.
    pila_->setCurrentWidget(PermisoDespachadas ? frmMaestro : frmSupervisor);
    if (PermisoDespachadas) CargarListas();
}

// WindowActivate arrives each time the window becomes the active one, not just at opening, for
// instance after a message box closes. The event is passed on to QWidget in either case.
bool FrmCorr::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) LimiteErrores::Ejecutar(kPantallaFrmCorr, QStringLiteral("Form_Activate"), [this] { Activar(); });
    return QWidget::event(e);
}

// Carries out the deletions marked in the list view. Both exit buttons end up here, since cmdSalir
// and Command6 just call close(). If the list was never filled there are no rows and the loop does
// nothing.
void FrmCorr::closeEvent(QCloseEvent* e) {
    LimiteErrores::Ejecutar(kPantallaFrmCorr, QStringLiteral("Form_Unload"), [this] {
        // Marked lines go only while the user still holds the right to delete dispatched lines.
        if (!DerechosPantalla::Tiene({"Eliminar Comandas Despachadas"})) return;
        // Rows are not taken out of the table during the loop, so the indexes hold. With ids 12,
        // 15 and 18 and only 15 in red, EliminarLinea() runs once, with IdComandaEliminar at 15.
        for (FilaLista = 0; FilaLista < msgListaPendientes->rowCount(); ++FilaLista) {
            auto* it = msgListaPendientes->item(FilaLista, kColumnaControl);
            if (!it || it->background().color() != kRojo) continue;
            IdComandaEliminar = it->text().toInt();
            EliminarLinea();
        }
    });
    // Stands outside the lambda, so the early return for a missing right still lets the window
    // close.
    e->accept();
}
