// The account in hand: product clicks and quantities, the discount kept apart from the
// lines, held accounts, discounts and the account classifier.
#include "PruebaCuenta.h"

#include "base/Reloj.h"
#include "fixtures/DiaNegocio.h"
#include "pos/CuentaEnCurso.h"
#include "pos/ReglasPantalla.h"
#include "orders/DAO_Comandas.h"
#include "orders/ReglaHoraFeliz.h"
#include "pos/EnvioPedido.h"

#include <limits>

namespace {

// Each test gets its own account with the counter totals policy. In the tests, plain Estado()
// comes from the base fixture and holds the settings the account reads, such as caps, bounds and
// happy hour, while cuenta->Estado() is the state of the account in hand: total, tip, concept.
// Mixing up the two changes what a test checks.
class CuentaEnCursoTest : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the account built on the next line takes the
        // db() it provides.
        PruebaDiaNegocio::SetUp();
        cuenta = std::make_unique<CuentaEnCurso>(PoliticaTotales::Mostrador(), db());
    }
    // Amounts are whole pesos. The tax is the part of the price that is tax and is not added on
    // top: one A, one B and one more A total 13000, although each A carries 798.
    static ProductoVenta Producto(const QString& nombre, qint64 codigo, Moneda precio, Moneda impuesto = {},
                                  const QString& categoria = QStringLiteral("Platos")) {
        ProductoVenta p;
        p.NombreProducto = nombre;
        p.CodigoAB = codigo;
        p.PrecioVenta = precio;
        p.ValorImpuesto = impuesto;
        p.Categoria = categoria;
        return p;
    }
    // Gives each line as name, quantity and value, so that one comparison covers the content and
    // the order of the lines. The quantity prints with a decimal point and without trailing zeros:
    // 2.5, but 3.
    QStringList Lineas() {
        QStringList s;
        for (const auto& l : cuenta->Modelo().Lineas())
            s << QStringLiteral("%1 x%2 = %3").arg(l.Nombre).arg(l.Cantidad).arg(l.Valor.Entero());
        return s;
    }
    std::unique_ptr<CuentaEnCurso> cuenta;
    // Two fixed products: A has tax and B has none, so a test can tell a scaled tax from a missing
    // one.
    const ProductoVenta A = Producto(QStringLiteral("Cerveza"), 301, 5000, 798);
    const ProductoVenta B = Producto(QStringLiteral("Gaseosa"), 302, 3000);
};

// A click adds to a line only when the last line is the same product. Three clicks on A make one
// line of 3, but A, B, A makes three lines, since the second A no longer follows the first.
TEST_F(CuentaEnCursoTest, AgrupaSoloLaUltimaLinea) {
    cuenta->PulsarProducto(A);
    cuenta->PulsarProducto(A);
    cuenta->PulsarProducto(A);
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("Cerveza x3 = 15000")});
    // The tax grows with the quantity: 3 x 798 = 2394.
    EXPECT_EQ(cuenta->Modelo().Linea(0).ValorImpuesto, Moneda(2394));
    cuenta->NuevoPedido();
    cuenta->PulsarProducto(A);
    cuenta->PulsarProducto(B);
    cuenta->PulsarProducto(A);
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("Cerveza x1 = 5000"), QStringLiteral("Gaseosa x1 = 3000"),
                                     QStringLiteral("Cerveza x1 = 5000")}));
    // Fila counts from 1 while Linea() takes an index from 0, so the line at index 2 has Fila 3.
    EXPECT_EQ(cuenta->Modelo().Linea(2).Fila, 3);
    EXPECT_EQ(cuenta->Estado().TotalCuenta, Moneda(13000));
    EXPECT_EQ(cuenta->ModoPantalla, QStringLiteral("Facturar"));

    // With grouping set to "0" even consecutive clicks on the same product stay apart. The change
    // is made after the account was built, so the setting has to be read at the time of the click.
    Estado().AgruparProductosComanda = QStringLiteral("0");
    cuenta->NuevoPedido();
    cuenta->PulsarProducto(A);
    cuenta->PulsarProducto(A);
    EXPECT_EQ(cuenta->Modelo().Cantidad(), 2);
    // A button without a product adds nothing.
    EXPECT_FALSE(cuenta->PulsarProducto(Producto(QStringLiteral("Vacio"), 0, 0)));
}

TEST_F(CuentaEnCursoTest, CantidadEscalaConLosValoresDeLaLineaYElSiguienteClicSuma) {
    EXPECT_FALSE(cuenta->CambiarCantidad(3));  // empty account
    cuenta->PulsarProducto(B);
    cuenta->PulsarProducto(A);
    // The quantity goes to the last line, the beer, and multiplies the unit price and the unit
    // tax: 2.5 x 5000 = 12500 and 2.5 x 798 = 1995. The soda above it is not touched.
    ASSERT_TRUE(cuenta->CambiarCantidad(2.5));
    EXPECT_EQ(Lineas().last(), QStringLiteral("Cerveza x2.5 = 12500"));
    EXPECT_EQ(cuenta->Modelo().Linea(1).ValorImpuesto, Moneda(1995));
    // Zero is refused, not taken as a deletion. The line stays at 2.5, which is why the next click
    // brings it to 3.5 and 17500.
    EXPECT_FALSE(cuenta->CambiarCantidad(0));
    cuenta->PulsarProducto(A);
    EXPECT_EQ(Lineas().last(), QStringLiteral("Cerveza x3.5 = 17500"));
    // The grid shows the quantity with the decimal comma; the edit value stays a plain number.
    const QModelIndex q = cuenta->Modelo().index(1, ModeloCuenta::ColCantidad);
    EXPECT_EQ(q.data(Qt::DisplayRole).toString(), QStringLiteral("3,5"));
    EXPECT_EQ(q.data(Qt::EditRole).toString(), QStringLiteral("3.5"));
}

