// The order screen's decisions, kept apart from its widgets so that tests reach them.
#include "LogicaPedidoMostrador.h"
#include "pos/ReglasPantalla.h"
#include "base/UnidadDelDia.h"
#include "base/TipoCuenta.h"

#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"
#include "orders/DAO_Comandas.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/Hoja.h"
#include "printing/imprimir.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "base/EstadosRegistro.h"
#include "session/PermisosAccion.h"

#include <algorithm>
#include <cmath>


// The members built from cuenta_ and envio_ need those two declared first in the class: members
// are initialised in the order of their declaration, whatever order this list has.
LogicaPedidoMostrador::LogicaPedidoMostrador()
    : cuenta_(PoliticaTotales::Mostrador()), facturacion_(envio_), cobro_(cuenta_.Estado(), CobroCuenta::Modo::Fusionar) {}

namespace {
// Spaces around the number are ignored. Empty text, letters or a number past the range of long
// long give false, and then *v keeps what it had, so callers look at the result before the value.
bool EsEntero(const QString& t, long long* v = nullptr) {
    bool ok = false;
    const long long n = t.trimmed().toLongLong(&ok);
    if (ok && v) *v = n;
    return ok;
}
} // namespace

// Two steps are added and 4 taken away: one for the longest word, one for how many words there
// are. "Hamburguesa Doble" has a longest word of 11 letters (2) and two words (1), so it gives -1.
// The result runs from -3, for an empty caption or one or two short words, to 5. Splitting on
// single spaces makes a doubled space count as one more, empty word.
int LogicaPedidoMostrador::ReduccionTamanoFuente(const QString& caption) {
    const QStringList palabras = caption.split(u' ');
    int largo = 0;
    for (const QString& p : palabras) largo = std::max(largo, static_cast<int>(p.size()));
    const int a = largo < 6 ? 0 : largo < 12 ? 2 : largo < 15 ? 3 : 4;
    const int w = static_cast<int>(palabras.size());
    const int b = w <= 2 ? 1 : w <= 4 ? 2 : w == 5 ? 4 : 5;
    return a + b - 4;
}

int LogicaPedidoMostrador::FuenteBaseProductos(int n) { return n <= 10 ? 19 : n <= 20 ? 16 : n <= 30 ? 14 : 10; }

LogicaPedidoMostrador::PaginaCatalogo LogicaPedidoMostrador::Pagina(int productos, int pagina) {
    PaginaCatalogo p;
    // When everything fits there are no page buttons: only the count is set, never below zero, and
    // the other fields keep their defaults.
    if (productos <= kProductosPanel) {
        p.cantidad = std::max(productos, 0);
        return p;
    }
    // Two places of the panel go to the page buttons.
    const int porPagina = kProductosPanel - 2;
    // Rounded up, so that the products left over get a page of their own.
    p.paginas = (productos + porPagina - 1) / porPagina;
    // Any page number is brought into range, so the caller can add or take one without looking at
    // the ends. The remainder keeps the sign in C++, hence the second step: page -1 of 3 gives -1,
    // then 2, the last page; page 3 gives 0.
    p.pagina = ((pagina % p.paginas) + p.paginas) % p.paginas;
    p.desde = p.pagina * porPagina;
    // The last page holds only what remains.
    p.cantidad = std::min(porPagina, productos - p.desde);
    return p;
}

// Hours are read on a clock that runs from 5 to 28: midnight to 4 belong to the night before and
// count as 24 to 28. A category locked from 22 to 26 is thus locked at 1 in the morning, taken as
// 25, and free again at 2, since the closing hour itself is not included.
bool LogicaPedidoMostrador::CategoriaBloqueada(const QString& categoria, const std::vector<RegTresTextos>& bloqueadas, const QTime& ahora) {
    int h = ahora.hour();
    if (h <= 4) h += 24;
    for (const auto& b : bloqueadas) {
        if (b.Texto1 != categoria) continue;
        bool okDesde = false, okHasta = false;
        const int desde = b.Texto2.trimmed().toInt(&okDesde), hasta = b.Texto3.trimmed().toInt(&okHasta);
        // The first row of the category decides; a row without hours blocks nothing.
        return okDesde && okHasta && desde <= h && h < hasta;
    }
    return false;
}

