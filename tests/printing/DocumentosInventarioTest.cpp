// Stock documents, inconsistency reports, corrections, the reservation slip and the price
// list against golden text.
#include "PruebaImpresion.h"

#include "base/FechaDeTrabajo.h"
#include "base/Reloj.h"

#include <QDate>
#include <vector>

namespace {

// Prints stock sheets, reservation slips and the price list from rows written to the test
// database, then checks the captured jobs. Insumo writes the articles and Movimiento their
// movements; a report joins the two by article code and picks a list by its inventory number. Most
// tests print several documents and compare them together through Impreso() and Golden, so the
// order of the calls is part of the expected text. Jobs stay in captura until they are cleared,
// which is why the checks that nothing was printed clear them first or run before the first job.
// Dates are mostly set relative to the working date, not the clock.
class DocumentosInventarioTest : public PruebaImpresion {
protected:
    void Insumo(const QString& codigo, const QString& nombre, int inventario, const QVariant& medida) {
        db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, MEDIDA) VALUES (?, ?, ?, ?)"), codigo, nombre,
                      inventario, medida);
    }
    // The optional fields at the end matter to the delivery documents; the counts and differences
    // leave them at their defaults.
    void Movimiento(const QString& tabla, const QString& codigo, const QString& nombre, const QString& concepto, const QDate& fecha,
                    double cantidad, const QString& numero = {}, const QString& tercero = {}, const QString& sya = {},
                    const QString& unidad = {}) {
        // A table name cannot be a bound parameter, so tabla is put into the SQL text and has to
        // be a plain table name. The other values are bound in the order of the column list.
        db().Ejecutar(QStringLiteral("INSERT INTO %1 (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, NUMERORR, IDTERCERO, SYA, UNIDAD) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(tabla),
                      ++id_, codigo, nombre, concepto, fecha, cantidad, numero, tercero, sya, unidad);
    }
    // The document number 900123 and the branch code 05001-2 are the ones the movements of
    // RemisionYRecepcion carry; change them together.
    static RegTercero Sede() {
        RegTercero t;
        t.IdTercero = 14;
        t.IdDocumento = QStringLiteral("900123");
        t.Nombre = QStringLiteral("Sede Norte S.A.S.");
        t.Direccion = QStringLiteral("Av. Oriental # 50-12");
        t.Telefono1 = QStringLiteral("604 444 1212");
        RegSucursal s;
        s.IdSyA = QStringLiteral("05001-2");
        s.Nombre = QStringLiteral("Local Centro");
        s.Direccion = QStringLiteral("Carrera Junín # 49-10");
        s.Telefono = QStringLiteral("604 333 0000");
        // The blank branch comes first, so taking the first entry of the list would not give the
        // branch that was chosen.
        t.Sucursales = {RegSucursal{}, s};
        return t;
    }
    // Raised before each insert, so the first movement gets ID 1. Both movement tables draw on it,
    // and it starts again with the new fixture object of each test.
    int id_ = 0;
};

TEST_F(DocumentosInventarioTest, RemisionYRecepcion) {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // All three movements share number 15 and the third party. Only the concept, the sign of the
    // quantity and the branch tell the two deliveries from the receipt, which has a positive
    // quantity and no branch.
    Movimiento(QStringLiteral("MovInvHoy"), QStringLiteral("10100001"), QStringLiteral("Aceite de girasol"), QStringLiteral("Remision"),
               hoy, -3, QStringLiteral("15"), QStringLiteral("900123"), QStringLiteral("05001-2"), QStringLiteral("Litro"));
    Movimiento(QStringLiteral("MovInvHoy"), QStringLiteral("10100002"), QStringLiteral("Queso campesino doble crema"),
               QStringLiteral("Remision"), hoy, -2.5, QStringLiteral("15"), QStringLiteral("900123"), QStringLiteral("05001-2"),
               QStringLiteral("Kilo"));
    Movimiento(QStringLiteral("MovInvHoy"), QStringLiteral("10100003"), QStringLiteral("Harina"), QStringLiteral("Recibo"), hoy, 10,
               QStringLiteral("15"), QStringLiteral("900123"), {}, QStringLiteral("Kilo"));
    struct Caso {
        QString sucursal;
        bool recepcion;
        int idTercero;
    };
    // The chosen branch; the third party itself (receipt); a branch it does not have; no third party.
    const std::vector<Caso> casos = {{QStringLiteral("05001-2"), false, 14},
                                     {QString(), true, 14},
                                     {QStringLiteral("99999-9"), false, 14},
                                     {QString(), true, 0}};
    // The address prints in the header and again under it.
    for (const auto& c : casos) {
        RegTercero t = Sede();
        t.SucursalElegida = c.sucursal;
        // For the case with 0 only the id changes: the name, addresses and branches from Sede()
        // stay filled in.
        t.IdTercero = c.idTercero;
        ASSERT_TRUE(imprimir(db()).Remision(15, t, c.recepcion));
    }
    Golden(QStringLiteral("remision"), Impreso());
}

