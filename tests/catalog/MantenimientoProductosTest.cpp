// Creating, changing and deleting products with their stocked twin: the codes they get, the
// exact outbox and audit rows, and that a failure part-way leaves nothing behind.
#include "PruebaCatalogo.h"

#include "base/ErrorAviso.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Productos.h"
#include "platform/ErrorBD.h"

#include <limits>

namespace {

const QString kCentral = "000000000000000";

class MantenimientoProductosTest : public PruebaCatalogo {
protected:
    void SetUp() override {
        PruebaCatalogo::SetUp();
        Estado().Regimen = "Simplificado";
        Impuesto(1, "IVA 19", "19");
    }
    static RegProducto Registro(qint64 codigo, const QString& nombre, int precio = 5000) {
        RegProducto r;
        r.CodigoAB = codigo;
        r.NombreProducto = nombre;
        r.PrecioUnidad = Moneda(precio);
        r.Categoria = "JUGOS";
        r.Negocio = "BAR";
        r.CodigoClasificacion = 1010;
        return r;
    }
    void Limpiar() {
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        db().Ejecutar("DELETE FROM CORRECCIONES");
        respondedor().registros.clear();
    }
    QString Texto(const QString& sql, const QString& columna) { return db().Query(sql).Texto(columna); }
    DAO_Productos dao;
};

TEST_F(MantenimientoProductosTest, ABarePrefixGetsTheNextCodeOfItsGroupForTheProductAndItsTwin) {
    Item("10100001", "LIMON");
    RegProducto r = Registro(1010, "Limonada de coco y hierbabuena con hielo picado y miel!!");  // 56 characters
    r.Categoria = " JUGOS ";
    r.Negocio = " ";
    EXPECT_EQ(dao.NuevoProducto(r, {}), 10100002);
    EXPECT_EQ(r.CodigoAB, 10100002);
    const QString nombre = "Limonada de coco y hierbabuena con hielo picado y ";  // cut at 50
    auto p = db().Query("SELECT * FROM PRODUCTOS WHERE CodigoAB = '10100002'");
    EXPECT_EQ(p.Texto("NombreProducto"), nombre);
    EXPECT_EQ(p.Texto("Categoria"), "JUGOS");
    EXPECT_EQ(p.Texto("Negocio"), "COCINA");
    EXPECT_EQ(p.Entero("ImpX"), 0);  // only the common regime turns kind 0 into 1
    auto i = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100002'");
    EXPECT_EQ(i.Texto("NOMBRE"), nombre.toUpper());
    EXPECT_EQ(i.Texto("CATEGORIA"), "Producto Terminado");
    EXPECT_EQ(i.Texto("MEDIDA"), "Unidad");
    EXPECT_TRUE(i.SiNo("ESPRODUCTO"));
    EXPECT_EQ(i.Texto("PADRE"), "10100002");
    EXPECT_EQ(Salida(2), QStringList({"1|A|" + kCentral + "|10100002|" + nombre.toUpper(), "2|A|" + kCentral + "|10100002|" + nombre}));
    EXPECT_EQ(CamposSalida(), QList<int>({21, 20}));
    EXPECT_EQ(Auditoria(), QStringList({"10100002 - " + nombre.toUpper() + "|Nuevo Inusmo|Insumos|1|0|0",
                                        "10100002 - " + nombre.toUpper() + "|Nuevo Producto|Productos|1|0|0"}));
    EXPECT_EQ(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO"), QStringList({"10100002"}));
}

TEST_F(MantenimientoProductosTest, AnItemOfTheSameCodeIsAdoptedWithItsCostsAndTheTaxRowTravelsUnderTheCommonRegime) {
    Estado().Regimen = "Comun";
    Item("10100005", "COCO RALLADO", "Materia Prima", 2, 1, 250);
    db().Ejecutar("UPDATE INSUMOS SET \"Tipo costo\" = 'UEPS', UINVC = 4, UINVF = '2024-03-01' WHERE CODIGO = '10100005'");
    RegProducto r = Registro(10100005, "Coco");
    EXPECT_EQ(dao.NuevoProducto(r, {}), 10100005);
    auto i = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100005'");
    EXPECT_EQ(i.Texto("NOMBRE"), "COCO");
    EXPECT_TRUE(i.SiNo("ESPRODUCTO"));
    // What the product did not bring stays as it was.
    EXPECT_DOUBLE_EQ(i.Real("COSTO"), 250);
    EXPECT_EQ(i.Texto("Tipo costo"), "UEPS");
    EXPECT_EQ(i.Texto("CATEGORIA"), "Materia Prima");
    EXPECT_DOUBLE_EQ(i.Real("UINVC"), 4);
    EXPECT_EQ(i.Texto("UINVF"), "2024-03-01");
    EXPECT_EQ(db().Query("SELECT ImpX FROM PRODUCTOS").Entero("ImpX"), 1);
    EXPECT_EQ(Salida(2), QStringList({"1|A|" + kCentral + "|10100005|COCO", "2|A|" + kCentral + "|10100005|Coco"}));
    // The product's columns followed by its tax row's (the last one, its ID, written).
    EXPECT_EQ(CamposSalida(), QList<int>({21, 20 + 9}));
    EXPECT_EQ(Auditoria(), QStringList({"10100005 - Coco|Modificacion Inusmo|Insumos|1|0|0",
                                        "10100005 - COCO|Nuevo Producto|Productos|1|0|0"}));
}

TEST_F(MantenimientoProductosTest, AChangeWritesTheProductAndRenamesItsTwinKeepingItsCost) {
    Estado().Regimen = "Comun";
    RegProducto r = Registro(1010, "Jugo de mora");
    QImage foto(4, 4, QImage::Format_ARGB32);
    foto.fill(Qt::blue);
    r.Imagen = foto;
    const qint64 codigo = dao.NuevoProducto(r, "mora.png");
    ASSERT_EQ(codigo, 10100001);
    db().Ejecutar("UPDATE INSUMOS SET COSTO = 777 WHERE CODIGO = '10100001'");
    Limpiar();
    r.NombreProducto = "Jugo de mora en leche";
    r.Categoria.clear();
    r.Negocio.clear();
    r.Precios[3] = Moneda(6000);
    r.Imagen = QImage();
    ASSERT_TRUE(dao.ModificarProducto(r, {}));  // no picture path: the stored picture stays
    auto p = db().Query("SELECT * FROM PRODUCTOS WHERE CodigoAB = '10100001'");
    EXPECT_TRUE(p.EsNulo("Categoria"));
    EXPECT_TRUE(p.EsNulo("Negocio"));
    EXPECT_DOUBLE_EQ(p.Real("Precio4"), 6000);
    EXPECT_TRUE(dao.getProducto(codigo).TieneImagen);
    auto i = db().Query("SELECT * FROM INSUMOS WHERE CODIGO = '10100001'");
    EXPECT_EQ(i.Texto("NOMBRE"), "JUGO DE MORA EN LECHE");
    EXPECT_DOUBLE_EQ(i.Real("COSTO"), 777);
    EXPECT_EQ(Salida(2), QStringList({"1|A|" + kCentral + "|10100001|JUGO DE MORA EN LECHE",
                                      "2|A|" + kCentral + "|10100001|Jugo de mora en leche"}));
    EXPECT_EQ(CamposSalida(), QList<int>({21, 20}));  // a change queues the product's columns only
    EXPECT_EQ(Auditoria(), QStringList({"10100001 - Jugo de mora en leche|Modificacion Inusmo|Insumos|1|0|0",
                                        "10100001 - JUGO DE MORA EN LECHE|Modifica Producto|Productos|1|0|0"}));
}

TEST_F(MantenimientoProductosTest, AChangeOfACodeWithoutProductChangesNothing) {
    Item("10100009", "HIELO");
    RegProducto r = Registro(10100009, "Hielo picado");
    EXPECT_FALSE(dao.ModificarProducto(r, {}));
    EXPECT_EQ(Texto("SELECT NOMBRE FROM INSUMOS WHERE CODIGO = '10100009'", "NOMBRE"), "HIELO");
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_TRUE(Auditoria().isEmpty());
}

TEST_F(MantenimientoProductosTest, AFailureAfterTheTwinWasWrittenLeavesNothingBehind) {
    RegProducto r = Registro(1010, "Avena");
    ASSERT_EQ(dao.NuevoProducto(r, {}), 10100001);
    Limpiar();
    RechazarEscrituras("PRODUCTOS", "UPDATE");
    r.NombreProducto = "Avena fria";
    EXPECT_THROW(dao.ModificarProducto(r, {}), plataforma::ErrorBD);
    EXPECT_EQ(Texto("SELECT NOMBRE FROM INSUMOS WHERE CODIGO = '10100001'", "NOMBRE"), "AVENA");
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_TRUE(Auditoria().isEmpty());

    RechazarEscrituras("PRODUCTOS", "INSERT");
    RegProducto otro = Registro(1010, "Kumis");
    EXPECT_THROW(dao.NuevoProducto(otro, {}), plataforma::ErrorBD);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM INSUMOS").Entero("N"), 1);
    EXPECT_EQ(Columna("SELECT CODIGO FROM PREPARACIONES", "CODIGO"), QStringList({"10100001"}));
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_TRUE(Auditoria().isEmpty());
}

TEST_F(MantenimientoProductosTest, AFullGroupCreatesNothingAndThrowsItsReasonToTheCaller) {
    Item("10109999", "ULTIMO");
    RegProducto r = Registro(1010, "Sin lugar");
    try {
        dao.NuevoProducto(r, {});
        ADD_FAILURE() << "a product was made in a full group";
    } catch (const ErrorAviso& e) {
        EXPECT_EQ(e.texto(), "El grupo 1010 no tiene más códigos libres.");
    }
    EXPECT_EQ(r.CodigoAB, 1010);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM PRODUCTOS").Entero("N"), 0);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM INSUMOS").Entero("N"), 1);
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_FALSE(db().EnTransaccion());
}

