/*
 * Lists the third parties of one role, customers or suppliers, beside a panel where one of them is
 * registered, changed or deleted. The two derived classes only fix the role and the rights; the
 * shared code asks EsProveedor() wherever they differ. The record being edited is t_, and its
 * IdTercero decides what saving does: 0 registers a new third party, any other value modifies that
 * one. A row click or the new button loads t_ and the boxes together, saving copies the boxes into
 * t_, and each successful change reads the list again.
 */
#include "FrmInfoTerceros.h"
#include "ComunClientes.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/NumerosTexto.h"
#include "base/clsConnAdmin.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/ControlPanelXP.h"
#include "controls/EntradaTactil.h"
#include "controls/TextSearch.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QStringList>

namespace {
// The same question is asked for both ways of deleting, from a grid row and from the panel's
// button.
const QString kPregunta = QStringLiteral("Desea Eliminar el tercero");
const QString kEliminado = QStringLiteral("Registro Eliminado");
const QString kFallida = QStringLiteral("Modificacion de informacion fallida");
// For a refusal whose cause is gone by the time it is told (the row was deleted elsewhere).
const QString kNoEliminado =
    QStringLiteral("El tercero no se eliminó: no existe, tiene cuentas pendientes o es usuario del sistema");
const QString kYaNoExiste = QStringLiteral("El tercero ya no existe en el registro");
const QString kBlancos = QStringLiteral("   ");

void Aviso(const QString& texto, IconoMensaje icono) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

// Only an explicit yes counts; any other answer is taken as a no.
bool Confirmar(const QString& texto) {
    return ModuleMsg::MsgCaja(texto, IconoMensaje::Ninguno, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) ==
           RespuestaMensaje::Si;
}

BtnGeneral* Boton(QWidget* padre, const char* nombre, int tipo, const QString& texto) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    b->setCaption(texto);
    return b;
}

QLineEdit* Caja(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMinimumWidth(200);
    ComunClientes::Tactil(e);
    return e;
}

// Editable on purpose: Mostrar puts the stored text in with setEditText, so a value that is not
// among the options is still shown and is saved back as it was.
QComboBox* Combo(QWidget* padre, const char* nombre, const QStringList& opciones) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    c->addItems(opciones);
    c->setMinimumHeight(44);
    EntradaTactil::Instalar(c);
    return c;
}

// The box is drawn at 32 by 32 pixels so that a finger can hit it; the row is 44 high like the
// combos.
QCheckBox* Casilla(QWidget* padre, const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumHeight(44);
    c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    return c;
}

// The id in the IDTERCERO cell of a row; 0 when the cell holds no id (an empty row).
int IdDeFila(FlexGridReport* g, int fila) {
    // Row 0 holds the headings and the mouse can be outside the rows, so both are turned away
    // before a cell is read.
    if (fila < 1 || fila >= g->rows()) return 0;
    bool ok = false;
    const int id = g->TextMatrix(fila, QStringLiteral("IDTERCERO")).trimmed().toInt(&ok);
    return ok ? id : 0;
}
} // namespace

// The rate is stored as a fraction and shown as a percentage with a decimal comma: 0.003 becomes
// 0,3 and 0.015 becomes 1,5. Six significant digits keep the binary rounding of the product out of
// the text.
QString FrmInfoTerceros::TextoCree(double fraccion) {
    return QString::number(fraccion * 100, 'g', 6).replace(u'.', u',');
}

// The inverse of TextoCree: 1,5 is read as 1.5 and gives 0.015. A text that is no number gives 0,
// so a mistyped rate is saved as no rate and does not stop the saving.
double FrmInfoTerceros::LeerCree(const QString& texto) {
    double v = 0;
    return NumerosTexto::LeerNumero(texto, NumerosTexto::FormaNumero::Decimal, &v) ? v / 100 : 0;
}

