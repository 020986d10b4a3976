// Reading, creating, changing and deleting stocked items, their codes and last counts.
#include "DAO_Inventar.h"
#include "ComunCatalogo.h"
#include "DAO_Rzs.h"
#include "EstadoCatalogo.h"
#include "RegistroCorrecciones.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConexionEstacion.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include "base/PatronLike.h"
#include "base/Reloj.h"
#include <QDate>
#include <QStringList>
#include <QString>

using plataforma::ErrorBD;
using plataforma::Recordset;

namespace {

constexpr int kTablaInsumos = 1;
constexpr int kLargoNombreInventario = 50;
// Two stations that choose the same code meet on the unique key: the later one tries the next.
constexpr int kIntentosCodigo = 50;

// Reads by column name, as its caller selects every column. Cantidad is text in this record, so a
// NULL quantity becomes the text "1" rather than an empty string; a stored 0 stays 0.
RegPresentacion LeerPresentacion(const Recordset& rs) {
    RegPresentacion p;
    p.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
    p.Codigo = rs.Texto(QStringLiteral("CODIGO"));
    p.Medida = rs.Texto(QStringLiteral("MEDIDA"));
    p.Cantidad = rs.EsNulo(QStringLiteral("CANTIDAD")) ? QStringLiteral("1") : rs.Texto(QStringLiteral("CANTIDAD"));
    p.Categoria = rs.Texto(QStringLiteral("CATEGORIA"));
    p.Inventario = static_cast<int>(rs.Entero(QStringLiteral("INVENTARIO")));
    return p;
}

} // namespace

