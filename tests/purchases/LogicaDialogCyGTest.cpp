// The invoice lines as they are typed: where each Enter leads, the cells shown, the tax kinds
// offered, deleting lines, and the checks of a cash transfer.
#include "purchases/pantallas/LogicaDialogCyG.h"

#include <gtest/gtest.h>

namespace {

using L = LogicaFacturaCyG;

// Each test starts from a fresh invoice logic loaded with the same four kinds. IVA 19 is the one
// with a percentage; Bolsa, Excento and Ninguno all carry 0, so the logic has to tell these apart
// by something other than the rate.
L Factura(int decimales = 0) {
    L l;
    l.setDecimales(decimales);
    l.CargarImpuestos(std::vector<L::TipoImpuesto>{{"IVA 19", 19}, {"Bolsa", 0}, {"Excento", 0}, {"Ninguno", 0}});
    return l;
}

// One step of typing: the column it is typed in, the text, and where Enter leads.
struct Paso {
    int columna;
    const char* texto;
    // Either a column to move to, kQuieto when Enter stays where it is, or kLineaTerminada when
    // the line is complete.
    int siguiente;
};
struct CasoFlujo {
    const char* nombre;
    int decimales;
    std::vector<Paso> pasos;
    // cells of the first line after the steps: Cantidad, VrImp, Base, Total, Unitario
    QStringList celdas;
    // Finishing the first line appends an empty one, so a case that reaches kLineaTerminada
    // expects 2 and an unfinished one expects 1.
    int filas;
};

// Sends one step to the setter of its column, always on row 0, and returns where Enter leads.
// FijarCantidad answers a bool, so the move from a taken quantity to the tax column is mapped
// here, while the other setters return their own destination.
int Teclear(L& l, const Paso& p) {
    switch (p.columna) {
    case L::Cantidad: return l.FijarCantidad(0, p.texto) ? L::Impuesto : L::kQuieto;
    case L::Impuesto: return l.ElegirImpuesto(0, p.texto);
    case L::VrImp: return l.FijarVrImp(0, p.texto);
    case L::Base: return l.FijarBase(0, p.texto);
    case L::Total: return l.FijarTotal(0, p.texto);
    default: return L::kQuieto;
    }
}

TEST(LogicaFacturaCyGTest, EachEnterStoresTheCellAndLeadsToTheNextOne) {
    // With a quantity of 4 and a base of 100 at 19 %, the total is 100 + 19 = 119 and the unit
    // price 100 / 4 = 25. Typed from the other end, a total of 119 gives back the base 119 / 1.19
    // = 100, and with an amount tax of 5 a total of 105 gives 105 - 5 = 100. An empty base is no
    // error: it leads on to the total.
    const CasoFlujo casos[] = {
        {"percentage from the base", 0, {{L::Cantidad, "4", L::Impuesto}, {L::Impuesto, "IVA 19", L::Base}, {L::Base, "100", L::kLineaTerminada}},
         {"4", "19 %", "$ 100", "$ 119", "25"}, 2},
        {"percentage from the total", 0, {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "IVA 19", L::Base}, {L::Base, "", L::Total},
                                           {L::Total, "119", L::kLineaTerminada}},
         {"1", "19 %", "$ 100", "$ 119", "100"}, 2},
        {"amount tax typed", 0, {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "Bolsa", L::VrImp}, {L::VrImp, "5", L::Base},
                                  {L::Base, "100", L::kLineaTerminada}},
         {"1", "5", "$ 100", "$ 105", "100"}, 2},
        {"amount tax from the total", 0, {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "Bolsa", L::VrImp}, {L::VrImp, "5", L::Base},
                                           {L::Total, "105", L::kLineaTerminada}},
         {"1", "5", "$ 100", "$ 105", "100"}, 2},
        {"exempt: no tax to type", 0, {{L::Cantidad, "2", L::Impuesto}, {L::Impuesto, "Excento", L::Base}, {L::Base, "300", L::kLineaTerminada}},
         {"2", "0", "$ 300", "$ 300", "150"}, 2},
        {"a point in the quantity is the decimal comma", 2,
         {{L::Cantidad, "2.5", L::Impuesto}, {L::Impuesto, "IVA 19", L::Base}, {L::Base, "1000", L::kLineaTerminada}},
         {"2,5", "19 %", "$ 1.000,00", "$ 1.190,00", "400,00"}, 2},
        {"quantity refused", 0, {{L::Cantidad, "0", L::kQuieto}, {L::Cantidad, "x", L::kQuieto}, {L::Cantidad, "-1", L::kQuieto}},
         {"", "", "", "", ""}, 1},
        {"base 0 stays on the base", 0, {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "IVA 19", L::Base}, {L::Base, "0", L::Base}},
         {"1", "19 %", "", "", ""}, 1},
        {"total 0 goes back to the base", 0, {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "IVA 19", L::Base}, {L::Total, "0", L::Base}},
         {"1", "19 %", "", "", ""}, 1},
        {"empty tax amount stays", 0, {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "Bolsa", L::VrImp}, {L::VrImp, "", L::kQuieto}},
         {"1", "", "", "", ""}, 1},
        {"choosing the kind it has moves to the base untouched", 0,
         {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "Bolsa", L::VrImp}, {L::VrImp, "7", L::Base}, {L::Impuesto, "Bolsa", L::Base}},
         {"1", "7", "", "", ""}, 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        L l = Factura(k.decimales);
        // The item is put on the line before any number, the order in which a line is filled:
        // ElegirInsumo itself leads to the quantity.
        l.ElegirInsumo(0, {"10100001", "ARROZ", "620501001", "Unidad", "1"});
        for (const auto& p : k.pasos) EXPECT_EQ(Teclear(l, p), p.siguiente) << p.texto;
        // The cells are compared as shown, so this also checks the formatting: with 2 decimals a
        // base of 1000 reads "$ 1.000,00", and an amount not yet known is an empty cell rather
        // than a zero.
        EXPECT_EQ((QStringList{l.Celda(0, L::Cantidad), l.Celda(0, L::VrImp), l.Celda(0, L::Base), l.Celda(0, L::Total),
                               l.Celda(0, L::Unitario)}),
                  k.celdas);
        EXPECT_EQ(l.Filas(), k.filas);
    }
}

