// Personal keys are kept only as salted, slow hashes of the key in capitals (the login
// ignores letter case); the stored text carries its own method, rounds and salt.
#pragma once
#include <QString>

namespace ClavePersonal {
QString Cifrar(const QString& clave);
// Constant-time check of a typed key against the stored text. A stored text that is not a
// hash (a row written by an older version) is compared as a plain key, ignoring case.
bool Verificar(const QString& clave, const QString& guardada);
bool EsCifrada(const QString& guardada);
} // namespace ClavePersonal
