// The grids of the settings screen: the printers of each area, the happy hour and the
// agreements, the stock lists, the products' taxes and the payment means, and the remote
// connection's actions. Loaded and saved by LogicaConfiguracion.cpp, in its transaction.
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

// ---------------------------------------------------------------- printers per area

void LogicaConfiguracion::CargarImpresorasArea() {
    // The short circuit sets the order: InicializarImpresoras runs when the stored list is empty,
    // and the rebuild on "Ninguna" runs when that call returns false. A list that already has rows
    // is left as it was stored.
    if (dao_.listaImpresorasVacia() && !dao_.InicializarImpresoras()) datos_.ReconstruirImpresoras(kNinguna);
    // ReiniciarImpresoras calls this again over a filled grid, so without the clear its rows would
    // appear twice.
    impresorasArea.clear();
    Recordset rs = dao_.RsListaImpresoras();
    for (; !rs.Eof(); rs.MoveNext())
        impresorasArea.push_back({rs.Texto(QStringLiteral("NEGOCIO")), rs.Texto(QStringLiteral("DESCRIPCION")).trimmed(),
                                  rs.Texto(QStringLiteral("VR")).trimmed()});
}

// Writes the grid back one area at a time. The key is the fixed word plus the area as read from
// NEGOCIO, so an area "BAR" is kept under "IMPRIME BAR"; the space after "IMPRIME" is part of the
// key.
void LogicaConfiguracion::GuardarImpresorasArea() {
    for (const FilaImpresora& f : impresorasArea) {
        const QString nombre = QStringLiteral("IMPRIME ") + f.Area;
        dao_.setVariable(nombre, f.Primaria);
        // The three-argument call needs a second printer. With an empty one, the area gets just
        // the two-argument call above.
        if (!f.Secundaria.isEmpty()) dao_.setVariable(nombre, f.Primaria, f.Secundaria);
    }
}

// Returns true once the areas have been rewritten and read back. A "no" to the question, or a
// false from InicializarImpresoras, returns false before the reload, so impresorasArea keeps the
// rows it had.
bool LogicaConfiguracion::ReiniciarImpresoras() {
    if (MsgCaja(QStringLiteral("Se asignara la primera impresora a todas las areas de preparacion y se perderan las "
                               "asignaciones actuales. ¿Desea continuar?"),
                IconoMensaje::Pregunta, BotonesMensaje::SiNo, Titulo()) != RespuestaMensaje::Si)
        return false;
    const QStringList instaladas = plataforma::ImpresorasInstaladas();
    // Without any printer the areas still get their rows, on "Ninguna".
    if (instaladas.isEmpty()) datos_.ReconstruirImpresoras(kNinguna);
    else if (!dao_.InicializarImpresoras()) return false;
    // Reads the rows back from the database, so the grid shows what was just assigned; edits still
    // unsaved in the grid are lost here, as the question warned.
    CargarImpresorasArea();
    return true;
}

// ---------------------------------------------------------------- happy hour and agreements

void LogicaConfiguracion::ClickHoraFeliz() {
    // Turning it off changes the flag alone: the hours, the discount and the detail stay in their
    // members, and nothing is written here.
    if (HoraFeliz) {
        HoraFeliz = false;
        return;
    }
    // Turning it on keeps it on, on a fresh database too; a stored window fills the boxes.
    CargarHoraFeliz();
    // Set outside CargarHoraFeliz because that method returns early while the stored happy hour is
    // disabled, and the switch has to go on in that case as well.
    HoraFeliz = true;
}

