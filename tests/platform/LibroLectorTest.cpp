// The workbook reader against crafted files: parts that inflate far beyond their zip,
// cell references at and past the sheet's limits, date serials no calendar holds.
#include "LibroArmado.h"
#include "platform/LibroEscritor.h"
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
        // The spreadsheet's 1900 calendar: serial 1 is 01/01/1900 and 60 the 29/02/1900 it counts.
        CasoFecha{"PrimerDia1900", "s=\"1\"><v>1</v>", false, CeldaLibro::Tipo::Fecha, "01/01/1900"},
        CasoFecha{"UltimoDeFebrero1900", "s=\"1\"><v>59</v>", false, CeldaLibro::Tipo::Fecha, "28/02/1900"},
        CasoFecha{"DiaFantasma1900", "s=\"1\"><v>60</v>", false, CeldaLibro::Tipo::Fecha, "29/02/1900"},
        CasoFecha{"DiaFantasmaConHora", "s=\"1\"><v>60.75</v>", false, CeldaLibro::Tipo::Fecha,
                  "29/02/1900 18:00:00"},
        CasoFecha{"PrimeroDeMarzo1900", "s=\"1\"><v>61</v>", false, CeldaLibro::Tipo::Fecha, "01/03/1900"},
        CasoFecha{"SoloHora", "s=\"1\"><v>0.5</v>", false, CeldaLibro::Tipo::Fecha, "12:00:00"},
        CasoFecha{"Dia60En1904", "s=\"1\"><v>60</v>", true, CeldaLibro::Tipo::Fecha, "01/03/1904"},
        // Midnight that local time skipped in Bogota (summer time of 1992): still that midnight.
        CasoFecha{"MedianocheSaltadaEnBogota", "s=\"1\"><v>33727</v>", false, CeldaLibro::Tipo::Fecha,
                  "03/05/1992"},
        CasoFecha{"FechaEscritaEnMedianocheSaltada", "t=\"d\"><v>1992-05-03T00:30:00</v>", false,
                  CeldaLibro::Tipo::Fecha, "03/05/1992 00:30:00"},
        CasoFecha{"FechaEscritaConZona", "t=\"d\"><v>2024-03-05T23:30:00-05:00</v>", false,
                  CeldaLibro::Tipo::Fecha, "05/03/2024 23:30:00"},
        CasoFecha{"FechaAntigua", "s=\"1\"><v>2</v>", false, CeldaLibro::Tipo::Fecha, "02/01/1900"},
        CasoFecha{"FechaEscritaQueNoEsFecha", "t=\"d\"><v>no es fecha</v>", false, CeldaLibro::Tipo::Texto,
                  "no es fecha"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The program's own date cells read back as the days written, the first months of 1900 included.
TEST_F(LibroLector, FechasEscritasVuelvenIguales) {
    const QDate dias[] = {QDate(1900, 1, 1), QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(1992, 5, 3),
                          QDate(2016, 10, 29), QDate(9999, 12, 31)};
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("fechas.xlsx"));
    plataforma::LibroEscritor w;
    ASSERT_TRUE(w.abrir(ruta));
    for (int i = 0; i < static_cast<int>(std::size(dias)); ++i) w.fecha(i, 0, dias[i]);
    ASSERT_TRUE(w.cerrar()) << w.error().toStdString();
    const Lectura l = Leer(ruta);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    for (int i = 0; i < static_cast<int>(std::size(dias)); ++i) {
        EXPECT_EQ(static_cast<int>(l.hoja.celda(i + 1, 1).tipo), static_cast<int>(CeldaLibro::Tipo::Fecha));
        EXPECT_EQ(l.hoja.texto(i + 1, 1), dias[i].toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(l.hoja.celda(i + 1, 1).fecha.date(), dias[i]);
    }
}

// A written workbook is its owner's alone, also where it replaced a file others could read.
TEST_F(LibroLector, ElLibroEscritoSoloLoLeeSuDueno) {
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("ventas.xlsx"));
    for (const bool habiaOtro : {false, true}) {
        SCOPED_TRACE(habiaOtro);
        if (habiaOtro) {
            ASSERT_TRUE(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        plataforma::LibroEscritor w;
        ASSERT_TRUE(w.abrir(ruta));
        w.texto(0, 0, QStringLiteral("Ventas"));
        ASSERT_TRUE(w.cerrar()) << w.error().toStdString();
        EXPECT_EQ(int(QFileInfo(ruta).permissions() & 0x7077), int(QFile::ReadOwner | QFile::WriteOwner));  // owner, group, others
    }
}

// Run again under TZ=America/Bogota (see CMakeLists.txt), where local time before 1912 is
// 4 h 56 min 16 s behind UTC and 1992 had summer time: the cases above must not move.
TEST(ZonaHoraria, LaZonaDeLaSegundaPasadaEstaEnEfecto) {
    if (qgetenv("TZ") != "America/Bogota") GTEST_SKIP() << "only in the pass under TZ=America/Bogota";
    EXPECT_EQ(QDateTime(QDate(2024, 1, 1), QTime(12, 0)).offsetFromUtc(), -5 * 3600);
    EXPECT_NE(QDateTime(QDate(1899, 12, 30), QTime(12, 0)).offsetFromUtc(), -5 * 3600);
}

// ---- numbers and texts ----

struct CasoValor {
    const char* nombre;
    const char* celda;  // what goes inside <c r="A1" ...>, after its attributes
    const char* texto;
};

void PrintTo(const CasoValor& c, std::ostream* os) { *os << c.nombre; }

class Valores : public LibroLector, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(Valores, CadaCeldaDiceLoQueGuarda) {
    const CasoValor& c = GetParam();
    prueba::LibroMinimo libro;
    libro.compartidas = "<si><t>a_x000D_\nb</t></si>"
                        "<si><t>_x005F_x000D_ es literal</t></si>"
                        "<si><r><t>caf_x00e9_</t></r><r><t> _xZZZZ_ _x00</t></r></si>";
    libro.filas = {{QByteArray("<row r=\"1\"><c r=\"A1\" ") + c.celda + "</c></row>"}};
    const Lectura l = Leer(libro);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(l.hoja.texto(1, 1).toStdString(), c.texto);
}

INSTANTIATE_TEST_SUITE_P(
    Libro, Valores,
    ::testing::Values(
        // Below 0.0001 a number still shows its digits, never "0" or "-0".
        CasoValor{"Diezmilesima", "><v>0.0001</v>", "0,0001"},
        CasoValor{"CienMilesima", "><v>0.00001</v>", "0,00001"},
        CasoValor{"CienMilesimaNegativa", "><v>-0.00001</v>", "-0,00001"},
        CasoValor{"ConExponente", "><v>1.5E-7</v>", "0,00000015"},
        CasoValor{"QuinceCifrasPequenas", "><v>1.23456789012345E-10</v>", "0,000000000123456789012345"},
        CasoValor{"CeroNegativo", "><v>-0</v>", "0"},
        CasoValor{"Corriente", "><v>1234.5</v>", "1234,5"},
        // Characters XML cannot hold come as _xHHHH_; _x005F_ escapes the underscore itself.
        CasoValor{"RetornoEscapado", "t=\"s\"><v>0</v>", "a\r\nb"},
        CasoValor{"GuionBajoEscapado", "t=\"s\"><v>1</v>", "_x000D_ es literal"},
        CasoValor{"EscapesEnTextoEnriquecido", "t=\"s\"><v>2</v>", "café _xZZZZ_ _x00"},
        CasoValor{"EscapeEnTextoEnLinea", "t=\"inlineStr\"><is><t>x_x0009_y</t></is>", "x\ty"},
        CasoValor{"EscapeEnResultadoDeFormula", "t=\"str\"><f>A2</f><v>_x000A_z</v>", "\nz"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- damaged parts ----

struct CasoDanado {
    const char* nombre;
    const char* parte;
    QByteArray xml;  // the whole part
};

void PrintTo(const CasoDanado& c, std::ostream* os) { *os << c.nombre; }

class PartesDanadas : public LibroLector, public ::testing::WithParamInterface<CasoDanado> {};

// A texts or styles part that is not well-formed is a damaged file, as a damaged sheet is:
// reading on would give cells without their texts, or dates as plain numbers.
TEST_P(PartesDanadas, ElLibroSeInformaDanado) {
    const CasoDanado& c = GetParam();
    prueba::LibroMinimo libro;
    libro.filas = {{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>45356</v></c></row>"}};
    libro.estilos = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";
    libro.compartidas = "<si><t>texto</t></si>";
    auto partes = libro.partes();
    prueba::ParteArmada* p = Parte(partes, QString::fromLatin1(c.parte));
    ASSERT_NE(p, nullptr);
    p->trozos = {{c.xml}};
    const Lectura l = Leer(Escribir(partes));
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.error.contains(QStringLiteral("dañado"))) << l.error.toStdString();
    EXPECT_EQ(l.hoja.ultimaFila(), 0);
}

const QByteArray kRisaDeMilMillones =
    "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
    "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>";

INSTANTIATE_TEST_SUITE_P(
    Libro, PartesDanadas,
    ::testing::Values(
        CasoDanado{"TextosConEntidadSinDeclarar", "xl/sharedStrings.xml", "<sst><si><t>a&nada;b</t></si></sst>"},
        CasoDanado{"TextosConEntidadesAnidadas", "xl/sharedStrings.xml",
                   kRisaDeMilMillones + "<sst><si><t>&e;</t></si></sst>"},
        CasoDanado{"TextosCortados", "xl/sharedStrings.xml", "<sst><si><t>texto</t></si><si><t>"},
        CasoDanado{"EstilosConEntidadSinDeclarar", "xl/styles.xml",
                   "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"&nada;\"/></numFmts>"
                   "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
        CasoDanado{"EstilosConEntidadesAnidadas", "xl/styles.xml",
                   kRisaDeMilMillones + "<styleSheet><cellXfs><xf numFmtId=\"0\"/></cellXfs>&e;</styleSheet>"},
        CasoDanado{"IndiceConEntidadSinDeclarar", "xl/workbook.xml",
                   "<workbook xmlns:r=\"urn:r\"><workbookPr date1904=\"&nada;\"/>"
                   "<sheets><sheet r:id=\"rId1\"/></sheets></workbook>"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// An internal DTD whose entities stay small is well-formed XML, and its texts are read.
TEST_F(LibroLector, EntidadDeclaradaPequenaSeLee) {
    prueba::LibroMinimo libro;
    libro.filas = {{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"}};
    libro.compartidas = "<si><t>x</t></si>";
    auto partes = libro.partes();
    Parte(partes, QStringLiteral("xl/sharedStrings.xml"))->trozos = {
        {"<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY casa \"Café\">]><sst><si><t>&casa; Central</t></si></sst>"}};
    const Lectura l = Leer(Escribir(partes));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(l.hoja.texto(1, 1), "Café Central");
}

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

namespace {

// ---- the user's words ----

// Every refusal of a crafted part is told in Spanish, down to its last words: the XML parser's
// own reasons (an entity bomb, an undeclared entity, a part cut short) never reach the user.
TEST_F(LibroLector, LasPartesDanadasSeExplicanEnEspanol) {
    const struct {
        const char* como;
        const char* parte;
        QByteArray xml;
        const char* motivo;
    } casos[] = {
        {"entity bomb", "xl/sharedStrings.xml", kRisaDeMilMillones + "<sst><si><t>&e;</t></si></sst>", "no es XML válido"},
        {"undeclared entity", "xl/sharedStrings.xml", "<sst><si><t>a&nada;b</t></si></sst>", "no es XML válido"},
        {"part cut short", "xl/sharedStrings.xml", "<sst><si><t>texto</t></si><si><t>", "termina antes de tiempo"},
        {"styles with an entity bomb", "xl/styles.xml",
         kRisaDeMilMillones + "<styleSheet><cellXfs><xf numFmtId=\"0\"/></cellXfs>&e;</styleSheet>", "no es XML válido"},
        {"index cut short", "xl/workbook.xml", "<workbook><sheets>", "termina antes de tiempo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        prueba::LibroMinimo libro;
        libro.filas = {{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"}};
        libro.compartidas = "<si><t>texto</t></si>";
        libro.estilos = "<cellXfs><xf numFmtId=\"0\"/></cellXfs>";
        auto partes = libro.partes();
        prueba::ParteArmada* p = Parte(partes, QString::fromLatin1(c.parte));
        ASSERT_NE(p, nullptr);
        p->trozos = {{c.xml}};
        const Lectura l = Leer(Escribir(partes));
        EXPECT_FALSE(l.ok);
        EXPECT_TRUE(l.error.contains(QString::fromUtf8(c.motivo))) << l.error.toStdString();
        for (const char* ingles : {"Entity", "entity", "expected", "Premature", "document", "Expected"})
            EXPECT_FALSE(l.error.contains(QString::fromLatin1(ingles))) << l.error.toStdString();
    }
}

// A text cell names its text by its place in the table of texts: a place the table does not
// have, or no number at all, refuses the workbook rather than give the cell another row's name
// (the first one's, as a failed number reads 0) or none.
TEST_F(LibroLector, UnTextoFueraDeLaTablaRechazaElLibro) {
    const struct {
        const char* valor;
        bool ok;
    } casos[] = {{"1", true}, {"2", false}, {"-1", false}, {"4294967296", false}, {"abc", false}, {"1e0", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        prueba::LibroMinimo libro;
        libro.filas = {{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>" +
                        QByteArray(c.valor) + "</v></c></row>"}};
        libro.compartidas = "<si><t>ANA PEÑA</t></si><si><t>LUIS</t></si>";
        const Lectura l = Leer(libro);
        EXPECT_EQ(l.ok, c.ok) << l.error.toStdString();
        if (c.ok) {
            EXPECT_EQ(l.hoja.texto(2, 1), "LUIS");
        } else {
            EXPECT_TRUE(l.error.contains(QStringLiteral("fila 2, columna 1"))) << l.error.toStdString();
            EXPECT_TRUE(l.error.contains(QStringLiteral("la tabla de textos no tiene"))) << l.error.toStdString();
        }
    }
}

// What the writer cannot do is told in Spanish: a name longer than a folder takes, and a
// folder that went away before the workbook was saved.
TEST_F(LibroLector, ElEscritorExplicaSusFallosEnEspanol) {
    {
        plataforma::LibroEscritor w;
        EXPECT_FALSE(w.abrir(QDir(carpeta.path()).filePath(QString(300, u'v') + QStringLiteral(".xlsx"))));
        EXPECT_TRUE(w.error().startsWith(QStringLiteral("El nombre del archivo vvvv"))) << w.error().toStdString();
        EXPECT_TRUE(w.error().endsWith(QStringLiteral("es demasiado largo: use uno más corto"))) << w.error().toStdString();
    }
    {
        QTemporaryDir otra;
        plataforma::LibroEscritor w;
        ASSERT_TRUE(w.abrir(QDir(otra.path()).filePath(QStringLiteral("ventas.xlsx"))));
        w.texto(0, 0, QStringLiteral("Ventas"));
        ASSERT_TRUE(QDir(otra.path()).removeRecursively());
        EXPECT_FALSE(w.cerrar());
        EXPECT_TRUE(w.error().startsWith(QStringLiteral("no se pudo crear el archivo: revise que la carpeta exista")))
            << w.error().toStdString();
        EXPECT_FALSE(w.error().contains(QStringLiteral("Usually")));
    }
}

} // namespace
