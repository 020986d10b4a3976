// The day closing as one transaction: every step writes through the one connection inside it,
// so a failure anywhere leaves the day exactly as it was.
#include "CierreDia.h"
#include "EscritoresCierre.h"

#include "base/DAO_Comunicaciones.h"
#include "base/DAO_XX0100.h"
#include "base/EstadoArranque.h"
#include "base/EstadoCompartido.h"
#include "base/LimiteErrores.h"
#include "base/ModuleUtilidades.h"
#include "base/RecuperacionEspacio.h"
#include "base/MonedaPorcentaje.h"
#include "base/SaldoCajaDia.h"
#include "base/UnidadDelDia.h"
#include "base/Reloj.h"
#include "base/SesionUsuarioBase.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/EstadosRegistro.h"
#include "base/LineasDelDia.h"
#include "base/ConceptosFila.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/ConsultasCatalogo.h"
#include "catalog/DAO_Costos.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "chart/CodigosCuenta.h"
#include "history/DAO_Rvent.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Acompanamientos.h"
#include "orders/DAO_Comandas.h"
#include "printing/Dispositivos.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "purchases/DAO_ComanCyG.h"
#include "platform/ErrorBD.h"
#include "platform/MotorSqlite.h"

#include <QSet>

#include <map>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <stdexcept>

namespace {

const QString kControl = conceptos::kRegistroControl;
const QString kAuditoriaCierre = QStringLiteral("Diferencia en Saldos al Cierre");
using medios::kEfectivo;
using conceptos::kVentas;
const QString kCompras = conceptos::kComprasGastos;
const QString kCuentaVentas = QStringLiteral("414015001");
const QString kCuentaCompras = QStringLiteral("620501001");
// Where the day voucher puts what its lines leave unbalanced.
constexpr long long kCuentaDiferencias = 236601001;

// The tax a bill's discounts took off its sale lines: each discounted line keeps its value as
// sold and carries base and tax scaled down alike, so its tax before the discount is its tax
// scaled back up. Whole pesos per invoice, as the invoice shows its taxes.
Moneda ImpuestoDeLosDescuentos(const std::vector<LineaDelDia>& lineas) {
    std::map<long long, Moneda> porFactura;
    for (const auto& l : lineas) {
        if (!l.facturada) continue;
        const Moneda valor = Moneda::DesdeVariant(l.valor), base = Moneda::DesdeVariant(l.bimp), impuesto = Moneda::DesdeVariant(l.impvr);
        const Moneda neto = base + impuesto;
        if (l.bimp.isNull() || impuesto <= Moneda() || neto <= Moneda() || valor <= neto) continue;
        porFactura[l.idFactura] += Proporcion(impuesto, valor, neto) - impuesto;
    }
    Moneda total;
    for (const auto& [factura, impuesto] : porFactura) total += impuesto.PesosPar();
    return total;
}

RegMovimientoRvent FilaRventCierre(const QString& concepto, const QString& nombre, double cantidad, Moneda valor,
                                   const QString& codigo, Moneda subtotal) {
    RegMovimientoRvent m;
    m.Concepto = concepto;
    m.NombreProducto = nombre;
    // The history keeps whole quantities (the server receives them so); nearbyint rounds
    // halves to even under the default rounding mode.
    m.Cantidad = static_cast<int>(std::nearbyint(cantidad));
    m.Valor = valor;
    m.SubTotal = subtotal;
    m.Codigo = codigo;
    return m;
}

// A device that keeps each document instead of printing it, while the device it will go to
// draws it ahead: after the commit it only has to be written or sent.
class DispositivoRetenido : public DispositivoImpresion {
public:
    DispositivoRetenido(QString nombre, std::vector<DocumentoCierre>& destino, const FabricaDispositivos& real)
        : nombre_(std::move(nombre)), destino_(destino), real_(real) {}
    bool Disponible() override { return true; }
    bool Enviar(const DocumentoImpreso& d) override {
        destino_.push_back({nombre_, d});
        if (auto dispositivo = real_ ? real_(nombre_) : DispositivoPredeterminado(nombre_))
            dispositivo->Anticipar(destino_.back().documento);
        return true;
    }

private:
    QString nombre_;
    std::vector<DocumentoCierre>& destino_;
    const FabricaDispositivos& real_;
};

// Puts the previous device factory back however the rendering ends.
class FabricaTemporal {
public:
    explicit FabricaTemporal(FabricaDispositivos nueva) : previa_(FabricaInstalada()) { InstalarFabricaDispositivos(std::move(nueva)); }
    ~FabricaTemporal() { InstalarFabricaDispositivos(previa_); }

private:
    FabricaDispositivos previa_;
};

class ErrorCierre : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the user reads when the database refused the closing: in Spanish, as every action says
// it, and whether the day is still open.
QString TextoFalloCierre(const plataforma::ErrorBD& e) {
    const QString texto = LimiteErrores::TextoFalloBD(e, QStringLiteral("FrmCaja"), QStringLiteral("Cierre"));
    // Unknown whether it was stored: the day may be closed already.
    if (plataforma::EsConfirmacionIncierta(e)) return texto;
    return texto + QStringLiteral("\n\nEl cierre no se hizo; el día sigue abierto.");
}

} // namespace

struct CierreDia::Listas {
    std::vector<RegMovimientoRvent> clasificacion;
    std::vector<RegImpuestoFactura> impuestos;
    std::vector<LineaDelDia> lineas;
    bool lineasLeidas = false;
};

const std::vector<LineaDelDia>& CierreDia::LineasDia() {
    if (!listas_->lineasLeidas) {
        listas_->lineas = LeerLineasDelDia(c_, fecha_);
        listas_->lineasLeidas = true;
    }
    return listas_->lineas;
}

bool EnviarDocumentosCierre(const ResultadoCierre& r) {
    bool todos = true;
    // The documents of one printer in a row go together, in their order: a station without
    // printers writes their files at the same time.
    for (size_t i = 0; i < r.documentos.size();) {
        const QString& impresora = r.documentos[i].impresora;
        std::vector<const DocumentoImpreso*> grupo;
        for (; i < r.documentos.size() && r.documentos[i].impresora == impresora; ++i) grupo.push_back(&r.documentos[i].documento);
        auto dispositivo = CrearDispositivo(impresora);
        if (!dispositivo || !dispositivo->Disponible() || !dispositivo->EnviarTodos(grupo)) todos = false;
    }
    // Documents of a station without printers were kept as files: the first time, say where.
    DocumentosPdf::Avisar(true, {});
    return todos;
}