// Every number typed, pasted or scanned into a line is bounded as every amount box is: the
// refusal names the box, Enter stays on it, and a refused amount leaves the line without one.
TEST(LogicaFacturaCyGTest, ANumberOutOfBoundsIsRefusedNamingTheBoxAndLeavesNoAmount) {
    struct Caso {
        const char* nombre;
        std::vector<Paso> pasos;
        const char* rechazo;
        QStringList celdas;  // Cantidad, VrImp, Base, Total
    };
    // A complete line of 10.000 at 19 %. Cases built on it start with amounts already stored,
    // which a later refusal on the same row has to take away again.
    const std::vector<Paso> lista = {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "IVA 19", L::Base}, {L::Base, "10.000", L::kLineaTerminada}};
    const auto tras = [&](std::vector<Paso> mas) {
        std::vector<Paso> p = lista;
        p.insert(p.end(), mas.begin(), mas.end());
        return p;
    };
    const Caso casos[] = {
        {"a bar code in the quantity", {{L::Cantidad, "7702004003508", L::kQuieto}},
         "Cantidad: La cantidad está fuera del rango permitido (máximo 99999).", {"", "", "", ""}},
        {"1e300 as quantity", {{L::Cantidad, "1e300", L::kQuieto}}, "Cantidad: La cantidad está fuera del rango permitido (máximo 99999).",
         {"", "", "", ""}},
        {"a negative base", tras({{L::Base, "-10.000", L::kQuieto}}), "Base Impuesto: el valor -10.000 es negativo.", {"1", "19 %", "", ""}},
        {"a base beyond the bound", tras({{L::Base, "900.000.000.000.000", L::kQuieto}}),
         "Base Impuesto: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999).", {"1", "19 %", "", ""}},
        {"a base whose total passes the bound", tras({{L::Base, "99.999.999.000", L::kQuieto}}),
         "Total: El valor está fuera del rango permitido (máximo $ 99.999.999.999).", {"1", "19 %", "", ""}},
        {"a base in letters", tras({{L::Base, "diez", L::kQuieto}}), "Base Impuesto: \"diez\" no es un valor.", {"1", "19 %", "", ""}},
        {"a negative total", tras({{L::Total, "-11.900", L::kQuieto}}), "Total: el valor -11.900 es negativo.", {"1", "19 %", "", ""}},
        {"a negative tax amount", {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "Bolsa", L::VrImp}, {L::VrImp, "-50", L::kQuieto}},
         "Vr Imp: el valor -50 es negativo.", {"1", "", "", ""}},
        {"a total below the tax amount", {{L::Cantidad, "1", L::Impuesto}, {L::Impuesto, "Bolsa", L::VrImp}, {L::VrImp, "50", L::Base},
                                          {L::Total, "30", L::kQuieto}},
         "Base Impuesto: El valor no puede ser negativo.", {"1", "50", "", ""}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        L l = Factura();
        l.ElegirInsumo(0, {"10100001", "ARROZ", "620501001", "Unidad", "1"});
        for (const auto& p : k.pasos) EXPECT_EQ(Teclear(l, p), p.siguiente) << p.texto;
        // Rechazo is read after the last step, which in each case is the refused one; the steps
        // before it are accepted.
        EXPECT_EQ(l.Rechazo(), k.rechazo);
        EXPECT_EQ((QStringList{l.Celda(0, L::Cantidad), l.Celda(0, L::VrImp), l.Celda(0, L::Base), l.Celda(0, L::Total)}), k.celdas);
        // The empty cell is not enough: the stored total must also be back at the default Moneda,
        // or a line that looks empty would still carry an amount.
        EXPECT_EQ(l.FilaEn(0).linea.total, Moneda());
        // The next number taken clears the refusal.
        if (l.FilaEn(0).linea.cantidad > 0) {
            // A refused quantity leaves the line at 0, so those cases are skipped. In the rest the
            // quantity survived the refusal, and a valid total is enough to finish the line.
            EXPECT_EQ(l.FijarTotal(0, "119"), L::kLineaTerminada);
            EXPECT_EQ(l.Rechazo(), "");
        }
    }
}

