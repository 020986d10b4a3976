// The scale: lines of the protocol read as a table of cases, then the real serial path through
// a pseudo-terminal standing in for the scale (a good line, a line split across arrivals, a
// partial line, garbage, silence), on its own and on the bar-code screen.
#include "printing/PruebaImpresion.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"

#include "barcodepos/LectorBascula.h"
#include "barcodepos/PuertoBascula.h"
#include "barcodepos/frmPedidoCodigoBarras.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include <QStringList>
#include <vector>

namespace {

TEST(LectorBasculaTest, LineasDelProtocolo) {
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        QStringList lecturas;  // "1,25" for a weight, "!" + message for a dropped line
    };
    const QString invalida = QStringLiteral("!") + LectorBascula::kMensajeInvalida;
    const std::vector<Caso> casos = {
        {"estable en gramos", "ST GS 001250 g\r\n", {"1,25"}},
        {"espacios repetidos", "  1250\n", {"1,25"}},
        {"solo texto", "GROSS\r\n", {invalida}},
        {"negativo", "-000120 g\n", {"-0,12"}},
        {"agrupado con decimales", "1.250,4\n", {"1,25"}},
        {"media unidad al par", "2,5 g\n1250,5\n", {"0,002", "1,25"}},
        {"dividido en dos llegadas", "12", {}},
        {"caracteres de control", QByteArray("ST\x01\xff 100\r\n"), {invalida}},
        {"fuera de rango", "99999999999 g\n", {invalida}},
        {"dos lineas juntas", "100\r\n200\r\n", {"0,1", "0,2"}},
        {"linea vacia", "\r\n\r\n", {}},
    };
    for (const auto& c : casos) {
        LectorBascula l;
        QStringList r;
        for (const auto& x : l.Recibir(c.bytes)) r << (x.Valida() ? x.texto : QStringLiteral("!") + x.mensaje);
        EXPECT_EQ(r, c.lecturas) << c.nombre;
    }
}

TEST(LectorBasculaTest, LineaPartidaEsUnaSolaLecturaYElSilencioLaTermina) {
    LectorBascula l;
    EXPECT_TRUE(l.Recibir("ST GS 0012").empty());
    EXPECT_TRUE(l.HayPendiente());
    const auto r = l.Recibir("50 g\r\n");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].texto, QStringLiteral("1,25"));
    EXPECT_TRUE(l.Silencio().empty());

    // A scale that ends its readings with no CR or LF: the silence ends the line.
    EXPECT_TRUE(l.Recibir("ST GS 0012").empty());
    EXPECT_TRUE(l.Recibir("50 g").empty());
    auto s = l.Silencio();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].Valida());
    EXPECT_EQ(s[0].texto, QStringLiteral("1,25"));
    // What followed the silence starts a line of its own.
    ASSERT_EQ(l.Recibir("500\n").size(), 1u);

    // A line with no weight in it, or an over-long one, still gives none.
    EXPECT_TRUE(l.Recibir("ST GS").empty());
    s = l.Silencio();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].Valida());
    EXPECT_EQ(s[0].mensaje, LectorBascula::kMensajeIncompleta);
    EXPECT_TRUE(l.Recibir(QByteArray(LectorBascula::kLargoMaximo + 10, '1')).empty());
    s = l.Silencio();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].Valida());
    EXPECT_TRUE(l.Silencio().empty());
}

TEST(LectorBasculaTest, RuidoSinFinNoSeAcumula) {
    LectorBascula l;
    EXPECT_TRUE(l.Recibir(QByteArray(300, '7')).empty());
    EXPECT_TRUE(l.Recibir(QByteArray(300, '7')).empty());
    const auto r = l.Recibir("\n100\n");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].Valida());
    EXPECT_EQ(r[1].texto, QStringLiteral("0,1"));
}

