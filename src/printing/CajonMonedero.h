// The cash drawer hangs on the receipt printer: it opens with the ESC/POS drawer pulse sent
// raw through that printer's queue.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace CajonMonedero {
// ESC p 0 25 250: a pulse on the drawer's first pin, 50 ms on and 500 ms off.
QByteArray Pulso();
// Sends bytes untouched to a print queue; true when the queue took them. The program uses the
// CUPS client ("lp -d <queue> -o raw"); tests install their own.
using EnvioCrudo = std::function<bool(const QString& cola, const QByteArray& datos)>;
void InstalarEnvioCrudo(EnvioCrudo envio);
// Opens the drawer through the invoice printer's queue. Without a printer, or when the queue
// refuses the job, the user is told that the drawer did not open.
bool Abrir();
} // namespace CajonMonedero
