#include "FrmAcceso.h"
#include "base/LimiteErrores.h"
#include "DerechosPantalla.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "controls/clasBackGround.h"
#include "reportgrid/FlexGridReport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kPantalla = QStringLiteral("FrmAcceso");
const QString kGrabar = QStringLiteral("Grabar");
const QString kModificar = QStringLiteral("Modificar");
const QString kTresBlancos = QStringLiteral("   ");
const char* const kRegistrar = "Registrar Accesos";
const char* const kModificarAccesos = "Modificar Accesos";
const char* const kEliminar = "Eliminar Accesos";

QString TextoDecimal(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

BtnGeneral* Boton(QWidget* padre, int tipo, const QString& caption) {
    auto* b = new BtnGeneral(padre);
    b->setTipo(tipo);
    b->setCaption(caption);
    return b;
}
} // namespace

bool FrmAcceso::PuedeAbrir() { return DerechosPantalla::Exigir({kDerecho}); }

FrmAcceso::FrmAcceso(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmAcceso"));
    setWindowTitle(QStringLiteral("Administrador de Terceros"));
    ElegirArchivo = [this] { return QFileDialog::getOpenFileName(this); };

    auto* capa = new QGridLayout(this);
    TablaUsuarios = new FlexGridReport(this);
    capa->addWidget(TablaUsuarios, 0, 0, 3, 1);

    auto* personales = new QGroupBox(QStringLiteral("Datos Personales"), this);
    auto* fp = new QFormLayout(personales);
    TextCedula = new TextSearch(personales);
    TextNombre = new TextSearch(personales);
    TextDireccion = new QLineEdit(personales);
    TextTelefono = new QLineEdit(personales);
    fp->addRow(QStringLiteral("*Cedula"), TextCedula);
    fp->addRow(QStringLiteral("*Nombre"), TextNombre);
    fp->addRow(QStringLiteral("Dirección"), TextDireccion);
    fp->addRow(QStringLiteral("Telefono"), TextTelefono);
    capa->addWidget(personales, 0, 1);

    auto* configuracion = new QGroupBox(QStringLiteral("Datos de Configuracion"), this);
    auto* fc = new QFormLayout(configuracion);
    TextCodigo = new QLineEdit(configuracion);
    TextNick = new QLineEdit(configuracion);
    TextBase = new QLineEdit(configuracion);
    cmbAcceso = new QComboBox(configuracion);
    cmbAcceso->setEditable(true);
    ComboLabor = new QComboBox(configuracion);
    ComboLabor->setEditable(true);
    ComboLabor->addItems({QStringLiteral("MESERO"), QStringLiteral("CAJERO"), QStringLiteral("COCINA"),
                          QStringLiteral("MAESTRO"), QStringLiteral("NEGADO"), QStringLiteral("BODEGA"),
                          QStringLiteral("AUXILIAR")});
    LabelRegistro = new QLabel(QStringLiteral("Registro--"), configuracion);
    fc->addRow(QStringLiteral("Codigo"), TextCodigo);
    fc->addRow(QStringLiteral("Nick"), TextNick);
    fc->addRow(QStringLiteral("Base"), TextBase);
    fc->addRow(QStringLiteral("Acceso"), cmbAcceso);
    fc->addRow(QStringLiteral("Labor"), ComboLabor);
    fc->addRow(LabelRegistro);
    capa->addWidget(configuracion, 1, 1);

    auto* foto = new QVBoxLayout;
    Image1 = new QLabel(this);
    Image1->setFixedSize(180, 200);
    Image1->setAlignment(Qt::AlignCenter);
    fondo_ = new clasBackGround(this);
    fondo_->setForm(Image1);
    fondo_->setScaleMargin(32);
    CommandImagen = new QPushButton(QStringLiteral("Cargar Imagen"), this);
    Command10 = new QPushButton(QStringLiteral("Inicializar Clave"), this);
    foto->addWidget(Image1);
    foto->addWidget(CommandImagen);
    foto->addWidget(Command10);
    foto->addStretch(1);
    capa->addLayout(foto, 0, 2, 2, 1);

    auto* botones = new QHBoxLayout;
    btnAdicionar = Boton(this, 1, QStringLiteral("Agregar nuevo"));
    btnModificar = Boton(this, 8, kModificar);
    btnEliminar = Boton(this, 0, QString());
    ButtonCerrar = Boton(this, 3, QStringLiteral("Cerrar"));
    botones->addStretch(1);
    for (BtnGeneral* b : {btnAdicionar, btnModificar, btnEliminar, ButtonCerrar}) botones->addWidget(b);
    capa->addLayout(botones, 2, 1, 1, 2);
    capa->setColumnStretch(0, 1);
    resize(1100, 640);

    connect(TablaUsuarios, &FlexGridReport::ClickFila, this, LimiteErrores::Accion(kPantalla, QStringLiteral("ElegirFila"), this, &FrmAcceso::ElegirFila));
    connect(TablaUsuarios, &FlexGridReport::NombrarArchivo, this,
            [](QString& nombre) { nombre = QStringLiteral("Lista de personal registrado"); });
    connect(TextCedula, &TextSearch::SelectOption, this, LimiteErrores::Accion(kPantalla, QStringLiteral("ElegirDocumento"), this, &FrmAcceso::ElegirDocumento));
    connect(TextNombre, &TextSearch::SelectOption, this, LimiteErrores::Accion(kPantalla, QStringLiteral("ElegirNombre"), this, &FrmAcceso::ElegirNombre));
    connect(btnAdicionar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantalla, QStringLiteral("AgregarNuevo"), this, &FrmAcceso::AgregarNuevo));
    connect(btnModificar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantalla, QStringLiteral("Guardar"), this, &FrmAcceso::Guardar));
    connect(btnEliminar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantalla, QStringLiteral("EliminarRegistro"), this, &FrmAcceso::EliminarRegistro));
    connect(ButtonCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(Command10, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("InicializarClave"), this, &FrmAcceso::InicializarClave));
    connect(CommandImagen, &QPushButton::clicked, this, LimiteErrores::Accion(kPantalla, QStringLiteral("CargarImagen"), this, &FrmAcceso::CargarImagen));

    // Without the screen's own right nothing is listed and nothing can be changed.
    permitido_ = DerechosPantalla::Tiene({kDerecho});
    btnModificar->setVisible(permitido_ && DerechosPantalla::Tiene({kModificarAccesos, kRegistrar}));
    btnAdicionar->setVisible(permitido_ && DerechosPantalla::Tiene({kRegistrar}));
    btnEliminar->setVisible(permitido_ && DerechosPantalla::Tiene({kEliminar}));
    Command10->setVisible(permitido_ && DerechosPantalla::Tiene({kModificarAccesos}));
    CommandImagen->setEnabled(permitido_);
    if (!permitido_) return;
    CargarUsuarios();
    TextCedula->Limpiar();
}

