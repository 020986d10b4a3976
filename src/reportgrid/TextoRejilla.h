// Text rules shared by the report grid and the workbook writers: numbers read the
// Colombian way, the search wildcards, and numbers written back as plain text.
#pragma once
#include <QDate>
#include <QString>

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

// The number without grouping, "," before the decimals, no trailing zeros: 1500, 12,5.
QString NumeroPlano(double valor);

// A text that reads as a date ("dd/mm/yyyy" or ISO); invalid otherwise.
QDate LeerFechaTexto(const QString& texto);

// Spreadsheet-style wildcards: "?" one character, "*" any run, "#" one digit, "[abc]",
// "[a-z]" and "[!abc]" one character of (or not of) the list; anything else stands for
// itself, and an unclosed "[" is a literal bracket. Case is the caller's concern.
bool CoincidePatron(const QString& texto, const QString& patron);

// The grid's search: the cell contains the key, wildcards kept, letter case ignored
// (Spanish letters included).
bool CoincideBusqueda(const QString& celda, const QString& clave);

} // namespace TextoRejilla
