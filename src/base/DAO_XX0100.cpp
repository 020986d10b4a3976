// Configuration accessors and the first block. Rows of one name may repeat: "the first row"
// is the one with the lowest ID, so every engine reads the same row.
#include "DAO_XX0100.h"
#include <algorithm>
#include "platform/LecturaVigilada.h"
#include "EstadoCompartido.h"
#include "ModuleUtilidades.h"
#include "NumerosTexto.h"
#include "ModuleRecordSet.h"
#include "clsConnAdmin.h"
#include "ConceptosFila.h"

using plataforma::Recordset;

namespace {

// The column compares without case on both engines (the ESP collation, citext), so the index
// on NOMBRE serves the lookup; UPPER() on the column would scan the table.
const QString kPorNombre = QStringLiteral("NOMBRE = ?");
// The first row of the name, by ID, as the readers take it: one statement that the connection
// counts as a write, so every snapshot of the table knows it may be stale.
const QString kPrimeraPorNombre = QStringLiteral("WHERE ID = (SELECT MIN(ID) FROM XX0100 WHERE ") + kPorNombre + u')';

// Reads the row the recordset stands on, so the query must already order by ID for this to be the
// first row. No row gives an empty text, which callers cannot tell from a stored empty one.
QString PrimerTexto(Recordset rs, const QString& campo) {
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    return rs.Texto(campo);
}

// DESCRIPCION continued in VR; a VR left as one blank by a plain save adds nothing.
QString TextoLargo(DAO_XX0100& dao, const QString& nombre) {
    // Both halves come from the name's first row through the single readers, so a live snapshot
    // answers them without a query. A DESCRIPCION "/opt/a" with VR "/b" gives "/opt/a/b".
    const QString vr = dao.getValor(nombre);
    return dao.getVariable(nombre) + (vr.trimmed().isEmpty() ? QString() : vr);
}

const QStringList& UbicacionesSoporteRemoto() {
    // Order matters: VariablesEntorno takes the first of these that exists on disk.
    static const QStringList l{QStringLiteral("/usr/bin/teamviewer"),
                               QStringLiteral("/opt/teamviewer/tv_bin/script/teamviewer")};
    return l;
}

} // namespace

DAO_XX0100::LecturaDeUnaVez::LecturaDeUnaVez(DAO_XX0100& dao) : dao_(dao) {
    // Guards on the same object may overlap. They share one snapshot, and this count tells the
    // destructor when the last of them goes.
    ++dao_.lecturasVivas_;
    // A new guard reads the table even when another one lives, and its snapshot replaces the
    // earlier one.
    dao_.LeerFoto();
}

DAO_XX0100::LecturaDeUnaVez::~LecturaDeUnaVez() {
    // An inner guard leaves the snapshot to the outer one; the last to go drops it, and the
    // readers then query the table again.
    if (--dao_.lecturasVivas_ == 0) dao_.foto_.reset();
}