// Works on copies, so the loaded catalogue keeps its full names and its own block marks. Products
// without a name are left out and the category is compared without regard to case.
std::vector<RegProducto> LogicaPedidoMostrador::ProductosDeCategoria(const QString& categoria, const std::vector<RegProducto>& cargados,
                                              const QStringList& bloqueados) {
    std::vector<RegProducto> r;
    for (const auto& p : cargados) {
        if (p.NombreProducto.isEmpty() || p.Categoria.compare(categoria, Qt::CaseInsensitive) != 0) continue;
        RegProducto c = p;
        // Two digits at the start of the name are not shown: "05Limonada" becomes "Limonada". A
        // single digit stays, as in "7 Cereales".
        if (c.NombreProducto.size() >= 2 && c.NombreProducto[0].isDigit() && c.NombreProducto[1].isDigit())
            c.NombreProducto = c.NombreProducto.mid(2);
        // The mark comes from the list of blocked codes alone, whatever the loaded product
        // carried.
        c.Bloqueado = false;
        for (const QString& b : bloqueados) {
            long long v = 0;
            // A code that is no number blocks nothing rather than stopping the whole panel.
            if (EsEntero(b, &v) && v == c.CodigoAB) c.Bloqueado = true;
        }
        r.push_back(std::move(c));
    }
    // The result is never empty: a category with no products gives one default product, so a
    // caller may read the first element but has to expect it without a name.
    if (r.empty()) r.emplace_back();
    return r;
}

bool LogicaPedidoMostrador::ProductoAgotado(qint64 codigo, const QStringList& agotados) {
    for (const QString& a : agotados) {
        long long v = 0;
        // An entry that is no number is passed over, and the search goes on with the next one.
        if (EsEntero(a, &v) && v == codigo) return true;
    }
    return false;
}

// A block, of the product or of its whole category, is told before a product that ran out, so a
// product with both shows only BLOQUEADO. The flag is true just for the plain name.
LogicaPedidoMostrador::BotonProducto LogicaPedidoMostrador::CaptionProducto(const RegProducto& p, bool categoriaBloqueada, bool agotado) {
    if (p.Bloqueado || categoriaBloqueada) return {p.NombreProducto + QStringLiteral(" BLOQUEADO"), false};
    if (agotado) return {p.NombreProducto + QStringLiteral(" AGOTADO"), false};
    return {p.NombreProducto, true};
}

ProductoVenta LogicaPedidoMostrador::Venta(const RegProducto& p) {
    ProductoVenta v;
    v.NombreProducto = p.NombreProducto;
    v.CodigoAB = p.CodigoAB;
    // A day price of zero means there is none and the unit price is charged.
    v.PrecioVenta = p.PrecioDia.EsCero() ? p.PrecioUnidad : p.PrecioDia;
    v.ValorImpuesto = p.ImpVrVenta;
    v.NombreImpuesto = p.NombreImpuesto;
    v.Negocio = p.Negocio;
    v.Categoria = p.Categoria;
    return v;
}

// The actions that need lines in the account are looked at first, then those that work without
// them. Some keys are in both groups, and the lambda keeps an action from being listed twice: 82
// with lines meets NuevoPedido in both and returns it once. As the tests stand, a key gives one
// action or none.
std::vector<LogicaPedidoMostrador::Atajo> LogicaPedidoMostrador::TeclaAtajo(int k, bool hayLineas, double cantidadPendiente) {
    std::vector<Atajo> r;
    const auto agregar = [&](Atajo a) {
        if (std::find(r.begin(), r.end(), a) == r.end()) r.push_back(a);
    };
    if (hayLineas) {
        if (k == 82) agregar(Atajo::NuevoPedido);
        if (k == 68) agregar(Atajo::Descuentos);
        // This action is offered only while the pending quantity is exactly 1; with another
        // quantity already in hand the key does nothing here.
        if (k == 67 && cantidadPendiente == 1) agregar(Atajo::Cantidad);
        if (k == 77) agregar(Atajo::VentasMesa);
        if (k == 107 || k == 75) agregar(Atajo::MedioPagoTeclado);
    }
    if (k == 16) agregar(Atajo::FocoCategorias);
    if (k == 65) agregar(Atajo::Cajon);
    if (k == 111 || k == 79) agregar(Atajo::Domicilios);
    if (k == 112 || k == 80) agregar(Atajo::Acompanamientos);
    if (k == 114 || k == 82) agregar(Atajo::NuevoPedido);
    if (k == 77 || k == 109) agregar(Atajo::VentasMesa);
    if (k == 68 || k == 100) agregar(Atajo::Descuentos);
    return r;
}

QString LogicaPedidoMostrador::TextoMonto(Moneda m, bool decimales) { return FormatoMoneda(m, decimales ? 2 : 0); }

QString LogicaPedidoMostrador::CaptionGrabarSaldo(const QString& Mp1N2, Moneda saldo, bool decimales) {
    // Nothing is owed once the payments pass the bill: what passes it is shown as such.
    if (saldo < Moneda()) return QStringLiteral("Grabar el Saldo\n") + Mp1N2 + QStringLiteral(" (excede ") + TextoMonto(-saldo, decimales) + u')';
    return QStringLiteral("Grabar el Saldo\n") + Mp1N2 + u' ' + TextoMonto(saldo, decimales);
}

