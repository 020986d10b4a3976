// The classification table: what a new database starts with, the node of an item code, the
// nodes of one length, and the upkeep of the tree with its refusals.
#include "fixtures/Fixtures.h"

#include "app/EsquemaCompleto.h"
#include "base/Esquema.h"
#include "base/ConfiguracionSegunda.h"
#include "catalog/ComunCatalogo.h"
#include "products/DAO_PUCAB.h"

namespace {

class ClasificacionTest : public PruebaConBase {
protected:
    long long Nodos() { return db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM PuAb")).Entero(QStringLiteral("N")); }
    QString Nombre(const QString& codigo) {
        auto rs = db().Query(QStringLiteral("SELECT Nombre FROM PuAb WHERE Codigo = ?"), codigo);
        return rs.Eof() ? QString() : rs.Texto(QStringLiteral("Nombre"));
    }
};

// A new database can sell at once: every group has the category its quick entry builds
// (group + "11"), every category hangs under a subgroup and a group, and opening the
// database again adds nothing.
TEST_F(ClasificacionTest, NewDatabaseHasAConsistentClassificationSeededOnce) {
    const long long n = Nodos();
    ASSERT_GT(n, 0);
    DAO_PUCAB dao;
    const auto grupos = dao.getHijos({});
    ASSERT_GE(grupos.size(), 3u);
    for (const auto& g : grupos) {
        EXPECT_EQ(g.Codigo.size(), 2);
        EXPECT_FALSE(Nombre(g.Codigo + QStringLiteral("11")).isEmpty()) << g.Codigo.toStdString();
    }
    for (const auto& c : dao.getListaNivel(4)) {
        EXPECT_FALSE(Nombre(c.Codigo.left(3)).isEmpty()) << c.Codigo.toStdString();
        EXPECT_FALSE(Nombre(c.Codigo.left(2)).isEmpty()) << c.Codigo.toStdString();
    }
    db().Ejecutar(QStringLiteral("UPDATE PuAb SET Nombre = 'Entradas Frias' WHERE Codigo = '1011'"));
    AplicarEsquema(db(), EsquemaCompleto());
    EXPECT_EQ(Nodos(), n);
    EXPECT_EQ(Nombre(QStringLiteral("1011")), QStringLiteral("Entradas Frias"));
}

TEST_F(ClasificacionTest, NodeOfAnItemCode) {
    db().Ejecutar(QStringLiteral("INSERT INTO PuAb (Codigo, Nombre) VALUES ('0405', 'Con Cero')"));
    struct Caso {
        const char* codigo;
        int digitos;
        const char* esperado;
    } casos[] = {
        {"10110001", 0, "1011 | Entradas"},  // default prefix of 4
        {"1011", 0, "1011 | Entradas"},
        {"101", 0, "101 | Cocina"},          // a code shorter than the prefix is used whole
        {"4050007", 3, "0405 | Con Cero"},   // equal as numbers: leading zeros do not count
        {"99990001", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : casos) {
        SegundaConfiguracion().DigitosPrefijoInv = c.digitos;
        EXPECT_EQ(DAO_PUCAB().getCodigoPadre(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.esperado)) << c.codigo;
    }
}

TEST_F(ClasificacionTest, NodesOfOneLength) {
    const auto grupos = DAO_PUCAB().getListaNivel(2);
    QStringList codigos;
    for (const auto& g : grupos) codigos << g.Codigo;
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"10", "20", "30"}));
    const auto ninguno = DAO_PUCAB().getListaNivel(7);
    ASSERT_EQ(ninguno.size(), 1u);
    EXPECT_TRUE(ninguno[0].Codigo.isEmpty());
    EXPECT_TRUE(ninguno[0].Nombre.isEmpty());
}