// The role arrives as an argument because the base constructor already needs it to decide which
// boxes to build, at a time when the derived class does not exist yet. The screen name chosen here
// also labels the error reports of the actions.
FrmInfoTerceros::FrmInfoTerceros(Rol rol, QWidget* parent) : QWidget(parent, Qt::Window), rol_(rol) {
    const QString pantalla = EsProveedor() ? QStringLiteral("FrmInfoProveedores") : QStringLiteral("FrmInfoClientes");
    setObjectName(pantalla);
    setWindowTitle(EsProveedor() ? QStringLiteral("Informacion Proveedores") : QStringLiteral("Informacion de Clientes"));
    controles::IconoPrincipal(this);

    Grilla = new FlexGridReport(this);
    Grilla->setObjectName(QStringLiteral("FlexGridReport"));
    Grilla->Filtro(true);
    Panel = new ControlPanelXP(this);
    Panel->setObjectName(QStringLiteral("ControlPanelXP"));
    Panel->setCaption(EsProveedor() ? QStringLiteral("Informacion proveedor") : QStringLiteral("Información Clientes"));
    Panel->setCanExpand(!EsProveedor());
    TextNombre = new TextSearch(Panel);
    TextNombre->setObjectName(QStringLiteral("TextNombre"));
    TextNombre->setMinimumSize(200, 44);
    ComunClientes::Tactil(TextNombre->TextBuscar);
    TextDocumento = Caja(Panel, "TextDocumento");
    TextDireccion = Caja(Panel, "TextDireccion");
    TextTelefono1 = Caja(Panel, "TextTelefono1");
    TextTelefono2 = Caja(Panel, "TextTelefono2");
    TextMail = Caja(Panel, "TextMail");

    auto* g = new QGridLayout(Panel);
    // The top margin leaves the height of the panel's heading free, so the first row of boxes does
    // not lie under it.
    g->setContentsMargins(8, ControlPanelXP::kAltoCabecera + 6, 8, 8);
    g->setVerticalSpacing(4);
    int fila = 0;
    // Adds one labelled row and moves fila on. A widget without a companion spans columns 1 and 2;
    // with one, as Persona has its check box, each takes a column. After the last call fila is the
    // first free row, used for the buttons: 6 for customers, 11 for suppliers.
    auto agregar = [&](const QString& rotulo, QWidget* w, QWidget* lado = nullptr) {
        g->addWidget(new QLabel(rotulo, Panel), fila, 0);
        if (lado) {
            g->addWidget(w, fila, 1);
            g->addWidget(lado, fila, 2);
        } else {
            g->addWidget(w, fila, 1, 1, 2);
        }
        ++fila;
    };
    agregar(QStringLiteral("Nombre"), TextNombre);
    agregar(QStringLiteral("Documento"), TextDocumento);
    agregar(QStringLiteral("Direccion"), TextDireccion);
    agregar(QStringLiteral("Telefono1"), TextTelefono1);
    agregar(QStringLiteral("Telefono2"), TextTelefono2);
    agregar(QStringLiteral("Mail"), TextMail);
    // These widgets are made for suppliers only. Any code that touches them must sit behind
    // EsProveedor(), as it does in VaciarCajas, Mostrar and ButtonGrabar_Click.
    if (EsProveedor()) {
        TextCiudad = Caja(Panel, "TextCiudad");
        TextNRepresentante = Caja(Panel, "TextNRepresentante");
        ComboPersona = Combo(Panel, "ComboPersona", {QStringLiteral("Natural"), QStringLiteral("Juridica")});
        ComboRegimen = Combo(Panel, "ComboRegimen", {QStringLiteral("Simplificado"), QStringLiteral("Comun")});
        cmbCREE = Combo(Panel, "cmbCREE", {QStringLiteral("0,0"), QStringLiteral("0,3"), QStringLiteral("0,6"), QStringLiteral("1,5")});
        CheckGranContribiyente = Casilla(Panel, "CheckGranContribiyente", QStringLiteral("Gran Contribuyente"));
        CheckAutorretenedor = Casilla(Panel, "CheckAutorretenedor", QStringLiteral("Autorretenedor"));
        agregar(QStringLiteral("Ciudad"), TextCiudad);
        agregar(QStringLiteral("Nombre Representante Legal"), TextNRepresentante);
        agregar(QStringLiteral("Persona"), ComboPersona, CheckGranContribiyente);
        agregar(QStringLiteral("Regimen"), ComboRegimen, CheckAutorretenedor);
        // The combo and its percent sign share one holder widget, because a row of the grid takes
        // a single widget beside its label.
        auto* cree = new QWidget(Panel);
        auto* lc = new QHBoxLayout(cree);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->addWidget(cmbCREE, 1);
        lc->addWidget(new QLabel(QStringLiteral("%"), cree));
        agregar(QStringLiteral("CREE"), cree);
    }
    CommandEliminar = Boton(Panel, "CommandEliminar", 0, QStringLiteral("Elminar"));
    ButtonGrabar = Boton(Panel, "ButtonGrabar", 1, QStringLiteral("Guardar"));
    CommandButton1 = Boton(Panel, "CommandButton1", 3, QStringLiteral("Cerrar"));
    auto* botonesPanel = new QHBoxLayout;
    botonesPanel->addWidget(CommandEliminar);
    botonesPanel->addWidget(ButtonGrabar);
    botonesPanel->addWidget(CommandButton1);
    g->addLayout(botonesPanel, fila, 0, 1, 3);
    // Measured only now, with all rows and the buttons in place, because the height differs
    // between the two roles. The panel wants its own height in twips, while the layout's is in
    // pixels.
    const int altoPanel = g->sizeHint().height();
    Panel->setMinimumHeight(altoPanel);
    Panel->setSizeHeight(controles::Twips(altoPanel));
    Panel->setFixedWidth(std::max(g->sizeHint().width(), 420));

    BntNuevo = Boton(this, "BntNuevoCliente", EsProveedor() ? 0 : 1,
                     EsProveedor() ? QStringLiteral("Nuevo") : QStringLiteral("Nuevo Cliente"));
    ButtonSalir = Boton(this, "ButtonSalir", 3, QStringLiteral("Cerrar"));

    // The grid fills the left part; the panel stands at the right, the two buttons at the
    // bottom right under it.
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Panel);
    derecha->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(BntNuevo);
    abajo->addWidget(ButtonSalir);
    derecha->addLayout(abajo);
    auto* l = new QHBoxLayout(this);
    l->addWidget(Grilla, 1);
    l->addLayout(derecha);

    // Takes a method without arguments and runs it inside the error boundary under the name of the
    // current screen, so customers and suppliers are told apart in what is reported.
    auto accion = [this, pantalla](const char* nombre, void (FrmInfoTerceros::*m)()) {
        return LimiteErrores::Accion(pantalla, QString::fromLatin1(nombre), [this, m] { (this->*m)(); });
    };
    connect(Grilla, &FlexGridReport::ClickFila, this, accion("FlexGridReport_ClickFila", &FrmInfoTerceros::FlexGridReport_ClickFila));
    connect(BntNuevo, &BtnGeneral::Click, this, accion("BntNuevoCliente_Click", &FrmInfoTerceros::BntNuevo_Click));
    connect(ButtonGrabar, &BtnGeneral::Click, this, accion("ButtonGrabar_Click", &FrmInfoTerceros::ButtonGrabar_Click));
    connect(CommandEliminar, &BtnGeneral::Click, this, accion("CommandEliminar_Click", &FrmInfoTerceros::CommandEliminar_Click));
    connect(CommandButton1, &BtnGeneral::Click, this, accion("CommandButton1_Click", &FrmInfoTerceros::CommandButton1_Click));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);

    // The opening steps through the error boundary like any action: a failing list leaves the
    // screen open and empty, with the message.
    LimiteErrores::Accion(pantalla, QStringLiteral("Form_Load"), [this] {
        RefrescarLista();
        Grilla->NombreArchivo = EsProveedor() ? QStringLiteral("Relacion de informacion de los proveedores")
                                              : QStringLiteral("Relacion de informacion de los clientes");
    })();
    resize(1024, 700);
}

