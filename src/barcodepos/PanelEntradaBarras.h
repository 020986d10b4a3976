// The entry row of the bar-code screen and its scale: the code box a scanner types into (a bar
// code or a product code), the name search over its placeholder (its list opening down over the
// screen), the new-product button, the quantity box of the last line, and the serial scale with
// its box, "Peso Automatico" and the reason it weighs nothing. What an entry adds is
// LogicaPedidoCodigoBarras's; the panel shows it and forwards the cashier's keys.
#pragma once
#include "LogicaPedidoCodigoBarras.h"

#include <QWidget>
#include <functional>

class PuertoBascula;
class QLabel;
class QLineEdit;
class QPushButton;
class TextSearch;

class PanelEntradaBarras : public QWidget {
    Q_OBJECT
public:
    // `pantalla` names the screen whose error boundary runs the panel's actions; the name search
    // is a child of `padre`, so its list opens over the screen. `conEditor`: the quick product
    // editor is installed. `refrescar` shows the whole screen again after an entry.
    PanelEntradaBarras(const QString& pantalla, LogicaPedidoCodigoBarras& logica, bool conEditor, std::function<void()> refrescar,
                       QWidget* padre);

    // The scale on its port; a station without one works without weighing, silently.
    void AbrirBascula();
    PuertoBascula* Bascula() const { return bascula_; }
    // The name search lists the catalogue as it was at the change counter last read; a change
    // made since by any station or road reloads it. One read of the counter otherwise.
    void NombresAlDia();
    // The code box takes the keys (a new entry starts clean).
    void EnfocarCodigo();
    // The word beside the code box ("" clears it).
    void Avisar(const QString& texto);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MostrarLectura(const LecturaBascula& l);
    // The search box over its placeholder, its open list within the screen.
    void UbicarBusqueda();
    void EntradaCodigo();
    void EntradaNombre(const QStringList& fila);
    void NuevoProducto();
    void PesoAutomatico();
    void CantidadTecleada();

    QString pantalla_;
    LogicaPedidoCodigoBarras& logica_;
    std::function<void()> refrescar_;
    PuertoBascula* bascula_ = nullptr;
    long long versionCatalogo_ = -1;
    QLineEdit* txtCodigo = nullptr;
    TextSearch* txtNombreProducto = nullptr;
    QWidget* huecoBusqueda_ = nullptr;  // where the search box sits in the entry row
    QPushButton* cmdNuevoProducto = nullptr;
    QLineEdit* txtBascula = nullptr;
    QLabel* lblBascula = nullptr;
    QPushButton* cmdPeso = nullptr;
    QLineEdit* txtCantidad = nullptr;
    QLabel* lblAviso = nullptr;
};
