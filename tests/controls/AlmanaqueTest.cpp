// Day-button numbering, month lengths, year limits, marks and events of the calendar.
#include "controls/Almanaque.h"
#include "controls/PlintorButton.h"

#include "base/Reloj.h"

#include <QSignalSpy>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

// Checks the calendar first as plain rules, without a widget, and then as a grid of 42 day
// buttons. Weekdays count from 1 for Sunday to 7 for Saturday, and a day sits on button weekday of
// the 1st + day - 2, so the 31st of a month that begins on Saturday falls on 7 + 31 - 2 = 36. The
// widget tests use the same two functions to find a day's button. They run with the clock fixed at
// 5 March 2024, so that today is known.
TEST(AlmanaqueReglas, MonthLengthsAndFirstWeekday) {
    struct Caso { int mes, anio, dias; };
    for (const Caso& c : std::vector<Caso>{{2, 1900, 28}, {2, 2000, 29}, {2, 2024, 29}, {2, 2023, 28},
                                           {4, 2024, 30}, {11, 2024, 30}, {12, 2101, 31}, {1, 1899, 31}})
        EXPECT_EQ(Almanaque::DiasDelMes(c.mes, c.anio), c.dias) << c.mes << "/" << c.anio;
    EXPECT_EQ(Almanaque::PrimerDiaSemana(6, 2014), 1);   // Sunday
    EXPECT_EQ(Almanaque::PrimerDiaSemana(3, 2014), 7);   // Saturday
    EXPECT_EQ(Almanaque::PrimerDiaSemana(3, 2016), 3);   // Tuesday
    EXPECT_EQ(Almanaque::BotonDelDia(1, 1), 0);
    EXPECT_EQ(Almanaque::BotonDelDia(7, 31), 36);
    EXPECT_EQ(Almanaque::TextoDia(5), "  5");
    EXPECT_EQ(Almanaque::TextoDia(31), "31");
}

class AlmanaqueWidget : public ::testing::Test {
protected:
    void SetUp() override { Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(10, 30))); }
    // The fixed clock is global state; left in place, it would reach the tests that follow.
    void TearDown() override { Reloj::Liberar(); }

    // Asks isHidden and not isVisible because these calendars are never shown, and Qt calls no
    // child of an unshown window visible.
    static int Visibles(const Almanaque& a) {
        int n = 0;
        for (auto* b : a.dateLabel) n += b->isHidden() ? 0 : 1;
        return n;
    }
};

TEST_F(AlmanaqueWidget, GridOfASaturdayMonthUsesButton36For31) {
    Almanaque a;
    // March 2014 begins on Saturday, so buttons 0 to 5 stay empty and day 1 lands on button 7 + 1
    // - 2 = 6.
    a.setValue(QDate(2014, 3, 10));
    EXPECT_TRUE(a.dateLabel[5]->isHidden());
    EXPECT_EQ(a.dateLabel[6]->Caption(), "  1");
    EXPECT_EQ(a.dateLabel[36]->Caption(), "31");
    for (int i = 37; i < 42; ++i) EXPECT_TRUE(a.dateLabel[i]->isHidden()) << i;
    EXPECT_EQ(Visibles(a), 31);
    a.setValue(QDate(2014, 6, 1));  // begins on Sunday
    EXPECT_EQ(a.dateLabel[0]->Caption(), "  1");
    EXPECT_EQ(Visibles(a), 30);
}

TEST_F(AlmanaqueWidget, MarksTodayValueAndListedDates) {
    Almanaque a;
    a.setValue(QDate(2024, 3, 12));
    const int primer = Almanaque::PrimerDiaSemana(3, 2024);  // Friday
    // The 1st is a Friday, weekday 6, so day 5 is on button 9 and day 12 on button 16. Colours are
    // numbers with red in the lowest byte, which makes 255 red.
    EXPECT_EQ(a.dateLabel[Almanaque::BotonDelDia(primer, 5)]->ForeColor(), 0x8000u);  // today green
    EXPECT_EQ(a.dateLabel[Almanaque::BotonDelDia(primer, 12)]->ForeColor(), 255u);   // value red
    // Both separators are read, and a date of another month must not mark the same day number in
    // the month shown.
    a.ListSelect({"2024/03/20", "2024/04/02", "2024-03-21"});
    EXPECT_EQ(a.dateLabel[Almanaque::BotonDelDia(primer, 20)]->BackColor(), 0x80FF80u);
    EXPECT_EQ(a.dateLabel[Almanaque::BotonDelDia(primer, 21)]->BackColor(), 0x80FF80u);
    EXPECT_EQ(a.dateLabel[Almanaque::BotonDelDia(primer, 2)]->BackColor(), 0xFFFFFFu);  // April ignored
    a.ListSelect({"", "2024/03/22"});  // an empty first element marks nothing
    EXPECT_EQ(a.dateLabel[Almanaque::BotonDelDia(primer, 22)]->BackColor(), 0xFFFFFFu);
}

