// Sounds of the flat button: which file is looked up for a name, which effect plays it on
// hover and on a mouse click, and that a missing file, a damaged file or a station
// without an audio device (the offscreen platform has none) plays nothing quietly.
#include "controls/PlintorButton.h"
#include "controls/SonidoControl.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A short mono 16-bit wave file of a quiet tone.
void EscribirWav(const QString& ruta) {
    const int muestras = 800, frecuencia = 8000;
    QByteArray datos(muestras * 2, '\0');
    for (int i = 0; i < muestras; ++i) qToLittleEndian<qint16>(static_cast<qint16>((i % 16 < 8) ? 800 : -800), datos.data() + 2 * i);
    QByteArray cab;
    auto u32 = [&cab](quint32 v) { char b[4]; qToLittleEndian(v, b); cab.append(b, 4); };
    auto u16 = [&cab](quint16 v) { char b[2]; qToLittleEndian(v, b); cab.append(b, 2); };
    cab.append("RIFF");
    u32(36 + datos.size());
    cab.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(frecuencia);
    u32(frecuencia * 2);
    u16(2);
    u16(16);
    cab.append("data");
    u32(datos.size());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cab + datos);
}

// Runs in a folder of its own as the current folder, holding over.wav, click.wav,
// sonidos/ding.wav and a damaged dañado.wav.
class Sonidos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        anterior = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(carpeta.path()));
        EscribirWav(carpeta.filePath("over.wav"));
        EscribirWav(carpeta.filePath("click.wav"));
        ASSERT_TRUE(QDir(carpeta.path()).mkdir("sonidos"));
        EscribirWav(carpeta.filePath("sonidos/ding.wav"));
        QFile danado(carpeta.filePath("dañado.wav"));
        ASSERT_TRUE(danado.open(QIODevice::WriteOnly));
        danado.write("no es un archivo de sonido");
    }
    void TearDown() override { QDir::setCurrent(anterior); }

    QUrl Url(const QString& relativo) const { return QUrl::fromLocalFile(QDir(carpeta.path()).absoluteFilePath(relativo)); }
    static QSoundEffect* Efecto(const PlintorButton& b, const char* clave) {
        return b.findChild<QSoundEffect*>(clave, Qt::FindDirectChildrenOnly);
    }
    static void Entrar(PlintorButton& b) {
        QMouseEvent mover(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &mover);
    }
    static void Salir(PlintorButton& b) {
        QEvent salida(QEvent::Leave);
        QApplication::sendEvent(&b, &salida);
    }

    QTemporaryDir carpeta;
    QString anterior;
};

TEST_F(Sonidos, NombreSeBuscaDesdeLaCarpetaActual) {
    struct Caso { QString nombre; QString esperado; };
    const std::vector<Caso> casos{
        {"over.wav", carpeta.filePath("over.wav")},
        {"sonidos/ding.wav", carpeta.filePath("sonidos/ding.wav")},
        {"./sonidos/../click.wav", carpeta.filePath("click.wav")},
        {carpeta.filePath("sonidos/ding.wav"), carpeta.filePath("sonidos/ding.wav")},  // absolute
        {"no-existe.wav", ""},
        {"sonidos", ""},  // a folder is no sound
        {"", ""},
        {"   ", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(SonidoControl::RutaSonido(c.nombre).toStdString(), QDir::cleanPath(c.esperado).toStdString())
            << c.nombre.toStdString();
    }
    // The current folder at the time of playing counts.
    ASSERT_TRUE(QDir::setCurrent(carpeta.filePath("sonidos")));
    EXPECT_EQ(SonidoControl::RutaSonido("ding.wav"), carpeta.filePath("sonidos/ding.wav"));
    EXPECT_EQ(SonidoControl::RutaSonido("over.wav"), QString());
}

// Hover plays SoundOver, a mouse click SoundClick, each through its own effect; the
// names may be changed between plays.
TEST_F(Sonidos, HoverYClicReproducenSusArchivos) {
    PlintorButton b;
    b.resize(80, 40);
    EXPECT_EQ(b.SoundOver(), "over.wav");
    EXPECT_EQ(b.SoundClick(), "click.wav");
    EXPECT_EQ(Efecto(b, "SoundOver"), nullptr);  // nothing made before a sound is due

    Entrar(b);
    ASSERT_TRUE(b.Hovering());
    ASSERT_NE(Efecto(b, "SoundOver"), nullptr);
    EXPECT_EQ(Efecto(b, "SoundOver")->source(), Url("over.wav"));
    EXPECT_EQ(Efecto(b, "SoundClick"), nullptr);

    QSignalSpy clic(&b, &PlintorButton::Click);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clic.count(), 1);
    ASSERT_NE(Efecto(b, "SoundClick"), nullptr);
    EXPECT_EQ(Efecto(b, "SoundClick")->source(), Url("click.wav"));

    // New names take effect at the next hover and click, on the same effects.
    QSoundEffect* sobre = Efecto(b, "SoundOver");
    b.setSoundOver("sonidos/ding.wav");
    b.setSoundClick(carpeta.filePath("sonidos/ding.wav"));
    Salir(b);
    Entrar(b);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Efecto(b, "SoundOver"), sobre);
    EXPECT_EQ(sobre->source(), Url("sonidos/ding.wav"));
    EXPECT_EQ(Efecto(b, "SoundClick")->source(), Url("sonidos/ding.wav"));
    EXPECT_EQ(b.findChildren<QSoundEffect*>().size(), 2);
    QTest::qWait(100);  // let the effects load and find no audio device
    EXPECT_EQ(clic.count(), 2);
}