// A bar code read into the quantity box, or a quantity beyond "Cantidad Maxima", is refused with
// a message and the line keeps its quantity; so is a quantity whose line value passes "Valor
// Maximo". Before the bounds a scanned code made a line of -461.168.601.842.739.
TEST_F(CuentaEnCursoTest, CantidadesFueraDeLosLimitesSeRechazanConAviso) {
    cuenta->PulsarProducto(A);
    // The bound is inclusive and applies to the value of the line, not to its quantity: 200 x 5000
    // is exactly 1000000 and passes, 201 x 5000 = 1005000 does not.
    Estado().ValorMaximo = Moneda(1000000);
    struct Caso { double q; bool aplica; const char* linea; };
    // The cases run in order on one and the same line. The refused ones expect "x1" because no
    // accepted quantity has come before them, so moving an accepted case up would change what they
    // must show.
    const std::vector<Caso> casos{
        {7702004003508.0, false, "Cerveza x1 = 5000"},
        {100000, false, "Cerveza x1 = 5000"},
        {std::numeric_limits<double>::infinity(), false, "Cerveza x1 = 5000"},
        {201, false, "Cerveza x1 = 5000"},  // 1.005.000 pesos, beyond the bound of the amounts
        {200, true, "Cerveza x200 = 1000000"},
        {2, true, "Cerveza x2 = 10000"},
    };
    for (const Caso& c : casos) {
        // Cleared on every pass, so that the count below covers this call alone: one message for a
        // refusal, none for an accepted quantity.
        respondedor().registros.clear();
        EXPECT_EQ(cuenta->CambiarCantidad(c.q), c.aplica) << c.q;
        EXPECT_EQ(Lineas().last(), QString::fromUtf8(c.linea)) << c.q;
        EXPECT_EQ(respondedor().registros.size(), c.aplica ? 0u : 1u) << c.q;
        if (!c.aplica) {
            EXPECT_TRUE(respondedor().Textos().last().contains(QStringLiteral("fuera del rango permitido"))) << c.q;
        }
    }
    // The last accepted quantity was 2, so the total is 2 x 5000.
    EXPECT_EQ(cuenta->Estado().TotalCuenta, Moneda(10000));
    // The bound is the configured one.
    Estado().CantidadMaxima = 5;
    // The configured maximum itself is still allowed: 6 is refused and 5 accepted.
    EXPECT_FALSE(cuenta->CambiarCantidad(6));
    EXPECT_TRUE(cuenta->CambiarCantidad(5));
}

// Repeated recomputations count each line discount once beside the approved account discount.
TEST_F(CuentaEnCursoTest, ElDescuentoNoCreceConCadaRecalculo) {
    // A cap of 50 % leaves ample room for the 1000 approved below, so this test depends on the
    // recomputation and not on the cap.
    Estado().ValorDescuento = 50;
    cuenta->PulsarProducto(A);
    // The line is a copy. The discount reaches the account only when Reemplazar puts the copy
    // back.
    LineaCuenta l = cuenta->Modelo().Linea(0);
    l.Descuento = 500;
    cuenta->Modelo().Reemplazar(0, l);
    ASSERT_TRUE(cuenta->AprobarDescuento(1000, QStringLiteral("Cliente frecuente")));
    // Line and account discounts are 500 + 1000 = 1500 after every pass, and the total is 5000 -
    // 1500 = 3500. If a pass added the line discount to the previous result, three passes would
    // give more than 1500.
    for (int i = 0; i < 3; ++i) cuenta->CalcularTotalesCuenta();
    EXPECT_EQ(cuenta->Totales().DescuentoCuenta, Moneda(1500));
    EXPECT_EQ(cuenta->Estado().TotalCuenta, Moneda(3500));
    EXPECT_EQ(cuenta->Estado().ConceptoDescuento, QStringLiteral("Cliente frecuente"));
}

// One proposed discount on an account of 20000 pesos, the total that the loop passes in for every
// case.
struct CasoAprobacion {
    const char* nombre;
    Moneda valor;
    const char* concepto;
    bool horaFeliz;
    // A percentage held in the money type: 10 means 10 %, and DesdeUnidades(125000) is 12.5 %, as
    // one unit is a ten-thousandth.
    Moneda tope;
    const char* motivo;  // the refusal shown, "" when accepted
};

