// The account map's rows for the settings: read, checked against the chart, stored.
#include "MapaCuentas.h"

#include "EsquemaAutoaccounting.h"

#include "base/clsConnAdmin.h"
#include "chart/CodigosCuenta.h"
#include "chart/DAO_Konta.h"

// Keeps the rows of XX0101, which tie a concept and a detail to an account code, and takes the
// account names from Puc. Guardar runs Problema inside its own transaction before writing, and
// both Filas and Guardar fill in the name through NombreCuenta. Nothing is cached: the table
// methods query through the connection held by reference, which must outlive this object. A
// refusal comes back as text for the user, and an empty string means success.
MapaCuentas::MapaCuentas(clsConnAdmin& c) : c_(c) {}

std::vector<FilaMapaCuentas> MapaCuentas::Filas() {
    std::vector<FilaMapaCuentas> filas;
    // A null Orden sorts as 0, and Id breaks ties so equal orders keep a fixed sequence.
    for (auto rs = c_.Query(QStringLiteral("SELECT Id, Orden, Concepto, Detalle, CodigoContable FROM XX0101 ORDER BY COALESCE(Orden, 0), Id"));
         !rs.Eof(); rs.MoveNext()) {
        FilaMapaCuentas f;
        f.id = rs.Entero(QStringLiteral("Id"));
        f.orden = static_cast<int>(rs.Entero(QStringLiteral("Orden")));
        f.concepto = rs.Texto(QStringLiteral("Concepto"));
        f.detalle = rs.Texto(QStringLiteral("Detalle"));
        f.cuenta = rs.Texto(QStringLiteral("CodigoContable")).trimmed();
        filas.push_back(std::move(f));
    }
    // Looked up after the loop, so the rows are read to the end before the same connection runs
    // one more query per name.
    for (auto& f : filas) f.nombreCuenta = NombreCuenta(f.cuenta);
    return filas;
}

QStringList MapaCuentas::Conceptos() {
    QStringList l;
    // The choices come from MapaInicial, not the table, in order of first appearance.
    for (const auto& f : MapaInicial())
        if (!l.contains(f.concepto)) l << f.concepto;
    return l;
}

QString MapaCuentas::NombreCuenta(const QString& cuenta) {
    const auto numero = CodigosCuenta::Numero(cuenta);
    if (!numero) return {};
    auto rs = c_.Query(QStringLiteral("SELECT Nombre FROM Puc WHERE Codigo = ?"), *numero);
    return rs.Eof() ? QString() : rs.Texto(QStringLiteral("Nombre")).trimmed();
}

QString MapaCuentas::Problema(const FilaMapaCuentas& f) {
    if (f.concepto.trimmed().isEmpty()) return QStringLiteral("Escriba el concepto");
    if (f.detalle.trimmed().isEmpty()) return QStringLiteral("Escriba el detalle");
    if (DAO_Konta::CodigoNormal(f.cuenta).isEmpty()) return QStringLiteral("Escriba el código de la cuenta");
    // The voucher posts to the code as it stands: an account outside the chart would leave its
    // lines where no statement shows them.
    const auto numero = CodigosCuenta::Numero(f.cuenta);
    // The test for a number comes first because the query dereferences it.
    if (!numero || c_.Query(QStringLiteral("SELECT 1 FROM Puc WHERE Codigo = ?"), *numero).Eof())
        return QStringLiteral("La cuenta %1 no existe en el plan de cuentas").arg(DAO_Konta::CodigoNormal(f.cuenta));
    return {};
}

QString MapaCuentas::Guardar(FilaMapaCuentas& f, const QString& usuario) {
    // Opened before the check, so the check and the write share one transaction; the early returns
    // leave it unconfirmed.
    auto tx = c_.Transaccion();
    if (const QString p = Problema(f); !p.isEmpty()) return p;
    const QString cuenta = DAO_Konta::CodigoNormal(f.cuenta);
    if (f.id == 0) {
        f.id = c_.Query(QStringLiteral("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable, Registro) VALUES (?, ?, ?, ?, ?) "
                                       "RETURNING Id"),
                        f.orden, f.concepto.trimmed(), f.detalle.trimmed(), cuenta, usuario)
                   .Entero(QStringLiteral("Id"));
    } else if (c_.Ejecutar(QStringLiteral("UPDATE XX0101 SET Orden = ?, Concepto = ?, Detalle = ?, CodigoContable = ?, Registro = ? WHERE Id = ?"),
                           f.orden, f.concepto.trimmed(), f.detalle.trimmed(), cuenta, usuario, f.id) != 1) {
        // An update that did not touch exactly one row means the Id is gone.
        return QStringLiteral("La fila ya no existe: otra estación la eliminó");
    }
    tx.confirmar();
    // Only a stored row takes the normalized code; a refused one keeps what was typed.
    f.cuenta = cuenta;
    f.nombreCuenta = NombreCuenta(cuenta);
    return {};
}

bool MapaCuentas::Eliminar(long long id) {
    auto tx = c_.Transaccion();
    const bool hecho = c_.Ejecutar(QStringLiteral("DELETE FROM XX0101 WHERE Id = ?"), id) == 1;
    tx.confirmar();
    return hecho;
}
