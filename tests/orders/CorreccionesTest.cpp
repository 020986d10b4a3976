// The audit log: what each writer stores, what a failed write does inside and outside a
// unit of work, the readers of a range of dates, the courtesy numbering and the catalogue's
// rows reaching the log once the program starts.
#include "base/UnidadDelDia.h"
#include "PruebaAuditoria.h"
#include "fixtures/Esperas.h"

#include "app/Servicios.h"
#include "catalog/DAO_Productos.h"
#include "orders/DAO_Correcciones.h"
#include "platform/ErrorBD.h"

#include <atomic>
#include <thread>

namespace {

class CorreccionesTest : public PruebaAuditoria {
protected:
    const QStringList kColumnas{"HORA", "FECHA", "VALOR", "NOMBREPRODUCTO", "CANTIDAD", "CONCEPTO", "RESPONSABLE",
                                "ESTADO", "IDFACTURA", "IDMESA"};
    QStringList Log() { return Filas("SELECT * FROM CORRECCIONES ORDER BY ID", kColumnas); }

    // A courtesy row as the conversion writes it.
    void Cortesia(const QDate& fecha, int numero, const QString& producto, double cantidad, double valor,
                  const QString& concepto = "Cortesia Gerencia") {
        db().Ejecutar("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, CONCEPTO, "
                      "IDPRODUCTO, IDFACTURA) VALUES ('7', ?, ?, ?, ?, '12:00:00', 'Enviado Cortesia', ?, 12, ?)",
                      producto, cantidad, valor, fecha, concepto, numero);
    }
};

// Names with quotes and Spanish letters travel as values: stored as given, never doubled.
TEST_F(CorreccionesTest, RegistrarStoresEveryColumnAsGiven) {
    const QString nombre = "Ají de la casa 'picante'";
    DAO_Correcciones().registrar(nombre, "Traslado producto de la mesa 7 a la mesa 8", "Comandas", 1, "240", "8");
    EXPECT_EQ(Log(), QStringList{"10:30:00|2024-03-06|0|Ají de la casa 'picante'|1|Traslado producto de la mesa 7 a "
                                 "la mesa 8|Ana María O'Neil|Comandas|240|8"});
    EXPECT_EQ(nombre, "Ají de la casa 'picante'");
}

TEST_F(CorreccionesTest, RegistrarWithoutAUserOrAnInvoiceLeavesThemEmptyAndZero) {
    CerrarUsuarioSesion();
    DAO_Correcciones().registrar("Balance Inconsistente", "Balance Inconsistente Hora 10:30:00", "Comandas", 0, "", "0");
    EXPECT_EQ(Log(), QStringList{"10:30:00|2024-03-06|0|Balance Inconsistente|0|Balance Inconsistente Hora "
                                 "10:30:00||Comandas|0|0"});
}

// Outside a unit of work a refused row is told and the caller goes on; inside one it fails the
// whole unit, so a change never lands without its audit row.
TEST_F(CorreccionesTest, ARefusedRowFailsItsCallerAloneOrInItsUnit) {
    RechazarEscrituras("CORRECCIONES", "INSERT");
    EXPECT_THROW(DAO_Correcciones().registrar("Mesa 7", "Impresion Cuenta", "Comandas", 1, "0", "7"), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty()) << "the caller's error boundary tells the user";

    {
        auto t = db().Transaccion();
        db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO) VALUES ('7', 'TINTO', 'Pendiente')");
        EXPECT_THROW(DAO_Correcciones().registrar("TINTO", "Asignacion idFactura", "Comandas", 1, "57", "7"),
                     plataforma::ErrorBD);
    }
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_EQ(Filas("SELECT IDMESA FROM Comandas WHERE IDMESA = '7'", {"IDMESA"}), QStringList{});
    EXPECT_EQ(Log(), QStringList{});
}

