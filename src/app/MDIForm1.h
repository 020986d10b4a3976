// The main frame of a station: caption with program, version and business; it holds the start screen.
#pragma once
#include <QMainWindow>

class Frmmesero;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    Frmmesero* inicio() const { return inicio_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Frmmesero* inicio_;
};
