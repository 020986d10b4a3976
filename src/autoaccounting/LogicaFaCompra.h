// The purchase splitting without its widgets: the month's unsplit purchases and expenses,
// the invoice header with its supplier, the split table by document type with its tax rules,
// the amount still to classify and the ledger lines "Aplicar" writes in one transaction.
#pragma once
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class LogicaFaCompra {
public:
    enum class Tipo { Ninguno, Factura, CuentaDeCobro };
    // Rows of the header, in order.
    enum FilaEncabezado { Proveedor, Nit, FacturaNo, FechaFila, Concepto, Detalle };

    struct FilaLista {
        QDate fecha;
        QString producto;
        Moneda valor;
        QString detalle;
        qint64 id = 0;  // the history row (CONGEN) of the purchase
    };
    struct FilaReparto {
        QString rotulo, texto;
    };
    struct Completado {
        QString texto;
        int inicioSeleccion = -1;  // -1: nothing selected
    };

    explicit LogicaFaCompra(clsConnAdmin& c);

    // Screen state; it outlives one opening of the screen.
    int mesFacturas = 0;
    QDate fechaFactura;
    QString conceptoFactura;
    Moneda valorFactura;
    QString detalleFactura;
    bool modoRetencion = false;
    bool omitirAutocompletar = false;

    // Loading: the working date's month, its list and the supplier picker.
    void Cargar();
    void CargarFacturasMes();
    void MesAnterior();
    void MesSiguiente();
    const std::vector<FilaLista>& Lista() const { return lista_; }

    // The picker: supplier names, or the withholding concepts (accounts 236505 to 236575).
    void LlenarCombo();
    const QStringList& Combo() const { return combo_; }
    QString Indicacion() const;

    // Chooses a listed row (from 0); false when it is no row of the list. The list becomes the
    // header and stays so.
    bool Elegir(int fila);
    bool HayEncabezado() const { return encabezado_; }
    QStringList RotulosEncabezado() const;
    QString ValorEncabezado(FilaEncabezado f) const;
    void FijarEncabezado(FilaEncabezado f, const QString& valor);

    // The picker's completion of typed text: the first entry that begins with it, any case.
    Completado AutoComplete(const QString& texto, int cursor);
    // Backspace or Delete in the picker while it holds text: the next change is not completed.
    void BorradoEnCombo(const QString& texto);
    // Enter in the picker: the supplier (and its tax id when TERCER knows it) or the
    // withholding concept. True when the tax id was found.
    bool EnterEnCombo(const QString& texto);
    QString ConceptoRetencion() const { return conceptoRetencion_; }

    // The split table of a document type; choosing a type again starts it empty. An invoice
    // has a pair of rows (the purchase value, its tax) for each tax kind of the taxes table with
    // a rate, then the exempt, discount, excluded, withholding, consumption tax and total rows.
    void ArmarDistribucion(Tipo t);
    Tipo TipoDocumento() const { return tipo_; }
    const std::vector<FilaReparto>& Reparto() const { return reparto_; }
    void FijarTexto(int fila, const QString& texto);
    // Enter on a row of the split table: its rule, then the amount still to classify. The row
    // the cursor ends on; the same row when the cell has fewer than two characters.
    int Enter(int fila);
    // The sum of the rows less the purchase's value; "Aplicar" shows once it is 0.
    Moneda CalcularPorClasificar();
    Moneda PorClasificar() const { return porClasificar_; }
    bool AplicarVisible() const { return aplicarVisible_ && !aplicado_; }

    // Writes the lines in one transaction and marks the purchase as split there; refused (with
    // the reason) when the table does not sum to the purchase, a withholding has no account, or
    // the purchase was split already, by this screen or by any earlier one.
    bool Aplicar(QString* problema);

    // A cell of the row `campo` read as whole pesos by the one rule of amounts (decimal comma,
    // halves to the even number), its sign kept: a discount is held as what it takes off. ""
    // is 0. Letters, a paste such as "1e30", a scanned bar code or a value beyond "Valor
    // Maximo" throw ErrorAviso naming the row: no cell is ever read as 0 in its place.
    static Moneda LeerEntero(const QString& texto, const QString& campo);
    // Whole pesos of n * num / den, halves to the even number.
    static Moneda Proporcion(Moneda n, int64_t num, int64_t den);

private:
    struct Tasa {
        QString nombre;
        double tasa = 0;
        int64_t centesimas = 0;  // the rate in hundredths of a per cent
    };
    void CargarTasas();
    // The row of an invoice's table after its taxes' pairs (0: exempt, 1: discount, ...).
    int Resto(int fila) const;
    Moneda Monto(int fila) const { return LeerEntero(reparto_[fila].texto, reparto_[fila].rotulo); }
    QString Texto(int fila) const { return reparto_[fila].texto; }

    clsConnAdmin& c_;
    std::vector<FilaLista> lista_;
    QStringList combo_;
    bool encabezado_ = false;
    QString encabezadoValores_[6];
    QString conceptoRetencion_;
    Tipo tipo_ = Tipo::Ninguno;
    std::vector<FilaReparto> reparto_;
    std::vector<Tasa> tasas_;
    Moneda porClasificar_;
    bool aplicarVisible_ = false;
    bool aplicado_ = false;
    qint64 idCompra_ = 0;
};
