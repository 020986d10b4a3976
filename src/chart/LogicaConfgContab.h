// The voucher entry of the accounting configuration screen without its widgets: a grid of 19
// lines whose current cell is the one marked green, the cursor's advance and arrow moves with
// their wraps, and the lookup list of accounts by code digits and of third parties, with its
// highlighted row.
#pragma once
#include "DAO_Konta.h"
#include "base/CodigosTecla.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class EntradaConfgContab {
public:
    static constexpr int kFilas = 20;  // header and 19 lines
    static constexpr int kColumnas = 7;
    static constexpr int kFilasListaVisibles = 6;
    enum Columna { Codigo, Nombre, Detalle, Tercero, Parcial, Debito, Credito };
    // The keys come as raw codes; the names are the one list in base/.
    using Tecla = teclas::Codigo;
    using enum teclas::Codigo;
    static const QColor kVerde, kVerdeClaro;
    using Par = std::pair<QString, QString>;

    // Where the lookups read: accounts whose code begins with the digits, third parties whose
    // name or document holds the text. The screen's database unless replaced.
    std::function<std::vector<CuentaPuc>(const QString&)> cuentas;
    std::function<std::vector<Par>(const QString&)> terceros;

    EntradaConfgContab();
    // Headers, empty lines, the cursor on the first code cell, no lookup.
    void PrepararComprobante();
    bool Preparado() const { return preparado_; }
    QString Celda(int f, int c) const { return celdas_[f][c]; }
    // The row stripes, with the current cell green.
    QColor Color(int f, int c) const;
    static const std::array<int, kColumnas>& AnchosTwips();
    int fila = 1, columna = 0;
    // "Puc", "Tercero", or "0" after every advance.
    QString tipoBusqueda;

    // A click on a line's cell makes it the current (green) cell; the entry box shows its text.
    QString Clic(int f, int c);
    // The next cell along the row; from "Credito" to the code of the next line (of line 1
    // after the last).
    void AvanzarCelda();
    // One cell by an arrow: left of the code is "Credito" of the same line and right of
    // "Credito" the code; up from line 1 is the last line and down from the last line 1.
    void MoverCelda(int dFila, int dColumna);

    // The entry box's text changed: it goes into the current cell; in the code column it lists
    // the accounts whose code begins with it, in the third-party column the third parties.
    void EntradaCambiada(const QString& texto);
    struct Efecto {
        bool enfocarLista = false;  // Down went into the list
        bool crearTercero = false;  // open "Crear un Tercero"
        bool totales = false;       // the totals were computed
    };
    // A key in the entry box: Down into a shown list, Enter picks the highlighted row of a shown
    // list or moves on (past "Credito" when "Debito" holds an amount), arrows move the cursor.
    Efecto TeclaEntrada(int tecla);

    // ---- The lookup list ----
    std::vector<Par> lista;
    bool listaVisible = false;
    int listaActual = -1;  // the highlighted row, from 0
    QColor ColorLista(int i) const { return i == listaActual ? kVerde : kVerdeClaro; }
    int FilasListaVisibles() const { return std::min<int>(static_cast<int>(lista.size()), kFilasListaVisibles); }
    // Down and Up move the highlight within the rows; the pointer highlights the row under it
    // (the last one below the last row).
    void TeclaLista(int tecla);
    void PunteroLista(int i);
    // Takes a row (-1: the highlighted one): an account into code and name, the cursor on
    // "Detalle"; a third party's document, the cursor on "Parcial". False when there is none.
    bool ElegirLista(int i = -1);
    void OcultarLista();

    // Sums of the amount columns (whole pesos as typed).
    void CalcularTotales();
    Moneda debitos, creditos;

private:
    bool preparado_ = false;
    std::array<std::array<QString, kColumnas>, kFilas> celdas_{};
};
