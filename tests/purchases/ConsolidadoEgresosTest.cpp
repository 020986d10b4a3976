// The consolidated outflows: the day report (open journal and history) as text with its
// colours, an empty day, a month that is the sum of its days, and deleting one movement of the
// open day (exactly its rows, by kind, with the right, and naming it; the screen asks and tells).
#include "PruebaDiario.h"

#include "purchases/ConsolidadoEgresos.h"
#include "purchases/DAO_ComanCyG.h"

#include "platform/ErrorBD.h"

#include <QRegularExpression>
#include <map>

namespace {

// Stands in for the logged-in user, with the right to delete chosen by the test. The accent and
// the apostrophe in the name travel into the audit row that the deletion tests read back, so they
// also try how the text is stored.
class SesionDerechos : public SesionUsuarioBase {
public:
    explicit SesionDerechos(bool eliminar) : eliminar_(eliminar) {}
    QString Nick() const override { return QStringLiteral("peña"); }
    QString Nombre() const override { return QStringLiteral("Peña D'Ávila"); }
    // Grants one function by its exact name; a question about another function is answered no even
    // when the right is given.
    bool FuncionActiva(const QString& f) const override { return eliminar_ && f == QLatin1String("Eliminar Compras y Gastos"); }

private:
    bool eliminar_;
};

class ConsolidadoEgresosTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        // Tests start with the right to delete; those about refusals install another session over
        // this one.
        Derecho(true);
    }
    void TearDown() override {
        // The decimals setting lives in the shared state, so it is put back here, or a test that
        // turned it on could change the texts of the next one.
        Estado().FacturacionDecimales = false;
        PruebaDiario::TearDown();
    }
    static void Derecho(bool eliminar) { InstalarSesionUsuario(std::make_shared<SesionDerechos>(eliminar)); }

    // A journal row as its writers leave it; returns its key.
    long long Diario(const QString& concepto, const QString& nombre, double valor, const QString& especie = "Efectivo",
                     const QString& factura = "0", const QString& detalle = "", const QString& mesero = "Ana",
                     double cantidad = 1, const QDate& fecha = QDate(2024, 3, 5)) {
        // RETURNING hands back the key from the insert itself, with no second query. Table 87, the
        // hour 10:15:00 and the default date, which is the tests' working date, turn up again in
        // the expected texts.
        return db()
            .Query("INSERT INTO ComanCyG (CONCEPTO, NOMBREPRODUCTO, VALOR, ESPECIE, IDFACTURA, DETALLE, MESERO, CANTIDAD, "
                   "HORA, ESTADO, FECHA, IDMESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '10:15:00', 'Cancelado', ?, '87') "
                   "RETURNING IDCOMANDA",
                   concepto, nombre, valor, especie, factura, detalle, mesero, cantidad, fecha)
            .Entero("IDCOMANDA");
    }
    // A closed day's row of the history.
    void Historia(const QDate& fecha, const QString& concepto, const QString& nombre, double valor, const QString& factura = "0",
                  const QString& detalle = "", const QString& hora = "09:00:00", const QString& especie = "Efectivo") {
        // The key is left to the database, so it bears no relation to the journal's keys. Tests
        // compare these rows without it.
        db().Ejecutar("INSERT INTO CONGEN (FECHA, CONCEPTO, NOMBREPRODUCTO, VALOR, IDFACTURA, DETALLE, HORA, ESPECIE, CANTIDAD, "
                      "MESERO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 'Ana')",
                      fecha, concepto, nombre, valor, factura, detalle, hora, especie);
    }
    // A day-closing ledger row.
    void Libro(const QDate& fecha, const QString& concepto, const QString& nombre, double valor) {
        // The ledger helper writes no means, hour or detail. The tests put the means of payment,
        // such as "Cheque", in the product name.
        db().Ejecutar("INSERT INTO Rvent (FECHA, CONCEPTO, NOMBREPRODUCTO, VALOR, CANTIDAD) VALUES (?, ?, ?, ?, 1)", fecha, concepto,
                      nombre, valor);
    }

    // The report as text: one line per row, its cells joined by "|", then its colour and
    // painted columns, and "plegada" for a folded row.
    static QStringList Rejilla(const ReporteEgresos& r) {
        // Turning the whole grid into text lets one comparison cover cells, colours and folding. A
        // row without painted columns gets no colour suffix, so a blank row reads as bars alone.
        QStringList l;
        for (const FilaEgresos& f : r.filas) {
            QString t = f.celdas.join(u'|');
            if (f.columnasPintadas)
                t += QStringLiteral(" [%1,%2,%3 x%4]").arg(f.color.r).arg(f.color.g).arg(f.color.b).arg(f.columnasPintadas);
            if (f.plegada) t += QStringLiteral(" plegada");
            l << t;
        }
        return l;
    }
    static QStringList Totales(const ReporteEgresos& r) {
        QStringList l;
        // The first three cells are the quantity, the name and the value. The rest are cut off so
        // that day and month totals, which differ in their number of columns, can be written the
        // same way.
        for (const FilaEgresos* f : r.De(FilaEgresos::Tipo::Total)) l << f->celdas.mid(0, 3).join(u'|');
        return l;
    }

    ConsolidadoEgresos consolidado;
};

