// Which printer each document goes to, and the printer table of the preparation areas.
#include "PruebaImpresion.h"

#include "base/ConfiguracionSegunda.h"

namespace {

// Checks how a printer is chosen from the installed ones, for a class of document and for each
// preparation area. Both tests run a table of cases: they set the installed printers and the
// default, write the configuration, and compare the positions returned. A position is an index
// into the installed list, so the order of that list is part of each case. The area rows live in
// the database and are wiped between cases.
class ImpresorasTest : public PruebaImpresion {
protected:
    // One row configures one area: the area follows the IMPRIME prefix in NOMBRE, its printer goes
    // in DESCRIPCION and its backup in VR. The clean-up in the table test relies on that same
    // prefix.
    void FilaImprime(const QString& area, const QString& impresora, const QString& respaldo) {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"),
                      QStringLiteral("IMPRIME ") + area, impresora, respaldo);
    }
};

TEST_F(ImpresorasTest, ImpresoraPorClaseDeDocumento) {
    struct Caso {
        const char* nombre;
        QStringList instaladas;
        QString predeterminada, facturaEn, comandaEn, clase;
        int esperado;
    };
    // In this list A is 0, B is 1 and C is 2, which are the numbers expected below.
    const QStringList tres = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // The configured name is compared exactly, then the default is tried, then the first printer
    // is taken. With the invoice printer set to "c" nothing matches, so default B gives 1; with
    // default Z, not installed, the answer is 0. Only the exact word Comanda uses the order
    // printer, and any other class follows the invoice one.
    const std::vector<Caso> casos = {
        {"nombre exacto", tres, QStringLiteral("B"), QStringLiteral("C"), {}, QStringLiteral("Factura"), 2},
        {"otra clase usa la factura", tres, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("Facturas"), 2},
        {"comanda", tres, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("Comanda"), 0},
        {"comanda en minusculas es otra clase", tres, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("comanda"), 2},
        {"mayusculas distintas: la predeterminada", tres, QStringLiteral("B"), QStringLiteral("c"), {}, QStringLiteral("Factura"), 1},
        {"sin configurar: la predeterminada", tres, QStringLiteral("C"), {}, {}, QStringLiteral("Factura"), 2},
        {"predeterminada no instalada: la primera", tres, QStringLiteral("Z"), QStringLiteral("Y"), {}, QStringLiteral("Factura"), 0},
        {"sin predeterminada: la primera", tres, {}, QStringLiteral("Y"), {}, QStringLiteral("Factura"), 0},
        {"nombre repetido: el primero", {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("C")}, {}, QStringLiteral("C"), {}, QStringLiteral("Factura"), 1},
    };
    for (const auto& c : casos) {
        // Printers and both settings are set afresh for each case, so an empty setting really is
        // empty and not the previous case's value.
        Impresoras(c.instaladas, c.predeterminada);
        SegundaConfiguracion().ImprimirFacturaEn = c.facturaEn;
        SegundaConfiguracion().ImprimirComandaEn = c.comandaEn;
        EXPECT_EQ(imprimir(db()).BuscarImpresora(c.clase), c.esperado) << c.nombre;
    }
    Impresoras({});
    EXPECT_FALSE(imprimir(db()).HayImpresora());
    // With no printers the answer is also 0, the same as for the first one installed. HayImpresora
    // is what tells the two situations apart.
    EXPECT_EQ(imprimir(db()).BuscarImpresora(QStringLiteral("Factura")), 0);
}

