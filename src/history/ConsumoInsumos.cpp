// The consumption calculation: history rows, recipe lines by product name, category headings.
#include "ConsumoInsumos.h"
#include "base/RangoConsulta.h"
#include "base/UnidadDelDia.h"

#include "base/ConexionEstacion.h"
#include "base/ConceptosFila.h"
#include "base/clsConnAdmin.h"

#include <QHash>
#include <algorithm>
#include <QDate>
#include <QString>
#include <vector>

namespace {
// As a number it is the largest of eight digits, so entries without a valid code sort after the
// rest.
const QString kSinCodigo = QStringLiteral("99999999");

// Only the trimmed length is checked, not whether the characters are digits; a valid code is
// returned as it came, blanks included.
QString CodigoValido(const QString& codigo) { return codigo.trimmed().size() == 8 ? codigo : kSinCodigo; }

// Ascending on the code: as numbers when both read as numbers, else as texts.
bool Antes(const RegConsumo& a, const RegConsumo& b) {
    // As numbers, "9" comes before "10"; as texts it would come after.
    bool na = false, nb = false;
    const double x = a.Codigo.trimmed().toDouble(&na), y = b.Codigo.trimmed().toDouble(&nb);
    if (na && nb) return x < y;
    return a.Codigo < b.Codigo;
}
} // namespace

ConsumoInsumos::ConsumoInsumos() : c_(ConexionBD()) {}
ConsumoInsumos::ConsumoInsumos(clsConnAdmin& conexion) : c_(conexion) {}

int ConsumoInsumos::AsignarCodigosVentas() {
    // Used twice in the update, once to fetch the code and once in EXISTS. Without the second use,
    // lines with no matching ingredient would have their code overwritten with null.
    const QString insumo = QStringLiteral("SELECT I.CODIGO FROM INSUMOS I WHERE I.CODIGO = Comandas.NOMBREPRODUCTO");
    // The day's sale lines: one unit of the day, refused once another station closed it.
    UnidadDelDia unidad(c_);
    const auto n = static_cast<int>(c_.Ejecutar(QStringLiteral("UPDATE Comandas SET CODIGOAB = (%1 ORDER BY I.CODIGO LIMIT 1) "
                                                        "WHERE CONCEPTO = ? AND (LENGTH(TRIM(COALESCE(CODIGOAB, ''))) = 0 OR CODIGOAB = ?) "
                                                        "AND EXISTS (%1)")
                                             .arg(insumo),
                                         conceptos::kVentas, kSinCodigo));
    // Reached only when the update did not throw; otherwise the unit is destroyed unconfirmed.
    unidad.confirmar();
    return n;
}

std::vector<RegConsumo> ConsumoInsumos::Calcular(const QDate& desde, const QDate& hasta) {
    RangoConsulta::Exigir(desde, hasta);
    std::vector<RegConsumo> lista;
    // Holds positions in lista rather than pointers, since the vector may move its elements as it
    // grows.
    QHash<QString, size_t> porNombre;
    struct LineaReceta {
        QString insumo, idInsumo, medida;
        double cantidad = 0;
    };
    QHash<QString, std::vector<LineaReceta>> recetas;
    // Reads each product's recipe once per calculation, and remembers an empty one too. The
    // reference returned points into the hash, so use it before asking for another product, whose
    // insertion may move the entries.
    const auto receta = [&](const QString& producto) -> const std::vector<LineaReceta>& {
        auto it = recetas.find(producto);
        if (it != recetas.end()) return *it;
        std::vector<LineaReceta> l;
        for (auto rs = c_.Query(QStringLiteral("SELECT INSUMO, IDINSUMO, MEDIDA, CANTIDAD FROM RZS WHERE PRODUCTO = ? ORDER BY ID"), producto);
             !rs.Eof(); rs.MoveNext())
            l.push_back({rs.Texto(QStringLiteral("INSUMO")), rs.Texto(QStringLiteral("IDINSUMO")), rs.Texto(QStringLiteral("MEDIDA")),
                         rs.Real(QStringLiteral("CANTIDAD"))});
        return *recetas.insert(producto, std::move(l));
    };
    // The period is the span of days between the two dates, whatever months it crosses.
    for (auto rs = c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, CANTIDAD FROM Rvent WHERE CONCEPTO = ? AND FECHA >= ? AND FECHA <= ? "
                                           "ORDER BY CODIGO, ID"),
                            conceptos::kVentas, desde, hasta);
         !rs.Eof(); rs.MoveNext()) {
        const QString producto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const double cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        // A stored -3 means three units sold; with a recipe line of 0.5 the ingredient gains 1.5.
        const double vendido = -cantidad;  // sale rows carry negative quantities
        const auto& lineas = receta(producto);
        if (lineas.empty()) {
            // Every such sale row gets an entry of its own, left out of porNombre, so rows of the
            // same product are not added together here.
            lista.push_back({kSinCodigo, producto, cantidad, QStringLiteral("Unidad")});
            continue;
        }
        for (const auto& l : lineas) {
            // Ingredients are matched by their exact name; two recipe lines with different codes
            // but one name share an entry.
            auto it = porNombre.find(l.insumo);
            if (it == porNombre.end()) {
                porNombre.insert(l.insumo, lista.size());
                lista.push_back({CodigoValido(l.idInsumo), l.insumo, l.cantidad * vendido, l.medida});
            } else {
                RegConsumo& e = lista[*it];
                e.Cantidad += l.cantidad * vendido;
                e.Codigo = CodigoValido(l.idInsumo);
                e.Unidad = l.medida;
            }
        }
    }
    for (auto rs = c_.Query(QStringLiteral("SELECT CODIGO, NOMBRE FROM INSUMOS WHERE LENGTH(TRIM(CODIGO)) = 3 ORDER BY CODIGO")); !rs.Eof();
         rs.MoveNext()) {
        RegConsumo cat;
        // Category "012" becomes "01200000", eight characters long, and so sorts just ahead of
        // ingredients such as "01200001".
        cat.Codigo = rs.Texto(QStringLiteral("CODIGO")) + QStringLiteral("00000");
        cat.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        cat.Categoria = true;
        lista.push_back(std::move(cat));
    }
    // Stable, so entries with equal codes keep the order in which they were added, and the
    // headings, added last, follow an entry of the same code.
    std::stable_sort(lista.begin(), lista.end(), Antes);
    return lista;
}