void FrmAcceso::Mensaje(const QString& texto, bool error, const QString& titulo) {
    ModuleMsg::MsgCaja(texto, error ? IconoMensaje::Error : IconoMensaje::Informacion, BotonesMensaje::Aceptar, titulo);
}

void FrmAcceso::LimpiarBusquedas() {
    for (TextSearch* t : {TextCedula, TextNombre}) {
        t->CargarConsulta(QString());
        t->Limpiar();
    }
}

void FrmAcceso::CargarUsuarios() {
    const std::vector<RegUsuario> lista = daoPw_.ListaTercerosDetalle(QString(), QString());
    TablaUsuarios->Limpiar();
    TablaUsuarios->Cols(5);
    const QStringList encabezados{QStringLiteral("idTercero"), QStringLiteral("Codigo"), QStringLiteral("Nombre"),
                                  QStringLiteral("Acceso"), QStringLiteral("Labor")};
    for (int c = 0; c < encabezados.size(); ++c) TablaUsuarios->TextMatrix(0, c, encabezados[c]);
    for (const RegUsuario& r : lista)
        TablaUsuarios->AddItem(QStringList{QString::number(r.IdTercero), QString::number(r.IdEmpleado), r.Nombre, r.Acceso,
                                           r.Labor}
                                   .join(u'\t'));
    TablaUsuarios->ColWidth(0, 0);
    TablaUsuarios->ColWidth(2, 3900);
    TablaUsuarios->ColWidth(3, 1200);
    TablaUsuarios->ColWidth(4, 1200);
    TablaUsuarios->FormatoTabla();

    cmbAcceso->clear();
    cmbAcceso->addItems(daoAccesos_.getAccesos());
    const QStringList labores = daoPw_.getLabores();
    if (!labores.isEmpty() && !labores.first().isEmpty()) {
        ComboLabor->clear();
        ComboLabor->addItems(labores);
    }
    UsuarioActual = daoPw_.getPw(TablaUsuarios->TextMatrix(1, 0).toInt());
    MostrarUsuario(UsuarioActual);
    btnModificar->setCaption(kModificar);
}

