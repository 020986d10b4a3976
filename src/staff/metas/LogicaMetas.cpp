/*
 * Keeps the figures behind the goal, commission, performance and payroll grids and turns them into
 * cell texts, without touching a widget. Goals are loaded for a run of days, changed in memory by
 * row and handed back as a list to store. Commission and performance rows are split into persons
 * by a change of name, so their input must arrive grouped by person. Payroll figures are keyed by
 * name instead of row, which lets them survive a reload of the list.
 */
#include "LogicaMetas.h"
#include "base/LimitesCaptura.h"
#include "base/MediosPago.h"

#include <QRegularExpression>
#include <cmath>

// Needs a valid date: dayOfWeek runs from 1 (Monday) to 7 (Sunday), and an invalid date gives 0,
// which would index before the table.
QString LogicaAsigMetas::NombreDia(const QDate& fecha) {
    static const char* nombres[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    return QString::fromLatin1(nombres[fecha.dayOfWeek() - 1]);
}

void LogicaAsigMetas::Cargar(const QDate& fechaSistema, DAO_Metas& dao) {
    filas_.clear();
    for (int i = 0; i < kDias; ++i) {
        Fila f;
        // Row 5 is the working date itself; row 0 is five days earlier and row 18 thirteen days
        // later.
        f.Fecha = fechaSistema.addDays(i - 5);
        f.Guardada = dao.getMeta(f.Fecha);
        // A stored row with a null value leaves Valor empty while Guardada.existe stays true;
        // TextoMeta tells that case from a day never stored.
        if (f.Guardada.existe && !f.Guardada.nula) f.Valor = f.Guardada.valor;
        filas_.push_back(f);
    }
}

// A row out of range throws here, through at(), whereas Asignar and Vaciar just ignore it.
QString LogicaAsigMetas::TextoMeta(int fila, bool decimales) const {
    const Fila& f = filas_.at(static_cast<std::size_t>(fila));
    if (f.Valor) return FormatoMoneda(*f.Valor, decimales ? 2 : 0);
    // A day emptied on screen, or stored without a value, shows blank; "Sin Asignar" is left for
    // days with no stored row.
    if (f.Vaciada || f.Guardada.existe) return {};
    return QStringLiteral("Sin Asignar");
}

// A row out of range returns false without writing a reason, so a caller must be ready for an
// empty `motivo`.
bool LogicaAsigMetas::Asignar(int fila, const QString& texto, QString* motivo) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return false;
    const QString campo = QStringLiteral("Meta");
    if (const QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Valor, campo, texto, nullptr); !p.isEmpty()) {
        if (motivo) *motivo = p;
        return false;
    }
    filas_[static_cast<std::size_t>(fila)].Valor = LimitesCaptura::LeerValor(campo, texto);
    // A new value cancels an earlier emptying of the same day.
    filas_[static_cast<std::size_t>(fila)].Vaciada = false;
    return true;
}

void LogicaAsigMetas::Vaciar(int fila) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
    filas_[static_cast<std::size_t>(fila)].Valor.reset();
    filas_[static_cast<std::size_t>(fila)].Vaciada = true;
}

// Goals loaded and left unchanged are in the list too, in date order, because the test is on the
// value held and not on whether it was edited.
std::vector<std::pair<QDate, Moneda>> LogicaAsigMetas::AGuardar() const {
    std::vector<std::pair<QDate, Moneda>> metas;
    for (const Fila& f : filas_)
        if (f.Valor) metas.emplace_back(f.Fecha, *f.Valor);
    return metas;
}

QString TablaComisMes::NombreMes(int mes) {
    static const char* nombres[] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                    "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return QString::fromLatin1(nombres[mes - 1]);
}

// Rebuilds the table with one column per day up to the working date: on the 14th there are 14.
void TablaComisMes::Cargar(const QDate& fechaSistema, const std::vector<RegComisionPrograma>& filas) {
    inicio_ = QDate(fechaSistema.year(), fechaSistema.month(), 1);
    dias_ = fechaSistema.day();
    nombres_.clear();
    celdas_.clear();
    for (const auto& f : filas) {
        // Days after the working date have no column.
        if (f.Fecha < inicio_ || f.Fecha.day() > dias_) continue;
        // Compared with the last name alone, so the rows of one person must follow each other; a
        // name that came back later would open a second row.
        if (nombres_.isEmpty() || nombres_.last() != f.Nombre) {
            nombres_ << f.Nombre;
            // Starts the person with an empty cell per day, which is how a day without a row stays
            // different from a commission of 0.
            celdas_.emplace_back(static_cast<std::size_t>(dias_));
        }
        // A later row of the same person and day replaces the cell.
        celdas_.back()[static_cast<std::size_t>(f.Fecha.day() - 1)] = f.Comision;
    }
}

