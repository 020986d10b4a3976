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

// Why a new code cannot go under `padre`, or "" when it can: it must be digits only, have
// the parent's length plus the digits added, and begin with the parent's digits.
QString ProblemaCodigoNuevo(const QString& codigo, const QString& padre);

// The sort key of the monthly table: a code of up to six digits filled with zeros on the
// right to six; a longer code sorts before all of them.
int64_t ClaveOrden(const QString& codigo);

} // namespace CodigosCuenta