CierreDia::CierreDia(clsConnAdmin& conexion)
    : c_(conexion), fecha_(Estado().FechaSistema), listas_(std::make_shared<Listas>()) {}

QStringList CierreDia::Pasos(bool parcial) {
    QStringList p = {QStringLiteral("Bloqueo"),          QStringLiteral("LimpiarBuzon"),        QStringLiteral("DocumentosIniciales"),
                     QStringLiteral("Comisiones"),
                     QStringLiteral("Mensajes"),         QStringLiteral("ListasVentas"),        QStringLiteral("ResumenesDia"),
                     QStringLiteral("CodigosVentas"),    QStringLiteral("CopiaConGen"),         QStringLiteral("SeccionVentas"),
                     QStringLiteral("PagosRecibidos"),   QStringLiteral("SeccionCompras"),      QStringLiteral("SeccionDescuentos"),
                     QStringLiteral("PagosProveedores"), QStringLiteral("TrasladosEfectivo"),   QStringLiteral("ConceptosEspecies"),
                     QStringLiteral("SaldoCaja"),        QStringLiteral("Personas"),            QStringLiteral("AreasCategorias"),
                     QStringLiteral("VaciarDia")};
    if (!parcial) p << QStringLiteral("Produccion") << QStringLiteral("Inventario");
    p << QStringLiteral("Mes") << QStringLiteral("CuentasPorPagar") << QStringLiteral("Clasificacion") << QStringLiteral("Costos")
      << QStringLiteral("Impuestos") << QStringLiteral("Buzon") << QStringLiteral("DocumentosFinales");
    if (!parcial) p << QStringLiteral("Consecutivo") << QStringLiteral("RventAlBuzon");
    p << QStringLiteral("ComprobanteCompras") << QStringLiteral("Confirmacion");
    return p;
}

ResultadoCierre CierreDia::Ejecutar(bool parcial, std::function<void(int)> progreso) {
    ResultadoCierre r;
    progreso_ = std::move(progreso);
    fecha_ = Estado().FechaSistema;
    flexMes_.clear();
    documentos_.clear();
    itemCierre_ = 0;
    impuestoDescuentos_ = Moneda();
    saldosCierreGuardados_ = false;
    *listas_ = {};
    // The closing's commit writes thousands of pages: copying them into the file is left to the
    // reclaim after it, so nobody waits for that.
    const CopiaWalDiferida copiaWal(c_);
    // A vacuum an earlier closing left running holds the day's tables against this one's lock.
    CederRecuperacionEspacio(c_);
    try {
        auto tx = c_.Transaccion();
        // Its first step checks the day under the lock, and it moves the day itself: the
        // writes of the day it makes after that are its own, not refused by its move.
        const RetencionDia dia(c_);
        // A server plans each of the closing's statements for the values it is given: the day's
        // rows and movements between two bound IDs are thousands where a plan for any value
        // guesses a few dozen, and a plan kept from an earlier closing on this connection sorts
        // them case-blind where a hash would serve, a little slower at every closing after.
        c_.ConPlanificador(QStringLiteral("plan_cache_mode"), QStringLiteral("force_custom_plan"), [&] {
            Correr(parcial);
            return true;
        });
        // The check and the commit are a step of their own: the commit writes the whole day.
        if (AntesDePaso) AntesDePaso(QStringLiteral("Confirmacion"));
        diferenciaComprobante_ = DiferenciaComprobante();
        c_.ConfirmarVerificando(tx);
    } catch (const plataforma::ErrorBD& e) {
        r.error = TextoFalloCierre(e);
        documentos_.clear();
        return r;
    } catch (const std::exception& e) {
        // The guard rolled everything back: the day is open and whole.
        r.error = QString::fromUtf8(e.what());
        documentos_.clear();
        return r;
    }
    // On a server the day's removed rows and the outbox rows the exchange took stay dead space
    // until a vacuum: one runs now on a connection of its own, so the next day fills that space
    // instead of new pages, and nobody waits for it.
    RecuperarEspacioEnSegundoPlano(c_.direccionDb(), Arranque().NombreEstacion,
                                   {QStringLiteral("Comandas"), QStringLiteral("CuentasReservadas"), QStringLiteral("ComanCyG"),
                                    QStringLiteral("MovInvHoy"), QStringLiteral("MENSAJE"), QStringLiteral("COMUNICACIONES"),
                                    QStringLiteral("COMUNICACIONES_TOMADAS")});
    Avanzar(100);
    r.ok = true;
    r.documentos = std::move(documentos_);
    r.nuevoSaldo = nuevoSaldo_;
    r.diferenciaComprobante = diferenciaComprobante_;
    r.fechaTrabajo = parcial ? fecha_ : fecha_.addDays(1);
    return r;
}