void LogicaConfiguracion::CargarHoraFeliz() {
    // With the stored happy hour disabled the boxes keep their present contents; they are not
    // emptied.
    if (!datos_.HoraFelizHabilitada()) return;
    const QString rango = dao_.ObtenerVariable(QStringLiteral("Hora Feliz Rango"));
    // The range is cut by position, not by a separator: characters 0 and 1 are the start hour, 10
    // and 11 the end hour. A text laid out like "18:00:00--22:00:00" gives "18" and "22". One of
    // ten characters or fewer leaves HoraHasta empty, and an empty range leaves both boxes alone.
    if (!rango.isEmpty()) {
        HoraDesde = rango.left(2);
        HoraHasta = rango.left(12).mid(10, 2);
    }
    HoraFelizDescuento = PorcentajeMostrado(dao_.ObtenerVariable(QStringLiteral("Hora Feliz Descuento")));
    DetalleHoraFeliz = dao_.ObtenerVariable(QStringLiteral("Hora Feliz Aplica A"));
}

// Returns the message to show, or an empty text when the input will do. It looks at the characters
// and not at the range: "18" passes, "8:30" fails at the colon, "-1" fails at the sign, and an
// empty text passes because the loop has nothing to test.
QString LogicaConfiguracion::ProblemaHoraFeliz(const QString& tecleado) {
    for (QChar ch : tecleado)
        if (!ch.isDigit()) return QStringLiteral("Por favor ingrese solamente numeros ");
    return {};
}

// Sets the discount of one day's row. The index goes straight into horarioHoraFeliz, so the caller
// must pass an existing row. A text that is no number is ignored and the row keeps its previous
// discount.
void LogicaConfiguracion::PonerDescuentoHoraFeliz(int dia, const QString& texto) {
    double d = 0;
    if (!Numero(texto, &d)) return;
    // The limit itself is refused: 89 is kept, while 90 brings the warning and puts the row back
    // to "00", the text a fresh happy hour carries.
    if (d >= 90) {
        MsgCaja(QStringLiteral("No es posible aplicar un descuento superiror o igual a 90%"), IconoMensaje::Advertencia,
                BotonesMensaje::Aceptar, Titulo());
        horarioHoraFeliz[dia].Descuento = QStringLiteral("00");
        return;
    }
    // The text is kept as typed, not as the number parsed above.
    horarioHoraFeliz[dia].Descuento = texto;
}

void LogicaConfiguracion::CargarNombresDtoConvenio() {
    convenios.clear();
    const QStringList nombres = dao_.getDtoConvenioNombres(false);
    // A list whose first name is empty counts as having no agreements, so the combo does not get a
    // blank entry.
    if (!nombres.isEmpty() && !nombres.first().isEmpty())
        for (const QString& n : nombres) convenios << n.trimmed();
}

// Fills the seven day rows and the category ticks from one stored agreement. The days live under
// the key "DtoCD " plus the name, with the day number 1 to 7 as second key; day w belongs to row w
// - 1. GuardarDtoConvenio writes the same layout, so the two must change together.
void LogicaConfiguracion::CargarDtoConvenio(const QString& nombre) {
    const QString n = nombre.trimmed();
    const QString clave = QStringLiteral("DtoCD ") + n;
    for (int w = 1; w <= 7; ++w) {
        FilaHorario& f = horarioConvenio[w - 1];
        const double pct = dao_.getVr2(clave, QString::number(w));
        if (pct > 0) {
            // The hours share one value, joined by "**": "08**12" gives "08" and "12". value()
            // returns an empty text for a part that is missing, where indexing the list would go
            // out of range.
            const QStringList partes = dao_.getValor(clave, QString::number(w)).split(QStringLiteral("**"));
            f.Desde = partes.value(0);
            f.Hasta = partes.value(1);
            f.Descuento = TextoRegional(pct);
        } else {
            // A day without a positive percentage shows 0 in its three boxes. GuardarDtoConvenio
            // skips such a row, so loading and saving an agreement does not create that day.
            f.Desde = f.Hasta = f.Descuento = kCero;
        }
    }
    QStringList marcadas = dao_.getCategoriasDtoConvenio(n);
    // Assigns both true and false, so ticks left from the agreement shown before do not carry over
    // to this one. The category must match the stored text exactly, case included.
    for (FilaCategoria& c : categoriasConvenio) c.Aplica = marcadas.contains(c.Categoria);
}

