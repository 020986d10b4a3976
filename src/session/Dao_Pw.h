// The users table PW: login by personal key, users of the staff register and their lists.
#pragma once
#include "clsUsuario.h"

#include "platform/Recordset.h"

#include <QImage>
#include <QStringList>
#include <vector>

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
    // nobody; a right key typed for it shows a warning saying so (call outside a write
    // transaction).
    clsUsuario getUsuarioClave(const QString& Clave);
    // The same check for approvals (cash hand-over): an empty record when nobody matches or
    // the user must still change the key.
    RegUsuario ValidarClave(const QString& texto);
    RegUsuario getPw(int idtercero);
    RegUsuario getUsuarioNombre(const QString& nombre);
    void getImagen(const QString& nombre, QImage& imagen);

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
    // Back to the initial key, flagged so the user must change it at the next login.
    bool InicializarClave(int idtercero);
    // Stores a key the person chose (key change screen), which clears that flag; false when
    // the person has no user row.
    bool CambiarClave(int idtercero, const QString& clave);
    void Eliminar(int IdEmpleado);
    // Removes the user rows of one person (the third party stays), announcing each; false when
    // the person has none.
    bool EliminarUsuario(int idtercero);

    // Lists
    plataforma::Recordset UsuariosFiltro(const QString& texto);
    QStringList ListaTerceros(const QString& Nombre, const QString& cargo);  // one-based: element 0 empty
    std::vector<clsUsuario> getEmpleadosLabor(const QString& labores);
    QStringList getLabores();
    std::vector<RegUsuario> ListaTercerosDetalle(const QString& Nombre, const QString& acceso);

    // The configured initial key ("Clave Inicial", "0735" unless set).
    static QString ClaveInicial();
    static constexpr const char* kClaveInicialPredeterminada = "0735";
    static QImage ImagenPredeterminada();
};

// "%texto%" for LIKE ? ESCAPE '\', with the typed % and _ taken literally.
QString PatronContiene(const QString& texto);