// Builds the snapshot apart and puts it in foto_ as the last step, so a query that throws leaves
// the previous one in place.
void DAO_XX0100::LeerFoto() {
    auto& c = ConexionBD();
    auto foto = std::make_unique<Foto>();
    foto->conexion = &c;
    // The write count is taken before the query, so a later write on this connection makes the two
    // counts differ and the snapshot stale. Taken after the read, it could pass off old rows as
    // current.
    foto->escrituras = c.Escrituras();
    auto rs = c.Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE FROM XX0100 ORDER BY ID"));
    // The column positions are looked up once here, not for each row of the table.
    const int cNombre = rs.Columna(QStringLiteral("NOMBRE")), cDescripcion = rs.Columna(QStringLiteral("DESCRIPCION")),
              cVr = rs.Columna(QStringLiteral("VR")), cVr2 = rs.Columna(QStringLiteral("Vr2")),
              cVisible = rs.Columna(QStringLiteral("VISIBLE"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // A Null name would otherwise read as an empty text and answer a lookup of "".
        if (rs.Campo(cNombre).isNull()) continue;  // no name matches it
        // In ID order: a repeated name's first row comes first.
        foto->filas[rs.Texto(cNombre).toCaseFolded()].push_back(
            {rs.Texto(cDescripcion), rs.Texto(cVr), rs.Real(cVr2), rs.SiNo(cVisible), rs.Campo(cDescripcion).isNull(),
             rs.Campo(cVr).isNull(), rs.Campo(cVr2).isNull(), rs.Campo(cVisible).isNull()});
    }
    foto_ = std::move(foto);
}

// Writes made through other connections do not move this count, so a snapshot can be current by
// this test and still differ from what another station has just stored.
bool DAO_XX0100::FotoVigente() const {
    const clsConnAdmin& c = ConexionBD();
    return foto_ && foto_->conexion == &c && foto_->escrituras == c.Escrituras();
}

// Has three answers: unset means ask the table, a null pointer means the table has no such row,
// and otherwise the name's first row. The pointer belongs to foto_ and must not be kept past the
// next write or read of the snapshot.
std::optional<const DAO_XX0100::FilaLeida*> DAO_XX0100::EnFoto(const QString& nombre) {
    if (!FotoVigente()) {
        // A stale snapshot is dropped but not read again here: readers go to the table one by one
        // until a writer, or a new guard, reads it whole.
        foto_.reset();
        return std::nullopt;
    }
    const auto it = foto_->filas.constFind(nombre.toCaseFolded());
    // The empty list is the entry FilasParaEscribir leaves for a name without rows; without this
    // check front() would be called on an empty vector.
    return it == foto_->filas.cend() || it.value().empty() ? nullptr : &it.value().front();
}

// The list returned lives inside foto_, so a writer must finish with it before EscrituraPropia,
// which may free it, and before asking for another name, which may move the entries.
std::optional<std::vector<DAO_XX0100::FilaLeida>*> DAO_XX0100::FilasParaEscribir(const QString& nombre) {
    if (lecturasVivas_ == 0) return std::nullopt;
    if (!FotoVigente()) LeerFoto();
    // A name not in the table gets an empty list, which no reader takes for a row.
    return &foto_->filas[nombre.toCaseFolded()];
}

// Called after the writer has noted its values. If the snapshot was read at count 7 and the
// writer's statement took the count to 8, storing 8 keeps it current; without that, the writer's
// own statement would make it stale.
void DAO_XX0100::EscrituraPropia(bool comoLaFoto) {
    if (!foto_) return;
    if (comoLaFoto) foto_->escrituras = ConexionBD().Escrituras();
    else foto_.reset();
}

QString DAO_XX0100::getVariable(const QString& Nombre) {
    // The outer test asks whether the snapshot can answer, the inner one whether the row exists. A
    // missing row therefore gives "" without a query.
    if (const auto f = EnFoto(Nombre)) return *f ? (*f)->descripcion : QString();
    return PrimerTexto(ConexionBD().Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE ") + kPorNombre +
                                              QStringLiteral(" ORDER BY ID LIMIT 1"),
                                          Nombre),
                       QStringLiteral("DESCRIPCION"));
}

QString DAO_XX0100::ObtenerVariable(const QString& Nombre) {
    if (const auto f = EnFoto(Nombre)) return *f ? (*f)->descripcion : QString();
    // Without LIMIT the engine may return several rows, but PrimerTexto reads the first, so the
    // answer is the same as getVariable's.
    return PrimerTexto(ConexionBD().Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE ") + kPorNombre +
                                              QStringLiteral(" ORDER BY ID"),
                                          Nombre),
                       QStringLiteral("DESCRIPCION"));
}

