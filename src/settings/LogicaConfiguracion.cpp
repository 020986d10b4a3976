// Load, save and Apply of the settings screen. The save writes every tab inside one
// transaction, so a refused write leaves the table, the third parties and the outbox as they were.
#include "LogicaConfiguracion.h"
#include "LogicaConfiguracionComun.h"

#include "staff/DAO_Comisiones.h"
#include "base/DAO_Comunicaciones.h"
#include "base/ErrorAviso.h"
#include "base/EstadoCompartido.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/NumerosTexto.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/DAO_Productos.h"
#include "parties/DAO_Terceros.h"
#include "platform/ErrorBD.h"
#include "platform/Impresoras.h"
#include "session/Dao_Pw.h"
#include "session/DerechosPantalla.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

using namespace Configuracion;
using namespace LogicaConfiguracionComun;
using ModuleMsg::MsgCaja;
using plataforma::ErrorBD;

namespace {

// Keys and control names are written as narrow literals, and some keys carry accents ("Tamaño de
// Factura"). Reading them as UTF-8 keeps such a key the same text in the load and in the save.
QString S(const char* t) { return QString::fromUtf8(t); }

// What a plain text box never loaded reads as.
const QString& TextoNoCargado() {
    // The address of this object is the signal, not its content: the const TextoCaja returns a
    // pointer to it for a box without an entry, and the non-const TextoCaja compares that pointer.
    // It has to stay one static object, because a copy would have another address and the write
    // would go to a constant.
    static const QString vacio;
    return vacio;
}

// "dd/mm/yyyy" and the shorter forms the table may hold.
QDate LeerFechaResolucion(const QString& texto) {
    // A text of fewer than nine characters is not taken as a date.
    if (texto.size() < 9) return QDate(1976, 1, 1);
    // A text of eight characters such as "1/2/2020" has already gone to the default; "1/12/2020",
    // with nine, is parsed here. A text that parses to no valid date ends at the same 1 January
    // 1976, so the caller gets a valid date whatever the table holds.
    const QDate d = ModuleUtilidades::LeerFecha(texto);
    return d.isValid() ? d : QDate(1976, 1, 1);
}

// A family rewritten inside the caller's transaction: its rows deleted, the new ones inserted,
// and any refused statement left to undo the whole save (no message while it is open).
void Reescribir(DAO_XX0100& dao, const std::function<void(DAO_XX0100&)>& limpiar, const std::vector<DAO_XX0100::Fila>& filas) {
    // The deletion has to come before the inserts, or the new rows would be wiped with the old
    // ones. An entry left out of `filas` is therefore removed from the table. A null Vr2 is
    // written as 0, while Vr and Visible go as they come, null included.
    auto& c = ConexionBD();
    limpiar(dao);
    for (const DAO_XX0100::Fila& f : filas)
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE) VALUES (?, ?, ?, ?, ?)"), f.Nombre,
                   f.Descripcion, f.Vr, f.Vr2.isNull() ? QVariant(0) : f.Vr2, f.Visible);
}

// The error of a refused write that must undo the whole save.
[[noreturn]] void FalloFamilia() { throw ErrorBD(0, QStringLiteral("No se pudo escribir la configuración")); }

} // namespace

QString LogicaConfiguracion::Titulo() const { return Estado().NombreEstablecimiento; }

// ---------------------------------------------------------------- switches and texts

void LogicaConfiguracion::CargarInterruptores(const std::vector<Interruptor>& lista) {
    // Each switch is decoded by its own form, since the table keeps some as text and others as the
    // VISIBLE flag of the row. GuardarInterruptores must write the form that is read here, so a
    // new form needs a branch in both.
    for (const Interruptor& i : lista) {
        const QString clave = S(i.clave);
        bool v = false;
        switch (i.forma) {
        case Forma::Uno: v = FormaValor::EsUno(dao_.ObtenerVariable(clave)); break;
        case Forma::SalvoCero: v = FormaValor::SalvoCero(dao_.ObtenerVariable(clave)); break;
        case Forma::Aplica: v = FormaValor::EsAplica(dao_.ObtenerVariable(clave)); break;
        case Forma::Visible: v = dao_.EsVisible(clave); break;
        case Forma::Numero: {
            // The text must read as a number equal to 1. An unreadable text leaves the switch off,
            // and so does any other number, 2 for instance.
            double d = 0;
            v = Numero(dao_.getVariable(clave), &d) && d == 1;
            break;
        }
        }
        // CambioMarca runs just for a switch that is on, so its consequences (a sales section
        // turned on, an excluded role turned off) also hold after a load. The list order matters:
        // a switch read later overwrites what an earlier one implied, and of two that exclude each
        // other the later one stays on.
        marcas[S(i.control)] = v;
        if (v) CambioMarca(S(i.control), true);
    }
}

// The counterpart of CargarInterruptores. The Visible form changes a flag on a row, so that row
// must have been written before this runs; the Aplica form writes its two words, and the remaining
// forms share kUno and kCero.
void LogicaConfiguracion::GuardarInterruptores(const std::vector<Interruptor>& lista) {
    for (const Interruptor& i : lista) {
        const QString clave = S(i.clave);
        const bool v = marcas[S(i.control)];
        if (i.forma == Forma::Visible) dao_.SetVisible(clave, v);
        else if (i.forma == Forma::Aplica) dao_.setVariable(clave, v ? kAplica : kNoAplica);
        else dao_.setVariable(clave, v ? kUno : kCero);
    }
}

void LogicaConfiguracion::CargarTextos(const std::vector<Texto>& lista) {
    for (const Texto& t : lista) textos[S(t.control)] = dao_.ObtenerVariable(S(t.clave));
}

// The subscript creates an entry for a box that has none, so a control without a loaded value is
// written to its key as an empty text. Load a list with CargarTextos before saving it here.
void LogicaConfiguracion::GuardarTextos(const std::vector<Texto>& lista) {
    for (const Texto& t : lista) dao_.setVariable(S(t.clave), textos[S(t.control)]);
}

void LogicaConfiguracion::Escribir(const char* clave, const QString& valor) { dao_.setVariable(S(clave), valor); }

// Turning the tip on or off replaces the service percentage, including one typed by hand: on gives
// 10, off gives kCero. Code that wants another percentage must set TxtServicio after this call, as
// the load does.
void LogicaConfiguracion::ClickPropina(bool marcado) {
    Marca("chkPropina") = marcado;
    TextoDe("TxtServicio") = marcado ? QStringLiteral("10") : kCero;
}

// The 5 and 10 option implies the tip, so turning it on also sets the service to 10. Turning it
// off leaves the tip and its percentage as they are.
void LogicaConfiguracion::ClickOpcionPropina5y10(bool marcado) {
    Marca("chkOpcionPropina5y10") = marcado;
    if (marcado) ClickPropina(true);
}

// The count of tickets goes with printing them. With NumComandasHabilitado off, ValidarValores
// skips the count box, so a bad number there does not hold back a save.
void LogicaConfiguracion::ClickImprimeComandaMesa(bool marcado) {
    ImprimeComandaMesa = marcado;
    NumComandasHabilitado = marcado;
}

