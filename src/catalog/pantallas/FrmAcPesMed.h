// Weights and measures: the measure (portion) of each item of the legacy item list, picked
// from a fixed list; a picked measure is written at the next touch of the list or on closing.
#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

class BtnGeneral;
class QComboBox;
class QTableView;

class ModeloPesosMedidas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Insumo, Medida, Descripcion, NumColumnas };
    struct Fila {
        QString nombre, porcion;
    };
    using QAbstractTableModel::QAbstractTableModel;
    void Cargar(std::vector<Fila> filas);
    void PonerMedida(int fila, const QString& medida);
    const Fila& At(int fila) const { return filas_[static_cast<size_t>(fila)]; }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return NumColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    std::vector<Fila> filas_;
};

class FrmAcPesMed : public QWidget {
    Q_OBJECT
public:
    explicit FrmAcPesMed(QWidget* parent = nullptr);
    static const QStringList& Medidas();

    QString NombrePendiente;
    QString PorcionPendiente;
    bool HayPendiente = false;

    void LlenarTabla();
    // Writes the measure waiting for its row, if any.
    void GrabarPendiente();
    // A measure picked for the current row of the list.
    void ElegirMedida(const QString& medida);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ModeloPesosMedidas* modelo_;
    QTableView* MSHFlexGrid1;
    QComboBox* Combo1;
    BtnGeneral* btnCerrar;
};
