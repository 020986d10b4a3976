// A touch chooser of a folder and a file name, in Spanish: folders and files in rows a finger
// can tap, "Subir" to the folder above, and the name typed on the on-screen keyboard.
#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class DialogArchivoTactil : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Abrir, Guardar, Carpeta };
    // `filtros` are name patterns ("*.xlsx") of the files listed; folders are always listed.
    DialogArchivoTactil(Modo modo, const QString& titulo, const QString& carpeta, const QStringList& filtros,
                        QWidget* parent = nullptr);

    // The file chosen to open, or "" when the user cancelled.
    static QString Abrir(QWidget* padre, const QString& titulo, const QString& carpeta, const QStringList& filtros);
    // A picture to open (the kinds the screens show), or "" when cancelled.
    static QString AbrirImagen(QWidget* padre, const QString& titulo, const QString& carpeta = {});
    // The path to save to as typed (the caller adds an ending it needs), or "" when cancelled.
    // An existing file of exactly that name is replaced only once the user agrees.
    static QString Guardar(QWidget* padre, const QString& titulo, const QString& carpeta, const QStringList& filtros,
                           const QString& nombre = {});
    // The folder shown when the user taps "Elegir carpeta" (folders only, no name), or "" when
    // cancelled.
    static QString Carpeta(QWidget* padre, const QString& titulo, const QString& carpeta);

    QString Carpeta() const { return carpeta_; }
    QString Ruta() const { return ruta_; }
    void IrA(const QString& carpeta);

private:
    void Tocada(QListWidgetItem* fila);
    void Aceptar();

    Modo modo_;
    QStringList filtros_;
    QString carpeta_, ruta_;
    QLabel* lblCarpeta_;
    QListWidget* lista_;
    QLineEdit* txtNombre_;
};
