// Small pieces the sales report screens share: touch-sized pickers and buttons, the export
// folder the user picks, and the default period of a month.
#pragma once
#include <QDate>
#include <QString>
#include <functional>

class FlexGridReport;
class QDateEdit;
class QPushButton;
class QWidget;

namespace ComunReportes {
// A date picker on the working date, big enough for a finger.
QDateEdit* SelectorFecha(QWidget* padre, const char* nombre);
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto);
// The grid's workbook export asks the user for the folder; `eleccion` answers instead when set
// (tests).
void ExportarACarpetaElegida(FlexGridReport* grilla, QWidget* padre, const std::function<QString()>* eleccion);
// First and last day of the month of a date.
QDate PrimerDiaMes(const QDate& d);
QDate UltimoDiaMes(const QDate& d);
} // namespace ComunReportes
