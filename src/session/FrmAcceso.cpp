/*
 * Builds and runs a window where staff are listed, registered, changed and deleted and their keys
 * reset. The constructor lays out the controls, ties them to the handlers and, with the screen's
 * right, loads the list and shows the first person. UsuarioActual holds the person being worked
 * on, IdTerceroSeleccionado the third party picked for a new registration, and Picture1 the
 * photograph a save hands over. The caption of btnModificar carries the mode: AgregarNuevo turns
 * it to Grabar, and Guardar reads it to choose between a new row and a change. Both saves check
 * rights and boxes before they touch UsuarioActual, then read the list again.
 */
#include "FrmAcceso.h"
#include "base/LimiteErrores.h"
#include "DerechosPantalla.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/EntradaTactil.h"
#include "controls/TextSearch.h"
#include "controls/clasBackGround.h"
#include "reportgrid/FlexGridReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>
#include <vector>

namespace {

const QString kPantallaFrmAcceso = QStringLiteral("FrmAcceso");
// These two captions double as the state of the screen: Guardar compares the button's caption with
// kGrabar. Set the caption from these constants, since a text written by hand would send a new
// person down the path of a change.
const QString kGrabar = QStringLiteral("Grabar");
const QString kModificar = QStringLiteral("Modificar");
const QString kTituloDatos = QStringLiteral("Registro de Informacion");
const QString kTituloError = QStringLiteral("Error en los Datos");
// Names of rights, handed as they stand to DerechosPantalla. They must match the names the rights
// are registered under, so a change of spelling here asks for a different right.
const char* const kRegistrar = "Registrar Accesos";
const char* const kModificarAccesos = "Modificar Accesos";
const char* const kEliminar = "Eliminar Accesos";
// Boxes, lists and their rows are tapped with a finger.
constexpr int kAltoTactil = 44;
// The search boxes have a fixed width, which sets the data panel's: a search box lays its line
// and icon out once, at the width it has when it is first written.
constexpr int kAnchoPanel = 620, kAnchoRotulo = 100, kAnchoFoto = 170, kSeparacion = 6;
// 620 - 100 - 6 = 514 pixels, what the panel has left beside the labels. Rotulo gives its labels
// the same kAnchoRotulo, so the two widths have to change together.
constexpr int kAnchoBuscador = kAnchoPanel - kAnchoRotulo - kSeparacion;
// The login reads an employee number of three digits.
constexpr int kCodigoMaximo = 999;

QString TextoDecimal(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

// A caption too long for the button's fixed width is drawn smaller instead of cut.
void CaptionQueCabe(BtnGeneral* b) {
    // Works on a copy of the font and measures the caption already set, so it has to run after
    // setCaption. The loop goes down a quarter of a point at a time and stops at 7 points, even if
    // the text is still too wide; from 9 points that is at most 8 steps. The 8 pixels keep the
    // text off the button's edges.
    QFont f = b->cmdGeneral->font();
    const int disponible = b->width() - 8;
    while (QFontMetrics(f).horizontalAdvance(b->cmdGeneral->text()) > disponible && f.pointSizeF() > 7)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    b->cmdGeneral->setFont(f);
}

// CaptionQueCabe comes last because it measures the caption and the button's width. The font is
// fitted this once: later calls to setCaption, which switch btnModificar between its two captions,
// do not go through it again.
BtnGeneral* Boton(QWidget* padre, int tipo, const QString& caption, const char* nombre) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    b->setCaption(caption);
    CaptionQueCabe(b);
    return b;
}

// The object name is the control's own name in the class. The "tactil" property is set before
// EntradaTactil::Instalar, so it is already in place when touch input is attached to the box.
QLineEdit* Caja(QWidget* padre, const char* nombre, bool numerica = false) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMinimumHeight(kAltoTactil);
    // A number (the employee's code, the base) is typed on the number pad, the rest on the keyboard.
    if (numerica) t->setProperty("tactil", QStringLiteral("pad"));
    EntradaTactil::Instalar(t);
    return t;
}

QComboBox* Lista(QWidget* padre, const char* nombre, bool editable) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumHeight(kAltoTactil);
    // The popup gets a plain QListView so that the item height in the style sheet takes effect on
    // its rows; a combo box's default popup may ignore it, depending on the style.
    c->setView(new QListView(c));
    c->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: %1px; }").arg(kAltoTactil));
    c->setEditable(editable);
    // lineEdit() is null until the combo is editable, so this has to follow setEditable. A list
    // that is not editable needs no touch keyboard.
    if (editable) {
        c->lineEdit()->setFont(padre->font());
        EntradaTactil::Instalar(c);
    }
    return c;
}

