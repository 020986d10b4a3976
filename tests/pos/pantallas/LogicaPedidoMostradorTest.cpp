// The order screen's decisions without a display: button captions and fonts, blocked hours,
// shortcut keys, balance captions, cash notes and fractions, and the checks of typed values.
#include "../PruebaCuenta.h"

#include "base/Moneda.h"
#include "base/RegistrosConfiguracion.h"
#include "orders/DAO_Comandas.h"
#include "pos/pantallas/LogicaPedidoMostrador.h"
#include "printing/PruebaImpresion.h"
#include <QStringList>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

using L = LogicaPedidoMostrador;

namespace {

// The result is a signed step, not a size: SOPA gives -3, while crowded captions give positive
// values. The last two captions both have seven words, but the final one is longer overall and its
// longest word has 15 letters against 9, which lifts the result from 3 to 5.
TEST(LogicaPedidoMostrador, ReduccionDeFuentePorPalabras) {
    const std::vector<std::pair<QString, int>> casos{
        {QStringLiteral("SOPA"), -3},
        {QStringLiteral("Bebidas calientes"), -1},          // longest 9 letters, two words
        {QStringLiteral("Hamburguesas dobles"), 0},         // 12 letters: 3 + 1 - 4
        {QStringLiteral("a b c d e f abcdefghi"), 3},       // seven words, longest 9
        {QStringLiteral("Panqueques de frutas rojas y crema supercaloricaxx"), 5},
    };
    // Streaming the caption into the failure message is what identifies the case, since one
    // expectation serves the whole table.
    for (const auto& [caption, esperado] : casos) EXPECT_EQ(L::ReduccionTamanoFuente(caption), esperado) << caption.toStdString();
}

// The argument is a number of products, and more of them means a smaller font. The edges 10/11 and
// 30/31 are pinned on both sides; the change from 16 to 14 falls somewhere between 11 and 30.
TEST(LogicaPedidoMostrador, FuenteBaseDeProductos) {
    EXPECT_EQ(L::FuenteBaseProductos(10), 19);
    EXPECT_EQ(L::FuenteBaseProductos(11), 16);
    EXPECT_EQ(L::FuenteBaseProductos(30), 14);
    EXPECT_EQ(L::FuenteBaseProductos(31), 10);
}

// A category that fits shows every product; a bigger one pages by 58 (two places go to the page
// buttons), and a page number past either end wraps around.
TEST(LogicaPedidoMostrador, PaginasDeProductos) {
    struct Caso {
        int productos, pagina;
        int esperada, paginas, desde, cantidad;
    };
    // An empty category still has one page, so paginas is never 0 here. 60 products fit whole, but
    // 61 split into 58 and 3. For 1800, page 31 starts at 31 * 58 = 1798 and holds the last 2,
    // which makes 32 pages numbered 0 to 31; 32 therefore returns to 0 and -1 goes to 31. With a
    // single page, a stale page number such as 3 also lands on 0.
    for (const Caso& k : std::vector<Caso>{{0, 0, 0, 1, 0, 0},
                                           {60, 3, 0, 1, 0, 60},
                                           {61, 0, 0, 2, 0, 58},
                                           {61, 1, 1, 2, 58, 3},
                                           {1800, 31, 31, 32, 1798, 2},
                                           {1800, 32, 0, 32, 0, 58},
                                           {1800, -1, 31, 32, 1798, 2}}) {
        // Adds the inputs to the message of whichever expectation below fails; the numbers
        // compared would not tell the cases apart.
        SCOPED_TRACE(testing::Message() << k.productos << " productos, pagina " << k.pagina);
        const auto p = L::Pagina(k.productos, k.pagina);
        EXPECT_EQ(p.pagina, k.esperada);
        EXPECT_EQ(p.paginas, k.paginas);
        EXPECT_EQ(p.desde, k.desde);
        EXPECT_EQ(p.cantidad, k.cantidad);
        EXPECT_EQ(p.Paginada(), k.paginas > 1);
    }
}

TEST(LogicaPedidoMostrador, CategoriaBloqueadaPasadaLaMedianoche) {
    // The three texts are the category, the first hour and the end hour. An end above 24 runs into
    // the next day, so 26 means two in the morning: 01:15 counts as 25:15 and lies inside 22 to
    // 26. The start is included and the end is not, so 22:00 is blocked and 02:00 is free again.
    const std::vector<RegTresTextos> bloqueadas{{QStringLiteral("Licores"), QStringLiteral("22"), QStringLiteral("26")}};
    const std::vector<std::pair<QTime, bool>> casos{
        {QTime(23, 30), true}, {QTime(1, 15), true}, {QTime(2, 0), false}, {QTime(21, 59), false}, {QTime(22, 0), true}};
    for (const auto& [hora, bloqueada] : casos)
        EXPECT_EQ(L::CategoriaBloqueada(QStringLiteral("Licores"), bloqueadas, hora), bloqueada) << hora.toString().toStdString();
    // 23:00 is inside the window, so only the category name can make this false.
    EXPECT_FALSE(L::CategoriaBloqueada(QStringLiteral("Platos"), bloqueadas, QTime(23, 0)));
}

TEST(LogicaPedidoMostrador, ProductosDeUnaCategoria) {
    // The products differ in the case of their category and in their name prefix. Matching ignores
    // case, so PLATOS, Platos and platos all belong to the same category, and Limonada is the one
    // left out.
    std::vector<RegProducto> cargados(4);
    cargados[0].NombreProducto = QStringLiteral("05Sopa de arroz");
    cargados[0].Categoria = QStringLiteral("PLATOS");
    cargados[0].CodigoAB = 101;
    cargados[1].NombreProducto = QStringLiteral("5Bandeja");
    cargados[1].Categoria = QStringLiteral("Platos");
    cargados[1].CodigoAB = 102;
    cargados[2].NombreProducto = QStringLiteral("Limonada");
    cargados[2].Categoria = QStringLiteral("Bebidas");
    cargados[2].CodigoAB = 201;
    cargados[3].NombreProducto = QStringLiteral("Churrasco");
    cargados[3].Categoria = QStringLiteral("platos");
    cargados[3].CodigoAB = 103;
    // The last argument lists blocked product codes as text. An entry that is no number, such as
    // x, does no harm, and 103 marks Churrasco.
    const auto r = L::ProductosDeCategoria(QStringLiteral("Platos"), cargados, {QStringLiteral("103"), QStringLiteral("x")});
    ASSERT_EQ(r.size(), 3u);
    // A two-digit prefix is stripped from the name, but a single digit is part of it: 05Sopa loses
    // its 05 while 5Bandeja stays whole. The products come back in the order they were loaded.
    EXPECT_EQ(r[0].NombreProducto, QStringLiteral("Sopa de arroz"));
    EXPECT_EQ(r[1].NombreProducto, QStringLiteral("5Bandeja"));
    EXPECT_FALSE(r[0].Bloqueado);
    EXPECT_TRUE(r[2].Bloqueado);
    // A category without products gives one placeholder with code 0 instead of an empty list. Code
    // that uses the result must look at the code, because a size of 1 does not prove there is a
    // product.
    const auto vacia = L::ProductosDeCategoria(QStringLiteral("Postres"), cargados, {});
    ASSERT_EQ(vacia.size(), 1u);
    EXPECT_EQ(vacia[0].CodigoAB, 0);
    // Blocked outranks sold out.
    RegProducto p = r[2];
    // The product's own Bloqueado is true here while the second argument is false, so the mark on
    // the record is enough to block the button. The third argument says the product is sold out.
    EXPECT_EQ(L::CaptionProducto(p, false, true).Caption, QStringLiteral("Churrasco BLOQUEADO"));
    EXPECT_FALSE(L::CaptionProducto(p, false, true).Habilitado);
    EXPECT_EQ(L::CaptionProducto(r[0], false, true).Caption, QStringLiteral("Sopa de arroz AGOTADO"));
    // The reverse case: the record is not blocked, but the second argument blocks it all the same.
    EXPECT_EQ(L::CaptionProducto(r[0], true, false).Caption, QStringLiteral("Sopa de arroz BLOQUEADO"));
    // Sold-out codes are also compared as text against the numeric code. An empty entry in the
    // list matches nothing and does not stop the search for later entries.
    EXPECT_TRUE(L::ProductoAgotado(101, {QString(), QStringLiteral("101")}));
    EXPECT_FALSE(L::ProductoAgotado(101, {QString()}));
}

// Keys that are both "with lines" and "always" keys act once, never twice.
TEST(LogicaPedidoMostrador, CadaAtajoActuaUnaVez) {
    // The expected value is the whole list of actions, so a key that fired twice would fail just
    // like one that fired the wrong action. An empty list means the key is ignored.
    struct Caso {
        int tecla;
        bool lineas;
        double cantidad;
        std::vector<L::Atajo> acciones;
    };
    // The same key can depend on the state of the sale. 67 changes the quantity only when there
    // are lines and the quantity is 1; with 2, or without lines, it does nothing. 107 likewise
    // needs lines, while 82 starts a new order either way.
    const std::vector<Caso> casos{
        {82, true, 0, {L::Atajo::NuevoPedido}},
        {82, false, 0, {L::Atajo::NuevoPedido}},
        {68, true, 0, {L::Atajo::Descuentos}},
        {77, true, 0, {L::Atajo::VentasMesa}},
        {67, true, 1, {L::Atajo::Cantidad}},
        {67, true, 2, {}},
        {67, false, 1, {}},
        {107, false, 0, {}},
        {107, true, 0, {L::Atajo::MedioPagoTeclado}},
        {75, true, 0, {L::Atajo::MedioPagoTeclado}},
        {65, false, 0, {L::Atajo::Cajon}},
        {79, false, 0, {L::Atajo::Domicilios}},
        {80, false, 0, {L::Atajo::Acompanamientos}},
        {16, false, 0, {L::Atajo::FocoCategorias}},
        {37, true, 0, {}},
        {13, true, 0, {}},
    };
    for (const auto& c : casos) EXPECT_EQ(L::TeclaAtajo(c.tecla, c.lineas, c.cantidad), c.acciones) << c.tecla;
}

TEST(LogicaPedidoMostrador, RotulosDelSaldo) {
    // T is the bill and P the tip, so 55.000 is due in all. The third argument of
    // ActualizarSaldoPago is what has been received so far, and each step below changes it to move
    // the two buttons into another state.
    const Moneda T = 50000, P = 5000;
    // Nothing received yet: the main button offers bill plus tip, the second offers the bill
    // alone, and partial mode is 0.
    auto s = L::ActualizarSaldoPago(T, P, 0, QStringLiteral("Efectivo"), false);
    EXPECT_EQ(s.cmdPagoTotal, QStringLiteral("Grabar el Pago en\nEfectivo 55.000"));
    EXPECT_TRUE(s.MostrarParcial);
    EXPECT_EQ(s.cmdPagoParcial, QStringLiteral("Grabar el Pago sin Propina en\nEfectivo 50.000"));
    EXPECT_EQ(s.ModoPagoParcial, 0);
    EXPECT_EQ(s.LblXPagar, QStringLiteral("Por Pagar  55.000"));

    // 53.000 covers the bill, so the second button changes its meaning to mode 1: close now and
    // keep the 3.000 above the bill as tip. The full amount is still 2.000 short, which is what
    // the balance caption shows.
    s = L::ActualizarSaldoPago(T, P, 53000, QStringLiteral("Efectivo"), false);
    EXPECT_EQ(s.cmdPagoParcial, QStringLiteral("Cancelar Ahora 50.000\ncon Propina de 3.000"));
    EXPECT_EQ(s.ModoPagoParcial, 1);
    EXPECT_TRUE(s.PagoEnCero);
    EXPECT_EQ(s.LblXPagar, QStringLiteral("Por Pagar  2.000"));

    // Once bill and tip are both covered there is no partial choice left. The mode is then empty
    // rather than 0, because 0 is a real mode.
    s = L::ActualizarSaldoPago(T, P, 60000, QStringLiteral("Efectivo"), false);
    EXPECT_FALSE(s.MostrarParcial);
    EXPECT_FALSE(s.ModoPagoParcial.has_value());
    // 5.000 past the bill and its tip: what exceeds it, never a negative balance.
    EXPECT_EQ(s.LblXPagar, QStringLiteral("excede  5.000"));
    EXPECT_EQ(s.cmdPagoTotal, QStringLiteral("Grabar el Pago en\nEfectivo (excede 5.000)"));
    // Without a tip the excess is measured from the bill alone: 65.050 - 50.000 = 15.050.
    EXPECT_EQ(L::ActualizarSaldoPago(T, 0, 65050, QStringLiteral("Efectivo"), false).cmdPagoTotal,
              QStringLiteral("Grabar el Pago en\nEfectivo (excede 15.050)"));
    // CaptionGrabarSaldo takes the balance itself. A negative one means overpaid and is shown as a
    // positive excess, so no minus sign reaches the button.
    EXPECT_EQ(L::CaptionGrabarSaldo(QStringLiteral("Visa"), Moneda(-2000), false), QStringLiteral("Grabar el Saldo\nVisa (excede 2.000)"));
    EXPECT_EQ(L::CaptionGrabarSaldo(QStringLiteral("Visa"), Moneda(2000), false), QStringLiteral("Grabar el Saldo\nVisa 2.000"));

    // The boundary: receiving exactly the bill already switches to the closing caption, with a tip
    // of 0, although 5.000 of tip is still shown as due.
    s = L::ActualizarSaldoPago(T, P, 50000, QStringLiteral("Efectivo"), false);
    EXPECT_EQ(s.cmdPagoParcial, QStringLiteral("Cancelar Ahora 50.000\ncon Propina de 0"));
    EXPECT_EQ(s.LblXPagar, QStringLiteral("Por Pagar  5.000"));

    // With no tip, paying without it would be the same as paying in full, so the second button
    // stays hidden whether nothing, part or all has been received.
    for (Moneda q : {Moneda(0), Moneda(20000), Moneda(50000)}) EXPECT_FALSE(L::ActualizarSaldoPago(T, 0, q, QStringLiteral("Visa"), false).MostrarParcial);
    // The fifth argument turns on two decimals in the amounts.
    EXPECT_EQ(L::ActualizarSaldoPago(T, 0, 0, QStringLiteral("Visa"), true).LblXPagar, QStringLiteral("Por Pagar  50.000,00"));
    // A delivery's second amount is its fee.
    EXPECT_EQ(L::ActualizarSaldoPago(T, P, 0, QStringLiteral("Efectivo"), false, true).cmdPagoParcial,
              QStringLiteral("Grabar el Pago sin Domicilio en\nEfectivo 50.000"));
    EXPECT_EQ(L::ActualizarSaldoPago(T, P, 53000, QStringLiteral("Efectivo"), false, true).cmdPagoParcial,
              QStringLiteral("Cancelar Ahora 50.000\ncon Domicilio de 3.000"));
}

// The payment summary: what the box puts into the grid and how the third row reads.
TEST(LogicaPedidoMostrador, ResumenDelPago) {
    const std::vector<std::pair<QString, QString>> cajas{
        {{}, QStringLiteral("0")},
        {QStringLiteral("  "), QStringLiteral("0")},
        {QStringLiteral("500"), QStringLiteral("500")},               // under four characters: as typed
        {QStringLiteral("50000"), QStringLiteral("50.000")},
        {QStringLiteral("1234567"), QStringLiteral("1.234.567")},
        {QStringLiteral("abcd"), QStringLiteral("abcd")},             // no amount: left as typed
    };
    // A blank box reads as 0, so the summary always has something to show in that cell.
    for (const auto& [caja, esperado] : cajas) EXPECT_EQ(L::TextoResumenPago(caja), esperado) << caja.toStdString();
    struct Caso {
        Moneda debido, recibido;
        const char *rotulo, *monto;
    };
    // The amount is the distance between due and received and carries no sign; the label tells the
    // direction. An exact payment counts as change of 0, not as pending.
    for (const Caso& c : {Caso{31000, 50000, "Valor a Devolver", "19.000"}, Caso{31000, 31000, "Valor a Devolver", "0"},
                          Caso{31000, 20000, "Valor Pendiente", "11.000"}}) {
        const L::FilaSaldoResumen r = L::SaldoResumenPago(c.debido, c.recibido);
        EXPECT_EQ(r.rotulo, QString::fromUtf8(c.rotulo));
        EXPECT_EQ(r.monto, QString::fromUtf8(c.monto));
    }
}

// The shaded product background: white top row, then blue falling one step a row down to 0.
TEST(LogicaPedidoMostrador, FondoDeProductos) {
    // Row 0 is white and stands apart from the scale. From row 1 on, blue is 256 minus the row:
    // 255 at row 1, 254 at row 2, 0 at row 256. The image is 300 high to reach the rows after
    // that, where blue must stay at 0 instead of going negative.
    const QImage img = L::FondoProducto(QSize(3, 300));
    ASSERT_EQ(img.size(), QSize(3, 300));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 1), qRgb(0, 8, 255));
    EXPECT_EQ(img.pixel(1, 2), qRgb(0, 8, 254));
    EXPECT_EQ(img.pixel(0, 256), qRgb(0, 8, 0));
    EXPECT_EQ(img.pixel(0, 299), qRgb(0, 8, 0));
    // A default QSize is invalid, and an image of that size would be null. The 1x1 result gives
    // the caller a usable image even before the button has a size.
    EXPECT_EQ(L::FondoProducto(QSize()).size(), QSize(1, 1));
}

