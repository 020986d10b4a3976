// The order dialogs through their result contracts: the options of a variable-recipe group and
// the line note built from preferences and typed text; pictures at the stations' screen sizes.
#include "PruebaAuditoria.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"

#include "orders/pantallas/DialogDetalleComanda.h"
#include "orders/pantallas/DialogOpcionesComanda.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs `paso` once the modal dialog is showing.
void AlMostrar(QDialog* d, std::function<void()> paso) {
    // exec() blocks the test, so the step is queued beforehand and runs from the dialog's own
    // event loop. With d as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, d, [d, paso = std::move(paso)] {
        QApplication::processEvents();
        paso();
        // A step that leaves the dialog open would hang exec() for good. Rejecting here ends it,
        // which is why tests that do not confirm anything expect Rejected.
        if (d->isVisible()) d->reject();
    });
}

// Recipe data for the options dialog: product 1203 with two variable groups, so a test can tell
// that only the requested group is offered. The capture tests below reuse it.
class OpcionesComandaTest : public PruebaAuditoria {
protected:
    void SetUp() override {
        PruebaAuditoria::SetUp();
        // Five sides of product 1203 in group 1, given out of name order; one more group.
        const std::vector<std::pair<QString, QString>> lados{
            {"11", "PAPA FRANCESA"}, {"12", "ENSALADA"}, {"13", "ARROZ"}, {"14", "YUCA"}, {"15", "MADURO"}};
        for (const auto& [codigo, nombre] : lados) {
            Item(codigo, nombre);
            // The quantity is the code divided by ten, so code 15 carries 1.5 and the quantity
            // handed back identifies the side as well as its code does.
            Receta("1203", codigo, codigo.toDouble() / 10, "VARIABLE 1", nombre);
        }
        // The update has no WHERE, so it must run before the VARIABLE 2 row is added, or that row
        // would take this group name too.
        db().Ejecutar("UPDATE RZS SET NOMBREGRUPO = 'ACOMPAÑANTE'");
        Item("21", "LIMONADA");
        Receta("1203", "21", 1, "VARIABLE 2", "LIMONADA");
    }
    // Reads the buttons by their numbered object names and stops at the first missing number. It
    // must be called while the dialog is showing, because isVisible() is false for every child of
    // a hidden window.
    QStringList Opciones(DialogOpcionesComanda& d) {
        QStringList l;
        for (int i = 0;; ++i) {
            auto* b = d.findChild<QPushButton*>(QString("CommandFoto_%1").arg(i));
            if (!b) break;
            l << QString("%1%2%3").arg(b->text(), b->isVisible() ? "" : " (oculto)", b->isEnabled() ? "" : " (bloqueado)");
        }
        return l;
    }
};

TEST_F(OpcionesComandaTest, ShowsOneButtonPerOptionAndReturnsTheTouchedOne) {
    DialogOpcionesComanda d;
    d.Producto = "1203";
    d.Variable = "VARIABLE 1";
    QStringList vistas;
    QString titulo, grupo;
    // The step only collects what it sees; the comparisons come after exec() has returned.
    AlMostrar(&d, [&] {
        vistas = Opciones(d);
        titulo = d.windowTitle();
        grupo = d.findChild<QLabel*>("LabelTitulo")->text();
        // Buttons follow name order, not code order: index 2 is MADURO, code 15, quantity 1.5.
        d.findChild<QPushButton*>("CommandFoto_2")->click();
    });
    // The click itself has to accept the dialog; otherwise the helper would reject it right after
    // the step.
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    // A sixth button exists but is hidden, and the suffix keeps it from passing for an offered
    // option.
    EXPECT_EQ(vistas, (QStringList{"ARROZ", "ENSALADA", "MADURO", "PAPA FRANCESA", "YUCA", "ARROZ (oculto)"}));
    EXPECT_EQ(titulo, "OPCIONES DE 1203");
    EXPECT_EQ(grupo, "ACOMPAÑANTE");
    EXPECT_EQ(d.CodigoAcompanamiento, 15);
    EXPECT_FLOAT_EQ(d.CantidadAcompanamiento, 1.5);
    EXPECT_EQ(d.NombreAcompanamiento, "MADURO");
}

