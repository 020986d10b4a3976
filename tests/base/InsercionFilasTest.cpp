// Many rows written by one statement are the rows written one at a time: whatever a text holds,
// whatever a number is, in the order given, on either engine (on a server as one array per column).
#include "fixtures/Fixtures.h"

#include "base/SqlInsercion.h"
#include "platform/MotorBD.h"

#include <QDate>

#include <cmath>
#include <limits>

namespace {

using plataforma::TipoColumna;

class InsercionFilasTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        for (const char* tabla : {"JUNTAS", "SOLAS"})
            CrearTablaPrueba(db(), QString::fromLatin1(tabla),
                             {{"ID", TipoColumna::Clave},
                              {"TEXTO", TipoColumna::Texto},
                              {"DIA", TipoColumna::Fecha},
                              {"REAL1", TipoColumna::Real},
                              {"ENTERO", TipoColumna::Entero},
                              {"SINO", TipoColumna::SiNo},
                              {"CON BLANCO", TipoColumna::Texto}});
    }

    const QStringList columnas{"TEXTO", "DIA", "REAL1", "ENTERO", "SINO", "\"CON BLANCO\""};

    // Texts that mean something to the text of an array, or to SQL, or to nobody; numbers at the
    // edges of what a real keeps; empty values.
    QVariantList Fila(int i) const {
        static const QVariantList textos{"a\"b", "c,d", "{e}", "NULL", "f\\g", " h ", "", QVariant(), "ñandú", "línea\nnueva",
                                         "x'y", "\\\"}{,", "null", "Ünïcödé €"};
        static const QVariantList reales{0.1, 1e300, -2.5, 5e-324, 123456789.123456789, QVariant(), 0.0, -0.0, 1.0 / 3.0,
                                         qlonglong(7), std::numeric_limits<double>::max()};
        static const QVariantList enteros{qlonglong(0), qlonglong(-1), std::numeric_limits<qlonglong>::max(),
                                          std::numeric_limits<qlonglong>::min() + 1, QVariant(), 42};
        return {textos[i % textos.size()],
                i % 5 == 0 ? QVariant() : QVariant(QDate(2025, 1, 1).addDays(i)),
                reales[i % reales.size()],
                enteros[i % enteros.size()],
                i % 3 == 0 ? QVariant() : QVariant(i % 2 == 0),
                textos[(i * 7 + 3) % textos.size()]};
    }

    // Every row of the table, its key and each column, in key order.
    std::vector<QVariantList> Leer(const QString& tabla) {
        std::vector<QVariantList> filas;
        for (auto rs = db().Query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(tabla)); !rs.Eof(); rs.MoveNext()) {
            QVariantList f;
            for (int c = 0; c < rs.FieldCount(); ++c) f << rs.Campo(c);
            filas.push_back(f);
        }
        return filas;
    }

    // The reference: each row alone, as a group of markers.
    void UnaPorUna(const QString& tabla, const std::vector<QVariantList>& filas) {
        for (const auto& f : filas) db().motor().ejecutar(SqlInsertarFilas(tabla, columnas), f);
    }
};

bool MismoValor(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y && std::signbit(x) == std::signbit(y);
    }
    return a == b;
}

void EsperarIguales(const std::vector<QVariantList>& juntas, const std::vector<QVariantList>& solas) {
    ASSERT_EQ(juntas.size(), solas.size());
    for (size_t i = 0; i < juntas.size(); ++i) {
        ASSERT_EQ(juntas[i].size(), solas[i].size());
        for (qsizetype c = 0; c < juntas[i].size(); ++c)
            EXPECT_TRUE(MismoValor(juntas[i][c], solas[i][c]))
                << "fila " << i << " columna " << c << ": " << juntas[i][c].toString().toStdString() << " / "
                << solas[i][c].toString().toStdString();
    }
}

TEST_F(InsercionFilasTest, ManyRowsAtOnceAreTheRowsWrittenOneByOneInTheirOrder) {
    std::vector<QVariantList> filas;
    QVariantList valores;
    for (int i = 0; i < 230; ++i) {
        filas.push_back(Fila(i));
        valores += filas.back();
    }
    const SentenciaConValores s = InsercionDeFilas(db(), QStringLiteral("JUNTAS"), columnas, static_cast<qsizetype>(filas.size()), valores);
    // On a server the rows travel as arrays, one value per column, not as 1,380 markers.
    if (db().EnServidor()) {
        EXPECT_TRUE(s.sql.contains(QStringLiteral("unnest"))) << s.sql.toStdString();
        EXPECT_EQ(s.valores.size(), columnas.size());
    }
    EXPECT_EQ(db().motor().ejecutar(s.sql, s.valores), static_cast<long long>(filas.size()));
    UnaPorUna(QStringLiteral("SOLAS"), filas);
    EsperarIguales(Leer(QStringLiteral("JUNTAS")), Leer(QStringLiteral("SOLAS")));
}

// A value an array of its column's type would read otherwise than the bound value (a real for a
// whole or a text column), bytes, or a table nobody lists: the rows keep their markers and read
// back as bound.
TEST_F(InsercionFilasTest, AValueAnArrayWouldReadOtherwiseKeepsTheMarkers) {
    const std::vector<std::pair<const char*, QVariantList>> casos{
        {"un real en una columna de texto", {0.1, QVariant(), 2.5, 1, false, "x"}},
        {"un real en una columna de enteros", {"a", QVariant(), 2.5, 2.5, true, "y"}},
        {"un real en una columna de sí o no", {"b", QVariant(), 2.5, 3, 1.0, "z"}},
    };
    for (const auto& [caso, distinta] : casos) {
        db().Ejecutar(QStringLiteral("DELETE FROM JUNTAS"));
        db().Ejecutar(QStringLiteral("DELETE FROM SOLAS"));
        const std::vector<QVariantList> filas{Fila(1), distinta, Fila(2)};
        QVariantList valores;
        for (const auto& f : filas) valores += f;
        const SentenciaConValores s = InsercionDeFilas(db(), QStringLiteral("JUNTAS"), columnas, 3, valores);
        EXPECT_FALSE(s.sql.contains(QStringLiteral("unnest"))) << caso;
        db().motor().ejecutar(s.sql, s.valores);
        UnaPorUna(QStringLiteral("SOLAS"), filas);
        SCOPED_TRACE(caso);
        EsperarIguales(Leer(QStringLiteral("JUNTAS")), Leer(QStringLiteral("SOLAS")));
    }
    // A table that does not exist is the server's to refuse, in the statement it would refuse.
    const SentenciaConValores ninguna = InsercionDeFilas(db(), QStringLiteral("NO_EXISTE"), columnas, 2, Fila(1) + Fila(2));
    EXPECT_FALSE(ninguna.sql.contains(QStringLiteral("unnest")));
}

} // namespace
