// A user and its rights: functions and entities resolved once at login.
#pragma once
#include <QImage>
#include <QString>
#include <map>
#include <memory>

struct clsFuncion {
    bool habilitado = false;
    int id = 0;
    QString entidad;
    QString Funcion;
    QString acceso;
};

// Keys ignore letter case, as rights are tested by name.
struct MenorSinMayusculas {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};
using ColeccionFunciones = std::map<QString, clsFuncion, MenorSinMayusculas>;
using ColeccionEntidades = std::map<QString, bool, MenorSinMayusculas>;
// Made once, in clsUsuario.cpp, rather than in every file that touches a user's rights.
extern template class std::map<QString, clsFuncion, MenorSinMayusculas>;
extern template class std::map<QString, bool, MenorSinMayusculas>;

class clsAccesoUsuario {
public:
    ColeccionFunciones Funciones;
    ColeccionEntidades Entidades;
    void addFuncion(const clsFuncion& f) { Funciones[f.Funcion] = f; }
    void clearAccesos() { Funciones.clear(); Entidades.clear(); }
    // The granted flag of a function; false when the name is not among the active functions.
    bool Habilitada(const QString& funcion) const;
};

class clsUsuario {
public:
    // Defined where the class is, not again in every file that copies a user.
    clsUsuario();
    clsUsuario(const clsUsuario&);
    clsUsuario(clsUsuario&&) noexcept;
    clsUsuario& operator=(const clsUsuario&);
    clsUsuario& operator=(clsUsuario&&) noexcept;
    ~clsUsuario();

    QString Nombre() const { return nombre_.trimmed(); }
    void Nombre(const QString& n) { nombre_ = n.trimmed(); }
    int id = 0;
    int IdEmpleado = 0;
    QString Documento() const { return documento_.trimmed(); }
    void Documento(const QString& d) { documento_ = d; }
    QString nick;
    QString labor;
    QString Direccion, Telefono;
    QImage Imagen;
    bool tieneImagen = false;
    clsAccesoUsuario acceso;
    // The profile name of the user's row (read-only for the screens that compare roles).
    QString perfil;
    // True when the user's row is flagged (new user, or key reset) and the key must be changed first.
    bool DebeCambiarClave = false;
    // The rights' change counter when the rights above were read from the database; -1 when
    // they were not read from it (they are then kept as given).
    long long versionDerechos = -1;

    // Rights of the session user, whatever user object they are asked on; false on any doubt.
    bool FuncionActiva(const QString& Funcion) const;
    bool EntidadActiva(const QString& entidad) const;

private:
    QString nombre_, documento_;
};

// The session user; an empty user before the first login and after a log-out.
clsUsuario& UsuarioSesion();
void EstablecerUsuarioSesion(const clsUsuario& u);
void CerrarUsuarioSesion();

// Lets the lower folders ask for the session user's nick and rights.
void InstalarSesionEnBase();