// Builds the captions of the total and partial payment buttons and the balance label from the bill
// T, its tip or delivery charge P and what was already paid Q. The total button and the label both
// speak of x, what is left of the bill with its extra.
LogicaPedidoMostrador::SaldoPago LogicaPedidoMostrador::ActualizarSaldoPago(Moneda T, Moneda P, Moneda Q, const QString& Mp1N2, bool decimales, bool domicilio) {
    SaldoPago s;
    const QString concepto = domicilio ? QStringLiteral("Domicilio") : QStringLiteral("Propina");
    const Moneda x = T + P - Q;
    // Paid past the bill and its tip: the amount is what exceeds it (the change of a cash
    // payment), never a negative balance.
    s.cmdPagoTotal = x < Moneda() ? QStringLiteral("Grabar el Pago en\n") + Mp1N2 + QStringLiteral(" (excede ") + TextoMonto(-x, decimales) + u')'
                                  : QStringLiteral("Grabar el Pago en\n") + Mp1N2 + u' ' + TextoMonto(x, decimales);
    // The bill itself is covered. If there is an extra and the payments do not pass bill and extra
    // together, the account can be closed now with what was paid over the bill as the extra: T
    // 100, P 10 and Q 104 offer to close 100 with 4, and nothing more is charged (PagoEnCero).
    if (Q >= T) {
        if (!(Q > T + P || P <= Moneda())) {
            s.MostrarParcial = true;
            s.cmdPagoParcial = QStringLiteral("Cancelar Ahora ") + TextoMonto(T, decimales) + QStringLiteral("\ncon ") + concepto + QStringLiteral(" de ") +
                               TextoMonto(Q - T, decimales);
            s.ModoPagoParcial = 1;
            s.PagoEnCero = true;
        }
    } else if (P > Moneda()) {
        // The bill is not yet covered and there is an extra to leave out: T 100, P 10 and Q 40
        // offer 60 on this button, against 70 on the total one.
        s.MostrarParcial = true;
        s.cmdPagoParcial = QStringLiteral("Grabar el Pago sin ") + concepto + QStringLiteral(" en\n") + Mp1N2 + u' ' + TextoMonto(T - Q, decimales);
        s.ModoPagoParcial = 0;
    }
    s.LblXPagar = x < Moneda() ? QStringLiteral("excede  ") + TextoMonto(-x, decimales)
                               : QStringLiteral("Por Pagar  ") + TextoMonto(x, decimales);
    return s;
}

int LogicaPedidoMostrador::MoverBillete(int actual, int tecla, bool& alMonto) {
    // Cleared on every call, so that a true left by an earlier key is not taken for this one.
    alMonto = false;
    switch (tecla) {
    // Codes 39 and 37 go one place forward or back and wrap round at the ends; a code not listed
    // here leaves the place as it was.
    case 39: return actual + 1 >= kBilletes ? 0 : actual + 1;
    case 37: return actual - 1 < 0 ? kBilletes - 1 : actual - 1;
    case 38:
        if (actual - 5 > 0) return actual - 5;
        alMonto = true;
        return actual;
    default: return actual;
    }
}

bool LogicaPedidoMostrador::Fraccion::Agregar(Moneda billete) {
    // The note that passes the fraction is taken whole, and what exceeds it is the change Texto
    // shows: a fraction of 30000 with 20000 paid takes another 20000 and gives back 10000. After
    // that no more notes are taken.
    if (Pagado > Valor) return false;
    Pagado += billete;
    return true;
}

QString LogicaPedidoMostrador::Fraccion::Texto() const {
    const auto f = [](Moneda m) { return FormatoMoneda(m, 0); };
    QString t = QStringLiteral("Pago Fraccionado por ") + f(Valor);
    if (Pagado > Valor) t += QStringLiteral("\nEl Cambio es ") + f(Pagado - Valor);
    // Less than one peso missing is not mentioned, as amounts are written here without decimals. A
    // fraction paid exactly shows neither change nor remainder.
    if (Valor - Pagado >= Moneda(1)) t += QStringLiteral("\n Faltan ") + f(Valor - Pagado);
    return t;
}

Moneda LogicaPedidoMostrador::ValorFraccionLinea(Moneda valor) {
    return valor.PesosPar();
}

bool LogicaPedidoMostrador::PuedeFraccionar(int tomadas, int lineas, bool yaTomada, Moneda pagado, Moneda valorLinea, Moneda totalCuenta) {
    // A line can be taken once, and only while its value still fits in the bill beside what is
    // paid: with 30000 paid of 50000, a line of 20000 fits and one of 25000 does not.
    return tomadas < lineas && !yaTomada && pagado + valorLinea <= totalCuenta;
}