TEST(LogicaPedidoMostrador, PistaDeTrasladoSeOculta) {
    // Only an id that reads as a positive number hides the hint; zero, empty, negative and named
    // tables leave it alone.
    for (const auto& [mesa, oculta] : std::vector<std::pair<const char*, bool>>{
             {"7", true}, {"1001", true}, {"0", false}, {"", false}, {"Terraza", false}, {"-3", false}})
        EXPECT_EQ(L::OcultaPistaTraslado(QString::fromUtf8(mesa)), oculta) << mesa;
}

TEST(LogicaPedidoMostrador, BilletesYFraccion) {
    // Notes are numbered 0 to 9 from the largest value down. An index past the end is worth 0
    // instead of reading outside the list.
    EXPECT_EQ(L::ValorBillete(0), Moneda(50000));
    EXPECT_EQ(L::ValorBillete(9), Moneda(50));
    EXPECT_EQ(L::ValorBillete(10), Moneda(0));
    bool alMonto = false;
    // Moves wrap around the ten notes: 39 goes from the last to the first and 37 from the first to
    // the last.
    EXPECT_EQ(L::MoverBillete(9, 39, alMonto), 0);
    EXPECT_EQ(L::MoverBillete(0, 37, alMonto), 9);
    EXPECT_EQ(L::MoverBillete(7, 38, alMonto), 2);
    EXPECT_FALSE(alMonto);
    // Key 38 can also leave the notes altogether. From note 5 it sets alMonto, and that flag is
    // what matters here, so the returned index is ignored.
    L::MoverBillete(5, 38, alMonto);
    EXPECT_TRUE(alMonto);

    // The fields are the amount of the fraction and what has been paid towards it. The first
    // 20.000 leaves 15.000 missing; the second brings it to 40.000, so 5.000 is change.
    L::Fraccion f{35000, 0};
    ASSERT_TRUE(f.Agregar(20000));
    EXPECT_EQ(f.Texto(), QStringLiteral("Pago Fraccionado por 35.000\n Faltan 15.000"));
    ASSERT_TRUE(f.Agregar(20000));
    EXPECT_EQ(f.Texto(), QStringLiteral("Pago Fraccionado por 35.000\nEl Cambio es 5.000"));
    // A covered fraction accepts no more money. The refusal must also leave Pagado untouched, or
    // the change already shown would be wrong.
    EXPECT_FALSE(f.Agregar(1000));
    EXPECT_EQ(f.Pagado, Moneda(40000));
}

