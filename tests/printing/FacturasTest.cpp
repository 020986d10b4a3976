// Pre-bill, invoice and payment receipt against golden text, and what each records.
#include "PruebaImpresion.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "orders/DAO_Comandas.h"
#include "orders/DAO_Correcciones.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "platform/MotorSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// Prints pre-bills, invoices and payment receipts for accounts seeded with one fixed order, and
// compares the captured text with golden files or with single expected lines. SetUp registers the
// products and the print settings; a test then places an order, pays it when an invoice is wanted,
// and prints. The captured jobs pile up until a test clears them, so one golden file can hold
// several documents in the order they were printed. The settings in Estado are shared too, and a
// change made halfway through a test applies to what prints after it.
class FacturasTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        // The prices fix the amounts used in the tests: two of 101, one of 201 and two of 401 make
        // 50000 + 6000 + 11600 = 67600. Changing one of them means changing the payments, the
        // expected texts and the golden files.
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada de coco con hierbabuena"), 6000, QStringLiteral("Bebidas"),
                      QStringLiteral("Bar"))
            .Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 5800, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 16);
        auto& e = Estado();
        e.NumeroMesaFactura = true;
        e.HoraFactura = true;
        e.NombreMeseroFactura = true;
        e.CobroPropina = QStringLiteral("Aplica");
        e.PorcentajeServicio = 10;
        e.PermanenciaFactura = true;
        e.PersonasFactura = true;
    }
    // Places the same 67600 order on whichever account is named. The hour is fixed because a
    // printed time taken from the clock would differ from the golden text on each run.
    void Pedido(const QString& mesa) {
        dia().Pedido(mesa, {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}, {QStringLiteral("401"), 2}},
                     QStringLiteral("09:40:00"));
    }
    // Uses a new imprimir on each call, so no failure message or PDF path carries over from an
    // earlier pre-bill. Tests that need to read those keep an object of their own.
    bool PreFactura(const QString& mesa, Moneda descuento = {}, bool conPropina = true, const QString& medio = {},
                    bool cortesia = false, int groupones = 0) {
        return imprimir(db()).PreFactura(mesa, descuento, 0, false, conPropina, medio, cortesia, groupones);
    }
    // The title is a copy and the table a local, so whatever the print writes back into them is
    // lost here. Tests that check either one call imprimir directly.
    bool Factura(int numero, QString titulo = {}, const QString& nota = {}) {
        QString mesa;
        return imprimir(db()).Factura(numero, mesa, {}, titulo, nota);
    }
    // Counts the rows that a printed pre-bill leaves among the account's order lines. The count
    // rises with each recorded print, so it also tells a reprint from a first print.
    long long Marcadores(const QString& mesa) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = ? AND NOMBREPRODUCTO = 'Impresion Cuenta'"), mesa)
            .Entero(QStringLiteral("n"));
    }
};

TEST_F(FacturasTest, PreFacturaModosDeNumeracion) {
    auto& e = Estado();
    e.ImprimieLeyendaPropinaCuentaNoCerrada = true;
    // The line break inside the text checks that a footer of two lines prints as two.
    e.PieDePreFactura = QStringLiteral("Gracias por su visita\r\nvuelva pronto");
    e.EncabezadoDePreFactura = QStringLiteral("Cuenta de cobro");
    // Open-account numbering: the last invoice number plus one.
    e.NumeracionCuentasAbiertas = true;
    Pedido(QStringLiteral("7"));
    ASSERT_TRUE(PreFactura(QStringLiteral("7")));
    // Server numbering, a prefix, a discount and the announced payment means on a counter account.
    e.NumeracionServer = true;
    e.FacturaPrefijo = QStringLiteral("FV");
    Pedido(QStringLiteral("1005"));
    // The discount and the payment means are passed only here, so the other two pre-bills in the
    // golden text show the layout without them.
    ASSERT_TRUE(PreFactura(QStringLiteral("1005"), Moneda(5000), true, QStringLiteral("Efectivo")));
    // Neither: the account takes its invoice number now; a delivery with the blank customer form.
    e.NumeracionServer = false;
    e.NumeracionCuentasAbiertas = false;
    e.FacturaPrefijo.clear();
    e.ImprimieEspacioClienteCuentaNoCerrada = true;
    Pedido(QStringLiteral("2003"));
    // This one prints without the tip and with two groupones, which the earlier calls leave at
    // zero.
    ASSERT_TRUE(PreFactura(QStringLiteral("2003"), {}, false, {}, false, 2));
    // The number now belongs to the open account, before any payment has been made.
    EXPECT_GT(DAO_Comandas(db()).IdFacturaCuenta(QStringLiteral("2003")), 0);
    // Nothing was cleared in between, so the golden text holds the three pre-bills in this order.
    Golden(QStringLiteral("prefactura"), Impreso());
}

