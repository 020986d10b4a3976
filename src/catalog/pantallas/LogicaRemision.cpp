// What the remission screen keeps and does: the kind, the third party, the lines and the
// registration of a whole document in one transaction.
#include "DialogRemision.h"

#include "catalog/DAO_MovInv.h"

#include "base/ErrorAviso.h"
#include "base/LimitesCaptura.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "parties/DAO_Terceros.h"
#include "printing/imprimir.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <cmath>

namespace {

// These texts are at once what the state cell holds and what the code compares. Only kNoConfirmado
// makes Registrar return a line; another state, an empty one included, counts as accepted.
const QString kConfirmado = QStringLiteral("Confirmado");
const QString kNoConfirmado = QStringLiteral("No Confirmado");

// On the invoice printer's roll when the settings say "Facturacion", else on letter sheets; a
// print queue takes laid-out pages, never a workbook.
void ImprimirDocumento(qint64 numero, const RegTercero& tercero, bool recibo) {
    const bool carta = SegundaConfiguracion().ImprimirRemisionEn != QLatin1String("Facturacion");
    // A failed print ends in a warning and not in an exception, so the caller goes on and the
    // document can be printed again later.
    if (!imprimir().Remision(numero, tercero, recibo, carta))
        ModuleMsg::MsgCaja(QStringLiteral("No se imprimió %1 %2: revise la impresora de facturas y vuelva a imprimirla.")
                               .arg(recibo ? QStringLiteral("la recepción") : QStringLiteral("la remisión"))
                               .arg(numero),
                           IconoMensaje::Advertencia);
}

// A code of the lines grid (an item's code, written by the item chooser): a whole number.
bool EsEntero(const QString& texto, qint64* valor = nullptr) {
    // A blank text is no number, which is how the empty typing row is told from a line with an
    // item. On failure *valor receives 0.
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (valor) *valor = v;
    return ok;
}

} // namespace

std::optional<double> LogicaRemision::LeerCantidad(const QString& texto) {
    // The quantity box's own rule: "1.000" is a thousand and "2,5" two and a half, as typed.
    double v = 0;
    // An empty answer means the text passed. The field name is left empty because the message is
    // thrown away here; Registrar asks again with a name when it has to show the problem.
    if (!LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Cantidad, QString(), texto, &v).isEmpty()) return std::nullopt;
    return v;
}

// The comma matters for reading back: 1.125 is written as 1,125, since LeerCantidad takes a point
// as the thousands mark.
QString LogicaRemision::TextoCantidad(double q) {
    // Every digit the stored quantity has: what is shown is what a later save writes.
    return QString::number(q, 'g', 15).replace(u'.', u',');
}

// The third party, the number box, the document number and its concept stay, so Imprimir still
// works on the last document after the form is cleared.
void LogicaRemision::ReiniciarFormulario() {
    Lineas.clear();
    TablaVisible = false;
    tipo = Tipo::Ninguno;
    RecibosPendientes.clear();
}

qint64 LogicaRemision::ElegirRemision() {
    tipo = Tipo::Remision;
    CargarTablaCreacion();
    // The number is for display. The one that counts is returned by RegistrarDocumento when the
    // document is saved.
    return conexion_ ? DAO_MovInv(*conexion_).NuevoNumeroRemision() : DAO_MovInv().NuevoNumeroRemision();
}

// Unlike ElegirRemision, this leaves the grid alone: BuscarPendientes decides later between a new
// receipt and the confirmation of a pending one.
qint64 LogicaRemision::ElegirRecibo() {
    tipo = Tipo::Recibo;
    return conexion_ ? DAO_MovInv(*conexion_).NuevoNumeroRecibo() : DAO_MovInv().NuevoNumeroRecibo();
}

void LogicaRemision::CargarTablaCreacion() {
    ModoTabla = QStringLiteral("Creacion");
    // Starts over with one empty row to type into, dropping earlier lines. PonerInsumo and
    // PonerCantidad ignore a row index that does not exist, so without this row nothing could be
    // entered.
    Lineas.assign(1, {});
    TablaVisible = true;
}

