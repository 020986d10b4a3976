// A small clock box showing "HH:mm:ss", renewed every second from the program's clock;
// it can be stopped and restarted, and a click on it reaches the host as `ClickPersonal`.
#pragma once
#include <QColor>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

class CtlReloj : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Estado READ Estado)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor BColor READ BColor WRITE setBColor)
    Q_PROPERTY(QString Caption READ Caption)

public:
    explicit CtlReloj(QWidget* parent = nullptr);

    bool Estado() const { return estado_; }
    QColor Color() const;
    void setColor(const QColor& c);
    QColor BColor() const;
    void setBColor(const QColor& c);
    QString Caption() const { return TxtHora->text(); }
    // Stops a running clock or starts a stopped one; `Estado` follows.
    void CambiarEstado();

    QLineEdit* TxtHora;
    QTimer* Timer1;

signals:
    void ClickPersonal();

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Tick();
    bool estado_ = true;
};
