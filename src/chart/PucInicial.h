// The chart of accounts a new database starts with: the classes, groups, accounts and
// sub-accounts of the Colombian chart that lead to every auxiliary account the program posts to.
#pragma once
#include <QString>
#include <vector>

class clsConnAdmin;

struct CuentaInicial {
    const char* codigo;
    const char* nombre;
};

// Every account of the starting chart, parents before their children.
const std::vector<CuentaInicial>& PucInicial();

// The level of a code by its number of digits: 1 class, 2 group, 4 account, 6 sub-account,
// more an auxiliary; "" for a code that fits no level.
QString NivelCuenta(const QString& codigo);

// Writes the starting chart into an empty Puc.
void SembrarPuc(clsConnAdmin& c);

// Adds those of the starting chart's accounts given (parents first) that the chart lacks, with
// their starting names; an account the chart has keeps its name.
void AgregarCuentasFaltantes(clsConnAdmin& c, const std::vector<const char*>& codigos);
// The accounts that file each tax and rate apart (the map of the taxes' accounts), parents first.
const std::vector<const char*>& CuentasImpuestosSeparados();
// The account cash lent to customers is owed on, parents first.
const std::vector<const char*>& CuentasPrestamosClientes();
