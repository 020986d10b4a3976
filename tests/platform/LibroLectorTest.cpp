// The workbook reader against crafted files: parts that inflate far beyond their zip,
// cell references at and past the sheet's limits, date serials no calendar holds.
#include "LibroArmado.h"
#include "platform/LibroLector.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using plataforma::CeldaLibro;
using plataforma::HojaLibro;

constexpr qint64 kMB = 1024 * 1024;
constexpr int kFilas = 1048576;   // the format's own limits: rows 1..2^20,
constexpr int kColumnas = 16384;  // columns A..XFD

struct Lectura {
    bool ok = false;
    HojaLibro hoja;
    QString error;
    qint64 ms = 0;
};

class LibroLector : public ::testing::Test {
protected:
    QString Escribir(const std::vector<prueba::ParteArmada>& partes, const char* nombre = "libro.xlsx") {
        const QString ruta = QDir(carpeta.path()).filePath(QString::fromLatin1(nombre));
        EXPECT_TRUE(prueba::EscribirZip(ruta, partes));
        return ruta;
    }
    Lectura Leer(const QString& ruta, std::function<void(double)> progreso = {}) {
        Lectura l;
        QElapsedTimer t;
        t.start();
        l.ok = plataforma::LeerPrimeraHoja(ruta, &l.hoja, &l.error, std::move(progreso));
        l.ms = t.elapsed();
        return l;
    }
    Lectura Leer(const prueba::LibroMinimo& libro) { return Leer(Escribir(libro.partes())); }
    QTemporaryDir carpeta;
};

prueba::ParteArmada* Parte(std::vector<prueba::ParteArmada>& partes, const QString& nombre) {
    for (auto& p : partes)
        if (p.nombre == nombre) return &p;
    return nullptr;
}

// ---- sizes ----

// A comment of `mb` megabytes: deflates about a thousand to one.
std::vector<prueba::Trozo> Relleno(int mb) {
    return {{"<!--"}, {QByteArray(kMB, 'x'), mb}, {"-->"}};
}

struct CasoTamano {
    const char* nombre;
    const char* parte;  // the part made large
    int mb;             // megabytes added to it
    std::optional<quint64> declarado;
    const char* motivo;  // expected in the reason; "" for any refusal
};

void PrintTo(const CasoTamano& c, std::ostream* os) { *os << c.nombre; }

class PartesGrandes : public LibroLector, public ::testing::WithParamInterface<CasoTamano> {};

