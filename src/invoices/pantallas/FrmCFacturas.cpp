/*
 * Shows one invoice at a time in a dialog and runs the actions offered on it. The constructor
 * builds the widgets, wires the buttons, reads the first and last invoice numbers and opens the
 * last one. The navigation methods and the number box work out a number and hand it to Ir, which
 * stores it in NumeroFactura and has MostrarFactura reload FacturaMostrada and redraw the screen.
 * The print, customer and payment actions take their target from NumeroFactura, so that field must
 * stay in step with what is drawn.
 */
#include "FrmCFacturas.h"
#include "ComunFacturas.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/TextValidador.h"
#include "invoices/ReversionFactura.h"
#include "orders/DAO_Comandas.h"
#include "orders/DAO_Correcciones.h"
#include "parties/DAO_CxPg.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "session/DerechosPantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

namespace {

using facturas::Boton;
using facturas::Fila;

// Serves both as the dialog's object name and as the screen name given to LimiteErrores, so
// changing it changes both.
const QString kPantallaFrmCFacturas = QStringLiteral("FrmCFacturas");
constexpr int kAltoFila = 40;

// The label is owned by its Qt parent and needs no delete. Labels refilled later are kept in
// members, while fixed captions stay in locals or go straight into a layout.
QLabel* Rotulo(QWidget* padre, const QString& nombre, const QString& texto = {}) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// Read from the configuration on each call, so a changed establishment name appears in the next
// message box, while Label1 keeps the text it got when the dialog was built.
QString Titulo() { return PrimeraConfiguracion().NombreEstablecimiento; }

} // namespace

// Being static, this sets the chooser for the facturas helpers and not for one dialog:
// AsignarCliente reaches it through facturas::ElegirCliente.
void FrmCFacturas::InstalarElegirCliente(std::function<int(QWidget*)> elegir) { facturas::InstalarElegirCliente(std::move(elegir)); }