void FrmAcceso::MostrarImagen(const QImage& imagen) {
    fondo_->setImagen(imagen);
    fondo_->Refresh();
}

void FrmAcceso::MostrarUsuario(const RegUsuario& r) {
    TextNombre->setText(r.Nombre + kTresBlancos);
    TextCedula->setText(r.Documento + kTresBlancos);
    TextCodigo->setText(QString::number(r.IdEmpleado));
    TextNick->setText(r.Nick);
    TextBase->setText(TextoDecimal(r.Base));
    LabelRegistro->setText(r.Fecha);
    cmbAcceso->setCurrentText(r.Acceso);
    TextDireccion->setText(r.Direccion);
    TextTelefono->setText(r.Telefono);
    ComboLabor->setCurrentText(r.Labor);
    // The person's own photograph, found by the person and not by a name others may share.
    Picture1 = r.IdEmpleado != 0 ? r.Imagen : QImage();
    MostrarImagen(r.IdEmpleado != 0 && Picture1.isNull() ? Dao_Pw::ImagenPredeterminada() : Picture1);
}

void FrmAcceso::ElegirFila() {
    LimpiarBusquedas();
    const int fila = TablaUsuarios->row();
    if (fila <= 0) return;
    UsuarioActual = daoPw_.getPw(TablaUsuarios->TextMatrix(fila, 0).toInt());
    if (UsuarioActual.IdTercero > 0) {
        MostrarUsuario(UsuarioActual);
        btnEliminar->setEnabledBoton(true);
    }
}

void FrmAcceso::AgregarNuevo() {
    if (!permitido_ || !DerechosPantalla::Exigir({kRegistrar})) return;
    UsuarioActual.IdTercero = 0;
    UsuarioActual.IdEmpleado = 0;
    IdTerceroSeleccionado = 0;
    ModuleUtilidades::LimpiarTextos(this);
    TextBase->setText(QStringLiteral("0"));
    cmbAcceso->setCurrentIndex(std::min(1, cmbAcceso->count() - 1));
    Picture1 = QImage();
    MostrarImagen(Dao_Pw::ImagenPredeterminada());
    TextCodigo->setText(QString::number(daoPw_.NuevoIdempleado()));
    btnModificar->setCaption(kGrabar);

    TextCedula->CargarConsulta(DAO_Terceros::ListaDomunentoSql(true, 5));
    TextCedula->setColumnaFiltro(1);
    TextCedula->setNumeroResultados(5);
    TextCedula->setColWidth(0, 1);
    TextCedula->Limpiar();
    TextCedula->setText(QString());
    TextNombre->CargarConsulta(DAO_Terceros::ListaNombreSql(false, 5));
    TextNombre->setColumnaFiltro(2);
    TextNombre->setNumeroResultados(5);
    TextNombre->setColWidth(0, 1);
    TextNombre->Limpiar();
    TextNombre->setText(QString());

    Command10->setEnabled(true);
    btnModificar->setEnabledBoton(true);
    btnEliminar->setEnabledBoton(false);
    TextCedula->TextBuscar->setFocus();
    UsuarioActual.Nombre.clear();
    UsuarioActual.Telefono.clear();
    UsuarioActual.Direccion.clear();
    UsuarioActual.Imagen = QImage();
}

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
    r.Acceso = QStringLiteral("MESERO");
    r.Base = 0;
    MostrarUsuario(r);
    TextCodigo->setText(QString::number(daoPw_.NuevoIdempleado()));
}

