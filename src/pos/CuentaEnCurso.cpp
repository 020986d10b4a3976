// The account in hand on an order screen.
#include "CuentaEnCurso.h"
#include "base/TipoCuenta.h"

#include "printing/DocumentosPdf.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "orders/ReglaHoraFeliz.h"
#include "orders/ServiciosImpresion.h"
#include "pos/ModosPantalla.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kModoSalon = 3;
// Any setting other than "0" groups, an empty one included.
bool Agrupa() { return SegundaConfiguracion().AgruparProductosComanda.trimmed() != QStringLiteral("0"); }
} // namespace

CuentaEnCurso::CuentaEnCurso(PoliticaTotales politica, clsConnAdmin& c)
    : politica_(politica), c_(c), motor_(politica) {
    RecargarImpuestos();
    modelo_.FijarDecimales(SegundaConfiguracion().FacturacionDecimales ? 2 : 0);
}

CuentaEnCurso::CuentaEnCurso(PoliticaTotales politica) : CuentaEnCurso(politica, ConexionBD()) {}

// Only the list of taxes is replaced; totals already worked out keep the old ones until
// CalcularTotalesCuenta runs.
void CuentaEnCurso::RecargarImpuestos() { impuestos_ = LeerImpuestos(c_); }

// Created on first use and kept from then on, so later calls return the same object.
DescuentosCuenta& CuentaEnCurso::Descuentos() {
    if (!descuentos_) descuentos_ = std::make_unique<DescuentosCuenta>(c_);
    return *descuentos_;
}

// The methods that change lines, discount or mode come here to refresh the totals. The results go
// into the shared account state, where a payment built on it reads them. The tip is overwritten
// too, so one typed through EditarPropina lasts only until the next calculation.
const ResultadoTotales& CuentaEnCurso::CalcularTotalesCuenta() {
    const auto& e = SegundaConfiguracion();
    // Whether happy hour is on is the rule's to answer.
    if (politica_.DescuentosLineasEnCuenta && DescuentoNivelCuenta.EsCero() && !modelo_.Vacia())
        Descuentos().AplicarHoraFeliz(modelo_, ModoPantalla == kModoEditar, Estado());
    EntradaTotales in;
    in.DescuentoNivelCuenta = DescuentoNivelCuenta;
    in.PorcentajeServicioCuenta = CobraServicio() ? PorcentajeServicioCuenta : 0.0;
    in.MesaActual = Estado().MesaActual;
    in.ModoDomicilio = ModoDomicilio;
    in.Decimales = e.FacturacionDecimales;
    in.ValorDomicilio = e.ValorDomicilio;
    in.ConceptoDomicilio = e.ConceptoDomicilio;
    totales_ = motor_.Calcular(modelo_.Lineas(), impuestos_, in);
    Estado().TotalCuenta = totales_.TotalCuenta;
    Estado().ValorPropina = totales_.ValorPropina;
    return totales_;
}

// A discount on the whole account refuses at once. A line discount passes only when happy hour was
// applied and today's rule covers the line's category; the first line that fails decides. The rule
// is fetched only when it was applied.
bool CuentaEnCurso::PuedeIrALaMesa() {
    if (!DescuentoNivelCuenta.EsCero()) return false;
    const bool horaFeliz = Estado().HoraFelizAplicada;
    const ReglaHoraFeliz regla = horaFeliz ? Descuentos().HoraFelizDeHoy() : ReglaHoraFeliz();
    for (const LineaCuenta& l : modelo_.Lineas())
        if (l.Descuento > Moneda() && !(horaFeliz && regla.Cubre(l.Categoria))) return false;
    return true;
}

// Anything but these four spellings counts as off, an empty setting included.
bool CuentaEnCurso::PropinaMostrador() {
    const QString v = SegundaConfiguracion().PropinaMostrador.trimmed().toLower();
    return v == QStringLiteral("true") || v == QStringLiteral("1") || v == QStringLiteral("verdadero") || v == QStringLiteral("-1");
}

bool CuentaEnCurso::CobraServicio() const {
    // Delivery is tested first because a delivery can also be in kModoFacturar, where the counter
    // setting would otherwise decide.
    if (EsDomicilio(estado_.MesaActual, ModoDomicilio)) return true;
    // A counter sale carries service only with "Propina Mostrador", whichever mode the screen was
    // in when it came back from the pending list: it never had a table's service.
    if (ModoPantalla == kModoFacturar || TipoDeCuenta(estado_.MesaActual) == TipoCuenta::Mostrador) return PropinaMostrador();
    return true;
}

