// Pre-bill prints recorded on an account and the print flags that order tickets claim.
#include "PruebaComandas.h"

#include "base/ConfiguracionSegunda.h"
#include "base/Reloj.h"
#include "orders/DAO_Correcciones.h"
#include "session/clsUsuario.h"

#include <QSet>

namespace {

// Orders are entered through dia() and the data class is called directly, with no screen. What a
// call did is read back from the rows of Comandas: OK counts the pre-bill prints of a line, and
// IMPRM tells whether its order ticket still waits.
class ImpresionComandasTest : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // The prices are the basis of the totals below. Bandeja Paisa is given no area and comes
        // out under "Cocina"; the two drinks belong to "Bar".
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000, QStringLiteral("Bebidas"), QStringLiteral("Bar"))
            .Producto(QStringLiteral("301"), QStringLiteral("Jugo d'Mora"), 7000, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
    }
    // Print flag of one line. In these tests "X" waits for a local print, "C" for a remote one,
    // "E" for a deletion print, and a single space means the ticket was taken.
    QString Flag(long long id) {
        return db().Query(QStringLiteral("SELECT IMPRM FROM Comandas WHERE IDCOMANDA = ?"), id).Texto(QStringLiteral("IMPRM"));
    }
    // Sale lines in the order they were entered, so ids[0] is the first product of the order. The
    // filter on CONCEPTO keeps out the print markers and payments stored in the same table.
    QList<long long> Ids(const QString& mesa) {
        QList<long long> r;
        for (auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IDMESA = ? AND CONCEPTO = 'Ventas' ORDER BY IDCOMANDA"), mesa);
             !rs.Eof(); rs.MoveNext())
            r << rs.Entero(QStringLiteral("IDCOMANDA"));
        return r;
    }
    // The condition is added as text while its values are bound. The flag goes first in the list
    // because its placeholder stands before those of the condition.
    void Marca(const QString& where, const QString& valor, const QVariantList& p = {}) {
        db().EjecutarLista(QStringLiteral("UPDATE Comandas SET IMPRM = ? WHERE ") + where, QVariantList{valor} + p);
    }
    void FilaMarcador(const QString& mesa, const QString& imprm) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CONCEPTO, IMPRM) VALUES (?, 'Impresion Cuenta', 'Impresion', ?)"),
                     mesa, imprm);
    }
    // A new object for each call, so anything a later call knows must have come from the database.
    DAO_Comandas dao() { return DAO_Comandas(db()); }
};

// Two prints of the same account raise OK to 2 on both lines, and each print leaves its own marker
// row and its own correction.
TEST_F(ImpresionComandasTest, MarcarImpresionCuentaLineasYDejaMarcadorYAuditoria) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 2}});
    dao().MarcarImpresion(QStringLiteral("7"));
    dao().MarcarImpresion(QStringLiteral("7"));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente' AND OK = 2")), 2);
    auto m = db().Query(QStringLiteral("SELECT * FROM Comandas WHERE NOMBREPRODUCTO = 'Impresion Cuenta' ORDER BY IDCOMANDA"));
    ASSERT_FALSE(m.Eof());
    EXPECT_EQ(m.Texto(QStringLiteral("CONCEPTO")), QStringLiteral("Impresion"));
    EXPECT_EQ(m.Texto(QStringLiteral("MESERO")), QStringLiteral("Cajero Día"));
    // A marker has no state and no count, which keeps it from passing for a pending line or a
    // printed one. Its null IMPRM keeps it from being taken as a waiting ticket.
    EXPECT_TRUE(m.EsNulo(QStringLiteral("OK")));
    EXPECT_TRUE(m.EsNulo(QStringLiteral("ESTADO")));
    EXPECT_TRUE(m.EsNulo(QStringLiteral("IMPRM")));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE NOMBREPRODUCTO = 'Impresion Cuenta'")), 2);
    EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES WHERE NOMBREPRODUCTO = 'Impresion Cuenta Mesa 7' AND CONCEPTO = 'Impresion Cuenta'")), 2);
    // The marker rows are no open lines: the account's bill does not see them.
    EXPECT_EQ(dia().Saldo(QStringLiteral("7")), Moneda(37000));
}

