// What the tabs of the settings dialog share: the logic that holds every value, the dialog's
// error boundary and the steps that reach every tab at once, the switches and boxes the dialog
// shows and reads together, and the building blocks the tabs are made of. Each tab is a panel
// of its own (PestanaConfiguracion) that shows and reads its family of values.
#pragma once
#include "settings/LogicaConfiguracion.h"

#include <QLineEdit>
#include <QMap>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pestanas {

// The touch height of a row, a box or a button.
inline constexpr int kAlto = 40;

QLabel* Rotulo(const QString& texto, QWidget* padre);
// Sets the text without telling the box's listeners, and only when it differs.
void FijarTexto(QLineEdit* e, const QString& t);
void Celda(QTableWidget* g, int f, int c, const QString& t);
// The columns of the weekday grids of the happy hour and the agreements.
QStringList EncabezadosHorario();

// A line-edit that takes Enter as "done", for the cell editors.
class EditorCelda : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> alEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

EditorCelda* NuevoEditor(QTableWidget* grilla, const QString& nombre);
QComboBox* NuevoComboCelda(QTableWidget* grilla, const QString& nombre, const QStringList& items);

class MarcoPestanas {
public:
    MarcoPestanas(LogicaConfiguracion& logica, QWidget* dialogo) : logica(logica), dialogo(dialogo) {}

    LogicaConfiguracion& logica;
    // The dialog: the parent of the windows a tab opens.
    QWidget* const dialogo;
    // Runs an action inside the dialog's error boundary, after asking the right.
    std::function<void(const QString& nombre, const std::function<void()>& f)> Accion;
    // Reads the boxes of every tab into the logic: an action that shows a part again reads them first.
    std::function<void()> LeerValores;
    // Hides the cell editors of every tab (a grid scrolled under them).
    std::function<void()> OcultarEditores;
    // The regime typed on "Facturacion" changed: the taxes tab says where it is set.
    std::function<void(const QString& regimen)> RegimenCambiado;

    // Every switch and every plain text box of the dialog, by the name of its control.
    QMap<QString, QCheckBox*> casillas;
    QMap<QString, QLineEdit*> cajas;

    QCheckBox* Casilla(const Configuracion::Interruptor& i, QWidget* padre);
    QLineEdit* Caja(const QString& nombre, QWidget* padre, bool numerica = false);
    // A box whose text the logic keeps under the control's name (LogicaConfiguracion::textos).
    QLineEdit* CajaTexto(const QString& nombre, QWidget* padre, bool numerica = false);
    QGroupBox* Grupo(const QString& titulo, const std::vector<Configuracion::Interruptor>& lista, int columnas, QWidget* padre);
    QWidget* PaginaInterruptores(const std::vector<Configuracion::Interruptor>& lista, int columnas, QWidget* padre);
    // Lays the switches out on `pagina`: the loose ones in columns, then a frame per group.
    void LlenarInterruptores(QWidget* pagina, const std::vector<Configuracion::Interruptor>& lista, int columnas);
    QTableWidget* Grilla(const QString& nombre, const QStringList& encabezados, QWidget* padre);
    QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre);

    void MostrarMarcas();
    void MostrarCajas();
    void LeerMarcasYCajas();
    void ClickMarca(const QString& control, bool marcado);
};

// One tab of the dialog: built over the shared frame, it shows and reads its own values.
class PestanaConfiguracion : public QWidget {
public:
    explicit PestanaConfiguracion(MarcoPestanas& marco) : marco_(marco), logica_(marco.logica) {}

    // After the logic loaded the settings: the lists the tab offers (printers, users).
    virtual void Cargar() {}
    // Shows the logic's values of the tab's family.
    virtual void Mostrar() {}
    // Reads the tab's boxes back into the logic.
    virtual void Leer() {}
    virtual void OcultarEditores() {}
    // Back in front from another window: the inner tabs show their first tab again.
    virtual void PrimeraPestana() {}

protected:
    MarcoPestanas& marco_;
    LogicaConfiguracion& logica_;
};

} // namespace pestanas