// Saves what the day and category grids show under the given name. The name is an in-out
// parameter: the caller gets it back trimmed and in capitals. The rows are gathered first and
// written at the end, so the false return for a discount of 100 or more leaves the stored
// agreement untouched.
bool LogicaConfiguracion::GuardarDtoConvenio(QString& nombre) {
    // Gives the name one spelling before it becomes part of the keys: " vip " and "VIP" are the
    // same agreement.
    nombre = nombre.trimmed().toUpper();
    std::vector<DAO_XX0100::Fila> filas;
    for (int w = 1; w <= 7; ++w) {
        const FilaHorario& f = horarioConvenio[w - 1];
        double pct = 0;
        // A box that holds no number is treated like a zero: the day gets no row.
        if (!Numero(f.Descuento, &pct) || pct <= 0) continue;
        if (pct >= 100) {
            MsgCaja(QStringLiteral("El valor del descuento no puede ser superior al valor de la venta"), IconoMensaje::Error,
                    BotonesMensaje::Aceptar, Titulo());
            return false;
        }
        // The percentage is stored as a whole number, rounded to the nearest: 12.5 becomes 13.
        filas.push_back({QStringLiteral("DtoCD ") + nombre, QString::number(w), f.Desde + QStringLiteral("**") + f.Hasta,
                         static_cast<int>(std::lround(pct))});
    }
    for (const FilaCategoria& c : categoriasConvenio)
        if (c.Aplica) filas.push_back({QStringLiteral("DtoCC ") + nombre, c.Categoria, kAplica, 0});
    // Works on a copy, so the name returned to the caller stays as normalised above whatever the
    // delete does with its argument.
    QString borrar = nombre;
    // The delete and the new rows travel in one call. Days set to zero and categories without a
    // tick have no row in the new list, so they depend on this delete to disappear from the stored
    // agreement.
    dao_.ReescribirFamilia([&borrar](DAO_XX0100& d) { d.EliminarDtoConvenio(borrar); }, filas);
    CargarNombresDtoConvenio();
    return true;
}

void LogicaConfiguracion::EliminarDtoConvenio(const QString& nombre) {
    QString n = nombre.trimmed();
    // Stops before the delete, which would otherwise be asked for with an empty name.
    if (n.isEmpty()) return;
    // The same rewrite as a save, with no rows to put back.
    dao_.ReescribirFamilia([&n](DAO_XX0100& d) { d.EliminarDtoConvenio(n); }, {});
    CargarNombresDtoConvenio();
}

// The agreement is created from the days and categories now on screen; the prompt supplies just
// the name. Cancelling, or a name of blanks, returns false with nothing saved.
bool LogicaConfiguracion::AgregarConvenio() {
    const auto nombre = ModuleMsg::MsgEntrada(QStringLiteral("Nombre del Convenio"), Titulo());
    if (!nombre || nombre->trimmed().isEmpty()) return false;
    QString n = *nombre;
    return GuardarDtoConvenio(n);
}

bool LogicaConfiguracion::ModificarConvenio(const QString& seleccionado) {
    QString n = seleccionado.trimmed();
    if (n.isEmpty()) return false;
    // GuardarDtoConvenio has already told the user why it refused, so this returns without a
    // second message.
    if (!GuardarDtoConvenio(n)) return false;
    MsgCaja(QStringLiteral("Convenio ") + QStringLiteral("Modificado correctamente"), IconoMensaje::Informacion);
    return true;
}

// ---------------------------------------------------------------- inventories

std::vector<ListaInventario> LogicaConfiguracion::OpcionesInventario() const {
    // The number offered is the slot plus one, and unnamed slots are skipped without renumbering
    // the rest. With names in slots 0 and 2 the options are 1 and 3, followed by 0 for "Ninguno".
    std::vector<ListaInventario> l;
    for (int r = 0; r < kListasInventario; ++r)
        if (!listasInventario[r].isEmpty()) l.push_back({r + 1, listasInventario[r].toUpper()});
    l.push_back({0, kNinguno});
    return l;
}