// Applies one change of a switch and what follows from it. The related marks are written directly
// and not through another CambioMarca, so one change cannot set off a chain. The dialog has to
// show the marks again afterwards, because boxes the user did not touch may have changed.
void LogicaConfiguracion::CambioMarca(const QString& control, bool marcado) {
    marcas[control] = marcado;
    struct Grupo { const char* ventas; const char* d1; const char* d2; };
    static const Grupo grupos[] = {
        {"chkImprimeCierreVentasCategorias", "chkImprimeCierreDescuentosCategoria", "chkImprimeCierreImpuestosCategorias"},
        {"chkImprimeCierreVentasNegocio", "chkImprimeCierreDescuentosNegocio", "chkImprimeCierreImpuestosNegocio"}};
    // For example, turning on chkImprimeCierreImpuestosNegocio also turns on
    // chkImprimeCierreVentasNegocio. Turning that sales section off clears both its discounts and
    // its taxes, while turning off just the taxes leaves the sales section on.
    for (const Grupo& g : grupos) {
        // A section of discounts or taxes needs its sales section; without sales, neither prints.
        if (marcado && (control == S(g.d1) || control == S(g.d2))) marcas[S(g.ventas)] = true;
        if (!marcado && control == S(g.ventas)) marcas[S(g.d1)] = marcas[S(g.d2)] = false;
    }
    // A client terminal and a dependent branch exclude each other and both servers.
    if (marcado && control == QStringLiteral("chkSucursalDependiente"))
        Marca("chkTerminalCliente") = Marca("chkServidorUnoUno") = Marca("chkServidorUnoMuchos") = false;
    // The reverse of the case above: the last of the two roles chosen wins. The rule works in one
    // direction, as turning on a server mark here does not clear the terminal or the branch.
    if (marcado && control == QStringLiteral("chkTerminalCliente"))
        Marca("chkSucursalDependiente") = Marca("chkServidorUnoUno") = Marca("chkServidorUnoMuchos") = false;
}

// ---------------------------------------------------------------- load

void LogicaConfiguracion::CargarConfiguracion() {
    // The guard lives until the end of the method, so the loads called from here fall under the
    // same single reading of the table.
    const DAO_XX0100::LecturaDeUnaVez deUnaVez(dao_);
    TablaImpuestosCambiada = false;
    const QString fecha = dao_.ObtenerVariable(QStringLiteral("Resolucion Dian Fecha"));
    CargarTextos(TextosGenerales());
    CargarInterruptores(InterruptoresFacturacion());
    // Both marks lead to the same call, which puts 10 in the service box. That is a passing value:
    // the stored percentage replaces it further down.
    if (Marca("chkOpcionPropina5y10")) ClickPropina(true);
    else if (Marca("chkPropina")) ClickPropina(true);
    CargarTextos(TextosFacturacion());
    FechaResolucion = LeerFechaResolucion(fecha);
    Regimen = dao_.ObtenerVariable(QStringLiteral("Regimen"));
    // The regime is kept as it was stored, without tidying. RegimenCambiado compares against it,
    // and ValidarValores uses it to let an unrecognised stored regime pass as long as nobody edits
    // it.
    regimenCargado_ = Regimen;
    // Must come after the tip switches: ClickPropina has just written 10, and a stored service of
    // 8 would be lost if this line ran before them.
    TextoDe("TxtServicio") = dao_.ObtenerVariable(QStringLiteral("Servicio"));
    TextoDe("TxtComisionEstilista") = dao_.ObtenerVariable(DAO_Comisiones::NombreTasa());
    CargarComandas();
    CargarEstructura();
    CargarInterruptores(InterruptoresCierre());
    // Printers.
    ListaImpresoras = QStringList{kNinguna} + plataforma::ImpresorasInstaladas();
    ImprimirFacturaEn = dao_.ObtenerVariable(QStringLiteral("Imprimir Factura En"));
    ImprimirRemisionEn = dao_.ObtenerVariable(QStringLiteral("Imprimir Remision En"));
    MarcaImpresora = dao_.ObtenerVariable(QStringLiteral("Marca Impresora"));
    if (MarcaImpresora.isEmpty()) MarcaImpresora = QStringLiteral("Bixolon");
    // A number of copies that does not read as a number becomes one copy. The save applies the
    // same rule, so the unreadable text does not return to the table.
    const QString copias = dao_.getVariable(QStringLiteral("Numero Copias Facturas"));
    NumeroCopiasFacturas = Numero(copias) ? copias : kUno;
    CargarInterruptores(InterruptoresImpresoras());
    CargarDescuentos();
    CargarInventarios();
    CargarImpuestos();
    CargarImpresorasArea();
    CargarMediosPago();
    CargarOtros();
}

void LogicaConfiguracion::CargarComandas() {
    CargarInterruptores(InterruptoresComandas());
    // One key feeds two flags that differ on an unexpected value. "Pantalla" turns both off and
    // "Impresora" turns both on; an empty or other text counts as printing but leaves the count
    // box disabled. The save then writes one of the two words.
    const QString imprimir = dao_.ObtenerVariable(QStringLiteral("Imprimir Comanda"));
    ImprimeComandaMesa = imprimir != QStringLiteral("Pantalla");
    NumComandasHabilitado = imprimir == QStringLiteral("Impresora");
    NumeroComandas = dao_.ObtenerVariable(QStringLiteral("Numero De Comandas"));
    // A missing key is one copy: left empty, the station would print no ticket at all.
    if (NumeroComandas.trimmed().isEmpty()) NumeroComandas = kUno;
}

// Joins a footer stored in two pieces, the start in DESCRIPCION and the rest in VR. A VR equal to
// kCero means there is no second piece, so the zero is not printed at the end of the text.
QString LogicaConfiguracion::PieCargado(const QString& descripcion, const QString& vr) {
    // The single blank a short footer leaves in VR is no part of the text.
    if (vr == kCero || vr == QStringLiteral(" ")) return descripcion;
    return descripcion + vr;
}

// Cuts a footer at kLargoPie characters. The two pieces joined give the text again, which is what
// PieCargado relies on; a footer of that length or shorter gives an empty second piece.
std::pair<QString, QString> LogicaConfiguracion::PartirPie(const QString& texto) {
    return {texto.left(kLargoPie), texto.mid(kLargoPie)};
}

