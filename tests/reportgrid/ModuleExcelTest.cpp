// Workbook writers checked twice: through the program's own reader and through an
// independent one (python3-openpyxl), so a writer and reader sharing a mistake still fail.
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"

#include "LibroArmado.h"
#include "base/DAO_XX0100.h"
#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "fixtures/Fixtures.h"
#include "platform/LibroEscritor.h"
#include "platform/LibroLector.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <QStringList>
#include <vector>
#include <memory>

namespace {

// The smallest grid the writers accept: texts in memory, with the length of the heading row
// deciding how many columns there are.
class RejillaTexto : public ModuleExcel::RejillaLibro {
public:
    std::vector<QStringList> filas;  // row 0 = headers
    std::vector<int> anchos;
    int Rows() const override { return static_cast<int>(filas.size()); }
    int Cols() const override { return filas.empty() ? 0 : static_cast<int>(filas[0].size()); }
    // A row shorter than the heading reads as empty texts, since QStringList::value tolerates a
    // missing index. The row itself must exist, because the vector access is not checked.
    QString TextMatrix(int f, int c) const override { return filas[static_cast<size_t>(f)].value(c); }
    // Gives -1 for a column without a stated width, which keeps it apart from 0, the width of a
    // hidden column.
    int ColWidth(int c) const override { return c < static_cast<int>(anchos.size()) ? anchos[static_cast<size_t>(c)] : -1; }
};

// Runs the Python script on the workbook and parses the JSON it prints. The checks here do not
// stop the test: if the script fails, the object comes back empty and the caller's own comparisons
// fail as well.
QJsonObject Openpyxl(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(REPORTGRID_DATOS "/volcar_libro.py"), ruta});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// A cell that is absent gives an empty object, which reads as "", 0 or false. To prove that a cell
// has no value a test must therefore use contains("valor") instead of comparing with an empty
// text.
QJsonObject Celda(const QJsonObject& libro, const char* ref) {
    return libro["celdas"].toObject()[QString::fromLatin1(ref)].toObject();
}

// Fills the shared configuration with known business data and sends the documents to a temporary
// folder, so the texts and paths in the workbooks can be predicted.
class LibrosPrueba : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        DAO_XX0100().setVariable("Nombre Establecimiento", "Café Central");
        PrimeraConfiguracion().NombreEstablecimiento = "Café Central";
        PrimeraConfiguracion().NumeroIdentificacion = "900123";
        PrimeraConfiguracion().Direccion = "Calle 1";
        PrimeraConfiguracion().Telefono1 = "555";
        FechaDeTrabajo().FechaSistemaTexto = "05/03/2024";
        ModuleExcel::FijarCarpetaDocumentos(carpeta.path());
        // The values are chosen for their edge cases: a code with leading zeros, a date, a text
        // that looks like a formula, a grouped number, an empty cell, and the heading "Nota"
        // twice. Column 0 has width 0, so it is hidden.
        grid.filas = {{"", "Código", "Fecha", "Nota", "Nota"},
                      {"1", "00123", "29/10/2016", "=A1+B1", "1.500"},
                      {"2", "12,5", "texto", "", "x"}};
        grid.anchos = {0, 900, 900, 900, 900};
    }
    void TearDown() override {
        // The folder and the document source belong to the module and not to the fixture; left in
        // place, they would reach the next test.
        ModuleExcel::FijarCarpetaDocumentos({});
        ModuleExcel::InstalarFuenteDocumentos(nullptr);
        PruebaConBase::TearDown();
    }
    QString Ruta(const char* nombre) const { return QDir(carpeta.path()).filePath(QString::fromLatin1(nombre)); }
    // The folder is deleted together with the fixture, which happens after TearDown has stopped
    // the module from using it.
    QTemporaryDir carpeta;
    RejillaTexto grid;
};