// A line's value goes into a split payment in whole pesos, halves to the even peso; a line
// is taken once and only while the payments stay within the account.
TEST(LogicaPedidoMostrador, FraccionPorLineas) {
    // A peso is 10000 units here, so 100005000 is 10000.5 pesos and goes down to the even 10000,
    // while 100015000 is 10001.5 and goes up to 10002. One unit to either side of a half decides
    // by plain nearness. Negative values follow the same rule: -1.5 becomes -2.
    const struct {
        int64_t unidades, pesos;
    } valores[] = {{100000000, 10000}, {100005000, 10000}, {100015000, 10002}, {100004999, 10000}, {100005001, 10001}, {5000, 0}, {-15000, -2}};
    for (const auto& v : valores) EXPECT_EQ(L::ValorFraccionLinea(Moneda::DesdeUnidades(v.unidades)), Moneda(static_cast<long long>(v.pesos))) << v.unidades;

    // The arguments are the lines already taken, the lines in all, whether this line was taken,
    // the sum so far, the value of this line and the account total.
    EXPECT_TRUE(L::PuedeFraccionar(0, 3, false, Moneda(), 10000, 30000));
    EXPECT_TRUE(L::PuedeFraccionar(1, 3, false, 10000, 20000, 30000));   // exactly the account
    EXPECT_FALSE(L::PuedeFraccionar(1, 3, false, 10000, 20001, 30000));  // past it
    EXPECT_FALSE(L::PuedeFraccionar(1, 3, true, 10000, 1000, 30000));    // the same line again
    EXPECT_FALSE(L::PuedeFraccionar(3, 3, false, 0, 0, 30000));          // every line taken
    EXPECT_EQ(L::TextoFraccionLineas(1234567), QStringLiteral("Pago Fraccionado por 1.234.567"));

}