void LogicaConfiguracion::CargarInsumosInventario() {
    insumos.clear();
    for (const InsumoInventario& i : datos_.InsumosInventario()) {
        FilaInsumo f{i.Nombre, kNinguno, i.Codigo};
        // The stored number is checked before it becomes an index, since 0 means no list and would
        // read slot -1. A number out of range, or one whose list has lost its name, shows
        // "Ninguno".
        if (i.Inventario >= 1 && i.Inventario <= kListasInventario && !listasInventario[i.Inventario - 1].isEmpty())
            f.Lista = listasInventario[i.Inventario - 1].toUpper();
        insumos.push_back(f);
    }
}

void LogicaConfiguracion::ElegirInventarioInsumo(int fila, int numero) {
    if (fila < 0 || fila >= static_cast<int>(insumos.size())) return;
    FilaInsumo& f = insumos[fila];
    // Starts from "Ninguno", so 0 or a number that OpcionesInventario does not offer still leaves
    // a readable text in the row.
    f.Lista = kNinguno;
    for (const ListaInventario& l : OpcionesInventario())
        if (l.Numero == numero) f.Lista = l.Nombre;
    // Passed on at the moment of the choice, with the row's code as key; the row itself is just
    // the display.
    datos_.AsignarInventario(f.Codigo, numero);
}

// ---------------------------------------------------------------- taxes

void LogicaConfiguracion::CargarImpuestos() {
    // Slots beyond the last stored tax keep this "0". The names are not reset here, so a slot
    // without a row keeps the name it had.
    for (QString& t : TasaImpuesto) t = kCero;
    Recordset rs = dao_.lista_Tipos_Impuesto();
    int i = 0;
    // A slot follows the order of the rows read, and the second condition stops at kImpuestos so
    // that extra rows are not written past the arrays.
    if (rs.abierto())
        for (; !rs.Eof() && i < kImpuestos; rs.MoveNext(), ++i) {
            NombreImpuesto[i] = rs.Texto(QStringLiteral("descripcion"));
            TasaImpuesto[i] = rs.Texto(QStringLiteral("Vr"));
        }
    impuestoDesbloqueado = -1;
    // The product rows carry tax names copied from the earlier load, so they are dropped together
    // with the mark; AbrirTablaImpuestos builds them again. A filaMarcada of -1 stands for no row.
    productos.clear();
    filaMarcada = -1;
    clicsMarcada = 0;
}

void LogicaConfiguracion::AbrirTablaImpuestos() {
    productos.clear();
    filaMarcada = -1;
    clicsMarcada = 0;
    // Without the table the grid stays empty, and the product query is not run.
    if (!ConexionBD().TableExists(QStringLiteral("PRODUCTOS"))) return;
    for (const ProductoImpuesto& p : datos_.ProductosImpuesto()) {
        FilaProducto f{p.Producto, p.Precio, p.Categoria, p.Tipo, QStringLiteral("Indeterminado")};
        bool ok = false;
        const int n = p.Tipo.toInt(&ok);
        // A product stores its tax as a number counted from 1: type "2" takes the name in slot 1.
        // Blank, non-numeric or out-of-range types keep "Indeterminado" and their stored Tipo.
        if (ok && n >= 1 && n <= kImpuestos) f.NombreImpuesto = NombreImpuesto[n - 1];
        productos.push_back(f);
    }
}

// The first click on a row marks it, and further clicks on the same row move its tax one step.
// Clicking row 3 sets clicsMarcada to 1; clicking it again calls PasoImpuesto and makes it 2;
// clicking row 5 then starts at 0 and marks row 5.
void LogicaConfiguracion::ClickProducto(int fila) {
    if (fila < 0 || fila >= static_cast<int>(productos.size())) return;
    TablaImpuestosCambiada = true;
    if (!productos[fila].Marcado) {
        clicsMarcada = 0;
        productos[fila].Nuevo = true;
        // Takes the mark off the previous row so that two rows are not marked at once. The bounds
        // test covers -1, the state before the first click.
        if (filaMarcada >= 0 && filaMarcada < static_cast<int>(productos.size())) productos[filaMarcada].Marcado = false;
    }
    if (clicsMarcada != 0) PasoImpuesto(fila);
    else productos[fila].Marcado = true;
    ++clicsMarcada;
    filaMarcada = fila;
}

