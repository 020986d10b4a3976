// Lookups and maintenance of the sale products.
#include "DAO_Productos.h"
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"
#include "RegistroCorrecciones.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/NumerosTexto.h"

#include <QBuffer>

using plataforma::Recordset;

namespace {

// Reads and maintains the rows of PRODUCTOS, keeping each product in step with the inventory item
// that shares its code. Lookups that return a RegProducto build their query on SelectLectura and
// pass the row to LeerProducto, which works out tax, prices and classification. Creating, changing
// and deleting reach the item through DAO_Inventar inside the same transaction. Writers queue the
// affected row for the central server and call Catalogo::CambioCatalogo before confirming, so
// leaving early keeps nothing.
constexpr int kTablaProductos = 2;
constexpr int kLargoNombre = 50;

// Read from the configuration at each call. The match is exact, so any other text counts as
// another regime.
bool RegimenComun() { return PrimeraConfiguracion().Regimen == QStringLiteral("Comun"); }

// The product's tax row: the first configuration row named "Impuesto" and its tax kind. A
// product whose row is missing keeps its place in every lookup, untaxed.
const char* const kJoinImpuesto =
    " LEFT JOIN XX0100 X ON X.ID = (SELECT MIN(X2.ID) FROM XX0100 X2 "
    "WHERE UPPER(X2.NOMBRE) = UPPER('Impuesto' || CAST(P.ImpX AS TEXT)))";

// The tax row is read under every regime: a configured tax is never dropped.
QString SelectLectura() {
    // Ends without a WHERE so that each lookup can add its own. The two tax columns get their own
    // aliases because P.* is selected beside them. For ImpX 2 the join looks for the name
    // "Impuesto2", and taking the lowest ID keeps a product from appearing twice when that name is
    // repeated.
    return QStringLiteral("SELECT P.*, X.DESCRIPCION AS NombreImpuestoFila, X.VR AS TasaImpuestoFila FROM PRODUCTOS P") +
           QLatin1String(kJoinImpuesto);
}

// Encodes the image as PNG in memory. An empty result means there is no image or it could not be
// encoded; bytes from a failed save are dropped so that half a picture is not stored.
QByteArray BytesImagen(const QImage& imagen) {
    QByteArray bytes;
    if (imagen.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!imagen.save(&buffer, "PNG")) bytes.clear();
    return bytes;
}

QVariant TextoONulo(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// Turns the empty result of BytesImagen into NULL, so a product without a picture has no
// zero-length value in its column.
QVariant ImagenONula(const QImage& imagen) {
    const QByteArray b = BytesImagen(imagen);
    return b.isEmpty() ? QVariant() : QVariant(b);
}

} // namespace


using Catalogo::TextoCodigo;

DAO_Productos::DAO_Productos() = default;
// Keeps only the address of the connection, which must outlive this object.
DAO_Productos::DAO_Productos(clsConnAdmin& conexion) : c_(&conexion) {}
// Without a connection of its own the object asks ConexionBD() at each use instead of holding on
// to one.
clsConnAdmin& DAO_Productos::c() const { return c_ ? *c_ : ConexionBD(); }

// Builds a product from the current row without moving the recordset. The row must come from
// SelectLectura, since the tax aliases are read here. With completo it also fills the image, the
// nine prices and the day's price, which a lookup by name leaves at their defaults.
RegProducto DAO_Productos::LeerProducto(Recordset& rs, bool completo) {
    RegProducto r;
    r.Categoria = rs.Texto(QStringLiteral("Categoria"));
    r.Negocio = rs.Texto(QStringLiteral("Negocio"));
    r.NombreProducto = rs.Texto(QStringLiteral("NombreProducto"));
    r.PrecioUnidad = Moneda::DesdeVariant(rs.Campo(QStringLiteral("PrecioUnidad")));
    r.CodigoAB = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("CodigoAB")));
    // The barcode is filled only in this branch and only for a full read.
    if (RegimenComun()) {
        r.ImpX = static_cast<int>(rs.Entero(QStringLiteral("ImpX")));
        if (completo) r.CodigoBarras = rs.Texto(QStringLiteral("CodigoBarras"));
    } else {
        // A missing tax kind reads as 1 by code and as 0 by name.
        r.ImpX = rs.EsNulo(QStringLiteral("ImpX")) ? (completo ? 1 : 0) : static_cast<int>(rs.Entero(QStringLiteral("ImpX")));
    }
    // Needs PrecioUnidad, set above. A product without a tax row has both joined columns NULL and
    // still passes through here.
    const Catalogo::ImpuestoVenta imp =
        Catalogo::ImpuestoDeVenta(rs.Texto(QStringLiteral("NombreImpuestoFila")), rs.Texto(QStringLiteral("TasaImpuestoFila")), r.PrecioUnidad,
                                  Moneda::DesdeVariant(rs.Campo(QStringLiteral("ImpVr"))), RegimenComun());
    r.ImpVr = imp.valor;
    r.NombreImpuesto = imp.nombre;
    if (completo) {
        r.TieneImagen = ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), r.Imagen);
        // Columns are numbered from 1 and the array from 0: Precios[0] is Precio1. The day's price
        // is chosen from these, so it has to follow the loop.
        for (size_t i = 0; i < r.Precios.size(); ++i)
            r.Precios[i] = Moneda::DesdeVariant(rs.Campo(QStringLiteral("Precio%1").arg(i + 1)));
        r.PrecioDia = Catalogo::PrecioDelDia(r.Precios, r.PrecioUnidad);
    }
    const QString codigo = rs.Texto(QStringLiteral("CodigoAB"));
    const QString nodo = Catalogo::CodigoPadre(c(), codigo);
    if (nodo.isEmpty()) {
        // A product outside every classification group is normal (a fresh catalogue has no
        // groups yet); only a code that cannot carry a group at all is a codification fault.
        r.CodigoMalFormado = !Catalogo::CodigoBienFormado(codigo);
    } else {
        // The group arrives as code and name in one text. In "12 | Bebidas" the separator is at 2,
        // so the code is 12 and the name starts at 2 + 3 = 5.
        const int corte = nodo.indexOf(QStringLiteral(" | "));
        r.CodigoClasificacion = Catalogo::EnteroDeTexto(nodo.left(corte));
        r.NombreClasificacion = nodo.mid(corte + 3);
    }
    return r;
}