TEST_F(DocumentosInventarioTest, SaldoDeInventario) {
    // The loop below runs over filas and writes into saldos by index, so this size has to match
    // the number of rows.
    std::vector<clsInsumos> saldos(5);
    const std::vector<std::pair<double, QString>> filas = {
        {2.5, QStringLiteral("Aceite de girasol")},
        {3, QStringLiteral("Queso campesino doble crem")},                // 26 characters
        {-2.5, QStringLiteral("Harina")},                                 // a fraction below zero keeps its decimals
        {0, QStringLiteral("Papa criolla lavada seleccionada")},          // 32 characters: goes on from the 25th
        {1234.75, QStringLiteral("Sal refinada de mesa yodad")}};
    for (size_t i = 0; i < filas.size(); ++i) {
        saldos[i].cantidad = filas[i].first;
        saldos[i].Nombre = filas[i].second;
    }
    ASSERT_TRUE(imprimir(db()).SaldoInventario(saldos));
    // An empty list prints its heading and footer.
    ASSERT_TRUE(imprimir(db()).SaldoInventario({}));
    Golden(QStringLiteral("saldo_inventario"), Impreso());
    // The golden comparison comes before this, since clearing drops the jobs it reads.
    captura->trabajos.clear();
    Impresoras({});
    // With no printer installed the call reports failure and no job is captured.
    EXPECT_FALSE(imprimir(db()).SaldoInventario(saldos));
    EXPECT_TRUE(captura->trabajos.empty());
}

// Covers the count sheet and its differences for list 2: fractions on either side of zero, names
// of awkward lengths, an article without a unit, and one counted at zero with no difference.
TEST_F(DocumentosInventarioTest, RegistroEInconsistencias) {
    // Counts are filed under the day before they are taken, so this stands for a count taken on
    // the working date.
    const QDate conteo = FechaDeTrabajo().FechaSistema.addDays(-1);
    Insumo(QStringLiteral("20000001"), QStringLiteral("Aguardiente Antioqueño"), 2, QStringLiteral("Centimetos Cubicos"));
    Insumo(QStringLiteral("20000002"), QStringLiteral("Fresas Mangos Papaya Peras"), 2, QVariant());  // words of 6, 6, 6 and 5 letters
    Insumo(QStringLiteral("20000003"), QStringLiteral("Hierbabuenafrescaorganica hojas"), 2, QStringLiteral("Gramo"));
    Insumo(QStringLiteral("20000004"), QStringLiteral("Ron"), 2, QStringLiteral("Botella"));
    Insumo(QStringLiteral("20000005"), QStringLiteral("Azucar"), 2, QStringLiteral("Kilo"));
    // This article belongs to list 3 and has no movements here, so it has no place on the sheets
    // of list 2.
    Insumo(QStringLiteral("30000001"), QStringLiteral("Carne de res"), 3, QStringLiteral("Kilo"));
    const QString registro = QStringLiteral("Registro Inventario");
    // Ron has its count and its shortage a week before the others, so list 2 holds two count dates
    // and the sheets have to tell them apart.
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000004"), QStringLiteral("Ron"), registro, conteo.addDays(-7), 9);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000001"), QStringLiteral("Aguardiente Antioqueño"), registro, conteo, 0.25);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000002"), QStringLiteral("Fresas Mangos Papaya Peras"), registro, conteo, -0.25);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000003"), QStringLiteral("Hierbabuenafrescaorganica hojas"), registro, conteo,
               1.5);
    // A count of zero is still a count: the row exists, unlike an article that was never counted.
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000005"), QStringLiteral("Azucar"), registro, conteo, 0);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000001"), QStringLiteral("Aguardiente Antioqueño"), QStringLiteral("Sobrante"),
               conteo, 2.5);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000002"), QStringLiteral("Fresas Mangos Papaya Peras"),
               QStringLiteral("Faltante"), conteo, 0.25);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000003"), QStringLiteral("Hierbabuenafrescaorganica hojas"),
               QStringLiteral("Faltante"), conteo, 12);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("20000004"), QStringLiteral("Ron"), QStringLiteral("Faltante"),
               conteo.addDays(-7), 1);
    // The station's clock is past midnight while the day is still open: the sheets carry the working date.
    Reloj::Fijar(QDateTime(FechaDeTrabajo().FechaSistema.addDays(1), Reloj::Ahora().time()));
    imprimir(db()).RegistroInventario(2, QStringLiteral("Licores y Bar"));
    ASSERT_TRUE(imprimir(db()).InconsistenciasInventario(2, QStringLiteral("Licores y Bar")));
    // An inventory with no count: the sheet holds only the footer, and no differences print nothing.
    ASSERT_TRUE(imprimir(db()).RegistroInventario(7, QStringLiteral("Vacío")));
    EXPECT_FALSE(imprimir(db()).InconsistenciasInventario(7, QStringLiteral("Vacío")));
    // Holds three sheets in order: the count and the differences of list 2, then the empty count
    // of list 7.
    Golden(QStringLiteral("registro_inconsistencias"), Impreso());
}

