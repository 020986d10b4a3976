// LIKE patterns built from typed text: the text is bound as a value and matched literally,
// so "%", "_" and "\" in it are escaped; statements use them with ESCAPE '\'.
#pragma once
#include <QString>

namespace ModuleUtilidades {
// The text with "\", "%" and "_" escaped by "\".
QString EscaparLike(const QString& texto);
// "%" + text + "%": rows that contain the text.
QString PatronContiene(const QString& texto);
// text + "%": rows that begin with the text.
QString PatronComienza(const QString& texto);
} // namespace ModuleUtilidades
