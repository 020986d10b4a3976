/*
 * Keeps the state of a cash count, which is one highlighted denomination and a list of counted
 * lines, and derives the totals and messages from it. Elegir and Mover set the highlight,
 * AgregarDenominacion stores a count for it, and the total is summed again from the lines at each
 * call, so it cannot go stale. Aprobar stands apart: it touches no state and leaves the key lookup
 * to the function it is given. ModeloConteo holds a reference to the logic, not a copy, so the
 * logic must outlive it and Refrescar must follow each change of the lines.
 */
#include "LogicaEntregaCaja.h"
#include "base/LimitesCaptura.h"
#include <cmath>
#include "session/LogicaInicio.h"

#include "session/Dao_Pw.h"

#include <algorithm>

// Clamping keeps the index valid for Denominacion(), which reads the table unchecked: -1 becomes 0
// and 12 becomes 9.
void LogicaEntregaCaja::Elegir(int indice) { indice_ = std::clamp(indice, 0, 9); }

void LogicaEntregaCaja::Mover(Tecla t) {
    // Three notes in each of the first two rows, four coins in the third.
    switch (t) {
    case Tecla::Derecha: indice_ = (indice_ + 1) % 10; break;
    case Tecla::Izquierda: indice_ = indice_ == 0 ? 9 : indice_ - 1; break;
    // Down from the coin row wraps to the notes: 4 goes to 7, 7 to 1 and 9 to 3. No vertical move
    // lands on 9; it is reached by Right from 8 or Left from 0.
    case Tecla::Abajo: indice_ = indice_ > 5 ? indice_ - 6 : indice_ + 3; break;
    case Tecla::Arriba: indice_ = indice_ > 2 ? indice_ - 3 : indice_ + 6; break;
    }
}

// QChar::isDigit also accepts digits of other scripts, hence the ASCII test. The text is measured
// before the new character, so a ninth digit is taken and a tenth refused.
bool LogicaEntregaCaja::AceptaCaracter(const QString& texto, QChar caracter) {
    // A count of notes is a whole number; nine digits keep any total inside the amount type.
    return caracter.isDigit() && caracter.unicode() < 128 && texto.size() < 9;
}

// A denomination registered with a count of 0 keeps its row, so it exists here too.
bool LogicaEntregaCaja::Existe(int denominacion) const {
    return std::any_of(lineas_.begin(), lineas_.end(), [&](const LineaEntrega& l) { return l.denominacion == denominacion; });
}

QString LogicaEntregaCaja::CampoConteo(int denominacion) {
    return QStringLiteral("Cantidad de $ %1").arg(FormatoMoneda(Moneda(denominacion)));
}

QString LogicaEntregaCaja::ProblemaConteo(const QString& cantidad, int denominacion, int* n) {
    const QString campo = CampoConteo(denominacion);
    double q = 0;
    // Blank and a plain 0 skip the number check and leave q at 0.
    if (!cantidad.trimmed().isEmpty() && cantidad.trimmed() != QLatin1String("0")) {
        if (QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Conteo, campo, cantidad, &q); !p.isEmpty())
            return p;
    }
    // Reached only when the count is accepted; after a refusal the caller's n keeps its old value.
    if (n) *n = static_cast<int>(q);
    return {};
}

bool LogicaEntregaCaja::AgregarDenominacion(const QString& cantidad) {
    const int d = Denominacion();
    int n = 0;
    if (!ProblemaConteo(cantidad, d, &n).isEmpty()) return false;
    auto it = std::find_if(lineas_.begin(), lineas_.end(), [&](const LineaEntrega& l) { return l.denominacion == d; });
    // A second count replaces the first and is not added to it: 5 and then 3 notes of 20000 leave
    // 3.
    if (it != lineas_.end()) it->cantidad = n;
    else lineas_.push_back({d, n});
    std::sort(lineas_.begin(), lineas_.end(), [](const LineaEntrega& a, const LineaEntrega& b) { return a.denominacion > b.denominacion; });
    // Code that needs the denomination just registered must read it before this call; after a
    // refusal the highlight has not moved.
    indice_ = 0;
    return true;
}

Moneda LogicaEntregaCaja::TotalRegistrado() const {
    Moneda t;
    for (const LineaEntrega& l : lineas_) t += l.Valor();
    return t;
}

QString LogicaEntregaCaja::FormatoMiles(Moneda m) { return m == Moneda() ? QString() : FormatoMoneda(m); }

QString LogicaEntregaCaja::PreguntaPrimera() const {
    return QStringLiteral("Esta Seguro que desea aprobar el valor de $") + FormatoMiles(TotalRegistrado()) + QStringLiteral(" en caja");
}

