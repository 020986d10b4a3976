// The rows of the inconsistency review: a shortage or surplus with the classification of its
// code, one item's traceability texts, and one line of a recipe or of a where-used list.
#pragma once
#include <QDate>
#include <QString>

// A 'Faltante' or 'Sobrante' row of history with the classification its code's first three
// characters name.
struct RegDiferencia {
    QString Codigo;
    QDate Fecha;
    QString Nombre;
    QString Concepto;
    double Cantidad = 0;
    QString CodigoGrupo;
    QString Grupo;
};

// One item of a category with three texts that point at history that does not fit it.
struct RegTrazabilidad {
    QString Codigo;
    QString Nombre;
    QString Categoria;
    QString Incon1;  // purchases and sales
    QString Incon2;  // recipes
    QString Incon3;  // kinds of movement and production
};

// One line of a recipe (the component) or of a where-used list (the product).
struct RegLineaComponente {
    QString Nombre;
    double Cantidad = 0;
    QString Medida;
};
