// Production registration: the prepared items made during the day with their quantities, each
// line stored as one open batch, and the quantities in open production.
#pragma once
#include "base/Moneda.h"

#include <QWidget>
#include <vector>

class BtnGeneral;
class FlexGridReport;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class TextSearch;
class clsConnAdmin;

struct FilaProduccion {
    QString Codigo;
    QString Nombre;
    QString Cantidad;  // as typed
    QString Medida;
    Moneda Costo;      // unit cost
};

// The lines and their storing, without a display.
class LogicaProduccion {
public:
    explicit LogicaProduccion(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}
    std::vector<FilaProduccion> Filas{FilaProduccion()};  // always ends with an empty line

    void ElegirItem(int fila, const QStringList& valores);
    // Enter in the quantity box: the text goes to the line and an empty line is appended.
    void FijarCantidad(int fila, const QString& texto);
    // One open batch per line with a code, all in one unit of the day. Each quantity that is not
    // a positive number within "Cantidad Maxima" is named (each after a line break) and nothing is
    // stored. Empty when all were. A database error (a day closed at another station, a lost
    // server, a full disk, a refused write) throws (ErrorBD), nothing stored, for the action's
    // boundary to tell; a lost reply to the commit is answered from the unit's own rows.
    QString Guardar();
    // Code, name, quantity as text and measure of each open quantity.
    std::vector<QStringList> ProduccionAbierta();

private:
    clsConnAdmin& c() const;
    clsConnAdmin* conexion_;
};

class DialogProduccion : public QWidget {
    Q_OBJECT
public:
    explicit DialogProduccion(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    void ClickGrilla(int fila, int columna);
    void ElegirItem(const QStringList& valores);
    void EnterCantidad();
    void Guardar();
    void MostrarProduccionAbierta();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Mostrar();
    void SobreCelda(QWidget* editor, int fila, int columna);

    LogicaProduccion logica_;
    int fila_ = -1;
    QTabWidget* tabs_;
    QTableWidget* MSHFlexGrid;
    TextSearch* TextNombreInsumo;
    QLineEdit* TextCantidad;
    FlexGridReport* fgrConsulta;
    BtnGeneral *ButtonGrabar, *ButtonSalir;
};
