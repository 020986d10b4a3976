// A runtime fault of the link classes: a number (the classic run-time error numbers callers
// and logs know) and a Spanish description. Readers catch it and turn it into error lines.
#pragma once
#include <QString>
#include <stdexcept>

class ErrorEjecucion : public std::runtime_error {
public:
    enum Numero {
        ArgumentoNoValido = 5,
        Desbordamiento = 6,
        SubindiceFueraDeIntervalo = 9,
        TiposNoCoinciden = 13,
        UsoNoValidoDeNulo = 94,
        ObjetoRequerido = 424,
        ClaveRepetida = 457,
    };

    ErrorEjecucion(int numero, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion) {}
    explicit ErrorEjecucion(Numero n) : ErrorEjecucion(n, DescripcionDe(n)) {}

    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }

    static QString DescripcionDe(int numero) {
        switch (numero) {
        case ArgumentoNoValido: return QStringLiteral("Llamada a procedimiento o argumento no válido");
        case Desbordamiento: return QStringLiteral("Desbordamiento");
        case SubindiceFueraDeIntervalo: return QStringLiteral("Subíndice fuera del intervalo");
        case TiposNoCoinciden: return QStringLiteral("No coinciden los tipos");
        case UsoNoValidoDeNulo: return QStringLiteral("Uso no válido de Null");
        case ObjetoRequerido: return QStringLiteral("Se requiere un objeto");
        case ClaveRepetida: return QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
        default: return QStringLiteral("Error %1").arg(numero);
        }
    }

private:
    int numero_;
    QString descripcion_;
};
