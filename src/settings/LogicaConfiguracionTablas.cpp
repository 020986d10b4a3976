// The switches, text, number and code boxes of the settings tabs: their keys, control names,
// captions and bounds, the one place both the logic and the dialog take them from.
#include "LogicaConfiguracion.h"

namespace Configuracion {

using F = Forma;

// The list is a function-local static: it is built on the first call and lives until the program
// ends, so callers may keep the reference. A row gives, by position, the stored key, the control
// name, the caption, the form of the value and an optional group. The four tip switches repeat the
// same group text.
const std::vector<Interruptor>& InterruptoresFacturacion() {
    // The key is what the value is stored under. Changing its spelling here would look for another
    // entry and leave the saved one behind; the caption is a separate field and does not take part
    // in that.
    static const std::vector<Interruptor> l{
        {"Propina", "chkPropina", "Permite Cobro de Propina", F::Aplica, "Manejo de Propina en la factura"},
        {"Opcion Propina 5% y 10%", "chkOpcionPropina5y10", "Opcion Propina 5% y 10%", F::Uno, "Manejo de Propina en la factura"},
        {"Propina Antes Imprimir", "chkPropinaAntesImprimir", "Preguntar propina antes de imprimir cuenta", F::Uno,
         "Manejo de Propina en la factura"},
        {"Propina Mostrador", "chkPropinaMostrador", "Cobrar propina en mostrador", F::Uno, "Manejo de Propina en la factura"},
        {"Abrir Cajon Por Pago Efectivo", "chkAbrirCajonPorPagoEfectivo", "Abrir cajon monedero al grabar pago efectivo", F::Uno},
        {"Clave Adicional", "chkClaveAdicional", "Clave adicional para el ingreso", F::Uno},
        {"Asignar Cliente Todas Cuentas", "chkAsignarClienteTodasCuentas", "Asignar cliente a todas las cuentas", F::Uno},
    };
    return l;
}

// Most switches here use F::Uno, but the first two use F::SalvoCero and the last F::Aplica. The
// form goes with the values already stored under each key, so it should not be made uniform for
// the sake of the table.
const std::vector<Interruptor>& InterruptoresComandas() {
    // Fields are filled by position. The last row writes an empty group just to reach the sixth
    // field, where false keeps it off the screen. Control names are case-sensitive texts, so
    // "chKImprimecomandaMostrador" must be matched with that capital K.
    static const std::vector<Interruptor> l{
        {"Redondear Valores", "chkRedondearValores", "Redondear valores", F::SalvoCero},
        {"Numero Personas Comanda", "chkNumeroPersonasComanda", "Preguntar el numero de personas al abrir una nueva mesa",
         F::SalvoCero},
        {"Imprimir Comanda Mostrador", "chKImprimecomandaMostrador", "Imprimir Comanda Mostrador", F::Uno},
        {"Medio Pago PreCuenta", "chkMedioPagoPreCuenta", "Preguntar medio de pago al imprimir la cuenta", F::Uno},
        {"Facturacion Localizador", "chkFacturacionLocalizador", "Facturacion por localizador", F::Uno},
        {"Comanda Mesa Variable", "chkComandaMesasVariables", "Comandas por mesas variables", F::Uno},
        {"Imprimir Turno", "chkImprimeTurno", "Facturacion por turnos", F::Uno},
        {"Comanda Codigos", "chkComandaCodigos", "Comanda por codigos", F::Uno},
        {"Facturacion Decimales", "chkFacturacionDecimales", "Decimales en la facturacion", F::Uno},
        {"Asigna Venta Mostrador", "chkAsignaVentaMostrador", "Asignar ventas seleccionando empleado mostrador", F::Uno},
        {"Despachar Comandas Sin Validacion", "chkDespacharComandasSinValidacion", "Sacar productos pendientes sin validacion",
         F::Uno},
        {"Vale Anulacion Comandas", "chkValeAnulacionComandas", "Imprimir vale de anulación ", F::Uno},
        {"Agrupar productos comanda", "CheckAgruparProductosComanda", "Agrupar productos en la toma del pedido", F::Uno},
        {"Preferencias automaticas", "chkPreferencias", "Asiganar preferencias asignadas al producto", F::Uno},
        {"Asignar Ventas A Empleado", "CheckAsignarVentas", "Asignar ventas seleccionando empleado a la mesa", F::Uno},
        // The voucher book has no screen: its switch would control nothing.
        {"Control Valeras", "CheckControlValeras", "Habilitar control de valeras", F::Aplica, "", false},
    };
    return l;
}

// Groups: "<inner tab>/<frame>".
const std::vector<Interruptor>& InterruptoresEstructura() {
    // In the group, the text before the slash is the inner tab and the text after it the frame;
    // "Presentación productos/" has a tab and no frame. These are plain texts, so a missing accent
    // or slash makes a different group. Several F::Visible rows share their key with a text box:
    // "Direccion" is chkDireccion here and TextDireccion in TextosGenerales. Renaming such a key
    // means changing both tables.
    static const std::vector<Interruptor> l{
        {"ResaltarTotal Cuenta", "CheckResaltaTotal", "Resaltar el total de la cuenta", F::Uno, "Datos de la factura/"},
        {"Nombre Mesero Factura", "chkNombreMeseroFactura", "Nombre Mesero", F::Uno, "Datos de la factura/Encabezado de Factura"},
        {"Hora Factura", "chkHoraFactura", "Hora", F::Uno, "Datos de la factura/Encabezado de Factura"},
        {"Numero Mesa Factura", "CheckNumeroMesaFactura", "Número de Mesa", F::Uno, "Datos de la factura/Encabezado de Factura"},
        {"Nombre Establecimiento", "chkNombreEstablecimientoFactura", "Nombre comercial", F::Visible,
         "Datos de la factura/Encabezado de Factura"},
        {"Actividad Economica", "CheckActividadEconomica", "Actividad economica", F::Visible,
         "Datos de la factura/Encabezado de Factura"},
        {"Resolucion Dian Facturacion", "chkResolucionDian", "Resolución DIAN", F::Visible,
         "Datos de la factura/Encabezado de Factura"},
        {"Resolucion Dian Fecha", "CheckFechaResolucion", "Fecha resolucón de facturación", F::Visible,
         "Datos de la factura/Encabezado de Factura"},
        {"Nombre Representante Legal", "CheckNombreRepresentante", "Nombre representante legal", F::Visible,
         "Datos de la factura/Encabezado de Factura"},
        {"Regimen", "CheckRegimen", "Regimen", F::Visible, "Datos de la factura/Encabezado de Factura"},
        {"Personas Factura", "chkPersonasFactura", "Numero de personas", F::Uno, "Datos de la factura/Pie de Factura"},
        {"Permanencia Factura", "chkPermanenciaFactura", "Permanencia", F::Uno, "Datos de la factura/Pie de Factura"},
        {"Direccion", "chkDireccion", "Direccion", F::Visible, "Datos de la factura/Pie de Factura"},
        {"Telefono 1", "CheckTelefono", "Telefono", F::Visible, "Datos de la factura/Pie de Factura"},
        {"Agrupar Productos Cuenta", "CheckAgrupaProductosCuenta", "Agrupar los productos en la cuenta", F::Aplica,
         "Presentación productos/"},
        {"Dato Factura Empleado Nombre", "CheckDatoEmpleadoNombre", "Nombre", F::Aplica, "Datos de terceros/Datos Empleados"},
        {"Dato Factura Empleado Direccion", "CheckDatoEmpleadoDireccion", "Direccion", F::Aplica,
         "Datos de terceros/Datos Empleados"},
        {"Dato Factura Empleado Telefono", "CheckDatoEmpleadoTelefono", "Telefono", F::Aplica, "Datos de terceros/Datos Empleados"},
        {"Dato Factura Empleado Cedula", "CheckDatoEmpleadoCedula", "Cedula", F::Aplica, "Datos de terceros/Datos Empleados"},
        {"Dato Factura Cliente Nombre", "CheckDatoClienteNombre", "Nombre", F::Aplica, "Datos de terceros/Datos Clientes"},
        {"Dato Factura Cliente Direccion", "CheckDatoClienteDireccion", "Direccion", F::Aplica, "Datos de terceros/Datos Clientes"},
        {"Dato Factura Cliente Telefono", "CheckDatoClienteTelefono", "Telefono", F::Aplica, "Datos de terceros/Datos Clientes"},
        {"Dato Factura Cliente Cedula", "CheckDatoClienteCedula", "Cedula ó Nit", F::Aplica, "Datos de terceros/Datos Clientes"},
        {"Imprimie Espacio Cliente Cuenta", "chkImprimieEspacioClienteCuenta",
         "Imprimir espacio para datos cliente cuenta cerrada", F::Uno, "Etiquetas de las cuentas/"},
        {"Imprimie Leyenda Propina Cuenta", "chkImprimieLeyendaPropinaCuenta", "Imprimir leyenda propina cuenta cerrada", F::Uno,
         "Etiquetas de las cuentas/"},
        {"Imprimie Espacio Cliente Cuenta No Cerrada", "chkImprimieEspacioClienteCuentaNoCerrada",
         "Imprimir espacio para datos cliente cuenta no cerrada", F::Uno, "Etiquetas de las cuentas/"},
        {"Imprimie Leyenda Propina Cuenta No Cerrada", "chkImprimieLeyendaPropinaCuentaNoCerrada",
         "Imprimir leyenda propina cuenta no cerrada", F::Uno, "Etiquetas de las cuentas/"},
    };
    return l;
}

// The switches fall into four sets: five without a group, the parts of the general consolidated
// report, one for handing over the cash, and what is printed at closing. "Actualizar Saldo
// Entrega" is the one row that uses F::Aplica; the others use F::Uno.
const std::vector<Interruptor>& InterruptoresCierre() {
    // The group texts are named once so that their rows carry the very same text. Both names must
    // stand before the list, whose initialiser reads them on the first call; string literals last
    // for the whole program, so the rows can go on pointing to them.
    static const char* consolidado = "Datos del consolidado general";
    static const char* alCierre = "Información que se imprime al Cierre";
    // "Imprimir Consolidado Cierre" is a key of its own and also the beginning of many others, so
    // a key has to be compared whole and not by its start. "Negocio" in a key goes with "area de
    // preparacion" in its caption, the same pairing as the NEGOCIO column of the printers grid.
    static const std::vector<Interruptor> l{
        {"Cierre Parcial", "chkCierreParcial", "Cierre parcial", F::Uno},
        {"Justificacion Reversiones", "chkJustificacionReversiones", "Justificar las reversiones", F::Uno},
        {"Liquidar Comision Cierre", "chkLiquidarComisionCierre", "Liquidar comisiones al cierre", F::Uno},
        {"Imprimir Cierre Publico", "CheckImprimeCierrePublico", "Informacion de cierre publica", F::Uno},
        {"Imprimir Consolidado Cierre", "chkImprimeCierre", "Imprimir Consolidado General", F::Uno},
        {"Imprimir Consolidado Cierre Productos", "chkImprimeCierreProductos", "Lista de productos ", F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Categorias", "chkImprimeCierreVentasCategorias", "Ventas por categorias", F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Categorias Descuentos", "chkImprimeCierreDescuentosCategoria", "Descuentos por Categoria",
         F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Categorias Impuestos", "chkImprimeCierreImpuestosCategorias", "Impuestos por Categoria",
         F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Negocio", "chkImprimeCierreVentasNegocio", "Ventas por area de preparacion", F::Uno,
         consolidado},
        {"Imprimir Consolidado Cierre Negocio Descuentos", "chkImprimeCierreDescuentosNegocio",
         "Descuentos por Area de Preparacion", F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Negocio Impuestos", "chkImprimeCierreImpuestosNegocio", "Impuestos por Area de Preparacion",
         F::Uno, consolidado},
        {"Imprimir Consolidado Compras Proveedores", "chkImprimeComprasProveedores", "Lista Compras Proveedores", F::Uno,
         consolidado},
        {"Imprimir Consolidado Cierre Compras", "chkImprimeCierreComprasGastos", "Lista de compras y gastos", F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Terceros", "chkImprimeCierreTerceros", "Pagos a Terceros", F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Medios", "chkImprimeCierreMediosPago", "Lista de medios de pago", F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Traslados", "chkImprimeCierreTraslados", "Traslados Efectivo", F::Uno, consolidado},
        {"Imprimir Consolidado Cierre Mesa", "chkImprimeCierreMesa", "Ventas mostrador, mesa o domicilio", F::Uno, consolidado},
        {"Actualizar Saldo Entrega", "chkActualizarSaldoEntrega",
         "Actualizar el valor del saldo de caja con la primera entrega", F::Aplica, "Opciones de entrega de caja"},
        {"Imprimir Cuadre Caja", "CheckImprimeCuadreCaja", "Cuadre de Caja", F::Uno, alCierre},
        {"Imprimir Ventas Linea", "CheckImprimeVentasLinea", "Ventas por linea", F::Uno, alCierre},
        {"Agrupa Ventas Linea", "chkAgrupaVentasLinea", "Agrupar por categoria", F::Uno, alCierre},
        {"Imprimir Relacion Facturas", "chkImprimeRelacionFacturas", "Relacion de facturas", F::Uno, alCierre},
        {"Agrupacion Reporte Facturas Mesa", "CheckAgrupacionReporteFacturasMesa", "Agrupar por area de trabajo", F::Uno, alCierre},
        {"Imprimir Venta Acompanamientos", "chkImprimirVentaAcompanamientos", "Ventas con acompañamientos", F::Uno, alCierre},
    };
    return l;
}

// Three forms meet in this short table: "Activar envio de mensajes" is the one F::Numero row,
// "Imprimir al grabar" uses F::Aplica and the rest F::Uno. A new row has to take the form that
// matches how its key is stored.
const std::vector<Interruptor>& InterruptoresImpresoras() {
    // Only the backup copy names a group; the four rows before it leave the field at its default.
    // The keys mix capitals and small letters, as in "Imprimir al grabar", and are to be kept that
    // way.
    static const std::vector<Interruptor> l{
        {"Imprimir Recibo de Pago", "chkImprimirReciboPago", "Imprimir Recibo de pago al cerrar la cuenta", F::Uno},
        {"Imprimir al grabar", "CheckImprimirGe", "Imprimir factura al cerrarla cuenta", F::Aplica},
        {"Preguntar Copia Factura", "chkPreguntarCopiaFactura", "Preguntar copia de factura al cerrar la cuenta", F::Uno},
        {"Activar envio de mensajes", "chkMensajes", "Activar el Envio de Mensajes a Impresoras.", F::Numero},
        {"Imprimir Copia Comanda Respaldo", "chkImprimirCopiaRespaldo", "Imprimir copia en impresora de respaldo", F::Uno,
         "Impresoras de Comandas"},
    };
    return l;
}

// Two of these switches state a negative, so being on means the restriction applies: "No Comanda
// Inventario Negativo" on forbids ordering with negative stock.
const std::vector<Interruptor>& InterruptoresInventarios() {
    // The control chkManejoInventarioPresentaciones lacks the "Sin" that its key and caption have.
    // Go by the key: on means stock is handled without presentations.
    static const std::vector<Interruptor> l{
        {"Registro Completo Inventario", "chkRegistroCompletoInventario",
         "Guardar tolo el inventario asi no este registrado por el usuario", F::Uno},
        {"Manejo Inventario Sin Presentaciones", "chkManejoInventarioPresentaciones", "Manejo de Inventario sin presentaciones",
         F::Uno},
        {"No Comanda Inventario Negativo", "chkNoComandaInventarioNegativo", "No permitir comandar con inventario negativo",
         F::Uno},
    };
    return l;
}

// The four roles are independent rows with their own keys. The table itself does not make
// "Servidor 1:1" and "Servidor 1:M" exclude each other, so such a rule has to be kept by whoever
// uses the rows.
const std::vector<Interruptor>& InterruptoresRemotos() {
    static const std::vector<Interruptor> l{
        {"Terminal Cliente", "chkTerminalCliente", "Terminal cliente", F::Uno},
        {"Servidor Uno Uno", "chkServidorUnoUno", "Servidor 1:1", F::Uno},
        {"Servidor Uno Muchos", "chkServidorUnoMuchos", "Servidor 1:M", F::Uno},
        {"Sucursal Dependiente", "chkSucursalDependiente", "Sucursal dependiente", F::Uno},
    };
    return l;
}

// The group tells the two ways of notifying apart, printer and mail. Captions repeat between them:
// "Notas Credito o Debito a terceros" is both "Imprimir Notificaciones Creditos" and "Email
// Creditos", so a row must be found by its key or control name and not by its caption.
const std::vector<Interruptor>& InterruptoresNotificaciones() {
    static const std::vector<Interruptor> l{
        {"Imprimir Notificaciones Compras", "chkImprimirNotificacionesCompras", "Compras", F::Uno, "Impresora"},
        {"Imprimir Notificaciones Egresos", "chkImprimirNotificacionesEgresos", "Egresos", F::Uno, "Impresora"},
        {"Imprimir Notificaciones CxPg", "chkImprimirNotificacionesCxPg", "Cuentas por cobrar y por pagar", F::Uno, "Impresora"},
        {"Imprimir Notificaciones Creditos", "chkImprimirNotificacionesCreditos", "Notas Credito o Debito a terceros", F::Uno,
         "Impresora"},
        {"Email Correccion Comandas", "chkEmailCorreccionComandas", "Correcciones de comandas", F::Uno, "Email"},
        {"Email Creditos", "ChkEmailCreditos", "Notas Credito o Debito a terceros", F::Uno, "Email"},
        {"Email Entrega de Caja", "chkEmailEntregaCaja", "Entrega de Caja", F::Uno, "Email"},
        {"Email Reversion Facturas", "chkEmailReversionFacturas", "Reversion de facturas", F::Uno, "Email"},
    };
    return l;
}

// The key, the control name and the caption of the business's own data. Several keys appear again
// in InterruptoresEstructura, where a switch stands for the same datum on the invoice.
const std::vector<Texto>& TextosGenerales() {
    // RegistrarSucursal reads TextNumeroIdentificacion, TextDireccion and TextTelefono1 by these
    // control names, so renaming one here means changing it there too.
    static const std::vector<Texto> l{
        {"Nombre Establecimiento", "TextNombreEstablecimiento", "Nombre del Establecimiento"},
        {"Actividad Economica", "TextActividadEconomica", "Actividad Economica"},
        {"Tipo Identificacion", "TextTipoIdentificacion", "Tipo de Identificación"},
        {"Numero Identificacion", "TextNumeroIdentificacion", "Numero de Identificacion"},
        {"Direccion", "TextDireccion", "Direccion"},
        {"Telefono 1", "TextTelefono1", "Telefono 1"},
        {"Telefono 2", "TextTelefono2", "Telefono 2"},
        {"Nombre Representante Legal", "TextNombreRepresentanteLegal", "Nombre de Representane Legal"},
        {"Apellido 1 Representante Legal", "TextApellido1", "Apellido 1 Representante Legal"},
        {"Apellido 2 Representante Legal", "TextApellido2", "Apellido 2 Representante Legal"},
        {"Cedula Representante Legal", "TextCedula", "Cedula Representante Legal"},
        {"Cedula Exp Representante Legal", "TextCiudadCedula", "Ciudad de Expedicion"},
    };
    return l;
}

// Gives the stored keys; the bounds of some of these boxes are in other tables, tied by control
// name. TextFacturaInicial and TextFacturaFinal have their limits in CajasNumericas, and
// TextCodigoActividad in CajasCodigo.
const std::vector<Texto>& TextosFacturacion() {
    // The fourth field is true for the first and last invoice numbers, the two boxes of this list
    // that CajasNumericas also treats as counts. The prefix and the resolution are free text and
    // leave it at its default.
    static const std::vector<Texto> l{
        {"Resolucion Dian Facturacion", "TextResolucionDianFacturacion", "Resolucion DIAN Facturación"},
        {"Factura Inicial", "TextFacturaInicial", "Factura Inicial", true},
        {"Factura Final", "TextFacturaFinal", "Factura Final", true},
        {"Factura Prefijo", "TextPrefijoFactura", "Prefijo de Factura"},
        {"Codigo Actividad Economica", "TextCodigoActividad", "Codigo de Actividad Economica"},
    };
    return l;
}

// The captions are the bare names of the levels, from group down to code, while the keys add
// "Digitos" before and "Inv" after. A caption is therefore no substitute for the key when reading
// the stored value.
const std::vector<Texto>& TextosCodificacion() {
    static const std::vector<Texto> l{
        {"Digitos Grupo Inv", "txtDigitosGrupoInv", "Grupo"},
        {"Digitos SubGrupo Inv", "txtDigitosSubGrupoInv", "Sub Grupo"},
        {"Digitos Categoria Inv", "txtDigitosCategoriaInv", "Categoria"},
        {"Digitos SubCategoria Inv", "txtDigitosSubCategoriaInv", "Sub Categoria"},
        {"Digitos Codigo Inv", "txtDigitosCodigoInv", "Codigo"},
    };
    return l;
}

// One row for each numeric box: control name, the name used for it, its class of number and, where
// needed, further limits. The control name links it with the box and with the text tables, so it
// must be spelled alike in all of them.
const std::vector<CajaNumerica>& CajasNumericas() {
    using C = LimitesCaptura::ClaseNumero;
    // A lambda called on the spot builds the list, because the tax boxes come from a loop and an
    // initialiser list alone cannot hold one. It runs once, on the first call, and the result is
    // constant afterwards.
    static const std::vector<CajaNumerica> l = [] {
        // The fields are positional, so percentage rows write out false and 0 to reach the sixth
        // field. The tax rows below show what that true is for: a box may be left without a value.
        // The copy counts set the fourth field and are bounded by kCopiasMaximas, and document
        // numbers by kNumeroDocumentoMaximo.
        std::vector<CajaNumerica> v{
            {QStringLiteral("TxtServicio"), QStringLiteral("Servicio"), C::Porcentaje, false, 0, true},
            {QStringLiteral("TxtComisionEstilista"), QStringLiteral("Comision Estilista"), C::Porcentaje, false, 0, true},
            {QStringLiteral("TextFacturaInicial"), QStringLiteral("Factura Inicial"), C::Conteo, false, kNumeroDocumentoMaximo, true},
            {QStringLiteral("TextFacturaFinal"), QStringLiteral("Factura Final"), C::Conteo, false, kNumeroDocumentoMaximo, true},
            {QStringLiteral("txtNumcomandas"), QStringLiteral("Numero De Comandas"), C::Conteo, true, kCopiasMaximas},
            {QStringLiteral("txrNumeroCopiasFacturas"), QStringLiteral("Numero Copias Facturas"), C::Conteo, true, kCopiasMaximas},
            {QStringLiteral("TextValorDescuento"), QStringLiteral("Valor Descuento"), C::Porcentaje, false, 0, true},
            {QStringLiteral("TxtDesde"), QStringLiteral("Hora Feliz Desde"), C::Hora},
            {QStringLiteral("TxtHasta"), QStringLiteral("Hora Feliz Hasta"), C::Hora},
            {QStringLiteral("TxtHFDcto"), QStringLiteral("Hora Feliz Descuento"), C::Porcentaje, false, 0, true},
            {QStringLiteral("txtNumeroRemision"), QStringLiteral("Numero de Remision"), C::Conteo, false, kNumeroDocumentoMaximo},
            {QStringLiteral("txtNumeroRecibo"), QStringLiteral("Numero de Recibo"), C::Conteo, false, kNumeroDocumentoMaximo},
        };
        // The loop follows kImpuestos, the size used for the tax slots in the logic, so the boxes
        // and the slots grow together. Control names count from 0 and captions from 1: i = 0 gives
        // "TxTax0" and "Tasa Impuesto 1", which matches type "1" of a product.
        for (int i = 0; i < LogicaConfiguracion::kImpuestos; ++i)
            // A slot stored without a rate keeps none ("Ninguno" has none to give).
            v.push_back({QStringLiteral("TxTax%1").arg(i), QStringLiteral("Tasa Impuesto %1").arg(i + 1), C::Porcentaje, false, 0, true});
        // Added after the loop, so it stands behind the tax boxes whatever their number. It uses
        // the remaining defaults of the row, with no maximum given here.
        v.push_back({QStringLiteral("TextDomicilio"), QStringLiteral("Valor Domicilio"), C::Valor});
        return v;
    }();
    return l;
}

// Boxes that hold a code and not a quantity, which is why they are absent from CajasNumericas. The
// number is the box's bound. Their stored keys are elsewhere: TextCedula in TextosGenerales and
// TextCodigoActividad in TextosFacturacion.
const std::vector<CajaCodigo>& CajasCodigo() {
    static const std::vector<CajaCodigo> l{
        {"TextCedula", "Cedula Representante Legal", 15},
        {"TextCodigoActividad", "Codigo Actividad Economica", 10},
    };
    return l;
}

// The position in the list is the position of the tab: 0 is "Informacion General", 9 "Impuestos"
// and 14 "Notificaciones". Inserting a caption moves the index of those after it, so code that
// goes by number has to move with it.
const QStringList& CaptionsPestanas() {
    static const QStringList l{QStringLiteral("Informacion General"),
                               QStringLiteral("Facturacion"),
                               QStringLiteral("Manejo de Comandas"),
                               QStringLiteral("Estructura de Factura"),
                               QStringLiteral("Codificacion"),
                               QStringLiteral("Opciones caja y cierre"),
                               QStringLiteral("Manejo de Impresoras"),
                               QStringLiteral("Descuentos"),
                               QStringLiteral("Inventarios"),
                               QStringLiteral("Impuestos"),
                               QStringLiteral("Cortesias"),
                               QStringLiteral("Medios de Pago Facturacion"),
                               QStringLiteral("Domicilios"),
                               QStringLiteral("Conexion Remota"),
                               QStringLiteral("Notificaciones")};
    return l;
}

// Returns the notice and does not check for printers itself; the caller decides when it applies.
// It tells the user where documents go in the meantime, so it has to be changed along with the
// folder or the format it mentions.
QString TextoSinImpresoras() {
    return QStringLiteral("No hay impresoras instaladas. Agregue una en CUPS (http://localhost:631 o la configuración de "
                          "impresoras del sistema) y vuelva a abrir esta ventana. Mientras tanto, las facturas, cuentas, "
                          "recibos y comandas se guardan como PDF en la carpeta \"documentos\" del programa.");
}

QStringList Horas() {
    QStringList l;
    // Width 2 in base 10 with '0' as filler gives "00", "01" and so on up to "23". The two digits
    // matter: CargarHoraFeliz cuts two characters out of the stored range, and a plain "8" would
    // not equal its "08".
    for (int h = 0; h < 24; ++h) l << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    return l;
}

// The week starts on Sunday at index 0, unlike QDate::dayOfWeek(), which runs from 1 for Monday to
// 7 for Sunday. Taking that value modulo 7 gives the index here: 7 becomes 0, "Domingo", and 1
// stays "Lunes".
const QStringList& DiasSemana() {
    // "Miercoles" and "Sabado" are written without accents, so a comparison with day names from a
    // Spanish locale, which carry them, would fail for those two.
    static const QStringList l{QStringLiteral("Domingo"), QStringLiteral("Lunes"),   QStringLiteral("Martes"),
                               QStringLiteral("Miercoles"), QStringLiteral("Jueves"), QStringLiteral("Viernes"),
                               QStringLiteral("Sabado")};
    return l;
}

} // namespace Configuracion
