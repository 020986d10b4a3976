/*
 * Holds the voucher grid and its cursor, and turns them into a Comprobante that can be recorded.
 * Filtrar screens typed characters, and Enter checks the cell, refreshes the totals and moves the
 * cursor; a searched account or third party comes in through TomarCuenta or TomarTercero. tipo,
 * mes and dia are positions in the lists of Tipos, Meses and Dias, and FechaComprobante turns them
 * back into a date. Grabar rebuilds the voucher from the cells through ValidarComprobante before
 * it calls the database.
 */
#include "LogicaComprobante.h"
#include "base/LimitesCaptura.h"

#include "CodigosCuenta.h"
#include "base/Moneda.h"
#include "session/clsUsuario.h"
#include <QDate>
#include <QStringList>
#include <QString>
#include <vector>

namespace {
const QString kRechazo = QStringLiteral("Este Comprobante no es posible grabarlo\r\nCuenta con problemas de logica Revise!");
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

// A cell's amount as the one bound rule reads it ("5.000" is five thousand); a cell it refuses
// counts 0 in the totals and stops the recording with its reason.
Moneda Monto(const QString& t) {
    Moneda m;
    QString motivo;
    return LimitesCaptura::LeerMonto(t, &m, &motivo) == LimitesCaptura::LecturaMonto::Valido ? m : Moneda();
}
} // namespace

// The order matters: FechaComprobante, NumeroComprobante, MuestraMeses and MuestraDias read tipo
// as a position in this list.
QStringList LogicaComprobante::Tipos() {
    return {QStringLiteral("Comprobante Diario"), QStringLiteral("Comprobante Ajustes"), QStringLiteral("Comprobante Causacion")};
}

QString LogicaComprobante::NombreMes(int m) {
    static const char* const n[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
                                    "Octubre", "Noviembre", "Diciembre"};
    return (m >= 1 && m <= 12) ? QString::fromLatin1(n[m - 1]) : QString();
}

LogicaComprobante::LogicaComprobante(QDate fechaSistema) : fechaSistema_(fechaSistema) { NuevoComprobante(); }

void LogicaComprobante::NuevoComprobante() {
    for (auto& f : celdas_) f.fill(QString());
    const char* const titulos[] = {"Codigo", "Descripcion", "Detalle", "Documento", "Parcial", "Debito", "Credito"};
    for (int c = 0; c < kColumnas; ++c) celdas_[0][c] = QString::fromLatin1(titulos[c]);
    celdas_[15][Detalle] = QStringLiteral("Sumas Iguales ============> ");
    tipo = mes = dia = -1;
    fila = 1;
    columna = 0;
    debitos = creditos = Moneda();
}

// Position 0 is the working month and each next one is a month earlier, the count FechaComprobante
// subtracts. A March date offers Marzo, Febrero and Enero; an October date stops at Mayo.
QStringList LogicaComprobante::Meses() const {
    QStringList r;
    for (int m = fechaSistema_.month(); m >= 1 && r.size() < 6; --m) r << NombreMes(m);
    return r;
}

QStringList LogicaComprobante::Dias() const {
    QStringList r;
    for (int i = 0; i <= 60; ++i) r << fechaSistema_.addDays(-i).toString(kFormatoFecha);
    return r;
}

QString LogicaComprobante::Filtrar(QChar c) const {
    const bool digito = c >= u'0' && c <= u'9';
    if (columna == Codigo || columna == Parcial || columna == Debito || columna == Credito) return digito ? QString(c) : QString();
    if (digito || (c.isLetter() && c.toUpper() >= u'A' && c.toUpper() <= u'Z')) return QString(c.toUpper());
    return {};
}

std::vector<CuentaPuc> LogicaComprobante::BuscarCuenta(const QString& texto) const {
    if (texto.trimmed().isEmpty()) return {};
    return DAO_Konta().BuscarCuentas(texto.trimmed().toUpper(), 9, 10);
}

void LogicaComprobante::TomarCuenta(const CuentaPuc& c) {
    celdas_[fila][Codigo] = c.codigo;
    celdas_[fila][Descripcion] = c.nombre;
    // Setting the column first makes the step land on Detalle whether the search began in the code
    // or the name cell.
    columna = Descripcion;
    SiguienteCelda();
}

void LogicaComprobante::TomarTercero(const QString& documento) {
    celdas_[fila][Documento] = documento;
    columna = Documento;
    SiguienteCelda();
}

// A refused code is cleared and the cursor still moves on; an unknown document of more than four
// characters keeps the cursor in place and returns true. `aviso` is written only in the code
// column, so the caller should pass it in empty.
bool LogicaComprobante::Enter(QString* aviso) {
    if (fila >= 1 && fila <= kUltimaLinea) {
        const QString texto = celdas_[fila][columna].trimmed();
        if (columna == Codigo) {
            // A complete existing code is taken by the search before Enter can be pressed.
            *aviso = texto.size() != 9 ? QStringLiteral("Nivel no permitido ") : QStringLiteral("Codificacion No Existe,  Crearla ");
            if (texto.size() == 9) {
                if (auto c = DAO_Konta().Cuenta(texto)) {
                    aviso->clear();
                    TomarCuenta(*c);
                    return false;
                }
            }
            celdas_[fila][Codigo].clear();
        } else if (columna == Documento && !texto.isEmpty() && !DAO_Konta().ExisteDocumentoTercero(texto) && texto.size() > 4) {
            return true;
        }
    }
    // Runs before the cursor moves, because the test needs the column being left.
    if (columna == Debito || columna == Credito) SumarDebitosCreditos();
    // A debit skips the credit cell of its row.
    if (columna == Debito && !celdas_[fila][Debito].trimmed().isEmpty()) SiguienteCelda();
    SiguienteCelda();
    return false;
}