void FrmAcceso::ElegirNombre(const QStringList& valores) {
    LimpiarBusquedas();
    const RegTercero t = daoTerceros_.getTercero(valores.value(0).toInt());
    IdTerceroSeleccionado = t.IdTercero;
    UsuarioActual.IdTercero = t.IdTercero;
    UsuarioActual.Documento = t.IdDocumento;
    UsuarioActual.Nombre = t.Nombre;
    UsuarioActual.Direccion = t.Direccion;
    UsuarioActual.Telefono = t.Telefono1;
    const QStringList partes = t.Nombre.split(u' ');
    UsuarioActual.Nick = partes.size() < 2 ? partes.value(0) : partes[0] + u' ' + partes[1];
    UsuarioActual.Acceso = QStringLiteral("MESERO");
    UsuarioActual.Base = 0;
    UsuarioActual.Imagen = QImage();
    MostrarUsuario(UsuarioActual);
    TextCodigo->setText(QString::number(daoPw_.NuevoIdempleado()));
    LimpiarBusquedas();
}

void FrmAcceso::Guardar() {
    if (btnModificar->Caption() == kGrabar) GuardarNuevo();
    else GuardarModificacion();
    TextCedula->Limpiar();
}

bool FrmAcceso::LeerCodigo(int* numero) const {
    bool ok = false;
    *numero = TextCodigo->text().trimmed().toInt(&ok);
    // The login reads three digits: other numbers could never log in.
    return ok && *numero >= 1 && *numero <= 999;
}

void FrmAcceso::GuardarNuevo() {
    if (!permitido_ || !DerechosPantalla::Exigir({kRegistrar})) return;
    const QString tituloDatos = QStringLiteral("Registro de Informacion");
    // Names and documents are kept trimmed, as every other table holds them.
    const QString nombre = TextNombre->Text().trimmed();
    const QString documento = TextCedula->Text().trimmed();
    if (nombre.isEmpty()) {
        Mensaje(QStringLiteral("Es necesario especificar un Nombre"), false, tituloDatos);
        TextNombre->TextBuscar->setFocus();
        return;
    }
    if (documento.isEmpty()) {
        Mensaje(QStringLiteral("Es necesario especificar un Numero de Identificación"), false, tituloDatos);
        TextCedula->TextBuscar->setFocus();
        return;
    }
    if (TextNick->text().isEmpty()) {
        Mensaje(QStringLiteral("Es necesario especificar un Nombre"), false, tituloDatos);
        TextNick->setFocus();
        return;
    }
    // The number is checked against the person being registered, so a number of someone
    // else is refused whatever row was chosen before.
    int numero = 0;
    if (!LeerCodigo(&numero) || !daoPw_.ValidaIdEmpleado(IdTerceroSeleccionado, numero)) {
        Mensaje(QStringLiteral("codigo para el registro no valido"), true, QStringLiteral("Error en los Datos"));
        TextCodigo->setFocus();
        return;
    }
    // One person, one user: a third party that already has a user row is not added again.
    if (IdTerceroSeleccionado > 0 && daoPw_.getPw(IdTerceroSeleccionado).IdTercero == IdTerceroSeleccionado) {
        Mensaje(QStringLiteral("Esta persona ya está registrada en el personal"), true, QStringLiteral("Error en los Datos"));
        TextCedula->TextBuscar->setFocus();
        return;
    }
    UsuarioActual.IdTercero = IdTerceroSeleccionado;
    UsuarioActual.Nombre = nombre;
    UsuarioActual.Documento = documento;
    UsuarioActual.IdEmpleado = numero;
    UsuarioActual.Nick = TextNick->text();
    UsuarioActual.Direccion = TextDireccion->text();
    UsuarioActual.Telefono = TextTelefono->text();
    UsuarioActual.Labor = ComboLabor->currentText();
    double base = 0;
    UsuarioActual.Base = controles::LeerNumeroRegional(TextBase->text(), &base) ? static_cast<double>(controles::RedondearPar(base)) : 0;
    UsuarioActual.Fecha = LabelRegistro->text();
    UsuarioActual.Acceso = cmbAcceso->currentText();
    if (daoPw_.NuevoUsuario(UsuarioActual, Picture1) > 0) {
        Mensaje(QStringLiteral("Datos Correctamente Almacenados"), false, QStringLiteral("Confirmacion de Registro"));
        CargarUsuarios();
    } else {
        Mensaje(QStringLiteral("Error en el registro"), true, QStringLiteral("Error en los Datos"));
    }
}