QString LogicaPedidoMostrador::TextoFraccionLineas(Moneda valor) { return QStringLiteral("Pago Fraccionado por ") + FormatoMoneda(valor, 0); }

// Returns the text of the problem, or nothing when the number can be used. The number is written
// out only in that last case, so the caller's variable is untouched after a problem.
std::optional<QString> LogicaPedidoMostrador::RevisarLocalizador(const QString& texto, clsConnAdmin& c, long long* numero) {
    // Zeros in front are dropped while another digit follows them: "007" becomes "7", but "0"
    // stays as it is.
    QString t = texto.trimmed();
    while (t.size() > 1 && t[0] == u'0' && t[1].isDigit()) t.remove(0, 1);
    double leido = 0;
    if (QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Conteo, kCampoLocalizador, t, &leido, true); !p.isEmpty())
        return p;
    const auto n = static_cast<long long>(leido);
    // Asked with the number written anew from its value, so that the text compared has no zeros or
    // spaces of the typing. One pending row is enough to refuse it.
    auto rs = c.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IDMESA = ? AND ESTADO = ? LIMIT 1"),
                      QString::number(n), estados::kPendiente);
    if (!rs.Eof())
        return kCampoLocalizador + QStringLiteral(": el localizador ") + QString::number(n) +
               QStringLiteral(" ya tiene una cuenta pendiente: escriba otro numero de localizador");
    if (numero) *numero = n;
    return std::nullopt;
}

QStringList LogicaPedidoMostrador::Preferencias(clsConnAdmin& c, const QString& clave1, const QString& clave2) {
    QStringList r;
    auto rs = c.Query(QStringLiteral("SELECT Categoria, Preferencia FROM Preferenciasx WHERE Categoria = ? OR Categoria = ? "
                                     "ORDER BY Preferencia"),
                      clave1, clave2);
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Texto(QStringLiteral("Preferencia"));
    return r;
}

bool LogicaPedidoMostrador::AgregarPreferencia(clsConnAdmin& c, const QString& clave, const QString& texto) {
    // Cut after the change to capitals, which can lengthen a text, so the stored note never passes
    // 50 characters. The trim comes last and also removes a space left at the cut; spaces in front
    // count towards the 50.
    const QString nota = texto.toUpper().left(50).trimmed();
    if (nota.isEmpty()) return false;
    c.Ejecutar(QStringLiteral("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES (?, ?)"), clave, nota);
    return true;
}

// The text goes from both keys at once, the same pair Preferencias lists together.
void LogicaPedidoMostrador::QuitarPreferencia(clsConnAdmin& c, const QString& texto, const QString& clave1, const QString& clave2) {
    c.Ejecutar(QStringLiteral("DELETE FROM Preferenciasx WHERE Preferencia = ? AND (Categoria = ? OR Categoria = ?)"), texto,
               clave1, clave2);
}

// The sign of the line does not matter: a line of -3 allows moving up to 3, fractions included,
// but never zero or less.
bool LogicaPedidoMostrador::CantidadTrasladoValida(double q, double cantidadLinea) { return q > 0 && q <= std::abs(cantidadLinea); }

bool LogicaPedidoMostrador::MostrarAprobarDescuento(const QString& valor, const QString& convenio) {
    return valor.trimmed().size() >= 3 && convenio.trimmed().size() > 3;
}

std::optional<Moneda> LogicaPedidoMostrador::LeerDescuento(const QString& texto) {
    Moneda m;
    // Text that is no amount, zero and negative amounts all give no discount; the rounding is
    // applied only to what passed this test.
    if (!Moneda::DesdeTexto(texto.trimmed(), &m) || m <= Moneda()) return std::nullopt;
    return m.PesosPar();
}

// Some of these captions begin with a space, which PistaTraslado trims before using them inside a
// sentence.
QString LogicaPedidoMostrador::CaptionMesa(const QString& mesa) {
    switch (TipoDeCuenta(mesa)) {
    case TipoCuenta::Domicilio: return QStringLiteral(" Domicilio ") + QString::number(NumeroEnSuTipo(mesa));
    case TipoCuenta::Mostrador: return QStringLiteral("Mostrador ") + QString::number(NumeroEnSuTipo(mesa));
    default: return QStringLiteral(" Mesa ") + mesa;
    }
}

std::vector<QStringList> LogicaPedidoMostrador::FilasMostrador(const std::vector<RegLineaFactura>& pendientes) {
    std::vector<QStringList> r;
    // The order of the columns matters: CuentaMostradorListada looks for the account in the second
    // one.
    for (const auto& p : pendientes) r.push_back({p.Hora, p.IdMesa});
    return r;
}