QString DAO_XX0100::getValor(const QString& Nombre, const QString& descripcion) {
    // The snapshot serves lookups by name alone. With a description the engine does the
    // comparison, through UPPER, so that case goes to the table even while a guard lives.
    if (descripcion.isEmpty()) {
        if (const auto f = EnFoto(Nombre)) return *f ? (*f)->vr : QString();
        return PrimerTexto(ConexionBD().Query(QStringLiteral("SELECT VR AS Valor FROM XX0100 WHERE ") + kPorNombre +
                                                  QStringLiteral(" ORDER BY ID LIMIT 1"),
                                              Nombre),
                           QStringLiteral("Valor"));
    }
    // The trimming applies to the argument, not to the column: " Visa " is looked up as "Visa".
    return PrimerTexto(ConexionBD().Query(QStringLiteral("SELECT VR AS Valor FROM XX0100 WHERE ") + kPorNombre +
                                              QStringLiteral(" AND UPPER(DESCRIPCION) = UPPER(?) ORDER BY ID LIMIT 1"),
                                          Nombre, descripcion.trimmed()),
                       QStringLiteral("Valor"));
}

double DAO_XX0100::getVr2(const QString& Nombre, const QString& descripcion) {
    // Same split as getValor. A missing row gives 0, so the result does not tell it from a stored
    // 0.
    if (descripcion.isEmpty())
        if (const auto f = EnFoto(Nombre)) return *f ? (*f)->vr2 : 0;
    Recordset rs = descripcion.isEmpty()
                       ? ConexionBD().Query(QStringLiteral("SELECT Vr2 AS Valor FROM XX0100 WHERE ") + kPorNombre +
                                                QStringLiteral(" ORDER BY ID LIMIT 1"),
                                            Nombre)
                       : ConexionBD().Query(QStringLiteral("SELECT Vr2 AS Valor FROM XX0100 WHERE ") + kPorNombre +
                                                QStringLiteral(" AND UPPER(DESCRIPCION) = UPPER(?) ORDER BY ID LIMIT 1"),
                                            Nombre, descripcion.trimmed());
    if (ModuleRecordSet::RecordSetVacio(rs)) return 0;
    return rs.Real(QStringLiteral("Valor"));
}

bool DAO_XX0100::EsVisible(const QString& Nombre) {
    // A name with no row counts as not visible, the same as a Null or false VISIBLE.
    if (const auto f = EnFoto(Nombre)) return *f && (*f)->visible;
    auto rs = ConexionBD().Query(QStringLiteral("SELECT VISIBLE FROM XX0100 WHERE ") + kPorNombre +
                                     QStringLiteral(" ORDER BY ID LIMIT 1"),
                                 Nombre);
    return !ModuleRecordSet::RecordSetVacio(rs) && rs.SiNo(QStringLiteral("VISIBLE"));
}

namespace {

// Each name's first row, as the single readers take it, for several names in one query: `leer`
// gets the name's position and the recordset on its row. The row matched the name as the
// engine compares it, so the name is found again without letter case.
plataforma::Lectura LecturaPrimerasFilasXX0100(const QStringList& nombres, const QString& columna) {
    // One mark is made for each name, so three names give "?, ?, ?" and three bound values in the
    // same order. `columna` goes into the statement's text and cannot be bound: pass fixed column
    // names, not outside input.
    QString marcas;
    QVariantList valores;
    for (const QString& n : nombres) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        valores << n;
    }
    return {QStringLiteral("SELECT NOMBRE, %1 FROM XX0100 WHERE NOMBRE IN (%2) ORDER BY ID").arg(columna, marcas), valores};
}

void PrimerasFilas(clsConnAdmin& c, const QStringList& nombres, const QString& columna,
                   const std::function<void(int, Recordset&)>& leer) {
    // An empty list would produce "IN ()", which is not valid SQL.
    if (nombres.isEmpty()) return;
    const plataforma::Lectura lectura = LecturaPrimerasFilasXX0100(nombres, columna);
    auto rs = c.QueryLista(lectura.sql, lectura.parametros);
    // Marks the positions already served, so later rows of a repeated name are passed over. With
    // "Iva" at position 0 and rows "Iva" (ID 3) and "IVA" (ID 9), row 3 calls leer(0) and row 9
    // calls nothing. A name without a row gets no call, so callers fill in their defaults
    // beforehand.
    std::vector<bool> vistos(static_cast<size_t>(nombres.size()), false);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString fila = rs.Texto(QStringLiteral("NOMBRE"));
        for (int i = 0; i < nombres.size(); ++i) {
            // The loop goes on after a match, because the same name may stand at several
            // positions, as when it is in both lists of VisiblesYVariablesXX0100.
            if (vistos[static_cast<size_t>(i)] || nombres[i].compare(fila, Qt::CaseInsensitive) != 0) continue;
            vistos[static_cast<size_t>(i)] = true;
            leer(i, rs);
        }
    }
}

