// What the list loaders of utilidades ask of subsystems above base: the people of the users
// table (session) and the units of the sales and purchase history (history). Each subsystem
// registers its implementation at start-up; until then the loaders have nothing to show.
#pragma once
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class ListasPersonas {
public:
    virtual ~ListasPersonas() = default;
    // Nombre and tipo of the people whose name contains the text (taken literally); a closed
    // recordset once the implementation has told the user of an error.
    virtual plataforma::Recordset UsuariosFiltro(const QString& texto) = 0;
    // Names containing the text, of one role (any when empty), alphabetically.
    virtual QStringList ListaTerceros(const QString& nombre, const QString& cargo) = 0;
};
void InstalarListasPersonas(std::shared_ptr<ListasPersonas> listas);
// The installed lists, or nullptr before the session registers them.
ListasPersonas* ListasDePersonas();

class HistorialUnidades {
public:
    virtual ~HistorialUnidades() = default;
    // Units sold per product that day (one preparation area, or all when empty): the product,
    // its total, then one column per hour.
    virtual plataforma::Recordset UnidadesVendidasProductoDia(const QDate& fecha, const QString& negocio) = 0;
    // Units bought per product in the month (or per month of the year when mes is 0), kept to
    // the ingredients of one filter when it is above 0: the product, its total, then one
    // column per day or month.
    virtual plataforma::Recordset getUnidadesCompradasMes(int anio, int mes, int filtro) = 0;
};
void InstalarHistorialUnidades(std::shared_ptr<HistorialUnidades> historial);
// The installed history, or nullptr before the history subsystem registers it.
HistorialUnidades* HistorialDeUnidades();