// An empty section shows the quantity 0 but a blank value, not "0". The spaces at the end of the
// last two names are part of the text; the month report has one there where the day report has
// two.
const QStringList kTotalesVacios = {"0|Total Compras y Gastos|", "0|Valor Neto Descuentos|", "0|Valor Neto Traslados Efectivo|",
                                    "0|Valor Neto Pago Proveedores  |", "0|Valor Neto Pagos Terceros  |"};

TEST_F(ConsolidadoEgresosTest, AnEmptyDayShowsFiveEmptyTotalsEachWithItsBlankRow) {
    // The working date by an empty text (which comes back filled), and a past day.
    QString fecha;
    // The argument is read and written: an empty text asks for the working date, and the caller
    // gets back the date used.
    const ReporteEgresos hoy = consolidado.Dia(fecha);
    EXPECT_EQ(fecha, "05/03/2024");
    EXPECT_TRUE(hoy.diaTrabajo);
    QString ayer = "04/03/2024";
    for (const ReporteEgresos& r : {hoy, consolidado.Dia(ayer)}) {
        ASSERT_EQ(r.filas.size(), 10u);
        EXPECT_EQ(Totales(r), kTotalesVacios);
        // Totals sit at the even positions and blank rows at the odd ones, which makes ten rows
        // for five sections. Each blank row has eleven empty cells to match the eleven headings.
        for (size_t i = 1; i < r.filas.size(); i += 2) {
            EXPECT_EQ(r.filas[i].tipo, FilaEgresos::Tipo::Blanco);
            EXPECT_EQ(r.filas[i].celdas, QStringList(11, QString()));
        }
    }
    EXPECT_EQ(hoy.encabezados, (QStringList{"Cant", "Producto", "Valor", "Hora", "Detalle", "Superv", "Control", "Cpg", "Mesero",
                                            "IdFactura", "Imprimir"}));
    // The widths go with the headings by position. Control, Cpg and IdFactura get width 0 yet
    // still carry data: the deletion tests pass values of the first two to Revisar.
    EXPECT_EQ(hoy.anchos, (std::vector<int>{600, 2400, 1000, 1000, 1800, 1000, 0, 0, 1800, 0, 1000}));
    // A text that is no date gives the same empty report, not an error.
    QString malo = "31/02/2024";
    EXPECT_EQ(Totales(consolidado.Dia(malo)), kTotalesVacios);
}

TEST_F(ConsolidadoEgresosTest, TheWorkingDayPutsEachMovementInItsSection) {
    // Three lines share the invoice F-7 and the supplier, so the report must gather them under one
    // header row. The quantity of 2 here and the half peso in the next line make the sums below
    // tell rows, quantities and rounding apart.
    const long long arroz = Diario("Compras y Gastos", "ARROZ", 11900, "Efectivo", "F-7", "Surtidor", "Ana", 2);
    const long long sal = Diario("Compras y Gastos", "SAL", 1000.5, "Efectivo", "F-7", "Surtidor");
    const long long gas = Diario("Compras y Gastos", "GAS", 30000, "Efectivo", "F-7", "Surtidor");
    const long long dto = Diario("Descuentos en Ventas", "Descuentos en Ventas", 2500, "Efectivo", "77", "Fact N° 77");
    const long long sale = Diario("Traslado Efectivo", "ENTREGAR EFECTIVO", -50000);
    const long long entra = Diario("Traslado Efectivo", "RECIBIR EFECTIVO", 20000);
    // For payments and account movements the third party's name is passed as MESERO, and the
    // report shows it in the product column.
    const long long pago = Diario("Pago Proveedores", "Pago Proveedores", -40000, "Cheque", "F-1", "", "Surtidor 9001");
    const long long cuenta = Diario("Pago Proveedores", "Cuenta Por Pagar", 15000, "Efectivo", "0", "Arriendo", "Dueño 12");
    // A row of another date is in no section.
    Diario("Compras y Gastos", "VIEJO", 999, "Efectivo", "F-0", "Otro", "Ana", 1, QDate(2024, 3, 4));
    const auto n = [](long long id) { return QString::number(id); };

    QString fecha = "05/03/2024";
    const ReporteEgresos r = consolidado.Dia(fecha);
    const QStringList texto = Rejilla(r);
    // The header's value is 11900 + 1000.5 + 30000 = 42900.5, shown as 42.901, and the total's
    // quantity is 2 + 1 + 1 = 4. Transfers keep their sign: -50000 + 20000 = -30000. The header
    // and the totals have no key in the Control column, while each movement has its own. The
    // payment was stored without detail and shows "Pago Proveedores" there.
    const QStringList golden = {
        "1|Surtidor|42.901||Factura N° F-7|Efectivo||1||F-7| [0,255,0 x11]",
        "2|ARROZ|11.900|10:15:00|Surtidor|Efectivo|" + n(arroz) + "|1|Ana|F-7| [255,255,255 x11] plegada",
        "1|SAL|1.001|10:15:00|Surtidor|Efectivo|" + n(sal) + "|1|Ana|F-7| [255,255,255 x11] plegada",
        "1|GAS|30.000|10:15:00|Surtidor|Efectivo|" + n(gas) + "|1|Ana|F-7| [255,255,255 x11] plegada",
        "4|Total Compras y Gastos|42.901|||||||| [0,255,0 x9]",
        "||||||||||",
        "1|Descuentos en Ventas|2.500|10:15:00|Fact N° 77|Efectivo|" + n(dto) + "|2|Ana|77| [0,255,255 x9]",
        "1|Valor Neto Descuentos|2.500|||||||| [0,255,255 x9]",
        "||||||||||",
        "1|ENTREGAR EFECTIVO|-50.000|10:15:00||Efectivo|" + n(sale) + "|2|Ana|0| [255,0,255 x9]",
        "1|RECIBIR EFECTIVO|20.000|10:15:00||Efectivo|" + n(entra) + "|2|Ana|0| [255,0,255 x9]",
        "2|Valor Neto Traslados Efectivo|-30.000|||||||| [255,0,255 x9]",
        "||||||||||",
        "1|Surtidor 9001|-40.000|10:15:00|Pago Proveedores|Cheque|" + n(pago) + "|3|Surtidor 9001|F-1|Imprimir [255,255,0 x9]",
        "1|Valor Neto Pago Proveedores  |-40.000|||||||| [255,255,0 x9]",
        "||||||||||",
        "1|Dueño 12|15.000|10:15:00|Arriendo|Efectivo|" + n(cuenta) + "|4|Dueño 12|0|Imprimir [255,0,0 x9]",
        "1|Valor Neto Pagos Terceros  |15.000|||||||| [255,0,0 x9]",
        "||||||||||",
    };
    EXPECT_EQ(texto, golden) << texto.join('\n').toStdString();
    // The total is the exact sum of the lines, not of the rounded texts.
    EXPECT_EQ(r.Total(1), Moneda::DesdeDouble(42900.5));
    // A line records which table its key came from. The same line of a closed day is expected to
    // say Historia instead.
    EXPECT_EQ(r.De(FilaEgresos::Tipo::Linea)[0]->fuente, FilaEgresos::Fuente::Diario);
}

