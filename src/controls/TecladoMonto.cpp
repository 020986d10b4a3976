/*
 * Types keypad keys into an amount box by the TecleoMonto rule; Enter leaves the box alone and
 * returns true.
 */
#include "TecladoMonto.h"

#include "base/TecleoMonto.h"

#include <QLineEdit>

TecladoMonto::TecladoMonto(QWidget* parent) : xcKeypad(parent) { TeclasSinFoco(); }

bool TecladoMonto::Teclear(QLineEdit* caja, const QVariant& tecla) {
    if (TecleoMonto::Clase(tecla) == TecleoMonto::Tecla::Enter) return true;
    if (caja) caja->setText(TecleoMonto::Teclear(caja->text(), tecla));
    return false;
}
