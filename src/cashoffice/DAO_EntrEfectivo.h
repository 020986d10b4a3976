// The cash hand-over log EntrEfectivo: one row per counted denomination line and sixteen
// summary rows per hand-over, each copied to the outbox (table 18). Rows are only added.
#pragma once
#include "base/Moneda.h"
#include "printing/CifrasEntrega.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class clsConnAdmin;

// One row of the log as the history lists it.
struct RegEntrega {
    QString Concepto;
    Moneda Valor;
    QString Hora, Responsable, Aprueba;
};

// One counted line: the denomination and how many notes or coins.
struct LineaEntrega {
    int denominacion = 0;
    int cantidad = 0;
    Moneda Valor() const { return Moneda::DesdeUnidades(int64_t{denominacion} * Moneda::kEscala) * cantidad; }
};

// A whole hand-over as the hand-over screen records it.
struct EntregaCaja {
    std::vector<LineaEntrega> lineas;  // in the order of the screen's list
    QString aprueba;                   // empty on the first hand-over of the working date
    QString observaciones;
    bool primera = false;              // the screen found no hand-over of the working date
    bool actualizarSaldo = false;      // a first hand-over rewrites the opening cash
    Moneda Total() const;
};

enum class ResultadoEntrega {
    Registrada,
    // Another station recorded the first hand-over of the date meanwhile: nothing was written.
    OtraPrimera,
};

class DAO_EntrEfectivo {
public:
    static constexpr int kTablaSalida = 18;
    // The observation row keeps this much of the comment.
    static constexpr int kLargoObservacion = 149;

    // The station's connection unless another is given.
    DAO_EntrEfectivo() = default;
    explicit DAO_EntrEfectivo(clsConnAdmin& conexion) : conexion_(&conexion) {}

    // One counted line (Concepto: the denomination in digits) and its outbox copy.
    void registrarEntrega(const QString& Concepto, int cantidad, Moneda valor, const QString& aprueba);
    // The value of the last "Saldo En Caja" row, 0 when none; an error is shown, titled
    // "Saldo Entrega", and gives 0 (inside a transaction it reaches the caller).
    Moneda saldoEntrega();
    // The sixteen summary rows, their outbox copies and, when configured, the e-mail notice;
    // all or nothing.
    void registrarEntregaTotal(Moneda total, const QString& aprueba, const QString& observaciones);
    // The rows of one working date in the order they were written.
    std::vector<RegEntrega> historialEntregas(const QDate& fecha);
    // The time of the last "Saldo Inicial" row of the working date, "00:00:00" when none.
    QString UltimaHora();
    // The counted cash of the working date's hand-over written at that time, else the opening cash.
    Moneda saldoHora(const QString& Hora);

    // A whole hand-over in one transaction: the check for a first hand-over, the lines, the
    // summary rows, their outbox copies and, for a first hand-over, the new opening cash. Two
    // stations recording at once take turns, so only one of them records the first one. When
    // the reply to the COMMIT is lost the stored rows are looked up: found, it is Registrada;
    // not stored, a lost connection is thrown and recording it again is safe.
    ResultadoEntrega RegistrarEntregaCompleta(const EntregaCaja& entrega);

    // The day figures as they stand now.
    CifrasEntrega LeerCifras();
    // Counted less expected cash of the last hand-over this object recorded (negative: short).
    Moneda UltimaDiferencia() const { return diferencia_; }
    // The figures the last hand-over this object recorded was checked against: its slip prints these.
    const CifrasEntrega& UltimasCifras() const { return cifras_; }
    // Where the figures come from (the day totals by default).
    void setFuenteCifras(std::function<CifrasEntrega()> fuente) { fuente_ = std::move(fuente); }

private:
    void Escribir(const QString& concepto, int cantidad, Moneda valor, const QString& aprueba);
    clsConnAdmin& c() const;
    clsConnAdmin* conexion_ = nullptr;
    long long ultimoId_ = 0;  // the id of the last row Escribir wrote
    Moneda diferencia_;
    CifrasEntrega cifras_;
    std::function<CifrasEntrega()> fuente_;
};