void CierreDia::Correr(bool parcial) {
    const auto paso = [&](const QString& nombre, const std::function<void()>& f) {
        if (AntesDePaso) AntesDePaso(nombre);
        f();
    };
    const auto ranura = [&](const QString& nombre, const Paso& p) {
        paso(nombre, [&] {
            if (p) p(c_);
        });
    };
    paso(QStringLiteral("Bloqueo"), [&] { Bloquear(); });
    paso(QStringLiteral("LimpiarBuzon"), [&] { LimpiarBuzon(); });
    paso(QStringLiteral("DocumentosIniciales"), [&] { RenderizarInicio(parcial); });
    ranura(QStringLiteral("Comisiones"), PasoComisiones);
    paso(QStringLiteral("Mensajes"), [&] { c_.Ejecutar(QStringLiteral("DELETE FROM MENSAJE WHERE PRIORIDAD = ?"), -2); });
    paso(QStringLiteral("ListasVentas"), [&] {
        DAO_Comandas comandas(c_);
        listas_->clasificacion = DAO_Comandas::getClasificacionVentas(LineasDia());
        // The lines carry the tax the sale charged (Catalogo::ImpuestoDeVenta: a configured tax
        // whatever the regime), so the summary takes it under any regime.
        listas_->impuestos = comandas.getImpuestosVentas();
    });
    ranura(QStringLiteral("ResumenesDia"), PasoResumenesDia);
    paso(QStringLiteral("CodigosVentas"), [&] { CompletarCodigosVentas(); });
    paso(QStringLiteral("CopiaConGen"), [&] { CopiarComandasConGen(); });
    paso(QStringLiteral("SeccionVentas"), [&] {
        impuestoDescuentos_ = ImpuestoDeLosDescuentos(LineasDia());
        if (c_.Query(QStringLiteral("SELECT 1 FROM Comandas WHERE CONCEPTO = ? LIMIT 1"), kVentas).Eof()) return;
        DAO_Acompanamientos(c_).ConsolidarCierre();
        Seccion(QStringLiteral("Comandas"), kVentas, QStringLiteral("COALESCE(CODIGOAB, '')"), conceptos::kVentaDiaria,
                conceptos::kTotalVentas);
    });
    Avanzar(5);
    paso(QStringLiteral("PagosRecibidos"), [&] { PagosRecibidos(); });
    Avanzar(15);
    paso(QStringLiteral("SeccionCompras"), [&] {
        Seccion(QStringLiteral("ComanCyG"), kCompras, QStringLiteral("COALESCE(NOMBREPRODUCTO, '')"),
                conceptos::kComprasGastosDiario, kCompras);
        CuentasComprasRvent();
    });
    paso(QStringLiteral("SeccionDescuentos"), [&] {
        Seccion(QStringLiteral("ComanCyG"), conceptos::kDescuentosVentas, QStringLiteral("COALESCE(NOMBREPRODUCTO, '')"),
                conceptos::kDescuentosVentasDiario, conceptos::kDescuentosVentas);
    });
    paso(QStringLiteral("PagosProveedores"), [&] { PagosProveedores(); });
    Avanzar(20);
    paso(QStringLiteral("TrasladosEfectivo"), [&] { TrasladosEfectivo(); });
    paso(QStringLiteral("ConceptosEspecies"), [&] { ConceptosEspecies(); });
    paso(QStringLiteral("SaldoCaja"), [&] { SaldoCaja(parcial); });
    Avanzar(45);
    paso(QStringLiteral("Personas"), [&] { Personas(); });
    ranura(QStringLiteral("AreasCategorias"), PasoAreasCategorias);
    paso(QStringLiteral("VaciarDia"), [&] { VaciarDia(parcial); });
    if (!parcial) {
        paso(QStringLiteral("Produccion"), [&] { CerrarProduccion(); });
        paso(QStringLiteral("Inventario"), [&] { DescargarInventarioVentas(); });
    }
    paso(QStringLiteral("Mes"), [&] { CierreMes(); });
    paso(QStringLiteral("CuentasPorPagar"), [&] { ConsolidarCyGPendientes(); });
    paso(QStringLiteral("Clasificacion"), [&] { Clasificacion(); });
    paso(QStringLiteral("Costos"), [&] { Costos(); });
    paso(QStringLiteral("Impuestos"), [&] { Impuestos(); });
    paso(QStringLiteral("Buzon"), [&] { Buzon(); });
    paso(QStringLiteral("DocumentosFinales"), [&] { RenderizarFinal(parcial); });
    if (!parcial) {
        paso(QStringLiteral("Consecutivo"), [&] { DAO_Comandas(c_).ReiniciarConsecutivo(); });
        // A unit's key is looked up within seconds of its commit; two days cover any station.
        paso(QStringLiteral("UnidadesConfirmadas"), [&] { c_.OlvidarUnidadesConfirmadas(Reloj::Ahora().addDays(-2)); });
        ranura(QStringLiteral("RventAlBuzon"), PasoRventAlBuzon);
    }
    // Each closing, partial or final, leaves its ledger voucher whole: the sales it credited
    // have their debits for what was received.
    ranura(QStringLiteral("ComprobanteCompras"), PasoComprobanteCompras);
}

void CierreDia::Bloquear() {
    // Other stations' units of the day wait for the commit, and their checks then read the
    // moved day. The two reads go together: one round trip.
    const plataforma::Lectura control = UnidadDelDia::BloqueoCierre(c_);
    const plataforma::Lectura abiertasDelDia{
        QStringLiteral("SELECT DISTINCT IDMESA FROM Comandas WHERE CONCEPTO = ? AND ESTADO = ? ORDER BY IDMESA"),
        {kVentas, estados::kPendiente}};
    const LecturasAnticipadas juntas(c_, {control, abiertasDelDia});
    auto rs = c_.QueryLista(control.sql, control.parametros);
    if (rs.Eof()) throw ErrorCierre("No se encontró el Registro de Control de Comandas; no se hizo el cierre.");
    const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
    // Another station may have closed this date already: closing it again would archive an
    // empty day under a stale date.
    if (!fecha_.isValid() || fecha != fecha_)
        throw ErrorCierre(QStringLiteral("La fecha de trabajo de esta estación (%1) no es la del Registro de Control (%2): otra "
                                         "estación ya cerró el día. Reinicie el programa; no se hizo el cierre.")
                              .arg(ModuleUtilidades::FechaTexto(fecha_), ModuleUtilidades::FechaTexto(fecha))
                              .toStdString());
    // An unpaid account would be archived as a sale and vanish from the tables with the day.
    auto abiertas = c_.QueryLista(abiertasDelDia.sql, abiertasDelDia.parametros);
    QStringList mesas;
    for (; !abiertas.Eof(); abiertas.MoveNext()) mesas << abiertas.Texto(QStringLiteral("IDMESA")).trimmed();
    if (!mesas.isEmpty())
        throw ErrorCierre(QStringLiteral("Hay cuentas abiertas (%1): cóbrelas o anúlelas antes del cierre. No se hizo el cierre; el "
                                         "día sigue abierto.")
                              .arg(mesas.join(QStringLiteral(", ")))
                              .toStdString());
}

Moneda CierreDia::DiferenciaComprobante() {
    Moneda d;
    for (auto rs = c_.Query(QStringLiteral("SELECT DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ?"),
                            EscritoresCierre::NumeroComprobante(fecha_), kCuentaDiferencias);
         !rs.Eof(); rs.MoveNext())
        d += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))) - Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
    return d.Abs();
}