TEST(LogicaFacturaCyGTest, ItemsKindsAndDeletion) {
    L l = Factura();
    // Ninguno is loaded by Factura but is not among the kinds offered.
    EXPECT_EQ(l.ImpuestosOfrecidos(), (QStringList{"IVA 19", "Bolsa", "Excento"}));
    EXPECT_EQ(l.ElegirInsumo(0, {"0", "LUZ", "513530001", "Unidad", "2"}), L::Cantidad);
    // The fields of the chosen item arrive as code, name, account code and unit, and each must
    // land in its own column: "0" in Codigo and "513530001" in CodigoC.
    EXPECT_EQ((QStringList{l.Celda(0, L::Nombre), l.Celda(0, L::Medida), l.Celda(0, L::Codigo), l.Celda(0, L::CodigoC)}),
              (QStringList{"LUZ", "Unidad", "0", "513530001"}));
    EXPECT_EQ(l.ElegirImpuesto(0, "Desconocido"), L::kQuieto);
    // A slot of the settings left without a name is never offered, and an empty choice (a second
    // tap on the open list) keeps the line's tax.
    {
        L v = Factura();
        // Loading again replaces the earlier kinds instead of adding to them: Bolsa, loaded by
        // Factura, is gone from the offer below. A name made of a single space counts as no name.
        v.CargarImpuestos(std::vector<L::TipoImpuesto>{{"IVA 19", 19}, {"Excento", 0}, {"", 0}, {" ", 0}});
        EXPECT_EQ(v.ImpuestosOfrecidos(), (QStringList{"IVA 19", "Excento"}));
        // The line needs a tax before the empty choices, otherwise the last check could not show
        // that they kept it.
        ASSERT_EQ(v.ElegirImpuesto(0, "IVA 19"), L::Base);
        EXPECT_EQ(v.ElegirImpuesto(0, ""), L::kQuieto);
        EXPECT_EQ(v.ElegirImpuesto(0, " "), L::kQuieto);
        EXPECT_EQ(v.Celda(0, L::Impuesto), "IVA 19");
    }
    // Deleting the only line leaves one empty line.
    l.EliminarFila(0);
    // Stops the test if no line is left, because the next check reads row 0.
    ASSERT_EQ(l.Filas(), 1);
    EXPECT_EQ(l.Celda(0, L::Nombre), "");
}

TEST(RevisarTrasladoTest, TheFirstFailingCheckIsReported) {
    // The checks run in a fixed order: the value, then the direction, then the detail. The "abc"
    // case fails all three and still reports the value. The control character case is written as
    // two literals because a hex escape would otherwise swallow the 0 that follows it.
    struct Caso {
        const char* valor;
        // Exactly one of the two must be set; both and neither get the same refusal.
        bool entregar, recibir;
        const char* detalle;
        // Empty when the transfer is accepted.
        const char* mensaje;
    } casos[] = {
        // The value is read first, by the one rule, and its refusal names the box.
        {"", true, false, "x", "Valor del traslado: escriba un número."},
        {"abc", false, false, "", "Valor del traslado: \"abc\" no es un valor."},
        {"5\x01" "0", true, false, "x", "Valor del traslado: tiene caracteres de control."},
        {"NaN", true, false, "x", "Valor del traslado: \"NaN\" no es un valor."},
        {"200", false, false, "x", "Debe elegir un tipo de traslado, Entrgar o Recibir Efectivo"},
        {"200", true, true, "x", "Debe elegir un tipo de traslado, Entrgar o Recibir Efectivo"},
        {"200", true, false, "   ", "Debe escribir un detalle"},
        {"1.500,5", false, true, "Base", ""},
        // The bounds of every amount box: nothing is made positive, zero or smaller.
        {"-200", true, false, "x", "Valor del traslado: el valor -200 es negativo."},
        {"900.000.000.000.000", false, true, "x",
         "Valor del traslado: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"12345678901234567890", false, true, "x", "Valor del traslado: el valor 12345678901234567890 es demasiado grande (máximo $ 99.999.999.999)."},
        {"750103131130", true, false, "x", "Valor del traslado: el valor 750103131130 es demasiado grande (máximo $ 99.999.999.999)."},
        {"0", true, false, "x", "Valor del traslado: debe ser mayor que cero."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor);
        const RechazoTraslado r = RevisarTraslado(k.valor, k.entregar, k.recibir, k.detalle);
        EXPECT_EQ(r.mensaje, k.mensaje);
        if (QString(k.mensaje).isEmpty()) {
            // The value is compared only for an accepted transfer. In "1.500,5" the point groups
            // thousands and the comma marks the decimals, which gives 1500.5.
            EXPECT_EQ(r.valor, Moneda::DesdeDouble(1500.5));
        }
    }
}

} // namespace
