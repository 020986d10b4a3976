// Families of configuration rows read as lists: payment means, printers per area, taxes,
// units, inventory lists, courtesies, happy hour, agreements and blocked categories.
// A family is the rows whose NOMBRE begins with a prefix, in any letter case.
#include "DAO_XX0100.h"
#include "ConexionEstacion.h"
#include "FechaDeTrabajo.h"
#include "RegistrosConfiguracion.h"
#include "ModuleRecordSet.h"
#include "ModuleUtilidades.h"
#include "NumerosTexto.h"
#include "SesionUsuarioBase.h"
#include "TablaCruzada.h"
#include "clsConnAdmin.h"

#include "platform/ErrorBD.h"
#include "platform/Impresoras.h"
#include "MediosPago.h"

#include <algorithm>
#include <limits>
#include <QStringList>
#include <vector>

using plataforma::ErrorBD;
using plataforma::Recordset;

namespace {

// As a prefix this also takes in longer names such as "Medios de Pago Tarjeta", so card rows are
// listed together with the other means.
const QString kMediosPago = QStringLiteral("Medios de Pago");
const QString kImprime = QStringLiteral("IMPRIME");
const QString kImpuesto = QStringLiteral("Impuesto");
const QString kInventario = QStringLiteral("Inventario");
const QString kCortesia = QStringLiteral("Cortesia");
// Names the weekday rows, whose last character is the day digit, from 1 for Sunday to 7 for
// Saturday.
const QString kHoraFelizDia = QStringLiteral("Hora Feliz Dia");
const QString kHFC = QStringLiteral("HFC");
const QString kBLQ = QStringLiteral("BLQ");
// The trailing space belongs to the prefix: it makes six characters, which is why the agreement's
// name is cut from position 7.
const QString kDtoCD = QStringLiteral("DtoCD ");
const QString kDtoCC = QStringLiteral("DtoCC ");

// "NOMBRE begins with ?" in any letter case; the length is the prefix's, from code.
QString DeFamilia(const QString& prefijo) {
    // Builds only the condition; the caller must bind the same prefix to its "?", once for each
    // use. "IMPRIME" gives substr(UPPER(NOMBRE), 1, 7) = UPPER(?). Being a plain comparison and
    // not a LIKE, it gives no special meaning to % or _ in a prefix.
    return QStringLiteral("substr(UPPER(NOMBRE), 1, %1) = UPPER(?)").arg(prefijo.size());
}

// Guarantees at least one element, so callers may take the first without checking. A size of 1
// therefore does not prove that a row exists.
QStringList ListaOVacia(QStringList l) {
    if (l.isEmpty()) l << QString();
    return l;
}

// Reads one column to the end and closes the recordset, also when it is empty, so a caller must
// treat what it passed as used up.
QStringList Columna(Recordset rs, const QString& campo) {
    QStringList l;
    if (!ModuleRecordSet::RecordSetVacio(rs))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) l << rs.Texto(campo);
    ModuleRecordSet::CerrarRecordSet(rs);
    return l;
}

// Sort key of a family member numbered by text: numbers in order, anything else after them.
double ClaveNumerica(const QString& texto) {
    // Infinity sorts after any finite number, and unreadable texts tie with each other, so a
    // stable sort leaves them in the query's order.
    double d = 0;
    return NumerosTexto::LeerNumero(texto, &d) ? d : std::numeric_limits<double>::infinity();
}

// Rows of a recordset reordered by a key computed from each row (stable, so ties keep the
// query's order), returned as a read-only recordset.
Recordset Reordenada(Recordset rs, const std::function<double(const Recordset&)>& clave, const QStringList& columnas) {
    // The key travels with its copied row, so it is computed once per row and not at each
    // comparison.
    struct Par { double k; plataforma::Fila f; };
    std::vector<Par> pares;
    if (!ModuleRecordSet::RecordSetVacio(rs))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            plataforma::Fila f;
            // Only the listed columns survive, in the order given; the key may still use others,
            // since it is computed from the source row.
            for (const QString& c : columnas) f.push_back(rs.Campo(c));
            // The key must be taken before MoveNext, while the cursor is still on the row just
            // copied.
            pares.push_back({clave(rs), std::move(f)});
        }
    std::stable_sort(pares.begin(), pares.end(), [](const Par& a, const Par& b) { return a.k < b.k; });
    plataforma::ResultadoConsulta r;
    r.columnas = columnas;
    for (auto& p : pares) r.filas.push_back(std::move(p.f));
    return Recordset(nullptr, std::move(r), {}, {});
}

