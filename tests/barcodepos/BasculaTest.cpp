// The scale: lines of the protocol read as a table of cases, arrivals and pauses in order on the
// reader's own clock, then the real serial path through a pseudo-terminal standing in for the
// scale (a good line, a line split by a pause, a partial line, garbage, bytes from before the
// port was opened, a cable pulled and plugged back), on its own and on the bar-code screen.
#include "printing/PruebaImpresion.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"

#include "barcodepos/LectorBascula.h"
#include "barcodepos/PuertoBascula.h"
#include "barcodepos/frmPedidoCodigoBarras.h"

#include "fixtures/BasculaPrueba.h"
#include "fixtures/Esperas.h"

#include <QFile>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

QStringList Textos(const std::vector<LecturaBascula>& ls) {
    QStringList r;
    for (const auto& x : ls) r << (x.Valida() ? x.texto : QStringLiteral("!") + x.mensaje);
    return r;
}

TEST(LectorBasculaTest, LineasDelProtocolo) {
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        QStringList lecturas;  // "1,25" for a weight, "!" + message for a dropped line
    };
    const QString invalida = QStringLiteral("!") + LectorBascula::kMensajeInvalida;
    const std::vector<Caso> casos = {
        {"estable en gramos", "ST GS 001250 g\r\n", {"1,25"}},
        {"espacios repetidos y minusculas", "  st  gs 1250\n", {"1,25"}},
        {"solo texto", "GROSS\r\n", {invalida}},
        // The tail of a line cut in two carries no status either.
        {"sin marca de estado", "001250 g\r\n", {invalida}},
        {"marca desconocida", "XX GS 001250 g\r\n", {invalida}},
        {"inestable", "US GS 001250 g\r\n", {QStringLiteral("!") + LectorBascula::kMensajeInestable}},
        {"sobrecarga", "OL GS 999999 g\r\n", {QStringLiteral("!") + LectorBascula::kMensajeSobrecarga}},
        {"negativo", "ST GS -000120 g\n", {QStringLiteral("!") + LectorBascula::kMensajeNegativo}},
        {"negativo que redondea a cero", "ST GS -0,4 g\n", {"0"}},
        {"agrupado con decimales", "ST GS 1.250,4\n", {"1,25"}},
        {"media unidad al par", "ST 2,5 g\nST 1250,5\n", {"0,002", "1,25"}},
        {"sin terminar", "ST GS 0012", {}},
        {"caracteres de control", QByteArray("ST\x01\xff 100\r\n"), {invalida}},
        {"fuera de rango", "ST GS 99999999999 g\n", {invalida}},
        {"no es numero", "ST GS nan g\nST GS inf g\n", {invalida, invalida}},
        {"dos lineas juntas", "ST 100\r\nST 200\r\n", {"0,1", "0,2"}},
        {"linea vacia", "\r\n\r\n", {}},
    };
    for (const auto& c : casos) {
        LectorBascula l;
        EXPECT_EQ(Textos(l.Recibir(c.bytes, 0)), c.lecturas) << c.nombre;
    }
}

