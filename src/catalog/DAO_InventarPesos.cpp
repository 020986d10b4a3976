// The measure (PORCION) of the legacy item list, one item at a time.
#include "DAO_Inventar.h"

#include "base/ErrorAviso.h"
#include "base/clsConnAdmin.h"

using plataforma::Recordset;

Recordset DAO_Inventar::ListaPesosMedidas() {
    return c().Query(QStringLiteral("SELECT NOMBRE, PORCION FROM INVENTAR WHERE TIPO IS NOT NULL "
                                    "AND UPPER(TIPO) NOT IN ('GASTOS', 'ASEO') ORDER BY IDRG"));
}

void DAO_Inventar::setPorcion(const QString& nombre, const QString& porcion) {
    // Items may share a name: the oldest of them takes the measure, as the list shows it first.
    if (c().Ejecutar(QStringLiteral("UPDATE INVENTAR SET PORCION = ? WHERE IDRG = (SELECT MIN(IDRG) FROM INVENTAR WHERE NOMBRE = ?)"),
                     porcion, nombre) == 0)
        throw ErrorAviso(QStringLiteral("El insumo %1 ya no existe: no se guardó su medida.").arg(nombre));
}
