// The cash office writers of the day closing: results to the outbox, commissions as payables,
// the purchases voucher in the ledger and the purchase totals text of the monthly totals.
#include "fixtures/Fixtures.h"

#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"
#include "fixtures/MotorAnotador.h"
#include "cashoffice/EscritoresCierre.h"
#include "parties/DAO_CxPg.h"
#include "staff/DAO_Comisiones.h"
#include "platform/ErrorBD.h"

#include <QMap>
#include <ostream>
#include <stdexcept>

namespace {

// The single working date of these tests. Rows dated kDia count as today's and kDia.addDays(-1) as
// yesterday's, and the expected texts spell it out as 04/03/2024 or 2024-03-04, so changing it
// means changing those literals too.
const QDate kDia(2024, 3, 4);

class EscritoresCierreTest : public PruebaConBase {
protected:
    // The base SetUp runs first, then the shared state gets what the writers put in their rows.
    // FechaSistema and FechaSistemaTexto are two forms of one date and must agree. The codes join
    // in pairs: CLI01 and S1 give the outbox origin CLI01S1, CLI01 and SRV give the destination
    // CLI01SRV.
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        e.FechaSistema = kDia;
        e.FechaSistemaTexto = QStringLiteral("04/03/2024");
        e.CodigoCliente = QStringLiteral("CLI01");
        e.CodigoSucursal = QStringLiteral("S1");
        e.CodigoServidor = QStringLiteral("SRV");
    }
    // Inserts one row from a column-to-value map. QMap gives keys() and values() in the same key
    // order, so each bound value meets its own column. Only the table and column names are spliced
    // into the SQL; values go in as parameters, which lets a name such as Cerveza d'Ñ pass
    // unescaped. RETURNING 1 makes the insert yield a row, as a query does.
    void Fila(const QString& tabla, const QMap<QString, QVariant>& campos) {
        QStringList marcas(campos.size(), QStringLiteral("?"));
        db().QueryLista(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING 1").arg(tabla, campos.keys().join(u','), marcas.join(u',')),
                        campos.values());
    }
    // The named columns of every row of a query, each row as "A|B|...".
    QStringList Filas(const QString& sql, const QStringList& columnas) {
        QStringList l;
        for (auto rs = db().Query(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << rs.Texto(c);
            l << f.join(u'|');
        }
        return l;
    }
    // A new writer for each call, on the test's own connection, so nothing held in one writer
    // carries over to the next call.
    EscritoresCierre escritores() { return EscritoresCierre(db()); }
};

// ---- Results of the day to the outbox ----

TEST_F(EscritoresCierreTest, FilasDelDiaAlBuzonEnOrdenDeItem) {
    const auto rvent = [&](double item, const QString& concepto, const QString& nombre, const QDate& fecha) {
        Fila("Rvent", {{"CONCEPTO", concepto}, {"NOMBREPRODUCTO", nombre}, {"CANTIDAD", -2}, {"VALOR", 12500.5}, {"HORA", "23:59:10"},
                       {"FECHA", fecha}, {"ITEM", item}, {"COSTO", 3000}, {"SUBTOTAL", 10500.5}, {"CODIGO", "101"},
                       {"TERCERO", "77"}, {"COSTOP", 2900}, {"COSTOPEPS", 0}, {"CATEGORIA", "Platos"}, {"AREA", "Cocina"},
                       {"CODIGOC", "4140"}});
        // The highest ID is that of the row just inserted, as no one else writes to Rvent during
        // the test. The outbox carries this ID in its first field.
        return db().Query("SELECT MAX(ID) AS m FROM Rvent").Entero("m");
    };
    EXPECT_EQ(escritores().EnviarRventComunicaciones(), 0);  // nothing of the day yet

    // The rows go in as items 200, 1 and 47.2 so that insertion order, item order and text order
    // all differ. By ID they would come out a, b, c; compared as text, 200 would come before 47.2;
    // only a numeric sort on ITEM gives the expected b, c, a.
    const auto a = rvent(200, "Ventas Hora", "23", kDia);
    const auto b = rvent(1, "Ventas", "Cerveza d'Ñ", kDia);  // a quote travels single
    const auto c = rvent(47.2, "Clasificacion Ventas", "Mesa", kDia);
    // Yesterday's row has item 1, so it would appear near the top of the outbox if the date filter
    // were lost.
    rvent(1, "Ventas", "Ayer", kDia.addDays(-1));
    // Builds the sixteen CAMPO values of one outbox row, in order. With completa false the last
    // four (COSTOP, COSTOPEPS, CATEGORIA and AREA) are blank, which is how rows for the client's
    // server go out; rows for the central server carry all sixteen.
    const auto fila = [](long long id, const QString& concepto, const QString& nombre, const QString& item, bool completa) {
        QStringList f = {QString::number(id), concepto, nombre, "-2", "12500.5", "23:59:10", "04/03/2024", item, "3000", "10500.5", "101", "77"};
        f += completa ? QStringList{"2900", "0", "Platos", "Cocina"} : QStringList{"", "", "", ""};
        return f.join(u'|');
    };
    struct Caso {
        bool terminalCliente;
        QStringList esperado;
    };
    const QString central = "CLI01S1|000000000000000|";
    const QString servidor = "CLI01S1|CLI01SRV|";
    // With TerminalCliente off the three rows go only to the central server; with it on they go
    // again to CLI01SRV, six in all. The order of the expected list is part of the check, since
    // the outbox is read by ID.
    const std::vector<Caso> casos = {
        {false,
         {central + fila(b, "Ventas", "Cerveza d'Ñ", "1", true), central + fila(c, "Clasificacion Ventas", "Mesa", "47.2", true),
          central + fila(a, "Ventas Hora", "23", "200", true)}},
        // Each server takes its own rows in item order: the central server's rows come first.
        {true,
         {central + fila(b, "Ventas", "Cerveza d'Ñ", "1", true), central + fila(c, "Clasificacion Ventas", "Mesa", "47.2", true),
          central + fila(a, "Ventas Hora", "23", "200", true), servidor + fila(b, "Ventas", "Cerveza d'Ñ", "1", false),
          servidor + fila(c, "Clasificacion Ventas", "Mesa", "47.2", false), servidor + fila(a, "Ventas Hora", "23", "200", false)}},
    };
    QStringList columnas = {"ORIGEN", "DESTINO"};
    for (int i = 1; i <= 16; ++i) columnas << QStringLiteral("CAMPO%1").arg(i);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.terminalCliente);
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        Estado().TerminalCliente = caso.terminalCliente;
        // The result counts outbox rows written, not sales rows read: 3 for one destination, 6 for
        // two.
        EXPECT_EQ(escritores().EnviarRventComunicaciones(), caso.esperado.size());
        EXPECT_EQ(Filas("SELECT * FROM COMUNICACIONES WHERE TABLA = 7 AND SERVICIO = 2 AND FUNCION = 'A' ORDER BY ID", columnas),
                  caso.esperado);
        // The read above filters on TABLA, SERVICIO and FUNCION. This unfiltered count shows that
        // no further row was queued under other values.
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM COMUNICACIONES").Entero("n"), caso.esperado.size());
    }
}