void LogicaConfiguracion::CargarEstructura() {
    CargarInterruptores(InterruptoresEstructura());
    // One mark stands for the flags of both "Factura Inicial" and "Factura Final". Reading the
    // second is enough because GuardarEstructura writes the two alike.
    FacturaInicialFinal = dao_.EsVisible(QStringLiteral("Factura Final"));
    PresentacionCompuesta = dao_.ObtenerVariable(QStringLiteral("Presentacion Productos Cuenta")) == QStringLiteral("Compuesto");
    // Only the exact lower-case texts "carta" and "media carta" are taken; an empty or different
    // value becomes "rollo", and the next save stores it so.
    const QString tamano = dao_.ObtenerVariable(QStringLiteral("Tamaño de Factura"));
    TamanoFactura = (tamano == QStringLiteral("carta") || tamano == QStringLiteral("media carta")) ? tamano : QStringLiteral("rollo");
    // The titles in effect at this station: the stored one, else the regime's default.
    const bool comun = dao_.getVariable(QStringLiteral("Regimen")) == QStringLiteral("Comun");
    // Three sources are tried in order: the session, the stored key and the default of the regime.
    // The save writes whatever results, so a default shown here becomes a stored title and no
    // longer follows a later change of regime.
    NombreCuentaNoCerrada = Estado().NombreFacturaNoCerrada;
    if (NombreCuentaNoCerrada.isEmpty()) NombreCuentaNoCerrada = dao_.getVariable(QStringLiteral("Nombre factura no cerrada"));
    if (NombreCuentaNoCerrada.isEmpty())
        NombreCuentaNoCerrada = comun ? QStringLiteral("Pre Factura") : QStringLiteral("Pre Boleto Fiscal");
    NombreCuentaCerrada = Estado().NombreFacturaCerrada;
    if (NombreCuentaCerrada.isEmpty()) NombreCuentaCerrada = dao_.getVariable(QStringLiteral("Nombre factura cerrada"));
    if (NombreCuentaCerrada.isEmpty()) NombreCuentaCerrada = comun ? QStringLiteral("Factura") : QStringLiteral("Boleto Fiscal");
    EncabezadoFactura = dao_.ObtenerVariable(QStringLiteral("Encabezado de Factura"));
    EncabezadoPreCuenta = dao_.ObtenerVariable(QStringLiteral("Encabezado de PreFactura"));
    PieFactura = PieCargado(dao_.ObtenerVariable(QStringLiteral("Pie de Factura")), dao_.getValor(QStringLiteral("Pie de Factura")));
    PiePreCuenta =
        PieCargado(dao_.ObtenerVariable(QStringLiteral("Pie de PreFactura")), dao_.getValor(QStringLiteral("Pie de PreFactura")));
    TituloVendedor = dao_.ObtenerVariable(QStringLiteral("Titulo del vendedor"));
    if (TituloVendedor.isEmpty()) TituloVendedor = QStringLiteral("Mesero");
}

// Answers an empty list when the products table does not exist or when the first category comes
// back blank, so the category grids of happy hour and agreements show no rows instead of a
// nameless one.
QStringList LogicaConfiguracion::CategoriasCatalogo() {
    if (!ConexionBD().TableExists(QStringLiteral("PRODUCTOS"))) return {};
    QStringList l = DAO_Productos().getCategorias(QString());
    if (!l.isEmpty() && l.first().isEmpty()) return {};
    return l;
}

void LogicaConfiguracion::CargarDescuentos() {
    Marca("chkDescuento") = FormaValor::EsAplica(dao_.ObtenerVariable(QStringLiteral("Descuento")));
    // A stored discount that does not read as a number is shown as kCero. One that reads is
    // written again in the regional form, the same form the save uses.
    double d = 0;
    ValorDescuento = Numero(dao_.ObtenerVariable(QStringLiteral("Valor Descuento")), &d) ? TextoRegional(d) : kCero;
    HoraFeliz = dao_.EsVisible(QStringLiteral("Hora Feliz Aplica A"));
    // The range is stored as two times joined by "**". From "08:00:00**17:00:00" the split gives
    // two parts, and their first two characters are the hours "08" and "17". A range without the
    // separator gets "00" as its end.
    const QString rango = dao_.ObtenerVariable(QStringLiteral("Hora Feliz Rango"));
    if (rango.isEmpty()) {
        HoraDesde = HoraHasta = QStringLiteral("00");
        HoraFelizDescuento = kCero;
        DetalleHoraFeliz = QStringLiteral(" ");
    } else {
        const QStringList partes = rango.split(QStringLiteral("**"));
        HoraDesde = partes.value(0).left(2);
        HoraHasta = partes.size() > 1 ? partes[1].left(2) : QStringLiteral("00");
        HoraFelizDescuento = PorcentajeMostrado(dao_.ObtenerVariable(QStringLiteral("Hora Feliz Descuento")));
        DetalleHoraFeliz = dao_.ObtenerVariable(QStringLiteral("Hora Feliz Aplica A"));
    }
    // Days are numbered 1 to 7 in the keys and 0 to 6 in the array. The percentage sits in the
    // row's value and the hours in its description: a value of 15 with "08**10" gives Desde "08",
    // Hasta "10" and Descuento 15. A day whose percentage is absent, unreadable or zero gets a
    // blank row, even if hours are stored.
    for (int w = 1; w <= 7; ++w) {
        FilaHorario f;
        const QString clave = QStringLiteral("Hora Feliz Dia %1").arg(w);
        double pct = 0;
        if (Numero(dao_.getValor(clave), &pct) && pct > 0) {
            const QStringList partes = dao_.getVariable(clave).split(QStringLiteral("**"));
            f.Desde = partes.value(0);
            f.Hasta = partes.value(1);
            f.Descuento = TextoRegional(pct);
        }
        horarioHoraFeliz[w - 1] = f;
    }
    // The grid is built from the categories of the catalogue, not from the stored happy hour rows.
    // A stored category that the catalogue no longer has does not appear, and the next save drops
    // its row.
    const QStringList categorias = CategoriasCatalogo();
    const QStringList felices = dao_.getCategoriasHoraFeliz();
    categoriasHoraFeliz.clear();
    for (const QString& c : categorias) categoriasHoraFeliz.push_back({c, felices.contains(c)});
    // Agreements: the list and the empty pattern.
    CargarNombresDtoConvenio();
    // Agreement hours and category marks start blank, so a pattern being edited is discarded by a
    // new load.
    horarioConvenio = {};
    categoriasConvenio.clear();
    for (const QString& c : categorias) categoriasConvenio.push_back({c, false});
}

void LogicaConfiguracion::CargarInventarios() {
    listasInventario = {};
    std::vector<QString> sinNumero;
    // List n stays on row n, so the number an ingredient holds keeps naming the same list.
    for (const auto& [n, nombre] : datos_.FamiliaNumerada(QStringLiteral("Inventario"))) {
        // A name whose number is 0, beyond the last row or already taken waits for the second
        // pass, which puts it in the first blank cell. With "BAR" numbered 0 and "COCINA" numbered
        // 2, COCINA goes to the second row and BAR to the first. Placing the numbered ones first
        // keeps a stray name from taking a row that belongs to another.
        if (n >= 1 && n <= kListasInventario && listasInventario[n - 1].isEmpty()) listasInventario[n - 1] = nombre;
        else sinNumero.push_back(nombre);
    }
    for (const QString& nombre : sinNumero)
        for (QString& celda : listasInventario)
            if (celda.isEmpty()) { celda = nombre; break; }
    CargarInterruptores(InterruptoresInventarios());
    DAO_MovInv movimientos;
    // The box shows one less than the number the DAO answers as new: when that is 101, it shows
    // 100. The receipt below follows the same rule.
    NumeroRemision = QString::number(movimientos.NuevoNumeroRemision() - 1);
    NumeroRecibo = QString::number(movimientos.NuevoNumeroRecibo() - 1);
    insumos.clear();
}