QString AvisoFinCierre(bool parcial, const QDate& dia, const ResultadoCierre& r) {
    const QString fecha = dia.toString(QStringLiteral("dd/MM/yyyy"));
    if (parcial)
        return QStringLiteral("Cierre parcial terminado: el turno del %1 quedó cerrado con un saldo de caja de $ %2.\n\n"
                              "El programa se cerrará ahora. Ábralo de nuevo para seguir vendiendo en el nuevo turno del mismo día.")
            .arg(fecha, FormatoMoneda(r.nuevoSaldo));
    const QString siguiente = r.fechaTrabajo.isValid() && r.fechaTrabajo != dia
                                  ? QStringLiteral("el día ") + r.fechaTrabajo.toString(QStringLiteral("dd/MM/yyyy"))
                                  : QStringLiteral("el siguiente día de trabajo");
    return QStringLiteral("Cierre final terminado: el día %1 quedó cerrado con un saldo de caja de $ %2.\n\n"
                          "El programa se cerrará ahora. Al abrirlo de nuevo se trabaja en %3.")
        .arg(fecha, FormatoMoneda(r.nuevoSaldo), siguiente);
}

QString AvisoDiferenciaComprobante(Moneda diferencia) {
    return QStringLiteral("El comprobante contable del día no cuadró por sí solo: %1 quedaron en la cuenta %2 "
                          "\"Diferencias Comprobante Automatico\".\n\nAlgún valor del día no tiene cuenta en el mapa de cuentas "
                          "del comprobante automático (tabla XX0101: concepto, detalle y cuenta); por ejemplo, un medio de pago "
                          "necesita su fila \"Ventas Tarjeta\" con su nombre. Agregue la cuenta que falta en Configuración, pestaña "
                          "\"Opciones caja y cierre\", botón \"Cuentas del Comprobante Automatico\", y corrija el comprobante "
                          "desde Contabilidad.")
        .arg(QStringLiteral("$ ") + FormatoMoneda(diferencia))
        .arg(kCuentaDiferencias);
}

void CierreDia::Avanzar(int valor) {
    if (progreso_) progreso_(valor);
}

QString CierreDia::Usuario() const {
    try {
        return SesionUsuario().Nombre();
    } catch (...) {
        return {};
    }
}

// ---- Documents ----

void CierreDia::Renderizar(const std::function<void()>& documento) {
    const FabricaDispositivos real = FabricaInstalada();
    FabricaTemporal fabrica([this, &real](const QString& nombre) -> std::unique_ptr<DispositivoImpresion> {
        return std::make_unique<DispositivoRetenido>(nombre, documentos_, real);
    });
    documento();
}

void CierreDia::RenderizarInicio(bool parcial) {
    const auto& e = Estado();
    // A partial closing lists the invoices of its shift; the final one lists the whole day's
    // from the history once the day is archived, the shifts closed before it included.
    const bool cuadre = e.ImprimirCuadreCaja, relacion = e.ImprimirRelacionFacturas && parcial, ventas = e.ImprimirVentasLinea;
    if (!cuadre && !relacion && !ventas) return;
    // The documents only read, and the closing's connection is the station's: the reads of the
    // count and of the sales by line leave together, one round trip on a server rather than one
    // a total, and the settings of their headers and footers are read once for all of them.
    std::vector<plataforma::Lectura> lecturas = {DAO_XX0100::LecturaAjustesImpresos()};
    if (cuadre) std::ranges::move(imprimir::LecturasCuadreCaja(), std::back_inserter(lecturas));
    if (ventas) std::ranges::move(imprimir::LecturasVentaDiaria(), std::back_inserter(lecturas));
    const LecturasAnticipadas juntas(c_, lecturas);
    imprimir p(c_);
    p.LeerAjustesDocumento();
    if (cuadre) Renderizar([&] { p.CuadreCaja(); });
    if (relacion) Renderizar([&] {
            QString f1, f2;
            p.RelacionFacturas(e.AgrupacionReporteFacturasMesa, f1, f2);
        });
    if (ventas) Renderizar([&] { p.VentaDiaria(QString()); });
}

void CierreDia::RenderizarFinal(bool parcial) {
    const auto& e = Estado();
    // Rights that cannot be read fail the closing, as any read of it does: the consolidated
    // report is never dropped for want of a read.
    const bool consultaSaldo = SesionUsuario().FuncionActiva(QStringLiteral("Consultar Saldo Caja"));
    const bool relacion = e.ImprimirRelacionFacturas && !parcial, insumos = e.ImprimirVentaAcompanamientos,
               consolidado = e.ImprimirConsolidadoCierre && consultaSaldo;
    if (!relacion && !insumos && !consolidado) return;
    imprimir p(c_);
    // The settings of the headers and footers, once for all the documents.
    p.LeerAjustesDocumento();
    if (relacion) Renderizar([&] {
            QString dia = ModuleUtilidades::FechaTexto(e.FechaSistema), hasta = dia;
            p.RelacionFacturas(e.AgrupacionReporteFacturasMesa, dia, hasta);
        });
    if (insumos) Renderizar([&] { p.VentaDiariaInsumos(QString()); });
    if (consolidado) Renderizar([&] {
            QString fecha = e.FechaSistemaTexto, vacia;
            p.CierreDiario(fecha, vacia);
        });
}

// ---- Archive ----

void CierreDia::CompletarCodigosVentas() {
    // A sale line without code takes the code of the ingredient of the same name (the first by
    // code, so that both engines choose the same one).
    auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO FROM Comandas WHERE CONCEPTO = ? AND CODIGOAB IS NOT NULL "
                                      "AND TRIM(CODIGOAB) = '' ORDER BY NOMBREPRODUCTO, IDCOMANDA"),
                       kVentas);
    for (; !rs.Eof(); rs.MoveNext()) {
        auto ins = c_.Query(QStringLiteral("SELECT CODIGO FROM INSUMOS WHERE NOMBRE = ? ORDER BY CODIGO LIMIT 1"),
                            rs.Texto(QStringLiteral("NOMBREPRODUCTO")));
        if (ins.Eof()) continue;
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET CODIGOAB = ? WHERE IDCOMANDA = ?"), ins.Texto(QStringLiteral("CODIGO")),
                    rs.Entero(QStringLiteral("IDCOMANDA")));
        // The line's product, and with it its category, changed: the lines are read again.
        listas_->lineasLeidas = false;
    }
}