// Weekday digit of a date, Sunday = 1 up to Saturday = 7.
int DiaSemana(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

// An hour of a blocked range in business-day hours: 0..4 become 24..28.
QString HoraNegocio(const QString& texto, bool* ok) {
    // toInt returns 0 for a text that is no number, which would pass for midnight; this flag tells
    // the two apart.
    bool esNumero = false;
    const int h = texto.trimmed().toInt(&esNumero);
    *ok = esNumero && h >= 0 && h <= 28;
    if (!*ok) return {};
    // Keeps a range that crosses midnight in rising order: "22" to "2" becomes 22 to 26. 4 becomes
    // 28, 5 stays 5, and hours already written as 24 to 28 are unchanged.
    return QString::number(h <= 4 ? h + 24 : h);
}

// A null stays an empty text rather than a zero. Fifteen significant digits hide binary rounding,
// so 0.1 + 0.2 shows as "0,3"; from 1e15 upwards the 'g' format switches to exponents.
QString TextoNumeroRegional(const QVariant& v) {
    if (v.isNull()) return {};
    return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
}

} // namespace

// ---- Payment means ----

std::vector<RegMedioPago> DAO_XX0100::getMediosPago(bool soloUsuario) {
    // Builds the query in steps, with the values in a parallel list: each "?" added to the text
    // needs its value appended in the same order.
    QString sql = QStringLiteral("SELECT * FROM XX0100 WHERE ") + DeFamilia(kMediosPago);
    QVariantList valores{kMediosPago};
    if (soloUsuario) {
        sql += QStringLiteral(" AND VISIBLE <> 0");
        // Without this function active, the courtesy means is left out of the user's list. The
        // full list, with soloUsuario false, shows it regardless.
        if (!SesionUsuario().FuncionActiva(QStringLiteral("Registrar Cortesias"))) {
            sql += QStringLiteral(" AND UPPER(DESCRIPCION) <> UPPER(?)");
            valores << medios::kCortesia;
        }
    }
    // Fixes the order among means with equal or unreadable VR, because the sort further down is
    // stable.
    sql += QStringLiteral(" ORDER BY ID");
    Recordset rs = ConexionBD().QueryLista(sql, valores);

    // Ordered by the number in VR here rather than in SQL: a VR that is not a number must
    // not stop the login, so it simply goes last.
    std::vector<std::pair<double, RegMedioPago>> medios;
    if (!ModuleRecordSet::RecordSetVacio(rs))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            RegMedioPago m;
            m.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
            m.Descripcion = rs.Texto(QStringLiteral("DESCRIPCION"));
            m.Visible = rs.SiNo(QStringLiteral("VISIBLE"));
            m.Vr = rs.Texto(QStringLiteral("VR"));
            m.Vr2 = rs.Real(QStringLiteral("Vr2"));
            m.Usuario = rs.Texto(QStringLiteral("Usuario"));
            m.Acceso = rs.Texto(QStringLiteral("acceso"));
            ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), m.Imagen);
            // The key is computed while m is still whole: std::move is only a cast, and the
            // contents move when the pair is built, after both arguments have been evaluated.
            medios.emplace_back(ClaveNumerica(m.Vr), std::move(m));
        }
    ModuleRecordSet::CerrarRecordSet(rs);
    // Numeric order: VR values "10", "2" and "x" come out as 2, 10, x. Only the key is compared,
    // so the record type needs no ordering of its own.
    std::stable_sort(medios.begin(), medios.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<RegMedioPago> r;
    for (auto& m : medios) r.push_back(std::move(m.second));
    if (r.empty()) r.emplace_back();  // callers expect one (empty) means at least
    return r;
}

// Writes one card means back to its row. VR is the key and is not changed, and the image is not
// saved here. If several rows share the VR, only the one with the lowest ID is updated; if none
// has it, MIN gives null, the condition matches nothing and no row changes.
void DAO_XX0100::getMedioPagoTarjeta(const RegMedioPago& medio) {
    ConexionBD().Ejecutar(
        QStringLiteral("UPDATE XX0100 SET DESCRIPCION = ?, Vr2 = ?, Usuario = ?, VISIBLE = ?, acceso = ? "
                       "WHERE ID = (SELECT MIN(ID) FROM XX0100 WHERE NOMBRE = ? AND VR = ?)"),
        medio.Descripcion, medio.Vr2, medio.Usuario, medio.Visible, medio.Acceso,
        QStringLiteral("Medios de Pago Tarjeta"), medio.Vr);
}

