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
    Lectura Leer(const QString& ruta) {
        Lectura l;
        QElapsedTimer t;
        t.start();
        l.ok = plataforma::LeerPrimeraHoja(ruta, &l.hoja, &l.error);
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

} // namespace
