// The one database connection of the station.
#pragma once
#include <memory>

class clsConnAdmin;

// The one connection of the station. Throws when none was installed.
clsConnAdmin& ConexionBD();
bool HayConexionBD();
void InstalarConexionBD(std::shared_ptr<clsConnAdmin> conexion);
