// The price list as a workbook: exported, edited with an independent spreadsheet library
// (python3-openpyxl) and imported back; a sheet with bad rows is reported row by row with
// nothing written, and its good rows, when the user asks, are written all or none. Also the
// buttons of the product editor and its pictures at the stations' screen sizes.
#include "../catalog/PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Productos.h"
#include "controls/BtnGeneral.h"
#include "products/ListaPrecios.h"
#include "products/pantallas/DialogAdProducto.h"
#include "products/pantallas/DialogRevisionLista.h"
#include "base/ConfiguracionSegunda.h"
#include "base/InteraccionUsuario.h"

#include <QDir>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <algorithm>
#include <tuple>

namespace {

// Runs a python3-openpyxl script on a workbook: `libro` is the path, the script's own lines follow.
void Openpyxl(const QString& libro, const QString& script) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, openpyxl\nruta = sys.argv[1]\n") + script, libro});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// A sheet as the export lays it out (titles in row 7, products from row 8), written by openpyxl.
// Each row is a python list literal.
QString Hoja(const QStringList& filas) {
    QString s = QStringLiteral("wb = openpyxl.Workbook()\nws = wb.active\n"
                               "ws.append(['Lista de prueba'])\n"
                               "for _ in range(5): ws.append([])\n"
                               "ws.append(['CodigoAB', 'Nombre Producto', 'Precio', 'Categoria', 'Negocio', 'Domingo', 'Lunes', "
                               "'Martes', 'Miercoles', 'Jueves', 'Viernes', 'Sabado', 'Especial1', 'Especial2', 'Impuesto'])\n");
    for (const QString& f : filas) s += QStringLiteral("ws.append(") + f + QStringLiteral(")\n");
    return s + QStringLiteral("wb.save(ruta)\n");
}

class ListaPreciosTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        for (auto [clave, nombre, vr] : {std::tuple{"Impuesto0", "Ninguno", "0"}, {"Impuesto1", "IVA 19", "19"},
                                         {"Impuesto2", "Excento", "0"}, {"Impuesto3", "Al Consumo", "0"}})
            db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"), QString::fromLatin1(clave),
                          QString::fromLatin1(nombre), QString::fromLatin1(vr));
        Estado().Regimen = QStringLiteral("Comun");
        Estado().NombreEstablecimiento = QStringLiteral("Casa de Prueba");
        SesionConDerechos({"Registrar Producto", "Modificar Producto", "Eliminar Producto"});
        // Three products under the category 1111: taxed at 19 % (the lookup gives the tax in the
        // price as its rate, 0 is stored), untaxed, and at a typed rate of 8.
        Producto(11110001, "HAMBURGUESA SENCILLA", 12000, 1, 0, {12000, 12000, 10000, 12000, 12000, 14000, 14000, 15000, 15000});
        Producto(11110002, "HAMBURGUESA DOBLE", 18000, 2, 0, {18000, 18000, 16000, 18000, 18000, 20000, 20000, 0, 0});
        Producto(11110003, "HAMBURGUESA POLLO", 15000, 3, 8, {15000, 15000, 13500, 15000, 15000, 15000, 15000, 0, 0});
        QDir(dir_.path()).mkpath(QStringLiteral("libros"));
    }
    void Producto(qint64 codigo, const char* nombre, double precio, int impx, double impvr, std::array<double, 9> dias) {
        RegProducto p;
        p.CodigoAB = codigo;
        p.CodigoClasificacion = 1111;
        p.NombreProducto = QString::fromLatin1(nombre);
        p.PrecioUnidad = Moneda::DesdeDouble(precio);
        p.Categoria = QStringLiteral("HAMBURGUESAS");
        p.Negocio = QStringLiteral("COCINA");
        p.ImpX = impx;
        p.ImpVr = Moneda::DesdeDouble(impvr);
        for (size_t i = 0; i < 9; ++i) p.Precios[i] = Moneda::DesdeDouble(dias[i]);
        ASSERT_EQ(DAO_Productos(db()).NuevoProducto(p, {}), codigo);
    }
    QString Libro(const char* nombre) { return dir_.filePath(QStringLiteral("libros/") + QString::fromLatin1(nombre)); }
    // The stored row, every column the list touches, as one text.
    QString Fila(qint64 codigo) {
        auto rs = db().Query(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = ?"), QString::number(codigo));
        if (rs.Eof()) return {};
        QStringList l;
        for (const char* c : {"NombreProducto", "Categoria", "Negocio", "ImpX"}) l << rs.Texto(QString::fromLatin1(c));
        for (const char* c : {"PrecioUnidad", "ImpVr", "Precio1", "Precio2", "Precio3", "Precio4", "Precio5", "Precio6", "Precio7",
                              "Precio8", "Precio9"})
            l << QString::number(Moneda::DesdeVariant(rs.Campo(QString::fromLatin1(c))).aDouble(), 'g', 15);
        return l.join(u'|');
    }
    std::vector<QString> Filas() { return {Fila(11110001), Fila(11110002), Fila(11110003)}; }
    int Productos() { return static_cast<int>(db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM PRODUCTOS")).Entero(QStringLiteral("N"))); }
    void Pulsar(QWidget& w, const char* boton) {
        auto* b = w.findChild<BtnGeneral*>(QString::fromLatin1(boton));
        ASSERT_NE(b, nullptr) << boton;
        b->findChild<QAbstractButton*>()->click();
        QApplication::processEvents();
    }
};

TEST_F(ListaPreciosTest, AnEditedExportReadsBackIntoTheProducts) {
    // With decimals in the invoices a price keeps its cents (the whole-peso rule is another test's).
    SegundaConfiguracion().FacturacionDecimales = true;
    const QString ruta = Libro("lista.xlsx");
    ASSERT_TRUE(ListaPrecios(db()).Exportar(ruta));
    const std::vector<QString> antes = Filas();
    // Edited by hand: a new unit price, a Tuesday price with cents and a Monday price with six
    // decimals; a name cell emptied and a
    // Friday price typed as text with a point; a new product at the end; the third row as it was.
    Openpyxl(ruta, QStringLiteral(
                       "wb = openpyxl.load_workbook(ruta)\nws = wb.worksheets[0]\n"
                       "titulos = [c.value for c in ws[7]]\n"
                       "assert titulos == ['CodigoAB', 'Nombre Producto', 'Precio', 'Categoria', 'Negocio', 'Domingo', 'Lunes', "
                       "'Martes', 'Miercoles', 'Jueves', 'Viernes', 'Sabado', 'Especial1', 'Especial2', 'Impuesto'], titulos\n"
                       "col = {t: i + 1 for i, t in enumerate(titulos)}\n"
                       "filas = {ws.cell(r, 1).value: r for r in range(8, ws.max_row + 1)}\n"
                       "assert set(filas) == {11110001, 11110002, 11110003}, filas\n"
                       "assert ws.cell(filas[11110001], col['Precio']).value == 12000\n"
                       "assert ws.cell(filas[11110003], col['Impuesto']).value == 'Al Consumo'\n"
                       "ws.cell(filas[11110001], col['Precio']).value = 13000\n"
                       "ws.cell(filas[11110001], col['Martes']).value = 11500.5\n"
                       "ws.cell(filas[11110001], col['Lunes']).value = 12345.678901\n"
                       "ws.cell(filas[11110002], col['Nombre Producto']).value = None\n"
                       "ws.cell(filas[11110002], col['Viernes']).value = '8.5'\n"
                       "r = ws.max_row + 1\n"
                       "for t, v in [('CodigoAB', 11110009), ('Nombre Producto', 'LIMONADA'), ('Precio', 4500), "
                       "('Categoria', 'HAMBURGUESAS'), ('Negocio', 'COCINA'), ('Impuesto', 'excento')]: ws.cell(r, col[t]).value = v\n"
                       "wb.save(ruta)\n"));

    ListaPrecios lista(db());
    const ListaPrecios::Revision revision = lista.Revisar(ruta);
    ASSERT_TRUE(revision.leido);
    EXPECT_EQ(ListaPrecios::TextoRechazos(revision).join(u'\n').toStdString(), "");
    ASSERT_EQ(revision.buenas.size(), 4u);
    const ListaPrecios::Resultado r = lista.Escribir(revision);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(r.creados, 1);
    EXPECT_EQ(r.cambiados, 2) << "the third row, as it was, is no change";

    // Only what was edited changed; the stored tax rate 0 was not replaced by the tax the price
    // contains, the emptied name kept the stored one, and a price with more decimals than an
    // amount keeps was rounded to four.
    EXPECT_EQ(Fila(11110001), "HAMBURGUESA SENCILLA|HAMBURGUESAS|COCINA|1|13000|0|12000|12345.6789|11500.5|12000|12000|14000|14000|15000|15000");
    EXPECT_EQ(Fila(11110002), "HAMBURGUESA DOBLE|HAMBURGUESAS|COCINA|2|18000|0|18000|18000|16000|18000|18000|8.5|20000|0|0");
    EXPECT_EQ(Fila(11110003), antes[2]);
    EXPECT_EQ(Fila(11110009), "LIMONADA|HAMBURGUESAS|COCINA|2|4500|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(DAO_Inventar(db()).getInsumo(QStringLiteral("11110009"), false).Nombre, QStringLiteral("LIMONADA"));

    // The same workbook exported and imported without changes rewrites every product as it was.
    const QString otra = Libro("otra.xlsx");
    const std::vector<QString> despues{Fila(11110001), Fila(11110002), Fila(11110003), Fila(11110009)};
    ASSERT_TRUE(ListaPrecios(db()).Exportar(otra));
    const auto sinCambios = lista.Revisar(otra);
    ASSERT_TRUE(sinCambios.rechazos.empty());
    const ListaPrecios::Resultado igual = lista.Escribir(sinCambios);
    ASSERT_TRUE(igual.hecho);
    EXPECT_EQ(igual.creados, 0);
    EXPECT_EQ(igual.cambiados, 0);
    EXPECT_EQ((std::vector<QString>{Fila(11110001), Fila(11110002), Fila(11110003), Fila(11110009)}), despues);
    EXPECT_EQ(Productos(), 4);
}

TEST_F(ListaPreciosTest, BadRowsAreReportedOneByOneAndNothingIsWritten) {
    const QString ruta = Libro("malo.xlsx");
    Openpyxl(ruta, Hoja({
                       "[11110001, 'HAMBURGUESA SENCILLA', 20000]",                    // 8 good
                       "[11110002, 'HAMBURGUESA DOBLE', 'doce mil']",                  // 9
                       "[11110009, 'LIMONADA', 4500, None, None, None, None, None, None, None, None, None, None, None, 'IVA 50']",  // 10
                       "[11110010, None, 3000]",                                       // 11
                       "['ABC', 'TE', 3000]",                                          // 12
                       "[11110011, 'AGUA', 3000, 'HAMBURGUESAS', 'COCINA']",           // 13 good
                       "[11110001, 'OTRA', 1000]",                                     // 14
                       "[111, 'CORTO', 1000]",                                         // 15
                       "[11110003, 'HAMBURGUESA POLLO', 15000, None, None, -5]",       // 16
                       "[11110012, 'SIN PRECIO']",                                     // 17
                   }));
    const std::vector<QString> antes = Filas();
    ListaPrecios lista(db());
    const ListaPrecios::Revision revision = lista.Revisar(ruta);
    ASSERT_TRUE(revision.leido);
    EXPECT_EQ(revision.filas, 10);
    struct Esperado {
        int fila;
        const char* columna;
        const char* motivo;
    };
    const Esperado esperados[] = {
        {9, "Precio", "\"doce mil\" no es un valor"},
        {10, "Impuesto", "el impuesto \"IVA 50\" no existe"},
        {11, "Nombre Producto", "el nombre está vacío"},
        {12, "CodigoAB", "el código \"ABC\" no es un número"},
        {14, "CodigoAB", "el código 11110001 ya está en la fila 8"},
        {15, "CodigoAB", "el código nuevo 111 es más corto que la clasificación (4 dígitos)"},
        {16, "Domingo", "el valor -5 es negativo"},
        {17, "Precio", "falta el precio"},
    };
    ASSERT_EQ(revision.rechazos.size(), std::size(esperados)) << ListaPrecios::TextoRechazos(revision).join(u'\n').toStdString();
    for (size_t i = 0; i < std::size(esperados); ++i) {
        SCOPED_TRACE(esperados[i].fila);
        EXPECT_EQ(revision.rechazos[i].fila, esperados[i].fila);
        EXPECT_EQ(revision.rechazos[i].columna, QString::fromUtf8(esperados[i].columna));
        EXPECT_EQ(revision.rechazos[i].motivo, QString::fromUtf8(esperados[i].motivo));
    }
    ASSERT_EQ(revision.buenas.size(), 2u);
    EXPECT_EQ(revision.buenas[0].fila, 8);
    EXPECT_EQ(revision.buenas[1].fila, 13);
    // The review alone wrote nothing.
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(Productos(), 3);

    // Asked to, the good rows are written: the first row's price and the new product, nothing else.
    const ListaPrecios::Resultado r = lista.Escribir(revision);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(r.creados, 1);
    EXPECT_EQ(r.cambiados, 1);
    EXPECT_EQ(DAO_Productos(db()).getProducto(11110001).PrecioUnidad, Moneda(20000));
    EXPECT_EQ(Fila(11110011), "AGUA|HAMBURGUESAS|COCINA|1|3000|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(Fila(11110002), antes[1]);
    EXPECT_EQ(Fila(11110003), antes[2]);
    EXPECT_EQ(Productos(), 4);
}

// What the products table cannot keep as read is refused in the review with its row and
// column: amounts beyond "Valor Maximo" (said to be too large), names with control characters
// or longer than the column, and categories or areas the catalogue does not have.
TEST_F(ListaPreciosTest, ValuesAndTextsTheCatalogueCannotKeepAreRefusedWithRowAndColumn) {
    const QString ruta = Libro("limites.xlsx");
    Openpyxl(ruta, Hoja({
                       "[11110001, 'HAMBURGUESA SENCILLA', 900000000000000]",                 // 8
                       "[11110002, 'HAMBURGUESA DOBLE', 18000, None, None, 1e300]",           // 9
                       "[11110020, 'TE_x0000_FRIO', 3000, 'HAMBURGUESAS', 'COCINA']",          // 10
                       "[11110021, 'TE_x0007_', 3000, 'HAMBURGUESAS', 'COCINA']",              // 11
                       "[11110022, 'T' * 100000, 3000, 'HAMBURGUESAS', 'COCINA']",            // 12
                       "[11110023, 'JUGO', 3000, 'NO EXISTE', 'COCINA']",                     // 13
                       "[11110024, 'JUGO', 3000, 'HAMBURGUESAS', 'LUNA']",                    // 14
                       "[11110025, 'JUGO', 3000, 'HAMBURGUESAS', 'COCINA']",                  // 15 good
                   }));
    ListaPrecios lista(db());
    const ListaPrecios::Revision revision = lista.Revisar(ruta);
    ASSERT_TRUE(revision.leido);
    struct Esperado { int fila; const char* columna; const char* motivo; };
    const Esperado esperados[] = {
        {8, "Precio", "el valor 900000000000000 es demasiado grande (máximo $ 99.999.999.999)"},
        {9, "Domingo", "el valor 1e+300 es demasiado grande (máximo $ 99.999.999.999)"},
        {10, "Nombre Producto", "el nombre tiene caracteres de control"},
        {11, "Nombre Producto", "el nombre tiene caracteres de control"},
        {12, "Nombre Producto", "el nombre pasa de 50 caracteres"},
        {13, "Categoria", "la categoría \"NO EXISTE\" no existe"},
        {14, "Negocio", "el área \"LUNA\" no existe"},
    };
    ASSERT_EQ(revision.rechazos.size(), std::size(esperados)) << ListaPrecios::TextoRechazos(revision).join(u'\n').toStdString();
    for (size_t i = 0; i < std::size(esperados); ++i) {
        SCOPED_TRACE(esperados[i].fila);
        EXPECT_EQ(revision.rechazos[i].fila, esperados[i].fila);
        EXPECT_EQ(revision.rechazos[i].columna, QString::fromUtf8(esperados[i].columna));
        EXPECT_EQ(revision.rechazos[i].motivo.left(80), QString::fromUtf8(esperados[i].motivo).left(80));
    }
    ASSERT_EQ(revision.buenas.size(), 1u);
    EXPECT_EQ(revision.buenas[0].fila, 15);
}

TEST_F(ListaPreciosTest, ASheetWithoutRowsOrWithoutTheCodeColumnWritesNothing) {
    ListaPrecios lista(db());
    const QString vacia = Libro("vacia.xlsx");
    Openpyxl(vacia, Hoja({}));
    const auto sinFilas = lista.Revisar(vacia);
    EXPECT_TRUE(sinFilas.Vacia());
    EXPECT_TRUE(sinFilas.buenas.empty());
    EXPECT_TRUE(sinFilas.rechazos.empty());

    const QString sinCodigo = Libro("sincodigo.xlsx");
    Openpyxl(sinCodigo, QStringLiteral("wb = openpyxl.Workbook()\nws = wb.active\n"
                                       "for _ in range(6): ws.append(['x'])\n"
                                       "ws.append(['Codigo', 'Nombre Producto', 'Precio'])\n"
                                       "ws.append([11110001, 'HAMBURGUESA SENCILLA', 1])\nwb.save(ruta)\n"));
    const auto revision = lista.Revisar(sinCodigo);
    ASSERT_EQ(revision.rechazos.size(), 1u);
    EXPECT_EQ(revision.rechazos[0].fila, 7);
    EXPECT_EQ(revision.rechazos[0].columna, "CodigoAB");
    EXPECT_TRUE(revision.buenas.empty());

    // The editor says so and changes nothing.
    const std::vector<QString> antes = Filas();
    DialogAdProducto e;
    e.dialogos.ArchivoLibro = [&vacia](bool) { return vacia; };
    e.ImportarExcel();
    EXPECT_EQ(respondedor().Textos().last(), "El libro no tiene filas de productos para importar");
    EXPECT_EQ(Filas(), antes);
}

TEST_F(ListaPreciosTest, UnderTheSimplifiedRegimeTheTaxColumnIsNotRead) {
    Estado().Regimen = QStringLiteral("Simplificado");
    const QString ruta = Libro("simplificado.xlsx");
    Openpyxl(ruta, Hoja({"[11110011, 'AGUA', 3000, None, None, None, None, None, None, None, None, None, None, None, 'IVA 50']",
                         "[11110001, 'HAMBURGUESA SENCILLA', 12500, None, None, None, None, None, None, None, None, None, None, None, "
                         "'Excento']"}));
    ListaPrecios lista(db());
    const auto revision = lista.Revisar(ruta);
    EXPECT_TRUE(revision.rechazos.empty()) << ListaPrecios::TextoRechazos(revision).join(u'\n').toStdString();
    ASSERT_TRUE(lista.Escribir(revision).hecho);
    EXPECT_EQ(Fila(11110011).toStdString(), "AGUA||COCINA|0|3000|0|0|0|0|0|0|0|0|0|0");
    // Empty category and area cells are taken as they are, unlike empty price cells.
    EXPECT_TRUE(Fila(11110001).startsWith("HAMBURGUESA SENCILLA|||1|12500|")) << Fila(11110001).toStdString();
}

// A shop moving its list to a new database: no product yet, only the classification and the
// ticket printers' areas a new database starts with. The sheet is saved as a spreadsheet
// program saves it (shared strings, an inline string, a formula with its value kept, a blank
// line, fractions of a peso, names typed in other cases): every row after the blank one is read,
// prices keep whole pesos and names their stored spelling.
TEST_F(ListaPreciosTest, AListSavedByASpreadsheetImportsIntoANewDatabase) {
    db().Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS"));
    // The ticket printers' areas a new database starts with.
    for (const char* area : {"IMPRIME COCINA", "IMPRIME BAR"})
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, '', '')"), QString::fromLatin1(area));
    SegundaConfiguracion().FacturacionDecimales = false;
    const QString ruta = Libro("sucursal.xlsx");
    Openpyxl(ruta, Hoja({
                       "[20210001, 'Cerveza Rubia', 4500, 'cervezas', 'bar']",                          // 8
                       "[]",                                                                            // 9
                       "[20210002, 'Cerveza Negra', '=1037.45*1.19', 'CERVEZAS ', 'Bar', 1500.4]",     // 10
                       "[20110001, 'Limonada', 3200.5, ' gaseosas  y jugos', 'cocina']",                // 11
                   }) +
                       QStringLiteral(
                           "import zipfile, re\n"
                           "z = zipfile.ZipFile(ruta)\n"
                           "partes = {n: z.read(n) for n in z.namelist()}\n"
                           "z.close()\n"
                           "h = partes['xl/worksheets/sheet1.xml'].decode()\n"
                           "h, n = re.subn(r'(<c r=\"C10\"[^>]*><f>[^<]*</f>)(<v\\s*/>|<v></v>)?', r'\\1<v>1234.5655</v>', h)\n"
                           "assert n == 1, h\n"
                           // Texts go to the shared strings, as a spreadsheet program keeps them, but for B11.
                           "sst = []\n"
                           "def compartida(m):\n"
                           "    if m.group(1) == 'B11': return m.group(0)\n"
                           "    sst.append(m.group(3))\n"
                           "    return '<c r=\"%s\"%s t=\"s\"><v>%d</v></c>' % (m.group(1), m.group(2), len(sst) - 1)\n"
                           "h = re.sub(r'<c r=\"([A-Z]+[0-9]+)\"([^>]*?) t=\"inlineStr\"><is><t[^>]*>([^<]*)</t></is></c>', compartida, h)\n"
                           "assert '<c r=\"B11\" t=\"inlineStr\">' in h, h\n"
                           "partes['xl/worksheets/sheet1.xml'] = h.encode()\n"
                           "partes['xl/sharedStrings.xml'] = ('<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">' + "
                           "''.join('<si><t xml:space=\"preserve\">%s</t></si>' % t for t in sst) + '</sst>').encode()\n"
                           "tipos = partes['[Content_Types].xml'].decode()\n"
                           "if 'sharedStrings' not in tipos: tipos = tipos.replace('</Types>', '<Override PartName=\"/xl/sharedStrings.xml\" "
                           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>')\n"
                           "partes['[Content_Types].xml'] = tipos.encode()\n"
                           "rels = partes['xl/_rels/workbook.xml.rels'].decode()\n"
                           "if 'sharedStrings' not in rels: rels = rels.replace('</Relationships>', '<Relationship Id=\"rIdSst\" "
                           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                           "Target=\"sharedStrings.xml\"/></Relationships>')\n"
                           "partes['xl/_rels/workbook.xml.rels'] = rels.encode()\n"
                           "with zipfile.ZipFile(ruta, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                           "    for k, v in partes.items(): z.writestr(k, v)\n"));

    ListaPrecios lista(db());
    const ListaPrecios::Revision revision = lista.Revisar(ruta);
    ASSERT_TRUE(revision.leido);
    EXPECT_TRUE(revision.rechazos.empty()) << ListaPrecios::TextoRechazos(revision).join(u'\n').toStdString();
    EXPECT_EQ(revision.filas, 3);
    EXPECT_EQ(revision.enBlanco, std::vector<int>{9});
    EXPECT_TRUE(ListaPrecios::TextoEnBlanco(revision).contains(QStringLiteral("fila 9"))) << ListaPrecios::TextoEnBlanco(revision).toStdString();
    ASSERT_TRUE(lista.Escribir(revision).hecho);

    struct Esperado {
        qint64 codigo;
        const char* nombre;
        const char* categoria;
        const char* area;
        int precio, domingo;
    };
    // The classification spells its category "Cervezas"; a product stores it as the editor
    // does, and the second row finds the first row's spelling.
    const Esperado esperados[] = {
        {20210001, "Cerveza Rubia", "CERVEZAS", "BAR", 4500, 0},
        {20210002, "Cerveza Negra", "CERVEZAS", "BAR", 1235, 1500},
        {20110001, "Limonada", "GASEOSAS Y JUGOS", "COCINA", 3201, 0},
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.codigo);
        const RegProducto p = DAO_Productos(db()).getProducto(e.codigo);
        EXPECT_EQ(p.NombreProducto, QString::fromUtf8(e.nombre));
        EXPECT_EQ(p.Categoria, QString::fromUtf8(e.categoria));
        EXPECT_EQ(p.Negocio, QString::fromUtf8(e.area));
        EXPECT_EQ(p.PrecioUnidad, Moneda(e.precio));
        EXPECT_EQ(p.Precios[0], Moneda(e.domingo));
    }
    EXPECT_EQ(DAO_Productos(db()).getCategorias({}), (QStringList{QStringLiteral("CERVEZAS"), QStringLiteral("GASEOSAS Y JUGOS")}));
}

// Prices keep the whole-peso rule of the editor's price box: with "Decimales en la facturacion"
// off a fraction is rounded to whole pesos, a half up; with it on it is kept; a price the rule
// makes 0 is no price, for a stored product as for a new one. Names typed in another case or
// with other blanks are stored with the catalogue's spelling.
TEST_F(ListaPreciosTest, PricesKeepTheWholePesoRuleAndNamesTheirStoredSpelling) {
    struct Caso {
        bool decimales;
        const char* precio;
        double guardado;  // -1: refused
    };
    const Caso casos[] = {
        {false, "1234.567", 1235}, {false, "1234.5", 1235}, {false, "1234.4999", 1234}, {false, "0.4", -1},
        {true, "1234.567", 1234.567}, {true, "0.4", 0.4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.precio) + (c.decimales ? " con decimales" : " sin decimales"));
        SegundaConfiguracion().FacturacionDecimales = c.decimales;
        const QString ruta = Libro("fraccion.xlsx");
        Openpyxl(ruta, Hoja({QStringLiteral("[11110001, None, %1, 'hamburguesas', ' Cocina ', %1]").arg(QString::fromLatin1(c.precio))}));
        const ListaPrecios::Revision revision = ListaPrecios(db()).Revisar(ruta);
        ASSERT_TRUE(revision.leido);
        if (c.guardado < 0) {
            ASSERT_EQ(revision.rechazos.size(), 1u);
            EXPECT_EQ(revision.rechazos[0].columna, QStringLiteral("Precio"));
            EXPECT_EQ(revision.rechazos[0].motivo, QStringLiteral("el precio debe ser mayor que cero"));
            continue;
        }
        ASSERT_EQ(revision.buenas.size(), 1u) << ListaPrecios::TextoRechazos(revision).join(u'\n').toStdString();
        const RegProducto& p = revision.buenas[0].registro;
        EXPECT_EQ(p.PrecioUnidad, Moneda::DesdeDouble(c.guardado));
        EXPECT_EQ(p.Precios[0], Moneda::DesdeDouble(c.guardado));
        EXPECT_EQ(p.Categoria, QStringLiteral("HAMBURGUESAS"));
        EXPECT_EQ(p.Negocio, QStringLiteral("COCINA"));
    }
}

TEST_F(ListaPreciosTest, TheGoodRowsAreWrittenInOneTransaction) {
    const QString ruta = Libro("parcial.xlsx");
    Openpyxl(ruta, Hoja({"[11110001, 'HAMBURGUESA SENCILLA', 20000]", "[11110002, 'HAMBURGUESA DOBLE', 21000]",
                         "[11110011, 'AGUA', 3000]", "[11110003, 'HAMBURGUESA POLLO', 22000]"}));
    const std::vector<QString> antes = Filas();
    ListaPrecios lista(db());
    const ListaPrecios::Revision revision = lista.Revisar(ruta);
    ASSERT_EQ(revision.buenas.size(), 4u);
    // The database refuses the third row after two products were already changed.
    RechazarEscrituras(QStringLiteral("PRODUCTOS"), QStringLiteral("INSERT"));
    bool hecho = true;
    try {
        hecho = lista.Escribir(revision).hecho;
    } catch (...) {
        hecho = false;
    }
    EXPECT_FALSE(hecho);
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(Productos(), 3);
    EXPECT_TRUE(DAO_Inventar(db()).getInsumo(QStringLiteral("11110011"), false).Nombre.isEmpty());
}

TEST_F(ListaPreciosTest, TheEditorExportsAndImportsWithItsButtons) {
    DialogAdProducto e;
    QString archivo = Libro("editor.xlsx");
    QStringList abiertos;
    std::vector<int> revisiones;
    bool grabarCorrectas = false;
    e.dialogos.ArchivoLibro = [&archivo](bool) { return archivo; };
    bool abre = true;
    e.dialogos.AbrirLibro = [&abiertos, &abre](const QString& r) {
        abiertos << r;
        return abre;
    };
    e.dialogos.RevisionLista = [&](const ListaPrecios::Revision& r) {
        revisiones.push_back(static_cast<int>(r.rechazos.size()));
        return grabarCorrectas;
    };
    e.show();
    QApplication::processEvents();

    // The message of the end is shown with no progress bar left over the editor.
    struct BarraAlAvisar : RespondedorGuion {
        QWidget* barra = nullptr;
        std::vector<bool> visible;
        RespuestaMensaje mensaje(const QString& t, const QString& ti, IconoMensaje i, BotonesMensaje b) override {
            visible.push_back(barra->isVisible());
            return RespondedorGuion::mensaje(t, ti, i, b);
        }
    };
    auto avisos = std::make_shared<BarraAlAvisar>();
    avisos->barra = e.findChild<QWidget*>(QStringLiteral("pgbAbreExcel"));
    InstalarInteraccion(avisos);
    Pulsar(e, "BtnAExcel");
    ASSERT_TRUE(QFile::exists(archivo));
    EXPECT_EQ(abiertos, QStringList{archivo});
    EXPECT_EQ(avisos->Textos(), QStringList{QStringLiteral("Datos totalmente exportados")});
    EXPECT_EQ(avisos->visible, std::vector<bool>{false});
    EXPECT_FALSE(e.findChild<QWidget*>(QStringLiteral("pgbAbreExcel"))->isVisible());
    // A workbook no program opens is told, with where it was saved.
    abre = false;
    Pulsar(e, "BtnAExcel");
    EXPECT_TRUE(avisos->Textos().last().startsWith(QStringLiteral("No se pudo abrir el libro")));
    EXPECT_TRUE(avisos->Textos().last().contains(QDir::toNativeSeparators(archivo)));
    InstalarInteraccion(std::shared_ptr<InteraccionUsuario>(&respondedor(), [](InteraccionUsuario*) {}));

    // A sheet with one bad row: the report is shown and, declined, nothing is written.
    archivo = Libro("editor-malo.xlsx");
    Openpyxl(archivo, Hoja({"[11110001, 'HAMBURGUESA SENCILLA', 20000]", "[11110002, 'HAMBURGUESA DOBLE', 'x']"}));
    const std::vector<QString> antes = Filas();
    Pulsar(e, "BtnDeExcel");
    EXPECT_EQ(revisiones, std::vector<int>{1});
    EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("No se importó ningún producto"));
    EXPECT_EQ(Filas(), antes);
    // Accepted, the good row is written and the sellable list reloaded.
    grabarCorrectas = true;
    Pulsar(e, "BtnDeExcel");
    EXPECT_EQ(revisiones, (std::vector<int>{1, 1}));
    EXPECT_TRUE(respondedor().Textos().last().startsWith(QStringLiteral("Importacion terminada")));
    EXPECT_EQ(DAO_Productos(db()).getProducto(11110001).PrecioUnidad, Moneda(20000));
    EXPECT_TRUE(std::any_of(ProductosCargados().begin(), ProductosCargados().end(),
                            [](const RegProducto& p) { return p.CodigoAB == 11110001 && p.PrecioUnidad == Moneda(20000); }));
    EXPECT_FALSE(e.findChild<QWidget*>(QStringLiteral("cpxActualizando"))->isVisible());

    // A cancelled file picker only resets the editor.
    archivo.clear();
    const int mensajes = static_cast<int>(respondedor().registros.size());
    Pulsar(e, "BtnDeExcel");
    EXPECT_EQ(static_cast<int>(respondedor().registros.size()), mensajes);
}

TEST_F(ListaPreciosTest, ImportingNeedsTheRightToChangeProducts) {
    SesionConDerechos({"Registrar Producto"});
    DialogAdProducto e;
    bool pedido = false;
    e.dialogos.ArchivoLibro = [&pedido](bool) {
        pedido = true;
        return QString();
    };
    e.ImportarExcel();
    EXPECT_FALSE(pedido);
    ASSERT_FALSE(respondedor().registros.empty());
}

class CapturaListaPrecios : public ListaPreciosTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaListaPrecios, TheEditorAndTheReportAreTouchSized) {
    const QSize tam = GetParam();
    const QString sufijo = QStringLiteral("%1x%2.png").arg(tam.width()).arg(tam.height());
    DialogAdProducto e;
    e.resize(tam);
    e.show();
    e.Elegir({QStringLiteral("11110001"), QStringLiteral("HAMBURGUESA SENCILLA")});
    QApplication::processEvents();
    for (const char* nombre : {"lblProductosVenta", "lblProductoTerminado", "lblProductoProceso", "lblMateriaPrima", "lblCoincidentes"})
        EXPECT_TRUE(e.findChild<QLabel*>(QString::fromLatin1(nombre))->isVisible()) << nombre;
    EXPECT_EQ(ProblemasTactiles(&e).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&e, QStringLiteral("editor-lista-") + sufijo));

    const QString ruta = Libro("captura.xlsx");
    Openpyxl(ruta, Hoja({"[11110001, 'HAMBURGUESA SENCILLA', 20000]", "[11110002, 'HAMBURGUESA DOBLE', 'doce mil']",
                         "[11110010, None, 3000]", "['ABC', 'TE', 3000]"}));
    const auto revision = ListaPrecios(db()).Revisar(ruta);
    DialogRevisionLista d(revision, &e);
    d.resize(std::min(900, tam.width()), std::min(560, tam.height()));
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.findChild<QTableWidget*>(QStringLiteral("tblRechazos"))->rowCount(), 3);
    EXPECT_EQ(ProblemasTactiles(&d).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&d, QStringLiteral("revision-lista-") + sufijo));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaListaPrecios, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
