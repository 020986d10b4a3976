// Shared helpers: dates for SQL, key filters, rounding, column letters, files and pictures.
#include "fixtures/Fixtures.h"

#include "base/ConfiguracionSegunda.h"
#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "base/PatronLike.h"
#include "platform/Escritorio.h"
#include "platform/Impresoras.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSpinBox>

using namespace ModuleUtilidades;

namespace {

// Text is read day first or in ISO order, so 05/03/2024 is the 5th of March. A date that does not
// exist, such as 31/02, gives an empty string and does not roll over into March; callers have to
// handle that empty result.
TEST(FechaSQL, WritesYearMonthDayOrNothing) {
    EXPECT_EQ(FechaSQL(QDate(2024, 3, 5)), "2024/03/05");
    EXPECT_EQ(FechaSQL(QString("05/03/2024")), "2024/03/05");
    EXPECT_EQ(FechaSQL(QString("2024-03-05")), "2024/03/05");
    EXPECT_EQ(FechaSQL(QString("")), "");
    EXPECT_EQ(FechaSQL(QString("mañana")), "");
    EXPECT_EQ(FechaSQL(QString("31/02/2024")), "");
    EXPECT_EQ(FechaSQL(QVariant()), "");
}

TEST(ValidarTeclaNumerica, AmountAndIdentityBoxes) {
    // The key is passed by reference and may be rewritten; queda is what the variable holds
    // afterwards. A refused key becomes 0, and a dot typed in an amount becomes the decimal comma.
    struct Caso { int tecla; bool identidad; bool aceptada; int queda; };
    const Caso casos[] = {
        {'.', false, true, ','}, {',', false, true, ','}, {'7', false, true, '7'}, {8, false, true, 8},
        {'-', false, false, 0}, {13, false, false, 0}, {'a', false, false, 0},
        {'-', true, true, '-'}, {',', true, false, 0}, {'.', true, false, 0}, {'0', true, true, '0'}, {13, true, false, 0},
    };
    for (const auto& c : casos) {
        int t = c.tecla;
        EXPECT_EQ(ValidarTeclaNumerica(t, c.identidad), c.aceptada) << c.tecla << " " << c.identidad;
        EXPECT_EQ(t, c.queda) << c.tecla << " " << c.identidad;
    }
}

TEST(RedondearValor, DownToFiftiesWhenOnElseDropsTheFraction) {
    // The rounding switch lives in the shared state, so the test resets it before and after to
    // keep other tests from inheriting it.
    ReiniciarEstado();
    struct Caso { double valor; bool redondear; double esperado; };
    // With rounding on, 1480 drops to 1450 and 1449.99 to 1400, never up to the nearer fifty. The
    // negative amount ends at -1200, the hundred nearer zero. With it off only the fraction goes,
    // toward zero: -3.7 gives -3.
    const Caso casos[] = {
        {1480, true, 1450}, {1449.99, true, 1400}, {1450, true, 1450}, {1499.9, true, 1450}, {980, true, 950},
        {30, true, 0}, {-1275, true, -1200}, {20000075, true, 20000050}, {1480.7, false, 1480}, {-3.7, false, -3},
    };
    for (const auto& c : casos) {
        Estado().RedondearValores = c.redondear;
        EXPECT_EQ(RedondearValor(Moneda::DesdeDouble(c.valor)), Moneda::DesdeDouble(c.esperado)) << c.valor;
    }
    ReiniciarEstado();
}

TEST(LetraColumna, SpreadsheetLettersUpToCZ) {
    struct Caso { int i; const char* letras; };
    // Indexes start at 0. For 62, 62 / 26 = 2 gives B and the remainder 10 gives K. The range ends
    // at 103 (CZ); beyond it, or below 0, the result is empty.
    for (const Caso& c : {Caso{0, "A"}, Caso{10, "K"}, Caso{25, "Z"}, Caso{26, "AA"}, Caso{36, "AK"}, Caso{62, "BK"},
                          Caso{88, "CK"}, Caso{103, "CZ"}, Caso{104, ""}, Caso{-1, ""}})
        EXPECT_EQ(LetraColumna(c.i), c.letras) << c.i;
}

TEST(LeerArchivoTexto, LinesPlusOneEmptyOrThreeEmptiesOnFailure) {
    QTemporaryDir dir;
    QFile f(dir.filePath("acceso"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both lines end in CR LF. The result keeps neither character, preserves the inner spaces and
    // has one empty entry after the last line.
    f.write("C:/datos/base.db\r\nESTACION:    MAESTRO\r\n");
    f.close();
    EXPECT_EQ(LeerArchivoTexto(f.fileName()), (QStringList{"C:/datos/base.db", "ESTACION:    MAESTRO", ""}));
    // A file that cannot be read gives three empty entries and an empty file gives one, so the
    // size of the list tells the two apart.
    EXPECT_EQ(LeerArchivoTexto(dir.filePath("no-existe")), (QStringList{"", "", ""}));
    QFile vacio(dir.filePath("vacio"));
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    EXPECT_EQ(LeerArchivoTexto(vacio.fileName()), QStringList{""});
}

TEST(ExisteArchivo, FilesAndFoldersWithOrWithoutFinalSlash) {
    QTemporaryDir dir;
    EXPECT_TRUE(ExisteArchivo(dir.path()));
    EXPECT_TRUE(ExisteArchivo(dir.path() + "/"));
    EXPECT_FALSE(ExisteArchivo(dir.filePath("nada")));
    EXPECT_FALSE(ExisteArchivo(""));
}

TEST(EsNumeroIdentificacion, NumberOrNumberDashCheckDigit) {
    struct Caso { const char* texto; bool si; };
    // One dash at most, with digits on both sides of it: "900123-" lacks the check digit, "-5"
    // lacks the number and "1-2-3" has a dash too many.
    for (const Caso& c : {Caso{"900123456", true}, Caso{"900123456-7", true}, Caso{"1-2-3", false}, Caso{"900123-", false},
                          Caso{"ABC", false}, Caso{"", false}, Caso{"-5", false}})
        EXPECT_EQ(EsNumeroIdentificacion(c.texto), c.si) << c.texto;
}

TEST(LeerConfiguracionRegional, TheProgramFormatsItsOwnTimes) {
    EXPECT_EQ(LeerConfiguracionRegional("HKEY_CURRENT_USER", "sTimeFormat"), "HH:mm:ss");
}

TEST(NombresMeses, TwelveNamesAndAnEmptyEntry) {
    // Month n is at index n - 1. The list has 13 entries, so a loop over its size also visits the
    // empty one at the end.
    const QStringList m = NombresMeses();
    ASSERT_EQ(m.size(), 13);
    EXPECT_EQ(m[0], "Enero");
    EXPECT_EQ(m[8], "Septiembre");
    EXPECT_EQ(m[12], "");
}

// Both helpers escape %, _ and the backslash with a backslash, which works only when the query
// declares it with ESCAPE '\'. The rows come in pairs that a raw wildcard would confuse.
TEST_F(PruebaConBase, TypedTextInALikePatternMatchesOnlyItself) {
    CrearTablaPrueba(db(), "TEXTOS", {{"T", plataforma::TipoColumna::Texto}});
    for (const char* t : {"50% dcto", "500 dcto", "a_b", "axb", "c:\\x", "c:x", "O'Neil", "ron viejo"})
        db().Ejecutar("INSERT INTO TEXTOS (T) VALUES (?)", QString::fromUtf8(t));
    // The pattern is bound as a parameter, so the quote in 'n needs no treatment of its own.
    const auto buscar = [&](const QString& patron) {
        QStringList l;
        auto rs = db().Query("SELECT T FROM TEXTOS WHERE T LIKE ? ESCAPE '\\' ORDER BY T", patron);
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("T");
        return l;
    };
    struct Caso { const char* texto; QStringList contiene; QStringList comienza; };
    const std::vector<Caso> casos = {
        {"0%", {"50% dcto"}, {}},
        {"a_", {"a_b"}, {"a_b"}},
        {"c:\\", {"c:\\x"}, {"c:\\x"}},
        {"'n", {"O'Neil"}, {}},
        {"RON", {"ron viejo"}, {"ron viejo"}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(buscar(ModuleUtilidades::PatronContiene(c.texto)), c.contiene) << c.texto;
        EXPECT_EQ(buscar(ModuleUtilidades::PatronComienza(c.texto)), c.comienza) << c.texto;
    }
}

TEST_F(PruebaConBase, PictureBytesRoundTripExactlyThroughAColumn) {
    // Random values over the whole byte range, zeros included, reveal any step that treats the
    // bytes as text or stops at a zero.
    QByteArray bytes(40000, '\0');
    for (auto& b : bytes) b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    SinMediosPago(db());
    // The query is wanted for its columns, not for rows: AddNew starts the new record on them and
    // Update writes it.
    auto rs = db().Query("SELECT * FROM XX0100 WHERE ID < 0");
    rs.AddNew();
    rs.Asignar("NOMBRE", "Medios de Pago Efectivo");
    GuardarBytesImagenCampo(rs, "Imagen", bytes);
    rs.Update();
    // A new query reads the column back, so the comparison is with what the database stored and
    // not with what the recordset still holds.
    EXPECT_EQ(db().Query("SELECT Imagen FROM XX0100 WHERE NOMBRE = ?", "Medios de Pago Efectivo").Binario("Imagen"), bytes);
}

TEST_F(PruebaConBase, PictureSavedAndReadBack) {
    QImage img(16, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    auto rs = db().Query("SELECT * FROM XX0100 WHERE ID < 0");
    rs.AddNew();
    rs.Asignar("NOMBRE", "Logo");
    GuardarImagenCampo(rs, "Imagen", img);
    rs.Update();
    QImage leida;
    EXPECT_TRUE(LeerImagenCampo(db().Query("SELECT Imagen FROM XX0100 WHERE NOMBRE = 'Logo'").Campo("Imagen"), leida));
    EXPECT_EQ(leida.size(), QSize(16, 8));
    // The output starts as a valid picture, so a failed read that cleared or replaced it would be
    // noticed.
    QImage intacta = img;
    EXPECT_FALSE(LeerImagenCampo(QByteArray("no es una imagen"), intacta));
    EXPECT_EQ(intacta, img);  // left as it was
}

TEST_F(PruebaConBase, ComboOfMonthsSelectsTheWorkingMonth) {
    Estado().FechaSistema = QDate(2024, 3, 5);
    QComboBox combo;
    CargarComboMeses(&combo);
    // The empty thirteenth entry of NombresMeses does not reach the combo.
    EXPECT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.currentText(), "Marzo");
}

// A file goes to the queue the settings name for invoices ("lp -d <queue>"); with none set,
// or one that is not installed, to the system's default queue.
TEST_F(PruebaConBase, PrintedFileGoesToTheInvoiceQueue) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString argumentos = bin.filePath(QStringLiteral("argumentos"));
    QFile lp(bin.filePath(QStringLiteral("lp")));
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    lp.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(argumentos).toUtf8());
    lp.close();
    lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString archivo = bin.filePath(QStringLiteral("libro.pdf"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
    f.close();
    const QByteArray ruta = qgetenv("PATH");
    // The folder goes in front of the old PATH, so the name lp resolves to the script while other
    // programs can still be found.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + ruta);
    plataforma::InstalarEscritorio(nullptr);
    plataforma::InstalarDirectorioImpresoras([] { return QStringList{QStringLiteral("Caja"), QStringLiteral("Cocina")}; },
                                             QStringLiteral("Caja"));
    const QString previa = SegundaConfiguracion().ImprimirFacturaEn;
    struct Caso {
        QString cola;
        QStringList esperado;
    };
    // "Bar" is not among the installed queues, so no -d is passed, the same as with no queue set.
    // The -- ends the options, so a file name that starts with a dash is not taken for one.
    for (const Caso& c : {Caso{QStringLiteral("Cocina"), {QStringLiteral("-d"), QStringLiteral("Cocina"), QStringLiteral("--"), archivo}},
                          Caso{QString(), {QStringLiteral("--"), archivo}},
                          Caso{QStringLiteral("Bar"), {QStringLiteral("--"), archivo}}}) {
        SegundaConfiguracion().ImprimirFacturaEn = c.cola;
        // The previous record is removed first. If a call did not run lp, opening the file below
        // fails instead of reading the arguments of the case before.
        QFile::remove(argumentos);
        EXPECT_TRUE(ModuleUtilidades::ImprimirArchivo(archivo)) << c.cola.toStdString();
        QFile leido(argumentos);
        // Reading straight after the call relies on ImprimirArchivo returning only once lp has
        // finished.
        ASSERT_TRUE(leido.open(QIODevice::ReadOnly)) << c.cola.toStdString();
        EXPECT_EQ(QString::fromUtf8(leido.readAll()).split(u'\n', Qt::SkipEmptyParts), c.esperado) << c.cola.toStdString();
    }
    // The settings, the printer directory and PATH belong to the whole process, so all three are
    // put back for the tests that follow.
    SegundaConfiguracion().ImprimirFacturaEn = previa;
    plataforma::InstalarDirectorioImpresoras({});
    qputenv("PATH", ruta);
}

// An editable combo and a spin box each hold a QLineEdit as a child, so a plain search for line
// edits would find those too. Emptying them would lose the combo's text and the number's value.
TEST(LimpiarTextos, EmptiesPlainLineEditsButNotTheEditorsInsideOtherControls) {
    QWidget form;
    auto* a = new QLineEdit("uno", &form);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->setEditText("dos");
    auto* numero = new QSpinBox(&form);
    numero->setValue(7);
    LimpiarTextos(&form);
    EXPECT_EQ(a->text(), "");
    EXPECT_EQ(combo->currentText(), "dos");
    EXPECT_EQ(numero->value(), 7);
}

} // namespace
