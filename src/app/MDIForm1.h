// The main frame of a station: its caption names the program, version and business.
#pragma once
#include <QMainWindow>

class QLabel;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    static QString Titulo(const QString& version, const QString& negocio);

private:
    QLabel* lblFecha_;
};
