#include "MotorBD.h"
#include "ErrorBD.h"

#include <charconv>

namespace plataforma {

char* CifrasDeReal(double v, char* destino) {
    return std::to_chars(destino, destino + kCifrasReal, v, std::chars_format::general, 17).ptr;
}

VigiaSentencias vigiaSentencias = nullptr;

bool CondicionCumplida(const ResultadoConsulta& r) {
    return !r.filas.empty() && !r.filas.front().empty() && !r.filas.front().front().isNull() &&
           r.filas.front().front().toLongLong() == 1;
}

void ExigirNivelPropio(const MotorBD& motor, const NivelTransaccion& nivel, const char* que) {
    const NivelTransaccion abierto = motor.nivelAbierto();
    if (abierto.serie == 0) throw NivelAjeno(std::string("se pidió ") + que + " sin ninguna transacción abierta");
    if (abierto.serie != nivel.serie || abierto.profundidad != nivel.profundidad)
        throw NivelAjeno(std::string("se pidió ") + que + " una transacción que esta operación no abrió");
}

std::vector<ResultadoConsulta> MotorBD::confirmarSi(const NivelTransaccion& nivel, const Lectura& condicion,
                                                   const std::vector<Lectura>& lecturas, const MientrasConfirma& mientras) {
    ExigirNivelPropio(*this, nivel, "confirmar");
    auto respuestas = consultarJuntas(lecturas);
    if (!CondicionCumplida(consultar(condicion.sql, condicion.parametros))) throw CondicionIncumplida(condicion.sql);
    confirmar(nivel);
    EntregarRespuestas(mientras, respuestas);
    return respuestas;
}

void EntregarRespuestas(const MotorBD::MientrasConfirma& mientras, const std::vector<ResultadoConsulta>& respuestas) {
    if (!mientras) return;
    // Its failure is its own: the unit's outcome does not change with it.
    try {
        mientras(respuestas);
    } catch (...) {
    }
}

QString IdentificadorSql(const QString& nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

namespace {

// Reads the words and names of a statement's head, one at a time, skipping blanks and comments.
class LectorCabecera {
public:
    explicit LectorCabecera(const QString& sql) : s_(sql) {}

    // The next word, as written; empty at a name in quotes, a sign or the end. Nothing is
    // copied: every statement an engine runs is read this far.
    QStringView palabra() {
        saltar();
        const qsizetype inicio = i_;
        while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_')) ++i_;
        return QStringView(s_).mid(inicio, i_ - inicio);
    }
    // Takes `p` (lower case) when it is the next word, in any letter case.
    bool toma(QStringView p) {
        const qsizetype antes = i_;
        if (palabra().compare(p, Qt::CaseInsensitive) == 0) return true;
        i_ = antes;
        return false;
    }
    // A table's name, schema-qualified or not, in quotes or not: the last part, lower case;
    // empty when what follows is no name.
    QString nombre() {
        QString parte;
        for (;;) {
            saltar();
            if (i_ < s_.size() && s_[i_] == u'"') {
                parte.clear();
                for (++i_; i_ < s_.size(); ++i_) {
                    if (s_[i_] == u'"') {
                        if (i_ + 1 < s_.size() && s_[i_ + 1] == u'"') ++i_;
                        else break;
                    }
                    parte += s_[i_];
                }
                if (i_ >= s_.size()) return {};
                ++i_;
            } else {
                parte = palabra().toString();
                if (parte.isEmpty()) return {};
            }
            saltar();
            if (i_ < s_.size() && s_[i_] == u'.') ++i_;
            else return parte.toLower();
        }
    }
    // True when the next sign is `c` (taken then).
    bool signo(QChar c) {
        saltar();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

private:
    void saltar() {
        for (;;) {
            while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
            if (QStringView(s_).mid(i_).startsWith(u"--")) {
                while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
            } else if (QStringView(s_).mid(i_).startsWith(u"/*")) {
                const qsizetype fin = s_.indexOf(QStringLiteral("*/"), i_ + 2);
                i_ = fin < 0 ? s_.size() : fin + 2;
            } else {
                return;
            }
        }
    }

    const QString& s_;
    qsizetype i_ = 0;
};

} // namespace

AlcanceEsquema AlcanceCambioEsquema(const QString& sql) {
    LectorCabecera l(sql);
    const bool crea = l.toma(u"create"), quita = !crea && l.toma(u"drop");
    if (!crea && !quita && !l.toma(u"alter")) return {};
    AlcanceEsquema todas;
    todas.todas = true;
    if (crea) {
        // An index, unique or not, never becomes a table's primary key by itself.
        if (l.toma(u"unique") || l.toma(u"index")) return {};
        if (!l.toma(u"temp") && !l.toma(u"temporary")) l.toma(u"unlogged");
        if (!l.toma(u"table")) return todas;
        if (l.toma(u"if") && !(l.toma(u"not") && l.toma(u"exists"))) return todas;
    } else if (quita) {
        if (l.toma(u"index")) return {};
        if (!l.toma(u"table")) return todas;
        if (l.toma(u"if") && !l.toma(u"exists")) return todas;
    } else {
        if (!l.toma(u"table")) return todas;
        if (l.toma(u"if") && !l.toma(u"exists")) return todas;
        l.toma(u"only");
    }
    AlcanceEsquema r;
    do {
        const QString tabla = l.nombre();
        if (tabla.isEmpty()) return todas;
        r.tablas << tabla;
    } while (quita && l.signo(u','));
    // A cascade drops what depends on the tables too: views among them.
    if (quita && l.toma(u"cascade")) return todas;
    return r;
}

} // namespace plataforma