// ---- Printers per preparation area ----

Recordset DAO_XX0100::RsListaImpresoras() {
    // SQL positions start at 1, so 9 skips the eight characters of "IMPRIME " and "IMPRIME COCINA"
    // gives "COCINA". The recordset is handed over open.
    return ConexionBD().Query(QStringLiteral("SELECT substr(NOMBRE, 9) AS NEGOCIO, DESCRIPCION, VR FROM XX0100 WHERE ") +
                                  DeFamilia(kImprime) + QStringLiteral(" ORDER BY ID"),
                              kImprime);
}

bool DAO_XX0100::listaImpresorasVacia() {
    // One row is enough to answer, hence the limit.
    Recordset rs = ConexionBD().Query(QStringLiteral("SELECT ID FROM XX0100 WHERE ") + DeFamilia(kImprime) +
                                          QStringLiteral(" LIMIT 1"),
                                      kImprime);
    const bool vacia = ModuleRecordSet::RecordSetVacio(rs);
    ModuleRecordSet::CerrarRecordSet(rs);
    return vacia;
}

// Replaces the whole printer family with one row per product area, all on the first installed
// printer. It returns false before touching any row when there is no printer or no product table;
// on success, assignments made by hand are gone.
bool DAO_XX0100::InicializarImpresoras() {
    const QStringList impresoras = plataforma::ImpresorasInstaladas();
    if (impresoras.isEmpty()) return false;
    auto& c = ConexionBD();
    // The areas come from the catalogue's products; without that table there is nothing to set up.
    if (!c.TableExists(QStringLiteral("PRODUCTOS"))) return false;
    const QString primera = impresoras.first();
    // Areas of two characters or fewer, and null ones, are skipped; grouping gives each area once.
    // With no area left, the family ends up empty and the result is still true.
    const QStringList areas = Columna(
        c.Query(QStringLiteral("SELECT NEGOCIO FROM PRODUCTOS WHERE length(NEGOCIO) > 2 GROUP BY NEGOCIO ORDER BY NEGOCIO")),
        QStringLiteral("NEGOCIO"));
    // The delete and the inserts are confirmed together, so a failure halfway does not leave some
    // areas without a printer.
    auto tx = c.Transaccion();
    c.Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE ") + DeFamilia(kImprime), kImprime);
    // The space after IMPRIME is needed: RsListaImpresoras cuts the area from the ninth character.
    for (const QString& area : areas)
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"), QStringLiteral("IMPRIME ") + area,
                   primera, primera);
    tx.confirmar();
    return true;
}

// ---- Taxes ----

Recordset DAO_XX0100::lista_Tipos_Impuesto() {
    // Sorted by name as text, so "Impuesto 10" comes before "Impuesto 2".
    return ConexionBD().Query(QStringLiteral("SELECT Nombre, descripcion, Vr FROM XX0100 WHERE ") + DeFamilia(kImpuesto) +
                                  QStringLiteral(" ORDER BY Nombre"),
                              kImpuesto);
}

// ---- Units and measures ----

QStringList DAO_XX0100::lista_unidades() {
    // Matches the full name rather than a prefix: all units share it, and each row's DESCRIPCION
    // is the unit. Without rows the list holds one empty text.
    return ListaOVacia(Columna(ConexionBD().Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = ? "
                                                                 "ORDER BY ID"),
                                                  QStringLiteral("Medida Insumos Recetas")),
                               QStringLiteral("DESCRIPCION")));
}

bool DAO_XX0100::registrar_unidad(const QString& Nombre, double cantidad, const QString& unidad) {
    // Checked before the transaction opens, so without a catalogue nothing is written.
    ListasCatalogo* catalogo = ListasDelCatalogo();
    if (!catalogo) return false;
    auto& c = ConexionBD();
    // The unit offered to recipes is no use without its conversion: both rows or none.
    auto tx = c.Transaccion();
    c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"),
               QStringLiteral("Medida Insumos Recetas"), Nombre.toUpper(), QStringLiteral("MiR"));
    // Returning without confirmar also drops the row inserted just above. Both names are stored in
    // capitals, whatever the caller typed.
    if (!catalogo->registrar_conversion(Nombre.toUpper(), cantidad, unidad.toUpper())) return false;
    tx.confirmar();
    return true;
}

