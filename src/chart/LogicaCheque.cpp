#include "LogicaCheque.h"

#include "base/Module1.h"

namespace Cheque {

QStringList Restricciones() {
    return {QStringLiteral("Consignar Unicamente"), QStringLiteral("Pagar por Ventanilla"), QStringLiteral("No Negociable"),
            QLatin1String(kNinguna)};
}

std::optional<Moneda> LeerValor(const QString& texto, QString* problema) {
    Moneda m;
    if (!Moneda::DesdeTexto(texto.trimmed(), &m)) {
        if (problema) *problema = QStringLiteral("Escriba el valor del cheque en numeros");
        return std::nullopt;
    }
    if (m < Moneda()) {
        if (problema) *problema = QStringLiteral("El valor del cheque no puede ser negativo");
        return std::nullopt;
    }
    if (m.unidades() % Moneda::kEscala != 0) {
        if (problema) *problema = QStringLiteral("El valor del cheque debe ser en pesos enteros, sin centavos");
        return std::nullopt;
    }
    return m;
}

QString Letras(Moneda valor) {
    // Spelled from the exact whole amount, so the words always say what the figure says.
    return (Module1::NumeroEnLetras(valor.Entero()) + QStringLiteral(" PESOS M/CTE.") + QStringLiteral("*/").repeated(53)).left(104);
}

QString Formato(Moneda valor) { return valor.EsCero() ? QString() : FormatoMoneda(valor, 0); }

QString BeneficiarioRelleno(const QString& tercero) { return (tercero + QString(106, u'*')).left(45); }

void RenglonesColumnas::Nueva() { lineas_ << QString(); }

void RenglonesColumnas::En(int columna, const QString& texto) {
    if (lineas_.last().size() >= columna) Nueva();
    QString& l = lineas_.last();
    l += QString(columna - 1 - l.size(), u' ');
    l += texto;
}

QStringList Lineas(const DatosCheque& d) {
    const QString letras = Letras(d.valor);
    RenglonesColumnas r;
    r.Nueva();
    r.Nueva();
    r.Nueva();  // line 4
    r.En(1, d.numero);
    r.En(41, d.anio);
    r.En(47, d.mes);
    r.En(52, d.dia);
    r.En(60, Formato(d.valor) + QStringLiteral(".oo"));
    r.Nueva();
    r.En(15, BeneficiarioRelleno(d.tercero));
    r.Nueva();
    r.Nueva();
    r.En(10, letras.left(52));
    r.Nueva();
    r.En(1, letras.right(52));
    r.Nueva();
    r.Nueva();
    if (d.restriccion != QLatin1String(kNinguna)) r.En(5, d.restriccion);
    r.Nueva();
    r.Nueva();
    return r.Lineas();
}

} // namespace Cheque