TEST(LogicaPedidoMostrador, ValoresEscritos) {
    // The quantity to move must be above zero and no more than the line holds. Moving the whole
    // line is allowed, and so are fractional quantities.
    EXPECT_TRUE(L::CantidadTrasladoValida(2.5, 2.5));
    EXPECT_FALSE(L::CantidadTrasladoValida(3, 2.5));
    EXPECT_FALSE(L::CantidadTrasladoValida(0, 2));
    EXPECT_FALSE(L::CantidadTrasladoValida(-1, 2));

    // The amount and the reason must both be long enough: 50 fails even with a good reason, and a
    // reason needs four characters, so Soci passes and Soc does not.
    EXPECT_FALSE(L::MostrarAprobarDescuento(QStringLiteral("50"), QStringLiteral("Socio")));
    EXPECT_TRUE(L::MostrarAprobarDescuento(QStringLiteral("500"), QStringLiteral("Soci")));
    EXPECT_FALSE(L::MostrarAprobarDescuento(QStringLiteral("500"), QStringLiteral("Soc")));
    // The dot is a thousands separator here, so 8.000 is eight thousand. Text that is no amount
    // and a discount of zero both come back empty, so a caller has a single failure to check.
    EXPECT_EQ(L::LeerDescuento(QStringLiteral("8.000")), Moneda(8000));
    EXPECT_FALSE(L::LeerDescuento(QStringLiteral("abc")).has_value());
    EXPECT_FALSE(L::LeerDescuento(QStringLiteral("0")).has_value());

    // 1000 and 2000 are no counter 0 or delivery 0: they read as the tables they are served as.
    const std::vector<std::pair<QString, QString>> mesas{{QStringLiteral("1000"), QStringLiteral(" Mesa 1000")},
                                                         {QStringLiteral("1001"), QStringLiteral("Mostrador 1")},
                                                         {QStringLiteral("1999"), QStringLiteral("Mostrador 999")},
                                                         {QStringLiteral("2000"), QStringLiteral(" Mesa 2000")},
                                                         {QStringLiteral("2001"), QStringLiteral(" Domicilio 1")},
                                                         {QStringLiteral("2999"), QStringLiteral(" Domicilio 999")},
                                                         {QStringLiteral("3000"), QStringLiteral(" Mesa 3000")},
                                                         {QStringLiteral("5"), QStringLiteral(" Mesa 5")},
                                                         {QStringLiteral("Espera3"), QStringLiteral(" Mesa Espera3")}};
    // The number shown is the id less its base: 1999 - 1000 = 999 for the counter, 2001 - 2000 = 1
    // for a delivery. The comparison is exact, so the leading space before Mesa and Domicilio is
    // part of the caption.
    for (const auto& [id, rotulo] : mesas) EXPECT_EQ(L::CaptionMesa(id), rotulo);
}