// Full read by code. When no product has it, the result is a default RegProducto and not an error.
RegProducto DAO_Productos::getProducto(const QVariant& codigo) {
    Recordset rs = c().Query(SelectLectura() + QStringLiteral(" WHERE P.CodigoAB = ?"), TextoCodigo(codigo));
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    return LeerProducto(rs, true);
}

// Resolves the barcode to a code first and then reads as getProducto does. If several products
// share the barcode, the first in CodigoAB order wins.
RegProducto DAO_Productos::getCodigoBarras(const QString& codigoBarras) {
    Recordset rs = c().Query(QStringLiteral("SELECT CodigoAB FROM PRODUCTOS WHERE CodigoBarras = ? ORDER BY CodigoAB LIMIT 1"),
                            codigoBarras);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    return getProducto(rs.Texto(QStringLiteral("CodigoAB")));
}

// Light read by name: no image, price list or barcode. Among products of equal name the first code
// is taken.
RegProducto DAO_Productos::getProductoNombre(const QString& nombre) {
    Recordset rs = c().Query(SelectLectura() + QStringLiteral(" WHERE P.NombreProducto = ? ORDER BY P.CodigoAB LIMIT 1"), nombre);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    return LeerProducto(rs, false);
}

// Returns the row itself for callers that need the stored columns, such as those that queue it.
// Tax columns are joined only under the common regime; under the others the row has just those of
// PRODUCTOS.
Recordset DAO_Productos::getProductoRs(const QVariant& codigo) {
    if (!RegimenComun())
        return c().Query(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = ?"), TextoCodigo(codigo));
    return c().Query(QStringLiteral("SELECT P.*, X.* FROM PRODUCTOS P") + QLatin1String(kJoinImpuesto) +
                        QStringLiteral(" WHERE P.CodigoAB = ?"),
                    TextoCodigo(codigo));
}

// Creates a product together with its item, or adopts an item that already has the code. CodigoAB
// may be a full code or just a classification prefix, in which case the final code is assigned
// here. Returns that code and also writes it into registro.
qint64 DAO_Productos::NuevoProducto(RegProducto& registro, const QString& rutaImagen) {
    // Only the number of digits decides. If a classification had 2 digits, 12 would be a prefix
    // and 1203 a full code.
    const bool soloPrefijo = registro.CodigoAB > 0 && QString::number(registro.CodigoAB).size() == Catalogo::DigitosClasificacion();
    qint64 codigo = 0;
    auto tx = c().Transaccion();
    DAO_Inventar inventar(c());
    // A prefix is not an item code, so it is not looked up. An empty Nombre is how a missing item
    // is recognised.
    RegInsumo gemelo = soloPrefijo ? RegInsumo{} : inventar.getInsumo(QString::number(registro.CodigoAB), false);
    if (!gemelo.Nombre.isEmpty()) {
        // An item of that code already exists: it becomes the product's stocked side.
        gemelo.Nombre = registro.NombreProducto;
        gemelo.EsProducto = true;
        // The flags limit the change to the name and the product mark, so the item keeps its other
        // data.
        inventar.ModificarInsumo(gemelo, false, CampoInsumo::Nombre | CampoInsumo::EsProducto);
        codigo = registro.CodigoAB;
    } else {
        // A bare prefix is left to the item's creation, which takes the next free code
        // under it and inserts it in the same step (or throws when the group is full).
        RegInsumo nuevo;
        nuevo.Codigo = soloPrefijo ? QString() : QString::number(registro.CodigoAB);
        nuevo.Nombre = registro.NombreProducto;
        nuevo.EsProducto = true;
        // With a prefix the typed number is itself the group; otherwise the group is the product's
        // classification.
        nuevo.CodigoGrupo = QString::number(soloPrefijo ? registro.CodigoAB : registro.CodigoClasificacion);
        nuevo.Categoria = QStringLiteral("Producto Terminado");
        nuevo.Medida = QStringLiteral("Unidad");
        // The product takes the code returned by the item's creation, which keeps the two rows
        // under the same one.
        codigo = inventar.NuevoInsumo(nuevo);
    }
    const QString nombre = registro.NombreProducto.left(kLargoNombre);
    const QString area = registro.Negocio.trimmed().isEmpty() ? QStringLiteral("COCINA") : registro.Negocio;
    // Under the common regime a tax kind of 0 is stored as 1; other regimes keep the value as
    // given.
    const int impx = RegimenComun() && registro.ImpX == 0 ? 1 : registro.ImpX;
    // Values are bound by position: 3 here, 9 prices and 7 more make the 19 columns of the INSERT.
    // A new column has to be added at the same place in both.
    QVariantList v{QString::number(codigo), nombre, registro.PrecioUnidad.aVariant()};
    for (const Moneda& p : registro.Precios) v << p.aVariant();
    // rutaImagen only tells whether to store a picture; the bytes come from registro.Imagen.
    v << TextoONulo(registro.Categoria.trimmed()) << area << impx << registro.ImpVr.aVariant() << registro.CodigoBarras
      << (rutaImagen.isEmpty() ? QVariant() : ImagenONula(registro.Imagen)) << QStringLiteral("X");
    c().motor().ejecutar(
        QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Precio1, Precio2, Precio3, "
                       "Precio4, Precio5, Precio6, Precio7, Precio8, Precio9, Categoria, Negocio, ImpX, ImpVr, "
                       "CodigoBarras, Imagen, Actualiza) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        v);
    // Read back after the insert so the queue receives the row as stored.
    Recordset rs = getProductoRs(codigo);
    Catalogo::Auditar(c(), QString::number(codigo) + QStringLiteral(" - ") + nombre.toUpper(),
                      QStringLiteral("Nuevo Producto"), QStringLiteral("Productos"), 1);
    DAO_Comunicaciones(c()).setRegistro(rs, kTablaProductos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    Catalogo::CambioCatalogo(c());
    tx.confirmar();
    // Set only after the commit, so a failed creation leaves the caller's record with the code it
    // came with.
    registro.CodigoAB = codigo;
    return codigo;
}

// Rewrites the product found under CodigoAB and returns false when there is none. The code itself
// is the key and is not changed here.
bool DAO_Productos::ModificarProducto(const RegProducto& registro, const QString& rutaImagen) {
    const QString codigo = QString::number(registro.CodigoAB);
    auto tx = c().Transaccion();
    // The product is looked up first: a code without a product changes nothing at all.
    if (ModuleRecordSet::RecordSetVacio(c().Query(QStringLiteral("SELECT CodigoAB FROM PRODUCTOS WHERE CodigoAB = ?"), codigo)))
        return false;
    DAO_Inventar inventar(c());
    RegInsumo gemelo = inventar.getInsumo(codigo, false);
    // A product may have no item; when it has one, only its name follows the product's.
    if (!gemelo.Nombre.isEmpty()) {
        gemelo.Nombre = registro.NombreProducto;
        inventar.ModificarInsumo(gemelo, false, CampoInsumo::Nombre);
    }
    // An empty category or area is no category or area: NULL, as a new product stores it.
    QVariantList v{TextoONulo(registro.Categoria), TextoONulo(registro.Negocio), registro.NombreProducto,
                   registro.PrecioUnidad.aVariant(), registro.ImpX, registro.ImpVr.aVariant(), registro.CodigoBarras};
    // The prices are bound after the barcode because Actualiza, which stands between them in the
    // statement, is a literal and takes no value.
    for (const Moneda& p : registro.Precios) v << p.aVariant();
    QString sql = QStringLiteral("UPDATE PRODUCTOS SET Categoria = ?, Negocio = ?, NombreProducto = ?, PrecioUnidad = ?, "
                                 "ImpX = ?, ImpVr = ?, CodigoBarras = ?, Actualiza = 'X', Precio1 = ?, Precio2 = ?, "
                                 "Precio3 = ?, Precio4 = ?, Precio5 = ?, Precio6 = ?, Precio7 = ?, Precio8 = ?, Precio9 = ?");
    // An empty path leaves the stored picture alone. A path with a null image in registro sets the
    // column to NULL.
    if (!rutaImagen.isEmpty()) {
        sql += QStringLiteral(", Imagen = ?");
        v << ImagenONula(registro.Imagen);
    }
    // The code goes last because its placeholder is in the WHERE, after the optional image.
    v << codigo;
    c().motor().ejecutar(sql + QStringLiteral(" WHERE CodigoAB = ?"), v);
    Catalogo::Auditar(c(), codigo + QStringLiteral(" - ") + registro.NombreProducto.toUpper(), QStringLiteral("Modifica Producto"),
                      QStringLiteral("Productos"), 1);
    Recordset rs = c().Query(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = ?"), codigo);
    DAO_Comunicaciones(c()).setRegistro(rs, kTablaProductos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    Catalogo::CambioCatalogo(c());
    tx.confirmar();
    return true;
}

// Applies the block marks and returns how many products changed. Unknown codes and products
// already in the requested state are skipped without being audited or queued: of three marks with
// one already set, the result is 2.
int DAO_Productos::GuardarBloqueos(const std::vector<std::pair<QString, bool>>& marcas) {
    int cambiados = 0;
    auto tx = c().Transaccion();
    for (const auto& [codigo, bloquear] : marcas) {
        // Used before the update to compare and name the product, and again after it to queue the
        // new state.
        const auto leer = [&] { return c().Query(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = ?"), codigo); };
        Recordset actual = leer();
        if (ModuleRecordSet::RecordSetVacio(actual) || actual.SiNo(QStringLiteral("Bloquear")) == bloquear) continue;
        c().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET Bloquear = ? WHERE CodigoAB = ?"), bloquear, codigo);
        Catalogo::Auditar(c(), codigo + QStringLiteral(" - ") + actual.Texto(QStringLiteral("NombreProducto")).toUpper(),
                          bloquear ? QStringLiteral("Bloquea Producto") : QStringLiteral("Desbloquea Producto"),
                          QStringLiteral("Productos"), 1);
        Recordset rs = leer();
        DAO_Comunicaciones(c()).setRegistro(rs, kTablaProductos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
        ++cambiados;
    }
    // A list that changes nothing does not announce a catalogue change.
    if (cambiados > 0) Catalogo::CambioCatalogo(c());
    tx.confirmar();
    return cambiados;
}

// Deletes a product and returns false when the code has none. With total its item goes too;
// otherwise the item remains and loses only its product mark.
bool DAO_Productos::Eliminar(qint64 Codigo, bool total) {
    const QString codigo = QString::number(Codigo);
    auto tx = c().Transaccion();
    // Read before any deletion: the row is queued as removed ("E"), and its name is needed for the
    // next statement.
    Recordset rs = getProductoRs(codigo);
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    DAO_Comunicaciones(c()).setRegistro(rs, kTablaProductos, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    // Preferences are tied to the product by its name, held in their Categoria column, and not by
    // its code.
    c().Ejecutar(QStringLiteral("DELETE FROM Preferenciasx WHERE Categoria = ?"), rs.Texto(QStringLiteral("NombreProducto")));
    c().Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS WHERE CodigoAB = ?"), codigo);
    DAO_Inventar inventar(c());
    if (total) {
        inventar.EliminarInsumo(codigo);
    } else {
        // The stocked side stays as an ordinary item.
        RegInsumo gemelo = inventar.getInsumo(codigo, false);
        if (!gemelo.Nombre.isEmpty()) {
            gemelo.EsProducto = false;
            inventar.ModificarInsumo(gemelo, false, CampoInsumo::EsProducto);
        }
    }
    Catalogo::CambioCatalogo(c());
    tx.confirmar();
    return true;
}

// Leaves out products named "*" or with an empty name. A NULL name is left out as well, because
// its comparison is not true and falls to the ELSE.
int DAO_Productos::cantidadProductosRegistrados() {
    Recordset rs = c().Query(QStringLiteral("SELECT SUM(CASE WHEN NombreProducto <> '*' AND NombreProducto <> '' "
                                           "THEN 1 ELSE 0 END) AS numero FROM PRODUCTOS"));
    return ModuleRecordSet::RecordSetVacio(rs) ? 0 : static_cast<int>(rs.Entero(QStringLiteral("numero")));
}
