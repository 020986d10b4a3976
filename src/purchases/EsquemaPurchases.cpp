/*
 * Builds the schema description of the purchases module, one table with its columns and the
 * statements that create its indexes, and returns it by value to the caller.
 */
#include "EsquemaPurchases.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaPurchases() {
    const auto T = TipoColumna::Texto;
    const auto R = TipoColumna::Real;
    ModuloEsquema m;
    m.nombre = QStringLiteral("purchases");
    // The day journal: purchases, expenses, cash transfers, account payments and sales
    // discounts of the open working day. Several subsystems write it; the day closing
    // copies it into the history and empties it.
    TablaEsquema t;
    t.nombre = QStringLiteral("ComanCyG");
    // Each entry gives a column's name, type and default. The amounts and quantities start at 0,
    // while IDPRODUCTO and CODIGO, numeric too, are left with an empty default.
    t.columnas = {
        {QStringLiteral("IDCOMANDA"), TipoColumna::Clave, {}},
        {QStringLiteral("IDMESA"), T, {}},
        {QStringLiteral("NOMBREPRODUCTO"), T, {}},
        {QStringLiteral("CANTIDAD"), R, QStringLiteral("0")},
        {QStringLiteral("MEDIDA"), T, {}},
        {QStringLiteral("VALOR"), R, QStringLiteral("0")},
        {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
        {QStringLiteral("HORA"), TipoColumna::Hora, {}},
        {QStringLiteral("MESERO"), T, {}},
        {QStringLiteral("ESPECIE"), T, {}},
        {QStringLiteral("ESTADO"), T, {}},
        {QStringLiteral("IDFACTURA"), T, {}},
        {QStringLiteral("CONCEPTO"), T, {}},
        {QStringLiteral("OK"), T, {}},
        {QStringLiteral("IDPRODUCTO"), R, {}},
        {QStringLiteral("DETALLE"), T, {}},
        {QStringLiteral("IMP"), R, QStringLiteral("0")},
        {QStringLiteral("IMPX"), T, {}},
        {QStringLiteral("IMPVR"), R, QStringLiteral("0")},
        {QStringLiteral("CANTIDADREGISTRO"), R, QStringLiteral("0")},
        {QStringLiteral("MEDIDAREGISTRO"), T, {}},
        {QStringLiteral("CODIGOC"), T, {}},
        {QStringLiteral("CODIGOAB"), T, {}},
        {QStringLiteral("TERCERO"), T, {}},
        {QStringLiteral("CODIGO"), TipoColumna::Entero, {}},
        {QStringLiteral("USUARIO"), T, {}},
    };
    // IF NOT EXISTS lets these statements run again on a database that already has the indexes.
    // They hold the table and column names as plain text, so a rename above has to be repeated
    // here.
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS ComanCyG_IDFACTURA ON ComanCyG (IDFACTURA)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS ComanCyG_CONCEPTO ON ComanCyG (CONCEPTO)")};
    // The table is moved in, so t is not to be read after this.
    m.tablas.push_back(std::move(t));
    return m;
}