// For a Tuesday the 4th of March this gives "Martes", a line break and "4 Marzo". Callers swap the
// CR LF for what their output needs.
QString TablaComisMes::Encabezado(int dia) const {
    const QDate d = Fecha(dia);
    return LogicaAsigMetas::NombreDia(d) + QStringLiteral("\r\n%1 ").arg(d.day()) + NombreMes(d.month());
}

namespace bloques {

// The order must match the nine cells built in Hoy, and the screen finds the "ID", "Cnt" and
// "Nombre" columns by these texts.
QStringList EncabezadosHoy() {
    return {QStringLiteral("ID"),        QStringLiteral("Nombre"),   QStringLiteral("Cnt"),
            QStringLiteral("Valor"),     medios::kEfectivo, medios::kTarjeta,
            QStringLiteral("Descuento"), QStringLiteral("Comision"), QStringLiteral("Total")};
}

QStringList EncabezadosHistoria() {
    return {QStringLiteral("Nombre"), QStringLiteral("Valor"), QStringLiteral("Descuento"), QStringLiteral("Comision"),
            QStringLiteral("Total")};
}

// Fifteen significant digits hide binary noise: 0.07 * 100 is slightly above 7 but prints "7%",
// and 0.125 gives "12,5%".
QString Tasa(double fraccion) {
    return QString::number(fraccion * 100.0, 'g', 15).replace(u'.', u',') + u'%';
}

namespace {
// Opens a block: the previous block's total and an empty row first.
template <class FTotal>
void NuevoBloque(std::vector<FilaBloque>& filas, const QString& nombre, int columnas, int colNombre, FTotal total) {
    // Nothing to close before the first block. Otherwise total() runs now, while the caller's sums
    // still belong to the previous person.
    if (!filas.empty()) {
        filas.push_back(total());
        filas.push_back({QStringList(columnas, QString()), FilaBloque::Vacia});
    }
    QStringList c(columnas, QString());
    c[colNombre] = nombre;
    filas.push_back({c, FilaBloque::Nombre});
}
} // namespace

std::vector<FilaBloque> Hoy(const std::vector<RegLineaRendimiento>& lineas, int decimales) {
    std::vector<FilaBloque> filas;
    Moneda efectivo, tarjeta, descuentos, turno;
    // Captures the sums by reference, so each call writes their value at that moment.
    const auto total = [&] {
        return FilaBloque{{QString(), QStringLiteral("Total Empleado"), QString(), FormatoPesos(efectivo + tarjeta, decimales),
                           FormatoPesos(efectivo, decimales), FormatoPesos(tarjeta, decimales), FormatoPesos(descuentos, decimales),
                           QString(), FormatoPesos(turno, decimales)},
                          FilaBloque::Total};
    };
    QString actual;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const auto& l = lineas[i];
        // The i == 0 test opens a block even when the first name is empty and so equal to the
        // initial `actual`.
        if (i == 0 || l.Mesero != actual) {
            NuevoBloque(filas, l.Mesero, 9, 1, total);
            // Cleared after NuevoBloque, which has just read these sums for the closing total row.
            efectivo = tarjeta = descuentos = turno = Moneda();
            actual = l.Mesero;
        }
        filas.push_back({{QString::number(l.IdComanda), l.NombreProducto, QString::number(std::abs(l.Cnt), 'g', 15).replace(u'.', u','),
                          FormatoPesos(l.Efectivo + l.Tarjeta, decimales), FormatoPesos(l.Efectivo, decimales),
                          FormatoPesos(l.Tarjeta, decimales), FormatoPesos(l.Descuentos, decimales), Tasa(l.Comision),
                          FormatoPesos(l.Turno, decimales)},
                         FilaBloque::Linea});
        efectivo += l.Efectivo;
        tarjeta += l.Tarjeta;
        descuentos += l.Descuentos;
        turno += l.Turno;
    }
    // The loop closes a block when the next one opens, so the last block gets its total here.
    if (!lineas.empty()) filas.push_back(total());
    return filas;
}