TEST_F(CorreccionesTest, EliminacionComandaCopiesTheDeletedLine) {
    DAO_Correcciones().EliminacionComanda(55, "7", "Cerveza 'Club'", -2, Moneda(9000), "09:15:00", "Pedro", 0);
    EXPECT_EQ(Filas("SELECT * FROM CORRECCIONES",
                    {"IDCOMANDA", "IDMESA", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "FECHA", "HORA", "ESTADO", "MESERO",
                     "RESPONSABLE", "CONCEPTO", "IDPRODUCTO", "IDFACTURA", "HORACORREC"}),
              QStringList{"|7|Cerveza 'Club'|-2|9000|2024-03-06|09:15:00|Comandas|Pedro|Ana María O'Neil|Comanda "
                          "Borrada|12|0|10:30:00"});
}

// Dates are compared as dates: the range takes both ends, whatever day and month look like.
TEST_F(CorreccionesTest, TheDayListTakesTheRangeInSourceOrder) {
    for (auto [fecha, idcomanda, nombre] : std::vector<std::tuple<QDate, QVariant, QString>>{
             {QDate(2024, 3, 5), 3, "antes"},
             {QDate(2024, 3, 6), 9, "nueve"},
             {QDate(2024, 3, 6), QVariant(), "sin fuente"},
             {QDate(2024, 3, 6), 2, "dos"},
             {QDate(2024, 3, 7), 1, "despues"},
             {QDate(2024, 12, 3), 1, "diciembre"}})
        db().Ejecutar("INSERT INTO CORRECCIONES (IDCOMANDA, NOMBREPRODUCTO, FECHA) VALUES (?, ?, ?)", idcomanda, nombre,
                      fecha);
    auto nombres = [&](const QDate& a, const QDate& b) {
        QStringList l;
        for (auto rs = DAO_Correcciones().ListaCorrecionesDia(a, b); !rs.Eof(); rs.MoveNext()) l << rs.Texto("NOMBREPRODUCTO");
        return l;
    };
    EXPECT_EQ(nombres(QDate(2024, 3, 6), QDate(2024, 3, 6)), QStringList({"sin fuente", "dos", "nueve"}));
    EXPECT_EQ(nombres(QDate(2024, 3, 6), QDate(2024, 3, 7)), QStringList({"sin fuente", "despues", "dos", "nueve"}));
    EXPECT_EQ(nombres(QDate(2024, 3, 8), QDate(2024, 3, 31)), QStringList{});
}

TEST_F(CorreccionesTest, CourtesiesAreGroupedByProductAndConceptWithTheValueFormatted) {
    Cortesia(QDate(2024, 3, 6), 1, "TINTO", -2, 3000);
    Cortesia(QDate(2024, 3, 6), 2, "TINTO", -1, 1500);
    Cortesia(QDate(2024, 3, 6), 3, "TINTO", -1, 1500, "Gasto Personal");
    Cortesia(QDate(2024, 3, 6), 4, "AGUA", -1, 0);
    Cortesia(QDate(2024, 3, 6), 5, "ALMUERZO", -100, 1234567);
    Cortesia(QDate(2024, 3, 7), 1, "TINTO", -5, 7500);
    db().Ejecutar("INSERT INTO CORRECCIONES (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ESTADO, CONCEPTO) "
                  "VALUES ('TINTO', -1, 1500, '2024-03-06', 'Factura Anulada', 'Ventas')");
    auto rs = DAO_Correcciones().getCortesias(QDate(2024, 3, 6), QDate(2024, 3, 6));
    QStringList columnas;
    for (int i = 0; i < rs.FieldCount(); ++i) columnas << rs.FieldName(i);
    EXPECT_EQ(columnas, QStringList({"PRODUCTO", "CANTIDAD TOTAL", "VALOR TOTAL", "DETALLE"}));
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << QStringList{rs.Texto("PRODUCTO"), rs.Texto("CANTIDAD TOTAL"), rs.Texto("VALOR TOTAL"), rs.Texto("DETALLE")}
                     .join('|');
    EXPECT_EQ(filas, QStringList({"AGUA|1||Cortesia Gerencia", "ALMUERZO|100|1.234.567|Cortesia Gerencia",
                                  "TINTO|3|4.500|Cortesia Gerencia", "TINTO|1|1.500|Gasto Personal"}));
    EXPECT_TRUE(DAO_Correcciones().getCortesias(QDate(2024, 1, 1), QDate(2024, 1, 31)).Eof());
}

