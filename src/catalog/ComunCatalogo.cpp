#include "ComunCatalogo.h"

#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/NumerosTexto.h"
#include "base/SqlInsercion.h"
#include "platform/Recordset.h"

#include <QDate>
#include <cmath>

namespace Catalogo {

int DigitosClasificacion() {
    const int d = SegundaConfiguracion().DigitosPrefijoInv;
    return d > 0 ? d : 4;
}

int DigitosCodigo() {
    const int d = SegundaConfiguracion().DigitosCodigoInv;
    return d > 0 ? d : 4;
}

bool SoloDigitos(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (const QChar ch : texto)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

qint64 EnteroDeTexto(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

bool CodigoBienFormado(const QString& codigo) {
    const QString t = codigo.trimmed();
    return SoloDigitos(t) && t.size() >= DigitosClasificacion();
}

QString CodigoPadre(clsConnAdmin& c, const QString& codigo) {
    const QString prefijo = codigo.trimmed().left(DigitosClasificacion());
    if (!SoloDigitos(prefijo)) return {};
    // Equal as numbers: the node "0101" is the prefix "101" too. Leading zeros are dropped on
    // both sides, so the comparison never needs a node code that reads as a number.
    QString sinCeros = prefijo;
    while (sinCeros.startsWith(u'0')) sinCeros.remove(0, 1);
    auto rs = c.Query(QStringLiteral("SELECT Codigo, Nombre FROM PuAb WHERE ltrim(CAST(Codigo AS TEXT), '0') = ? "
                                     "ORDER BY Codigo LIMIT 1"),
                      sinCeros);
    if (rs.Eof()) return {};
    return rs.Texto(QStringLiteral("Codigo")) + QStringLiteral(" | ") + rs.Texto(QStringLiteral("Nombre"));
}

QString TextoCodigo(const QVariant& codigo) {
    switch (codigo.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(codigo.toLongLong());
    case QMetaType::Double: {
        // A code read as a real (a workbook's cell) is its whole part; a real no whole number holds
        // is no code, and keeps its own text.
        const auto entero = plataforma::EnteroDeReal(codigo.toDouble());
        return entero ? QString::number(*entero) : codigo.toString().trimmed();
    }
    default: return codigo.toString().trimmed();
    }
}

ImpuestoVenta ImpuestoDeVenta(const QString& nombreFila, const QString& tasaFila, Moneda precio, Moneda propio, bool comun) {
    double tasa = 0;
    if (!NumerosTexto::LeerNumero(tasaFila, &tasa)) tasa = 0;
    if (tasa > 0) return {nombreFila, ImpuestoContenido(precio, tasa)};
    if (comun) return {nombreFila, propio};
    return {};
}

Moneda ImpuestoContenido(Moneda precio, double tasa) {
    // price x rate / (100 + rate) in whole ten-thousandths: a factor such as 16/116 has no exact
    // decimal form, and rounding it first would take a ten-thousandth off a round tax.
    const __int128 t = std::llround(tasa * 10000);
    const __int128 n = static_cast<__int128>(precio.unidades()) * t;
    const __int128 d = 1000000 + t;
    __int128 q = n / d;
    const __int128 resto = n % d;
    if (2 * (resto < 0 ? -resto : resto) >= d) q += n < 0 ? -1 : 1;
    return Moneda::DesdeUnidades(static_cast<int64_t>(q));
}

Moneda PrecioDelDia(const std::array<Moneda, 9>& precios, Moneda precioUnidad) {
    // Sunday is 0; the special prices at 7 and 8 are never a day's price.
    const QDate dia = FechaDeTrabajo().FechaSistema;
    if (!dia.isValid()) return precioUnidad;
    const Moneda p = precios[static_cast<size_t>(dia.dayOfWeek() % 7)];
    return p.EsCero() ? precioUnidad : p;
}

void CambioCatalogo(clsConnAdmin& c) { kContadorCatalogo.Mover(c); }

long long VersionCatalogo(clsConnAdmin& c) { return kContadorCatalogo.Leer(c); }

void PorLotesDeCodigos(clsConnAdmin& c, const QStringList& codigos,
                       const std::function<void(const QStringList& lote, const QVariantList& valores, const QString& marcas)>& leer) {
    const auto porSentencia = static_cast<qsizetype>(FilasPorSentencia(c, 1, 500));
    const bool servidor = c.EnServidor();
    for (qsizetype i = 0; i < codigos.size(); i += porSentencia) {
        const QStringList lote = codigos.mid(i, porSentencia);
        QVariantList valores;
        for (const QString& codigo : lote) valores << codigo;
        if (servidor)
            leer(lote, ArreglosPorColumna({QStringLiteral("CITEXT")}, lote.size(), valores), QStringLiteral("SELECT unnest(CAST(? AS CITEXT[]))"));
        else
            leer(lote, valores, QStringList(lote.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }
}

std::array<Moneda, 4> CostosDeVenta(Moneda finalReceta, Moneda finalCompras, Moneda promedioReceta, Moneda promedioCompras) {
    return {finalReceta.EsCero() ? finalCompras : finalReceta, promedioReceta.EsCero() ? promedioCompras : promedioReceta, Moneda(),
            Moneda()};
}

ErrorAviso GrupoLleno(qint64 prefijo) {
    return ErrorAviso(QStringLiteral("El grupo %1 no tiene más códigos libres.").arg(prefijo), IconoMensaje::Advertencia);
}

Moneda BaseLineaVenta(const QVariant& base, Moneda valor, Moneda impuesto) {
    return base.isNull() ? valor - impuesto : Moneda::DesdeVariant(base);
}

} // namespace Catalogo
