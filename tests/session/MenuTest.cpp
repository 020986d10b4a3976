// Rights to menu captions, as one table of profiles.
#include "fixtures/Fixtures.h"

#include "app/Servicios.h"
#include "session/RegistroPantallas.h"
#include "base/EstadoCompartido.h"

#include <stdexcept>

#include "session/DAO_Accesos.h"
#include "session/EsquemaSession.h"
#include "session/MenuOpciones.h"

namespace {

// Runs each menu test as a session user whose rights are rows in the test database: Con writes the
// rows, reads them back into a user and opens the session, and CargarOpciones then builds the menu
// from that user and a ContextoMenu.
class MenuTest : public PruebaConBase {
protected:
    // The session user is kept outside the fixture, so it is closed here, before the base class
    // tears down; otherwise the rights of one test would still be in force in the next.
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // A session user granted exactly these functions.
    const clsUsuario& Con(const QStringList& funciones) {
        // Clearing the profile first lets a test call Con repeatedly: each call replaces the
        // rights of the one before instead of adding to them.
        db().Ejecutar("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO = 'PRUEBA'");
        // The walk goes over the vocabulary, not over the requested names, because the id to
        // insert comes from there. A name the vocabulary lacks inserts nothing and raises no
        // error, so a misspelt right shows up only as a missing option.
        for (const auto& f : VocabularioDerechos())
            if (funciones.contains(QString::fromUtf8(f.funcion)))
                db().Ejecutar("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) VALUES ('PRUEBA', ?)", f.id);
        clsUsuario u;
        u.Nombre("X");
        // Both lists are read back after the inserts, so the user carries what the database yields
        // for the profile, not the list passed in.
        u.acceso.Funciones = DAO_Accesos().getListaFunciones("PRUEBA");
        u.acceso.Entidades = DAO_Accesos().getListaEntidades("PRUEBA");
        // The reference returned below is to the session's user; the local u ends with this call.
        EstablecerUsuarioSesion(u);
        return UsuarioSesion();
    }
};

TEST_F(MenuTest, NoRightsLeaveSupervisorMsgAndSalir) {
    const MenuUsuario m = CargarOpciones(Con({}), {});
    EXPECT_EQ(m.ListaOpciones, (QStringList{"Supervisor", "Msg", "Salir"}));
    EXPECT_EQ(m.ListaSubMenus.at("Supervisor"),
              (QStringList{"Consultar Cuenta Personal", "Consultar Asistencia", "Cambio de Contraseña"}));
    // A group without options keeps its entry with an empty list, which is why at() can be used on
    // it without throwing.
    EXPECT_EQ(m.ListaSubMenus.size(), 5u);
    EXPECT_TRUE(m.ListaSubMenus.at("Productos").isEmpty());
}

TEST_F(MenuTest, RightsToCaptions) {
    // A case names only the captions it cares about: other captions in the list, and their order,
    // are not checked.
    struct Caso {
        QStringList funciones;
        ContextoMenu contexto;
        QString lista;  // "" for the main list
        QStringList presentes, ausentes;
    };
    ContextoMenu servidor;
    servidor.ServidorUnoMuchos = true;
    ContextoMenu salon;
    salon.ModoFuncionamiento = 3;
    ContextoMenu conVentas;
    conVentas.totalVentas = [] { return 1500.0; };
    ContextoMenu sinVentas;
    sinVentas.totalVentas = [] { return 0.0; };
    // The sales total matters for "Registrar Saldo": with the first right alone it is offered at
    // 0.0 and withheld at 1500.0, and adding the "despues de la primera venta" right brings it
    // back at 1500.0.
    const std::vector<Caso> casos = {
        {{"Cerrar Cuentas"}, {}, "", {"Punto de Venta"}, {"Caja"}},
        {{"Cerrar Cuentas"}, servidor, "", {}, {"Punto de Venta"}},
        {{"Registrar Salidas Efectivo", "Registrar Entregas Efectivo"}, {}, "", {"Compras y Gastos"}, {}},
        {{"Registrar Salidas Efectivo"}, {}, "", {"Compras y Gastos"}, {}},  // the entity comes with one function
        {{"Cierre"}, {}, "", {"Caja"}, {"Punto de Venta"}},
        {{"Historico de Facturas"}, {}, "Estadisticas", {"Historico de Facturas"}, {"Relacion de Facturas"}},
        {{"Resumen de Ventas"}, {}, "Estadisticas", {"Resumen Ventas", "Tiempos de Servicio"}, {}},
        {{"Rendimiento Mesero"}, {}, "Estadisticas", {"Rendimiento Mesero"}, {"Rendimiento Estilista"}},
        {{"Rendimiento Mesero"}, salon, "Estadisticas", {"Rendimiento Estilista"}, {"Rendimiento Mesero"}},
        {{"Registrar Egresos"}, {}, "Estadisticas", {"Relación Insumo - Proveedor"}, {}},
        {{"Movimiento Mensual Productos Valor"}, {}, "Estadisticas", {"Movimiento Mensual", "Resumen Mensual de Ventas"}, {}},
        {{"Movimiento Mensual Productos Cantidad"}, {}, "Estadisticas", {"Movimiento Mensual"}, {"Resumen Mensual de Ventas"}},
        {{"Consultar Movimiento"}, {}, "Inventarios", {"Consultar Movimientos", "Consultar Remisiones"}, {}},
        {{"Registrar Saldo Insumos"}, sinVentas, "Inventarios", {"Registrar Saldo"}, {}},
        {{"Registrar Saldo Insumos"}, conVentas, "Inventarios", {}, {"Registrar Saldo"}},
        {{"Registrar Saldo Insumos", "Registrar Saldo despues de la primera venta"}, conVentas, "Inventarios", {"Registrar Saldo"}, {}},
        {{"Eliminar Acompañamientos"}, {}, "Productos", {"Acompañamientos", "Bloquear Acompañamientos"}, {"Recetas"}},
        {{"Registrar Producto"}, {}, "Productos", {"Crear, Modificar o Eliminar un Producto", "Clasificacion Alimentos y Bebidas"}, {"Recetas"}},
        {{"Registrar Recetas"}, {}, "Productos", {"Recetas"}, {"Crear, Modificar o Eliminar un Producto", "Clasificacion Alimentos y Bebidas"}},
        {{"Modificar Empleados", "Modificar Accesos"}, {}, "Supervisor", {"Acceso", "Configurar Accesos"}, {"Metas"}},
        {{"Consultar Cuentas por Pagar"}, {}, "Terceros", {"Registrar Cuenta", "Consultar Cuentas", "Manejo de Terceros", "Historico Cuentas Cerradas"}, {"Comisiones"}},
    };
    for (const auto& c : casos) {
        const MenuUsuario m = CargarOpciones(Con(c.funciones), c.contexto);
        const QStringList& lista = c.lista.isEmpty() ? m.ListaOpciones : m.ListaSubMenus.at(c.lista);
        for (const auto& p : c.presentes) EXPECT_TRUE(lista.contains(p)) << c.funciones.join(",").toStdString() << " -> " << p.toStdString();
        for (const auto& a : c.ausentes) EXPECT_FALSE(lista.contains(a)) << c.funciones.join(",").toStdString() << " -/> " << a.toStdString();
    }
}

// An option of a submenu with no screen behind it would only answer that it is not available.
TEST_F(MenuTest, EverySubmenuOptionOfAFullProfileOpensAScreen) {
    RegistrarPantallas();
    QStringList todas;
    for (const auto& f : VocabularioDerechos()) todas << QString::fromUtf8(f.funcion);
    // The default context leaves out captions tied to a mode, such as "Rendimiento Estilista", so
    // this loop does not reach them; the next test opens that one.
    const MenuUsuario m = CargarOpciones(Con(todas), {});
    for (const auto& [grupo, opciones] : m.ListaSubMenus)
        for (const QString& o : opciones)
            EXPECT_TRUE(RegistroPantallas::Global().Registrada(o)) << grupo.toStdString() << " -> " << o.toStdString();
}

// One caption, one screen: a second registration under a caption is refused, so the program's
// registration of every caption runs through only when each is registered once. In salon mode
// the stylists' performance option opens the stylists' screen, not the waiters'.
TEST_F(MenuTest, EachCaptionHasOneScreenAndTheStylistOptionOpensTheStylistScreen) {
    // The duplicate is tried on a local registry, so the made-up caption never enters the global
    // one.
    RegistroPantallas r;
    r.Registrar("Uno", [] { return new QWidget; });
    EXPECT_THROW(r.Registrar("Uno", [] { return new QWidget; }), std::logic_error);
    EXPECT_NO_THROW(RegistrarPantallas());
    EXPECT_NO_THROW(RegistrarPantallas()) << "the program's registration again replaces the first";
    QStringList todas;
    for (const auto& f : VocabularioDerechos()) todas << QString::fromUtf8(f.funcion);
    Con(todas);
    // Abrir receives only a caption, so the mode is set in the shared state here, not through a
    // ContextoMenu as in the table above.
    Estado().ModoFuncionamiento = 3;
    ASSERT_TRUE(RegistroPantallas::Global().Abrir("Rendimiento Estilista"));
    QWidget* abierta = RegistroPantallas::Global().Abierta("Rendimiento Estilista");
    // A null pointer must stop the test here, since the next lines dereference it.
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(abierta->objectName(), "dlgRendimientoEstilista");
    abierta->close();
}

TEST_F(MenuTest, SalesTotalIsReadOnlyWhenItDecides) {
    // Counts the calls to the callback, which shows when the menu asks for the total and not just
    // what it offers.
    int lecturas = 0;
    ContextoMenu c;
    c.totalVentas = [&] { ++lecturas; return 0.0; };
    // The second right allows the option whatever the sales are, and "Cierre" alone never offers
    // it, so neither menu needs the total.
    CargarOpciones(Con({"Registrar Saldo Insumos", "Registrar Saldo despues de la primera venta"}), c);
    CargarOpciones(Con({"Cierre"}), c);
    EXPECT_EQ(lecturas, 0);
    // With the first right alone the answer hangs on the total, which is read once: the count goes
    // from 0 to 1.
    CargarOpciones(Con({"Registrar Saldo Insumos"}), c);
    EXPECT_EQ(lecturas, 1);
}

} // namespace
