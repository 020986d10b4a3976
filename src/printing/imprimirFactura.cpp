// The bills: pre-bill of an open account, invoice of a paid one and its payment receipt.
#include "imprimir.h"
#include "base/UnidadDelDia.h"
#include "base/TipoCuenta.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"
#include "orders/DAO_Correcciones.h"

namespace {
// Blanks for the customer to sign, printed under the customer block of pre-bills and invoices when
// the account is not a delivery.
const QString kFirma = QStringLiteral("FIRMA: _____________________________");
const QString kCC = QStringLiteral("C.C.: ______________________________");

// The account id as a number, 0 when it is not one.
double IdNumerico(const QString& mesa) { return EsNumerico(mesa) ? ValorNumerico(mesa) : 0; }

// The day-first form is tried before ISO: "05/03/2024" is 5 March, while "2024-03-05" fails the
// first pattern and is read by the second. A text in neither form comes back as an invalid QDate.
QDate LeerFecha(const QString& texto) {
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(texto, Qt::ISODate);
}

// "-> domicilio": on a delivery the delivery charge is carried as a tip and must read as delivery.
QString TextoPago(QString nombre, bool domicilio) {
    if (domicilio && nombre.toUpper().contains(QStringLiteral("PROPINA")))
        nombre.replace(QStringLiteral("propina"), QStringLiteral("domicilio"), Qt::CaseSensitive);
    return nombre;
}

// The two sizes are compared exactly, lower case included. With any other value Factura sets no
// paper of its own and Recibo goes on to print.
bool TamanoHoja(const QString& tamano) { return tamano == QStringLiteral("carta") || tamano == QStringLiteral("media carta"); }
} // namespace

