#include "Servicios.h"

#include <memory>
#include "ImpresoraChequeEstacion.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleMsg.h"
#include "base/FuentesListas.h"
#include "base/LimiteErrores.h"
#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"
#include "controls/EsperaCierre.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "catalog/ListasCatalogoProductos.h"
#include "catalog/RegistroCorrecciones.h"
#include "accounting/FrmRMes.h"
#include "chart/FrmArbol.h"
#include "chart/FrmBancos.h"
#include "chart/FrmComprobante.h"
#include "chart/FrmTesoreria.h"
#include "accountingpanels/PanelesContables.h"
#include "session/DerechosPantalla.h"
#include "settings/DialogConfiguracion.h"
#include "link/dlgActualizacionServidor.h"
#include "catalog/ServiciosInventario.h"
#include "catalog/pantallas/dlgCostoEstimado.h"
#include "catalog/pantallas/DialogAdInvt.h"
#include "catalog/pantallas/FrmAcPesMed.h"
#include "catalog/pantallas/FrmMInventarios.h"
#include "catalog/pantallas/FrmVerInvt.h"
#include "products/pantallas/DialogCategoriasInsumos.h"
#include "catalog/pantallas/FrmIInv.h"
#include "catalog/pantallas/DialogDtllMovInsumo.h"
#include "catalog/pantallas/DialogInconsistenciasInventario.h"
#include "catalog/pantallas/DialogKardex.h"
#include "catalog/pantallas/DialogRemision.h"
#include "catalog/pantallas/FuenteRemisiones.h"
#include "catalog/pantallas/frmHistoricoRemisiones.h"
#include "history/HistoriaInventarioRvent.h"
#include "history/pantallas/FrmRVentas.h"
#include "history/pantallas/frmTiemposServicio.h"
#include "history/DAO_Rvent.h"
#include "history/HistorialUnidadesRvent.h"
#include "history/pantallas/DialogRventas.h"
#include "statistics/DialogUnidadesVendidas.h"
#include "statistics/FrmEVentas.h"
#include "link/PantallasEnlace.h"
#include "orders/DAO_Comandas.h"
#include "orders/DAO_Correcciones.h"
#include "printing/ImpresionComandasImpl.h"
#include "orders/monitor/DialogCortesias.h"
#include "invoices/pantallas/DialogHistoricoFacturas.h"
#include "payments/pantallas/frmRPrePago.h"
#include "reservations/pantallas/FrmReservas.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/DialogConfigMesas.h"
#include "orders/pantallas/DialogAcompanamientos.h"
#include "orders/pantallas/frmBloquearAdicionales.h"
#include "orders/pantallas/FrmCorr.h"
#include "payments/pantallas/frmCreditos.h"
#include "parties/pantallas/DialogCxPProveedores.h"
#include "parties/pantallas/FrmInfoTerceros.h"
#include "products/frmAdProductoMercado.h"
#include "products/frmBloquearProductos.h"
#include "pos/ComandasPendientes.h"
#include "products/pantallas/DialogAdProducto.h"
#include "products/pantallas/frmClasificaAB.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "session/Dao_Pw.h"
#include "staff/pantallas/DialogAsistIndividual.h"
#include "staff/pantallas/FrmPasist.h"
#include "session/FrmAcceso.h"
#include "session/FrmClave.h"
#include "session/frmConfigAccesos.h"
#include "staff/metas/PantallasMetas.h"
#include "session/RegistroPantallas.h"
#include "barcodepos/frmPedidoCodigoBarras.h"
#include "autoaccounting/AccionesAutomaticas.h"
#include "autoaccounting/ContabilidadCaja.h"
#include "cashoffice/CierreCompleto.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "products/DialogProduccion.h"
#include "products/FrmRz.h"
#include "purchases/pantallas/DialogCyG.h"
#include "session/clsUsuario.h"
#include "staff/DAO_Program.h"
#include "purchases/pantallas/DialogEgresos.h"
#include "purchases/pantallas/FrmCyG.h"
#include "purchases/pantallas/dlgCuentaPersonal.h"
#include "purchases/pantallas/dlgHistoricoCxPg.h"
#include "purchases/pantallas/frmComprasProveedor.h"
#include "salesreports/DialogCostosyUtilidades.h"
#include "salesreports/DialogRendimientoMeseros.h"
#include "salesreports/FrmConsumo.h"
#include "parties/pantallas/FrmCProvee.h"
#include "parties/pantallas/FrmRCxP.h"
#include "parties/pantallas/frmProveedores.h"