void CierreDia::CopiarComandasConGen() { Dao_ConGen(c_).setComandasComanCyG(); }

// ---- Summary sections ----

void CierreDia::Seccion(const QString& tabla, const QString& concepto, const QString& orden, const QString& titulo,
                        const QString& tituloTotal) {
    const bool cyg = tabla == QLatin1String("ComanCyG");
    auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, CODIGOAB, %1 AS CODIGOC, CANTIDAD, VALOR, IMPVR FROM %2 "
                                      "WHERE CONCEPTO = ? ORDER BY CONCEPTO, %3, IDCOMANDA")
                           .arg(cyg ? QStringLiteral("CODIGOC") : QStringLiteral("NULL"), tabla, OrdenSinMayusculas(c_, orden)),
                       concepto);
    std::vector<FilaSeccion> filas;
    filas.reserve(static_cast<size_t>(rs.RecordCount()));
    // A line of the day each row: the columns are found once, not once a row.
    const int cConcepto = rs.Columna(QStringLiteral("CONCEPTO")), cNombre = rs.Columna(QStringLiteral("NOMBREPRODUCTO")),
              cCodigoAB = rs.Columna(QStringLiteral("CODIGOAB")), cCodigoC = rs.Columna(QStringLiteral("CODIGOC")),
              cCantidad = rs.Columna(QStringLiteral("CANTIDAD")), cValor = rs.Columna(QStringLiteral("VALOR")),
              cImpVr = rs.Columna(QStringLiteral("IMPVR"));
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaSeccion f;
        f.concepto = rs.Texto(cConcepto);
        f.nombre = rs.Texto(cNombre);
        f.codigoAB = rs.Texto(cCodigoAB);
        f.codigoC = rs.Texto(cCodigoC);
        f.cantidad = rs.Real(cCantidad);
        f.valor = Moneda::DesdeVariant(rs.Campo(cValor));
        f.impVr = Moneda::DesdeVariant(rs.Campo(cImpVr));
        filas.push_back(std::move(f));
    }
    if (!filas.empty()) RegistrarSeccionCierre(filas, titulo, tituloTotal);
}

void CierreDia::RegistrarSeccionCierre(const std::vector<FilaSeccion>& filas, const QString& titulo, const QString& tituloTotal) {
    comprasConCuentaPropia_ = Moneda();
    totalSeccion_ = Moneda();
    if (filas.empty()) return;
    struct Grupo {
        FilaResumenCierre fila;
        Moneda subtotal;
        bool compraPropia = false;
    } g;
    // Which of the section's names are stock items, asked for all of them at once: one round
    // trip on a server instead of one a group. Names compare as the text column does.
    std::vector<QString> insumos;
    {
        QStringList nombres;
        QSet<QString> vistos;
        for (const auto& f : filas)
            if (f.concepto != kVentas && !vistos.contains(f.nombre)) {
                vistos.insert(f.nombre);
                nombres << f.nombre;
            }
        Catalogo::PorLotesDeCodigos(c_, nombres, [&](const QStringList&, const QVariantList& valores, const QString& marcas) {
            for (auto rs = c_.QueryLista(
                     QStringLiteral("SELECT DISTINCT NOMBRE FROM INSUMOS WHERE NOMBRE IN (%1) AND LENGTH(TRIM(CODIGO)) = 8").arg(marcas),
                     valores);
                 !rs.Eof(); rs.MoveNext())
                insumos.push_back(rs.Texto(QStringLiteral("NOMBRE")));
        });
    }
    const auto esInsumo = [&](const QString& nombre) {
        return std::any_of(insumos.cbegin(), insumos.cend(),
                           [&](const QString& n) { return plataforma::CompararSinMayusculas(n, nombre) == 0; });
    };
    const auto abrir = [&](const FilaSeccion& f) {
        g = {};
        g.fila.concepto = f.concepto;
        g.fila.nombre = f.nombre;
        g.fila.codigo = f.codigoAB;
        g.fila.cantidad = f.cantidad;
        g.fila.valor = f.valor;
        g.subtotal = f.valor - f.impVr;
        // Sales are posted through the section total, and a purchase of an ingredient inside the
        // purchases total: only the other groups carry an account of their own.
        if (f.concepto != kVentas && !esInsumo(f.nombre)) {
            g.fila.cuentaDebito = f.codigoC;
            g.compraPropia = f.concepto == kCompras && f.codigoC.trimmed().size() == 9;
        }
    };
    // A row per product sold: written together at the end of the section, in their order.
    std::vector<std::pair<RegMovimientoRvent, double>> filasRvent;
    const auto cerrar = [&] {
        if (g.compraPropia) comprasConCuentaPropia_ += g.fila.valor.PesosPar();
        flexMes_.push_back(g.fila);
        if (g.fila.cuentaDebito.trimmed().size() == 9) {
            // The discounts are debited on their base: their tax was never charged.
            FilaResumenCierre libro = g.fila;
            if (libro.concepto == conceptos::kDescuentosVentas && libro.nombre == conceptos::kDescuentosVentas)
                libro.valor -= impuestoDescuentos_;
            RegistrarKonta(libro);
        }
        ++itemCierre_;
        filasRvent.emplace_back(FilaRventCierre(g.fila.concepto, g.fila.nombre, g.fila.cantidad, g.fila.valor, g.fila.codigo, g.subtotal),
                                itemCierre_);
    };
    abrir(filas.front());
    totalSeccion_ += filas.front().valor;
    for (size_t i = 1; i < filas.size(); ++i) {
        const auto& f = filas[i];
        // Names compare as exact texts: letter case makes another group.
        if (f.concepto != g.fila.concepto || f.nombre != g.fila.nombre) {
            cerrar();
            abrir(f);
        } else {
            g.fila.cantidad += f.cantidad;
            g.fila.valor += f.valor;
            g.subtotal += f.valor - f.impVr;
        }
        totalSeccion_ += f.valor;
    }
    cerrar();
    FilaResumenCierre total;
    total.concepto = titulo;
    total.nombre = tituloTotal;
    total.valor = totalSeccion_;
    if (titulo == conceptos::kVentaDiaria) total.cuentaCredito = kCuentaVentas;
    if (titulo == conceptos::kComprasGastosDiario) total.cuentaDebito = kCuentaCompras;
    flexMes_.push_back(total);
    {
        // The sales are credited on what they were sold for less the tax their discounts took
        // off: that tax is neither a sale nor a discount.
        FilaResumenCierre libro = total;
        if (titulo == conceptos::kVentaDiaria) libro.valor -= impuestoDescuentos_;
        RegistrarKonta(libro);
    }
    ++itemCierre_;
    filasRvent.emplace_back(FilaRventCierre(titulo, tituloTotal, 0, totalSeccion_, QString(), Moneda()), itemCierre_);
    DAO_Rvent(c_).RegistrarMovimientos(filasRvent);
}