TEST_F(ConsolidadoEgresosTest, WithDecimalsThePurchaseValuesShowTwoAndTheTotalsNone) {
    // The first six rows will be the invoice header, SAL, PAN, the purchases total, the blank row
    // and the transfer, in the order of the value lists below.
    Diario("Compras y Gastos", "SAL", 1000.5, "Efectivo", "F-7", "Surtidor");
    Diario("Compras y Gastos", "PAN", 0, "Efectivo", "F-7", "Surtidor");
    Diario("Traslado Efectivo", "RECIBIR EFECTIVO", 0);
    struct Caso {
        bool decimales;
        QStringList valores;  // the "Valor" cells of the first six rows
    };
    // 1000.5 rounds up to 1.001 without decimals. With them the header and the lines show
    // 1.000,50, but the total stays at 1.001. A purchase of 0 shows "0" or "0,00", unlike the
    // transfer of 0.
    for (const Caso& c : {Caso{false, {"1.001", "1.001", "0", "1.001", "", ""}},
                          Caso{true, {"1.000,50", "1.000,50", "0,00", "1.001", "", ""}}}) {
        // One ConsolidadoEgresos serves both cases, so the setting has to be read anew for each
        // report and must be in place before Dia is called.
        Estado().FacturacionDecimales = c.decimales;
        QString fecha;
        const ReporteEgresos r = consolidado.Dia(fecha);
        QStringList valores;
        for (int i = 0; i < 6; ++i) valores << r.filas[i].celdas[2];
        EXPECT_EQ(valores, c.valores) << c.decimales;
        // A transfer of 0 shows an empty value.
        EXPECT_EQ(r.De(FilaEgresos::Tipo::Movimiento)[0]->celdas[2], "");
    }
}

