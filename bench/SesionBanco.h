#pragma once
// The station's state as a bench's station runs it: a cashier of the shop's outbox client,
// logged in under the station's name, on the day it was given; and the kitchen line it orders.
#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "orders/clsComandas.h"
#include "session/clsUsuario.h"

#include <QDate>
#include <QString>

namespace banco {

inline void SesionCajero(const QString& nombre, const QDate& dia, const QString& establecimiento) {
    auto& e = Estado();
    e.FechaSistema = dia;
    e.FechaSistemaTexto = ModuleUtilidades::FechaTexto(dia);
    e.NombreEstablecimiento = establecimiento;
    e.NombreEstacion = nombre;
    // The tills of a shop with a central server: every write is queued in the outbox.
    e.CodigoCliente = QStringLiteral("BANCO01");
    clsUsuario u;
    u.Nombre(nombre);
    u.nick = nombre;
    u.perfil = QStringLiteral("CAJERO");
    EstablecerUsuarioSesion(u);
}

// One unit of a product without tax, ordered by the waiter for the kitchen.
inline clsComandas LineaDeCocina(const QString& codigo, const QString& nombre, int valor) {
    clsComandas l;
    l.CodigoAB = codigo;
    l.NombreProducto = nombre;
    l.cantidad = -1;
    l.valor = valor;
    l.BImp = l.valor;
    l.ImpX = QStringLiteral("0");
    l.Mesero = l.nick = QStringLiteral("mesero");
    l.Negocio = QStringLiteral("Cocina");
    return l;
}

} // namespace banco
