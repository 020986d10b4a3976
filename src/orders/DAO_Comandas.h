// The open orders of the day and the control row that every station shares: registering
// orders, the ticket, invoice and account numbers (each number once), the bill of an account
// or invoice, paying an account in one transaction, discounts and the open-account lists.
#pragma once
#include "base/RegistrosFactura.h"
#include "RegistrosPreFactura.h"
#include "RegistrosCifras.h"
#include "clsAcompanamientos.h"
#include "clsComandas.h"
#include "clsMesa.h"

#include "base/RegistrosConfiguracion.h"
#include "base/ConceptosFila.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class clsConnAdmin;

struct LineaDelDia;

class DAO_Comandas {
public:
    // The station's connection unless another is given (stations of a test, a second link).
    DAO_Comandas();
    explicit DAO_Comandas(clsConnAdmin& conexion);

    // The control row's name.
    static QString RegistroControl() { return conceptos::kRegistroControl; }
    // The control row's name written in a statement that advances one of its counters. Bound, a
    // server plans it as any product's name (a read of all that name's lines), so it plans each
    // advance anew for its value, and the advance of the invoice counter is made while other
    // stations wait for it.
    static QString RegistroControlSql() { return conceptos::LiteralSql(conceptos::kRegistroControl); }
    // The message a failed payment shows.
    static QString MensajeErrorPago() {
        return QStringLiteral("Hubo un error en el procedimiento de cancelación de la cuenta... Es necesario volver a cancelarla");
    }
    // The message of a payment the stored account no longer matched: its payments do not cover
    // the bill as stored (short, or the account changed at another station meanwhile).
    static QString MensajeCuentaCambiada(const QString& mesa) {
        return QStringLiteral("Los pagos no cubren el total de la cuenta %1 tal como está guardada; pudo cambiar en otra "
                              "estación mientras se cobraba. No se cobró nada: revise la cuenta y cóbrela de nuevo.")
            .arg(mesa);
    }

    // --- Registering orders
    // Writes one pending sale line per element with its accompaniments (in the salon mode the
    // line is marked as waiting for its formulation instead) and queues each for the central
    // server, all in one transaction. The lines of an account that already has an invoice
    // number carry it. Each accompaniment paired with a line gets fila -1. Answers the ids of
    // the stored lines in the order of `pedido`. With `pago`, the payment of a new account in
    // the caller's unit, the lines are written once as that payment leaves them (paid under the
    // number taken for it, which `pago` then carries); their outbox rows still say what the
    // pending lines said.
    std::vector<long long> setCuentaMesa(const std::vector<clsComandas>& pedido, const QString& Mesa,
                       std::vector<clsAcompanamientos>& Acompanamientos, int idtercero = 0, int nPersonas = 0,
                       RegFactura* pago = nullptr);
    // A new counter account paid in the caller's unit (`pago`, as setCuentaMesa takes it): its
    // lines written paid under the next counter number. On a server one statement reserves the
    // number (once every number was handed out today, takes one that serves again), advances the
    // invoice counter and writes the lines; elsewhere, or when that
    // statement finds no number (see ReservaDeLaSiguiente), the number is handed out first, as
    // getMesaMostradorSiguiente does. Answers the number and, in `ids`, the stored lines in the
    // order of `pedido`; with the numbers foreseen (PrevisionMostrador) `ids` stays empty and the
    // lines' rows arrive with the commit in `pago.LineasPrevistas` (IdsDeLineas).
    int setCuentaMostradorNueva(const std::vector<clsComandas>& pedido, std::vector<clsAcompanamientos>& Acompanamientos,
                                int idtercero, int nPersonas, RegFactura& pago, std::vector<long long>& ids);
    // The ids of lines stored by one statement, in the order of its rows.
    static std::vector<long long> IdsDeLineas(const plataforma::FilasDiferidas& filas);
    // The account's invoice number, 0 when it has none; with modificacion true an account with
    // open lines and no number takes the next one, in one transaction with its lines, outbox
    // and audit rows (the caller's, when one is open). Throws when no number can be taken.
    int IdFacturaCuenta(const QString& Mesa, bool modificacion = false);
    // True when the order lines of these ids are stored (one commit stores all or none).
    // True when the account's lines are paid under invoice n and none is left open.
    // Single-line writers: the product looked up by code. Throw ErrorAviso for an unknown
    // product, ErrorBD when the line is not stored.
    void RegistrarProducto(const QString& Mesa, const QString& NombreProducto, const QString& observaciones, int cantidad,
                           const QString& Personas, const QString& Mesero = {});
    void RegistrarProductoCompuesto(const QString& Mesa, const QString& NombreProducto, const QString& observaciones,
                                    int cantidad, const QString& Personas, const QString& Mesero = {});

