/*
 * Asks for the printer's name at each cheque instead of keeping it, and reports failure through
 * the result.
 */
#include "ImpresoraChequeEstacion.h"

#include "printing/Dispositivos.h"
#include "printing/imprimir.h"

bool ImpresoraChequeEstacion::Imprimir(const QStringList& lineas, int puntos) {
    const QString nombre = imprimir::NombreImpresoraActual();
    if (nombre.isEmpty()) return false;
    auto dispositivo = CrearDispositivo(nombre);
    if (!dispositivo || !dispositivo->Disponible()) return false;
    Hoja h;
    h.Fuente(QStringLiteral("Courier New"));
    h.Tamano(puntos);
    h.Negrita(false);
    // Empty lines are passed on too; skipping one would shift later fields.
    for (const QString& l : lineas) h.Linea(l);
    return dispositivo->Enviar(h.Terminar());
}