// The role is the only difference in building the two screens; PuedeAbrir below names the pair of
// rights of each, which PuedeGuardar uses too.
FrmInfoClientes::FrmInfoClientes(QWidget* parent) : FrmInfoTerceros(Rol::Cliente, parent) {}
bool FrmInfoClientes::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Terceros", "Modificar Terceros"}); }

FrmInfoProveedores::FrmInfoProveedores(QWidget* parent) : FrmInfoTerceros(Rol::Proveedor, parent) {}
bool FrmInfoProveedores::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Proveedores", "Modificar Proveedores"}); }

bool FrmInfoTerceros::PuedeGuardar() const {
    // Either right of the pair allows registering, changing and deleting; it is asked again at
    // every action, since the session may have changed since the screen opened.
    return EsProveedor() ? FrmInfoProveedores::PuedeAbrir() : FrmInfoClientes::PuedeAbrir();
}

// Reads the list and the names of the search box again, so both show a change just made. It is
// called on opening, after each saving or deletion, and when a clicked third party turns out to be
// gone.
void FrmInfoTerceros::RefrescarLista() {
    auto rs = EsProveedor() ? dao_.ListaProveedorGeneral() : dao_.ListaClienteGeneral();
    Grilla->CargarTabla(rs);
    Grilla->FixedCols(4);
    Grilla->ColWidth(QStringLiteral("IDTERCERO"), 0);
    Grilla->ColWidth(QStringLiteral("NOMBRE"), 2000);
    Grilla->ColWidth(QStringLiteral("DOCUMENTO"), 1500);
    Grilla->ColWidth(QStringLiteral("TELEFONO1"), 1500);
    Grilla->ColWidth(QStringLiteral("DIRECCION"), 2000);
    auto nombres = dao_.listaNombres();
    // The names are loaded before the box is set up: column 1 gets no width but is the one
    // filtered on, and at most five results are asked for.
    TextNombre->CargarRecordSet(nombres);
    TextNombre->setColWidth(1, 0);
    TextNombre->setColumnaFiltro(1);
    TextNombre->setNumeroResultados(5);
    // The supplier screen goes back to a blank record after each reload, so the next saving
    // registers a new one unless a row is clicked first. The customer screen keeps its record, so
    // saving again modifies the same customer and does not register him twice.
    if (EsProveedor()) t_ = dao_.getTercero(0);
}

