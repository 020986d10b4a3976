// "Asistencia Individual": the logged-in user's own month on a calendar (scheduled days in green),
// who is scheduled on a chosen day, and the user's month list with entry, exit and time worked.
#pragma once
#include <QDate>
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class DialogAsistIndividual : public QDialog {
    Q_OBJECT
public:
    explicit DialogAsistIndividual(QWidget* parent = nullptr);

    // Draws the month of FechaCalendario, then shows that day.
    void DibujarCalendario();
    // Marks the user's days of the date's month, lists who is scheduled that day and the month list.
    void MostrarDia(const QDate& dia);
    void ListarAsistenciaMes();
    // NombreMes from FechaCalendario.
    void NombresFecha();
    // "<" and ">".
    void Label1_Click();
    void Label3_Click();
    // A day cell (1 to 31).
    void MatCal_Click(int dia);

    QDate FechaCalendario;
    QString NombreMes;

private:
    void Accion(const char* nombre, const std::function<void()>& f);

    QGroupBox* Frame1;
    QPushButton *Label1, *Label3;
    QPushButton* MatCal[32];
    QLabel *Label4, *LblNombre;
    QTableWidget *MSHFlexGrid1, *MSHFlexGrid3;
};
