/*
 * Turns a user's rights into the captions of the start menu. CargarOpciones fills the main list
 * first and then five sub-lists, mostly from tables of Opcion rows that Agregar filters through
 * Cumple; the few captions that depend on the installation or on the day's sales are added by hand
 * between tables. Captions appear in the order they are added, so moving a row or a block moves
 * the button. Nothing is kept between calls.
 */
#include "MenuOpciones.h"

namespace {

// One menu row. The conditions are alternatives, and fields left out keep their defaults: {"Caja",
// {}, "Caja"} asks for an entity, {"Salir", {}, nullptr, true} for nothing. Texts are UTF-8, so
// they go through fromUtf8 to keep their accents.
struct Opcion {
    const char* caption;
    std::vector<const char*> funciones;  // any one suffices
    const char* entidad = nullptr;       // or this entity
    bool siempre = false;
};

// Stops at the first condition met. A row with no function, no entity and siempre false is offered
// to nobody.
bool Cumple(const clsUsuario& u, const Opcion& o) {
    if (o.siempre) return true;
    if (o.entidad && u.EntidadActiva(QString::fromUtf8(o.entidad))) return true;
    for (const char* f : o.funciones)
        if (u.FuncionActiva(QString::fromUtf8(f))) return true;
    return false;
}

void Agregar(QStringList& lista, const clsUsuario& u, const std::vector<Opcion>& opciones) {
    for (const auto& o : opciones)
        if (Cumple(u, o)) lista << QString::fromUtf8(o.caption);
}

} // namespace

bool EsCaptionSubMenu(const QString& caption) {
    // Must hold the same names as the keys of ListaSubMenus built in CargarOpciones; the
    // comparison is exact, including upper and lower case.
    static const QStringList l{QStringLiteral("Supervisor"), QStringLiteral("Terceros"), QStringLiteral("Estadisticas"),
                               QStringLiteral("Inventarios"), QStringLiteral("Productos")};
    return l.contains(caption);
}