TEST_F(LibrosPrueba, ExportacionDeRejillaTiposYDisposicion) {
    const QString ruta = Ruta("grid.xlsx");
    ASSERT_TRUE(ModuleExcel::ExportarGridExcel(ruta, grid, "Ventas & Compras", true, "Caja  Bancos"));
    // In this layout the headings are in sheet row 5, so grid row 1 is sheet row 6 and grid column
    // 1 is column B.
    const QJsonObject l = Openpyxl(ruta);
    EXPECT_EQ(Celda(l, "D1")["valor"].toString(), "Café Central");
    EXPECT_EQ(Celda(l, "A4")["valor"].toString(), "Caja  Bancos");
    EXPECT_EQ(Celda(l, "B5")["valor"].toString(), "Código");
    EXPECT_EQ(Celda(l, "B6")["tipo"].toString(), "texto");  // a code keeps its leading zeros
    EXPECT_EQ(Celda(l, "B6")["valor"].toString(), "00123");
    // The date is stored as a real date and not as text, which is why the script reports it in ISO
    // form.
    EXPECT_EQ(Celda(l, "C6")["tipo"].toString(), "fecha");
    EXPECT_EQ(Celda(l, "C6")["valor"].toString(), "2016-10-29");
    EXPECT_EQ(Celda(l, "D6")["tipo"].toString(), "texto");
    // The text starts with "=" but is stored as text, so a spreadsheet shows it and does not
    // calculate it.
    EXPECT_EQ(Celda(l, "D6")["valor"].toString(), "=A1+B1");
    EXPECT_EQ(Celda(l, "E6")["valor"].toDouble(), 1500);
    EXPECT_EQ(Celda(l, "B7")["valor"].toDouble(), 12.5);
    EXPECT_TRUE(Celda(l, "B7")["negrita"].toBool());  // last row styled like the header
    EXPECT_FALSE(Celda(l, "B6")["negrita"].toBool());
    EXPECT_TRUE(l["combinadas"].toArray().contains("A1:C1"));
    EXPECT_TRUE(l["combinadas"].toArray().contains("A4:B4"));
    EXPECT_EQ(l["titulosFilas"].toString(), "$5:$5");
    EXPECT_TRUE(l["horizontal"].toBool());
    EXPECT_EQ(l["encabezado"].toString(), "Auxiliar Ventas && Compras");  // "&&" is a literal "&"
    EXPECT_TRUE(l["ocultas"].toArray().contains("A"));

    plataforma::HojaLibro hoja;
    QString error;
    // The program's own reader counts rows and columns from 1, so (6, 2) is B6. It gives back the
    // texts of the grid: the date as day/month/year and 12.5 with a decimal comma.
    ASSERT_TRUE(plataforma::LeerPrimeraHoja(ruta, &hoja, &error)) << error.toStdString();
    EXPECT_EQ(hoja.texto(6, 2), "00123");
    EXPECT_EQ(hoja.texto(6, 3), "29/10/2016");
    EXPECT_EQ(hoja.texto(6, 4), "=A1+B1");
    EXPECT_EQ(hoja.texto(7, 2), "12,5");
}

TEST_F(LibrosPrueba, TablaConEstiloPanelesYTitulos) {
    const QString ruta = Ruta("tabla.xlsx");
    QProgressBar barra;
    ASSERT_TRUE(ModuleExcel::ExportarTablaExcel(ruta, grid, "Lista insumos", 0, &barra));
    // The bar's maximum counts the heading, 3 rows in all, while its value is the index of the
    // last row written, 2.
    EXPECT_EQ(barra.maximum(), 3);
    EXPECT_EQ(barra.value(), 2);
    const QJsonObject l = Openpyxl(ruta);
    // Three grid rows by five columns, with the headings in row 7, cover A7 to E9.
    EXPECT_EQ(l["tablas"].toObject()["Tabla2"].toString(), "A7:E9");
    EXPECT_EQ(Celda(l, "E7")["valor"].toString(), "Nota 2");  // table headers are unique
    // The grid's first heading is empty, but a table column needs a name, so it gets one from its
    // position.
    EXPECT_EQ(Celda(l, "A7")["valor"].toString(), "Columna 1");
    // Unlike the plain grid export, this writer replaces the leading "=" with a dot, so the cell
    // no longer looks like a formula.
    EXPECT_EQ(Celda(l, "D8")["valor"].toString(), ".A1+B1");
    EXPECT_EQ(Celda(l, "B6")["valor"].toString(), "LISTA INSUMOS");  // first visible column
    EXPECT_EQ(Celda(l, "B1")["valor"].toString(), "CAFÉ CENTRAL");
    // Freezing at B8 keeps rows 1 to 7 and column A in place while the data scrolls.
    EXPECT_EQ(l["congelado"].toString(), "B8");
    EXPECT_EQ(l["titulosFilas"].toString(), "$1:$7");
    EXPECT_EQ(l["titulosColumnas"].toString(), "$B:$B");
}

