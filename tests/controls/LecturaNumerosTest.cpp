// The watch the screen sweeps rest on: a box's text read as a number by any road but the one rule
// is seen, named by the box; read by the rule (the one number box, LimitesCaptura) it is not;
// Qt reading it for itself (a validator) is not the program's reading.
#include "fixtures/LecturaNumeros.h"

#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/NumerosTexto.h"
#include "controls/CajaNumero.h"
#include "controls/TextValidador.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

#include <functional>

namespace {

using LimitesCaptura::ClaseNumero;

class LecturaNumerosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LecturaNumeros::Activa()) << "the program's number readings do not reach the watch";
        LecturaNumeros::Limpiar();
        caja.setText(QStringLiteral("40013"));
        LecturaNumeros::Vigilar(caja.text(), QStringLiteral("Pantalla: txtCantidad"));
    }
    void TearDown() override { LecturaNumeros::Limpiar(); }

    QLineEdit caja;
};

struct Lectura {
    const char* como;
    std::function<void(const QLineEdit&)> leer;
    bool fuera;   // read outside the one rule
    bool regla;   // read by the rule
};

TEST_F(LecturaNumerosTest, ABoxReadAsANumberOutsideTheRuleIsSeenAndTheRuleIsNot) {
    const std::vector<Lectura> lecturas = {
        {"QString::toInt", [](const QLineEdit& c) { (void)c.text().toInt(); }, true, false},
        {"QString::toLongLong", [](const QLineEdit& c) { (void)c.text().toLongLong(); }, true, false},
        {"QString::toDouble", [](const QLineEdit& c) { (void)c.text().toDouble(); }, true, false},
        {"QString::toFloat", [](const QLineEdit& c) { (void)c.text().toFloat(); }, true, false},
        {"QStringView::toDouble", [](const QLineEdit& c) { (void)QStringView(c.text()).toDouble(); }, true, false},
        {"QStringView::toInt", [](const QLineEdit& c) { (void)QStringView(c.text()).toInt(); }, true, false},
        {"QLocale::toDouble", [](const QLineEdit& c) { (void)QLocale(QLocale::Spanish, QLocale::Colombia).toDouble(c.text()); }, true, false},
        {"QLocale::toInt", [](const QLineEdit& c) { (void)QLocale::c().toInt(c.text()); }, true, false},
        {"QByteArray::toInt", [](const QLineEdit& c) { (void)c.text().toLatin1().toInt(); }, true, false},
        {"QByteArrayView::toDouble", [](const QLineEdit& c) { (void)QByteArrayView(c.text().toLatin1()).toDouble(); }, true, false},
        {"with a sign of money around it", [](const QLineEdit& c) { (void)(QStringLiteral("$ ") + c.text() + u' ').trimmed().mid(2).toInt(); }, true, false},
        // The program's own readers used on a box directly are outside the rule too.
        {"NumerosTexto::LeerNumero", [](const QLineEdit& c) { double d; (void)NumerosTexto::LeerNumero(c.text(), &d); }, true, false},
        {"Moneda::DesdeTexto", [](const QLineEdit& c) { Moneda m; (void)Moneda::DesdeTexto(c.text(), &m); }, true, false},
        {"as the box grouped its thousands", [](const QLineEdit&) { Moneda m; (void)Moneda::DesdeTexto(QStringLiteral("$ 40.013"), &m); }, true, false},
        {"LimitesCaptura::ProblemaNumero",
         [](const QLineEdit& c) { double d; (void)LimitesCaptura::ProblemaNumero(ClaseNumero::Cantidad, QStringLiteral("Cantidad"), c.text(), &d); },
         false, true},
        {"LimitesCaptura::LeerNumero (refused by its bound)",
         [](const QLineEdit& c) {
             try {
                 (void)LimitesCaptura::LeerNumero(ClaseNumero::Porcentaje, QStringLiteral("Porcentaje"), c.text());
             } catch (...) {
             }
         },
         false, true},
        {"LimitesCaptura::ProblemaMontoCampo", [](const QLineEdit& c) { Moneda m; (void)LimitesCaptura::ProblemaMontoCampo(QStringLiteral("Valor"), c.text(), &m); }, false, true},
        {"LimitesCaptura::ProblemaCantidadCampo", [](const QLineEdit& c) { double q; (void)LimitesCaptura::ProblemaCantidadCampo(QStringLiteral("Cantidad"), c.text(), &q); }, false, true},
        {"LimitesCaptura::ProblemaEntero", [](const QLineEdit& c) { int n; (void)LimitesCaptura::ProblemaEntero(QStringLiteral("Año"), c.text(), 1900, 2100, &n); }, false, true},
        {"CajaNumero::Problema",
         [](const QLineEdit& c) {
             QLineEdit marcada;
             CajaNumero::Marcar(&marcada, ClaseNumero::Valor, QStringLiteral("Valor"));
             marcada.setText(c.text());
             double v;
             (void)CajaNumero::Problema(&marcada, &v);
         },
         false, true},
        // A text that is not the box's, or holds its digits inside a longer number, is no reading of it.
        {"another number", [](const QLineEdit&) { (void)QStringLiteral("40014").toInt(); }, false, false},
        {"a longer number", [](const QLineEdit&) { (void)QStringLiteral("140013").toInt(); (void)QStringLiteral("400130").toDouble(); }, false, false},
        {"a longer grouped number", [](const QLineEdit&) { Moneda m; (void)Moneda::DesdeTexto(QStringLiteral("1.040.013"), &m); }, false, false},
    };
    for (const Lectura& l : lecturas) {
        LecturaNumeros::Limpiar();
        LecturaNumeros::Vigilar(caja.text(), QStringLiteral("Pantalla: txtCantidad"));
        l.leer(caja);
        EXPECT_EQ(LecturaNumeros::LeidosFuera(), l.fuera ? QStringList{QStringLiteral("Pantalla: txtCantidad")} : QStringList()) << l.como;
        EXPECT_EQ(LecturaNumeros::LeidosPorLaRegla(), l.regla ? QStringList{QStringLiteral("Pantalla: txtCantidad")} : QStringList()) << l.como;
    }
}