void LogicaConfiguracion::ClickCambiarImpuesto() {
    if (filaMarcada < 0 || filaMarcada >= static_cast<int>(productos.size())) return;
    // Does what a repeated click on the marked row does, for the row in filaMarcada.
    if (clicsMarcada != 0) PasoImpuesto(filaMarcada);
    else productos[filaMarcada].Marcado = true;
    ++clicsMarcada;
}

void LogicaConfiguracion::DesmarcarProducto() {
    // Removes the mark but keeps filaMarcada and clicsMarcada. The next click on the row finds it
    // unmarked, resets the count and marks it again without moving its tax.
    if (filaMarcada >= 0 && filaMarcada < static_cast<int>(productos.size())) productos[filaMarcada].Marcado = false;
}

// Moves a product to the next named tax and wraps to the first. With the names "A", "B",
// "Ninguno", a product on "A" goes to "B" with type 2; one on "B" reaches "Ninguno" at k = 2 and
// returns to "A" with type 1. A product on "Indeterminado" matches no name and also lands on the
// first.
void LogicaConfiguracion::PasoImpuesto(int fila) {
    FilaProducto& p = productos[fila];
    for (int k = 1; k <= kImpuestos; ++k) {
        // The end test must come first: at k equal to kImpuestos the name lookup would read past
        // the array.
        if (k == kImpuestos || NombreImpuesto[k] == kNinguno) {
            p.NombreImpuesto = NombreImpuesto[0];
            p.Tipo = kUno;
            return;
        }
        if (p.NombreImpuesto == NombreImpuesto[k - 1]) {
            p.NombreImpuesto = NombreImpuesto[k];
            p.Tipo = QString::number(k + 1);
            return;
        }
    }
}

// ---------------------------------------------------------------- payment means

void LogicaConfiguracion::CargarMediosPago() {
    accesos = QStringList{QStringLiteral("CLIENTE")};
    // A member without a labour offers no access, and hides no one else's.
    for (const QString& labor : Dao_Pw().getLabores())
        if (!labor.isEmpty()) accesos << labor;
    mediosPago.clear();
    // Forgets removals that were pending in the grid, so a later save does not delete means that
    // this load has just brought back.
    mediosEliminados.clear();
    const std::vector<RegMedioPago> medios = dao_.getMediosPago(false);
    // A first record without a description is taken as no payment means stored.
    if (medios.empty() || medios.front().Descripcion.isEmpty()) return;
    for (const RegMedioPago& m : medios) {
        FilaMedioPago f;
        f.Vr = m.Vr;
        f.Nombre = m.Descripcion;
        f.Usuarios = m.Usuario;
        f.Descuento = TextoRegional(m.Vr2);
        f.Acceso = m.Acceso;
        f.Imagen = m.Imagen;
        // The record as loaded. GuardarMediosPago compares the name and the image with it and
        // takes from it the fields the grid does not show, and MotivoNoQuitar reads its Nombre.
        f.registro = m;
        double vr = -1;
        // Number zero marks the permanent means. The result of Numero has to be tested too,
        // because it writes 0 for a text it cannot read: a blank Vr would otherwise pass as
        // permanent.
        f.Estado = (Numero(m.Vr, &vr) && vr == 0) ? QStringLiteral("Permanente")
                                                   : (m.Visible ? QStringLiteral("Activo") : QStringLiteral("Inactivo"));
        mediosPago.push_back(f);
    }
}