std::vector<FilaBloque> Historia(plataforma::Recordset& rs, int decimales) {
    // Per member: her fees and their total (what payroll credits her), then her other account
    // movements, each under its kind: they are no fee.
    struct Bloque {
        QString empleado;
        std::vector<FilaBloque> honorarios, movimientos;
        Moneda total;
    };
    std::vector<Bloque> bloques;
    // Collects first and writes afterwards, because fees and movements may alternate in the
    // recordset while the output needs fees, total, then movements. The recordset is left at its
    // end.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString empleado = rs.Texto(QStringLiteral("empleado"));
        if (bloques.empty() || bloques.back().empleado != empleado) bloques.push_back({empleado, {}, {}, {}});
        Bloque& b = bloques.back();
        const QString tipo = rs.Texto(QStringLiteral("Tipo"));
        if (tipo == DAO_Comisiones::TipoHonorarios()) {
            const Moneda h = Moneda::DesdeVariant(rs.Campo(QStringLiteral("honorarios")));
            b.honorarios.push_back({{rs.Texto(QStringLiteral("Concepto")), FormatoPesos(Moneda::DesdeVariant(rs.Campo(QStringLiteral("vendido"))), decimales),
                                     FormatoPesos(Moneda::DesdeVariant(rs.Campo(QStringLiteral("Descuento"))), decimales),
                                     Tasa(rs.Real(QStringLiteral("Comision"))), FormatoPesos(h, decimales)},
                                    FilaBloque::Linea});
            b.total += h;
        } else {
            // The kind of movement goes in the commission column, and the amount stays out of
            // b.total.
            b.movimientos.push_back({{rs.Texto(QStringLiteral("Concepto")), QString(), QString(), tipo,
                                      FormatoPesos(Moneda::DesdeVariant(rs.Campo(QStringLiteral("movimiento"))), decimales)},
                                     FilaBloque::Linea});
        }
    }
    std::vector<FilaBloque> filas;
    for (const Bloque& b : bloques) {
        if (!filas.empty()) filas.push_back({QStringList(5, QString()), FilaBloque::Vacia});
        filas.push_back({{b.empleado, QString(), QString(), QString(), QString()}, FilaBloque::Nombre});
        filas.insert(filas.end(), b.honorarios.begin(), b.honorarios.end());
        filas.push_back({{QStringLiteral("Total Empleado"), QString(), QString(), QString(), FormatoPesos(b.total, decimales)}, FilaBloque::Total});
        filas.insert(filas.end(), b.movimientos.begin(), b.movimientos.end());
    }
    return filas;
}

} // namespace bloques

QStringList PlanillaNomina::Encabezados() {
    return {QStringLiteral(" Nombre"),     QStringLiteral(" Dias"),   QStringLiteral(" Honorarios"), QStringLiteral(" Propinas"),
            QStringLiteral(" Comisiones"), QStringLiteral(" Extras"), QStringLiteral(" Multas"),     QStringLiteral(" Seguro")};
}

// Typed figures are not touched: they are found again by name, whatever row the sort gives the
// person.
void PlanillaNomina::Cargar(const QStringList& nombres) {
    nombres_ = nombres;
    nombres_.sort(Qt::CaseInsensitive);
}

void PlanillaNomina::FijarComisiones(const std::map<QString, Moneda>& comisiones) { comisiones_ = comisiones; }

QString PlanillaNomina::Texto(int fila, int col) const {
    if (fila < 0 || fila >= nombres_.size() || col < 1 || col > kCifras) return {};
    if (col == kComisiones) {
        // Written as a typed figure: whole pesos, a decimal comma only for a fraction.
        const auto c = comisiones_.find(nombres_[fila]);
        if (c == comisiones_.end() || c->second.EsCero()) return {};
        // Four fixed decimals guarantee a point that stops the trimming: "12000.0000" becomes
        // "12000." and then "12000", while "12500.5000" ends as "12500,5".
        QString t = QString::number(c->second.aDouble(), 'f', 4);
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
        return t.replace(u'.', u',');
    }
    const auto c = cifras_.find(nombres_[fila]);
    // The array starts at column 1, hence col - 1; column 0 is the name and is refused above.
    return c == cifras_.end() ? QString() : c->second[static_cast<std::size_t>(col - 1)];
}

bool PlanillaNomina::Escribir(int fila, int col, const QString& texto) {
    if (fila < 0 || fila >= nombres_.size() || col < 1 || col > kCifras || col == kComisiones) return false;
    // The pattern also accepts an empty text, which is how a typed figure is cleared, and a lone
    // comma, which Valor treats as no figure.
    static const QRegularExpression cifra(QStringLiteral("^[0-9]*(,[0-9]*)?$"));
    const QString t = texto.trimmed();
    // Beyond 15 characters a figure no longer fits an amount.
    if (t.size() > 15 || !cifra.match(t).hasMatch()) return false;
    cifras_[nombres_[fila]][static_cast<std::size_t>(col - 1)] = t;
    return true;
}

std::optional<Moneda> PlanillaNomina::Valor(int fila, int col) const {
    Moneda m;
    const QString t = Texto(fila, col);
    if (t.isEmpty() || t == QStringLiteral(",")) return std::nullopt;
    // A trailing comma is completed before parsing, so "5," is read as "5,0".
    if (!Moneda::DesdeTexto(t.endsWith(u',') ? t + u'0' : t, &m)) return std::nullopt;
    return m;
}
