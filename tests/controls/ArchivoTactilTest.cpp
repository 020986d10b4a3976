// The touch chooser of a folder and a file name: folders and files tapped in its list, the
// name typed on the on-screen keyboard, and a file of that name replaced only when agreed.
#include "TecladoPrueba.h"
#include "fixtures/Fixtures.h"

#include "controls/DialogArchivoTactil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

namespace {

// Drives the modal file chooser as a finger would, against a temporary folder holding one
// subfolder, one workbook and one text file. Elegir queues the steps of a test and then opens the
// chooser, which blocks; the steps run inside the chooser's own event loop, and the chosen path
// comes back once it closes. The message box answers come from the shared responder, whose records
// also show what the user was told.
class ArchivoTactil : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ventas")));
        Crear(QStringLiteral("ventas/precios.xlsx"));
        Crear(QStringLiteral("ventas/notas.txt"));
    }
    // Opening for writing is enough to create an empty file, and the file closes when the function
    // ends. The folder must exist already, so SetUp makes it first.
    void Crear(const QString& nombre) {
        QFile f(dir.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static void TocarFila(DialogArchivoTactil* d, const QString& texto) {
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("lstArchivos"));
        const auto filas = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(filas.size(), 1) << texto.toStdString();
        // The click goes to a point in the viewport, so the row has to be scrolled into sight
        // before its rectangle is asked for.
        lista->scrollToItem(filas.front());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(filas.front()).center());
    }
    static QStringList Filas(DialogArchivoTactil* d) {
        QStringList l;
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("lstArchivos"));
        for (int i = 0; i < lista->count(); ++i) l << lista->item(i)->text();
        return l;
    }
    static void Tocar(DialogArchivoTactil* d, const char* boton) { QTest::mouseClick(d->findChild<QPushButton*>(boton), Qt::LeftButton); }
    // Runs `pasos` on the chooser once it is open; returns what the chooser gave.
    QString Elegir(bool guardar, std::function<void(DialogArchivoTactil*)> pasos) {
        // Must be queued before the chooser opens, because the call below does not return until
        // the chooser closes.
        QTimer::singleShot(0, [pasos] {
            auto* d = qobject_cast<DialogArchivoTactil*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            pasos(d);
            // Closes a chooser that the steps left open; otherwise the call would never return and
            // the test would hang.
            if (d->isVisible()) d->reject();
        });
        const QStringList filtro{QStringLiteral("*.xlsx")};
        return guardar ? DialogArchivoTactil::Guardar(nullptr, QStringLiteral("Exportar Excel"), dir.path(), filtro)
                       : DialogArchivoTactil::Abrir(nullptr, QStringLiteral("Importar Excel"), dir.path(), filtro);
    }
    QTemporaryDir dir;
};

TEST_F(ArchivoTactil, ANameTypedOnTheKeyboardInATappedFolderIsWhereTheBookGoes) {
    const QString ruta = Elegir(true, [](DialogArchivoTactil* d) {
        TocarFila(d, QStringLiteral("[ventas]"));
        // The filter hides notas.txt, which lies in the same folder.
        EXPECT_EQ(Filas(d), QStringList{QStringLiteral("precios.xlsx")}) << "only the books and the folders";
        TocarYEscribir(d->findChild<QLineEdit*>(QStringLiteral("txtNombre")), QStringLiteral("LISTA"));
        Tocar(d, "cmdAceptar");
    });
    // The name comes back as typed, with no extension added.
    EXPECT_EQ(ruta, QDir(dir.path()).filePath(QStringLiteral("ventas/LISTA")));
}

TEST_F(ArchivoTactil, AnExistingBookIsReplacedOnlyWhenTheUserAgrees) {
    for (const auto respuesta : {RespuestaMensaje::No, RespuestaMensaje::Si}) {
        respondedor().registros.clear();
        // Queues one answer for the question about replacing. With the records cleared in each
        // round, the count of 1 below means exactly one question per attempt.
        respondedor().respuestas = {static_cast<int>(respuesta)};
        const QString ruta = Elegir(true, [](DialogArchivoTactil* d) {
            TocarFila(d, QStringLiteral("[ventas]"));
            TocarFila(d, QStringLiteral("precios.xlsx"));
            Tocar(d, "cmdAceptar");
        });
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("precios.xlsx ya existe")));
        // Declining gives an empty path, the same result as cancelling, so a caller has one case
        // to test for.
        EXPECT_EQ(ruta, respuesta == RespuestaMensaje::Si ? QDir(dir.path()).filePath(QStringLiteral("ventas/precios.xlsx")) : QString());
    }
}

TEST_F(ArchivoTactil, OpeningTakesATappedBookAndNothingWhenCancelledOrNoneChosen) {
    EXPECT_EQ(Elegir(false, [](DialogArchivoTactil* d) {
                  TocarFila(d, QStringLiteral("[ventas]"));
                  TocarFila(d, QStringLiteral("precios.xlsx"));
                  Tocar(d, "cmdAceptar");
              }),
              QDir(dir.path()).filePath(QStringLiteral("ventas/precios.xlsx")));
    EXPECT_EQ(Elegir(false, [](DialogArchivoTactil* d) { Tocar(d, "cmdCancelar"); }), QString());
    // "Subir" leads back to where it started; with no file chosen the chooser says so and stays.
    EXPECT_EQ(Elegir(false, [this](DialogArchivoTactil* d) {
                  TocarFila(d, QStringLiteral("[ventas]"));
                  Tocar(d, "cmdSubir");
                  EXPECT_EQ(d->Carpeta(), QDir(dir.path()).absolutePath());
                  // No file is chosen at this point, so the chooser must stay open; Elegir then
                  // rejects it, which is where the empty result comes from.
                  Tocar(d, "cmdAceptar");
                  EXPECT_TRUE(d->isVisible());
              }),
              QString());
    EXPECT_TRUE(respondedor().Textos().contains(QStringLiteral("Elija un archivo de la lista.")));
}

// A name leads to a file of this folder only: a typed path is refused.
TEST_F(ArchivoTactil, ATypedNameNeverLeadsOutOfTheFolder) {
    // The first name would land beside the folder and the second is the parent folder itself. The
    // text is set directly, since only what accepting does with it matters here.
    for (const QString& nombre : {QStringLiteral("../x"), QStringLiteral("..")}) {
        const QString ruta = Elegir(true, [&nombre](DialogArchivoTactil* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(nombre);
            Tocar(d, "cmdAceptar");
        });
        EXPECT_EQ(ruta, QString()) << nombre.toStdString();
    }
}

} // namespace