TEST_F(AlmanaqueWidget, DayPressSetsValueAndRaisesDateClick) {
    Almanaque a;
    a.setValue(QDate(2016, 3, 1));
    QSignalSpy fecha(&a, &Almanaque::DateClick);
    // March 2016 begins on Tuesday, weekday 3, so button 6 holds day 6 - 3 + 2 = 5.
    emit a.dateLabel[6]->Click();  // day 5 of March 2016
    ASSERT_EQ(fecha.count(), 1);
    EXPECT_EQ(fecha.at(0).at(0).toDate(), QDate(2016, 3, 5));
    EXPECT_EQ(a.Value(), QDate(2016, 3, 5));
    EXPECT_EQ(a.lblFechaSeleccionada->text(), "05/03/2016");
    // Another month: Value is its first day and the red mark stays on the day pressed last.
    a.MonthUp_Click();
    EXPECT_EQ(a.Value(), QDate(2016, 4, 1));
    const int primer = Almanaque::PrimerDiaSemana(4, 2016);
    EXPECT_EQ(a.dateLabel[Almanaque::BotonDelDia(primer, 5)]->ForeColor(), 255u);
}

TEST_F(AlmanaqueWidget, YearLimitsHoldAndStillRaiseEvents) {
    Almanaque a;
    QSignalSpy mes(&a, &Almanaque::MonthChange), anio(&a, &Almanaque::YearChange);
    a.setValue(QDate(1899, 1, 15));
    a.MonthDn_Click();
    EXPECT_EQ(a.MesMostrado(), 1);
    EXPECT_EQ(a.AnioMostrado(), 1899);
    a.YearDn_Click();
    EXPECT_EQ(a.AnioMostrado(), 1899);
    a.setValue(QDate(2101, 12, 2));
    a.MonthUp_Click();
    EXPECT_EQ(a.MesMostrado(), 12);
    EXPECT_EQ(a.AnioMostrado(), 2101);
    a.YearUp_Click();
    EXPECT_EQ(a.AnioMostrado(), 2101);
    // Two month presses and two year presses were made at the limits, and each one raised its
    // event although the date stayed put. The setValue calls add none.
    EXPECT_EQ(mes.count(), 2);
    EXPECT_EQ(anio.count(), 2);
    a.MonthDn_Click();
    EXPECT_EQ(a.Value(), QDate(2101, 11, 1));
    a.setValue(QDate(2101, 12, 2));
    // The second step starts from the 1 November the first one left, so two presses give 1
    // October.
    a.MonthDn_Click();
    a.MonthDn_Click();
    EXPECT_EQ(a.Value(), QDate(2101, 10, 1));
    a.setValue(QDate(2000, 1, 1));
    a.MonthDn_Click();  // January goes back to December of the year before
    EXPECT_EQ(a.Value(), QDate(1999, 12, 1));
    // Both limits are in the list: 2101 - 1899 + 1 = 203 years.
    EXPECT_EQ(a.lstYear->count(), 203);
}

TEST_F(AlmanaqueWidget, PickingAYearRaisesNothing) {
    Almanaque a;
    a.setValue(QDate(2020, 5, 9));
    QSignalSpy mes(&a, &Almanaque::MonthChange), anio(&a, &Almanaque::YearChange), dia(&a, &Almanaque::DateClick);
    // The month stays at May, but the day falls back to the 1st.
    a.SeleccionarAnio(2030);
    EXPECT_EQ(a.Value(), QDate(2030, 5, 1));
    EXPECT_EQ(mes.count() + anio.count() + dia.count(), 0);
}
