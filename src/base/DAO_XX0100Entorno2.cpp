// The second block of configuration values: printing, billing, tips, discounts, happy hour,
// closing reports, inventory codes, numbering and notices, with the values derived from them.
#include "DAO_XX0100.h"
#include "platform/LecturaVigilada.h"
#include "EstadoCompartido.h"
#include "NumerosTexto.h"

#include <cmath>

namespace {

// Reads rows by name through one DAO and turns their text into the forms the state needs. Which
// test a switch uses (uno, aplica or salvoCero) is part of that setting's meaning, so a line
// copied for a new switch needs its own choice.
struct Lector {
    // Borrowed, not owned: a Lector must not outlive the DAO it was built on.
    DAO_XX0100& dao;
    // Names are decoded as UTF-8, which matters for a row such as "Tamaño de Factura": saved in
    // another encoding, the name would no longer match.
    QString operator()(const char* nombre) const { return dao.getVariable(QString::fromUtf8(nombre)); }
    bool uno(const char* n) const { return FormaValor::EsUno((*this)(n)); }
    bool aplica(const char* n) const { return FormaValor::EsAplica((*this)(n)); }
    bool salvoCero(const char* n) const { return FormaValor::SalvoCero((*this)(n)); }
    // Some fields of the state hold a switch as text; these exact spellings are what their readers
    // have to compare with.
    static QString comoTexto(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
    // The fallback replaces only an empty text. A row holding a single space counts as filled in
    // and is returned as it is.
    QString textoO(const char* n, const char* siVacio) const {
        const QString v = (*this)(n);
        return v.isEmpty() ? QString::fromUtf8(siVacio) : v;
    }
    // DESCRIPCION continued by VR; a VR of "0" adds nothing.
    QString pie(const char* n) const {
        const QString nombre = QString::fromUtf8(n);
        // The comparison is with the exact text "0": "Gracias" with VR "0" stays "Gracias", while
        // a VR of "00" would be appended. No space is put between the two halves, so any needed
        // must be in the row.
        const QString vr = dao.getValor(nombre);
        return dao.getVariable(nombre) + (vr == QStringLiteral("0") ? QString() : vr);
    }
};

// A window "start**end"; both parts must read as hours, or the window is empty (00:00:00 to
// 00:00:00), so a mistyped row never stops the rest of the block from loading.
void Ventana(const QString& texto, QString& inicio, QString& fin) {
    // "18:00**20:00" gives two parts. A text without the separator gives one and "a**b**c" gives
    // three, and both end as the empty window.
    const QStringList partes = texto.split(QStringLiteral("**"));
    // Set before any check, so each early return leaves both outputs defined instead of holding
    // the window of an earlier load.
    inicio = fin = QStringLiteral("00:00:00");
    if (partes.size() != 2) return;
    const QString a = NumerosTexto::HoraCompleta(partes[0]);
    const QString b = NumerosTexto::HoraCompleta(partes[1]);
    if (a.isEmpty() || b.isEmpty()) return;
    // Assigned only once both hours have been read, so a good start is never paired with a failed
    // end.
    inicio = a;
    fin = b;
}

// Fills the happy hour switch, discount and window. Today's weekday row is tried first, and the
// general rows serve only when that row gives no number. Needs FechaSistema already set in the
// state.
void HoraFeliz(DAO_XX0100& dao, EstadoCompartido& e) {
    // The switch is read apart from the discount and window, which are loaded even when it is off;
    // users of those values must check it too.
    e.HoraFelizHabilitada = dao.EsVisible(QStringLiteral("Hora Feliz Aplica A"));
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    // An invalid date has day 0, which the formula alone would turn into 1, a Sunday; hence the
    // separate 0.
    const int dia = e.FechaSistema.isValid() ? e.FechaSistema.dayOfWeek() % 7 + 1 : 0;  // Sunday = 1
    const QString nombreDia = QStringLiteral("Hora Feliz Dia %1").arg(dia);
    double descuento = 0;
    // A discount that reads as a number is what makes the weekday row count, and 0 is enough: it
    // gives that day no discount rather than the general one.
    if (dia > 0 && NumerosTexto::LeerNumero(dao.getValor(nombreDia), &descuento)) {
        // The weekday's own row rules whatever the general values say.
        e.HoraFelizDescuento = descuento;
        // If this row's window does not read, the day gets the empty window; the general range is
        // not tried, because the method returns here.
        Ventana(dao.getVariable(nombreDia), e.HoraFelizInicio, e.HoraFelizFin);
        return;
    }
    // The failure branch gives a literal 0, so nothing left in descuento by the weekday attempt
    // can leak into the general discount.
    e.HoraFelizDescuento = NumerosTexto::LeerNumero(dao.getVariable(QStringLiteral("Hora Feliz Descuento")), &descuento)
                               ? descuento
                               : 0;
    const QString rango = dao.getVariable(QStringLiteral("Hora Feliz Rango"));
    Ventana(rango, e.HoraFelizInicio, e.HoraFelizFin);
}

// The largest quantity and amount a box accepts; a missing, mistyped or non-positive row keeps
// the defaults (99.999 units, $ 99.999.999.999: a scanned 12- or 13-digit bar code is beyond it).
void LimitesDeCaptura(const Lector& v, EstadoCompartido& e) {
    // A freshly built state supplies the defaults, so the two figures are kept in one place, its
    // declaration.
    const EstadoCompartido porDefecto;
    double cantidad = 0, valor = 0;
    Moneda maximo;
    // The test above zero already rejects NaN, and isfinite rejects infinity, which would amount
    // to no limit at all.
    e.CantidadMaxima = NumerosTexto::LeerNumero(v("Cantidad Maxima"), &cantidad) && cantidad > 0 && std::isfinite(cantidad)
                           ? cantidad
                           : porDefecto.CantidadMaxima;
    // The order of the conditions matters: maximo is compared only after DesdeDouble has accepted
    // the number and filled it.
    e.ValorMaximo = NumerosTexto::LeerNumero(v("Valor Maximo"), &valor) && Moneda::DesdeDouble(valor, &maximo) && maximo > Moneda()
                        ? maximo
                        : porDefecto.ValorMaximo;
}

} // namespace

// Loads the block row by row into the shared state. Regimen and FechaSistema must be there
// beforehand, because the document names and the happy hour depend on them. Most lines are
// independent of one another, but the capture limits must precede the delivery charge and the four
// digit counts must precede their sum.
void DAO_XX0100::VariablesEntorno2() {
    const LecturaVigilada::Ajena ajustes(LecturaVigilada::LecturaAjena::AjusteGuardado);
    // A named local, declared ahead of the first read, so it lasts until the method returns and
    // covers the reads made by the helpers as well.
    const LecturaDeUnaVez deUnaVez(*this);
    // Must stay a reference: with a plain auto the whole block would be loaded into a copy and
    // lost.
    auto& e = Estado();
    const Lector v{*this};
    // Exact, case-sensitive comparison. Any other regime text, empty included, selects the "Boleto
    // Fiscal" names below.
    const bool comun = e.Regimen == QStringLiteral("Comun");

    e.PreguntarCopiaFactura = v.uno("Preguntar Copia Factura");
    // A row that gives no integer means one copy; the stored number is not limited to a range
    // here.
    e.NumeroCopiasFacturas = NumerosTexto::EnteroOPorDefecto(v("Numero Copias Facturas"), 1);
    e.ModoImpresionComanda = v("Imprimir Comanda");
    e.ImprimirComandaMostrador = v.uno("Imprimir Comanda Mostrador");
    e.ImprimirFacturaEn = v("Imprimir Factura En");
    e.MarcaImpresora = v("Marca Impresora");
    e.ImprimirRemisionEn = v("Imprimir Remision En");
    e.ImprimirComandaEn = v("Imprimir Comanda En");
    e.AbrirCajonPorPagoEfectivo = v.uno("Abrir Cajon Por Pago Efectivo");
    e.ClaveAdicional = v.uno("Clave Adicional");
    e.ImprimirReciboDePago = Lector::comoTexto(v.uno("Imprimir Recibo de Pago"));
    e.AsignarClienteTodasCuentas = v.uno("Asignar Cliente Todas Cuentas");
    e.DatoFacturaClienteNombre = v.aplica("Dato Factura Cliente Nombre");
    e.DatoFacturaClienteDireccion = v.aplica("Dato Factura Cliente Direccion");
    e.DatoFacturaClienteTelefono = v.aplica("Dato Factura Cliente Telefono");
    e.DatoFacturaClienteCedula = v.aplica("Dato Factura Cliente Cedula");
    e.DatoFacturaEmpleadoNombre = v.aplica("Dato Factura Empleado Nombre");
    e.DatoFacturaEmpleadoDireccion = v.aplica("Dato Factura Empleado Direccion");
    e.DatoFacturaEmpleadoTelefono = v.aplica("Dato Factura Empleado Telefono");
    e.DatoFacturaEmpleadoCedula = v.aplica("Dato Factura Empleado Cedula");
    e.NumeroMesaFactura = v.uno("Numero Mesa Factura");
    e.TamanoDeFactura = v("Tamaño de Factura");
    e.NombreFacturaNoCerrada = v("Nombre factura no cerrada");
    // The regime only chooses the default name. A name written in the row wins under either
    // regime.
    if (e.NombreFacturaNoCerrada.isEmpty())
        e.NombreFacturaNoCerrada = comun ? QStringLiteral("Pre Factura") : QStringLiteral("Pre Boleto Fiscal");
    e.NombreFacturaCerrada = v("Nombre factura cerrada");
    if (e.NombreFacturaCerrada.isEmpty())
        e.NombreFacturaCerrada = comun ? QStringLiteral("Factura") : QStringLiteral("Boleto Fiscal");
    e.TituloDelVendedor = v.textoO("Titulo del Vendedor", "Mesero");
    e.PorcentajeServicio = NumerosTexto::EnteroOPorDefecto(v("Servicio"), 0);
    e.RegistroDeComandas = v("Registro de Comandas");
    e.AgruparProductosComanda = Lector::comoTexto(v.salvoCero("Agrupar productos comanda"));
    e.CobroPropina = v("Propina");
    e.OpcionPropina5y10 = v.uno("Opcion Propina 5% y 10%");
    e.PropinaAntesImprimir = Lector::comoTexto(v.uno("Propina Antes Imprimir"));
    e.PropinaMostrador = Lector::comoTexto(v.uno("Propina Mostrador"));
    e.RedondearValores = v.salvoCero("Redondear Valores");
    e.ImprimirConsolidadoCierre = v.uno("Imprimir Consolidado Cierre");
    e.ImprimirConsolidadoCierreProductos = v.uno("Imprimir Consolidado Cierre Productos");
    e.ImprimirConsolidadoCierreCategorias = v.uno("Imprimir Consolidado Cierre Categorias");
    e.ImprimirConsolidadoCierreCategoriasDescuentos = v.uno("Imprimir Consolidado Cierre Categorias Descuentos");
    e.ImprimirConsolidadoCierreCategoriasImpuestos = v.uno("Imprimir Consolidado Cierre Categorias Impuestos");
    e.ImprimirConsolidadoCierreNegocio = v.uno("Imprimir Consolidado Cierre Negocio");
    e.ImprimirConsolidadoCierreNegocioDescuentos = v.uno("Imprimir Consolidado Cierre Negocio Descuentos");
    e.ImprimirConsolidadoCierreNegocioImpuestos = v.uno("Imprimir Consolidado Cierre Negocio Impuestos");
    e.ImprimirConsolidadoComprasProveedores = v.uno("Imprimir Consolidado Compras Proveedores");
    e.ImprimirConsolidadoCierreCompras = v.uno("Imprimir Consolidado Cierre Compras");
    e.ImprimirConsolidadoCierreTerceros = v.uno("Imprimir Consolidado Cierre Terceros");
    e.ImprimirConsolidadoCierreMedios = v.uno("Imprimir Consolidado Cierre Medios");
    e.ImprimirConsolidadoCierreTraslados = v.uno("Imprimir Consolidado Cierre Traslados");
    e.ImprimirConsolidadoCierreMesa = v.uno("Imprimir Consolidado Cierre Mesa");
    e.ImprimirCuadreCaja = v.uno("Imprimir Cuadre Caja");
    e.ImprimirRelacionFacturas = v.uno("Imprimir Relacion Facturas");
    e.ImprimirVentaAcompanamientos = v.uno("Imprimir Venta Acompanamientos");
    e.ImprimirVentasLinea = v.uno("Imprimir Ventas Linea");
    e.AgrupaVentasLinea = v.uno("Agrupa Ventas Linea");
    e.AgrupacionReporteFacturasMesa = v.uno("Agrupacion Reporte Facturas Mesa");
    e.LiquidarComisionCierre = v.uno("Liquidar Comision Cierre");
    e.JustificacionReversiones = v.uno("Justificacion Reversiones");
    e.CierreParcial = v.uno("Cierre Parcial");
    e.RegistroCompletoInventario = v.uno("Registro Completo Inventario");
    e.ManejoInventarioSinPresentaciones = v.uno("Manejo Inventario Sin Presentaciones");
    e.NoComandaInventarioNegativo = v.uno("No Comanda Inventario Negativo");
    e.ActualizarSaldoEntrega = v.aplica("Actualizar Saldo Entrega");
    // Fills four fields of the state at once, so no happy hour row is read directly in this
    // method.
    HoraFeliz(*this, e);
    // The two footers go through pie, which joins both columns of the row; the two headers take
    // only the row's main text.
    e.PieDeFactura = v.pie("Pie de Factura");
    e.EncabezadoDeFactura = v("Encabezado de Factura");
    e.PieDePreFactura = v.pie("Pie de PreFactura");
    e.EncabezadoDePreFactura = v("Encabezado de PreFactura");
    e.ImprimieLeyendaPropinaCuentaNoCerrada = v.uno("Imprimie Leyenda Propina Cuenta No Cerrada");
    e.ImprimieLeyendaPropinaCuenta = v.uno("Imprimie Leyenda Propina Cuenta");
    e.ImprimieEspacioClienteCuentaNoCerrada = v.uno("Imprimie Espacio Cliente Cuenta No Cerrada");
    e.ImprimieEspacioClienteCuenta = v.uno("Imprimie Espacio Cliente Cuenta");
    e.HoraFactura = v.uno("Hora Factura");
    e.PermanenciaFactura = v.uno("Permanencia Factura");
    e.PersonasFactura = v.uno("Personas Factura");
    e.NombreMeseroFactura = v.uno("Nombre Mesero Factura");
    e.ImprimirCopiaComandaRespaldo = v.uno("Imprimir Copia Comanda Respaldo");
    // The switch and the percent come from separate rows, so either can be set without the other.
    e.DescuentoPermanente = v.aplica("Descuento");
    // A missing or mistyped percent means no permanent discount rather than a failed load.
    double valorDescuento = 0;
    // The state outlives this call, so on failure the field is cleared explicitly; otherwise a
    // reload could keep an earlier percent.
    if (!NumerosTexto::LeerNumero(v("Valor Descuento"), &valorDescuento) || !Moneda::DesdeDouble(valorDescuento, &e.ValorDescuento))
        e.ValorDescuento = Moneda();
    e.PreferenciasAutomaticas = v.uno("Preferencias automaticas");
    e.ValeAnulacionComandas = v.uno("Vale Anulacion Comandas");
    e.DespacharComandasSinValidacion = v.uno("Despachar Comandas Sin Validacion");
    e.AsignarVentasAEmpleado = v.uno("Asignar Ventas A Empleado");
    e.AsignaVentaMostrador = v.uno("Asigna Venta Mostrador");
    e.NumeroPersonasComanda = v.salvoCero("Numero Personas Comanda");
    e.FacturacionDecimales = v.uno("Facturacion Decimales");
    e.ComandaCodigos = v.uno("Comanda Codigos");
    e.NumeroDeComandas = NumerosTexto::EnteroOPorDefecto(v("Numero De Comandas"), 0);
    e.ResaltarTotalCuenta = v.uno("ResaltarTotal Cuenta");
    e.PresentacionProductosCuenta = v("Presentacion Productos Cuenta");
    e.AgruparProductosCuenta = v.aplica("Agrupar Productos Cuenta");
    e.ImprimirTurno = v.uno("Imprimir Turno");
    e.FacturacionLocalizador = v.uno("Facturacion Localizador");
    // Not read from rows here: the list comes from the source given to InstalarListaImpresoras,
    // and is empty until one is installed.
    e.ImpresorasArea = ListaImpresorasArea();
    e.ComandaTablet = v.uno("Comanda Tablet");
    e.ComandaMesaVariable = v.uno("Comanda Mesa Variable");
    e.MedioPagoPreCuenta = v.uno("Medio Pago PreCuenta");
    // Has to run before the delivery charge is checked, since ValorMaximo is its upper bound.
    LimitesDeCaptura(v, e);
    // A charge the boxes would refuse (negative, beyond the bound, no number) is a mistyped row:
    // the default charge, never a wrapped amount.
    double domicilio = 0;
    Moneda cargo;
    // Zero and ValorMaximo itself are both accepted. A row of "-500" reads as a number but fails
    // the lower bound, so the charge becomes 3000, while "0" stays a free delivery.
    const bool domicilioValido = NumerosTexto::LeerNumero(v("Valor Domicilio"), &domicilio) &&
                                 Moneda::DesdeDouble(domicilio, &cargo) && cargo >= Moneda() && cargo <= e.ValorMaximo;
    e.ValorDomicilio = domicilioValido ? cargo : Moneda(3000);
    e.ConceptoDomicilio = v.textoO("Concepto Domicilio", "Domicilio");
    e.DigitosGrupoInv = NumerosTexto::EnteroOPorDefecto(v("Digitos Grupo Inv"), 1);
    e.DigitosSubGrupoInv = NumerosTexto::EnteroOPorDefecto(v("Digitos SubGrupo Inv"), 1);
    e.DigitosCategoriaInv = NumerosTexto::EnteroOPorDefecto(v("Digitos Categoria Inv"), 1);
    e.DigitosSubCategoriaInv = NumerosTexto::EnteroOPorDefecto(v("Digitos SubCategoria Inv"), 1);
    e.DigitosCodigoInv = NumerosTexto::EnteroOPorDefecto(v("Digitos Codigo Inv"), 4);
    // Width of the four levels ahead of the product's own number; DigitosCodigoInv is left out.
    // With no rows it is 1 + 1 + 1 + 1 = 4, and a group of two digits makes it 5.
    e.DigitosPrefijoInv = e.DigitosGrupoInv + e.DigitosSubGrupoInv + e.DigitosCategoriaInv + e.DigitosSubCategoriaInv;
    // Has at least one entry, because the getter supplies its own concepts when no rows exist.
    e.ConceptosCortesias = getConceptosCortesias();
    e.NumeracionServer = v.uno("Numeracion Server");
    e.NumeracionCuentasAbiertas = v.salvoCero("Numeracion Cuentas Abiertas");
    e.ImprimirNotificacionesCompras = v.uno("Imprimir Notificaciones Compras");
    e.ImprimirNotificacionesEgresos = v.uno("Imprimir Notificaciones Egresos");
    e.ImprimirNotificacionesCxPg = v.uno("Imprimir Notificaciones CxPg");
    e.ImprimirNotificacionesCreditos = v.uno("Imprimir Notificaciones Creditos");
    e.EmailCorreccionComandas = v.uno("Email Correccion Comandas");
    e.EmailEntregaDeCaja = v.uno("Email Entrega de Caja");
    e.EmailReversionFacturas = v.uno("Email Reversion Facturas");
}