// Works on the boxes only. Both callers put the blank record in t_ themselves; emptying the boxes
// without that would let the next saving overwrite the third party loaded before.
void FrmInfoTerceros::VaciarCajas() {
    ComunClientes::PonerTexto(TextNombre, QString());
    for (QLineEdit* e : {TextDocumento, TextDireccion, TextTelefono1, TextTelefono2, TextMail}) e->clear();
    if (EsProveedor()) cmbCREE->setEditText(QStringLiteral("0"));
}

// getTercero(0) supplies the blank record, and its id 0 is what makes the next saving a
// registration. The panel may have been closed, so it is shown before the name box takes the
// focus.
void FrmInfoTerceros::BntNuevo_Click() {
    t_ = dao_.getTercero(0);
    VaciarCajas();
    Panel->show();
    TextNombre->TextBuscar->setFocus();
}

// Fills the boxes from a record and leaves t_ alone. The early return is needed because the
// widgets after it exist only on the supplier screen.
void FrmInfoTerceros::Mostrar(const RegTercero& t) {
    TextNombre->setText(t.Nombre + kBlancos);
    TextDocumento->setText(t.IdDocumento + kBlancos);
    TextDireccion->setText(t.Direccion);
    TextTelefono1->setText(t.Telefono1);
    TextTelefono2->setText(t.Telefono2);
    TextMail->setText(t.Mail);
    if (!EsProveedor()) return;
    TextCiudad->setText(t.Ciudad);
    TextNRepresentante->setText(t.Representante);
    ComboPersona->setEditText(t.Persona);
    CheckGranContribiyente->setChecked(t.GranContribuyente);
    ComboRegimen->setEditText(t.Regimen);
    CheckAutorretenedor->setChecked(t.Autorretenedor);
    cmbCREE->setEditText(TextoCree(t.Sangre));
}

// One click has two meanings. If the cell at MouseCol() - 1 reads E the row is deleted, after the
// right and the question; otherwise its third party is loaded into the panel. The id comes from
// the row itself, so deleting this way does not depend on what the panel shows.
void FrmInfoTerceros::FlexGridReport_ClickFila() {
    const int fila = Grilla->MouseRow();
    const int id = IdDeFila(Grilla, fila);
    // A row with no id (the empty row of an empty list) is no third party.
    if (id == 0) return;
    if (Grilla->TextMatrix(fila, Grilla->MouseCol() - 1) == QStringLiteral("E")) {
        if (!PuedeGuardar() || !Confirmar(kPregunta)) return;
        Eliminar(id);
        return;
    }
    // Read from the database and not from the grid, whose rows may be old. It goes into a local
    // first, so t_ changes only once it is known whether the row still exists; an empty name is
    // the sign that it does not.
    const RegTercero t = dao_.getTercero(id);
    if (t.Nombre.isEmpty()) {
        // Deleted at another station since the list was read: the panel must not keep showing
        // one third party while the entry carries another's id.
        t_ = dao_.getTercero(0);
        VaciarCajas();
        Aviso(kYaNoExiste, IconoMensaje::Advertencia);
        RefrescarLista();
        return;
    }
    t_ = t;
    Mostrar(t_);
}

void FrmInfoTerceros::AvisarNoEliminado(int id) {
    // Says where the third party is still named; a row already gone gets the general text.
    const QString uso = dao_.UsoTercero(id);
    Aviso(uso.isEmpty() ? kNoEliminado : uso, IconoMensaje::Advertencia);
}

// Deletes by id for the grid and leaves the panel as it is. The right and the question are the
// caller's part and must come before.
void FrmInfoTerceros::Eliminar(int id) {
    if (!dao_.Eliminar(id)) {
        AvisarNoEliminado(id);
        return;
    }
    Aviso(kEliminado, IconoMensaje::Informacion);
    RefrescarLista();
}