// A grid text becomes a number only when the number shows every digit the text has: codes,
// long digit strings and "-0" stay text in both writers; grouping and "$" are only display.
TEST_F(LibrosPrueba, TextoEsNumeroSoloSiVuelveIgual) {
    struct Caso {
        const char* texto;
        const char* tipo;  // as openpyxl reads the cell
        double valor;      // when a number
    };
    // The limit is what a double can give back, not the length alone. 123456789012345 has 15
    // digits and stays a number, 9007199254740993 has no exact double, and the 19 digits of
    // 1.000.000.000.000.000.000 are one digit followed by zeros, so 1e18 keeps them.
    const Caso casos[] = {
        {"00123", "texto", 0},
        {"12345678901234567890", "texto", 0},
        {"9007199254740993", "texto", 0},
        {"9007199254740992", "texto", 0},       // 16 digits: more than a spreadsheet keeps
        {"1234567890,123456789", "texto", 0},   // decimals past what a double holds
        {"-0", "texto", 0},
        {"0,5", "numero", 0.5},
        {"123456789012345", "numero", 123456789012345.0},
        {"1.500", "numero", 1500},
        {"$ 1.500,00", "numero", 1500},
        {"12,50", "numero", 12.5},
        {"-3,25", "numero", -3.25},
        {"1.000.000.000.000.000.000", "numero", 1e18},
        {"29/10/2016", "fecha", 0},
        {"1,5 kg", "texto", 0},
    };
    RejillaTexto g;
    g.filas = {{"", "Valor"}};
    for (const Caso& c : casos) g.filas.push_back({"", QString::fromUtf8(c.texto)});
    // Both writers get the same cases, so a rule changed in one and not in the other is noticed.
    for (const bool tabla : {false, true}) {
        SCOPED_TRACE(tabla ? "tabla" : "grid");
        const QString ruta = Ruta(tabla ? "exactos-tabla.xlsx" : "exactos-grid.xlsx");
        ASSERT_TRUE(tabla ? ModuleExcel::ExportarTablaExcel(ruta, g, "t") : ModuleExcel::ExportarGridExcel(ruta, g, "t"));
        const QJsonObject l = Openpyxl(ruta);
        // First data row of each layout: the table has its headings in row 7 and the plain grid in
        // row 5. The case "0,5", at index 6, is thus B14 in one and B12 in the other.
        const int primera = tabla ? 8 : 6;
        for (size_t i = 0; i < std::size(casos); ++i) {
            const Caso& c = casos[i];
            const QByteArray ref = "B" + QByteArray::number(primera + static_cast<int>(i));
            const QJsonObject celda = Celda(l, ref.constData());
            EXPECT_EQ(celda["tipo"].toString().toStdString(), c.tipo) << c.texto;
            // The value is compared according to the expected type; for a date just the type is
            // checked, so its 0 in the list means nothing.
            if (std::string(c.tipo) == "numero") {
                EXPECT_EQ(celda["valor"].toDouble(), c.valor) << c.texto;
            }
            if (std::string(c.tipo) == "texto") {
                EXPECT_EQ(celda["valor"].toString().toStdString(), c.texto);
            }
        }
    }
}

// The widths come from the same pass that writes the cells: every data cell is read once,
// and the bar moves in steps, not once per row, ending on the last row.
TEST_F(LibrosPrueba, UnaSolaPasadaYAvanceEnPasos) {
    class RejillaContada : public RejillaTexto {
    public:
        // Mutable because TextMatrix is const in the interface and still has to count its calls.
        mutable long lecturas = 0;
        QString TextMatrix(int f, int c) const override {
            // Heading reads are left out, so a writer may look at the headings as often as it
            // needs.
            if (f > 0) ++lecturas;
            return RejillaTexto::TextMatrix(f, c);
        }
    };
    RejillaContada g;
    g.filas = {{"", "Nombre", "Valor"}};
    for (int i = 1; i <= 1000; ++i) g.filas.push_back({QString::number(i), QString("fila %1").arg(i), "12,5"});
    // The longest text stands in the middle, where widths guessed from the first or last rows
    // would miss it.
    g.filas[500][1] = "un texto bastante más largo que los demás";
    QProgressBar barra;
    std::vector<int> valores;
    // The signal is sent when the value changes, so the list holds the steps the user would see
    // and not the calls made.
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) { valores.push_back(v); });
    ASSERT_TRUE(ModuleExcel::ExportarTablaExcel(Ruta("pasada.xlsx"), g, "t", 0, &barra));
    // 1000 rows by 3 columns give 3000 reads. Measuring the widths in a pass of its own would read
    // each cell twice and give 6000.
    EXPECT_EQ(g.lecturas, 1000 * 3);
    // Widths still follow the longest text of each column, wherever it stands.
    const QJsonObject anchos = Openpyxl(Ruta("pasada.xlsx"))["anchos"].toObject();
    EXPECT_GT(anchos["B"].toDouble(), 2 * anchos["C"].toDouble());
    // For 1000 rows the bar may change at most 102 times, about once every ten rows.
    EXPECT_LE(valores.size(), 102u);
    ASSERT_FALSE(valores.empty());
    EXPECT_EQ(valores.back(), 1000);
    for (size_t i = 1; i < valores.size(); ++i) EXPECT_GT(valores[i], valores[i - 1]);

    // The counter still holds the reads of the table export and must start again from zero for the
    // second writer.
    g.lecturas = 0;
    ASSERT_TRUE(ModuleExcel::ExportarGridExcel(Ruta("pasada-grid.xlsx"), g, "t"));
    EXPECT_EQ(g.lecturas, 1000 * 3);
}

