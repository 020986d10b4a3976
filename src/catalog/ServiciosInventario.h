// What the stock data asks of the subsystems above it: the name of the logged-in user, and the
// sums and costs of the results history. Each is installed at start-up by its owner; until then
// the user has no name and the history answers nothing (0, no count).
#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class clsConnAdmin;

namespace Catalogo {
// The logged-in user's name, written as the user of movements, batches and counts.
void InstalarNombreUsuario(std::function<QString()> nombre);
QString NombreUsuario();
} // namespace Catalogo

// The results history of closed days (the history library), as far as stock reads it. Each read runs on
// the stock class's own connection, so it sees (and joins) that connection's transaction.
class HistoriaInventario {
public:
    virtual ~HistoriaInventario() = default;
    // The latest count of the name up to the date (any date when invalid). Without one: not
    // found, quantity 0 and 1 January of the current year.
    struct Conteo {
        bool hallado = false;
        double cantidad = 0;
        QDate fecha;
    };
    virtual Conteo RegistroInventario(clsConnAdmin& c, const QString& nombre, const QDate& hasta) = 0;
    // Sales and courtesies (purchases) of the name on the first date when both are the same day,
    // otherwise after the first and up to the second.
    virtual double cantidad_vendida_desde_hasta(clsConnAdmin& c, const QString& nombre, const QDate& desde,
                                                const QDate& hasta) = 0;
    virtual double cantidad_comprada_desde_hasta(clsConnAdmin& c, const QString& nombre, const QDate& desde,
                                                 const QDate& hasta) = 0;
    // The unit cost of the item's last purchase; 0 when none.
    virtual double CostoInsumo(clsConnAdmin& c, const QString& nombre) = 0;
};

void InstalarHistoriaInventario(std::shared_ptr<HistoriaInventario> historia);
// The installed history, or nullptr.
HistoriaInventario* HistoriaDeInventario();