// Deletes the record loaded in t_, which need not be the row now marked in the grid. Unlike the
// deletion from a row it also hides the panel, since the third party shown there is gone. After a
// refusal the panel stays open with its data.
void FrmInfoTerceros::CommandEliminar_Click() {
    if (!PuedeGuardar() || !Confirmar(kPregunta)) return;
    if (!dao_.Eliminar(t_.IdTercero)) {
        AvisarNoEliminado(t_.IdTercero);
        return;
    }
    Aviso(kEliminado, IconoMensaje::Informacion);
    Panel->hide();
    RefrescarLista();
}

void FrmInfoTerceros::CommandButton1_Click() { Panel->hide(); }

// Checks the boxes, copies them into t_ and stores it. Every refusal before the copy leaves t_
// untouched and puts the focus on the box to correct.
void FrmInfoTerceros::ButtonGrabar_Click() {
    if (!PuedeGuardar()) return;
    const QString nombre = TextNombre->Text();
    // A supplier may be a firm with a one-word name, so any text will do. A customer needs at
    // least three parts between blanks: Ana Ruiz gives two and is refused, Ana Ruiz Gil gives
    // three and passes.
    if (EsProveedor()) {
        if (nombre.isEmpty()) {
            Aviso(QStringLiteral("Debe ingresar un nombre de proveedor"), IconoMensaje::Advertencia);
            TextNombre->TextBuscar->setFocus();
            return;
        }
    } else if (nombre.trimmed().split(u' ').size() < 3) {
        Aviso(QStringLiteral("El nombre debe tener minimo 3 palabras"), IconoMensaje::Advertencia);
        TextNombre->TextBuscar->setFocus();
        return;
    }
    if (TextDocumento->text().isEmpty()) {
        Aviso(QStringLiteral("El valor del documento no puede ser nulo"), IconoMensaje::Advertencia);
        TextDocumento->setFocus();
        return;
    }
    // The boxes are written over the loaded record, not into a fresh one, so fields without a box
    // keep their values: a customer's Ciudad or Regimen goes back as it was read.
    t_.Nombre = nombre;
    t_.Direccion = TextDireccion->text();
    t_.Telefono1 = TextTelefono1->text();
    t_.Telefono2 = TextTelefono2->text();
    t_.IdDocumento = TextDocumento->text();
    t_.Mail = TextMail->text();
    if (EsProveedor()) {
        t_.Ciudad = TextCiudad->text();
        t_.Representante = TextNRepresentante->text();
        t_.Persona = ComboPersona->currentText();
        t_.GranContribuyente = CheckGranContribiyente->isChecked();
        t_.Regimen = ComboRegimen->currentText();
        t_.Autorretenedor = CheckAutorretenedor->isChecked();
        t_.Sangre = LeerCree(cmbCREE->currentText());
    }
    bool hecho = false;
    // Taken before registrar writes the new id into t_; after that the record no longer tells a
    // registration from a change, and both the undoing below and the closing message need to know.
    const bool nuevo = t_.IdTercero == 0;
    {
        // The row and its role are one change: a third party is never left stored without the
        // role of the screen that saved it.
        auto tx = ConexionBD().Transaccion();
        if (nuevo) {
            t_.IdTercero = dao_.registrar(t_);
            hecho = t_.IdTercero >= 1;
        } else {
            hecho = dao_.modificar(t_);
        }
        // Only the flag of this screen's role is set; the other goes on as loaded, so a customer
        // who is also a supplier stays both. confirmar() comes last, once row and role are
        // written.
        if (hecho) {
            (EsProveedor() ? t_.Proveedor : t_.Cliente) = true;
            dao_.setTipoTercero(t_);
            tx.confirmar();
        }
    }
    if (!hecho) {
        // registrar's result was already put in the id. Left there, a failure value such as -1
        // would make the next attempt pass for a change of an existing third party; with 0 it
        // registers again.
        if (nuevo) t_.IdTercero = 0;
        Aviso(kFallida, IconoMensaje::Advertencia);
        return;
    }
    Aviso(nuevo ? QStringLiteral("Registro de informacion correcta") : QStringLiteral("Modificacion de informacion correcta"),
          IconoMensaje::Informacion);
    RefrescarLista();
    // Suppliers are entered one after another, so the panel is emptied for the next. A customer
    // stays on view after saving.
    if (EsProveedor()) BntNuevo_Click();
}
