// The test-wide watchdog turns a modal dialog left open into a failure of the running test and
// closes it, so the test ends within seconds.
#include "fixtures/VigiaDialogos.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(VigiaDialogos, ADialogNobodyAnswersFailsTheTestAndIsClosed) {
    VigiaDialogos::FijarLimite(300);
    struct Caso {
        const char* nombre;
        std::function<int()> abrir;
    };
    const std::vector<Caso> casos = {
        {"a bare exec()", [] { QDialog d; d.setWindowTitle(QStringLiteral("Cambio de clave")); return d.exec(); }},
        {"a message box without an escape button",
         [] {
             QMessageBox m;
             m.setText(QStringLiteral("¿Desea continuar?"));
             m.addButton(QStringLiteral("Continuar"), QMessageBox::AcceptRole);
             return m.exec();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_NONFATAL_FAILURE(c.abrir(), "stayed open more than 300 ms");
        EXPECT_LT(reloj.elapsed(), 3000);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(VigiaDialogos, AScriptedAnswerThatDoesNotCloseFailsTheTest) {
    QDialog d;
    int resultado = -2;
    // The "answer" never comes: the dialog is rejected at the limit given.
    EXPECT_NONFATAL_FAILURE(resultado = EjecutarConLimite(d, 200), "still open 200 ms");
    EXPECT_EQ(resultado, QDialog::Rejected);
}

TEST(VigiaDialogos, ADialogAnsweredInTimeIsNoFailure) {
    QDialog d;
    QTimer::singleShot(20, &d, &QDialog::accept);
    EXPECT_EQ(EjecutarConLimite(d), QDialog::Accepted);
}

} // namespace