// Arrivals and pauses in order, on the reader's own clock: what each step gives.
TEST(LectorBasculaTest, PausasYSilenciosEnOrden) {
    struct Paso {
        qint64 ms;
        QByteArray bytes;      // null: only the time passes (the port's timer woke the reader)
        QStringList lecturas;  // "1,25" for a weight, "!" + message for a dropped line
    };
    struct Caso {
        const char* nombre;
        std::vector<Paso> pasos;
    };
    const QString incompleta = QStringLiteral("!") + LectorBascula::kMensajeIncompleta;
    const QString muda = QStringLiteral("!") + LectorBascula::kMensajeSinLecturas;
    const QString inestable = QStringLiteral("!") + LectorBascula::kMensajeInestable;
    const qint64 s = LectorBascula::kSilencioMs, v = LectorBascula::kVigenciaMs;
    const std::vector<Caso> casos = {
        {"dos trozos seguidos son una linea", {{0, "ST GS 0012", {}}, {s - 1, "50 g\r\n", {"1,25"}}}},
        // The head alone would be 0,001 kg and the tail 0,25 kg: neither is the weight.
        {"dos trozos con una pausa no son peso",
         {{0, "ST GS 001", {}}, {s, {}, {incompleta}}, {300, "250 g\r\n", {}}, {320, "ST GS 001250 g\r\n", {"1,25"}}}},
        // The timer came late: the pause is judged when the tail arrives.
        {"la pausa se ve aunque el temporizador llegue tarde",
         {{0, "ST GS 001", {}}, {300, "250 g\r\n", {incompleta}}, {310, "ST GS 000800 g\r\n", {"0,8"}}}},
        {"linea cortada y la bascula calla", {{0, "ST GS 0012", {}}, {s - 1, {}, {}}, {s, {}, {incompleta}}, {10 * s, {}, {}}}},
        {"linea sin terminador no es peso", {{0, "ST GS 000800 g", {}}, {s, {}, {incompleta}}}},
        {"linea larga y silencio",
         {{0, QByteArray(LectorBascula::kLargoMaximo + 10, '1'), {}}, {s, {}, {QStringLiteral("!") + LectorBascula::kMensajeInvalida}}}},
        {"el peso caduca con el silencio", {{0, "ST 1250\r\n", {"1,25"}}, {v - 1, {}, {}}, {v, {}, {muda}}, {3 * v, {}, {}}}},
        {"lineas seguidas lo mantienen vigente",
         {{0, "ST 1250\r\n", {"1,25"}}, {v - 100, "ST 1250\r\n", {"1,25"}}, {v + 100, {}, {}}, {2 * v - 100, {}, {muda}}}},
        {"la caducidad se dice antes de la linea que llega tarde", {{0, "ST 1250\r\n", {"1,25"}}, {v + 500, "ST 800\r\n", {muda, "0,8"}}}},
        {"una lectura mala retira el peso sin caducidad aparte",
         {{0, "ST 1250\r\n", {"1,25"}}, {100, "US 1250\r\n", {inestable}}, {3 * v, {}, {}}}},
    };
    for (const auto& c : casos) {
        LectorBascula l;
        for (size_t i = 0; i < c.pasos.size(); ++i) {
            const Paso& p = c.pasos[i];
            // Whatever the time decides, the reader asked to be woken for it no later.
            if (p.bytes.isNull() && !p.lecturas.isEmpty()) {
                EXPECT_GE(l.ProximoPlazo(), 0) << c.nombre << " paso " << i;
                EXPECT_LE(l.ProximoPlazo(), p.ms) << c.nombre << " paso " << i;
            }
            EXPECT_EQ(Textos(p.bytes.isNull() ? l.Tiempo(p.ms) : l.Recibir(p.bytes, p.ms)), p.lecturas) << c.nombre << " paso " << i;
        }
    }
}

TEST(LectorBasculaTest, RuidoSinFinNoSeAcumula) {
    LectorBascula l;
    EXPECT_TRUE(l.Recibir(QByteArray(300, '7'), 0).empty());
    EXPECT_TRUE(l.Recibir(QByteArray(300, '7'), 1).empty());
    EXPECT_EQ(Textos(l.Recibir("\nST 100\n", 2)), (QStringList{QStringLiteral("!") + LectorBascula::kMensajeInvalida, "0,1"}));
}

TEST(LectorBasculaTest, SoloSeVendeUnPesoVigenteMayorQueCero) {
    struct Caso {
        const char* linea;
        QString problema;
    };
    const std::vector<Caso> casos = {
        {"ST GS 000435 g", {}},
        {"ST GS 000000 g", LectorBascula::kMensajeCero},
        {"ST GS 0,4 g", LectorBascula::kMensajeCero},
        {"ST GS -000120 g", LectorBascula::kMensajeNegativo},
        {"US GS 000435 g", LectorBascula::kMensajeInestable},
        {"GROSS", LectorBascula::kMensajeInvalida},
    };
    for (const auto& c : casos) EXPECT_EQ(LectorBascula::ProblemaVender(LectorBascula::Interpretar(c.linea)), c.problema) << c.linea;
    EXPECT_EQ(LectorBascula::ProblemaVender(LecturaBascula{}), LectorBascula::kMensajeSinPeso);
}

