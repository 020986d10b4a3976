// The quick expense entry: what each typed entry writes into the journal and the outbox (a
// table of cases), that refusals write nothing, that a failed write leaves neither the row nor
// its copy, and which concepts are offered.
#include "PruebaDiario.h"

#include "purchases/EntradaRapidaCyG.h"

#include "base/ErrorAviso.h"
#include "platform/ErrorBD.h"

namespace {

// Sends entries through EntradaRapidaCyG::Grabar and compares what the test database then holds
// with literal expected rows. The path is the same in most tests: build an EntradaRapida, call
// Grabar, then read the journal table ComanCyG and the outbox table COMUNICACIONES back through
// the helpers inherited from PruebaDiario. Refusals reach the caller in two ways, as a returned
// ResultadoEntrada or as a thrown ErrorAviso, and the table of cases covers both. The last tests
// read back the concept list and the history.
class EntradaRapidaTest : public PruebaDiario {
protected:
    // TIPO is the same for every concept inserted here, so a test using this helper can tell
    // concepts apart only by name and code.
    void Concepto(const QString& nombre, qint64 codigo) {
        db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES (?, ?, 'GASTOS')", nombre, codigo);
    }
    // The column order is the field order of each case's expected row, so a column added or moved
    // here must change in all of those strings too. MESERO is the thirteenth field, the %1 of the
    // expected rows.
    static constexpr const char* kColumnas =
        "SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, ESPECIE, DETALLE, IDFACTURA, IMPX, MEDIDA, CODIGOC, CODIGOAB, "
        "TERCERO, MESERO, IDMESA FROM ComanCyG ORDER BY IDCOMANDA";
};

TEST_F(EntradaRapidaTest, EachEntryWritesItsJournalRowAndItsCopy) {
    struct Caso {
        const char* que;
        // Filled by position: concept, account code, quantity, value, detail and means of payment,
        // where the cases show 0 stored as Efectivo and 1 as Cheque.
        EntradaRapida entrada;
        // Compared only when aviso is empty; a thrown refusal returns no result.
        ResultadoEntrada resultado;
        const char* fila;  // "" when nothing is written
        // Grabar may rewrite the caller's detail: two blanks come back as "Sin Detalle". Like the
        // result, it is checked only for cases that do not throw.
        const char* detalleDespues;
        const char* aviso = "";  // the one rule's refusal, naming the box
    };
    const QString u = kUsuario;
    const auto rechazo = ResultadoEntrada::Grabada;  // unused where the refusal is thrown
    // Amounts are typed with dots for thousands and a comma for decimals: "35.000,50" is stored as
    // 35000.5, and "5.000" in the quantity box as 5000. A zero quantity or a bad account code is
    // returned as a result, while an unreadable or out-of-range number is thrown.
    const std::vector<Caso> casos = {
        {"cash, grouped thousands", {"Arriendo", "513505001", "1", "1.500.000", "Local centro", 0}, ResultadoEntrada::Grabada,
         "Compras y Gastos|ARRIENDO|1|1500000|Efectivo|Local centro|0|0|Unidad|513505001|0|0|%1|87", "Local centro"},
        {"cheque with cents", {"Servicios", "513525001", "2", "35.000,50", "Gas", 1}, ResultadoEntrada::Grabada,
         "Compras y Gastos|SERVICIOS|2|35000.5|Cheque|Gas|0|0|Unidad|513525001|0|0|%1|87", "Gas"},
        {"empty detail", {"Arriendo", "513505001", "1", "800", "  ", 0}, ResultadoEntrada::Grabada,
         "Compras y Gastos|ARRIENDO|1|800|Efectivo|Sin Detalle|0|0|Unidad|513505001|0|0|%1|87", "Sin Detalle"},
        {"quantity grouped as typed", {"Arriendo", "513505001", "5.000", "800", "x", 0}, ResultadoEntrada::Grabada,
         "Compras y Gastos|ARRIENDO|5000|800|Efectivo|x|0|0|Unidad|513505001|0|0|%1|87", "x"},
        {"quantity 0 is refused", {"Arriendo", "513505001", "0", "800", "x", 0}, ResultadoEntrada::CantidadCero, "", "x"},
        {"quantity in letters", {"Arriendo", "513505001", "dos", "800", "x", 0}, rechazo, "", "x", "Cantidad: \"dos\" no es un número."},
        {"empty quantity", {"Arriendo", "513505001", "", "800", "x", 0}, rechazo, "", "x", "Cantidad: escriba un número."},
        {"value with letters", {"Arriendo", "513505001", "1", "12a", "x", 0}, rechazo, "", "x", "Valor: \"12a\" no es un valor."},
        {"empty value", {"Arriendo", "513505001", "1", "", "x", 1}, rechazo, "", "x", "Valor: escriba un número."},
        // Nothing beyond "Cantidad Maxima" and "Valor Maximo", and no negative amounts: a bar code
        // read into a box, or a slip of the sign, is refused.
        {"negative quantity", {"Arriendo", "513505001", "-2", "800", "x", 0}, rechazo, "", "x", "Cantidad: el valor -2 es negativo."},
        {"quantity beyond the bound", {"Arriendo", "513505001", "100000", "800", "x", 0}, rechazo, "", "x",
         "Cantidad: el valor 100000 es demasiado grande (máximo 99999)."},
        {"quantity 1e30", {"Arriendo", "513505001", "1e30", "800", "x", 0}, rechazo, "", "x",
         "Cantidad: el valor 1e30 es demasiado grande (máximo 99999)."},
        {"bar code in the quantity box", {"Arriendo", "513505001", "0012345678905", "800", "x", 0}, rechazo, "", "x",
         "Cantidad: un valor que empieza con 0 parece un código de barras leído en la caja."},
        {"quantity with a control byte", {"Arriendo", "513505001", "5\x01", "800", "x", 0}, rechazo, "", "x",
         "Cantidad: tiene caracteres de control."},
        {"negative value", {"Arriendo", "513505001", "1", "-800", "x", 0}, rechazo, "", "x", "Valor: el valor -800 es negativo."},
        {"bar code in the value box", {"Arriendo", "513505001", "1", "7702004003508", "x", 0}, rechazo, "", "x",
         "Valor: el valor 7702004003508 es demasiado grande (máximo $ 99.999.999.999)."},
        {"12-digit bar code in the value box", {"Arriendo", "513505001", "1", "750103131130", "x", 0}, rechazo, "", "x",
         "Valor: el valor 750103131130 es demasiado grande (máximo $ 99.999.999.999)."},
        {"900 trillion", {"Arriendo", "513505001", "1", "900.000.000.000.000", "x", 0}, rechazo, "", "x",
         "Valor: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"value 1e30", {"Arriendo", "513505001", "1", "1e30", "x", 0}, rechazo, "", "x",
         "Valor: el valor 1e30 es demasiado grande (máximo $ 99.999.999.999)."},
        // The closing books the row on the concept's account: a code that is no number names none.
        {"account code with a letter", {"Arriendo", "5135O5001", "1", "800", "x", 0}, ResultadoEntrada::CuentaInvalida, "", "x"},
        {"account code with a sign", {"Arriendo", "-513505001", "1", "800", "x", 0}, ResultadoEntrada::CuentaInvalida, "", "x"},
        // A code led by zeros reads within the bound (12.345.678.905), yet it is no amount.
        {"bar code led by zeros", {"Arriendo", "513505001", "1", "0012345678905", "x", 0}, rechazo, "", "x",
         "Valor: un valor que empieza con 0 parece un código de barras leído en la caja."},
    };
    for (const Caso& c : casos) {
        // Both tables are emptied before each case, so whatever is found afterwards was written by
        // that case alone.
        db().Ejecutar("DELETE FROM ComanCyG");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        // A copy, because the cases are const and Grabar changes the entry it is given.
        EntradaRapida e = c.entrada;
        if (QString(c.aviso).isEmpty()) {
            EXPECT_EQ(EntradaRapidaCyG::Grabar(e), c.resultado) << c.que;
            EXPECT_EQ(e.detalle, QString(c.detalleDespues)) << c.que;
        } else {
            try {
                EntradaRapidaCyG::Grabar(e);
                // Marks the failure without leaving the loop, so the checks below still show
                // whether the accepted entry wrote anything.
                ADD_FAILURE() << c.que << ": not refused";
            } catch (const ErrorAviso& error) {
                // The whole text is compared, including the value quoted as it was typed, with its
                // dots.
                EXPECT_EQ(error.texto(), QString::fromUtf8(c.aviso)) << c.que;
            }
        }
        // Read after both branches, so a thrown refusal is also checked for rows left behind.
        const QStringList filas = Filas(kColumnas);
        if (QString(c.fila).isEmpty()) {
            EXPECT_TRUE(filas.isEmpty()) << c.que;
            EXPECT_TRUE(Salida().isEmpty()) << c.que;
            continue;
        }
        // Comparing whole lists also proves that exactly one row was written.
        EXPECT_EQ(filas, QStringList{QString(c.fila).arg(u)}) << c.que;
        // The expected copy is built from the row just stored, under its actual key, so the outbox
        // must agree with the journal and hold a single message.
        EXPECT_EQ(Salida(), QStringList{Esperada(9, "A", Copia("ComanCyG", UltimoId("ComanCyG")))}) << c.que;
    }
}

TEST_F(EntradaRapidaTest, EveryResultHasItsOwnMessage) {
    // Pins the exact wording of these two results; for FacturaCancelada the loop below requires
    // only that it differs from the success text.
    const std::vector<std::pair<ResultadoEntrada, const char*>> casos = {
        {ResultadoEntrada::Grabada, "Registro Completo"},
        {ResultadoEntrada::CantidadCero, "La cantidad no puede ser cero: no se registro el movimiento"},
    };
    for (const auto& [r, texto] : casos) EXPECT_EQ(EntradaRapidaCyG::Mensaje(r), QString(texto));
    // A refusal of the journal is never reported as a completed record.
    for (ResultadoEntrada r : {ResultadoEntrada::CantidadCero, ResultadoEntrada::FacturaCancelada})
        EXPECT_NE(EntradaRapidaCyG::Mensaje(r), QString("Registro Completo"));
}

TEST_F(EntradaRapidaTest, AFailedWriteLeavesNeitherRowNorCopy) {
    for (const char* tabla : {"ComanCyG", "COMUNICACIONES"}) {
        // The framework has already run SetUp once and will run TearDown at the end, so calling
        // them in this order keeps the pairs balanced.
        TearDown();  // a fresh database for each refusing table
        SetUp();
        // Must follow SetUp, since the refusal has to be placed on the fresh database.
        RechazarEscrituras(tabla, "INSERT");
        EntradaRapida e{"Arriendo", "513505001", "1", "800", "x", 0};
        EXPECT_THROW(EntradaRapidaCyG::Grabar(e), plataforma::ErrorBD) << tabla;
        // The exception must not leave a transaction open, or later writes on this connection
        // would join it.
        EXPECT_FALSE(db().EnTransaccion());
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), QString("0")) << tabla;
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), QString("0")) << tabla;
    }
}

