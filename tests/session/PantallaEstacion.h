// The offscreen screen made the size of a station's for as long as the object lives, so a window
// is judged on the screen it would open on: where it stands and what lies past the screen's edge.
#pragma once
#include <QJsonObject>
#include <QSize>
#include <QString>

class PantallaEstacion {
public:
    explicit PantallaEstacion(QSize tamano);
    // The screen goes back to the one the test program started with.
    ~PantallaEstacion();
    PantallaEstacion(const PantallaEstacion&) = delete;
    PantallaEstacion& operator=(const PantallaEstacion&) = delete;

    // Empty once the screen has the size; else why it could not be given (another platform, a
    // Qt whose offscreen platform takes no configuration).
    const QString& Error() const { return error_; }

private:
    QJsonObject original_;
    bool cambiada_ = false;
    QString error_;
};