void CierreDia::CuentasComprasRvent() {
    // Each purchase row of the history keeps the account its item was filed on: the statistics
    // tell purchases of stock from expenses by it. Rows of an earlier closing of the date keep theirs.
    const QString cuenta = QStringLiteral("SELECT G.CODIGOC FROM ComanCyG G WHERE G.CONCEPTO = ? AND COALESCE(G.NOMBREPRODUCTO, '') = "
                                          "TRIM(Rvent.NOMBREPRODUCTO) AND COALESCE(TRIM(G.CODIGOC), '') <> ''");
    c_.Ejecutar(QStringLiteral("UPDATE Rvent SET CODIGOC = (%1 ORDER BY G.IDCOMANDA DESC LIMIT 1) WHERE FECHA = ? AND CONCEPTO = ? "
                               "AND CODIGOC IS NULL AND EXISTS (%1)")
                    .arg(cuenta),
                kCompras, fecha_, kCompras, kCompras);
}

void CierreDia::RegistrarRvent(const QString& concepto, const QString& nombre, double cantidad, Moneda valor, double item,
                               const QString& codigo, Moneda subtotal) {
    DAO_Rvent(c_).RegistrarMovimiento(FilaRventCierre(concepto, nombre, cantidad, valor, codigo, subtotal), item);
}

void CierreDia::RegistrarKonta(const FilaResumenCierre& fila) {
    const QString D = fila.cuentaDebito.trimmed(), C = fila.cuentaCredito.trimmed();
    if (D.isEmpty() && C.isEmpty()) return;
    QString cuenta;
    Moneda debito, credito;
    if (D.size() == 9) {
        cuenta = fila.cuentaDebito;
        debito = fila.valor.Abs();
    }
    if (C.size() == 9) {
        cuenta = fila.cuentaCredito;
        credito = fila.valor.Abs();
        debito = Moneda();
    }
    if (cuenta.isEmpty()) return;
    // A code that is not a number names no account: booking it as account 0 would leave the
    // amount where no statement finds it while the closing reports success.
    const auto numeroCuenta = CodigosCuenta::Numero(cuenta);
    if (!numeroCuenta)
        throw ErrorCierre(EscritoresCierre::TextoCuentaNoNumerica(cuenta, fila.concepto, fila.nombre).toStdString());
    if (fila.cuentaDebito == kCuentaCompras) debito -= comprasConCuentaPropia_;
    QString prefijo = fila.concepto, parte = fila.nombre;
    if (fila.concepto == kCompras) {
        prefijo = cuenta.trimmed().startsWith(QLatin1String("11")) ? kCompras : QString();
        if (D.size() == 9) {
            // A purchase or expense keeps its sign: a return is a negative debit.
            credito = Moneda();
            debito = fila.valor;
        }
    } else if (fila.concepto == conceptos::kComprasGastosDiario) {
        prefijo = QStringLiteral("Compras Hoy");
        parte.clear();
    }
    if (parte == prefijo) parte.clear();
    const QString fechaTexto = ModuleUtilidades::FechaTexto(fecha_);
    // Nobody reads the count: on a server the line leaves with the closing's next statement.
    c_.Encolar(QStringLiteral("INSERT INTO Konta (FECHA, NUMEROCOMP, TIPOCOMP, CODIGO, NOMBRE, DEBITO, CREDITO, CONCEPTO, TERCERO) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               fecha_, EscritoresCierre::NumeroComprobante(fecha_), QStringLiteral("Diario"), *numeroCuenta,
               prefijo + u' ' + parte, debito, credito, prefijo + u' ' + fila.nombre + QStringLiteral("   ") + fechaTexto,
               fila.tercero);
}

void CierreDia::GruposDirectos(const std::vector<FilaGrupo>& filas) {
    totalSeccion_ = Moneda();
    if (filas.empty()) return;
    FilaGrupo g = filas.front();
    // A row per group, written together at the end in their order.
    std::vector<std::pair<RegMovimientoRvent, double>> filasRvent;
    const auto cerrar = [&] {
        ++itemCierre_;
        filasRvent.emplace_back(FilaRventCierre(g.nombre, g.detalle, g.cantidad, g.valor, QString(), Moneda()), itemCierre_);
        totalSeccion_ += g.valor;
    };
    for (size_t i = 1; i < filas.size(); ++i) {
        const auto& f = filas[i];
        if (f.nombre != g.nombre || f.detalle != g.detalle) {
            cerrar();
            g = f;
        } else {
            g.cantidad += f.cantidad;
            g.valor += f.valor;
        }
    }
    cerrar();
    DAO_Rvent(c_).RegistrarMovimientos(filasRvent);
}

void CierreDia::PagosRecibidos() {
    // Each group takes its detail from DETALLE, the first one included.
    auto rs = c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, DETALLE, VALOR FROM Comandas WHERE CONCEPTO = ? ORDER BY %1, %2, IDCOMANDA")
                           .arg(OrdenSinMayusculas(c_, QStringLiteral("COALESCE(NOMBREPRODUCTO, '')")),
                                OrdenSinMayusculas(c_, QStringLiteral("COALESCE(DETALLE, '')"))),
                       conceptos::kCajaRecibido);
    std::vector<FilaGrupo> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Texto(QStringLiteral("NOMBREPRODUCTO")), rs.Texto(QStringLiteral("DETALLE")), 1,
                         Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    if (!filas.empty()) Avanzar(10);
    GruposDirectos(filas);
}