    // --- Account numbers, pending lines and line details
    // Next counter (1002 when none) and delivery (2001 when none) account, reserved for this
    // station so that two stations never get the same one.
    int getMesaMostradorSiguiente();
    int MesaMostradorSiguiente() { return getMesaMostradorSiguiente(); }
    int getMesaDomicilioSiguiente();
    QStringList getMesasEspera();
    std::vector<clsComandas> getPendientes(const QString& nick = {});
    std::vector<clsComandas> getProductosPendientesFormulacion();
    void setDesmarcarModificacionFormula(int idcomanda);
    void setDetalleComanda(int idcomanda, const QString& Detalle);
    void setDetalleDomicilio(const QString& domicilio, const QString& Detalle);
    // The means an open delivery was registered to be paid with, kept on its sale lines; ""
    // for a delivery registered without one (or before the means was kept).
    void setMedioPagoDomicilio(const QString& domicilio, const QString& medio);
    QString getMedioPagoDomicilio(const QString& domicilio);
    // The details of the open account under `domicilio`, or of its paid invoice `IdFactura`: a
    // number handed out again later in the day starts with none.
    QString getDetalleDomicilio(const QString& domicilio, int IdFactura = 0);
    int setClienteFactura(int idtercero, int IdFactura, const QString& Mesa = {});
    void setPrePagoFactura(int IdFactura, const QString& idPrePago);

    // --- Control row and numbering
    // Takes the next order-ticket number and leaves the counter one higher. Inside a caller's
    // transaction the number is given back if that transaction rolls back.
    int consecutivo();
    void ReiniciarConsecutivo();
    // Takes the next invoice number (the counter is advanced only when above 0). -1 without a
    // control row; a failed write reaches the caller.
    int getSiguienteIdFactura();
    // Inside a transaction: takes the next invoice number as getSiguienteIdFactura does, with the
    // unit's next statement, which reads it through the SQL value returned (with no bound values).
    // The value is read back from the counter, so nothing may advance the counter again in
    // between.
    QString TomarIdFacturaEnLaSiguiente();
    // Inside a server's transaction: takes the next invoice number and sets it on the lines `ids`
    // with the unit's next round trip; answers the SQL value that reads it from the first of them
    // (its bound values appended to `parametros`), for the statements after it. That value is 0
    // when the database's day is past the station's (another station closed it): the commit's
    // condition then needs no check of the day of its own.
    QString TomarIdFacturaEnLineas(const std::vector<long long>& ids, QVariantList& parametros);
    // The SQL value of the invoice number a stored line carries.
    static QString NumeroDeLineaSql(long long idComanda, QVariantList& parametros);
    // The invoice number a stored line carries (0 when none or no such line); asked again on a
    // connection of its own when the station's is lost.
    int NumeroDeLinea(long long idComanda);
    // The same inside one statement that reserves an account number first (a CTE named
    // `reserva`, see ReservaDeLaSiguiente): `cte` is the counter's advance as a CTE of that
    // statement (with no bound values), made only when a number was reserved; the SQL value
    // returned (with no bound values either) reads the number it took.
    QString TomarIdFacturaTrasLaReserva(QString& cte);
    int getIdFacturaActual();
    double getFacturaInicial();
    double getFacturaUltima();
    std::array<int, 2> LimiteFacturas();
    int SetIdComandServer(int IdFactura);
    int getIdComandServer(int IdFactura);
    Moneda saldoInicial();
    void CambiarSaldoInicial(Moneda saldo);
    // The working date of the control row; an invalid date when there is none.
    QDate fechaTrabajo();
    void setFechaSistema(const QDate&) {}
    // The day closing: every row but the control row goes.
    // Empties the day's lines. The numbers handed out to counter sales and deliveries go only at
    // the end of the day (`finDelDia`): a shift's closing keeps them, so the day's next sale never
    // shows again under a number an earlier sale of the day was billed with.
    void InicializarTabla(bool finDelDia = true);

