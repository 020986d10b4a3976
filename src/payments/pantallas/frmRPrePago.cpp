/*
 * Takes the fields of a deposit to CuentaPrepago, which records or refuses it, and fills a grid
 * with the movements of an account. Buttons, the Enter key and the side keypad all lead to the
 * same two methods, Grabar and ConsultarCuenta, which ask for the user's right again and run under
 * LimiteErrores. Each tab has its own id and type fields, so nothing typed in one passes to the
 * other. Object names carry meaning here: a refused deposit names the widget at fault, and Grabar
 * finds it by that name.
 */
#include "frmRPrePago.h"
#include "controls/Comun.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/CodigosTecla.h"
#include "controls/BtnGeneral.h"
#include "controls/EntradaTactil.h"
#include "controls/CajaNumero.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "payments/CuentaPrepago.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaFrmRPrePago = QStringLiteral("frmRPrePago");

// The index is set to -1 after the entries are added, because filling an empty list can select its
// first entry. The user must therefore choose one, and the placeholder shows until then.
QComboBox* Lista(QWidget* padre, const char* nombre, const QStringList& entradas) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->addItems(entradas);
    c->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    c->setCurrentIndex(-1);
    return c;
}

// The object name is also the key by which Grabar finds the box a refusal points to, so renaming
// one here breaks that link. Touch entry is installed on the inner line edit, the part that takes
// the typing.
TextValidador* Caja(QWidget* padre, const char* nombre, const QString& caption) {
    auto* t = new TextValidador(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setCaption(caption);
    EntradaTactil::Instalar(t->TextPrincipal);
    return t;
}

// Rows of captioned fields, each tall enough for a finger.
QGridLayout* Campos(const QStringList& rotulos, const QList<QWidget*>& campos, QWidget* padre) {
    // The layout is created without a parent, and the addLayout of the caller takes ownership. The
    // labels get padre at once because the layout is not yet attached to any widget.
    auto* g = new QGridLayout;
    // Pairs by index, so campos needs an entry for each caption: on the deposit tab, row 3 joins
    // "Abono" with TxtValor.
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* l = new QLabel(rotulos[i], padre);
        l->setObjectName(QStringLiteral("lblGenral"));
        g->addWidget(l, i, 0);
        campos[i]->setMinimumSize(300, 44);
        g->addWidget(campos[i], i, 1);
    }
    return g;
}
} // namespace

// Static, so it can be asked before a window exists. Grabar and ConsultarCuenta return without
// doing anything when it answers false.
bool frmRPrePago::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Abono Pre-Pago"}); }