TEST_F(ClasificacionTest, AddGivesTheLowestFreeCodeOfTheLevel) {
    DAO_PUCAB dao;
    QString codigo;
    using R = DAO_PUCAB::Resultado;
    struct Caso {
        const char* padre;
        const char* nombre;
        R resultado;
        const char* codigo;
    } casos[] = {
        {"", "  Panaderia  ", R::Hecho, "11"},   // 10 is taken
        {"11", "Panes", R::Hecho, "111"},
        {"111", "Pan Dulce", R::Hecho, "1111"},
        {"1111", "Demasiado", R::NivelMaximo, ""},  // deeper than an item code's prefix
        {"11", "   ", R::NombreVacio, ""},
        {"77", "Sin Padre", R::NoExiste, ""},
        {"101", "Sopas", R::Hecho, "1015"},     // 1011 to 1014 are taken
    };
    for (const auto& c : casos) {
        codigo.clear();
        EXPECT_EQ(dao.Agregar(QString::fromLatin1(c.padre), QString::fromLatin1(c.nombre), &codigo), c.resultado) << c.nombre;
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo)) << c.nombre;
    }
    EXPECT_EQ(Nombre(QStringLiteral("11")), QStringLiteral("Panaderia"));
    // Nine children fill a level.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(dao.Agregar(QStringLiteral("111"), QStringLiteral("Otro")), R::Hecho);
    EXPECT_EQ(dao.Agregar(QStringLiteral("111"), QStringLiteral("Uno Mas")), R::SinCodigoLibre);
}

// The products carry their node's name on the order screens: a rename makes them read the
// catalogue again, a refused one does not.
TEST_F(ClasificacionTest, ARenameMovesTheCatalogueCounterOnlyWhenItRenamed) {
    DAO_PUCAB dao;
    const long long antes = Catalogo::VersionCatalogo(db());
    EXPECT_EQ(dao.Renombrar(QStringLiteral("8888"), QStringLiteral("X")), DAO_PUCAB::Resultado::NoExiste);
    EXPECT_EQ(dao.Renombrar(QStringLiteral("1011"), QString()), DAO_PUCAB::Resultado::NombreVacio);
    EXPECT_EQ(Catalogo::VersionCatalogo(db()), antes);
    EXPECT_EQ(dao.Renombrar(QStringLiteral("1011"), QStringLiteral("Entradas de la Casa")), DAO_PUCAB::Resultado::Hecho);
    EXPECT_EQ(Catalogo::VersionCatalogo(db()), antes + 1);
}

TEST_F(ClasificacionTest, RenameAndRemoveRefuseWhatWouldLoseItems) {
    DAO_PUCAB dao;
    using R = DAO_PUCAB::Resultado;
    EXPECT_EQ(dao.Renombrar(QStringLiteral("1011"), QStringLiteral("Entradas de la Casa")), R::Hecho);
    EXPECT_EQ(Nombre(QStringLiteral("1011")), QStringLiteral("Entradas de la Casa"));
    EXPECT_EQ(dao.Renombrar(QStringLiteral("1011"), QString()), R::NombreVacio);
    EXPECT_EQ(dao.Renombrar(QStringLiteral("8888"), QStringLiteral("X")), R::NoExiste);

    // An item under 2021 keeps 2021, 202 and 20; a product under 1012 keeps 1012.
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, PADRE) VALUES ('20210001', 'CERVEZA', '20210001')"));
    db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad) VALUES ('10120001', 'BANDEJA', 1)"));
    for (const char* codigo : {"2021", "202", "20", "1012", "10"}) {
        EXPECT_TRUE(dao.EnUso(QString::fromLatin1(codigo))) << codigo;
        EXPECT_EQ(dao.Eliminar(QString::fromLatin1(codigo)), R::EnUso) << codigo;
    }
    EXPECT_FALSE(dao.EnUso(QStringLiteral("2022")));
    const long long antes = Nodos();
    // A free subgroup goes with its categories; its neighbours stay.
    EXPECT_EQ(dao.Eliminar(QStringLiteral("201")), R::Hecho);
    EXPECT_EQ(Nodos(), antes - 3);
    EXPECT_TRUE(Nombre(QStringLiteral("2011")).isEmpty());
    EXPECT_FALSE(Nombre(QStringLiteral("2021")).isEmpty());
    EXPECT_EQ(dao.Eliminar(QStringLiteral("201")), R::NoExiste);
    EXPECT_EQ(dao.Eliminar(QString()), R::NoExiste);
}

// "_" and "%" in a code are taken literally, not as wildcards.
TEST_F(ClasificacionTest, CodesAreMatchedLiterally) {
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, PADRE) VALUES ('3X110001', 'RARO', '3X110001')"));
    EXPECT_FALSE(DAO_PUCAB().EnUso(QStringLiteral("3_")));
    EXPECT_FALSE(DAO_PUCAB().EnUso(QStringLiteral("3%")));
}

} // namespace
