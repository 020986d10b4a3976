/*
 * Creates and edits expense concepts, which are INVENTAR rows tied to an account of the chart, and
 * holds the state of the dialog that does it. The dialog loads a name with CargarConcepto, which
 * sets modo to new or existing; ElegirTipo and ElegirCuenta then fill in the choices, and Grabar
 * uses modo to pick Crear or Modificar. Those two check their input before opening a transaction
 * and report a refusal as a Resultado, which Mensaje turns into text. After a successful save the
 * state is cleared, and a concept must be loaded again before the next one.
 */
#include "ConceptosEgreso.h"

#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/ConexionEstacion.h"
#include "catalog/DAO_Inventar.h"
#include "chart/CodigosCuenta.h"
#include "chart/DAO_Konta.h"
#include <QDate>
#include <QStringList>
#include <QString>
#include <vector>

namespace ConceptosEgreso {

namespace {
// Indexed by the stored periodicity, as is kPalabras below, so both must keep the same order. The
// accessors test for 0 to 8 by hand: a new entry needs both tables and both tests changed.
const char* const kCaptions[] = {"Diario", "Semanal", "Quincenal", "Mensual", "Bi Mensual",
                                 "Trimestral", "Semestral", "Anual", "No Determinado"};
const char* const kPalabras[] = {"Diariamente", "Semanalmente", "Quincenalmente", "Mensualmente ", "Bimensualmente",
                                 "Trimestralmente", "Semestralmente", "Anualmente", "No Determinado"};
// Limpiar and CargarConcepto write this same text into tipo as a literal. If they differed,
// TipoValido would take the prompt for a real kind.
const QString kSinTipo = QStringLiteral("Seleccione Uno");

// An account the chart lacks gives an empty name, which RutaCuenta reads as a level to leave out.
QString NombrePuc(const QString& codigo) {
    const auto c = DAO_Konta().Cuenta(codigo);
    return c ? c->nombre : QString();
}
} // namespace

const QStringList& Tipos() {
    static const QStringList l{QStringLiteral("ACTIVOS"), QStringLiteral("GASTOS"), QStringLiteral("PATRIMONIO")};
    return l;
}

// A kind outside the three falls back on the first digit of the concept's own code: 240805001
// gives "2". With no code, zero or less, the answer is "9".
QString PrefijoTipo(const QString& tipo, qint64 codigoConcepto) {
    if (tipo == QLatin1String("ACTIVOS")) return QStringLiteral("1");
    if (tipo == QLatin1String("GASTOS")) return QStringLiteral("5");
    if (tipo == QLatin1String("PATRIMONIO")) return QStringLiteral("3");
    const QString codigo = QString::number(codigoConcepto);
    return codigoConcepto <= 0 ? QStringLiteral("9") : codigo.left(1);
}

QString CaptionPeriodicidad(int control) { return control >= 0 && control <= 8 ? QString::fromUtf8(kCaptions[control]) : QString(); }
QString PalabraPeriodicidad(int control) { return control >= 0 && control <= 8 ? QString::fromUtf8(kPalabras[control]) : QString(); }

// Up to six characters are taken as a bare sub-account and get a first concept number: "511005"
// becomes "511005001". Anything longer already carries one and stays as it is.
QString CodigoConcepto(const QString& cuenta) {
    const QString c = cuenta.trimmed();
    return c.size() <= 6 ? c + QStringLiteral("001") : c;
}

// At least six characters after trimming, and a number. Crear and Modificar rely on this test
// before they dereference the number made from the account.
bool EsSubcuenta(const QString& codigo) { return CodigosCuenta::Numero(codigo) && codigo.trimmed().size() > 5; }

std::vector<CuentaListada> Cuentas(const QString& prefijo) {
    std::vector<CuentaListada> l;
    auto rs = DAO_Konta().CuentasArbolPuc(prefijo);
    for (; !rs.Eof(); rs.MoveNext()) {
        CuentaListada c;
        c.codigo = rs.Texto(QStringLiteral("Codigo"));
        c.nombre = rs.Texto(QStringLiteral("Nombre"));
        // Upper accounts are listed too, only marked as not eligible, so a caller can show the
        // levels above a sub-account.
        c.elegible = EsSubcuenta(c.codigo);
        l.push_back(c);
    }
    return l;
}

QString TextoPago(const RegItemInventario& concepto) {
    // Only the first ten characters are read, so a time after the date does no harm: "2024-03-05
    // 10:00" shows as 05/03/2024. Text that is not an ISO date is shown unchanged.
    const QDate fecha = QDate::fromString(concepto.Fecha.left(10), Qt::ISODate);
    const QString dia = fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : concepto.Fecha;
    // The free text of a concept is never stored: its line stays empty.
    return PalabraPeriodicidad(concepto.Control) + QStringLiteral("\n\nUltimo Pago el día ") + dia;
}

QString RutaCuenta(const QString& codigo, const QString& textoPago) {
    const QString c = codigo.trimmed();
    QString texto = c;
    const QString propio = NombrePuc(c);
    if (!propio.isEmpty()) texto = propio + QStringLiteral("   ") + texto + QStringLiteral("\nPagar  ") + textoPago;
    // Walks the prefixes from the longest to the first digit and puts each name found in front, so
    // the broadest account ends on top. For "5110" it tries "511", "51" and "5", with one lookup
    // for each.
    for (qsizetype k = c.size() - 1; k >= 1; --k) {
        const QString nombre = NombrePuc(c.left(k));
        if (!nombre.isEmpty()) texto = nombre + QStringLiteral("\n") + texto + QStringLiteral("\n");
    }
    return texto + QStringLiteral("Pagar  ") + textoPago;
}

QString Mensaje(Resultado r) {
    switch (r) {
    case Resultado::Creado: return QStringLiteral("Regsitro de Inventario Correcto");
    case Resultado::Modificado: return QStringLiteral("Concepto modificado");
    case Resultado::SinNombre: return QStringLiteral("faltan  datos no hay registro");
    case Resultado::SinTipo: return QStringLiteral("Debe seleccionar el tipo de cuenta");
    case Resultado::SinCuenta: return QStringLiteral("Debe seleccionar una sub-cuenta");
    case Resultado::YaExiste: return QStringLiteral("Ya existe un concepto con ese nombre");
    case Resultado::NoExiste: return QStringLiteral("El concepto ya no existe");
    }
    return {};
}

namespace {
// Rejects blank text and the prompt, but does not compare with Tipos(): a concept stored with some
// other kind can still be saved.
bool TipoValido(const QString& tipo) { return !tipo.trimmed().isEmpty() && tipo != kSinTipo; }

// Ignores case and returns the lowest key when several rows share the name. Zero means that there
// is none.
qint64 IdrgDeNombre(clsConnAdmin& c, const QString& nombre) {
    auto rs = c.Query(QStringLiteral("SELECT IDRG FROM INVENTAR WHERE UPPER(NOMBRE) = UPPER(?) ORDER BY IDRG LIMIT 1"), nombre);
    return rs.Eof() ? 0 : rs.Entero(QStringLiteral("IDRG"));
}
} // namespace

// The name is stored in capitals, the same form CargarConcepto searches by. The checks run from
// name to kind to account, and the first failure decides the message.
Resultado Crear(const QString& nombre, const QString& tipo, const QString& cuenta, int periodicidad, qint64* idrg) {
    const QString n = nombre.trimmed().toUpper();
    if (n.isEmpty()) return Resultado::SinNombre;
    if (!TipoValido(tipo)) return Resultado::SinTipo;
    if (!EsSubcuenta(cuenta)) return Resultado::SinCuenta;
    clsConnAdmin& c = ConexionBD();
    auto tx = c.Transaccion();
    // Checked inside the insert's transaction, so that two stations cannot both add the name.
    if (IdrgDeNombre(c, n) != 0) return Resultado::YaExiste;
    // The key comes from the insert itself: "last row plus one" repeats keys.
    const qint64 id = c.Query(QStringLiteral("INSERT INTO INVENTAR (CODIGO, NOMBRE, PORCION, TIPO, VALOR, FECHA, CANTIDAD, MEDIDA, "
                                             "CANTIDADMEDIDA, CONTROL, FILTRO, ACTUALIZA) VALUES (?, ?, 'UNIDAD', ?, 0, ?, 0, "
                                             "'UNIDAD', 1, ?, 0, 'X') RETURNING IDRG"),
                              *CodigosCuenta::Numero(CodigoConcepto(cuenta)), n, tipo, Reloj::Hoy(), periodicidad)
                          .Entero(QStringLiteral("IDRG"));
    tx.confirmar();
    // Written only after the commit, so a refused creation leaves the caller's variable untouched.
    if (idrg) *idrg = id;
    return Resultado::Creado;
}

// The name only finds the concept and is not changed. An empty cuenta means that no other account
// was chosen, and the stored code stays.
Resultado Modificar(const QString& nombre, const QString& tipo, const QString& cuenta, int periodicidad) {
    if (nombre.trimmed().isEmpty()) return Resultado::SinNombre;
    if (!TipoValido(tipo)) return Resultado::SinTipo;
    if (!cuenta.isEmpty() && !EsSubcuenta(cuenta)) return Resultado::SinCuenta;
    clsConnAdmin& c = ConexionBD();
    auto tx = c.Transaccion();
    DAO_Inventar inv(c);
    // Read inside the transaction that writes it back, since the fields not set below return to
    // the row as they were read.
    RegItemInventario r = inv.getInsumoNombre(nombre.trimmed());
    if (r.Idrg == 0) return Resultado::NoExiste;
    r.Tipo = tipo;
    if (!cuenta.isEmpty()) r.Codigo = *CodigosCuenta::Numero(CodigoConcepto(cuenta));
    r.Control = periodicidad;
    // These fields get the same fixed values that Crear inserts, so an edited row ends up in the
    // form of a new one.
    r.Porcion = r.Medida = QStringLiteral("UNIDAD");
    r.CantidadMedida = 1;
    r.Filtro = 0;
    inv.ModificarInventar(r);
    tx.confirmar();
    return Resultado::Modificado;
}

} // namespace ConceptosEgreso

