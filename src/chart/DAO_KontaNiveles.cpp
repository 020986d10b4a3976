// The chart of accounts as the accounting screen walks it on buttons: the level under a code,
// the next free code of that level, and adding an account there.
#include "CodigosCuenta.h"
#include "DAO_Konta.h"

#include "platform/ErrorBD.h"

#include <set>

namespace {

long long Potencia10(int n) {
    long long p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

bool ExisteCodigo(clsConnAdmin& c, long long codigo) {
    return !c.Query(QStringLiteral("SELECT Codigo FROM Puc WHERE Codigo = ?"), codigo).Eof();
}

const QString kYaExiste = QStringLiteral("Debe Repetir la Operacion\n este codigo ya Existe");

} // namespace

QString DAO_Konta::CodigoNormal(const QString& codigo) { return CodigosCuenta::Normal(codigo); }

int DAO_Konta::LargoNivelInferior(int largo) {
    switch (largo) {
    case 1: return 2;
    case 2: return 4;
    case 4: return 6;
    case 6: return 9;
    default: return 0;
    }
}

QString DAO_Konta::ProponerCodigoNivel(const QString& padre) {
    const QString p = CodigoNormal(padre);
    const int largo = LargoNivelInferior(static_cast<int>(p.size()));
    if (p.isEmpty() || p == QLatin1String("0") || largo == 0) return {};
    const int digitos = largo - static_cast<int>(p.size());
    const long long base = p.toLongLong() * Potencia10(digitos);
    const long long tope = Potencia10(digitos) - 1;
    std::set<long long> usados;
    for (const auto& cta : CuentasRango(base, base + tope, largo)) usados.insert(cta.codigo.toLongLong() - base);
    // The smallest number that breaks the run 1, 2, 3, ...: a gap left by a removed account is
    // offered before the end of the range.
    for (long long n = 1; n <= tope; ++n)
        if (!usados.count(n)) return p + QString::number(n).rightJustified(digitos, u'0');
    return {};
}

long long DAO_Konta::CrearCuentaNivel(const QString& codigo, const QString& nombre, const QString& padre, QString* problema) {
    const QString p = CodigoNormal(padre);
    const QString cod = CodigoNormal(codigo);
    const int largo = LargoNivelInferior(static_cast<int>(p.size()));
    QString motivo;
    if (cod.isEmpty() || largo == 0 || cod.size() != largo)
        motivo = QStringLiteral("El codigo debe tener %1 digitos").arg(largo);
    else if (!cod.startsWith(p))
        motivo = QStringLiteral("El codigo debe comenzar con %1").arg(p);
    else if (nombre.trimmed().isEmpty())
        motivo = QStringLiteral("Escriba el nombre de la cuenta");
    auto fallar = [&](const QString& m) {
        if (problema) *problema = m;
        return 0LL;
    };
    if (!motivo.isEmpty()) return fallar(motivo);
    auto tx = c().Transaccion();
    // Read inside the write transaction, so that the checks and the insert see one chart.
    if (!ExisteCodigo(c(), p.toLongLong())) return fallar(QStringLiteral("La cuenta %1 no existe").arg(p));
    if (ExisteCodigo(c(), cod.toLongLong())) return fallar(kYaExiste);
    long long id = 0;
    try {
        // Nested, so that on a server a refused insert leaves the outer transaction usable.
        auto interna = c().Transaccion();
        auto rs = c().Query(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?) RETURNING Id"), cod.toLongLong(),
                            nombre.trimmed());
        id = rs.Entero(QStringLiteral("Id"));
        interna.confirmar();
    } catch (const plataforma::ErrorBD&) {
        // Another station inserted the code between our check and our insert: the unique key
        // refused ours. Anything else is a real failure for the caller's error boundary.
        if (!ExisteCodigo(c(), cod.toLongLong())) throw;
        return fallar(kYaExiste);
    }
    tx.confirmar();
    return id;
}
