// A month calendar: header with month and year, buttons for the previous and next month
// and year, a year list from 1899 to 2101, and 42 day buttons in Sunday-first weeks.
#pragma once
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <array>

class PlintorButton;

class Almanaque : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDate Value READ Value WRITE setValue)

public:
    static constexpr int kAnioMinimo = 1899;
    static constexpr int kAnioMaximo = 2101;
    static constexpr int kBotonesDia = 42;

    // Days in a month, leap years by the Gregorian rule.
    static int DiasDelMes(int mes, int anio);
    // Weekday of the first of the month, 1 = Sunday to 7 = Saturday.
    static int PrimerDiaSemana(int mes, int anio);
    // The day button (0 to 41) that shows day d when the month starts on `primerDia`.
    static int BotonDelDia(int primerDia, int dia) { return primerDia + dia - 2; }
    // "  d" for days 1 to 9, "dd" from 10 on.
    static QString TextoDia(int dia);
    // Reads a marked-date text: "yyyy/mm/dd", ISO or "dd/mm/yyyy".
    static QDate LeerFechaMarcada(const QString& texto);

    explicit Almanaque(QWidget* parent = nullptr);

    QDate Value() const { return value_; }
    void setValue(const QDate& fecha);
    // Marks the listed days of the month on show with a light green background.
    void ListSelect(const QStringList& lista);
    void MonthUp_Click();
    void MonthDn_Click();
    void YearUp_Click();
    void YearDn_Click();
    // Picks a year from the year list: the month on show changes, no event is raised.
    void SeleccionarAnio(int anio);
    // A press on day button i, as the user makes it.
    void PulsarDia(int i);

    int MesMostrado() const { return mes_; }
    int AnioMostrado() const { return anio_; }

    QLabel* MonthYearLabel;
    QLabel* lblFechaSeleccionada;
    QLabel* lblYear;
    QComboBox* lstYear;
    PlintorButton* MonthUp;
    PlintorButton* MonthDn;
    PlintorButton* YearUp;
    PlintorButton* YearDn;
    QWidget* PicDias;
    std::array<QLabel*, 7> lblDias{};
    std::array<PlintorButton*, kBotonesDia> dateLabel{};

signals:
    void DateClick(const QDate& Value);
    void MonthChange();
    void YearChange();

protected:
    void showEvent(QShowEvent*) override;

private:
    void CargarCalendario();
    void CambiarMes();
    void LlenarDias();
    void MarcarHoy();
    void MarcarValor();
    void MarcarDia(const QString& texto);
    void PintarFechasMarcadas();
    void TextoCabecera();
    void CambiarAnio(int anio);

    QDate value_{1899, 12, 30};
    int mes_ = 12, anio_ = 1899;
    int primerDia_ = 1;
    bool cargando_ = false;
    QString diaPulsado_;
    QStringList fechasMarcadas_{QString()};
};