FrmCFacturas::FrmCFacturas(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmCFacturas);
    setWindowTitle(QStringLiteral("Consulta Facturas"));
    controles::IconoPrincipal(this);
    QFont f = font();
    f.setPointSize(11);
    setFont(f);

    Label1 = Rotulo(this, QStringLiteral("Label1"));
    QFont negrita = f;
    negrita.setBold(true);
    negrita.setPointSize(13);
    Label1->setFont(negrita);
    Label8 = Rotulo(this, QStringLiteral("Label8"));
    auto* Label10 = Rotulo(this, QStringLiteral("Label10"), QStringLiteral("Buscar"));
    Text3 = new TextValidador(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setTipo(1);
    Text3->setMinimumSize(140, 44);
    // An invoice number, read by the one rule of typed numbers; a tap opens the number pad.
    CajaNumero::Marcar(Text3, LimitesCaptura::ClaseNumero::Conteo, kCampoBuscar, false, LimitesCaptura::kNumeroDocumentoMaximo);
    // Text-only buttons: the arrows are their captions.
    Command1 = Boton(this, QStringLiteral("Command1"), QStringLiteral("<<"), 9);
    Command2 = Boton(this, QStringLiteral("Command2"), QStringLiteral("<"), 9);
    Command3 = Boton(this, QStringLiteral("Command3"), QStringLiteral(">"), 9);
    Command4 = Boton(this, QStringLiteral("Command4"), QStringLiteral(">>"), 9);
    auto* Label2 = Rotulo(this, QStringLiteral("Label2"), QStringLiteral("Factura"));
    Label4 = Rotulo(this, QStringLiteral("Label4"));
    Label4->setFont(negrita);
    Label3 = Rotulo(this, QStringLiteral("Label3"));
    lblNMesa = Rotulo(this, QStringLiteral("lblNMesa"));
    LbLTipoMesa = Rotulo(this, QStringLiteral("LbLTipoMesa"));
    Lbl6 = Rotulo(this, QStringLiteral("Lbl6"));

    // The five columns follow the order in which MostrarFactura fills a row: name, quantity,
    // value, time, waiter. Reordering the headings here means reordering the Fila calls there.
    msgProductosCuenta = facturas::Rejilla(this, QStringLiteral("msgProductosCuenta"), 5,
                                 {QStringLiteral("Producto"), QStringLiteral("Cant"), QStringLiteral("Valor"), QStringLiteral("Hora"),
                                  QStringLiteral("Nick")});
    msgImpuestos = facturas::Rejilla(this, QStringLiteral("msgImpuestos"), 2, {QStringLiteral("Impuestos"), QStringLiteral("Valor")});
    // Payments fill all three columns. MostrarFactura also appends the stay and the number of
    // people here as rows that use only the first two.
    msgDatosAdicionales = facturas::Rejilla(this, QStringLiteral("msgDatosAdicionales"), 3,
                                  {QStringLiteral("Pago"), QStringLiteral("Valor"), QStringLiteral("Medio")});
    LblCambio = Rotulo(this, QStringLiteral("LblCambio"));
    lblBalanceInconsistente = Rotulo(this, QStringLiteral("lblBalanceInconsistente"), QStringLiteral("Balance Inconsistente"));
    lblBalanceInconsistente->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblNoHayRegistro = Rotulo(this, QStringLiteral("lblNoHayRegistro"), QStringLiteral("No hay Registro"));
    lblNoHayRegistro->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));

    frmDatosCliente = new QGroupBox(QStringLiteral("Datos Cliente"), this);
    frmDatosCliente->setObjectName(QStringLiteral("frmDatosCliente"));
    lblNombreCliente = Rotulo(frmDatosCliente, QStringLiteral("lblNombreCliente"), QStringLiteral("Nombre del cliente"));
    lblIdentificacionCliente =
        Rotulo(frmDatosCliente, QStringLiteral("lblIdentificacionCliente"), QStringLiteral("Identificacion Cliente"));
    bntGuardar = Boton(frmDatosCliente, QStringLiteral("bntGuardar"), QStringLiteral("Asignar Cliente"), 8);
    auto* lc = new QGridLayout(frmDatosCliente);
    lc->addWidget(Rotulo(frmDatosCliente, QStringLiteral("lblCaption0"), QStringLiteral("Nombre")), 0, 0);
    lc->addWidget(lblNombreCliente, 0, 1);
    lc->addWidget(Rotulo(frmDatosCliente, QStringLiteral("lblCaption1"), QStringLiteral("Identificacion")), 1, 0);
    lc->addWidget(lblIdentificacionCliente, 1, 1);
    lc->addWidget(bntGuardar, 0, 2, 2, 1);
    lc->setColumnStretch(1, 1);

    cmdImprimir = Boton(this, QStringLiteral("cmdImprimir"), QStringLiteral("Factura"), 5);
    cmdImprimirRecibo = Boton(this, QStringLiteral("cmdImprimirRecibo"), QStringLiteral("Recibo"), 5);
    cmdGastoPersonal = Boton(this, QStringLiteral("cmdGastoPersonal"), QStringLiteral("Gasto Personal"), 0);
    cmdReversarPago = Boton(this, QStringLiteral("cmdReversarPago"), QStringLiteral("Reversar Pago"), 0);
    cmdCerrar = Boton(this, QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"), 3);
    // Both start hidden because no invoice is loaded yet; MostrarFactura shows them according to
    // the balance, the payment state and the user's rights.
    for (auto* b : {cmdGastoPersonal, cmdReversarPago}) b->hide();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Label1, 1);
    arriba->addWidget(Label8);
    auto* nav = new QHBoxLayout;
    nav->addWidget(Label10);
    nav->addWidget(Text3);
    for (auto* b : {Command1, Command2, Command3, Command4}) nav->addWidget(b);
    nav->addSpacing(12);
    nav->addWidget(Label2);
    nav->addWidget(Label4);
    nav->addSpacing(12);
    nav->addWidget(Label3);
    nav->addStretch(1);
    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(LbLTipoMesa);
    cuenta->addWidget(lblNMesa);
    cuenta->addSpacing(16);
    cuenta->addWidget(Lbl6);
    cuenta->addStretch(1);
    cuenta->addWidget(lblBalanceInconsistente);
    cuenta->addWidget(lblNoHayRegistro);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(msgProductosCuenta, 3);
    izquierda->addWidget(msgImpuestos, 2);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(msgDatosAdicionales, 3);
    derecha->addWidget(LblCambio);
    derecha->addWidget(frmDatosCliente);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda, 3);
    centro->addLayout(derecha, 2);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(cmdImprimir);
    abajo->addWidget(cmdImprimirRecibo);
    abajo->addStretch(1);
    abajo->addWidget(cmdGastoPersonal);
    abajo->addWidget(cmdReversarPago);
    abajo->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(nav);
    l->addLayout(cuenta);
    l->addLayout(centro, 1);
    l->addLayout(abajo);

    // Builds the slot for a button: the returned lambda runs the given member function inside
    // LimiteErrores::Ejecutar, under the screen's and the button's names. It copies the name
    // pointer and the method pointer because it outlives this constructor; the pointer stays valid
    // since the callers pass string literals.
    const auto accion = [this](const char* nombre, void (FrmCFacturas::*metodo)()) {
        return [this, nombre, metodo] { LimiteErrores::Ejecutar(kPantallaFrmCFacturas, QString::fromLatin1(nombre), [&] { (this->*metodo)(); }); };
    };
    connect(Command1, &BtnGeneral::Click, this, accion("Command1", &FrmCFacturas::Primera));
    connect(Command2, &BtnGeneral::Click, this, accion("Command2", &FrmCFacturas::Anterior));
    connect(Command3, &BtnGeneral::Click, this, accion("Command3", &FrmCFacturas::Siguiente));
    connect(Command4, &BtnGeneral::Click, this, accion("Command4", &FrmCFacturas::Ultima));
    connect(cmdImprimir, &BtnGeneral::Click, this, accion("cmdImprimir", &FrmCFacturas::Reimprimir));
    connect(cmdImprimirRecibo, &BtnGeneral::Click, this, accion("cmdImprimirRecibo", &FrmCFacturas::ImprimirRecibo));
    connect(bntGuardar, &BtnGeneral::Click, this, accion("bntGuardar", &FrmCFacturas::AsignarCliente));
    connect(cmdGastoPersonal, &BtnGeneral::Click, this, accion("cmdGastoPersonal", &FrmCFacturas::GastoPersonal));
    connect(cmdReversarPago, &BtnGeneral::Click, this, accion("cmdReversarPago", &FrmCFacturas::ReversarPago));
    // Closing goes straight to QDialog::reject and does not pass through the error wrapper, as it
    // runs no code of this screen.
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
    // Searches on each change of the text, not on Enter, so Buscar also sees the partial numbers
    // typed on the way to the full one.
    connect(Text3, &TextValidador::Change, this, [this] {
        LimiteErrores::Ejecutar(kPantallaFrmCFacturas, QStringLiteral("Text3_Change"), [this] { Buscar(Text3->Text()); });
    });

    controles::EncuadrarEnPantalla(this, QSize(1000, 700));
    // Must stay after the widgets are created: the load ends in MostrarFactura, which writes to
    // nearly all of them, and the header leaves those pointers uninitialized until then. The range
    // is read before Ir because the opening invoice is FacturaUltima.
    LimiteErrores::Ejecutar(kPantallaFrmCFacturas, QStringLiteral("Form_Load"), [this] {
        Label1->setText(Titulo());
        DAO_Comandas dao;
        FacturaUltima = static_cast<long long>(dao.getFacturaUltima());
        FacturaInicial = static_cast<long long>(dao.getFacturaInicial());
        Label8->setText(QStringLiteral("Desde %1 Hasta %2").arg(FacturaInicial).arg(FacturaUltima));
        Ir(FacturaUltima);
    });
}