TEST_F(FacturasTest, PreFacturaSeRegistraSoloSiSeImprimio) {
    Pedido(QStringLiteral("7"));
    // The capture refuses jobs for the printers named here, and Caja is the one pre-bills go to.
    captura->fallanAlEnviar = {QStringLiteral("Caja")};
    EXPECT_FALSE(PreFactura(QStringLiteral("7")));
    // A refused job must leave no trace, otherwise the account would pass for printed with no
    // paper in the customer's hands.
    EXPECT_FALSE(DAO_Comandas(db()).estaImpresa(QStringLiteral("7")));
    EXPECT_EQ(Marcadores(QStringLiteral("7")), 0);
    captura->fallanAlEnviar.clear();
    // The last argument marks a courtesy: it prints, but it adds no marker, so the count stays at
    // 0.
    EXPECT_TRUE(PreFactura(QStringLiteral("7"), {}, true, {}, true));
    EXPECT_EQ(Marcadores(QStringLiteral("7")), 0);
    EXPECT_TRUE(PreFactura(QStringLiteral("7")));
    EXPECT_TRUE(DAO_Comandas(db()).estaImpresa(QStringLiteral("7")));
    EXPECT_EQ(Marcadores(QStringLiteral("7")), 1);
    // An empty account prints and records nothing; a station without printers keeps the
    // pre-bill as a PDF and records it as printed.
    const size_t trabajos = captura->trabajos.size();
    EXPECT_FALSE(PreFactura(QStringLiteral("8")));
    Impresoras({});
    EXPECT_TRUE(PreFactura(QStringLiteral("7")));
    EXPECT_EQ(captura->trabajos.size(), trabajos);
    // The PDF copy counts as a second print of the same account, which takes the markers from 1 to
    // 2, while the number of captured jobs has not moved.
    EXPECT_EQ(Marcadores(QStringLiteral("7")), 2);
    ASSERT_EQ(DocumentosGuardados().size(), 1);
    EXPECT_TRUE(DocumentosGuardados().first().startsWith(QStringLiteral("cuenta-")));
}

// Another station holds the write lock: one wait, then the error reaches the caller's boundary
// as "busy" (as written, twenty waits and then a message blaming the control row).
TEST_F(FacturasTest, PreFacturaConLaBaseOcupadaEsperaUnaVez) {
    auto* sqlite = dynamic_cast<plataforma::MotorSqlite*>(&db().motor());
    if (!sqlite) GTEST_SKIP() << "the held file lock is the embedded engine's case";
    // The order has to be placed before the lock is taken, since it writes to the same database.
    Pedido(QStringLiteral("7"));
    // A short wait for the lock keeps the test quick.
    sqlite->esperaBloqueo(50);
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    // The second connection opens its transaction on the same file and holds it until deshacer
    // below, so the pre-bill finds the database taken when it needs to write.
    plataforma::Transaccion bloqueo(otra.motor());
    try {
        PreFactura(QStringLiteral("7"));
        // Reached only when the call returns normally, which would mean that the lock did not stop
        // it.
        ADD_FAILURE() << "a pre-bill printed without its number";
    } catch (const plataforma::ErrorBD& e) {
        EXPECT_EQ(e.numero(), plataforma::ErrOcupada) << e.descripcion().toStdString();
    }
    // The failure travels only as the exception: nothing was shown to the user or asked on the
    // way.
    EXPECT_TRUE(respondedor().registros.empty());
    // With the lock released, the same account prints, so the failed attempt left nothing behind
    // that blocks it.
    bloqueo.deshacer();
    EXPECT_TRUE(PreFactura(QStringLiteral("7")));
}

