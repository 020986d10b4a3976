// A panel of eight large buttons naming inventory and production actions; a layout only.
#pragma once
#include <QWidget>
#include <vector>

class QFrame;
class QPushButton;

class FrmPuc : public QWidget {
    Q_OBJECT
public:
    explicit FrmPuc(QWidget* parent = nullptr);
    // Lays the buttons out and captions them; runs on every activation and reuses the buttons.
    void CargarBotones();
    const std::vector<QWidget*>& Botones() const { return Boton; }

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QFrame* Frame1;
    std::vector<QWidget*> Boton;
};