// The filter is a measure and the result its units, each once and in order. An empty filter lists
// all units in CONVERSION; no match gives one empty text.
QStringList DAO_XX0100::ListaMedidaInsumosReceta(const QString& filtroMedida) {
    Recordset rs = filtroMedida.isEmpty()
                       ? ConexionBD().Query(QStringLiteral("SELECT UNIDAD FROM CONVERSION GROUP BY UNIDAD ORDER BY UNIDAD"))
                       : ConexionBD().Query(QStringLiteral("SELECT UNIDAD FROM CONVERSION WHERE UPPER(MEDIDA) = UPPER(?) "
                                                           "GROUP BY UNIDAD ORDER BY UNIDAD"),
                                            filtroMedida);
    return ListaOVacia(Columna(rs, QStringLiteral("UNIDAD")));
}

// Returns two different shapes. With a unit, it gives that unit's plain MEDIDA and CANTIDAD rows
// and ignores tipo; without one, it gives a crossed table with a row per unit and a column per
// measure.
Recordset DAO_XX0100::TablaMedidas(const QString& tipo, const QString& unidad) {
    auto& c = ConexionBD();
    if (!unidad.isEmpty())
        return c.Query(QStringLiteral("SELECT MEDIDA, CANTIDAD FROM CONVERSION WHERE UPPER(UNIDAD) = UPPER(?)"), unidad);
    // Unit by measure: the summed quantity as text; one kind of measure shows 0 in empty cells.
    Recordset filas = tipo.isEmpty()
                          ? c.Query(QStringLiteral("SELECT UNIDAD, MEDIDA, SUM(CANTIDAD) AS CANTIDAD FROM CONVERSION "
                                                   "GROUP BY UNIDAD, MEDIDA ORDER BY UNIDAD"))
                          : c.Query(QStringLiteral("SELECT UNIDAD, MEDIDA, SUM(CANTIDAD) AS CANTIDAD FROM CONVERSION "
                                                   "WHERE UPPER(TIPO) = UPPER(?) GROUP BY UNIDAD, MEDIDA ORDER BY UNIDAD"),
                                    tipo);
    const QVariant vacio = tipo.isEmpty() ? QVariant() : QVariant(0);
    // The formatter turns the sums into text with a decimal comma, 1.5 into "1,5", so the crossed
    // table is for display and not for further arithmetic.
    return ModuleRecordSet::TablaCruzada(filas, QStringLiteral("UNIDAD"), QStringLiteral("MEDIDA"),
                                         QStringLiteral("CANTIDAD"), QStringLiteral("CONVENRSION"), vacio,
                                         [](const QVariant& v) { return QVariant(TextoNumeroRegional(v)); });
}

// ---- Inventory lists ----

Recordset DAO_XX0100::getListaCategoriaInventarioRs() {
    // NOMBRE is fetched only to compute the sort key; the result keeps Descripcion alone. Sorting
    // by number puts list 2 before list 10, which text order would reverse.
    Recordset rs = ConexionBD().Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION AS Descripcion FROM XX0100 WHERE ") +
                                          DeFamilia(kInventario) + QStringLiteral(" ORDER BY ID"),
                                      kInventario);
    // Ordered by the list number after "Inventario"; a number that does not read goes last.
    return Reordenada(
        rs, [](const Recordset& r) { return ClaveNumerica(r.Texto(QStringLiteral("NOMBRE")).mid(kInventario.size())); },
        {QStringLiteral("Descripcion")});
}

// Unlike the lists that pass through ListaOVacia, this one is really empty when there are no rows.
QStringList DAO_XX0100::getListaCategoriaInventario() {
    return Columna(getListaCategoriaInventarioRs(), QStringLiteral("Descripcion"));
}

QStringList DAO_XX0100::lista_categoria_inv() { return getListaCategoriaInventario(); }

// Deletes by prefix, so any row whose name starts with "Inventario" goes, numbered or not.
void DAO_XX0100::LimpiarTipoInventarios() {
    ConexionBD().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE ") + DeFamilia(kInventario), kInventario);
}

// ---- Courtesies ----