// Qt checking a box's text for itself is not the program reading it, nor a box grouping the
// thousands of what is typed into it; nothing watched, nothing seen.
TEST_F(LecturaNumerosTest, QtsOwnReadingsTheBoxsOwnGroupingAndUnwatchedTextsAreNotSeen) {
    QIntValidator validador(0, 99999);
    caja.setValidator(&validador);
    QString t = caja.text();
    int pos = 0;
    EXPECT_EQ(validador.validate(t, pos), QValidator::Acceptable);
    caja.setText(caja.text());
    EXPECT_TRUE(caja.hasAcceptableInput());
    EXPECT_EQ(LecturaNumeros::LeidosFuera(), QStringList());

    TextValidador monto;
    monto.setTipo(1);
    monto.setText(caja.text());
    EXPECT_EQ(monto.Text(), QStringLiteral("40.013")) << "the box groups what is typed";
    EXPECT_EQ(LecturaNumeros::LeidosFuera(), QStringList());
    (void)monto.Text().remove(u'.').toInt();
    EXPECT_EQ(LecturaNumeros::LeidosFuera(), QStringList{QStringLiteral("Pantalla: txtCantidad")}) << "read by the screen, it is seen";
    LecturaNumeros::Limpiar();
    LecturaNumeros::Vigilar(caja.text(), QStringLiteral("Pantalla: txtCantidad"));

    LecturaNumeros::Olvidar();
    (void)caja.text().toInt();
    EXPECT_EQ(LecturaNumeros::LeidosFuera(), QStringList());
}

// Each box is told apart by its own text; a name is listed once however often it is read.
TEST_F(LecturaNumerosTest, EachBoxIsNamedByItsOwnTextOnceInTheOrderSeen) {
    QLineEdit otra;
    otra.setText(QStringLiteral("40020"));
    LecturaNumeros::Vigilar(otra.text(), QStringLiteral("Pantalla: txtValor"));
    (void)otra.text().toDouble();
    (void)caja.text().toInt();
    (void)otra.text().toInt();
    EXPECT_EQ(LecturaNumeros::LeidosFuera(), (QStringList{QStringLiteral("Pantalla: txtValor"), QStringLiteral("Pantalla: txtCantidad")}));
}

} // namespace