// Qt::Window makes this a window of its own even when it has a parent, which still owns it and
// deletes it.
frmRPrePago::frmRPrePago(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmRPrePago);
    setWindowTitle(QStringLiteral("Abono Prepago"));
    controles::IconoPrincipal(this);
    QFont grande = font();
    grande.setPointSizeF(13);
    setFont(grande);
    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));

    // The page has no parent until addTab gives it to SSTab. From then on its fields are
    // descendants of this window, which the findChild in Grabar and the isAncestorOf in TeclaPad
    // rely on.
    auto* abono = new QWidget;
    txtIdPrepago = Caja(abono, "txtIdPrepago", QStringLiteral("Numero de Identificacion"));
    cmbTipoPrepago = Lista(abono, "cmbTipoPrepago", CuentaPrepago::TiposPrepago());
    cmbEspecie = Lista(abono, "cmbEspecie", CuentaPrepago::Especies());
    TxtValor = Caja(abono, "TxtValor", QStringLiteral("Abono"));
    CajaNumero::Marcar(TxtValor, LimitesCaptura::ClaseNumero::Valor, CuentaPrepago::kCampoAbono, true);
    cmdGrabar = new BtnGeneral(abono);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdGrabar->setTipo(1);
    cmdGrabar->setCaption(QStringLiteral("Grabar"));
    auto* la = new QVBoxLayout(abono);
    la->addLayout(Campos({QStringLiteral("Id"), QStringLiteral("Tipo Prepago"), QStringLiteral("Especie"), QStringLiteral("Abono")},
                         {txtIdPrepago, cmbTipoPrepago, cmbEspecie, TxtValor}, abono));
    la->addWidget(cmdGrabar, 0, Qt::AlignRight);
    la->addStretch(1);
    SSTab->addTab(abono, QStringLiteral("Registro Abono"));

    auto* consulta = new QWidget;
    txtIdConsulta = Caja(consulta, "txtIdConsulta", QStringLiteral("Numero de identificación"));
    cboTipoConsulta = Lista(consulta, "cboTipoConsulta", CuentaPrepago::TiposPrepago());
    cmdConsultar = new BtnGeneral(consulta);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->setTipo(4);
    cmdConsultar->setCaption(QStringLiteral("Consultar"));
    fgrFacturasConsulta = new FlexGridReport(consulta);
    fgrFacturasConsulta->setObjectName(QStringLiteral("fgrFacturasConsulta"));
    lblTotal = new QLabel(QStringLiteral("Total cuenta"), consulta);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto* lc = new QVBoxLayout(consulta);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(Campos({QStringLiteral("Id"), QStringLiteral("Tipo Prepago")}, {txtIdConsulta, cboTipoConsulta}, consulta));
    arriba->addWidget(cmdConsultar, 0, Qt::AlignBottom);
    arriba->addStretch(1);
    lc->addLayout(arriba);
    lc->addWidget(fgrFacturasConsulta, 1);
    lc->addWidget(lblTotal);
    SSTab->addTab(consulta, QStringLiteral(" Consultar cuenta"));

    teclado_ = new xcKeypad(this);
    teclado_->setObjectName(QStringLiteral("teclado"));
    // TeclaPad writes to the widget that has the focus, so pressing a key of the pad must not take
    // the focus away from the box.
    teclado_->TeclasSinFoco();
    teclado_->setFixedSize(250, 300);
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setTipo(3);
    auto* lateral = new QVBoxLayout;
    lateral->addSpacing(30);
    lateral->addWidget(teclado_);
    lateral->addStretch(1);
    lateral->addWidget(cmdCerrar, 0, Qt::AlignRight);
    auto* principal = new QHBoxLayout(this);
    principal->addWidget(SSTab, 1);
    principal->addLayout(lateral);

    // Enter is kept out of the numeric filter; the other keys go through it.
    connect(TxtValor, &TextValidador::KeyPress, this, [](int& tecla) {
        if (tecla != teclas::Enter) ModuleUtilidades::ValidarTeclaNumerica(tecla, false);
    });
    // Enter moves on to the next field here, since a deposit still needs its type, kind and
    // amount. In txtIdConsulta it runs the lookup straight away.
    connect(txtIdPrepago, &TextValidador::KeyPress, this, [this](int& tecla) {
        if (tecla == teclas::Enter) {
            tecla = 0;
            cmbTipoPrepago->setFocus();
        }
    });
    connect(txtIdConsulta, &TextValidador::KeyPress, this, [this](int& tecla) {
        if (tecla == teclas::Enter) {
            tecla = 0;
            ConsultarCuenta();
        }
    });
    connect(cmdGrabar, &BtnGeneral::Click, this, [this] { Grabar(); });
    connect(cmdConsultar, &BtnGeneral::Click, this, [this] { ConsultarCuenta(); });
    // nombre is filled through the reference when the grid asks for a file name: id 4711 gives
    // "Cuenta codigo 4711".
    connect(fgrFacturasConsulta, &FlexGridReport::NombrarArchivo, this,
            [this](QString& nombre) { nombre = QStringLiteral("Cuenta codigo ") + txtIdConsulta->TextPrincipal->text(); });
    connect(teclado_, &xcKeypad::KeyClick, this, [this](const QVariant& k) { TeclaPad(k); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

// Sends the fields as they are, including -1 for a list with nothing chosen, and leaves the checks
// to RegistrarAbono, which returns a refusal or nothing. The fields are cleared only after a
// success, so a refusal or an error keeps what was typed.
void frmRPrePago::Grabar() {
    LimiteErrores::Ejecutar(kPantallaFrmRPrePago, QStringLiteral("cmdGrabar_Click"), [this] {
        // The right is the user's when the deposit is made, not only when the window opened.
        if (!PuedeAbrir()) return;
        // The values go by position, with the index of cmbEspecie before that of cmbTipoPrepago,
        // the reverse of their order on the tab. Both are int, so swapping them would still
        // compile.
        const CuentaPrepago::Abono a{txtIdPrepago->TextPrincipal->text(), cmbEspecie->currentIndex(), cmbTipoPrepago->currentIndex(),
                                     TxtValor->TextPrincipal->text()};
        const auto rechazo = CuentaPrepago::RegistrarAbono(a, UsuarioSesion().Nombre());
        if (rechazo) {
            ModuleMsg::MsgCaja(rechazo->mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            // The search goes down through the tabs. If no widget has that name, the message is
            // all the user gets and the focus is left alone.
            if (auto* w = findChild<QWidget*>(rechazo->caja)) {
                // A TextValidador wraps the line edit that does the typing, so the focus goes to
                // that inner box, where TeclaPad can find it. A list takes the focus itself.
                if (auto* t = qobject_cast<TextValidador*>(w)) t->TextPrincipal->setFocus();
                else w->setFocus();
            }
            return;
        }
        ModuleMsg::MsgCaja(QStringLiteral("Registro Completo"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        LimpiarAbono();
    });
}

// Once this has run, a second press of cmdGrabar sends empty fields instead of the same deposit
// again. The focus returns to the id, ready for the next one.
void frmRPrePago::LimpiarAbono() {
    txtIdPrepago->setText(QString());
    TxtValor->setText(QString());
    cmbTipoPrepago->setCurrentIndex(-1);
    cmbEspecie->setCurrentIndex(-1);
    txtIdPrepago->TextPrincipal->setFocus();
}

void frmRPrePago::ConsultarCuenta() {
    LimiteErrores::Ejecutar(kPantallaFrmRPrePago, QStringLiteral("ConsultarCuenta"), [this] {
        if (!PuedeAbrir()) return;
        // Read before the grid is touched, so an error here leaves the earlier list and total in
        // place. Movimientos takes the code of the type, hence CodigoTipo, whereas Grabar passes
        // the bare index.
        const auto movimientos = CuentaPrepago::Movimientos(CuentaPrepago::CodigoTipo(cboTipoConsulta->currentIndex()),
                                                            txtIdConsulta->TextPrincipal->text());
        fgrFacturasConsulta->Limpiar();
        fgrFacturasConsulta->Cols(3);
        // Only the heading row 0 remains, and the movements go below it; an account without
        // movements shows just the headings.
        fgrFacturasConsulta->rows(1);
        const QStringList encabezados{QStringLiteral("VAL"), QStringLiteral("DETALLE"), QStringLiteral("FECHA")};
        for (int i = 0; i < encabezados.size(); ++i) fgrFacturasConsulta->TextMatrix(0, i, encabezados[i]);
        // AddItem takes a row as one text with tabs between the cells, so the order here must
        // match encabezados: amount, detail, date.
        for (const auto& m : movimientos)
            fgrFacturasConsulta->AddItem(QStringList{FormatoPesos(m.valor, 2), m.detalle, m.fecha}.join(u'\t'));
        fgrFacturasConsulta->FormatoTabla();
        // Set after FormatoTabla so that these widths prevail over whatever the formatting gives
        // the columns.
        fgrFacturasConsulta->ColWidth(1, 4000);
        fgrFacturasConsulta->ColWidth(0, 2000);
        fgrFacturasConsulta->ColWidth(2, 1600);
        // The total adds the stored amounts, not the texts the grid shows.
        lblTotal->setText(QStringLiteral("Saldo Total ") + FormatoPesos(CuentaPrepago::Total(movimientos), 2));
    });
}

void frmRPrePago::TeclaPad(const QVariant& tecla) {
    // The pad types into whichever of the screen's boxes has the focus.
    auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The cast gives null when nothing has the focus or when a list or button has it. The second
    // test refuses a line edit that belongs to another window.
    if (!caja || !isAncestorOf(caja)) return;
    // The point key writes a comma, so pressing 1, 2, point and 5 leaves "12,5" in the box.
    if (tecla.typeId() == QMetaType::Int) caja->insert(QString::number(tecla.toInt()));
    else if (tecla.toString() == QLatin1String(".")) caja->insert(QStringLiteral(","));
    else if (tecla.toString() == QLatin1String("Clear")) caja->clear();
    else if (tecla.toString() == QLatin1String("Sign")) {
        // "Sign" acts according to the box: it looks up from the consultation id, saves from the
        // amount, and does nothing in the deposit id.
        if (caja == txtIdConsulta->TextPrincipal) ConsultarCuenta();
        else if (caja == TxtValor->TextPrincipal) Grabar();
    }
}
