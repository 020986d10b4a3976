// Values of a JSON tree and the two containers they are held in.
#include "ValorJSON.h"
#include "ErrorEjecucion.h"

ValorJSON ValorJSON::Nulo() {
    ValorJSON v;
    v.v_ = NuloJSON{};
    return v;
}

std::shared_ptr<Diccionario> ValorJSON::diccionario() const {
    // A value of another type yields a null pointer instead of throwing, unlike texto() or
    // numero(); callers that have not checked tipo() must test the result.
    const auto* d = std::get_if<std::shared_ptr<::Diccionario>>(&v_);
    return d ? *d : nullptr;
}

std::shared_ptr<Coleccion> ValorJSON::coleccion() const {
    const auto* c = std::get_if<std::shared_ptr<::Coleccion>>(&v_);
    return c ? *c : nullptr;
}

QString ValorJSON::ComoTexto() const {
    // tipo() is the variant's index cast to the enum, so the order of Tipo must match the order of
    // the alternatives in `v_`.
    switch (tipo()) {
    case Tipo::Vacio: return {};
    case Tipo::Texto: return texto();
    case Tipo::Numero: return numero().Texto();
    case Tipo::Booleano: return booleano() ? QStringLiteral("True") : QStringLiteral("False");
    case Tipo::Fecha: return fecha().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case Tipo::Nulo: throw ErrorEjecucion(ErrorEjecucion::UsoNoValidoDeNulo);
    default: throw ErrorEjecucion(ErrorEjecucion::TiposNoCoinciden);
    }
}

QString ValorJSON::Describir() const {
    switch (tipo()) {
    case Tipo::Vacio: return QStringLiteral("(vacio)");
    case Tipo::Nulo: return QStringLiteral("null");
    case Tipo::Texto: return u'"' + texto() + u'"';
    case Tipo::Numero: return numero().Texto();
    case Tipo::Booleano: return booleano() ? QStringLiteral("true") : QStringLiteral("false");
    case Tipo::Fecha: return fecha().toString(Qt::ISODate);
    case Tipo::Diccionario: {
        QStringList partes;
        for (const auto& [clave, valor] : diccionario()->Miembros()) partes << u'"' + clave + QStringLiteral("\":") + valor.Describir();
        return u'{' + partes.join(u',') + u'}';
    }
    case Tipo::Coleccion: {
        QStringList partes;
        for (const auto& valor : coleccion()->Items()) partes << valor.Describir();
        return u'[' + partes.join(u',') + u']';
    }
    }
    return {};
}

void Diccionario::Add(const QString& clave, const ValorJSON& valor) {
    if (indice_.contains(clave)) throw ErrorEjecucion(ErrorEjecucion::ClaveRepetida);
    // The index is the position the member is about to take, so it is read before the append. It
    // stays valid because members are only ever added at the end.
    indice_.insert(clave, int(miembros_.size()));
    miembros_.emplace_back(clave, valor);
}

// The reference points into the vector, so adding another key, even through Item() itself, may
// leave it dangling.
ValorJSON& Diccionario::Item(const QString& clave) {
    const auto it = indice_.constFind(clave);
    if (it != indice_.cend()) return miembros_[size_t(*it)].second;
    Add(clave, ValorJSON());
    return miembros_.back().second;
}

// Returns a copy, but a contained object or array is still shared with the tree.
ValorJSON Diccionario::Valor(const QString& clave) const {
    const auto it = indice_.constFind(clave);
    return it != indice_.cend() ? miembros_[size_t(*it)].second : ValorJSON();
}

const ValorJSON& Coleccion::Item(int indice) const {
    // Item(1) reads the first element; 0 and Count() + 1 both throw.
    if (indice < 1 || indice > Count()) throw ErrorEjecucion(ErrorEjecucion::SubindiceFueraDeIntervalo);
    return items_[size_t(indice - 1)];
}
