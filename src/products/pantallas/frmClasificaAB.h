// The food-and-beverage classification as a tree with check boxes, loaded one level at a time
// as nodes are expanded, with touch buttons to add, rename and remove nodes.
#pragma once
#include "products/DAO_PUCAB.h"

#include <QSet>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class BtnGeneral;

class frmClasificaAB : public QWidget {
    Q_OBJECT
public:
    explicit frmClasificaAB(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    // Check marks: the children follow the node; a checked node checks its ancestors; an
    // ancestor left without a checked child is unchecked.
    void NodeParentsCheck(QTreeWidgetItem* nodo);
    void NodeChildrenCheck(QTreeWidgetItem* nodo);
    void NodeSelectedCheck(QTreeWidgetItem* nodo);

    // Tree upkeep on the current node (the root, or none, for a new group).
    void Agregar();
    void Renombrar();
    void Eliminar();

    // The node of a code, once loaded; the root for "raiz".
    QTreeWidgetItem* Nodo(const QString& clave) const;
    void Expandir(QTreeWidgetItem* nodo);

private:
    void CargarNivel(QTreeWidgetItem* nodo, const QString& nivel);
    void Recargar(QTreeWidgetItem* nodo);
    void Marcado(QTreeWidgetItem* nodo);
    static QString Clave(QTreeWidgetItem* nodo);
    // The current node when it is a classification, else nullptr after asking for one.
    QTreeWidgetItem* NodoElegido();
    // Tells why a change of the tree was refused; true when it was made.
    static bool Hecho(DAO_PUCAB::Resultado r);

    QTreeWidget* TreeView;
    BtnGeneral* cmdAgregar;
    BtnGeneral* cmdRenombrar;
    BtnGeneral* cmdEliminar;
    BtnGeneral* cmdCerrar;
    QSet<QString> expandidos_;
    bool marcando_ = false;
};