// A day's third parties' cash as its writers leave it in the journal: what a closed day must
// show exactly as it showed while open.
TEST_F(ConsolidadoEgresosTest, AClosedDayShowsTheMoneyItsOpenDayShowed) {
    Diario("Compras y Gastos", "ARROZ", 8000, "Efectivo", "F-2", "Surtidor");
    Diario("Descuentos en Ventas", "Descuentos en Ventas", 300, "Efectivo", "77", "Fact N° 77");
    Diario("Traslado Efectivo", "RECIBIR EFECTIVO", 20000);
    Diario("Pago Proveedores", "Pago Proveedores", -40000, "Efectivo", "F-1", "", "Surtidor 9001");
    // A second payment to the same supplier by another means must stay a row of its own and not be
    // merged with the cash one.
    Diario("Pago Proveedores", "Pago Proveedores", -15000, "Cheque", "F-3", "", "Surtidor 9001");
    Diario("Abonos Clientes", "Abonos Clientes", 12000, "Efectivo", "55", "", "Cliente 7");
    Diario("Abonos Clientes", "Abonos Clientes", 12720, "Efectivo", "56", "", "Cliente 7");
    Diario("Anticipos Empleados", "Cuenta Por Cobrar", -30000, "Efectivo", "0", "Anticipo", "Mesera 3");
    // This loan shares its concept with the supplier payments but has another product name. It
    // must be listed with the accounts, not among the suppliers.
    Diario("Pago Proveedores", "Cuenta Por Cobrar", -25000, "Efectivo", "0", "Prestamo", "Cliente 7");
    Diario("Recibido Terceros", "Cuenta Por Pagar", 18000, "Efectivo", "0", "Guarda", "Vecino 8");
    // A sale of the same day is no outflow.
    db().Ejecutar("INSERT INTO CONGEN (FECHA, CONCEPTO, NOMBREPRODUCTO, VALOR, CANTIDAD) VALUES (?, 'Ventas', 'ALMUERZO', 9000, 1)",
                  QDate(2024, 3, 5));
    // Replaces the key with "#" so that reports read from two tables can be compared. The pattern
    // skips six cells and then needs digits in the seventh, so headers, totals and blank rows,
    // whose key cell is empty, stay as they are.
    const auto sinClaves = [](const ReporteEgresos& r) {
        QStringList l = Rejilla(r);
        for (QString& t : l) t.replace(QRegularExpression("^(([^|]*\\|){6})\\d+\\|"), "\\1#|");
        return l;
    };
    QString hoy = "05/03/2024";
    const ReporteEgresos abierto = consolidado.Dia(hoy);
    // Stops here if the report is not of the open day, since the comparison further down would
    // then set a closed day against another closed one.
    ASSERT_TRUE(abierto.diaTrabajo);
    // Every kind of the day is there, each under its own name.
    QStringList tipos;
    for (const FilaEgresos* f : abierto.De(FilaEgresos::Tipo::Movimiento))
        if (f->seccion >= 4) tipos << f->celdas[1] + "|" + f->celdas[4];
    EXPECT_EQ(tipos, (QStringList{"Cliente 7|Abonos Clientes", "Cliente 7|Abonos Clientes", "Surtidor 9001|Pago Proveedores",
                                  "Surtidor 9001|Pago Proveedores", "Mesera 3|Anticipo", "Cliente 7|Prestamo", "Vecino 8|Guarda"}));
    // 12000 + 12720 - 40000 - 15000 = -30280: customers' payments and supplier payments count
    // here, while the advance, the loan and the money kept for a neighbour belong to section 5.
    EXPECT_EQ(abierto.Total(4), Moneda(-30280));

    // The closing copies the journal into the history under keys of its own and empties it;
    // the working date moves on.
    db().Ejecutar("INSERT INTO CONGEN (IDCOMANDA, FECHA, CONCEPTO, NOMBREPRODUCTO, VALOR, ESPECIE, IDFACTURA, DETALLE, MESERO, CANTIDAD, "
                  "HORA, ESTADO) SELECT IDCOMANDA + 1000, FECHA, CONCEPTO, NOMBREPRODUCTO, VALOR, ESPECIE, IDFACTURA, DETALLE, "
                  "MESERO, CANTIDAD, HORA, ESTADO FROM ComanCyG ORDER BY IDCOMANDA");
    // With the journal empty, the second report can get its rows from the history alone.
    db().Ejecutar("DELETE FROM ComanCyG");
    // The working date is held twice, as a date and as text, and both must move together or the
    // state would contradict itself.
    Estado().FechaSistema = QDate(2024, 3, 6);
    Estado().FechaSistemaTexto = "06/03/2024";
    QString ayer = "05/03/2024";
    const ReporteEgresos cerrado = consolidado.Dia(ayer);
    EXPECT_FALSE(cerrado.diaTrabajo);
    // Compares every row in order, with its colour and folding, so a closed day may differ from
    // the open one in its keys and nothing else.
    EXPECT_EQ(sinClaves(cerrado), sinClaves(abierto)) << sinClaves(cerrado).join('\n').toStdString();
    // The texts are rounded, so the exact totals are compared as well.
    for (int seccion = 1; seccion <= 5; ++seccion) EXPECT_EQ(cerrado.Total(seccion), abierto.Total(seccion)) << seccion;
    EXPECT_EQ(cerrado.De(FilaEgresos::Tipo::Linea)[0]->fuente, FilaEgresos::Fuente::Historia);
    // Entries of the accounts settled that day are the journal's settlements above, not again.
    db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESPECIE, ESTADO, IDFACTURA, CONCEPTO, "
                  "OK, FECHAPAGO) VALUES (5, 'Cuenta Por Pagar', 1, -15000, ?, '08:00.00', 'Cheque', 'Cancelado', 'F-3', "
                  "'Compras y Gastos', '0', ?)",
                  QDate(2024, 3, 1), QDate(2024, 3, 5));
    // The account entry just added was settled on this day for the same invoice and amount as the
    // cheque payment, F-3 and 15000. Listing it would count that money twice, so the report must
    // be unchanged.
    EXPECT_EQ(sinClaves(consolidado.Dia(ayer)), sinClaves(abierto));
}