TextSearch* Buscador(QWidget* padre, const char* nombre) {
    auto* b = new TextSearch(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // The box lays itself out at its line's natural height: margins make that height a finger's.
    b->TextBuscar->setTextMargins(4, 10, 4, 10);
    // The order matters: the minimum height is read from the line's size hint, which already has
    // to include the margins above, 10 pixels over and 10 under the text. The width is fixed here,
    // before any text is written.
    b->Tabla1->verticalHeader()->setDefaultSectionSize(kAltoTactil);
    b->setMinimumHeight(b->TextBuscar->sizeHint().height());
    b->setFixedWidth(kAnchoBuscador);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    EntradaTactil::Instalar(b->TextBuscar);
    return b;
}

QLabel* Rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setMinimumHeight(kAltoTactil);
    l->setFixedWidth(kAnchoRotulo);
    return l;
}

QLabel* Seccion(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* BotonFoto(const QString& texto, QWidget* padre, const char* nombre) {
    auto* b = new controles::BotonTactil(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(kAltoTactil);
    return b;
}
} // namespace

bool FrmAcceso::PuedeAbrir() { return DerechosPantalla::Exigir({kDerecho}); }

// Qt::Window makes this a window of its own even when it has a parent. The rights are tested at
// the end, once the buttons they hide exist, and the data is loaded after that.
FrmAcceso::FrmAcceso(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmAcceso"));
    setWindowTitle(QStringLiteral("Administrador de Terceros"));
    QFont letra = font();
    letra.setPointSize(11);
    setFont(letra);
    // Kept as a replaceable function so that CargarImagen does not depend on the dialog. It
    // captures this, so it must not be copied somewhere that outlives the screen.
    ElegirArchivo = [this] { return DialogArchivoTactil::AbrirImagen(this, QStringLiteral("Foto")); };

    TablaUsuarios = new FlexGridReport(this);
    TablaUsuarios->setObjectName(QStringLiteral("TablaUsuarios"));
    TablaUsuarios->setMinimumWidth(340);

    // The boxes belong to the screen itself, not to a frame: a search box's list of results
    // then lies over the boxes below it instead of being cut at a frame's edge.
    TextCedula = Buscador(this, "TextCedula");
    TextNombre = Buscador(this, "TextNombre");
    TextDireccion = Caja(this, "TextDireccion");
    TextTelefono = Caja(this, "TextTelefono");
    TextCodigo = Caja(this, "TextCodigo", true);
    TextNick = Caja(this, "TextNick");
    TextBase = Caja(this, "TextBase", true);
    // The employee number is a whole number the login reads as three digits; the base is the
    // cash amount the person starts a shift with.
    CajaNumero::MarcarEntero(TextCodigo, QStringLiteral("Codigo"), 1, kCodigoMaximo);
    CajaNumero::Marcar(TextBase, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Base"));
    // A person's profile is one of the existing profiles, picked from the list.
    cmbAcceso = Lista(this, "cmbAcceso", false);
    // Shown while the index is -1, the state LeerAcceso refuses. MostrarUsuario and ProponerPerfil
    // set -1 when they have no profile from the list to show.
    cmbAcceso->setPlaceholderText(QStringLiteral("-- Seleccione Uno --"));
    ComboLabor = Lista(this, "ComboLabor", true);
    LabelRegistro = new QLabel(QStringLiteral("Registro--"), this);
    LabelRegistro->setObjectName(QStringLiteral("LabelRegistro"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(150, 170);
    Image1->setAlignment(Qt::AlignCenter);
    // Photographs reach Image1 through this helper: MostrarImagen hands it the picture and then
    // refreshes it.
    fondo_ = new clasBackGround(this);
    fondo_->setForm(Image1);
    fondo_->setScaleMargin(32);
    CommandImagen = BotonFoto(QStringLiteral("Cargar Imagen"), this, "CommandImagen");
    Command10 = BotonFoto(QStringLiteral("Inicializar Clave"), this, "Command10");
    for (QPushButton* b : {CommandImagen, Command10}) b->setFixedWidth(kAnchoFoto);

    // Three columns: labels, boxes and photograph. With the panel at 620, column 1 gets 620 - 100
    // - 170 - 2 * 6 = 338 pixels. The personal boxes span columns 1 and 2, 338 + 6 + 170 = 514,
    // which is exactly the fixed width of a search box.
    auto* datos = new QGridLayout;
    datos->setContentsMargins(0, 0, 0, 0);
    datos->setHorizontalSpacing(kSeparacion);
    datos->setColumnStretch(1, 1);
    datos->addWidget(Seccion(QStringLiteral("Datos Personales"), this), 0, 0, 1, 3);
    const std::pair<const char*, QWidget*> personales[] = {
        {"*Cedula", TextCedula}, {"*Nombre", TextNombre}, {"Dirección", TextDireccion}, {"Telefono", TextTelefono}};
    int fila = 1;
    for (const auto& [rotulo, caja] : personales) {
        datos->addWidget(Rotulo(QString::fromUtf8(rotulo), this), fila, 0);
        datos->addWidget(caja, fila++, 1, 1, 2);
    }
    datos->addWidget(Seccion(QStringLiteral("Datos de Configuracion"), this), fila++, 0, 1, 3);
    // Remembers where the photograph starts. The first heading is row 0, the personal boxes are
    // rows 1 to 4 and the second heading is row 5, so this is 6.
    const int primeraConfiguracion = fila;
    const std::pair<const char*, QWidget*> configuracion[] = {
        {"Codigo", TextCodigo}, {"Nick", TextNick}, {"Base", TextBase}, {"Acceso", cmbAcceso}, {"Labor", ComboLabor}};
    for (const auto& [rotulo, caja] : configuracion) {
        datos->addWidget(Rotulo(QString::fromUtf8(rotulo), this), fila, 0);
        datos->addWidget(caja, fila++, 1);
    }
    datos->addWidget(LabelRegistro, fila++, 0, 1, 2);
    auto* foto = new QVBoxLayout;
    foto->addWidget(Image1, 0, Qt::AlignHCenter);
    foto->addWidget(CommandImagen);
    foto->addWidget(Command10);
    foto->addStretch(1);
    // Spans from the first configuration row to the registration label. The five boxes take rows 6
    // to 10 and the label row 11, so fila ends at 12 and the span is 12 - 6 = 6 rows. Counting
    // with fila keeps this right when a box is added to either table.
    datos->addLayout(foto, primeraConfiguracion, 2, fila - primeraConfiguracion, 1);

    auto* botones = new QHBoxLayout;
    btnAdicionar = Boton(this, 1, QStringLiteral("Agregar nuevo"), "btnAdicionar");
    btnModificar = Boton(this, 8, kModificar, "btnModificar");
    btnEliminar = Boton(this, 0, QString(), "btnEliminar");
    ButtonCerrar = Boton(this, 3, QStringLiteral("Cerrar"), "ButtonCerrar");
    botones->addStretch(1);
    for (BtnGeneral* b : {btnAdicionar, btnModificar, btnEliminar, ButtonCerrar}) botones->addWidget(b);

    auto* derecha = new QVBoxLayout;
    derecha->addLayout(datos);
    derecha->addStretch(1);
    derecha->addLayout(botones);
    derecha->setSizeConstraint(QLayout::SetNoConstraint);
    auto* capa = new QHBoxLayout(this);
    // The stretch of 1 gives the table the extra width when the window grows; the data panel has 0
    // and keeps its own.
    capa->addWidget(TablaUsuarios, 1);
    capa->addLayout(derecha);
    capa->setStretch(1, 0);
    resize(1000, 720);

    // The handlers that do the screen's work are connected through LimiteErrores::Accion, with the
    // name of the screen and of the action. A new handler should be connected the same way, with
    // its own action name.
    connect(TablaUsuarios, &FlexGridReport::ClickFila, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("ElegirFila"), this, &FrmAcceso::ElegirFila));
    // The signal passes the name by reference and the lambda fills it in for the sender. This
    // works because the call is direct, within one thread; a queued connection could not give the
    // answer back.
    connect(TablaUsuarios, &FlexGridReport::NombrarArchivo, this,
            [](QString& nombre) { nombre = QStringLiteral("Lista de personal registrado"); });
    connect(TextCedula, &TextSearch::SelectOption, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("ElegirDocumento"), this, &FrmAcceso::ElegirDocumento));
    connect(TextNombre, &TextSearch::SelectOption, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("ElegirNombre"), this, &FrmAcceso::ElegirNombre));
    connect(btnAdicionar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("AgregarNuevo"), this, &FrmAcceso::AgregarNuevo));
    connect(btnModificar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("Guardar"), this, &FrmAcceso::Guardar));
    connect(btnEliminar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("EliminarRegistro"), this, &FrmAcceso::EliminarRegistro));
    connect(ButtonCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(Command10, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("InicializarClave"), this, &FrmAcceso::InicializarClave));
    connect(CommandImagen, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmAcceso, QStringLiteral("CargarImagen"), this, &FrmAcceso::CargarImagen));

    // Without the screen's own right nothing is listed and nothing can be changed.
    permitido_ = DerechosPantalla::Tiene({kDerecho});
    btnModificar->setVisible(permitido_ && DerechosPantalla::Tiene({kModificarAccesos, kRegistrar}));
    btnAdicionar->setVisible(permitido_ && DerechosPantalla::Tiene({kRegistrar}));
    btnEliminar->setVisible(permitido_ && DerechosPantalla::Tiene({kEliminar}));
    Command10->setVisible(permitido_ && DerechosPantalla::Tiene({kModificarAccesos}));
    // CargarImagen makes no rights check of its own: it changes only the picture on show, and
    // storing it goes through a save, which does check.
    CommandImagen->setEnabled(permitido_);
    if (!permitido_) return;
    CargarUsuarios();
    TextCedula->Limpiar();
}