// What each gesture plays; a click sound only comes with a mouse click inside the button.
TEST_F(Sonidos, SoloElClicDelRatonDentroSuena) {
    struct Caso {
        const char* nombre;
        std::function<void(PlintorButton&)> gesto;
        int clics;
        bool sonidoClic;
    };
    const std::vector<Caso> casos{
        {"clic izquierdo", [](PlintorButton& b) { QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10)); }, 1, true},
        {"doble clic",
         [](PlintorButton& b) {
             // As the platform delivers it: press, release, double click, release.
             for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
                 const bool abajo = t != QEvent::MouseButtonRelease;
                 QMouseEvent e(t, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                               abajo ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                 QApplication::sendEvent(&b, &e);
             }
         },
         2, true},
        {"soltado fuera",
         [](PlintorButton& b) {
             QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
             QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 10));
         },
         0, false},
        {"botón derecho", [](PlintorButton& b) { QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(10, 10)); }, 0, false},
        {"Enter", [](PlintorButton& b) { QTest::keyClick(&b, Qt::Key_Return); }, 1, false},
        {"Espacio", [](PlintorButton& b) { QTest::keyClick(&b, Qt::Key_Space); }, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PlintorButton b;
        b.resize(80, 40);
        QSignalSpy clic(&b, &PlintorButton::Click);
        c.gesto(b);
        EXPECT_EQ(clic.count(), c.clics);
        EXPECT_EQ(Efecto(b, "SoundClick") != nullptr, c.sonidoClic);
    }
}

// A missing or damaged file, or an empty name, plays nothing and reports nothing; the
// button keeps working.
TEST_F(Sonidos, ArchivoQueFaltaODanadoNoSuenaNiFalla) {
    struct Caso { QString sobre, clic; bool efectos; };
    const std::vector<Caso> casos{
        {"no-existe.wav", "tampoco.wav", false},
        {"", "", false},
        {"sonidos", "sonidos/", false},
        {"dañado.wav", "dañado.wav", true},  // found, so given to the effect, which cannot play it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sobre.toStdString());
        PlintorButton b;
        b.resize(80, 40);
        b.setSoundOver(c.sobre);
        b.setSoundClick(c.clic);
        QSignalSpy clic(&b, &PlintorButton::Click), entrada(&b, &PlintorButton::MouseIn);
        Entrar(b);
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::qWait(50);
        Salir(b);
        Entrar(b);
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::qWait(50);
        EXPECT_EQ(clic.count(), 2);
        EXPECT_EQ(entrada.count(), 2);
        EXPECT_EQ(!b.findChildren<QSoundEffect*>().isEmpty(), c.efectos);
        if (c.efectos) {
            EXPECT_EQ(Efecto(b, "SoundOver")->source(), Url("dañado.wav"));
        }
    }
    // Files that appear later are played from then on.
    PlintorButton b;
    b.resize(80, 40);
    b.setSoundOver("nuevo.wav");
    Entrar(b);
    EXPECT_EQ(Efecto(b, "SoundOver"), nullptr);
    EscribirWav(carpeta.filePath("nuevo.wav"));
    Salir(b);
    Entrar(b);
    ASSERT_NE(Efecto(b, "SoundOver"), nullptr);
    EXPECT_EQ(Efecto(b, "SoundOver")->source(), Url("nuevo.wav"));
}

} // namespace