TEST_F(ConsolidadoEgresosTest, AMonthIsTheSumOfItsDaysFromTheFirstToTheLast) {
    // Every day of March 2024 has a purchase of 33.333,3333 and a transfer; the neighbours of the
    // month and March of another year must stay out. The month is closed: the open day is later.
    Estado().FechaSistema = QDate(2024, 4, 2);
    // Set together with the date above, so that no day of March is taken for the open day and read
    // from the journal.
    Estado().FechaSistemaTexto = "02/04/2024";
    // The units are ten-thousandths, so this is 33,333.3333. A value that does not round evenly
    // exposes a month added up from rounded days.
    const Moneda compra = Moneda::DesdeUnidades(333333333);
    // The loop ends when adding a day reaches April, so it covers the 31 days without naming the
    // last one.
    for (QDate d(2024, 3, 1); d.month() == 3; d = d.addDays(1)) {
        Historia(d, "Compras y Gastos", "ARROZ", compra.aDouble(), "F-" + QString::number(d.day()), "Surtidor");
        Historia(d, "Traslado Efectivo", "RECIBIR EFECTIVO", d.day() * 1000.25);
    }
    // Sales and cash received on the first and last day are not outflows; they would show in the
    // totals if the report took rows by date alone.
    Historia(QDate(2024, 3, 1), "Ventas", "ALMUERZO", 90000);
    Historia(QDate(2024, 3, 31), "Caja Recibido", "Valor recibido", 90000);
    // Placed on the last day, late in the evening, so that a range ending too early would lose it.
    Historia(QDate(2024, 3, 31), "Descuentos en Ventas", "Descuentos en Ventas", 1500, "0", "Fact N° 8", "21:40:00");
    // The day before the month, the day after it, and the same month a year earlier. The million
    // in each makes a leak impossible to overlook.
    for (const QDate& fuera : {QDate(2024, 2, 29), QDate(2024, 4, 1), QDate(2023, 3, 15)}) {
        Historia(fuera, "Compras y Gastos", "FUERA", 1e6);
        Historia(fuera, "Traslado Efectivo", "RECIBIR EFECTIVO", 1e6);
        Libro(fuera, "Pago Proveedores", "Efectivo", -1e6);
    }
    Libro(QDate(2024, 3, 1), "Pago Proveedores", "Efectivo", -20000);
    Libro(QDate(2024, 3, 31), "Pago Proveedores", "Cheque", -5000);
    // A sale in the ledger on a day of the month must be left out of the payments section.
    Libro(QDate(2024, 3, 31), "Ventas", "ALMUERZO", 90000);

    const ReporteEgresos mes = consolidado.Mes(3, 2024);
    Moneda compras, traslados;
    for (QDate d(2024, 3, 1); d.month() == 3; d = d.addDays(1)) {
        // Only purchases and transfers are added up by day. The month's payments were put in the
        // ledger, and the history these days are read from has none, so section 4 is checked
        // against fixed figures instead.
        const ReporteEgresos dia = consolidado.Dia(d);
        compras += dia.Total(1);
        traslados += dia.Total(3);
    }
    EXPECT_EQ(mes.Total(1), compras);
    // 31 times 33,333.3333 is 1,033,333.3323, shown as 1.033.333. Adding the rounded 33.333 of
    // each day would give 1.033.323, ten less.
    EXPECT_EQ(mes.Total(1), compra * 31);
    EXPECT_EQ(mes.Total(3), traslados);
    // The days 1 to 31 add up to 496, and 496 times 1000.25 is 496124.
    EXPECT_EQ(mes.Total(3), Moneda::DesdeDouble(496 * 1000.25));
    EXPECT_EQ(mes.Total(2), Moneda(1500));
    // The two ledger payments, -20000 on the first and -5000 on the last day; the payment rows
    // outside the month are not in it.
    EXPECT_EQ(mes.Total(4), Moneda(-25000));
    EXPECT_EQ(Totales(mes), (QStringList{"31|Total Compras y Gastos|1.033.333", "1|Valor Neto Descuentos|1.500",
                                         "31|Valor Neto Traslados Efectivo|496.124", "2|Valor Neto Pago Proveedores |-25.000"}));
}

TEST_F(ConsolidadoEgresosTest, TheMonthLayoutListsLinesWithoutInvoicesAndTheLedgerPayments) {
    // A purchase on credit is listed and totalled in the month like one in cash.
    Historia(QDate(2024, 7, 2), "Compras y Gastos", "ARROZ", 8000, "F-2", "Surtidor", "09:00:00", "Crédito");
    Historia(QDate(2024, 7, 9), "Descuentos en Ventas", "Descuentos en Ventas", 300, "0", "Fact N° 8", "21:40:00");
    Historia(QDate(2024, 7, 9), "Traslado Efectivo", "ENTREGAR EFECTIVO", -1000);
    Libro(QDate(2024, 7, 31), "Pago Proveedores", "Cheque", -5000);
    const ReporteEgresos r = consolidado.Mes(7, 2024);
    EXPECT_FALSE(r.dia);
    // The file name carries the month number as it is, without a leading zero and without the
    // year.
    EXPECT_EQ(r.nombreArchivo, "Consolidado de Egresos mes 7");
    EXPECT_TRUE(r.anchos.empty());
    QStringList texto = Rejilla(r);
    // Keys of history rows are the database's; only their presence matters here.
    for (QString& t : texto) t.replace(QRegularExpression("\\|\\d+\\|(1|2)\\|Ana"), "|#|\\1|Ana");
    // Rows here have nine cells and purchases have no invoice header. Purchases, transfers and
    // payments show their date in the fourth cell, while discounts show the hour. Payments come
    // from the ledger, so the means stands as their name and they have no key. Transfers and
    // payments are also painted in other colours than in the day report.
    const QStringList golden = {
        "1|ARROZ|8.000|02/07/2024|Surtidor|Crédito|#|1|Ana [0,255,0 x9]",
        "1|Total Compras y Gastos|8.000|||||| [0,255,0 x9]",
        "||||||||",
        "1|Descuentos en Ventas|300|21:40:00|Fact N° 8|Efectivo|#|2|Ana [0,255,255 x9]",
        "1|Valor Neto Descuentos|300|||||| [0,255,255 x9]",
        "||||||||",
        "1|ENTREGAR EFECTIVO|-1.000|09/07/2024||Efectivo|#|2|Ana [255,255,0 x9]",
        "1|Valor Neto Traslados Efectivo|-1.000|||||| [255,255,0 x9]",
        "||||||||",
        "1|Cheque|-5.000|31/07/2024|Pago Proveedores|||| [255,128,128 x9]",
        "1|Valor Neto Pago Proveedores |-5.000|||||| [255,128,128 x9]",
        "||||||||",
    };
    EXPECT_EQ(texto, golden) << texto.join('\n').toStdString();
    // A month without rows: four empty totals.
    EXPECT_EQ(Totales(consolidado.Mes(8, 2024)), (QStringList{"0|Total Compras y Gastos|", "0|Valor Neto Descuentos|",
                                                               "0|Valor Neto Traslados Efectivo|", "0|Valor Neto Pago Proveedores |"}));
}

