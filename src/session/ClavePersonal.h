// Personal keys are kept only as salted, slow hashes of the key in capitals (the login
// ignores letter case); the stored text carries its own method, rounds and salt.
#pragma once
#include <QString>

namespace ClavePersonal {
QString Cifrar(const QString& clave);
// Rounds of a new hash, and the most a stored hash may ask for: room for a later version to
// raise them tenfold; past that the hash is damaged, and checking it would hold the login for hours.
constexpr int kIteraciones = 60000;
constexpr int kIteracionesMaximas = 10 * kIteraciones;
// Constant-time check of a typed key against the stored text, one key derivation whatever the
// stored text is. A stored text that is not a hash (a row written by an older version) is
// compared as a plain key, ignoring case; a damaged hash (its parts, rounds, salt or length not
// as Cifrar writes them) refuses every key.
bool Verificar(const QString& clave, const QString& guardada);
bool EsCifrada(const QString& guardada);
// The check of a key for a number nobody has: false, after the same derivation a real check
// spends, so that the time of the answer does not tell which numbers exist.
bool VerificarSinUsuario(const QString& clave);
// Key derivations done so far by this process: every check is one, whatever it meets.
long long Derivaciones();
} // namespace ClavePersonal