// The day's rows reach the outbox with the texts each value read gives (Null, quotes, ñ, reals of
// 17 digits, huge and tiny values, -0.0, whole numbers), however many rows there are, in one
// statement per server.
TEST_F(EscritoresCierreTest, LasFilasDelDiaLleganAlBuzonConSusTextosEnUnaSentenciaPorServidor) {
    // Numbers whose text is easy to get wrong: 0.1 + 0.2 needs 17 digits (0.30000000000000004),
    // others tend to exponent form, and -0.0 has a sign to lose. The loop below shifts the list by
    // one place for each numeric column, so row 0 has CANTIDAD 0.1 + 0.2, VALOR 1e20 and COSTO
    // -0.0, and any eight rows in a row put each value in each of those columns.
    const QVariantList reales = {0.1 + 0.2, 1e20, -0.0, 123456789.12345678, 5e-7, -2, 0, QVariant()};
    // ITEM takes just eleven values, 0.5 to 10.5, over 130 rows: i = 0 and i = 11 both give 0.5.
    // Many rows therefore tie on the item, and the test also fixes how ties are ordered, by ID.
    for (int i = 0; i < 130; ++i)
        Fila("Rvent", {{"CONCEPTO", i % 3 ? "Ventas" : "Ventas Hora"}, {"NOMBREPRODUCTO", i % 7 ? QVariant(QStringLiteral("Ñandú 'x' %1").arg(i)) : QVariant()},
                       {"CANTIDAD", reales[i % reales.size()]}, {"VALOR", reales[(i + 1) % reales.size()]}, {"HORA", "12:00:00"},
                       {"FECHA", kDia}, {"ITEM", (i * 37) % 11 + 0.5}, {"COSTO", reales[(i + 2) % reales.size()]},
                       {"SUBTOTAL", reales[(i + 3) % reales.size()]}, {"CODIGO", QString::number(i)}, {"TERCERO", QVariant()},
                       {"COSTOP", reales[(i + 4) % reales.size()]}, {"COSTOPEPS", reales[(i + 5) % reales.size()]},
                       {"CATEGORIA", "Platos"}, {"AREA", i % 2 ? QVariant("Cocina") : QVariant()}});
    Fila("Rvent", {{"CONCEPTO", "Ventas"}, {"NOMBREPRODUCTO", "Ayer"}, {"FECHA", kDia.addDays(-1)}, {"ITEM", 1}});
    // What each row read from the table gives, row by row in item order.
    const char* const columnasRvent[] = {"ID", "CONCEPTO", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "HORA", nullptr, "ITEM",
                                         "COSTO", "SUBTOTAL", "CODIGO", "TERCERO", "COSTOP", "COSTOPEPS", "CATEGORIA", "AREA"};
    // The expected rows are not literals: each value is read from Rvent and turned into text by
    // DAO_Comunicaciones::TextoCampo. That function is thus the reference for the texts, and a
    // writer that converts values by another road must match it digit for digit.
    QStringList central, servidor;
    for (auto rs = db().Query("SELECT * FROM Rvent WHERE FECHA = ? ORDER BY ITEM, ID", kDia); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        // The null pointer in the column list marks the place of FECHA, which travels as the
        // dd/mm/yyyy text of the working date and not as the text of the stored value.
        for (const char* c : columnasRvent) f << (c ? DAO_Comunicaciones::TextoCampo(rs.Campo(c)) : QStringLiteral("04/03/2024"));
        central << "000000000000000|" + f.join(u'|');
        // Rows for the client's server keep the first twelve fields and leave the last four Null.
        // The <nulo> mark keeps a Null apart from an empty text, which a plain Texto read would
        // show alike.
        servidor << "CLI01SRV|" + f.mid(0, 12).join(u'|') + "|<nulo>|<nulo>|<nulo>|<nulo>";
    }
    QStringList columnas = {"DESTINO"};
    for (int i = 1; i <= 16; ++i) columnas << QStringLiteral("CAMPO%1").arg(i);
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal);
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        Estado().TerminalCliente = terminal;
        // A second connection to the same database, through an engine that notes the statements it
        // is given, so the inserts can be counted afterwards. The inner block commits and
        // disconnects it before db() reads the rows back.
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        {
            clsConnAdmin anotada(anotador, ruta());
            auto tx = anotada.Transaccion();
            EXPECT_EQ(EscritoresCierre(anotada).EnviarRventComunicaciones(), terminal ? 260 : 130);
            tx.confirmar();
            anotada.desconectar();
        }
        // The count of inserts depends on the destinations, one or two, and not on the 130 rows. A
        // writer that went back to one insert per row would still store the right texts but fail
        // here.
        EXPECT_EQ(anotador->queEmpiezan("INSERT INTO COMUNICACIONES").size(), terminal ? 2 : 1);
        QStringList guardadas;
        for (auto rs = db().Query("SELECT * FROM COMUNICACIONES ORDER BY ID"); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << (rs.EsNulo(c) ? QStringLiteral("<nulo>") : rs.Texto(c));
            guardadas << f.join(u'|');
        }
        EXPECT_EQ(guardadas, terminal ? central + servidor : central);
    }
}