TEST_F(OpcionesComandaTest, BlockedOptionsCannotBeChosen) {
    // Code 13 is ARROZ, first by name and therefore button 0.
    db().Ejecutar("UPDATE RZS SET ACTUALIZA = 'B' WHERE IDINSUMO = '13'");
    DialogOpcionesComanda d;
    d.Producto = "1203";
    d.Variable = "VARIABLE 1";
    QStringList vistas;
    AlMostrar(&d, [&] {
        vistas = Opciones(d);
        d.findChild<QPushButton*>("CommandFoto_0")->click();  // disabled: nothing happens
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(vistas.first(), "ARROZ (bloqueado)");
    EXPECT_EQ(vistas.last(), "ARROZ (oculto) (bloqueado)");
    // A code of 0 stands for no choice.
    EXPECT_EQ(d.CodigoAcompanamiento, 0);
}

TEST_F(OpcionesComandaTest, LeavingOrAnEmptyGroupGiveNoChoiceEvenAfterAnEarlierOne) {
    DialogOpcionesComanda d;
    d.Producto = "1203";
    d.Variable = "VARIABLE 1";
    // The same dialog object is shown three times in this test, so anything kept from one showing
    // would surface in the next.
    AlMostrar(&d, [&] { d.findChild<QPushButton*>("CommandFoto_0")->click(); });
    d.exec();
    ASSERT_EQ(d.CodigoAcompanamiento, 13);
    // "Salir" on the next showing: the earlier choice is not handed back again.
    AlMostrar(&d, [&] { d.findChild<BtnGeneral*>("cmdSalir")->Click(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.CodigoAcompanamiento, 0);
    EXPECT_EQ(d.NombreAcompanamiento, "");
    // A group without options is never shown.
    d.Variable = "VARIABLE 9";
    bool mostrado = false;
    AlMostrar(&d, [&] { mostrado = true; });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    // With no options exec() may return without running an event loop, leaving the queued step
    // pending. Running it here lets it finish while mostrado still exists.
    QApplication::processEvents();
    // The step sets mostrado whenever it runs, dialog on screen or not, so visibility is checked
    // together with it.
    EXPECT_FALSE(mostrado && d.isVisible());
    EXPECT_EQ(d.CodigoAcompanamiento, 0);
}

// Notes stored under a product name, its category and an unrelated category. "Sin sal" appears
// under both the product and COMIDAS to show how repeated notes are handled.
class DetalleComandaTest : public PruebaAuditoria {
protected:
    void SetUp() override {
        PruebaAuditoria::SetUp();
        for (auto [categoria, nota] : std::vector<std::pair<QString, QString>>{
                 {"Hamburguesa O'Neil", "Sin sal"}, {"Hamburguesa O'Neil", "Término medio"}, {"COMIDAS", "Poco picante"},
                 {"COMIDAS", "Sin sal"}, {"BEBIDAS", "Sin hielo"}})
            db().Ejecutar("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES (?, ?)", categoria, nota);
    }
    QStringList Botones(DialogDetalleComanda& d) {
        QStringList l;
        for (int i = 0;; ++i) {
            auto* b = d.findChild<QPushButton*>(QString("CommandDetalle_%1").arg(i));
            if (!b) break;
            l << b->text();
        }
        return l;
    }
};

TEST_F(DetalleComandaTest, ComposesTheNoteFromPreferencesAndTypedText) {
    DialogDetalleComanda d;
    d.NombreProducto = "Hamburguesa O'Neil";
    d.NombreCategoria = "COMIDAS";
    // Replaces the text prompt with a fixed answer, so no second window waits for input.
    d.PedirTexto = [] { return QString("extra"); };
    QStringList botones;
    AlMostrar(&d, [&] {
        botones = Botones(d);
        // Button 2 is a "Sin sal" and button 0 is "Poco picante"; they are clicked against button
        // order so the result shows which order counts.
        d.findChild<QPushButton*>("CommandDetalle_2")->click();
        d.findChild<QPushButton*>("CommandDetalle_0")->click();
        d.findChild<QPushButton*>("cmdDetalles")->click();
        d.findChild<QPushButton*>("cmdCargar")->click();
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    // Both lists, by note text; a note under both keys is offered twice.
    EXPECT_EQ(botones, (QStringList{"Poco picante", "Sin sal", "Sin sal", "Término medio"}));
    // Preferences are joined in the order of the clicks with a CR LF between them, while the typed
    // text is appended with no separator.
    EXPECT_EQ(d.Detalle, "Sin sal\r\nPoco picanteextra");
}

TEST_F(DetalleComandaTest, LeavingWithoutLoadingGivesAnEmptyNote) {
    DialogDetalleComanda d;
    d.NombreProducto = "JUGO";
    d.NombreCategoria = "BEBIDAS";
    // A preference is picked but cmdCargar is not pressed, so the helper's reject must discard it.
    // The button is "Sin hielo", found through the category alone, as JUGO has no notes of its
    // own.
    AlMostrar(&d, [&] { d.findChild<QPushButton*>("CommandDetalle_0")->click(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.Detalle, "");
}

class CapturaDialogosPedido : public OpcionesComandaTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaDialogosPedido, OptionsAndNotes) {
    // The dialogs take 80 % of the screen; QSize rounds to whole pixels, so 1024x768 gives 819x614
    // and 1366x768 gives 1093x614.
    const QSize dialogo = GetParam() * 0.8;
    // The screen size goes into the file name, so the picture of one size does not overwrite the
    // other.
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    DialogOpcionesComanda o;
    o.Producto = "1203";
    o.Variable = "VARIABLE 1";
    AlMostrar(&o, [&] {
        o.resize(dialogo);
        // Lets the layout settle at the new size before it is measured and captured.
        QApplication::processEvents();
        // Joining the problems into one string makes a failure print them all; an empty string is
        // a pass.
        EXPECT_EQ(ProblemasTactiles(&o).join(u'\n').toStdString(), "");
        EXPECT_TRUE(GuardarCaptura(&o, "opcionescomanda-" + tam + ".png"));
    });
    o.exec();

    // This fixture derives from the options one, so the notes have to be inserted here.
    for (const char* nota : {"Sin sal", "Sin cebolla", "Poco picante", "Bien asado", "Salsa aparte", "Sin queso"})
        db().Ejecutar("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES ('COMIDAS', ?)", QString(nota));
    DialogDetalleComanda d;
    d.NombreProducto = "HAMBURGUESA";
    d.NombreCategoria = "COMIDAS";
    AlMostrar(&d, [&] {
        d.resize(dialogo);
        QApplication::processEvents();
        // One note is picked so that the picture shows the dialog in use.
        d.findChild<QPushButton*>("CommandDetalle_1")->click();
        EXPECT_EQ(ProblemasTactiles(&d).join(u'\n').toStdString(), "");
        EXPECT_TRUE(GuardarCaptura(&d, "detallecomanda-" + tam + ".png"));
    });
    d.exec();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaDialogosPedido, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
