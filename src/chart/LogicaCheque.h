// The cheque disbursement voucher without its widgets: the value read and spelled out, the
// bank line of the voucher, the payee and the twelve lines printed on the cheque form.
#pragma once
#include "base/Moneda.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace Cheque {

// The bank account the disbursement is credited to.
inline constexpr const char* kCuentaBanco = "111005001";
inline constexpr const char* kNinguna = "Ninguna";
QStringList Restricciones();

// The names the refusals give the cheque's boxes.
inline constexpr const char* kCampoValor = "Valor";
inline constexpr const char* kCampoAnio = "Año";
inline constexpr const char* kCampoMes = "Mes";
inline constexpr const char* kCampoDia = "Dia";
// The value typed in the value box, read by the one rule of amount boxes (blank, letters, a
// scanned bar code, below 0 or beyond "Valor Maximo" refused), in whole pesos. The value, or
// the refusal naming the box in `problema`.
std::optional<Moneda> LeerValor(const QString& texto, QString* problema);
// The date the cheque carries, as its three boxes hold it: each a whole number by the one rule
// (a year of this program's dates, a month 1 to 12, a day 1 to 31) and together a day that
// exists. "" or the refusal naming the box.
QString ProblemaFecha(const QString& anio, const QString& mes, const QString& dia);
// The value in words: words, " PESOS M/CTE.", then "*/" filler, 104 characters in all.
QString Letras(Moneda valor);
// "###,###,###": thousands grouped, no decimals, empty for 0.
QString Formato(Moneda valor);
// The payee padded with asterisks and cut to 45 characters.
QString BeneficiarioRelleno(const QString& tercero);

struct DatosCheque {
    QString numero, anio, mes, dia;
    Moneda valor;
    QString tercero;      // as typed or picked; padded when printed
    QString restriccion;  // the entry shown; "Ninguna" prints nothing
};
// The twelve lines of the cheque form, at their character columns.
QStringList Lineas(const DatosCheque& d);

// Places items at character columns counted from 1; an item whose column the line already
// passed goes to that column of a new line.
class RenglonesColumnas {
public:
    void Nueva();
    void En(int columna, const QString& texto);
    QStringList Lineas() const { return lineas_; }
private:
    QStringList lineas_{QString()};
};

} // namespace Cheque