// ---- Commissions ----

class ComisionesTest : public EscritoresCierreTest {
protected:
    void SetUp() override {
        EscritoresCierreTest::SetUp();
        Estado().LiquidarComisionCierre = true;
        // The closing books them while the database is still on the day it closes.
        FijarDiaDeTrabajo(db(), kDia);
    }
    // A staff member confirmed (or not) at work on the working date.
    void Persona(int id, const QString& nombre, const QString& cargo, bool confirmada = true) {
        // The person is added to PW once, while each call adds a row to Program. Calling Persona
        // twice with one id therefore gives one person confirmed twice. IdEmpleado is 500 + id so
        // that it can't be confused with idtercero: the payables expected for person 11 carry 11,
        // not 511.
        if (db().Query("SELECT COUNT(*) AS n FROM PW WHERE idtercero = ?", id).Entero("n") == 0)
            Fila("PW", {{"idtercero", id}, {"IdEmpleado", 500 + id}, {"Nombre", nombre}, {"acceso", cargo}});
        Fila("Program", {{"Fecha", kDia}, {"Nombre", nombre}, {"Confirmacion", confirmada ? "Si" : "No"}});
    }
    // Sales are stored negated: Ventas(60000) writes a VALOR of -60000, whereas Descuento writes
    // its value as given.
    void Ventas(double valor) { Fila("Comandas", {{"CONCEPTO", "Ventas"}, {"VALOR", -valor}, {"FECHA", kDia}, {"HORA", "12:00:00"}}); }
    void Descuento(const QString& especie, double valor) {
        Fila("ComanCyG", {{"CONCEPTO", "Compras y Gastos"}, {"NOMBREPRODUCTO", "Descuentos en Ventas"}, {"IDFACTURA", "15"},
                          {"ESPECIE", especie}, {"VALOR", valor}, {"FECHA", kDia}});
    }
    // "id|value|concept|kind|name" of every payable booked.
    QStringList Pagos() {
        // One text per payable in IDCOMANDA order, with the value to four decimals. That many
        // decimals would show any fraction of a peso left in the amount, as in -3,3333 instead of
        // -3,0000.
        QStringList l;
        for (auto rs = db().Query("SELECT * FROM CXPG ORDER BY IDCOMANDA"); !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(rs.Texto("IDEMPLEADO"), FormatoMoneda(Moneda::DesdeVariant(rs.Campo("VALOR")), 4), rs.Texto("CONCEPTO"),
                          rs.Texto("IDPRODUCTO"), rs.Texto("NOMBREPRODUCTO"));
        return l;
    }
};

// The pool is 1% of sales less discounts, shared equally among the confirmed people whose post
// counts. For 90.000 net that is 900, or 300 for each of three; the confirmed administrator
// neither gets a share nor enters the divisor, which would give 225. For 1.000 the pool is 10 and
// each gets 3, the fraction dropped. Posts are compared with their exact letter case, so "Cajero"
// gets nothing and LUIS takes the whole 200. Net sales of zero or below book nothing.
TEST_F(ComisionesTest, UnCentesimoDeLasVentasNetasEntreElPersonalConfirmado) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        QStringList esperado;
    };
    const auto tres = [&] {
        Persona(11, "ANA", "CAJERO");
        Persona(12, "LUIS", "MESERO");
        Persona(13, "EVA", "COCINA");
    };
    const std::vector<Caso> casos = {
        {"nadie confirmado", [&] { Ventas(90000); Persona(11, "ANA", "CAJERO", false); }, {}},
        {"solo otros cargos", [&] { Ventas(90000); Persona(14, "JEFE", "ADMINISTRADOR"); Persona(15, "MAESTRO", "MAESTRO"); }, {}},
        {"tres personas, 90.000 netos",
         [&] { tres(); Persona(14, "JEFE", "ADMINISTRADOR"); Ventas(60000); Ventas(40000); Descuento("Efectivo", 6000); Descuento("Cheque", 4000); },
         {"11|-300,0000|COMISION|NC|Cuenta Por Pagar", "12|-300,0000|COMISION|NC|Cuenta Por Pagar",
          "13|-300,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"1.000 entre tres, en pesos enteros", [&] { tres(); Ventas(1000); },
         {"11|-3,0000|COMISION|NC|Cuenta Por Pagar", "12|-3,0000|COMISION|NC|Cuenta Por Pagar",
          "13|-3,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"cargo en otra letra", [&] { Ventas(20000); Persona(11, "ANA", "Cajero"); Persona(12, "LUIS", "MESERO"); },
         {"12|-200,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"confirmado dos veces, un solo pago", [&] { Ventas(20000); Persona(12, "LUIS", "MESERO"); Persona(12, "LUIS", "MESERO"); },
         {"12|-200,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"ventas netas en cero", [&] { tres(); Ventas(5000); Descuento("Efectivo", 5000); }, {}},
        {"ventas netas negativas", [&] { tres(); Ventas(5000); Descuento("Cheque", 8000); }, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cleans up between cases, table by table and no wider than needed. Comandas also holds
        // the control row with the working date, so only its sales lines are deleted, and PW loses
        // only the ids these cases use.
        for (const char* t : {"CXPG", "Program"}) db().Ejecutar(QStringLiteral("DELETE FROM %1").arg(t));
        db().Ejecutar("DELETE FROM ComanCyG WHERE NOMBREPRODUCTO = 'Descuentos en Ventas'");
        db().Ejecutar("DELETE FROM PW WHERE idtercero BETWEEN 11 AND 99");
        db().Ejecutar("DELETE FROM Comandas WHERE CONCEPTO = 'Ventas'");
        c.preparar();
        EXPECT_EQ(escritores().LiquidarComisiones(false), c.esperado.size());
        EXPECT_EQ(Pagos(), c.esperado);
    }
}

// Staff and sales here would yield a payable, so the zero can come only from the switch being off.
TEST_F(ComisionesTest, SinLaConfiguracionNadaSeLiquida) {
    Estado().LiquidarComisionCierre = false;
    Persona(11, "ANA", "CAJERO");
    Ventas(90000);
    EXPECT_EQ(escritores().LiquidarComisiones(true), 0);
    EXPECT_TRUE(Pagos().isEmpty());
}

// The commission lines of salon mode as the staff data gives them: the date's fees, none
// recorded until the closing records its lines.
class FuenteFalsa : public FuenteComisiones {
public:
    std::vector<RegComisionDia> filas;
    int registros = 0;
    void setComisionesDia() override { ++registros; }
    // Gives no lines until setComisionesDia has been called, so a settlement that reads the
    // commissions before recording them would book nothing and fail the test.
    std::vector<RegComisionDia> getComisionesDia() override { return registros ? filas : std::vector<RegComisionDia>(); }
};

TEST_F(ComisionesTest, ModoSalonRedondeaYRegistraUnaVezPorCierre) {
    Estado().ModoFuncionamiento = 3;
    Estado().LiquidarComisionCierre = false;  // salon mode settles anyway
    struct Caso {
        const char* nombre;
        bool redondear, parcial;
        std::vector<RegComisionDia> filas;
        QStringList esperado;
    };
    // Rounding goes down to a multiple of 50: 1.276 becomes 1.250, though 1.300 is nearer. With
    // rounding off the fraction is cut: 12768000 units are 1.276,8 and book 1.276, not 1.277.
    // Lines are added up by third-party id, so 700 and 300 under two names make one payable of
    // 1.000, and a total of zero books none.
    const std::vector<Caso> casos = {
        {"redondeo a 50", true, false,
         {{21, Moneda(1276), "ANA"}, {22, Moneda(1234), "EVA"}},
         {"21|-1.250,0000|COMISION|NC|Cuenta Por Pagar", "22|-1.200,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"sin redondeo se quita la fraccion", false, true,
         {{21, Moneda::DesdeUnidades(12768000), "ANA"}},
         {"21|-1.276,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"comision en cero no se asienta", false, false, {{21, Moneda(), "ANA"}, {22, Moneda(500), "EVA"}},
         {"22|-500,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"un id con dos nombres es una persona", false, true, {{21, Moneda(700), "ANA"}, {21, Moneda(300), "ANA M"}},
         {"21|-1.000,0000|COMISION|NC|Cuenta Por Pagar"}},
        {"sin comisiones del dia", true, true, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        db().Ejecutar("DELETE FROM CXPG");
        Estado().RedondearValores = c.redondear;
        // A new source for each case, so that registros starts from 0 and the count of 1 below
        // belongs to this closing, including the case that has no lines.
        FuenteFalsa fuente;
        fuente.filas = c.filas;
        EXPECT_EQ(escritores().LiquidarComisiones(c.parcial, &fuente), c.esperado.size());
        EXPECT_EQ(Pagos(), c.esperado);
        EXPECT_EQ(fuente.registros, 1);  // the day's lines recorded once, partial or final
    }
    // Salon mode can't settle without a source of commissions: a null one raises logic_error
    // instead of passing for a day with no fees.
    EXPECT_THROW(escritores().LiquidarComisiones(false, nullptr), std::logic_error);
}

// Salon mode with rounding on, over several days and a partial closing: payroll's commissions
// are the figures the closings credited to her account, to the peso.
TEST_F(ComisionesTest, ModoSalonLaNominaYLaCuentaDeLaEstilistaSonUnaCifra) {
    Estado().ModoFuncionamiento = 3;
    Estado().RedondearValores = true;
    Fila("PW", {{"idtercero", 21}, {"IdEmpleado", 521}, {"Nombre", "ANA"}, {"acceso", "ESTILISTA"}});
    // The stylist's rate, 30 percent, which the amounts worked out below rest on.
    Fila("XX0100", {{"NOMBRE", "Comision Estilista"}, {"DESCRIPCION", "30"}});
    class Fuente : public FuenteComisiones {
    public:
        DAO_Comisiones dao;
        void setComisionesDia() override { dao.setComisionesDia(); }
        // Gives the fees of the whole working date, not just those of the closing under way. The
        // settlement has to take off what earlier closings of that date credited, and the date
        // comes from the shared state, so that must be set before the call.
        std::vector<RegComisionDia> getComisionesDia() override {
            std::vector<RegComisionDia> filas;
            for (const auto& p : dao.ComisionesFecha(Estado().FechaSistema)) filas.push_back({p.IdTercero, p.Valor, p.Nombre});
            return filas;
        }
    } fuente;
    // Each closing: the sales it closes, then the day emptied as the closing does.
    const auto cierre = [&](QDate dia, std::initializer_list<double> ventas, bool parcial) {
        // The date in the shared state and the one in the database move together; the writer and
        // the source take their day from these.
        Estado().FechaSistema = dia;
        // The database stands on the day being closed, as at every real closing.
        FijarDiaDeTrabajo(db(), dia);
        for (double v : ventas)
            Fila("Comandas", {{"CONCEPTO", "Ventas"}, {"MESERO", "ANA"}, {"NOMBREPRODUCTO", "CORTE"}, {"VALOR", v}, {"CANTIDAD", 1},
                              {"ESPECIE", "Efectivo"}, {"FECHA", dia}});
        // Settles while the sales are still in Comandas, since the fees are worked out from those
        // lines; they are deleted only afterwards, so the next closing of the same date meets just
        // its own sales.
        escritores().LiquidarComisiones(parcial, &fuente);
        db().Ejecutar("DELETE FROM Comandas WHERE CONCEPTO = 'Ventas'");
    };
    // 30% of 17.700 + 12.000 = 8.910 -> 8.900; of 5.900 = 1.770 -> 1.750 (partial), then with
    // 3.300 the date's 2.760 -> 2.750, so 1.000 more (final): the partial closing costs her
    // nothing; of 4.150 = 1.245 -> 1.200. Exact fees 12.915; credited 12.850.
    cierre(QDate(2024, 3, 2), {17700, 12000}, false);
    cierre(QDate(2024, 3, 3), {5900}, true);
    // Second closing of one date, and the reason for rounding the date's total rather than each
    // closing. On their own, 30% of 3.300 is 990, rounded to 950, and with the earlier 1.750 she
    // would get 2.700 instead of 2.750.
    cierre(QDate(2024, 3, 3), {3300}, false);
    cierre(QDate(2024, 3, 4), {4150}, false);
    EXPECT_EQ(Pagos(), QStringList({"21|-8.900,0000|COMISION|NC|Cuenta Por Pagar", "21|-1.750,0000|COMISION|NC|Cuenta Por Pagar",
                                    "21|-1.000,0000|COMISION|NC|Cuenta Por Pagar", "21|-1.200,0000|COMISION|NC|Cuenta Por Pagar"}));
    const auto nomina = DAO_Comisiones().ComisionesAcreditadas(QDate(2024, 3, 1), QDate(2024, 3, 4));
    ASSERT_EQ(nomina.count("ANA"), 1u);
    EXPECT_EQ(nomina.at("ANA"), Moneda(12850));
    // The balance of a third party is negative when the house owes them, hence the sign change.
    // The sum is 8.900 + 1.750 + 1.000 + 1.200 = 12.850, the same as payroll's figure.
    EXPECT_EQ(-DAO_CxPg().getSaldoTercero(21), Moneda(12850));
    // A range of one day adds up both closings of 3 March, 1.750 and 1.000.
    EXPECT_EQ(DAO_Comisiones().ComisionesAcreditadas(QDate(2024, 3, 3), QDate(2024, 3, 3)).at("ANA"), Moneda(2750));
}

// Each closing records the lines it closes: the final one those sold after a partial one.
TEST_F(ComisionesTest, CadaCierreFueraDelModoSalonRegistraSusLineasUnaVez) {
    Persona(11, "ANA", "CAJERO");
    Ventas(10000);
    // Outside salon mode the payables come from the net sales, yet a source that is passed in must
    // still be told to record its lines, once at the partial closing and once at the final one.
    FuenteFalsa parcial, final;
    escritores().LiquidarComisiones(true, &parcial);
    escritores().LiquidarComisiones(false, &final);
    EXPECT_EQ(parcial.registros, 1);
    EXPECT_EQ(final.registros, 1);
}

// ---- Purchases voucher ----

class ComprobanteComprasTest : public EscritoresCierreTest {
protected:
    // The id the database gave the supplier. Purchases refer to it by this id, while the ledger
    // lines are expected to show the document number, 900123.
    int proveedor = 0;
    void SetUp() override {
        EscritoresCierreTest::SetUp();
        proveedor = static_cast<int>(
            db().Query("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES (?, ?) RETURNING IDTERCERO", "900123", "Gas del Norte")
                .Entero("IDTERCERO"));
    }
    // VALOR includes the tax in IMPVR, so the cost posted is their difference: 116000 with 16000
    // of tax leaves 100000. IMPX names the tax and selects its account; with IMPVR at 0 its
    // default has no effect.
    void Compra(const QString& tercero, const QString& item, const QString& cuenta, const QString& especie, const QString& detalle,
                double valor, double impvr, const QString& impx = "Iva 16", const QDate& fecha = kDia,
                const QString& concepto = "Compras y Gastos") {
        Fila("CONGEN", {{"CONCEPTO", concepto}, {"TERCERO", tercero}, {"NOMBREPRODUCTO", item}, {"CODIGOC", cuenta}, {"ESPECIE", especie},
                        {"DETALLE", detalle}, {"VALOR", valor}, {"IMPVR", impvr}, {"IMPX", impx}, {"FECHA", fecha}});
    }
    // Puts a line in the ledger as it stood before the voucher. Its debit of 1 and fixed account
    // make these lines easy to tell from the posted ones.
    void Konta(const QString& numero, const QString& tipo, const QString& nombre, const QDate& fecha = kDia) {
        Fila("Konta", {{"ID", 0}, {"NUMEROCOMP", numero}, {"TIPOCOMP", tipo}, {"FECHA", fecha}, {"CODIGO", 110505001}, {"NOMBRE", nombre},
                       {"DEBITO", 1}, {"CREDITO", 0}});
    }
    // Sorted as text, since the order of the ledger lines is not under test. Repeated lines stay
    // in the list, so a double posting still shows.
    QStringList Lineas() {
        QStringList l = Filas("SELECT * FROM Konta",
                              {"NUMEROCOMP", "TIPOCOMP", "FECHA", "CODIGO", "NOMBRE", "TERCERO", "DEBITO", "CREDITO", "CONCEPTO"});
        l.sort();
        return l;
    }
};

TEST_F(ComprobanteComprasTest, ImpuestoCostoYContrapartidaPorCompra) {
    const QString p = QString::number(proveedor);
    Compra(p, "Gas", "513525001", "Efectivo", "Fra 1", 116000, 16000);
    Compra(p, "Papa", "620501001", "Cheque", "Fra 2", 50000, 0);               // no tax line
    Compra(p, "Sal", "620501001", "Crédito", "Fra 3", 10500, 500, "Iva 5");    // another rate, on its own account
    Compra(p, "Arroz", "620501001", "Efectivo", "Fra 4", 11000, 1000, "Iva 10");
    Compra(p, "Arroz", "620501001", "Efectivo", "Fra 4", 22000, 2000, "Iva 10");  // one cost and counter line, two tax lines
    Compra("999", "Hielo", "620501001", "Efectivo", "Sin registro", 3000, 0);   // unknown third party: still posted
    // 5.472 with 19% as the purchase screen splits it: booked in whole pesos, as the invoice shows it.
    Compra(p, "Limones", "620501001", "Efectivo", "Fra 5", 5472, 873.6807, "Iva 19");
    // The consumption tax paid is filed apart from the VAT.
    Compra(p, "Gaseosa", "620501001", "Efectivo", "Fra 6", 10800, 800, "Impoconsumo");
    // A return keeps its sign on every line, its tax too, and balances.
    Compra(p, "Gas", "513525001", "Efectivo", "Dev 1", -11600, -1600);
    // Neither this purchase nor the next may be posted: this one is of another date, and the next
    // has another concept.
    Compra(p, "Gas", "513525001", "Efectivo", "Ayer", 5000, 0, "Iva 16", kDia.addDays(-1));
    Compra(p, "Cerveza", "", "Efectivo", "", 7000, 0, "Iva 16", kDia, "Ventas");
    // What is in the ledger for the date before the voucher.
    Konta("CE-15", "Egreso", "Arriendo local");                 // entered by hand: stays
    // This line, the next and the discount one share number, type and date, so only the name tells
    // the writer which of them to remove.
    Konta("Aut04/03/2024", "Diario", "Ventas Bandeja Paisa");   // the closing's sales line: stays
    Konta("Aut04/03/2024", "Diario", "Compras Hoy ");           // the closing's purchase line: rebuilt
    Konta("Aut04/03/2024", "Diario", "Descuentos en Ventas Te");  // the closing's discount line: nobody rebuilds it, stays
    Konta("Aut03/03/2024", "Diario", "Compras Hoy ", kDia.addDays(-1));  // another date: stays

    escritores().ContabilizarCyG();
    const QString a = "Aut04/03/2024|Diario|2024-03-04|";
    QStringList esperado = {
        "Aut03/03/2024|Diario|2024-03-03|110505001|Compras Hoy ||1|0|",
        "Aut04/03/2024|Diario|2024-03-04|110505001|Ventas Bandeja Paisa||1|0|",
        "Aut04/03/2024|Diario|2024-03-04|110505001|Descuentos en Ventas Te||1|0|",
        "CE-15|Egreso|2024-03-04|110505001|Arriendo local||1|0|",
        a + "240801005|Iva 16|900123|16000|0|Fra 1",
        a + "513525001|Gas|900123|100000|0|Fra 1",
        a + "110505001|Compras y Gastos Efectivo|900123|0|116000|Fra 1",
        a + "620501001|Papa|900123|50000|0|Fra 2",
        a + "111005001|Compras y Gastos Cheque|900123|0|50000|Fra 2",
        a + "240801007|Iva 5|900123|500|0|Fra 3",
        a + "620501001|Sal|900123|10000|0|Fra 3",
        a + "220101001|Compras y Gastos Crédito|900123|0|10500|Fra 3",
        a + "240801010|Iva 10|900123|1000|0|Fra 4",
        a + "240801010|Iva 10|900123|2000|0|Fra 4",
        a + "620501001|Arroz|900123|30000|0|Fra 4",
        a + "110505001|Compras y Gastos Efectivo|900123|0|33000|Fra 4",
        a + "620501001|Hielo||3000|0|Sin registro",
        a + "110505001|Compras y Gastos Efectivo||0|3000|Sin registro",
        a + "240801006|Iva 19|900123|874|0|Fra 5",
        a + "620501001|Limones|900123|4598|0|Fra 5",
        a + "110505001|Compras y Gastos Efectivo|900123|0|5472|Fra 5",
        a + "246405005|Impoconsumo|900123|800|0|Fra 6",
        a + "620501001|Gaseosa|900123|10000|0|Fra 6",
        a + "110505001|Compras y Gastos Efectivo|900123|0|10800|Fra 6",
        a + "240801005|Iva 16|900123|-1600|0|Dev 1",
        a + "513525001|Gas|900123|-10000|0|Dev 1",
        a + "110505001|Compras y Gastos Efectivo|900123|0|-11600|Dev 1",
    };
    esperado.sort();
    EXPECT_EQ(Lineas(), esperado);
}

// With nothing to post, the old purchase line must still go, or the ledger would keep showing
// purchases the day no longer has. The lines for sales and those entered by hand stay.
TEST_F(ComprobanteComprasTest, DiaSinComprasSoloQuitaLasLineasAutomaticas) {
    Konta("CE-15", "Egreso", "Arriendo local");
    Konta("Aut04/03/2024", "Diario", "Compras Hoy ");
    Konta("Aut04/03/2024", "Diario", "Venta Diaria Total Ventas");
    escritores().ContabilizarCyG();
    EXPECT_EQ(Lineas(), QStringList({"Aut04/03/2024|Diario|2024-03-04|110505001|Venta Diaria Total Ventas||1|0|",
                                     "CE-15|Egreso|2024-03-04|110505001|Arriendo local||1|0|"}));
}

TEST_F(ComprobanteComprasTest, SiElBorradoFallaNoSeEscribeNada) {
    Compra(QString::number(proveedor), "Gas", "513525001", "Efectivo", "Fra 1", 116000, 16000);
    Konta("Aut04/03/2024", "Diario", "Compras Hoy ");
    const QStringList antes = Lineas();
    // Makes deletes on Konta fail. Had the writer gone on to insert after that, the new voucher
    // would stand beside the old purchase line and count the purchases twice; the ledger must read
    // exactly as before.
    RechazarEscrituras("Konta", "DELETE");
    EXPECT_THROW(escritores().ContabilizarCyG(), plataforma::ErrorBD);
    EXPECT_EQ(Lineas(), antes);
}

// ---- Purchase totals text of the monthly totals ----

TEST_F(EscritoresCierreTest, TotalDeComprasEnLaUltimaFilaDeCadaProducto) {
    EXPECT_EQ(escritores().ActualizarResumenMes(), 0);
    // Each row starts with the text "viejo", so a row the writer didn't touch can be recognised
    // afterwards.
    const auto mes = [&](const QString& concepto, const QString& nombre, double cant, double valor, const QDate& fecha) {
        Fila("RVMes", {{"CONCEPTO", concepto}, {"NOMBREPRODUCTO", nombre}, {"CANTIDAD", cant}, {"VALOR", valor}, {"FECHA", fecha},
                       {"TNpMes", "viejo"}});
    };
    // The later month goes in first, so the last row of a product is the one with the latest date
    // and not the last inserted. It gets the totals of both rows: 1200 + 3 = 1.203 and 1500000 +
    // 2500,6 = 1502500,6, rounded to 1.502.501.
    mes("Compras y Gasrtos", "Papa", 1200, 1500000, {2024, 2, 29});
    mes("Compras y Gasrtos", "Papa", 3, 2500.6, {2024, 1, 31});
    mes("Compras y Gasrtos", "Sal", 0, 1234, {2024, 1, 31});   // a zero quantity prints nothing
    mes("Compras y Gastos", "Papa", 9, 9, {2024, 1, 31});      // another concept: untouched
    // Counts one updated row per product, Papa and Sal, although three rows have the concept.
    EXPECT_EQ(escritores().ActualizarResumenMes(), 2);
    EXPECT_EQ(Filas("SELECT * FROM RVMes ORDER BY CONCEPTO, NOMBREPRODUCTO, FECHA", {"CONCEPTO", "NOMBREPRODUCTO", "FECHA", "TNpMes"}),
              QStringList({"Compras y Gasrtos|Papa|2024-01-31|viejo", "Compras y Gasrtos|Papa|2024-02-29|1.203 X 1.502.501",
                           "Compras y Gasrtos|Sal|2024-01-31| X 1.234", "Compras y Gastos|Papa|2024-01-31|viejo"}));
}

} // namespace