// The hint over another table names the account that would move, and there is none while the
// sale has no account yet: never "Trasladar la Mesa 0".
TEST(LogicaPedidoMostrador, TheTransferHintNamesTheAccountInHandOrSaysNothing) {
    // Counter and delivery accounts lose their base number here too, so 1002 reads Mostrador 2.
    // Espera3 does have a caption in CaptionMesa, yet it gets no transfer hint.
    const std::vector<std::pair<QString, QString>> casos{
        {QStringLiteral("0"), {}},
        {QString(), {}},
        {QStringLiteral("Espera3"), {}},
        {QStringLiteral("7"), QStringLiteral("Mantenga Pulsada para Trasladar Mesa 7")},
        {QStringLiteral("1002"), QStringLiteral("Mantenga Pulsada para Trasladar Mostrador 2")},
        {QStringLiteral("2003"), QStringLiteral("Mantenga Pulsada para Trasladar Domicilio 3")},
    };
    for (const auto& [mesa, pista] : casos) EXPECT_EQ(L::PistaTraslado(mesa), pista) << mesa.toStdString();
}

TEST(LogicaPedidoMostrador, ListasPendientes) {
    EXPECT_TRUE(L::FilasMostrador({}).empty());
    std::vector<RegLineaFactura> m(2);
    m[0].IdMesa = QStringLiteral("3");
    m[0].Hora = QStringLiteral("10:00:00");
    m[1].IdMesa = QStringLiteral("10");
    m[1].Hora = QStringLiteral("10:05:00");
    // The hour comes first and the table second, a column order that CuentaMostradorListada
    // depends on when it reads a tapped row.
    EXPECT_EQ(L::FilasMostrador(m), (std::vector<QStringList>{{QStringLiteral("10:00:00"), QStringLiteral("3")},
                                                          {QStringLiteral("10:05:00"), QStringLiteral("10")}}));
    RegLineaFactura d;
    d.IdMesa = QStringLiteral("1");
    // The order number is negative in the record but is listed without its sign, as 25.
    d.IdPedido = -25;
    d.Minutos = 5;
    d.Mesero = QStringLiteral("Pedro");
    const auto filas = L::FilasDomicilios({d});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0], (QStringList{QStringLiteral("1"), QStringLiteral("Domicilio 1"), QStringLiteral("25"), QStringLiteral("5"),
                                     QStringLiteral("Pedro")}));
    // DomicilioSalio looks at the finished row, not the record, so changing the columns of
    // FilasDomicilios means changing it as well.
    EXPECT_TRUE(L::DomicilioSalio(filas[0]));
    EXPECT_TRUE(L::FilasDomicilios({}).empty());
}

