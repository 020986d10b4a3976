/*
 * Keeps the classification tree of the PuAb table, where a node's code gives its place: the codes
 * that begin with it are its descendants. Reads return code and name pairs, by length or by
 * parent. Changes do their checks on existing nodes and their writes inside one transaction, and
 * report a Resultado that TextoResultado turns into the message for the user. Agregar picks its
 * code from what getHijos returns, and Eliminar asks EnUso before removing a branch. Access to the
 * database goes through c().
 */
#include "DAO_PUCAB.h"

#include "base/ConexionEstacion.h"
#include "base/PatronLike.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include <QStringList>
#include <QString>
#include <vector>

namespace {
// Group codes are two characters long; each level below adds one.
constexpr int kLargoGrupo = 2;
} // namespace

DAO_PUCAB::DAO_PUCAB() = default;
DAO_PUCAB::DAO_PUCAB(clsConnAdmin& conexion) : c_(&conexion) {}

// The connection given to the constructor is used if there is one, otherwise that of ConexionBD(),
// looked up on each call. The object does not own it, so a connection passed in must outlive it.
clsConnAdmin& DAO_PUCAB::c() const { return c_ ? *c_ : ConexionBD(); }

QString DAO_PUCAB::getCodigoPadre(const QString& codigo) { return Catalogo::CodigoPadre(c(), codigo); }

std::vector<RegClasificacionAB> DAO_PUCAB::getListaNivel(int nivel) {
    std::vector<RegClasificacionAB> lista;
    auto rs = c().Query(QStringLiteral("SELECT Codigo, Nombre FROM PuAb WHERE length(Codigo) = ?"), nivel);
    for (; !rs.Eof(); rs.MoveNext()) lista.push_back({rs.Texto(QStringLiteral("Codigo")), rs.Texto(QStringLiteral("Nombre"))});
    // The result has at least one element: a level without nodes gives a single blank entry, so a
    // caller cannot use empty() to detect it.
    if (lista.empty()) lista.emplace_back();
    return lista;
}

std::vector<RegClasificacionAB> DAO_PUCAB::getHijos(const QString& padre) {
    std::vector<RegClasificacionAB> lista;
    // Direct children are one character longer than the parent: "10" finds 101 and 109 but not
    // 1011. An empty parent asks for the two-character groups.
    const int largo = padre.isEmpty() ? kLargoGrupo : static_cast<int>(padre.size()) + 1;
    auto rs = c().Query(QStringLiteral("SELECT Codigo, Nombre FROM PuAb WHERE Codigo LIKE ? ESCAPE '\\' AND length(Codigo) = ? "
                                       "AND Codigo <> '0' ORDER BY Codigo"),
                        ModuleUtilidades::PatronComienza(padre), largo);
    for (; !rs.Eof(); rs.MoveNext()) lista.push_back({rs.Texto(QStringLiteral("Codigo")), rs.Texto(QStringLiteral("Nombre"))});
    return lista;
}

DAO_PUCAB::Resultado DAO_PUCAB::Agregar(const QString& padre, const QString& nombre, QString* codigo) {
    const QString limpio = nombre.simplified();
    if (limpio.isEmpty()) return Resultado::NombreVacio;
    // A parent already at the full length of a code can have no children; this needs no query, so
    // it is checked before opening the transaction.
    if (!padre.isEmpty() && padre.size() >= Catalogo::DigitosClasificacion()) return Resultado::NivelMaximo;
    auto t = c().Transaccion();
    if (!padre.isEmpty() && c().Query(QStringLiteral("SELECT Codigo FROM PuAb WHERE Codigo = ?"), padre).Eof())
        return Resultado::NoExiste;
    // The next code is the lowest unused one: a group from 10 to 99, a child digit from 1 to 9
    // (0 is left out so that no code reads as a shorter one with a leading zero).
    QStringList usados;
    // Read inside the transaction, so that the choice of the code and its insertion form one unit.
    for (const auto& h : getHijos(padre)) usados << h.Codigo;
    QString nuevo;
    if (padre.isEmpty()) {
        for (int g = 10; g <= 99 && nuevo.isEmpty(); ++g)
            if (!usados.contains(QString::number(g))) nuevo = QString::number(g);
    } else {
        // With 101, 102 and 104 in use under "10", the new code is 103: a digit freed by a
        // deletion is used again. A parent holds nine children at most.
        for (int d = 1; d <= 9 && nuevo.isEmpty(); ++d)
            if (!usados.contains(padre + QString::number(d))) nuevo = padre + QString::number(d);
    }
    if (nuevo.isEmpty()) return Resultado::SinCodigoLibre;
    c().Ejecutar(QStringLiteral("INSERT INTO PuAb (Codigo, Nombre) VALUES (?, ?)"), nuevo, limpio);
    t.confirmar();
    // The pointer may be null. It is written after the confirmation, so on any other result the
    // caller's variable is unchanged.
    if (codigo) *codigo = nuevo;
    return Resultado::Hecho;
}

