// The access profile screen: which functions each profile grants, flipped one by one or a
// whole entity at a time, saved as the profile's grants; profiles are created and deleted here.
#pragma once
#include "DAO_Accesos.h"
#include "base/InteraccionUsuario.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

class BtnGeneral;
class QComboBox;
class QTableView;

// The grid's rows and the marks on them: a heading before each entity's functions, which
// come by entity and then by name.
class ModeloFunciones : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { kId, kEntidad, kFuncion, kHabilitado, kNumeroColumnas };

    explicit ModeloFunciones(QObject* parent = nullptr);

    void Cargar(const ColeccionFunciones& funciones);
    // Flips a function row (-1 = the last row); a heading has no mark.
    void CambiarHabilitado(int fila);
    // A function flips; a heading flips each function of its entity on its own.
    void Pulsar(int fila);
    bool EsEntidad(int fila) const;
    // The row of a function or of an entity heading by its text; -1 when there is none.
    int FilaDe(const QString& texto) const;
    bool Marcada(int fila) const;
    // Whether the marks grant the function.
    bool Concede(const QString& funcion) const;
    // The marked functions as grants of the profile.
    std::vector<clsFuncion> Concedidas(const QString& acceso) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

private:
    struct Renglon {
        int id = 0;  // 0 for an entity heading
        QString entidad, funcion;
        bool habilitado = false;
    };
    std::vector<Renglon> filas_;
};

class frmConfigAccesos : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDerecho = "Modificar Accesos";
    // The menu's check before opening; the screen checks again for every save.
    static bool PuedeAbrir();

    explicit frmConfigAccesos(QWidget* parent = nullptr);

    // The profile whose marks are shown and whose grants a save replaces; "" when none is loaded.
    const QString& AccesoActual() const { return accesoActual_; }

    // Fills the grid with every active function and the profile's marks.
    void CargarFunciones(const QString& acceso);
    void CargarAccesos();
    // Flips a data row (from 0; -1 = the last row) between "Si" and "No".
    void CambiarHabilitado(int fila);
    void GuardarAcceso();  // "Modificar"
    // A tap on a row: a function flips; an entity heading flips each of its functions.
    void ClicFila(int fila);
    void CargarAcceso();    // "Cargar Acceso"
    void CrearNuevo();      // "Crear Nuevo"
    void EliminarAcceso();  // "Eliminar"

private:
    void Aviso(const QString& texto, IconoMensaje icono);
    void VolverAlInicio();

    QComboBox* cmbAccesos;
    QTableView* msgFunciones;
    BtnGeneral* cmdCargar;
    BtnGeneral* cmdModificar;
    BtnGeneral* cmdGuardar;
    BtnGeneral* cmdEliminar;
    BtnGeneral* cmdCerrar;

    ModeloFunciones* modelo_;
    QString accesoActual_;
    DAO_Accesos dao_;
};