QString LogicaEntregaCaja::TextoDiferencia(Moneda total, Moneda diferencia) {
    QString t = QStringLiteral("Registrados $") + FormatoMiles(total);
    // A zero difference is left out, so the sign test below only has to tell short from over:
    // -2000 reads as missing cash.
    if (!diferencia.EsCero())
        t += QStringLiteral("\n\r Diferencia $") + FormatoMiles(diferencia) +
             (diferencia < Moneda() ? QStringLiteral(" (falta efectivo)") : QStringLiteral(" (sobra efectivo)"));
    return t;
}

QString LogicaEntregaCaja::TextoRegistrados(Moneda total, const QString& aprobador, Moneda diferencia) {
    return TextoDiferencia(total, diferencia) + QStringLiteral("\n\r Aprobado por ") + aprobador +
           QStringLiteral("\n\r El sistema se cerrara para que ") + aprobador + QStringLiteral("  inicie sesion");
}

// Uses FormatoMoneda, not FormatoMiles, which would leave nothing after the $ for a total of 0.
QString LogicaEntregaCaja::TextoEntregaGuardada(Moneda total) {
    return QStringLiteral("Entrega registrada: $") + FormatoMoneda(total) + QStringLiteral(". Pulse Cerrar para volver a la caja.");
}

QString LogicaEntregaCaja::TextoReemplazo() {
    return QStringLiteral("Este registro reemplazara el existente!\r\nsiempre mantenga ordenado el dinero");
}

QString LogicaEntregaCaja::TextoUltimaFactura(int ultimaFactura, const QString& usuario) {
    return QStringLiteral("Ultima Factura Emitida Nº ") + QString::number(ultimaFactura) + QStringLiteral("\r\nResponsable\r\n") + usuario;
}

LogicaEntregaCaja::Aprobacion LogicaEntregaCaja::Aprobar(const std::optional<QString>& clave, const QString& usuarioSesion,
                                                         const std::function<RegUsuario(const QString&, int*)>& validar) {
    // Four characters are enough, whatever the message says.
    if (!clave || clave->size() < 4) return {{}, QStringLiteral("La clave debe ser un valor mayor a 4 digitos")};
    // The wait is tested before the name, so a user still held back by wrong keys is told the
    // seconds left and not that the key is invalid.
    int espera = 0;
    const RegUsuario u = validar(*clave, &espera);
    if (espera > 0) return {{}, EsperaClave::Texto(espera)};
    if (u.Nombre.isEmpty()) return {{}, QStringLiteral("clave de acceso no valida")};
    // This comes before the role test: even a MAESTRO cannot approve a hand-over of their own
    // session.
    if (u.Nombre == usuarioSesion)
        return {{}, QStringLiteral("Usuario no valido para la operacion \n\rDebe aprobar un usuario distinto")};
    if (u.Acceso != QLatin1String("MAESTRO") && u.Acceso != QLatin1String("CAJERO"))
        return {{}, QStringLiteral("Usuario no Valido para la aprobacion")};
    // A filled aprobador is the sign of success; each refusal above leaves it empty and fills
    // mensaje.
    return {u.Nombre, {}};
}

// A flat table has no children, so a valid parent gives 0 rows, as Qt expects of table models.
int ModeloConteo::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(logica_.Lineas().size()); }

QVariant ModeloConteo::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const LineaEntrega& l = logica_.Lineas()[static_cast<size_t>(i.row())];
    if (rol == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole) return {};
    switch (i.column()) {
    // The denomination is widened to 64 bits before scaling, so the product is not computed in
    // int.
    case Denominacion: return LogicaEntregaCaja::FormatoMiles(Moneda::DesdeUnidades(int64_t{l.denominacion} * Moneda::kEscala));
    case Cantidad: return QString::number(l.cantidad);
    // A line with count 0 shows 0 as its count but an empty value cell.
    case Valor: return LogicaEntregaCaja::FormatoMiles(l.Valor());
    default: return {};
    }
}

QVariant ModeloConteo::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return QAbstractTableModel::headerData(seccion, o, rol);
    switch (seccion) {
    case Denominacion: return QStringLiteral("Denominacion");
    case Cantidad: return QStringLiteral("Cantidad");
    case Valor: return QStringLiteral("    Valor");
    default: return {};
    }
}

// The cells are read live from the logic, so nothing is copied here; the reset only makes attached
// views read everything again, and they lose their selection.
void ModeloConteo::Refrescar() {
    beginResetModel();
    endResetModel();
}
