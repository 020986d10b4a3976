// Helpers the order dialogs share: the numeric key filter of amount boxes, the size and place
// of the touch dialogs, and twips on screen.
#pragma once
#include <QObject>

class QWidget;

namespace PantallasOrders {

// 15 twips make one pixel at 96 dpi.
constexpr double kTwipsPorPixel = 15;
inline int Pixeles(double twips) { return static_cast<int>(twips / kTwipsPorPixel + (twips >= 0 ? 0.5 : -0.5)); }

// 0.8 of the screen's width and height (of 1024 x 768 when there is no screen), centred.
void TamanoDialogoTactil(QWidget* dialogo);

// Lets through digits, backspace and the decimal comma ("." becomes ","), as amount boxes do.
class FiltroTeclaNumerica : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace PantallasOrders
