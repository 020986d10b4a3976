#include "ReglasTableta.h"

#include "base/ConceptosFila.h"
#include "base/ConfiguracionSegunda.h"
#include "base/EstadosRegistro.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimitesCaptura.h"
#include "base/TipoCuenta.h"
#include "base/clsConnAdmin.h"

#include <cmath>
#include <optional>

namespace ReglasTableta {

namespace {

// A figure as a number, whatever the engine gave: a text that is no number (the file's engine
// keeps 'abc' as written in a number column) or nothing at all is none.
std::optional<double> Numero(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

QString Texto(const QVariant& v) { return v.toString().left(40); }

} // namespace

bool CuentaValida(const QString& id) {
    if (id.startsWith(QLatin1String("Espera"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = id.mid(6).toInt(&ok);
        return ok && n > 0 && id.mid(6) == QString::number(n);
    }
    bool ok = false;
    const int n = id.toInt(&ok);
    if (!ok || id != QString::number(n)) return false;
    const TipoCuenta t = TipoDeCuenta(id);
    return t == TipoCuenta::Mesa || t == TipoCuenta::Mostrador || t == TipoCuenta::Domicilio;
}

QString ProblemaCantidad(const QVariant& v, double* q) {
    const auto n = Numero(v);
    if (!n) return QStringLiteral("Cantidad no válida: %1").arg(Texto(v));
    if (*n < kCantidadMinima) return QStringLiteral("Cantidad no válida: %1 (debe ser al menos %2)").arg(Texto(v)).arg(kCantidadMinima);
    if (const QString p = LimitesCaptura::ProblemaCantidad(*n); !p.isEmpty()) return p;
    if (q) *q = *n;
    return {};
}

QString ProblemaMonto(const QString& campo, const QVariant& v, Moneda* m) {
    const auto n = Numero(v);
    if (!n) return QStringLiteral("%1 no válido: %2").arg(campo, Texto(v));
    Moneda monto;
    // A figure money cannot hold (1e300) is told by the bound's own reason, as the nearest
    // amount on its side of zero would be, never thrown.
    if (!Moneda::DesdeDouble(*n, &monto)) monto = *n < 0 ? Moneda(-1) : SegundaConfiguracion().ValorMaximo + Moneda(1);
    if (const QString p = LimitesCaptura::ProblemaValor(monto); !p.isEmpty()) return campo + QStringLiteral(": ") + p;
    if (m) *m = monto;
    return {};
}

QString ProblemaCifraGuardada(const QString& campo, const QVariant& v, bool cantidad) {
    if (v.isNull()) return {};
    const auto n = Numero(v);
    const double maximo = cantidad ? SegundaConfiguracion().CantidadMaxima : SegundaConfiguracion().ValorMaximo.aDouble();
    if (!n) return QStringLiteral("%1 no es un número: %2").arg(campo, Texto(v));
    if (std::abs(*n) > maximo) return QStringLiteral("%1 fuera del rango permitido: %2").arg(campo, Texto(v));
    return {};
}

QString ProblemaMesero(clsConnAdmin& c, const QString& nombre, QString* registrado) {
    if (!nombre.trimmed().isEmpty()) {
        auto rs = c.Query(QStringLiteral("SELECT Nombre FROM PW WHERE UPPER(Nombre) = UPPER(?) ORDER BY ID LIMIT 1"), nombre.trimmed());
        if (!rs.Eof()) {
            if (registrado) *registrado = rs.Texto(QStringLiteral("Nombre"));
            return {};
        }
    }
    return QStringLiteral("Mesero no registrado: %1").arg(nombre.left(40));
}

QString ProblemaAcompanamiento(clsConnAdmin& c, const QString& producto, const QString& insumo) {
    if (!c.Query(QStringLiteral("SELECT 1 FROM RZS WHERE IDPRODUCTO = ? AND IDINSUMO = ? AND TIPO LIKE 'VARIABLE%' LIMIT 1"),
                 producto.trimmed(), insumo.trimmed())
             .Eof())
        return {};
    return QStringLiteral("Acompañamiento no registrado: %1").arg(insumo.left(40));
}

QString ProblemaLinea(clsConnAdmin& c, qint64 idComanda, QString* mesero) {
    auto rs = c.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDCOMANDA = ?"), idComanda);
    if (rs.Eof()) return {};
    if (rs.Texto(QStringLiteral("ESTADO")) != estados::kPendiente || rs.Texto(QStringLiteral("CONCEPTO")) != conceptos::kVentas)
        return QStringLiteral("No es una línea de pedido pendiente");
    // A line of another day (left over by a server that lost its connection) belongs to a day
    // already closed or not yet open: it would be billed and counted in the wrong one.
    if (const QDate fecha = rs.Fecha(QStringLiteral("FECHA")); fecha != FechaDeTrabajo().FechaSistema)
        return QStringLiteral("Fecha no válida: %1 no es el día de trabajo").arg(fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("(ninguna)"));
    const QString mesa = rs.Texto(QStringLiteral("IDMESA"));
    if (!CuentaValida(mesa)) return QStringLiteral("Cuenta no válida: %1").arg(mesa.left(40));
    const QString codigo = rs.Texto(QStringLiteral("CODIGOAB")).trimmed();
    if (codigo.isEmpty() ||
        c.Query(QStringLiteral("SELECT 1 FROM PRODUCTOS WHERE CodigoAB = ? LIMIT 1"), codigo).Eof())
        return QStringLiteral("Producto no registrado: %1").arg(codigo.left(40));
    // Sale lines store their quantity below zero.
    const QVariant cantidad = rs.Campo(QStringLiteral("CANTIDAD"));
    const auto n = Numero(cantidad);
    if (QString p = ProblemaCantidad(n ? QVariant(-*n) : cantidad); !p.isEmpty()) return p;
    for (const auto& [campo, columna] : {std::pair{QStringLiteral("Valor"), QStringLiteral("VALOR")},
                                         std::pair{QStringLiteral("Base"), QStringLiteral("BIMP")},
                                         std::pair{QStringLiteral("Impuesto"), QStringLiteral("IMPVR")}})
    {
        Moneda monto;
        if (QString p = ProblemaMonto(campo, rs.Campo(columna), &monto); !p.isEmpty()) return p;
        // The station counts whole pesos: a fraction would show on no bill and still be summed.
        if (monto.aDouble() != std::floor(monto.aDouble()))
            return QStringLiteral("%1 no válido: %2 no es un valor en pesos enteros").arg(campo, rs.Texto(columna).left(40));
    }
    if (QString p = ProblemaMesero(c, rs.Texto(QStringLiteral("MESERO")), mesero); !p.isEmpty()) return p;
    for (auto a = c.Query(QStringLiteral("SELECT CODPRODUCTO, CODINSUMO FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? ORDER BY ID"),
                          idComanda);
         !a.Eof(); a.MoveNext())
        if (QString p = ProblemaAcompanamiento(c, a.Texto(QStringLiteral("CODPRODUCTO")), a.Texto(QStringLiteral("CODINSUMO")));
            !p.isEmpty())
            return p;
    return {};
}

} // namespace ReglasTableta