// Does no range check: wrapping and limits belong to the callers. Setting the number before
// drawing matters because MostrarFactura loads whatever NumeroFactura holds.
void FrmCFacturas::Ir(long long numero) {
    NumeroFactura = numero;
    MostrarFactura();
}

void FrmCFacturas::MostrarFactura() {
    FacturaMostrada = DetalleFactura::Cargar(NumeroFactura);
    // A reference into the member, not a copy: it describes the invoice just loaded and would
    // change under this method if FacturaMostrada were reloaded halfway.
    const DetalleFactura& d = FacturaMostrada;
    Label4->setText(QString::number(NumeroFactura));
    Label3->setText(d.Fecha);
    Lbl6->setText(d.Estado);
    LblCambio->setText(d.Cambio);

    // Dropping the rows first keeps lines of the previous invoice from staying above the new ones;
    // the other two grids are emptied the same way.
    msgProductosCuenta->setRowCount(0);
    for (const auto& l : d.Lineas)
        Fila(msgProductosCuenta, {l.Nombre, QString::number(l.Cantidad), DetalleFactura::Monto(l.Valor), l.Hora, l.Mesero});
    // A discount is stored as a positive amount and shown negated, after an empty separator row: a
    // discount of 5000 is listed as -5000. A zero discount adds neither row.
    if (d.Descuento > Moneda()) {
        Fila(msgProductosCuenta, {});
        Fila(msgProductosCuenta, {QStringLiteral("Descuentos "), QString(), DetalleFactura::Monto(-d.Descuento)});
    }
    msgImpuestos->setRowCount(0);
    for (const auto& f : d.Impuestos) Fila(msgImpuestos, {f.Rotulo, f.Monto});
    // Without taxes the grid still gets one blank row, so it is not left with headings alone.
    if (d.Impuestos.empty()) Fila(msgImpuestos, {});
    msgDatosAdicionales->setRowCount(0);
    for (const auto& f : d.Pagos) Fila(msgDatosAdicionales, {f.Rotulo, f.Monto, f.Detalle});

    // An invoice whose lines less the discount differ from its payments is flagged and logged.
    lblBalanceInconsistente->setVisible(!d.Cuadra());
    // The two buttons shown here are a first decision only: for a paid invoice the rights checked
    // further down replace it. The registration is made on each drawing of an unbalanced invoice,
    // so navigating back to it calls registrar again.
    if (!d.Cuadra()) {
        cmdReversarPago->setVisible(true);
        cmdGastoPersonal->setVisible(true);
        const QString n = QString::number(NumeroFactura);
        DAO_Correcciones().registrar(QStringLiteral("Balance Inconsistente Factura No ") + n,
                                     QStringLiteral("Balance Inconsistente Factura "), QStringLiteral("Comandas"), 1, n,
                                     d.MesaPrimera);
    }
    lblNMesa->setText(d.Cuenta);
    LbLTipoMesa->setText(d.TipoCuenta);
    // Only a paid invoice counts as a record on this screen. This block has to come after the
    // labels and the balance check, since it overrides the visibility and the account type they
    // set.
    if (d.Factura.Pagada) {
        lblNoHayRegistro->hide();
        cmdReversarPago->setVisible(DerechosPantalla::Tiene({"Reversar Facturas"}));
        cmdGastoPersonal->setVisible(DerechosPantalla::Tiene({"Registrar Cortesias"}));
        Fila(msgDatosAdicionales, {QStringLiteral("Permanencia "), QString::number(d.Factura.Permanencia)});
        Fila(msgDatosAdicionales, {QStringLiteral("Numero de Personas  "), QString::number(d.Factura.Personas)});
        const auto& cliente = d.Factura.Cliente;
        // Three cases: a customer with both a name and a positive id is shown; an invoice with no
        // customer and no lines hides the box; one with lines but no customer shows the box with
        // placeholder texts, which keeps the assign button within reach.
        if (!cliente.Nombre.isEmpty() && cliente.IdTercero > 0) {
            frmDatosCliente->show();
            lblNombreCliente->setText(cliente.Nombre);
            lblIdentificacionCliente->setText(cliente.IdDocumento);
        } else if (!d.TieneLineas()) {
            frmDatosCliente->hide();
        } else {
            frmDatosCliente->show();
            lblNombreCliente->setText(QStringLiteral("Nombre del cliente"));
            lblIdentificacionCliente->setText(QStringLiteral("Identificación Cliente"));
        }
    } else {
        lblNoHayRegistro->show();
        frmDatosCliente->hide();
        LbLTipoMesa->setText(QStringLiteral("Ninguno"));
    }
    // Printing depends on the invoice having an account, not on it being paid, so these two
    // buttons are decided outside the branches above.
    const bool conCuenta = !d.Factura.Mesa.isEmpty();
    cmdImprimir->setVisible(conCuenta);
    cmdImprimirRecibo->setVisible(conCuenta);
}

