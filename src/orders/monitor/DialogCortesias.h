// "Reporte de Cortesias": what was given away as courtesies or staff consumption between two
// working dates, one line per product and concept, in a report grid that prints and exports.
#pragma once
#include <QDate>
#include <QWidget>

class FlexGridReport;
class QDateEdit;

class DialogCortesias : public QWidget {
    Q_OBJECT
public:
    explicit DialogCortesias(QWidget* parent = nullptr);
    // The session user may open it (right "Cortesias"); refuses with a message otherwise.
    static bool PuedeAbrir();
    // The export title of a range: one date, or "de" the first "a" the last.
    static QString TituloExportacion(const QDate& inicial, const QDate& final_);
    // Loads the grid for the dates on the pickers.
    void Consultar();

private:
    QDateEdit* fechaInicial_;
    QDateEdit* fechaFinal_;
    FlexGridReport* grid_;
};