void FrmAcceso::Mensaje(const QString& texto, IconoMensaje icono, const QString& titulo) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, titulo);
}

// Takes the lookup away from both boxes by giving them an empty query. AgregarNuevo gives them
// real ones through PrepararBusqueda, so after a person is picked the boxes serve as plain data
// until the next new registration.
void FrmAcceso::LimpiarBusquedas() {
    for (TextSearch* t : {TextCedula, TextNombre}) {
        t->CargarConsulta(QString());
        t->Limpiar();
    }
}

// Brings the whole screen back to its starting state: table, both lists, the first person on show
// and the button in change mode. Callers that want somebody else on show must select them
// afterwards, as MostrarGuardado does.
void FrmAcceso::CargarUsuarios() {
    const std::vector<RegUsuario> lista = daoPw_.ListaTercerosDetalle(QString(), QString());
    TablaUsuarios->Limpiar();
    TablaUsuarios->Cols(5);
    const QStringList encabezados{QStringLiteral("idTercero"), QStringLiteral("Codigo"), QStringLiteral("Nombre"),
                                  QStringLiteral("Acceso"), QStringLiteral("Labor")};
    // Row 0 holds the headings, so people start at row 1. The cells of a row are joined with tabs
    // in this same column order.
    for (int c = 0; c < encabezados.size(); ++c) TablaUsuarios->TextMatrix(0, c, encabezados[c]);
    for (const RegUsuario& r : lista)
        TablaUsuarios->AddItem(QStringList{QString::number(r.IdTercero), QString::number(r.IdEmpleado), r.Nombre.trimmed(),
                                           r.Acceso, r.Labor}
                                   .join(u'\t'));
    // The id stays in the table with no width: ElegirFila and MostrarGuardado read it from column
    // 0 to know whose row it is.
    TablaUsuarios->ColWidth(0, 0);
    TablaUsuarios->ColWidth(2, 3900);
    TablaUsuarios->ColWidth(3, 1200);
    TablaUsuarios->ColWidth(4, 1200);
    TablaUsuarios->FormatoTabla();

    // Both lists are filled before MostrarUsuario runs, because it looks the person's profile up
    // in cmbAcceso; against an empty list no profile would be found.
    cmbAcceso->clear();
    cmbAcceso->addItems(daoAccesos_.getAccesos());
    ComboLabor->clear();
    ComboLabor->addItems(daoPw_.LaboresOfrecidas());
    UsuarioActual = daoPw_.getPw(TablaUsuarios->TextMatrix(1, 0).toInt());
    MostrarUsuario(UsuarioActual);
    btnModificar->setCaption(kModificar);
}