TEST_F(LibrosPrueba, SoloEncabezadoYMuchasColumnas) {
    RejillaTexto solo;
    solo.filas = {{"", "A"}};
    ASSERT_TRUE(ModuleExcel::ExportarGridExcel(Ruta("solo.xlsx"), solo, "t"));
    ASSERT_TRUE(ModuleExcel::ExportarTablaExcel(Ruta("solo2.xlsx"), solo, "t"));
    // A table keeps one row under its headings even without data, so a heading in row 7 gives a
    // range that ends in row 8.
    EXPECT_EQ(Openpyxl(Ruta("solo2.xlsx"))["tablas"].toObject()["Tabla2"].toString(), "A7:B8");

    RejillaTexto ancha;
    QStringList enc, dato;
    for (int c = 0; c < 150; ++c) { enc << QString("C%1").arg(c); dato << QString::number(c); }
    ancha.filas = {enc, dato};
    ASSERT_TRUE(ModuleExcel::ExportarGridExcel(Ruta("ancha.xlsx"), ancha, "t"));
    const QJsonObject l = Openpyxl(Ruta("ancha.xlsx"));
    EXPECT_EQ(l["columnas"].toInt(), 150);
    // Columns past Z get two letters: E is 5 and T is 20, so ET is 5 * 26 + 20 = 150, the last
    // column, whose value is 149 because the loop counts from 0.
    EXPECT_EQ(Celda(l, "ET6")["valor"].toDouble(), 149);
}

TEST_F(LibrosPrueba, CarpetaSinPermisoEsFallo) {
    // Nothing can be created under /proc, not even by root, so the failure does not depend on
    // which user runs the tests.
    const QString ruta = "/proc/no-se-puede/libro.xlsx";
    EXPECT_FALSE(ModuleExcel::ExportarGridExcel(ruta, grid, "t"));
    EXPECT_FALSE(ModuleExcel::ExportarTablaExcel(ruta, grid, "t"));
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(respondedor().registros.back().icono, IconoMensaje::Error);
    ModuleExcel::FijarCarpetaDocumentos("/proc/no-se-puede");
    // The document writers report failure through an empty path, so a caller must look at it
    // before opening the file.
    EXPECT_EQ(ModuleExcel::FacturaExcel(1, false, "", true), "");
}

// A document source that answers from its fields and ignores the document number, so the test
// decides what the workbook contains.
class FuentePrueba : public ModuleExcel::FuenteDocumentos {
public:
    std::vector<ModuleExcel::LineaRemision> lineas;
    std::optional<ModuleExcel::FacturaLibro> factura;
    // Keeps the date the writer asked for, so a test can check that it was passed on.
    QDate fechaPedida;
    std::vector<ModuleExcel::LineaRemision> LineasDocumento(long long, bool, const ModuleExcel::TerceroDocumento&) override {
        return lineas;
    }
    // Product 7 has a numeric standard and the others a unit, which takes the writer through both
    // ways of filling that column.
    QString StandarInsumo(long long codigo) override { return codigo == 7 ? "2" : "kg"; }
    std::optional<ModuleExcel::FacturaLibro> CargarFactura(long long, bool, const QDate& f) override {
        fechaPedida = f;
        return factura;
    }
};

TEST_F(LibrosPrueba, RemisionConSucursalYRecepcion) {
    auto fuente = std::make_shared<FuentePrueba>();
    // The first quantity is negative and the second positive, and both lines carry 44, the number
    // that appears in the heading of the receipt.
    fuente->lineas = {{7, "Harina", "05/03/2024", -3, "kg", 44}, {8, "Sal", "05/03/2024", 1.5, "kg", 44}};
    ModuleExcel::InstalarFuenteDocumentos(fuente);
    ModuleExcel::TerceroDocumento t;
    t.IdTercero = 9;
    t.Nombre = "Sede Norte";
    t.IdDocumento = "800";
    t.IdSyA = "S2";
    // IdSyA is "S2", so the second branch must be the one printed; always taking the first would
    // print UNA.
    t.Sucursales = {{"S1", "Una", "Dir 1", "1"}, {"S2", "Dos", "Dir 2", "2"}};
    const QString remision = ModuleExcel::RemisionExcel(15, t, false);
    const QString recepcion = ModuleExcel::RemisionExcel(15, t, true);
    // The same document number gives two different files, so a receipt does not replace the
    // delivery note.
    EXPECT_NE(remision, recepcion);
    const QJsonObject l = Openpyxl(recepcion);
    EXPECT_EQ(Celda(l, "B1")["valor"].toString(), "RECEPCION DE INSUMOS Y/O PRODUCTOS");
    EXPECT_EQ(Celda(l, "C5")["valor"].toString(), "RECIBO DE MERCANCIA #: 44");
    EXPECT_EQ(Celda(l, "A8")["valor"].toString(), "SEDE NORTE - DOS");
    EXPECT_EQ(Celda(l, "A11")["valor"].toString(), "COD. REF");  // heading row 11 with a branch
    EXPECT_EQ(Celda(l, "A12")["valor"].toDouble(), 7);
    // The quantity column shows -3 without its sign and as text with two decimals, while the
    // standard column below keeps the sign: 2 * -3 = -6.
    EXPECT_EQ(Celda(l, "C12")["valor"].toString(), "3,00");
    EXPECT_EQ(Celda(l, "E12")["valor"].toDouble(), -6);  // standard 2 times the line's quantity
    // A standard that is not a number cannot be multiplied, so it is written as it stands.
    EXPECT_EQ(Celda(l, "E13")["valor"].toString(), "kg");
    EXPECT_EQ(Celda(l, "A19")["valor"].toString(), QString(36, u'_'));
    EXPECT_EQ(Celda(l, "A20")["valor"].toString(), "FIRMA Y SELLO ALMACEN");
    EXPECT_EQ(l["titulosFilas"].toString(), "$1:$11");
}