Frmmesero::Servicios ServiciosInicio() {
    Frmmesero::Servicios s;
    s.registrarAsistencia = [] {
        const QString bienvenida = DAO_Program().setIngreso(UsuarioSesion().Nombre());
        if (!bienvenida.isEmpty())
            ModuleMsg::MsgCaja(bienvenida, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, QStringLiteral("Bienvenida!"));
    };
    s.totalVentas = [] { return DAO_Comandas().totalVentas().aDouble(); };
    s.cantidadProductos = [] { return DAO_Productos().cantidadProductosRegistrados(); };
    return s;
}

void CargarCatalogo() {
    InstalarListasCatalogo(std::make_shared<ListasCatalogoProductos>());
    // Catalogue changes leave their rows in the order data's audit log.
    InstalarRegistroCorrecciones(std::make_shared<DAO_Correcciones>());
    // Stock reads counts, period quantities and purchase costs from the results history.
    InstalarHistoriaInventario(std::make_shared<HistoriaInventarioRvent>());
    CargarProductosVenta(ConexionBD());
    // The zones of the table map, read once per run.
    ZonasCargadas() = DAO_Zonas().ListaZonas();
}

void RegistrarPantallas() {
    // Built apart and then taken whole, so that one caption registered twice here is refused
    // while a second call (a new session of the program's tests) replaces the first.
    RegistroPantallas r;
    r.Registrar(QStringLiteral("Cambio de Contraseña"), [] { return new FrmClave(true); });
    r.Registrar(QStringLiteral("Configurar Accesos"), [] { return new frmConfigAccesos; }, &frmConfigAccesos::PuedeAbrir);
    r.Registrar(QStringLiteral("Acceso"), [] { return new FrmAcceso; }, &FrmAcceso::PuedeAbrir);
    // The ledger's screens, under the captions of the accounting screen's menu.
    const auto contabilidad = &DerechosPantalla::ExigirContabilidad;
    r.Registrar(QStringLiteral("Comprobante Diario"), [] { return new FrmComprobante; }, contabilidad);
    r.Registrar(QStringLiteral("Giro de cheques"), [] { return new FrmTesoreria; }, contabilidad);
    r.Registrar(QStringLiteral("Crear una Cuenta"), [] { return new FrmArbol; }, contabilidad);
    r.Registrar(QStringLiteral("Consulta Bancos"), [] { return new FrmBancos; }, contabilidad);
    r.Registrar(QStringLiteral("Consultar Costos"), [] { return new dlgCostoEstimado; }, &dlgCostoEstimado::PuedeAbrir);
    // Stock screens: kardex, movements, inconsistencies, remissions and their history; the
    // remission workbook reads its lines from today's movements.
    r.Registrar(QStringLiteral("Kardex"), [] { return new DialogKardex; }, &DialogKardex::PuedeAbrir);
    r.Registrar(QStringLiteral("Consultar Movimientos"), [] { return new DialogDtllMovInsumo; }, &DialogDtllMovInsumo::PuedeAbrir);
    r.Registrar(QStringLiteral("Consultar Remisiones"), [] { return new frmHistoricoRemisiones; }, &frmHistoricoRemisiones::PuedeAbrir);
    r.Registrar(QStringLiteral("Remisiones"), [] { return new DialogRemision; }, &DialogRemision::PuedeAbrir);
    r.Registrar(QStringLiteral("Inconsistencias de Inventario"), [] { return new DialogInconsistenciasInventario; },
                &DialogInconsistenciasInventario::PuedeAbrir);
    ModuleExcel::InstalarFuenteDocumentos(std::make_shared<FuenteRemisiones>());
    r.Registrar(QStringLiteral("Recetas"), [] { return new FrmRz; }, &FrmRz::PuedeAbrir);
    r.Registrar(QStringLiteral("Registrar Produccion"), [] { return new DialogProduccion; }, &DialogProduccion::PuedeAbrir);
    r.Registrar(QStringLiteral("Cortesias"), [] { return new DialogCortesias; }, &DialogCortesias::PuedeAbrir);
    r.Registrar(QStringLiteral("Historico de Facturas"), [] { return new DialogHistoricoFacturas; },
                &DialogHistoricoFacturas::PuedeAbrir);
    r.Registrar(QStringLiteral("Abono Pre-Pago"), [] { return new frmRPrePago; }, &frmRPrePago::PuedeAbrir);
    r.Registrar(QStringLiteral("Configuración"), [] { return new DialogConfiguracion; }, &DialogConfiguracion::PuedeAbrir);
    // "Actualizar Información" of the remote-connection tab runs the exchange with the server.
    DialogConfiguracion::InstalarActualizacionServidor([](QWidget* padre) {
        dlgActualizacionServidor d(padre);
        d.exec();
    });
    r.Registrar(QStringLiteral("Configuración de Mesas"), [] { return new DialogConfigMesas; }, &DialogConfigMesas::PuedeAbrir);
    // Staff goals, the day's productivity, the month's commissions and the stylists' performance.
    r.Registrar(QStringLiteral("Metas"), [] { return new FrmAsigMetas; }, &FrmAsigMetas::PuedeAbrir);
    r.Registrar(QStringLiteral("Resultados"), [] { return new FrmMetas; }, &FrmMetas::PuedeAbrir);
    r.Registrar(QStringLiteral("Comisiones"), [] { return new FrmComisMes; }, &FrmComisMes::PuedeAbrir);
    r.Registrar(QStringLiteral("Rendimiento Estilista"), [] { return new dlgRendimientoEstilista; }, &dlgRendimientoEstilista::PuedeAbrir);
    r.Registrar(QStringLiteral("Acompañamientos"), [] { return new DialogAcompanamientos; }, &DialogAcompanamientos::PuedeAbrir);
    r.Registrar(QStringLiteral("Información Clientes"), [] { return new FrmInfoClientes; }, &FrmInfoClientes::PuedeAbrir);
    r.Registrar(QStringLiteral("Información Proveedores"), [] { return new FrmInfoProveedores; }, &FrmInfoProveedores::PuedeAbrir);
    r.Registrar(QStringLiteral("Cuenta Proveedores"), [] { return new DialogCxPProveedores; }, &DialogCxPProveedores::PuedeAbrir);
    r.Registrar(QStringLiteral("Borrar"), [] { return new FrmCorr; }, &FrmCorr::PuedeAbrir);
    r.Registrar(QStringLiteral("Ventas a Credito"), [] { return new frmCreditos; }, &frmCreditos::PuedeAbrir);
    r.Registrar(QStringLiteral("Bloquear Acompañamientos"), [] { return new frmBloquearAdicionales; }, &frmBloquearAdicionales::PuedeAbrir);
    r.Registrar(QStringLiteral("Crear, Modificar o Eliminar un Producto"), [] { return new DialogAdProducto; }, &DialogAdProducto::PuedeAbrir);
    r.Registrar(QStringLiteral("Clasificacion Alimentos y Bebidas"), [] { return new frmClasificaAB; }, &frmClasificaAB::PuedeAbrir);
    r.Registrar(QStringLiteral("Bloquear Productos"), [] { return new frmBloquearProductos; }, &frmBloquearProductos::PuedeAbrir);
    // Selling is the bar-code screen with "Comanda Codigos" on, the counter and table screen
    // otherwise; either needs the orders right.
    r.Registrar(QStringLiteral("Punto de Venta"), []() -> QWidget* {
        if (SegundaConfiguracion().ComandaCodigos) return new frmPedidoCodigoBarras;
        return new frmPedidoMostrador;
    }, &frmPedidoMostrador::PuedeAbrir);
    // The cash office: modeless from the menu, modal from the "Caja" button of both order screens.
    r.Registrar(QStringLiteral("Caja"), [] { return new FrmCaja; }, &FrmCaja::PuedeAbrir);
    frmPedidoMostrador::InstalarCaja(&FrmCaja::AbrirModal);
    frmPedidoCodigoBarras::InstalarCaja(&FrmCaja::AbrirModal);
    // The day closing with every writer in its step; its documents go to the printers only once
    // it is stored, and a printer that refused one is told.
    FrmCaja::InstalarCierre([](bool parcial, Moneda saldoCuadreHistorico, std::function<void(int)> progreso) {
        ResultadoCierre r = CerrarDia(parcial, std::move(progreso), saldoCuadreHistorico);
        if (r.ok && !EnviarDocumentosCierre(r))
            ModuleMsg::MsgCaja(QStringLiteral("Algunos documentos del cierre no se pudieron imprimir"), IconoMensaje::Advertencia,
                               BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return r;
    });
    // A product the bar-code screen does not know is registered on the spot.
    frmPedidoCodigoBarras::InstalarEditorProducto(&frmAdProductoMercado::Registrar);
    // Purchases and expenses: the supplier invoice entry with its cash transfers.
    r.Registrar(QStringLiteral("Compras y Gastos"), [] { return new DialogCyG; }, &DialogCyG::PuedeAbrir);
    // Its "Traslados" button opens the quick entry.
    DialogCyG::InstalarEntradaRapida(&FrmCyG::AbrirModal);
    // Expense concepts, the account screens of a third party and purchases by supplier (whose
    // second tab opens the supplier and item lookup).
    r.Registrar(QStringLiteral("Registro y Modificacion de Egresos"), [] { return new DialogEgresos; }, &DialogEgresos::PuedeAbrir);
    r.Registrar(QStringLiteral("Consultar Cuenta Personal"), [] { return new dlgCuentaPersonal; });
    r.Registrar(QStringLiteral("Historico Cuentas Cerradas"), [] { return new dlgHistoricoCxPg; }, &dlgHistoricoCxPg::PuedeAbrir);
    r.Registrar(QStringLiteral("Relación Insumo - Proveedor"), [] { return new frmComprasProveedor; }, &frmComprasProveedor::PuedeAbrir);
    // The accounts of third parties: the entry screen, the balances with their payment, and the
    // flat list of entries by state.
    r.Registrar(QStringLiteral("Registrar Cuenta"), [] { return new FrmRCxP; }, &FrmRCxP::PuedeAbrir);
    r.Registrar(QStringLiteral("Consultar Cuentas"), [] { return new FrmCProvee; }, &FrmCProvee::PuedeAbrir);
    r.Registrar(QStringLiteral("Manejo de Terceros"), [] { return new frmProveedores; }, &frmProveedores::PuedeAbrir);
    // Stock screens: movements of the day, balances and the ingredient editor (also shown
    // modally by the purchase entry, which finds it by this caption).
    r.Registrar(QStringLiteral("Trasladar Productos"), [] { return new FrmMInventarios; }, &FrmMInventarios::PuedeAbrir);
    r.Registrar(QStringLiteral("Consultar Saldos"), [] { return new FrmVerInvt; }, &FrmVerInvt::PuedeAbrir);
    r.Registrar(QStringLiteral("Crear, Modificar o Eliminar un Insumo"), [] { return new DialogAdInvt; }, &DialogAdInvt::PuedeAbrir);
    DialogAdInvt::ElegirCategoria() = [](QWidget* padre) {
        DialogCategoriasInsumos d(padre);
        d.exec();
        return std::pair<QString, QString>(d.Codigo(), d.Nombre());
    };
    DialogAdInvt::AbrirPesosMedidas() = [](QWidget* padre) {
        auto* w = new FrmAcPesMed(padre);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::WindowModal);
        w->show();
    };
    // The purchase entry registers a new item in the ingredient editor and reads the list again
    // when the editor closes.
    DialogCyG::InstalarEditorInsumos([](QWidget* padre) {
        if (!DialogAdInvt::PuedeAbrir()) return;
        auto* editor = new DialogAdInvt(padre);
        editor->setWindowFlag(Qt::Window);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->setWindowModality(Qt::ApplicationModal);
        editor->show();
        controles::EsperarCierre(editor);
    });
    FrmVerInvt::AbrirKardex() = [](QWidget*, const QString& codigo) {
        auto& registro = RegistroPantallas::Global();
        if (!registro.Abrir(QStringLiteral("Kardex")) || codigo.isEmpty()) return;
        if (auto* k = qobject_cast<DialogKardex*>(registro.Abierta(QStringLiteral("Kardex")))) k->MostrarInsumo(codigo);
    };
    // The physical count of an inventory list (the menu adds the rule of the first sale).
    r.Registrar(QStringLiteral("Registrar Saldo"), [] { return new FrmIInv; }, &FrmIInv::PuedeAbrir);
    RegistrarPantallasEnlace(r);
    // Reservations: registration, calendar and lists, one window at a time.
    r.Registrar(QStringLiteral("Reservas"), [] { return new FrmReservas; }, &FrmReservas::PuedeAbrir);
    // History reports: the closing summary of past days and the kitchen's service times.
    r.Registrar(QStringLiteral("Resumen Ventas"), [] { return new FrmRVentas; }, &FrmRVentas::PuedeAbrir);
    r.Registrar(QStringLiteral("Tiempos de Servicio"), [] { return new frmTiemposServicio; }, &frmTiemposServicio::PuedeAbrir);
    // Statistics of the results history: sales by month and the monthly movement of units.
    r.Registrar(QStringLiteral("Ventas"), [] { return new FrmEVentas; }, &FrmEVentas::PuedeAbrir);
    r.Registrar(QStringLiteral("Movimiento Mensual"), [] { return new DialogUnidadesVendidas; }, &DialogUnidadesVendidas::PuedeAbrir);
    // The month's sales per product with their taxes, beside the monthly movement of units.
    r.Registrar(QStringLiteral("Resumen Mensual de Ventas"), [] { return new DialogRventas; },
                [] { return DerechosPantalla::Exigir({"Movimiento Mensual Productos Valor"}); });
    // Automatic accounting: its actions on the accounting screen's menu bar, and the day voucher
    // a final closing books inside its own transaction (the working date is still the closed day).
    acciones_automaticas::Registrar();
    ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, FechaDeTrabajo().FechaSistema); };
    // Staff attendance: the scheduling screen, and every user's own month.
    r.Registrar(QStringLiteral("Asistencia"), [] { return new FrmPasist; }, &FrmPasist::PuedeAbrir);
    r.Registrar(QStringLiteral("Consultar Asistencia"), [] { return new DialogAsistIndividual; });
    // The panels the accounting screen shows: chart tree with new accounts, register and
    // movements of third parties, accounting lines from invoices, tax-return forms.
    panelescontables::RegistrarPanelesContables();
    RegistrarServiciosBase();
    // Sales reports of the closed days: cost and profit, waiter performance and ingredient
    // consumption (the stylists' performance of the salon mode has its own screen, above).
    r.Registrar(QStringLiteral("Costo de Venta"), [] { return new DialogCostosyUtilidades; }, &DialogCostosyUtilidades::PuedeAbrir);
    r.Registrar(QStringLiteral("Rendimiento Mesero"), [] { return new DialogRendimientoMeseros; }, &DialogRendimientoMeseros::PuedeAbrir);
    r.Registrar(QStringLiteral("Consumo"), [] { return new FrmConsumo; }, &FrmConsumo::PuedeAbrir);
    // The accounting screen, one instance, opened from the option "Contabilidad".
    r.Registrar(QStringLiteral("Contabilidad"), [] { return new FrmRMes; },
                &DerechosPantalla::ExigirContabilidad);
    RegistroPantallas::Global().Adoptar(std::move(r));
}

void RegistrarServiciosBase() {
    InstalarListasPersonas(ListasPersonasDePw());
    // The units sold per hour and bought per month that the list loaders show.
    InstalarHistorialUnidades(std::make_shared<HistorialUnidadesRvent>());
    // The month's sales per product that the monthly sales dialog lists.
    DialogRventas::InstalarFuenteResumen([](int mes, int anio) { return DAO_Rvent().ResumenVentas(mes, anio); });
    Catalogo::InstalarNombreUsuario([] { return UsuarioSesion().Nombre(); });
}

void OfrecerComandasPendientes() {
    LimiteErrores::Ejecutar(QStringLiteral("Inicio"), QStringLiteral("Comandas pendientes"),
                            [] { ComandasPendientes().OfrecerAlArrancar(); });
}

void RegistrarImpresion() {
    // Before the configuration load: it asks printing for the printer table of the areas.
    InstalarImpresion();
    // The treasury's cheques go to the station's current printer.
    InstalarImpresoraCheque(std::make_shared<ImpresoraChequeEstacion>());
}