class ListasLogicaTest : public PruebaDiaNegocio {};

// A tap on a listed row opens the account that row names, never the header's nor one past the
// list; a table is busy only when it is among the open tables read.
TEST_F(ListasLogicaTest, FilaListadaDaSuCuenta) {
    L logica;
    // The two lists keep the account number in different columns: the first for deliveries, the
    // second for the counter, where the first holds the hour.
    logica.FilasDomiciliosListadas = {{QStringLiteral("3"), QStringLiteral("Domicilio 3")}, {QStringLiteral("12"), QStringLiteral("Domicilio 12")}};
    logica.FilasMostradorListadas = {{QStringLiteral("10:00:00"), QStringLiteral("4")}};
    // Row 0 on screen is the header, so row n is entry n - 1 of the list. The number found gets
    // its base back: delivery 12 becomes 2012 and counter 4 becomes 1004. Row 2 exists only among
    // the deliveries, so the counter answers nothing.
    const std::vector<std::tuple<int, std::optional<QString>, std::optional<QString>>> casos{
        {-1, std::nullopt, std::nullopt},
        {0, std::nullopt, std::nullopt},  // the header row
        {1, QStringLiteral("2003"), QStringLiteral("1004")},
        {2, QStringLiteral("2012"), std::nullopt},
        {3, std::nullopt, std::nullopt},
    };
    for (const auto& [fila, domicilio, mostrador] : casos) {
        EXPECT_EQ(logica.CuentaDomicilioListada(fila), domicilio) << fila;
        EXPECT_EQ(logica.CuentaMostradorListada(fila), mostrador) << fila;
    }
    clsMesa m;
    m.Nombre = QStringLiteral("7");
    logica.MesasPendientes = {m};
    EXPECT_TRUE(logica.MesaOcupada(QStringLiteral("7")));
    // The name must match whole; 17 contains 7 but is another table.
    EXPECT_FALSE(logica.MesaOcupada(QStringLiteral("17")));
    EXPECT_FALSE(logica.MesaOcupada(QString()));
}

class LocalizadorTest : public PruebaDiaNegocio {};

// A locator that names an open account would close that account's lines with this sale. It is
// read by the one rule of typed numbers, naming the box: a sign, an exponent, a fraction or a
// number past the bound is no locator, where a plain conversion took "-5" and "+5" for numbers.
TEST_F(LocalizadorTest, SoloUnNumeroSinCuentaPendiente) {
    // Leaves table 7 with an unpaid order, which is what makes locator 7 unavailable in the cases
    // below.
    dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    const QString ocupado = QStringLiteral("Localizador: el localizador 7 ya tiene una cuenta pendiente: escriba otro numero de localizador");
    struct Caso {
        QString texto;
        QString mensaje;  // empty: the locator may be used
        long long numero;
    };
    // The text is reduced to its number before the open accounts are searched, so 07 with spaces
    // around it still collides with table 7, and 012 is accepted as 12.
    const std::vector<Caso> casos = {
        {QStringLiteral("abc"), QStringLiteral("Localizador: escriba un número entero."), 0},
        {QString(), QStringLiteral("Localizador: escriba un número."), 0},
        {QStringLiteral("0"), QStringLiteral("Localizador: debe ser mayor que cero."), 0},
        {QStringLiteral("-5"), QStringLiteral("Localizador: el valor -5 es negativo."), 0},
        {QStringLiteral("1e3"), QStringLiteral("Localizador: escriba un número entero."), 0},
        {QStringLiteral("2,5"), QStringLiteral("Localizador: escriba un número entero."), 0},
        {QStringLiteral("12\x1b"), QStringLiteral("Localizador: tiene caracteres de control."), 0},
        {QStringLiteral("7702004003508"), QStringLiteral("Localizador: el valor 7702004003508 es demasiado grande (máximo 99999)."), 0},
        {QStringLiteral("7"), ocupado, 0},
        {QStringLiteral(" 07 "), ocupado, 0},
        {QStringLiteral("12"), QString(), 12},
        {QStringLiteral("012"), QString(), 12},
    };
    for (const Caso& c : casos) {
        // Starts at 0 in each case, so a rejected text that still delivered a number, or a value
        // left from the case before, would be noticed.
        long long n = 0;
        const auto error = L::RevisarLocalizador(c.texto, db(), &n);
        EXPECT_EQ(error.value_or(QString()), c.mensaje) << c.texto.toStdString();
        EXPECT_EQ(n, c.numero) << c.texto.toStdString();
    }
    // Once the account is paid the number is free again.
    ASSERT_GT(dia().PagarEfectivo(QStringLiteral("7")), 0);
    // The third argument may be left out when only the verdict matters. No value means the locator
    // can be used.
    EXPECT_FALSE(L::RevisarLocalizador(QStringLiteral("7"), db()).has_value());
}