// A refusal says what to change: the amount, the concept, or the cap and where it is set (a
// fresh database has a cap of 0 %, and "no Cumple con los requisitos minimos" told nobody why).
TEST_F(CuentaEnCursoTest, AprobacionDelDescuentoYSuMotivo) {
    const char* const kTope10 = "El descuento supera el tope permitido (10%). El tope se fija en Configuración, pestaña "
                                "«Descuentos», «Descuento Permanente», casilla «Porcentaje tope de Descuentos».";
    // On a total of 20000 a cap of 10 % allows 2000 and refuses 2500, and 12.5 % allows 2500 and
    // refuses 2600. Happy hour skips the cap and the concept, so 8000 passes with a cap of 0 and
    // no concept, but the amount must still be above zero and below the total: 20000 of 20000 is
    // refused.
    const std::vector<CasoAprobacion> casos{
        {"dentro del limite", 2000, "Amigo", false, 10, ""},
        {"sobre el limite", 2500, "Amigo", false, 10, kTope10},
        {"tope cero de una base nueva", 100, "Amigo", false, 0,
         "El descuento supera el tope permitido (0%). El tope se fija en Configuración, pestaña «Descuentos», «Descuento "
         "Permanente», casilla «Porcentaje tope de Descuentos»."},
        {"tope con decimales", 2500, "Amigo", false, Moneda::DesdeUnidades(125000), ""},
        {"tope con decimales superado", 2600, "Amigo", false, Moneda::DesdeUnidades(125000),
         "El descuento supera el tope permitido (12,5%). El tope se fija en Configuración, pestaña «Descuentos», «Descuento "
         "Permanente», casilla «Porcentaje tope de Descuentos»."},
        {"sin concepto", 1000, " ", false, 10, "Escriba el motivo del descuento."},
        {"cero", 0, "Amigo", false, 10, "Escriba el valor del descuento: un número mayor que cero."},
        {"hora feliz sin limite", 8000, "", true, 0, ""},
        {"hora feliz no pasa el total", 20000, "x", true, 10, "El descuento (20.000) debe ser menor que el total de la cuenta (20.000)."},
        {"hora feliz no acepta cero", 0, "x", true, 10, "Escriba el valor del descuento: un número mayor que cero."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Estado().ValorDescuento = c.tope;
        respondedor().registros.clear();
        // A new state for each case, so that a concept stored by one approval cannot be mistaken
        // for the result of the next.
        EstadoCuenta e;
        e.HoraFelizAplicada = c.horaFeliz;
        const QString motivo = QString::fromUtf8(c.motivo);
        // MotivoRechazo only returns the reason, while AprobarDescuento also shows it. Both run
        // before the messages are compared, so a single text in the list proves that the first
        // call showed nothing.
        EXPECT_EQ(DescuentosCuenta::MotivoRechazo(c.valor, QString::fromUtf8(c.concepto), 20000, e), motivo);
        EXPECT_EQ(DescuentosCuenta::AprobarDescuento(c.valor, QString::fromUtf8(c.concepto), 20000, e), motivo.isEmpty());
        EXPECT_EQ(respondedor().Textos(), motivo.isEmpty() ? QStringList() : QStringList{motivo});
        // The concept is stored only on approval. After a refusal the state stays without one.
        EXPECT_EQ(e.ConceptoDescuento, motivo.isEmpty() ? QString::fromUtf8(c.concepto) : QString());
    }
}

// The cap is the total's exact percentage, to the ten-thousandth of a peso, on a large account
// too: what it allows is accepted and one ten-thousandth more is refused, naming the cap as typed.
TEST_F(CuentaEnCursoTest, ElTopeEsElPorcentajeExactoDelTotal) {
    struct Caso { const char* tope; const char* limite; };  // limite = total x tope / 100, by hand
    // The limits are rounded to four decimals, not cut off: 12.5 % of 987654321.55 is
    // 123456790.19375, which gives ,1938, and 0.5 % is 4938271.60775, which gives ,6078. With
    // 33.33 % the exact ,372615 rounds down to ,3726.
    const Caso casos[] = {{"33,33", "329.185.185,3726"}, {"12,5", "123.456.790,1938"}, {"0,5", "4.938.271,6078"}};
    // Reads amounts written with points for thousands and a comma for decimals. A text that does
    // not parse fails the test here instead of passing on as some other amount.
    const auto leer = [](const char* texto) {
        Moneda m;
        EXPECT_TRUE(Moneda::DesdeTexto(QString::fromLatin1(texto), &m)) << texto;
        return m;
    };
    const Moneda total = leer("987.654.321,55");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tope);
        Estado().ValorDescuento = leer(c.tope);
        EstadoCuenta e;
        const Moneda limite = leer(c.limite);
        EXPECT_EQ(DescuentosCuenta::MotivoRechazo(limite, QStringLiteral("Socio"), total, e), QString());
        // Only %1 is a place marker in the pattern. The second percent sign stays as text, so the
        // message must contain, for example, "(33,33%)".
        EXPECT_TRUE(DescuentosCuenta::MotivoRechazo(limite + Moneda::DesdeUnidades(1), QStringLiteral("Socio"), total, e)
                        .contains(QStringLiteral("(%1%)").arg(QString::fromLatin1(c.tope))));
    }
}