void FrmCFacturas::Ultima() { Ir(FacturaUltima); }

// Wraps around the range: with invoices 100 to 120, the step after 120 shows 100, and Anterior
// steps from 100 back to 120.
void FrmCFacturas::Siguiente() { Ir(NumeroFactura + 1 > FacturaUltima ? FacturaInicial : NumeroFactura + 1); }

void FrmCFacturas::Anterior() { Ir(NumeroFactura - 1 < FacturaInicial ? FacturaUltima : NumeroFactura - 1); }

void FrmCFacturas::Primera() {
    // The lowest number of the unbroken run of numbers that ends at the first of the range, in
    // one reading of the numbers in use.
    std::vector<long long> usados;
    for (auto rs = ConexionBD().Query(QStringLiteral("SELECT DISTINCT IDFACTURA FROM Comandas WHERE IDFACTURA <= ? "
                                                     "ORDER BY IDFACTURA DESC"),
                                      FacturaInicial);
         !rs.Eof(); rs.MoveNext())
        usados.push_back(rs.Entero(QStringLiteral("IDFACTURA")));
    // Walks down while each number read equals the one expected, so n ends one below the run. With
    // FacturaInicial 100 and 100, 99, 98, 95 in use, n falls to 97, the 95 breaks the loop and 98
    // is shown. The descending, distinct order of the query is what makes this comparison work: a
    // repeated number would end the run early.
    long long n = FacturaInicial;
    for (long long u : usados) {
        if (u != n) break;
        --n;
    }
    Ir(n + 1);
}

