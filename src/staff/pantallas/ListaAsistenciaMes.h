// One person's month of attendance (date, entry, exit, time worked) under its title: the one
// list the scheduling screen and the individual attendance dialog both show.
#pragma once
#include <QDate>
#include <QString>

class QLabel;
class QTableWidget;

namespace ListaAsistenciaMes {

// Fills `grilla` (four columns: "Fecha", "Entrada", "Salida", "Tiempo") with the person's rows of
// the month of `mes` and sets `titulo` to "Asistencia <nombre>" over `textoMes`.
void Llenar(QTableWidget* grilla, QLabel* titulo, const QString& nombre, const QDate& mes, const QString& textoMes);

// A read-only grid with the house look, for the staff screens.
QTableWidget* NuevaGrilla(QWidget* padre, const char* nombre, const QStringList& titulos);

} // namespace ListaAsistenciaMes
