/*
 * Holds the lines of a purchase invoice while they are typed and tells the caller where Enter goes
 * next. A line usually runs from item to quantity, tax kind, tax amount when the kind needs one,
 * and then base or total; whichever of those two is typed gives the other through CalculoCompra,
 * and both paths meet in FijarMontos. Most setters return a column, kQuieto or kLineaTerminada,
 * and a refused number leaves its reason in rechazo_. The tax kinds must be loaded before one can
 * be chosen, and the decimals set before amounts are typed, because amounts are rounded as they
 * are stored. RevisarTraslado stands apart and shares no state with the invoice.
 */
#include "LogicaDialogCyG.h"

#include "base/LimitesCaptura.h"
#include "base/ModuleRecordSet.h"
#include "base/NumerosTexto.h"

#include <cmath>

namespace {
// A tax's rate as its table row stores it; 0 when the row holds no number.
double TasaGuardada(const QString& texto) {
    // The fallback of 0 matters later: ElegirImpuesto takes a rate of 0 as a tax given by amount,
    // not by percentage.
    double v = 0;
    return NumerosTexto::LeerNumero(texto.trimmed(), NumerosTexto::FormaNumero::Importe, &v) ? v : 0;
}
} // namespace

// The order must match the Columna enum, since Celda picks its content by the same index.
QStringList LogicaFacturaCyG::Encabezados() {
    return {QStringLiteral("Nombre Insumo"), QStringLiteral("Medida"), QStringLiteral("Cantidad"), QStringLiteral("Impuesto"),
            QStringLiteral("Vr Imp"),        QStringLiteral("Base Impuesto"), QStringLiteral("Total"), QStringLiteral("ImpX"),
            QStringLiteral("Vr Unitario"),   QStringLiteral("Codigo"), QStringLiteral("CodigoC")};
}

// Only the lines start again; the tax kinds and the decimals stay as loaded.
void LogicaFacturaCyG::Reiniciar() { filas_.assign(1, Fila{}); }

void LogicaFacturaCyG::CargarImpuestos(plataforma::Recordset rs) {
    // Cleared before the empty check, so an empty recordset leaves no kinds instead of the former
    // ones.
    tipos_.clear();
    if (ModuleRecordSet::RecordSetVacio(rs)) return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // A slot of the settings left without a name is no tax: offered, it would save a line
        // with none.
        const QString descripcion = rs.Texto(QStringLiteral("descripcion"));
        if (descripcion.trimmed().isEmpty()) continue;
        // The description is kept untrimmed because ElegirImpuesto looks it up by exact
        // comparison.
        tipos_.push_back({descripcion, TasaGuardada(rs.Texto(QStringLiteral("Vr")))});
    }
}

// Blank names are filtered here too because the overload that takes a vector stores its kinds
// unchecked. "Ninguno" is just not offered: ElegirImpuesto still accepts it when it is among the
// loaded kinds.
QStringList LogicaFacturaCyG::ImpuestosOfrecidos() const {
    QStringList l;
    for (const auto& t : tipos_)
        if (t.descripcion != QStringLiteral("Ninguno") && !t.descripcion.trimmed().isEmpty()) l << t.descripcion;
    return l;
}

// Replaces only what identifies the item; quantity, tax and amounts already on the line remain. A
// list that is too short gives empty texts, not an error.
int LogicaFacturaCyG::ElegirInsumo(int fila, const QStringList& valores) {
    Fila& f = F(fila);
    f.linea.codigo = valores.value(0);
    f.linea.nombre = valores.value(1);
    f.linea.codigoCuenta = valores.value(2);
    f.linea.medida = valores.value(3);
    return Cantidad;
}

void LogicaFacturaCyG::FijarMedida(int fila, const QString& medida) { F(fila).linea.medida = medida; }

bool LogicaFacturaCyG::FijarCantidad(int fila, const QString& texto) {
    double v = 0;
    rechazo_ = LimitesCaptura::ProblemaCantidadCampo(QStringLiteral("Cantidad"), texto, &v);
    if (!rechazo_.isEmpty()) return false;
    QString t = texto.trimmed();
    // Only the text shown changes its separator: "2.5" appears as "2,5", while the number itself
    // comes from the check above.
    t.replace(u'.', u',');
    F(fila).linea.cantidad = v;
    F(fila).cantidadTexto = t;
    return true;
}

int LogicaFacturaCyG::ElegirImpuesto(int fila, const QString& descripcion) {
    Fila& f = F(fila);
    // An empty choice keeps the line's tax as it was.
    if (descripcion.trimmed().isEmpty()) return kQuieto;
    // Choosing the same kind again must not reach the reset below, which would wipe a tax amount
    // already typed.
    if (descripcion == f.linea.impuesto) return Base;
    const auto it = std::find_if(tipos_.begin(), tipos_.end(), [&](const auto& t) { return t.descripcion == descripcion; });
    if (it == tipos_.end()) return kQuieto;
    f.linea.impuesto = it->descripcion;
    // A nonzero rate marks a percentage kind: with 19 the line gets tasa 19 and goes straight to
    // the base. With 0 it is an amount kind and goes to the tax cell, unless it is one of the
    // exempt names.
    f.porcentaje = it->vr != 0;
    f.tasa = it->vr;
    // The amount typed for the former kind must not carry over to the new one.
    f.monto = {};
    f.conImpuesto = f.porcentaje;
    if (f.porcentaje) return Base;
    // An exempt line has no tax to type.
    if (descripcion == QStringLiteral("Excento") || descripcion == QStringLiteral("Ninguno")) {
        // Marks the cell as filled, so Celda shows a zero amount instead of a blank.
        f.conImpuesto = true;
        return Base;
    }
    f.conImpuesto = false;
    return VrImp;
}