TEST_P(PartesGrandes, SeRechazanSinInflarlasEnteras) {
    const CasoTamano& c = GetParam();
    prueba::LibroMinimo libro;
    libro.filas = {{"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}};
    libro.estilos = "<cellXfs><xf numFmtId=\"0\"/></cellXfs>";
    libro.compartidas = "<si><t>a</t></si>";
    auto partes = libro.partes();
    prueba::ParteArmada* p = Parte(partes, QString::fromLatin1(c.parte));
    ASSERT_NE(p, nullptr);
    if (c.mb > 0) {
        const auto relleno = Relleno(c.mb);
        p->trozos.insert(p->trozos.end() - 1, relleno.begin(), relleno.end());
    }
    p->tamanoDeclarado = c.declarado;
    const QString ruta = Escribir(partes);
    ASSERT_LT(QFileInfo(ruta).size(), 1 * kMB);  // a small file that claims or holds far more

    const Lectura l = Leer(ruta);
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.error.contains(QString::fromUtf8(c.motivo))) << l.error.toStdString();
    EXPECT_LT(l.ms, 1000);  // refused on the declared size, or as soon as the count passes the cap
}

INSTANTIATE_TEST_SUITE_P(
    Libro, PartesGrandes,
    ::testing::Values(
        CasoTamano{"HojaDe250MB", "xl/worksheets/sheet1.xml", 250, {}, "demasiado grande"},
        // The header claims 1 KB: inflating stops there, never at the real 250 MB.
        CasoTamano{"HojaQueDeclaraMenos", "xl/worksheets/sheet1.xml", 250, 1024, ""},
        // The header claims 250 MB of a small sheet: refused before inflating anything.
        CasoTamano{"HojaQueDeclaraMas", "xl/worksheets/sheet1.xml", 0, 250 * kMB, "demasiado grande"},
        CasoTamano{"TextosDe40MB", "xl/sharedStrings.xml", 40, {}, "demasiado grande"},
        CasoTamano{"EstilosDe20MB", "xl/styles.xml", 20, {}, "demasiado grande"},
        CasoTamano{"IndiceDe20MB", "xl/workbook.xml", 20, {}, "demasiado grande"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- where cells go ----

struct CeldaEsperada {
    int fila, col;
    const char* texto;
};

struct CasoPosicion {
    const char* nombre;
    std::vector<prueba::Trozo> filas;
    bool leido;                          // false: refused as beyond the sheet's limits
    std::vector<CeldaEsperada> celdas;   // when read: these and no cell past the last of them
};

void PrintTo(const CasoPosicion& c, std::ostream* os) { *os << c.nombre; }

class Posiciones : public LibroLector, public ::testing::WithParamInterface<CasoPosicion> {};

TEST_P(Posiciones, CadaCeldaEnSuSitioONingunaFueraDeLaHoja) {
    const CasoPosicion& c = GetParam();
    prueba::LibroMinimo libro;
    libro.filas = c.filas;
    const Lectura l = Leer(libro);
    if (!c.leido) {
        EXPECT_FALSE(l.ok);
        EXPECT_TRUE(l.error.contains(QStringLiteral("fuera de los límites"))) << l.error.toStdString();
        return;
    }
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    int ultimaFila = 0, ultimaColumna = 0;
    for (const CeldaEsperada& e : c.celdas) {
        EXPECT_EQ(l.hoja.texto(e.fila, e.col).toStdString(), e.texto) << e.fila << "," << e.col;
        ultimaFila = std::max(ultimaFila, e.fila);
        ultimaColumna = std::max(ultimaColumna, e.col);
    }
    EXPECT_EQ(l.hoja.ultimaFila(), ultimaFila);
    EXPECT_EQ(l.hoja.ultimaColumna(), ultimaColumna);
}

const QByteArray kCelda = "<c><v>1</v></c>";

INSTANTIATE_TEST_SUITE_P(
    Libro, Posiciones,
    ::testing::Values(
        CasoPosicion{"UltimaCeldaDeLaHoja",
                     {{"<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>"}}, true, {{kFilas, kColumnas, "7"}}},
        CasoPosicion{"ColumnaPasadaDeXFD", {{"<row r=\"1\"><c r=\"XFE1\"><v>7</v></c></row>"}}, false, {}},
        CasoPosicion{"FilaPasadaDelLimite", {{"<row r=\"1048577\"><c r=\"A1048577\"><v>7</v></c></row>"}}, false, {}},
        CasoPosicion{"ReferenciaQueDesbordaUnEntero", {{"<row><c r=\"A99999999999\"><v>7</v></c></row>"}}, false, {}},
        CasoPosicion{"NumeroDeFilaPasadoDelLimite", {{"<row r=\"1048577\"><c><v>7</v></c></row>"}}, false, {}},
        CasoPosicion{"FilaSinNumeroTrasLaUltima",
                     {{"<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"}}, false, {}},
        CasoPosicion{"SinReferenciaSiguenLaAnterior",
                     {{"<row r=\"3\"><c r=\"B3\"><v>1</v></c><c><v>2</v></c></row>"
                       "<row><c><v>3</v></c><c r=\"E4\"><v>4</v></c><c><v>5</v></c></row>"}},
                     true, {{3, 2, "1"}, {3, 3, "2"}, {4, 1, "3"}, {4, 5, "4"}, {4, 6, "5"}}},
        // Only A..Z name columns; another letter is no reference and the cell is skipped.
        CasoPosicion{"LetraQueNoNombraColumnas",
                     {{"<row r=\"1\"><c r=\"\xc4\x80" "1\"><v>1</v></c><c r=\"\xc4\xb1" "1\"><v>2</v></c>"
                       "<c r=\"b1\"><v>3</v></c></row>"}},
                     true, {{1, 2, "3"}}},
        CasoPosicion{"ColumnasSinReferenciaHastaXFD",
                     {{"<row r=\"1\">"}, {kCelda, kColumnas}, {"</row>"}}, true, {{1, kColumnas, "1"}}},
        CasoPosicion{"ColumnasSinReferenciaPasadasDeXFD",
                     {{"<row r=\"1\">"}, {kCelda, kColumnas + 1}, {"</row>"}}, false, {}},
        // 2^20 + 1 cells in one row would land on the next row if positions wrapped.
        CasoPosicion{"MasDeUnMillonDeCeldasEnUnaFila",
                     {{"<row r=\"1\">"}, {kCelda, kFilas + 1}, {"</row>"}}, false, {}},
        CasoPosicion{"MasDeUnMillonDeFilasSinNumero",
                     {{"<row/>", kFilas}, {"<row>" + kCelda + "</row>"}}, false, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- dates ----

struct CasoFecha {
    const char* nombre;
    const char* celda;  // what goes inside <c r="A1" ...>, after its attributes
    bool base1904;
    CeldaLibro::Tipo tipo;
    const char* texto;
};

void PrintTo(const CasoFecha& c, std::ostream* os) { *os << c.nombre; }

class Fechas : public LibroLector, public ::testing::WithParamInterface<CasoFecha> {};

// A serial no calendar day holds (before the epoch, past 31/12/9999) is shown as the number it is.
TEST_P(Fechas, SerialFueraDelCalendarioEsUnNumero) {
    const CasoFecha& c = GetParam();
    prueba::LibroMinimo libro;
    libro.base1904 = c.base1904;
    libro.estilos = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";
    libro.filas = {{QByteArray("<row r=\"1\"><c r=\"A1\" ") + c.celda + "</c></row>"}};
    const Lectura l = Leer(libro);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    const CeldaLibro celda = l.hoja.celda(1, 1);
    EXPECT_EQ(static_cast<int>(celda.tipo), static_cast<int>(c.tipo));
    EXPECT_EQ(celda.aTexto().toStdString(), c.texto);
    if (c.tipo == CeldaLibro::Tipo::Fecha) {
        EXPECT_TRUE(celda.fecha.isValid());
    }
}

const std::string k1e300 = QString::number(1e300, 'f', 0).toStdString();
const std::string kMenos1e300 = "-" + k1e300;

INSTANTIATE_TEST_SUITE_P(
    Libro, Fechas,
    ::testing::Values(
        CasoFecha{"Dia", "s=\"1\"><v>45356</v>", false, CeldaLibro::Tipo::Fecha, "05/03/2024"},
        CasoFecha{"DiaYHora", "s=\"1\"><v>45356.5</v>", false, CeldaLibro::Tipo::Fecha, "05/03/2024 12:00:00"},
        CasoFecha{"UltimoDia", "s=\"1\"><v>2958465</v>", false, CeldaLibro::Tipo::Fecha, "31/12/9999"},
        CasoFecha{"DiaSiguienteAlUltimo", "s=\"1\"><v>2958466</v>", false, CeldaLibro::Tipo::Numero, "2958466"},
        // Rounded to the millisecond it is already 01/01/10000.
        CasoFecha{"UltimoInstante", "s=\"1\"><v>2958465.9999999999</v>", false, CeldaLibro::Tipo::Numero,
                  "2958466"},
        CasoFecha{"Enorme", "s=\"1\"><v>1e300</v>", false, CeldaLibro::Tipo::Numero, k1e300.c_str()},
        CasoFecha{"EnormeNegativo", "s=\"1\"><v>-1e300</v>", false, CeldaLibro::Tipo::Numero,
                  kMenos1e300.c_str()},
        CasoFecha{"Negativo", "s=\"1\"><v>-1</v>", false, CeldaLibro::Tipo::Numero, "-1"},
        CasoFecha{"NoEsNumero", "s=\"1\"><v>NaN</v>", false, CeldaLibro::Tipo::Numero, "nan"},
        CasoFecha{"Base1904", "s=\"1\"><v>0</v>", true, CeldaLibro::Tipo::Fecha, "01/01/1904"},
        CasoFecha{"UltimoDia1904", "s=\"1\"><v>2957003</v>", true, CeldaLibro::Tipo::Fecha, "31/12/9999"},
        CasoFecha{"DiaSiguienteAlUltimo1904", "s=\"1\"><v>2957004</v>", true, CeldaLibro::Tipo::Numero, "2957004"},
        CasoFecha{"FechaEscrita", "t=\"d\"><v>2024-03-05T10:30:00</v>", false, CeldaLibro::Tipo::Fecha,
                  "05/03/2024 10:30:00"},
        CasoFecha{"FechaEscritaQueNoEsFecha", "t=\"d\"><v>no es fecha</v>", false, CeldaLibro::Tipo::Texto,
                  "no es fecha"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- progress ----

// A caller keeps its screen alive from the progress callback: the share done only grows,
// comes often enough to move a bar, and ends at 1.
TEST_F(LibroLector, AvanceCreceHastaUno) {
    prueba::LibroMinimo libro;
    libro.compartidas = QByteArray("<si><t>texto compartido</t></si>").repeated(20000);
    libro.filas = {{"<row><c t=\"s\"><v>7</v></c>" + QByteArray("<c><v>12.5</v></c>").repeated(9) + "</row>", 20000}};
    std::vector<double> avance;
    const Lectura l = Leer(Escribir(libro.partes()), [&](double x) { avance.push_back(x); });
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(l.hoja.texto(20000, 10), "12,5");
    ASSERT_GE(avance.size(), 20u);
    EXPECT_LE(avance.size(), 101u);
    EXPECT_GT(avance.front(), 0.0);
    for (size_t i = 1; i < avance.size(); ++i) EXPECT_GT(avance[i], avance[i - 1]) << i;
    EXPECT_EQ(avance.back(), 1.0);
}

} // namespace