TEST_F(LibrosPrueba, FacturaTotalesImpuestosYFechaPropia) {
    PrimeraConfiguracion().Regimen = "Comun";
    PrimeraConfiguracion().FacturaPrefijo = "FV";
    auto fuente = std::make_shared<FuentePrueba>();
    ModuleExcel::FacturaLibro f;
    // The first line has cents that end in a half, to show the rounding, and the second a quantity
    // of zero, to show that no unit value is worked out by dividing by it.
    f.Lineas = {{"A1", "Sopa", 1, Moneda::DesdeDouble(1250.5), "IVA"}, {"A2", "Jugo", 0, Moneda(1000), "IVA"}};
    f.Impuestos = {{"IVA", Moneda(2000), Moneda(380)}};
    f.Cliente.Nombre = "Ana";
    f.Cliente.IdTercero = 3;
    f.Fecha = QDate(2023, 12, 31);
    fuente->factura = f;
    ModuleExcel::InstalarFuenteDocumentos(fuente);
    // The name passed here wins over the customer's own "Ana": cell A6 shows ANA PÉREZ.
    const QString ruta = ModuleExcel::FacturaExcel(123, true, "Ana Pérez", false, QDate(2023, 12, 31));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(fuente->fechaPedida, QDate(2023, 12, 31));
    EXPECT_EQ(QFileInfo(ruta).fileName(), "Factura 123.xlsx");
    const QJsonObject l = Openpyxl(ruta);
    EXPECT_EQ(Celda(l, "E3")["valor"].toString(), "FACTURA DE VENTA ORIGINAL: FV-123");
    EXPECT_EQ(Celda(l, "E2")["valor"].toString(), "FECHA: 31/12/2023");
    EXPECT_EQ(Celda(l, "A6")["valor"].toString(), "ANA PÉREZ");
    // With the headings in row 9 the two lines take rows 10 and 11, the tax takes 12 for its base
    // and 13 for its amount, and the total closes in 14.
    EXPECT_EQ(Celda(l, "A9")["valor"].toString(), "COD. REF");
    EXPECT_EQ(Celda(l, "F10")["valor"].toString(), "1.250,50");
    EXPECT_FALSE(Celda(l, "D11").contains("valor"));  // no unit value without a quantity
    EXPECT_EQ(Celda(l, "E12")["valor"].toString(), "Base IVA");
    EXPECT_EQ(Celda(l, "F13")["valor"].toString(), "380,00");
    EXPECT_EQ(Celda(l, "E14")["valor"].toString(), "TOTAL FACTURA");
    // The zero-quantity line adds its 1000, and the 380 of tax is not added on top: 1250 + 1000 =
    // 2250. Rounding halves upwards would give 2.251,00.
    EXPECT_EQ(Celda(l, "F14")["valor"].toString(), "2.250,00");  // 1250,5 rounds to the even 1250
}