void FrmAcceso::MostrarGuardado(int idtercero) {
    CargarUsuarios();
    for (int r = 1; r < TablaUsuarios->rows(); ++r)
        if (TablaUsuarios->TextMatrix(r, 0).toInt() == idtercero) {
            // Marks the saved person's row. The data is shown separately below, since
            // CargarUsuarios has just put the first person of the list on show.
            TablaUsuarios->row(r);
            break;
        }
    // Read into a local first: if the person is not found, UsuarioActual and the boxes stay
    // together on the first person of the list.
    const RegUsuario guardado = daoPw_.getPw(idtercero);
    if (guardado.IdTercero <= 0) return;
    UsuarioActual = guardado;
    MostrarUsuario(UsuarioActual);
    // AgregarNuevo turned deletion off while there was no stored person to delete; now there is
    // one.
    btnEliminar->setEnabledBoton(true);
}

void FrmAcceso::MostrarImagen(const QImage& imagen) {
    fondo_->setImagen(imagen);
    fondo_->Refresh();
}

// Fills the boxes and Picture1 from r and leaves UsuarioActual alone, so ElegirDocumento can show
// a record that is not the current one. What was typed in the boxes is lost.
void FrmAcceso::MostrarUsuario(const RegUsuario& r) {
    // Names and documents are shown as stored, without blanks at their ends.
    TextNombre->setText(r.Nombre.trimmed());
    TextCedula->setText(r.Documento.trimmed());
    TextCodigo->setText(QString::number(r.IdEmpleado));
    TextNick->setText(r.Nick.trimmed());
    TextBase->setText(TextoDecimal(r.Base));
    LabelRegistro->setText(r.Fecha);
    // A profile that is not in the list shows none, and has to be chosen before a save.
    cmbAcceso->setCurrentIndex(r.Acceso.trimmed().isEmpty() ? -1 : cmbAcceso->findText(r.Acceso.trimmed(), Qt::MatchFixedString));
    TextDireccion->setText(r.Direccion.trimmed());
    TextTelefono->setText(r.Telefono.trimmed());
    // This list is editable, so a job that is not among its items still appears as text, unlike a
    // profile in cmbAcceso.
    ComboLabor->setCurrentText(r.Labor.trimmed());
    // The person's own photograph, found by the person and not by a name others may share.
    Picture1 = r.IdEmpleado != 0 ? r.Imagen : QImage();
    // The default picture is only drawn, never put in Picture1; otherwise the next save would
    // store it as the person's own photograph. Number 0 means no employee yet, and then the empty
    // picture is drawn.
    MostrarImagen(r.IdEmpleado != 0 && Picture1.isNull() ? Dao_Pw::ImagenPredeterminada() : Picture1);
}

