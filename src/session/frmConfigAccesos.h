// The access profile screen: which functions each profile grants, flipped one by one or a
// whole entity at a time, saved as the profile's grants; new profiles are created here.
#pragma once
#include "DAO_Accesos.h"

#include <QWidget>

class BtnGeneral;
class QComboBox;
class QTableWidget;

class frmConfigAccesos : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDerecho = "Modificar Accesos";
    // The menu's check before opening; the screen checks again for every save.
    static bool PuedeAbrir();

    explicit frmConfigAccesos(QWidget* parent = nullptr);

    // Fills the grid with every active function and the profile's marks.
    void CargarFunciones(const QString& acceso);
    void CargarAccesos();
    // Flips a data row (grid row from 0; -1 = the last row) between "Si" and "No".
    void CambiarHabilitado(int fila);
    void GuardarAcceso();
    // A click on a data row: a function flips; an entity heading flips each of its functions.
    void ClicFila(int fila);
    void CargarAcceso();   // "Cargar Acceso"
    void CrearNuevo();     // "Crear Nuevo"

    QString AccesoActual;

    QComboBox* cmbAccesos;
    QTableWidget* msgFunciones;
    BtnGeneral* cmdCargar;
    BtnGeneral* cmdModificar;
    BtnGeneral* cmdGuardar;
    BtnGeneral* cmdEliminar;
    BtnGeneral* cmdCerrar;

private:
    int Columna(const char* nombre) const;
    DAO_Accesos dao_;
    ColeccionFunciones funciones_;
};
