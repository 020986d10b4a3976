// The accounting screen's state and rules without widgets: the period, the sections and their
// menus, the menu keys, the month calendar and the tables each report lays in the grids.
#pragma once
#include "base/Moneda.h"
#include "chart/DAO_Konta.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The screen's state. It outlives the window: closing and reopening the screen keeps it.
struct EstadoRMes {
    long long CuentaSeleccionada = 0;
    bool VistaListado = false;
    QDate FechaPeriodo;
    QString TextoMesPeriodo;
    Moneda SumaDebito, SumaCredito;
    int TipoListado = 0;
    QString EstadoTercero;
    int LongitudNombre = 0;
    QDate FechaCalendario;
    QString DiaTexto, MesTexto;
    QDate FechaAuxiliar;
    int FilaMenu = 0;
    int Seccion = 0;
    int PunteroX = 0, PunteroY = 0;
    double ImagenX = 0, ImagenY = 0;
    int IndiceCampo = 0;
    QStringList CodigosCuenta;
    int Contador = 0;
    int TipoFactura = 0;
};
EstadoRMes& EstadoPantallaRMes();

// A report laid out for a grid: header texts, column widths in twips, rows of cell texts.
struct TablaInforme {
    QStringList encabezados;
    std::vector<int> anchos;
    std::vector<QStringList> filas;
};

namespace LogicaRMes {

// The period every activation falls back to: the last day of the month before the working month.
QDate PeriodoDeActivacion(const QDate& fechaSistema);
// " de Enero" ... " de Diciembre".
QString NombreMesPeriodo(const QDate& fecha);
// "Enero" ... "Diciembre"; "" outside 1 to 12.
QString NombreMes(int mes);
// The month close reaches the last month that has ended by the working date, never the open
// one: the last day of the month before the working month (of the year before in January).
QDate UltimoDiaCerrable(const QDate& fechaSistema);
// The auxiliary ledger shows an account from the day after its last close (the period's date)
// to that month's end: the list of the accounts and the search read the month of that day, so
// that every account they offer opens on the movements they were found by.
QDate DiaAuxiliar(const QDate& fechaCierre);
// The months the close takes, as its question names them: "el mes de Enero de 2024", "los meses
// de Enero a Noviembre de 2026".
QString MesesCierre(const QDate& fechaSistema);

// The sections: 1 to 6 and 8; others have no entries.
QString CaptionSeccion(int seccion);
QStringList EntradasSeccion(int seccion);
// Right arrow: 1 -> 2 ... 6 -> 1; from "Configuracion" (8) also to 1. Left: 1 -> 6; 8 stays.
int SeccionDerecha(int seccion);
int SeccionIzquierda(int seccion);
// Down from the last row wraps to row 0; Up from row 0 wraps to the last row.
int FilaAbajo(int fila, int filas);
int FilaArriba(int fila, int filas);

// One day of the month calendar: grid row 0 to 5, column 0 (Monday) to 6 (Sunday).
struct CeldaCalendario {
    int dia = 0, fila = 0, columna = 0;
};
std::vector<CeldaCalendario> Calendario(int anio, int mes);

// Amount texts: grouped thousands, no decimals, empty for zero.
QString Importe(Moneda m);
// Statement cells: with two decimals when `decimales`, "0" for no amount.
QString ImporteEstado(Moneda m, bool decimales);

// Title lines of the statements and the day voucher: business, activity, tax id, the title.
QString Encabezado(const QString& titulo);

// The statement grid: CODIGO, NOMBRE, TOTAL, Ene..Dic, then the totals row (each column the
// sum of the cells as shown, "Suma en Ceros" when it is 0). The balance sheet keeps its totals
// row when it has no account.
TablaInforme TablaEstado(const std::vector<DAO_Konta::FilaEstado>& filas, bool decimales, bool totalesSinFilas);
// The account statement: opening row, the movements by day, closing row; column 5 the order key.
TablaInforme TablaEstadoCuenta(const DAO_Konta::EstadoCuentaMes& e);
// The day's voucher: heading, lines, spacer, totals, spacer (nothing but lines when both sums
// are 0 or less).
TablaInforme TablaComprobanteDia(const DAO_Konta::ComprobanteDia& c, const QDate& dia);
// The account ledger from a month close: opening, movements, totals.
TablaInforme TablaAuxiliarCuenta(const DAO_Konta::EstadoCuentaMes& e, const QDate& fechaCierre, const QDate& fechaSistema);
// The journal view of ledger rows: date, detail, debit, credit, by date (rows of one date keep
// their order), then the totals row dated `fechaSistema` with the exact sums.
TablaInforme TablaMovimientos(std::vector<MovimientoCuenta> filas, const QDate& fechaSistema);
// An amount cell of a report as a number: empty or no amount is 0.
Moneda ImporteDeCelda(const QString& texto);

} // namespace LogicaRMes