// Leaves TablaVisible as it is; CargarDocumentoPendiente turns it on once the lines of a sender
// are loaded. The mode set here is what makes Registrar confirm instead of create.
void LogicaRemision::CargarTablaModificacion() {
    ModoTabla = QStringLiteral("Modificacion");
    Lineas.assign(1, {});
}

void LogicaRemision::ElegirTercero(int idtercero, const QString& codSucursal) {
    TerceroDocumento = conexion_ ? DAO_Terceros(*conexion_).getTercero(idtercero) : DAO_Terceros().getTercero(idtercero);
    // Cleared before the search, so a branch code the third party does not have leaves no branch
    // chosen.
    TerceroDocumento.SucursalElegida.clear();
    if (codSucursal.isEmpty()) return;
    for (const RegSucursal& s : TerceroDocumento.Sucursales)
        if (s.IdSyA == codSucursal) TerceroDocumento.SucursalElegida = s.IdSyA;
}

QString LogicaRemision::TextoCliente() const {
    if (TerceroDocumento.IdTercero <= 0 && TerceroDocumento.Nombre.isEmpty()) return {};
    return TerceroDocumento.Nombre + u'\n' + TerceroDocumento.IdDocumento;
}

QString LogicaRemision::TextoAgencia() const {
    if (TerceroDocumento.SucursalElegida.isEmpty()) return {};
    // The four values go into one arg call, which fills the markers in a single pass; a name that
    // itself contains something like %2 is not replaced again.
    for (const RegSucursal& s : TerceroDocumento.Sucursales)
        if (s.IdSyA == TerceroDocumento.SucursalElegida)
            return QStringLiteral("Agencia\n%1\n%2  %3\n%4").arg(s.Nombre, s.NombreMunicipio, s.NombreDpto, s.IdSyA);
    return {};
}

// Reads the number box and has three outcomes: a blank box gives no problem and 0, a good number
// gives no problem and its value, and a bad one gives the problem text and 0. Callers that need a
// number must therefore check for blank or 0 themselves.
QString LogicaRemision::ProblemaNumeroRemision(qint64* n) const {
    *n = 0;
    if (NumeroRemisionTexto.trimmed().isEmpty()) return {};
    double d = 0;
    const QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Conteo, kCampoNumeroRemision, NumeroRemisionTexto, &d, true,
                                                     LimitesCaptura::kNumeroDocumentoMaximo);
    if (p.isEmpty()) *n = static_cast<qint64>(d);
    return p;
}

int LogicaRemision::BuscarPendientes(const QString& numero) {
    // Stored before it is checked because ProblemaNumeroRemision reads the field, and Registrar
    // and Imprimir later take the number from the same place.
    NumeroRemisionTexto = numero.trimmed();
    qint64 n = 0;
    // Thrown before the pending list or the lines are touched, so a mistyped number does not lose
    // what is on screen.
    if (const QString p = ProblemaNumeroRemision(&n); !p.isEmpty()) throw ErrorAviso(p);
    // The number as a receipt stores it, so "1.500" finds receipt 1500.
    const QString buscado = n > 0 ? QString::number(n) : QString();
    RecibosPendientes = conexion_ ? DAO_MovInv(*conexion_).RecibosSinConfirmar(buscado) : DAO_MovInv().RecibosSinConfirmar(buscado);
    // A first entry without a concept counts as nothing found. The form then turns to creating a
    // new receipt and the caller gets 0.
    if (RecibosPendientes.empty() || RecibosPendientes.front().Concepto.isEmpty()) {
        RecibosPendientes.clear();
        CargarTablaCreacion();
        return 0;
    }
    CargarTablaModificacion();
    // A single sender needs no choice and is loaded at once. With more, the lines wait until the
    // caller passes a position to CargarDocumentoPendiente.
    if (RecibosPendientes.size() == 1) CargarDocumentoPendiente(0);
    return static_cast<int>(RecibosPendientes.size());
}

// Keeps the order of RecibosPendientes, so the position of a name is the index
// CargarDocumentoPendiente expects.
QStringList LogicaRemision::NombresRemitentes() const {
    QStringList l;
    for (const RegMovimientoInventario& r : RecibosPendientes) l << r.Detalle;
    return l;
}