// Value and tax are those of one unit. Fila is the number by which accompaniments find their line,
// and is not its position in the list.
LineaCuenta CuentaEnCurso::NuevaLinea(const ProductoVenta& p) const {
    LineaCuenta l;
    l.Nombre = p.NombreProducto;
    l.Cantidad = 1;
    l.Valor = p.PrecioVenta;
    l.NombreImpuesto = p.NombreImpuesto;
    l.ValorImpuesto = p.ValorImpuesto;
    l.Negocio = p.Negocio;
    l.CodigoAB = QString::number(p.CodigoAB);
    l.Categoria = p.Categoria;
    l.PImpuesto = p.PImpuesto;
    l.Fila = modelo_.SiguienteFila();
    return l;
}

bool CuentaEnCurso::PulsarProducto(const ProductoVenta& p, const QString& caption) {
    DescuentoNivelCuenta = Moneda();
    const QString rotulo = caption.isEmpty() ? p.NombreProducto : caption;
    // A press joins only the last line, when it has the same name and has not been sent. With
    // grouping on, pressing A, A, B, A gives A twice, B once and a separate A.
    const bool mismo = Agrupa() && !modelo_.Vacia() && modelo_.Linea(modelo_.Cantidad() - 1).Nombre == rotulo &&
                       !modelo_.Linea(modelo_.Cantidad() - 1).Enviada();
    CantidadProducto = mismo ? CantidadProducto + 1 : 1;
    if (p.CodigoAB < 1) return false;
    if (CantidadProducto == 1) {
        LineaCuenta l = NuevaLinea(p);
        if (PrimeraConfiguracion().ModoFuncionamiento == kModoSalon && ElegirEstilista) l.Empleado = ElegirEstilista();
        modelo_.Agregar(l);
    } else {
        const int u = modelo_.Cantidad() - 1;
        LineaCuenta l = modelo_.Linea(u);
        // The tax grows in proportion, from 1600 for 2 units to 2400 for 3, so it must be worked
        // out before Cantidad is overwritten. A line with quantity 0 has no proportion and takes
        // the product's unit tax times the count.
        l.ValorImpuesto = l.Cantidad != 0 ? l.ValorImpuesto.Por(CantidadProducto / l.Cantidad) : p.ValorImpuesto.Por(CantidadProducto);
        l.Cantidad = CantidadProducto;
        l.Valor = p.PrecioVenta.Por(CantidadProducto);
        l.ValorNumerico = true;
        modelo_.Reemplazar(u, l);
    }
    ModoPantalla = kModoFacturar;
    CalcularTotalesCuenta();
    return true;
}

// A plain false from agregar undoes nothing; only an exception restores the copies and is then
// passed on to the caller.
bool CuentaEnCurso::AgregarLinea(const std::function<bool()>& agregar) {
    // Nothing of the account is stored while a line is being added: what it was is all there is
    // to put back.
    std::vector<LineaCuenta> lineas = modelo_.Lineas();
    const auto acompanamientos = Acompanamientos;
    const double cantidad = CantidadProducto;
    const Moneda descuento = DescuentoNivelCuenta;
    const QString modo = ModoPantalla;
    try {
        return agregar();
    } catch (...) {
        modelo_.Cargar(std::move(lineas));
        Acompanamientos = acompanamientos;
        CantidadProducto = cantidad;
        DescuentoNivelCuenta = descuento;
        ModoPantalla = modo;
        // The totals come last because they read the lines, the discount and the mode just put
        // back.
        CalcularTotalesCuenta();
        throw;
    }
}

bool CuentaEnCurso::CambiarCantidad(double q) {
    if (modelo_.Vacia()) return false;
    const int u = modelo_.Cantidad() - 1;
    LineaCuenta l = modelo_.Linea(u);
    // A stored line keeps its stored quantity: changing it here would charge what was never stored.
    if (l.Enviada() || !(q > 0)) return false;
    // A bar code read into the quantity box must not become a line of billions.
    if (!LimitesCaptura::CantidadAceptada(q)) return false;
    // The change is tried on a copy, so a refused quantity or worth leaves the line in the model
    // as it was. The bound applies to the size of the worth, whatever its sign.
    if (!l.CambiarCantidad(q) || !LimitesCaptura::ValorAceptado(l.Valor < Moneda() ? -l.Valor : l.Valor)) return false;
    modelo_.Reemplazar(u, l);
    // The next press of the same product counts on from here: after 4 it makes 5.
    CantidadProducto = q;
    CalcularTotalesCuenta();
    return true;
}

