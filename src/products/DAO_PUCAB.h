// The food-and-beverage classification (table PuAb): the node of an item code, the nodes of
// one code length, and the upkeep of the tree from its screen.
#pragma once
#include <QString>
#include <vector>

class clsConnAdmin;

// One node of the classification.
struct RegClasificacionAB {
    QString Codigo;
    QString Nombre;
};

class DAO_PUCAB {
public:
    // The station's connection unless another is given.
    DAO_PUCAB();
    explicit DAO_PUCAB(clsConnAdmin& conexion);

    // "Codigo | Nombre" of the node whose code equals, as a number, the item code's
    // classification prefix; "" when there is none.
    QString getCodigoPadre(const QString& codigo);
    // Every node whose code has `nivel` characters, in stored order; one empty node when none.
    std::vector<RegClasificacionAB> getListaNivel(int nivel);
    // The nodes one character longer than `padre` that begin with it ("" : the groups, two
    // characters long), by code.
    std::vector<RegClasificacionAB> getHijos(const QString& padre);

    // Why a change of the tree was refused.
    enum class Resultado { Hecho, NombreVacio, NivelMaximo, SinCodigoLibre, EnUso, NoExiste };
    // Adds a node under `padre` ("" for a new group) with the next free code; the code is
    // written into `codigo`. Nodes go no deeper than the classification prefix of item codes.
    Resultado Agregar(const QString& padre, const QString& nombre, QString* codigo = nullptr);
    Resultado Renombrar(const QString& codigo, const QString& nombre);
    // Removes the node and the nodes below it, unless a stocked item or a product has a code
    // under it: its code would no longer resolve to a classification.
    Resultado Eliminar(const QString& codigo);
    // True when an item of INSUMOS or a product of PRODUCTOS has a code that begins with it.
    bool EnUso(const QString& codigo);
    // The text shown to the user for a refusal.
    static QString TextoResultado(Resultado r);

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