// The lookups are taken off the search boxes before MostrarUsuario writes a name and a document in
// them. Row 0 is the heading and negative values are no row, so both are ignored.
void FrmAcceso::ElegirFila() {
    LimpiarBusquedas();
    const int fila = TablaUsuarios->row();
    if (fila <= 0) return;
    UsuarioActual = daoPw_.getPw(TablaUsuarios->TextMatrix(fila, 0).toInt());
    if (UsuarioActual.IdTercero > 0) {
        MostrarUsuario(UsuarioActual);
        btnEliminar->setEnabledBoton(true);
        // The person chosen is shown for a change, even in the middle of typing a new one:
        // saving them as new would register the same person twice.
        IdTerceroSeleccionado = 0;
        btnModificar->setCaption(kModificar);
    }
}

void FrmAcceso::PrepararBusqueda(TextSearch* caja, const QString& consulta, int columnaFiltro) {
    caja->CargarConsulta(consulta);
    caja->setColumnaFiltro(columnaFiltro);
    caja->setNumeroResultados(5);
    // Document, name and kind share the box's width, so the list never runs past the box and
    // its icon stays in sight; the id and the columns after the kind stay out of sight.
    const int ancho = controles::Twips(caja->width());
    // Whole-number division drops fractions, so the third column takes the remainder and the three
    // always add up to the box: a width of 1001 gives 250, 550 and 201.
    const int documento = ancho * 25 / 100, nombre = ancho * 55 / 100;
    for (int c : {0, 4, 5, 6}) caja->setColWidth(c, 1);
    caja->setColWidth(1, documento);
    caja->setColWidth(2, nombre);
    caja->setColWidth(3, ancho - documento - nombre);
    caja->Limpiar();
    caja->setText(QString());
}

// Empties the current person and both ids, then prepares the boxes. LimpiarTextos has to run
// before the base, profile and number are proposed, or it would wipe them. Nothing is stored until
// Guardar.
void FrmAcceso::AgregarNuevo() {
    if (!permitido_ || !DerechosPantalla::Exigir({kRegistrar})) return;
    UsuarioActual.IdTercero = 0;
    UsuarioActual.IdEmpleado = 0;
    IdTerceroSeleccionado = 0;
    ModuleUtilidades::LimpiarTextos(this);
    TextBase->setText(QStringLiteral("0"));
    ProponerPerfil();
    // Picture1 stays empty while the default picture is on show, so a person saved without
    // choosing one is stored without a photograph.
    Picture1 = QImage();
    MostrarImagen(Dao_Pw::ImagenPredeterminada());
    // Only a proposal: the user may type another number, and GuardarNuevo checks whatever is in
    // the box.
    TextCodigo->setText(QString::number(daoPw_.NuevoIdempleado()));
    btnModificar->setCaption(kGrabar);
    // The last argument is the column the typed text filters on: 1 is the document and 2 the name,
    // the same columns PrepararBusqueda gives a visible width.
    PrepararBusqueda(TextCedula, DAO_Terceros::ListaDomunentoSql(true, 5), 1);
    PrepararBusqueda(TextNombre, DAO_Terceros::ListaNombreSql(false, 5), 2);
    Command10->setEnabled(true);
    btnModificar->setEnabledBoton(true);
    btnEliminar->setEnabledBoton(false);
    TextCedula->TextBuscar->setFocus();
    UsuarioActual.Nombre.clear();
    UsuarioActual.Telefono.clear();
    UsuarioActual.Direccion.clear();
    UsuarioActual.Acceso.clear();
    UsuarioActual.Imagen = QImage();
}