// An account without lines has no OK to raise, but the print itself is still recorded.
TEST_F(ImpresionComandasTest, MarcarImpresionSinLineasAunDejaMarcador) {
    dao().MarcarImpresion(QStringLiteral("12"));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '12' AND NOMBREPRODUCTO = 'Impresion Cuenta'")), 1);
}

TEST_F(ImpresionComandasTest, MarcarImpresionFallidaNoDejaNada) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    const QStringList antes = Foto(db());
    // Set after the order is stored, so only the printing meets the refused insert. Count, marker
    // and correction belong together: if the correction fails, the other two must be undone as
    // well.
    RechazarEscrituras(QStringLiteral("CORRECCIONES"), QStringLiteral("INSERT"));
    EXPECT_THROW(dao().MarcarImpresion(QStringLiteral("7")), plataforma::ErrorBD);
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_TRUE(respondedor().registros.empty());
}

// One printed line is enough to make the account printed. An account with no lines, such as 8,
// counts as not printed.
TEST_F(ImpresionComandasTest, EstaImpresaCuandoCualquierLineaAbiertaSeImprimio) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    EXPECT_FALSE(dao().estaImpresa(QStringLiteral("7")));
    dao().MarcarImpresion(QStringLiteral("7"));
    // A line ordered after the pre-bill has a count of 0; the account stays printed.
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("201"), 1}});
    EXPECT_TRUE(dao().estaImpresa(QStringLiteral("7")));
    EXPECT_FALSE(dao().estaImpresa(QStringLiteral("8")));
}

TEST_F(ImpresionComandasTest, CargarPreFacturaFilasTotalYConteo) {
    // With the profile "Cajero" the third column holds values; the user left by the fixture sees
    // nicks there, as the next test shows.
    auto u = UsuarioSesion();
    u.perfil = QStringLiteral("Cajero");
    EstablecerUsuarioSesion(u);
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}}, QStringLiteral("12:40:00"));
    dao().MarcarImpresion(QStringLiteral("7"));
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("201"), 1}}, QStringLiteral("13:05:00"));
    const RegPreFacturaPantalla p = dao().CargarPreFactura(QStringLiteral("7"));
    ASSERT_EQ(p.Filas.size(), 2u);
    // 2 x 25000 shows as "50.000", and the time loses its seconds. Only the first five columns are
    // compared.
    EXPECT_EQ(p.Filas[0].mid(0, 5), (QStringList{QStringLiteral("Bandeja Paisa"), QStringLiteral("2"), QStringLiteral("50.000"),
                                                QStringLiteral("12:40"), QStringLiteral("cajero")}));
    EXPECT_EQ(p.Filas[1][3], QStringLiteral("13:05"));
    // 50000 plus 6000 for the line ordered after the print.
    EXPECT_EQ(p.Total, Moneda(56000));
    // The print stays counted as 1 although the Limonada was ordered later and has not been
    // printed itself.
    EXPECT_EQ(p.Impresiones, 1);
    EXPECT_EQ(p.TituloBoton(), QStringLiteral("1 Impresion"));
    EXPECT_TRUE(p.HabilitarBoton);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(ImpresionComandasTest, CargarPreFacturaCasosLimite) {
    // No open row: nothing to show and the button is left alone.
    RegPreFacturaPantalla vacia = dao().CargarPreFactura(QStringLiteral("9"));
    EXPECT_TRUE(vacia.Filas.empty());
    EXPECT_FALSE(vacia.HabilitarBoton);
    EXPECT_EQ(vacia.TituloBoton(), QStringLiteral("Imprimir"));
    // Lines adding up to 0, two of them negative: one warning per negative line and the
    // "Mesa sin Registros" row; a waiter sees nicks instead of values.
    dia().Pedido(QStringLiteral("5"), {{QStringLiteral("201"), 1}, {QStringLiteral("201"), 1}, {QStringLiteral("201"), 1}});
    const auto ids = Ids(QStringLiteral("5"));
    // One line stays at 6000 and two become -3000, so the account adds up to 0 while it still has
    // three open lines.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = -3000 WHERE IDCOMANDA IN (?, ?)"), ids[1], ids[2]);
    const RegPreFacturaPantalla p = dao().CargarPreFactura(QStringLiteral("5"));
    // Three lines plus the closing "Mesa sin Registros" row. A total of 0 brings up that row,
    // while the button stays on because open lines exist.
    ASSERT_EQ(p.Filas.size(), 4u);
    EXPECT_EQ(p.Filas.back()[0], QStringLiteral("Mesa sin Registros "));
    EXPECT_EQ(p.Filas[0][2], QStringLiteral("cajero"));
    EXPECT_EQ(p.Total, Moneda(0));
    EXPECT_TRUE(p.HabilitarBoton);
    EXPECT_EQ(p.Avisos(), QStringList(2, QStringLiteral("ojo esta mesa presenta una diferencia de balance  Avise Urgente ")));
    EXPECT_TRUE(respondedor().registros.empty()) << "the data class shows nothing";
}