// The disk takes no more than a few hundred bytes per file while it lives: a workbook opens
// (its empty reservation fits) and then cannot be saved, as on a full disk.
class DiscoLleno {
public:
    DiscoLleno() {
        getrlimit(RLIMIT_FSIZE, &antes_);
        // Starts from a copy so that the hard limit stays as it was; only the soft one is lowered,
        // and a process without privileges can raise that again.
        rlimit r = antes_;
        r.rlim_cur = 512;
        senal_ = std::signal(SIGXFSZ, SIG_IGN);  // a refused write fails instead of ending the test
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~DiscoLleno() {
        // The limit goes back up before the signal handler is restored. The other way round, a
        // write in between could still meet the low limit with the default action, which ends the
        // process.
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another object
    // still needs them lowered.
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;

private:
    rlimit antes_{};
    void (*senal_)(int) = SIG_DFL;
};

TEST_F(LibrosPrueba, DocumentoQueNoSePudoGuardarNoDevuelveRuta) {
    auto fuente = std::make_shared<FuentePrueba>();
    fuente->lineas = {{7, "Harina", "05/03/2024", -3, "kg", 44}};
    ModuleExcel::FacturaLibro f;
    f.Lineas = {{"A1", "Sopa", 1, Moneda(1000), "IVA"}};
    fuente->factura = f;
    ModuleExcel::InstalarFuenteDocumentos(fuente);
    struct Caso { const char* documento; const char* archivo; std::function<QString()> escribir; };
    const Caso casos[] = {
        {"remision", "Remision 15.xlsx", [] { return ModuleExcel::RemisionExcel(15, {}, false); }},
        {"recepcion", "Recepcion 15.xlsx", [] { return ModuleExcel::RemisionExcel(15, {}, true); }},
        {"factura", "Factura 123.xlsx", [] { return ModuleExcel::FacturaExcel(123, false, "", true); }},
    };
    for (const auto& c : casos) {
        // The messages of the previous case are dropped, so the count of one further down belongs
        // to this document.
        respondedor().registros.clear();
        QString ruta;
        {
            // The limit holds for the whole process, so it lives in a block of its own and is
            // lifted before the checks run.
            DiscoLleno disco;
            ruta = c.escribir();
        }
        EXPECT_EQ(ruta, "") << c.documento;
        EXPECT_FALSE(QFile::exists(Ruta(c.archivo))) << c.documento;
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // also be found.
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.documento;  // nothing left
        ASSERT_EQ(respondedor().registros.size(), 1u) << c.documento;
        EXPECT_TRUE(respondedor().registros[0].texto.contains("No se pudo guardar")) << c.documento;
        EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error) << c.documento;
        // With room on the disk the same document is written: it was the save that failed.
        EXPECT_EQ(c.escribir(), Ruta(c.archivo)) << c.documento;
        // The next case expects an empty folder, so the workbook that was saved properly has to
        // go.
        QFile::remove(Ruta(c.archivo));
    }
}

TEST_F(LibrosPrueba, LectorDeListasDePrecios) {
    const QString ruta = Ruta("precios.xlsx");
    {
        plataforma::LibroEscritor w;
        // This writer counts from 0, so its row 6 is sheet row 7, where the reader looks for the
        // column names; the text in the first row is skipped.
        ASSERT_TRUE(w.abrir(ruta));
        w.texto(0, 0, "ignorado");
        w.texto(6, 0, "Codigo");
        // A number can be a heading: the column is then found by its text, "2024".
        w.numero(6, 1, 2024);
        // Column 2 has no heading, and the names end at the first gap. "Fuera" is therefore no
        // field, the text below it is not read, and the table has 2 columns.
        w.texto(6, 3, "Fuera");
        w.texto(7, 0, "A1");
        w.numero(7, 1, 12.5);
        w.texto(7, 3, "no se lee");
        w.numero(8, 1, 7);        // column A empty, B not: still a record
        w.texto(9, 2, "corta");   // nothing under a name: a blank record, and the table goes on
        w.texto(10, 0, "después");
        w.fecha(8, 0, QDate(2024, 3, 5));
        ASSERT_TRUE(w.cerrar()) << w.error().toStdString();
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    plataforma::Recordset rs = ModuleExcel::LeerLibroExcel(ruta);
    ASSERT_TRUE(rs.abierto());
    EXPECT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.FieldName(1), "2024");
    // Sheet rows 8 to 11 give four records, counting the one that is blank under both names.
    ASSERT_EQ(rs.RecordCount(), 4);
    rs.MoveFirst();
    EXPECT_EQ(rs.Texto("codigo"), "A1");
    EXPECT_EQ(rs.Texto("2024"), "12,5");
    rs.MoveNext();
    // A date cell reaches the recordset as day/month/year text.
    EXPECT_EQ(rs.Texto("Codigo"), "05/03/2024");
    // The blank row keeps its place, so the record after it is still its sheet row.
    rs.MoveNext();
    EXPECT_EQ(rs.Texto("Codigo"), "");
    EXPECT_EQ(rs.Texto("2024"), "");
    rs.MoveNext();
    EXPECT_EQ(rs.Texto("Codigo"), "después");

    QFile g(ruta);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), antes);  // reading never writes the file

    // The old format is refused with a message that names it and a recordset that stays closed,
    // which is also the result for a file that does not exist.
    QFile xls(Ruta("viejo.xls"));
    ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
    xls.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(100, '\0'));
    xls.close();
    EXPECT_FALSE(ModuleExcel::LeerLibroExcel(Ruta("viejo.xls")).abierto());
    EXPECT_TRUE(respondedor().registros.back().texto.contains(".xls"));
    EXPECT_FALSE(ModuleExcel::LeerLibroExcel(Ruta("no-existe.xlsx")).abierto());
}