void LogicaRemision::CargarDocumentoPendiente(int indice) {
    if (indice < 0 || indice >= static_cast<int>(RecibosPendientes.size())) return;
    const RegMovimientoInventario& e = RecibosPendientes[indice];
    // IdTercero of a movement holds the third party's document number, as LineasCreacion also
    // writes it, and not the numeric id that ElegirTercero takes.
    TerceroDocumento = conexion_ ? DAO_Terceros(*conexion_).getIdPorDocumento(e.IdTercero) : DAO_Terceros().getIdPorDocumento(e.IdTercero);
    TerceroDocumento.SucursalElegida.clear();
    if (!e.SyA.isEmpty())
        for (const RegSucursal& s : TerceroDocumento.Sucursales)
            if (s.IdSyA == e.SyA) TerceroDocumento.SucursalElegida = s.IdSyA;
    // The lines are those of the sender (and branch) of this entry, whatever the record read.
    const QString syA = TerceroDocumento.SucursalElegida.isEmpty() ? e.SyA : TerceroDocumento.SucursalElegida;
    DAO_MovInv mov = conexion_ ? DAO_MovInv(*conexion_) : DAO_MovInv();
    Lineas.clear();
    for (const RegMovimientoInventario& m : mov.LineasDocumento(e.NumeroRR, true, e.IdTercero, syA, true)) {
        // An Id of 0 means no stored movement. Such a row could be neither toggled nor confirmed,
        // so it is not shown.
        if (m.Id == 0) continue;
        Lineas.push_back({QString::number(m.Codigo), m.Nombre, TextoCantidad(m.Cantidad), m.Unidad,
                          m.Confirmado ? kConfirmado : kNoConfirmado, m.Id});
    }
    // The empty row at the end has Id 0, and a confirmation passes over it.
    Lineas.emplace_back();
    TablaVisible = true;
}

// Sets the item and leaves the quantity and Id of the row untouched, so choosing the item after
// typing the quantity works as well. A missing unit becomes "Unidad".
void LogicaRemision::PonerInsumo(int fila, const QString& codigo, const QString& nombre, const QString& medida) {
    if (fila < 0 || fila >= static_cast<int>(Lineas.size())) return;
    Linea& l = Lineas[fila];
    l.Codigo = codigo;
    l.Nombre = nombre;
    l.Medida = medida.isEmpty() ? QStringLiteral("Unidad") : medida;
    l.Estado = QStringLiteral("X");
}

void LogicaRemision::PonerCantidad(int fila, const QString& texto) {
    if (fila < 0 || fila >= static_cast<int>(Lineas.size())) return;
    // Kept as typed: a text that is no quantity is refused, naming it, when the document is saved.
    Lineas[fila].Cantidad = texto.trimmed();
    // Writing on the last row adds the next empty one: with three rows, a quantity on index 2
    // creates index 3. The reference style of access is avoided after this point, as growing the
    // vector can move its rows.
    if (fila == static_cast<int>(Lineas.size()) - 1) Lineas.emplace_back();
}

void LogicaRemision::EliminarFila(int fila) {
    if (fila < 0 || fila >= static_cast<int>(Lineas.size())) return;
    // Registrar builds its list of confirmations from the rows left here, so a removed stored line
    // is not confirmed.
    Lineas.erase(Lineas.begin() + fila);
    if (Lineas.empty()) Lineas.emplace_back();
}

void LogicaRemision::AlternarConfirmado(int fila) {
    // Only lines read from the database have an Id; typed ones have nothing to accept or refuse.
    if (fila < 0 || fila >= static_cast<int>(Lineas.size()) || Lineas[fila].Id == 0) return;
    Linea& l = Lineas[fila];
    l.Estado = l.Estado == kNoConfirmado ? kConfirmado : kNoConfirmado;
}

// Joins the client id and the branch code without a separator; with no branch chosen it is the
// client id alone.
QString LogicaRemision::Destino() const { return TerceroDocumento.IdCliente + TerceroDocumento.SucursalElegida; }

