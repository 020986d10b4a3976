// "Programacion Servicios": the month of attendance of the staff (or the user's own half month),
// the working date's daily list, a person's month with the correction of a day's entry and exit,
// and the planning of a day and of a fortnight.
#pragma once
#include "LogicaPasist.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <map>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class FrmPasist : public QDialog {
    Q_OBJECT
public:
    explicit FrmPasist(QWidget* parent = nullptr);
    // The option is offered to users with a right of the entity "Asistencia".
    static bool PuedeAbrir();

    // Views of the main grid.
    enum Vista { Entrada = 0, Dia = 1, Semana = 2, Mes = 3 };
    int VistaActual() const { return vista_; }

    // The month view ("Mes"): everyone's month for a user with "Modificar Asistencia", otherwise
    // the user's own half month; then the daily list.
    void CargarAsistenciaMes();
    // The working date's list: name, role, entry, exit and time worked.
    void CargarAsistenciaDia();
    // A click on a cell of the month grid: schedules or unschedules from the working date on; a
    // closed day or the name column lists the person's month.
    void ProgramarDiaMes(int fila, int columna);
    // The person's month list (the month shown), with the correction frame for a master user.
    void ListarAsistenciaPersona(const QString& nombre);
    // Sets the date texts from FechaActual.
    void TextosFecha();

    // "Día" / "Reinicio".
    void Command1_Click();
    // The day view's two lists for FechaActual (RefrescarListasDia redraws them after a change).
    void RefrescarListasDia();
    void CargarListasDia();
    // A click on "Personal a Programar" (row of that list) and on "Personal Programado".
    void ProgramarDesdeLista(int fila);
    void QuitarDelDia(int fila);
    // "Confirmo Reprogramar": copies the day's list onto the checked following days.
    void ConfirmarReprogramar();
    // "Semana" and the fortnight grid; a click marks a cell, "Actualizar" stores the marks.
    void Command2_Click();
    void CargarSemana();
    // The fortnight's two header rows (weekday letter and day of the month) from FechaActual.
    void EncabezarSemana();
    void MarcarSemana(int fila, int columna);
    void GuardarSemana();
    // "G. Tabla": the main grid to a workbook; false when it could not be written.
    bool ExportarTabla(const QString& ruta);
    // Where "G. Tabla" writes (asks the user by default); empty cancels.
    std::function<QString(const QString& propuesta)> ElegirArchivo;

    // The correction frame: the day of the working month shown, and "Actualizar".
    void CargarDiaCorreccion(int dia);
    void GuardarCorreccion();

    QDate FechaActual;
    QString NombreDia, TextoMes, NombreSeleccionado, TurnoElegido, FuncionFiltro;
    int MesActual = 0;

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Accion(const char* nombre, const std::function<void()>& f);
    void ConstruirMesCompleto();
    void ConstruirMesPropio();
    void AjustarColumnas();
    void MostrarPaneles();
    void PintarCelda(int fila, int columna, const QString& texto, int color);
    bool ValidarHora(QLineEdit* caja);
    bool PuedeCorregir() const;

    int vista_ = Mes;
    bool mesCompleto_ = false;
    int diaCorreccion_ = 0;
    // Fortnight marks not yet stored: true adds the person on the day, false takes them off.
    std::map<std::pair<QString, QDate>, bool> marcas_;

    QLabel *Label1, *Label2, *Label3, *Label4, *LblNombre, *TxtFecha;
    QDateEdit* Text1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *DiaAnterior, *DiaSiguiente;
    QTableWidget *MSHFlexGrid1, *MSHFlexGrid2, *MSHFlexGrid3, *GrillaPersonal;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
    QWidget *panelDiario, *panelPersona, *panelPlan, *panelAbajo;
    QRadioButton* Option1[2];
    QRadioButton* Option2[4];
    QCheckBox* Check1[4];
    QLineEdit *TxtEnt, *TxtSal;
};
