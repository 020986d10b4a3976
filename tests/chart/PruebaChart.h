// A small chart of accounts and a ledger builder for the ledger tests.
#pragma once
#include "chart/DAO_Konta.h"
#include "fixtures/Fixtures.h"

#include <initializer_list>
#include <utility>

inline void CuentasPrueba(clsConnAdmin& db, std::initializer_list<std::pair<long long, const char*>> cuentas) {
    for (const auto& [codigo, nombre] : cuentas)
        db.Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)"), codigo, QString::fromUtf8(nombre));
}

// A ledger line: date, account, concept, debit, credit.
inline void LineaPrueba(clsConnAdmin& db, const QDate& fecha, long long codigo, const QString& concepto, double debito,
                        double credito, const QString& nombre = {}) {
    db.Ejecutar(QStringLiteral("INSERT INTO Konta (FECHA, CODIGO, CONCEPTO, DEBITO, CREDITO, NOMBRE) VALUES (?, ?, ?, ?, ?, ?)"), fecha,
               codigo, concepto, debito, credito, nombre);
}

// The chart most tests use: two classes with groups, accounts, subaccounts and auxiliaries.
inline void PlanBasico(clsConnAdmin& db) {
    CuentasPrueba(db, {{0, "SIN CUENTA"},
                       {1, "ACTIVOS"},
                       {11, "DISPONIBLE"},
                       {1105, "CAJA"},
                       {110505, "CAJA GENERAL"},
                       {11050501, "CAJA PRINCIPAL"},
                       {110505001, "CAJA GENERAL PRINCIPAL"},
                       {1110, "BANCOS"},
                       {111005, "MONEDA NACIONAL"},
                       {111005001, "BANCO DE LA CIUDAD"},
                       {12, "INVERSIONES"},
                       {5, "GASTOS"},
                       {51, "OPERACIONALES DE ADMINISTRACION"},
                       {5105, "GASTOS DE PERSONAL"},
                       {510506, "SUELDOS"},
                       {510595001, "OTROS GASTOS DE PERSONAL"},
                       {52, "OPERACIONALES DE VENTAS"}});
}