DAO_PUCAB::Resultado DAO_PUCAB::Renombrar(const QString& codigo, const QString& nombre) {
    const QString limpio = nombre.simplified();
    if (limpio.isEmpty()) return Resultado::NombreVacio;
    auto t = c().Transaccion();
    const long long n = c().Ejecutar(QStringLiteral("UPDATE PuAb SET Nombre = ? WHERE Codigo = ?"), limpio, codigo);
    // No row touched means that the code does not exist; it leaves before announcing a change to
    // the catalogue.
    if (n == 0) return Resultado::NoExiste;
    // The products under the node carry its name: the order screens read them again.
    Catalogo::CambioCatalogo(c());
    t.confirmar();
    return Resultado::Hecho;
}

// Searches by prefix, so a product or supply under a descendant also counts: an item at 1011 keeps
// 10 in use. One row is enough to answer, hence the LIMIT.
bool DAO_PUCAB::EnUso(const QString& codigo) {
    const QString p = ModuleUtilidades::PatronComienza(codigo);
    return !c().Query(QStringLiteral("SELECT 1 FROM INSUMOS WHERE CODIGO LIKE ? ESCAPE '\\' "
                                     "UNION ALL SELECT 1 FROM PRODUCTOS WHERE CodigoAB LIKE ? ESCAPE '\\' LIMIT 1"),
                      p, p)
                .Eof();
}

DAO_PUCAB::Resultado DAO_PUCAB::Eliminar(const QString& codigo) {
    // An empty code has to stop here: as a prefix it would match the whole table, and the DELETE
    // below works by prefix.
    if (codigo.isEmpty()) return Resultado::NoExiste;
    // The check and the deletion in one unit, so an item saved meanwhile by another station
    // cannot be left without its node.
    auto t = c().Transaccion();
    if (c().Query(QStringLiteral("SELECT Codigo FROM PuAb WHERE Codigo = ?"), codigo).Eof()) return Resultado::NoExiste;
    if (EnUso(codigo)) return Resultado::EnUso;
    // Removes the node with its descendants; EnUso has already looked at the same prefix, so no
    // item hangs from any of them.
    c().Ejecutar(QStringLiteral("DELETE FROM PuAb WHERE Codigo LIKE ? ESCAPE '\\'"), ModuleUtilidades::PatronComienza(codigo));
    t.confirmar();
    return Resultado::Hecho;
}

QString DAO_PUCAB::TextoResultado(Resultado r) {
    switch (r) {
    // Success has no message: the empty text lets a caller show something just when there is a
    // problem.
    case Resultado::Hecho: return {};
    case Resultado::NombreVacio: return QStringLiteral("Debe escribir un nombre");
    case Resultado::NivelMaximo: return QStringLiteral("No se pueden crear mas niveles debajo de esta categoria");
    case Resultado::SinCodigoLibre: return QStringLiteral("No hay codigos libres en este nivel");
    case Resultado::EnUso: return QStringLiteral("La clasificacion esta en uso por productos o insumos, no la puede eliminar");
    case Resultado::NoExiste: return QStringLiteral("La clasificacion no existe");
    }
    return {};
}
