// What each printer took of the order tickets a long-running printer (the tablet relay) sends,
// the copies still owed to a printer that refused them, and the growing pause before a
// refusing printer is tried again, so that a ticket taken once is never printed again and a
// printer that keeps failing is neither hammered nor reported on every tick.
#pragma once
#include "Hoja.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

class RegistroTrabajos {
public:
    // One ticket: an account's lines (by id) for a preparation area, the order ticket or the
    // accompaniment ticket, on the area's printer or on its backup.
    enum class Pasada { Principal, Respaldo };
    struct Trabajo {
        QString mesa, area;
        std::vector<long long> lineas;
        bool acompanamiento = false;
        Pasada pasada = Pasada::Principal;
        bool operator<(const Trabajo& o) const {
            return std::tie(mesa, area, lineas, acompanamiento, pasada) < std::tie(o.mesa, o.area, o.lineas, o.acompanamiento, o.pasada);
        }
    };

    // Whether a printer took the ticket, and recording that one did.
    bool Tomado(const Trabajo& trabajo) const;
    void RegistrarTomado(const Trabajo& trabajo, const QString& impresora);

    // A copy a printer still owes: sent alone, never with the ticket of the other printer.
    void Deber(const Trabajo& trabajo, const QString& impresora, DocumentoImpreso documento);
    size_t Debidas() const { return debidas_.size(); }
    // Sends the owed copies whose printer's pause is over. True when none is left owed.
    bool ReintentarDebidas();
    // The printers that still owe copies, for the report of the failure.
    QStringList ImpresorasConDebidas() const;

    // A printer that refused waits 1 s before its next try, then 2, 4... up to 30 s; one that
    // takes a job is tried at once again.
    bool EnPausa(const QString& impresora) const;
    void Fallo(const QString& impresora);
    void Exito(const QString& impresora);
    // Milliseconds a printer waits after its last refusal (0 when it has not failed).
    qint64 PausaMs(const QString& impresora) const;

    static constexpr qint64 kPausaInicialMs = 1000;
    static constexpr qint64 kPausaMaximaMs = 30000;

private:
    struct EstadoImpresora {
        int fallos = 0;
        QDateTime siguiente;
    };
    struct Debida {
        Trabajo trabajo;
        QString impresora;
        DocumentoImpreso documento;
    };
    std::map<Trabajo, QString> tomados_;
    std::deque<Trabajo> ordenTomados_;  // the oldest records go first past the limit
    std::deque<Debida> debidas_;
    std::map<QString, EstadoImpresora> impresoras_;
};
