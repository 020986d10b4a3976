// The overview of the station messages in table msg: the staff members with messages, a green
// star on those whose first message has been read, starred ones first. Reads only.
#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

class QTableView;
class clsConnAdmin;

struct RegBuzonMensajes {
    QString Nombre;
    bool Leido = false;
};

// One entry per staff member (PW rows that are neither customers nor suppliers, by name) who has
// messages; the first message in the table's order decides the star. Starred entries first,
// each group by name.
std::vector<RegBuzonMensajes> CargarBuzonMensajes(clsConnAdmin& conexion);

class ModeloMensajes : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { ColLeido, ColNombre, NumColumnas };
    using QAbstractTableModel::QAbstractTableModel;
    void Cargar(std::vector<RegBuzonMensajes> filas);
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return NumColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override;

private:
    std::vector<RegBuzonMensajes> filas_;
};

class FrmMensaje : public QWidget {
    Q_OBJECT
public:
    explicit FrmMensaje(QWidget* parent = nullptr, clsConnAdmin* conexion = nullptr);
    void CargarMensajes();
    const ModeloMensajes& modelo() const { return *modelo_; }

private:
    clsConnAdmin* conexion_;
    ModeloMensajes* modelo_;
    QTableView* msgMensajes;
};