TEST_F(ConsolidadoEgresosTest, TheMonthTotalsThirdPartiesCashByItsKind) {
    // The closing's rows per means of each kind, and the rows per third party that repeat them.
    Libro(QDate(2024, 7, 3), "Pago Proveedores", "Efectivo", -5000);
    // The same 5000 as the row above, now under the supplier's name. Counting both would double
    // the payment, so only the rows per means may appear.
    Libro(QDate(2024, 7, 3), "Pago Proveedores", "Surtidor 9001", -5000);
    Libro(QDate(2024, 7, 4), "Anticipos Empleados", "Efectivo", -30000);
    Libro(QDate(2024, 7, 4), "Anticipos Empleados", "Mesera 3", -30000);
    Libro(QDate(2024, 7, 9), "Recibido Terceros", "Efectivo", 18000);
    Libro(QDate(2024, 7, 9), "Recibido Terceros", "Cheque", 2000);
    const ReporteEgresos r = consolidado.Mes(7, 2024);
    QStringList cuarta;
    // All three kinds carry section number 4, so the section is picked out by number to see their
    // order and their separate totals.
    for (const FilaEgresos& f : r.filas)
        if (f.seccion == 4) cuarta << f.celdas.mid(0, 5).join(u'|');
    // Each kind is followed by its own total: 18000 + 2000 = 20000 for the money received. Within
    // a kind the means are in alphabetical order, Cheque before Efectivo, although they were
    // inserted the other way round.
    EXPECT_EQ(cuarta, (QStringList{"1|Efectivo|-5.000|03/07/2024|Pago Proveedores", "1|Valor Neto Pago Proveedores |-5.000||",
                                   "1|Cheque|2.000|09/07/2024|Recibido Terceros", "1|Efectivo|18.000|09/07/2024|Recibido Terceros",
                                   "2|Valor Neto Recibido Terceros |20.000||", "1|Efectivo|-30.000|04/07/2024|Anticipos Empleados",
                                   "1|Valor Neto Anticipos Empleados |-30.000||"}))
        << cuarta.join('\n').toStdString();
    // Adding the whole section would give -5000 + 20000 - 30000 = -15000. Total(4) must not mix
    // the kinds.
    EXPECT_EQ(r.Total(4), Moneda(-5000)) << "the suppliers' total is theirs alone";
}

// ---------------------------------------------------------------- deleting a movement

class EliminarEgresoTest : public ConsolidadoEgresosTest {
protected:
    // The parent's set-up goes first, as it prepares the database and gives the right to delete;
    // the rows are added on top of it.
    void SetUp() override {
        ConsolidadoEgresosTest::SetUp();
        // One movement of every kind, and a payable of the credit purchase.
        ids["efectivo"] = Diario("Compras y Gastos", "ARROZ", 11900, "Efectivo", "F-7", "Surtidor");
        ids["cheque"] = Diario("Compras y Gastos", "GAS", 3000, "Cheque", "F-8", "Gases");
        ids["credito"] = Diario("Compras y Gastos", "CARNE", 9000, "Crédito", "F-9", "Carnes");
        ids["entregar"] = Diario("Traslado Efectivo", "ENTREGAR EFECTIVO", -50000);
        ids["recibir"] = Diario("Traslado Efectivo", "RECIBIR EFECTIVO", 20000);
        ids["descuento"] = Diario("Descuentos en Ventas", "Descuentos en Ventas", 2500, "Efectivo", "77", "Fact N° 77");
        ids["pago"] = Diario("Pago Proveedores", "Pago Proveedores", -40000, "Cheque", "F-1");
        ids["cuenta"] = Diario("Pago Proveedores", "Cuenta Por Pagar", 15000, "Efectivo", "0", "Arriendo");
        // Belongs to the credit purchase by its invoice, F-9. The tests read this table before and
        // after to show that no deletion touches the accounts.
        db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBREPRODUCTO, VALOR, FECHA, ESTADO, IDFACTURA, CONCEPTO) "
                      "VALUES (5, 'Cuenta Por Pagar', -9000, ?, 'Pendiente', 'F-9', 'Compras y Gastos')",
                      QDate(2024, 3, 5));
    }
    // Without arguments Diario reads the journal; with them it is the inherited helper that writes
    // a row. Declaring this one hides the inherited name, so the using declaration below is needed
    // to keep both. Reading all columns lets a comparison notice a change in any of them.
    QStringList Diario() { return Filas("SELECT * FROM ComanCyG ORDER BY IDCOMANDA"); }
    QStringList Cuentas() { return Filas("SELECT * FROM CXPG ORDER BY IDCOMANDA"); }
    // Both steps, as the screen takes them when the user says yes.
    ConsolidadoEgresos::Eliminacion Eliminar(const ReporteEgresos& r, const QString& cpg, const QString& control) {
        return consolidado.Eliminar(consolidado.Revisar(r, cpg, control));
    }
    // The empty text asks for the working date, and the date written back is dropped.
    ReporteEgresos Hoy() {
        QString f;
        return consolidado.Dia(f);
    }
    using ConsolidadoEgresosTest::Diario;
    std::map<QString, long long> ids;
};

