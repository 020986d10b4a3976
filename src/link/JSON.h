// Reads a JSON text into a tree of ValorJSON: objects, arrays, strings, exact decimal
// numbers, true, false and null. Lenient where the web services it talks to are (single
// quotes, keys without quotes, optional commas, comments), and it never throws: whatever
// goes wrong becomes a line of the error text that LastParseErrors() returns.
#pragma once
#include "ValorJSON.h"

#include <QString>

namespace JSON {

// Untrusted input is bounded: deeper nesting and longer texts are refused with an error
// line, and each line quotes at most a short excerpt of the text.
constexpr int kProfundidadMaxima = 512;
constexpr qsizetype kLargoMaximo = 16 * 1024 * 1024;
constexpr int kLargoExtracto = 200;
constexpr int kLargoMaximoErrores = 64 * 1024;

// The tree of the top-level object or array (it may be partial when errors were found), or
// the empty value when the text starts with neither. One reading at a time: the error text
// is shared by the whole process.
ValorJSON ParseText(const QString& texto);

// The text of a reading that starts with neither an object nor an array.
inline const QString kNoEsJSON = QStringLiteral("El texto no es JSON: no empieza con '{' ni con '['");

// The errors of the latest ParseText, one line each ended by CR LF (kNoEsJSON alone has no
// line end); empty after a clean reading.
QString LastParseErrors();

} // namespace JSON