// A pseudo-terminal whose slave side is the scale's port.
class Pty {
public:
    Pty() {
        int esclavo = -1;
        char nombre[256] = {};
        if (openpty(&maestro_, &esclavo, nombre, nullptr, nullptr) != 0) return;
        ruta_ = QString::fromLocal8Bit(nombre);
        esclavo_ = esclavo;
    }
    ~Pty() {
        if (esclavo_ >= 0) ::close(esclavo_);
        if (maestro_ >= 0) ::close(maestro_);
    }
    bool Valido() const { return maestro_ >= 0 && !ruta_.isEmpty(); }
    const QString& Ruta() const { return ruta_; }
    void Escribir(const QByteArray& b) { ASSERT_EQ(::write(maestro_, b.constData(), static_cast<size_t>(b.size())), b.size()); }

private:
    int maestro_ = -1, esclavo_ = -1;
    QString ruta_;
};

QStringList Lecturas(const QSignalSpy& spy) {
    QStringList r;
    for (const auto& a : spy) {
        const auto l = a.at(0).value<LecturaBascula>();
        r << (l.Valida() ? l.texto : QStringLiteral("!") + l.mensaje);
    }
    return r;
}

TEST(PuertoBasculaTest, LecturasPorElPuertoSerie) {
    Pty pty;
    if (!pty.Valido()) GTEST_SKIP() << "no pseudo-terminal";
    PuertoBascula p;
    ASSERT_TRUE(p.Abrir(pty.Ruta()));
    QSignalSpy spy(&p, &PuertoBascula::Lectura);

    pty.Escribir("ST GS 001250 g\r\n");
    QTRY_COMPARE(spy.count(), 1);
    EXPECT_EQ(Lecturas(spy), QStringList{"1,25"});

    // One reading split across two arrivals shows once, as the whole weight.
    spy.clear();
    pty.Escribir("ST GS 0004");
    QTest::qWait(50);
    pty.Escribir("35 g\r\n");
    QTRY_COMPARE(spy.count(), 1);
    QTest::qWait(PuertoBascula::kSilencioMs + 100);
    EXPECT_EQ(Lecturas(spy), QStringList{"0,435"});

    // A reading with no terminator: the silence ends it.
    spy.clear();
    pty.Escribir("ST GS 000800 g");
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    EXPECT_EQ(Lecturas(spy), QStringList{QStringLiteral("0,8")});

    // Part of a line with no weight and then silence: no weight, the reason.
    spy.clear();
    pty.Escribir("ST GS");
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    EXPECT_EQ(Lecturas(spy), QStringList{QStringLiteral("!") + LectorBascula::kMensajeIncompleta});

    // Garbage.
    spy.clear();
    pty.Escribir(QByteArray("\x02\x7f\x80 xx\r\n", 8));
    QTRY_COMPARE(spy.count(), 1);
    EXPECT_EQ(Lecturas(spy), QStringList{QStringLiteral("!") + LectorBascula::kMensajeInvalida});

    // A silent scale gives nothing at all.
    spy.clear();
    EXPECT_FALSE(spy.wait(PuertoBascula::kSilencioMs * 3));
    EXPECT_EQ(spy.count(), 0);

    p.Cerrar();
    EXPECT_FALSE(p.Abierto());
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
    Pty pty;
    if (!pty.Valido()) GTEST_SKIP() << "no pseudo-terminal";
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
    QTRY_COMPARE(bascula->text(), QStringLiteral("0,435"));
    peso->click();
    const LineaCuenta& l = f.Logica().Modelo().Linea(0);
    EXPECT_DOUBLE_EQ(l.Cantidad, 0.435);
    EXPECT_EQ(l.Valor, Moneda(7800));
    EXPECT_EQ(l.ValorImpuesto, Moneda(1245));

    // A garbled line: the box empties, the reason shows, and the old weight is not applied again.
    pty.Escribir("ST GS ###\r\n");
    QTRY_COMPARE(bascula->text(), QString());
    EXPECT_EQ(aviso->text(), LectorBascula::kMensajeInvalida);
    f.Logica().AplicarCantidad(2);
    peso->click();
    EXPECT_DOUBLE_EQ(f.Logica().Modelo().Linea(0).Cantidad, 2.0);
    EXPECT_TRUE(respondedor().Textos().isEmpty());
    // Leaving the sale on screen is agreed to: the screen closes and lets the scale go.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    f.close();
    EXPECT_FALSE(f.Bascula()->Abierto());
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
