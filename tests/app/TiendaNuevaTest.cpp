// What a new database starts with: the taxes a restaurant invoices with under the regime that
// applies them, a room of tables, the preparation areas of the order tickets, the usual
// profiles, the chart of accounts and the day voucher's account map; and a database that
// already exists never receives them.
#include "fixtures/BaseNueva.h"

#include "app/EsquemaCompleto.h"
#include "base/ConfiguracionPrimera.h"
#include "base/DAO_XX0100.h"
#include "base/Esquema.h"
#include "catalog/DAO_Productos.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/LogicaMapaMesas.h"
#include "session/DAO_Accesos.h"

#include <QStringList>

namespace {

class TiendaNuevaTest : public PruebaConBaseNueva {
protected:
    QStringList Impuestos() {
        QStringList l;
        for (auto rs = DAO_XX0100().lista_Tipos_Impuesto(); !rs.Eof(); rs.MoveNext())
            l << rs.Texto("descripcion") + u' ' + rs.Texto("Vr");
        return l;
    }
    // The payment means by number and name.
    QStringList Medios() {
        QStringList l;
        for (const RegMedioPago& m : DAO_XX0100().getMediosPago(false)) l << m.Vr + u' ' + m.Descripcion;
        return l;
    }
    QStringList Mesas() {
        QStringList l;
        for (const RegMesa& m : DAO_Mesas(db()).ListaMesas())
            if (!m.IdMesa.isEmpty()) l << m.IdMesa;
        return l;
    }
};

TEST_F(TiendaNuevaTest, TraeImpuestosQueSeCobranMesasAreasYPerfiles) {
    // The deposits of reservations are spent through a means of exactly this name.
    EXPECT_EQ(Medios(), (QStringList{"0 Efectivo", "1 Tarjeta", "2 Credito Clientes", "3 Reservas"}));
    EXPECT_EQ(Impuestos(), (QStringList{"IVA 19", "Impoconsumo 8", "Excento 0"}));
    DAO_XX0100().VariablesEntorno();
    EXPECT_EQ(PrimeraConfiguracion().Regimen, "Comun");
    // A paid sale prints its invoice until the owner says otherwise.
    EXPECT_EQ(PrimeraConfiguracion().ImprimirAlGrabar, "Aplica");
    // The invoice prints the seller's name, identification and address once the owner writes them.
    EXPECT_EQ(DAO_XX0100().Visibles(DAO_XX0100::NombresEncabezadoImpreso()),
              (QStringList{"Nombre Establecimiento", "Numero Identificacion", "Direccion"}));

    // A product of a seeded tax kind carries that tax, contained in its price.
    RegProducto p;
    p.NombreProducto = "Cerveza";
    p.PrecioUnidad = Moneda(10800);
    p.Categoria = "BEBIDAS";
    p.Negocio = "BAR";
    p.ImpX = 2;
    ASSERT_GT(DAO_Productos(db()).NuevoProducto(p, {}), 0);
    bool hallado = false;
    for (const RegProducto& r : DAO_Productos(db()).getProductosVenta())
        if (r.NombreProducto == "Cerveza") {
            hallado = true;
            EXPECT_EQ(r.NombreImpuesto, "Impoconsumo");
            EXPECT_EQ(r.ImpVrVenta, Moneda(800));
        }
    EXPECT_TRUE(hallado);

    EXPECT_EQ(Mesas(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    const auto zonas = DAO_Zonas(db()).ListaZonas();
    ASSERT_EQ(zonas.size(), 1u);
    EXPECT_EQ(zonas[0].Nombre, "Salon");
    // Every table fits the zone's canvas, so each shows a button on the map.
    const auto botones = ModuleMesas::BotonesMapa(DAO_Mesas(db()).ListaMesas(), zonas, QSizeF(kAnchoLienzoMapa, kAltoLienzoMapa));
    ASSERT_EQ(botones.size(), 8u);
    for (const auto& b : botones) EXPECT_TRUE(QRectF(0, 0, kAnchoLienzoMapa, kAltoLienzoMapa).contains(b.Rect)) << b.Caption.toStdString();

    EXPECT_EQ(DAO_Productos(db()).lista_negocio(), (QStringList{"BAR", "COCINA"}));

    DAO_Accesos accesos;
    EXPECT_EQ(accesos.getAccesos(), (QStringList{"MAESTRO", "CAJERO", "MESERO"}));
    struct Derecho { const char* funcion; bool cajero, mesero; };
    const std::vector<Derecho> derechos = {
        {"Registrar Comandas", true, true},       {"Imprimir Pre-Cuenta", true, true},   {"Cerrar Cuentas", true, false},
        {"Abrir Cajon Monedero", true, false},    {"Cierre", true, false},               {"Consultar Saldo Caja", true, false},
        {"Reversar Facturas", false, false},      {"Modificar Configuracion", false, false}, {"Modificar Accesos", false, false},
        {"Modificar Empleados", false, false},    {"Registrar Producto", false, false},  {"Eliminar Comandas Despachadas", false, false},
    };
    for (const Derecho& d : derechos) {
        EXPECT_EQ(accesos.concede("CAJERO", d.funcion), d.cajero) << d.funcion;
        EXPECT_EQ(accesos.concede("MESERO", d.funcion), d.mesero) << d.funcion;
        EXPECT_TRUE(accesos.concede("MAESTRO", d.funcion)) << d.funcion;
    }
    // A new staff member starts as a waiter.
    EXPECT_EQ(accesos.accesoPropuesto(), "MESERO");
}

// Opening a database that exists, made before or emptied by its owner, adds none of it.
TEST_F(TiendaNuevaTest, UnaBaseExistenteNoRecibeLaTiendaInicial) {
    QuitarTiendaInicial(db());
    AplicarEsquema(db(), EsquemaCompleto());
    EXPECT_EQ(Impuestos(), QStringList{});
    EXPECT_EQ(DAO_XX0100().getVariable("Regimen"), "");
    EXPECT_EQ(DAO_XX0100().getVariable("Imprimir al grabar"), "");
    EXPECT_EQ(DAO_XX0100().Visibles(DAO_XX0100::NombresEncabezadoImpreso()), QStringList{});
    EXPECT_EQ(Mesas(), QStringList{});
    EXPECT_EQ(Medios(), (QStringList{"0 Efectivo", "1 Tarjeta", "2 Credito Clientes"}));
    EXPECT_EQ(DAO_Productos(db()).lista_negocio(), QStringList{});
    EXPECT_EQ(DAO_Accesos().getAccesos(), QStringList{"MAESTRO"});
    // Its chart of accounts and account map stay the owner's.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Puc").Entero("N"), 0);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM XX0101").Entero("N"), 0);
}

} // namespace
