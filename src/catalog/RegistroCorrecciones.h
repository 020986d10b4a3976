// The audit log of corrections belongs to the order data, which sits above the catalogue:
// the catalogue writes its audit rows through this interface, which the order data implements
// and the program installs at start-up. Without one installed no audit row is written.
#pragma once
#include <QString>
#include <memory>

class clsConnAdmin;

class RegistroCorrecciones {
public:
    virtual ~RegistroCorrecciones() = default;
    // One row of the log (DAO_Correcciones::registrar), written on `conexion` so that it
    // belongs to the writer's transaction: Tabla goes to ESTADO.
    virtual void registrar(clsConnAdmin& conexion, const QString& NombreProducto, const QString& Concepto,
                           const QString& Tabla, double cantidad, const QString& IdFactura, const QString& idMesa) = 0;
};

void InstalarRegistroCorrecciones(std::shared_ptr<RegistroCorrecciones> registro);
// The installed log, or nullptr.
RegistroCorrecciones* RegistroCorreccionesInstalado();

namespace Catalogo {
// Writes one audit row through the installed log with IdFactura and idMesa "0".
void Auditar(clsConnAdmin& c, const QString& NombreProducto, const QString& Concepto, const QString& Tabla, double cantidad);
} // namespace Catalogo