// The sheet of a list's latest differences is dated with that count, however long ago it was.
TEST_F(DocumentosInventarioTest, InconsistenciasConLaFechaDeSuConteo) {
    // If the working date were the 10th, the count would be filed on the 4th and the sheet would
    // have to read the 5th.
    const QDate conteo = FechaDeTrabajo().FechaSistema.addDays(-6);
    Insumo(QStringLiteral("30000001"), QStringLiteral("Carne de res"), 3, QStringLiteral("Kilo"));
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("30000001"), QStringLiteral("Carne de res"), QStringLiteral("Registro Inventario"),
               conteo, 4);
    Movimiento(QStringLiteral("MOVINV"), QStringLiteral("30000001"), QStringLiteral("Carne de res"), QStringLiteral("Faltante"), conteo, 1);
    // The call is given no date, so the report has to find the day of the count from the movements
    // themselves.
    ASSERT_TRUE(imprimir(db()).InconsistenciasInventario(3, QStringLiteral("Cocina")));
    // A count is filed under the day before the one it was taken on, and reads on the day taken.
    EXPECT_TRUE(Impreso().contains(QStringLiteral("Dia ") + conteo.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))))
        << Impreso().toStdString();
}

// The month is judged by the day a difference was taken, not the day it was filed, and the rows
// around the ends of March test exactly that.
TEST_F(DocumentosInventarioTest, InconsistenciasDelMes) {
    Insumo(QStringLiteral("40000001"), QStringLiteral("Aguardiente Antioqueño 750"), 4, QStringLiteral("Botella"));  // 26 characters
    Insumo(QStringLiteral("40000002"), QStringLiteral("Gaseosa Cola 1.5 Litr"), 4, QStringLiteral("Unidad"));         // 21 characters
    Insumo(QStringLiteral("40000003"), QStringLiteral("Hielo"), 4, QStringLiteral("Bolsa"));
    Insumo(QStringLiteral("50000001"), QStringLiteral("Carne de res"), 5, QStringLiteral("Kilo"));
    // Each difference filed as a count files it: under the day before the one it was taken on.
    const auto mov = [&](const QString& codigo, const QString& nombre, const QString& concepto, const QDate& tomado, double cantidad) {
        Movimiento(QStringLiteral("MOVINV"), codigo, nombre, concepto, tomado.addDays(-1), cantidad);
    };
    mov(QStringLiteral("40000001"), QStringLiteral("Aguardiente Antioqueño 750"), QStringLiteral("Faltante"), QDate(2023, 3, 14), 2.5);  // last year's March: left out
    mov(QStringLiteral("40000002"), QStringLiteral("Gaseosa Cola 1.5 Litr"), QStringLiteral("Faltante"), QDate(2024, 3, 2), 0.25);  // same concept, new day
    mov(QStringLiteral("40000001"), QStringLiteral("Aguardiente Antioqueño 750"), QStringLiteral("Sobrante"), QDate(2024, 3, 3), 0.5);
    mov(QStringLiteral("40000003"), QStringLiteral("Hielo"), QStringLiteral("Faltante"), QDate(2024, 3, 3), 3);
    mov(QStringLiteral("50000001"), QStringLiteral("Carne de res"), QStringLiteral("Faltante"), QDate(2024, 3, 3), 2);  // another list
    mov(QStringLiteral("40000002"), QStringLiteral("Gaseosa Cola 1.5 Litr"), QStringLiteral("Faltante"), QDate(2024, 4, 1), 1);  // filed on 31/03, taken in April
    mov(QStringLiteral("40000003"), QStringLiteral("Hielo"), QStringLiteral("Faltante"), QDate(2024, 3, 1), 4);  // filed on 29/02, taken in March
    // Only the month is passed, so the fixed dates of 2024 rely on the working date being in that
    // year. Four rows belong on the sheet: those taken on 1 and 2 March and the two of list 4 on 3
    // March.
    ASSERT_TRUE(imprimir(db()).InconsistenciasInventarioMes(4, QStringLiteral("Bar"), 3));
    // No difference was taken in June, so the call returns false.
    EXPECT_FALSE(imprimir(db()).InconsistenciasInventarioMes(4, QStringLiteral("Bar"), 6));
    // Called with an empty list before the golden comparison, so whatever it printed would show up
    // there.
    imprimir(db()).InconsistenciasInventarioArray({});
    Golden(QStringLiteral("inconsistencias_mes"), Impreso());
}