void LogicaConfiguracion::CargarOtros() {
    // Delivery.
    const QString domicilio = dao_.ObtenerVariable(QStringLiteral("Valor Domicilio"));
    // A stored delivery value that is not a number gives 3000, so the box opens with something
    // ValidarValores can read.
    ValorDomicilio = Numero(domicilio) ? domicilio : QStringLiteral("3000");
    ConceptoDomicilio = dao_.ObtenerVariable(QStringLiteral("Concepto Domicilio"));
    if (ConceptoDomicilio.isEmpty()) ConceptoDomicilio = QStringLiteral("Domicilio");
    // Remote connection; the code box follows the role held by this station, not the boxes.
    TextoDe("TextSyA") = dao_.ObtenerVariable(QStringLiteral("Codigo Sucursales y Agencias"));
    TextoDe("TextNombreSucursal") = dao_.ObtenerVariable(QStringLiteral("Nombre Sucursales y Agencias"));
    CargarInterruptores(InterruptoresRemotos());
    const QString codigo = dao_.ObtenerVariable(QStringLiteral("Codigo Servidor"));
    const auto& e = Estado();
    // Both boxes are emptied first, because this may be a second load and the role may have
    // changed since. One key serves both boxes: a client terminal shows it as the server's code, a
    // server as the terminals' code, and a station without either role shows neither.
    CodigoServidor.clear();
    CodigoTerminal.clear();
    if (e.TerminalCliente) CodigoServidor = codigo;
    else if (e.ServidorUnoUno || e.ServidorUnoMuchos) CodigoTerminal = codigo;
    // Code digits.
    for (const Texto& t : TextosCodificacion()) {
        // The number of digits of a code must be readable: a blank or damaged value becomes 4 for
        // the inventory code and kUno for the other codes.
        const QString v = dao_.ObtenerVariable(S(t.clave));
        const bool codigoInv = S(t.control) == QStringLiteral("txtDigitosCodigoInv");
        textos[S(t.control)] = Numero(v) ? v : (codigoInv ? QStringLiteral("4") : kUno);
    }
    CargarCortesias();
    // These are read as plain kUno texts, without regard to the form in their list and without
    // CambioMarca, so a notification switch has no effect on another mark at load.
    for (const Interruptor& i : InterruptoresNotificaciones())
        marcas[S(i.control)] = FormaValor::EsUno(dao_.getVariable(S(i.clave)));
}

void LogicaConfiguracion::CargarCortesias() {
    cortesias = {};
    // When no numbered rows exist, the concepts are taken from the older reading and numbered 1,
    // 2, 3 in the order they come. GuardarOtros then writes them as "Cortesia1", "Cortesia2" and
    // so on, and the next load finds them numbered.
    auto filas = datos_.FamiliaNumerada(QStringLiteral("Cortesia"));
    if (filas.empty()) {
        int n = 0;
        for (const QString& c : dao_.getConceptosCortesias()) filas.emplace_back(++n, c);
    }
    std::vector<QString> sinNumero;
    // The same two passes as the inventory lists: first the rows with a usable number, then the
    // rest into the blank cells from the top. Names that find no blank cell stay out of the array.
    for (const auto& [n, concepto] : filas) {
        if (n >= 1 && n <= kCortesias && cortesias[n - 1].isEmpty()) cortesias[n - 1] = concepto;
        else sinNumero.push_back(concepto);
    }
    for (const QString& c : sinNumero)
        for (QString& celda : cortesias)
            if (celda.isEmpty()) { celda = c; break; }
}

// ---------------------------------------------------------------- Apply

QString LogicaConfiguracion::RegimenValido(const QString& texto) {
    // Answers the canonical spelling or an empty text: " comun " gives "Comun", and "Otro" gives
    // nothing. Callers treat the empty answer as "not recognised", and comparisons of regimes
    // should go through here so that case and blanks do not count as a change.
    for (const QString& r : {QStringLiteral("Comun"), QStringLiteral("Simplificado")})
        if (texto.trimmed().compare(r, Qt::CaseInsensitive) == 0) return r;
    return {};
}

QString LogicaConfiguracion::AvisoRegimenImpuestos(const QString& regimen) {
    const QString donde = QStringLiteral("pestaña \"Facturacion\", campo \"Regimen\"");
    if (RegimenValido(regimen) == QStringLiteral("Comun"))
        return QStringLiteral("Régimen \"Comun\": cada producto cobra el impuesto que tiene asignado. El régimen se cambia en la ") +
               donde + u'.';
    return QStringLiteral("Sin el régimen \"Comun\" ningún producto cobra impuestos: para cobrarlos elija \"Comun\" en la ") + donde +
           u'.';
}

// Compares canonical forms, so a stored "comun" shown as "Comun" is no change, while
// "Simplificado" to "Comun" is. An unrecognised stored regime counts as changed once a valid one
// is chosen. An unrecognised current text is never a change, which keeps it from touching the
// products.
bool LogicaConfiguracion::RegimenCambiado() const {
    const QString nuevo = RegimenValido(Regimen);
    return !nuevo.isEmpty() && nuevo != RegimenValido(regimenCargado_);
}

namespace {

// A whole number between `minimo` and `maximo`.
bool EnteroEntre(const QString& texto, long long minimo, long long maximo, long long* valor = nullptr) {
    // The range is checked before the conversion to an integer, so the cast does not meet a value
    // that does not fit. 7.5 is refused because it differs from its floor. `valor` is written on
    // success alone; after a false answer the caller's variable keeps what it had.
    double d = 0;
    if (!Numero(texto, &d) || d != std::floor(d) || d < static_cast<double>(minimo) || d > static_cast<double>(maximo)) return false;
    if (valor) *valor = static_cast<long long>(d);
    return true;
}

// A whole hour of the day as the hour lists show it ("00" .. "23").
bool HoraValida(const QString& texto) {
    // Digits are checked one by one before the number is read, so texts that a number parser could
    // accept are refused here: "7" and "23" pass, while "+7", "7.0", "007", "24" and a blank do
    // not.
    const QString t = texto.trimmed();
    return !t.isEmpty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }) &&
           EnteroEntre(t, 0, 23);
}

// A percentage below 100 (a whole discount would sell for nothing).
bool PorcentajeDescuento(const QString& texto) {
    double d = 0;
    return Numero(texto, &d) && d >= 0 && d < 100;
}

} // namespace

