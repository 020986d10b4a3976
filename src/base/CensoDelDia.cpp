// The census of the day's writes: a watch on every statement, on only in test programs.
#include "CensoDelDia.h"

#include "Esquema.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

std::function<void(const QString&)>& Aviso() {
    static std::function<void(const QString&)> a;
    return a;
}

// The engines a unit of the day is open on, on this thread (the unit's own thread runs its writes).
std::vector<const plataforma::MotorBD*>& CaminosAbiertos() {
    thread_local std::vector<const plataforma::MotorBD*> c;
    return c;
}

int& FueraDelDia() {
    thread_local int n = 0;
    return n;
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
    if (FueraDelDia() > 0) return;
    const QString tabla = TablaDelDiaEscrita(sql);
    if (tabla.isEmpty() || EnCamino(motor)) return;
    const QString texto = QStringLiteral("Escritura de %1, tabla del día, fuera de una unidad del día: %2").arg(tabla, sql.simplified());
    if (Aviso()) Aviso()(texto);
    // A census run that lists every writer at once lets the write go on instead of ending the
    // test at its first.
    static const bool soloAvisar = qEnvironmentVariable("TESSMAR_CENSO_DIA") == QLatin1String("avisar");
    if (!soloAvisar) throw std::logic_error(texto.toStdString());
}

} // namespace

std::function<void(const QString&)> ActivarCensoDelDia(std::function<void(const QString&)> avisar) {
    plataforma::vigiaSentencias = &VigilarEscritura;
    return std::exchange(Aviso(), std::move(avisar));
}

bool CensoDelDiaActivo() { return plataforma::vigiaSentencias == &VigilarEscritura; }

QString TablaDelDiaEscrita(const QString& sql) {
    // Most statements are reads: they are let through without a closer look.
    if (!sql.contains(QLatin1String("INSERT"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("DELETE"), Qt::CaseInsensitive))
        return {};
    // The same texts come again and again: each is read once per thread.
    thread_local QHash<QString, QString> leidas;
    if (const auto it = leidas.constFind(sql); it != leidas.cend()) return *it;
    static const QRegularExpression accion(QStringLiteral(R"(\b(?:INSERT\s+(?:OR\s+\w+\s+)?INTO|UPDATE|DELETE\s+FROM)\s+"?([A-Za-z_]\w*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString tabla;
    for (auto it = accion.globalMatch(sql); it.hasNext() && tabla.isEmpty();) {
        const QString nombre = it.next().captured(1);
        const auto& dia = TablasDelDia();
        const auto en = std::find_if(dia.begin(), dia.end(), [&](const QString& t) { return t.compare(nombre, Qt::CaseInsensitive) == 0; });
        if (en != dia.end()) tabla = *en;
    }
    leidas.insert(sql, tabla);
    return tabla;
}

CaminoDelDia::CaminoDelDia(const plataforma::MotorBD& motor) : motor_(&motor) { CaminosAbiertos().push_back(motor_); }

CaminoDelDia::~CaminoDelDia() {
    auto& c = CaminosAbiertos();
    const auto it = std::find(c.rbegin(), c.rend(), motor_);
    if (it != c.rend()) c.erase(std::next(it).base());
}

EscrituraFueraDelDia::EscrituraFueraDelDia(bool activa) : activa_(activa) {
    if (activa_) ++FueraDelDia();
}

EscrituraFueraDelDia::~EscrituraFueraDelDia() {
    if (activa_) --FueraDelDia();
}

bool EscritaEnPruebas(const std::source_location& lugar) {
    const QLatin1String archivo(lugar.file_name());
    return archivo.startsWith(QLatin1String("tests/")) || archivo.contains(QLatin1String("/tests/"));
}
