// The staff register: the list of users, one person's data, registration of a new staff member
// (a third party picked by document or by name, or a person typed in), changes, deletion and
// the reset of a person's key.
#pragma once
#include "Dao_Pw.h"
#include "DAO_Accesos.h"

#include "base/InteraccionUsuario.h"
#include "parties/DAO_Terceros.h"

#include <QImage>
#include <QWidget>
#include <functional>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextSearch;
class clasBackGround;

class FrmAcceso : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDerecho = "Modificar Empleados";
    // The menu's check before opening; the screen checks the rights of each action again.
    static bool PuedeAbrir();

    explicit FrmAcceso(QWidget* parent = nullptr);

    void LimpiarBusquedas();
    void CargarUsuarios();
    void MostrarUsuario(const RegUsuario& r);
    void GuardarNuevo();
    void GuardarModificacion();

    // What the controls do.
    void ElegirFila();
    void AgregarNuevo();
    void ElegirDocumento(const QStringList& valores);
    void ElegirNombre(const QStringList& valores);
    void Guardar();
    void EliminarRegistro();
    void InicializarClave();
    void CargarImagen();

    RegUsuario UsuarioActual;
    int IdTerceroSeleccionado = 0;
    // The photograph a save passes on; empty when the person has none.
    QImage Picture1;
    // Asks for a picture file; the file dialog unless a test puts another in its place.
    std::function<QString()> ElegirArchivo;

private:
    void MostrarImagen(const QImage& imagen);
    // A new person starts with the least-privileged profile and that job.
    void ProponerPerfil();
    // The number in TextCodigo when it is a usable employee number (1 to 999); a refusal is told
    // naming the box.
    bool LeerCodigo(int* numero);
    // The amount in TextBase by the one rule; a refusal is told naming the box.
    bool LeerBase(double* base);
    // The profile chosen from the list; false (and the user told) when none is.
    bool LeerAcceso(QString* acceso);
    void Mensaje(const QString& texto, IconoMensaje icono, const QString& titulo);
    // After a save the list is read again and the person saved stays on show.
    void MostrarGuardado(int idtercero);
    // The search lists fit their box, with rows a finger can tap.
    void PrepararBusqueda(TextSearch* caja, const QString& consulta, int columnaFiltro);

    FlexGridReport* TablaUsuarios;
    TextSearch* TextCedula;
    TextSearch* TextNombre;
    QLineEdit* TextDireccion;
    QLineEdit* TextTelefono;
    QLineEdit* TextCodigo;
    QLineEdit* TextNick;
    QLineEdit* TextBase;
    QComboBox* cmbAcceso;
    QComboBox* ComboLabor;
    QLabel* LabelRegistro;
    QLabel* Image1;
    QPushButton* CommandImagen;
    QPushButton* Command10;
    BtnGeneral* btnAdicionar;
    BtnGeneral* btnModificar;
    BtnGeneral* btnEliminar;
    BtnGeneral* ButtonCerrar;

    Dao_Pw daoPw_;
    DAO_Terceros daoTerceros_;
    DAO_Accesos daoAccesos_;
    clasBackGround* fondo_;
    bool permitido_ = false;
};