TEST_F(MantenimientoProductosTest, DeletingKeepsTheTwinAsAnItemOrTakesItWithItsPresentations) {
    RegProducto a = Registro(1010, "Malteada");
    RegProducto b = Registro(1010, "Granizado");
    ASSERT_EQ(dao.NuevoProducto(a, {}), 10100001);
    ASSERT_EQ(dao.NuevoProducto(b, {}), 10100002);
    Item("10100003", "GRANIZADO X6", "Producto Terminado", 1, 6, 0, "10100002");
    db().Ejecutar("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES ('Malteada', 'Sin crema'), "
                  "('JUGOS', 'En leche'), ('Granizado', 'Extra hielo')");
    Limpiar();

    ASSERT_TRUE(dao.Eliminar(10100001, false));
    EXPECT_EQ(Salida(2), QStringList({"2|E|" + kCentral + "|10100001|Malteada", "1|A|" + kCentral + "|10100001|MALTEADA"}));
    EXPECT_EQ(Auditoria(), QStringList({"10100001 - MALTEADA|Modificacion Inusmo|Insumos|1|0|0"}));
    EXPECT_FALSE(db().Query("SELECT ESPRODUCTO FROM INSUMOS WHERE CODIGO = '10100001'").SiNo("ESPRODUCTO"));
    EXPECT_EQ(Columna("SELECT Categoria FROM Preferenciasx ORDER BY Categoria", "Categoria"), QStringList({"Granizado", "JUGOS"}));
    Limpiar();

    ASSERT_TRUE(dao.Eliminar(10100002, true));
    EXPECT_EQ(Salida(2), QStringList({"2|E|" + kCentral + "|10100002|Granizado", "1|E|" + kCentral + "|10100002|GRANIZADO",
                                      "1|E|" + kCentral + "|10100003|GRANIZADO X6"}));
    EXPECT_TRUE(Auditoria().isEmpty());
    EXPECT_EQ(Columna("SELECT CODIGO FROM INSUMOS ORDER BY CODIGO", "CODIGO"), QStringList({"10100001"}));
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM PRODUCTOS").Entero("N"), 0);
    Limpiar();

    EXPECT_FALSE(dao.Eliminar(10100002, true));
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(MantenimientoProductosTest, AProductWhoseTaxRowIsMissingCanBeDeleted) {
    Estado().Regimen = "Comun";
    Producto("10100001", "GASEOSA", 3000, "BEBIDAS", "BAR", 7);
    ASSERT_TRUE(dao.Eliminar(10100001, false));
    EXPECT_EQ(Salida(2), QStringList({"2|E|" + kCentral + "|10100001|GASEOSA"}));
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM PRODUCTOS").Entero("N"), 0);
}

} // namespace

