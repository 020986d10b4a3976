#include "TextoRejilla.h"

#include "base/ModuleUtilidades.h"
#include "base/NumerosTexto.h"

#include <cmath>
#include <vector>

namespace TextoRejilla {

bool LeerNumeroRegional(const QString& texto, double* valor) {
    return NumerosTexto::LeerNumero(texto, NumerosTexto::FormaNumero::MilesExactos, valor);
}

bool LeerNumeroExacto(const QString& texto, double* valor) {
    // Most texts are words: one look at the first character spares them the full reader.
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ') ++i;
    if (i == texto.size()) return false;
    const QChar c = texto[i];
    if (!c.isDigit() && c != u'-' && c != u'+' && c != u'$' && c != u',') return false;

    NumerosTexto::NumeroLeido n;
    if (!NumerosTexto::Leer(texto, NumerosTexto::FormaNumero::MilesExactos, &n)) return false;
    if (n.entera.isEmpty() || (n.entera.size() > 1 && n.entera.front() == u'0')) return false;
    // Significant digits: from the first to the last that is not zero.
    const QString digitos = n.entera + n.decimales;
    const qsizetype primera = [&] {
        qsizetype k = 0;
        while (k < digitos.size() && digitos[k] == u'0') ++k;
        return k;
    }();
    if (primera == digitos.size()) {  // zero: "-0" would read back as "0"
        if (n.negativo) return false;
    } else {
        qsizetype ultima = digitos.size() - 1;
        while (digitos[ultima] == u'0') --ultima;
        if (ultima - primera + 1 > 15) return false;
    }
    const double v = n.aDouble();
    if (!std::isfinite(v)) return false;
    // The double must give back every digit written, in the text's own number of decimals.
    QString vuelta = QString::number(std::fabs(v), 'f', static_cast<int>(n.decimales.size()));
    const QString escrito = n.decimales.isEmpty() ? n.entera : n.entera + u'.' + n.decimales;
    if (vuelta != escrito) return false;
    if (valor) *valor = v;
    return true;
}

QString NumeroPlano(double valor) {
    if (valor == 0) return QStringLiteral("0");
    QString t = QString::number(valor, 'f', 10);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t.replace(u'.', u',');
}

QDate LeerFechaTexto(const QString& texto) { return ModuleUtilidades::LeerFecha(texto); }

namespace {

struct Pieza {
    enum Tipo { Literal, Uno, Digito, Lista, Cualquiera } tipo = Literal;
    QChar c;
    bool negada = false;
    std::vector<std::pair<QChar, QChar>> rangos;

    bool acepta(QChar x) const {
        switch (tipo) {
        case Literal: return x == c;
        case Uno: return true;
        case Digito: return x.isDigit();
        case Lista: {
            bool dentro = false;
            for (const auto& [a, b] : rangos)
                if (x >= a && x <= b) { dentro = true; break; }
            return dentro != negada;
        }
        case Cualquiera: return true;
        }
        return false;
    }
};

std::vector<Pieza> Piezas(const QString& p) {
    std::vector<Pieza> piezas;
    for (int i = 0; i < p.size(); ++i) {
        Pieza z;
        const QChar c = p[i];
        if (c == u'*') {
            if (!piezas.empty() && piezas.back().tipo == Pieza::Cualquiera) continue;
            z.tipo = Pieza::Cualquiera;
        } else if (c == u'?') {
            z.tipo = Pieza::Uno;
        } else if (c == u'#') {
            z.tipo = Pieza::Digito;
        } else if (c == u'[' && p.indexOf(u']', i + 1) > i) {
            const int cierre = p.indexOf(u']', i + 1);
            QString lista = p.mid(i + 1, cierre - i - 1);
            z.tipo = Pieza::Lista;
            if (lista.startsWith(u'!')) { z.negada = true; lista = lista.mid(1); }
            for (int k = 0; k < lista.size(); ++k) {
                if (k + 2 < lista.size() && lista[k + 1] == u'-') {
                    z.rangos.emplace_back(qMin(lista[k], lista[k + 2]), qMax(lista[k], lista[k + 2]));
                    k += 2;
                } else {
                    z.rangos.emplace_back(lista[k], lista[k]);
                }
            }
            i = cierre;
        } else {
            z.c = c;  // an unclosed "[" lands here and stands for itself
        }
        piezas.push_back(std::move(z));
    }
    return piezas;
}

} // namespace

bool CoincidePatron(const QString& texto, const QString& patron) {
    const std::vector<Pieza> piezas = Piezas(patron);
    // Every piece but "*" takes exactly one character, so one backtrack point suffices.
    size_t p = 0;
    int t = 0;
    size_t estrella = SIZE_MAX;
    int desde = 0;
    while (t < texto.size()) {
        if (p < piezas.size() && piezas[p].tipo != Pieza::Cualquiera && piezas[p].acepta(texto[t])) {
            ++p;
            ++t;
        } else if (p < piezas.size() && piezas[p].tipo == Pieza::Cualquiera) {
            estrella = p++;
            desde = t;
        } else if (estrella != SIZE_MAX) {
            p = estrella + 1;
            t = ++desde;
        } else {
            return false;
        }
    }
    while (p < piezas.size() && piezas[p].tipo == Pieza::Cualquiera) ++p;
    return p == piezas.size();
}

bool CoincideBusqueda(const QString& celda, const QString& clave) {
    return CoincidePatron(celda.toUpper(), QStringLiteral("*") + clave.toUpper() + QStringLiteral("*"));
}

} // namespace TextoRejilla
