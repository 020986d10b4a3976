// The option menu of the start screen: which captions a user gets, built once per login
// from the user's rights and the installation's switches.
#pragma once
#include "clsUsuario.h"

#include <QStringList>
#include <functional>
#include <map>

struct ContextoMenu {
    bool ServidorUnoUno = false;
    bool ServidorUnoMuchos = false;
    int ModoFuncionamiento = 0;
    // The day's sales total; read only when a user may count stock only before the first sale.
    std::function<double()> totalVentas;
};

struct MenuUsuario {
    QStringList ListaOpciones;
    std::map<QString, QStringList> ListaSubMenus;  // "Supervisor", "Terceros", "Estadisticas", "Inventarios", "Productos"
};

// Builds the main list and the five sub-lists for the user's rights.
MenuUsuario CargarOpciones(const clsUsuario& u, const ContextoMenu& c);

// The captions that open a sub-menu rather than a screen.
bool EsCaptionSubMenu(const QString& caption);
