// Reads and writes of the settings screen on the catalogue's tables, every value bound.
#include "DAO_Configuracion.h"

#include "base/ErrorAviso.h"
#include "base/ModuleRecordSet.h"
#include "base/NumerosTexto.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/ConexionEstacion.h"
#include "autoaccounting/EsquemaAutoaccounting.h"

#include <algorithm>
#include <climits>
#include <QStringList>
#include <QString>
#include <vector>

// Lists only supplies whose trimmed code has 8 characters, the same condition AsignarInventario
// puts on its update, so a row listed here is one that can be assigned. INVENTARIO is read as a
// real and cut to a whole number.
std::vector<InsumoInventario> DAO_Configuracion::InsumosInventario() {
    std::vector<InsumoInventario> r;
    auto rs = ConexionBD().Query(QStringLiteral("SELECT NOMBRE, CODIGO, INVENTARIO FROM INSUMOS "
                                                "WHERE length(trim(CODIGO)) = 8 ORDER BY NOMBRE, CODIGO"));
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Texto(QStringLiteral("NOMBRE")), rs.Texto(QStringLiteral("CODIGO")),
                     static_cast<int>(rs.Real(QStringLiteral("INVENTARIO")))});
    return r;
}

void DAO_Configuracion::AsignarInventario(const QString& codigo, int inventario) {
    // No row touched means that no supply with that 8-character code is left, for instance because
    // it was deleted after the list was read. That becomes an error instead of a change lost in
    // silence.
    if (ConexionBD().Ejecutar(QStringLiteral("UPDATE INSUMOS SET INVENTARIO = ? WHERE CODIGO = ? AND length(trim(CODIGO)) = 8"),
                              inventario, codigo) == 0)
        throw ErrorAviso(QStringLiteral("El insumo %1 ya no existe: no se le asignó el inventario.").arg(codigo));
}

std::vector<ProductoImpuesto> DAO_Configuracion::ProductosImpuesto() {
    std::vector<ProductoImpuesto> r;
    // The IS NULL test is needed because in SQL NULL <> 'NN' is not true: without it, products
    // with no category would drop out of the list.
    auto rs = ConexionBD().Query(QStringLiteral("SELECT NombreProducto, PrecioUnidad, Categoria, ImpX FROM PRODUCTOS "
                                                "WHERE (Categoria IS NULL OR Categoria <> 'NN') AND NombreProducto <> '*' "
                                                "ORDER BY NombreProducto, CodigoAB"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant tipo = rs.Campo(QStringLiteral("ImpX"));
        // Fifteen significant digits keep binary rounding noise out of the price: 0.1 + 0.2 reads
        // "0.3". A null ImpX becomes an empty text, so "no type set" stays distinct from type "0".
        r.push_back({rs.Texto(QStringLiteral("NombreProducto")),
                     QString::number(rs.Real(QStringLiteral("PrecioUnidad")), 'g', 15),
                     rs.Texto(QStringLiteral("Categoria")), tipo.isNull() ? QString() : QString::number(tipo.toLongLong())});
    }
    return r;
}

bool DAO_Configuracion::CambiarImpuestoProducto(const QString& producto, int tipo) {
    // Names can repeat, so the row with the lowest CodigoAB is the only one changed. For an
    // unknown name MIN gives NULL, nothing matches and the result is false.
    return ConexionBD().Ejecutar(
               QStringLiteral("UPDATE PRODUCTOS SET ImpX = ? WHERE CodigoAB = "
                              "(SELECT MIN(CodigoAB) FROM PRODUCTOS WHERE NombreProducto = ?)"),
               tipo, producto) > 0;
}

void DAO_Configuracion::ReconstruirImpresoras(const QString& impresora) {
    auto& c = ConexionBD();
    // The delete and the inserts share one transaction, so the printer rows are replaced as a set.
    // Each area longer than two characters gets one: BAR becomes "IMPRIME BAR". Without a
    // PRODUCTOS table the old rows go and none are added.
    auto tx = c.Transaccion();
    c.Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE substr(UPPER(NOMBRE), 1, 7) = 'IMPRIME'"));
    if (c.TableExists(QStringLiteral("PRODUCTOS"))) {
        // The areas are gathered first, so the reading is over before the inserts start.
        QStringList areas;
        for (auto rs = c.Query(QStringLiteral("SELECT NEGOCIO FROM PRODUCTOS WHERE length(NEGOCIO) > 2 "
                                              "GROUP BY NEGOCIO ORDER BY NEGOCIO"));
             !rs.Eof(); rs.MoveNext())
            areas << rs.Texto(QStringLiteral("NEGOCIO"));
        for (const QString& area : areas)
            c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"),
                       QStringLiteral("IMPRIME ") + area, impresora, impresora);
    }
    tx.confirmar();
}

bool DAO_Configuracion::HoraFelizHabilitada() {
    // The first 10 characters are compared, the length of "Hora Feliz", so a name with more text
    // after it counts as well, in either letter case.
    auto rs = ConexionBD().Query(QStringLiteral("SELECT ID FROM XX0100 WHERE substr(UPPER(NOMBRE), 1, 10) = UPPER(?) "
                                                "AND VISIBLE <> 0 LIMIT 1"),
                                 QStringLiteral("Hora Feliz"));
    return !ModuleRecordSet::RecordSetVacio(rs);
}