namespace {

// A block is a catalogue change like any other: the changed product is queued for the central
// server and audited; an unchanged mark or an unknown code writes nothing.
TEST_F(MantenimientoProductosTest, BlockingQueuesAndAuditsOnlyTheProductsWhoseMarkChanges) {
    db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Bloquear) VALUES ('10100001', 'Limonada', 0)");
    db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Bloquear) VALUES ('10100002', 'Sopa', 1)");
    Limpiar();
    EXPECT_EQ(dao.GuardarBloqueos({{"10100001", true}, {"10100002", true}, {"99999999", true}}), 1);
    EXPECT_EQ(Salida(2), QStringList({"2|A|" + kCentral + "|10100001|Limonada"}));
    EXPECT_EQ(Auditoria(), QStringList({"10100001 - LIMONADA|Bloquea Producto|Productos|1|0|0"}));
    Limpiar();
    EXPECT_EQ(dao.GuardarBloqueos({{"10100001", false}, {"10100002", true}}), 1);
    EXPECT_EQ(Salida(2), QStringList({"2|A|" + kCentral + "|10100001|Limonada"}));
    EXPECT_EQ(Auditoria(), QStringList({"10100001 - LIMONADA|Desbloquea Producto|Productos|1|0|0"}));
    EXPECT_EQ(Columna("SELECT CodigoAB FROM PRODUCTOS WHERE Bloquear <> 0 ORDER BY CodigoAB", "CodigoAB"), QStringList({"10100002"}));
}

