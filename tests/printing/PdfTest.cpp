// Every document to PDF and to a picture, for a look by eye: the files go to the build folder
// (tests/printing/impresos), never into the sources.
#include "PruebaImpresion.h"

#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "printing/DocumentosPdf.h"
#include "platform/Procesos.h"
#include "fixtures/CapturaPng.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <set>

namespace {

class PdfTest : public PruebaImpresion {};

// True when the picture has ink: some dark pixels on the white page.
bool TieneTinta(const QImage& img) {
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 100) return true;
    return false;
}

// A PDF file as written, its moment of creation (of the system clock) apart.
QByteArray LeerPdfSinFecha(const QString& ruta) {
    QFile f(ruta);
    QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const qsizetype fecha = b.indexOf("/CreationDate (");
    if (fecha >= 0) b.remove(fecha, b.indexOf(')', fecha) - fecha);
    return b;
}

TEST_F(PdfTest, CadaDocumentoEnPdfYEnImagen) {
    dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
        .Producto(QStringLiteral("201"), QStringLiteral("Limonada de coco con hierbabuena"), 6000, QStringLiteral("Bebidas"), QStringLiteral("Bar"))
        .Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 5800, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 16);
    auto& e = Estado();
    e.CobroPropina = QStringLiteral("Aplica");
    e.PorcentajeServicio = 10;
    e.ImprimieLeyendaPropinaCuenta = e.ImprimieLeyendaPropinaCuentaNoCerrada = true;
    e.NumeroDeComandas = 1;
    e.ResaltarTotalCuenta = true;
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('IMPRIME Cocina', 'Cocina', 'Ninguna')"));
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('IMPRIME Bar', 'Bar', 'Ninguna')"));
    e.ImpresorasArea = imprimir(db()).ListaImpresoras();
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}, {QStringLiteral("401"), 2}});
    QString mesero, mesa, titulo;
    ASSERT_TRUE(imprimir(db()).ComandaFactura(QStringLiteral("7"), mesero, 0, false).has_value());
    ASSERT_TRUE(imprimir(db()).PreFactura(QStringLiteral("7"), {}, 0, false, true, {}, false, 0));
    const int factura = dia().PagarEfectivo(QStringLiteral("7"), 100000);
    ASSERT_TRUE(imprimir(db()).Factura(factura, mesa, {}, titulo, {}));
    ASSERT_TRUE(imprimir(db()).Recibo(factura, QStringLiteral("7"), {}, {}));
    const QStringList nombres = {QStringLiteral("comanda-bar"), QStringLiteral("comanda-cocina"), QStringLiteral("prefactura"),
                                 QStringLiteral("factura"), QStringLiteral("recibo")};
    ASSERT_EQ(captura->trabajos.size(), static_cast<size_t>(nombres.size()));

    QDir salida(QStringLiteral(TESSMAR_SALIDA_IMPRESOS));
    salida.removeRecursively();
    ASSERT_TRUE(salida.mkpath(QStringLiteral(".")));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    for (int i = 0; i < nombres.size(); ++i) {
        const auto& doc = captura->trabajos[static_cast<size_t>(i)].documento;
        // The same document through the PDF device, as a station printing to files would.
        auto pdf = FabricaPdf(salida.filePath(nombres[i]))(nombres[i]);
        ASSERT_TRUE(pdf->Disponible());
        ASSERT_TRUE(pdf->Enviar(doc));
        const QString rutaPdf = salida.filePath(nombres[i] + QStringLiteral("/") + nombres[i] + QStringLiteral("-1.pdf"));
        QFile f(rutaPdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rutaPdf.toStdString();
        EXPECT_TRUE(f.read(5) == "%PDF-");
        QImage imagen;
        if (!pdftoppm.isEmpty()) {
            const QString base = salida.filePath(nombres[i]);
            ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                                   QStringLiteral("-singlefile"), rutaPdf, base}), 0);
            imagen.load(base + QStringLiteral(".png"));
        } else {
            imagen = ImagenDocumento(doc, 150);
            GuardarPng(imagen, salida.filePath(nombres[i] + QStringLiteral(".png")));
        }
        ASSERT_FALSE(imagen.isNull()) << nombres[i].toStdString();
        EXPECT_TRUE(TieneTinta(imagen)) << nombres[i].toStdString();
        // The page is as long as the document: no line falls off it.
        EXPECT_GT(imagen.height(), imagen.width()) << nombres[i].toStdString();
        // The drawing itself also goes to a picture without a PDF reader.
        EXPECT_TRUE(TieneTinta(ImagenDocumento(doc, 100)));
    }
}