TEST_F(EliminarEgresoTest, ACashMovementGoesWithExactlyItsRows) {
    struct Caso {
        const char* clave;
        const char* cpg;
        const char* nombre;  // what the user is told of the movement
    };
    // A purchase is named with its supplier in brackets, taken from the detail. The transfers were
    // stored without detail and so have no brackets.
    for (const Caso& c : {Caso{"efectivo", "1", "ARROZ (Surtidor), valor 11.900"}, Caso{"cheque", "1", "GAS (Gases), valor 3.000"},
                          Caso{"entregar", "2", "ENTREGAR EFECTIVO, valor -50.000"},
                          Caso{"recibir", "2", "RECIBIR EFECTIVO, valor 20.000"}}) {
        SCOPED_TRACE(c.clave);
        const long long id = ids[c.clave];
        QStringList antes = Diario();
        const QString fila = Copia("ComanCyG", id);
        // What must remain is the journal before the deletion less this one row. It relies on
        // Copia writing a row exactly as Filas does; if the two differed, nothing would be removed
        // here and the later comparison would fail.
        antes.removeOne(fila);
        const QStringList cuentas = Cuentas();
        // Read before the deletion, since the row is gone afterwards. This is the content that the
        // outgoing message must carry.
        const QString listado = Filas("SELECT CANTIDAD, NOMBREPRODUCTO, VALOR, HORA, DETALLE, ESPECIE, IDCOMANDA, MESERO, FECHA, "
                                      "CONCEPTO, IDFACTURA, 1 FROM ComanCyG WHERE IDCOMANDA = ?",
                                      id)
                                    .value(0);
        // The four cases share one database, so what the previous case wrote is cleared to let
        // each expect exactly one message and one audit row.
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        db().Ejecutar("DELETE FROM CORRECCIONES");
        respondedor().registros.clear();

        const ConsolidadoEgresos::Eliminando revisado = consolidado.Revisar(Hoy(), c.cpg, QString::number(id));
        EXPECT_EQ(revisado.estado, ConsolidadoEgresos::Eliminacion::Eliminable);
        EXPECT_EQ(revisado.Nombre(), c.nombre);
        // Looking deletes nothing.
        EXPECT_EQ(Copia("ComanCyG", id), fila);
        // Takes the result of the look, not a key, so the deletion works on the movement whose
        // name the user was shown.
        EXPECT_EQ(consolidado.Eliminar(revisado), ConsolidadoEgresos::Eliminacion::Eliminada);
        EXPECT_EQ(Diario(), antes);
        EXPECT_EQ(Cuentas(), cuentas);
        EXPECT_EQ(Salida(), QStringList{Esperada(9, "E", listado)});
        // The audit row keeps the table number 87 from the helper, the product's name, the user's
        // full name and, in IDFACTURA, the key of the deleted row rather than its invoice. The
        // name is cut from the copied row by position, so it depends on being the table's third
        // column.
        EXPECT_EQ(Filas("SELECT IDMESA, NOMBREPRODUCTO, ESTADO, RESPONSABLE, IDFACTURA, ESPECIE FROM CORRECCIONES"),
                  QStringList{"87|" + fila.section('|', 2, 2) + "|Traslado de Efectivo|Peña D'Ávila|" + QString::number(id) +
                              "|Efectivo"});
        // The screen asks and tells: the data class shows nothing.
        EXPECT_TRUE(respondedor().registros.empty());
    }
}