// Returns the number that follows the prefix in each name, with its description. With prefix
// "Mesa", "MESA 12" gives 12, while "Mesa", "Mesa X" and "Mesa -3" give 0, meaning no usable
// number. The prefix length is written into the SQL as a number; the prefix itself is bound.
std::vector<std::pair<int, QString>> DAO_Configuracion::FamiliaNumerada(const QString& prefijo) {
    std::vector<std::pair<int, QString>> r;
    auto rs = ConexionBD().Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION FROM XX0100 WHERE substr(UPPER(NOMBRE), 1, %1) = "
                                                "UPPER(?) ORDER BY ID")
                                     .arg(prefijo.size()),
                                 prefijo);
    for (; !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        const int n = rs.Texto(QStringLiteral("NOMBRE")).mid(prefijo.size()).trimmed().toInt(&ok);
        r.emplace_back(ok && n > 0 ? n : 0, rs.Texto(QStringLiteral("DESCRIPCION")));
    }
    // Rows without a number go last, as if theirs were INT_MAX: 0, 2, 1 becomes 1, 2, 0. The sort
    // is stable, so equal numbers keep the ID order of the query.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        return (a.first == 0 ? INT_MAX : a.first) < (b.first == 0 ? INT_MAX : b.first);
    });
    return r;
}

void DAO_Configuracion::GuardarImagenMedio(const QString& vr, const QByteArray& imagen) {
    // An empty image is stored as NULL, which clears the picture. MIN(ID) limits the change to one
    // row should the same VR appear twice.
    ConexionBD().Ejecutar(QStringLiteral("UPDATE XX0100 SET Imagen = ? WHERE ID = (SELECT MIN(ID) FROM XX0100 "
                                                "WHERE NOMBRE = ? AND VR = ?)"),
                                 imagen.isEmpty() ? QVariant() : QVariant(imagen), QStringLiteral("Medios de Pago Tarjeta"), vr);
}

// ---- Payment means

namespace {
const QString kFamiliaMedios = QStringLiteral("Medios de Pago");
const QString kMedioTarjeta = QStringLiteral("Medios de Pago Tarjeta");
// What a bill's payment row carries in CONCEPTO; DETALLE holds the means' name.
const QString& kPagoRecibido = conceptos::kCajaRecibido;
} // namespace

QString DAO_Configuracion::AgregarMedioPago(const QString& nombre) {
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    // Numbers are read in C++: a VR that is not a number must not stop the count.
    long long mayor = 0;
    // The prefix takes in the whole family, not just the card rows, so the new VR is above every
    // numeric one in it: "0", "3" and "x" give 4, and a family with no numbers gives 1.
    auto rs = c.Query(QStringLiteral("SELECT VR FROM XX0100 WHERE substr(UPPER(NOMBRE), 1, %1) = UPPER(?)").arg(kFamiliaMedios.size()),
                      kFamiliaMedios);
    for (; !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        const long long n = rs.Texto(QStringLiteral("VR")).trimmed().toLongLong(&ok);
        if (ok) mayor = std::max(mayor, n);
    }
    const QString vr = QString::number(mayor + 1);
    c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE, Usuario, acceso) VALUES (?, ?, ?, 0, 1, '', '')"),
               kMedioTarjeta, nombre, vr);
    // A means the voucher's map does not name would put its money on the difference account.
    DarCuentaMedioPago(c, nombre);
    tx.confirmar();
    return vr;
}

// Runs the account step of AgregarMedioPago by itself, for a name whose row is not being added
// here, and opens no transaction of its own.
void DAO_Configuracion::NombrarMedioPago(const QString& nombre) { DarCuentaMedioPago(ConexionBD(), nombre); }

void DAO_Configuracion::EliminarMedioPago(const QString& vr) {
    // The means with VR 0 is kept: the request is ignored without an error. The delete below also
    // asks for the exact card name, so other rows of the family stay even with the same VR.
    if (vr.trimmed() == QStringLiteral("0")) return;
    ConexionBD().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE = ? AND VR = ?"), kMedioTarjeta, vr);
}

bool DAO_Configuracion::MedioPagoEnUso(const QString& nombre) {
    auto& c = ConexionBD();
    for (const QString& tabla : {QStringLiteral("Comandas"), QStringLiteral("CONGEN")}) {
        // Querying a missing table would fail, so one that does not exist counts as holding no
        // payments. The table name is put into the SQL text because names cannot be bound; it
        // comes from the two literals above, and the values are bound.
        if (!c.TableExists(tabla)) continue;
        auto rs = c.Query(QStringLiteral("SELECT IDCOMANDA FROM %1 WHERE CONCEPTO = ? AND UPPER(DETALLE) = UPPER(?) LIMIT 1").arg(tabla),
                          kPagoRecibido, nombre.trimmed());
        if (!rs.Eof()) return true;
    }
    return false;
}