// Column order is relied on elsewhere: CuentaDomicilioListada reads the account from the first
// column and DomicilioSalio the minutes from the fourth. Number and minutes are shown without
// their sign.
std::vector<QStringList> LogicaPedidoMostrador::FilasDomicilios(const std::vector<RegLineaFactura>& pendientes) {
    std::vector<QStringList> r;
    for (const auto& p : pendientes)
        r.push_back({p.IdMesa, QStringLiteral("Domicilio ") + p.IdMesa, QString::number(std::abs(p.IdPedido)),
                     QString::number(std::abs(p.Minutos)), p.Mesero});
    return r;
}

// Minutes above zero are the sign that the delivery left. A row too short, or with text that is no
// number there, counts as not gone.
bool LogicaPedidoMostrador::DomicilioSalio(const QStringList& fila) { return fila.size() > 3 && fila[3].toInt() > 0; }

QStringList LogicaPedidoMostrador::DestinosMensaje() {
    // This entry takes the first place, so a printer's place in this list is one more than its
    // place among the installed ones.
    QStringList l{QStringLiteral("Ninguna")};
    l << plataforma::ImpresorasInstaladas();
    return l;
}

LogicaPedidoMostrador::ResultadoMensaje LogicaPedidoMostrador::EnviarMensajeImpresora(const QString& texto, const QString& destino, const QString& usuario) {
    if (texto.trimmed().isEmpty()) return ResultadoMensaje::SinMensaje;
    if (destino.isEmpty() || destino == QStringLiteral("Seleccione Una Impresora") || destino == QStringLiteral("Para..."))
        return ResultadoMensaje::SinDestino;
    const QStringList instaladas = plataforma::ImpresorasInstaladas();
    // The printer is selected by its place among the installed ones, and before the device is
    // made: further down the device is created from the name of the current printer.
    if (const int i = static_cast<int>(instaladas.indexOf(destino)); i >= 0) imprimir::SeleccionarImpresora(i);
    imprimir imp;
    Hoja& h = imp.hoja();
    h.Fuente(QStringLiteral("Courier 17 CPI"));
    h.Tamano(14);
    h.Negrita(false);
    h.Linea(QStringLiteral("Mensaje de: "));
    h.Linea(QStringLiteral("      ") + usuario);
    h.Linea(QString(44, u'/'));
    imp.imprimeLineas(texto, 25, 2, 0);
    h.Linea(QString(44, u'/'));
    h.Tamano(14);
    h.Linea(QStringLiteral("Fecha/Hora"));
    const QDateTime ahora = Reloj::Ahora();
    h.Texto(ahora.toString(QStringLiteral("dd/MM/yyyy")));
    h.Tab(15);
    h.Texto(ahora.toString(QStringLiteral("HH:mm:ss")));
    h.Fin();
    const QString nombre = imprimir::NombreImpresoraActual();
    auto d = nombre.isEmpty() ? nullptr : CrearDispositivo(nombre);
    // Checked from left to right, so the sheet is finished and sent only to a device that exists
    // and is available. A failure at any of the three gives the same NoImpreso.
    if (!d || !d->Disponible() || !d->Enviar(h.Terminar())) return ResultadoMensaje::NoImpreso;
    return ResultadoMensaje::Enviado;
}

QString LogicaPedidoMostrador::TextoResumenPago(const QString& caja) {
    const QString t = caja.trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    Moneda m;
    // Only texts of four characters or more are formatted as money; a shorter one, such as "350",
    // or one that is no amount comes back just as it was typed.
    if (t.size() >= 4 && Moneda::DesdeTexto(t, &m)) return FormatoMoneda(m, 0);
    return caja;
}

// The sign of the second row less the first picks the caption, and the amount is shown without it:
// 50000 and 20000 leave 30000 pending, 20000 and 50000 give 30000 back. Equal rows show zero to
// give back.
LogicaPedidoMostrador::FilaSaldoResumen LogicaPedidoMostrador::SaldoResumenPago(Moneda fila0, Moneda fila1) {
    const Moneda d = fila1 - fila0;
    if (d < Moneda()) return {QStringLiteral("Valor Pendiente"), FormatoMoneda(-d, 0)};
    return {QStringLiteral("Valor a Devolver"), FormatoMoneda(d, 0)};
}

QImage LogicaPedidoMostrador::FondoProducto(QSize tamano) {
    // At least one pixel each way: an image without width or height would be null and have nothing
    // to paint.
    QImage img(tamano.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 1; y < img.height(); ++y) {
        // The first row stays white; below it the blue starts at 255 and loses one per row,
        // reaching 0 at row 256. The min holds it there, so a taller button does not go below
        // zero.
        const QRgb c = qRgb(0, 8, 255 - std::min(255, y - 1));
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, c);
    }
    return img;
}