// Finds where the text of a box is kept: a member of its own, a tax rate or the map of plain
// texts. This lets validation and normalising walk the box tables without knowing each field. It
// returns nullptr for a control none of the tables has, so callers must check. A box with a member
// of its own must be added to `propios`, or it would be looked up in the map and read as blank.
const QString* LogicaConfiguracion::TextoCaja(const QString& control) const {
    const std::pair<const char*, const QString*> propios[] = {
        {"TextDomicilio", &ValorDomicilio},         {"txtNumeroRemision", &NumeroRemision},
        {"txtNumeroRecibo", &NumeroRecibo},         {"TxtDesde", &HoraDesde},
        {"TxtHasta", &HoraHasta},                   {"TxtHFDcto", &HoraFelizDescuento},
        {"TextValorDescuento", &ValorDescuento},    {"txrNumeroCopiasFacturas", &NumeroCopiasFacturas},
        {"txtNumcomandas", &NumeroComandas},
    };
    for (const auto& [nombre, texto] : propios)
        if (control == QLatin1String(nombre)) return texto;
    // The tax boxes count from 0 and the stored keys from 1: TxTax0 is the rate saved under
    // "Impuesto1".
    for (int i = 0; i < kImpuestos; ++i)
        if (control == QStringLiteral("TxTax%1").arg(i)) return &TasaImpuesto[i];
    // The rest live with the plain texts of their tab; one never loaded reads as blank.
    const auto conTextos = [&] {
        const auto it = textos.find(control);
        return it == textos.end() ? &TextoNoCargado() : &it->second;
    };
    for (const CajaNumerica& c : CajasNumericas())
        if (c.control == control) return conTextos();
    for (const CajaCodigo& c : CajasCodigo())
        if (control == QLatin1String(c.control)) return conTextos();
    return nullptr;
}

QString* LogicaConfiguracion::TextoCaja(const QString& control) {
    // Searches through the const version so that the two cannot disagree. Casting the const away
    // is sound because the object is not const in this method, and the shared blank has already
    // been replaced by a real entry.
    const QString* t = std::as_const(*this).TextoCaja(control);
    // A box kept among the plain texts gets its entry when it is written.
    if (t == &TextoNoCargado()) return &textos[control];
    return const_cast<QString*>(t);
}

// Returns an empty text when everything can be saved, and changes nothing. The relations between
// boxes come after the single checks because they use the numbers collected in `valor`.
QString LogicaConfiguracion::ValidarValores() const {
    // Each check names the box and the reason; the first that fails is the message.
    const auto problema = [](const char* campo, const QString& motivo) { return S(campo) + QStringLiteral(": ") + motivo; };
    const QString descuento = QStringLiteral("debe ser un porcentaje menor que 100 (el descuento no puede ser superior al valor de la venta)");
    // An unrecognised regime is refused only when it was edited. One that was already in the table
    // passes, so an old value does not block saving the other settings.
    if (RegimenValido(Regimen).isEmpty() && Regimen != regimenCargado_)
        return problema("Regimen", QStringLiteral("debe ser \"Comun\" o \"Simplificado\""));
    // Every free text by the one text rule, naming its box.
    for (const DatosTercero::Texto& t : TextosLibres())
        if (QString p = DatosTercero::Problema({t}); !p.isEmpty()) return p;
    // Every number box by the one bound rule, with its kind and bound.
    std::map<QString, double> valor;
    for (const CajaNumerica& c : CajasNumericas()) {
        const QString* t = TextoCaja(c.control);
        const QString texto = t ? *t : QString();
        // The count of tickets is asked only while they are printed.
        if (c.control == QLatin1String("txtNumcomandas") && !NumComandasHabilitado) continue;
        // A skipped box leaves no entry in `valor`, and `leido` then answers nullopt. The
        // comparisons below do not run for it, so a blank optional box is not mistaken for zero.
        if (c.opcional && texto.trimmed().isEmpty()) continue;
        double v = 0;
        if (const QString p = LimitesCaptura::ProblemaNumero(c.clase, c.campo, texto, &v, c.positivo, c.maximo); !p.isEmpty()) return p;
        valor[c.control] = v;
    }
    for (const CajaCodigo& c : CajasCodigo()) {
        const QString* t = TextoCaja(S(c.control));
        if (const QString p = LimitesCaptura::ProblemaCodigo(S(c.campo), t ? *t : QString(), c.largo); !p.isEmpty()) return p;
    }
    const auto leido = [&](const char* control) -> std::optional<double> {
        const auto it = valor.find(S(control));
        return it == valor.end() ? std::nullopt : std::optional<double>(it->second);
    };
    // The service charge is added to the bill as a whole percentage.
    if (const auto s = leido("TxtServicio"); s && *s != std::floor(*s))
        return problema("Servicio", QStringLiteral("debe ser un porcentaje entero entre 0 y 100"));
    // Compared just when both ends were given. Equal numbers are accepted, a range of a single
    // invoice.
    if (const auto i = leido("TextFacturaInicial"), f = leido("TextFacturaFinal"); i && f && *i > *f)
        return problema("Factura Inicial", QStringLiteral("no puede ser mayor que la Factura Final"));
    if (const auto d = leido("TextValorDescuento"); d && *d >= 100) return problema("Valor Descuento", descuento);
    if (const auto d = leido("TxtHFDcto"); d && *d >= 100) return problema("Hora Feliz Descuento", descuento);
    // Hours are examined only for days with a positive discount, the same condition under which
    // GuardarDescuentos writes a day. Leftover hours on a day without discount therefore do not
    // hold back the save.
    for (std::size_t w = 0; w < horarioHoraFeliz.size(); ++w) {
        const FilaHorario& f = horarioHoraFeliz[w];
        double pct = 0;
        if (Numero(f.Descuento, &pct) && pct > 0 && (!HoraValida(f.Desde) || !HoraValida(f.Hasta)))
            return problema("Hora Feliz", QStringLiteral("las horas del %1 deben estar entre 00 y 23").arg(DiasSemana().value(static_cast<int>(w))));
    }
    // Starts at the second row, so the first means is not checked. A blank discount is accepted as
    // none; 0 to just under 100 passes, and 100 is refused.
    for (std::size_t i = 1; i < mediosPago.size(); ++i)
        if (!mediosPago[i].Descuento.trimmed().isEmpty() && !PorcentajeDescuento(mediosPago[i].Descuento))
            return problema("Descuento del medio de pago", descuento);
    return {};
}