    // --- Paying an account
    // Pays factura.Mesa in one transaction; the invoice number, or 0 with factura.Rechazo saying
    // why for the caller to tell. A database failure that may have kept the payment is thrown.
    int CancelarCuenta(RegFactura& factura);

    // --- Discounts
    Moneda getDescuentoHoraFeliz(const QString& idMesa);
    Moneda getDescuentoConvenio(const QString& idMesa, const QString& DtoConvenio);
    plataforma::Recordset RelacionFaturasDescuentos();

    // --- The bill
    // `clientePrevisto`: the customer the caller expects on the bill, whose record is read with it.
    RegFactura CargarFactura(int& IdFactura, QString& Mesa, Moneda Descuento, int clientePrevisto = 0,
                             bool conAjustesImpresos = false);
    // The bill of a known account and number as its reads (LecturasFactura) answer, taken from
    // where they were sent ahead (LecturasAnticipadas) or read one by one.
    // A Descuento of 0 is read from the invoice's booked discount unless `descuentoConocido` (the
    // caller booked it in this unit, or none).
    RegFactura FacturaLeida(int IdFactura, const QString& Mesa, Moneda Descuento, bool conAjustesImpresos,
                            bool descuentoConocido = false);
    // The reads CargarFactura makes for a known account and number, to be sent ahead with other work.
    static std::vector<plataforma::Lectura> LecturasFactura(int IdFactura, const QString& Mesa, Moneda Descuento,
                                                            int clientePrevisto, bool conAjustesImpresos,
                                                            bool descuentoConocido = false);
    // The rule a payment is kept by: the sale payments of the invoice add up to its lines less the
    // discount booked for it. Answers 1 where it holds; the payment commits only then. With
    // `lineasEscritas` (the payment's unit wrote the lines) the lines must be there under the
    // invoice's account and number as well. The day must still be the database's, unless
    // `diaComprobado` (the statement that took the number checked it on the row it locked).
    static plataforma::Lectura CondicionPagosCubrenFactura(int IdFactura, const QString& Mesa, bool lineasEscritas = false,
                                                           bool diaComprobado = false);
    std::vector<RegLineaFactura> CargarLineasFactura(const QString& Mesa, int IdFactura);
    QString getMesaFactura(int IdFactura);
    QString getIdFacturaMesa(const QString& Mesa);
    // The facts of an invoice's bill below take `filas`, the invoice's rows, when the bill has read
    // them already (FacturaLeida); without them each reads its own.
    Moneda getPagoFactura(int IdFactura, const QString& Mesa, plataforma::Recordset* filas = nullptr);
    std::vector<RegPagoFactura> getPagosFactura(int IdFactura, const QString& Mesa, plataforma::Recordset* filas = nullptr);
    Moneda getEfectivoRecibido(int IdFactura, plataforma::Recordset* filas = nullptr);
    // Base and tax by tax kind. An unpaid invoice with a discount (`descuento`, leaving `restante`
    // of the subtotal) splits it by the invoice's rule (EscalarPorDescuentos), line by line.
    std::vector<RegImpuestoFactura> getImpuestosFactura(int IdFactura, const QString& Mesa, Moneda restante, Moneda subtotal,
                                                        Moneda descuento = {});
    // The split of the rows `rs` (IMPX, VALOR, BIMP, IMPVR, DETALLE1: sale lines with their own
    // discount) under the bill's discount `descuento`, worth `neto` once it is off; `conClase`
    // leaves out the lines without a tax kind.
    static std::vector<RegImpuestoFactura> RepartoImpuestosLineas(plataforma::Recordset& rs, Moneda descuento, Moneda neto,
                                                                  bool conClase);
    int getPersonasFactura(const QString& Mesa, int IdFactura, plataforma::Recordset* filas = nullptr);
    QString MeseroFactura(int IdFactura, plataforma::Recordset* filas = nullptr);
    int getPermanenciaFactura(const QString& Mesa, int IdFactura, plataforma::Recordset* filas = nullptr);
    QDate getFechaCuenta(int IdFactura, const QString& Mesa, plataforma::Recordset* filas = nullptr);
    QString getHoraFactura(int IdFactura, const QString& Mesa, plataforma::Recordset* filas = nullptr);
    int IdCLienteFactura(int IdFactura, const QString& Mesa, plataforma::Recordset* filas = nullptr);
    QString Mesero(const QString& Mesa);
    int NumeroPersonasFacturas(int IdFactura);
    std::vector<RegLineaFactura> getDetalleFactura(int IdFactura);
    RegLineaFactura getHorasFactura(int IdFactura, const QString& Mesa);
    RegTercero getClienteDomicilio(int IdFactura);

