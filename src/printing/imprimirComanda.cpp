// Order tickets for the preparation areas: an accompaniment ticket where a side dish is made
// in another area than its dish, then the order ticket of each area with its number.
#include "imprimir.h"
#include "base/UnidadDelDia.h"
#include "base/TipoCuenta.h"
#include "Dispositivos.h"
#include "DocumentosPdf.h"
#include "RegistroTrabajos.h"

#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "orders/DAO_Acompanamientos.h"
#include "orders/DAO_Comandas.h"
#include "platform/Impresoras.h"

#include <cmath>
#include <functional>

namespace {
const QString kBarras(23, u'/');

QString CantidadTexto(double v) { return QString::number(std::fabs(v), 'g', 7).replace(u'.', u','); }

// Sends one finished document to a printer by name; false when it was not taken.
bool Enviar(const QString& impresora, const DocumentoImpreso& documento) {
    if (impresora.isEmpty()) return false;
    auto dispositivo = CrearDispositivo(impresora);
    return dispositivo && dispositivo->Disponible() && dispositivo->Enviar(documento);
}

// What one pass of a ticket on one printer left: the copies it took, and the copies it still
// owes (the first one refused and every one after it).
struct Pasada {
    QString impresora;
    int tomadas = 0;
    std::vector<DocumentoImpreso> debidas;
};

// One pass of a ticket: the probe, then "Numero De Comandas" copies, each a job of its own.
// A printer in its pause after refusing is sent nothing: every copy is owed. A printer that
// refuses the first copy when it is sent took nothing: it is down for this pass as one that
// does not answer, and the probe's next printer (the backup, then the invoice printer) takes
// the whole ticket, naming the one that failed.
Pasada UnaPasada(imprimir& imp, const RegImpresoraArea& area, int indice, const std::function<void()>& ticket,
                 const std::function<bool(const RegImpresoraArea&, int, const QStringList&)>& probar,
                 RegistroTrabajos& registro) {
    QStringList rechazadas;
    for (;;) {
        Pasada p;
        imp.hoja() = Hoja{};
        const bool probada = probar(area, indice, rechazadas);
        p.impresora = probada ? imprimir::NombreImpresoraActual() : plataforma::ImpresorasInstaladas().value(indice);
        // A probe that comes back to a printer that refused in this pass found none left: the
        // copies are owed, and the printer's one refusal is not counted twice.
        const bool enviar = probada && !rechazadas.contains(p.impresora) && !registro.EnPausa(p.impresora);
        if (!probada) imp.hoja() = Hoja{};
        for (int copia = 0; copia < Estado().NumeroDeComandas; ++copia) {
            ticket();
            DocumentoImpreso d = imp.hoja().Terminar();
            if (enviar && p.debidas.empty() && Enviar(p.impresora, d)) ++p.tomadas;
            else p.debidas.push_back(std::move(d));
        }
        imp.hoja() = Hoja{};
        // In its pause, or refused already in this pass (the probe that found no printer left
        // falls back to the area's own): no new refusal, so its pauses grow once a pass.
        if (!enviar && (probada || rechazadas.contains(p.impresora))) return p;
        if (p.debidas.empty()) registro.Exito(p.impresora);
        else registro.Fallo(p.impresora);
        if (!probada || p.tomadas > 0 || rechazadas.contains(p.impresora)) return p;
        rechazadas << p.impresora;
    }
}

std::vector<long long> Ids(const std::vector<RegLineaFactura>& lineas) {
    std::vector<long long> ids;
    for (const RegLineaFactura& l : lineas) ids.push_back(l.IdComanda);
    return ids;
}
// Each area's order ticket. The lines are claimed, the number taken and the flags cleared in
// one unit that is kept only when `emitir` made the ticket: a refused ticket leaves the lines to
// print again and the counter where it was. With no copies to print nothing is claimed or
// numbered: the lines stay due and the caller hears of a failure, never of a ticket not made.
struct Numeracion {
    bool fallo = false;
    int ultimo = 0;
};
Numeracion NumerarPorArea(clsConnAdmin& c, const QStringList& areas, const QString& Mesa, QString& Mesero, long long IdFactura,
                          bool remoto, const std::function<bool(int, const std::vector<RegLineaFactura>&, int)>& emitir) {
    DAO_Comandas dao(c);
    Numeracion r;
    for (int i = 0; i < areas.size(); ++i) {
        UnidadDelDia unidad(c);
        const auto lineas = dao.getLineasComanda(areas[i], Mesa, IdFactura, remoto);
        if (lineas.empty()) continue;
        if (Estado().NumeroDeComandas <= 0) {
            r.fallo = true;
            continue;
        }
        Mesero = lineas.front().Mesero;
        const int numero = dao.consecutivo();
        // A closed day refuses before the ticket is made: paper cannot be rolled back.
        unidad.ExigirDia();
        if (!emitir(i, lineas, numero)) {
            r.fallo = true;
            continue;
        }
        unidad.confirmar();
        r.ultimo = numero;
    }
    return r;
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
    // Only a counter account has a turn; the others read as they are served.
    const TipoCuenta tipo = TipoDeCuenta(Mesa);
    if (e.ImprimirTurno && tipo == TipoCuenta::Mostrador) h.Texto(QStringLiteral("TURNO Nº: ")).Numero(TurnoDeCuenta(Mesa));
    else if (tipo == TipoCuenta::Domicilio) h.Texto(QStringLiteral("Domicilio Nº: ")).Numero(NumeroEnSuTipo(Mesa));
    else h.Texto(QStringLiteral("MESA Nº: ") + Mesa);
    h.Fin();
    h.Tamano(10);
    h.Linea(kBarras);
    DAO_Comandas dao(c_);
    for (const RegLineaFactura& l : lineas) {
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

std::optional<int> imprimir::ComandaFactura(const QString& Mesa, QString& Mesero, long long IdFactura, bool remoto,
                                            RegistroTrabajos* registro) {
    if (!ImpresoraDisponible()) return ComandasEnPdf(Mesa, Mesero, IdFactura, remoto);
    const auto& e = Estado();
    const std::vector<RegImpresoraArea> areas = e.ImpresorasArea;
    if (areas.empty() || areas.front().Impresora.isEmpty()) return 0;
    const auto probar = [this](const RegImpresoraArea& a, int i, const QStringList& rechazadas) {
        return ProbarImpresora(a, i, rechazadas);
    };
    // Without the caller's record, one for this call only: a copy owed is then a failed call.
    RegistroTrabajos propio;
    RegistroTrabajos& reg = registro ? *registro : propio;
    bool fallo = false;
    const auto deber = [&](const RegistroTrabajos::Trabajo& t, Pasada& p) {
        if (p.debidas.empty()) return;
        if (!registro) fallo = true;
        else
            for (auto& d : p.debidas) registro->Deber(t, p.impresora, std::move(d));
    };
    // The area's printer first: nothing more when it took no copy. The backup's copy comes
    // after; a backup that refuses owes its copy and never brings the ticket back.
    const auto pasadas = [&](const RegImpresoraArea& area, RegistroTrabajos::Trabajo t, const std::function<void()>& ticket) {
        if (!reg.Tomado(t)) {
            Pasada p = UnaPasada(*this, area, area.IndiceImpresora, ticket, probar, reg);
            if (p.tomadas == 0) return false;
            reg.RegistrarTomado(t, p.impresora);
            deber(t, p);
        }
        t.pasada = RegistroTrabajos::Pasada::Respaldo;
        if (!e.ImprimirCopiaComandaRespaldo || area.IndiceRespaldo < 0 || reg.Tomado(t)) return true;
        Pasada p = UnaPasada(*this, area, area.IndiceRespaldo, ticket, probar, reg);
        if (p.tomadas > 0) reg.RegistrarTomado(t, p.impresora);
        deber(t, p);
        return true;
    };

    DAO_Acompanamientos acompanamientos(c_);
    bool diaComprobado = false;
    for (const auto& area : areas) {
        const auto lineas = acompanamientos.getListaImpresion(Mesa, IdFactura, area.Negocio, false, remoto);
        if (lineas.empty()) continue;
        // A side's ticket takes no unit, but the kitchen would make it all the same: a day closed
        // elsewhere refuses it before any paper, as the order tickets' units do.
        if (!diaComprobado) UnidadDelDia::ExigirDiaAbierto(c_);
        diaComprobado = true;
        Mesero = lineas.front().Mesero;
        const auto ticket = [&] { TicketComanda(Mesa, lineas, true, Mesero, 0); };
        // The accompaniment ticket claims nothing: its record keeps a later call from printing it again.
        if (!pasadas(area, {Mesa, area.Negocio, Ids(lineas), true}, ticket)) fallo = true;
    }

    QStringList nombres;
    for (const auto& area : areas) nombres << area.Negocio;
    DAO_Comandas dao(c_);
    const auto numeracion = NumerarPorArea(c_, nombres, Mesa, Mesero, IdFactura, remoto,
                                           [&](int i, const std::vector<RegLineaFactura>& lineas, int numero) {
        const auto& area = areas[static_cast<size_t>(i)];
        const auto ticket = [&] { TicketComanda(Mesa, lineas, false, Mesero, numero); };
        const RegistroTrabajos::Trabajo trabajo{Mesa, area.Negocio, Ids(lineas), false};
        // A ticket taken whose unit then failed is only marked now, never printed again.
        if (reg.Tomado(trabajo))
            for (const RegLineaFactura& l : lineas) dao.DesmarcarImpresionComanda(l.IdComanda);
        return pasadas(area, trabajo, ticket);
    });
    hoja_ = Hoja{};
    if (fallo || numeracion.fallo) return std::nullopt;
    return numeracion.ultimo;
}

std::optional<int> imprimir::ComandasEnPdf(const QString& Mesa, QString& Mesero, long long IdFactura, bool remoto) {
    // Without printers there is no printer table: every preparation area of the catalogue.
    QStringList areas;
    for (auto rs = c_.Query(QStringLiteral("SELECT NEGOCIO FROM PRODUCTOS WHERE NEGOCIO IS NOT NULL GROUP BY NEGOCIO ORDER BY NEGOCIO"));
         !rs.Eof(); rs.MoveNext())
        areas << rs.Texto(QStringLiteral("NEGOCIO"));
    // As on paper: the lines are claimed, numbered and unflagged only with the file written.
    const auto numeracion = NumerarPorArea(c_, areas, Mesa, Mesero, IdFactura, remoto,
                                           [&](int i, const std::vector<RegLineaFactura>& lineas, int numero) {
        hoja_ = Hoja{};
        TicketComanda(Mesa, lineas, false, Mesero, numero);
        const QString titulo = QStringLiteral("Comanda N° %1 de %2, cuenta %3").arg(numero).arg(areas[i], Mesa);
        return !DocumentosPdf::Guardar(hoja_.Terminar(), QStringLiteral("comanda"), numero, titulo).isEmpty();
    });
    hoja_ = Hoja{};
    if (numeracion.fallo) return std::nullopt;
    return numeracion.ultimo;
}