// Works on the last line, so it has to run right after the product is added. A product without a
// variable recipe is left as it is.
void CuentaEnCurso::CargarAcompanamientos() {
    if (modelo_.Vacia()) return;
    const int u = modelo_.Cantidad() - 1;
    LineaCuenta l = modelo_.Linea(u);
    auto receta = std::find_if(RecetasVariables.begin(), RecetasVariables.end(), [&](const RegRecetaVariable& r) {
        return !r.IdProducto.isEmpty() && r.IdProducto == l.CodigoAB;
    });
    if (receta == RecetasVariables.end()) return;
    bool ok = false;
    const qint64 codigo = l.CodigoAB.toLongLong(&ok);
    // A code that is not a whole number cannot be stored with an accompaniment, so the line is
    // removed and the user told.
    if (!ok) {
        ModuleMsg::MsgCaja(QStringLiteral("Error en la carga de los acompañamientos del producto ") + l.Nombre);
        EliminarLinea(u);
        return;
    }
    // In this mode nothing is asked: one entry with the product and its line number is recorded,
    // without an accompaniment code.
    if (PrimeraConfiguracion().ModoFuncionamiento == kModoSalon) {
        clsAcompanamientos a;
        a.CodigoProducto = codigo;
        a.fila = l.Fila;
        Acompanamientos.push_back(a);
        return;
    }
    if (!PedirOpcion) return;
    for (const QString& grupo : receta->Tipos) {
        const OpcionAcompanamiento o = PedirOpcion(grupo, l.CodigoAB);
        // A group left without a choice adds nothing, and the remaining groups are still asked.
        if (!o.Elegida) continue;
        clsAcompanamientos a;
        a.CodigoProducto = codigo;
        a.CodigoAcompanamiento = o.Codigo;
        a.cantidad = o.Cantidad;
        a.fila = l.Fila;
        Acompanamientos.push_back(a);
        // The chosen names pile up in Detalle, one per line, on the copy; the model sees them only
        // with the replacement after the loop.
        l.Detalle = l.Detalle.isEmpty() ? o.Nombre : l.Detalle + QStringLiteral("\r\n") + o.Nombre;
    }
    modelo_.Reemplazar(u, l);
}

// Here fila is the position in the list, not the line's Fila number. A discount equal to the
// line's value is accepted and 0 removes it. The totals do not change until CalcularTotalesCuenta
// runs.
bool CuentaEnCurso::DescontarLinea(int fila, Moneda valor) {
    if (fila < 0 || fila >= modelo_.Cantidad()) return false;
    LineaCuenta l = modelo_.Linea(fila);
    // More than the line is worth would turn it into a credit on the bill.
    if (valor < Moneda() || valor > l.Valor) return false;
    l.Descuento = valor;
    modelo_.Reemplazar(fila, l);
    return true;
}

