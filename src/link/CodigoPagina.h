// The single-byte code page (Windows-1252) the HTTP exchange speaks: texts go out as one
// byte per character, and characters the page lacks become "?".
#pragma once
#include <QByteArray>
#include <QString>

namespace CodigoPagina {

// The byte of a character in the page, or -1 when the page lacks it.
int Codigo(QChar ch);
QChar Caracter(uchar codigo);
QByteArray Codificar(const QString& texto);
QString Decodificar(const QByteArray& bytes);

} // namespace CodigoPagina
