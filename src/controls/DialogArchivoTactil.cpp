/*
 * Lets the user walk through folders by tapping and ends with one path: a file to open, a file to
 * save or a folder. The static functions build the dialog on the stack, run it modally and hand
 * back the accepted path or an empty string. Entering a folder refills the list and records where
 * the user is; a tap then either enters another folder or copies a file name into the name field.
 * Accepting joins folder and name, checks them for the mode in use, and stores the result just
 * before closing.
 */
#include "DialogArchivoTactil.h"
#include "EntradaTactil.h"

#include "base/ModuleMsg.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAltoFilaArchivo = 44;  // a row a finger can tap
// Marks a row as folder or file; the bare name sits in Qt::UserRole, so this role must differ from
// it.
constexpr int kRolCarpetaArchivo = Qt::UserRole + 1;

QPushButton* BotonArchivoTactil(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumSize(120, kAltoFilaArchivo);
    return b;
}

} // namespace

DialogArchivoTactil::DialogArchivoTactil(Modo modo, const QString& titulo, const QString& carpeta, const QStringList& filtros,
                                         QWidget* parent)
    : QDialog(parent), modo_(modo), filtros_(filtros) {
    setObjectName(QStringLiteral("DialogArchivoTactil"));
    setWindowTitle(titulo);
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
    lblCarpeta_ = new QLabel(this);
    lblCarpeta_->setObjectName(QStringLiteral("lblCarpeta"));
    lblCarpeta_->setWordWrap(true);
    auto* subir = BotonArchivoTactil(QStringLiteral("cmdSubir"), QStringLiteral("Subir"), this);
    auto* documentos = BotonArchivoTactil(QStringLiteral("cmdInicio"), QStringLiteral("Carpeta personal"), this);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("lstArchivos"));
    lista_->setStyleSheet(QStringLiteral("QListWidget::item { min-height: %1px; }").arg(kAltoFilaArchivo));
    auto* rotulo = new QLabel(modo == Modo::Guardar ? QStringLiteral("Nombre del archivo:") : QStringLiteral("Archivo:"), this);
    txtNombre_ = new QLineEdit(this);
    txtNombre_->setObjectName(QStringLiteral("txtNombre"));
    txtNombre_->setMinimumHeight(kAltoFilaArchivo);
    rotulo->setBuddy(txtNombre_);
    // Opening takes a file from the list; only a new name is typed.
    txtNombre_->setReadOnly(modo == Modo::Abrir);
    EntradaTactil::Instalar(txtNombre_);
    const QString accion = modo == Modo::Guardar ? QStringLiteral("Guardar") : modo == Modo::Abrir ? QStringLiteral("Abrir") : QStringLiteral("Elegir carpeta");
    auto* aceptar = BotonArchivoTactil(QStringLiteral("cmdAceptar"), accion, this);
    auto* cancelar = BotonArchivoTactil(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), this);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lblCarpeta_, 1);
    arriba->addWidget(subir);
    arriba->addWidget(documentos);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(rotulo);
    nombre->addWidget(txtNombre_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(arriba);
    capas->addWidget(lista_, 1);
    capas->addLayout(nombre);
    capas->addLayout(botones);

    // A folder is chosen by going into it: there is no name to type.
    if (modo == Modo::Carpeta) {
        rotulo->hide();
        txtNombre_->hide();
    }
    connect(subir, &QPushButton::clicked, this, [this] {
        // At the root cdUp fails and the tap changes nothing.
        QDir d(carpeta_);
        if (d.cdUp()) IrA(d.absolutePath());
    });
    connect(documentos, &QPushButton::clicked, this, [this] { IrA(QDir::homePath()); });
    connect(lista_, &QListWidget::itemClicked, this, &DialogArchivoTactil::Tocada);
    connect(aceptar, &QPushButton::clicked, this, &DialogArchivoTactil::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 560);
    // A start folder that is missing, or is really a file, gives way to the home folder. This call
    // comes last because IrA writes to the label and the list.
    IrA(QFileInfo(carpeta).isDir() ? carpeta : QDir::homePath());
}