DAO_Inventar::DAO_Inventar() = default;
// Only the address is kept, so the connection must outlive this object.
DAO_Inventar::DAO_Inventar(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_Inventar::c() const { return c_ ? *c_ : ConexionBD(); }

// The flags match the values ModificarInsumo copies from a RegPresentacion into a RegInsumo. Stock
// limits, costing kind, standard, product mark and last count are left out because that record
// holds mere defaults for them, and writing those would wipe what the presentation has stored.
CamposInsumo DAO_Inventar::CamposPresentacion() {
    return CampoInsumo::Nombre | CampoInsumo::Cantidad | CampoInsumo::Categoria | CampoInsumo::CostoEstimado |
           CampoInsumo::Inventario | CampoInsumo::Medida | CampoInsumo::Tipo;
}

// ---- One item ----

namespace {

// The columns getInsumo reads, in the order it reads them by position.
namespace columnaInsumo {
// Each name is the position of its column in kColumnasInsumo, counted from 0: Codigo is 0, Padre
// 10, Standar 15. A column added, removed or moved in one must be changed at the same place in the
// other, or getInsumo reads the wrong values without any error.
enum : int { Codigo, Nombre, Tipo, Medida, Cantidad, Categoria, Inventario, Stock, StockMx, EsProducto, Padre, UInvC, UInvF,
             CostoEstimado, Costo, Standar };
} // namespace columnaInsumo
const char* const kColumnasInsumo = "CODIGO, NOMBRE, TIPO, MEDIDA, CANTIDAD, CATEGORIA, INVENTARIO, STOCK, STOCKMX, ESPRODUCTO, "
                                    "PADRE, UINVC, UINVF, COSTOESTIMADO, COSTO, STANDAR";

} // namespace

QString DAO_Inventar::SqlLecturaInsumos(const QString& condicionCodigo) {
    // Both markers are filled in one pass, so a percent sign inside the condition is not taken for
    // a marker. The condition goes in as SQL text: codes belong in "?" parameters, not in the
    // string.
    return QStringLiteral("SELECT %1 FROM INSUMOS WHERE CODIGO %2").arg(QLatin1String(kColumnasInsumo), condicionCodigo);
}

plataforma::Lectura DAO_Inventar::LecturaInsumo(const QString& Codigo) {
    // Built once: a closing reads hundreds of items.
    static const QString sql = SqlLecturaInsumos(QStringLiteral("= ?"));
    return {sql, {Codigo}};
}

// Reads the row by position, then, when Completo is set, runs further queries for the node name,
// presentations, related products and first component. Besides returning the record, it sets the
// shared CodigoInsumoActual, so a call made only to look something up also changes the current
// item.
RegInsumo DAO_Inventar::getInsumo(const QString& Codigo, bool Completo) {
    const plataforma::Lectura lectura = LecturaInsumo(Codigo);
    Recordset rs = c().QueryLista(lectura.sql, lectura.parametros);
    // Leaves before CodigoInsumoActual is touched: after an unknown code the previous current item
    // stays in place.
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    RegInsumo r;
    namespace col = columnaInsumo;
    const QString codigo = rs.Texto(col::Codigo);
    // Codes are whole numbers: a stored code with leading zeros reads back without them.
    r.Codigo = Catalogo::SoloDigitos(codigo) ? QString::number(codigo.toLongLong()) : codigo;
    r.Nombre = rs.Texto(col::Nombre);
    r.Tipo = rs.Texto(col::Tipo);
    r.Medida = rs.Texto(col::Medida);
    // Only NULL becomes 1; a stored 0 is returned as 0.
    r.Cantidad = rs.EsNulo(col::Cantidad) ? 1 : rs.Real(col::Cantidad);
    r.Categoria = rs.Texto(col::Categoria);
    r.Inventario = static_cast<int>(rs.Entero(col::Inventario));
    r.Stock = rs.Real(col::Stock);
    r.StockMx = rs.Real(col::StockMx);
    r.EsProducto = rs.SiNo(col::EsProducto);
    // Cut from the code as stored, not from r.Codigo, so leading zeros still count as digits of
    // the group. The full read below may replace it with the group of the node.
    r.CodigoGrupo = codigo.left(Catalogo::DigitosClasificacion());
    const QString padre = rs.Texto(col::Padre);
    // An item with no parent stored counts as its own parent. ModificarInsumo relies on Padre
    // being equal to Codigo to recognise an item whose relations and presentations may be saved.
    r.Padre = padre.isEmpty() ? codigo : padre;
    r.UInvC = rs.Real(col::UInvC);
    r.UInvF = rs.Fecha(col::UInvF);
    // An item without a valid count date is treated as counted on 1 January of the working year,
    // so callers get a valid date either way.
    if (!r.UInvF.isValid()) r.UInvF = QDate(Reloj::Hoy().year(), 1, 1);
    r.CostoEstimado = Moneda::DesdeVariant(rs.Campo(col::CostoEstimado));
    r.Costo = Moneda::DesdeVariant(rs.Campo(col::Costo));
    r.Standar = rs.Texto(col::Standar);
    CodigoInsumoActual() = codigo;
    // The short form still gives one blank element in each list, so front() can be used on them.
    // ModificarInsumo takes a blank first element as "nothing to save".
    if (!Completo) {
        r.Presentaciones.emplace_back();
        r.Relaciones.emplace_back();
        return r;
    }
    // The node comes as code and name in one text. With "1205 | LACTEOS" the separator is found at
    // 4, so the code is the first 4 characters and the name starts at 7, after the three
    // characters of the separator. An empty node keeps the group cut from the code above.
    const QString nodo = Catalogo::CodigoPadre(c(), r.Codigo);
    if (!nodo.isEmpty()) {
        const int corte = nodo.indexOf(QStringLiteral(" | "));
        r.CodigoGrupo = nodo.left(corte);
        r.NombreGrupo = nodo.mid(corte + 3);
    }
    // An item can be stored as its own parent, so its own row must be kept out of its
    // presentations. The query excludes the code as the caller wrote it, and the loop excludes the
    // code as normalised above.
    Recordset pres = c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE PADRE = ? AND CODIGO <> ? ORDER BY CODIGO"), Codigo, Codigo);
    for (; !pres.Eof(); pres.MoveNext())
        if (pres.Texto(QStringLiteral("CODIGO")) != r.Codigo) r.Presentaciones.push_back(LeerPresentacion(pres));
    if (r.Presentaciones.empty()) r.Presentaciones.emplace_back();
    // Here the item is the ingredient: each row names a product related to it. The ingredient's
    // name and code are taken from the record just read, not from the row, so they agree with the
    // item even if the row holds an older name.
    Recordset rel = c().Query(QStringLiteral("SELECT * FROM RZS WHERE IDINSUMO = ? AND TIPO = 'RELACION' ORDER BY ID"), Codigo);
    for (; !rel.Eof(); rel.MoveNext()) {
        RegLineaReceta l;
        l.Producto = rel.Texto(QStringLiteral("PRODUCTO"));
        l.IdProducto = Catalogo::EnteroDeTexto(rel.Texto(QStringLiteral("IDPRODUCTO")));
        l.Insumo = r.Nombre;
        l.IdInsumo = Catalogo::EnteroDeTexto(r.Codigo);
        l.Cantidad = rel.EsNulo(QStringLiteral("CANTIDAD")) ? 1 : rel.Real(QStringLiteral("CANTIDAD"));
        r.Relaciones.push_back(l);
    }
    if (r.Relaciones.empty()) r.Relaciones.emplace_back();
    // The opposite direction: the item is now the product, and its recipe line with the lowest ID
    // gives the component. Without such a line Componente keeps its defaults.
    Recordset comp = c().Query(QStringLiteral("SELECT * FROM RZS WHERE IDPRODUCTO = ? ORDER BY ID LIMIT 1"), r.Codigo);
    if (!comp.Eof()) {
        r.Componente.Codigo = comp.Texto(QStringLiteral("IDINSUMO"));
        r.Componente.Cantidad = comp.Texto(QStringLiteral("CANTIDAD"));
        r.Componente.Medida = comp.Texto(QStringLiteral("MEDIDA"));
        r.Componente.Nombre = comp.Texto(QStringLiteral("INSUMO"));
    }
    return r;
}

RegInsumo DAO_Inventar::getPresentacion(const QString& Codigo) {
    // CODIGO <> PADRE keeps out the item itself when it is its own parent. In the fallback below
    // only code and quantity are set, so an empty Nombre tells the caller that no presentation was
    // found.
    Recordset rs = c().Query(QStringLiteral("SELECT CODIGO, NOMBRE, CANTIDAD FROM INSUMOS WHERE PADRE = ? AND CODIGO <> PADRE "
                                           "ORDER BY CODIGO LIMIT 1"),
                            Codigo);
    RegInsumo r;
    if (rs.Eof()) {
        r.Codigo = Codigo;
        r.Cantidad = 1;
        return r;
    }
    r.Codigo = rs.Texto(QStringLiteral("CODIGO"));
    r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
    r.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
    return r;
}

// The two sources fill different fields. A match in INSUMOS sets six of them and
// CodigoInsumoActual, then returns; stock limits, balance and product marks keep their defaults. A
// match in INVENTAR fills the wider record but leaves the current item alone. A name found in
// neither gives a default record.
RegItemInventario DAO_Inventar::getInsumoNombre(const QString& Nombre) {
    RegItemInventario r;
    Recordset ins = c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE NOMBRE = ? ORDER BY CODIGO LIMIT 1"), Nombre);
    if (!ins.Eof()) {
        r.Codigo = Catalogo::EnteroDeTexto(ins.Texto(QStringLiteral("CODIGO")));
        r.Nombre = ins.Texto(QStringLiteral("NOMBRE"));
        r.Tipo = ins.Texto(QStringLiteral("TIPO"));
        r.Medida = ins.Texto(QStringLiteral("MEDIDA"));
        r.Cantidad = ins.Real(QStringLiteral("CANTIDAD"));
        r.Costo = Moneda::DesdeVariant(ins.Campo(QStringLiteral("COSTO")));
        CodigoInsumoActual() = ins.Texto(QStringLiteral("CODIGO"));
        return r;
    }
    Recordset inv = c().Query(QStringLiteral("SELECT * FROM INVENTAR WHERE NOMBRE = ? ORDER BY IDRG LIMIT 1"), Nombre);
    if (inv.Eof()) return r;
    r.Nombre = inv.Texto(QStringLiteral("NOMBRE"));
    r.Porcion = inv.Texto(QStringLiteral("PORCION"));
    r.Tipo = inv.Texto(QStringLiteral("TIPO"));
    r.Fecha = inv.Texto(QStringLiteral("FECHA"));
    r.Medida = inv.Texto(QStringLiteral("MEDIDA"));
    r.Idrg = inv.Entero(QStringLiteral("IDRG"));
    r.Codigo = inv.Entero(QStringLiteral("CODIGO"));
    r.Valor = static_cast<int>(inv.Entero(QStringLiteral("VALOR")));
    r.Cantidad = inv.Real(QStringLiteral("CANTIDAD"));
    r.Numero = static_cast<int>(inv.Entero(QStringLiteral("NUMERO")));
    r.Entradas = static_cast<int>(inv.Entero(QStringLiteral("entradas")));
    r.Control = static_cast<int>(inv.Entero(QStringLiteral("CONTROL")));
    r.Filtro = static_cast<int>(inv.Entero(QStringLiteral("FILTRO")));
    r.Costo = Moneda::DesdeVariant(inv.Campo(QStringLiteral("COSTO")));
    r.Saldo = inv.Real(QStringLiteral("SALDO"));
    r.CantidadMedida = inv.Real(QStringLiteral("CANTIDADMEDIDA"));
    r.StockMin = inv.Real(QStringLiteral("StockMin"));
    r.StockMax = inv.Real(QStringLiteral("StockMax"));
    // A name with recipe lines is a product with a recipe. Otherwise it is a product only if
    // PRODUCTOS lists it, and TieneReceta is not set. The second query runs only when the first
    // finds nothing.
    if (!ModuleRecordSet::RecordSetVacio(c().Query(QStringLiteral("SELECT PRODUCTO FROM RZS WHERE PRODUCTO = ? LIMIT 1"), Nombre))) {
        r.EsProducto = r.TieneReceta = true;
    } else {
        r.EsProducto = !ModuleRecordSet::RecordSetVacio(
            c().Query(QStringLiteral("SELECT NombreProducto FROM PRODUCTOS WHERE NombreProducto = ? LIMIT 1"), Nombre));
    }
    return r;
}

// With Padre set the rows are those filed under the code, which include the item itself when it is
// its own parent; otherwise it is the single row of that code.
Recordset DAO_Inventar::getInsumoRs(const QString& codigo, bool Padre) {
    return Padre ? c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE PADRE = ? ORDER BY CODIGO"), codigo)
                 : c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE CODIGO = ?"), codigo);
}

Recordset DAO_Inventar::getAllRs() {
    return c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE length(CODIGO) > 4 ORDER BY CODIGO"));
}

Recordset DAO_Inventar::getAllInsumosRs() {
    return c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE PADRE = '' AND length(CODIGO) > 4 ORDER BY CODIGO"));
}

// ---- Maintenance ----

qint64 DAO_Inventar::NuevoCodigo(qint64 CodigoPadre) {
    // Takes the highest numeric code of the group and adds one, so gaps left lower down are not
    // filled. With prefix 1205 and 4 digits, codes are 8 long: if 12050017 is the highest, the
    // result is 12050018. Nothing is reserved here; the code is taken only once InsertarInsumo has
    // stored the row.
    const QString prefijo = QString::number(CodigoPadre);
    const int digitos = Catalogo::DigitosCodigo();
    // Codes of the group's width only: a code of another width under the same prefix belongs
    // to another layout and must not decide the next number. Among codes of equal width the
    // text order is the numeric order.
    // A product whose stocked side is gone still holds its code: a new item must not take it.
    const QString patron = ModuleUtilidades::PatronComienza(prefijo);
    const int largo = static_cast<int>(prefijo.size()) + digitos;
    // The union looks at items and products together, and descending order puts the highest code
    // first. The loop is there only to pass over codes that are not all digits; the first numeric
    // one decides.
    Recordset rs = c().Query(QStringLiteral("SELECT CODIGO FROM (SELECT CODIGO FROM INSUMOS WHERE CODIGO LIKE ? ESCAPE '\\' "
                                           "AND length(CODIGO) = ? UNION SELECT CodigoAB AS CODIGO FROM PRODUCTOS "
                                           "WHERE CodigoAB LIKE ? ESCAPE '\\' AND length(CodigoAB) = ?) C ORDER BY CODIGO DESC"),
                            patron, largo, patron, largo);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.Texto(QStringLiteral("CODIGO"));
        if (!Catalogo::SoloDigitos(codigo)) continue;
        const QString numero = codigo.mid(prefijo.size());
        // Without this stop, 12059999 plus one would give 12060000, a code under the prefix of the
        // next group.
        if (numero == QString(digitos, u'9')) return 0;  // the group is full
        return codigo.toLongLong() + 1;
    }
    // No numeric code exists yet, so the group starts at one: prefix 1205 with 4 digits gives
    // 1205, then 000, then 1, which is 12050001.
    return (prefijo + QString(digitos - 1, u'0') + u'1').toLongLong();
}