TEST_F(EliminarEgresoTest, WhatMayNotBeDeletedIsRefusedFromTheDataWhateverTheRowClaims) {
    struct Caso {
        const char* nombre;
        QString cpg, control;
    };
    // Spell the names as in SetUp: asking the map for an unknown one adds it with the value 0, and
    // since 0 is also refused, a misspelt case would pass without testing what it says.
    const auto n = [this](const char* k) { return QString::number(ids[k]); };
    // The first case is an honest claim, refused because the purchase is on credit. The last four
    // give no usable key: an empty one, 0, a text that is no number, and a number that no journal
    // row has.
    const std::vector<Caso> casos = {
        {"credit purchase", "1", n("credito")},
        // Claimed as a transfer or a purchase line: the journal says otherwise.
        {"sales discount", "2", n("descuento")},
        {"supplier payment", "2", n("pago")},
        {"account movement", "1", n("cuenta")},
        {"invoice header", "1", ""},
        {"number 0", "1", "0"},
        {"no number", "2", "abc"},
        {"gone", "2", "999999"},
    };
    const QStringList diario = Diario(), cuentas = Cuentas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        respondedor().registros.clear();
        const ConsolidadoEgresos::Eliminando revisado = consolidado.Revisar(Hoy(), c.cpg, c.control);
        EXPECT_EQ(revisado.estado, ConsolidadoEgresos::Eliminacion::Rechazada);
        // A refused look carries no name, so there is nothing to ask the user about.
        EXPECT_EQ(revisado.Nombre(), "");
        // Refused again when handed to the deletion.
        EXPECT_EQ(consolidado.Eliminar(revisado), ConsolidadoEgresos::Eliminacion::Rechazada);
        EXPECT_TRUE(respondedor().registros.empty());
    }
    // A past day's numbers are history keys: refused even where the open journal has that key.
    Historia(QDate(2024, 3, 4), "Traslado Efectivo", "ENTREGAR EFECTIVO", -1000);
    QString ayer = "04/03/2024";
    respondedor().registros.clear();
    // The same key and kind are accepted from today's report in the test above; only the report's
    // day differs here.
    EXPECT_EQ(Eliminar(consolidado.Dia(ayer), "2", n("entregar")), ConsolidadoEgresos::Eliminacion::Rechazada);
    // Read once after all the cases, so it covers the refusals in the loop as well as the past
    // day.
    EXPECT_EQ(Diario(), diario);
    EXPECT_EQ(Cuentas(), cuentas);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM CORRECCIONES"), "0");
}

TEST_F(EliminarEgresoTest, TheRightAndTheRowsWithoutKind) {
    const QString traslado = QString::number(ids["recibir"]);
    const QStringList diario = Diario();
    struct Caso {
        const char* nombre;
        bool derecho;
        bool mes;
        QString cpg;
        ConsolidadoEgresos::Eliminacion resultado;
    };
    // The cases use the key of a transfer that could be deleted, so the missing right, the month
    // report or the empty kind is the one reason for each refusal.
    const std::vector<Caso> casos = {
        {"without the right", false, false, "2", ConsolidadoEgresos::Eliminacion::SinDerecho},
        {"on the month report", true, true, "2", ConsolidadoEgresos::Eliminacion::NoEsDia},
        {"a total row", true, false, "", ConsolidadoEgresos::Eliminacion::SinClase},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set anew for each case, because the first one takes the right away and the others need
        // it back.
        Derecho(c.derecho);
        respondedor().registros.clear();
        const ConsolidadoEgresos::Eliminando revisado = consolidado.Revisar(c.mes ? consolidado.Mes(3, 2024) : Hoy(), c.cpg, traslado);
        EXPECT_EQ(revisado.estado, c.resultado);
        EXPECT_EQ(revisado.Nombre(), "");
        // Handing a refused look to the deletion gives the same reason again, so the screen can
        // tell it from either step.
        EXPECT_EQ(consolidado.Eliminar(revisado), c.resultado);
        EXPECT_TRUE(respondedor().registros.empty());
        EXPECT_EQ(Diario(), diario);
    }
    // The right taken away between the look and the deletion (while the user is asked).
    Derecho(true);
    const ConsolidadoEgresos::Eliminando revisado = consolidado.Revisar(Hoy(), "2", traslado);
    ASSERT_EQ(revisado.estado, ConsolidadoEgresos::Eliminacion::Eliminable);
    Derecho(false);
    // The look had said yes, so this refusal shows that the deletion asks for the right again and
    // does not rely on the earlier answer.
    EXPECT_EQ(consolidado.Eliminar(revisado), ConsolidadoEgresos::Eliminacion::SinDerecho);
    EXPECT_EQ(Diario(), diario);
    // Deleted by another station meanwhile: nothing to delete, nothing written.
    Derecho(true);
    db().Ejecutar("DELETE FROM ComanCyG WHERE IDCOMANDA = ?", ids["recibir"]);
    // The result of the look is still marked as deletable, but the deletion must read the journal
    // again. Finding no row, it answers SinClase and not Rechazada, the answer the look gives for
    // a key that is not there.
    EXPECT_EQ(consolidado.Eliminar(revisado), ConsolidadoEgresos::Eliminacion::SinClase);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM CORRECCIONES"), "0");
}

TEST_F(EliminarEgresoTest, AFailedDeletionLeavesNoAuditAndNoOutboxRow) {
    const QStringList diario = Diario();
    // Makes the database refuse the deletion itself, after the look has succeeded, so the error
    // arises in the middle of the work.
    RechazarEscrituras("ComanCyG", "DELETE");
    EXPECT_THROW(Eliminar(Hoy(), "2", QString::number(ids["entregar"])), plataforma::ErrorBD);
    // The journal, the outbox and the audit must stand or fall together: a message or audit row
    // left behind would tell of a deletion that did not happen.
    EXPECT_EQ(Diario(), diario);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM CORRECCIONES"), "0");
    // The failure reaches the screen's error boundary, which tells it.
    EXPECT_TRUE(respondedor().registros.empty());
}

} // namespace
