// Notices, questions and quantities of the touch screens, and the standard message box.
#pragma once
#include "InteraccionUsuario.h"

#include <QString>

namespace ModuleMsg {

// The program's own name, the title of message boxes that give none.
QString TituloAplicacion();

// Touch question: true only when the user chose "Aceptar"; closing counts as "Cerrar".
bool MsgPregunta(const QString& texto, const QString& titulo = {});
// Touch notice with one "Aceptar"; texts over 50 characters are shown at 12 pt.
void MsgAviso(const QString& texto, const QString& titulo = {});
// Touch number box; closing returns the number in the box (there is no cancel).
double MsgCantidad(const QString& rotulo, const QString& titulo, double inicial);
// The same box for a box's number: what it closed with, or nothing when it was cancelled or
// left without a number.
std::optional<double> MsgNumero(const QString& rotulo, const QString& titulo, double inicial);

// Standard input box; an empty title means the application title. Masked when a mask was
// armed with ModuleInboxPw::OcultarTextoInputBox. Empty optional when cancelled.
std::optional<QString> MsgEntrada(const QString& rotulo, const QString& titulo = {}, const QString& inicial = {});

// Standard message box; an empty title means the application title.
RespuestaMensaje MsgCaja(const QString& texto, IconoMensaje icono = IconoMensaje::Ninguno,
                         BotonesMensaje botones = BotonesMensaje::Aceptar, const QString& titulo = {});

// Says what the station waits for until it can answer again; empty clears it.
void MsgEstado(const QString& texto);

// "Error <n> (<description>) in procedure <p> of Módulo de clase <c>", the form every
// caught error of a data class is reported in.
QString TextoError(int numero, const QString& descripcion, const QString& procedimiento, const QString& clase);

// Font sizes of the touch message box.
constexpr double kPuntosNormal = 15.75;
constexpr double kPuntosLargo = 12.0;
constexpr int kLargoAvisoNormal = 50;

} // namespace ModuleMsg