// The order screens look at one counter before they use their copy of the catalogue: every
// write that changes a product moves it, a write that changes nothing does not, and a write
// rolled back takes its move with it.
TEST_F(MantenimientoProductosTest, EveryProductWriteMovesTheCatalogueCounterInItsOwnTransaction) {
    RegProducto limonada = Registro(10100001, "LIMONADA");
    ASSERT_EQ(dao.NuevoProducto(limonada, {}), 10100001);
    struct Caso { const char* escritura; std::function<void()> hacer; long long avance; };
    const std::vector<Caso> casos = {
        {"nuevo", [&] { RegProducto r = Registro(10100002, "NARANJADA"); dao.NuevoProducto(r, {}); }, 1},
        {"renombrado", [&] { RegProducto r = dao.getProducto(10100002); r.NombreProducto = "NARANJADA NATURAL"; dao.ModificarProducto(r, {}); }, 1},
        {"precio", [&] { RegProducto r = dao.getProducto(10100002); r.PrecioUnidad = Moneda(7000); dao.ModificarProducto(r, {}); }, 1},
        {"codigo sin producto", [&] { dao.ModificarProducto(Registro(10109999, "NADA"), {}); }, 0},
        {"bloqueado", [&] { dao.GuardarBloqueos({{"10100001", true}}); }, 1},
        {"bloqueo sin cambio", [&] { dao.GuardarBloqueos({{"10100001", true}, {"10109999", true}}); }, 0},
        {"deshecho", [&] {
             auto tx = db().Transaccion();
             RegProducto r = dao.getProducto(10100002);
             r.PrecioUnidad = Moneda(9000);
             dao.ModificarProducto(r, {});
         }, 0},
        {"eliminado", [&] { dao.Eliminar(10100002, false); }, 1},
    };
    for (const Caso& c : casos) {
        const long long antes = Catalogo::VersionCatalogo(db());
        c.hacer();
        EXPECT_EQ(Catalogo::VersionCatalogo(db()) - antes, c.avance) << c.escritura;
    }
}