// Builds the list anew on each call, with label, current value, longest length and, for some,
// permission for several lines. A free text added to the screen needs its entry here, or it would
// reach the table without the text rule.
std::vector<DatosTercero::Texto> LogicaConfiguracion::TextosLibres() const {
    using namespace DatosTercero;
    const auto caja = [this](const char* control) {
        const auto it = textos.find(QString::fromUtf8(control));
        return it == textos.end() ? QString() : it->second;
    };
    // The identity of the business becomes a third party and heads every invoice; its document
    // and the legal representative's id are code boxes, checked as such.
    const auto largo = [](const char* control) {
        const QString c = QString::fromUtf8(control);
        if (c.startsWith(QLatin1String("TextTelefono"))) return kLargoTelefono;
        if (c == QLatin1String("TextNumeroIdentificacion") || c == QLatin1String("TextTipoIdentificacion")) return kLargoDocumento;
        if (c == QLatin1String("TextDireccion")) return kLargoDireccion;
        return kLargoNombre;
    };
    std::vector<DatosTercero::Texto> l;
    for (const Configuracion::Texto& t : Configuracion::TextosGenerales()) {
        // Code boxes have their own check in ValidarValores and are left out here. The names are
        // compared by content, because two equal literals from different tables need not have the
        // same address.
        if (std::any_of(CajasCodigo().begin(), CajasCodigo().end(), [&](const CajaCodigo& c) { return qstrcmp(c.control, t.control) == 0; }))
            continue;
        l.push_back({QString::fromUtf8(t.rotulo), caja(t.control), largo(t.control)});
    }
    l.push_back({QStringLiteral("Resolucion DIAN Facturación"), caja("TextResolucionDianFacturacion"), kLargoNota});
    // A DIAN prefix is a few letters: a longer text is a slip.
    l.push_back({QStringLiteral("Prefijo de Factura"), caja("TextPrefijoFactura"), kLargoPrefijo});
    l.push_back({QStringLiteral("Nombre cuenta no cerrada"), NombreCuentaNoCerrada, kLargoNombre});
    l.push_back({QStringLiteral("Nombre cuenta cerrada"), NombreCuentaCerrada, kLargoNombre});
    // Headers and footers print on several lines.
    l.push_back({QStringLiteral("Encabezado cuenta cerrada"), EncabezadoFactura, kLargoNota, true});
    l.push_back({QStringLiteral("Pie de cuenta cerrada"), PieFactura, kLargoNota, true});
    l.push_back({QStringLiteral("Encabezado cuenta no cerrada"), EncabezadoPreCuenta, kLargoNota, true});
    l.push_back({QStringLiteral("Pie cuenta no cerrada"), PiePreCuenta, kLargoNota, true});
    l.push_back({QStringLiteral("Titulo del vendedor"), TituloVendedor, kLargoNombre});
    l.push_back({QStringLiteral("Detalle Hora Feliz"), DetalleHoraFeliz, kLargoNota, true});
    l.push_back({QStringLiteral("Concepto para la Factura"), ConceptoDomicilio, kLargoNombre});
    l.push_back({QStringLiteral("Nombre Sucursal"), caja("TextNombreSucursal"), kLargoNombre});
    for (int i = 0; i < kImpuestos; ++i) l.push_back({QStringLiteral("Nombre Impuesto %1").arg(i + 1), NombreImpuesto[i], kLargoNombre});
    for (int i = 0; i < kListasInventario; ++i)
        l.push_back({QStringLiteral("Lista de Inventario %1").arg(i + 1), listasInventario[i], kLargoNombre});
    for (int i = 0; i < kCortesias; ++i) l.push_back({QStringLiteral("Concepto Cortesia %1").arg(i + 1), cortesias[i], kLargoNombre});
    for (const Configuracion::FilaMedioPago& m : mediosPago) l.push_back({QStringLiteral("Medio de Pago"), m.Nombre, kLargoNombre});
    return l;
}

// Rewrites the number boxes in the form that is stored, an hour of 7 becoming "07", and trims the
// codes. Meant to run after ValidarValores: a value that still does not pass, such as a ticket
// count not asked for while printing is off, is left as typed.
void LogicaConfiguracion::NormalizarNumeros() {
    for (const CajaNumerica& c : CajasNumericas()) {
        QString* t = TextoCaja(c.control);
        double v = 0;
        if (!t || !LimitesCaptura::ProblemaNumero(c.clase, c.campo, *t, &v, c.positivo, c.maximo).isEmpty()) continue;
        *t = c.clase == LimitesCaptura::ClaseNumero::Hora ? QStringLiteral("%1").arg(static_cast<int>(v), 2, 10, QLatin1Char('0'))
                                                          : TextoRegional(v);
    }
    for (const CajaCodigo& c : CajasCodigo())
        if (QString* t = TextoCaja(S(c.control))) *t = t->trimmed();
}