void CierreDia::PagosProveedores() {
    // The staff's advances are listed with the supplier payments, each group under its own kind.
    auto rs = c_.QueryLista(QStringLiteral("SELECT CONCEPTO, MESERO, CANTIDAD, VALOR FROM ComanCyG WHERE CONCEPTO IN (%1) "
                                           "ORDER BY %2, %3, %4, IDCOMANDA")
                                .arg(conceptos::Marcas(conceptos::PagosTerceros()),
                                     OrdenSinMayusculas(c_, QStringLiteral("COALESCE(NOMBREPRODUCTO, '')")),
                                     OrdenSinMayusculas(c_, QStringLiteral("CONCEPTO")),
                                     OrdenSinMayusculas(c_, QStringLiteral("COALESCE(MESERO, '')"))),
                            conceptos::Valores(conceptos::PagosTerceros()));
    std::vector<FilaGrupo> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Texto(QStringLiteral("CONCEPTO")), rs.Texto(QStringLiteral("MESERO")), rs.Real(QStringLiteral("CANTIDAD")),
                         Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    GruposDirectos(filas);
    ++itemCierre_;  // the line "Total Pagos Proveedores"
}

void CierreDia::TrasladosEfectivo() {
    auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR FROM ComanCyG WHERE CONCEPTO = ? "
                                      "ORDER BY %1, IDCOMANDA")
                           .arg(OrdenSinMayusculas(c_, QStringLiteral("COALESCE(NOMBREPRODUCTO, '')"))),
                       conceptos::kTrasladoEfectivo);
    std::vector<FilaGrupo> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Texto(QStringLiteral("CONCEPTO")), rs.Texto(QStringLiteral("NOMBREPRODUCTO")),
                         rs.Real(QStringLiteral("CANTIDAD")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    GruposDirectos(filas);
    // The line "Total Traslados Efectivo". The last group is not written a second time.
    ++itemCierre_;
}

