// The journal, adjustment and accrual voucher without its widgets: the lists of type, month and
// day, the grid of fourteen lines with its keys, searches and totals, and the checks, date
// and number with which it is recorded.
#pragma once
#include "DAO_Konta.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class LogicaComprobante {
public:
    static constexpr int kFilas = 16;   // header, 14 lines, totals
    static constexpr int kColumnas = 7;
    static constexpr int kUltimaLinea = 14;
    enum Columna { Codigo, Descripcion, Detalle, Documento, Parcial, Debito, Credito };
    static QStringList Tipos();
    static QString NombreMes(int mes);

    explicit LogicaComprobante(QDate fechaSistema = {});

    // An empty voucher: grid, lists and cursor as at the start.
    void NuevoComprobante();
    QDate FechaSistema() const { return fechaSistema_; }
    // Months offered: the working date's month back to at most six, never before January.
    QStringList Meses() const;
    // Days offered: the working date and the 60 days before it, as dd/mm/yyyy.
    QStringList Dias() const;
    // -1 until chosen; each list is locked once chosen.
    int tipo = -1, mes = -1, dia = -1;
    bool MuestraMeses() const { return tipo == 1 || tipo == 2; }
    bool MuestraDias() const { return tipo == 0; }

    QString Celda(int fila, int col) const { return celdas_[fila][col]; }
    void PonerCelda(int fila, int col, const QString& texto) { celdas_[fila][col] = texto; }
    int fila = 1, columna = 0;

    // What a typed character adds to the current cell: digits in code and amount columns,
    // letters (in capitals) and digits elsewhere, nothing else. Empty when refused.
    QString Filtrar(QChar c) const;
    // Enter on the current cell: checks it (a message in `aviso`), totals in amount columns,
    // then the next cell. True when the registration frame should open for the cell.
    bool Enter(QString* aviso);
    // The next cell: right along the row, from "Credito" to the next row's code; never past row 14.
    void SiguienteCelda();
    // Accounts offered for the text of a code or name cell (9-digit codes, by name, up to 10).
    std::vector<CuentaPuc> BuscarCuenta(const QString& texto) const;
    // Takes an account into the current row and moves to "Detalle".
    void TomarCuenta(const CuentaPuc& c);
    // Takes a third party's document into the current row and moves on as Enter does.
    void TomarTercero(const QString& documento);

    // Debit and credit totals of rows 1 to 14; row 15 shows them when the debits are not 0.
    void SumarDebitosCreditos();
    Moneda debitos, creditos;
    bool Balanceado() const { return debitos == creditos; }

    // The voucher as it would be recorded, or the reason it cannot be ("" when it can).
    QString ValidarComprobante(Comprobante* c) const;
    // Records it; the message to show (success or refusal) in `mensaje`. True when written.
    bool Grabar(QString* mensaje);
    QDate FechaComprobante() const;
    QString NumeroComprobante() const;

private:
    QDate fechaSistema_;
    std::array<std::array<QString, kColumnas>, kFilas> celdas_{};
};