// Prints the bill of an account that is still open. The order matters: load the account, take its
// number, build hoja_, send it, and mark the account last. False means that there was nothing to
// charge, that the account had already been settled, or that the document could not be finished;
// in none of these cases is the account marked as printed.
bool imprimir::PreFactura(const QString& idMesa, Moneda Descuento, long, bool, bool conPropina, const QString& medioPago,
                          bool esCortesia, int cntGroupones) {
    fallo_.clear();
    rutaPdf_.clear();
    const auto& e = Estado();
    DAO_Comandas dao(c_);
    int sinFactura = 0;
    // The load is given a copy, because idMesa is used again as the caller passed it: for the
    // number, the headings and the final mark.
    QString mesa = idMesa;
    RegFactura f = dao.CargarFactura(sinFactura, mesa, Descuento);
    // An account with nothing to charge leaves here, before a number is taken for it and before
    // the sheet is touched.
    if (f.Subtotal.EsCero()) return false;

    long long numero = 0;
    if (e.NumeracionServer || e.NumeracionCuentasAbiertas) {
        // These numbers are taken outside a unit of the day: the day is asked for before the
        // paper, so that a day closed at another station prints no pre-bill its mark then refuses.
        UnidadDelDia::ExigirDiaAbierto(c_);
        // The server numbering wins when both settings are on. The other way counts on from the
        // last bill: after 120 the pre-bill carries 121. The cast comes before the addition, so
        // the sum is made in 64 bits.
        numero = e.NumeracionServer ? dao.getIdComandServer(0) : static_cast<long long>(dao.getFacturaUltima()) + 1;
    } else {
        // The number is taken and committed before anything prints: the printer is never waited
        // on with the account locked.
        numero = dao.IdFacturaCuenta(idMesa, true);
        // The subtotal was not zero a moment ago, but another station can settle the account
        // between the load and this call. Zero is the answer for that case, and the user is told
        // instead of getting a bill without a number.
        if (numero == 0) {
            ModuleMsg::MsgAviso(QStringLiteral("La cuenta %1 no tiene productos pendientes: ya fue cancelada en otra estación.")
                                    .arg(idMesa),
                                e.NombreEstablecimiento);
            return false;
        }
    }
    // TotalesFactura receives nothing but f, so the caller's count has to be in it before the
    // totals are printed.
    f.cntGroupones = cntGroupones;
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    // hoja_ is a member that every document writes into. Starting from a new one keeps out the
    // lines and styles an earlier document may have left.
    hoja_ = Hoja{};
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    EncabezadoEstablecimiento(false);

    const TipoCuenta tipo = TipoDeCuenta(idMesa);
    const bool domicilio = tipo == TipoCuenta::Domicilio;
    imprimeLineas(e.EncabezadoDePreFactura, 35, 2, 0);
    // A delivery carries the name of a closed bill even though its account is still open; tables
    // and the counter carry the open one.
    hoja_.Texto((domicilio ? e.NombreFacturaCerrada : e.NombreFacturaNoCerrada) + QStringLiteral(" No "));
    // With a prefix the number becomes part of a text, so prefix "A" and number 121 read "A-121".
    // Without one it is printed as a plain number.
    if (!e.FacturaPrefijo.isEmpty()) hoja_.Texto(e.FacturaPrefijo + u'-' + QString::number(numero));
    else hoja_.Numero(static_cast<double>(numero));
    hoja_.Fin();
    if (e.NumeroMesaFactura) {
        // Deliveries and counter sales show their number within their own type. A table shows its
        // id as it stands, since a table id need not be a number.
        if (domicilio) hoja_.Texto(QStringLiteral("Domicilio ")).Numero(NumeroEnSuTipo(idMesa));
        else if (tipo == TipoCuenta::Mostrador) hoja_.Texto(QStringLiteral("Mostrador ")).Numero(NumeroEnSuTipo(idMesa));
        else hoja_.Texto(QStringLiteral("Mesa ") + idMesa);
        hoja_.Fin();
    }
    // The date is the working day and the hour is the clock's. After midnight, with the day not
    // yet closed, the paper can show yesterday's date beside an early hour.
    hoja_.Texto(QStringLiteral("Fecha ") + e.FechaSistema.toString(QStringLiteral("dd/MM/yyyy")));
    if (e.HoraFactura) hoja_.Texto(QStringLiteral(" Hora ") + Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")));
    hoja_.Fin();
    if (e.NombreMeseroFactura) hoja_.Linea(e.TituloDelVendedor + QStringLiteral("  ") + f.Mesero);
    ImprimirProductos(f.Lineas, false);
    // The discount shown is the one the caller passed in, also given to the load above. It is
    // printed negated, so 5000 goes out as -5000.
    if (!Descuento.EsCero()) {
        const QString sub = f.Subtotal.EsCero() ? QString() : FormatoMoneda(f.Subtotal, 0);
        const QString dto = FormatoMoneda(-Descuento, 0);
        // The tab is worked out from the text itself, so amounts of different lengths share the
        // right edge at column 40.
        hoja_.Texto(QStringLiteral("SUB TOTAL")).Tab(ColumnaDerecha(sub, 40)).Texto(sub);
        hoja_.Fin();
        hoja_.Texto(QStringLiteral("Descuento en Ventas")).Tab(ColumnaDerecha(dto, 40)).Texto(dto);
        hoja_.Fin();
    }
    // This has to come before TotalesFactura, which prints from f. Cleared later, the suggested
    // tip would already be on the paper.
    if (!conPropina) f.PropinaSugerida = Moneda();
    TotalesFactura(f);
    if (!medioPago.isEmpty()) {
        if (conPropina) LineaMonto(QStringLiteral("propinas ") + medioPago, f.PropinaSugerida);
        LineaMonto(QStringLiteral("ventas ") + medioPago, f.Total);
        hoja_.Fin();
        // A bill of 50000 with a tip of 5000 shows 55000 when the tip is charged and 50000 when it
        // is not, in step with the "propinas" line above being there or not.
        LineaMonto(QStringLiteral("TOTAL PAGADO"), conPropina ? f.Total + f.PropinaSugerida : f.Total);
    }
    // Here the customer's name decides, not the id as in Factura. The empty fields to fill in by
    // hand are the other branch, so a pre-bill never shows both.
    if (!f.Cliente.Nombre.isEmpty()) {
        if (domicilio) {
            hoja_.Negrita(true);
            hoja_.Linea(QStringLiteral("DATOS DOMICILIO"));
            hoja_.Negrita(false);
            hoja_.Linea(QStringLiteral("Nombre: ") + f.Cliente.Nombre);
            imprimeLineas(QStringLiteral("Direccion: ") + f.Cliente.Direccion, 40, 0, 0);
            hoja_.Linea(QStringLiteral("Telefono: ") + f.Cliente.Telefono1);
            hoja_.Linea(QStringLiteral("Detalle: ") + f.DetalleDomicilio);
        } else {
            DatosCliente(f.Cliente, false);
            Regla();
            for (int i = 0; i < 4; ++i) hoja_.Linea(QStringLiteral(" "));
            hoja_.Linea(kFirma);
            hoja_.Linea(kCC);
        }
    } else if (e.ImprimieEspacioClienteCuentaNoCerrada) {
        hoja_.Linea(QStringLiteral(" "));
        hoja_.Linea(QStringLiteral("NOMBRE: _____________________________"));
        hoja_.Linea(QStringLiteral("CEDULA: _____________________________"));
        hoja_.Linea(QStringLiteral("DIRECCION: __________________________"));
    }
    ResolucionFacturacion();
    // On a delivery the tip amount stands for the delivery charge, so a legend about tips would be
    // out of place there.
    if (e.CobroPropina == QStringLiteral("Aplica") && e.ImprimieLeyendaPropinaCuentaNoCerrada && !domicilio) LeyendaPropina();
    if (!e.PieDePreFactura.isEmpty()) {
        hoja_.Fin();
        imprimeLineas(e.PieDePreFactura, 35, 2, 0);
    }
    hoja_.Linea(QStringLiteral(" "));
    if (!domicilio) {
        // The comma joins Fin() to the condition. Split into two statements without braces, the
        // line would be ended even with the setting off. The line for the number of people below
        // works the same way.
        if (e.PermanenciaFactura)
            hoja_.Texto(QStringLiteral("Permanencia  ")).Numero(f.Permanencia).Texto(QStringLiteral("  Minutos ")), hoja_.Fin();
        if (e.PersonasFactura) hoja_.Texto(QStringLiteral("Personas ")).Numero(f.Personas), hoja_.Fin();
    }
    InfoTessmar();
    for (int i = 0; i < 7; ++i) hoja_.Linea(QStringLiteral(" "));
    // The print is recorded on the account only once the printer took the job.
    const QString cuenta = domicilio ? QStringLiteral("la cuenta del domicilio %1").arg(NumeroEnSuTipo(idMesa))
                                     : QStringLiteral("la cuenta de la mesa %1").arg(idMesa);
    if (!TerminarDocumento(QStringLiteral("cuenta"), numero, cuenta)) return false;
    // A courtesy pre-bill is printed and reported as done, but leaves no print mark on the
    // account.
    if (!esCortesia) dao.MarcarImpresion(idMesa);
    return true;
}

// Hands over a bill that is already in memory, so that Factura and Recibo need not load it again.
// They use it when the number matches and no Fecha is given. Neither of them drops it, so one call
// serves both the invoice and its receipt; a later call replaces it.
void imprimir::UsarFacturaCargada(long long numero, RegFactura factura) {
    cargada_.emplace(numero, std::move(factura));
}

// Prints a paid bill. An empty Fecha takes it from the orders, a filled one from the history of
// that day. Two arguments also carry results back: Mesa receives the account as a number, and
// titulo becomes "FACTURA ANULADA" when the bill turns out to be void. False comes back when the
// bill has no account or the document could not be finished.
bool imprimir::Factura(long long IdFactura, QString& Mesa, const QString& Fecha, QString& titulo, const QString& observaciones) {
    const auto& e = Estado();
    DAO_Comandas dao(c_);
    long long numero = IdFactura;
    // From here on there are two numbers. IdFactura stays the key for finding the bill, its
    // corrections and the copy in cargada_, while numero is what the paper shows.
    if (Fecha.isEmpty() && e.NumeracionServer) numero = dao.getIdComandServer(static_cast<int>(IdFactura));
    fallo_.clear();
    rutaPdf_.clear();
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    RegFactura f;
    if (!Fecha.isEmpty()) {
        f = Dao_ConGen(c_).CargarFactura(IdFactura, Mesa, LeerFecha(Fecha));
    } else {
        int id = static_cast<int>(IdFactura);
        // The kept bill is copied into f, so swapping in the voided lines below leaves cargada_ as
        // it was.
        if (cargada_ && cargada_->first == IdFactura) f = cargada_->second;
        else f = dao.CargarFactura(id, Mesa, Moneda());
        // A bill of total 0 is void only when the corrections log holds its voided lines; a
        // sale discounted to 0 prints as the sale it was.
        if (f.Total.EsCero() && !f.Mesa.isEmpty()) {
            RegFactura anulada;
            DAO_Correcciones(c_).getCorreccionesFactura(IdFactura, true, anulada);
            if (!anulada.Lineas.empty()) {
                // f is about to be replaced whole, so the date, hour and waiter of the sale are
                // carried over first; the account only when the corrections brought none. The
                // rest, payments and customer included, is then whatever the corrections log
                // supplied.
                if (anulada.Mesa.isEmpty()) anulada.Mesa = f.Mesa;
                anulada.Fecha = f.Fecha;
                anulada.Hora = f.Hora;
                anulada.Mesero = f.Mesero;
                f = anulada;
                titulo = QStringLiteral("FACTURA ANULADA");
            }
        }
    }
    // A bill without an account counts as not found. The test comes after the void bill is put
    // together, because that step fills in a missing account.
    if (f.Mesa.isEmpty()) return false;
    // The settings the blocks print are read together, for this document only.
    struct OlvidarAjustes {
        // The guard is declared before ajustes_ is filled and clears it in its destructor, so the
        // settings are dropped on any way out of the method, an exception while reading them
        // included.
        std::optional<AjustesImpresos>& a;
        ~OlvidarAjustes() { a.reset(); }
    } olvidar{ajustes_};
    // Settings that travel with the bill take precedence; they are read afresh when it brings
    // none.
    if (f.AjustesImpresion) ajustes_ = *f.AjustesImpresion;
    else LeerAjustesDocumento();
    // The caller gets a whole number as text: "12" stays "12", and an id that is not a number
    // becomes "0". f.Mesa keeps the original text, which the type and the headings below depend
    // on.
    Mesa = QString::number(static_cast<long long>(IdNumerico(f.Mesa)));
    const TipoCuenta tipo = TipoDeCuenta(f.Mesa);
    const bool domicilio = tipo == TipoCuenta::Domicilio;
    hoja_ = Hoja{};
    // Letter and half-letter invoices are the same document laid out on sheets.
    if (TamanoHoja(e.TamanoDeFactura))
        hoja_.Papel(e.TamanoDeFactura == QStringLiteral("carta") ? PapelDocumento::Carta : PapelDocumento::MediaCarta);
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    EncabezadoEstablecimiento(false);
    if (!titulo.isEmpty()) {
        hoja_.Fin();
        imprimeLineas(titulo, 40, 2, 0);
    }
    imprimeLineas(e.EncabezadoDeFactura, 35, 2, 0);
    if (!f.MedioCredito.isEmpty()) {
        imprimeLineas(f.MedioCredito.toUpper(), 40, 2, 0);
        hoja_.Linea(QStringLiteral(" "));
    }
    hoja_.Texto(e.NombreFacturaCerrada + QStringLiteral(" No"));
    if (!e.FacturaPrefijo.isEmpty()) hoja_.Texto(e.FacturaPrefijo + u'-' + QString::number(numero));
    else hoja_.Numero(static_cast<double>(numero));
    hoja_.Fin();
    if (domicilio) hoja_.Texto(QStringLiteral("Domicilio ")).Numero(NumeroEnSuTipo(f.Mesa));
    else if (tipo == TipoCuenta::Mostrador) {
        // Of the four combinations of these two settings, just one prints the counter number:
        // turns off and account number on. The other three print the turn.
        if (!e.ImprimirTurno && e.NumeroMesaFactura) hoja_.Texto(QStringLiteral("Mostrador ")).Numero(NumeroEnSuTipo(f.Mesa));
        else hoja_.Texto(QStringLiteral("Turno ")).Numero(TurnoDeCuenta(f.Mesa));
    } else hoja_.Texto(QStringLiteral("Mesa ") + f.Mesa);
    hoja_.Fin();
    // Date and hour come from the bill and not from the clock, so a reprint shows when the sale
    // was made.
    hoja_.Texto(QStringLiteral("Fecha ") + f.Fecha);
    if (e.HoraFactura) hoja_.Texto(QStringLiteral(" Hora ") + f.Hora);
    hoja_.Fin();
    if (e.NombreMeseroFactura) hoja_.Linea(e.ImprimirTurno ? f.Mesero : e.TituloDelVendedor + QStringLiteral("  ") + f.Mesero);
    ImprimirProductos(f.Lineas, false);
    if (!f.Descuento.EsCero()) {
        LineaMonto(QStringLiteral("SUB TOTAL"), f.Subtotal);
        LineaMonto(QStringLiteral("Descuento en Ventas "), -f.Descuento);
    }
    TotalesFactura(f);
    for (const auto& p : f.Pagos) LineaMonto(TextoPago(p.Nombre, domicilio), p.Valor);
    if (!f.PagosVentas.EsCero()) {
        hoja_.Fin();
        // A delivery with 40000 in sales payments and 5000 carried as its tip shows 45000. The
        // condition looks at the sales payments alone, so without them there is no total line.
        LineaMonto(QStringLiteral("TOTAL PAGADO"), f.PagosVentas + f.PagosPropinaDomicilio);
    }
    // Both cash lines depend on cash having been received; a bill paid by other means shows
    // neither.
    if (f.Efectivo > Moneda()) {
        Regla();
        LineaMonto(QStringLiteral("Efectivo Recibido"), f.Efectivo);
        LineaMonto(QStringLiteral("Cambio Entregado"), f.EfectivoDetalle);
    }
    if (f.Cliente.IdTercero > 0) {
        Regla();
        if (domicilio) {
            hoja_.Negrita(true);
            hoja_.Linea(QStringLiteral("DATOS DOMICILIO"));
            hoja_.Negrita(false);
            hoja_.Linea(QStringLiteral("Nombre: ") + f.Cliente.Nombre);
            imprimeLineas(QStringLiteral("Direccion: ") + f.Cliente.Direccion, 40, 0, 0);
            hoja_.Linea(QStringLiteral("Telefono: ") + f.Cliente.Telefono1);
        } else {
            DatosCliente(f.Cliente, f.Cliente.Cliente);
            for (int i = 0; i < 4; ++i) hoja_.Linea(QStringLiteral(" "));
            hoja_.Linea(kFirma);
            hoja_.Linea(kCC);
        }
    }
    // This test is apart from the customer block, which goes by the id. A customer with an id but
    // no name gets the block and, with the setting on, these empty fields as well.
    if (f.Cliente.Nombre.isEmpty() && e.ImprimieEspacioClienteCuenta) {
        hoja_.Linea(QStringLiteral(" "));
        hoja_.Linea(QStringLiteral("NOMBRE: _____________________________"));
        hoja_.Linea(QStringLiteral("CEDULA: _____________________________"));
        hoja_.Linea(QStringLiteral("DIRECCION: __________________________"));
    }
    ResolucionFacturacion();
    if (e.CobroPropina == QStringLiteral("Aplica") && e.ImprimieLeyendaPropinaCuenta && !domicilio) LeyendaPropina();
    if (!e.PieDeFactura.isEmpty()) {
        hoja_.Fin();
        imprimeLineas(e.PieDeFactura, 35, 2, 0);
    }
    if (!observaciones.isEmpty()) {
        hoja_.Fin();
        imprimeLineas(observaciones, 35, 2, 0);
    }
    hoja_.Linea(QStringLiteral(" "));
    if (e.PermanenciaFactura)
        hoja_.Texto(QStringLiteral("Permanencia  ")).Numero(f.Permanencia).Texto(QStringLiteral("  Minutos ")), hoja_.Fin();
    if (e.PersonasFactura) hoja_.Texto(QStringLiteral("Personas ")).Numero(f.Personas), hoja_.Fin();
    Regla();
    InfoTessmar();
    for (int i = 0; i < 10; ++i) hoja_.Linea(QStringLiteral(" "));
    // The job is named with numero, the number the customer reads on the paper, not with the key
    // IdFactura.
    return TerminarDocumento(QStringLiteral("factura"), numero, QStringLiteral("la factura N° %1").arg(numero));
}

// Prints the payment receipt of a bill, loaded from the same three places as in Factura: the kept
// copy, the orders or the history. It does not look for voided lines.
bool imprimir::Recibo(long long IdFactura, const QString& Mesa, const QString& Fecha, const QString& titulo) {
    fallo_.clear();
    rutaPdf_.clear();
    const auto& e = Estado();
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    // An establishment that prints its invoices on letter or half-letter sheets gets no receipt;
    // the caller sees false.
    if (TamanoHoja(e.TamanoDeFactura)) return false;
    // Mesa is needed unchanged further down to tell whether the payments belong to a delivery, so
    // the load works on a copy.
    QString mesa = Mesa;
    RegFactura f;
    if (Fecha.isEmpty() && cargada_ && cargada_->first == IdFactura) {
        f = cargada_->second;
    } else if (Fecha.isEmpty()) {
        int id = static_cast<int>(IdFactura);
        f = DAO_Comandas(c_).CargarFactura(id, mesa, Moneda());
    } else {
        f = Dao_ConGen(c_).CargarFactura(IdFactura, mesa, LeerFecha(Fecha));
    }
    // Whether the bill was found is judged by its product lines here, although the receipt does
    // not list them.
    if (f.Lineas.empty()) return false;
    hoja_ = Hoja{};
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    EncabezadoNegocio(true);
    if (!titulo.isEmpty()) {
        hoja_.Fin();
        imprimeLineas(titulo, 40, 2, 0);
    }
    hoja_.Linea(QStringLiteral(" "));
    imprimeLineas(QStringLiteral("RECIBO DE PAGO"), 35, 2, 0);
    hoja_.Linea(QStringLiteral(" "));
    hoja_.Texto(QStringLiteral("Cancelacion factura No"));
    if (!e.FacturaPrefijo.isEmpty()) hoja_.Texto(e.FacturaPrefijo + u'-' + QString::number(IdFactura));
    else hoja_.Numero(static_cast<double>(IdFactura));
    hoja_.Fin();
    hoja_.Linea(QStringLiteral("Fecha ") + f.Fecha);
    hoja_.Linea(QStringLiteral(" "));
    TotalesFactura(f);
    // The wording of the payments follows the account given by the caller, while the customer
    // block further down follows the account stored on the bill.
    const bool domicilioArgumento = TipoDeCuenta(Mesa) == TipoCuenta::Domicilio;
    for (const auto& p : f.Pagos) LineaMonto(TextoPago(p.Nombre, domicilioArgumento), p.Valor);
    if (f.Efectivo > Moneda()) {
        hoja_.Linea(QStringLiteral(" "));
        LineaMonto(QStringLiteral("Efectivo Recibido"), f.Efectivo);
        LineaMonto(QStringLiteral("Cambio Entregado"), f.EfectivoDetalle);
    }
    if (f.Cliente.IdTercero > 0) {
        Regla();
        if (TipoDeCuenta(f.Mesa) == TipoCuenta::Domicilio) {
            hoja_.Negrita(true);
            hoja_.Linea(QStringLiteral("DATOS DOMICILIO"));
            hoja_.Negrita(false);
            hoja_.Linea(QStringLiteral("Nombre: ") + f.Cliente.Nombre);
            hoja_.Linea(QStringLiteral("Direccion: ") + f.Cliente.Direccion);
            hoja_.Linea(QStringLiteral("Telefono: ") + f.Cliente.Telefono1);
        } else {
            DatosCliente(f.Cliente, f.Cliente.Cliente);
        }
    }
    if (!e.PieDeFactura.isEmpty()) {
        hoja_.Fin();
        imprimeLineas(e.PieDeFactura, 35, 2, 0);
    }
    hoja_.Linea(QStringLiteral(" "));
    InfoTessmar();
    for (int i = 0; i < 10; ++i) hoja_.Linea(QStringLiteral(" "));
    return TerminarDocumento(QStringLiteral("recibo"), IdFactura,
                             QStringLiteral("el recibo de pago de la factura N° %1").arg(IdFactura));
}