class PreferenciasTest : public PruebaDiaNegocio {};

// The notes of a product and of its category: listed from either key, stored in capitals and
// cut to their column, removed from both keys at once.
TEST_F(PreferenciasTest, SeListanGuardanYQuitanPorClave) {
    EXPECT_TRUE(L::AgregarPreferencia(db(), QStringLiteral("Bandeja"), QStringLiteral(" sin cebolla ")));
    EXPECT_TRUE(L::AgregarPreferencia(db(), QStringLiteral("Platos"), QStringLiteral("bien asada")));
    EXPECT_TRUE(L::AgregarPreferencia(db(), QStringLiteral("Bebidas"), QStringLiteral("sin hielo")));
    // The same note may exist under the product and under its category. Both are stored, and the
    // list below shows both.
    EXPECT_TRUE(L::AgregarPreferencia(db(), QStringLiteral("Platos"), QStringLiteral("SIN CEBOLLA")));
    EXPECT_TRUE(L::AgregarPreferencia(db(), QStringLiteral("Bandeja"), QString(60, u'x')));
    EXPECT_FALSE(L::AgregarPreferencia(db(), QStringLiteral("Bandeja"), QStringLiteral("   ")));
    // The result joins the two keys and is sorted by text, not by time of entry: BIEN ASADA was
    // added second but comes first. The note of Bebidas stays out, and the 60 letters were cut to
    // 50.
    EXPECT_EQ(L::Preferencias(db(), QStringLiteral("Bandeja"), QStringLiteral("Platos")),
              (QStringList{QStringLiteral("BIEN ASADA"), QStringLiteral("SIN CEBOLLA"), QStringLiteral("SIN CEBOLLA"), QString(50, u'X')}));
    // One call removes both copies of the note, and the other notes of either key remain.
    L::QuitarPreferencia(db(), QStringLiteral("SIN CEBOLLA"), QStringLiteral("Bandeja"), QStringLiteral("Platos"));
    EXPECT_EQ(L::Preferencias(db(), QStringLiteral("Bandeja"), QStringLiteral("Platos")),
              (QStringList{QStringLiteral("BIEN ASADA"), QString(50, u'X')}));
    // Passing the same key twice must not list its note twice.
    EXPECT_EQ(L::Preferencias(db(), QStringLiteral("Bebidas"), QStringLiteral("Bebidas")), QStringList{QStringLiteral("SIN HIELO")});
}

class MensajeImpresoraTest : public PruebaImpresion {};

TEST_F(MensajeImpresoraTest, ImprimeEnElDestinoElegido) {
    EXPECT_EQ(L::EnviarMensajeImpresora(QStringLiteral("  "), QStringLiteral("Cocina"), QStringLiteral("Ana")), L::ResultadoMensaje::SinMensaje);
    // The list's prompt texts are not printers. They are refused as a missing destination, so a
    // message cannot be sent to a printer with such a name.
    EXPECT_EQ(L::EnviarMensajeImpresora(QStringLiteral("Hola"), QStringLiteral("Seleccione Una Impresora"), QStringLiteral("Ana")),
              L::ResultadoMensaje::SinDestino);
    EXPECT_EQ(L::EnviarMensajeImpresora(QStringLiteral("Hola"), QStringLiteral("Para..."), QStringLiteral("Ana")), L::ResultadoMensaje::SinDestino);
    // The refused calls must not have queued anything; the count of one job further down also
    // relies on this.
    EXPECT_TRUE(captura->trabajos.empty());
    // The first line breaks after SIN, at 22 characters, because CEBOLLA would bring it to 30.
    // CEBOLLA POR FAVOR plus URGENTE would be exactly 25, so only the typed line break keeps
    // URGENTE on its own line.
    ASSERT_EQ(L::EnviarMensajeImpresora(QStringLiteral("la mesa siete pide sin cebolla por favor\r\nurgente"), QStringLiteral("Cocina"),
                                     QStringLiteral("Ana")),
              L::ResultadoMensaje::Enviado);
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Cocina"));
    const QString t = Impreso();
    EXPECT_TRUE(t.contains(QStringLiteral("Mensaje de:")));
    EXPECT_TRUE(t.contains(QStringLiteral("      Ana")));
    EXPECT_TRUE(t.contains(QString(44, u'/')));
    // Upper case, wrapped at 25 characters, its own line break kept.
    EXPECT_TRUE(t.contains(QStringLiteral("LA MESA SIETE PIDE SIN")));
    EXPECT_TRUE(t.contains(QStringLiteral("URGENTE")));
    EXPECT_FALSE(t.contains(QStringLiteral("SIN CEBOLLA POR FAVOR URGENTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fecha/Hora")));
}

} // namespace