// Builds the movements of a new document from the grid. SignoCantidad has to be set first, as
// Registrar does, because it decides the direction of the stock.
std::vector<RegMovimientoInventario> LogicaRemision::LineasCreacion(qint64 numeroRemision) const {
    std::vector<RegMovimientoInventario> l;
    for (const Linea& f : Lineas) {
        qint64 codigo = 0;
        const auto q = LeerCantidad(f.Cantidad);
        // Rows without an item or a quantity (the empty row to type into) are no lines.
        if (!EsEntero(f.Codigo, &codigo) || !q || *q == 0) continue;
        RegMovimientoInventario m;
        m.Codigo = codigo;
        m.Nombre = f.Nombre;
        // The user types 5 in both cases; a remission stores -5 and a receipt 5.
        m.Cantidad = *q * SignoCantidad;
        m.Unidad = f.Medida;
        m.Usuario = UsuarioSesion().Nombre();
        m.SyA = TerceroDocumento.SucursalElegida;
        m.Confirmado = true;
        m.IdTercero = TerceroDocumento.IdDocumento;
        // A receipt carries the number typed from the sender's remission. A remission leaves the
        // field alone, since its number comes from RegistrarDocumento.
        if (tipo == Tipo::Recibo) m.NumeroRR = numeroRemision;
        l.push_back(m);
    }
    return l;
}

