// A chart of accounts and a ledger builder for the accounting screen's tests.
#pragma once
#include "chart/DAO_Konta.h"
#include "fixtures/Fixtures.h"

#include <initializer_list>
#include <utility>

inline void CuentasContables(clsConnAdmin& db, std::initializer_list<std::pair<long long, const char*>> cuentas) {
    for (const auto& [codigo, nombre] : cuentas)
        db.Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)"), codigo, QString::fromUtf8(nombre));
}

// A ledger line: date, account, concept, debit, credit (amounts in ten-thousandths when exact
// fractions matter: use Moneda).
inline void Linea(clsConnAdmin& db, const QDate& fecha, long long codigo, const QString& concepto, Moneda debito, Moneda credito,
                  const QString& nombre = QStringLiteral("Linea")) {
    db.Ejecutar(QStringLiteral("INSERT INTO Konta (ID, FECHA, CODIGO, CONCEPTO, DEBITO, CREDITO, NOMBRE) VALUES (0, ?, ?, ?, ?, ?, ?)"),
                fecha, codigo, concepto, debito, credito, nombre);
}

// Every row of Konta as text, in key order: a picture to compare before and after.
inline QStringList FotoKonta(clsConnAdmin& db) {
    QStringList filas;
    for (auto rs = db.Query(QStringLiteral("SELECT ID, FECHA, CODIGO, NOMBRE, DEBITO, CREDITO, CONCEPTO FROM Konta ORDER BY IDKONTA"));
         !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Campo(i).toString();
        filas << f.join(u'|');
    }
    return filas;
}

struct FilaCierre {
    QDate fecha;
    long long codigo;
    QString nombre;
    Moneda debito, credito;
    bool operator==(const FilaCierre&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const FilaCierre& f) {
    return o << f.fecha.toString(Qt::ISODate).toStdString() << " " << f.codigo << " " << f.nombre.toStdString() << " D"
             << f.debito.aDouble() << " C" << f.credito.aDouble();
}

inline std::vector<FilaCierre> FilasCierre(clsConnAdmin& db) {
    std::vector<FilaCierre> r;
    for (auto rs = db.Query(QStringLiteral("SELECT FECHA, CODIGO, NOMBRE, DEBITO, CREDITO FROM Konta WHERE CONCEPTO = ? "
                                           "ORDER BY FECHA, CODIGO"),
                            QString::fromLatin1(kSaldoAlCierre));
         !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Fecha(QStringLiteral("FECHA")), rs.Entero(QStringLiteral("CODIGO")), rs.Texto(QStringLiteral("NOMBRE")),
                     Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))), Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")))});
    return r;
}
