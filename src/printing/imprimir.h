// The document printer of the station: the choice of printer for each kind of document, the
// printer table of the preparation areas, the blocks every bill shares (header, item lines,
// totals, resolution, maker's footer) and the documents themselves: order tickets, pre-bill,
// invoice and payment receipt. Each document is one job; it answers whether the job was
// taken, and what it records in the orders data is recorded only after that.
#pragma once
#include "Hoja.h"

#include "base/Moneda.h"
#include "base/RegistrosConfiguracion.h"
#include "orders/RegistrosFactura.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class clsConnAdmin;

class imprimir {
public:
    // The station's connection unless another is given.
    imprimir();
    explicit imprimir(clsConnAdmin& conexion);

    // --- Printers
    // Position in the installed printers of the printer for a kind of document: "Comanda" the
    // order-ticket printer, any other kind the invoice printer; the default printer, then the
    // first, when the configured name is not installed.
    int BuscarImpresora(const QString& valor);
    // Position of the first installed printer with exactly that name; 0 when none has it.
    int BuscarImpresoraNombre(const QString& valor);
    // Position of the system's default printer; 0 when there is none or it is not listed.
    int ImpresoraPredeterminada();
    // True when the current printer's name can be read: at least one printer is installed.
    bool HayImpresora();
    bool ImpresoraDisponible() { return HayImpresora(); }
    // The printer table of the preparation areas from the 'IMPRIME <area>' rows.
    std::vector<RegImpresoraArea> ListaImpresoras();
    // Characters of whole words of a text that fit before a width, each word with its blank.
    static int CortePalabras(const QString& texto, int ancho);
    static int CorteNombre(const QString& texto, int ancho) { return CortePalabras(texto, ancho); }
    // Column at which a text ends right-aligned in column ancho - 1.
    static int ColumnaDerecha(const QString& texto, int ancho);
    // Start column of an amount formatted "##,###,###" so that amounts end in column 36.
    static int ColumnaValor(Moneda valor);

    // --- Blocks printed into the current document
    void imprimeLineas(const QString& texto, int ancho, int Alineacion, int espacio);
    void EncabezadoEstablecimiento(bool conFecha);
    void EncabezadoNegocio(bool conFecha) { EncabezadoEstablecimiento(conFecha); }
    void ResolucionFacturacion();
    void InfoTessmar();
    void ImprimirProductos(const std::vector<RegLineaFactura>& lineas, bool sinValores);
    void LineasFactura(const std::vector<RegLineaFactura>& lineas, bool sinValores) { ImprimirProductos(lineas, sinValores); }
    void TotalesIvaPropina(Moneda valor);
    void TotalesPropina(Moneda valor);
    void TotalesIva(Moneda valor);
    void TotalValor(Moneda valor);
    void TotalesFactura(RegFactura& factura);

    // --- Documents
    // The pre-bill of an open account. Recorded on the account (unless a courtesy) only after
    // the job was taken. False when nothing was printed.
    bool PreFactura(const QString& idMesa, Moneda Descuento, long idtercero, bool domicilio, bool conPropina,
                    const QString& medioPago, bool esCortesia, int cntGroupones);
    // One invoice, of the day (empty Fecha) or of history ("dd/mm/yyyy"). On return Mesa holds
    // the bill's account as a number and titulo "FACTURA ANULADA" for a voided invoice.
    bool Factura(long long IdFactura, QString& Mesa, const QString& Fecha, QString& titulo, const QString& observaciones);
    // The payment receipt of a paid invoice (roll paper only).
    bool Recibo(long long IdFactura, const QString& Mesa, const QString& Fecha, const QString& titulo);
    // The order tickets of an account (IdFactura 0) or invoice, one per preparation area with
    // lines to print. An area's lines lose their flag, and its ticket number is taken, only
    // when all its jobs were taken. The last ticket number (0 when none); nothing when no
    // printer is ready or a job failed.
    std::optional<int> ComandaFactura(const QString& Mesa, QString& Mesero, long long IdFactura, bool remoto);

    // --- Closings, cash count and sales reports. Each is one job and answers whether it was
    // taken (false also when nothing was printed). An error of the data or the printer reaches
    // the caller, and the unfinished job is dropped. Date texts given by reference come back as
    // "yyyy/mm/dd".
    // Partial closing since an hour ("00:00:00" the whole day); a counted amount above 0 adds
    // the registered balance and the difference.
    bool CierreParcial(const QString& Hora, Moneda saldo);
    // The cash count of the open day.
    bool CuadreCaja();
    // The open day's sales by line, its raw materials consumed (of a date, empty the working
    // date) and its products and accompaniments sold.
    bool VentaDiaria(const QString& Fecha = {});
    bool VentaDiariaInsumos(const QString& Fecha = {});
    bool VentaDiariaConAcompanamientos(const QString& Fecha = {});
    // The closing summary of closed days (empty Fecha: the working date; empty fecha1: Fecha),
    // by blocks with totals, and its short form.
    bool CierreDiario(QString& Fecha, QString& fecha1);
    bool CierreDiario3(QString& Fecha, QString& fecha1);
    // The paid invoices of the open day (empty fecha1) or of closed days, numbered or by
    // sales channel, with their discounts.
    bool RelacionFacturas(bool agrupa, QString& fecha1, QString& fecha2);
    // A closed day's sales by line, and its invoices in print columns or at fixed positions.
    bool VentaDiariaHistorico(QString& Fecha);
    bool RelacionFacturasHistorico(QString& Fecha);
    bool RelacionFacturasHistorico2(QString& Fecha);
    // Titled lists of rows copied from a grid: row 0 (the header) is not printed; a missing
    // cell prints as empty text.
    using ListaTextos = std::vector<QStringList>;
    bool ListaCantidadNombre(const ListaTextos& lista, const QString& titulo);
    bool ListaCantidadNombreValor(const ListaTextos& lista, const QString& titulo);
    bool ListaNombreConceptoCantidad(const ListaTextos& lista, const QString& titulo);
    bool ListaNombreConcepto(const ListaTextos& lista, const QString& titulo);
    // Receipt of the services paid to a supplier: its pending entries up to the date.
    bool CuentaTercero(long idtercero, const QString& Nombre, const QString& Fecha);

    // The document being printed.
    Hoja& hoja() { return hoja_; }
    // Name of the process-wide current printer ("" when none), and making one current.
    static QString NombreImpresoraActual();
    static void SeleccionarImpresora(int indice);

private:
    // Sends the document on the current printer; false when the job was not taken.
    bool TerminarDocumento();
    // The first document of an area's pass: the area's printer, or its backup, or the invoice
    // printer with an error line. False when none can take a job.
    bool ProbarImpresora(const RegImpresoraArea& area, int indice);
    void Regla();
    void LineaMonto(const QString& rotulo, Moneda valor);
    QString Monto(Moneda valor) const;
    void TicketComanda(const QString& Mesa, const std::vector<RegLineaFactura>& lineas, bool acompanamiento,
                       const QString& Mesero, int numero);
    void DatosCliente(const RegTercero& cliente, bool empleados);
    void LeyendaPropina();
    // The rows of a titled list at column 1 and right-aligned at 40.
    bool ListaTitulada(const ListaTextos& lista, const QString& titulo, int forma);

    clsConnAdmin& c_;
    Hoja hoja_;
};
