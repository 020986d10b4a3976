/*
 * Shows the current time in a read-only box refreshed by a one-second timer, and reports left
 * clicks. The constructor starts the timer, Tick writes the text and CambiarEstado stops or
 * resumes it. The box fills the widget and receives the mouse first, so an event filter on it
 * emits ClickPersonal as the widget's own release handler does.
 */
#include "CtlReloj.h"

#include "base/Reloj.h"

#include <QMouseEvent>

CtlReloj::CtlReloj(QWidget* parent) : QWidget(parent) {
    // This text stays visible until the first tick, one second after the timer starts.
    TxtHora = new QLineEdit(QStringLiteral("Hora actual"), this);
    TxtHora->setObjectName(QStringLiteral("TxtHora"));
    TxtHora->setReadOnly(true);  // whatever is typed would be replaced at the next tick
    TxtHora->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    TxtHora->setFont(f);
    setBColor(QColor(0xC0, 0xC0, 0xC0));
    TxtHora->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &CtlReloj::Tick);
    Timer1->start();
    resize(120, 28);
}

void CtlReloj::Tick() { TxtHora->setText(Reloj::Ahora().toString(QStringLiteral("HH:mm:ss"))); }

void CtlReloj::CambiarEstado() {
    // While stopped, the box keeps the last time shown; after a restart it changes at the next
    // full interval.
    if (Timer1->isActive()) Timer1->stop();
    else Timer1->start();
    estado_ = Timer1->isActive();
}

QColor CtlReloj::Color() const { return TxtHora->palette().color(QPalette::Text); }
QColor CtlReloj::BColor() const { return TxtHora->palette().color(QPalette::Base); }

void CtlReloj::setColor(const QColor& c) {
    // Working on a copy of the box's palette keeps its other colours, such as the background set
    // by setBColor.
    QPalette p = TxtHora->palette();
    p.setColor(QPalette::Text, c);
    TxtHora->setPalette(p);
}

void CtlReloj::setBColor(const QColor& c) {
    QPalette p = TxtHora->palette();
    p.setColor(QPalette::Base, c);
    TxtHora->setPalette(p);
}

void CtlReloj::resizeEvent(QResizeEvent*) { TxtHora->setGeometry(0, 0, width(), height()); }

void CtlReloj::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit ClickPersonal();
}

bool CtlReloj::eventFilter(QObject* o, QEvent* e) {
    if (o == TxtHora && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        emit ClickPersonal();
    // The release is passed on after the signal, so the box still completes its own mouse
    // handling.
    return QWidget::eventFilter(o, e);
}
