// The second configuration block: printing, tips, closings, inventory, the limits of the
// input boxes and the other switches of the configuration screen.
#pragma once
#include "Moneda.h"
#include "RegistrosConfiguracion.h"

#include <QString>
#include <QStringList>
#include <vector>

struct ConfiguracionSegunda {
    // Second configuration block: before the first load every switch is off, every number 0
    // and every text and list empty. Four switches are kept as the text "True" or "False".
    bool PreguntarCopiaFactura = false;
    int NumeroCopiasFacturas = 0;
    QString ModoImpresionComanda;
    bool ImprimirComandaMostrador = false;
    QString ImprimirFacturaEn, MarcaImpresora, ImprimirRemisionEn, ImprimirComandaEn;
    bool AbrirCajonPorPagoEfectivo = false, ClaveAdicional = false;
    QString ImprimirReciboDePago;
    bool AsignarClienteTodasCuentas = false;
    bool DatoFacturaClienteNombre = false, DatoFacturaClienteDireccion = false, DatoFacturaClienteTelefono = false,
         DatoFacturaClienteCedula = false;
    bool DatoFacturaEmpleadoNombre = false, DatoFacturaEmpleadoDireccion = false, DatoFacturaEmpleadoTelefono = false,
         DatoFacturaEmpleadoCedula = false;
    bool NumeroMesaFactura = false;
    QString TamanoDeFactura;
    QString NombreFacturaNoCerrada, NombreFacturaCerrada, TituloDelVendedor;
    int PorcentajeServicio = 0;
    QString RegistroDeComandas;
    QString AgruparProductosComanda;
    QString CobroPropina;
    bool OpcionPropina5y10 = false;
    QString PropinaAntesImprimir, PropinaMostrador;
    bool RedondearValores = false;
    bool ImprimirConsolidadoCierre = false;
    bool ImprimirConsolidadoCierreProductos = false, ImprimirConsolidadoCierreCategorias = false,
         ImprimirConsolidadoCierreCategoriasDescuentos = false, ImprimirConsolidadoCierreCategoriasImpuestos = false,
         ImprimirConsolidadoCierreNegocio = false, ImprimirConsolidadoCierreNegocioDescuentos = false,
         ImprimirConsolidadoCierreNegocioImpuestos = false, ImprimirConsolidadoComprasProveedores = false,
         ImprimirConsolidadoCierreCompras = false, ImprimirConsolidadoCierreTerceros = false,
         ImprimirConsolidadoCierreMedios = false, ImprimirConsolidadoCierreTraslados = false,
         ImprimirConsolidadoCierreMesa = false;
    bool ImprimirCuadreCaja = false, ImprimirRelacionFacturas = false, ImprimirVentaAcompanamientos = false,
         ImprimirVentasLinea = false, AgrupaVentasLinea = false, AgrupacionReporteFacturasMesa = false;
    bool LiquidarComisionCierre = false, JustificacionReversiones = false, CierreParcial = false;
    bool RegistroCompletoInventario = false, ManejoInventarioSinPresentaciones = false,
         NoComandaInventarioNegativo = false;
    bool ActualizarSaldoEntrega = false;
    bool HoraFelizHabilitada = false;
    double HoraFelizDescuento = 0;
    QString HoraFelizInicio, HoraFelizFin;  // "HH:MM:SS"; an end before the start runs past midnight
    QString PieDeFactura, EncabezadoDeFactura, PieDePreFactura, EncabezadoDePreFactura;
    bool ImprimieLeyendaPropinaCuentaNoCerrada = false, ImprimieLeyendaPropinaCuenta = false,
         ImprimieEspacioClienteCuentaNoCerrada = false, ImprimieEspacioClienteCuenta = false;
    bool HoraFactura = false, PermanenciaFactura = false, PersonasFactura = false, NombreMeseroFactura = false;
    bool ImprimirCopiaComandaRespaldo = false;
    bool DescuentoPermanente = false;
    Moneda ValorDescuento;  // a percentage, exactly as typed: 12,5 is 12,5 %
    bool PreferenciasAutomaticas = false, ValeAnulacionComandas = false, DespacharComandasSinValidacion = false;
    bool AsignarVentasAEmpleado = false, AsignaVentaMostrador = false, NumeroPersonasComanda = false;
    bool FacturacionDecimales = false, ComandaCodigos = false;
    int NumeroDeComandas = 0;
    bool ResaltarTotalCuenta = false;
    QString PresentacionProductosCuenta;
    bool AgruparProductosCuenta = false, ImprimirTurno = false, FacturacionLocalizador = false;
    std::vector<RegImpresoraArea> ImpresorasArea;
    bool ComandaTablet = false, ComandaMesaVariable = false, MedioPagoPreCuenta = false;
    Moneda ValorDomicilio;
    QString ConceptoDomicilio;
    // The largest quantity and amount (price, payment, tip, delivery charge) a box accepts. Unlike
    // the other numbers they are never 0: these defaults hold until a row changes them.
    double CantidadMaxima = 99999;
    Moneda ValorMaximo = Moneda(99999999999LL);
    int DigitosGrupoInv = 0, DigitosSubGrupoInv = 0, DigitosCategoriaInv = 0, DigitosSubCategoriaInv = 0;
    int DigitosCodigoInv = 0;
    int DigitosPrefijoInv = 0;
    QStringList ConceptosCortesias;
    bool NumeracionServer = false, NumeracionCuentasAbiertas = false;
    bool ImprimirNotificacionesCompras = false, ImprimirNotificacionesEgresos = false,
         ImprimirNotificacionesCxPg = false, ImprimirNotificacionesCreditos = false;
    bool EmailCorreccionComandas = false, EmailEntregaDeCaja = false, EmailReversionFacturas = false;
};

// The second configuration block of the station (part of Estado()).
ConfiguracionSegunda& SegundaConfiguracion();