namespace {
// An amount typed into a cell, by the one rule of typed numbers (control bytes and a bar code
// read into the box are refused as well); "" with it in `m`.
QString LeerMontoCelda(const QString& campo, const QString& texto, Moneda* m) {
    // The first check only judges the text, hence the nullptr; `m` is handed to the second one,
    // which runs when the first finds nothing.
    if (QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Valor, campo, texto, nullptr); !p.isEmpty()) return p;
    return LimitesCaptura::ProblemaMontoCampo(campo, texto, m);
}
} // namespace

int LogicaFacturaCyG::FijarVrImp(int fila, const QString& texto) {
    rechazo_.clear();
    // An empty cell is no refusal: the amount held stays and so does the cursor.
    if (texto.trimmed().isEmpty()) return kQuieto;
    Moneda m;
    if (QString p = LeerMontoCelda(QStringLiteral("Vr Imp"), texto, &m); !p.isEmpty())
        return Rechazar(fila, p, kQuieto);
    Fila& f = F(fila);
    f.monto = CalculoCompra::Redondear(m, decimales_);
    f.conImpuesto = true;
    return Base;
}

// An empty box leads on to the total, so the line can be filled from that side; a zero counts as
// not given and keeps the cursor here.
int LogicaFacturaCyG::FijarBase(int fila, const QString& texto) {
    rechazo_.clear();
    Fila& f = F(fila);
    if (texto.trimmed().isEmpty()) {
        f.conBase = false;
        return Total;
    }
    Moneda b;
    if (QString p = LeerMontoCelda(QStringLiteral("Base Impuesto"), texto, &b); !p.isEmpty())
        return Rechazar(fila, p, kQuieto);
    if (b.EsCero()) {
        f.conBase = false;
        return Base;
    }
    b = CalculoCompra::Redondear(b, decimales_);
    // The total is worked out from the base already rounded, so the two stored figures belong
    // together.
    return FijarMontos(fila, b, CalculoCompra::Redondear(CalculoCompra::TotalDesdeBase(b, f.porcentaje, f.tasa, f.monto), decimales_));
}

// The mirror of FijarBase: the typed total gives the base. Empty and zero both send the cursor
// back to the base, as one of the two has to be given.
int LogicaFacturaCyG::FijarTotal(int fila, const QString& texto) {
    rechazo_.clear();
    Fila& f = F(fila);
    Moneda t;
    if (texto.trimmed().isEmpty()) {
        f.conTotal = false;
        return Base;
    }
    if (QString p = LeerMontoCelda(QStringLiteral("Total"), texto, &t); !p.isEmpty())
        return Rechazar(fila, p, kQuieto);
    if (t.EsCero()) {
        f.conTotal = false;
        return Base;
    }
    t = CalculoCompra::Redondear(t, decimales_);
    return FijarMontos(fila, CalculoCompra::Redondear(CalculoCompra::BaseDesdeTotal(t, f.porcentaje, f.tasa, f.monto), decimales_), t);
}

int LogicaFacturaCyG::FijarMontos(int fila, Moneda base, Moneda total) {
    // What one box gives the other is bounded as if typed: a total below the tax amount would
    // leave a negative base, a base near the bound a total beyond it.
    for (const auto& [campo, valor] : {std::pair{QStringLiteral("Base Impuesto"), base}, {QStringLiteral("Total"), total}})
        if (QString p = LimitesCaptura::ProblemaValor(valor); !p.isEmpty()) return Rechazar(fila, campo + QStringLiteral(": ") + p, kQuieto);
    // Nothing is stored until both amounts have passed, so a line never takes one without the
    // other here.
    Fila& f = F(fila);
    f.linea.base = base;
    f.linea.total = total;
    f.conBase = f.conTotal = true;
    return LineaTerminada(fila);
}

// The amounts are zeroed along with the flags because Lineas copies the amounts and does not look
// at the flags.
int LogicaFacturaCyG::Rechazar(int fila, const QString& motivo, int columna) {
    rechazo_ = motivo;
    Fila& f = F(fila);
    f.linea.base = f.linea.total = {};
    f.conBase = f.conTotal = false;
    return columna;
}

// Only finishing the last line adds a blank one: with three lines, finishing index 2 makes four,
// while correcting index 0 leaves three. The push_back may move the vector's storage, so a Fila
// reference taken earlier must not be used after this call.
int LogicaFacturaCyG::LineaTerminada(int fila) {
    if (fila == Filas() - 1) filas_.push_back(Fila{});
    return kLineaTerminada;
}