// Each attempt runs in a transaction level of its own, so a rejected INSERT undoes only that
// attempt and NuevoInsumo's outer transaction can go on. The next pass asks NuevoCodigo again,
// which then sees codes stored meanwhile. Returns 0 with nothing written when the chosen code is
// 0, as for a full group.
qint64 DAO_Inventar::InsertarInsumo(const RegInsumo& r, bool codigoDado, qint64 codigo, qint64 prefijo) {
    for (int intento = 1;; ++intento) {
        try {
            auto paso = c().Transaccion();
            if (!codigoDado) codigo = NuevoCodigo(prefijo);
            if (codigo == 0) return 0;
            const QString texto = QString::number(codigo);
            // COSTO, UINVF, UINVC, EMPAQUE, STANDAR, TIPO and LPRODUCCION start at fixed values
            // whatever the record holds. A quantity of 0 or less is stored as 1, the name is put
            // in capitals and cut to 50 characters, and an item without a parent becomes its own.
            c().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, MEDIDA, CANTIDAD, STOCK, STOCKMX, COSTO, "
                                       "\"Tipo costo\", UINVF, UINVC, EMPAQUE, STANDAR, TIPO, CATEGORIA, PADRE, ESPRODUCTO, "
                                       "LPRODUCCION, COSTOESTIMADO) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 'Ninguno', "
                                       "'Standar de Calidad', 'PEPS', ?, ?, ?, 'Ninguno', ?)"),
                        texto, r.Nombre.toUpper().left(kLargoNombreInventario), r.Inventario, r.Medida, r.Cantidad > 0 ? r.Cantidad : 1.0,
                        r.Stock, r.StockMx, r.TipoCosto, QDate(2001, 1, 1), r.Categoria, r.Padre.isEmpty() ? texto : r.Padre,
                        r.EsProducto, r.CostoEstimado);
            paso.confirmar();
            return codigo;
        } catch (const ErrorBD& e) {
            // Only a chosen code may be chosen again; a given one that exists is the caller's error.
            if (codigoDado || e.numero() != plataforma::ErrRestriccion || intento >= kIntentosCodigo) throw;
        }
    }
}