// "Valor Descuento" holds a percentage, as the discount approval reads it: 10 is a tenth of
// the account (it once showed ten times the total).
TEST_F(ImpresionComandasTest, CargarPreFacturaDescuentoPermanenteEsUnPorcentaje) {
    auto u = UsuarioSesion();
    u.perfil = QStringLiteral("Cajero");
    EstablecerUsuarioSesion(u);
    // 2 x 25000 plus 6000 gives 56000, the amount the percentages are applied to.
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}});
    SegundaConfiguracion().DescuentoPermanente = true;
    Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime(0, 20)));
    struct Caso { Moneda porcentaje; const char* descuento; };
    // 10 percent of 56000 is 5600. DesdeUnidades counts ten-thousandths, so 25000 units are 2.5
    // percent, or 1400: a percentage with decimals must not be cut to a whole number. 100 percent
    // takes the full 56000.
    for (const Caso& c : {Caso{10, "5.600"}, Caso{Moneda::DesdeUnidades(25000), "1.400"}, Caso{100, "56.000"}}) {
        SCOPED_TRACE(FormatoMoneda(c.porcentaje, 4).toStdString());
        SegundaConfiguracion().ValorDescuento = c.porcentaje;
        const RegPreFacturaPantalla p = dao().CargarPreFactura(QStringLiteral("7"));
        // The discount follows the two order lines, so its row has index 2.
        ASSERT_EQ(p.FilaDescuento, 2);
        EXPECT_EQ(p.Filas[2][2], QString::fromUtf8(c.descuento));
        // Total stays the amount before the discount; the discount appears only in its own row.
        EXPECT_EQ(p.Total, Moneda(56000));
    }
    // A whole discount leaves nothing to pay: the account reads as empty.
    EXPECT_EQ(dao().CargarPreFactura(QStringLiteral("7")).Filas.back()[0], QStringLiteral("Mesa sin Registros "));
}

// Prices include their tax. Two Cervezas make 23200, and 23200 / 1.16 gives a base of 20000 and a
// tax of 3200. The Bandeja, at 0 percent, keeps its 25000 as base. The rates come in rising order,
// although the Cerveza was ordered first.
TEST_F(ImpresionComandasTest, ImpuestosPreFacturaPorClase) {
    dia().Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 11600, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 16);
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("401"), 2}, {QStringLiteral("101"), 1}});
    QStringList filas;
    for (const RegImpuestoFactura& i : dao().ImpuestosPreFactura(QStringLiteral("7")))
        filas << QStringLiteral("%1 %2 %3").arg(i.Impuesto).arg(i.Base.aDouble()).arg(i.Valor.aDouble());
    EXPECT_EQ(filas, (QStringList{QStringLiteral("0 25000 0"), QStringLiteral("16 20000 3200")}));
}

TEST_F(ImpresionComandasTest, MarcarFacturaNoBorraDescuentosNiCambio) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    // Paying 25000 with 30000 leaves 5000 of change, so the invoice has more than sale lines.
    const int factura = dia().PagarEfectivo(QStringLiteral("7"), 30000);
    ASSERT_GT(factura, 0);
    const QStringList antes = FilasTabla(db(), QStringLiteral("Comandas"), QStringLiteral("IDCOMANDA"));
    // On rows that are not sales DETALLE1 may hold an amount. A mark written over the whole
    // invoice would replace it with "Imprimir", so the two counts check both sides: sale lines
    // marked, the others untouched.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE1 = '5000' WHERE IDFACTURA = ? AND CONCEPTO <> 'Ventas'"), factura);
    dao().MarcarFactura(factura);
    EXPECT_GT(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND DETALLE1 = 'Imprimir'"), {factura}), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO <> 'Ventas' AND DETALLE1 <> '5000'"), {factura}), 0);
}