// Checks the whole form first and writes only after the last question, so each early return leaves
// the database unchanged. Refusals keep the lines for correction; a declined confirmation and a
// finished registration clear the form.
LogicaRemision::Resultado LogicaRemision::Registrar() {
    if (!DerechosPantalla::Exigir({"Registrar Remisiones"})) return Resultado::Rechazado;
    qint64 numeroRemision = 0;
    if (tipo == Tipo::Remision) {
        ConceptoDocumento = QStringLiteral("Remision");
        SignoCantidad = -1;
    } else if (tipo == Tipo::Recibo) {
        ConceptoDocumento = QStringLiteral("Recibo");
        SignoCantidad = 1;
        // Blank is tested apart because ProblemaNumeroRemision accepts an empty box as no problem.
        if (NumeroRemisionTexto.trimmed().isEmpty()) {
            ModuleMsg::MsgCaja(QStringLiteral("Falta el Numero de la Remision "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                               PrimeraConfiguracion().NombreEstablecimiento);
            return Resultado::FaltaNumero;
        }
        if (const QString p = ProblemaNumeroRemision(&numeroRemision); !p.isEmpty()) {
            ModuleMsg::MsgCaja(p, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            return Resultado::FaltaNumero;
        }
    }
    if (TerceroDocumento.IdTercero <= 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Debe seleccionar un tercero"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return Resultado::FaltaTercero;
    }
    if (tipo == Tipo::Ninguno) {
        ModuleMsg::MsgCaja(QStringLiteral("Debe seleccionar un concepto"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return Resultado::Rechazado;
    }
    // The grid's mode, not the chosen kind, tells a confirmation from a new document.
    const bool confirmacion = ModoTabla == QLatin1String("Modificacion");
    std::vector<RegMovimientoInventario> lineas;
    std::vector<qint64> confirmar;
    if (confirmacion) {
        // The pending receipt's number as the box holds it (looked up by it).
        if (tipo != Tipo::Recibo)
            if (const QString p = ProblemaNumeroRemision(&numeroRemision); !p.isEmpty()) {
                ModuleMsg::MsgCaja(p, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
                return Resultado::FaltaNumero;
            }
        for (const Linea& f : Lineas) {
            if (f.Id == 0) continue;
            // Refused lines are confirmed too: the receipt is closed in full, and the refusal
            // becomes an extra movement that takes the quantity out again.
            confirmar.push_back(f.Id);
            if (f.Estado != kNoConfirmado) continue;
            // A refused line goes back to the sender as a return remission of the quantity shown.
            RegMovimientoInventario m;
            m.Codigo = f.Codigo.toLongLong();
            m.Nombre = f.Nombre;
            m.Concepto = QStringLiteral("Remision");
            // Taking the absolute value first makes the return negative whatever sign the line
            // shows: 5 and -5 both give -5.
            m.Cantidad = -std::abs(LeerCantidad(f.Cantidad).value_or(0));
            m.Unidad = f.Medida;
            m.Usuario = UsuarioSesion().Nombre();
            m.SyA = TerceroDocumento.SucursalElegida;
            m.Confirmado = true;
            m.IdTercero = TerceroDocumento.IdDocumento;
            // The return carries the number of the receipt it answers.
            m.NumeroRR = numeroRemision;
            lineas.push_back(m);
        }
    } else {
        // Every item's quantity is a positive number within the bound: the sign is the
        // document's, and a slip (a code read into the box) must not move stock.
        for (size_t i = 0; i < Lineas.size(); ++i) {
            const Linea& f = Lineas[i];
            // Passes over the same rows that LineasCreacion leaves out for having no item code, so
            // the empty typing row raises no message.
            if (!EsEntero(f.Codigo)) continue;
            const QString problema = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Cantidad,
                                                                    QStringLiteral("Cantidad de %1 (fila %2)").arg(f.Nombre).arg(i + 1),
                                                                    f.Cantidad, nullptr, true);
            if (!problema.isEmpty()) {
                ModuleMsg::MsgCaja(problema, IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                                   PrimeraConfiguracion().NombreEstablecimiento);
                return Resultado::Rechazado;
            }
        }
        // The loop above has already stopped on a bad quantity, so an item is not silently lost
        // when LineasCreacion skips rows it cannot read.
        lineas = LineasCreacion(numeroRemision);
    }
    // A document without lines is no document: nothing is numbered, written or printed.
    if (lineas.empty() && confirmar.empty()) {
        ModuleMsg::MsgCaja(QStringLiteral("Debe escribir un insumo para la remision"), IconoMensaje::Advertencia,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return Resultado::Rechazado;
    }
    if (confirmacion &&
        ModuleMsg::MsgCaja(QStringLiteral("Una ves confirmada la remision no puede ser corregida, Esta seguro q desea confirmarla?"),
                           IconoMensaje::Ninguno, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si) {
        ReiniciarFormulario();
        return Resultado::Cancelado;
    }
    // The unit and the DAO must share this connection, otherwise the writes would fall outside the
    // unit.
    clsConnAdmin& c = conexion_ ? *conexion_ : ConexionBD();
    const bool recibo = tipo == Tipo::Recibo || confirmacion;
    {
        // The number, every line with its outbox rows and the confirmations: one unit of the day,
        // whose commit answers a lost reply from its own rows.
        UnidadDelDia unidad(c);
        NumeroDocumento = DAO_MovInv(c).RegistrarDocumento(recibo, lineas, Destino(), confirmar);
        // An optional hook, run after the writes and before the commit. An exception from it
        // leaves the block without reaching confirmar.
        if (alEscribir) alEscribir();
        unidad.confirmar();
    }
    // A confirmation counts as a receipt whatever kind was chosen, so Imprimir takes the number
    // from the box.
    if (recibo) ConceptoDocumento = QStringLiteral("Recibo");
    // Asked once the unit is closed, so a printing problem cannot undo the registration.
    // Confirmations are not offered for printing.
    if (!confirmacion && ModuleMsg::MsgCaja(QStringLiteral("Registro correccto. Desea imprimir la remision"), IconoMensaje::Ninguno,
                                            BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si)
        Imprimir();
    ReiniciarFormulario();
    return Resultado::Registrado;
}

// A remission prints under the number it was given on saving, a receipt under the number in the
// box. Any concept other than "Remision", an empty one included, follows the receipt path.
void LogicaRemision::Imprimir() {
    qint64 numero = 0;
    const bool recibo = ConceptoDocumento != QLatin1String("Remision");
    if (!recibo) numero = NumeroDocumento;
    else if (const QString p = ProblemaNumeroRemision(&numero); !p.isEmpty()) throw ErrorAviso(p);
    // Nothing registered yet and no number typed: there is no document to print.
    if (numero <= 0) return;
    // A caller can set imprimirDocumento to take over the output; without it the document goes to
    // the configured printer.
    if (imprimirDocumento) imprimirDocumento(numero, TerceroDocumento, recibo);
    else ImprimirDocumento(numero, TerceroDocumento, recibo);
}