TEST_F(ImpresorasTest, TablaDeImpresorasPorArea) {
    // The names are those configured, even when that printer is not installed; the indices say
    // where a ticket would really go.
    struct Entrada {
        QString impresora, respaldo, area;
        int indice, indiceRespaldo;
    };
    struct Caso {
        const char* nombre;
        QStringList instaladas;
        std::vector<std::array<QString, 3>> filas;  // area, printer, backup
        std::vector<Entrada> esperado;
    };
    // With B, x and A installed, printer A gives 2 and backup B gives 0. When A is missing, its
    // index becomes that of B, while the name A stays. A backup that is named but missing falls to
    // 0, and only an area without a backup has -1. An area set to Ninguna is dropped, whereas a
    // blank printer takes Caja. With no rows at all there is a single entry named 1, but with
    // every area on Ninguna the table is empty.
    const std::vector<Caso> casos = {
        {"ambas instaladas", {QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("A")},
         {{QStringLiteral("COCINA"), QStringLiteral("A"), QStringLiteral("B")}}, {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("COCINA"), 2, 0}}},
        {"impresora ausente: la de respaldo", {QStringLiteral("x"), QStringLiteral("B")},
         {{QStringLiteral("COCINA"), QStringLiteral("A"), QStringLiteral("B")}}, {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("COCINA"), 1, 1}}},
        {"ninguna instalada", {QStringLiteral("x")},
         {{QStringLiteral("COCINA"), QStringLiteral("A"), QStringLiteral("B")}}, {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("COCINA"), 0, 0}}},
        {"respaldo ausente", {QStringLiteral("w"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("A")},
         {{QStringLiteral("COCINA"), QStringLiteral("A"), QStringLiteral("B")}}, {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("COCINA"), 3, 0}}},
        // An area without a backup still prints its tickets.
        {"sin respaldo", {QStringLiteral("A")},
         {{QStringLiteral("BAR"), QStringLiteral("A"), QStringLiteral("Ninguna")}}, {{QStringLiteral("A"), {}, QStringLiteral("BAR"), 0, -1}}},
        {"ordenadas por impresora, sin las de ninguna", {QStringLiteral("A"), QStringLiteral("B")},
         {{QStringLiteral("COCINA"), QStringLiteral("B"), QStringLiteral("A")}, {QStringLiteral("CAVA"), QStringLiteral("Ninguna"), QStringLiteral("A")},
          {QStringLiteral("BAR"), QStringLiteral("A"), QStringLiteral("B")}},
         {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("BAR"), 0, 1}, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("COCINA"), 1, 0}}},
        {"todas ninguna", {QStringLiteral("A")}, {{QStringLiteral("BAR"), QStringLiteral("Ninguna"), QStringLiteral("Ninguna")}}, {}},
        // A new database lists its areas before anyone picks their printers: their tickets still print.
        {"area sin impresora elegida: la de facturas", {QStringLiteral("A"), QStringLiteral("Caja")},
         {{QStringLiteral("COCINA"), QString(), QStringLiteral("Ninguna")}, {QStringLiteral("BAR"), QStringLiteral(" "), QString()}},
         {{QStringLiteral("Caja"), {}, QStringLiteral("COCINA"), 1, -1}, {QStringLiteral("Caja"), {}, QStringLiteral("BAR"), 1, -1}}},
        {"sin filas: la impresora de facturas", {QStringLiteral("A"), QStringLiteral("Caja")}, {}, {{QStringLiteral("1"), {}, {}, 0, 0}}},
    };
    for (const auto& c : casos) {
        // Removes the rows of the previous case, which would otherwise add entries to this one;
        // other settings in the same table are kept.
        db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE LIKE 'IMPRIME %'"));
        for (const auto& f : c.filas) FilaImprime(f[0], f[1], f[2]);
        // Caja is the default in all cases, including those where it is not installed.
        Impresoras(c.instaladas, QStringLiteral("Caja"));
        const auto tabla = imprimir(db()).ListaImpresoras();
        // Stops here when the sizes differ, because the loop below uses one index for both lists.
        ASSERT_EQ(tabla.size(), c.esperado.size()) << c.nombre;
        for (size_t i = 0; i < tabla.size(); ++i) {
            const auto& t = tabla[i];
            // Entries are compared by position, so the order of the table is checked along with
            // its contents.
            const auto& e = c.esperado[i];
            EXPECT_EQ(t.Impresora, e.impresora) << c.nombre;
            EXPECT_EQ(t.Respaldo, e.respaldo) << c.nombre;
            EXPECT_EQ(t.Negocio, e.area) << c.nombre;
            EXPECT_EQ(t.IndiceImpresora, e.indice) << c.nombre;
            EXPECT_EQ(t.IndiceRespaldo, e.indiceRespaldo) << c.nombre;
        }
    }
}

} // namespace
