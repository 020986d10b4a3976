// "Movimiento de Tercero": finds a third party by any piece of its document or name and lists
// its rows of the closed-day history (concept and value, by date). It only reads.
#pragma once
#include "parties/DAO_Terceros.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QTableWidget;

class FrameTercero : public QFrame {
    Q_OBJECT
public:
    explicit FrameTercero(QWidget* parent = nullptr);

    static constexpr int kLimiteCoincidencias = 50;

public slots:
    // A change of the search text lists the matches (document, name) in document order.
    void TxtDoc_Change();
    // A click on a match lists its movements; in movement mode it does nothing.
    void Flex33_Click(int fila);
    // Back to the search with an empty box.
    void LblNomb_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Buscar();
    void Movimientos(int fila);
    void Limpiar(int columnas);
    void Agregar(const QString& a, const QString& b, const QVariant& id = {});

    DAO_Terceros dao_;
    // True while the movements of a third party are on show (the name in place of the box).
    bool enMovimientos_ = false;
    QLabel* Label21;
    QLineEdit* TxtDoc;
    QLabel* LblNomb;
    QTableWidget* Flex33;
};
