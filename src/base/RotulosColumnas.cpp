// The one table of column captions of the grids.
#include "RotulosColumnas.h"

#include <QHash>

namespace RotulosColumnas {

namespace {

// The table is built on the first call and only read afterwards. Rotulo() looks a name up trimmed
// and in upper case, so a key with a small letter or an outer space would never be found. Several
// keys may share a caption (VALOR and VR both give "Valor"), so a caption can't be turned back
// into its column. A key entered twice compiles without complaint and the later entry wins. No key
// here is the upper case of another entry's differing caption: adding MESA with other words would
// change a "Mesa" that passes through again.
const QHash<QString, QString>& Tabla() {
    // Keys in upper case: columns are named in several spellings across tables and queries.
    static const QHash<QString, QString> t{
        {QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("Producto")},
        {QStringLiteral("PRODUCTO"), QStringLiteral("Producto")},
        {QStringLiteral("IDPRODUCTO"), QStringLiteral("Cód. producto")},
        {QStringLiteral("CODPRODUCTO"), QStringLiteral("Cód. producto")},
        {QStringLiteral("CODIGOAB"), QStringLiteral("Código")},
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("CODIGOBARRAS"), QStringLiteral("Código de barras")},
        {QStringLiteral("CODINSUMO"), QStringLiteral("Cód. insumo")},
        {QStringLiteral("IDINSUMO"), QStringLiteral("Cód. insumo")},
        {QStringLiteral("INSUMO"), QStringLiteral("Insumo")},
        {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")},
        {QStringLiteral("NOMBREGRUPO"), QStringLiteral("Grupo")},
        {QStringLiteral("CATEGORIA"), QStringLiteral("Categoría")},
        {QStringLiteral("NEGOCIO"), QStringLiteral("Área")},
        {QStringLiteral("AREA"), QStringLiteral("Área")},
        {QStringLiteral("CANTIDAD"), QStringLiteral("Cantidad")},
        {QStringLiteral("CANTIDADMEDIDA"), QStringLiteral("Cantidad")},
        {QStringLiteral("MEDIDA"), QStringLiteral("Medida")},
        {QStringLiteral("UNIDAD"), QStringLiteral("Unidad")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
        {QStringLiteral("VR"), QStringLiteral("Valor")},
        {QStringLiteral("PRECIOUNIDAD"), QStringLiteral("Precio")},
        {QStringLiteral("PRECIO"), QStringLiteral("Precio")},
        {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal")},
        {QStringLiteral("TOTAL"), QStringLiteral("Total")},
        {QStringLiteral("SALDO"), QStringLiteral("Saldo")},
        {QStringLiteral("COSTO"), QStringLiteral("Costo")},
        {QStringLiteral("COSTOP"), QStringLiteral("Costo promedio")},
        {QStringLiteral("COSTOPEPS"), QStringLiteral("Costo PEPS")},
        {QStringLiteral("COSTOUEPS"), QStringLiteral("Costo UEPS")},
        {QStringLiteral("COSTOESTIMADO"), QStringLiteral("Costo estimado")},
        {QStringLiteral("IMPVR"), QStringLiteral("Vr. impuesto")},
        {QStringLiteral("VALORIMPUESTO"), QStringLiteral("Vr. impuesto")},
        {QStringLiteral("IMPX"), QStringLiteral("Tipo impuesto")},
        {QStringLiteral("NOMBREIMPUESTO"), QStringLiteral("Impuesto")},
        {QStringLiteral("PIMPUESTO"), QStringLiteral("% impuesto")},
        {QStringLiteral("BIMP"), QStringLiteral("Base")},
        {QStringLiteral("DESCUENTO"), QStringLiteral("Descuento")},
        {QStringLiteral("FECHA"), QStringLiteral("Fecha")},
        {QStringLiteral("FECHAPAGO"), QStringLiteral("Fecha de pago")},
        {QStringLiteral("HORA"), QStringLiteral("Hora")},
        {QStringLiteral("HORACORREC"), QStringLiteral("Hora corrección")},
        {QStringLiteral("ESTADO"), QStringLiteral("Estado")},
        {QStringLiteral("ESPECIE"), QStringLiteral("Forma de pago")},
        {QStringLiteral("CONCEPTO"), QStringLiteral("Concepto")},
        {QStringLiteral("DETALLE"), QStringLiteral("Detalle")},
        {QStringLiteral("DETALLE1"), QStringLiteral("Detalle 1")},
        {QStringLiteral("DETALLE2"), QStringLiteral("Detalle 2")},
        {QStringLiteral("COMENTARIOS"), QStringLiteral("Comentarios")},
        {QStringLiteral("IDMESA"), QStringLiteral("Mesa")},
        {QStringLiteral("IDCOMANDA"), QStringLiteral("Comanda")},
        {QStringLiteral("IDFACTURA"), QStringLiteral("Factura")},
        {QStringLiteral("MESERO"), QStringLiteral("Mesero")},
        {QStringLiteral("NICK"), QStringLiteral("Usuario")},
        {QStringLiteral("USUARIO"), QStringLiteral("Usuario")},
        {QStringLiteral("EMPLEADO"), QStringLiteral("Empleado")},
        {QStringLiteral("IDEMPLEADO"), QStringLiteral("Cód. empleado")},
        {QStringLiteral("RESPONSABLE"), QStringLiteral("Responsable")},
        {QStringLiteral("TERCERO"), QStringLiteral("Tercero")},
        {QStringLiteral("IDTERCERO"), QStringLiteral("Cód. tercero")},
        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente")},
        {QStringLiteral("IDCLIENTE"), QStringLiteral("Cód. cliente")},
        {QStringLiteral("PROVEEDOR"), QStringLiteral("Proveedor")},
        {QStringLiteral("DIRECCION"), QStringLiteral("Dirección")},
        {QStringLiteral("TELEFONO"), QStringLiteral("Teléfono")},
        {QStringLiteral("TELEFONO1"), QStringLiteral("Teléfono 1")},
        {QStringLiteral("TELEFONO2"), QStringLiteral("Teléfono 2")},
        {QStringLiteral("CIUDAD"), QStringLiteral("Ciudad")},
        {QStringLiteral("NOMBREMUNICIPIO"), QStringLiteral("Municipio")},
        {QStringLiteral("NOMBREDPTO"), QStringLiteral("Departamento")},
        {QStringLiteral("MAIL"), QStringLiteral("Correo")},
        {QStringLiteral("PREFERENCIA"), QStringLiteral("Preferencia")},
        {QStringLiteral("ACOMPANAMIENTO"), QStringLiteral("Acompañamiento")},
        {QStringLiteral("STOCK"), QStringLiteral("Existencia")},
        {QStringLiteral("STOCKMIN"), QStringLiteral("Existencia mínima")},
        {QStringLiteral("STOCKMAX"), QStringLiteral("Existencia máxima")},
        {QStringLiteral("PESOUNIDAD"), QStringLiteral("Peso por unidad")},
        {QStringLiteral("PORCION"), QStringLiteral("Porción")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("NUMERO"), QStringLiteral("Número")},
        {QStringLiteral("ITEM"), QStringLiteral("Ítem")},
        {QStringLiteral("LOTE"), QStringLiteral("Lote")},
        {QStringLiteral("ZONA"), QStringLiteral("Zona")},
    };
    // The reference stays valid until the program ends, because the table is a static of this
    // function; callers read it without copying the hash, and being const it can't gain entries
    // from a lookup.
    return t;
}

} // namespace

// The whole name must match a key once trimmed and put in upper case: " nombreProducto " becomes
// NOMBREPRODUCTO and gives "Producto", while a qualified name such as "c.VALOR" matches nothing.
// toUpper() does not follow the system's locale, so "idmesa" finds IDMESA on every station.
// Accents count: "Código" becomes "CÓDIGO", which is no key, and so stays as it is. A pivoted
// value spelled like a key is treated as the column: "lote" shows as "Lote".
QString Rotulo(const QString& nombreColumna) {
    // The fallback is the name as it was given, not its trimmed upper-case form, so a date or a
    // product used as a heading keeps its own spelling and an empty name stays empty. value()
    // hands back this default without adding it to the table, which operator[] on a hash that can
    // change would do.
    return Tabla().value(nombreColumna.trimmed().toUpper(), nombreColumna);
}

} // namespace RotulosColumnas
