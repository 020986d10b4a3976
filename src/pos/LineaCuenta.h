// One line of an open account as both order screens hold it, and the list of them that the
// account grids show. The cells are typed: amounts are Moneda, the line's stored order id is
// the mark that it was already sent.
#pragma once
#include "base/Moneda.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

struct LineaCuenta {
    QString Nombre;            // "GROUPON" is a groupon voucher
    double Cantidad = 0;
    Moneda Valor;              // the whole line, tax included
    bool ValorNumerico = true; // false: the line's value could not be read (it counts as 0)
    QString NombreImpuesto;    // the key of its tax rows; empty without tax
    Moneda ValorImpuesto;      // tax contained in Valor
    QString Detalle;           // note for the preparation area
    QString Nick;              // who registered it; empty on a new line
    QString Negocio;           // preparation area
    QString Hora;              // "HH:mm:ss" of a stored line
    QString Vr;                // kept empty
    int Fila = 0;              // sequence of the line in the order; pairs its accompaniments
    QString CodigoAB;
    qint64 IdComanda = 0;      // stored order line; 0 while not yet sent
    QString Categoria;
    QString Empleado;          // stylist of the line in salon mode
    Moneda Descuento;          // the line's own discount
    double PImpuesto = 0;      // tax rate of the product (bar-code screen)

    bool Enviada() const { return IdComanda != 0; }
    // Value and tax of one unit; the line's own, so a quantity change never borrows another
    // product's price. A line of quantity 0 has no unit and gives 0.
    Moneda ValorUnidad() const;
    Moneda ImpuestoUnidad() const;
    // New quantity: value and tax scale from the line's unit values. Refused (false) when the
    // quantity is not above 0 or the line has none to scale from.
    bool CambiarCantidad(double q);
};

// The account's lines in grid order, as a table model: the columns are the cells named by the
// order screens' headers ("Nombre" .. "Descuento") and the bar-code screen's "PImpuesto".
class ModeloCuenta : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna {
        ColNombre, ColCantidad, ColValor, ColNombreImpuesto, ColValorImpuesto, ColDetalle, ColNick, ColNegocio,
        ColHora, ColVr, ColFila, ColCodigoAB, ColIdComanda, ColCategoria, ColEmpleado, ColDescuento, ColPImpuesto,
        NumColumnas
    };
    static QStringList Encabezados();
    // Position of a header (case-insensitive); -1 when none has it.
    static int IndiceColumna(const QString& encabezado);

    explicit ModeloCuenta(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(lineas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : NumColumnas; }
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // Amounts with two decimals when the station bills with decimals.
    void FijarDecimales(int decimales);

    const std::vector<LineaCuenta>& Lineas() const { return lineas_; }
    const LineaCuenta& Linea(int i) const { return lineas_.at(static_cast<size_t>(i)); }
    bool Vacia() const { return lineas_.empty(); }
    int Cantidad() const { return static_cast<int>(lineas_.size()); }
    // Lines not yet sent, in order.
    std::vector<LineaCuenta> NoEnviadas() const;

    void Agregar(const LineaCuenta& l);
    void Reemplazar(int i, const LineaCuenta& l);
    void Eliminar(int i);
    void Cargar(std::vector<LineaCuenta> lineas);
    void Limpiar();
    // Marks the unsent lines as stored, in order, with the ids the send gave back.
    void MarcarEnviadas(const std::vector<qint64>& ids);
    // Lines of these ids become unsent again: the commit that would have stored them failed.
    void OlvidarEnvio(const std::vector<qint64>& ids);
    // Ids of the lines sent, in order.
    std::vector<qint64> IdsEnviadas() const;
    // The "Fila" a new line takes: 1 on an empty account, the last line's plus 1 otherwise.
    int SiguienteFila() const { return lineas_.empty() ? 1 : lineas_.back().Fila + 1; }
    // Sum of the lines' own discounts above 0.
    Moneda SumaDescuentos() const;

    // Lines taken into a split payment: their name, quantity and value cells are tinted. Any
    // change of the lines' set (a line added, removed or reloaded) forgets them.
    void MarcarFraccion(int i);
    void DesmarcarFraccion(int i);
    bool EnFraccion(int i) const;
    int LineasEnFraccion() const { return static_cast<int>(fraccion_.size()); }
    void QuitarFracciones();

private:
    std::vector<LineaCuenta> lineas_;
    std::vector<int> fraccion_;
    int decimales_ = 0;
};