TEST_F(ImpresionComandasTest, LineasComandaPorAreaYFormas) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}, {QStringLiteral("301"), 1}});
    const auto ids = Ids(QStringLiteral("7"));
    dao().setDetalleComanda(static_cast<int>(ids[0]), QStringLiteral("sin sal"));
    // A line of value 0 is left out of the account form and keeps its flag.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = 0 WHERE IDCOMANDA = ?"), ids[2]);

    // Invoice 0 selects the account form. The area is given in lower case and still matches "Bar".
    auto bar = dao().getLineasComanda(QStringLiteral("bar"), QStringLiteral("7"), 0, false);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].NombreProducto, QStringLiteral("Limonada"));
    EXPECT_EQ(bar[0].Cantidad, -1);
    // Reading the lines also takes them: the returned one now has a space, while the one of value
    // 0 was neither returned nor changed.
    EXPECT_EQ(Flag(ids[1]), QStringLiteral(" "));
    EXPECT_EQ(Flag(ids[2]), QStringLiteral("X"));
    auto cocina = dao().getLineasComanda(QStringLiteral("Cocina"), QStringLiteral("7"), 0, false);
    ASSERT_EQ(cocina.size(), 1u);
    EXPECT_EQ(cocina[0].Detalle, QStringLiteral("sin sal"));
    EXPECT_EQ(cocina[0].Mesero, QStringLiteral("Cajero Día"));
    // Taken once: a second call finds nothing.
    EXPECT_TRUE(dao().getLineasComanda(QStringLiteral("Cocina"), QStringLiteral("7"), 0, false).empty());

    // Remote lines ("C") only for a remote call; local ones stay flagged.
    dia().Pedido(QStringLiteral("8"), {{QStringLiteral("201"), 1}, {QStringLiteral("301"), 1}});
    const auto ids8 = Ids(QStringLiteral("8"));
    // Of two lines in the same area and account, only the first becomes remote, so the call must
    // choose by flag.
    Marca(QStringLiteral("IDCOMANDA = ?"), QStringLiteral("C"), {ids8[0]});
    auto remotas = dao().getLineasComanda(QStringLiteral("Bar"), QStringLiteral("8"), 0, true);
    ASSERT_EQ(remotas.size(), 1u);
    EXPECT_EQ(remotas[0].IdComanda, ids8[0]);
    EXPECT_EQ(Flag(ids8[1]), QStringLiteral("X"));

    // The invoice form takes the invoice's sale lines, also those of value 0.
    dia().Pedido(QStringLiteral("9"), {{QStringLiteral("201"), 1}, {QStringLiteral("301"), 1}});
    const int factura = dia().PagarEfectivo(QStringLiteral("9"));
    ASSERT_GT(factura, 0);
    const auto ids9 = Ids(QStringLiteral("9"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = 0 WHERE IDCOMANDA = ?"), ids9[1]);
    // Flags all rows of the invoice again, including those of the payment. The size of 2 therefore
    // shows that only sale lines come back, and that both do, with their different values.
    Marca(QStringLiteral("IDFACTURA = ?"), QStringLiteral("X"), {factura});
    EXPECT_EQ(dao().getLineasComanda(QStringLiteral("Bar"), {}, factura, false).size(), 2u);
}

// Reading and clearing the flag must be one step for the database. If two stations could read the
// same flagged line before either cleared it, the kitchen or bar would get the same ticket twice.
TEST_F(ImpresionComandasTest, DosEstacionesNoImprimenLaMismaLinea) {
    std::vector<std::pair<QString, int>> pedido;
    for (int i = 0; i < 12; ++i) pedido.push_back({QStringLiteral("201"), 1});
    dia().Pedido(QStringLiteral("7"), pedido);
    // Each call works on its own connection and transaction, and returns how many lines it took
    // once that is confirmed.
    const auto r = EnEstaciones(ruta(), 3, 2, [](clsConnAdmin& c, int, int) -> qint64 {
        auto tx = c.Transaccion();
        const auto lineas = DAO_Comandas(c).getLineasComanda(QStringLiteral("Bar"), QStringLiteral("7"), 0, false);
        tx.confirmar();
        return static_cast<qint64>(lineas.size());
    });
    // Every line was taken by exactly one call.
    long long tomadas = 0;
    for (qint64 v : r.valores) tomadas += v;
    EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join(u'\n').toStdString();
    // A line taken twice would push the sum above 12 and a lost one would leave it below. How the
    // lines were shared among the calls does not matter.
    EXPECT_EQ(tomadas, 12);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND IMPRM = 'X'")), 0);
}

// Only delivery accounts (2001 to 2999) are taken; 2000 would be delivery 0 and is none.
TEST_F(ImpresionComandasTest, CuentasDomicilioPorImprimirRangoYUnaVez) {
    // The values stand on both sides of the limits, with a name that is not a number among them.
    // 2000 is there twice, which makes five rows that must keep their flag.
    for (const QString& m : {QStringLiteral("2000"), QStringLiteral("2999"), QStringLiteral("3000"), QStringLiteral("Juan"),
                            QStringLiteral("1500"), QStringLiteral("2000")})
        FilaMarcador(m, QStringLiteral("X"));
    // Inside the range but already taken, so the flag is tested as well as the number.
    FilaMarcador(QStringLiteral("2500"), QStringLiteral(" "));
    EXPECT_EQ(dao().getCuentasDomicilioPorImprimir(), (QStringList{QStringLiteral("2999")}));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA IN ('2999') AND IMPRM = 'X'")), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA IN ('2000', '3000', 'Juan', '1500') AND IMPRM = 'X'")), 5);
    EXPECT_TRUE(dao().getCuentasDomicilioPorImprimir().isEmpty());
}