TEST_F(FacturasTest, FacturaFormasPrefijoYLeyenda) {
    auto& e = Estado();
    e.ImprimieLeyendaPropinaCuenta = true;
    e.PieDeFactura = QStringLiteral("Gracias por su compra");
    Pedido(QStringLiteral("7"));
    // The number returned is the invoice's, and the tests take anything above zero as a completed
    // payment.
    const int primera = dia().PagarEfectivo(QStringLiteral("7"), 100000);
    ASSERT_GT(primera, 0);
    ASSERT_TRUE(Factura(primera));
    // Changed after the first invoice has printed, so the golden text shows the plain form first
    // and the compound form, with prefix and customer space, after it.
    e.PresentacionProductosCuenta = QStringLiteral("Compuesto");
    e.FacturaPrefijo = QStringLiteral("FE");
    e.ImprimieEspacioClienteCuenta = true;
    Pedido(QStringLiteral("1005"));
    // The card pays 67600: the order's 67600 plus the first 5000 less the second.
    const int segunda = dia().Pagar(QStringLiteral("1005"), {DiaNegocio::Medio(2, QStringLiteral("Tarjeta Debito"), 67600)},
                                    Moneda(5000), Moneda(5000));
    ASSERT_GT(segunda, 0);
    ASSERT_TRUE(Factura(segunda, {}, QStringLiteral("Cliente frecuente\r\nentregar en mesa")));
    Pedido(QStringLiteral("2003"));
    // The cash line is 67600 + 3000 = 70600, and the last amount is the change from 100000, which
    // is 29400.
    const int tercera = dia().Pagar(QStringLiteral("2003"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 70600)},
                                    Moneda(3000), {}, {}, Moneda(29400));
    ASSERT_GT(tercera, 0);
    ASSERT_TRUE(Factura(tercera));
    Golden(QStringLiteral("factura"), Impreso());
}

