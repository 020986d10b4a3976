/*
 * Builds the SQL that inserts a row and hands copies of rows to the outbox for the central server.
 * InsertarEncolar takes the key from its own INSERT and passes it to EncolarFilas, which reads the
 * row back as stored, database defaults included. Insert and queuing sit between the opening and
 * the confirmation of one UnidadDelDia.
 */
#include "EscrituraFilas.h"

#include "base/DAO_Comunicaciones.h"
#include "base/Reloj.h"
#include "base/SesionUsuarioBase.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"

#include <QStringList>

namespace EscrituraFilas {

// Table, key and column names become SQL text and must be plain identifiers; the values are bound
// in the order of campos.
long long InsertarEncolar(clsConnAdmin& c, const QString& tabla, const QString& clave, const Campos& campos,
                          int tablaSalida) {
    QStringList nombres, marcas;
    QVariantList valores;
    for (const auto& [nombre, valor] : campos) {
        nombres << nombre;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // A row of the day: the day is checked and a lost reply answered, alone or in the caller's unit.
    UnidadDelDia unidad(c);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                            .arg(tabla, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")), clave);
    const long long id = c.QueryLista(sql, valores).Entero(clave);
    EncolarFilas(c, tabla, clave, clave + QStringLiteral(" = ?"), {id}, tablaSalida, QStringLiteral("A"));
    unidad.confirmar();
    return id;
}

// Rows are read from the table itself, so they must still exist when this runs, whatever the
// operation letter.
void EncolarFilas(clsConnAdmin& c, const QString& tabla, const QString& clave, const QString& condicion,
                  const QVariantList& parametros, int tablaSalida, const QString& funcion) {
    auto rs = c.QueryLista(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(tabla, condicion, clave), parametros);
    DAO_Comunicaciones salida(c);
    for (; !rs.Eof(); rs.MoveNext()) salida.setRegistro(rs, tablaSalida, funcion, DAO_Comunicaciones::ServidorCentral());
}

QString HoraActual() { return Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")); }
QString UsuarioActual() { return SesionUsuario().Nombre(); }

} // namespace EscrituraFilas
