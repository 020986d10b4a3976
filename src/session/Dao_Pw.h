// The users table PW: login by personal key, users of the staff register and their lists.
#pragma once
#include "clsUsuario.h"

#include "platform/Recordset.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

class ListasPersonas;

struct RegUsuario {
    int IdTercero = 0;
    int IdEmpleado = 0;
    QString Nombre, Documento, Pw, Nick, Acceso, Labor, Lugar, Fecha;
    double Base = 0;
    QImage Imagen;
    QString Telefono, Direccion;
};

class Dao_Pw {
public:
    // The typed login text: the 3-digit employee number followed by the personal key. A user
    // whose Nombre is empty when nobody matches. A number that several rows share matches
    // nobody; a right key typed for it throws an ErrorAviso saying so (here and in the two
    // members below).
    clsUsuario getUsuarioClave(const QString& Clave);
    // The same check for approvals (cash hand-over): an empty record when nobody matches or
    // the user must still change the key. Approval keys go through the login's wait for the
    // number (IntentosClave): while it lasts no key is checked, the record is empty and
    // `espera` gets the seconds left (0 otherwise); a miss counts, a right key clears the count.
    RegUsuario ValidarClave(const QString& texto, int* espera = nullptr);
    // getUsuarioClave for a key typed to authorise something, through the same wait; like
    // ValidarClave, nobody who must still change the key authorises anything.
    clsUsuario AutorizarClave(const QString& texto, int* espera = nullptr);
    // An empty record when nobody matches; a database error reaches the caller.
    RegUsuario getPw(int idtercero);
    RegUsuario getUsuarioNombre(const QString& nombre);
    void getImagen(const QString& nombre, QImage& imagen);
    // The photograph of the person with that document and name; the default picture when
    // there is none, it cannot be read, or the database fails (outside a transaction).
    void getImagenDocumento(const QString& documento, const QString& nombre, QImage& imagen);

    // Creates the third party when needed (keeping what it already holds) and the user row with
    // the initial key, flagged to be changed; returns the user's idtercero (> 0 on success), 0
    // when that third party already has a user row (one person, one user) or another row holds
    // the number.
    int NuevoUsuario(RegUsuario& r, const QImage& foto);
    // Changes the user of r.IdTercero; false when that person has no user row or the number
    // would move onto another row's.
    bool ModificarUsuario(const RegUsuario& r, const QImage& foto);
    // The lowest free number from 101 to 999; 0 when every number is taken.
    int NuevoIdempleado();
    bool ValidaIdEmpleado(int idtercero, int IdEmpleado);
    // Back to the initial key, flagged so the user must change it at the next login. False when
    // the person has no user row; a refused write reaches the caller.
    bool InicializarClave(int idtercero);
    // Stores a key the person chose (key change screen), which clears that flag; false when
    // the person has no user row.
    bool CambiarClave(int idtercero, const QString& clave);
    void Eliminar(int IdEmpleado);
    // 101 whenever the users table can be read.
    int NuevoIdMesero();
    // Removes the user rows of one person (the third party stays), announcing each; false when
    // the person has none.
    bool EliminarUsuario(int idtercero);

    // Lists. Texts are matched literally (their % and _ are no wildcards). A database error
    // reaches the caller: an unreadable list is never shown as an empty one.
    //
    // Nombre and tipo ("PROVEEDOR" for suppliers, "FUNCIONARIO" for everyone else) of the
    // people whose name contains the text.
    plataforma::Recordset UsuariosFiltro(const QString& texto);
    // The rows of that name, without the key.
    plataforma::Recordset propieadadesUsuario(const QString& nombreUsuario);
    QStringList ListaTerceros(const QString& Nombre, const QString& cargo);
    // IDTERCERO, NOMBRE, DOCUMENTO and ACCION of the people whose name contains the text or
    // whose document matches the pattern (its * and ? are wildcards, all else literal).
    plataforma::Recordset ConsultarUsuariosNombreDocumento(const QString& nombre, const QString& documento);
    // The employee numbers in use, as decimal text.
    QStringList ListaTercerosCodigo();
    // codigo, Nombre and acceso of the staff (neither customers nor suppliers) by number.
    plataforma::Recordset ListaTercerosAcceso();
    // Names of the third parties whose name contains the text, zero-based;
    // DocumentosTerceros() gets their documents at the same positions. The role is not used.
    QStringList ListaTercerosIII(const QString& Nombre, const QString& cargo = {});
    // Names of the staff, alphabetically, on the first row.
    plataforma::Recordset Usuarios();
    std::vector<clsUsuario> getEmpleadosLabor(const QString& labores);
    QStringList getLabores();
    // The jobs the staff register offers: the usual ones, then any other job in use.
    QStringList LaboresOfrecidas();
    std::vector<RegUsuario> ListaTercerosDetalle(const QString& Nombre, const QString& acceso);

    // The configured initial key ("Clave Inicial", "0735" unless set).
    static QString ClaveInicial();
    static constexpr const char* kClaveInicialPredeterminada = "0735";
    static QImage ImagenPredeterminada();

private:
    static bool EsperaAprobacion(const QString& texto, int* espera);
};


// The documents of the last ListaTercerosIII, in step with its names.
QStringList& DocumentosTerceros();

// The people lists base's loaders ask for (utilidades), answered from PW; the program
// installs them at start-up.
std::shared_ptr<ListasPersonas> ListasPersonasDePw();