void CierreDia::ConceptosEspecies() {
    auto rs = c_.Query(QStringLiteral("SELECT CONCEPTO, ESPECIE, CANTIDAD, VALOR FROM ComanCyG ORDER BY %1, %2, IDCOMANDA")
                           .arg(OrdenSinMayusculas(c_, QStringLiteral("COALESCE(CONCEPTO, '')")),
                                OrdenSinMayusculas(c_, QStringLiteral("COALESCE(ESPECIE, '')"))));
    std::vector<FilaGrupo> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The purchases by kind repeat the purchases by item: kept under their own concept.
        QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        if (concepto == kCompras) concepto = kConceptoComprasPorMedio;
        filas.push_back({concepto, rs.Texto(QStringLiteral("ESPECIE")), rs.Real(QStringLiteral("CANTIDAD")),
                         Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    }
    GruposDirectos(filas);
}

// ---- Cash balance and control row ----

void CierreDia::SaldoCaja(bool parcial) {
    // The till's figures by the one rule the day's results store them with.
    const SaldoCajaDia saldo = LeerSaldoCajaDia(c_);
    const Moneda apertura = saldo.apertura, ingresos = saldo.ingresos, egresos = saldo.egresos;
    // The balance rows of the history are written together, in the order they always had.
    std::vector<std::pair<RegMovimientoRvent, double>> filasRvent;
    const auto registrar = [&](const QString& nombre, Moneda valor) {
        filasRvent.emplace_back(FilaRventCierre(kEfectivo, nombre, 0, valor, QString(), Moneda()), ++itemCierre_);
    };
    registrar(QStringLiteral("Saldo Inicial"), apertura);
    registrar(QStringLiteral("Ingresos Efectivo"), ingresos);
    registrar(QStringLiteral("Egresos Efectivo"), egresos);

    const Moneda calculado = apertura.PesosPar() + ingresos + egresos;
    const QString usuario = Usuario();
    // Nobody reads the counts of these writes: on a server they leave with the next read.
    c_.Encolar(QStringLiteral("INSERT INTO CORRECCIONES (FECHA, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, MESERO, RESPONSABLE, "
                              "ESPECIE, CONCEPTO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
               fecha_, kAuditoriaCierre, calculado - SaldoCuadreHistorico,
               Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")), usuario, usuario, kEfectivo, QStringLiteral("Auditoria"));

    nuevoSaldo_ = DAO_Comandas(c_).saldoActual();
    registrar(QStringLiteral("Nuevo Saldo"), nuevoSaldo_);
    DAO_Rvent(c_).RegistrarMovimientos(filasRvent);

    if (parcial)
        c_.Encolar(QStringLiteral("UPDATE Comandas SET VALOR = ?, IDPRODUCTO = IDFACTURA WHERE NOMBREPRODUCTO = ?"), nuevoSaldo_,
                   kControl);
    else
        c_.Encolar(QStringLiteral("UPDATE Comandas SET VALOR = ?, IDPRODUCTO = IDFACTURA, FECHA = ? WHERE NOMBREPRODUCTO = ?"),
                   nuevoSaldo_, fecha_.addDays(1), kControl);
    if (!parcial) {
        auto rs = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE NOMBREPRODUCTO = ?"), kControl);
        DAO_Comunicaciones(c_).setRegistro(rs, 6, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    }
}

void CierreDia::Personas() {
    double personas = 0;
    for (const auto& l : LineasDia()) {
        if (!l.venta || l.detalle2.isEmpty()) continue;
        bool ok = false;
        const double n = l.detalle2.trimmed().toDouble(&ok);
        if (ok) personas += n;
    }
    RegistrarRvent(QStringLiteral("Ocupacion"), QStringLiteral("Comensales Hoy"), personas, Moneda(), 98, QString());
}

void CierreDia::VaciarDia(bool parcial) {
    // The same predicate as the archive copy: what was copied goes, nothing else. Rows other
    // stations write wait for the commit behind the lock, so none is lost in between.
    DAO_Comandas(c_).InicializarTabla(!parcial);
    c_.Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE COALESCE(NOMBREPRODUCTO, '') <> ?"), kControl);
    listas_->lineas.clear();
    listas_->lineasLeidas = false;
}

// ---- Production and stock ----

void CierreDia::CerrarProduccion() {
    Avanzar(45);
    DAO_MovInv mov(c_);
    // The same reading a count taken during the day meets.
    for (const RegMovimientoInventario& m : mov.MovimientosProduccionAbierta(Usuario(), fecha_))
        if (!mov.RegistrarMovimientoHoy(m, 0)) throw ErrorCierre("No se pudo registrar un movimiento de producción.");
    // The condition of the index MOVINV_ABIERTOS, so that only the open rows are read.
    c_.Ejecutar(QStringLiteral("UPDATE MovInv SET CONTROL = ? WHERE CONTROL = ") + conceptos::LiteralSql(estados::kMovimientoGeneral),
                estados::kMovimientoCierre);
    c_.Ejecutar(QStringLiteral("UPDATE Produccion SET Estado = ? WHERE Estado = ?"), QStringLiteral("Cerrado"), QStringLiteral("Abierto"));
    Avanzar(65);
}

void CierreDia::DescargarInventarioVentas() {
    Avanzar(65);
    DAO_MovInv mov(c_);
    // The same reading a count taken during the day meets: the day's tables are empty by now,
    // so the archive copy of the date (earlier partial closings included) is all it reads.
    QStringList sinPadre;
    const auto movimientos = mov.MovimientosVentasYCompras(fecha_, Usuario(), sinPadre);
    if (!movimientos.empty()) mov.RegistrarMovimientosHoy(movimientos);
    for (const QString& codigo : sinPadre) mov.HacerPadrePropio(codigo);
    Avanzar(75);
    Avanzar(85);
}

void CierreDia::CierreMes() {
    if (fecha_.day() == 1 && PasoMes) PasoMes(c_);
}

void CierreDia::ConsolidarCyGPendientes() {
    // One summary entry per day: a later closing of the same date (the final one after a
    // partial) replaces the earlier entry, which a sum of the day would otherwise count twice.
    c_.Ejecutar(QStringLiteral("DELETE FROM CXPG WHERE ESPECIE = ? AND ESTADO = ? AND CONCEPTO = ? AND FECHA = ?"), QStringLiteral("****"),
                QStringLiteral("Consolidado"), kCompras, fecha_);
    auto rs = c_.Query(QStringLiteral("SELECT COUNT(*) AS N, SUM(CANTIDAD) AS CANT, SUM(VALOR) AS VAL FROM CXPG WHERE ESTADO = ? "
                                      "AND CONCEPTO = ? AND FECHA = ?"),
                       estados::kPendiente, kCompras, fecha_);
    const long long n = rs.Eof() ? 0 : rs.Entero(QStringLiteral("N"));
    if (n == 0) return;
    // One summary entry of the day's credit purchases; the entries themselves stay pending.
    c_.Ejecutar(QStringLiteral("INSERT INTO CXPG (IDEMPLEADO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, NOMBRE, ESPECIE, ESTADO, "
                               "IDFACTURA, CONCEPTO, OK, IDPRODUCTO, SUPERVISOR, CODIGO) "
                               "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                QStringLiteral("Compras a credito del dia"), rs.Real(QStringLiteral("CANT")),
                Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL"))), fecha_, Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")),
                QStringLiteral("Consolidado"), QStringLiteral("****"), QStringLiteral("Consolidado"), QStringLiteral("0"), kCompras,
                QStringLiteral("0"), QString::number(n) + u' ', Usuario());
}

// ---- After the day tables are empty ----

void CierreDia::Clasificacion() {
    const auto& lista = listas_->clasificacion;
    DAO_Rvent rvent(c_);
    for (const auto& m : lista) rvent.RegistrarMovimiento(m, 47.2);
}

void CierreDia::Costos() {
    // The purchases archived today join the sums the average cost reads.
    DAO_Costos(c_).AcumularCompras();
    // Computed once: the snapshot and the day's sales read the same costs.
    CostosCalculados costos(c_);
    costos.Registrar();
    DAO_Inventar(c_).ActualizaCostos(&costos);
    DAO_MovInv(c_).ActualizaCostos();
    if (PasoCostosVentas) {
        costosDelDia_ = &costos;
        struct Olvidar {
            const CostosCalculados*& p;
            ~Olvidar() { p = nullptr; }
        } olvidar{costosDelDia_};
        PasoCostosVentas(c_);
    }
    costos.Soltar();
}

void CierreDia::Impuestos() {
    DAO_Rvent rvent(c_);
    for (const auto& i : listas_->impuestos) {
        RegMovimientoRvent m;
        m.Concepto = QStringLiteral("Impuestos Recibidos");
        m.NombreProducto = i.Impuesto;
        m.Cantidad = i.Cantidad;
        m.Valor = i.Iva;
        m.SubTotal = i.Base;
        rvent.RegistrarMovimiento(m, 47.1);
    }
}

void CierreDia::Buzon() {
    DAO_Comunicaciones buzon(c_);
    // The balances carried by the last closing plus what moved since: not a year summed again.
    DAO_Inventar inventario(c_);
    inventario.ArrastrarSaldos();
    // The statement that queues the balances stores them as the items' closing balances too:
    // summed once instead of again after the day's movements moved.
    saldosCierreGuardados_ = buzon.setSaldoInusmos(ConsultasCatalogo::SaldoInsumosArrastrado(c_.EnServidor(), QStringLiteral("?")),
                                                   ConsultasCatalogo::GuardarSaldosCierre(QStringLiteral("S")),
                                                   {inventario.HastaIdArrastrado()});
    buzon.setConGen();
    DAO_MovInv(c_).setHistoricos();
    // The balances were carried forward for the outbox's copy in this transaction: carrying
    // them again over the day's movements would only rewrite rows the next closing moves on.
    inventario.setSaldoCierreArrastrado(saldosCierreGuardados_);
}

void CierreDia::LimpiarBuzon() {
    // Before the closing queues its own thousands of rows: the cleanup looks for the rows the
    // exchange took among what is queued, and on a server compares each queued row's
    // addressee case-blind. A row the exchange takes while the closing runs goes with the next.
    DAO_Comunicaciones(c_).limpiarComunicaciones();
}
