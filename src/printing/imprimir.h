// The document printer of the station: the choice of printer for each kind of document, the
// printer table of the preparation areas, the blocks every bill shares (header, item lines,
// totals, resolution, maker's footer) and the documents themselves: order tickets, pre-bill,
// invoice and payment receipt. Each document is one job; it answers whether the job was
// taken, and what it records in the orders data is recorded only after that.
#pragma once
#include "CifrasEntrega.h"
#include "Hoja.h"

#include "base/Moneda.h"
#include "base/RegistrosConfiguracion.h"
#include "catalog/RegistrosInventario.h"
#include "platform/MotorBD.h"
#include "base/RegistrosFactura.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class clsConnAdmin;
class RegistroTrabajos;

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
    // Reads the settings of the three blocks above in one query for the document being made.
    void LeerAjustesDocumento();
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
    // lines to print. An area's lines lose their flag, and its ticket number is taken, once the
    // area's printer took the ticket: a refused ticket leaves both as they were, and a backup
    // copy that fails never brings the ticket back. The last ticket number (0 when none);
    // nothing when no printer is ready or a job failed. With a record (the relay's), tickets a
    // printer took are never sent again, copies a printer refused are owed to it there rather
    // than failing the call, and a printer in its pause after refusing is sent nothing.
    std::optional<int> ComandaFactura(const QString& Mesa, QString& Mesero, long long IdFactura, bool remoto,
                                      RegistroTrabajos* registro = nullptr);

    // --- Closings, cash count and sales reports. Each is one job and answers whether it was
    // taken (false also when nothing was printed). An error of the data or the printer reaches
    // the caller, and the unfinished job is dropped. Date texts given by reference come back as
    // "yyyy/mm/dd".
    // Partial closing since an hour ("00:00:00" the whole day); a counted amount above 0 adds
    // the registered balance and the difference. The till's figures are those given (the ones a
    // hand-over was checked against), else read now: either way by the hand-over's one reading.
    bool CierreParcial(const QString& Hora, Moneda saldo, const std::optional<CifrasEntrega>& cifras = std::nullopt);
    // The cash count of the open day.
    bool CuadreCaja();
    // The reads CuadreCaja and VentaDiaria make of the open day (the settings of the header and
    // footer apart: LeerAjustesDocumento), for a caller that sends them ahead together.
    static std::vector<plataforma::Lectura> LecturasCuadreCaja();
    static std::vector<plataforma::Lectura> LecturasVentaDiaria();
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
    // A table of a screen on letter sheets: its rows in columns as wide as their texts, row 0
    // (the header) in bold, under the business name and the title.
    bool Tabla(const ListaTextos& filas, const QString& titulo);
    // Receipt of the services paid to a supplier: its pending entries up to the date.
    bool CuentaTercero(long idtercero, const QString& Nombre, const QString& Fecha);

    // Why the last bill or receipt reached neither paper nor a file ("" when it did): the
    // printer that refused the job, or the PDF that could not be written.
    const QString& FalloImpresion() const { return fallo_; }
    // The printers that failed and the one that took their order tickets, as the till is told;
    // empty when every ticket went where it belonged.
    QString AvisoRespaldo() const { return avisos_.join(u'\n'); }
    // Where the last bill or receipt was kept as PDF for want of any printer ("" when printed).
    const QString& RutaPdf() const { return rutaPdf_; }

    // The document being printed.
    Hoja& hoja() { return hoja_; }
    // Sends a report made on hoja() as every report goes: on the current printer, or on a
    // station without any printer kept as a PDF of that class (letters only) in the documents
    // folder. False when it was neither printed nor kept.
    bool TerminarReporte(const QString& clase) { return TerminarDocumento(clase); }
    // Name of the process-wide current printer ("" when none), and making one current.
    static QString NombreImpresoraActual();
    static void SeleccionarImpresora(int indice);

private:
    // Sends the document on the current printer; false when the job was not taken. On a
    // station without any printer it is kept as a PDF of that class in the documents folder,
    // and the first one of the session says where.
    bool TerminarDocumento(const QString& clase = QStringLiteral("reporte"));
    // Same for a bill, receipt or ticket, which on a station without any printer is kept as a
    // PDF of that class and number instead; a refused job or an unwritten file sets the failure
    // told with `descripcion` ("la factura N° 12").
    bool TerminarDocumento(const QString& clase, long long numero, const QString& descripcion);
    // The first document of an area's pass: the area's printer, or its backup, or the invoice
    // printer with an error line. False when none can take a job. The printers named in
    // `rechazadas` refused a job of this pass when it was sent: they count as down.
    bool ProbarImpresora(const RegImpresoraArea& area, int indice, const QStringList& rechazadas = {});
    void AnotarRespaldo(const RegImpresoraArea& area, const QStringList& fallidas, const QString& suplente);
    void Regla();
    void LineaMonto(const QString& rotulo, Moneda valor);
    QString Monto(Moneda valor) const;
    void TicketComanda(const QString& Mesa, const std::vector<RegLineaFactura>& lineas, bool acompanamiento,
                       const QString& Mesero, int numero);
    // The order tickets of a station without any printer: each area's ticket kept as a PDF,
    // claimed and numbered as a printed one is.
    std::optional<int> ComandasEnPdf(const QString& Mesa, QString& Mesero, long long IdFactura, bool remoto);
    void DatosCliente(const RegTercero& cliente, bool empleados);
    void LeyendaPropina();
    // The rows of a titled list at column 1 and right-aligned at 40.
    bool ListaTitulada(const ListaTextos& lista, const QString& titulo, int forma);

    clsConnAdmin& c_;
    Hoja hoja_;
    QString fallo_, rutaPdf_;
    QStringList avisos_;

