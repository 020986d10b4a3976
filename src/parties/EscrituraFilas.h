// Writing one row and queuing its copy for the central server: the key comes from the insert
// itself and the copy is read back by that key, never as "the newest row", which another
// station may have added in between.
#pragma once
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class clsConnAdmin;

namespace EscrituraFilas {

using Campos = std::vector<std::pair<QString, QVariant>>;

// Outbox table numbers of the day journal and of the accounts of third parties.
constexpr int kTablaComanCyG = 9;
constexpr int kTablaCxPg = 11;

// Inserts the row, queues it ("A", central server) and returns its key; call it inside the
// caller's transaction so that the row and its copy stand or fall together.
long long InsertarEncolar(clsConnAdmin& c, const QString& tabla, const QString& clave, const Campos& campos,
                          int tablaSalida);
// Queues the rows the condition selects, in key order, with the operation letter ("A" or "E").
void EncolarFilas(clsConnAdmin& c, const QString& tabla, const QString& clave, const QString& condicion,
                  const QVariantList& parametros, int tablaSalida, const QString& funcion);

// The working date, the clock time "HH:mm:ss" and the logged-in user's name.
QString HoraActual();
QString UsuarioActual();

} // namespace EscrituraFilas