TEST_F(CuentaEnCursoTest, DescuentoDelMedioDePagoUnaSolaVez) {
    cuenta->PulsarProducto(Producto(QStringLiteral("Menu"), 401, 45350));
    RegMedioPago m;
    m.Nombre = QStringLiteral("Bonos");
    // Vr2 is the percentage of the payment method. 10 % of 45350 is 4535, which comes out as 4500
    // in whole hundreds.
    m.Vr2 = 10;
    ASSERT_TRUE(cuenta->AplicarDescuentoMedio(m));
    EXPECT_EQ(cuenta->Totales().DescuentoCuenta, Moneda(4500));
    EXPECT_EQ(cuenta->Estado().ConceptoDescuento, QStringLiteral("Descuento Bonos"));
    // A second application of the same method is refused, and the discount stays at 4500 instead
    // of growing.
    EXPECT_FALSE(cuenta->AplicarDescuentoMedio(m));
    EXPECT_EQ(cuenta->Totales().DescuentoCuenta, Moneda(4500));
}

// The loop fills every holding slot, so the next attempt finds none free. The sale in hand must
// then stay as it was, because clearing it would lose lines that are held nowhere.
TEST_F(CuentaEnCursoTest, SextaCuentaEnEsperaSeRechazaYConservaLaVenta) {
    for (int i = 0; i < CuentaEnCurso::kCuentasEspera; ++i) {
        cuenta->PulsarProducto(A);
        ASSERT_TRUE(cuenta->PonerEnEspera());
        EXPECT_TRUE(cuenta->Modelo().Vacia());
    }
    cuenta->PulsarProducto(B);
    EXPECT_FALSE(cuenta->PonerEnEspera());
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("Gaseosa x1 = 3000")});
    // Messages are not cleared in this test, so a count of one also shows that the successful
    // holds gave no message.
    EXPECT_EQ(respondedor().registros.size(), 1u);
    // A held account comes back only into an empty account, with every cell.
    EXPECT_FALSE(cuenta->RecuperarEspera(0));
    // The soda sale is discarded to make room. NuevoPedido empties only the account in hand, and
    // the held accounts stay in their slots.
    cuenta->NuevoPedido();
    ASSERT_TRUE(cuenta->RecuperarEspera(0));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("Cerveza x1 = 5000")});
    // Recovering an account frees its slot for another one.
    EXPECT_FALSE(cuenta->EsperaOcupada(0));
}

// The accompaniments chosen for a held account's lines go and come back with it.
TEST_F(CuentaEnCursoTest, UnaCuentaEnEsperaConservaSusAcompanamientos) {
    cuenta->PulsarProducto(A);
    clsAcompanamientos a;
    // An accompaniment belongs to a line through that line's Fila, so both must still match after
    // the account comes back.
    a.fila = cuenta->Modelo().Linea(0).Fila;
    a.CodigoAcompanamiento = 777;
    a.cantidad = 2;
    cuenta->Acompanamientos.push_back(a);
    ASSERT_TRUE(cuenta->PonerEnEspera());
    EXPECT_TRUE(cuenta->Acompanamientos.empty());
    // Another sale in between has its own.
    cuenta->PulsarProducto(B);
    cuenta->NuevoPedido();
    ASSERT_TRUE(cuenta->RecuperarEspera(0));
    ASSERT_EQ(cuenta->Acompanamientos.size(), 1u);
    EXPECT_EQ(cuenta->Acompanamientos[0].CodigoAcompanamiento, 777);
    EXPECT_EQ(cuenta->Acompanamientos[0].fila, cuenta->Modelo().Linea(0).Fila);
}

TEST_F(CuentaEnCursoTest, HoraFelizSeBorraConCadaCuenta) {
    // A reference, so that the changes reach the settings the account reads. A copy would leave
    // happy hour as it was.
    auto& e = Estado();
    e.HoraFelizHabilitada = true;
    e.HoraFelizInicio = QStringLiteral("17:00:00");
    e.HoraFelizFin = QStringLiteral("19:00:00");
    e.HoraFelizDescuento = 15;
    cuenta->Descuentos().CategoriasHoraFeliz = {QStringLiteral("Bebidas")};
    // One minute before the end is still inside the window, so 15 % of 12000 = 1800 goes on the
    // line and the account is marked.
    Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime(18, 59)));
    cuenta->PulsarProducto(Producto(QStringLiteral("Mojito"), 501, 12000, 0, QStringLiteral("Bebidas")));
    EXPECT_EQ(cuenta->Modelo().Linea(0).Descuento, Moneda(1800));
    EXPECT_TRUE(cuenta->Estado().HoraFelizAplicada);
    // The mark belongs to one account. Without this reset the next sale would still count as happy
    // hour, which lifts the cap and the need for a concept.
    cuenta->NuevoPedido();
    EXPECT_FALSE(cuenta->Estado().HoraFelizAplicada);
    // The end hour itself is past the window.
    Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime(19, 0)));
    cuenta->PulsarProducto(Producto(QStringLiteral("Mojito"), 501, 12000, 0, QStringLiteral("Bebidas")));
    EXPECT_EQ(cuenta->Modelo().Linea(0).Descuento, Moneda());
    EXPECT_FALSE(cuenta->Estado().HoraFelizAplicada);
    // The clock does not belong to the fixture object, so it is set back for the tests that run
    // afterwards.
    Reloj::Fijar(MomentoPrueba());
}