TEST_F(LibrosPrueba, LectorTextosEnLineaYEnriquecidos) {
    // A workbook as other programs write it: inline strings, rich text, booleans, a date style,
    // a sheet part under another name.
    const QString ruta = Ruta("otro.xlsx");
    // The package is put together by hand with Python's zipfile, so the reader meets structures
    // that the program's own writer need not produce.
    QProcess p;
    p.start("/usr/bin/python3", {"-c",
        "import sys, zipfile\n"
        "ns = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'\n"
        "r = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "z.writestr('[Content_Types].xml', '<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>')\n"
        "z.writestr('xl/workbook.xml', '<workbook xmlns=\"%s\" xmlns:r=\"%s\"><sheets><sheet name=\"H\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>' % (ns, r))\n"
        "z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id=\"rId7\" Target=\"worksheets/hoja.xml\"/></Relationships>')\n"
        "z.writestr('xl/sharedStrings.xml', '<sst xmlns=\"%s\"><si><t>Nombre</t></si><si><r><t>Ca</t></r><r><rPr><b/></rPr><t>f\\u00e9</t></r><rPh><t>x</t></rPh></si></sst>' % ns)\n"
        "z.writestr('xl/styles.xml', '<styleSheet xmlns=\"%s\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>' % ns)\n"
        "z.writestr('xl/worksheets/hoja.xml', '<worksheet xmlns=\"%s\"><sheetData>"
        "<row r=\"7\"><c r=\"A7\" t=\"s\"><v>0</v></c><c r=\"B7\" t=\"inlineStr\"><is><t>Activo</t></is></c><c r=\"C7\" t=\"str\"><v>Desde</v></c></row>"
        "<row r=\"8\"><c r=\"A8\" t=\"s\"><v>1</v></c><c r=\"B8\" t=\"b\"><v>1</v></c><c r=\"C8\" s=\"1\"><v>45356</v></c></row>"
        "<row r=\"9\"><c r=\"A9\" t=\"inlineStr\"><is><t xml:space=\"preserve\">   </t></is></c></row>"
        "</sheetData></worksheet>' % ns)\n"
        "z.close()\n", ruta});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    plataforma::Recordset rs = ModuleExcel::LeerLibroExcel(ruta);
    ASSERT_EQ(rs.RecordCount(), 2);  // a cell of blanks is not empty
    rs.MoveFirst();
    // The two runs "Ca" and "fé" are joined, and the phonetic text "x" stored beside them is left
    // out.
    EXPECT_EQ(rs.Texto("Nombre"), "Café");
    EXPECT_EQ(rs.Texto("Activo"), "VERDADERO");
    // The cell holds the number 45356; its style, with a dd/mm/yyyy format, is what makes it a
    // date.
    EXPECT_EQ(rs.Texto("Desde"), "05/03/2024");
}

// A price list as wide as a sheet goes: names in all 16,384 columns of row 7, records below
// with only a few cells each.
prueba::LibroMinimo ListaAncha(int registros) {
    prueba::LibroMinimo libro;
    // Each entry is a piece of XML with the number of times it is repeated. 16383 times "N" plus
    // "Ultima" fill the 16384 columns, and the last record also has a cell in XFD, the last
    // column: for 20 records that is XFD27.
    libro.filas = {{"<row r=\"7\">"},
                   {"<c t=\"inlineStr\"><is><t>N</t></is></c>", 16383},
                   {"<c t=\"inlineStr\"><is><t>Ultima</t></is></c></row>"},
                   {"<row><c><v>1</v></c></row>", registros - 1},
                   {"<row><c><v>2</v></c><c r=\"XFD" + QByteArray::number(7 + registros) + "\"><v>3</v></c></row>"}};
    return libro;
}

