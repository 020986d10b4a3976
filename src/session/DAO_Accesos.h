// Access profiles (ACCESOS), function rights (FUNCIONES) and their grants ("Acceso-Funcion").
#pragma once
#include "clsUsuario.h"

#include <QStringList>
#include <vector>

class DAO_Accesos {
public:
    // Adds the profile in capitals; false when a profile of that name already exists or the insert fails.
    bool crearAcceso(const QString& acceso);
    // Replaces the profile's grants by the given functions, all or nothing.
    bool registrar(const std::vector<clsFuncion>& lista, const QString& acceso);
    ColeccionFunciones getListaFunciones(const QString& acceso);
    ColeccionEntidades getListaEntidades(const QString& acceso);
    QStringList getAccesos();
    bool existeAcceso(const QString& acceso);
};