void FrmAcceso::ProponerPerfil() {
    // Never the master's profile: when no lesser one exists, the user picks.
    const QString perfil = daoAccesos_.accesoPropuesto();
    // With no proposal the index becomes -1 and LeerAcceso refuses the save until the user
    // chooses. findText also gives -1 when the proposed profile is missing from the list.
    cmbAcceso->setCurrentIndex(perfil.isEmpty() ? -1 : cmbAcceso->findText(perfil, Qt::MatchFixedString));
    // The job follows; without a proposed profile the first usual job, never the one left shown.
    ComboLabor->setCurrentText(perfil.isEmpty() ? ComboLabor->itemText(0) : perfil);
}

// Shows the third party through a temporary record and leaves UsuarioActual as it was;
// GuardarNuevo later takes the data from the boxes and the id from IdTerceroSeleccionado. The
// first value of the chosen row is the id, and an empty or non-numeric one becomes 0.
void FrmAcceso::ElegirDocumento(const QStringList& valores) {
    LimpiarBusquedas();
    const RegTercero t = daoTerceros_.getTercero(valores.value(0).toInt());
    IdTerceroSeleccionado = t.IdTercero;
    RegUsuario r;
    r.IdTercero = t.IdTercero;
    r.Nombre = t.Nombre;
    r.Documento = t.IdDocumento;
    r.Direccion = t.Direccion;
    r.Telefono = t.Telefono1;
    r.Base = 0;
    MostrarUsuario(r);
    // Has to follow MostrarUsuario, which writes the record's own profile, job and number in the
    // boxes and would overwrite these proposals.
    ProponerPerfil();
    TextCodigo->setText(QString::number(daoPw_.NuevoIdempleado()));
}

// Like ElegirDocumento, but it fills UsuarioActual itself and also proposes a nick.
void FrmAcceso::ElegirNombre(const QStringList& valores) {
    LimpiarBusquedas();
    const RegTercero t = daoTerceros_.getTercero(valores.value(0).toInt());
    IdTerceroSeleccionado = t.IdTercero;
    UsuarioActual.IdTercero = t.IdTercero;
    UsuarioActual.Documento = t.IdDocumento;
    UsuarioActual.Nombre = t.Nombre;
    UsuarioActual.Direccion = t.Direccion;
    UsuarioActual.Telefono = t.Telefono1;
    const QStringList partes = t.Nombre.trimmed().split(u' ');
    // The nick is the first two words: "Uno Dos Tres" gives "Uno Dos", and a single word is used
    // whole. Two blanks in a row make the second part empty, and the trim in MostrarUsuario then
    // leaves just the first word.
    UsuarioActual.Nick = partes.size() < 2 ? partes.value(0) : partes[0] + u' ' + partes[1];
    UsuarioActual.Acceso.clear();  // proposed below, changed from the list
    UsuarioActual.Base = 0;
    UsuarioActual.Imagen = QImage();
    MostrarUsuario(UsuarioActual);
    ProponerPerfil();
    TextCodigo->setText(QString::number(daoPw_.NuevoIdempleado()));
    LimpiarBusquedas();
}

// A save that is refused leaves the caption as it was, so the user can correct the box and press
// again in the same mode. After a successful one, CargarUsuarios has set it back to Modificar.
void FrmAcceso::Guardar() {
    if (btnModificar->Caption() == kGrabar) GuardarNuevo();
    else GuardarModificacion();
    for (TextSearch* t : {TextCedula, TextNombre}) t->Limpiar();
}

bool FrmAcceso::LeerCodigo(int* numero) {
    // The login reads three digits: other numbers could never log in. What the rule refuses is
    // told with its reason, naming the box.
    double v = 0;
    // The limits come from the marks the constructor put on the box, 1 to 999 and whole, so the
    // cast below loses nothing. *numero is written only on success; callers must leave when this
    // returns false.
    if (const QString problema = CajaNumero::Problema(TextCodigo, &v); !problema.isEmpty()) {
        Mensaje(problema, IconoMensaje::Advertencia, kTituloError);
        TextCodigo->setFocus();
        return false;
    }
    *numero = static_cast<int>(v);
    return true;
}

// Works as LeerCodigo does, with the rule for amounts that the constructor set on TextBase; *base
// is left untouched on a refusal.
bool FrmAcceso::LeerBase(double* base) {
    double v = 0;
    if (const QString problema = CajaNumero::Problema(TextBase, &v); !problema.isEmpty()) {
        Mensaje(problema, IconoMensaje::Advertencia, kTituloError);
        TextBase->setFocus();
        return false;
    }
    *base = v;
    return true;
}

bool FrmAcceso::LeerAcceso(QString* acceso) {
    if (cmbAcceso->currentIndex() < 0) {
        Mensaje(QStringLiteral("Es necesario elegir un Acceso de la lista"), IconoMensaje::Informacion, kTituloDatos);
        cmbAcceso->setFocus();
        return false;
    }
    *acceso = cmbAcceso->currentText();
    return true;
}