bool CuentaEnCurso::EliminarLinea(int fila) {
    if (fila < 0 || fila >= modelo_.Cantidad()) return false;
    if (modelo_.Linea(fila).Enviada() || ModoPantalla != kModoFacturar) {
        ModuleMsg::MsgCaja(QStringLiteral("Producto ya Facturado "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return false;
    }
    // The position is turned into the line's own number, which is what the accompaniments carry.
    const int numero = modelo_.Linea(fila).Fila;
    // Its accompaniments go too, or they would pair with the next line taking that number.
    Acompanamientos.erase(std::remove_if(Acompanamientos.begin(), Acompanamientos.end(),
                                         [&](const clsAcompanamientos& a) { return a.fila == numero; }),
                          Acompanamientos.end());
    // Removing the only line starts a new order, which also resets the account state and the
    // delivery mode.
    if (modelo_.Cantidad() <= 1) {
        NuevoPedido();
        return true;
    }
    modelo_.Eliminar(fila);
    CantidadProducto = 1;
    DescuentoNivelCuenta = Moneda();
    CalcularTotalesCuenta();
    return true;
}

bool CuentaEnCurso::EsperaOcupada(int indice) const {
    return indice >= 0 && indice < kCuentasEspera && espera_[static_cast<size_t>(indice)].has_value();
}

// The pointer looks into the held slot itself, so it must not be used after RecuperarEspera
// empties that slot. A free slot or an index out of range gives null.
const std::vector<LineaCuenta>* CuentaEnCurso::LineasEspera(int indice) const {
    return EsperaOcupada(indice) ? &espera_[static_cast<size_t>(indice)]->lineas : nullptr;
}

// Only the lines and their accompaniments are held; the discount on the account is not. They are
// copied before NuevoPedido, which clears both.
bool CuentaEnCurso::PonerEnEspera() {
    if (modelo_.Vacia()) return false;
    auto libre = std::find_if(espera_.begin(), espera_.end(), [](const auto& s) { return !s.has_value(); });
    if (libre == espera_.end()) {
        ModuleMsg::MsgAviso(QStringLiteral("Ya hay cinco cuentas en espera: recupere una antes de guardar otra."),
                            PrimeraConfiguracion().NombreEstablecimiento);
        return false;
    }
    *libre = CuentaEspera{modelo_.Lineas(), Acompanamientos};
    NuevoPedido();
    return true;
}

// The screen must be empty, or its lines would be replaced. The contents are copied out before the
// slot is reset, because the reset destroys them.
bool CuentaEnCurso::RecuperarEspera(int indice) {
    if (!EsperaOcupada(indice) || !modelo_.Vacia()) return false;
    auto& s = espera_[static_cast<size_t>(indice)];
    modelo_.Cargar(s->lineas);
    Acompanamientos = s->acompanamientos;
    s.reset();
    ModoPantalla = kModoFacturar;
    CantidadProducto = 1;
    CalcularTotalesCuenta();
    return true;
}

// Refused when the means carries no percent or the totals already show a discount, so choosing a
// means twice does not discount twice.
bool CuentaEnCurso::AplicarDescuentoMedio(const RegMedioPago& medio) {
    if (medio.Vr2 == 0 || !totales_.DescuentoCuenta.EsCero()) return false;
    // The stored percent as its exact decimal (it was typed with at most four decimals).
    Moneda porcentaje;
    if (!Moneda::DesdeDouble(medio.Vr2, &porcentaje)) return false;
    DescuentoNivelCuenta = DescuentosCuenta::DescuentoMedioPago(Estado().TotalCuenta, porcentaje);
    Estado().ConceptoDescuento = QStringLiteral("Descuento ") + medio.Nombre;
    CalcularTotalesCuenta();
    return true;
}

bool CuentaEnCurso::AprobarDescuento(Moneda valor, const QString& concepto) {
    const bool ok = DescuentosCuenta::AprobarDescuento(valor, concepto, Estado().TotalCuenta, Estado());
    if (ok) DescuentoNivelCuenta = valor;
    CalcularTotalesCuenta();
    return ok;
}

bool CuentaEnCurso::ReemplazarDescuento(Moneda valor, const QString& concepto) {
    const Moneda anterior = DescuentoNivelCuenta;
    const QString conceptoAnterior = estado_.ConceptoDescuento;
    // Checked against the account without the old discount: the new one is not added to it.
    DescuentoNivelCuenta = Moneda();
    CalcularTotalesCuenta();
    if (AprobarDescuento(valor, concepto)) return true;
    DescuentoNivelCuenta = anterior;
    estado_.ConceptoDescuento = conceptoAnterior;
    CalcularTotalesCuenta();
    return false;
}

Moneda CuentaEnCurso::EditarPropina(int fila, Moneda valor) {
    auto& e = Estado();
    // A negative tip would lower the bill; an amount beyond the bound is a slip.
    if (!LimitesCaptura::ValorAceptado(valor)) return e.ValorPropina;
    // Row 1 is the tip itself and row 2 the total with tip: 55000 typed over an account of 50000
    // leaves a tip of 5000. A total below the account is reported and the tip stays. Other rows
    // change nothing, and the answer is the tip in force.
    if (fila == 1) {
        e.ValorPropina = valor;
    } else if (fila == 2) {
        if (valor < e.TotalCuenta)
            ModuleMsg::MsgCaja(QStringLiteral("Error en la información ingresada"), IconoMensaje::Advertencia,
                               BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        else
            e.ValorPropina = valor - e.TotalCuenta;
    }
    return e.ValorPropina;
}

bool CuentaEnCurso::ImprimirCuenta(const QString& mesa) {
    const auto& cfg = SegundaConfiguracion();
    const QString antes = cfg.PropinaAntesImprimir.trimmed().toLower();
    const bool preguntar = antes == QStringLiteral("true") || antes == QStringLiteral("1") || antes == QStringLiteral("verdadero");
    bool conPropina = true;
    // Deliveries are not asked and keep the tip included, as does any account when the setting is
    // off.
    if (preguntar && TipoDeCuenta(mesa) != TipoCuenta::Domicilio)
        conPropina = ModuleMsg::MsgCaja(QStringLiteral("¿Desea incluir la propina en la cuenta?"), IconoMensaje::Pregunta,
                                        BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si;
    const QString medio = cfg.MedioPagoPreCuenta && ElegirMedioPreCuenta ? ElegirMedioPreCuenta() : QString();
    ImpresionComandas* imp = ImpresionDeComandas();
    if (!imp) return false;
    // The discount and coupon count come from the last calculation; nothing is recalculated here.
    const bool hecho = imp->PreFactura(mesa, totales_.DescuentoCuenta.aDouble(), 0, false, conPropina, medio, false,
                                       totales_.CantidadGroupones);
    // A printer that refused the pre-bill is told; the first one kept as PDF says where it went.
    DocumentosPdf::Avisar(hecho, imp->FalloImpresion());
    return hecho;
}

void CuentaEnCurso::CargarCuenta(const QString& mesa, std::vector<LineaCuenta> lineas) {
    // The reset comes first, as it clears the lines and starts the state anew; the account is
    // named after it, and before the totals, which depend on it.
    NuevoPedido();
    Estado().MesaActual = mesa;
    // Rows written by the order relay and older rows carry the tax kind ("1" of "Impuesto1")
    // where this screen writes the tax name; the totals match lines by name, so a kind is
    // read as the name of its configured tax.
    for (auto& l : lineas) {
        if (l.NombreImpuesto.isEmpty()) continue;
        bool esNombre = false;
        const ImpuestoConfigurado* porClase = nullptr;
        for (const auto& i : impuestos_) {
            if (i.Descripcion == l.NombreImpuesto) esNombre = true;
            // mid(8) drops the eight letters of "Impuesto", leaving the kind. A line that already
            // matches a tax description is not renamed, even if it also matches a kind.
            if (i.Nombre.mid(8) == l.NombreImpuesto) porClase = &i;
        }
        if (!esNombre && porClase) l.NombreImpuesto = porClase->Descripcion;
    }
    modelo_.Cargar(std::move(lineas));
    // The mode is set before the totals because both the happy hour call and the service rule read
    // it.
    ModoPantalla = kModoEditar;
    CalcularTotalesCuenta();
}

// Quantities lose their sign, so a stored -2 is read as 2, while the value keeps its own. A tax of
// "0" means none and becomes an empty name. A discount that cannot be read as an amount leaves the
// line's default.
LineaCuenta CuentaEnCurso::LineaGuardada(const RegLineaFactura& r) {
    LineaCuenta l;
    l.Nombre = r.NombreProducto;
    l.Cantidad = std::abs(r.Cantidad);
    l.Valor = r.Valor;
    l.NombreImpuesto = r.ImpX == QStringLiteral("0") ? QString() : r.ImpX;
    l.ValorImpuesto = r.ImpVr;
    l.Detalle = r.Detalle;
    l.Nick = r.Nick;
    l.Hora = r.Hora;
    l.CodigoAB = r.CodigoAB;
    l.IdComanda = r.IdComanda;
    l.Categoria = r.Categoria.isEmpty() ? r.CategoriaProducto : r.Categoria;
    Moneda d;
    if (Moneda::DesdeTexto(r.Descuento, &d)) l.Descuento = d;
    return l;
}

// Accounts on hold, the loaded taxes and ModoPantalla are left alone; callers that need another
// mode set it afterwards. The state is renewed before the totals, which read its account and write
// their results into it.
void CuentaEnCurso::NuevoPedido() {
    modelo_.Limpiar();
    Acompanamientos.clear();
    DescuentoNivelCuenta = Moneda();
    CantidadProducto = 0;
    IndiceProducto = 0;
    ModoDomicilio = false;
    Estado().NuevaCuenta();
    CalcularTotalesCuenta();
}