public:
    // --- Vouchers, slips, receipts, stock documents and lists. Each is at most one job and
    // answers whether a job was taken: false when nothing was printed (no printer, no rows,
    // or the printer refused the job). An error of the data passes to the caller and leaves
    // no half-built document behind.
    // The void notice of a line already sent to its area, on the area's printer.
    bool valeAnulacion(double cantidad, const QString& NombreProducto, const QString& idMesa, const QString& Mesero,
                       const QString& Hora, const QString& Negocio);
    // The open account turned into a courtesy, with its lines, totals and the guest's signature.
    bool ValeCortesia(const QString& idMesa, const QString& titulo);
    // "RECIBO DE COMPRA": the lines of a supplier invoice registered today.
    bool ReciboCompra(const QString& IdFactura, int idtercero, bool historica);
    // The voucher of one row of the purchases and expenses journal (empty title: its name).
    // `historia`: the record is a closed day's, kept in the history rather than the journal.
    bool RegistroCompra(long long idRegistro, const QString& titulo, bool historia = false);
    // A cash transfer slip ("ENTREGAR EFECTIVO" or "RECIBIR EFECTIVO").
    bool traslados(const QString& Concepto, const QString& Detalle, Moneda valor);
    // "CANCELACION DE CUENTA": a credit invoice paid in cash (Fecha "dd/mm/yyyy").
    bool ReciboVentaCredito(const QString& IdFactura, const QString& Fecha, const QString& Nombre);
    // The voucher of one entry of the accounts of third parties, and the same from values.
    bool ReciboCxPg(long long idRegistro, const QString& titulo);
    bool ReciboCxPgDetalles(const QString& Nombre, Moneda valor, const QString& Concepto, const QString& especie,
                            const QString& titulo);
    // "CUENTAS POR PAGAR": the net pending balance of each third party, on the current printer.
    bool listaCxPg();
    // A goods remission sent (recepcion false) or a goods receipt taken in today, on roll paper
    // or on letter sheets.
    bool Remision(long long numero, const RegTercero& tercero, bool recepcion, bool carta = false);
    // The stock balance list, in the order given.
    bool SaldoInventario(const std::vector<clsInsumos>& listaSaldos);
    // The count sheet of the latest count of an inventory.
    bool RegistroInventario(int Filtro, const QString& tipoInventario);
    // Shortages and surpluses of the latest count of an inventory, and of a month of a group.
    bool InconsistenciasInventario(int Filtro, const QString& tipoInventario);
    bool InconsistenciasInventarioMes(int Filtro, const QString& tipoInventario, int Mes);
    // Kept for its callers: prints nothing.
    void InconsistenciasInventarioArray(const QVariant& Datos);
    // The corrections of the working day (the date is not read).
    bool Correciones(const QDate& fecha);
    // The slip of a reservation, and the price list of every product.
    bool reserva(long long IdReserva);
    bool ListaPrecios();

    // The bill of the day's invoice `numero` as the closing just read it back: the invoices and
    // receipts of that number this object prints use it in place of reading it again.
    void UsarFacturaCargada(long long numero, RegFactura factura);

private:
    std::optional<std::pair<long long, RegFactura>> cargada_;
    // The header, resolution and credit settings of the invoice being made, read together once:
    // the visible names of the first two blocks and the credit lines.
    std::optional<AjustesImpresos> ajustes_;
    // Starts a document on the invoice printer in the ticket font (size 10, "Courier 14 CPI").
    void HojaFactura();
    // Lines 2 to 21 of the registration voucher, the date line only when conFecha.
    void CuerpoComprobante(const QString& titulo, bool conFecha, const QString& fecha, const QString& tercero, const QString& valor,
                           const QString& concepto, const QString& especie, const QString& responsable);
    // The heading of the inventory reports with its title lines.
    void EncabezadoInventario(const QStringList& titulos);
    // Maker footer and end of the job.
    bool PieYFin();
    // The logged-in user's name ("" when nobody is logged in).
    static QString NombreUsuario();
};
