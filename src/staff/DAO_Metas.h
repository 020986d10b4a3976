// The day's sales goals and the staff's daily commissions, both kept in the staff calendar
// (table Program): a goal is the row named "Meta Asignada"; a commission sits on the person's row.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class clsConnAdmin;

struct RegMeta {
    bool existe = false;  // the day has a goal row
    bool nula = false;    // the goal row has no amount
    Moneda valor;
};

// One person's commission of one day, as the productivity report stores it.
struct RegComisionPrograma {
    QString Nombre;
    QDate Fecha;
    Moneda Comision;
    qint64 Acumula = 0;
};

struct RegVentasPersona {
    QString Nombre;
    Moneda Ventas;
};

class DAO_Metas {
public:
    static QString MarcaMeta();  // "Meta Asignada"

    explicit DAO_Metas(clsConnAdmin* conexion = nullptr);

    // The first goal row of the day.
    RegMeta getMeta(const QDate& fecha);
    // Stores each day's goal in one transaction: the day's first goal row is updated, or a goal
    // row is added when the day has none.
    void setMetas(const std::vector<std::pair<QDate, Moneda>>& metas);

    // Each person on the day's calendar (one entry per name, the goal row left out) who has
    // sale lines in the open orders, with the sum of those lines.
    std::vector<RegVentasPersona> VentasPersonasDia(const QDate& fecha);
    // Writes each commission on the person's first row of that day, in one transaction; a
    // person without a row that day is skipped. Returns the rows written.
    int setComisionesDia(const std::vector<RegComisionPrograma>& comisiones);
    // The stored commissions above 0 of the month of `fecha`, by name and date.
    std::vector<RegComisionPrograma> getComisionesMes(const QDate& fecha);

    // The names of the staff register, in alphabetical order.
    QStringList NombresPersonal();

private:
    clsConnAdmin& c_;
};