// Letter and half-letter invoices are the invoice itself laid out on sheets, read from the day's
// data as every invoice is, on the invoice printer; with no printer they are kept as PDF.
TEST_F(FacturasTest, FacturaCartaYMediaCartaEnHojas) {
    struct Caso {
        const char* tamano;
        PapelDocumento papel;
    };
    for (const Caso& c : {Caso{"carta", PapelDocumento::Carta}, Caso{"media carta", PapelDocumento::MediaCarta}}) {
        // Each size is checked alone, so the job of the previous one has to go first. Table 7 can
        // be used again because its account was paid in the previous turn.
        captura->trabajos.clear();
        Estado().TamanoDeFactura = QString::fromLatin1(c.tamano);
        Pedido(QStringLiteral("7"));
        const int factura = dia().PagarEfectivo(QStringLiteral("7"), 100000);
        ASSERT_GT(factura, 0);
        ASSERT_TRUE(Factura(factura)) << c.tamano;
        ASSERT_EQ(captura->trabajos.size(), 1u) << c.tamano;
        EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Caja"));
        EXPECT_EQ(captura->trabajos[0].documento.papel, c.papel) << c.tamano;
        const QString texto = Impreso();
        EXPECT_TRUE(texto.contains(QStringLiteral("Factura No %1").arg(factura))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Bandeja Paisa"))) << texto.toStdString();
        // The total is looked for as printed, with a point between the thousands.
        EXPECT_TRUE(texto.contains(QStringLiteral("67.600"))) << texto.toStdString();
    }
    // The size stays at half letter from the last turn of the loop, so this is the case of a sheet
    // invoice with no printer.
    Impresoras({});
    Pedido(QStringLiteral("7"));
    const int factura = dia().PagarEfectivo(QStringLiteral("7"), 100000);
    ASSERT_TRUE(Factura(factura));
    // The dash after the number keeps invoice 1 from also matching the file of invoice 12.
    EXPECT_EQ(DocumentosGuardados().filter(QStringLiteral("factura-%1-").arg(factura)).size(), 1);
}

TEST_F(FacturasTest, FacturaEnCeroEsAnuladaSoloConAnulacion) {
    Pedido(QStringLiteral("7"));
    const int factura = dia().PagarEfectivo(QStringLiteral("7"));
    ASSERT_GT(factura, 0);
    // Every line brought to 0 (a full discount): still the sale it was, with its lines.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = 0 WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), factura);
    QString titulo, mesa;
    // Called directly because the print writes both variables: the table starts empty and comes
    // back as 7, while the title stays empty for an ordinary sale.
    ASSERT_TRUE(imprimir(db()).Factura(factura, mesa, {}, titulo, {}));
    EXPECT_TRUE(titulo.isEmpty());
    EXPECT_EQ(mesa, QStringLiteral("7"));
    EXPECT_FALSE(Impreso().contains(QStringLiteral("ANULADA")));
    // Voided: the corrections log holds its lines; the title says so whatever the caller passed.
    DAO_Correcciones(db()).EliminacionComanda(1, QStringLiteral("7"), QStringLiteral("Bandeja Paisa"), -2, Moneda(50000),
                                              QStringLiteral("12:40:00"), QStringLiteral("Cajero Día"), factura);
    // Both log entries carry the invoice number, as a number in the removed line and as text in
    // this one.
    DAO_Correcciones(db()).registrar(QStringLiteral("Factura"), QStringLiteral("Anulacion"), QStringLiteral("Factura Anulada"), 1,
                                     QString::number(factura), QStringLiteral("7"));
    // Drops the print made before the voiding, so the golden text holds only the voided invoice.
    captura->trabajos.clear();
    titulo = QStringLiteral("COPIA");
    ASSERT_TRUE(imprimir(db()).Factura(factura, mesa, {}, titulo, {}));
    EXPECT_EQ(titulo, QStringLiteral("FACTURA ANULADA"));
    // A voided invoice keeps no payment: no nameless payment line of 0 under its total.
    EXPECT_FALSE(Impreso().contains(QStringLiteral("\n                                      0|\n"))) << Impreso().toStdString();
    Golden(QStringLiteral("factura_anulada"), Impreso());
}

TEST_F(FacturasTest, SinFacturaNadaSeImprimeYSinImpresoraQuedaEnPdf) {
    // A number with no sale behind it returns false instead of printing an empty invoice.
    EXPECT_FALSE(Factura(999));
    Pedido(QStringLiteral("7"));
    const int factura = dia().PagarEfectivo(QStringLiteral("7"));
    Impresoras({});
    // One object is kept for the whole test, since the failure text and the PDF path are read from
    // the object that printed.
    imprimir imp(db());
    QString mesa, titulo;
    // Keeping the document as a PDF counts as success, so the result is true and the failure text
    // stays empty.
    EXPECT_TRUE(imp.Factura(factura, mesa, {}, titulo, {}));
    EXPECT_TRUE(imp.FalloImpresion().isEmpty());
    EXPECT_TRUE(captura->trabajos.empty());
    ASSERT_FALSE(imp.RutaPdf().isEmpty());
    EXPECT_EQ(QFileInfo(imp.RutaPdf()).absolutePath(), QDir(CarpetaDocumentos()).absolutePath());
    EXPECT_TRUE(QFileInfo(imp.RutaPdf()).fileName().startsWith(QStringLiteral("factura-%1-").arg(factura)));
    // The same invoice again gets a file of its own, never overwriting the first.
    EXPECT_TRUE(imp.Factura(factura, mesa, {}, titulo, {}));
    EXPECT_EQ(DocumentosGuardados().size(), 2);
    // Invoices are this account's to read: the folder and its files, whatever the creation mask.
    const auto modo = [](const QString& ruta) { return int(QFileInfo(ruta).permissions() & 0x7777); };
    // Qt reports the current user's rights apart from the owner's, and on files of one's own both
    // sets appear. Group and others must have none; the folder also needs the execute right so
    // that it can be entered.
    EXPECT_EQ(modo(CarpetaDocumentos()), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
    for (const QString& pdf : DocumentosGuardados())
        EXPECT_EQ(modo(QDir(CarpetaDocumentos()).filePath(pdf)),
                  int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser))
            << pdf.toStdString();
}

// What a bill tells when it reaches neither paper nor a file.
TEST_F(FacturasTest, UnDocumentoQueNoLlegaDiceDondeFallo) {
    Pedido(QStringLiteral("7"));
    // Paid while printing still works, so the only thing that can fail later is the print itself.
    // Table 9 stays open because a pre-bill needs an unpaid account.
    const int factura = dia().PagarEfectivo(QStringLiteral("7"));
    Pedido(QStringLiteral("9"));
    // Each case breaks one thing in preparar, prints through documento, and then expects the exact
    // text of fallo.
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::function<bool(imprimir&)> documento;
        QString fallo;
    };
    const auto facturar = [factura](imprimir& imp) {
        QString mesa, titulo;
        return imp.Factura(factura, mesa, {}, titulo, {});
    };
    // The cases share one capture and one documents folder, and what a case breaks stays broken.
    // The one that removes the printers and blocks the folder therefore comes last.
    const std::vector<Caso> casos{
        {"impresora que rechaza la factura", [this] { captura->fallanAlEnviar = {QStringLiteral("Caja")}; }, facturar,
         QStringLiteral("La impresora \"Caja\" no imprimió la factura N° %1. Revise que esté encendida, conectada y con papel, "
                        "y vuelva a imprimirlo.").arg(factura)},
        {"impresora que rechaza la cuenta", [this] { captura->fallanAlEnviar = {QStringLiteral("Caja")}; },
         [](imprimir& imp) { return imp.PreFactura(QStringLiteral("9"), {}, 0, false, true, {}, false, 0); },
         QStringLiteral("La impresora \"Caja\" no imprimió la cuenta de la mesa 9. Revise que esté encendida, conectada y con "
                        "papel, y vuelva a imprimirlo.")},
        {"carpeta que no se puede escribir",
         [this] {
             Impresoras({});
             QFile bloqueo(CarpetaDocumentos());  // a file where the folder should be
             // Opening for writing creates the file, and it stays after the object closes it. The
             // folder cannot then be made under the same name, so the PDF has nowhere to go.
             ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
         },
         facturar,
         QStringLiteral("No hay impresora instalada y no se pudo guardar la factura N° %1 como PDF en la carpeta %2.")
             .arg(factura)
             .arg(CarpetaDocumentos())},
    };
    for (const Caso& c : casos) {
        c.preparar();
        // Made after preparar and anew for each case, so the message read below cannot come from
        // the case before.
        imprimir imp(db());
        EXPECT_FALSE(c.documento(imp)) << c.nombre;
        EXPECT_EQ(imp.FalloImpresion(), c.fallo) << c.nombre;
        // The path stays empty after a failure, so a caller cannot offer to open a file that was
        // never written.
        EXPECT_TRUE(imp.RutaPdf().isEmpty()) << c.nombre;
    }
}