void FrmCFacturas::Buscar(const QString& texto) {
    // The box is searched as it is typed: a box emptied to type anew searches nothing.
    QString sinCero;
    // Yields no value when the text gives no number to look for; the screen then keeps the current
    // invoice. The corrected text is put back in the box before that check, so it applies in both
    // cases.
    const auto buscado = facturas::NumeroBuscado(kCampoBuscar, texto, &sinCero);
    if (!sinCero.isEmpty()) Text3->setText(sinCero);
    if (!buscado) return;
    const long long n = *buscado;
    // A number below the range shows the last invoice; one above it goes to Ir unchanged. With a
    // range of 100 to 120, typing 105 passes through 1 and 10, which both show 120, before 105
    // shows itself.
    Ir(n < FacturaInicial ? FacturaUltima : n);
}

void FrmCFacturas::Reimprimir() {
    imprimir imp;
    QString mesa, titulo;
    const bool hecho = imp.Factura(NumeroFactura, mesa, QString(), titulo, QString());
    // The outcome and the printer's failure text come from the same imprimir object, so it has to
    // live until this call; ImprimirRecibo follows the same pattern.
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
    // Called whether or not the print succeeded. The number is narrowed to int, so it must fit in
    // one.
    DAO_Comandas().SetIdComandServer(static_cast<int>(NumeroFactura));
}

void FrmCFacturas::ImprimirRecibo() {
    imprimir imp;
    const bool hecho = imp.Recibo(NumeroFactura, QString(), QString(), QString());
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
}