QStringList DAO_XX0100::getConceptosCortesias() {
    QStringList l = Columna(ConexionBD().Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE ") +
                                                   DeFamilia(kCortesia) + QStringLiteral(" ORDER BY ID"),
                                               kCortesia),
                            QStringLiteral("DESCRIPCION"));
    // These three concepts are only returned, not stored, so they show up again after
    // LimpiarConceptosCortesias until rows are written.
    if (l.isEmpty())
        l << QStringLiteral("Cortesia") << QStringLiteral("Consumo Administrativo") << QStringLiteral("Consumo Empleados");
    return l;
}

void DAO_XX0100::LimpiarConceptosCortesias() {
    ConexionBD().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE ") + DeFamilia(kCortesia), kCortesia);
}

// ---- Happy hour ----

QStringList DAO_XX0100::getCategoriasHoraFeliz() {
    // Position 5 skips "HFC " with its space: "HFC BEBIDAS" gives "BEBIDAS".
    return ListaOVacia(Columna(ConexionBD().Query(QStringLiteral("SELECT substr(NOMBRE, 5) AS CATEGORIA FROM XX0100 WHERE ") +
                                                      DeFamilia(kHFC) + QStringLiteral(" ORDER BY ID"),
                                                  kHFC),
                               QStringLiteral("CATEGORIA")));
}

// With no weekday rows left, the next load of the happy hour falls back to the general discount
// and range. The state already loaded is not touched.
void DAO_XX0100::LimpiarHoraFelizDia() {
    ConexionBD().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE ") + DeFamilia(kHoraFelizDia), kHoraFelizDia);
}

void DAO_XX0100::LimpiarHoraFelizCategoria() {
    ConexionBD().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE ") + DeFamilia(kHFC), kHFC);
}

// ---- Agreements ----

QStringList DAO_XX0100::getCategoriasDtoConvenio(const QString& DtoConvenio) {
    // Compares the whole name, so agreement "A" does not bring in the categories of "AB". Only the
    // outer spaces of the argument are removed; its letter case is kept.
    QStringList l = Columna(ConexionBD().Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = ? "
                                                              "ORDER BY ID"),
                                               kDtoCC + DtoConvenio.trimmed()),
                            QStringLiteral("DESCRIPCION"));
    for (QString& s : l) s = s.trimmed();
    return ListaOVacia(l);
}

// For today, only DtoCD rows count, those whose DESCRIPCION is the weekday digit of the working
// date: "1" on a Sunday. Otherwise both families are joined, so an agreement with categories but
// no days is listed too.
QStringList DAO_XX0100::getDtoConvenioNombres(bool SoloHoy) {
    Recordset rs = SoloHoy
                       ? ConexionBD().Query(QStringLiteral("SELECT substr(NOMBRE, 7) AS dato FROM XX0100 WHERE ") +
                                                DeFamilia(kDtoCD) + QStringLiteral(" AND DESCRIPCION = ?"),
                                            kDtoCD, QString::number(DiaSemana(FechaDeTrabajo().FechaSistema)))
                       : ConexionBD().Query(QStringLiteral("SELECT substr(NOMBRE, 7) AS dato FROM XX0100 WHERE ") +
                                                DeFamilia(kDtoCD) + QStringLiteral(" OR ") + DeFamilia(kDtoCC),
                                            kDtoCD, kDtoCC);
    // Each agreement once, in the order of the names.
    QStringList nombres;
    // An agreement can have several rows, one for each day or category, so the raw column repeats
    // its name.
    for (const QString& n : Columna(rs, QStringLiteral("dato"))) {
        const QString t = n.trimmed();
        // The first spelling found is kept: "Club" followed by "CLUB " leaves just "Club".
        if (!nombres.contains(t, Qt::CaseInsensitive)) nombres << t;
    }
    // Ignores letter case as the duplicate check does, so capitals do not form a group of their
    // own.
    std::sort(nombres.begin(), nombres.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return ListaOVacia(nombres);
}

// Changes the caller's text to capitals as a side effect, leaving its outer spaces; the deletes
// use the trimmed form.
void DAO_XX0100::EliminarDtoConvenio(QString& DtoConvenio) {
    DtoConvenio = DtoConvenio.toUpper();
    const QString nombre = DtoConvenio.trimmed();
    auto& c = ConexionBD();
    // Exact names, not prefixes: removing "A" must leave the rows of "AB" alone. Days and
    // categories are two families, hence two deletes.
    c.Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE = ?"), kDtoCD + nombre);
    c.Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE = ?"), kDtoCC + nombre);
}

// ---- Blocked categories ----

std::vector<RegTresTextos> DAO_XX0100::getCategoriasBloqueadas() {
    // Returns one record per readable range: Texto1 is the category, Texto2 the first hour and
    // Texto3 the last. A row "BLQ LICORES" with "22**2" gives LICORES, 22, 26.
    Recordset rs = ConexionBD().Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION FROM XX0100 WHERE ") + DeFamilia(kBLQ) +
                                          QStringLiteral(" ORDER BY ID"),
                                      kBLQ);
    std::vector<RegTresTextos> r;
    if (!ModuleRecordSet::RecordSetVacio(rs))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QStringList partes = rs.Texto(QStringLiteral("DESCRIPCION")).split(QStringLiteral("**"));
            // Both start false, so a text that does not split into exactly two parts is dropped by
            // the same test as a bad hour.
            bool okDesde = false, okHasta = false;
            RegTresTextos t;
            // mid counts from 0, so 4 skips "BLQ " and its space.
            t.Texto1 = rs.Texto(QStringLiteral("NOMBRE")).mid(4);
            if (partes.size() == 2) {
                t.Texto2 = HoraNegocio(partes[0], &okDesde);
                t.Texto3 = HoraNegocio(partes[1], &okHasta);
            }
            // A range that does not read blocks nothing, and must not stop the order screen loading.
            if (okDesde && okHasta) r.push_back(std::move(t));
        }
    ModuleRecordSet::CerrarRecordSet(rs);
    // Callers get at least one record; a single one with empty texts means that nothing is
    // blocked.
    if (r.empty()) r.emplace_back();
    return r;
}