// A station without printers writes the closing's documents at the same time: each one is the
// file it would be alone, named in the order given, a name already taken kept apart.
TEST_F(PdfTest, VariosDocumentosALaVezSonLosArchivosDeCadaUnoEnSuOrden) {
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(22, 15, 0)));
    std::vector<DocumentoImpreso> documentos;
    for (int i = 0; i < 6; ++i) {
        Hoja h;
        h.Negrita(i % 2 == 0);
        for (int n = 0; n <= i * 20; ++n) h.Texto(QStringLiteral("Documento %1 línea %2").arg(i).arg(n)).Tab(30).Numero(n * 1500), h.Fin();
        documentos.push_back(h.Terminar());
        documentos.back().clase = QStringLiteral("cierre");
    }
    QDir carpeta(CarpetaDocumentos());
    ASSERT_TRUE(carpeta.mkpath(QStringLiteral(".")));
    // The first name is taken already: a file nobody may write over.
    QFile previo(carpeta.filePath(QStringLiteral("cierre-20240305-221500.pdf")));
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("previo");
    previo.close();
    std::vector<const DocumentoImpreso*> lista;
    for (const auto& d : documentos) lista.push_back(&d);
    EXPECT_TRUE(DispositivoDocumentos()->EnviarTodos(lista));
    EXPECT_EQ(LeerPdfSinFecha(previo.fileName()), QByteArray("previo"));
    QTemporaryDir solo;
    ASSERT_TRUE(solo.isValid());
    for (size_t i = 0; i < documentos.size(); ++i) {
        const QString ruta = carpeta.filePath(QStringLiteral("cierre-20240305-221500-%1.pdf").arg(i + 2));
        ASSERT_TRUE(EscribirPdf(solo.filePath(QStringLiteral("%1.pdf").arg(i)), documentos[i], QStringLiteral("Cierre")));
        const QByteArray esperado = LeerPdfSinFecha(solo.filePath(QStringLiteral("%1.pdf").arg(i)));
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(LeerPdfSinFecha(ruta), esperado) << ruta.toStdString();
    }
    EXPECT_EQ(DocumentosGuardados().size(), static_cast<int>(documentos.size()) + 1);
    Reloj::Liberar();
}

// A document drawn ahead is written as the same file as one drawn when it is written; drawn
// for another title, the file is drawn again with the title it is written with.
TEST_F(PdfTest, UnDocumentoDibujadoDeAntemanoSeEscribeComoElDibujadoAlEscribir) {
    Hoja h;
    for (int n = 0; n < 40; ++n) h.Texto(QStringLiteral("Línea %1").arg(n)).Tab(30).Numero(n * 1500), h.Fin();
    const DocumentoImpreso documento = h.Terminar();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    for (const QString& tituloAnticipado : {QStringLiteral("Cierre"), QStringLiteral("Otro")}) {
        DocumentoImpreso anticipado = documento;
        DocumentosPdf::Anticipar(anticipado, tituloAnticipado);
        ASSERT_TRUE(anticipado.anticipado);
        const QString directo = carpeta.filePath(QStringLiteral("directo.pdf"));
        const QString copiado = carpeta.filePath(tituloAnticipado + QStringLiteral(".pdf"));
        ASSERT_TRUE(EscribirPdf(directo, documento, QStringLiteral("Cierre")));
        ASSERT_TRUE(EscribirPdf(copiado, anticipado, QStringLiteral("Cierre")));
        EXPECT_FALSE(LeerPdfSinFecha(directo).isEmpty());
        EXPECT_EQ(LeerPdfSinFecha(copiado), LeerPdfSinFecha(directo)) << tituloAnticipado.toStdString();
    }
}

// The nice values of this program's threads other than the caller's, read from the system.
std::multiset<int> NiceDeLosOtrosHilos() {
    std::multiset<int> valores;
    const QString propio = QString::number(gettid());
    const QDir tareas(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tareas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid == propio) continue;
        QFile f(tareas.filePath(tid + QStringLiteral("/stat")));
        if (!f.open(QIODevice::ReadOnly)) continue;
        // After the name in parentheses: the state is the 3rd field, the nice value the 19th.
        const QByteArray linea = f.readAll();
        const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).trimmed().split(' ');
        if (campos.size() > 16) valores.insert(campos[16].toInt());
    }
    return valores;
}

// A closing draws its documents ahead while it goes on: on a till of two cores the drawings must
// not take a core from the closing, so they run on threads that yield the processor to it.
TEST_F(PdfTest, LosDocumentosDibujadosDeAntemanoCedenElProcesadorAQuienLosPidio) {
    const std::optional<int> leido = plataforma::NiceHiloActual();
    ASSERT_TRUE(leido.has_value());
    const int propio = *leido;
    if (propio >= 10) GTEST_SKIP() << "the tests run with the least share already";
    Hoja h;
    for (int n = 0; n < 40; ++n) h.Texto(QStringLiteral("Línea %1").arg(n)).Tab(30).Numero(n * 1500), h.Fin();
    std::vector<DocumentoImpreso> documentos(3, h.Terminar());
    for (auto& d : documentos) DocumentosPdf::Anticipar(d, QStringLiteral("Cierre"));
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // Written, each waited for its drawing: the threads that drew them are there, idle.
    for (size_t i = 0; i < documentos.size(); ++i) {
        ASSERT_TRUE(documentos[i].anticipado && !documentos[i].anticipado->Bytes(QStringLiteral("Cierre")).isEmpty());
        ASSERT_TRUE(EscribirPdf(carpeta.filePath(QStringLiteral("%1.pdf").arg(i)), documentos[i], QStringLiteral("Cierre")));
    }
    const auto otros = NiceDeLosOtrosHilos();
    EXPECT_TRUE(std::any_of(otros.begin(), otros.end(), [&](int n) { return n >= 10; }));
    // Only they: this thread, which asked for them, keeps its share.
    EXPECT_EQ(plataforma::NiceHiloActual(), propio);
}

} // namespace