TEST_F(FacturasTest, PagoDePropinaSeLeeDomicilioEnLosDomicilios) {
    struct Caso {
        QString mesa;
        QString esperado;
    };
    // Only the lower-case word is replaced, and only on a delivery.
    const std::vector<Caso> casos = {
        {QStringLiteral("2003"), QStringLiteral(" domicilio y Propina Efectivo")},
        {QStringLiteral("15"), QStringLiteral(" propina y Propina Efectivo")},
    };
    for (const auto& c : casos) {
        Pedido(c.mesa);
        const int factura = dia().PagarEfectivo(c.mesa);
        ASSERT_GT(factura, 0);
        // Puts both spellings of the word into the payment line. On 2003 it prints as "domicilio y
        // Propina", and on table 15 it keeps "propina y Propina"; the payment means, Efectivo,
        // follows in both.
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET NOMBREPRODUCTO = ? WHERE IDFACTURA = ? AND NOMBREPRODUCTO LIKE 'Valor recibido%'"),
                     QStringLiteral("Valor recibido propina y Propina"), factura);
        captura->trabajos.clear();
        ASSERT_TRUE(Factura(factura));
        ASSERT_EQ(captura->trabajos.size(), 1u);
        QStringList textos;
        // Works on the document's lines rather than the whole text, so that finding exactly one
        // match also shows the payment line was not printed twice.
        for (const auto& l : captura->trabajos[0].documento.lineas) textos << l.texto;
        EXPECT_TRUE(textos.filter(c.esperado).size() == 1) << c.mesa.toStdString() << " " << textos.join(u'\n').toStdString();
    }
}

