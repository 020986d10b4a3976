// Typing on the on-screen keyboard as a finger does, for tests of the screens that open it.
#pragma once
#include "controls/DialogTeclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

// The number of the keyboard's key that types the character (a letter in either case).
inline int TeclaDe(QChar c) {
    if (c == u' ') return 26;
    DialogTeclado& t = DialogTeclado::Instancia();
    for (int n = 1; n < static_cast<int>(t.Label1.size()); ++n)
        if (t.Label1[n] && t.Label1[n]->text().compare(QString(c), Qt::CaseInsensitive) == 0) return n;
    ADD_FAILURE() << "no key for " << QString(c).toStdString();
    return 0;
}

// The keys a finger touches to type `texto` exactly as written, from a keyboard just opened
// (capitals on): "Mayús" where the case changes, "´" before an accented vowel.
inline std::vector<int> TeclasExactas(const QString& texto) {
    static const QString con = QStringLiteral("ÁÉÍÓÚáéíóú"), sin = QStringLiteral("AEIOUaeiou");
    std::vector<int> teclas;
    bool mayusculas = true;
    for (QChar c : texto) {
        const auto i = con.indexOf(c);
        const QChar base = i >= 0 ? sin[i] : c;
        if (base.isLetter() && base.isUpper() != mayusculas) {
            teclas.push_back(DialogTeclado::kMayusculas);
            mayusculas = !mayusculas;
        }
        if (i >= 0) teclas.push_back(DialogTeclado::kTilde);
        teclas.push_back(TeclaDe(base));
    }
    return teclas;
}

// Taps the box; the keyboard it opens gets the text key by key and then `final` (27 ENTER,
// 44 Borrar, 0 closes the keyboard's window).
inline void TocarYEscribir(QWidget* caja, const QString& texto, int final = 27) {
    ASSERT_NE(caja, nullptr);
    bool abierto = false;
    QTimer::singleShot(0, [&] {
        DialogTeclado& t = DialogTeclado::Instancia();
        abierto = t.isVisible();
        if (!abierto) return;
        for (QChar c : texto) t.PulsarTecla(TeclaDe(c));
        if (final != 0) t.PulsarTecla(final);
        else t.close();
    });
    QTest::mouseClick(caja, Qt::LeftButton);
    EXPECT_TRUE(abierto) << "the keyboard did not open";
}

// Taps a grid cell: its editor opens the keyboard by itself once the tap is over, and the keyboard
// gets the text and then `final`. Fails, never hangs, when no keyboard opens within seconds.
inline void TocarCeldaYEscribir(QAbstractItemView* vista, const QModelIndex& celda, const QString& texto, int final = 27) {
    ASSERT_NE(vista, nullptr);
    auto hecho = std::make_shared<bool>(false);
    auto* espera = new QTimer;
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, [hecho, espera, texto, final] {
        DialogTeclado& t = DialogTeclado::Instancia();
        if (!t.isVisible()) return;
        espera->stop();
        *hecho = true;
        for (QChar c : texto) t.PulsarTecla(TeclaDe(c));
        if (final != 0) t.PulsarTecla(final);
        else t.close();
    });
    espera->start();
    vista->scrollTo(celda);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(celda).center());
    const bool abierto = QTest::qWaitFor([hecho] { return *hecho; }, 3000);
    espera->stop();
    delete espera;
    EXPECT_TRUE(abierto) << "the keyboard did not open on the cell";
    QApplication::processEvents();
}
