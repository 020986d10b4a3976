// The month calendar of the reservations screen, sized for a finger: the selected date, the
// reserved days of the month on show marked in green, and an event for a day tapped and for a
// change of the month or the year on show (which first selects that month's first day).
#pragma once
#include <QCalendarWidget>
#include <QDate>
#include <QStringList>

class AlmanaqueTactil : public QCalendarWidget {
    Q_OBJECT
    Q_PROPERTY(QDate Value READ Value WRITE setValue)
public:
    explicit AlmanaqueTactil(QWidget* parent = nullptr);

    QDate Value() const { return selectedDate(); }
    // Selects the date and shows its month without raising an event.
    void setValue(const QDate& fecha);
    // Marks the listed days ("yyyy/mm/dd", ISO or "dd/mm/yyyy"); earlier marks are cleared.
    void ListSelect(const QStringList& lista);
    const QList<QDate>& Marcadas() const { return marcadas_; }

signals:
    void DateClick(const QDate& Value);
    void MonthChange();
    void YearChange();

private:
    void CambioPagina(int anio, int mes);

    QList<QDate> marcadas_;
    int mes_ = 0, anio_ = 0;
    bool fijando_ = false;
};
