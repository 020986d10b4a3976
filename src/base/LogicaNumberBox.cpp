#include "LogicaNumberBox.h"
#include "NumerosTexto.h"

#include <cmath>

LogicaNumberBox::LogicaNumberBox(double inicial)
    : inicial_(std::isfinite(inicial) ? inicial : 0.0), texto_(QString::number(inicial_, 'g', 12)) {}

bool LogicaNumberBox::EsNumero(const QString& t, double* valor) { return NumerosTexto::LeerNumero(t, valor); }

bool LogicaNumberBox::Tecla(const QString& tecla) {
    if (seleccionado_ || texto_.isEmpty()) texto_.clear();
    seleccionado_ = false;
    if (tecla.size() == 1 && tecla[0].isDigit()) {
        texto_ += tecla;
        return false;
    }
    if (tecla == QStringLiteral("Clear")) {
        texto_.clear();
        return false;
    }
    return EsNumero(texto_);
}

double LogicaNumberBox::Cantidad() const {
    double v = 0;
    return EsNumero(texto_, &v) ? v : inicial_;
}