// The question before leaving names what would be lost, in the user's words; nothing to lose
// asks nothing.
TEST(LogicaPedidoMostrador, TextoDeLoQueSePierdeAlSalir) {
    struct Caso { std::vector<int> espera; int enCurso; QString texto; };
    // The first value holds the number of products of each waiting account, the second those of
    // the sale in hand. The verb is plural when more than one thing is lost, whatever the product
    // counts: one account of 3 products says perderá, while one account plus a sale says perderán.
    const std::vector<Caso> casos = {
        {{}, 0, QString()},
        {{}, 1, QStringLiteral("Hay una venta en curso (1 producto) que se perderá. ¿Desea salir?")},
        {{3}, 0, QStringLiteral("Hay 1 cuenta en espera (3 productos) que se perderá. ¿Desea salir?")},
        {{2, 1}, 0, QStringLiteral("Hay 2 cuentas en espera (2 productos, 1 producto) que se perderán. ¿Desea salir?")},
        {{1}, 4, QStringLiteral("Hay 1 cuenta en espera (1 producto) y una venta en curso (4 productos) que se perderán. ¿Desea salir?")},
    };
    for (const auto& c : casos) EXPECT_EQ(L::TextoSalidaConPerdida(c.espera, c.enCurso), c.texto) << c.texto.toStdString();
    // An empty text is the signal that there is nothing to ask.
    EXPECT_EQ(L::TextoDescartarVenta(0), QString());
    EXPECT_EQ(L::TextoDescartarVenta(1), QStringLiteral("La venta en curso (1 producto) se descartará. ¿Desea descartarla?"));
}

class BilleteTest : public PruebaDiaNegocio {};

// A note goes into the open fraction while the account still owes more than it, else onto the
// amount typed; outside a split payment it is paid at once as cash.
TEST_F(BilleteTest, VaALaFraccionOAlMonto) {
    // In each case a note of 20.000 meets a debt of 30.000. Added to a typed 5000 it makes 25000,
    // while a caption left in the box counts as nothing. An open fraction of 10.000 takes the note
    // and shows 10.000 of change; one already paid past its amount reports Cubierta and takes
    // nothing.
    const struct {
        const char* caso;
        Moneda fraccion, pagadoFraccion;
        bool parcial;
        const char* monto;
        bool cubierta;
        const char* textoFraccion;
        const char* montoNuevo;
        bool pagar;
    } casos[] = {
        {"sin fraccion", 0, 0, false, "", false, "", "20000", true},
        {"suma al monto escrito", 0, 0, false, "5000", false, "", "25000", true},
        {"el rotulo no es monto", 0, 0, false, "Valor Recibido", false, "", "20000", true},
        {"fraccion abierta", 10000, 0, true, "", false, "Pago Fraccionado por 10.000\nEl Cambio es 10.000", "", false},
        {"fraccion ya pasada", 10000, 15000, true, "", true, "", "", false},
        // The fraction covers what is owed: the note is a payment of the account.
        {"fraccion igual al saldo", 30000, 0, true, "", false, "", "20000", true},
    };
    for (const auto& c : casos) {
        // A new object for each case, because AgregarBillete changes the means of payment and the
        // sum of notes.
        L l;
        // Bill and tip must be set before the note is added, since the fraction is weighed against
        // what the account still owes.
        l.Cuenta().Estado().TotalCuenta = Moneda(30000);
        l.Cuenta().Estado().ValorPropina = Moneda();
        l.ValorFraccion = c.fraccion;
        l.PagadoFraccion = c.pagadoFraccion;
        l.PagoParcialActivo = c.parcial;
        // Starts on another means of payment so that the switch to cash can be seen when the note
        // pays, and its absence when it does not.
        l.Mp1N2 = QStringLiteral("Tarjeta");
        l.Mp1 = 1;
        const L::Billete r = l.AgregarBillete(Moneda(20000), QString::fromUtf8(c.monto));
        EXPECT_EQ(r.Cubierta, c.cubierta) << c.caso;
        EXPECT_EQ(r.Fraccion, QString::fromUtf8(c.textoFraccion)) << c.caso;
        EXPECT_EQ(r.Monto, QString::fromUtf8(c.montoNuevo)) << c.caso;
        EXPECT_EQ(r.Pagar, c.pagar) << c.caso;
        // A payment by note is a cash payment; a note kept for the fraction leaves the means as it was.
        EXPECT_EQ(l.Mp1N2, c.pagar ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta")) << c.caso;
        // ValorBilletes adds up the notes alone: it is 20.000 even in the case where the box ends
        // at 25.000. A note that went to the fraction, or was refused, is not counted.
        EXPECT_EQ(l.ValorBilletes, c.montoNuevo[0] ? Moneda(20000) : Moneda()) << c.caso;
        EXPECT_EQ(l.Cobro().TotalCuenta, Moneda(30000)) << c.caso;
    }
}

// Billing's customer is the account's; without one, a delivery's customer when its id is a number.
TEST_F(BilleteTest, ClienteDeLosDatosDeCobro) {
    // The account's own customer wins, so 7 stays 7 beside a delivery customer 42. The delivery id
    // is text, and an empty or non-numeric one gives 0, meaning no customer.
    const struct {
        int cuenta;
        const char* domicilio;
        int esperado;
    } casos[] = {{0, "", 0}, {0, "42", 42}, {7, "42", 7}, {0, "abc", 0}};
    for (const auto& c : casos) {
        L l;
        l.IdClienteCuenta = c.cuenta;
        l.Cuenta().Estado().IdClienteDomicilio = QString::fromLatin1(c.domicilio);
        l.IdReserva = 5;
        // The diners are passed in by the caller, while the customer and the reservation come from
        // the object's own state.
        const DatosCobro d = l.Datos(QStringLiteral("4"));
        EXPECT_EQ(d.IdTerceroCuenta, c.esperado) << c.cuenta << c.domicilio;
        EXPECT_EQ(d.Comensales, QStringLiteral("4"));
        EXPECT_EQ(d.IdReserva, 5);
    }
}