// Staff consumption rows carry the invoice number and share the family: the next courtesy of
// that day comes after it. Each working date starts again at 1.
TEST_F(CorreccionesTest, CourtesyNumbersRestartEachWorkingDate) {
    struct Caso {
        QDate fecha;
        int esperado;
    };
    Cortesia(QDate(2024, 3, 5), 1, "TINTO", -1, 1500);
    Cortesia(QDate(2024, 3, 5), 2, "TINTO", -1, 1500);
    Cortesia(QDate(2024, 3, 7), 240, "TINTO", -1, 1500, "Gasto Personal");
    for (const Caso& c : {Caso{QDate(2024, 3, 5), 3}, Caso{QDate(2024, 3, 6), 1}, Caso{QDate(2024, 3, 7), 241}}) {
        Estado().FechaSistema = c.fecha;
        EXPECT_EQ(DAO_Correcciones().getSiguienteIdCortesia(), c.esperado) << c.fecha.toString().toStdString();
    }
}

// Two stations converting courtesies at once: the second waits for the first to commit and
// takes the next number, never the same one.
TEST_F(CorreccionesTest, TwoStationsNeverTakeTheSameCourtesyNumber) {
    auto escribir = [](clsConnAdmin& c, int numero) {
        c.Ejecutar("INSERT INTO CORRECCIONES (NOMBREPRODUCTO, FECHA, ESTADO, CONCEPTO, IDFACTURA) "
                   "VALUES ('TINTO', ?, 'Enviado Cortesia', 'Cortesia Gerencia', ?)",
                   Estado().FechaSistema, numero);
    };
    int segundo = 0;
    std::atomic<bool> tomado{false};
    {
        // Each conversion in a unit of the day, as the courtesy's own takes the number.
        UnidadDelDia t(db());
        const int primero = DAO_Correcciones(db()).getSiguienteIdCortesia();
        EXPECT_EQ(primero, 1);
        escribir(db(), primero);
        std::thread otra([&] {
            clsConnAdmin b;
            b.direccionDb(ruta());
            if (!b.conectar()) return;
            UnidadDelDia tb(b);
            segundo = DAO_Correcciones(b).getSiguienteIdCortesia();
            tomado = true;
            escribir(b, segundo);
            tb.confirmar();
            b.desconectar();
        });
        // The other station is kept waiting while this conversion is open.
        EXPECT_TRUE(EsperarEstacionEnEspera(ruta()));
        EXPECT_FALSE(tomado);
        t.confirmar();
        otra.join();
    }
    EXPECT_EQ(segundo, 2);
}

TEST_F(CorreccionesTest, AnInvoiceIsVoidedOnlyWhenItsVoidRowsAreLogged) {
    DAO_Correcciones().registrar("Asignacion idFactura a la mesa  7", "Asignacion idFactura", "Comandas", 1, "57", "7");
    db().Ejecutar("INSERT INTO CORRECCIONES (IDFACTURA, ESTADO, CONCEPTO) VALUES (58, 'Factura Anulada', 'Ventas')");
    EXPECT_FALSE(DAO_Correcciones().FacturaAnulada(57));
    EXPECT_TRUE(DAO_Correcciones().FacturaAnulada(58));
    EXPECT_FALSE(DAO_Correcciones().FacturaAnulada(59));
}

// The catalogue logs through the interface the program installs at start-up.
TEST_F(CorreccionesTest, ACatalogueChangeLeavesItsAuditRowOnceTheProgramStarts) {
    CargarCatalogo();
    RegProducto p;
    p.CodigoAB = 150101;
    p.NombreProducto = "Limonada de coco";
    p.PrecioUnidad = Moneda(6500);
    p.Categoria = "BEBIDAS";
    p.Negocio = "BAR";
    ASSERT_EQ(DAO_Productos().NuevoProducto(p, {}), 150101);
    EXPECT_EQ(Filas("SELECT * FROM CORRECCIONES WHERE ESTADO = 'Productos'",
                    {"NOMBREPRODUCTO", "CONCEPTO", "RESPONSABLE", "FECHA", "HORA", "CANTIDAD"}),
              QStringList{"150101 - LIMONADA DE COCO|Nuevo Producto|Ana María O'Neil|2024-03-06|10:30:00|1"});
}

} // namespace