QStringList Lecturas(const QSignalSpy& spy) {
    QStringList r;
    for (const auto& a : spy) {
        const auto l = a.at(0).value<LecturaBascula>();
        r << (l.Valida() ? l.texto : QStringLiteral("!") + l.mensaje);
    }
    return r;
}

TEST(PuertoBasculaTest, LecturasPorElPuertoSerie) {
    BasculaPrueba bascula;
    if (!bascula.Valida()) GTEST_SKIP() << "no pseudo-terminal";
    // Weighed before the station looked: never taken as a reading.
    ASSERT_TRUE(bascula.Escribir("ST GS 000500 g\r\n"));
    PuertoBascula p;
    QSignalSpy spy(&p, &PuertoBascula::Lectura);
    ASSERT_TRUE(p.Abrir(bascula.Ruta()));

    bascula.Escribir("ST GS 001250 g\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 1; }, 5000)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy), QStringList{"1,25"});

    // One reading in two arrivals close together shows once, as the whole weight.
    spy.clear();
    bascula.Escribir("ST GS 0004");
    bascula.Escribir("35 g\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 1; }, 5000)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy), QStringList{"0,435"});

    // A pause inside a line: no weight (neither 0,001 nor 0,25), the reason, and the next whole
    // line reads right.
    spy.clear();
    bascula.Escribir("ST GS 001");
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 1; }, 5000)) << "spy.count()";
    QTest::qWait(100);
    bascula.Escribir("250 g\r\nST GS 000800 g\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 2; }, 5000)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy), (QStringList{QStringLiteral("!") + LectorBascula::kMensajeIncompleta, "0,8"}));

    // Garbage.
    spy.clear();
    bascula.Escribir(QByteArray("\x02\x7f\x80 xx\r\n", 8));
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 1; }, 5000)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy), QStringList{QStringLiteral("!") + LectorBascula::kMensajeInvalida});

    // A weight, then silence: it stops being current, once.
    spy.clear();
    bascula.Escribir("ST GS 000800 g\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 2; }, static_cast<int>(LectorBascula::kVigenciaMs) + 5000)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy), (QStringList{"0,8", QStringLiteral("!") + LectorBascula::kMensajeSinLecturas}));
    EXPECT_FALSE(spy.wait(PuertoBascula::kSilencioMs * 3));

    p.Cerrar();
    EXPECT_FALSE(p.Abierto());
}

// The cable pulled and plugged back: the weight goes with the reason, the port is tried again
// and reads once the scale is back (at the same device name, here a link to the new terminal).
TEST(PuertoBasculaTest, PuertoQueVuelveSeAbreDeNuevo) {
    QTemporaryDir dir;
    const QString enlace = dir.filePath(QStringLiteral("bascula"));
    auto bascula = std::make_unique<BasculaPrueba>();
    if (!bascula->Valida()) GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(QFile::link(bascula->Ruta(), enlace));
    PuertoBascula p;
    QSignalSpy spy(&p, &PuertoBascula::Lectura);
    ASSERT_TRUE(p.Abrir(enlace));
    bascula->Escribir("ST GS 001250 g\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 1; }, 5000)) << "spy.count()";

    spy.clear();
    bascula->Desconectar();
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 1; }, 5000)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy), QStringList{QStringLiteral("!") + PuertoBascula::kMensajePerdida});
    EXPECT_TRUE(p.Reintentando());

    bascula = std::make_unique<BasculaPrueba>();
    ASSERT_TRUE(QFile::remove(enlace));
    ASSERT_TRUE(QFile::link(bascula->Ruta(), enlace));
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 2; }, PuertoBascula::kReintentoMs * 3)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy).back(), QStringLiteral("!") + PuertoBascula::kMensajeRecuperada);
    EXPECT_TRUE(p.Abierto());
    EXPECT_FALSE(p.Reintentando());
    bascula->Escribir("ST GS 000435 g\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return spy.count() == 3; }, 5000)) << "spy.count()";
    EXPECT_EQ(Lecturas(spy).back(), QStringLiteral("0,435"));

    // Let go by the screen: never tried again.
    p.Cerrar();
    EXPECT_FALSE(p.Reintentando());
}

TEST(PuertoBasculaTest, PuertoAusenteNoAbre) {
    PuertoBascula p;
    EXPECT_FALSE(p.Abrir(QStringLiteral("/dev/no-existe-bascula")));
    EXPECT_FALSE(p.Abierto());
}

