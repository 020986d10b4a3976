// The chart-of-accounts screen without its widgets: creating an account under a level
// placeholder, the voucher entry of twenty lines with its floating entry box, and the rows of
// the account queries (movements of a month, the monthly table).
#pragma once
#include "DAO_Konta.h"
#include "base/CodigosTecla.h"
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Creating an account under the parent of a clicked level placeholder.
class CreacionCuenta {
public:
    // Prepares the creation under `padre` (its code) for the placeholder clicked; false when the
    // placeholder is not one accounts are created under.
    bool Preparar(const QString& marcador, const QString& padre, int largoAuxiliar);
    bool Preparada() const { return digitosFijos > 0; }
    int digitosFijos = 0;
    QString padre, marcador;
    std::vector<CuentaPuc> hermanos;  // the parent's existing children of that level
    int LargoRequerido() const;
    // The code box changed: the text to keep and the message to show ("" when none).
    QString CodigoCambiado(const QString& texto, QString* aviso) const;
    // Enter in the code box: the message to show when the code cannot be used ("" when it can).
    QString RevisarCodigo(const QString& texto) const;
    // Writes the account: the new Puc.Id, or 0 with the reason in `problema`.
    long long Grabar(const QString& codigo, const QString& nombre, QString* problema) const;
};

// The voucher entry of the chart-of-accounts screen.
class EntradaArbol {
public:
    static constexpr int kFilas = 21;  // header and 20 lines
    static constexpr int kColumnas = 7;
    enum Columna { Codigo, Nombre, Detalle, Tercero, Parcial, Debito, Credito };
    // The keys come as raw codes; the names are the one list in base/.
    using Tecla = teclas::Codigo;
    using enum teclas::Codigo;
    EntradaArbol();
    void Limpiar();
    QString Celda(int f, int c) const { return celdas_[f][c]; }
    void PonerCelda(int f, int c, const QString& t);
    int fila = 1, columna = 0;
    // Moves the current cell by the key, along the rows as one line of cells, wrapping to row 1.
    void MoverEditor(int tecla);
    // Enter on the current cell: where the entry box goes next. True when the totals ran.
    bool EnterEnCelda();
    // Only digits (and a sign) in the code and amount columns; true when the character is taken.
    bool AceptaCaracter(QChar c) const;
    // Sums of the amount columns.
    void CalcularTotales();
    Moneda debitos, creditos;
    // The listed accounts for the current code or name cell, the third parties for the NIT cell.
    std::vector<std::pair<QString, QString>> Buscar() const;
    // Takes a listed account into the current line: only subaccounts (6 digits) are posted to
    // here; the message when refused.
    QString ElegirCuenta(const CuentaPuc& c);
    // The voucher as "Registrar" writes it: every row with a code or an amount is a line.
    QString Armar(const QString& tipo, const QDate& fecha, Comprobante* c) const;
    static QString Numero(const QDate& fecha);

private:
    std::array<std::array<QString, kColumnas>, kFilas> celdas_{};
};

namespace ConsultasCuenta {
// True when a movement list is defined for the code (1 to 8 digits).
bool CodigoConsultable(const QString& codigo);
// The rows of the movement list (tab-separated cells), header first.
QStringList FilasMovimientos(const MovimientosMes& m);
// The rows of the monthly table up to month `mesActual`: header, accounts, footer of sums.
QStringList FilasSaldos(const std::vector<SaldoMensualCuenta>& s, int mesActual);
} // namespace ConsultasCuenta