// Each check tells the user, moves the focus to the box at fault and leaves. UsuarioActual is
// filled only once all have passed, so a refusal never leaves it half changed.
void FrmAcceso::GuardarNuevo() {
    if (!permitido_ || !DerechosPantalla::Exigir({kRegistrar})) return;
    // Names and documents are kept trimmed, as every other table holds them.
    const QString nombre = TextNombre->Text().trimmed();
    const QString documento = TextCedula->Text().trimmed();
    if (nombre.isEmpty()) {
        Mensaje(QStringLiteral("Es necesario especificar un Nombre"), IconoMensaje::Informacion, kTituloDatos);
        TextNombre->TextBuscar->setFocus();
        return;
    }
    if (documento.isEmpty()) {
        Mensaje(QStringLiteral("Es necesario especificar un Numero de Identificación"), IconoMensaje::Informacion, kTituloDatos);
        TextCedula->TextBuscar->setFocus();
        return;
    }
    if (TextNick->text().trimmed().isEmpty()) {
        Mensaje(QStringLiteral("Es necesario especificar un Nombre"), IconoMensaje::Informacion, kTituloDatos);
        TextNick->setFocus();
        return;
    }
    QString acceso;
    if (!LeerAcceso(&acceso)) return;
    // An empty text means the profile may be given; anything else is the reason, shown as it
    // comes.
    if (const QString motivo = ProteccionAccesos::NoAsignarAcceso(acceso); !motivo.isEmpty()) {
        Mensaje(motivo, IconoMensaje::Advertencia, kTituloError);
        cmbAcceso->setFocus();
        return;
    }
    // The number is checked against the person being registered, so a number of someone
    // else is refused whatever row was chosen before.
    int numero = 0;
    if (!LeerCodigo(&numero)) return;
    if (!daoPw_.ValidaIdEmpleado(IdTerceroSeleccionado, numero)) {
        Mensaje(QStringLiteral("codigo para el registro no valido"), IconoMensaje::Error, kTituloError);
        TextCodigo->setFocus();
        return;
    }
    double base = 0;
    if (!LeerBase(&base)) return;
    // One person, one user: a third party that already has a user row is not added again.
    if (IdTerceroSeleccionado > 0 && daoPw_.getPw(IdTerceroSeleccionado).IdTercero == IdTerceroSeleccionado) {
        Mensaje(QStringLiteral("Esta persona ya está registrada en el personal"), IconoMensaje::Error, kTituloError);
        TextCedula->TextBuscar->setFocus();
        return;
    }
    UsuarioActual.IdTercero = IdTerceroSeleccionado;
    UsuarioActual.Nombre = nombre;
    UsuarioActual.Documento = documento;
    UsuarioActual.IdEmpleado = numero;
    UsuarioActual.Nick = TextNick->text().trimmed();
    UsuarioActual.Direccion = TextDireccion->text().trimmed();
    UsuarioActual.Telefono = TextTelefono->text().trimmed();
    UsuarioActual.Labor = ComboLabor->currentText().trimmed();
    UsuarioActual.Base = static_cast<double>(controles::RedondearPar(base));
    UsuarioActual.Fecha = LabelRegistro->text();
    UsuarioActual.Acceso = acceso;
    // The returned id is what goes on, because a person typed in had none before this call. Zero
    // or less means the registration failed, and then the boxes and the Grabar mode stay for
    // another try.
    const int id = daoPw_.NuevoUsuario(UsuarioActual, Picture1);
    if (id > 0) {
        Mensaje(QStringLiteral("Datos Correctamente Almacenados"), IconoMensaje::Informacion, QStringLiteral("Confirmacion de Registro"));
        MostrarGuardado(id);
    } else {
        Mensaje(QStringLiteral("Error en el registro"), IconoMensaje::Error, kTituloError);
    }
}

