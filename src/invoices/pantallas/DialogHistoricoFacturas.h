// The invoices of closed days: list those of a day or a range, see one in full (picked, found by
// its number or stepped to), reprint it or all of the list, print or export the list, and give
// an invoice a customer. An invoice of the history is its number and its date together.
#pragma once
#include "history/Dao_ConGen.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class BtnGeneral;
class FlexGridReport;

class DialogHistoricoFacturas : public QWidget {
    Q_OBJECT
public:
    explicit DialogHistoricoFacturas(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    // The customer chosen for an invoice (0: none); the invoice customer dialog unless a test
    // installs another chooser.
    static void InstalarElegirCliente(std::function<int(QWidget*)> elegir);

    // Fills the list with the invoices of the days (an empty `hasta`: `desde` alone): the first
    // page at once, the next ones as the list is scrolled to its end.
    void CargarFacturasDia(const QDate& desde, const QDate& hasta);
    // Appends the next page when the list shows its last rows; true when rows were added.
    bool SeguirLista();
    // Appends every row not yet read (before acting on the whole list).
    void CompletarLista();
    // Shows invoice `NumeroFactura` of `FechaFactura` (at `MesaFactura`, found when empty).
    void MostrarDetalleFactura();

    // What the controls do.
    void Consultar();
    void ElegirFila();
    // The number box, read by the one rule: what it refuses is told naming the box.
    void Buscar(const QString& texto);
    static inline const QString kCampoBuscar = QStringLiteral("Buscar Factura");
    void Primera();
    void Anterior();
    void Siguiente();
    void Ultima();
    void Imprimir();
    void ImprimirTodas();
    void ImprimirLista();
    void AsignarCliente();
    QString TituloExportacion() const;

    long long NumeroFactura = 0, PrimeraFactura = 0, UltimaFactura = 0;
    QString MesaFactura;
    QDate FechaFactura;
    // The invoice whose detail is on screen (number 0: none yet): reprint and customer act on it.
    long long NumeroMostrado = 0;
    QDate FechaMostrada;

    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    FlexGridReport* mfgFacturas;
    QLabel *Label1, *lblDesdeHasta, *lblFecha, *lblNFactura, *lblNMesa, *lblNombreCliente, *lblIdentificacionCliente;
    QLineEdit* txtBuscaFactura;
    QTableWidget *msgListaProductos, *msgMediosPago, *msgImpuestos, *msgDetalles;
    BtnGeneral *cmdConsultar, *Command1, *Command2, *Command3, *Command4, *CommandImprimir, *cmdImprimirTodos, *bntGuardar;

private:
    // Moves to an invoice number: its table and date from the list when it holds it, else the
    // history's date of that number.
    void Ir(long long numero);

    void AgregarFilas(const std::vector<RegFacturaDia>& filas);

    // The list's rows still to read; the range they are of.
    std::unique_ptr<PaginasFacturasDia> paginas_;
    QDate desdeLista_, hastaLista_;
    std::vector<RegFacturaCredito> credito_;
};