    // --- Open-account lists
    std::vector<clsMesa> getMesasPendientes();
    std::vector<RegLineaFactura> getMostradorPendientes();
    std::vector<RegLineaFactura> getDomiciliosPendientes();
    std::vector<RegTresTextos> getEstadoMesas();
    int getOcupacionClientes();
    int getOcupacionMesa();

    // --- Day figures
    // The day's sales (open and paid lines); with an hour only the lines after it in the
    // service day. "00:00:00" means the whole day.
    Moneda totalVentas(const QString& Hora = {});

    // --- Pre-bill prints and order-ticket print flags
    // Records one pre-bill print of the account in one transaction: the print count of its
    // open lines, a marker row and the audit row. Throws, with nothing changed, when it failed.
    void MarcarImpresion(const QString& Mesa);
    // True when any open sale line of the account has been printed on a pre-bill.
    bool estaImpresa(const QString& idMesa);
    // The pre-bill view of the account; a negative line warns the user once per line.
    RegPreFacturaPantalla CargarPreFactura(const QString& idMesa);
    // Base and tax per tax kind of the account's open sale lines, in kind order, with the bill's
    // discount `descuento` (line discounts included) split as the invoice will store it.
    std::vector<RegImpuestoFactura> ImpuestosPreFactura(const QString& idMesa, Moneda descuento = {});
    // Puts the reprint mark on the invoice's rows that carry no other value in DETALLE1.
    void MarcarFactura(long long IdFactura);
    // Claims the lines of one preparation area waiting for an order ticket (flag "X", or "C"
    // when remoto): each line is returned only to the one caller whose update cleared its
    // flag. Callers run it in the transaction of the print, so a failed job gives the lines
    // back. None when no line waits.
    std::vector<RegLineaFactura> getLineasComanda(const QString& Negocio, const QString& idMesa, long long IdFactura,
                                                  bool remoto, int reservado = 0);
    void DesmarcarImpresionComanda(long long idcomanda);
    // Accounts with lines entered at a remote station waiting for their ticket.
    QStringList getMesasComandaPorImprimir();
    // Delivery accounts with a pre-bill requested from outside; the request is
    // cleared as each account is taken, so one station takes it.
    QStringList getCuentasDomicilioPorImprimir();
    // Open accounts with lines waiting for an order ticket. Clears nothing.
    QStringList getMesasPorImprimir();
    // Lines deleted at a remote station whose notice is still to print.
    std::vector<long long> getPendienteEliminar();
    // --- Tablet orders, service times, moves, day figures and courtesies
    // Takes in the waiting tablet rows (tables 23 and 27 of the outbox): pre-bill requests are
    // printed, order rows become order lines. Each row is taken once: it is deleted in the
    // transaction that registers it, and a row that cannot be registered is deleted and logged.
    void getComandasRemotas();
    // The lines the tablets' web server wrote straight into Comandas with their ticket flag:
    // each that the order screens would not have written (ReglasTableta::ProblemaLinea) is
    // removed with its side dishes and logged as refused, naming its account, line and reason;
    // a line that stands takes its waiter's name as registered. Answers the refusals' sentences.
    std::vector<QString> RevisarComandasTablet();
    // A row of the day (never the control row) whose quantity or amounts cannot be read at all
    // (ReglasTableta::ProblemaCifraGuardada): left by another program, it would make every
    // figure of the day and the closing fail.
    struct FilaIlegible {
        qint64 id = 0;
        QString mesa, producto, motivo;
        // "cuenta 7, línea 12 (Hamburguesa): Valor fuera del rango permitido: 1e+300"
        QString Descripcion() const;
    };
    std::vector<FilaIlegible> FilasIlegibles();
    // Removes such a row with its side dishes and an audit row naming it; nothing (false) when
    // the row is gone, readable by now or the control row.
    bool RetirarFilaIlegible(qint64 id);
    // The delivery or table left: its open lines are marked served with the departure minute.
    void MarcarDespachadoMesa(const QString& idMesa, const QString& Domiciliario);
    // One line served; its times become the minutes since it was ordered (kept when set).
    void setDespachadoMesero(qint64 idcomanda);
    // Kitchen times per product: 'TIEMPO MAXIMO', 'TIEMPO MINIMO', PROMEDIO, DATOS.
    plataforma::Recordset getTiemposServicioRs();
    // The open accounts with consumption, persons and times, in account order.
    std::vector<RegTiempoMesa> getTiemposMesaRs();
    // Sold lines per staff member of a date range (history, plus today when the range holds it).
    std::vector<RegRendimientoEstilista> getRendimientoEstilistaRs(const QDate& fInicial, const QDate& fFinal);
    // Moves one open line, or part of its quantity, to another account; one transaction.
    // Throws when the part asked is more than the line holds.
    void TrasladarProducto(qint64 idcomanda, const QString& Mesa, double cantidad);
    // Moves every open line of an account to another; one transaction.
    void TransladarMesa(const QString& mesaOrigen, const QString& mesaDestino);
    void EliminarMesa(const QString&) {}
    // Day figures. An hour keeps the rows after it in the service day; "00:00:00" or "" all.
    Moneda VentasPorFacturar();
    Moneda totalEfectivo(const QString& Hora = {});
    Moneda totalTarjeta(const QString& Hora = {});
    double cantidadVendida(const QString& Nombre);
    RegTotalesMedio totalPropinas(const QString& Hora = {});
    std::vector<RegLineaFactura> getVentasProductos(const QString& Hora = {});
    plataforma::Recordset ProductosMeseros(const QString& Negocio = {});
    std::vector<RegLineaFactura> getResumenCaja(bool soloEfectivo);
    // The till's cash now, by the one rule of which rows move it (LeerSaldoCaja).
    Moneda saldoActual();
    // The reads of saldoInicial, getVentasProductos, totalVentas of the whole day,
    // getResumenCaja, getImpuestosVentas and saldoActual, for a document that sends its reads ahead together.
    static plataforma::Lectura LecturaSaldoInicial();
    static plataforma::Lectura LecturaVentasProductos();
    static plataforma::Lectura LecturaTotalVentas();
    static plataforma::Lectura LecturaResumenCaja(bool soloEfectivo);
    static plataforma::Lectura LecturaImpuestosVentas();
    static std::vector<plataforma::Lectura> LecturasSaldoActual();
    std::vector<RegRelacionFactura> RelacionFaturas(bool agrupa);
    std::vector<RegMovimientoRvent> getClasificacionVentas();
    // The same from the day's lines already read.
    static std::vector<RegMovimientoRvent> getClasificacionVentas(const std::vector<LineaDelDia>& lineas);
    std::vector<RegImpuestoFactura> getImpuestosVentas();
    QString MensajePropinas();
    QString MensajeDomicilios();
    plataforma::Recordset ListaFacturasCredito();
    // Gives the open account of a table away: one transaction, the open rows only. False when
    // the table has no open line or a selected line is already paid.
    bool ConvertirCortesia(const QString& idMesa, const QString& Concepto, int IdFactura = 0);
    // Turns a paid invoice into staff consumption; one transaction, which also takes away the
    // invoice's pending receivable and its prepaid debit. False, with nothing changed, when the
    // customer already paid its receivable (DAO_CxPg::VentaCobrada).
    bool ConvertirGastoPersonal(int IdFactura, const QString& Concepto, bool recuperaNumeracion);
    // Marks a paid invoice as a courtesy in place (values to 0); one transaction.
    void RegistrarCortesia(int IdFactura);

