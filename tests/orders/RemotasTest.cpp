// Tablet rows written into the outbox by software outside the system: each becomes one order
// line or one pre-bill print, is deleted exactly once, and a malformed row is logged and
// dropped without holding up the rows after it.
#include "PruebaPeriferia.h"

#include "fixtures/MotorAnotador.h"
#include "base/Esquema.h"
#include "base/clsConnAdmin.h"
#include "orders/DAO_Comandas.h"
#include "session/Dao_Pw.h"

#include <algorithm>
#include <memory>

namespace {

class Remotas : public PruebaPeriferia {
protected:
    void SetUp() override {
        PruebaPeriferia::SetUp();
        dia().Producto("101", "Hamburguesa", 15000);
        dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre, nick) VALUES (55, 3, 'Luisa Fernanda Ríos', 'luisa')");
        for (const auto& [codigo, nombre] : std::vector<std::pair<QString, QString>>{{"101", "Hamburguesa"}, {"901", "Papas"}, {"902", "Ensalada"}})
            db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, COSTOESTIMADO, CATEGORIA, PADRE) "
                          "VALUES (?, ?, 'PEPS', 1, 'Unidad', 1, 500, 0, 'Materia Prima', ?)",
                          codigo, nombre, codigo);
        for (const QString insumo : {"901", "902"})
            db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO, ACTUALIZA) "
                          "VALUES ('101', 'Hamburguesa', ?, ?, 'Unidad', 1, 'VARIABLE 1', 'X')",
                          insumo, "I" + insumo);
        Estado().ModoImpresionComanda = "Impresora";
    }
    // An inbound row: table, function and CAMPO1.. in order.
    void Fila(int tabla, const QString& funcion, const QStringList& campos) {
        QString columnas = "SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, ENVIADO", marcas = "2, ?, 'TABLET', 'ABC123', ?, 0";
        QVariantList p{tabla, funcion};
        for (int i = 0; i < campos.size(); ++i) {
            columnas += QString(", CAMPO%1").arg(i + 1);
            marcas += ", ?";
            p << (campos[i].isNull() ? QVariant() : QVariant(campos[i]));
        }
        db().EjecutarLista(QString("INSERT INTO COMUNICACIONES (%1) VALUES (%2)").arg(columnas, marcas), p);
    }
    QStringList Lineas() {
        return Filas("SELECT * FROM Comandas WHERE CONCEPTO = 'Ventas' ORDER BY IDCOMANDA",
                     {"IDMESA", "CODIGOAB", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "MESERO", "NICK", "DETALLE", "DETALLE2", "IMPRM", "ESTADO"});
    }
    long long Entrantes() { return Contar(db(), "COMUNICACIONES WHERE TABLA IN (23, 27)"); }
    QStringList Rechazos() {
        return Filas("SELECT IDMESA, NOMBREPRODUCTO, CONCEPTO FROM CORRECCIONES WHERE ESTADO = 'Comunicaciones' ORDER BY ID",
                     {"IDMESA", "NOMBREPRODUCTO", "CONCEPTO"});
    }
};

TEST_F(Remotas, OrderRowBecomesOneLineWithItsAccompanimentsAndTicket) {
    Fila(23, "A", {"12", "101", "2", "55", "", "Sin cebolla, 'bien' asada", "4", "901", "902", ""});
    DAO_Comandas().getComandasRemotas();
    EXPECT_EQ(Lineas(), QStringList({"12|101|Hamburguesa|-2|30000|Luisa Fernanda Ríos|luisa|Sin cebolla, 'bien' asada|4|X|Pendiente"}));
    EXPECT_EQ(Filas("SELECT A.CODINSUMO FROM ACOMPANAMIENTOS A JOIN Comandas C ON C.IDCOMANDA = A.IDCOMANDA ORDER BY A.ID", {"CODINSUMO"}),
              QStringList({"901", "902"}));
    EXPECT_EQ(Entrantes(), 0);
    EXPECT_EQ(impresion().llamadas, QStringList({"Comanda|12|Luisa Fernanda Ríos|0|0"}));
}

TEST_F(Remotas, TwoRowsOfOneAccountPrintItsTicketOnceAndTable27IsNotPrinted) {
    // A waiter id that is no number reads as staff member 1 (registered: an unknown one is refused).
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre, nick) VALUES (1, 1, 'Mesero Uno', 'uno')");
    Fila(23, "A", {"12", "101", "3", "55"});
    Fila(23, "A", {"12", "201", "1", "no es numero"});
    Fila(27, "A", {"8", "201", "1"});
    DAO_Comandas().getComandasRemotas();
    const RegUsuario uno = Dao_Pw().getPw(1);
    ASSERT_EQ(uno.Nombre, "Mesero Uno");
    EXPECT_EQ(Filas("SELECT IDMESA, CANTIDAD, MESERO, NICK FROM Comandas WHERE CONCEPTO = 'Ventas' ORDER BY IDCOMANDA",
                    {"IDMESA", "CANTIDAD", "MESERO", "NICK"}),
              QStringList({"12|-3|Luisa Fernanda Ríos|luisa", "12|-1|" + uno.Nombre + "|" + uno.Nick, "8|-1|8|8"}));
    EXPECT_EQ(impresion().llamadas, QStringList({"Comanda|12|Luisa Fernanda Ríos|0|0"}));
}

