// What the reservations screen does, without a display: the checks and saves of its two entry
// panels, the fulfilment and the closing of a reservation, the weekday under the date, and the
// reservations its lists show. Messages go through ModuleMsg; the widget applies the results.
#pragma once
#include "reservations/DAO_Reservas.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <vector>

class LogicaFrmReservas {
public:
    // The boxes of one entry panel as the user left them. A deposit text that is no amount is
    // written back as "0" by the save, as the screen shows it.
    struct Panel {
        QString nombre, telefono;
        QDate fecha;
        QTime hora;
        QString personas, mesa, detalles;
        QString efectivo, tarjeta, consignacion;
    };
    // How a save ended: stored, or refused with the box that takes the focus ("" none).
    struct Resultado {
        bool guardado = false;
        QString foco;
    };

    LogicaFrmReservas();

    // The right every change of a reservation asks for, checked at the moment of the action.
    static constexpr const char* kDerecho = "Registrar Reservas";
    // A reservation's hour, as it is shown and stored: two digits each, "07:05".
    static constexpr const char* kFormatoHora = "HH:mm";
    // The people of one reservation: at least one, and no more than a hall seats (a larger
    // number is a slip, such as an amount typed into the wrong box).
    static constexpr int kPersonasMaximo = 1000;
    // The name the people boxes carry in their refusals.
    static inline const QString kCampoPersonas = QStringLiteral("Numero de Personas");

    // Saves the registration panel: a modification of the picked reservation (its deposit
    // replaced by the three parts) or a new reservation, whose ticket is offered.
    Resultado Registrar(Panel& p);
    // Saves the consultation panel: the picked reservation changed, the three parts added to
    // its deposit. Nothing happens while no reservation is picked.
    Resultado ModificarConsulta(Panel& p);
    // Fulfils the reservation in the registration panel once the user confirms; refused while it
    // holds a cash deposit. True when it was fulfilled.
    bool CumplirActual();
    // Closes a pending reservation of the old pending list after confirmation; refused when it
    // holds a deposit. True when it was closed.
    bool CerrarPendiente(long long idReserva);
    // The ticket of the loaded reservation; nothing while none is loaded.
    void ImprimirActual();

    // Loads a reservation as the current one (from a list pick).
    const clsReserva& Cargar(long long idReserva);
    // Back to no reservation and an empty customer.
    void Limpiar();

    // The tables of the room map, in its order: a reservation names one of them, and none is
    // asked for while the map has no table.
    static QStringList MesasDisponibles();

    // "Domingo " to "Sabado " for the date; empty for an invalid date.
    static QString DiaSemana(const QDate& fecha);
    // The customer of a third party of the register (element 0 its id); false when it has no name.
    bool CargarCliente(const QStringList& datos);

    // The lists the screen shows.
    std::vector<clsReserva> ReservasHoy();
    std::vector<clsReserva> Pendientes();
    // A reservation of the pending list last loaded, by number (nullptr when it is not there).
    const clsReserva* Pendiente(long long idReserva) const;
    DAO_Reservas& dao() { return dao_; }

    long long IdReservaActual = 0;
    bool ModoModificacion = false;
    RegTercero ClienteReserva;
    clsReserva ReservaActual;
    QString NombreDia;

    // Prints the ticket of a reservation; the printing layer unless a test puts its own.
    std::function<void(long long)> ImprimirTiquete;

private:
    // The checks both panels share; refused with its message, or the values to store.
    struct Valores {
        int personas = 0;
        Moneda efectivo, tarjeta, consignacion;
    };
    bool Validar(Panel& p, bool enConsulta, Valores& v, Resultado& r);
    // False, with a message, when the picked reservation is no longer pending.
    bool SiguePendiente();

    DAO_Reservas dao_;
    std::vector<clsReserva> pendientes_;
};
