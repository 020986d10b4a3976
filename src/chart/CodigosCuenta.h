// Rules of account codes: the level of a code is its number of digits, and every code below
// the class level begins with its parent's digits.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace CodigosCuenta {

// The level placeholders of the account tree, from the classes down.
inline constexpr const char* kClase = "Clase";
inline constexpr const char* kGrupo = "Grupo";
inline constexpr const char* kCuentas = "Cuentas";
inline constexpr const char* kSubCuentas = "Sub Cuentas";
inline constexpr const char* kEntidad = "Entidad";

// True for the five placeholder texts.
bool EsMarcador(const QString& texto);
// Code length of the children a placeholder stands for: "Clase" 1, "Grupo" 2, "Cuentas" 4,
// "Sub Cuentas" 6, "Entidad" the auxiliary length given; 0 for any other text.
int LargoHijos(const QString& marcador, int largoAuxiliar);
// Placeholder under a node whose code has `largo` digits ("" for an auxiliary).
QString MarcadorHijos(int largo, int largoAuxiliar);
// Digits the user adds under a parent of `digitosFijos` digits: 1 under a class, else 2.
int DigitosNuevos(int digitosFijos);
// The code of a node's text: the characters before its first blank.
QString CodigoDeTexto(const QString& textoNodo);
// True when the text is only digits (and not empty).
bool SoloDigitos(const QString& texto);

// The most significant digits an account code may have: the chart and the ledger keep codes as
// 64-bit whole numbers, and every number of 18 digits fits in one.
inline constexpr int kDigitosMaximos = 18;
// A code in the one form the chart stores: trimmed, leading zeros dropped ("0110" and "110" are
// one account, as the stored number cannot tell them apart; "000" is "0"); "" when it is empty
// or not made of digits alone.
QString Normal(const QString& codigo);
// The number the chart and the ledger store for an account code: digits only once trimmed
// (no sign, no blank or letter inside), leading zeros ignored, at most kDigitosMaximos digits
// after them. Nothing for an empty code or any other text: a code that is not a number is
// never an account, least of all account 0.
std::optional<long long> Numero(const QString& codigo);

// Why a new code cannot go under `padre`, or "" when it can: it must be digits only, have
// the parent's length plus the digits added, and begin with the parent's digits.
QString ProblemaCodigoNuevo(const QString& codigo, const QString& padre);

// The sort key of the monthly table: a code of up to six digits filled with zeros on the
// right to six; a longer code sorts before all of them.
int64_t ClaveOrden(const QString& codigo);

} // namespace CodigosCuenta