// An index out of range is ignored, as erase would not check it. The lines after the removed one
// move down by one index.
void LogicaFacturaCyG::EliminarFila(int fila) {
    if (fila < 0 || fila >= Filas()) return;
    filas_.erase(filas_.begin() + fila);
    if (filas_.empty()) filas_.push_back(Fila{});
}

bool LogicaFacturaCyG::CargarRegistrada(plataforma::Recordset rs) {
    // Leaves before the clear below, so lines already typed survive when there is nothing to load.
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    filas_.clear();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Fila f;
        f.linea.nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        f.linea.medida = rs.Texto(QStringLiteral("MEDIDAREGISTRO"));
        f.linea.cantidad = rs.Real(QStringLiteral("CANTIDADREGISTRO"));
        f.cantidadTexto = QString::number(f.linea.cantidad, 'g', 12).replace(u'.', u',');
        f.linea.impuesto = rs.Texto(QStringLiteral("IMPX"));
        f.porcentaje = rs.Entero(QStringLiteral("PORCENTAJE")) != 0;
        const double impuesto = rs.Real(QStringLiteral("IMPUESTO"));
        // A percentage is stored as a fraction and kept here in percent: 0.19 becomes 19, which
        // Celda shows as "19 %". Otherwise the same field is read as a money amount.
        if (f.porcentaje) f.tasa = impuesto * 100.0;
        else f.monto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPUESTO")));
        f.conImpuesto = true;
        // Base and total are taken as registered, not worked out again from the tax.
        f.linea.base = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BASE")));
        f.linea.total = Moneda::DesdeVariant(rs.Campo(QStringLiteral("TOTAL")));
        f.conBase = f.conTotal = true;
        f.linea.codigo = rs.Texto(QStringLiteral("CODIGOAB"));
        f.linea.codigoCuenta = rs.Texto(QStringLiteral("CODIGOC"));
        filas_.push_back(f);
    }
    filas_.push_back(Fila{});
    return true;
}

QString LogicaFacturaCyG::Numero(Moneda m) const { return FormatoMoneda(CalculoCompra::Redondear(m, decimales_), decimales_); }

// The con... flags separate a cell not yet filled, shown blank, from one that holds zero. An
// unknown column gives an empty text, but a row out of range throws through at().
QString LogicaFacturaCyG::Celda(int fila, int columna) const {
    const Fila& f = FilaEn(fila);
    switch (columna) {
    case Nombre: return f.linea.nombre;
    case Medida: return f.linea.medida;
    case Cantidad: return f.cantidadTexto;
    case Impuesto: return f.linea.impuesto;
    case VrImp:
        if (!f.conImpuesto) return {};
        if (f.porcentaje) return QString::number(f.tasa, 'g', 6).replace(u'.', u',') + QStringLiteral(" %");
        return Numero(f.monto);
    case Base: return f.conBase ? FormatoPesos(f.linea.base, decimales_) : QString();
    case Total: return f.conTotal ? FormatoPesos(f.linea.total, decimales_) : QString();
    case ImpX: return f.linea.impuesto.isEmpty() ? QString() : (f.porcentaje ? QStringLiteral("Verdadero") : QStringLiteral("Falso"));
    case Unitario:
        // Written as a negated comparison so that a NaN quantity is turned away along with zero
        // and negatives.
        if (!f.conBase || !(f.linea.cantidad > 0)) return {};
        return Numero(CalculoCompra::Unitario(f.linea.base, f.linea.cantidad));
    case Codigo: return f.linea.codigo;
    case CodigoC: return f.linea.codigoCuenta;
    default: return {};
    }
}

// Copies the lines as they stand, including the blank one kept at the end, so whoever takes the
// list has to expect it.
std::vector<LineaFacturaCompra> LogicaFacturaCyG::Lineas() const {
    std::vector<LineaFacturaCompra> l;
    for (const auto& f : filas_) l.push_back(f.linea);
    return l;
}

// The checks run in the order value, direction, detail, and only the first failure is reported.
// The amount is returned only when all three pass.
RechazoTraslado RevisarTraslado(const QString& valor, bool entregar, bool recibir, const QString& detalle) {
    const QString caja = QStringLiteral("txtValorTraslado");
    Moneda v;
    // The one bound rule of number boxes, above 0: an empty box, a word and a bar code read into
    // the box are refused too, each naming the box.
    if (QString p = LimitesCaptura::ProblemaValorTecleado(QStringLiteral("Valor del traslado"), valor, &v, true); !p.isEmpty())
        return {p, QStringLiteral("Error en Registro"), caja};
    // Equality catches both wrong cases at once: neither option chosen and both chosen. No box is
    // named for the focus.
    if (entregar == recibir)
        return {QStringLiteral("Debe elegir un tipo de traslado, Entrgar o Recibir Efectivo"), QStringLiteral("Error en Registro"), {}};
    if (detalle.trimmed().isEmpty())
        return {QStringLiteral("Debe escribir un detalle"), QStringLiteral("Error en registro"), QStringLiteral("txtDetalleTraslado")};
    return {{}, {}, {}, v};
}