// Acts on UsuarioActual.IdTercero, the person last shown from the list or after a save, and not on
// IdTerceroSeleccionado. As in GuardarNuevo, the fields are copied only after number, profile,
// base and protection have passed.
void FrmAcceso::GuardarModificacion() {
    if (!permitido_ || !DerechosPantalla::Exigir({kModificarAccesos, kRegistrar})) return;
    int numero = 0;
    if (!LeerCodigo(&numero)) return;
    if (!daoPw_.ValidaIdEmpleado(UsuarioActual.IdTercero, numero)) {
        Mensaje(QStringLiteral("codigo para el registro no valido"), IconoMensaje::Error, kTituloError);
        TextCodigo->setFocus();
        return;
    }
    QString acceso;
    if (!LeerAcceso(&acceso)) return;
    double base = 0;
    if (!LeerBase(&base)) return;
    // Nobody takes rights from themselves, and someone must stay able to manage access.
    const QString motivo = ProteccionAccesos::NoCambiarAcceso(UsuarioActual.IdTercero, acceso);
    if (!motivo.isEmpty()) {
        Mensaje(motivo, IconoMensaje::Advertencia, kTituloError);
        cmbAcceso->setFocus();
        return;
    }
    UsuarioActual.Nombre = TextNombre->Text().trimmed();
    UsuarioActual.Documento = TextCedula->Text().trimmed();
    // The stored place stays; the fixed text only fills a place never set.
    const QString lugar = daoPw_.getPw(UsuarioActual.IdTercero).Lugar;
    UsuarioActual.Lugar = lugar.trimmed().isEmpty() ? QStringLiteral("Soluciones Tessmar") : lugar;
    UsuarioActual.Nick = TextNick->text().trimmed();
    UsuarioActual.Base = base;
    UsuarioActual.Fecha = LabelRegistro->text();
    UsuarioActual.Acceso = acceso;
    UsuarioActual.IdEmpleado = numero;
    UsuarioActual.Telefono = TextTelefono->text().trimmed();
    UsuarioActual.Direccion = TextDireccion->text().trimmed();
    UsuarioActual.Labor = ComboLabor->currentText().trimmed();
    // Picture1 is the stored photograph that MostrarUsuario loaded, unless CargarImagen has
    // replaced it since, so a change that does not concern the picture passes the same one on.
    if (daoPw_.ModificarUsuario(UsuarioActual, Picture1)) {
        Mensaje(QStringLiteral("Datos Correctamente Almacenados"), IconoMensaje::Informacion, QStringLiteral("Confirmacion de Registro"));
        MostrarGuardado(UsuarioActual.IdTercero);
    } else {
        Mensaje(QStringLiteral("Error en el registro"), IconoMensaje::Error, kTituloError);
    }
}

// The protection is asked before the confirmation, so nobody is made to confirm a deletion that
// would then be refused. Any answer other than Si leaves everything as it was.
void FrmAcceso::EliminarRegistro() {
    if (!permitido_ || !DerechosPantalla::Exigir({kEliminar})) return;
    // The logged-in user and the last one who can manage access stay: without them nobody could log in to fix it.
    const QString motivo = ProteccionAccesos::NoEliminarUsuario(UsuarioActual.IdTercero);
    if (!motivo.isEmpty()) {
        Mensaje(motivo, IconoMensaje::Advertencia, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    if (ModuleMsg::MsgCaja(QStringLiteral("¿Esta seguro que desea elimiar el registro?"), IconoMensaje::Ninguno,
                           BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    // The person shown is removed, whatever number was typed in the box since.
    daoPw_.EliminarUsuario(UsuarioActual.IdTercero);
    // Puts the first person of the list on show and in UsuarioActual, so the next action does not
    // work on the id just deleted.
    CargarUsuarios();
}

void FrmAcceso::InicializarClave() {
    if (!permitido_ || !DerechosPantalla::Exigir({kModificarAccesos})) return;
    // AgregarNuevo sets the id to 0, and a person who has not been saved has no key to reset.
    if (UsuarioActual.IdTercero <= 0) {
        Mensaje(QStringLiteral("Asignacion de Clave incorrecta"), IconoMensaje::Error, QStringLiteral("Error en el Regisgtro"));
        return;
    }
    // The initial key is known to every user: resetting someone's key is confirmed first.
    if (ModuleMsg::MsgCaja(QStringLiteral("¿Esta seguro que desea inicializar la clave de %1?").arg(UsuarioActual.Nombre.trimmed()),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) !=
        RespuestaMensaje::Si)
        return;
    if (daoPw_.InicializarClave(UsuarioActual.IdTercero))
        Mensaje(QStringLiteral("Asignacion de Clave correcta"), IconoMensaje::Informacion, QStringLiteral("Comprobacion de datos"));
    else
        Mensaje(QStringLiteral("Asignacion de Clave incorrecta"), IconoMensaje::Error, QStringLiteral("Error en el Regisgtro"));
}

// A cancelled dialog gives an empty path and the current picture stays. An empty ElegirArchivo is
// treated the same way, since calling an empty std::function would throw.
void FrmAcceso::CargarImagen() {
    const QString archivo = ElegirArchivo ? ElegirArchivo() : QString();
    if (archivo.isEmpty()) return;
    const QImage imagen(archivo);
    // QImage is null when the file cannot be read as a picture. Picture1 is replaced only after
    // this check, so a wrong file does not lose the photograph already there.
    if (imagen.isNull()) {
        ModuleMsg::MsgCaja(QStringLiteral("El archivo elegido no es una imagen"), IconoMensaje::Advertencia);
        return;
    }
    // Held in memory until Guardar passes it on; showing another person before that replaces it.
    Picture1 = imagen;
    MostrarImagen(imagen);
}