// A sale of a product without recipe consumes the item of its code, so no other item may carry
// that code: a new item takes the next code past a product whose stocked side is gone, an item
// given a product's code is refused naming the product, and a product's stocked side goes only
// with its product. A product still takes an existing item's code as its own stocked side.
TEST_F(MantenimientoProductosTest, AnItemNeverTakesTheCodeOfAProduct) {
    DAO_Inventar inventar(db());
    RegProducto cerveza = Registro(1010, "CERVEZA");
    ASSERT_EQ(dao.NuevoProducto(cerveza, {}), 10100001);
    // Its stocked side is gone, as an older database or an item deleted alone left it.
    db().Ejecutar("DELETE FROM INSUMOS WHERE CODIGO = '10100001'");
    const auto item = [](const QString& codigo, const QString& nombre) {
        RegInsumo r;
        r.Codigo = codigo;
        r.Nombre = nombre;
        r.CodigoGrupo = "1010";
        r.Medida = "Gramos";
        r.Categoria = "Materia Prima";
        return r;
    };
    EXPECT_EQ(inventar.NuevoInsumo(item({}, "HARINA")), 10100002);
    const auto motivo = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const plataforma::ErrorBD& e) {
            return e.descripcion();
        }
        return QString();
    };
    EXPECT_EQ(motivo([&] { inventar.NuevoInsumo(item("10100001", "LEVADURA")); }),
              "El código 10100001 es del producto \"CERVEZA\": un insumo no puede tener el código de un producto.");
    // The product sells on without consuming anything that is not its own.
    EXPECT_TRUE(dao.getInsumosReceta("10100001", false, 1, {}).front().Codigo.isEmpty());
    RegProducto malta = Registro(1010, "MALTA");
    ASSERT_EQ(dao.NuevoProducto(malta, {}), 10100003);
    EXPECT_EQ(motivo([&] { inventar.EliminarInsumo("10100003"); }),
              "No se puede eliminar el insumo 10100003: es el inventario del producto \"MALTA\". Elimine el producto y su insumo "
              "desde \"Crear, Modificar o Eliminar un Producto\".");
    EXPECT_EQ(Columna("SELECT CODIGO FROM INSUMOS ORDER BY CODIGO", "CODIGO"), QStringList({"10100002", "10100003"}));
    EXPECT_TRUE(dao.Eliminar(10100003, true));
    // The other way is the product's own: an item's code makes it the product's stocked side.
    RegProducto pan = Registro(10100002, "PAN DE HARINA");
    EXPECT_EQ(dao.NuevoProducto(pan, {}), 10100002);
    EXPECT_EQ(Columna("SELECT NOMBRE FROM INSUMOS ORDER BY CODIGO", "NOMBRE"), QStringList({"PAN DE HARINA"}));
}

} // namespace

namespace {

// A code handed over as a number reads as its digits (a real as its whole part); a real no whole
// number holds is no code and keeps its own text, never an undefined cast's digits.
TEST(TextoCodigoTest, ACodeAsANumberReadsAsItsDigits) {
    struct Caso { QVariant codigo; QString texto; };
    const std::vector<Caso> casos = {
        {QVariant(10100001), "10100001"},
        {QVariant(qlonglong(9007199254740993LL)), "9007199254740993"},
        {QVariant(10100001.0), "10100001"},
        {QVariant(10100001.9), "10100001"},
        {QVariant(-5.0), "-5"},
        {QVariant(1e300), QVariant(1e300).toString()},
        {QVariant(std::numeric_limits<double>::infinity()), QVariant(std::numeric_limits<double>::infinity()).toString()},
        {QVariant(QStringLiteral(" 10100001 ")), "10100001"},
        {QVariant(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toString().toStdString());
        EXPECT_EQ(Catalogo::TextoCodigo(c.codigo), c.texto);
    }
}

} // namespace