bool LogicaPedidoMostrador::OcultaPistaTraslado(const QString& mesaActual) {
    bool ok = false;
    const double n = mesaActual.trimmed().toDouble(&ok);
    return ok && n > 0;
}

QString LogicaPedidoMostrador::PistaTraslado(const QString& mesaActual) {
    switch (TipoDeCuenta(mesaActual)) {
    case TipoCuenta::Mesa:
    case TipoCuenta::Mostrador:
    case TipoCuenta::Domicilio: return QStringLiteral("Mantenga Pulsada para Trasladar ") + CaptionMesa(mesaActual).trimmed();
    default: return {};
    }
}

namespace {
QString TextoProductos(int n) { return n == 1 ? QStringLiteral("1 producto") : QStringLiteral("%1 productos").arg(n); }
} // namespace

QString LogicaPedidoMostrador::TextoSalidaConPerdida(const std::vector<int>& lineasEspera, int lineasEnCurso) {
    // The :: calls the free function of the same name. Without it the name would find this method,
    // which would call itself without end.
    return ::TextoSalidaConPerdida(lineasEspera, lineasEnCurso);
}

QString LogicaPedidoMostrador::TextoDescartarVenta(int lineasEnCurso) {
    // No lines in hand means nothing to lose, and the empty text tells the caller so.
    if (lineasEnCurso <= 0) return {};
    return QStringLiteral("La venta en curso (") + TextoProductos(lineasEnCurso) + QStringLiteral(") se descartará. ¿Desea descartarla?");
}


// ---------------------------------------------------------------- account and payment

DatosCobro LogicaPedidoMostrador::Datos(const QString& comensales) const {
    DatosCobro d;
    d.DescripcionMedioPago = DescripcionMedioPago;
    bool ok = false;
    const int domicilio = cuenta_.Estado().IdClienteDomicilio.toInt(&ok);
    // The client chosen for the account goes before the one of the delivery; the delivery's id is
    // used only if it reads as a number, and 0 stands for no client.
    d.IdTerceroCuenta = IdClienteCuenta != 0 ? IdClienteCuenta : (ok ? domicilio : 0);
    d.ConceptoCortesia = ConceptoCortesia;
    d.DescuentoCuenta = cuenta_.Totales().DescuentoCuenta;
    d.Comensales = comensales;
    d.Acompanamientos = cuenta_.Acompanamientos;
    // A deposit taken as payment fulfils its reservation in the closing, or it could pay a second bill.
    d.IdReserva = IdReserva;
    d.Domicilio = cuenta_.ModoDomicilio;
    return d;
}

void LogicaPedidoMostrador::ElegirMedio(int indice, const RegMedioPago& medio, int numero) {
    IndiceMedioPago = indice;
    // The change worked out for the means chosen before does not carry over to the new one.
    cuenta_.Estado().ValorCambio = Moneda();
    DescripcionMedioPago = Mp1N2 = medio.Descripcion;
    Mp1 = numero;
}

