// Order tickets for the preparation areas: an accompaniment ticket where a side dish is made
// in another area than its dish, then the order ticket of each area with its number.
#include "imprimir.h"

#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "orders/DAO_Acompanamientos.h"
#include "orders/DAO_Comandas.h"

#include <cmath>
#include <functional>

namespace {
const QString kBarras(23, u'/');

QString CantidadTexto(double v) { return QString::number(std::fabs(v), 'g', 7).replace(u'.', u','); }

// Prints one ticket on the area's printer and, when asked, again on its backup: each pass
// starts with the probe, then "Numero De Comandas" copies, each a job of its own.
bool Pasadas(imprimir& imp, const RegImpresoraArea& area, const std::function<void()>& ticket,
             const std::function<bool(const RegImpresoraArea&, int)>& probar, const std::function<bool()>& terminar) {
    const auto& e = Estado();
    std::vector<int> impresoras{area.IndiceImpresora};
    if (e.ImprimirCopiaComandaRespaldo && area.IndiceRespaldo >= 0) impresoras.push_back(area.IndiceRespaldo);
    for (int indice : impresoras) {
        imp.hoja() = Hoja{};
        if (!probar(area, indice)) return false;
        for (int copia = 0; copia < e.NumeroDeComandas; ++copia) {
            ticket();
            if (!terminar()) return false;
        }
        imp.hoja() = Hoja{};
    }
    return true;
}
} // namespace

void imprimir::TicketComanda(const QString& Mesa, const std::vector<RegLineaFactura>& lineas, bool acompanamiento,
                             const QString& Mesero, int numero) {
    const auto& e = Estado();
    Hoja& h = hoja_;
    h.Fuente(QStringLiteral("Courier 17 CPI"));
    h.Tamano(10);
    h.Negrita(false);
    h.Linea(kBarras);
    for (int i = 0; i < 3; ++i) h.Linea(QStringLiteral(" "));
    h.Tamano(16);
    if (acompanamiento) h.Linea(QStringLiteral("Acompañamiento"));
    const bool numerica = EsNumerico(Mesa);
    const double n = numerica ? ValorNumerico(Mesa) : 0;
    // A waiting-list account has no number to show as a turn: it reads as a table.
    if (e.ImprimirTurno && numerica) h.Texto(QStringLiteral("TURNO Nº: ")).Numero(n - 1001);
    else if (numerica && n > 2000) h.Texto(QStringLiteral("Domicilio Nº: ")).Numero(n - 2000);
    else h.Texto(QStringLiteral("MESA Nº: ") + Mesa);
    h.Fin();
    h.Tamano(10);
    h.Linea(kBarras);
    DAO_Comandas dao(c_);
    for (size_t i = acompanamiento ? 0 : 1; i < lineas.size(); ++i) {
        const RegLineaFactura& l = lineas[i];
        h.Fuente(QStringLiteral("Courier 17 CPI"));
        h.Tamano(12);
        h.Negrita(false);
        if (!l.NombreProducto.isEmpty()) {
            h.Linea(QString(43, u'-'));
            imprimeLineas(CantidadTexto(l.Cantidad) + QStringLiteral("   ") + l.NombreProducto, 22, 0, 0);
            if (acompanamiento) {
                imprimeLineas(l.Detalle, 22, 0, 0);
            } else {
                QString detalle = l.Detalle;
                detalle.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                for (const QString& parte : detalle.split(u'\n'))
                    if (!parte.trimmed().isEmpty()) imprimeLineas(QStringLiteral("-> ") + parte, 22, 0, 0);
            }
        }
        if (!acompanamiento) dao.DesmarcarImpresionComanda(l.IdComanda);
    }
    h.Linea(kBarras);
    h.Linea(QStringLiteral("Atiende: ") + Mesero);
    // The accompaniment ticket prints before any number is taken: it carries none.
    h.Linea(QStringLiteral("Pedido ") + (acompanamiento ? QString() : QString::number(numero)));
    h.Linea(QStringLiteral("Fecha\\Hora: "));
    h.Linea(e.FechaSistemaTexto + u' ' + Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")));
    for (int i = 0; i < 8; ++i) h.Linea(QStringLiteral(" "));
}

std::optional<int> imprimir::ComandaFactura(const QString& Mesa, QString& Mesero, long long IdFactura, bool remoto) {
    if (!ImpresoraDisponible()) return std::nullopt;
    const auto& e = Estado();
    const std::vector<RegImpresoraArea> areas = e.ImpresorasArea;
    if (areas.empty() || areas.front().Impresora.isEmpty()) return 0;
    const auto probar = [this](const RegImpresoraArea& a, int i) { return ProbarImpresora(a, i); };
    const auto terminar = [this] { return TerminarDocumento(); };
    bool fallo = false;

    DAO_Acompanamientos acompanamientos(c_);
    for (const auto& area : areas) {
        const auto lineas = acompanamientos.getListaImpresion(Mesa, IdFactura, area.Negocio, false, remoto);
        if (lineas.empty() || lineas.front().NombreProducto.isEmpty()) continue;
        Mesero = lineas.front().Mesero;
        const auto ticket = [&] { TicketComanda(Mesa, lineas, true, Mesero, 0); };
        if (!Pasadas(*this, area, ticket, probar, terminar)) fallo = true;
    }

    DAO_Comandas dao(c_);
    int ultimo = 0;
    for (const auto& area : areas) {
        // The lines are claimed, the number taken and the flags cleared in one unit that is
        // kept only when every job of the area was taken: a failed print leaves the lines to
        // print again and the counter where it was.
        auto tx = c_.Transaccion();
        const auto lineas = dao.getLineasComanda(area.Negocio, Mesa, IdFactura, remoto);
        if (lineas.size() <= 1) continue;
        // With no copies to print nothing is printed, so nothing is claimed or numbered: the
        // lines stay due and the caller hears of a failure, never of a ticket that was not made.
        if (e.NumeroDeComandas <= 0) {
            fallo = true;
            continue;
        }
        Mesero = lineas[1].Mesero;
        const int numero = dao.consecutivo();
        const auto ticket = [&] { TicketComanda(Mesa, lineas, false, Mesero, numero); };
        if (!Pasadas(*this, area, ticket, probar, terminar)) {
            fallo = true;
            continue;
        }
        tx.confirmar();
        ultimo = numero;
    }
    hoja_ = Hoja{};
    if (fallo) return std::nullopt;
    return ultimo;
}
