// What the purchase and expense entry does without a display: the invoice lines as they are
// typed (item, quantity, tax kind, tax, base or total), the column each Enter moves to, the
// cells the grid shows, and the checks of a cash transfer.
#pragma once
#include "purchases/CompraProveedor.h"

#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <vector>

class LogicaFacturaCyG {
public:
    enum Columna { Nombre, Medida, Cantidad, Impuesto, VrImp, Base, Total, ImpX, Unitario, Codigo, CodigoC, kColumnas };
    // What an Enter leads to: a column of the same line, the next line, or staying put.
    static constexpr int kLineaTerminada = -2;
    static constexpr int kQuieto = -1;

    struct TipoImpuesto {
        QString descripcion;
        double vr = 0;  // percent; 0 for a tax given as an amount
    };
    struct Fila {
        LineaFacturaCompra linea;
        QString cantidadTexto;     // as typed
        bool porcentaje = true;
        double tasa = 0;
        Moneda monto;              // tax amount of an amount kind
        bool conImpuesto = false;  // the "Vr Imp" cell holds something
        bool conBase = false, conTotal = false;
    };

    static QStringList Encabezados();

    // An empty invoice: one empty line.
    void Reiniciar();
    void setDecimales(int d) { decimales_ = d; }
    int Decimales() const { return decimales_; }
    void CargarImpuestos(plataforma::Recordset rs);
    void CargarImpuestos(std::vector<TipoImpuesto> tipos) { tipos_ = std::move(tipos); }
    // The kinds the list editor offers: every configured kind but "Ninguno".
    QStringList ImpuestosOfrecidos() const;

    // An item of the list (code, name, account code, unit, kind): fills the line; the next
    // column is the quantity.
    int ElegirInsumo(int fila, const QStringList& valores);
    void FijarMedida(int fila, const QString& medida);
    // Every typed, pasted or scanned number goes through the bounds of every box
    // (LimitesCaptura). A refused one leaves Rechazo() naming the box and why, and Enter stays
    // on it; a refused base, tax or total also empties the line's amounts, so the line can no
    // longer be saved with what was there before.
    // False when the text is no number above 0 within the bound: the line keeps its quantity.
    bool FijarCantidad(int fila, const QString& texto);
    // The column that follows the kind: the base, or the tax itself for an amount kind.
    int ElegirImpuesto(int fila, const QString& descripcion);
    int FijarVrImp(int fila, const QString& texto);
    int FijarBase(int fila, const QString& texto);
    int FijarTotal(int fila, const QString& texto);
    // Why the last number typed was refused; "" when it was taken.
    const QString& Rechazo() const { return rechazo_; }
    // Removes a line; an invoice never has fewer than one line.
    void EliminarFila(int fila);
    // Fills the lines from a registered invoice (DAO_ComanCyG::ConsultarFacturaRegistrada) and
    // adds an empty line; false when it has none.
    bool CargarRegistrada(plataforma::Recordset rs);

    int Filas() const { return static_cast<int>(filas_.size()); }
    const Fila& FilaEn(int fila) const { return filas_.at(static_cast<size_t>(fila)); }
    QString Celda(int fila, int columna) const;
    std::vector<LineaFacturaCompra> Lineas() const;
    ResumenCompra Resumen(double sangre) const { return CalculoCompra::Resumir(Lineas(), sangre); }

private:
    Fila& F(int fila) { return filas_.at(static_cast<size_t>(fila)); }
    int LineaTerminada(int fila);
    // Refuses the entry: the reason stays, the line's amounts are emptied.
    int Rechazar(int fila, const QString& motivo, int columna);
    // Base and total of a line once both are known and within the bounds; the column Enter leads to.
    int FijarMontos(int fila, Moneda base, Moneda total);
    QString Numero(Moneda m) const;

    std::vector<Fila> filas_{Fila{}};
    std::vector<TipoImpuesto> tipos_;
    int decimales_ = 0;
    QString rechazo_;
};

// Checks of a cash transfer before it is written: the message and title of the first one
// that fails, empty when it may be written.
struct RechazoTraslado {
    QString mensaje, titulo;
    QString foco;  // object name of the box that takes the focus
    Moneda valor{};  // the amount to write, when nothing is refused
};
// The value is an amount above 0 within the bounds of every amount box; it is never made
// positive or zero when it is not one.
RechazoTraslado RevisarTraslado(const QString& valor, bool entregar, bool recibir, const QString& detalle);