TEST_F(EntradaRapidaTest, TheConceptListLeavesOutTransfersAndTheFiller) {
    // All five share one code and are inserted out of alphabetical order, so the expected list
    // shows that names decide both what is left out and the order.
    for (const char* n : {"SERVICIOS", "*", "RECIBIR EFECTIVO", "ARRIENDO", "ENTREGAR EFECTIVO"}) Concepto(n, 513505001);
    EXPECT_EQ(FilasDe(EntradaRapidaCyG::Conceptos()),
              (QStringList{"0|ARRIENDO|513505001|Unidad|2", "0|SERVICIOS|513505001|Unidad|2"}));
}

TEST_F(EntradaRapidaTest, TheHistoryShowsTodaysEntriesOfTheConcept) {
    for (const char* valor : {"800", "1.200"}) {
        EntradaRapida e{"Arriendo", "513505001", "1", valor, "x", 0};
        ASSERT_EQ(EntradaRapidaCyG::Grabar(e), ResultadoEntrada::Grabada);
    }
    // An entry of another concept on the same day: the size of 2 below fails if the history does
    // not filter by concept.
    EntradaRapida otra{"Servicios", "513525001", "1", "99", "x", 0};
    EntradaRapidaCyG::Grabar(otra);
    // Asked for in capitals because the journal stores "Arriendo" as ARRIENDO.
    const QStringList h = FilasDe(EntradaRapidaCyG::Historico("ARRIENDO"));
    ASSERT_EQ(h.size(), 2);
    // Only the leading concept and quantity are compared, which leaves the order of the two
    // entries open.
    for (const QString& f : h) EXPECT_TRUE(f.startsWith("ARRIENDO|1|")) << f.toStdString();
}

} // namespace