// The first means of that name is taken, without regard to case or to spaces around the name. A
// blank name or one not found gives -1, which must not be used as an index.
int LogicaPedidoMostrador::IndiceDeMedio(const std::vector<RegMedioPago>& medios, const QString& nombre) {
    if (nombre.trimmed().isEmpty()) return -1;
    for (size_t i = 0; i < medios.size(); ++i)
        if (medios[i].Descripcion.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void LogicaPedidoMostrador::OlvidarMedio() {
    IndiceMedioPago = 0;
    Mp1 = 0;
    Mp1N = Mp1N2 = medios::kEfectivo;
    // Left empty although the other names return to cash, so Datos passes no description until a
    // means is set again.
    DescripcionMedioPago.clear();
}

std::optional<Moneda> LogicaPedidoMostrador::ValorLineaFraccionable(int fila) {
    ModeloCuenta& m = cuenta_.Modelo();
    if (fila < 0 || fila >= m.Cantidad()) return std::nullopt;
    const LineaCuenta& l = m.Linea(fila);
    // A line whose value is not numeric counts as zero here.
    const Moneda v = ValorFraccionLinea(l.ValorNumerico ? l.Valor : Moneda());
    if (!PuedeFraccionar(m.LineasEnFraccion(), m.Cantidad(), m.EnFraccion(fila), cobro_.TotalPagado, v, cobro_.TotalCuenta))
        return std::nullopt;
    return v;
}

// The mark on the line and the sum change together. DevolverFraccion must be given the same value
// that was added here, or the sum no longer matches the marked lines.
void LogicaPedidoMostrador::TomarFraccion(int fila, Moneda valor) {
    PagoParcialActivo = true;
    cuenta_.Modelo().MarcarFraccion(fila);
    ValorFraccion += valor;
}

bool LogicaPedidoMostrador::DevolverFraccion(int fila, Moneda valor) {
    cuenta_.Modelo().DesmarcarFraccion(fila);
    ValorFraccion -= valor;
    // False tells that no fraction is left: once the sum is down to zero, everything is reset,
    // including the marks and the notes already counted for it.
    if (ValorFraccion > Moneda()) return true;
    ReiniciarFraccion();
    return false;
}

void LogicaPedidoMostrador::ReiniciarFraccion() {
    cuenta_.Modelo().QuitarFracciones();
    ValorFraccion = PagadoFraccion = Moneda();
    PagoParcialActivo = false;
}

// Gathers the payment in progress so that DevolverEntradaPago can put it back. The two mirror each
// other: a field added to one has to be added to the other. The marked lines are kept by position,
// as the marks themselves live in the account's model.
LogicaPedidoMostrador::EntradaPago LogicaPedidoMostrador::TomarEntradaPago() {
    EntradaPago e;
    e.Cobro = cobro_.Tomar();
    e.Mp1 = Mp1;
    e.IndiceMedioPago = IndiceMedioPago;
    e.PagoTotalMarcado = PagoTotalMarcado;
    e.IdReserva = IdReserva;
    e.Mp1N = Mp1N;
    e.Mp1N2 = Mp1N2;
    e.DescripcionMedioPago = DescripcionMedioPago;
    e.ConceptoCortesia = ConceptoCortesia;
    e.EstadoPago = EstadoPago;
    e.ValorFraccion = ValorFraccion;
    e.PagadoFraccion = PagadoFraccion;
    e.ValorBilletes = ValorBilletes;
    e.PagoParcialActivo = PagoParcialActivo;
    const ModeloCuenta& m = cuenta_.Modelo();
    for (int i = 0; i < m.Cantidad(); ++i)
        if (m.EnFraccion(i)) e.LineasEnFraccion.push_back(i);
    return e;
}

bool LogicaPedidoMostrador::DevolverEntradaPago(const EntradaPago& e) {
    // Goes first because it can refuse: nothing else has been touched by then, so a refusal never
    // leaves the entry half restored.
    if (!cobro_.Devolver(e.Cobro)) return false;
    Mp1 = e.Mp1;
    IndiceMedioPago = e.IndiceMedioPago;
    PagoTotalMarcado = e.PagoTotalMarcado;
    IdReserva = e.IdReserva;
    Mp1N = e.Mp1N;
    Mp1N2 = e.Mp1N2;
    DescripcionMedioPago = e.DescripcionMedioPago;
    ConceptoCortesia = e.ConceptoCortesia;
    EstadoPago = e.EstadoPago;
    ValorFraccion = e.ValorFraccion;
    PagadoFraccion = e.PagadoFraccion;
    ValorBilletes = e.ValorBilletes;
    PagoParcialActivo = e.PagoParcialActivo;
    ModeloCuenta& m = cuenta_.Modelo();
    // Marks made since the entry was taken are cleared before its own are set. A position past the
    // present end of the account is skipped, since there may be fewer lines now.
    m.QuitarFracciones();
    for (int i : e.LineasEnFraccion)
        if (i < m.Cantidad()) m.MarcarFraccion(i);
    return true;
}

LogicaPedidoMostrador::Billete LogicaPedidoMostrador::AgregarBillete(Moneda billete, const QString& monto) {
    Billete r;
    // A note straight from the product list starts the payment from the account in hand, as a means does.
    if (cobro_.Filas.empty()) cobro_.Iniciar(cuenta_.Estado().TotalCuenta, cuenta_.Estado().ValorPropina);
    // Needs the payment started above, as it reads its totals. A fraction smaller than what is
    // still owed gathers its notes apart: with 80000 owed and a fraction of 30000, a note of 20000
    // is counted in PagadoFraccion and the text says 10000 are missing. Otherwise the note adds to
    // the amount in the box.
    if (cobro_.TotalCuenta - cobro_.TotalPagado > ValorFraccion && ValorFraccion > Moneda()) {
        Fraccion f{ValorFraccion, PagadoFraccion};
        // The note is tried on a copy, so a fraction already covered leaves PagadoFraccion as it
        // was.
        if (!f.Agregar(billete)) {
            r.Cubierta = true;
            return r;
        }
        PagadoFraccion = f.Pagado;
        r.Fraccion = f.Texto();
    } else {
        Moneda actual;
        // The box's own caption, or any text that is no amount, counts as zero, so the first note
        // starts the sum.
        if (monto == QStringLiteral("Valor Recibido") || !Moneda::DesdeTexto(monto, &actual)) actual = Moneda();
        r.Monto = QString::number((actual + billete).Entero());
        ValorBilletes += billete;
    }
    // Notes gathered for a fraction in progress are not paid in here: fraction, notes and flag are
    // all set then. In any other case the note goes into the payment as cash at once.
    if (ValorFraccion.EsCero() || PagadoFraccion.EsCero() || !PagoParcialActivo) {
        Mp1N2 = medios::kEfectivo;
        Mp1 = 0;
        cobro_.AgregarBillete(billete);
        r.Pagar = true;
    }
    return r;
}

// ---------------------------------------------------------------- catalogue and tables

bool LogicaPedidoMostrador::MesaOcupada(const QString& mesa) const {
    return std::any_of(MesasPendientes.begin(), MesasPendientes.end(), [&](const clsMesa& m) { return m.Nombre == mesa; });
}

std::optional<QString> LogicaPedidoMostrador::CuentaDomicilioListada(int fila) const {
    // Row 0 of the grid is its heading, so grid row 1 is the first element of the list. The
    // heading and rows past the end give no account.
    if (fila <= 0 || fila - 1 >= static_cast<int>(FilasDomiciliosListadas.size())) return std::nullopt;
    return IdCuentaDomicilio(FilasDomiciliosListadas[static_cast<size_t>(fila - 1)].value(0).toInt());
}

std::optional<QString> LogicaPedidoMostrador::CuentaMostradorListada(int fila) const {
    if (fila <= 0 || fila - 1 >= static_cast<int>(FilasMostradorListadas.size())) return std::nullopt;
    return IdCuentaMostrador(FilasMostradorListadas[static_cast<size_t>(fila - 1)].value(1).toInt());
}

void LogicaPedidoMostrador::TrasladarLineas(const QString& destino) {
    DAO_Comandas dao;
    // Each line leaves the list once it was moved (or passed over): when the database fails a
    // move, the retry the user accepts moves the lines still listed, never one already moved.
    while (!LineasTraslado.empty()) {
        // A copy, as the element it comes from is erased at the end of the turn.
        const RegLineaFactura l = LineasTraslado.front();
        // Asked again as the lines move: the list may come from another road than the grid.
        if (const auto no = PermisosAccion::RevisarTrasladoLinea(l.NombreProducto, l.Nick, l.Valor)) {
            ModuleMsg::MsgCaja(*no, IconoMensaje::Advertencia);
        } else {
            double q = std::abs(l.Cantidad);
            // One unit is moved without asking; for any other quantity the box opens with the
            // whole of it, without its sign. An answer outside the line's range moves nothing, and
            // the line is passed over.
            if (q != 1) q = ModuleMsg::MsgCantidad(QStringLiteral("Traslado ") + l.NombreProducto, QStringLiteral("cantidad traslado"), q);
            if (CantidadTrasladoValida(q, l.Cantidad)) dao.TrasladarProducto(l.IdComanda, destino, q);
        }
        LineasTraslado.erase(LineasTraslado.begin());
    }
}

QString LogicaPedidoMostrador::RegistrarDomicilio(const QString& medioPago) {
    // Chosen once, before the unit of work opens, and used both to write the order and to print
    // it.
    const EmpleadoElegido elegido = envio_.Elegir();
    QString mesa;
    {
        auto& c = ConexionBD();
        // The ids already sent before this attempt, so that a failure can tell them from those
        // written in it.
        const auto antes = cuenta_.Modelo().IdsEnviadas();
        try {
            UnidadDelDia unidad(c);
            DAO_Comandas dao(c);
            // The next delivery number is taken inside the same unit that writes the order, its
            // detail and its payment means.
            mesa = QString::number(dao.getMesaDomicilioSiguiente());
            envio_.Escribir(cuenta_.Modelo(), mesa, cuenta_.Acompanamientos, IdClienteCuenta, QString(), elegido);
            dao.setDetalleDomicilio(mesa, QStringLiteral("Pago en ") + medioPago);
            dao.setMedioPagoDomicilio(mesa, medioPago);
            unidad.confirmar();
        } catch (...) {
            // After a failure the model must not go on holding as sent the lines of this attempt;
            // the error then goes on to the caller.
            EnvioPedido::OlvidarEscritas(cuenta_.Modelo(), antes);
            throw;
        }
    }
    // Printed only after the unit is confirmed: a failed write throws before this point, and the
    // kitchen gets no ticket for an order that was not recorded.
    envio_.ImprimirComandas(mesa, elegido);
    cuenta_.Estado().MesaActual = mesa;
    DomicilioRegistrado = true;
    return mesa;
}