TEST_F(ImpresionComandasTest, ListasDeCuentasYBorradasPorImprimir) {
    EXPECT_TRUE(dao().getMesasComandaPorImprimir().isEmpty());
    EXPECT_TRUE(dao().getMesasPorImprimir().isEmpty());
    EXPECT_TRUE(dao().getPendienteEliminar().empty());
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    dia().Pedido(QStringLiteral("12"), {{QStringLiteral("201"), 1}, {QStringLiteral("301"), 1}});
    dia().Pedido(QStringLiteral("15"), {{QStringLiteral("201"), 1}});
    const auto ids12 = Ids(QStringLiteral("12"));
    Marca(QStringLiteral("IDMESA = '15'"), QStringLiteral("C"));
    // Account 12 keeps one line at "X" and gets one at "E", so it must appear in the list of
    // accounts as well as among the deletions.
    Marca(QStringLiteral("IDCOMANDA = ?"), QStringLiteral("E"), {ids12[1]});
    EXPECT_EQ(dao().getMesasComandaPorImprimir(), QStringList{QStringLiteral("15")});
    EXPECT_EQ(dao().getPendienteEliminar(), std::vector<long long>{ids12[1]});
    // Listing the accounts with tickets to print takes no ticket away.
    const QStringList antes = Foto(db());
    // The order is that of text, so "12" comes before "7". Account 15 is missing because its line
    // waits as "C" and belongs to the other list.
    EXPECT_EQ(dao().getMesasPorImprimir(), (QStringList{QStringLiteral("12"), QStringLiteral("7")}));
    EXPECT_EQ(Foto(db()), antes);
}

// An apostrophe in the account or the product would end a quoted SQL text too early. The account
// name goes through writing, querying and taking lines here, and the product name must come back
// unchanged.
TEST_F(ImpresionComandasTest, TextosConApostrofoLleganComoValores) {
    dia().Pedido(QStringLiteral("O'Hara"), {{QStringLiteral("301"), 1}});
    dao().MarcarImpresion(QStringLiteral("O'Hara"));
    EXPECT_TRUE(dao().estaImpresa(QStringLiteral("O'Hara")));
    auto l = dao().getLineasComanda(QStringLiteral("Bar"), QStringLiteral("O'Hara"), 0, false);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].NombreProducto, QStringLiteral("Jugo d'Mora"));
}

} // namespace