void LogicaComprobante::SiguienteCelda() {
    if (columna < Credito) {
        ++columna;
        return;
    }
    // On row 14 the cursor goes back to that row's own code cell, so it does not enter the totals
    // row.
    columna = 0;
    if (fila < kUltimaLinea) ++fila;
}

void LogicaComprobante::SumarDebitosCreditos() {
    debitos = creditos = Moneda();
    for (int f = 1; f <= kUltimaLinea; ++f) {
        debitos += Monto(celdas_[f][Debito]);
        creditos += Monto(celdas_[f][Credito]);
    }
    if (!debitos.EsCero()) {
        celdas_[15][Debito] = FormatoMoneda(debitos);
        celdas_[15][Credito] = FormatoMoneda(creditos);
    }
}

QDate LogicaComprobante::FechaComprobante() const {
    if (tipo == 0) return dia >= 0 ? fechaSistema_.addDays(-dia) : QDate();
    if (mes < 0) return {};
    // mes counts months back: on 15/05/2024, mes 1 gives 01/04/2024. An accrual keeps that date,
    // and an adjustment goes a month on and a day back to 30/04/2024, which finds the last day of
    // a month of any length.
    const QDate primero(fechaSistema_.year(), fechaSistema_.month() - mes, 1);
    if (tipo == 1) return primero.addMonths(1).addDays(-1);
    if (tipo == 2) return primero;
    return {};
}

// A valid date implies that tipo is 0, 1 or 2, which keeps the prefix index in range. The number
// comes from type and date alone, such as Ajst30/04/2024, so two vouchers of one type and date
// share it.
QString LogicaComprobante::NumeroComprobante() const {
    const QDate f = FechaComprobante();
    if (!f.isValid()) return {};
    const char* const prefijos[] = {"Dia", "Ajst", "Caus"};
    return QString::fromLatin1(prefijos[tipo]) + f.toString(kFormatoFecha);
}

// Fills `c` as it goes, so its contents count only when the returned text is empty.
QString LogicaComprobante::ValidarComprobante(Comprobante* c) const {
    if (tipo < 0) return QStringLiteral("Escoja el tipo de comprobante");
    if (!FechaComprobante().isValid())
        return tipo == 0 ? QStringLiteral("Escoja el dia del comprobante") : QStringLiteral("Escoja el mes del comprobante");
    c->tipo = Tipos()[tipo];
    c->fecha = FechaComprobante();
    c->numero = NumeroComprobante();
    c->fechaGr = fechaSistema_;
    c->responsable = UsuarioSesion().Nombre();
    c->largoCodigo = 9;
    c->lineas.clear();
    for (int f = 1; f <= kUltimaLinea; ++f) {
        const auto& r = celdas_[f];
        const QString codigo = r[Codigo].trimmed();
        // Any text counts as an amount here, readable or not, so a bad figure reaches the checks
        // below instead of being skipped with its row.
        const bool conMonto = !r[Debito].trimmed().isEmpty() || !r[Credito].trimmed().isEmpty();
        if (!r[Debito].trimmed().isEmpty() && !r[Credito].trimmed().isEmpty())
            return QStringLiteral("La fila %1 tiene debito y credito").arg(f);
        // A row with no amount and no complete code is not a line (a half-typed code stays unwritten).
        if (!conMonto && codigo.size() != 9) continue;
        // A row with an amount is a line: dropping it would unbalance what is recorded.
        if (codigo.size() != 9) return QStringLiteral("La fila %1 no tiene una cuenta de 9 digitos").arg(f);
        if (!conMonto) return QStringLiteral("La fila %1 no tiene valor").arg(f);
        if (r[Detalle].trimmed().size() <= 3) return QStringLiteral("El detalle de la fila %1 debe tener mas de 3 letras").arg(f);
        for (const Columna col : {Debito, Credito}) {
            if (r[col].trimmed().isEmpty()) continue;
            const QString campo = QStringLiteral("%1 de la fila %2").arg(col == Debito ? QStringLiteral("Debito") : QStringLiteral("Credito")).arg(f);
            // Monto turns a refused cell into 0, so the text has to be checked before the line is
            // built from it.
            if (QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Valor, campo, r[col], nullptr, true); !p.isEmpty())
                return p;
        }
        // The line keeps its grid row number, so skipped rows leave gaps: entries on rows 1 and 3
        // are numbered 1 and 3.
        c->lineas.push_back({f, codigo, r[Descripcion], r[Detalle], r[Documento].trimmed(), Monto(r[Debito]), Monto(r[Credito])});
    }
    return ProblemaComprobante(*c);
}

bool LogicaComprobante::Grabar(QString* mensaje) {
    Comprobante c;
    QString problema = ValidarComprobante(&c);
    // The && keeps a refused voucher from reaching the database, and only a positive result counts
    // as written. The grid is left as it is in both cases.
    if (problema.isEmpty() && DAO_Konta().RegistrarComprobante(c, &problema) > 0) {
        *mensaje = QStringLiteral("Grabado Satisfactoriamente");
        return true;
    }
    *mensaje = kRechazo + QStringLiteral("\r\n") + problema;
    return false;
}
