/*
 * Writes a cashier's note as one row of msg, over a connection it only refers to, which must
 * outlive the object.
 */
#include "MensajesCaja.h"

#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"

MensajesCaja::MensajesCaja() : c_(ConexionBD()) {}

bool MensajesCaja::Guardar(const QString& texto, const QString& destino) {
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty()) return false;
    c_.Ejecutar(QStringLiteral("INSERT INTO msg (destino, mensaje, leido) VALUES (?, ?, ?)"), destino.trimmed(), limpio, 0);
    return true;
}