// The name field is left alone, so a name typed for saving survives a change of folder. Existence
// is not checked here; a folder that cannot be read just gives an empty list.
void DialogArchivoTactil::IrA(const QString& carpeta) {
    carpeta_ = QDir(carpeta).absolutePath();
    lblCarpeta_->setText(QStringLiteral("Carpeta: ") + QDir::toNativeSeparators(carpeta_));
    lista_->clear();
    const QDir d(carpeta_);
    for (const QFileInfo& i : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // Passing the list to the constructor appends the row and makes the list its owner. The
        // brackets are for display: a folder Fotos reads [Fotos], while its role keeps Fotos for
        // building the path.
        auto* fila = new QListWidgetItem(QStringLiteral("[%1]").arg(i.fileName()), lista_);
        fila->setData(Qt::UserRole, i.fileName());
        fila->setData(kRolCarpetaArchivo, true);
    }
    if (modo_ == Modo::Carpeta) return;
    for (const QFileInfo& i : d.entryInfoList(filtros_, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        auto* fila = new QListWidgetItem(i.fileName(), lista_);
        fila->setData(Qt::UserRole, i.fileName());
        fila->setData(kRolCarpetaArchivo, false);
    }
}

void DialogArchivoTactil::Tocada(QListWidgetItem* fila) {
    if (!fila) return;
    // The name is copied out first, because IrA clears the list and destroys this row; nothing may
    // read it after that call.
    const QString nombre = fila->data(Qt::UserRole).toString();
    if (fila->data(kRolCarpetaArchivo).toBool()) IrA(QDir(carpeta_).filePath(nombre));
    else txtNombre_->setText(nombre);
}

// Each refusal returns with the dialog still open and ruta_ untouched, so the user can correct the
// name and try again.
void DialogArchivoTactil::Aceptar() {
    if (modo_ == Modo::Carpeta) {
        ruta_ = carpeta_;
        accept();
        return;
    }
    const QString nombre = txtNombre_->text().trimmed();
    if (nombre.isEmpty()) {
        ModuleMsg::MsgAviso(modo_ == Modo::Guardar ? QStringLiteral("Escriba el nombre del archivo.") : QStringLiteral("Elija un archivo de la lista."));
        return;
    }
    // A name is a name in this folder, never a way into another one.
    if (nombre.contains(u'/') || nombre.contains(u'\\') || nombre == QLatin1String("..") || nombre == QLatin1String(".")) {
        ModuleMsg::MsgAviso(QStringLiteral("El nombre del archivo no puede contener \"/\" ni \"\\\"."));
        return;
    }
    const QString ruta = QDir(carpeta_).filePath(nombre);
    // The name may come from a folder left since: after tapping a.xlsx and going up, the path
    // points to a.xlsx in the parent, which may not exist.
    if (modo_ == Modo::Abrir && !QFileInfo(ruta).isFile()) {
        ModuleMsg::MsgAviso(QStringLiteral("El archivo %1 no existe.").arg(nombre));
        return;
    }
    if (modo_ == Modo::Guardar && QFileInfo::exists(ruta) &&
        ModuleMsg::MsgCaja(QStringLiteral("El archivo %1 ya existe.\n¿Desea reemplazarlo?").arg(nombre), IconoMensaje::Pregunta,
                           BotonesMensaje::SiNo) != RespuestaMensaje::Si)
        return;
    ruta_ = ruta;
    accept();
}

QString DialogArchivoTactil::AbrirImagen(QWidget* padre, const QString& titulo, const QString& carpeta) {
    // QDir matches these patterns without regard to case, so *.jpg also finds FOTO.JPG.
    return Abrir(padre, titulo, carpeta,
                 {QStringLiteral("*.bmp"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.png")});
}

QString DialogArchivoTactil::Abrir(QWidget* padre, const QString& titulo, const QString& carpeta, const QStringList& filtros) {
    DialogArchivoTactil d(Modo::Abrir, titulo, carpeta, filtros, padre);
    return d.exec() == QDialog::Accepted ? d.Ruta() : QString();
}

QString DialogArchivoTactil::Guardar(QWidget* padre, const QString& titulo, const QString& carpeta, const QStringList& filtros,
                                     const QString& nombre) {
    DialogArchivoTactil d(Modo::Guardar, titulo, carpeta, filtros, padre);
    // A suggestion the user can edit; it goes through the same checks in Aceptar as a typed name.
    d.txtNombre_->setText(nombre);
    return d.exec() == QDialog::Accepted ? d.Ruta() : QString();
}

QString DialogArchivoTactil::Carpeta(QWidget* padre, const QString& titulo, const QString& carpeta) {
    // The empty filter list is never read, since IrA stops after the folders in this mode.
    DialogArchivoTactil d(Modo::Carpeta, titulo, carpeta, {}, padre);
    return d.exec() == QDialog::Accepted ? d.Ruta() : QString();
}