TEST_F(CuentaEnCursoTest, VentanasDeHoras) {
    // The night window ends earlier than it starts, so it runs past midnight: it holds the hours
    // from 22:00 on and those before 2:00. The start hour belongs to the window.
    const VentanaHoras tarde(QTime(12, 0), QTime(15, 0)), noche(QTime(22, 0), QTime(2, 0));
    EXPECT_TRUE(tarde.Contiene(QTime(14, 59)));
    EXPECT_FALSE(tarde.Contiene(QTime(15, 40)));  // the end hour is not part of the window
    EXPECT_FALSE(tarde.Contiene(QTime(16, 0)));
    EXPECT_TRUE(noche.Contiene(QTime(1, 59)));
    EXPECT_FALSE(noche.Contiene(QTime(2, 59)));
    EXPECT_TRUE(noche.Contiene(QTime(22, 0)));
    EXPECT_FALSE(noche.Contiene(QTime(12, 0)));
    Estado().RedondearValores = true;
    // 17 % of 12000 is 2040. With rounding on, the discount comes out in whole hundreds, 2000.
    EXPECT_EQ(DescuentosCuenta::DescuentoLinea(12000, 17), Moneda(2000));
}

TEST_F(CuentaEnCursoTest, EliminarLineaSoloNuevasYConSusAcompanamientos) {
    cuenta->PulsarProducto(A);
    cuenta->PulsarProducto(B);
    clsAcompanamientos a;
    // The same line is named in two ways: Fila 2 for the accompaniment, counting from 1, and index
    // 1 for EliminarLinea, counting from 0.
    a.fila = 2;
    cuenta->Acompanamientos.push_back(a);
    ASSERT_TRUE(cuenta->EliminarLinea(1));
    EXPECT_TRUE(cuenta->Acompanamientos.empty());
    cuenta->PulsarProducto(B);
    LineaCuenta guardada = cuenta->Modelo().Linea(0);
    // An IdComanda makes the line count as already sent. It can no longer be deleted here, and the
    // refusal shows a message and leaves both lines in place.
    guardada.IdComanda = 77;
    cuenta->Modelo().Reemplazar(0, guardada);
    EXPECT_FALSE(cuenta->EliminarLinea(0));
    EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Producto ya Facturado ")});
    EXPECT_EQ(cuenta->Modelo().Cantidad(), 2);
}

TEST_F(CuentaEnCursoTest, AcompanamientosSinEleccionNoSeRegistran) {
    // The key is the product code as text, 301 for A. Each entry in the list is a group for which
    // a choice is asked.
    cuenta->RecetasVariables = {{QStringLiteral("301"), {QStringLiteral("VARIABLE PROTEINA"), QStringLiteral("VARIABLE SALSA")}}};
    int llamadas = 0;
    // The callback holds llamadas by reference while the account outlives the test body, so it
    // must not be called after the body ends.
    cuenta->PedirOpcion = [&](const QString& grupo, const QString& producto) {
        ++llamadas;
        EXPECT_EQ(producto, QStringLiteral("301"));
        OpcionAcompanamiento o;
        if (grupo == QStringLiteral("VARIABLE PROTEINA")) o = {true, 9001, 1, QStringLiteral("Pollo")};
        return o;  // the sauce is left without a choice
    };
    cuenta->PulsarProducto(A);
    cuenta->CargarAcompanamientos();
    EXPECT_EQ(llamadas, 2);
    ASSERT_EQ(cuenta->Acompanamientos.size(), 1u);
    EXPECT_EQ(cuenta->Acompanamientos[0].CodigoAcompanamiento, 9001);
    // One record from two questions: only the group with an answer is stored, tied to Fila 1, and
    // the name of the choice becomes the detail of the line.
    EXPECT_EQ(cuenta->Acompanamientos[0].fila, 1);
    EXPECT_EQ(cuenta->Modelo().Linea(0).Detalle, QStringLiteral("Pollo"));
}

// One kind for each account id, whoever asks: tables 1 to 999, counter 1001 to 1999, delivery
// 2001 to 2999; 1000 and 2000 (counter and delivery 0) and 3000 up are no kind.
struct CasoClase {
    const char* id;
    TipoCuenta tipo;
    int numero, turno;  // as users see it within the kind; the counter's turn
};