    // Inside the caller's unit: no other station's order, payment, reversal or move on these
    // accounts goes on until the unit ends. An account with no open line has no row to lock, and a
    // reversal that reopens an invoice must not meet an order that believes the table is empty.
    void BloquearCuentas(QStringList cuentas);
    // Throws ErrDiaCerrado when the database moved past the station's working date: another
    // station closed that day, and what this one writes would be filed under another day.
    void ExigirDiaAbierto();
    // The same check held for the unit's next round trip (DiaPosterior: the database's day when
    // it is past the station's), then asked of its answer.
    std::shared_ptr<plataforma::FilasDiferidas> DiaPosterior();
    void ExigirDiaAbierto(const plataforma::FilasDiferidas& diaPosterior);
    [[noreturn]] static void DiaCerrado(const QDate& abierto);
    // The read of the control row's date when it is past the station's working date.
    static plataforma::Lectura LecturaDiaPosterior();

private:
    void RegistrarUnaLinea(const QString& Mesa, const QString& codigo, const QString& observaciones, int cantidad,
                           const QString& Personas, const QString& Mesero, bool compuesto);
    int SiguienteCuenta(int desde, int hasta);
    // Once every number of a range was handed out today they all stay handed out until the
    // closing empties the reservations (a settled number is taken again in place of itself): the
    // connection remembers it, so each later hand-out goes straight to the settled numbers. A
    // hint only: SiguienteCuenta forgets it when no settled number serves.
    bool RangoRepartido(int desde, int hasta);
    void RecordarRangoRepartido(int desde, int hasta, bool repartido);
    // The usual hand-out of the next number of [desde, hasta] as one statement: its walks (a list
    // of CTEs for a WITH RECURSIVE) and the reservation (an INSERT ... RETURNING IDMESA that
    // reserves nothing when the rule needs the reads of SiguienteCuenta: the range's end reached,
    // an odd name that may count by its value, the number taken meanwhile), with the bound
    // values of both in their order. None when the range's numbers differ in length.
    // A counter sale's numbers foreseen by the station: its account number and its invoice number.
    struct Prevision {
        int cuenta = 0;
        int numero = 0;
    };
    struct ReservaEnUnaSentencia {
        QString pasos;
        QString reserva;
        QVariantList valores;
        // With the numbers foreseen, a paid sale's lines do not wait for their statement's answer
        // (on a server they leave with the commit); the commit's condition finds them under those
        // numbers or keeps nothing, and the payment is tried again as usual.
        std::optional<Prevision> prevista;
    };
    // A station that sells alone at its counter hands out consecutive numbers: after two
    // consecutive counter sales on this connection and working date, the next one's numbers are
    // foreseen as the last ones and one. A hint only: numbers taken meanwhile by another station
    // (or another kind of account here) make the foreseen sale keep nothing, and the hint is
    // forgotten until two consecutive sales again.
    std::optional<Prevision> PrevisionMostrador();
    void RecordarVentaMostrador(int cuenta, int numero);
    void OlvidarPrevisionMostrador();
    // A counter sale whose number was taken at its commit, remembered as RecordarVentaMostrador
    // does once the commit told the number.
    void CompletarVentaMostrador(const QString& mesa, int numero);
    std::optional<ReservaEnUnaSentencia> ReservaDeLaSiguiente(int desde, int hasta);
    // The counter sale's foreseen number reserved in the lines' statement, up to `hasta`.
    std::optional<ReservaEnUnaSentencia> ReservaDeLaPrevista(const Prevision& prevista, int hasta);
    // On a server, once every number of the range was handed out today, the number that serves
    // again taken in the lines' statement, as the hand-out takes it (SiguienteCuenta); none for a
    // range whose numbers differ in length, or elsewhere.
    std::optional<ReservaEnUnaSentencia> TomaEnUnaSentencia(int desde, int hasta);
    // The bound values of a server's take of a number that serves again in the range.
    static QVariantList ValoresToma(int desde, int hasta);
    // setCuentaMesa itself. With `reserva` the first statement also reserves the account's number
    // and advances the invoice counter (a server only), and `Mesa` comes back as the number
    // reserved; left empty, with nothing written, when none was.
    std::vector<long long> EscribirLineas(const std::vector<clsComandas>& pedido, QString& Mesa,
                                          std::vector<clsAcompanamientos>& Acompanamientos, int idtercero, int nPersonas,
                                          RegFactura* pago, const ReservaEnUnaSentencia* reserva);
    Moneda DescuentoFactura(int IdFactura);
    void PagarEnTransaccion(RegFactura& factura, int& n);
    // What a payment sets on new sale lines, worked out before they are written: their number
    // (taken by their insert: its SQL value and bound values; known once they are written), the
    // kind of means, the customer (empty: the order's own) and each line's tax base and tax after
    // the discounts.
    struct LineasPagadas {
        QString numeroSql;
        QVariantList numeroParametros;
        QString contador;
        int numero = 0;
        QString especie;
        QString tercero;
        std::vector<std::pair<Moneda, Moneda>> baseImpuesto;
    };
    // `trasReserva`: the lines' first statement reserves their account's number and advances the
    // counter itself (TomarIdFacturaTrasLaReserva), with the CTE `contador`.
    // `alConfirmar`: the lines are written with no number (0); the payment takes it at its commit.
    LineasPagadas PagoDeLineasNuevas(RegFactura& factura, const std::vector<clsComandas>& pedido, bool trasReserva = false,
                                     bool alConfirmar = false);
    int AsignarIdFactura(const QString& Mesa);
    // An account whose claimed lines carry no number yet takes the next one. A caller that writes
    // the number into the lines itself, in the same unit, leaves `escribirEnLineas` off.
    int NumerarCuenta(const QString& Mesa, bool escribirEnLineas = true);
    // Throws when the counter handed out no valid number.
    static void ExigirNumeroFactura(int numero);
    // The audit row of a number given to an account.
    void RegistrarNumeroFactura(const QString& Mesa, int numero);
    // The same with the number read by SQL in the row's own statement.
    void RegistrarNumeroFactura(const QString& Mesa, const QString& numeroSql, const QVariantList& valores);
    bool TomarFilaRemota(plataforma::Recordset& rs, QStringList& cuentas);
    void ConvertirLineas(plataforma::Recordset& rs, const QString& Concepto, int numeroCortesia);

    clsConnAdmin& c_;
};

// True when an account id or stored text reads as a number; ValorNumerico gives it (0 otherwise).
bool EsNumerico(const QString& texto);
double ValorNumerico(const QString& texto);
// "HH:MM:SS" of a stored or configured time ("9:05:00" too); an invalid time otherwise.
QTime LeerHora(const QString& texto);