TEST_F(DocumentosInventarioTest, CorreccionesDelDiaTerminanSuTrabajo) {
    // This has to run before the rows are inserted: with no corrections the call returns false and
    // sends no job.
    EXPECT_FALSE(imprimir(db()).Correciones({}));
    EXPECT_TRUE(captura->trabajos.empty());
    for (int i = 0; i < 2; ++i)
        db().Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDCOMANDA, NOMBREPRODUCTO, FECHA) VALUES (?, 'Cerveza', ?)"), i + 1,
                      FechaDeTrabajo().FechaSistema);
    // The rows carry the working date, yet both are expected when 2020 is asked for, so a row's
    // date need not equal the argument.
    ASSERT_TRUE(imprimir(db()).Correciones(QDate(2020, 1, 1)));
    // Both corrections go out in one job with two lines, not in a job each.
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].documento.lineas.size(), 2u);
}

TEST_F(DocumentosInventarioTest, TiqueteDeReserva) {
    // Inserts a reservation and returns the number the database gave it, which the slip is then
    // asked for by. It uses Query and not Ejecutar because RETURNING hands back a row to read.
    const auto reserva = [&](const QString& nombre, const QVariant& detalles, const QVariant& abono, const QString& especie) {
        auto rs = db().Query(QStringLiteral("INSERT INTO RESERVAS (FECHA, NOMBRE, TELEFONO, FECHARESERVA, HORA, MESA, ABONO, DETALLES, "
                                            "ESPECIE, ESTADO) VALUES (?, ?, '310 222 3344', ?, '20:30', '12', ?, ?, ?, 'Pendiente') "
                                            "RETURNING IDCODIGO"),
                             FechaDeTrabajo().FechaSistema, nombre, QDate(2024, 3, 9), abono, detalles, especie);
        // detalles and abono are bound in the order of the columns, abono first, which is the
        // reverse of the lambda's parameters.
        return rs.Entero(QStringLiteral("IDCODIGO"));
    };
    // The inner reserva is the lambda that stores the row; the outer one is the printer's method,
    // which takes the number.
    ASSERT_TRUE(imprimir(db()).reserva(reserva(QStringLiteral("Camila Restrepo"), QStringLiteral("Cumpleaños, torta propia"), 50000,
                                               QStringLiteral("Mixto"))));
    // Details and deposit are stored as null here, so the slip has to print without them.
    ASSERT_TRUE(imprimir(db()).reserva(reserva(QStringLiteral("Jorge Díaz"), QVariant(), QVariant(), QStringLiteral("Ninguno"))));
    Golden(QStringLiteral("reserva"), Impreso());
    captura->trabajos.clear();
    // No reservation has this number: the call returns false, and the cleared list shows that
    // nothing was sent.
    EXPECT_FALSE(imprimir(db()).reserva(4242));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(DocumentosInventarioTest, ListaDePrecios) {
    // Without products there is no list to print, so this check has to come before they are added.
    EXPECT_FALSE(imprimir(db()).ListaPrecios());
    // The second product joins a name of 32 characters to a price of seven digits, which presses
    // hardest on the width of the line. The third belongs to another group and area.
    dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
        .Producto(QStringLiteral("102"), QStringLiteral("Cazuela de mariscos del pacifico"), 1250000)
        .Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
    ASSERT_TRUE(imprimir(db()).ListaPrecios());
    Golden(QStringLiteral("lista_precios"), Impreso());
}

} // namespace