// Spaces around an id are ignored. Blank and "0" mean a new account, but "00" has no kind. A
// number must be whole, though "2003.0" is accepted as 2003 and "12.5" is not. Text that is not a
// number is a named account. The number within the kind is the id less its base, as in 2999 - 2000
// = 999, and only counter accounts have a turn.
TEST(ClasificadorCuenta, OneKindForEachNumberWithItsEdges) {
    using T = TipoCuenta;
    const std::vector<CasoClase> casos{
        {"0", T::Nueva, 0, 0},           {"", T::Nueva, 0, 0},
        {"  ", T::Nueva, 0, 0},          {"1", T::Mesa, 1, 0},
        {" 12 ", T::Mesa, 12, 0},        {"999", T::Mesa, 999, 0},
        {"1000", T::SinTipo, 0, 0},      {"1001", T::Mostrador, 1, 1},
        {"1002", T::Mostrador, 2, 2},    {"1999", T::Mostrador, 999, 999},
        {"2000", T::SinTipo, 0, 0},      {"2001", T::Domicilio, 1, 0},
        {"2999", T::Domicilio, 999, 0},  {"3000", T::SinTipo, 0, 0},
        {"3001", T::SinTipo, 0, 0},      {"-5", T::SinTipo, 0, 0},
        {"00", T::SinTipo, 0, 0},        {"12.5", T::SinTipo, 0, 0},
        {"2003.0", T::Domicilio, 3, 0},  {"Espera3", T::Nombrada, 0, 0},
        {"Terraza", T::Nombrada, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(TipoDeCuenta(id), c.tipo);
        EXPECT_EQ(NumeroEnSuTipo(id), c.numero);
        EXPECT_EQ(TurnoDeCuenta(id), c.turno);
        // Counter and delivery ids are made back from the number users see.
        if (c.tipo == T::Mostrador) {
            EXPECT_EQ(TipoDeCuenta(IdCuentaMostrador(c.numero)), T::Mostrador);
        }
        if (c.tipo == T::Domicilio) {
            // Going through a number turns "2003.0" into "2003", the form in which the id is made
            // back.
            EXPECT_EQ(IdCuentaDomicilio(c.numero), QString::number(id.toDouble()));
        }
    }
    // A name of blanks alone gives an empty result, and otherwise the outer spaces are removed and
    // the inner ones kept.
    EXPECT_EQ(NombreCuentaValido(QStringLiteral("   ")), QString());
    EXPECT_EQ(NombreCuentaValido(QStringLiteral("  Terraza 2 ")), QStringLiteral("Terraza 2"));
}

// A stored account shows the same totals as its lines had before they were sent, whether the
// rows carry the tax name (this screen) or the tax kind (the order relay, older rows).
TEST_F(CuentaEnCursoTest, CuentaGuardadaConImpuestoDaLosMismosTotales) {
    // Any taxes already there are removed first, so that the totals can show only the two defined
    // here.
    db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE substr(NOMBRE, 1, 8) = 'Impuesto'"));
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto1', 'IVA 19%', '19')"));
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto3', 'INC', '8')"));
    // The account was built in SetUp, before these rows were written, so it has to read the taxes
    // again.
    cuenta->RecargarImpuestos();
    cuenta->PorcentajeServicioCuenta = 0.1;
    // Counter sales carry the service here too, so the service rows compare as well.
    Estado().PropinaMostrador = QStringLiteral("1");
    ProductoVenta cerveza = A;
    cerveza.NombreImpuesto = QStringLiteral("IVA 19%");
    // The price includes 8 %: 20000 + 1600 = 21600.
    ProductoVenta plato = Producto(QStringLiteral("Bandeja"), 303, 21600, 1600);
    plato.NombreImpuesto = QStringLiteral("INC");
    cuenta->PulsarProducto(cerveza);
    cuenta->PulsarProducto(cerveza);
    cuenta->PulsarProducto(plato);
    cuenta->PulsarProducto(B);
    const QStringList sinEnviar = Filas(cuenta->Totales());
    // Makes sure that the tax really appears in the reference rows. Without it, two sets of totals
    // that both lack the tax would compare as equal.
    ASSERT_TRUE(sinEnviar.join(u'|').contains(QStringLiteral("Impuesto INC=1.600"))) << sinEnviar.join(u'|').toStdString();
    std::vector<clsComandas> pedido;
    for (const auto& l : cuenta->Modelo().Lineas()) pedido.push_back(EnvioPedido::LineaPedido(l, QStringLiteral("31"), {}));
    std::vector<clsAcompanamientos> ninguno;
    DAO_Comandas(db()).setCuentaMesa(pedido, QStringLiteral("31"), ninguno);

    struct Caso {
        const char* nombre;
        const char* iva;
        const char* inc;
    };
    // The same stored rows are rewritten on each pass, first with the tax name and then with the
    // digit that ends its NOMBRE, Impuesto1 or Impuesto3. The soda has no tax and stays as saved.
    for (const Caso& k : {Caso{"nombre del impuesto", "IVA 19%", "INC"}, Caso{"clase del impuesto", "1", "3"}}) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET IMPX = ? WHERE IDMESA = '31' AND NOMBREPRODUCTO = 'Cerveza'"), QString::fromUtf8(k.iva));
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET IMPX = ? WHERE IDMESA = '31' AND NOMBREPRODUCTO = 'Bandeja'"), QString::fromUtf8(k.inc));
        // Built anew on each pass, because CargarCuenta receives the vector by move.
        std::vector<LineaCuenta> lineas;
        for (const auto& l : DAO_Comandas(db()).CargarLineasFactura(QStringLiteral("31"), 0))
            lineas.push_back(CuentaEnCurso::LineaGuardada(l));
        cuenta->CargarCuenta(QStringLiteral("31"), std::move(lineas));
        // Set again after loading, so that both sets of totals are computed with the same 10 %
        // service.
        cuenta->PorcentajeServicioCuenta = 0.1;
        // Four clicks give three lines, since the two beers were grouped before the order was
        // saved.
        ASSERT_EQ(cuenta->Modelo().Cantidad(), 3);
        EXPECT_EQ(Filas(cuenta->CalcularTotalesCuenta()), sinEnviar);
    }
}

} // namespace