// On the screen: the box shows the weight, a bad line clears it, and "Peso Automatico" only
// ever weighs with a fresh reading.
class PantallaBasculaTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        PrimeraConfiguracion().Regimen = QStringLiteral("Comun");
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto1', 'IVA 19%', '19')"));
        db().Ejecutar(QStringLiteral("INSERT INTO PuAb (Codigo, Nombre) VALUES ('1010', 'MERCADO')"));
        dia().Producto(QStringLiteral("10100002"), QStringLiteral("Queso campesino kg"), 18000, QStringLiteral("Lacteos"),
                       QStringLiteral("Caja"), 1);
        db().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET CodigoBarras = '2000000000015' WHERE CodigoAB = '10100002'"));
    }
};

TEST_F(PantallaBasculaTest, PesoDeLaBasculaEnLaUltimaLinea) {
    BasculaPrueba pty;
    if (!pty.Valida()) GTEST_SKIP() << "no pseudo-terminal";
    qputenv("TESSMAR_PUERTO_BASCULA", pty.Ruta().toLocal8Bit());
    frmPedidoCodigoBarras f;
    qunsetenv("TESSMAR_PUERTO_BASCULA");
    ASSERT_TRUE(f.Bascula()->Abierto());
    f.show();
    auto* bascula = f.findChild<QLineEdit*>("txtBascula");
    auto* aviso = f.findChild<QLabel*>("lblBascula");
    auto* peso = f.findChild<QPushButton*>("cmdPeso");
    auto* codigo = f.findChild<QLineEdit*>("txtCodigo");
    codigo->setText(QStringLiteral("2000000000015"));
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(f.Logica().Modelo().Cantidad(), 1);

    pty.Escribir("ST GS 000435 g\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return bascula->text() == QStringLiteral("0,435"); }, 5000)) << "bascula->text()";
    peso->click();
    const LineaCuenta& l = f.Logica().Modelo().Linea(0);
    EXPECT_DOUBLE_EQ(l.Cantidad, 0.435);
    EXPECT_EQ(l.Valor, Moneda(7800));
    EXPECT_EQ(l.ValorImpuesto, Moneda(1245));

    // A garbled line: the box empties, the reason shows, and the old weight is not applied again.
    pty.Escribir("ST GS ###\r\n");
    ASSERT_TRUE(EsperarHasta([&] { return bascula->text() == QString(); }, 5000)) << "bascula->text()";
    EXPECT_EQ(aviso->text(), LectorBascula::kMensajeInvalida);
    f.Logica().AplicarCantidad(2);
    peso->click();
    EXPECT_DOUBLE_EQ(f.Logica().Modelo().Linea(0).Cantidad, 2.0);

    // 1,25 kg of cheese whose line the scale sent in two pieces a pause apart: neither piece is
    // sold (the tail alone would be 0,25 kg, 4.600 instead of 23.100), and the box says why.
    pty.Escribir("ST GS 001");
    ASSERT_TRUE(EsperarHasta([&] { return aviso->text() == LectorBascula::kMensajeIncompleta; }, 5000)) << "aviso->text()";
    QTest::qWait(100);
    pty.Escribir("250 g\r\n");
    QTest::qWait(PuertoBascula::kSilencioMs * 2);
    EXPECT_EQ(bascula->text(), QString());
    peso->click();
    EXPECT_DOUBLE_EQ(f.Logica().Modelo().Linea(0).Cantidad, 2.0);
    EXPECT_EQ(aviso->text(), LectorBascula::kMensajeIncompleta);

    // A negative weight is not shown, and the button says why it weighs nothing; so does zero.
    struct Caso {
        QByteArray linea;
        QString lectura;  // what the screen holds once the line is read
        QString caja, aviso;
    };
    for (const Caso& c : {Caso{"ST GS -000120 g\r\n", QStringLiteral("!") + LectorBascula::kMensajeNegativo, QString(), LectorBascula::kMensajeNegativo},
                          Caso{"ST GS 000000 g\r\n", QStringLiteral("0"), QStringLiteral("0"), LectorBascula::kMensajeCero}}) {
        pty.Escribir(c.linea);
        ASSERT_TRUE(EsperarHasta([&] { return Textos({f.Logica().Lectura()}) == QStringList{c.lectura}; }, 5000)) << "Textos({f.Logica().Lectura()})";
        EXPECT_EQ(bascula->text(), c.caja) << c.linea.constData();
        peso->click();
        EXPECT_DOUBLE_EQ(f.Logica().Modelo().Linea(0).Cantidad, 2.0) << c.linea.constData();
        EXPECT_EQ(aviso->text(), c.aviso) << c.linea.constData();
    }
    EXPECT_TRUE(respondedor().Textos().isEmpty());
    // Leaving the sale on screen is agreed to: the screen closes and lets the scale go.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    f.close();
    EXPECT_FALSE(f.Bascula()->Abierto());
}

// The "Cantidad" dialog follows the scale while it is open: ACEPTAR charges the weight the scale
// gives then, not the one it opened with, and a line cut short while it is open leaves no weight
// to charge (the box empties, ACEPTAR warns and the line keeps its quantity).
TEST_F(PantallaBasculaTest, ElDialogoDeCantidadCobraElPesoQueDaLaBasculaAhora) {
    BasculaPrueba pty;
    if (!pty.Valida()) GTEST_SKIP() << "no pseudo-terminal";
    qputenv("TESSMAR_PUERTO_BASCULA", pty.Ruta().toLocal8Bit());
    frmPedidoCodigoBarras f;
    qunsetenv("TESSMAR_PUERTO_BASCULA");
    ASSERT_TRUE(f.Bascula()->Abierto());
    f.show();
    auto* codigo = f.findChild<QLineEdit*>("txtCodigo");
    codigo->setText(QStringLiteral("2000000000015"));
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(f.Logica().Modelo().Cantidad(), 1);
    struct Caso {
        QByteArray abre;       // the scale's line before the dialog opens
        QByteArray mientras;   // what it sends while the dialog is open
        QString caja;          // the dialog's scale box once that was read
        double cantidad;       // the line's quantity afterwards
        QStringList avisos;
    };
    const std::vector<Caso> casos = {
        {"ST GS 000435 g\r\n", "ST GS 001250 g\r\n", QStringLiteral("1,25"), 1.25, {}},
        {"ST GS 000800 g\r\n", "ST GS 002", QString(), 1.25,
         {QStringLiteral("Verifique la conexion de la bascula o ingrese el peso en la siguiente opcion:")}},
    };
    auto* bascula = f.findChild<QLineEdit*>("txtBascula");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mientras.constData());
        respondedor().registros.clear();
        pty.Escribir(c.abre);
        const QString abre = LectorBascula::Interpretar(c.abre.trimmed()).texto;
        ASSERT_TRUE(EsperarHasta([&] { return bascula->text() == abre; }, 5000)) << "bascula->text()";
        bool visto = false;
        QTimer::singleShot(0, &f, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            auto* caja = d->findChild<QLineEdit*>("txtBascula");
            EXPECT_EQ(caja->text(), abre);
            pty.Escribir(c.mientras);
            visto = EsperarHasta([&] { return caja->text() == c.caja && f.Logica().Lectura().texto == c.caja; }, 5000);
            d->findChild<QPushButton*>("cmdEnviar")->click();
            if (d->isVisible()) d->reject();
        });
        f.findChild<QPushButton*>("BotonCantidad")->click();
        EXPECT_TRUE(visto);
        EXPECT_DOUBLE_EQ(f.Logica().Modelo().Linea(0).Cantidad, c.cantidad);
        EXPECT_EQ(respondedor().Textos(), c.avisos);
    }
}

TEST_F(PantallaBasculaTest, SinBasculaLaPantallaAbreEnSilencio) {
    qputenv("TESSMAR_PUERTO_BASCULA", "/dev/no-existe-bascula");
    frmPedidoCodigoBarras f;
    qunsetenv("TESSMAR_PUERTO_BASCULA");
    f.show();
    EXPECT_FALSE(f.Bascula()->Abierto());
    EXPECT_TRUE(respondedor().Textos().isEmpty());
    f.findChild<QPushButton*>("cmdPeso")->click();
    EXPECT_TRUE(f.Logica().Modelo().Vacia());
}

} // namespace