TEST_F(Remotas, PreBillRequestPrintsWithTipOnlyAndOtherFunctionsAreDropped) {
    Estado().ModoImpresionComanda = "Pantalla";
    Fila(23, "A", {"7", "Impresion Cuenta"});
    Fila(23, "E", {"7", "101", "1", "55"});
    Fila(23, "A", {"9", "101", "1", "55"});
    DAO_Comandas().getComandasRemotas();
    EXPECT_EQ(impresion().llamadas, QStringList({"PreFactura|7|0|0|0|1||0|0"}));
    EXPECT_EQ(Filas("SELECT IDMESA FROM Comandas WHERE CONCEPTO = 'Ventas'", {"IDMESA"}), QStringList({"9"}));
    EXPECT_EQ(Entrantes(), 0);
}

TEST_F(Remotas, RowsMarkedSentStayWhateverTheirTable) {
    Fila(23, "X", {"7", "101", "1", "55"});
    Fila(27, "X", {"7", "101", "1", "55"});
    DAO_Comandas().getComandasRemotas();
    EXPECT_EQ(Entrantes(), 2);
    EXPECT_TRUE(Lineas().isEmpty());
}

// Each malformed row is logged and deleted; the good row after all of them is still taken in,
// and nothing of the bad ones reaches the open orders.
TEST_F(Remotas, MalformedRowsAreLoggedAndDroppedWithoutBlockingTheNext) {
    struct Caso {
        QStringList campos;
        QString motivo;
    };
    std::vector<Caso> casos = {
        {{"12", "101", "dos", "55"}, "Cantidad no válida: dos"},
        {{"12", "101", QString(), "55"}, "Cantidad no válida: "},
        {{"12", "101", "1e9", "55"}, "Cantidad no válida: 1e9"},
        {{"12", "101", "2", "55", "", "", "70000"}, "Personas no válidas: 70000"},
        {{"12", "101", "2", "55", "", "", "2.5"}, "Personas no válidas: 2.5"},
        {{"12'); DELETE FROM Comandas; --", "101", "1", "55"}, "Cuenta no válida: 12'); DELETE FROM Comandas; --"},
        {{"12", "101 OR 1=1", "1", "55"}, "Producto no válido: 101 OR 1=1"},
        {{"12", "999", "1", "55"}, "Producto no registrado: 999"},
        {{"12", "101", "1", "55", "", "", "", "901' OR '1'='1"}, "Acompañamiento no válido: 901' OR '1'='1"},
        // A negative quantity is no sale (its size was once taken as the quantity sold).
        {{"12", "101", "-1000", "55"}, "Cantidad no válida: -1000"},
        {{"12", "101", "-3", "55"}, "Cantidad no válida: -3"},
        // A waiter id beyond any whole number once went through an undefined conversion.
        {{"12", "101", "1", "1e20"}, "Mesero no válido: 1e20"},
        {{"12", "101", "1", "-4"}, "Mesero no válido: -4"},
        {{"12", "101", "1", "3.5"}, "Mesero no válido: 3.5"},
        // What no screen writes: an account beside table 5 that no button shows, a line of no
        // waiter, an order without the side dish asked for, a line worth nothing.
        {{"05", "101", "1", "55"}, "Cuenta no válida: 05"},
        {{"+5", "101", "1", "55"}, "Cuenta no válida: +5"},
        {{"12", "101", "1", "77"}, "Mesero no registrado: 77"},
        {{"12", "101", "1", "55", "", "", "", "903"}, "Acompañamiento no registrado: 903"},
        {{"12", "101", "1e-9", "55"}, "Cantidad no válida: 1e-9"},
    };
    // Text columns of the server engine cannot hold a NUL at all: only the embedded file can
    // bring one to the relay.
    if (db().motor().nombre() == "sqlite")
        casos.push_back({{"12", "101", "1", "55", "", QStringLiteral("sin hielo") + QChar(u'\0') + QStringLiteral("x")},
                         "Nota no válida"});
    for (const auto& c : casos) Fila(23, "A", c.campos);
    Fila(23, "A", {"14", "201", "2", "55"});
    DAO_Comandas().getComandasRemotas();

    EXPECT_EQ(Filas("SELECT IDMESA, CANTIDAD FROM Comandas WHERE CONCEPTO = 'Ventas'", {"IDMESA", "CANTIDAD"}), QStringList({"14|-2"}));
    EXPECT_EQ(Contar(db(), "ACOMPANAMIENTOS"), 0);
    EXPECT_EQ(Entrantes(), 0);
    QStringList esperados;
    for (const auto& c : casos) esperados << "Pedido remoto rechazado: " + c.motivo;
    QStringList conceptos;
    for (const auto& r : Rechazos()) conceptos << r.section('|', 2);
    EXPECT_EQ(conceptos, esperados);
    // Valid accounts still get their ticket (an account without lines has waiter "NN"); a forged id does not.
    EXPECT_EQ(impresion().llamadas, QStringList({"Comanda|12|NN|0|0", "Comanda|14|Luisa Fernanda Ríos|0|0"}));
}