void PrimerasFilas(const QStringList& nombres, const QString& columna, const std::function<void(int, Recordset&)>& leer) {
    PrimerasFilas(ConexionBD(), nombres, columna, leer);
}

// Visibles of the first names and getVariables of the second, through `c`.
std::pair<QStringList, QStringList> VisiblesYVariablesXX0100(clsConnAdmin& c, const QStringList& visibles,
                                                             const QStringList& variables) {
    // The two lists are asked for as one, and n is where the second begins. For the invoice n is 7
    // + 3 = 10, so position 12 fills valores[2], the value of "Creditos Programa 3".
    const qsizetype n = visibles.size();
    std::vector<bool> visible(static_cast<size_t>(n), false);
    QStringList valores;
    // Filled beforehand so that each position can be assigned, and a name with no row keeps "".
    for (qsizetype i = 0; i < variables.size(); ++i) valores << QString();
    PrimerasFilas(c, visibles + variables, QStringLiteral("VISIBLE, DESCRIPCION"), [&](int i, Recordset& rs) {
        if (i < n) visible[static_cast<size_t>(i)] = rs.SiNo(QStringLiteral("VISIBLE"));
        else valores[i - n] = rs.Texto(QStringLiteral("DESCRIPCION"));
    });
    QStringList r;
    // Walks the names and not the rows, so the result keeps the order in which they were asked
    // for.
    for (qsizetype i = 0; i < n; ++i)
        if (visible[static_cast<size_t>(i)]) r << visibles[i];
    return {r, valores};
}

} // namespace

QStringList DAO_XX0100::Visibles(const QStringList& nombres) {
    // Starts at false, so names without a row are left out of the result.
    std::vector<bool> visible(static_cast<size_t>(nombres.size()), false);
    PrimerasFilas(nombres, QStringLiteral("VISIBLE"),
                  [&](int i, Recordset& rs) { visible[static_cast<size_t>(i)] = rs.SiNo(QStringLiteral("VISIBLE")); });
    QStringList r;
    for (int i = 0; i < nombres.size(); ++i)
        if (visible[static_cast<size_t>(i)]) r << nombres[i];
    return r;
}

QStringList DAO_XX0100::getVariables(const QStringList& nombres) {
    QStringList r;
    // One empty text per name keeps the result aligned with `nombres` even where the table has no
    // row.
    for (qsizetype i = 0; i < nombres.size(); ++i) r << QString();
    PrimerasFilas(nombres, QStringLiteral("DESCRIPCION"), [&](int i, Recordset& rs) { r[i] = rs.Texto(QStringLiteral("DESCRIPCION")); });
    return r;
}

std::pair<QStringList, QStringList> DAO_XX0100::VisiblesYVariables(const QStringList& visibles, const QStringList& variables) {
    return VisiblesYVariablesXX0100(ConexionBD(), visibles, variables);
}

const QStringList& DAO_XX0100::NombresEncabezadoImpreso() {
    static const QStringList l{QStringLiteral("Nombre Establecimiento"), QStringLiteral("Actividad Economica"),
                               QStringLiteral("Codigo Actividad Economica"), QStringLiteral("Numero Identificacion"),
                               QStringLiteral("Nombre Representante Legal"), QStringLiteral("Direccion"), QStringLiteral("Telefono 1")};
    return l;
}

const QStringList& DAO_XX0100::NombresResolucionImpresa() {
    static const QStringList l{QStringLiteral("Regimen"), QStringLiteral("Resolucion Dian Facturacion"), QStringLiteral("Factura Inicial")};
    return l;
}