void LogicaConfiguracion::ClickEstadoMedio(int fila) {
    // at() throws std::out_of_range for a row that does not exist, so the caller must pass a valid
    // one.
    QString& e = mediosPago.at(fila).Estado;
    e = e == QStringLiteral("Activo") ? QStringLiteral("Inactivo") : QStringLiteral("Activo");
}

void LogicaConfiguracion::ClickAccesoMedio(int fila) {
    QString& a = mediosPago.at(fila).Acceso;
    a = a == QStringLiteral("X") ? QString() : QStringLiteral("X");
}

// Accepts 0 up to but not including 100, and takes a blank box as "0". On a refusal it shows the
// message and returns false with the row unchanged. The text is stored as typed and turned into a
// number at the save.
bool LogicaConfiguracion::PonerDescuentoMedio(int fila, const QString& texto) {
    double d = 0;
    if (!texto.trimmed().isEmpty() && (!Numero(texto, &d) || d >= 100 || d < 0)) {
        MsgCaja(QStringLiteral("El valor del descuento no puede ser superior al valor de la venta"), IconoMensaje::Error,
                BotonesMensaje::Aceptar, Titulo());
        return false;
    }
    mediosPago.at(fila).Descuento = texto.trimmed().isEmpty() ? kCero : texto;
    return true;
}

// A row can be named while it still reads exactly "Ninguno". Once PonerNombreMedio has given it
// another name, it is no longer editable here.
bool LogicaConfiguracion::NombreMedioEditable(int fila) const { return mediosPago.at(fila).Nombre == kNinguno; }

void LogicaConfiguracion::PonerNombreMedio(int fila, const QString& texto) {
    if (NombreMedioEditable(fila)) mediosPago.at(fila).Nombre = texto;
}

QString LogicaConfiguracion::TextoUsuarios(const QStringList& seleccionados) {
    // Each entry goes in front of the ones before it, as the order screens have always read it.
    QString texto;
    // Choosing "Caja" and then "Mesero" gives "Mesero, Caja, ": the order is reversed and a
    // separator is left at the end.
    for (const QString& s : seleccionados) texto = s + QStringLiteral(", ") + texto;
    return texto;
}

// Because of that closing separator, "Mesero, Caja, " splits into three parts, the last one empty.
// An empty text gives one empty part.
QStringList LogicaConfiguracion::PartesUsuarios(const QString& texto) { return texto.split(QStringLiteral(", ")); }

