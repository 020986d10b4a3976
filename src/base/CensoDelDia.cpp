// The census of the day's writes: a watch on every statement, on only in test programs.
#include "CensoDelDia.h"

#include "Esquema.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

std::function<void(const QString&)>& Aviso() {
    static std::function<void(const QString&)> a;
    return a;
}

// The thread that turned the census on: the one that runs the tests' bodies.
std::atomic<std::thread::id>& HiloDelCenso() {
    static std::atomic<std::thread::id> h;
    return h;
}

std::atomic<bool>& EnPrueba() {
    static std::atomic<bool> e{false};
    return e;
}

// Where a thrown refusal reaches a test's handler instead of std::terminate.
bool RechazoAlcanzaLaPrueba() {
    return EnPrueba().load() && std::this_thread::get_id() == HiloDelCenso().load() && std::uncaught_exceptions() == 0;
}

// The engines a unit of the day is open on, on this thread (the unit's own thread runs its writes).
std::vector<const plataforma::MotorBD*>& CaminosAbiertos() {
    thread_local std::vector<const plataforma::MotorBD*> c;
    return c;
}

int& EscriturasFuera() {
    thread_local int n = 0;
    return n;
}

// The named exemptions held on this thread.
std::vector<FueraDelDia>& Exenciones() {
    thread_local std::vector<FueraDelDia> e;
    return e;
}

bool Exenta(const QString& tabla) {
    for (const FueraDelDia m : Exenciones()) {
        switch (m) {
        case FueraDelDia::RepartoDeCuentas:
            if (tabla == QLatin1String("CuentasReservadas")) return true;
            break;
        case FueraDelDia::CorridaContable:
            if (tabla == QLatin1String("Rvent") || tabla == QLatin1String("CXPG")) return true;
            break;
        }
    }
    return false;
}

// Every table of the working day a statement writes, in its order.
const QStringList& TablasDelDiaEscritas(const QString& sql) {
    static const QStringList ninguna;
    // Most statements are reads: they are let through without a closer look.
    if (!sql.contains(QLatin1String("INSERT"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("DELETE"), Qt::CaseInsensitive))
        return ninguna;
    // The same texts come again and again: each is read once per thread.
    thread_local QHash<QString, QStringList> leidas;
    if (const auto it = leidas.constFind(sql); it != leidas.cend()) return *it;
    static const QRegularExpression accion(QStringLiteral(R"(\b(?:INSERT\s+(?:OR\s+\w+\s+)?INTO|UPDATE|DELETE\s+FROM)\s+"?([A-Za-z_]\w*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList tablas;
    for (auto it = accion.globalMatch(sql); it.hasNext();) {
        const QString nombre = it.next().captured(1);
        const auto& dia = TablasDelDia();
        const auto en = std::find_if(dia.begin(), dia.end(), [&](const QString& t) { return t.compare(nombre, Qt::CaseInsensitive) == 0; });
        if (en != dia.end() && !tablas.contains(*en)) tablas << *en;
    }
    return *leidas.insert(sql, tablas);
}

bool EnCamino(const plataforma::MotorBD& motor) {
    // A unit opened on a wrapper (a test's engine that watches or breaks the traffic) covers the
    // real engine below it, where the statement arrives.
    for (const plataforma::MotorBD* m : CaminosAbiertos())
        for (; m; m = m->envuelto())
            if (m == &motor) return true;
    return false;
}

void VigilarEscritura(const plataforma::MotorBD& motor, const QString& sql) {
    if (EscriturasFuera() > 0) return;
    const QStringList& tablas = TablasDelDiaEscritas(sql);
    if (tablas.isEmpty() || EnCamino(motor)) return;
    // An exemption covers a statement only when every day table it writes is one it names.
    const auto fuera = std::find_if(tablas.begin(), tablas.end(), [](const QString& t) { return !Exenta(t); });
    if (fuera == tablas.end()) return;
    const QString& tabla = *fuera;
    const QString texto = QStringLiteral("Escritura de %1, tabla del día, fuera de una unidad del día: %2").arg(tabla, sql.simplified());
    if (Aviso()) Aviso()(texto);
    // A census run that lists every writer at once lets the write go on instead of ending the
    // test at its first.
    static const bool soloAvisar = qEnvironmentVariable("TESSMAR_CENSO_DIA") == QLatin1String("avisar");
    if (!soloAvisar && RechazoAlcanzaLaPrueba()) throw RechazoCensoDelDia(texto.toStdString());
}

} // namespace

std::function<void(const QString&)> ActivarCensoDelDia(std::function<void(const QString&)> avisar) {
    plataforma::vigiaSentencias = &VigilarEscritura;
    HiloDelCenso() = std::this_thread::get_id();
    return std::exchange(Aviso(), std::move(avisar));
}

void CensoDelDiaEnPrueba(bool enPrueba) { EnPrueba() = enPrueba; }

bool CensoDelDiaActivo() { return plataforma::vigiaSentencias == &VigilarEscritura; }

QString TablaDelDiaEscrita(const QString& sql) {
    const QStringList& tablas = TablasDelDiaEscritas(sql);
    return tablas.isEmpty() ? QString() : tablas.front();
}

CaminoDelDia::CaminoDelDia(const plataforma::MotorBD& motor) : motor_(&motor) { CaminosAbiertos().push_back(motor_); }

CaminoDelDia::~CaminoDelDia() {
    auto& c = CaminosAbiertos();
    const auto it = std::find(c.rbegin(), c.rend(), motor_);
    if (it != c.rend()) c.erase(std::next(it).base());
}

EscrituraFueraDelDia::EscrituraFueraDelDia(bool activa) : activa_(activa) {
    if (activa_) ++EscriturasFuera();
}

EscrituraFueraDelDia::~EscrituraFueraDelDia() {
    if (activa_) --EscriturasFuera();
}

ExencionDelDia::ExencionDelDia(FueraDelDia motivo) : motivo_(motivo) { Exenciones().push_back(motivo_); }

ExencionDelDia::~ExencionDelDia() {
    auto& e = Exenciones();
    const auto it = std::find(e.rbegin(), e.rend(), motivo_);
    if (it != e.rend()) e.erase(std::next(it).base());
}

bool EscritaEnPruebas(const std::source_location& lugar) {
    const QLatin1String archivo(lugar.file_name());
    return archivo.startsWith(QLatin1String("tests/")) || archivo.contains(QLatin1String("/tests/"));
}