const QStringList& DAO_XX0100::NombresCreditosImpresos() {
    // Order matters: AjustesFactura returns these values without their names, so a value's
    // position is what tells which line it belongs to.
    static const QStringList l{QStringLiteral("Creditos Programa 1"), QStringLiteral("Creditos Programa 2"),
                               QStringLiteral("Creditos Programa 3"), QStringLiteral("Creditos Programa 4")};
    return l;
}

plataforma::Lectura DAO_XX0100::LecturaAjustesImpresos() {
    // Must give the same statement as AjustesFactura: the same names in the same order (header,
    // resolution, credits) and the same column text. A change to one side alone would make the
    // answer sent ahead differ from the query that is meant to take it.
    return LecturaPrimerasFilasXX0100(NombresEncabezadoImpreso() + NombresResolucionImpresa() + NombresCreditosImpresos(),
                                      QStringLiteral("VISIBLE, DESCRIPCION"));
}

AjustesImpresos DAO_XX0100::AjustesFactura(clsConnAdmin& c) {
    // The visible header and resolution names come back in one list, header names first; the
    // credit values come back whether their rows are visible or not.
    auto [visibles, creditos] =
        VisiblesYVariablesXX0100(c, NombresEncabezadoImpreso() + NombresResolucionImpresa(), NombresCreditosImpresos());
    return AjustesImpresos{std::move(visibles), std::move(creditos)};
}

// Shared by SetVisible and GuardarVariableII, and it never inserts. Without a guard the statement
// always runs and its row count gives the answer; with one, the snapshot may settle the matter
// first.
template <typename V, typename Tiene, typename Anotar>
bool DAO_XX0100::EscribirPrimeraFila(const QString& nombre, const QString& columna, const V& valor, Tiene tiene, Anotar anotar) {
    const auto filas = FilasParaEscribir(nombre);
    if (filas) {
        if ((*filas)->empty()) return false;
        // A value already held counts as a success, so the caller gets true just as if the row had
        // been written.
        if (tiene((*filas)->front())) return true;
    }
    const int cambiadas =
        ConexionBD().Ejecutar(QStringLiteral("UPDATE XX0100 SET %1 = ? ").arg(columna) + kPrimeraPorNombre, valor, nombre);
    if (filas) {
        // The note goes before EscrituraPropia, which may free the row. If no row changed although
        // the snapshot showed one, the snapshot no longer matches the table and is let go.
        if (cambiadas == 1) anotar((*filas)->front());
        EscrituraPropia(cambiadas == 1);
    }
    return cambiadas > 0;
}

void DAO_XX0100::SetVisible(const QString& Nombre, bool valor) {
    // Null is not taken as equal to false: hiding a row whose VISIBLE is Null still writes it,
    // although EsVisible reads both alike. A name without a row stays without one, and the caller
    // is not told.
    EscribirPrimeraFila(
        Nombre, QStringLiteral("VISIBLE"), valor, [&](const FilaLeida& f) { return !f.visibleNulo && f.visible == valor; },
        [&](FilaLeida& f) {
            f.visible = valor;
            f.visibleNulo = false;
        });
}