// A failure while registering rolls the line back and drops the row: the next tick does not
// register it a second time.
TEST_F(Remotas, ARowThatFailsIsTakenOnceAndLeavesNoHalfOrder) {
    RechazarEscrituras("ACOMPANAMIENTOS", "INSERT");
    Fila(23, "A", {"12", "101", "1", "55", "", "", "", "901"});
    DAO_Comandas dao;
    dao.getComandasRemotas();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Entrantes(), 0);
    EXPECT_EQ(Rechazos().size(), 1);
    dao.getComandasRemotas();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Rechazos().size(), 1);
}

TEST_F(Remotas, WithoutPrintingInstalledLinesAreStillTakenIn) {
    InstalarImpresionComandas(nullptr);
    Fila(23, "A", {"7", "Impresion Cuenta"});
    Fila(23, "A", {"12", "101", "1", "55"});
    DAO_Comandas().getComandasRemotas();
    EXPECT_EQ(Lineas().size(), 1);
    EXPECT_EQ(Entrantes(), 0);
}


// A tablet's line carries its tax by name, as the order screens store it, so that the day's tax
// summary and the invoices group it with the screens' lines of the same tax.
TEST_F(Remotas, ALineTakesItsTaxByNameAndItsContainedAmount) {
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE) VALUES ('Impuesto1', 'IVA', '19', 0, 0)");
    dia().Producto("301", "Cerveza", 11900, "Bebidas", "Bar", 1);  // the product stores the tax's slot, 1
    Fila(23, "A", {"12", "301", "2", "55", "", "", "2", ""});
    DAO_Comandas().getComandasRemotas();
    EXPECT_EQ(Filas("SELECT IMPX, IMPVR, BIMP FROM Comandas WHERE CONCEPTO = 'Ventas'", {"IMPX", "IMPVR", "BIMP"}),
              QStringList({"IVA|3800|20000"}));
}

// The station reads back from its queue only the rows tablets leave, down an index of those
// rows alone: the thousands of rows it queues itself for the exchange (a closing's copies) take
// no entry in it, and the read does not pass them. An older database's index of every row of
// the queue goes away when the database is opened.
TEST_F(Remotas, TheTabletsRowsAreReadDownAnIndexOfTheirsAlone) {
    const bool servidor = db().EnServidor();
    const auto bytesIndice = [&] { return BytesRelacion(db(), QStringLiteral("COMUNICACIONES_ENTRANTES")); };
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older" : "new");
        if (anterior) {
            db().Ejecutar("DROP INDEX COMUNICACIONES_ENTRANTES");
            db().Ejecutar("CREATE INDEX COMUNICACIONES_TABLA ON COMUNICACIONES (TABLA, ID)");
            db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 2 WHERE MODULO = 'base'");
            AplicarEsquema(db(), {EsquemaBase()});
            EXPECT_FALSE(HayIndice(db(), "comunicaciones_tabla")) << "the index of every row went away";
        }
        ASSERT_TRUE(HayIndice(db(), "comunicaciones_entrantes"));
        const long long vacio = bytesIndice();
        // What the station queues for the exchange: the day's archive, balances, movements.
        db().Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                      "INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, ENVIADO, CAMPO1) "
                      "SELECT 2, CASE i % 3 WHEN 0 THEN 24 WHEN 1 THEN 19 ELSE 8 END, 'ABC123S01', '000000000000000', 'A', 0, 'fila' FROM n");
        EXPECT_EQ(bytesIndice(), vacio) << "no row the station queues enters the index";
        const qsizetype lineas = Lineas().size();
        Fila(27, "A", {"7", "Impresion Cuenta"});
        Fila(23, "A", {"12", "101", "1", "55"});
        if (servidor) db().Ejecutar("ANALYZE COMUNICACIONES");
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        clsConnAdmin anotada(anotador, ruta());
        DAO_Comandas(anotada).getComandasRemotas();
        anotada.desconectar();
        EXPECT_EQ(Entrantes(), 0) << "both rows were taken in";
        EXPECT_EQ(Lineas().size(), lineas + 1);
        const auto lectura = std::find_if(anotador->lecturas.cbegin(), anotador->lecturas.cend(),
                                          [](const auto& l) { return l.first.contains("FROM COMUNICACIONES WHERE"); });
        ASSERT_NE(lectura, anotador->lecturas.cend());
        const QString plan = PasosDelPlan(db(), lectura->first, lectura->second).join(u'\n');
        EXPECT_TRUE(plan.contains("comunicaciones_entrantes", Qt::CaseInsensitive)) << plan.toStdString();
        db().Ejecutar("DELETE FROM COMUNICACIONES");
    }
}

} // namespace