// The invoice of a sale just paid prints from the bill the payment read: what it still reads is
// which header and resolution lines show and the credit lines, all in one query (one round trip
// on a server), each block printing as its own setting says.
TEST_F(FacturasTest, LaFacturaLeeSusAjustesDeImpresionEnUnaSolaConsulta) {
    auto& e = Estado();
    e.NombreEstablecimiento = QStringLiteral("Casa de Prueba");
    e.Direccion = QStringLiteral("Calle Escondida 1");
    e.Regimen = QStringLiteral("Simplificado");
    e.ResolucionDianFacturacion = QStringLiteral("Resolucion Oculta");
    // Two lines are shown and two hidden, one of the hidden ones being the resolution, so a
    // setting applied to the wrong line would show up in the checks below.
    Visible(QStringLiteral("Nombre Establecimiento"));
    Visible(QStringLiteral("Direccion"), false);
    Visible(QStringLiteral("Regimen"));
    Visible(QStringLiteral("Resolucion Dian Facturacion"), false);
    // Only the second credit line is given a text; the others are left unset to see the default
    // appear.
    DAO_XX0100().setVariable(QStringLiteral("Creditos Programa 2"), QStringLiteral("Soporte de la casa"));
    Pedido(QStringLiteral("7"));
    int numero = dia().PagarEfectivo(QStringLiteral("7"), 100000);
    ASSERT_GT(numero, 0);
    QString mesa = QStringLiteral("7"), titulo;
    // Read before the counter is noted, so the cost of loading the bill is not charged to the
    // print.
    const RegFactura leida = DAO_Comandas(db()).CargarFactura(numero, mesa, Moneda());
    // Null on the embedded engine, which makes no round trips; the text checks still run there.
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    imprimir imp(db());
    // Hands over the loaded bill together with its number. Without this call, Factura would have
    // to read the bill itself and the count below would be higher.
    imp.UsarFacturaCargada(numero, leida);
    const long long antes = servidor ? servidor->idasAlServidor() : 0;
    ASSERT_TRUE(imp.Factura(numero, mesa, {}, titulo, {}));
    if (servidor) { EXPECT_EQ(servidor->idasAlServidor() - antes, 1); }
    const QString texto = Impreso();  // the blocks print their lines in capitals
    EXPECT_TRUE(texto.contains(QStringLiteral("CASA DE PRUEBA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("REGIMEN SIMPLIFICADO")));
    // The hidden texts must be sought in capitals as well: the mixed-case form would be absent
    // even if the line had printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("CALLE ESCONDIDA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("RESOLUCION OCULTA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Soporte de la casa")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Restaurantes, bares y salones"))) << "an unset credit line keeps its default";
}

TEST_F(FacturasTest, ReciboDePago) {
    Estado().FacturaPrefijo = QStringLiteral("FV");
    Estado().PieDeFactura = QStringLiteral("Gracias por su compra");
    Pedido(QStringLiteral("2003"));
    // The same figures as the delivery invoice: 67600 + 3000 = 70600 in cash, with 29400 as
    // change.
    const int factura = dia().Pagar(QStringLiteral("2003"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 70600)},
                                    Moneda(3000), {}, {}, Moneda(29400));
    ASSERT_GT(factura, 0);
    ASSERT_TRUE(imprimir(db()).Recibo(factura, QStringLiteral("2003"), {}, QStringLiteral("Copia cliente")));
    Estado().FacturaPrefijo.clear();
    // Without a table, a title or a prefix, the receipt must still print from the invoice number
    // alone. Both receipts go into the golden text.
    ASSERT_TRUE(imprimir(db()).Recibo(factura, {}, {}, {}));
    Golden(QStringLiteral("recibo"), Impreso());
    // Letter-size invoices get no receipt.
    captura->trabajos.clear();
    Estado().TamanoDeFactura = QStringLiteral("media carta");
    // The refusal is a plain false with nothing sent, although the invoice exists and a receipt
    // for it has just printed.
    EXPECT_FALSE(imprimir(db()).Recibo(factura, {}, {}, {}));
    EXPECT_TRUE(captura->trabajos.empty());
}

} // namespace
