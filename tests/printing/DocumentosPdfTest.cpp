// Every voucher, slip, receipt, stock document and list to PDF and to a picture, for a look by
// eye: the files go to the build folder (tests/printing/impresos-documentos, apart from the other
// documents, whose test empties its own folder).
#include "PruebaImpresion.h"

#include "base/EstadoCompartido.h"
#include "orders/DAO_Comandas.h"
#include "fixtures/CapturaPng.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Seeds one day of sales, purchases, stock and reservations, then prints one document of each kind
// through a shared imprimir whose jobs are captured instead of reaching a printer. Each captured
// document goes to a PDF file, and a picture of it is saved beside that file. The checks cover
// only that printing succeeds, that one job results and that the file is a PDF; the layout is left
// to the eye. The rows must exist before the printing loop, because the documents are asked for by
// the keys those inserts return.
class DocumentosPdfTest : public PruebaImpresion {};

TEST_F(DocumentosPdfTest, CadaDocumentoEnPdf) {
    auto& e = Estado();
    const QDate hoy = e.FechaSistema;
    dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
        .Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 5800, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 16);
    // The order uses the two product codes registered just above: 2 x 25000 plus 2 x 5800 gives
    // 61600 for table 7.
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("401"), 2}});
    // The new key ties the supplier to the rows below: it is stored as TERCERO in the purchase and
    // as IDEMPLEADO in the account payable, and it is passed to ReciboCompra.
    const int proveedor = static_cast<int>(
        db().Query(QStringLiteral("INSERT INTO TERCEROS (Nombre, IdDocumento) VALUES ('Distribuidora El Llano', '800.555') "
                                  "RETURNING IDTERCERO"))
            .Entero(QStringLiteral("IDTERCERO")));
    // A purchase is stored as money going out, so VALOR is -18000 while IMP holds 18000. The
    // invoice text FE-88 and the supplier key are what the purchase receipt is later asked for.
    db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDFACTURA, TERCERO, CODIGOAB, NOMBREPRODUCTO, CANTIDADREGISTRO, IMP, IMPVR, "
                                 "VALOR, ESPECIE, CONCEPTO, MESERO, FECHA) VALUES ('FE-88', ?, '10100001', 'Aceite de girasol', 2, "
                                 "18000, 0, -18000, 'Efectivo', 'Compras y Gastos', 'Distribuidora El Llano', ?)"),
                  QString::number(proveedor), hoy);
    // The highest key is the purchase just inserted, so this must run before anything else adds a
    // row to ComanCyG.
    const long long fila = db().Query(QStringLiteral("SELECT MAX(IDCOMANDA) AS N FROM ComanCyG")).Entero(QStringLiteral("N"));
    const long long cuenta =
        db().Query(QStringLiteral("INSERT INTO CXPG (IDEMPLEADO, NOMBRE, NOMBREPRODUCTO, VALOR, IDPRODUCTO, ESTADO, CONCEPTO, SUPERVISOR, "
                                  "FECHA) VALUES (?, 'Distribuidora El Llano', 'Cuenta Por Pagar', -18000, 'NC', 'Pendiente', "
                                  "'Compras y Gastos', 'Admin', ?) RETURNING IDCOMANDA"),
                   proveedor, hoy)
            .Entero(QStringLiteral("IDCOMANDA"));
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, MEDIDA) VALUES ('20000001', 'Ron', 2, 'Botella')"));
    // Both movements are dated yesterday, a count of 9 and a shortage of 1, so they stand as
    // history, while the dispatch below is in the table of today's movements.
    db().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD) VALUES "
                                 "(1, '20000001', 'Ron', 'Registro Inventario', ?, 9), (2, '20000001', 'Ron', 'Faltante', ?, 1)"),
                  hoy.addDays(-1), hoy.addDays(-1));
    // The dispatch leaves stock, hence the quantity of -3. Its NUMERORR 15 is the number given to
    // Remision, and its IDTERCERO matches the IdDocumento of sede, not its IdTercero of 14.
    db().Ejecutar(QStringLiteral("INSERT INTO MovInvHoy (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, NUMERORR, IDTERCERO, UNIDAD) "
                                 "VALUES (3, '20000001', 'Ron', 'Remision', ?, -3, '15', '900123', 'Botella')"),
                  hoy);
    const long long reserva =
        db().Query(QStringLiteral("INSERT INTO RESERVAS (FECHA, NOMBRE, TELEFONO, FECHARESERVA, HORA, MESA, ABONO, ESPECIE) VALUES "
                                  "(?, 'Camila Restrepo', '310 222 3344', ?, '20:30', '12', 50000, 'Efectivo') RETURNING IDCODIGO"),
                   hoy, hoy.addDays(4))
            .Entero(QStringLiteral("IDCODIGO"));
    RegTercero sede;
    sede.IdTercero = 14;
    sede.IdDocumento = QStringLiteral("900123");
    sede.Nombre = QStringLiteral("Sede Norte");
    // These balances are handed to the document directly and not read from INSUMOS. The 2.5 puts a
    // fractional quantity on paper, which the stored stock of 2 would not.
    std::vector<clsInsumos> saldos(1);
    saldos[0].Nombre = QStringLiteral("Ron");
    saldos[0].cantidad = 2.5;

    // One imprimir serves the whole table. The lambdas below hold it and the seeded keys by
    // reference, so they may run only while this test's locals are alive.
    imprimir imp(db());
    // The name does triple duty: it names the PDF, names the picture, and identifies the document
    // in a failure message. It must therefore be unique and valid as a file name.
    struct Documento {
        const char* nombre;
        std::function<bool()> imprime;
    };
    const std::vector<Documento> documentos = {
        {"vale-anulacion", [&] { return imp.valeAnulacion(-2, QStringLiteral("Bandeja Paisa"), QStringLiteral("7"), QStringLiteral("Ana"),
                                                          QStringLiteral("09:40:00"), QStringLiteral("Cocina")); }},
        {"vale-cortesia", [&] { return imp.ValeCortesia(QStringLiteral("7"), QStringLiteral("Cortesia Gerencia")); }},
        {"recibo-compra", [&] { return imp.ReciboCompra(QStringLiteral("FE-88"), proveedor, false); }},
        {"registro-compra", [&] { return imp.RegistroCompra(fila, {}); }},
        {"traslado", [&] { return imp.traslados(QStringLiteral("ENTREGAR EFECTIVO"), QStringLiteral("Consignación"), Moneda(50000)); }},
        {"recibo-venta-credito", [&] { return imp.ReciboVentaCredito(QStringLiteral("1"), e.FechaSistemaTexto, {}); }},
        {"recibo-cxpg", [&] { return imp.ReciboCxPg(cuenta, {}); }},
        {"recibo-cxpg-detalles", [&] { return imp.ReciboCxPgDetalles(QStringLiteral("Distribuidora El Llano"), Moneda(18000),
                                                                     QStringLiteral("Pago Factura # FE-88"), QStringLiteral("Cheque"),
                                                                     QStringLiteral("Pago Factura # FE-88")); }},
        {"lista-cxpg", [&] { return imp.listaCxPg(); }},
        {"remision", [&] { return imp.Remision(15, sede, false); }},
        {"saldo-inventario", [&] { return imp.SaldoInventario(saldos); }},
        {"registro-inventario", [&] { return imp.RegistroInventario(2, QStringLiteral("Licores")); }},
        {"inconsistencias", [&] { return imp.InconsistenciasInventario(2, QStringLiteral("Licores")); }},
        {"inconsistencias-mes", [&] { return imp.InconsistenciasInventarioMes(2, QStringLiteral("Licores"), hoy.month()); }},
        {"reserva", [&] { return imp.reserva(reserva); }},
        {"lista-precios", [&] { return imp.ListaPrecios(); }},
    };
    // The suffix joins the macro at compile time, so the macro has to be a string literal. It also
    // makes this a sibling folder, which the other test does not empty.
    QDir salida(QStringLiteral(TESSMAR_SALIDA_IMPRESOS "-documentos"));
    // Emptying the folder first means that a file found later was written by this run. It also
    // lets the loop count on the first number in each PDF name.
    salida.removeRecursively();
    ASSERT_TRUE(salida.mkpath(QStringLiteral(".")));
    // The path is empty when the tool is not installed, and that alone chooses how the pictures
    // are made below.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    for (const auto& d : documentos) {
        const QString nombre = QString::fromUtf8(d.nombre);
        // Without this, the count of one job and the index 0 used below would refer to earlier
        // documents.
        captura->trabajos.clear();
        // A failed assertion ends the whole test, so the documents after the failing one are not
        // written.
        ASSERT_TRUE(d.imprime()) << d.nombre;
        ASSERT_EQ(captura->trabajos.size(), 1u) << d.nombre;
        auto pdf = FabricaPdf(salida.absolutePath())(nombre);
        ASSERT_TRUE(pdf->Enviar(captura->trabajos[0].documento)) << d.nombre;
        // The file is looked for with a 1 after the name, for instance reserva-1.pdf.
        const QString ruta = salida.filePath(nombre + QStringLiteral("-1.pdf"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        // The first five bytes are the signature that opens a PDF, so an empty or foreign file
        // fails here.
        EXPECT_TRUE(f.read(5) == "%PDF-") << d.nombre;
        // With the tool, the picture comes from the PDF itself at 100 dots per inch; -singlefile
        // takes one page and adds no page number, so the result is the plain name with .png.
        // Without it, the captured document is drawn directly, and the picture then says nothing
        // about the PDF.
        if (!pdftoppm.isEmpty())
            EXPECT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                   QStringLiteral("-singlefile"), ruta, salida.filePath(nombre)}),
                      0);
        else
            GuardarPng(ImagenDocumento(captura->trabajos[0].documento, 100), salida.filePath(nombre + QStringLiteral(".png")));
    }
}

} // namespace