void FrmCFacturas::AsignarCliente() {
    const int id = facturas::ElegirCliente(this);
    // Zero means that no customer was chosen: nothing is written and no message appears.
    if (id <= 0) return;
    // Only a result above zero counts as saved. The redraw then reloads the invoice from storage,
    // so the customer box shows what was stored and not what was picked.
    if (DAO_Comandas().setClienteFactura(id, static_cast<int>(NumeroFactura), QString()) > 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Registro de cliente correcto"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, Titulo());
        MostrarFactura();
    } else {
        ModuleMsg::MsgCaja(QStringLiteral("Hubo un error en el registro de cliente"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           Titulo());
    }
}

void FrmCFacturas::GastoPersonal() {
    // The button may still be on screen from an earlier user: the right is checked now.
    if (!DerechosPantalla::Exigir({"Registrar Cortesias"})) return;
    // The order of the conditions carries the action: the conversion runs only after a yes, and
    // the receivable is looked up only if the conversion returned false. The notice therefore
    // appears only for a refused conversion of a collected sale.
    if (ModuleMsg::MsgCaja(QStringLiteral("Seguro de reversar el Pago de esta Factura? "), IconoMensaje::Ninguno, BotonesMensaje::SiNo,
                           QStringLiteral("    Anulando una Factura Cancelada ")) == RespuestaMensaje::Si &&
        !DAO_Comandas().ConvertirGastoPersonal(static_cast<int>(NumeroFactura), QStringLiteral("Gasto Personal"), false) &&
        DAO_CxPg::VentaCobrada(ConexionBD(), NumeroFactura))
        // Refused because the customer paid its receivable: said why.
        ModuleMsg::MsgAviso(DAO_CxPg::TextoVentaCobrada(NumeroFactura), Titulo());
    // Reached after a yes, a no or a refusal alike, so the screen reflects the stored state; only
    // a missing right returns earlier.
    MostrarFactura();
}

void FrmCFacturas::ReversarPago() {
    // The label doubles as state: MostrarFactura fills it with the invoice's account, and an empty
    // one means there is nothing to reverse.
    if (lblNMesa->text().isEmpty()) return;
    ReversionFactura r;
    if (!DerechosPantalla::Exigir({"Reversar Facturas"})) return;
    // Checked before any question, so the user is not asked to confirm or justify a reversal
    // already known to be refused.
    if (const auto previo = r.Revisar(NumeroFactura); previo != ReversionFactura::Resultado::Hecho) {
        ModuleMsg::MsgAviso(r.TextoResultado(previo), Titulo());
        return;
    }
    const bool si = ModuleMsg::MsgCaja(QStringLiteral("Seguro de Reversar este Pago? "), IconoMensaje::Ninguno, BotonesMensaje::SiNo,
                                       QStringLiteral("    Reversar una Factura Cancelada   ")) == RespuestaMensaje::Si;
    QString justificacion;
    // Without this requirement justificacion stays empty and is passed on as such. With it, a
    // cancelled entry or one of blanks only stops the reversal; accepted text is kept as typed,
    // since trimming serves only the test.
    if (ReversionFactura::Justificada()) {
        const auto texto = ModuleMsg::MsgEntrada(QStringLiteral("Razon para reversar la cuenta"), Titulo());
        if (!texto || texto->trimmed().isEmpty()) {
            ModuleMsg::MsgCaja(r.TextoResultado(ReversionFactura::Resultado::SinJustificacion), IconoMensaje::Ninguno,
                               BotonesMensaje::Aceptar, Titulo());
            return;
        }
        justificacion = *texto;
    }
    if (!si) {
        MostrarFactura();
        return;
    }
    const auto resultado = r.Reversar(NumeroFactura, justificacion);
    // The earlier check does not settle the outcome: Reversar gives its own result, and any value
    // but Hecho is reported and leaves the screen where it was.
    if (resultado != ReversionFactura::Resultado::Hecho) {
        ModuleMsg::MsgAviso(r.TextoResultado(resultado), Titulo());
        return;
    }
    // The void copy prints only once the reversal is kept.
    r.ImprimirAnulada(NumeroFactura, justificacion);
    Ir(NumeroFactura - 1);
}