// Returns the reason instead of throwing it, so the caller decides: NuevoInsumo and EliminarInsumo
// turn a text that is not empty into an ErrorBD. The wording depends on `eliminar`, the lookup
// does not.
QString DAO_Inventar::MotivoCodigoDeProducto(const QString& codigo, bool eliminar) {
    Recordset rs = c().Query(QStringLiteral("SELECT NombreProducto FROM PRODUCTOS WHERE CodigoAB = ?"), codigo.trimmed());
    if (rs.Eof()) return {};
    const QString producto = rs.Texto(QStringLiteral("NombreProducto"));
    return eliminar ? QStringLiteral("No se puede eliminar el insumo %1: es el inventario del producto \"%2\". Elimine el producto "
                                     "y su insumo desde \"Crear, Modificar o Eliminar un Producto\".")
                          .arg(codigo, producto)
                    : QStringLiteral("El código %1 es del producto \"%2\": un insumo no puede tener el código de un producto.")
                          .arg(codigo, producto);
}

qint64 DAO_Inventar::NuevoInsumo(const RegInsumo& registro) {
    // Both an empty code and "0" mean that a code must be chosen from the group prefix.
    const bool dado = !registro.Codigo.isEmpty() && registro.Codigo != QStringLiteral("0");
    const qint64 prefijo = Catalogo::EnteroDeTexto(registro.CodigoGrupo.left(Catalogo::DigitosClasificacion()));
    // Opened before the checks and confirmed last, so the item, its audit entry, the queued row
    // and the preparation entry are stored together or not at all.
    auto tx = c().Transaccion();
    // A record marked as a product is that product's own stocked side and is meant to share its
    // code, so only other items are checked. A code chosen by NuevoCodigo needs no check, as
    // product codes were counted there.
    if (dado && !registro.EsProducto) {
        const QString motivo = MotivoCodigoDeProducto(registro.Codigo, false);
        if (!motivo.isEmpty()) throw ErrorBD(plataforma::ErrRestriccion, motivo);
    }
    const qint64 codigo = InsertarInsumo(registro, dado, dado ? Catalogo::EnteroDeTexto(registro.Codigo) : 0, prefijo);
    if (codigo == 0) throw Catalogo::GrupoLleno(prefijo);
    const QString texto = QString::number(codigo);
    // The row is read back after the insert, so what is queued holds the stored values, including
    // the chosen code and the fixed columns, and not the caller's record.
    Recordset rs = getInsumoRs(texto, false);
    Catalogo::Auditar(c(), texto + QStringLiteral(" - ") + registro.Nombre.toUpper().left(kLargoNombreInventario),
                      QStringLiteral("Nuevo Inusmo"), QStringLiteral("Insumos"), 1);
    DAO_Comunicaciones(c()).setRegistro(rs, kTablaInsumos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    RegistrarPreparacion(texto);
    tx.confirmar();
    return codigo;
}

bool DAO_Inventar::ModificarInsumo(const RegInsumo& registro, bool ConPresentaciones, CamposInsumo campos) {
    auto tx = c().Transaccion();
    // Checked first because an UPDATE that matches no row raises no error, and the audit entry and
    // preparation entry would then be written for an item that does not exist.
    if (ModuleRecordSet::RecordSetVacio(c().Query(QStringLiteral("SELECT CODIGO FROM INSUMOS WHERE CODIGO = ?"), registro.Codigo)))
        throw ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("No existe el insumo %1.").arg(registro.Codigo));
    // Only the columns the caller holds are written; COSTO belongs to the closing and the
    // cost setters, and a record read without these values must not blank them.
    QStringList asignaciones;
    QVariantList v;
    // Adds the column and its value in the same step, which keeps the "?" marks and the list of
    // values in the same order. The column name goes into the SQL as text, so it must stay a
    // literal written here.
    const auto poner = [&](CampoInsumo campo, const char* columna, const QVariant& valor) {
        if (!campos.testFlag(campo)) return;
        asignaciones << QString::fromLatin1(columna) + QStringLiteral(" = ?");
        v << valor;
    };
    poner(CampoInsumo::Nombre, "NOMBRE", registro.Nombre.toUpper());
    poner(CampoInsumo::Tipo, "TIPO", registro.Tipo);
    poner(CampoInsumo::Inventario, "INVENTARIO", registro.Inventario);
    poner(CampoInsumo::Medida, "MEDIDA", registro.Medida);
    poner(CampoInsumo::Cantidad, "CANTIDAD", registro.Cantidad);
    poner(CampoInsumo::Stock, "STOCK", registro.Stock);
    poner(CampoInsumo::StockMx, "STOCKMX", registro.StockMx);
    if (!registro.TipoCosto.isEmpty()) poner(CampoInsumo::TipoCosto, "\"Tipo costo\"", registro.TipoCosto);
    poner(CampoInsumo::Standar, "STANDAR", registro.Standar);
    poner(CampoInsumo::Categoria, "CATEGORIA", registro.Categoria);
    poner(CampoInsumo::EsProducto, "ESPRODUCTO", registro.EsProducto ? 1 : 0);
    poner(CampoInsumo::UInvC, "UINVC", registro.UInvC);
    if (registro.UInvF.isValid()) poner(CampoInsumo::UInvF, "UINVF", registro.UInvF);
    poner(CampoInsumo::CostoEstimado, "COSTOESTIMADO", registro.CostoEstimado.aVariant());
    // With no column chosen the UPDATE would have an empty SET and fail, so it is skipped; the
    // audit, the queueing and the lists below still run. The code is appended last because its "?"
    // in the WHERE follows those of the columns.
    if (!asignaciones.isEmpty()) {
        v << registro.Codigo;
        c().motor().ejecutar(QStringLiteral("UPDATE INSUMOS SET %1 WHERE CODIGO = ?").arg(asignaciones.join(QStringLiteral(", "))), v);
    }
    RegistrarPreparacion(registro.Codigo);
    Catalogo::Auditar(c(), registro.Codigo + QStringLiteral(" - ") + registro.Nombre, QStringLiteral("Modificacion Inusmo"),
                      QStringLiteral("Insumos"), 1);
    // Must come after the UPDATE, so that the queued row carries the new values.
    Recordset rs = getInsumoRs(registro.Codigo, false);
    DAO_Comunicaciones(c()).setRegistro(rs, kTablaInsumos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    // Only an item that is its own parent saves its lists. The calls for the presentations pass
    // false, so the recursion ends after one level.
    if (registro.Padre == registro.Codigo && ConPresentaciones) {
        // getInsumo puts one blank element in an empty list; checking the first one keeps that
        // filler from being saved as a relation. The presentations below are checked in the same
        // way.
        if (!registro.Relaciones.empty() && !registro.Relaciones.front().Producto.isEmpty())
            DAO_Rzs(c()).GuardarRelacionesInsumo(registro.Relaciones);
        if (!registro.Presentaciones.empty() && !registro.Presentaciones.front().Nombre.isEmpty()) {
            // The nested calls open their own levels inside this transaction, so an error in one
            // presentation also undoes the item's change and the presentations saved before it.
            for (const RegPresentacion& p : registro.Presentaciones) {
                RegInsumo w;
                w.Codigo = p.Codigo;
                w.Nombre = p.Nombre;
                // Expects a decimal point: "2.5" gives 2.5, while "2,5" or an empty text gives 0.
                // A new presentation with 0 is then stored with quantity 1, but an existing one is
                // stored with 0.
                w.Cantidad = p.Cantidad.toDouble();
                w.Categoria = p.Categoria;
                w.CodigoGrupo = p.CodigoGrupo;
                w.CostoEstimado = p.CostoEstimado;
                w.Inventario = p.Inventario;
                w.Medida = p.Medida;
                w.Padre = p.Padre;
                w.Tipo = p.Tipo;
                // A new presentation whose group is full throws: the whole change rolls back.
                if (!w.Codigo.isEmpty()) ModificarInsumo(w, false, CamposPresentacion());
                else NuevoInsumo(w);
            }
        }
    }
    tx.confirmar();
    return true;
}

// Rows are queued before they are deleted because the queue entry is made from the row itself. The
// product check comes first, so a refused item leaves nothing queued.
void DAO_Inventar::EliminarInsumo(const QString& codigo) {
    auto tx = c().Transaccion();
    const QString motivo = MotivoCodigoDeProducto(codigo, true);
    if (!motivo.isEmpty()) throw ErrorBD(plataforma::ErrRestriccion, motivo);
    DAO_Comunicaciones outbox(c());
    // Covers the rows filed under this code, including the item itself when it is its own parent.
    Recordset familia = getInsumoRs(codigo, true);
    for (; !familia.Eof(); familia.MoveNext())
        outbox.setRegistro(familia, kTablaInsumos, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    c().Ejecutar(QStringLiteral("DELETE FROM INSUMOS WHERE PADRE = ?"), codigo);
    // Read only after the first DELETE: an item that was its own parent is already gone and gives
    // no row here, so it is not queued twice. An item stored with an empty or different parent is
    // still present and is queued and deleted now.
    Recordset propio = getInsumoRs(codigo, false);
    outbox.setRegistro(propio, kTablaInsumos, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    c().Ejecutar(QStringLiteral("DELETE FROM INSUMOS WHERE CODIGO = ?"), codigo);
    tx.confirmar();
}

void DAO_Inventar::setUltimoInventario(const RegInsumo& registro) {
    // Its own level, so that a caller that hears of the failure keeps its transaction usable.
    auto tx = c().Transaccion();
    // The number of changed rows is the only sign that the item exists, so 0 is turned into an
    // error. Unlike ModificarInsumo, this neither writes an audit entry nor queues the row.
    if (c().Ejecutar(QStringLiteral("UPDATE INSUMOS SET UINVC = ?, UINVF = ? WHERE CODIGO = ?"), registro.UInvC, registro.UInvF,
                     registro.Codigo) == 0)
        throw ErrorBD(plataforma::ErrSinRegistro,
                      QStringLiteral("No se pudo guardar el conteo del insumo %1: el insumo no existe").arg(registro.Codigo));
    tx.confirmar();
}

void DAO_Inventar::RegistrarPreparacion(const QString& codigo) {
    // A code already in the list is left as it is, so ModificarInsumo can call this on each save
    // without first checking for it.
    c().Ejecutar(QStringLiteral("INSERT INTO PREPARACIONES (CODIGO) VALUES (?) ON CONFLICT (CODIGO) DO NOTHING"), codigo);
}

void DAO_Inventar::EliminarPreparacion(const QString& codigo) {
    // A code that is not in the list matches no row, and the call ends without an error.
    c().Ejecutar(QStringLiteral("DELETE FROM PREPARACIONES WHERE CODIGO = ?"), codigo);
}