void DAO_XX0100::setVariable(const QString& Nombre, const QString& valor, const QString& Valor2, int Vr2) {
    auto& c = ConexionBD();
    const auto filas = FilasParaEscribir(Nombre);
    // Decides which of the two forms applies. ("Iva", "19") is plain and touches each row of the
    // name; ("Grupo", "A", "x", 3) touches the rows of "Grupo" whose DESCRIPCION is "A". A member
    // with neither a second value nor a number would be taken as plain.
    const bool llana = Vr2 == 0 && Valor2.isEmpty();
    // The rows the statement below would change: all of the name's, or a family member's, whose
    // DESCRIPCION compares as the column does.
    std::vector<FilaLeida*> tocadas;
    if (filas) {
        const QString miembro = llana ? QString() : valor.toCaseFolded();
        for (FilaLeida& f : **filas)
            if (llana || (!f.descripcionNula && f.descripcion.toCaseFolded() == miembro)) tocadas.push_back(&f);
    }
    // A text binds as itself on both engines, an empty or null one as '', never as Null.
    const auto igual = [](const QString& guardado, bool nulo, const QString& v) { return !nulo && guardado == v; };
    const QString vr = llana ? QStringLiteral(" ") : Valor2;
    // The check for an empty list is needed because all_of is true for no rows: without it a
    // missing setting would pass as already saved and not be inserted.
    if (filas && !tocadas.empty() &&
        std::ranges::all_of(tocadas, [&](const FilaLeida* f) {
            // The plain form compares DESCRIPCION with its letter case, so changing "visa" to
            // "Visa" is written. The member form leaves it out, since its UPDATE does not touch
            // that column.
            return (!llana || igual(f->descripcion, f->descripcionNula, valor)) && igual(f->vr, f->vrNulo, vr) && !f->vr2Nulo &&
                   f->vr2 == Vr2;
        }))
        return;
    int cambiadas;
    if (llana) {
        // Writing the blank VR and the 0 along with the value clears what an earlier save left
        // there; otherwise TextoLargo would append an old continuation to the new text.
        cambiadas = c.Ejecutar(QStringLiteral("UPDATE XX0100 SET DESCRIPCION = ?, VR = ' ', Vr2 = 0 WHERE ") + kPorNombre,
                               valor, Nombre);
        // The insert depends on the UPDATE having found no row, so the UPDATE must come first.
        // Columns not named here take the table's defaults.
        if (cambiadas == 0)
            c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, ?)"), Nombre, valor);
    } else {
        // A member of a family is the row of its name and DESCRIPCION: its VR and Vr2 are updated
        // in place, so a changed second value never leaves the old row in front of the new one.
        cambiadas = c.Ejecutar(QStringLiteral("UPDATE XX0100 SET VR = ?, Vr2 = ? WHERE ") + kPorNombre +
                                   QStringLiteral(" AND DESCRIPCION = ?"),
                               Valor2, Vr2, Nombre, valor);
        // No row has both this name and this DESCRIPCION, so a new member is added; the other
        // members of the family stay as they are.
        if (cambiadas == 0)
            c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2) VALUES (?, ?, ?, ?)"), Nombre, valor,
                       Valor2, Vr2);
    }
    if (!filas) return;
    // A new row, or rows the table matched otherwise than the snapshot: the table is read again
    // when next needed.
    const bool comoLaFoto = cambiadas != 0 && cambiadas == static_cast<int>(tocadas.size());
    // Two rows expected and two changed: both are noted and the snapshot stays. Three changed
    // means the table held a row the snapshot lacks, and zero means a row was inserted; in both
    // cases nothing is noted.
    if (comoLaFoto)
        for (FilaLeida* f : tocadas) {
            if (llana) f->descripcion = valor, f->descripcionNula = false;
            f->vr = vr, f->vrNulo = false;
            f->vr2 = Vr2, f->vr2Nulo = false;
        }
    // Must stay after the loop: with false it frees the rows that `tocadas` points to.
    EscrituraPropia(comoLaFoto);
}

bool DAO_XX0100::GuardarVariableII(const QString& Nombre, const QString& valor) {
    // Writes VR of the first row and leaves DESCRIPCION alone, unlike setVariable, whose plain
    // form would blank VR. Returns false when the name has no row.
    return EscribirPrimeraFila(
        Nombre, QStringLiteral("VR"), valor, [&](const FilaLeida& f) { return !f.vrNulo && f.vr == valor; },
        [&](FilaLeida& f) {
            f.vr = valor;
            f.vrNulo = false;
        });
}

Recordset DAO_XX0100::getAllRs() { return ConexionBD().Query(QStringLiteral("SELECT * FROM XX0100 ORDER BY ID")); }

QString DAO_XX0100::obtener_clave() { return ObtenerVariable(QStringLiteral("Clave")); }

