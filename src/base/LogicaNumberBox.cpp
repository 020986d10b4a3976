#include "LogicaNumberBox.h"
#include "NumerosTexto.h"

#include <cmath>

const QString LogicaNumberBox::kMensajeRafaga =
    QStringLiteral("Teclas demasiado rapidas (¿un lector de codigos?): escriba el valor a mano");

LogicaNumberBox::LogicaNumberBox(double inicial)
    : inicial_(std::isfinite(inicial) ? inicial : 0.0), texto_(QString::number(inicial_, 'g', 12)) {}

bool LogicaNumberBox::EsNumero(const QString& t, double* valor) { return NumerosTexto::LeerNumero(t, valor); }

bool LogicaNumberBox::Tecla(const QString& tecla) {
    // Enter on the number the box opened with takes it as it stands; any other key replaces it.
    if (tecla == QStringLiteral("Sign") && seleccionado_ && EsNumero(texto_)) {
        seleccionado_ = false;
        return true;
    }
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
    // Enter on an empty box leaves it with no number: the initial quantity stays.
    if (tecla == QStringLiteral("Sign") && texto_.isEmpty()) return true;
    return EsNumero(texto_);
}

LogicaNumberBox::Tecleo LogicaNumberBox::Pulsacion(qint64 ahoraMs) {
    const bool seguida = hayUltima_ && ahoraMs - ultima_ <= kIntervaloRafagaMs;
    hayUltima_ = true;
    ultima_ = ahoraMs;
    if (!seguida) {
        seguidas_ = 1;
        enRafaga_ = false;
        return Tecleo::Tomar;
    }
    if (enRafaga_) return Tecleo::Tragar;
    if (++seguidas_ < kTeclasRafaga) return Tecleo::Tomar;
    // The keys before this one were taken already: the box loses all of them.
    enRafaga_ = true;
    texto_.clear();
    seleccionado_ = false;
    return Tecleo::Rafaga;
}

double LogicaNumberBox::Cantidad() const {
    double v = 0;
    return EsNumero(texto_, &v) ? v : inicial_;
}