namespace {

struct CasoPanel {
    int n, filas, alto;
    double fuente;
};

TEST(ReglasPantalla, UnaSolaDisposicionDelPanelDeCategorias) {
    // The cases stand on both sides of each step. Rows change after 4, 12, 22 and 32 categories,
    // but height and font do not always change with them: 23 adds a row at the same height and
    // font, and 31 only makes the font smaller.
    const std::vector<CasoPanel> casos{{1, 1, 1000, 14}, {4, 1, 1000, 14},  {5, 2, 2000, 13},  {12, 2, 2000, 13},
                                       {13, 3, 3000, 11}, {22, 3, 3000, 11}, {23, 4, 3000, 11}, {30, 4, 3000, 11},
                                       {31, 4, 3000, 10}, {32, 4, 3000, 10}, {33, 5, 3500, 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        const auto d = DisposicionCategorias(c.n);
        EXPECT_EQ(d.filas, c.filas);
        EXPECT_EQ(d.alto, c.alto);
        EXPECT_EQ(d.fuente, c.fuente);
    }
    EXPECT_EQ(ClavePreferencia(QStringLiteral("Bebidas"), QStringLiteral("Mojito")), QStringLiteral("Bebidas"));
}

} // namespace

namespace {

TEST(ReglasPantalla, ColoresDelMapaDeMesas) {
    // "2" appears twice on purpose. The result has one colour for each button, in button order, so
    // both buttons of that table must get the same colour.
    const QStringList botones{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2")};
    std::vector<clsMesa> pendientes(2);
    pendientes[0].Nombre = QStringLiteral("2");
    pendientes[0].Impresa = true;
    // Impresa is left at its default here, and the pending colour expected for table 3 depends on
    // that default being false.
    pendientes[1].Nombre = QStringLiteral("3");
    EXPECT_EQ(ColoresMesas(botones, pendientes),
              (std::vector<int>{kColorMesaLibre, kColorMesaImpresa, kColorMesaPendiente, kColorMesaImpresa}));
}

// A new account discount replaces the approved one; a refused one leaves that one and its reason.
TEST_F(CuentaEnCursoTest, ElDescuentoDeLaCuentaSeReemplaza) {
    Estado().ValorDescuento = 20;  // at most 4000 of 20000
    cuenta->PulsarProducto(Producto(QStringLiteral("Menu"), 401, 20000));
    ASSERT_TRUE(cuenta->ReemplazarDescuento(2000, QStringLiteral("Cliente frecuente")));
    // The second discount takes the place of the first: 3000 and not 5000, so the total is 20000 -
    // 3000 = 17000.
    ASSERT_TRUE(cuenta->ReemplazarDescuento(3000, QStringLiteral("Socio")));
    EXPECT_EQ(cuenta->Totales().DescuentoCuenta, Moneda(3000));
    EXPECT_EQ(cuenta->Estado().TotalCuenta, Moneda(17000));
    EXPECT_FALSE(cuenta->ReemplazarDescuento(5000, QStringLiteral("Todo")));
    EXPECT_EQ(cuenta->Totales().DescuentoCuenta, Moneda(3000));
    EXPECT_EQ(cuenta->Estado().ConceptoDescuento, QStringLiteral("Socio"));
    EXPECT_EQ(cuenta->Estado().TotalCuenta, Moneda(17000));
}

// A discount typed on a line: never below zero, never more than the line is worth.
TEST_F(CuentaEnCursoTest, DescuentoDeUnaLinea) {
    cuenta->PulsarProducto(A);
    cuenta->PulsarProducto(B);
    struct Caso {
        const char* nombre;
        int fila;
        Moneda valor;
        bool acepta;
        Moneda queda;  // the discount the line keeps
    };
    // The cases share the two lines and run in order. The refusals on row 0 expect 1500 because
    // the first case left it there. The bounds are inclusive: 3000 on a line of 3000 is accepted,
    // and 0 removes the discount.
    const std::vector<Caso> casos{
        {"una porcion de la linea", 0, 1500, true, 1500},
        {"toda la linea", 1, 3000, true, 3000},
        {"cero lo quita", 1, 0, true, 0},
        {"mas que la linea", 0, 5001, false, 1500},
        {"negativo", 0, -100, false, 1500},
        {"fila inexistente", 2, 100, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(cuenta->DescontarLinea(c.fila, c.valor), c.acepta);
        // Row 2 does not exist, so only the refusal can be checked for it. Reading that line would
        // go past the end of the account.
        if (c.fila < cuenta->Modelo().Cantidad()) {
            EXPECT_EQ(cuenta->Modelo().Linea(c.fila).Descuento, c.queda);
        }
    }
}

TEST_F(CuentaEnCursoTest, EditorDePropina) {
    cuenta->PulsarProducto(Producto(QStringLiteral("Menu"), 401, 50000));
    // With 2 the amount is the full sum paid and the tip is what exceeds the bill, 60000 - 50000 =
    // 10000. With 1 the amount is the tip itself.
    EXPECT_EQ(cuenta->EditarPropina(2, 60000), Moneda(10000));
    // 45000 does not cover the bill of 50000, so it is refused with a message and the earlier tip
    // of 10000 stays.
    EXPECT_EQ(cuenta->EditarPropina(2, 45000), Moneda(10000));
    EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Error en la información ingresada")});
    EXPECT_EQ(cuenta->EditarPropina(1, 4000), Moneda(4000));
    // A negative tip would lower the bill; an amount beyond the bound is a slip. Both keep the tip.
    respondedor().registros.clear();
    EXPECT_EQ(cuenta->EditarPropina(1, -20000), Moneda(4000));
    // One peso above the largest amount allowed, 99999999999.
    EXPECT_EQ(cuenta->EditarPropina(2, Moneda(100000000000LL)), Moneda(4000));
    EXPECT_EQ(respondedor().Textos(), (QStringList{QStringLiteral("El valor no puede ser negativo."),
                                                   QStringLiteral("El valor está fuera del rango permitido (máximo $ 99.999.999.999).")}));
    EXPECT_EQ(cuenta->Estado().ValorPropina, Moneda(4000));
}

} // namespace

namespace {

TEST_F(CuentaEnCursoTest, CargarUnaCuentaSinLineasLimpiaLaAnterior) {
    cuenta->PulsarProducto(A);
    // Set by hand so that the check below shows that loading clears it, even when the loaded
    // account has no lines.
    cuenta->Estado().HoraFelizAplicada = true;
    cuenta->CargarCuenta(QStringLiteral("12"), {});
    EXPECT_TRUE(cuenta->Modelo().Vacia());
    EXPECT_EQ(cuenta->Estado().MesaActual, QStringLiteral("12"));
    EXPECT_FALSE(cuenta->Estado().HoraFelizAplicada);
    EXPECT_EQ(cuenta->Estado().TotalCuenta, Moneda());
    RegLineaFactura r;
    r.IdComanda = 40;
    r.NombreProducto = QStringLiteral("Cerveza");
    // A stored row can carry a negative quantity. LineaGuardada gives the line a positive one, 2,
    // and the IdComanda marks it as sent.
    r.Cantidad = -2;
    r.Valor = 10000;
    r.ImpX = QStringLiteral("0");
    cuenta->CargarCuenta(QStringLiteral("12"), {CuentaEnCurso::LineaGuardada(r)});
    EXPECT_TRUE(cuenta->Modelo().Linea(0).Enviada());
    EXPECT_EQ(cuenta->Modelo().Linea(0).Cantidad, 2);
    // An account with stored lines opens in "Editar", while one started by clicking products is in
    // "Facturar".
    EXPECT_EQ(cuenta->ModoPantalla, QStringLiteral("Editar"));
}

} // namespace

namespace {

// The bar-code screen's happy hour: the window from its start hour, today's percent as loaded
// ("12,5" too), and only the lines of the happy-hour categories.
TEST_F(CuentaEnCursoTest, HoraFelizDelCodigoDeBarras) {
    auto& c = Estado();
    c.HoraFelizHabilitada = true;
    c.HoraFelizInicio = QStringLiteral("17:00:00");
    c.HoraFelizFin = QStringLiteral("20:00:00");
    c.HoraFelizDescuento = 12.5;
    c.RedondearValores = false;
    cuenta->Descuentos().CategoriasHoraFeliz = {QStringLiteral("Bebidas")};
    cuenta->PulsarProducto(Producto(QStringLiteral("Mojito"), 501, 12000, 0, QStringLiteral("Bebidas")));
    cuenta->PulsarProducto(Producto(QStringLiteral("Bandeja"), 502, 30000, 0, QStringLiteral("Platos")));
    // The call receives a state of its own, so the happy-hour mark is checked there and not on the
    // account in hand.
    EstadoCuenta e;
    Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime(17, 30)));
    // Only the Mojito counts: 12.5 % of 12000 = 1500. With the Bandeja included it would be 5250.
    EXPECT_EQ(cuenta->Descuentos().HoraFelizCodigoBarras(cuenta->Modelo(), false, e), std::optional<Moneda>(Moneda(1500)));
    EXPECT_TRUE(e.HoraFelizAplicada);
    EstadoCuenta fuera;
    Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime(20, 0)));
    // 20:00 is the end hour and already outside. The call then gives no value at all, which a
    // caller can tell from a discount of zero, and it shows a message.
    EXPECT_FALSE(cuenta->Descuentos().HoraFelizCodigoBarras(cuenta->Modelo(), false, fuera).has_value());
    EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("No Cumple con los requisitos de Hora Feliz. ")});
    EXPECT_FALSE(fuera.HoraFelizAplicada);
    Reloj::Fijar(MomentoPrueba());
    // 3 % of 45350 is 1360.5. With rounding off the amount is not taken to hundreds, but it still
    // comes out in whole pesos, 1360.
    EXPECT_EQ(DescuentosCuenta::DescuentoPorcentaje(45350, 3, false), Moneda(1360));
}

} // namespace