// Validates, normalises, asks, writes and then refreshes the session, in that order. A refused
// value leaves as ErrorAviso; false means the user declined the regime change or the database
// refused the write; true lets the dialog show its saved message.
bool LogicaConfiguracion::Aplicar() {
    QString problema = ValidarValores();
    // A means removed in this showing may have been paid with since, at another station.
    for (const FilaMedioPago& f : mediosEliminados)
        if (problema.isEmpty()) problema = MotivoNoQuitar(f);
    // Refused before anything is written, through the action's error boundary.
    if (!problema.isEmpty()) throw ErrorAviso(problema, IconoMensaje::Advertencia, Titulo());
    // What was typed is stored as the stations read it back.
    NormalizarNumeros();
    // Asked before anything is written: the answer changes every product of the catalogue.
    const bool cambiarRegimen = RegimenCambiado();
    // The question appears only when the regime changes. Answering no leaves the table untouched,
    // while the numbers in memory stay normalised and the new regime stays in its box, so the next
    // Apply asks again.
    if (cambiarRegimen &&
        MsgCaja(QStringLiteral("Al cambiar el regimen a \"%1\" se cambia el impuesto de todos los productos. ¿Desea continuar?")
                    .arg(RegimenValido(Regimen)),
                IconoMensaje::Pregunta, BotonesMensaje::SiNo, Titulo()) != RespuestaMensaje::Si)
        return false;
    auto& c = ConexionBD();
    try {
        auto tx = c.Transaccion();
        {
            // Hundreds of settings, most as they were: one read of the table, and only the
            // changed ones written (on a server each statement is a round trip).
            const DAO_XX0100::LecturaDeUnaVez deUnaVez(dao_);
            // Receives the answer computed before the question, so what is written is what the
            // user accepted. The inner block ends the single reading of the table before the
            // following steps read and write on their own.
            GuardarConfiguracion(cambiarRegimen);
        }
        // Runs inside the same transaction: a third party that cannot be written throws ErrorBD,
        // and the settings just written are undone with it.
        RegistrarEstablecimiento();
        DAO_Comunicaciones outbox;
        outbox.setSolicitud(26, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
        // The rows for the outbox are read after the save and before the commit, so they carry the
        // new values, and a rollback takes back the queue entries together with the settings. The
        // record set is closed before the transaction is confirmed.
        Recordset todas = dao_.getAllRs();
        outbox.setRegistros(todas, 26, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
        ModuleRecordSet::CerrarRecordSet(todas);
        tx.confirmar();
    } catch (const ErrorBD& e) {
        // The guard rolled its unit back as the error left it.
        MsgCaja(LimiteErrores::TextoFalloBD(e, QStringLiteral("DialogConfiguracion"), QStringLiteral("Guardar")),
                IconoMensaje::Error, BotonesMensaje::Aceptar, Titulo());
        // The edited values stay in memory and regimenCargado_ is not touched, so the user can
        // apply again without typing anything twice, and a pending regime change is asked about
        // again.
        return false;
    }
    // Moved forward only after the commit. From here the saved regime is the one to compare with,
    // so a second Apply neither asks nor changes the products again.
    regimenCargado_ = RegimenValido(Regimen).isEmpty() ? Regimen : RegimenValido(Regimen);
    dao_.VariablesEntorno();
    dao_.VariablesEntorno2();
    // The order screens take their means from the session: an added or removed one shows there
    // without logging in again.
    Estado().MediosPagoUsuario = dao_.getMediosPago(true);
    return true;
}

void LogicaConfiguracion::RegistrarEstablecimiento() {
    const QString documento = TextoDe("TextNumeroIdentificacion");
    // Without a document nothing tells the business from another third party without one.
    if (documento.trimmed().isEmpty()) return;
    DAO_Terceros terceros;
    // The record found by document is the base for the changes, so fields not assigned below keep
    // what was stored. Changing the document number on the screen makes this look for another
    // third party, and one is registered when none has it.
    RegTercero t = terceros.getIdPorDocumento(documento);
    // Found by its id: a business saved without a name is still the same third party.
    const bool existe = t.IdTercero > 0;
    t.IdDocumento = documento;
    t.Nombre = TextoDe("TextNombreEstablecimiento");
    t.Direccion = TextoDe("TextDireccion");
    t.Telefono1 = TextoDe("TextTelefono1");
    t.Telefono2 = TextoDe("TextTelefono2");
    t.Representante = TextoDe("TextNombreRepresentanteLegal") + u' ' + TextoDe("TextApellido1") + u' ' + TextoDe("TextApellido2");
    t.TipoDocumento = TextoDe("TextTipoIdentificacion");
    t.Regimen = RegimenValido(Regimen).isEmpty() ? Regimen : RegimenValido(Regimen);
    t.IdCliente = Estado().CodigoCliente;
    t.SyA = true;
    t.Otro = true;
    // Both branches end in an exception on failure: modificar answers false, and registrar answers
    // zero or less. Throwing, instead of returning quietly, is what makes Aplicar roll back the
    // whole save.
    if (existe) {
        if (!terceros.modificar(t)) FalloFamilia();
        terceros.setTipoTercero(t);
    } else if (terceros.registrar(t) <= 0) {
        FalloFamilia();
    }
}

// Writes the tabs in a fixed order, as some steps depend on earlier ones. It opens no transaction
// of its own and may throw halfway, so it relies on the one Aplicar holds to undo a partial save.
void LogicaConfiguracion::GuardarConfiguracion(bool cambiarRegimen) {
    // 1-2: identity, invoicing authorisation and regime.
    GuardarTextos(TextosGenerales());
    Escribir("Resolucion Dian Facturacion", TextoDe("TextResolucionDianFacturacion"));
    Escribir("Resolucion Dian Fecha", ModuleUtilidades::FechaTexto(FechaResolucion));
    Escribir("Factura Inicial", TextoDe("TextFacturaInicial"));
    Escribir("Factura Final", TextoDe("TextFacturaFinal"));
    Escribir("Factura Prefijo", TextoDe("TextPrefijoFactura"));
    // A recognised regime is stored in its canonical spelling; an unrecognised one, which
    // validation lets through only if it was already stored, goes back as it was.
    const QString regimen = RegimenValido(Regimen).isEmpty() ? Regimen : RegimenValido(Regimen);
    Escribir("Regimen", regimen);
    // Must come before GuardarProductos: the regime change touches the tax of the whole catalogue,
    // and taxes chosen by hand in the grid have to be written on top of it, not under it.
    if (cambiarRegimen) dao_.CambiarRegimen(regimen);
    Escribir("Codigo Actividad Economica", TextoDe("TextCodigoActividad"));
    Escribir("Servicio", TextoDe("TxtServicio"));
    dao_.setVariable(DAO_Comisiones::NombreTasa(), TextoDe("TxtComisionEstilista").trimmed());
    // 3-4: order keys, inventory lists and tax slots.
    GuardarInventarios();
    GuardarImpuestos();
    // 5-7: tips, invoice printing, order handling.
    GuardarInterruptores(InterruptoresFacturacion());
    GuardarInterruptores(InterruptoresComandas());
    // Zero tickets is stored as one, and the member is changed too, so the screen shows the number
    // that was really saved.
    if (NumeroComandas == kCero) NumeroComandas = kUno;
    Escribir("Numero De Comandas", NumeroComandas);
    Escribir("Imprimir Comanda", ImprimeComandaMesa ? QStringLiteral("Impresora") : QStringLiteral("Pantalla"));
    Escribir("Numero Copias Facturas", Numero(NumeroCopiasFacturas) ? NumeroCopiasFacturas : kUno);
    // 8: structure (its VISIBLE switches need the rows written above) and closing.
    GuardarEstructura();
    GuardarInterruptores(InterruptoresCierre());
    // Runs after the closing switches so that its zeros are the last word: a sales section that is
    // off leaves its discounts and taxes off in the table as well. The name of the control decides
    // the pair of keys, those of categories if it contains "Categorias" and those of the business
    // otherwise.
    for (const char* ventas : {"chkImprimeCierreVentasCategorias", "chkImprimeCierreVentasNegocio"})
        if (!Marca(ventas)) {
            const bool categorias = QString::fromUtf8(ventas).contains(QStringLiteral("Categorias"));
            Escribir(categorias ? "Imprimir Consolidado Cierre Categorias Descuentos" : "Imprimir Consolidado Cierre Negocio Descuentos",
                     kCero);
            Escribir(categorias ? "Imprimir Consolidado Cierre Categorias Impuestos" : "Imprimir Consolidado Cierre Negocio Impuestos",
                     kCero);
        }
    // 9: discounts and happy hour.
    GuardarDescuentos();
    // 10: the numbering boxes only note the numbers; the numbering rows stay as they are.
    dao_.GuardarVariableII(QStringLiteral("Numerador 5"), NumeroRemision);
    dao_.GuardarVariableII(QStringLiteral("Numerador 6"), NumeroRecibo);
    // 11: printers.
    Escribir("Imprimir Factura En", ImprimirFacturaEn);
    Escribir("Marca Impresora", MarcaImpresora);
    Escribir("Imprimir Remision En", ImprimirRemisionEn);
    GuardarInterruptores(InterruptoresImpresoras());
    GuardarImpresorasArea();
    // 12-13: product taxes and payment means.
    if (TablaImpuestosCambiada) GuardarProductos();
    // The regime, the tax rates, the products' taxes and the blocked categories are all read by
    // the order screens with the products: they read them again.
    Catalogo::CambioCatalogo(ConexionBD());
    GuardarMediosPago();
    // 14: delivery, remote connection, code digits, courtesies, notifications.
    GuardarOtros();
}

void LogicaConfiguracion::GuardarEstructura() {
    GuardarInterruptores(InterruptoresEstructura());
    // The two flags are set from the same mark and must stay equal, because the load reads just
    // one of them.
    dao_.SetVisible(QStringLiteral("Factura Final"), FacturaInicialFinal);
    dao_.SetVisible(QStringLiteral("Factura Inicial"), FacturaInicialFinal);
    Escribir("Presentacion Productos Cuenta", PresentacionCompuesta ? QStringLiteral("Compuesto") : QStringLiteral("Simple"));
    Escribir("Tamaño de Factura", TamanoFactura);
    Escribir("Nombre factura no cerrada", NombreCuentaNoCerrada);
    Escribir("Nombre factura cerrada", NombreCuentaCerrada);
    Escribir("Encabezado de Factura", EncabezadoFactura);
    Escribir("Encabezado de PreFactura", EncabezadoPreCuenta);
    for (const auto& [clave, texto] : {std::pair{"Pie de Factura", PieFactura}, std::pair{"Pie de PreFactura", PiePreCuenta}}) {
        // A text of kLargoPie plus five characters puts the first kLargoPie in the description and
        // the last five in the value. The second write happens only when there is such a
        // remainder, and it repeats the start because that call takes description and value
        // together.
        const auto [inicio, resto] = PartirPie(texto);
        Escribir(clave, inicio);
        if (!resto.isEmpty()) dao_.setVariable(S(clave), inicio, resto);
    }
    Escribir("Titulo del vendedor", TituloVendedor.isEmpty() ? QStringLiteral("Mesero") : TituloVendedor);
}

void LogicaConfiguracion::GuardarDescuentos() {
    Escribir("Descuento", Marca("chkDescuento") ? kAplica : kNoAplica);
    double d = 0;
    Escribir("Valor Descuento", Numero(ValorDescuento, &d) ? TextoRegional(d) : kCero);
    // Two digits always: the load reads the hour back as the first two characters.
    const auto hora = [](const QString& h) { return QStringLiteral("%1").arg(h.trimmed().toInt(), 2, 10, QLatin1Char('0')); };
    // Hours 8 and 17 give "08:00:00**17:00:00", the shape CargarDescuentos splits. An hour that
    // does not read as a whole number becomes "00".
    Escribir("Hora Feliz Rango", hora(HoraDesde) + QStringLiteral(":00:00**") + hora(HoraHasta) + QStringLiteral(":00:00"));
    Escribir("Hora Feliz Descuento", HoraFelizDescuento);
    // Trimming removes the single blank that the load puts in this text when no range is stored.
    Escribir("Hora Feliz Aplica A", DetalleHoraFeliz.trimmed());
    // The flag lives on the description's row, so it is written once that row exists.
    dao_.SetVisible(QStringLiteral("Hora Feliz Aplica A"), HoraFeliz);
    std::vector<DAO_XX0100::Fila> dias;
    // Only days with a positive percentage get a row. Since Reescribir deletes the family first,
    // setting a day to zero removes its row, and its hours are not kept for later.
    for (int w = 1; w <= 7; ++w) {
        const FilaHorario& f = horarioHoraFeliz[w - 1];
        double pct = 0;
        if (Numero(f.Descuento, &pct) && pct > 0)
            dias.push_back({QStringLiteral("Hora Feliz Dia %1").arg(w), f.Desde + QStringLiteral("**") + f.Hasta, f.Descuento, 0});
    }
    Reescribir(dao_, [](DAO_XX0100& d) { d.LimpiarHoraFelizDia(); }, dias);
    std::vector<DAO_XX0100::Fila> categorias;
    // A category is marked by the existence of its row, "HFC " followed by its name; an unmarked
    // one simply has none. The prefix is part of the key, so it has to match what
    // getCategoriasHoraFeliz and the cleaning look for.
    for (const FilaCategoria& c : categoriasHoraFeliz)
        if (c.Aplica) categorias.push_back({QStringLiteral("HFC ") + c.Categoria, kAplica, QVariant(), QVariant()});
    Reescribir(dao_, [](DAO_XX0100& d) { d.LimpiarHoraFelizCategoria(); }, categorias);
}

void LogicaConfiguracion::GuardarInventarios() {
    Escribir("Imprimir Turno", Marca("chkImprimeTurno") ? kUno : kCero);
    Escribir("Facturacion Localizador", Marca("chkFacturacionLocalizador") ? kUno : kCero);
    Escribir("Comanda Mesa Variable", Marca("chkComandaMesasVariables") ? kUno : kCero);
    Escribir("Medio Pago PreCuenta", Marca("chkMedioPagoPreCuenta") ? kUno : kCero);
    std::vector<DAO_XX0100::Fila> listas;
    // The number comes from the row on the screen, not from a running count. With rows 1 and 3
    // filled, "Inventario1" and "Inventario3" are written and the gap stays; closing it would
    // change the list that ingredients numbered 3 refer to. Names are stored in capitals.
    for (int r = 0; r < kListasInventario; ++r)
        if (!listasInventario[r].isEmpty())
            listas.push_back({QStringLiteral("Inventario%1").arg(r + 1), listasInventario[r].toUpper(), QVariant(), QVariant()});
    Reescribir(dao_, [](DAO_XX0100& d) { d.LimpiarTipoInventarios(); }, listas);
    GuardarInterruptores(InterruptoresInventarios());
}

void LogicaConfiguracion::GuardarImpuestos() {
    // Each slot is written twice under the same key, first the name alone and then the name with
    // its rate. An empty name is written too, so a slot keeps its number when the ones before it
    // are blank.
    for (int i = 0; i < kImpuestos; ++i) {
        const QString clave = QStringLiteral("Impuesto%1").arg(i + 1);
        dao_.setVariable(clave, NombreImpuesto[i]);
        dao_.setVariable(clave, NombreImpuesto[i], TasaImpuesto[i]);
    }
}

void LogicaConfiguracion::GuardarProductos() {
    // Only rows marked Nuevo whose type reads as a whole number are written; a blank type fails
    // toInt and leaves the product as it was. The change goes by product name, and of several
    // products with the same name the first one gets it.
    for (const FilaProducto& p : productos) {
        bool ok = false;
        const int tipo = p.Tipo.toInt(&ok);
        if (p.Nuevo && ok) datos_.CambiarImpuestoProducto(p.Producto, tipo);
    }
}

void LogicaConfiguracion::GuardarOtros() {
    Escribir("Valor Domicilio", ValorDomicilio);
    Escribir("Concepto Domicilio", ConceptoDomicilio);
    Escribir("Codigo Sucursales y Agencias", TextoDe("TextSyA"));
    Escribir("Nombre Sucursales y Agencias", TextoDe("TextNombreSucursal"));
    GuardarInterruptores(InterruptoresRemotos());
    // One key holds the code of either role. Here the marks on the screen decide, not the role the
    // station had at load, so a station just marked as server saves the code typed in the terminal
    // box.
    Escribir("Codigo Servidor",
             (Marca("chkServidorUnoUno") || Marca("chkServidorUnoMuchos")) ? CodigoTerminal : CodigoServidor);
    GuardarTextos(TextosCodificacion());
    // Courtesies follow the rule of the inventory lists: blank cells get no row, the number is
    // that of the screen row, and the names go in capitals. Clearing a cell is how a concept is
    // removed.
    std::vector<DAO_XX0100::Fila> filas;
    for (int r = 0; r < kCortesias; ++r)
        if (!cortesias[r].isEmpty())
            filas.push_back({QStringLiteral("Cortesia%1").arg(r + 1), cortesias[r].toUpper(), QVariant(), QVariant()});
    Reescribir(dao_, [](DAO_XX0100& d) { d.LimpiarConceptosCortesias(); }, filas);
    GuardarInterruptores(InterruptoresNotificaciones());
}