bool LogicaConfiguracion::AgregarMedio() {
    if (!DerechosPantalla::Exigir({"Modificar Configuracion"})) return false;
    const std::optional<QString> entrada = ModuleMsg::MsgEntrada(QStringLiteral("Nombre del nuevo medio de pago"), Titulo());
    if (!entrada) return false;
    // Trims the ends and reduces inner runs of blanks to one, so "Bono   Regalo" and "Bono Regalo"
    // are seen as the same name below.
    const QString nombre = entrada->simplified();
    QString problema;
    // The chain keeps the first problem found. "Ninguno" is refused in any case because
    // NombreMedioEditable reads that name as a row still to be named.
    if (nombre.isEmpty() || nombre.compare(kNinguno, Qt::CaseInsensitive) == 0)
        problema = QStringLiteral("Escriba el nombre del medio de pago.");
    else if (nombre.size() > kLargoNombreMedio)
        problema = QStringLiteral("El nombre del medio de pago no puede tener más de %1 letras.").arg(kLargoNombreMedio);
    else if (std::any_of(mediosPago.begin(), mediosPago.end(),
                         [&](const FilaMedioPago& m) { return m.Nombre.trimmed().compare(nombre, Qt::CaseInsensitive) == 0; }))
        problema = QStringLiteral("Ya existe un medio de pago llamado \"%1\".").arg(nombre);
    if (!problema.isEmpty()) {
        MsgCaja(problema, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return false;
    }
    FilaMedioPago f;
    f.Nombre = nombre;
    f.Descuento = kCero;
    f.Estado = QStringLiteral("Activo");
    // Tells GuardarMediosPago to insert the row, and MotivoNoQuitar to let it go without asking
    // the database.
    f.Nuevo = true;
    // The number is given at the save, after the highest one stored then.
    mediosPago.push_back(f);
    return true;
}

// Returns why a payment means must stay, or an empty text when it can go. A row added in this
// session is free to go. A stored one must be a "Medios de Pago Tarjeta" record, have a number
// other than zero and have no use recorded under its name.
QString LogicaConfiguracion::MotivoNoQuitar(const FilaMedioPago& medio) {
    double vr = -1;
    if (!medio.Nuevo && (medio.registro.Nombre.compare(QStringLiteral("Medios de Pago Tarjeta"), Qt::CaseInsensitive) != 0 ||
                         (Numero(medio.Vr, &vr) && vr == 0)))
        return QStringLiteral("El medio de pago \"%1\" es permanente: no se puede eliminar.").arg(medio.Nombre);
    if (!medio.Nuevo && datos_.MedioPagoEnUso(medio.Nombre))
        return QStringLiteral("No se puede eliminar el medio de pago \"%1\": ya hay pagos o facturas registrados con él. "
                              "Puede dejarlo Inactivo para que no se ofrezca.")
            .arg(medio.Nombre);
    return {};
}

bool LogicaConfiguracion::QuitarMedio(int fila) {
    if (!DerechosPantalla::Exigir({"Modificar Configuracion"})) return false;
    if (fila < 0 || fila >= static_cast<int>(mediosPago.size())) {
        MsgCaja(QStringLiteral("Toque primero el medio de pago que desea eliminar."), IconoMensaje::Advertencia,
                BotonesMensaje::Aceptar, Titulo());
        return false;
    }
    const FilaMedioPago medio = mediosPago[static_cast<std::size_t>(fila)];
    const QString motivo = MotivoNoQuitar(medio);
    if (!motivo.isEmpty()) {
        MsgCaja(motivo, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return false;
    }
    if (MsgCaja(QStringLiteral("¿Eliminar el medio de pago \"%1\"?").arg(medio.Nombre), IconoMensaje::Pregunta,
                BotonesMensaje::SiNo, Titulo()) != RespuestaMensaje::Si)
        return false;
    // A row that was not saved yet has nothing stored to delete. A stored one waits in
    // mediosEliminados until GuardarMediosPago, so reloading the grid before then undoes the
    // removal.
    if (!medio.Nuevo) mediosEliminados.push_back(medio);
    mediosPago.erase(mediosPago.begin() + fila);
    return true;
}

void LogicaConfiguracion::GuardarMediosPago() {
    // Removals go first. AgregarMedio checks for repeated names against the grid alone, so a name
    // removed and added again in one session needs its old record gone before the new one is
    // inserted.
    for (const FilaMedioPago& f : mediosEliminados) datos_.EliminarMedioPago(f.Vr);
    // The first means (the permanent one) is not edited here.
    for (std::size_t i = 1; i < mediosPago.size(); ++i) {
        FilaMedioPago& f = mediosPago[i];
        if (f.Nuevo) {
            // The insert returns the number that the record and the image below are saved under.
            // Clearing Nuevo keeps a second save from inserting the same means again.
            f.Vr = datos_.AgregarMedioPago(f.Nombre);
            f.Nuevo = false;
        } else if (f.Nombre.trimmed().compare(f.registro.Descripcion.trimmed(), Qt::CaseInsensitive) != 0) {
            datos_.NombrarMedioPago(f.Nombre);
        }
        // Starts from the loaded record so that fields the grid does not show keep their stored
        // values.
        RegMedioPago r = f.registro;
        r.Vr = f.Vr;
        double d = 0;
        // A discount that cannot be read is saved as 0, the value Numero leaves on failure.
        Numero(f.Descuento, &d);
        r.Vr2 = static_cast<float>(d);
        r.Nombre = QStringLiteral("Medios de Pago Tarjeta");
        r.Descripcion = f.Nombre;
        r.Acceso = f.Acceso;
        r.Usuario = f.Usuarios;
        r.Visible = f.Estado == QStringLiteral("Activo");
        r.Imagen = f.Imagen;
        dao_.getMedioPagoTarjeta(r);
        // The image is written when it differs from the loaded one. An image taken away becomes an
        // empty byte array, since BytesImagen returns one for a null image.
        if (f.Imagen != f.registro.Imagen) datos_.GuardarImagenMedio(r.Vr, BytesImagen(f.Imagen));
    }
}

// ---------------------------------------------------------------- remote connection

bool LogicaConfiguracion::RegistrarSucursal() {
    DAO_Terceros terceros;
    const RegTercero negocio = terceros.getIdPorDocumento(TextoDe("TextNumeroIdentificacion"));
    if (TextoDe("TextSyA").isEmpty() || TextoDe("TextNombreSucursal").isEmpty()) {
        MsgCaja(QStringLiteral("Datos para registro incompletos"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        return false;
    }
    // Builds the branch record afresh from the boxes for the name check, the insert and the
    // update, so the three work with the same fields. The code is the first five characters of
    // TextSyA: "ABCDEFG" gives "ABCDE".
    const auto llenar = [this] {
        RegSucursal s;
        s.IdTercero = 0;
        s.IdSyA = TextoDe("TextSyA");
        s.Nombre = TextoDe("TextNombreSucursal");
        s.Tercero = TextoDe("TextNumeroIdentificacion");
        s.Direccion = TextoDe("TextDireccion");
        s.Telefono = TextoDe("TextTelefono1");
        s.Codigo = TextoDe("TextSyA").left(5);
        s.IdCliente = Estado().CodigoCliente;
        return s;
    };
    if (terceros.getSucursalPorNombre(llenar())) {
        MsgCaja(QStringLiteral("El nombre de la agencia ya esta registrado"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                Titulo());
        return false;
    }
    const RegSucursal existente = terceros.getSucursal(TextoDe("TextSyA"), TextoDe("TextNumeroIdentificacion"));
    // An empty name in the record returned is taken as no such branch, which chooses between
    // registering it and asking to overwrite it.
    if (existente.Nombre.isEmpty()) {
        // An empty result counts as a failed registration: the method returns false without the
        // success message.
        if (terceros.registrarSucursal(negocio, llenar()).isEmpty()) return false;
    } else {
        if (MsgCaja(QStringLiteral("la sucursal que va registrar ya existe, desea sobreescribirla?"), IconoMensaje::Ninguno,
                    BotonesMensaje::SiNo, Titulo()) != RespuestaMensaje::Si)
            return false;
        terceros.modificarSucursal(llenar());
    }
    MsgCaja(QStringLiteral("Informacion cargada correctamente"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, Titulo());
    return true;
}

void LogicaConfiguracion::SincronizarSucursales() {
    DAO_Comunicaciones().setSolicitud(13, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
}

void LogicaConfiguracion::SubirListaProductos() {
    // The inner block ends the life of tx before the message box opens, so the transaction is not
    // held while the user reads it.
    auto& c = ConexionBD();
    {
        // The requests and the rows go together, or the server would empty its lists for nothing.
        auto tx = c.Transaccion();
        DAO_Comunicaciones outbox;
        for (int tabla : {1, 2, 3}) outbox.setSolicitud(tabla, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
        outbox.setListaInusmos();
        outbox.setListaProductos();
        outbox.setListaRzs();
        // Reached when the calls above return without throwing; an exception skips both this and
        // the success message.
        tx.confirmar();
    }
    MsgCaja(QStringLiteral("Datos Subidos Correctamente"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, Titulo());
}

void LogicaConfiguracion::ConexionExitosa() {
    MsgCaja(QStringLiteral("Conexion Exitosa"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, Titulo());
}

// The error's number and text are left unnamed because the user gets the same message whatever
// they are.
void LogicaConfiguracion::ErrorConexion(int, const QString&) {
    MsgCaja(QStringLiteral("no se puede conextar al servidor"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
}
