// Text rules shared by the report grid and the workbook writers: numbers read the
// Colombian way, the search wildcards, and numbers written back as plain text.
#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace TextoRejilla {

// "1.500" is 1500, "12,5" is 12.5, "00123" is 123, "$ 1.500,00" is 1500; "1.5", "12a" and
// "" are not numbers. The workstation's locale never takes part. The shared reader's
// MilesExactos form.
bool LeerNumeroRegional(const QString& texto, double* valor);
inline bool EsNumero(const QString& texto) { return LeerNumeroRegional(texto, nullptr); }

// A number the text holds whole: it reads as a number and writing that number back gives the
// same sign and digits. Codes with leading zeros ("00123"), digits past what a double or a
// spreadsheet keeps (more than 15 significant, "9007199254740993") and "-0" are texts; grouping
// marks and the "$" are only how a number is shown ("1.500", "$ 1.500,00" are numbers).
bool LeerNumeroExacto(const QString& texto, double* valor);

// The number without grouping, "," before the decimals, no trailing zeros: 1500, 12,5. At most
// 15 significant digits and 10 decimals, so the last binary digits never show.
QString NumeroPlano(double valor);

// A grid cell's value as the grid keeps it: a whole number (qlonglong), a number (double), a
// date (QDate), a text (QString) or nothing. Its text is what the grid shows.
QString TextoDeValor(const QVariant& valor);
// Whether the text is exactly how the grid writes a number ("1500", "-12,5"), so that keeping
// the number reads back the same text; `numero` gets it as qlonglong or double.
bool NumeroCanonico(QStringView texto, QVariant* numero);
// The value a written text keeps: that number, or the text itself ("" keeps nothing).
QVariant ValorDeTexto(const QString& texto);
// Whether the value reads as a number the Colombian way (a text such as "1.500" included).
bool EsNumeroValor(const QVariant& valor);

// A text that reads as a date ("dd/mm/yyyy" or ISO); invalid otherwise.
QDate LeerFechaTexto(const QString& texto);

// The grid's search compiled once for many cells: the cell contains the key, wildcards kept,
// letter case ignored (Spanish letters included). A key without wildcards is a plain search.
class Busqueda {
public:
    explicit Busqueda(const QString& clave);
    bool coincide(const QString& celda) const;

private:
    QString mayusculas_;   // the key in capitals, for the plain search
    bool comodines_ = false;
    QString patron_;       // "*KEY*" in capitals, when the key has wildcards
};

// Spreadsheet-style wildcards: "?" one character, "*" any run, "#" one digit, "[abc]",
// "[a-z]" and "[!abc]" one character of (or not of) the list; anything else stands for
// itself, and an unclosed "[" is a literal bracket. Case is the caller's concern.
bool CoincidePatron(const QString& texto, const QString& patron);

// The grid's search: the cell contains the key, wildcards kept, letter case ignored
// (Spanish letters included).
bool CoincideBusqueda(const QString& celda, const QString& clave);

} // namespace TextoRejilla