using namespace ConceptosEgreso;

void LogicaDialogEgresos::Limpiar() {
    detalleVisible = grabarVisible = cuentasVisibles = false;
    // Read again from the database on each clearing, so that a concept just created appears among
    // the names.
    nombres = DAO_Inventar().ListaNombresGastos(QString());
    tipo = QStringLiteral("Seleccione Uno");
    cuentas.clear();
    nombre.clear();
    etiquetaCuenta = QStringLiteral("Concepto");
    textoPago.clear();
    cuentaElegida.clear();
    codigoGuardado = 0;
}

// Accepting is offered only when the typed text matches no name in the list.
void LogicaDialogEgresos::CambioTexto(int coincidencias) {
    ancho = 7200;
    aceptarVisible = coincidencias == 0;
}

void LogicaDialogEgresos::CargarConcepto(const QString& texto) {
    if (!texto.trimmed().isEmpty()) {
        const RegItemInventario r = DAO_Inventar().getInsumoNombre(texto.trimmed().toUpper());
        // Drops an account picked for the previous concept; otherwise saving this one would move
        // it to that account.
        cuentaElegida.clear();
        detalleVisible = true;
        // A zero key means the name was not found, so the text becomes the name of a new concept
        // and what remains of the former one is cleared.
        if (r.Idrg == 0) {
            modo = Modo::Inventario;
            nombre = texto.trimmed().toUpper();
            codigoGuardado = 0;
            tipo = QStringLiteral("Seleccione Uno");
            cuentas.clear();
            cuentasVisibles = false;
            etiquetaCuenta = QStringLiteral("Concepto");
        } else {
            modo = Modo::Modificando;
            nombre = r.Nombre;
            // Must be set before ElegirTipo, which passes it to PrefijoTipo to choose the accounts
            // of a kind outside the three known ones.
            codigoGuardado = r.Codigo;
            tipo = r.Tipo;
            ElegirTipo(tipo);
            textoPago = TextoPago(r);
            periodicidad = r.Control;
            etiquetaCuenta = RutaCuenta(QString::number(r.Codigo), textoPago);
        }
        // An existing concept can be saved too: its kind and periodicity change, its account
        // only when another is chosen.
        grabarVisible = true;
    }
    ancho = 7000;
}

void LogicaDialogEgresos::ElegirTipo(const QString& t) {
    tipo = t;
    cuentas = Cuentas(PrefijoTipo(t, codigoGuardado));
    cuentasVisibles = true;
}

bool LogicaDialogEgresos::ElegirCuenta(const QString& codigo) {
    // A refused account leaves the earlier choice and its label in place.
    if (!EsSubcuenta(codigo)) return false;
    cuentaElegida = codigo.trimmed();
    etiquetaCuenta = QStringLiteral("Codigo ") + cuentaElegida;
    return true;
}

// Outside the new and existing modes nothing is written: the result stays SinNombre, yet the state
// is cleared. A refusal in either of those modes keeps what was entered, so the user can correct
// it and save again.
Resultado LogicaDialogEgresos::Grabar() {
    Resultado r = Resultado::SinNombre;
    if (modo == Modo::Inventario) r = Crear(nombre, tipo, cuentaElegida, periodicidad);
    else if (modo == Modo::Modificando) r = Modificar(nombre, tipo, cuentaElegida, periodicidad);
    if (r == Resultado::Creado || r == Resultado::Modificado || modo == Modo::Ninguno || modo == Modo::Grabado) {
        modo = Modo::Grabado;
        Limpiar();
    }
    return r;
}