void DAO_XX0100::LimpiarBloqueoCategoria() {
    ConexionBD().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE ") + DeFamilia(kBLQ), kBLQ);
}

// ---- Tax regime ----

bool DAO_XX0100::CambiarRegimen(const QString& regimen) {
    auto& c = ConexionBD();
    // The products belong to the catalogue; a database without them has nothing to change.
    if (!c.TableExists(QStringLiteral("PRODUCTOS"))) return false;
    // Only the exact text "Comun" sets 1; any other regime, or another letter case, sets 0.
    const int impx = regimen == QStringLiteral("Comun") ? 1 : 0;
    // There is no WHERE: all products are changed and marked in ACTUALIZA. An empty table counts
    // as success, since zero rows still satisfies >= 0. The regime's own row and the shared state
    // are not updated here.
    return c.Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET IMPX = ?, ACTUALIZA = ?"), impx, QStringLiteral("X")) >= 0;
}

// ---- Rewriting a family ----

void DAO_XX0100::ReescribirFamilia(const std::function<void(DAO_XX0100&)>& limpiar, const std::vector<Fila>& filas) {
    auto& c = ConexionBD();
    // Opened before the old rows are cleared, so a failed insert does not leave the family empty.
    auto tx = c.Transaccion();
    // The cleaner is handed this same DAO and must delete just the family that filas replaces, as
    // the Limpiar methods above do. With an empty filas the call only clears.
    limpiar(*this);
    // Rows go in as given, and that order matters to the readers that sort by ID. A null Vr2 is
    // stored as 0.
    for (const Fila& f : filas)
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE) VALUES (?, ?, ?, ?, ?)"), f.Nombre,
                   f.Descripcion, f.Vr, f.Vr2.isNull() ? QVariant(0) : f.Vr2, f.Visible);
    tx.confirmar();
}

// ---- Printer table source ----

namespace {
// Held inside a function so that it is built on first use, whichever caller comes first; both
// functions below share this one object.
FuenteImpresorasArea& Fuente() {
    static FuenteImpresorasArea f;
    return f;
}
} // namespace

// A later call replaces the earlier source; there is only one at a time.
void InstalarListaImpresoras(FuenteImpresorasArea fuente) { Fuente() = std::move(fuente); }
// Asks the source again on each call and keeps no copy, so a caller that stores the list, as
// VariablesEntorno2 does, must reload to see changes.
std::vector<RegImpresoraArea> ListaImpresorasArea() { return Fuente() ? Fuente()() : std::vector<RegImpresoraArea>{}; }
