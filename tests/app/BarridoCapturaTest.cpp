// Every box of every screen the menus open, and of the dialogs their buttons open, that stores a
// number is the one number box, with a kind and a bound: the sweep walks the program's own
// screen registry, so a window added later is swept without being named. Hostile texts typed
// (pasted) into each such box and saved never reach the database out of bound, and the refusal
// names the box. A box is found by how the code reads it too: each box holds a number of its own,
// and the program reading that number by any road but the one rule fails the sweep, whatever the
// box looks like and whether or not its save then went through.
#include "Barrido.h"

#include <QTabWidget>
#include <QTest>

namespace {

class BarridoCaptura : public BarridoPantallas {};

// What a careless or hostile user types or pastes, and whether the box's rule may take it.
struct Hostil {
    const char* texto;
    bool rechazado;  // refused by every kind of box
};
const std::vector<Hostil> kHostiles = {
    {"-5", true},   {"0", false},   {"900.000.000.000.000", true}, {"1e300", true}, {"NaN", true},   {"Inf", true},
    {"abc", true},  {"5.000", false}, {"5\x01" "0", true},          {"\x1b[2J", true}, {"", true},
};

// The number boxes no road of a user reaches, so that no action of the sweep can read them,
// each with the reason.
struct SinCamino {
    const char* caja;
    const char* motivo;
};
const std::vector<SinCamino> kSinCamino = {
    {"Punto de Venta (Comanda Codigos): TxtComensales",
     "the bar-code screen builds its persons' frame hidden and no action of it shows it"},
};

TEST_F(BarridoCaptura, EveryNumberBoxOfEveryScreenIsBoundedAndNamesItselfWhenItRefuses) {
    ASSERT_TRUE(LecturaNumeros::Activa()) << "the program's number readings do not reach the watch";
    LecturaNumeros::Limpiar();
    QStringList sinTipo, sinNombre, malos, leidasFuera, sinAlcanzar;
    int marcadas = 0;
    const QStringList abiertas = CadaPantalla([&](const QString& caption, QWidget* w) {
        QPointer<QWidget> ventana(w);
        LlevarAEstado(caption, ventana);
        if (!ventana) return;
        // The rule: a box that takes a number carries the one number box's kind.
        QList<QLineEdit*> numericas;
        QList<QLineEdit*> libres;
        for (QLineEdit* c : Cajas(ventana)) {
            if (CajaNumero::Marcada(c)) numericas << c;
            else if (CajaNumero::EsCodigo(c)) {
                // A code written with digits is text, but bounded: no control bytes, no more
                // digits than it holds, and the refusal names it.
                for (const QString& texto : {QStringLiteral("5\x01" "0"), QStringLiteral("\x1b[2J"), QString(200, u'9')}) {
                    QLineEdit prueba;
                    for (const char* p : {"codigo", "campo"}) prueba.setProperty(p, c->property(p));
                    prueba.setText(texto);
                    const QString problema = CajaNumero::ProblemaCodigo(&prueba);
                    if (c->property("campo").toString().isEmpty() || !problema.startsWith(c->property("campo").toString() + u':'))
                        sinNombre << QStringLiteral("%1: %2 -> \"%3\"").arg(caption, Nombre(c), problema);
                }
            } else if (PareceNumerica(c)) sinTipo << caption + QStringLiteral(": ") + Nombre(c);
            else libres << c;
        }
        marcadas += numericas.size();
        // Each marked box refuses what its bound refuses, naming itself.
        for (QLineEdit* c : std::as_const(numericas)) {
            const QString campo = c->property("campo").toString();
            for (const Hostil& h : kHostiles) {
                if (!h.rechazado) continue;
                QLineEdit prueba;
                for (const char* p : {"numero", "campo", "positivo", "minimo", "maximo"}) prueba.setProperty(p, c->property(p));
                prueba.setText(QString::fromLatin1(h.texto));
                const QString problema = CajaNumero::Problema(&prueba, nullptr);
                if (campo.isEmpty() || !problema.startsWith(campo + u':'))
                    sinNombre << QStringLiteral("%1: %2 \"%3\" -> \"%4\"").arg(caption, Nombre(c), QString::fromLatin1(h.texto), problema);
            }
        }
        // Typed into the box on screen and saved by every button that stores: nothing out of
        // bound reaches any table. Held weakly: a press may rebuild the window's boxes.
        QList<QPointer<QLineEdit>> vivas;
        for (QLineEdit* c : std::as_const(numericas)) vivas << c;
        const Numeros antes = LeerNumeros();
        for (const Hostil& h : kHostiles) {
            for (const QPointer<QLineEdit>& viva : std::as_const(vivas)) {
                if (!viva) continue;
                viva->setText(QString::fromLatin1(h.texto));
                for (const QPointer<QAbstractButton>& b : Botones(ventana))
                    if (b && Guarda(b) && viva && viva->isVisible()) {
                        b->click();
                        QApplication::processEvents();
                        if (!ventana || !ventana->isVisible()) return;
                    }
            }
        }
        for (const QString& m : FueraDeLimite(antes, LeerNumeros())) malos << caption + QStringLiteral(": ") + m;
        // Each box holds a sentinel of its own, watched, and every button that stores is pressed
        // (the walk presses the others after): no sentinel may be read as a number but by the one
        // rule, and none of a box off the rule may reach a table.
        if (!ventana) return;
        LlevarAEstado(caption, ventana);
        if (!ventana) return;
        QList<QPair<QPointer<QLineEdit>, int>> centinelas, deLibres;
        for (QLineEdit* c : Cajas(ventana)) {
            const int centinela = NuevoCentinela(c);
            centinelas << qMakePair(QPointer<QLineEdit>(c), centinela);
            if (libres.contains(c)) deLibres << centinelas.last();
            LecturaNumeros::Vigilar(QString::number(centinela), caption + QStringLiteral(": ") + Nombre(c));
        }
        const auto llenar = [&] {
            for (const auto& [caja, centinela] : std::as_const(centinelas))
                if (caja && caja->text().isEmpty()) caja->setText(QString::number(centinela));
        };
        // Typed key by key, as a finger on the pad types it, so that what a box does with each
        // key is watched too; then set whole, whatever a box did with the keys.
        for (const auto& [caja, centinela] : std::as_const(centinelas)) {
            if (!caja || !ventana) continue;
            caja->clear();
            QTest::keyClicks(caja, QString::number(centinela));
            if (caja) caja->setText(QString::number(centinela));
        }
        QApplication::processEvents();
        const Numeros previos = LeerNumeros();
        // Every button that stores, pressed. A refusal stops a save at the box it names, so
        // the boxes read after it would never be reached: the named box gets a value its rule
        // takes and the save is pressed again; a refusal that asks for a choice gets the first
        // of each list.
        const auto guardar = [&] {
            for (const QPointer<QAbstractButton>& b : Botones(ventana)) {
                if (!b || !Guarda(b) || !ventana || !ventana->isVisible()) continue;
                bool elegido = false;
                for (int ronda = 0; ronda < 16 && b && ventana && ventana->isVisible(); ++ronda) {
                    llenar();
                    const size_t desde = respondedor_->registros.size();
                    b->click();
                    QApplication::processEvents();
                    Trazar(caption, b, desde);
                    if (!ventana || !ventana->isVisible()) break;
                    bool otra = false;
                    for (size_t i = desde; i < respondedor_->registros.size(); ++i) {
                        const QString& texto = respondedor_->registros[i].texto;
                        for (const auto& [caja, centinela] : std::as_const(centinelas))
                            if (caja && numericas.contains(caja.data()) && caja->text() == QString::number(centinela) &&
                                !caja->property("campo").toString().isEmpty() && texto.startsWith(caja->property("campo").toString() + u':')) {
                                caja->setText(ValorAdmitido(caja));
                                otra = true;
                            }
                        if (!otra && !elegido && PideEleccion(texto)) {
                            Elegir(ventana);
                            elegido = otra = true;
                        }
                    }
                    if (!otra) break;
                }
            }
        };
        // A box whose value is taken by Enter (a discount, a tip, a count of notes) or by a tap
        // on it once typed (a line's quantity) is taken so by a finger: each box still holding
        // its sentinel gets an Enter, then a tap.
        const auto aun = [&](const QPointer<QLineEdit>& caja, int centinela) {
            return ventana && ventana->isVisible() && caja && caja->isVisible() && caja->isEnabled() && caja->text() == QString::number(centinela);
        };
        const auto confirmar = [&] {
            for (const auto& [caja, centinela] : std::as_const(centinelas)) {
                if (!aun(caja, centinela)) continue;
                caja->setFocus();
                QTest::keyClick(caja, Qt::Key_Return);
                QApplication::processEvents();
                if (!aun(caja, centinela)) continue;
                QTest::mouseClick(caja, Qt::LeftButton);
                QApplication::processEvents();
            }
        };
        guardar();
        confirmar();
        // The same on each other page of the window's tabs, from the state the screen's
        // preparation drives that page to, with every box shown holding its sentinel again: one
        // page shows at a time, and each may store on its own (a booking and its change, say).
        QList<QPointer<QTabWidget>> pestanas;
        if (ventana && ventana->isVisible())
            for (QTabWidget* t : ventana->findChildren<QTabWidget*>()) pestanas << t;
        for (const QPointer<QTabWidget>& t : std::as_const(pestanas)) {
            const int inicial = t ? t->currentIndex() : -1;
            for (int i = 0; t && ventana && ventana->isVisible() && i < t->count(); ++i) {
                if (i == inicial || !t->isTabEnabled(i)) continue;
                t->setCurrentIndex(i);
                QApplication::processEvents();
                LlevarAEstado(caption, ventana);
                if (!ventana || !ventana->isVisible()) break;
                for (const auto& [caja, centinela] : std::as_const(centinelas))
                    if (caja && caja->isVisible()) caja->setText(QString::number(centinela));
                guardar();
                confirmar();
            }
        }
        if (ventana) llenar();
        for (const auto& [caja, centinela] : std::as_const(centinelas))
            if (caja && numericas.contains(caja.data())) sinAlcanzar << caption + QStringLiteral(": ") + Nombre(caja);
        for (const QString& l : CentinelasLeidos(deLibres, previos, LeerNumeros())) leidasFuera << caption + QStringLiteral(": ") + l;
    });
    EXPECT_EQ(SinAbrir(abiertas), "") << "captions of the registry the sweep did not open";
    EXPECT_EQ(abiertas.size(), RegistroPantallas::Global().Captions().size());
    EXPECT_GT(marcadas, 5);
    EXPECT_FALSE(Dialogos().isEmpty()) << "no dialog opened from a screen was swept";
    EXPECT_EQ(leidasFuera.join(u'\n').toStdString(), "") << "boxes whose text reached a table as a number outside the one rule";
    EXPECT_EQ(LecturaNumeros::LeidosFuera().join(u'\n').toStdString(), "") << "boxes read as a number outside the one rule";
    // A number box whose text no action read by the rule was never reached: a fault in how it
    // is read would pass unseen there. The screen's preparation (Preparar*.cpp) drives it to
    // where its actions read it.
    const QStringList porLaRegla = LecturaNumeros::LeidosPorLaRegla();
    QStringList sinSalida;
    for (const SinCamino& s : kSinCamino) sinSalida << QString::fromUtf8(s.caja);
    QStringList sinLeer;
    for (const QString& n : std::as_const(sinAlcanzar))
        if (!porLaRegla.contains(n) && !sinSalida.contains(n)) sinLeer << n;
    EXPECT_EQ(sinLeer.join(u'\n').toStdString(), "") << "number boxes no action of the sweep read";
    QStringList yaLeidas;
    for (const QString& n : std::as_const(sinSalida))
        if (porLaRegla.contains(n)) yaLeidas << n;
    EXPECT_EQ(yaLeidas.join(u'\n').toStdString(), "") << "boxes the sweep reads now: no longer to be listed as out of reach";
    EXPECT_EQ(sinTipo.join(u'\n').toStdString(), "") << "boxes that take a number without the one number box's kind";
    EXPECT_EQ(sinNombre.join(u'\n').toStdString(), "");
    EXPECT_EQ(malos.join(u'\n').toStdString(), "");
}

// The one rule reads a box as typed, Colombian grouping included, and names the box.
TEST_F(BarridoCaptura, TheOneRuleReadsAsTypedAndNamesTheBox) {
    using LimitesCaptura::ClaseNumero;
    struct Caso { ClaseNumero clase; const char* texto; bool positivo; double valor; const char* problema; };
    const std::vector<Caso> casos = {
        {ClaseNumero::Valor, "5.000", false, 5000, ""},
        {ClaseNumero::Valor, "$ 1.500", false, 1500, ""},
        {ClaseNumero::Valor, "1.234,5", false, 1234.5, ""},
        {ClaseNumero::Valor, "-5", false, 0, "Caja: el valor -5 es negativo."},
        {ClaseNumero::Valor, "0", true, 0, "Caja: debe ser mayor que cero."},
        {ClaseNumero::Valor, "abc", false, 0, "Caja: \"abc\" no es un valor."},
        {ClaseNumero::Valor, "", false, 0, "Caja: escriba un número."},
        {ClaseNumero::Valor, "5\x01", false, 0, "Caja: tiene caracteres de control."},
        {ClaseNumero::Cantidad, "5.000", false, 5000, ""},
        {ClaseNumero::Cantidad, "100.000", false, 0, "Caja: el valor 100.000 es demasiado grande (máximo 99999)."},
        {ClaseNumero::Cantidad, "2,5", false, 2.5, ""},
        {ClaseNumero::Cantidad, "1.5", false, 1.5, ""},
        {ClaseNumero::Cantidad, "1e300", false, 0, "Caja: el valor 1e300 es demasiado grande (máximo 99999)."},
        {ClaseNumero::Cantidad, "Inf", false, 0, "Caja: \"Inf\" no es un número."},
        {ClaseNumero::Cantidad, "NaN", false, 0, "Caja: \"NaN\" no es un número."},
        {ClaseNumero::Porcentaje, "19", false, 19, ""},
        {ClaseNumero::Porcentaje, "101", false, 0, "Caja: el valor 101 es demasiado grande (máximo 100)."},
        {ClaseNumero::Conteo, "3", false, 3, ""},
        {ClaseNumero::Conteo, "2,5", false, 0, "Caja: escriba un número entero."},
    };
    for (const Caso& c : casos) {
        double v = -1;
        const QString p = LimitesCaptura::ProblemaNumero(c.clase, QStringLiteral("Caja"), QString::fromLatin1(c.texto), &v, c.positivo);
        EXPECT_EQ(p, QString::fromUtf8(c.problema)) << c.texto;
        if (p.isEmpty()) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
}

// An hour of the day keeps its zero on the left; a box's own bound replaces its kind's; a code
// written with digits is text, bounded and free of control bytes.
TEST_F(BarridoCaptura, HoursOwnBoundsAndCodesFollowTheOneRule) {
    using LimitesCaptura::ClaseNumero;
    struct Caso { ClaseNumero clase; const char* texto; double maximo; double valor; const char* problema; };
    const std::vector<Caso> casos = {
        {ClaseNumero::Hora, "07", 0, 7, ""},
        {ClaseNumero::Hora, "23", 0, 23, ""},
        {ClaseNumero::Hora, "24", 0, 0, "Caja: escriba una hora entera de 0 a 23."},
        {ClaseNumero::Hora, "-5", 0, 0, "Caja: escriba una hora entera de 0 a 23."},
        {ClaseNumero::Hora, "7,5", 0, 0, "Caja: escriba una hora entera de 0 a 23."},
        {ClaseNumero::Hora, "\x1b" "7", 0, 0, "Caja: tiene caracteres de control."},
        {ClaseNumero::Conteo, "11", 10, 0, "Caja: el valor 11 es demasiado grande (máximo 10)."},
        {ClaseNumero::Conteo, "1.000.000", 999999999999.0, 1000000, ""},
        {ClaseNumero::Conteo, "900.000.000.000.000", 999999999999.0, 0,
         "Caja: el valor 900.000.000.000.000 es demasiado grande (máximo 999999999999)."},
        {ClaseNumero::Valor, "5.001", 5000, 0, "Caja: el valor 5.001 es demasiado grande (máximo $ 5.000)."},
        {ClaseNumero::Cantidad, "9.000", 9000, 9000, ""},
    };
    for (const Caso& c : casos) {
        double v = -1;
        const QString p = LimitesCaptura::ProblemaNumero(c.clase, QStringLiteral("Caja"), QString::fromLatin1(c.texto), &v, false, c.maximo);
        EXPECT_EQ(p, QString::fromUtf8(c.problema)) << c.texto;
        if (p.isEmpty()) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
    struct Codigo { QString texto; const char* problema; };
    const std::vector<Codigo> codigos = {
        {"0111", ""},
        {"", ""},
        {"1234", ""},
        {"12345", "Caja: pasa de 4 dígitos."},
        {"12.3", "Caja: escriba solo dígitos, sin puntos ni letras."},
        {QStringLiteral("12") + QChar(0), "Caja: tiene caracteres de control."},
        {"1\x1b" "2", "Caja: tiene caracteres de control."},
    };
    for (const Codigo& c : codigos)
        EXPECT_EQ(LimitesCaptura::ProblemaCodigo(QStringLiteral("Caja"), c.texto, 4), QString::fromUtf8(c.problema)) << c.texto.toStdString();
}

} // namespace
