// The day's productivity against its sales goal: one commission rate for everybody chosen by
// the day's total, the full rate for the best seller and a reduced one for the others by their
// share of the best seller's sales.
#pragma once
#include "DAO_Metas.h"

#include <optional>

struct FilaProductividad {
    QString Nombre;
    Moneda Ventas;
    QString PorcentajeTotal = QStringLiteral("0");  // share of the day's total, "%" column
    bool ConComision = false;
    Moneda Comision;
    QString PorcentajeMejor;  // share of the best seller's sales, " %" column (empty for the best)
    Moneda Acumulado;         // the part of the full-rate commission not earned
    qint64 Acumula = 0;       // the same as a whole number, as stored
};

struct ResultadoProductividad {
    std::vector<FilaProductividad> Filas;  // best seller first
    Moneda Meta;
    bool SinMeta = false;  // the day had no goal row: judged against 100.000.000
    Moneda Total;
    double Tasa = 0;
    Moneda ComisionTotal;
    QString Resultado;  // "Cumplimiento! ..." or "Baja Productividad"
};

namespace productividad {

// The goal used when the day has none.
inline constexpr long long kMetaSinAsignar = 100000000;

// The first n characters of a number's general text ("25.09" cut to 4 is "25.0"), read back.
double Recortar(double valor, int n);
// The same as shown, with the decimal comma.
QString TextoRecortado(double valor, int n);

// The rate for a day's total against its goal: 1,5 % below it, 1,75 % from it, 2 % above twice it.
double Tasa(Moneda total, Moneda meta);

ResultadoProductividad Calcular(std::optional<Moneda> meta, std::vector<RegVentasPersona> ventas);

// The commissions to store for the working date: every row that earned one.
std::vector<RegComisionPrograma> ComisionesAGuardar(const ResultadoProductividad& r, const QDate& fecha);

} // namespace productividad
