// The program's application object: the last error boundary, between every event handler
// and the event loop, so that no exception ends a station.
#pragma once
#include <QApplication>
#include <functional>

class AplicacionTessmar : public QApplication {
public:
    AplicacionTessmar(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Delivers one event through `entrega`; an exception it throws is rolled back and reported, and
// the event counts as not handled.
bool EntregarProtegido(const QString& donde, const std::function<bool()>& entrega);
