// The standard action button of dialogs and back-office screens: its kind (`tipo`) picks
// an icon and a default caption; the host's `Caption` replaces the default when not empty.
#pragma once
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

class BtnGeneral : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int tipo READ tipo WRITE setTipo)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit BtnGeneral(QWidget* parent = nullptr);

    int tipo() const { return tipo_; }
    void setTipo(int t);
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // Enabled state of the inner button (a disabled host widget also reads false).
    bool Enabled() const { return cmdGeneral->isEnabled(); }
    void setEnabledBoton(bool e) { cmdGeneral->setEnabled(e); }

    // The default caption of a kind ("" for kinds without one).
    static QString CaptionPorDefecto(int tipo);
    // The icon of a kind, at the size the kind has; a null pixmap outside 0 to 8.
    static QPixmap IconoTipo(int tipo);

    QToolButton* cmdGeneral;

signals:
    void Click();

protected:
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AplicarTipo();

    int tipo_ = 0;
    QString caption_;
};