// The table is as wide as its names and as long as its records, but building it must not
// cost more than the cells read: names times records past what a sheet can hold is refused.
TEST_F(LibrosPrueba, LectorTablaAnchaYLargaSinDesbordarLaMemoria) {
    const QString ancha = Ruta("ancha.xlsx");
    ASSERT_TRUE(prueba::EscribirZip(ancha, ListaAncha(20).partes()));
    plataforma::Recordset rs = ModuleExcel::LeerLibroExcel(ancha);
    ASSERT_TRUE(rs.abierto());
    EXPECT_EQ(rs.FieldCount(), 16384);
    ASSERT_EQ(rs.RecordCount(), 20);
    rs.MoveFirst();
    // Thousands of columns share the name "N", and lookup by name gives the first of them.
    EXPECT_EQ(rs.Texto("N"), "1");
    // The row has no cell in that column, so the field exists and reads as empty.
    EXPECT_EQ(rs.Texto("Ultima"), "");
    rs.MoveLast();
    EXPECT_EQ(rs.Campo(0).toString(), "2");
    EXPECT_EQ(rs.Texto("Ultima"), "3");

    const QString enorme = Ruta("enorme.xlsx");
    ASSERT_TRUE(prueba::EscribirZip(enorme, ListaAncha(300).partes()));
    // 300 records by 16384 names would be 4,915,200 values from a file with few cells, and the
    // reader refuses it. The 20 records above need 327,680 and are accepted.
    EXPECT_FALSE(ModuleExcel::LeerLibroExcel(enorme).abierto());
    ASSERT_FALSE(respondedor().registros.empty());
    const QString aviso = respondedor().registros.back().texto;
    EXPECT_TRUE(aviso.contains("demasiado grande")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("16384 columnas por 300 filas")) << aviso.toStdString();
}

// The import reports its progress, and a screen that processes events from that report stays
// alive while a long list is read: a timer due at once fires before the import ends.
TEST_F(LibrosPrueba, LectorAvisaSuAvanceYDejaVivirLaPantalla) {
    const QString ruta = Ruta("larga.xlsx");
    prueba::LibroMinimo libro;
    libro.filas = {{"<row r=\"7\"><c t=\"inlineStr\"><is><t>Codigo</t></is></c>"
                    "<c t=\"inlineStr\"><is><t>Precio</t></is></c></row>"},
                   {"<row><c><v>1</v></c><c><v>2500</v></c></row>", 50000}};
    ASSERT_TRUE(prueba::EscribirZip(ruta, libro.partes()));
    bool timerDisparado = false, disparadoAlTerminar = false;
    // A timer of zero still waits for events to be processed, so it can fire during the import
    // just through the progress callback below.
    QTimer::singleShot(0, [&] { timerDisparado = true; });
    std::vector<double> avance;
    plataforma::Recordset rs = ModuleExcel::LeerLibroExcel(ruta, [&](double x) {
        avance.push_back(x);
        QCoreApplication::processEvents();
    });
    // Read straight after the import, so that events processed later cannot make the check pass.
    disparadoAlTerminar = timerDisparado;
    ASSERT_TRUE(rs.abierto());
    EXPECT_EQ(rs.RecordCount(), 50000);
    EXPECT_TRUE(disparadoAlTerminar);
    ASSERT_GE(avance.size(), 20u);
    // Each report must be larger than the one before, and the last exactly 1.0, so a progress bar
    // fed from it neither goes back nor stops short.
    for (size_t i = 1; i < avance.size(); ++i) EXPECT_GT(avance[i], avance[i - 1]) << i;
    EXPECT_EQ(avance.back(), 1.0);
}

} // namespace

namespace {
// Typing "precios" in the save dialog writes "precios.xlsx": a workbook of that name is only
// replaced once the user agrees, since the dialog asked about "precios" alone.
TEST_F(LibrosPrueba, TheEndingAddedToASaveNameAsksBeforeReplacingThatWorkbook) {
    {
        // An empty file is enough, because the question depends on the name being taken and not on
        // the content.
        QFile f(Ruta("precios.xlsx"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An invalid respuesta marks a case where no question is expected, so no answer is queued for
    // it.
    struct Caso { const char* elegida; QVariant respuesta; QString ruta; bool pregunta; };
    const Caso casos[] = {
        {"precios", static_cast<int>(RespuestaMensaje::No), "", true},
        {"precios", static_cast<int>(RespuestaMensaje::Si), Ruta("precios.xlsx"), true},
        {"nuevos", QVariant(), Ruta("nuevos.xlsx"), false},
        // The dialog asked about this very name already.
        {"precios.xlsx", QVariant(), Ruta("precios.xlsx"), false},
        {"", QVariant(), "", false},
    };
    for (const Caso& c : casos) {
        respondedor().registros.clear();
        if (c.respuesta.isValid()) respondedor().respuestas.push_back(c.respuesta);
        // An empty choice stays an empty path; passed through Ruta it would turn into the path of
        // the folder itself.
        const QString elegida = *c.elegida ? Ruta(c.elegida) : QString();
        EXPECT_EQ(ModuleExcel::RutaLibroAGuardar(elegida), c.ruta) << c.elegida;
        // With pregunta false there must be no message at all, so a needless question fails the
        // case as much as a missing one.
        ASSERT_EQ(respondedor().registros.size(), c.pregunta ? 1u : 0u) << c.elegida;
        if (c.pregunta) {
            EXPECT_TRUE(respondedor().registros[0].texto.contains("precios.xlsx"));
            EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Pregunta);
        }
    }
}
} // namespace