MenuUsuario CargarOpciones(const clsUsuario& u, const ContextoMenu& c) {
    MenuUsuario m;
    auto& principal = m.ListaOpciones;
    // Either server switch takes the point of sale off the menu, whatever the user's rights are.
    if (u.EntidadActiva(QStringLiteral("Comandas")) && !c.ServidorUnoUno && !c.ServidorUnoMuchos)
        principal << QStringLiteral("Punto de Venta");
    // The two cash functions, as the rights stand now: a missing name counts as not granted.
    if (u.EntidadActiva(QStringLiteral("Compras y Gastos")) ||
        (u.FuncionActiva(QStringLiteral("Registrar Salidas Efectivo")) && u.FuncionActiva(QStringLiteral("Registrar Entregas Efectivo"))))
        principal << QStringLiteral("Compras y Gastos");
    // The five captions with a sub-menu, Supervisor apart, depend here on an entity, while their
    // sub-lists below mostly test functions. The two are independent: holding the entity Productos
    // shows the main caption even if its sub-list comes out empty.
    Agregar(principal, u,
            {{"Caja", {}, "Caja"},
             {"Inventarios", {}, "Inventarios"},
             {"Productos", {}, "Productos"},
             {"Terceros", {}, "Terceros"},
             {"Reservas", {}, "Reservas"},
             {"Estadisticas", {}, "Estadisticas"},
             {"Supervisor", {}, nullptr, true},
             {"Msg", {}, nullptr, true},
             {"Salir", {}, nullptr, true}});

    // The last three rows are for everyone, so this list is never empty, which fits the Supervisor
    // caption being always offered.
    QStringList supervisor;
    Agregar(supervisor, u,
            {{"Borrar", {"Eliminar Comandas Despachadas", "Eliminar Comandas No Despachadas"}},
             {"Resultados", {"Consultar Meta Diaria"}},
             {"Metas", {"Modificar Meta Diaria"}},
             {"Contabilidad", {"Registrar Contabilidad", "Modificar Contabilidad"}},
             {"Acceso", {"Modificar Empleados"}},
             {"Configuración", {"Modificar Configuracion"}},
             {"Configuración de Mesas", {"Modificar Mesas"}},
             {"Registro y Modificacion de Egresos", {"Modificar Egresos", "Registrar Egresos", "Eliminar Egresos"}},
             {"Configurar Accesos", {"Modificar Accesos"}},
             {"Asistencia", {}, "Asistencia"},
             {"Consultar Cuenta Personal", {}, nullptr, true},
             {"Consultar Asistencia", {}, nullptr, true},
             {"Cambio de Contraseña", {}, nullptr, true}});

    // One right can open several rows: "Consultar Cuentas por Pagar" alone gives Registrar Cuenta,
    // Consultar Cuentas, Manejo de Terceros and Historico Cuentas Cerradas. The suppliers'
    // accounts need their own right.
    QStringList terceros;
    Agregar(terceros, u,
            {{"Registrar Cuenta", {"Registrar Cuentas por Pagar", "Consultar Cuentas por Pagar"}},
             {"Consultar Cuentas", {"Consultar Cuentas por Pagar"}},
             {"Manejo de Terceros", {"Consultar Cuentas por Pagar"}},
             {"Cuenta Proveedores", {"Consultar Cuentas por Pagar Proveedores"}},
             {"Comisiones", {"Consultar Comisiones"}},
             {"Ventas a Credito", {"Cerrar Ventas a Credito"}},
             {"Historico Cuentas Cerradas", {"Consultar Cuentas por Pagar"}},
             {"Información Clientes", {"Registrar Terceros", "Modificar Terceros"}},
             {"Información Proveedores", {"Registrar Proveedores", "Modificar Proveedores"}},
             {"Abono Pre-Pago", {"Registrar Abono Pre-Pago"}}});

    QStringList estadisticas;
    Agregar(estadisticas, u, {{"Resumen Ventas", {"Resumen de Ventas"}}, {"Tiempos de Servicio", {"Resumen de Ventas"}}});
    // The right is the same in every mode; only the caption changes when ModoFuncionamiento is 3.
    // The list is built in steps so that this caption keeps its place between the two tables.
    if (u.FuncionActiva(QStringLiteral("Rendimiento Mesero")))
        estadisticas << (c.ModoFuncionamiento == 3 ? QStringLiteral("Rendimiento Estilista") : QStringLiteral("Rendimiento Mesero"));
    // The last row looks at the entity alone: a user who got "Compras y Gastos" in the main list
    // through the two cash functions does not get it.
    Agregar(estadisticas, u,
            {{"Ventas", {"Ventas por medio de Pago"}},
             {"Movimiento Mensual", {"Movimiento Mensual Productos Cantidad", "Movimiento Mensual Productos Valor"}},
             // The month's products with their values and taxes: the values' right alone.
             {"Resumen Mensual de Ventas", {"Movimiento Mensual Productos Valor"}},
             {"Cortesias", {"Cortesias"}},
             {"Costo de Venta", {"Costo de Venta"}},
             // Only screens that exist are offered: no screen renumbers invoices.
             {"Historico de Facturas", {"Historico de Facturas"}},
             {"Relación Insumo - Proveedor", {}, "Compras y Gastos"}});

    QStringList inventarios;
    Agregar(inventarios, u,
            {{"Crear, Modificar o Eliminar un Insumo", {"Registrar Insumo", "Eliminar Inusmo", "Modificar Insumo"}},
             {"Inconsistencias de Inventario", {"Consultar Inconsistencias"}}});
    if (u.FuncionActiva(QStringLiteral("Registrar Saldo Insumos"))) {
        const bool despuesDeVender = u.FuncionActiva(QStringLiteral("Registrar Saldo despues de la primera venta"));
        // The sales total is asked for only when the user lacks the later right, and only if the
        // function is set, since calling an empty std::function throws. Without that right, a
        // total of 0 offers the caption and 15000 does not; an unset function hides it.
        if (despuesDeVender || (c.totalVentas && c.totalVentas() == 0)) inventarios << QStringLiteral("Registrar Saldo");
    }
    // "Consultar Movimiento" opens two rows here, the movements and the delivery notes.
    Agregar(inventarios, u,
            {{"Remisiones", {"Registrar Remisiones"}},
             {"Kardex", {"Consultar Kardex"}},
             {"Trasladar Productos", {"Trasladar Productos Insumos"}},
             {"Registrar Produccion", {"Registrar Produccion"}},
             {"Consultar Saldos", {"Consultar Saldo Insumos"}},
             {"Consultar Movimientos", {"Consultar Movimiento"}},
             {"Consultar Remisiones", {"Consultar Movimiento"}},
             {"Consumo", {"Consultar Consumo"}},
             {"Consultar Costos", {"Consultar Costos"}}});

    QStringList productos;
    // Shared by the two rows on Acompañamientos, so that both are always granted together by any
    // one of these rights.
    const std::vector<const char*> acomp{"Modificar Acompañamientos", "Registrar Acompañamientos", "Eliminar Acompañamientos"};
    Agregar(productos, u,
            {{"Crear, Modificar o Eliminar un Producto", {"Modificar Producto", "Eliminar Producto", "Registrar Producto"}},
             {"Clasificacion Alimentos y Bebidas", {"Modificar Producto", "Eliminar Producto", "Registrar Producto"}},
             {"Acompañamientos", acomp},
             {"Bloquear Acompañamientos", acomp},
             {"Recetas", {"Modificar Recetas", "Registrar Recetas"}},
             {"Bloquear Productos", {"Bloquear Productos"}}});

    // Each key is present even when its list is empty. The map sorts by key, so the order written
    // here has no effect on the order of the main menu.
    m.ListaSubMenus = {{QStringLiteral("Supervisor"), supervisor},
                       {QStringLiteral("Terceros"), terceros},
                       {QStringLiteral("Estadisticas"), estadisticas},
                       {QStringLiteral("Inventarios"), inventarios},
                       {QStringLiteral("Productos"), productos}};
    return m;
}