void DAO_XX0100::VariablesEntorno() {
    // Declared before deUnaVez so that it is already alive when that guard's constructor reads the
    // table.
    const LecturaVigilada::Ajena ajustes(LecturaVigilada::LecturaAjena::AjusteGuardado);
    // The settings below are answered from this one read; without it each v() call would be a
    // query of its own.
    const LecturaDeUnaVez deUnaVez(*this);
    auto& e = Estado();
    const auto v = [this](const char* nombre) { return getVariable(QString::fromUtf8(nombre)); };
    e.ModoFuncionamiento = NumerosTexto::EnteroOPorDefecto(v("Modo Funcionamiento"), 0);
    e.NombreRepresentanteLegal = v("Nombre Representante Legal");
    e.Apellido1RepresentanteLegal = v("Apellido 1 Representante Legal");
    e.Apellido2RepresentanteLegal = v("Apellido 2 Representante Legal");
    e.NombreEstablecimiento = v("Nombre Establecimiento");
    e.ActividadEconomica = v("Actividad Economica");
    e.Nit = v("Nit");
    e.FacturaPrefijo = v("Factura Prefijo");
    e.NumeroIdentificacion = v("Numero Identificacion");
    e.ResolucionDianFacturacion = v("Resolucion Dian Facturacion");
    e.ResolucionDianFecha = v("Resolucion Dian Fecha");
    e.FacturaInicial = v("Factura Inicial");
    e.FacturaFinal = v("Factura Final");
    e.Regimen = v("Regimen");
    e.CodigoActividadEconomica = v("Codigo Actividad Economica");
    e.Direccion = v("Direccion");
    e.Telefono1 = v("Telefono 1");
    e.Iva = v("Iva");
    e.CodigoCliente = obtener_clave();
    e.ImprimirAlGrabar = v("Imprimir al grabar");
    // The date is cleared first because RefrescarFechaSistema leaves it untouched when it finds no
    // valid one. Without this, reloading the settings could keep the date of an earlier load.
    e.FechaSistema = QDate();
    e.FechaSistemaTexto.clear();
    RefrescarFechaSistema();
    e.CodigoSucursal = v("Codigo Sucursales y Agencias");
    e.NombreSincronizador = v("Nombre Sincronizador");
    e.DireccionTeamViewer = TextoLargo(*this, QStringLiteral("Direccion TeamViewer"));
    // A configured path wins even if nothing exists there; the usual locations are tried just when
    // the setting is empty. If none exists the path stays empty.
    if (e.DireccionTeamViewer.isEmpty())
        for (const QString& ruta : UbicacionesSoporteRemoto())
            if (ModuleUtilidades::ExisteArchivo(ruta)) { e.DireccionTeamViewer = ruta; break; }
    e.DireccionWamp = TextoLargo(*this, QStringLiteral("Direccion Wamp"));
    // A missing setting reads as "", which is not "1", so this switch and the three below are off
    // by default.
    e.TerminalCliente = FormaValor::EsUno(v("Terminal Cliente"));
    e.ServidorUnoUno = FormaValor::EsUno(v("Servidor Uno Uno"));
    e.ServidorUnoMuchos = FormaValor::EsUno(v("Servidor Uno Muchos"));
    e.SucursalDependiente = FormaValor::EsUno(v("Sucursal Dependiente"));
    e.CodigoServidor = v("Codigo Servidor");
}

// Changes the shared date and its text together, and only for a valid date. With no control row,
// or an unreadable date, both keep their earlier values and the earlier text is returned, so a
// result that is not empty does not prove that a date was read now.
QString DAO_XX0100::RefrescarFechaSistema() {
    auto& e = Estado();
    // Reads Comandas and not the settings table, so the snapshot plays no part and each call sees
    // the stored date. If several control rows exist, the lowest IDCOMANDA decides.
    auto rs = ConexionBD().Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ? ORDER BY IDCOMANDA LIMIT 1"),
                                 conceptos::kRegistroControl);
    if (!ModuleRecordSet::RecordSetVacio(rs)) {
        const QDate fecha = ModuleUtilidades::LeerFecha(rs.Texto(QStringLiteral("FECHA")));
        if (fecha.isValid()) {
            e.FechaSistema = fecha;
            e.FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
        }
    }
    ModuleRecordSet::CerrarRecordSet(rs);
    return e.FechaSistemaTexto;
}

