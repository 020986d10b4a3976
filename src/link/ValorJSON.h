// The values a JSON text is read into: an object becomes a Diccionario (members in text
// order, keys compared case-sensitively), an array a Coleccion (items numbered from 1), and
// strings, numbers, true/false and null plain values. Containers are shared, so a tree is
// cheap to pass around; its owner releases it by dropping the last reference.
#pragma once
#include "NumeroDecimal.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

class Diccionario;
class Coleccion;

class ValorJSON {
public:
    enum class Tipo { Vacio, Nulo, Texto, Numero, Booleano, Fecha, Diccionario, Coleccion };

    ValorJSON() = default;  // the empty value
    static ValorJSON Nulo();
    ValorJSON(const QString& texto) : v_(texto) {}
    ValorJSON(const char16_t* texto) : v_(QString::fromUtf16(texto)) {}
    ValorJSON(const NumeroDecimal& n) : v_(n) {}
    ValorJSON(bool b) : v_(b) {}
    ValorJSON(const char*) = delete;  // would silently become a boolean
    ValorJSON(const QDateTime& f) : v_(f) {}
    ValorJSON(std::shared_ptr<::Diccionario> d) : v_(std::move(d)) {}
    ValorJSON(std::shared_ptr<::Coleccion> c) : v_(std::move(c)) {}

    Tipo tipo() const { return Tipo(v_.index()); }
    bool EsVacio() const { return tipo() == Tipo::Vacio; }
    bool EsNulo() const { return tipo() == Tipo::Nulo; }
    bool EsObjeto() const { return tipo() == Tipo::Diccionario || tipo() == Tipo::Coleccion; }

    QString texto() const { return std::get<QString>(v_); }
    const NumeroDecimal& numero() const { return std::get<NumeroDecimal>(v_); }
    bool booleano() const { return std::get<bool>(v_); }
    QDateTime fecha() const { return std::get<QDateTime>(v_); }
    std::shared_ptr<::Diccionario> diccionario() const;
    std::shared_ptr<::Coleccion> coleccion() const;

    // The value as a text where a text is needed: texts as they are, numbers with a point,
    // booleans "True"/"False", the empty value "". Null and objects raise a fault.
    QString ComoTexto() const;

    // A readable dump for logs and tests: {"a":1,"b":[true,null,(vacio)]}.
    QString Describir() const;

private:
    struct NuloJSON {};
    std::variant<std::monostate, NuloJSON, QString, NumeroDecimal, bool, QDateTime, std::shared_ptr<::Diccionario>,
                 std::shared_ptr<::Coleccion>>
        v_;
};

// Key to value, in the order members were added; a key is held once.
class Diccionario {
public:
    int Count() const { return int(miembros_.size()); }
    bool Exists(const QString& clave) const { return indice_.contains(clave); }
    // Refuses a key it already holds (ErrorEjecucion::ClaveRepetida).
    void Add(const QString& clave, const ValorJSON& valor);
    // The value under the key; a key not held is added with the empty value, as lookups of
    // the scripting dictionary always did.
    ValorJSON& Item(const QString& clave);
    // The value under the key, or the empty value, without adding anything.
    ValorJSON Valor(const QString& clave) const;
    const std::vector<std::pair<QString, ValorJSON>>& Miembros() const { return miembros_; }

private:
    std::vector<std::pair<QString, ValorJSON>> miembros_;
    QHash<QString, int> indice_;
};

// Items numbered from 1, in the order they were added.
class Coleccion {
public:
    int Count() const { return int(items_.size()); }
    void Add(const ValorJSON& valor) { items_.push_back(valor); }
    // Item 1..Count; any other index raises ErrorEjecucion::SubindiceFueraDeIntervalo.
    const ValorJSON& Item(int indice) const;
    const std::vector<ValorJSON>& Items() const { return items_; }

private:
    std::vector<ValorJSON> items_;
};
