// Where an administrator defines, one sale product at a time, the accompaniments the order
// screens offer with it: ingredients in named groups, the quantity per unit and the order in
// which the groups are offered; saved as the product's variable recipe.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;
class BtnGeneral;
class ControlPanelXP;
class TextSearch;
class TextValidador;

// One line of the recipe grid.
struct FilaAcompanamiento {
    QString Codigo;  // ingredient code; empty for a line added and not accepted yet
    QString Nombre;
    QString Cantidad;  // as shown and edited
    QString Unidad;
    QString Grupo;
    QString Orden;  // position of the group
    double Valor = 0;  // the quantity the rule read, or the one stored: what is saved
};

// The grid, the group list and the line editor of the window, without a display.
class LogicaAcompanamientos {
public:
    std::vector<FilaAcompanamiento> Filas;
    int FilaActual = -1;
    // The groups in offering order (a group whose lines are apart is listed more than once).
    QStringList OrdenGrupos;
    qint64 Producto = 0;
    QString NombreProducto;
    // The ingredient the editor holds.
    FilaAcompanamiento Insumo;

    // The product's lines, the groups ordered by their number.
    void CargarProducto(qint64 codigo, const QString& nombre);
    void AgregarNuevo();
    // The editor takes the row's own ingredient, so accepting keeps it.
    void Editar(int fila);
    // Writes the editor into the current row; the message of the first failed check, or "".
    QString Aceptar(const QString& cantidad, const QString& grupo);
    // Closing the editor drops a line added and never accepted.
    void CerrarEditor();
    void Eliminar(int fila);
    // Each group once, in order of first appearance.
    QStringList Grupos() const;
    void CargarOrdenGrupos();
    // Moves group j of the list one place up.
    void SubirGrupo(int j);
    // The lines to store: groups numbered by the list, lines not accepted left out. With no
    // line, one line that only removes the product's variable recipe.
    std::vector<RegLineaReceta> Lineas();
    void Guardar();
};

class DialogAcompanamientos : public QWidget {
    Q_OBJECT
public:
    explicit DialogAcompanamientos(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    LogicaAcompanamientos& Logica() { return logica_; }

    void ElegirProducto(const QStringList& valores);
    void ElegirInsumo(const QStringList& valores);
    void AgregarNuevo();
    void ClickReceta(int fila, int columna);
    void Aceptar();
    void CerrarPanel();
    void ClickOrden(int fila, int columna);
    void Grabar();

private:
    void PrepararTablas();
    void Mostrar();
    void MostrarEditor(bool v);

    LogicaAcompanamientos logica_;
    TextSearch* TextNombreProducto;
    QTableWidget* msgTablaReceta;
    QTableWidget* msgListaOrden;
    BtnGeneral *CommandNuevo, *ButtonGrabar, *ButtonSalir;
    ControlPanelXP* cpxDatoAcompanamiento;
    TextSearch* txtNombreInsumo;
    TextValidador* txtCantidad;
    QLabel* LabelMedida;
    QComboBox* cmbGrupo;
    BtnGeneral *CommandButtonAceptar, *btnCerrar;
};