void FrmAcceso::GuardarModificacion() {
    if (!permitido_ || !DerechosPantalla::Exigir({kModificarAccesos, kRegistrar})) return;
    int numero = 0;
    if (!LeerCodigo(&numero) || !daoPw_.ValidaIdEmpleado(UsuarioActual.IdTercero, numero)) {
        Mensaje(QStringLiteral("codigo para el registro no valido"), true, QStringLiteral("Error en los Datos"));
        TextCodigo->setFocus();
        return;
    }
    UsuarioActual.Nombre = TextNombre->Text();
    UsuarioActual.Documento = TextCedula->Text();
    // The stored place stays; the fixed text only fills a place never set.
    const QString lugar = daoPw_.getPw(UsuarioActual.IdTercero).Lugar;
    UsuarioActual.Lugar = lugar.trimmed().isEmpty() ? QStringLiteral("Soluciones Tessmar") : lugar;
    UsuarioActual.Nick = TextNick->text();
    double base = 0;
    UsuarioActual.Base = controles::LeerNumeroRegional(TextBase->text(), &base) ? base : 0;
    UsuarioActual.Fecha = LabelRegistro->text();
    UsuarioActual.Acceso = cmbAcceso->currentText();
    UsuarioActual.IdEmpleado = numero;
    UsuarioActual.Telefono = TextTelefono->text();
    UsuarioActual.Direccion = TextDireccion->text();
    UsuarioActual.Labor = ComboLabor->currentText();
    if (daoPw_.ModificarUsuario(UsuarioActual, Picture1)) {
        Mensaje(QStringLiteral("Datos Correctamente Almacenados"), false, QStringLiteral("Confirmacion de Registro"));
        CargarUsuarios();
    } else {
        Mensaje(QStringLiteral("Error en el registro"), true, QStringLiteral("Error en los Datos"));
    }
}

void FrmAcceso::EliminarRegistro() {
    if (!permitido_ || !DerechosPantalla::Exigir({kEliminar})) return;
    if (ModuleMsg::MsgCaja(QStringLiteral("¿Esta seguro que desea elimiar el registro?"), IconoMensaje::Ninguno,
                           BotonesMensaje::SiNo, Estado().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    // The person shown is removed, whatever number was typed in the box since.
    daoPw_.EliminarUsuario(UsuarioActual.IdTercero);
    CargarUsuarios();
}

void FrmAcceso::InicializarClave() {
    if (!permitido_ || !DerechosPantalla::Exigir({kModificarAccesos})) return;
    if (UsuarioActual.IdTercero <= 0) {
        Mensaje(QStringLiteral("Asignacion de Clave incorrecta"), true, QStringLiteral("Error en el Regisgtro"));
        return;
    }
    // The initial key is known to every user: resetting someone's key is confirmed first.
    if (ModuleMsg::MsgCaja(QStringLiteral("¿Esta seguro que desea inicializar la clave de %1?").arg(UsuarioActual.Nombre.trimmed()),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, Estado().NombreEstablecimiento) !=
        RespuestaMensaje::Si)
        return;
    if (daoPw_.InicializarClave(UsuarioActual.IdTercero))
        Mensaje(QStringLiteral("Asignacion de Clave correcta"), false, QStringLiteral("Comprobacion de datos"));
    else
        Mensaje(QStringLiteral("Asignacion de Clave incorrecta"), true, QStringLiteral("Error en el Regisgtro"));
}

void FrmAcceso::CargarImagen() {
    const QString archivo = ElegirArchivo ? ElegirArchivo() : QString();
    if (archivo.isEmpty()) return;
    const QImage imagen(archivo);
    if (imagen.isNull()) {
        ModuleMsg::MsgCaja(QStringLiteral("El archivo elegido no es una imagen"), IconoMensaje::Advertencia);
        return;
    }
    Picture1 = imagen;
    MostrarImagen(imagen);
}
