#include "LogicaCuentasTerceros.h"

#include "base/LimitesCaptura.h"

#include "base/ModuleRecordSet.h"
#include "parties/DAO_CxPg.h"
#include "printing/ReportesImpresos.h"

namespace CuentasTerceros {

namespace {
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

// A stored date shown as the screens show dates; any other text as it is.
QString TextoFecha(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), Qt::ISODate);
    return d.isValid() ? d.toString(kFormatoFecha) : texto.trimmed();
}

// The closing line of a block: its first cell is already set.
void LineaTotal(QStringList& celdas, Moneda total, const QDate& fechaSistema) {
    celdas << QStringLiteral("Valor Total  ") << reportes::Patron(total) << fechaSistema.toString(kFormatoFecha);
}
}  // namespace

EstadoCuenta LeerEstadoCuenta(int idtercero, const QDate& limite) {
    EstadoCuenta e;
    auto rs = DAO_CxPg().CuentaTercero(idtercero, limite.isValid() ? limite.toString(kFormatoFecha) : QString());
    if (ModuleRecordSet::RecordSetVacio(rs)) return e;
    for (; !rs.Eof(); rs.MoveNext()) {
        EntradaPendiente p;
        p.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
        p.IdEmpleado = static_cast<int>(rs.Entero(QStringLiteral("IDEMPLEADO")));
        p.Fecha = rs.Fecha(QStringLiteral("FECHA"));
        p.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        p.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        p.Supervisor = rs.Texto(QStringLiteral("SUPERVISOR"));
        p.Hora = rs.Texto(QStringLiteral("HORA"));
        e.Saldo += p.Valor;
        e.Entradas.push_back(p);
    }
    return e;
}

std::optional<QColor> FondoSaldo(Moneda saldo, const QColor& aFavor) {
    if (saldo < Moneda()) return QColor(255, 0, 0);
    if (Moneda() < saldo) return aFavor;
    return std::nullopt;
}

std::vector<PagoLeido> LeerPagos(const QString& nombre) {
    std::vector<PagoLeido> l;
    for (auto rs = DAO_CxPg().getPagosTercero(nombre); !rs.Eof(); rs.MoveNext()) {
        PagoLeido p;
        p.Fecha = rs.Fecha(QStringLiteral("FECHA"));
        p.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        p.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // A payment date never written reads as an empty text, which forms a group of its own.
        p.FechaPago = TextoFecha(rs.Texto(QStringLiteral("FECHAPAGO")));
        l.push_back(p);
    }
    return l;
}

std::vector<LineaPagos> AgruparPagos(const std::vector<PagoLeido>& pagos, const QDate& fechaSistema) {
    std::vector<LineaPagos> l;
    if (pagos.empty()) return l;
    QString clave = pagos.back().FechaPago;
    int bloque = 0;
    Moneda total;
    for (auto i = static_cast<qsizetype>(pagos.size()) - 1; i >= 0;) {
        const PagoLeido& p = pagos[static_cast<size_t>(i)];
        const QString fecha = p.Fecha.toString(kFormatoFecha).left(5);
        if (p.FechaPago == clave) {
            const QString valor = reportes::Patron(p.Valor);
            l.push_back({{fecha, p.Concepto, valor, p.FechaPago}, false, bloque});
            // The block adds what it shows: whole pesos.
            Moneda mostrado;
            if (!valor.isEmpty()) Moneda::DesdeTexto(valor, &mostrado);
            total += mostrado;
            --i;
            continue;
        }
        // A new run of payment dates begins: close the block, then treat the row again.
        LineaPagos t{{fecha}, true, bloque};
        LineaTotal(t.Celdas, total, fechaSistema);
        l.push_back(t);
        bloque = 1 - bloque;
        total = Moneda();
        clave = p.FechaPago;
    }
    LineaPagos t{{clave}, true, bloque};
    LineaTotal(t.Celdas, total, fechaSistema);
    l.push_back(t);
    return l;
}

QColor ColorBloque(int bloque) { return bloque == 0 ? QColor(0, 255, 0) : QColor(192, 192, 192); }

namespace {
// The hour of "H:mm:ss" or "HH:mm:ss"; before 06:00 it belongs to the night after the date.
int HoraNoche(const QString& t) {
    const QString s = t.trimmed();
    int h = (s.size() == 7 ? s.left(1) : s.left(2)).toInt();
    if (h >= 0 && h < 6) h += 24;
    return h;
}
int Minutos(const QString& t) { return t.trimmed().right(5).left(2).toInt(); }
}  // namespace

QString Permanencia(const QString& entrada, const QString& salida) {
    if (entrada.trimmed().isEmpty() || salida.trimmed().isEmpty()) return QStringLiteral("---");
    int horas = HoraNoche(salida) - HoraNoche(entrada);
    int minutos = Minutos(salida) - Minutos(entrada);
    if (minutos < 0) {
        horas -= 1;
        minutos += 60;
    }
    return QStringLiteral("%1:%2").arg(horas).arg(minutos, 2, 10, QLatin1Char('0'));
}

std::vector<FilaAsistencia> FilasAsistencia(const std::vector<clsAsistencia>& dias) {
    std::vector<FilaAsistencia> l;
    int i = 0;
    for (const clsAsistencia& a : dias)
        l.push_back({{a.Fecha.toString(kFormatoFecha), a.Entrada, a.Salida, Permanencia(a.Entrada, a.Salida),
                      QString::number(a.Accesos), QString::number(++i)},
                     a.Dia == QStringLiteral("Domingo")});
    return l;
}

const std::vector<ConceptoNota>& ConceptosNota(bool debito) {
    // The accounts' own list, the one the notes are booked by.
    const auto copia = [](bool d) {
        std::vector<ConceptoNota> v;
        for (const auto& c : DAO_CxPg::ConceptosNota(d)) v.push_back({c.Concepto, c.Codigo});
        return v;
    };
    static const std::vector<ConceptoNota> debitos = copia(true), creditos = copia(false);
    return debito ? debitos : creditos;
}

std::optional<Moneda> LeerValor(const QString& texto) {
    // The one bound rule: what it refuses is no value at all, never some other value.
    Moneda m;
    QString motivo;
    if (LimitesCaptura::LeerMonto(texto, &m, &motivo) != LimitesCaptura::LecturaMonto::Valido) return std::nullopt;
    return m;
}

Moneda ValorFirmado(Moneda valor, Direccion d) { return d == Direccion::AFavor ? -valor : valor; }

}  // namespace CuentasTerceros
