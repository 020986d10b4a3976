// Billing: the closing, then the drawer and the prints; a failed or lost closing books nothing.
#include "PruebaCuenta.h"
#include "fixtures/Intercambio.h"
#include "fixtures/MotorAnotador.h"

#include "base/DAO_XX0100.h"
#include "base/LimiteErrores.h"
#include "base/ModuleUtilidades.h"
#include "orders/ComunComandas.h"
#include "orders/DAO_Comandas.h"
#include "pos/CuentaEnCurso.h"
#include "pos/FacturacionCuenta.h"
#include "printing/ImpresionComandasImpl.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "printing/CajonMonedero.h"
#include "printing/PruebaImpresion.h"
#include "reservations/DAO_Reservas.h"

#include <QRegularExpression>
#include <QDir>
#include <algorithm>
#include <QFile>

namespace {

class FacturacionCuentaTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000).Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        auto& e = Estado();
        e.ImprimirAlGrabar = QStringLiteral("Aplica");
        e.NumeroCopiasFacturas = 2;
        e.AbrirCajonPorPagoEfectivo = true;
        envio = std::make_unique<EnvioPedido>(db());
        facturacion = std::make_unique<FacturacionCuenta>(db(), *envio);
    }
    void TearDown() override {
        facturacion.reset();
        envio.reset();
        PruebaImpresion::TearDown();
    }
    void NuevaLinea(const QString& codigo, const QString& nombre, Moneda valor) {
        LineaCuenta l = Linea(nombre, 1, valor);
        l.CodigoAB = codigo;
        l.Fila = cuenta.SiguienteFila();
        cuenta.Agregar(l);
    }
    // Runs `facturar` with a screen's sending and billing on a connection through `motor` (one that
    // watches the statements), the program's connection for the while; the test's own comes back.
    template <class Facturar>
    void FacturarPor(const std::shared_ptr<plataforma::MotorBD>& motor, Facturar&& facturar) {
        auto conexion = std::make_shared<clsConnAdmin>(motor, ruta());
        InstalarConexionBD(conexion);
        {
            EnvioPedido envioVigilado(*conexion);
            FacturacionCuenta facturacionVigilada(*conexion, envioVigilado);
            facturar(facturacionVigilada);
        }
        InstalarConexionBD(conexion_);
        conexion->desconectar();
    }
    // The stored table 7: 25000 + 6000.
    void MesaGuardada() {
        dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 1}});
        auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, VALOR FROM Comandas WHERE IDMESA = '7' ORDER BY IDCOMANDA"));
        for (; !rs.Eof(); rs.MoveNext()) {
            LineaCuenta l = Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), 1, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))));
            l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
            cuenta.Agregar(l);
        }
        estado.MesaActual = QStringLiteral("7");
    }
    void Pagar(std::vector<std::pair<int, Moneda>> pagos, Moneda total = 31000) {
        cobro.Iniciar(total, 0);
        for (auto [n, v] : pagos) {
            cobro.ElegirMedio(n, n == 0 ? QStringLiteral("Efectivo") : QStringLiteral("Visa"));
            cobro.RegistrarValorPago(v);
        }
    }
    // The staff credit means: its debtor is picked among waiters and cashiers.
    static RegMedioPago CreditoEmpleados() {
        RegMedioPago credito;
        credito.Descripcion = QStringLiteral("Credito Empleados");
        credito.Vr = QStringLiteral("7");
        credito.Usuario = QStringLiteral("MESERO, CAJERO");
        return credito;
    }
    int SiguienteFactura() { return DAO_Comandas(db()).getIdFacturaActual(); }
    long long Cxpg() { return Contar(db(), QStringLiteral("CXPG")); }

    std::unique_ptr<EnvioPedido> envio;
    std::unique_ptr<FacturacionCuenta> facturacion;
    ModeloCuenta cuenta;
    CobroCuenta cobro{CobroCuenta::Modo::FilaPorMonto};
    DatosCobro datos;
    EstadoCuenta estado;
};

// A text as a PDF's properties hold it: UTF-16, high byte first, after its byte-order mark.
QByteArray TextoPdf(const QString& texto) {
    QByteArray b("\xfe\xff");
    for (QChar c : texto) b.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xff));
    return b;
}

QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(FacturacionCuentaTest, SinImpresoraCadaFacturaQuedaEnPdfYLaCarpetaSeDiceUnaVez) {
    Impresoras({});
    // Two paper copies make one file.
    std::vector<int> facturas;
    for (int venta = 0; venta < 2; ++venta) {
        facturas.push_back(VentaDeMostrador(*facturacion, respondedor()));
        ASSERT_GT(facturas.back(), 0);
    }
    EXPECT_TRUE(captura->trabajos.empty());
    const QStringList archivos = DocumentosGuardados();
    ASSERT_EQ(archivos.size(), 2) << archivos.join(u' ').toStdString();
    for (int n : facturas) {
        const QString prefijo = QStringLiteral("factura-%1-20240305-103000").arg(n);
        const auto archivo = std::find_if(archivos.begin(), archivos.end(), [&](const QString& a) { return a.startsWith(prefijo); });
        ASSERT_NE(archivo, archivos.end()) << prefijo.toStdString();
        const QByteArray pdf = Contenido(QDir(CarpetaDocumentos()).filePath(*archivo));
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_GT(pdf.size(), 1000);
        // The document's title names the invoice.
        EXPECT_TRUE(pdf.contains(TextoPdf(QStringLiteral("La factura N° %1").arg(n)))) << archivo->toStdString();
    }
    // Told once, naming the folder; the second sale goes there silently.
    const QStringList avisos = respondedor().Textos().filter(QStringLiteral("se guardan como PDF"));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QDir::toNativeSeparators(CarpetaDocumentos())));
}

TEST_F(FacturacionCuentaTest, UnaFacturaQueLaImpresoraRechazaSeDiceYLaVentaQuedaCerrada) {
    // Of two copies the first refused is told; the receipt's refusal too.
    Estado().ImprimirReciboDePago = QStringLiteral("1");
    captura->fallanAlEnviar << QStringLiteral("Caja");
    const int n = VentaDeMostrador(*facturacion, respondedor());
    ASSERT_GT(n, 0);
    EXPECT_EQ(SiguienteFactura(), n + 1);
    const QStringList textos = respondedor().Textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("La impresora \"Caja\" no imprimió la factura N° %1. Revise que esté encendida, "
                                               "conectada y con papel, y vuelva a imprimirlo.")
                                    .arg(n)))
        << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos.filter(QStringLiteral("no imprimió la factura N°")).size(), 1);
    EXPECT_EQ(textos.filter(QStringLiteral("no imprimió el recibo de pago de la factura N° %1").arg(n)).size(), 1);
    EXPECT_TRUE(DocumentosGuardados().isEmpty());
    EXPECT_TRUE(textos.filter(QStringLiteral("se guardan como PDF")).isEmpty());
}

// The pre-bill from the order screen's account: refused by the printer it is told; without any
// printer it is kept as PDF, and the folder is told once.
TEST_F(FacturacionCuentaTest, LaCuentaImpresaSeDiceCuandoNoLlegaYSinImpresoraQuedaEnPdf) {
    InstalarImpresion();
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    dia().Pedido(QStringLiteral("8"), {{QStringLiteral("201"), 1}});
    CuentaEnCurso enCurso(PoliticaTotales::Mostrador(), db());
    captura->fallanAlEnviar = {QStringLiteral("Caja")};
    EXPECT_FALSE(enCurso.ImprimirCuenta(QStringLiteral("7")));
    EXPECT_EQ(respondedor().Textos().filter(QStringLiteral("La impresora \"Caja\" no imprimió la cuenta de la mesa 7.")).size(), 1);
    Impresoras({});
    for (const char* mesa : {"7", "8"}) EXPECT_TRUE(enCurso.ImprimirCuenta(QString::fromLatin1(mesa))) << mesa;
    EXPECT_EQ(DocumentosGuardados().size(), 2);
    EXPECT_EQ(respondedor().Textos().filter(QStringLiteral("se guardan como PDF")).size(), 1);
    InstalarImpresionComandas(nullptr);
}

TEST_F(FacturacionCuentaTest, VentaNuevaSeNumeraSeCierraYSeImprime) {
    NuevaLinea(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
    NuevaLinea(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
    Pagar({{0, 40000}});
    respondedor().respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    const QString mesa = estado.MesaActual;
    EXPECT_EQ(TipoDeCuenta(mesa), TipoCuenta::Mostrador);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND ESTADO = 'Cancelado' AND CONCEPTO = 'Ventas' AND IDFACTURA = ?"),
                     {mesa, n}),
              2);
    // The cash row holds what stays in the till, the change noted beside it.
    auto pago = db().Query(QStringLiteral("SELECT VALOR, DETALLE1 FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO = ?"), n,
                           QStringLiteral("Valor recibido ventas"));
    EXPECT_EQ(Moneda::DesdeVariant(pago.Campo(QStringLiteral("VALOR"))), Moneda(-31000));
    EXPECT_EQ(pago.Texto(QStringLiteral("DETALLE1")), QStringLiteral("9000"));
    EXPECT_EQ(pulsosCajon.size(), 1u);
    EXPECT_EQ(captura->trabajos.size(), 2u);  // two invoice copies, no receipt asked for
    EXPECT_TRUE(Impreso().contains(QString::number(n)));
}

// Pays the account on screen in cash through a connection that keeps its statements.
class FacturacionAnotadaTest : public FacturacionCuentaTest {
protected:
    std::pair<int, std::shared_ptr<MotorAnotador>> PagarAnotado(Moneda total = 31000) {
        Pagar({{0, total}}, total);
        respondedor().respuestas = {true};
        EXPECT_TRUE(cobro.Confirmar());
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        int n = 0;
        FacturarPor(anotador, [&](FacturacionCuenta& f) { n = f.FacturarCuenta(cuenta, cobro, datos, estado); });
        return {n, anotador};
    }
};

// The open lines of an account are claimed once in its closing: a new counter sale claims them
// before writing its lines (and its payment then holds them already), a stored account when its
// payment starts. Either way every line is closed into the invoice with its number logged once.
class ReclamoCuentaTest : public FacturacionAnotadaTest {
protected:
    // Pays the account; checks the rows the closing left and answers the claims it sent.
    QStringList CerrarYReclamos() {
        const auto [n, anotador] = PagarAnotado();
        EXPECT_GT(n, 0);
        const QString mesa = estado.MesaActual;
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND ESTADO = 'Cancelado' AND IDFACTURA = ?"), {mesa, n}), 3)
            << "two lines and the payment row";
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND ESTADO <> 'Cancelado'"), {mesa}), 0);
        EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES WHERE IDMESA = ? AND CONCEPTO = 'Asignacion idFactura' AND IDFACTURA = ?"),
                              {mesa, n}),
                  1);
        return anotador->queEmpiezan(QStringLiteral("UPDATE Comandas SET ESTADO = ESTADO"));
    }
};

// A new sale's number is reserved in its own unit, so nothing can be open under it: its lines
// claim it at most once before they are written (where the number is handed out by a statement
// of its own) and the payment, holding them already, claims nothing.
TEST_F(ReclamoCuentaTest, UnaVentaNuevaNoSeReclamaOtraVezAlPagar) {
    NuevaLinea(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
    NuevaLinea(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
    const QStringList reclamos = CerrarYReclamos();
    EXPECT_LE(reclamos.size(), 1) << reclamos.join(u'\n').toStdString();
    for (const QString& r : reclamos) EXPECT_FALSE(r.contains(QStringLiteral("RETURNING"))) << "the payment's own claim";
}

TEST_F(ReclamoCuentaTest, UnaCuentaGuardadaSeReclamaAlPagar) {
    MesaGuardada();
    const QStringList reclamos = CerrarYReclamos();
    ASSERT_EQ(reclamos.size(), 1) << reclamos.join(u'\n').toStdString();
    EXPECT_TRUE(reclamos[0].contains(QStringLiteral("RETURNING"))) << "the payment's own claim";
}

// Nobody sees a new counter sale's lines open, so they are written once, already paid: its
// payment neither closes nor numbers them again, nor scales their taxes for a discount after
// the insert. What they then hold is what the payment of stored lines leaves.
TEST_F(FacturacionAnotadaTest, ANewSaleWritesItsLinesOnceAlreadyPaid) {
    struct Caso {
        const char* nombre;
        int descuento;
        const char* bases;  // Bandeja's, then Limonada's tax base once paid
    };
    for (const Caso& k : {Caso{"sin descuento", 0, "21008 6000"}, Caso{"con descuento de la cuenta", 1000, "20330 5806"}}) {
        SCOPED_TRACE(k.nombre);
        estado = EstadoCuenta{};
        cuenta.Limpiar();
        LineaCuenta bandeja = Linea(QStringLiteral("Bandeja"), 1, 25000, QStringLiteral("IVA 19%"), 3992);
        bandeja.CodigoAB = QStringLiteral("101");
        bandeja.Fila = cuenta.SiguienteFila();
        cuenta.Agregar(bandeja);
        NuevaLinea(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        datos.DescuentoCuenta = k.descuento;
        const auto [n, anotador] = PagarAnotado(31000 - k.descuento);
        ASSERT_GT(n, 0);
        QStringList reescrituras;
        for (const QString& s : anotador->queEmpiezan(QStringLiteral("UPDATE Comandas")))
            // The claim of the open lines and the control row's counters are no rewrite of the lines.
            if (!s.contains(QStringLiteral("SET ESTADO = ESTADO")) && !s.contains(QStringLiteral("NOMBREPRODUCTO = ?")) &&
                !s.contains(QStringLiteral("NOMBREPRODUCTO = ") + DAO_Comandas::RegistroControlSql()))
                reescrituras << s;
        EXPECT_TRUE(reescrituras.isEmpty()) << reescrituras.join(u'\n').toStdString();
        // The lines' statement may reserve their number first (WITH ... INSERT INTO Comandas).
        const auto escrituras = std::count_if(anotador->sentencias.begin(), anotador->sentencias.end(), [](const QString& s) {
            return s.simplified().contains(QStringLiteral("INSERT INTO Comandas ("), Qt::CaseInsensitive);
        });
        EXPECT_EQ(escrituras, 2) << "the lines, then the payment";
        QStringList bases;
        for (auto rs = db().Query(QStringLiteral("SELECT BIMP, ESTADO, ESPECIE FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas' "
                                                 "ORDER BY IDCOMANDA"),
                                  n);
             !rs.Eof(); rs.MoveNext()) {
            bases << QString::number(rs.Real(QStringLiteral("BIMP")));
            EXPECT_EQ(rs.Texto(QStringLiteral("ESTADO")), QStringLiteral("Cancelado"));
            EXPECT_EQ(rs.Texto(QStringLiteral("ESPECIE")), QStringLiteral("Efectivo"));
        }
        EXPECT_EQ(bases.join(u' '), QString::fromLatin1(k.bases));
    }
}

// The invoice's print settings are read with the paid bill, inside the sale's unit: after its
// commit the print reads no settings of its own, and it still shows what they say.
class AjustesFacturaTest : public FacturacionAnotadaTest {
protected:
    void SetUp() override {
        FacturacionCuentaTest::SetUp();
        auto& e = Estado();
        e.NombreEstablecimiento = QStringLiteral("Casa de Prueba");
        e.Direccion = QStringLiteral("Calle Escondida 1");
        e.Regimen = QStringLiteral("Simplificado");
        Visible(QStringLiteral("Nombre Establecimiento"));
        Visible(QStringLiteral("Direccion"), false);
        Visible(QStringLiteral("Regimen"));
        DAO_XX0100().setVariable(QStringLiteral("Creditos Programa 2"), QStringLiteral("Soporte de la casa"));
    }
    // Pays the account and checks what was read after the commit and what was printed.
    void CerrarEImprimir() {
        const auto [n, anotador] = PagarAnotado();
        ASSERT_GT(n, 0);
        ASSERT_FALSE(anotador->confirmadas.empty());
        const QStringList despues = anotador->sentencias.mid(anotador->confirmadas.back());
        EXPECT_TRUE(despues.filter(QStringLiteral("FROM XX0100 WHERE NOMBRE IN")).isEmpty()) << despues.join(u'\n').toStdString();
        const QString texto = Impreso();
        EXPECT_TRUE(texto.contains(QStringLiteral("CASA DE PRUEBA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("REGIMEN SIMPLIFICADO")));
        EXPECT_FALSE(texto.contains(QStringLiteral("CALLE ESCONDIDA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Soporte de la casa")));
        EXPECT_TRUE(texto.contains(QString::number(n)));
    }
};

TEST_F(AjustesFacturaTest, UnaVentaNuevaImprimeConLosAjustesLeidosAntesDeConfirmar) {
    NuevaLinea(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
    NuevaLinea(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
    CerrarEImprimir();
}

TEST_F(AjustesFacturaTest, UnaCuentaGuardadaImprimeConLosAjustesLeidosAntesDeConfirmar) {
    MesaGuardada();
    CerrarEImprimir();
}

TEST_F(FacturacionCuentaTest, TarjetaYLuegoEfectivoEsMixtoConElCambioEnElEfectivo) {
    MesaGuardada();
    Pagar({{3, 20000}, {0, 20000}});
    respondedor().respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    EXPECT_EQ(db().Query(QStringLiteral("SELECT ESPECIE FROM Comandas WHERE IDMESA = '7' AND CONCEPTO = 'Ventas'")).Texto(QStringLiteral("ESPECIE")),
              QStringLiteral("Mixto"));
    auto rs = db().Query(QStringLiteral("SELECT OK, VALOR, DETALLE1 FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO = ? ORDER BY IDCOMANDA"),
                         n, QStringLiteral("Valor recibido ventas"));
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << rs.Texto(QStringLiteral("OK")) + u'/' + QString::number(-rs.Real(QStringLiteral("VALOR"))) + u'/' +
                     rs.Texto(QStringLiteral("DETALLE1"));
    EXPECT_EQ(filas, (QStringList{QStringLiteral("0/11000/9000"), QStringLiteral("3/20000/0")}));
    EXPECT_EQ(pulsosCajon.size(), 1u);
}

TEST_F(FacturacionCuentaTest, LineasAgregadasAUnaCuentaGuardadaSeRegistranAntesDeCobrar) {
    MesaGuardada();
    NuevaLinea(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
    Pagar({{3, 37000}}, 37000);
    ASSERT_TRUE(cobro.Confirmar());
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {n}), 3);
    EXPECT_EQ(pulsosCajon.size(), 0u);  // card only
}

// A closing that fails (here the payment rows are refused) leaves every table as it was,
// consumes no invoice number, opens no drawer, prints nothing and books no receivable.
TEST_F(FacturacionCuentaTest, FalloDelCierreNoReservaNadaNiConsumeNumero) {
    MesaGuardada();
    Estado().PreguntarCopiaFactura = true;
    const int siguiente = SiguienteFactura();
    const auto antes = FotoVenta(db());
    RechazarEscrituras(QStringLiteral("Comandas"), QStringLiteral("INSERT"));
    envio->ElegirEmpleado = [](const QString&) { return 5; };
    cobro.Iniciar(31000, 0);
    const RegMedioPago credito = CreditoEmpleados();
    // The refused write is the error boundary's to tell; nothing of the closing is kept.
    EXPECT_THROW(facturacion->RegistrarCredito(credito, cuenta, cobro, datos, estado), plataforma::ErrorBD);
    EXPECT_EQ(facturacion->UltimaFactura, 0);
    EXPECT_EQ(FotoVenta(db()), antes);
    EXPECT_EQ(SiguienteFactura(), siguiente);
    EXPECT_EQ(Cxpg(), 0);
    EXPECT_EQ(pulsosCajon.size(), 0u);
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << "no copy question";
}

TEST_F(FacturacionCuentaTest, CreditoSeReservaSoloTrasCerrar) {
    MesaGuardada();
    envio->ElegirEmpleado = [](const QString& accesos) { return accesos == QStringLiteral("MESERO, CAJERO") ? 5 : 0; };
    cobro.Iniciar(31000, 2000);
    const RegMedioPago credito = CreditoEmpleados();
    EXPECT_TRUE(facturacion->RegistrarCredito(credito, cuenta, cobro, datos, estado));
    const int n = facturacion->UltimaFactura;
    ASSERT_GT(n, 0);
    auto rs = db().Query(QStringLiteral("SELECT IDEMPLEADO, CONCEPTO, IDFACTURA FROM CXPG"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Entero(QStringLiteral("IDEMPLEADO")), 5);
    EXPECT_EQ(rs.Texto(QStringLiteral("CONCEPTO")), QStringLiteral("Consumo Factura N° ") + QString::number(n));
    EXPECT_EQ(pulsosCajon.size(), 0u);
    // Nobody chosen: nothing is billed or booked.
    envio->ElegirEmpleado = [](const QString&) { return 0; };
    EXPECT_FALSE(facturacion->RegistrarCredito(credito, cuenta, cobro, datos, estado));
    EXPECT_TRUE(respondedor().Textos().contains(QStringLiteral("Registro no realizado")));
    EXPECT_EQ(Cxpg(), 1);
}

// A sale on credit or from a prepaid account closes with its booking or not at all: a booking
// that cannot be written leaves the account open, nothing printed and the drawer shut.
TEST_F(FacturacionCuentaTest, ABookingThatCannotBeWrittenLeavesTheAccountOpen) {
    struct Caso {
        const char* nombre;
        std::function<bool()> pagar;
    };
    const std::vector<Caso> casos{
        {"credito",
         [this] {
             envio->ElegirEmpleado = [](const QString&) { return 5; };
             cobro.Iniciar(31000, 0);
             const RegMedioPago credito = CreditoEmpleados();
             return facturacion->RegistrarCredito(credito, cuenta, cobro, datos, estado);
         }},
        {"prepago",
         [this] {
             facturacion->ElegirPrepago = [](Moneda) { return QStringLiteral("01 - 4711"); };
             cobro.Iniciar(31000, 0);
             cobro.ElegirMedio(8, QStringLiteral("Pre-Pago"));
             return facturacion->PagarConPrepago(cuenta, cobro, datos, estado);
         }},
    };
    MesaGuardada();
    const int siguiente = SiguienteFactura();
    RechazarEscrituras(QStringLiteral("CXPG"), QStringLiteral("INSERT"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        respondedor().respuestas = {true};
        EXPECT_THROW(caso.pagar(), plataforma::ErrorBD);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente'")), 2);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND ESTADO = 'Cancelado'")), 0);
        EXPECT_EQ(SiguienteFactura(), siguiente);
        EXPECT_TRUE(captura->trabajos.empty());
        EXPECT_TRUE(pulsosCajon.empty());
    }
}

// A reservation's deposit pays one bill: the closing fulfils it, and a second bill it was
// offered to is refused whole.
TEST_F(FacturacionCuentaTest, AReservationDepositIsFulfilledByTheClosingAndPaysOnlyOnce) {
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Ana Maria Gomez");
    DAO_Reservas reservas;
    const long long id = reservas.RegistrarReserva(cliente, QDate(2024, 3, 5), QStringLiteral("19:30"), 2, QString(), QString(),
                                                   Moneda(), Moneda(5000), Moneda());
    ASSERT_GT(id, 0);
    MesaGuardada();
    datos.IdReserva = id;
    Pagar({{9, 5000}, {0, 26000}});
    respondedor().respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    EXPECT_EQ(reservas.getReserva(id).Estado, QStringLiteral("Cumplida"));

    // The same deposit offered to table 8.
    dia().Pedido(QStringLiteral("8"), {{QStringLiteral("201"), 1}});
    cuenta.Limpiar();
    auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, VALOR FROM Comandas WHERE IDMESA = '8'"));
    LineaCuenta l = Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), 1, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))));
    l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
    cuenta.Agregar(l);
    estado.MesaActual = QStringLiteral("8");
    captura->trabajos.clear();
    const int siguiente = SiguienteFactura();
    Pagar({{9, 5000}, {0, 1000}}, 6000);
    respondedor().respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    EXPECT_EQ(facturacion->FacturarCuenta(cuenta, cobro, datos, estado), 0);
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("ya fue cumplida")));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '8' AND ESTADO = 'Pendiente'")), 1);
    EXPECT_EQ(SiguienteFactura(), siguiente);
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(FacturacionCuentaTest, PrepagoCanceladoNoCobraYFalloNoDebita) {
    MesaGuardada();
    facturacion->ElegirPrepago = [](Moneda) { return QString(); };
    cobro.Iniciar(31000, 0);
    cobro.ElegirMedio(8, QStringLiteral("Pre-Pago"));
    EXPECT_FALSE(facturacion->PagarConPrepago(cuenta, cobro, datos, estado));
    EXPECT_EQ(Cxpg(), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente'")), 2);

    RechazarEscrituras(QStringLiteral("Comandas"), QStringLiteral("INSERT"));
    facturacion->ElegirPrepago = [](Moneda) { return QStringLiteral("01 - 4711"); };
    cobro.Iniciar(31000, 0);
    cobro.ElegirMedio(8, QStringLiteral("Pre-Pago"));
    EXPECT_THROW(facturacion->PagarConPrepago(cuenta, cobro, datos, estado), plataforma::ErrorBD);
    EXPECT_EQ(Cxpg(), 0);
}

// Two stations bill one account: the first closes it, the second changes nothing and takes
// no invoice number.
TEST_F(FacturacionCuentaTest, DosEstacionesCobranLaMismaCuentaUnaGana) {
    MesaGuardada();
    ModeloCuenta otra;
    for (const auto& l : cuenta.Lineas()) otra.Agregar(l);
    Pagar({{3, 31000}});
    ASSERT_TRUE(cobro.Confirmar());
    ASSERT_GT(facturacion->FacturarCuenta(cuenta, cobro, datos, estado), 0);
    const auto despues = FotoVenta(db());
    const int siguiente = SiguienteFactura();
    const int impresos = static_cast<int>(captura->trabajos.size());

    EnvioPedido envio2(db());
    FacturacionCuenta segunda(db(), envio2);
    EstadoCuenta estado2;
    estado2.MesaActual = QStringLiteral("7");
    CobroCuenta cobro2(CobroCuenta::Modo::FilaPorMonto);
    cobro2.Iniciar(31000, 0);
    cobro2.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro2.RegistrarValorPago(31000);
    EXPECT_EQ(segunda.FacturarCuenta(otra, cobro2, datos, estado2), 0);
    EXPECT_EQ(FotoVenta(db()), despues);
    EXPECT_EQ(SiguienteFactura(), siguiente);
    EXPECT_EQ(static_cast<int>(captura->trabajos.size()), impresos);
    EXPECT_EQ(pulsosCajon.size(), 0u);
}

TEST_F(FacturacionCuentaTest, CortesiaNoFacturaNiAbreCajon) {
    NuevaLinea(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
    datos.DescripcionMedioPago = QStringLiteral("Cortesia");
    datos.ConceptoCortesia = QStringLiteral("Cortesia Gerencia");
    Pagar({{0, 25000}}, 25000);
    EXPECT_EQ(facturacion->FacturarCuenta(cuenta, cobro, datos, estado), 0);
    const QString mesa = estado.MesaActual;
    EXPECT_EQ(TipoDeCuenta(mesa), TipoCuenta::Mostrador);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND ESTADO = 'Pendiente'"), {mesa}), 0);
    EXPECT_EQ(pulsosCajon.size(), 0u);
    EXPECT_TRUE(captura->trabajos.empty());
}

} // namespace

namespace {

// Notes whether a transaction was still open when each message came up.
class RespondedorConTransaccion : public RespondedorGuion {
public:
    explicit RespondedorConTransaccion(clsConnAdmin& c) : c_(c) {}
    std::vector<bool> abierta;
    RespuestaMensaje mensaje(const QString& t, const QString& ti, IconoMensaje i, BotonesMensaje b) override {
        abierta.push_back(c_.EnTransaccion());
        return RespondedorGuion::mensaje(t, ti, i, b);
    }
    bool cajaTactil(const QString& t, const QString& ti, bool p, double puntos) override {
        abierta.push_back(c_.EnTransaccion());
        return RespondedorGuion::cajaTactil(t, ti, p, puntos);
    }

private:
    clsConnAdmin& c_;
};

// A counter sale of 31000 on screen, paid with 40000 in cash and confirmed.
class VentaMostradorTest : public FacturacionCuentaTest {
protected:
    void SetUp() override {
        FacturacionCuentaTest::SetUp();
        NuevaLinea(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
        NuevaLinea(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        mesaAntes = estado.MesaActual;
        ASSERT_TRUE(EsCuentaNueva(mesaAntes));
    }
    void Cobrar() {
        Pagar({{0, 40000}});
        respondedor().respuestas = {true};
        ASSERT_TRUE(cobro.Confirmar());
    }
    // What the database holds of sales: every row a sale writes, the reserved account numbers
    // and the next invoice number.
    QStringList Guardado() {
        QStringList f = FotoVenta(db());
        f << QString::number(Contar(db(), QStringLiteral("CuentasReservadas"))) << QString::number(SiguienteFactura());
        return f;
    }
    // Nothing of the sale is kept and it stays on screen as it was: unsent, unnumbered, nothing
    // printed and the drawer shut.
    void NadaGuardado(const QStringList& antes) {
        EXPECT_FALSE(db().EnTransaccion());
        EXPECT_EQ(Guardado(), antes);
        EXPECT_EQ(estado.MesaActual, mesaAntes);
        EXPECT_EQ(cuenta.Cantidad(), 2);
        EXPECT_EQ(cuenta.NoEnviadas().size(), 2u);
        EXPECT_EQ(facturacion->UltimaFactura, 0);
        EXPECT_TRUE(captura->trabajos.empty());
        EXPECT_TRUE(pulsosCajon.empty());
    }
    QString mesaAntes;
};

// A table, a kind of write and the rows it refuses: one statement of a counter sale.
struct Rechazo {
    const char* nombre;
    const char* tabla;
    const char* operacion;
    const char* condicion;
    // On a server, where it differs: the same rows written by another kind of statement.
    const char* operacionServidor = nullptr;
};

class VentaQueFalla : public VentaMostradorTest, public ::testing::WithParamInterface<Rechazo> {
protected:
    void SetUp() override {
        VentaMostradorTest::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
    }
};

// A counter sale paid at once takes its account number, stores its lines and closes in one
// transaction: whichever statement fails, none of it is kept and the sale stays on screen to
// be tried again.
TEST_P(VentaQueFalla, AFailureAtAnyStatementOfTheSaleKeepsNoneOfIt) {
    Cobrar();
    const QStringList antes = Guardado();
    const Rechazo& r = GetParam();
    RechazarEscrituras(QString::fromUtf8(r.tabla),
                       QString::fromUtf8(db().EnServidor() && r.operacionServidor ? r.operacionServidor : r.operacion),
                       QString::fromUtf8(r.condicion));
    EXPECT_THROW(facturacion->FacturarCuenta(cuenta, cobro, datos, estado), plataforma::ErrorBD);
    NadaGuardado(antes);
}

INSTANTIATE_TEST_SUITE_P(
    CadaSentencia, VentaQueFalla,
    ::testing::Values(Rechazo{"numero_de_cuenta", "CuentasReservadas", "INSERT", ""},
                      Rechazo{"lineas", "Comandas", "INSERT", "NEW.CONCEPTO = 'Ventas'"},
                      Rechazo{"salida_de_lineas", "COMUNICACIONES", "INSERT", "NEW.CAMPO11 = 'Pendiente'"},
                      // The last row of the lines' statement.
                      Rechazo{"ultima_linea", "Comandas", "INSERT", "NEW.CONCEPTO = 'Ventas' AND NEW.NOMBREPRODUCTO = 'Limonada'"},
                      Rechazo{"numero_de_factura", "Comandas", "UPDATE", "NEW.NOMBREPRODUCTO = 'Registro de Control'"},
                      // The lines are written once, paid: they carry the number and the paid
                      // state from their insert on; on a server they take the number in the
                      // commit's round trip.
                      Rechazo{"lineas_numeradas", "Comandas", "INSERT", "NEW.CONCEPTO = 'Ventas' AND NEW.IDFACTURA > 0", "UPDATE"},
                      Rechazo{"registro_de_correcciones", "CORRECCIONES", "INSERT", ""},
                      Rechazo{"lineas_pagadas", "Comandas", "INSERT", "NEW.CONCEPTO = 'Ventas' AND NEW.ESTADO = 'Cancelado'"},
                      Rechazo{"pagos", "Comandas", "INSERT", "NEW.CONCEPTO = 'Caja Recibido'"},
                      Rechazo{"salida_de_la_factura", "COMUNICACIONES", "INSERT", "NEW.CAMPO11 = 'Cancelado'"}),
    [](const ::testing::TestParamInfo<Rechazo>& i) { return std::string(i.param.nombre); });

// While another station is reserving the next counter number (its sale not yet committed), a
// server's sale passes it over and takes the one after: a sale that then fails anywhere keeps
// none of it, and once the other station's sale ends too the next number is the same again.
class VentaQueFallaTrasUnChoque : public VentaQueFalla {};

TEST_P(VentaQueFallaTrasUnChoque, AFailureAtAnyStatementAfterPassingOverANumberKeepsNoneOfIt) {
    if (!db().EnServidor()) GTEST_SKIP() << "the file's engine has one writer: no station takes a number from another";
    Cobrar();
    const QStringList antes = Guardado();
    // The next counter number, read in a unit that keeps nothing.
    const auto proxima = [this] {
        auto tx = db().Transaccion();
        return DAO_Comandas(db()).getMesaMostradorSiguiente();
    };
    const int siguiente = proxima();
    RechazarEscrituras(QString::fromUtf8(GetParam().tabla), QString::fromUtf8(GetParam().operacion),
                       QString::fromUtf8(GetParam().condicion));
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    {
        auto suya = otra.Transaccion();
        ASSERT_EQ(DAO_Comandas(otra).getMesaMostradorSiguiente(), siguiente);
        EXPECT_THROW(facturacion->FacturarCuenta(cuenta, cobro, datos, estado), plataforma::ErrorBD);
    }
    otra.desconectar();
    NadaGuardado(antes);
    EXPECT_EQ(proxima(), siguiente) << "no number was kept";
}

INSTANTIATE_TEST_SUITE_P(
    CadaSentencia, VentaQueFallaTrasUnChoque,
    ::testing::Values(Rechazo{"lineas", "Comandas", "INSERT", "NEW.CONCEPTO = 'Ventas'"},
                      Rechazo{"numero_de_factura", "Comandas", "UPDATE", "NEW.NOMBREPRODUCTO = 'Registro de Control'"},
                      Rechazo{"registro_de_correcciones", "CORRECCIONES", "INSERT", ""},
                      Rechazo{"pagos", "Comandas", "INSERT", "NEW.CONCEPTO = 'Caja Recibido'"},
                      Rechazo{"salida_de_la_factura", "COMUNICACIONES", "INSERT", "NEW.CAMPO11 = 'Cancelado'"}),
    [](const ::testing::TestParamInfo<Rechazo>& i) { return std::string(i.param.nombre); });

// The lines learn their invoice number from the counter as they are written: a counter that
// hands out no valid number (0, below 0, Null) refuses the sale, with the lines written so far
// undone, the counter left as it was and no audit row.
TEST_F(VentaMostradorTest, ACounterWithoutAValidNumberRefusesTheSaleAndKeepsNoneOfIt) {
    EstacionConIntercambio(db());
    Cobrar();
    for (const QVariant& contador : {QVariant(0), QVariant(-3), QVariant()}) {
        SCOPED_TRACE(contador.isNull() ? std::string("Null") : contador.toString().toStdString());
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = ? WHERE NOMBREPRODUCTO = ?"), contador,
                      DAO_Comandas::RegistroControl());
        const QStringList antes = Guardado();
        try {
            facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
            ADD_FAILURE() << "the sale was stored";
        } catch (const plataforma::ErrorBD& e) {
            EXPECT_EQ(e.descripcion(), QStringLiteral("El registro de control no entrega un número de factura válido"));
        }
        NadaGuardado(antes);
        EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES")), 0);
    }
}

// A closing refused with a message (a deposit that already paid another bill) keeps none of
// the sale either; the message comes once the transaction is over, and a new try stores the
// lines once.
TEST_F(VentaMostradorTest, ARefusedClosingKeepsNoneOfTheSaleAndANewTryStoresItOnce) {
    auto respondedorTx = std::make_shared<RespondedorConTransaccion>(db());
    InstalarInteraccion(respondedorTx);
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Ana Maria Gomez");
    DAO_Reservas reservas;
    const long long cumplida = reservas.RegistrarReserva(cliente, QDate(2024, 3, 5), QStringLiteral("19:30"), 2, QString(),
                                                         QString(), Moneda(), Moneda(5000), Moneda());
    ASSERT_TRUE(reservas.Cumplir(cumplida, 1));
    datos.IdReserva = cumplida;
    Pagar({{0, 40000}});
    respondedorTx->respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    const QStringList antes = Guardado();
    EXPECT_EQ(facturacion->FacturarCuenta(cuenta, cobro, datos, estado), 0);
    NadaGuardado(antes);
    EXPECT_TRUE(respondedorTx->Textos().join(u'|').contains(QStringLiteral("ya fue cumplida")));
    for (bool abierta : respondedorTx->abierta) EXPECT_FALSE(abierta) << "a message while the transaction was open";

    datos.IdReserva = 0;
    Pagar({{0, 40000}});
    respondedorTx->respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    const QString mesa = estado.MesaActual;
    EXPECT_EQ(TipoDeCuenta(mesa), TipoCuenta::Mostrador);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), 2);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {mesa, n}), 2);
    EXPECT_TRUE(cuenta.NoEnviadas().empty());
    InstalarInteraccion(respondedor_);
}

// An engine that notes, after each statement and commit, how many round trips its server
// connection has made: what a sale sends, grouped by the trip that carried it.
class MotorIdas : public MotorAnotador {
public:
    explicit MotorIdas(std::shared_ptr<plataforma::MotorBD> real)
        : MotorAnotador(real), servidor_(dynamic_cast<plataforma::MotorPostgres*>(real.get())) {}
    long long Idas() const { return servidor_ ? servidor_->idasAlServidor() : 0; }
    void Reiniciar() { traza_.clear(); }
    // Each statement under the trip it left with (a held one under the trip after it).
    QString PorIda() const {
        QString t;
        long long ida = -1;
        for (const auto& [sql, despues] : traza_) {
            if (despues != ida) t += QStringLiteral("\n-- ida %1\n").arg(despues);
            ida = despues;
            t += sql.simplified().left(160) + u'\n';
        }
        return t;
    }
    plataforma::ResultadoConsulta consultar(const QString& sql, const QVariantList& p) override {
        auto r = MotorAnotador::consultar(sql, p);
        anotar(sql);
        return r;
    }
    long long ejecutar(const QString& sql, const QVariantList& p) override {
        const long long n = MotorAnotador::ejecutar(sql, p);
        anotar(sql);
        return n;
    }
    void encolar(const QString& sql, const QVariantList& p) override {
        MotorAnotador::encolar(sql, p);
        retenidas_ << QStringLiteral("(retenida) ") + sql;
    }
    std::vector<plataforma::ResultadoConsulta> consultarJuntas(const std::vector<plataforma::Lectura>& l) override {
        auto r = MotorAnotador::consultarJuntas(l);
        for (const auto& x : l) anotar(QStringLiteral("(junta) ") + x.sql);
        return r;
    }
    void confirmar(const plataforma::NivelTransaccion& n) override {
        MotorAnotador::confirmar(n);
        anotar(QStringLiteral("COMMIT"));
    }
    std::vector<plataforma::ResultadoConsulta> confirmarSi(const plataforma::NivelTransaccion& n, const plataforma::Lectura& c,
                                                           const std::vector<plataforma::Lectura>& l,
                                                           const MientrasConfirma& m = {}) override {
        auto r = MotorAnotador::confirmarSi(n, c, l, m);
        for (const auto& x : l) anotar(QStringLiteral("(junta) ") + x.sql);
        anotar(QStringLiteral("(condición) ") + c.sql);
        anotar(QStringLiteral("COMMIT"));
        return r;
    }
    QString clavePrimaria(const QString& t) override {
        auto r = MotorAnotador::clavePrimaria(t);
        anotar(QStringLiteral("(clave) ") + t);
        return r;
    }
    QStringList columnasDeTabla(const QString& t) override {
        auto r = MotorAnotador::columnasDeTabla(t);
        anotar(QStringLiteral("(columnas) ") + t);
        return r;
    }
    bool existeTabla(const QString& t) override {
        auto r = MotorAnotador::existeTabla(t);
        anotar(QStringLiteral("(tabla) ") + t);
        return r;
    }

private:
    void anotar(const QString& sql) {
        for (const QString& r : std::as_const(retenidas_)) traza_.emplace_back(r, Idas());
        retenidas_.clear();
        traza_.emplace_back(sql, Idas());
    }
    plataforma::MotorPostgres* servidor_;
    QStringList retenidas_;
    std::vector<std::pair<QString, long long>> traza_;
};

// A whole counter sale (number, lines, payment, tickets and the printed invoice) asks the server
// as few times as its answers are needed: what nobody reads before the commit travels with the
// next statement or the commit, and the bill comes back with the commit. A station that queues
// rows for a server reads the invoice's rows once more before the commit. Counted on the
// station's second sale, once the connection knows the tables. The same once every counter
// number was handed out today and settled (a busy counter, most of the day): the number that
// serves again is taken by the lines' statement, not in a round trip of its own.
TEST_F(FacturacionCuentaTest, AWholeCounterSaleMakesFewRoundTripsToAServer) {
    struct Caso { const char* nombre; bool repartidas; bool intercambia; long long idas; int salida; };
    for (const Caso& c : {Caso{"sin intercambio", false, false, 2, 0}, Caso{"con intercambio", false, true, 3, 6},
                          Caso{"números repartidos, sin intercambio", true, false, 2, 0},
                          Caso{"números repartidos, con intercambio", true, true, 3, 6}}) {
        db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
        EstacionConIntercambio(db(), c.intercambia ? QStringLiteral("CLI01") : QString());
        if (c.repartidas) {
            // Every counter number handed out today before the first line written, each account settled.
            db().Ejecutar(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1002 UNION ALL SELECT k + 1 FROM n WHERE k < 1999) "
                                         "INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) SELECT CAST(k AS TEXT), ?, 0 FROM n "
                                         "WHERE NOT EXISTS (SELECT 1 FROM CuentasReservadas R WHERE R.IDMESA = CAST(n.k AS TEXT))"),
                          Comandas::FechaTrabajoEstado());
            db().Ejecutar(QStringLiteral("UPDATE CuentasReservadas SET DESDE = 0"));
            db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO, VALOR, CANTIDAD) SELECT "
                                         "R.IDMESA, 'Bandeja', 'Cancelado', 'Ventas', 25000, -1 FROM CuentasReservadas R WHERE NOT "
                                         "EXISTS (SELECT 1 FROM Comandas C WHERE C.IDMESA = R.IDMESA)"));
        }
        auto motor = std::make_shared<MotorIdas>(AbrirMotor(ruta(), false));
        long long idas = 0;
        std::vector<int> facturas;
        FacturarPor(motor, [&](FacturacionCuenta& f) {
            facturas.push_back(VentaDeMostrador(f, respondedor()));
            motor->Reiniciar();
            const long long antes = motor->Idas();
            facturas.push_back(VentaDeMostrador(f, respondedor()));
            idas = motor->Idas() - antes;
        });
        for (int n : facturas) {
            ASSERT_GT(n, 0) << c.nombre;
            EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND ESTADO = 'Cancelado'"), {n}), 3) << c.nombre;
        }
        EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE CAMPO11 = 'Cancelado'")), c.salida) << c.nombre;
        if (motor->nombre() == QStringLiteral("postgresql")) {
            EXPECT_LE(idas, c.idas) << c.nombre << motor->PorIda().toStdString();
        }
    }
}

// A counter sale with no customer and no discount reads neither back with its bill: its invoice
// number is new, so no discount was booked under it but its own, and no customer is no record.
// With a customer and a discount the bill still shows both (see the whole sale compared above).
TEST_F(FacturacionCuentaTest, ACounterSaleWithoutCustomerOrDiscountReadsNeitherBack) {
    auto motor = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    int n = 0;
    FacturarPor(motor, [&](FacturacionCuenta& f) { n = VentaDeMostrador(f, respondedor()); });
    ASSERT_GT(n, 0);
    EXPECT_TRUE(motor->queEmpiezan(QStringLiteral("SELECT VALOR FROM ComanCyG")).isEmpty()) << motor->sentencias.join(u'\n').toStdString();
    EXPECT_TRUE(motor->queEmpiezan(QStringLiteral("SELECT IdDocumento")).isEmpty()) << motor->sentencias.join(u'\n').toStdString();
}

// A station selling alone at its counter foresees its next sale's numbers: on a server the
// whole sale (lines, payment, the bill read back and the commit) then leaves in one round trip.
// Numbers another station takes meanwhile (a counter number, an invoice number) make the
// foreseen sale keep nothing: it is paid again on the numbers it is given, once, with one set
// of lines, one payment row and one audit row, and its lines on screen carry the ids they were
// stored with. A refused write is refused all the same, keeping nothing.
TEST_F(FacturacionCuentaTest, ACounterSaleOnForeseenNumbersIsOneRoundTripAndNumbersTakenMeanwhileAreNoHarm) {
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    struct Venta {
        int n = 0;
        int mesa = 0;
        long long idas = 0;
        std::vector<qint64> enPantalla;
    };
    const auto vender = [&] {
        VentaEnPantalla pantalla(respondedor());
        Venta v;
        const long long antes = servidor ? servidor->idasAlServidor() : 0;
        v.n = pantalla.Facturar(*facturacion);
        v.idas = servidor ? servidor->idasAlServidor() - antes : 0;
        v.mesa = pantalla.estado.MesaActual.toInt();
        v.enPantalla = pantalla.cuenta.IdsEnviadas();
        EXPECT_TRUE(pantalla.cuenta.NoEnviadas().empty());
        return v;
    };
    // The sale as stored: its lines' ids, and its rows under its numbers.
    const auto comprobar = [&](const Venta& v, const char* paso) {
        SCOPED_TRACE(paso);
        ASSERT_GT(v.n, 0);
        std::vector<qint64> ids;
        auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas' ORDER BY IDCOMANDA"), v.n);
        for (; !rs.Eof(); rs.MoveNext()) ids.push_back(rs.Entero(QStringLiteral("IDCOMANDA")));
        EXPECT_EQ(v.enPantalla, ids);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ?"), {v.n}), 3);
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND IDMESA = ? AND ESTADO = 'Cancelado'"),
                              {v.n, QString::number(v.mesa)}),
                  3);
        EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES WHERE IDFACTURA = ?"), {v.n}), 1);
    };
    const Venta a = vender(), b = vender();
    ASSERT_NO_FATAL_FAILURE(comprobar(a, "primera"));
    ASSERT_NO_FATAL_FAILURE(comprobar(b, "segunda"));
    ASSERT_EQ(b.mesa, a.mesa + 1);
    ASSERT_EQ(b.n, a.n + 1);
    const Venta c = vender();
    ASSERT_NO_FATAL_FAILURE(comprobar(c, "prevista"));
    EXPECT_EQ(c.mesa, b.mesa + 1);
    EXPECT_EQ(c.n, b.n + 1);
    if (servidor) {
        EXPECT_EQ(c.idas, 1) << "the sale on foreseen numbers";
    }

    // Another station hands out the next counter number; then the next invoice number.
    struct Ajeno { const char* nombre; std::function<void()> tomar; };
    for (const Ajeno& ajeno : {Ajeno{"número de cuenta ajeno", [&] { DAO_Comandas(otra).getMesaMostradorSiguiente(); }},
                               Ajeno{"número de factura ajeno", [&] { ASSERT_GT(DAO_Comandas(otra).getSiguienteIdFactura(), 0); }}}) {
        SCOPED_TRACE(ajeno.nombre);
        // Two sales in a row foresee the third.
        const Venta d = vender(), e = vender();
        ASSERT_NO_FATAL_FAILURE(comprobar(d, "antes"));
        ASSERT_NO_FATAL_FAILURE(comprobar(e, "antes"));
        ajeno.tomar();
        const qsizetype lineas = Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'"));
        const Venta f = vender();
        ASSERT_NO_FATAL_FAILURE(comprobar(f, "tras el número ajeno"));
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), lineas + 2);
        EXPECT_TRUE(f.mesa != e.mesa + 1 || f.n != e.n + 1) << "the numbers taken meanwhile are not reused";
        // Nothing was kept under the numbers foreseen but not given.
        if (f.n != e.n + 1) {
            EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ?"),
                                  {e.n + 1, DAO_Comandas::RegistroControl()}),
                      0);
        }
        if (f.mesa != e.mesa + 1) {
            EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ?"), {QString::number(e.mesa + 1)}), 0);
        }
        if (servidor) {
            EXPECT_GT(f.idas, 1);
        }
    }

    // A counter number handed out above the foreseen one (a station reading the free numbers may
    // take any) leaves the foreseen one free: on a server the sale still goes on it, in one round trip.
    {
        const Venta d = vender(), e = vender();
        ASSERT_NO_FATAL_FAILURE(comprobar(d, "antes del número por encima"));
        ASSERT_NO_FATAL_FAILURE(comprobar(e, "antes del número por encima"));
        otra.Ejecutar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) VALUES (?, ?, 0)"),
                      QString::number(e.mesa + 3), Comandas::FechaTrabajoEstado());
        const Venta f = vender();
        ASSERT_NO_FATAL_FAILURE(comprobar(f, "con un número ajeno por encima"));
        EXPECT_NE(f.mesa, e.mesa + 3);
        if (servidor) {
            EXPECT_EQ(f.mesa, e.mesa + 1);
            EXPECT_EQ(f.n, e.n + 1);
            EXPECT_EQ(f.idas, 1);
        }
    }

    // A write refused while the numbers are foreseen keeps nothing, and is told.
    const Venta g = vender(), h = vender();
    ASSERT_NO_FATAL_FAILURE(comprobar(g, "antes del rechazo"));
    ASSERT_NO_FATAL_FAILURE(comprobar(h, "antes del rechazo"));
    RechazarEscrituras(QStringLiteral("Comandas"), QStringLiteral("INSERT"), QStringLiteral("NEW.CONCEPTO = 'Caja Recibido'"));
    const qsizetype filas = Contar(db(), QStringLiteral("Comandas"));
    const qsizetype correcciones = Contar(db(), QStringLiteral("CORRECCIONES"));
    EXPECT_THROW(vender(), plataforma::ErrorBD);
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas")), filas);
    EXPECT_EQ(Contar(db(), QStringLiteral("CORRECCIONES")), correcciones);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ?"),
                          {h.n + 1, DAO_Comandas::RegistroControl()}),
              0);
    otra.desconectar();
}

// The order tickets of a counter sale come out after its one commit, read by its invoice
// number (its lines are no longer open then), one per preparation area, and only once.
TEST_F(VentaMostradorTest, TheTicketsOfACounterSaleArePrintedByItsInvoiceNumber) {
    for (auto [area, impresora] : {std::pair{"Cocina", "Cocina"}, {"Bar", "Bar"}})
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, 'Ninguna')"),
                      QStringLiteral("IMPRIME ") + QLatin1String(area), QString::fromLatin1(impresora));
    db().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET Negocio = 'Bar' WHERE CodigoAB = '201'"));
    auto& e = Estado();
    e.ImpresorasArea = imprimir(db()).ListaImpresoras();
    e.ImprimirComandaMostrador = true;
    e.NumeroDeComandas = 1;
    e.NumeroCopiasFacturas = 1;
    InstalarImpresion();
    Cobrar();
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    Golden(QStringLiteral("venta_mostrador_comandas"), Impreso());
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas' AND IMPRM = 'X'"), {n}), 0);
    // Nothing is due any more: the areas get no second ticket.
    captura->trabajos.clear();
    QString mesero;
    EXPECT_EQ(imprimir(db()).ComandaFactura(estado.MesaActual, mesero, n, false), std::optional<int>(0));
    EXPECT_TRUE(captura->trabajos.empty());
    InstalarImpresionComandas(nullptr);
}

// A counter sale paid at once with every kind of line and payment: a line with its own discount,
// a tax and a note, one with an accompaniment, one of value 0, a discount of the account, a
// customer, a tip, card and cash with change, on a station that queues rows for a server. Every
// row it stores (lines, payments, discount, log, reserved number, accompaniment, outbox) and
// every page it prints (tickets by area, invoice, receipt) are compared whole with what it has
// always left, the same on both engines.
TEST_F(FacturacionCuentaTest, ACounterSaleStoresQueuesAndPrintsWhatItAlwaysHas) {
    EstacionConIntercambio(db());
    for (auto [area, impresora] : {std::pair{"Cocina", "Cocina"}, {"Bar", "Bar"}})
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, 'Ninguna')"),
                      QStringLiteral("IMPRIME ") + QLatin1String(area), QString::fromLatin1(impresora));
    db().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET Negocio = 'Bar' WHERE CodigoAB = '201'"));
    dia().Producto(QStringLiteral("301"), QStringLiteral("Agua de la casa"), 0, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO) "
                                 "VALUES ('900', 'Hielo', 'PEPS', 1, 'Unidad', 1, 100)"));
    db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO) "
                                 "VALUES ('201', 'Limonada', '900', 'Hielo', 'Unidad', 2, 'VARIABLE 1')"));
    db().Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('800456', 'Ana Maria Gomez')"));
    auto& e = Estado();
    e.ImpresorasArea = imprimir(db()).ListaImpresoras();
    e.ImprimirComandaMostrador = true;
    e.NumeroDeComandas = 1;
    e.NumeroCopiasFacturas = 1;
    e.ImprimirReciboDePago = QStringLiteral("1");
    InstalarImpresion();

    // Bandeja with a tax, its own discount and a note; two Limonadas with ice; a free water.
    LineaCuenta bandeja = Linea(QStringLiteral("Bandeja"), 1, 25000, QStringLiteral("IVA 19%"), 3992, {}, 2500);
    bandeja.CodigoAB = QStringLiteral("101");
    bandeja.Detalle = QStringLiteral("sin cebolla, término 'medio'");
    bandeja.Negocio = QStringLiteral("Cocina");
    bandeja.Fila = cuenta.SiguienteFila();
    cuenta.Agregar(bandeja);
    LineaCuenta limonada = Linea(QStringLiteral("Limonada"), 2, 12000);
    limonada.CodigoAB = QStringLiteral("201");
    limonada.Negocio = QStringLiteral("Bar");
    limonada.Fila = cuenta.SiguienteFila();
    cuenta.Agregar(limonada);
    LineaCuenta agua = Linea(QStringLiteral("Agua de la casa"), 1, 0);
    agua.CodigoAB = QStringLiteral("301");
    agua.Negocio = QStringLiteral("Bar");
    agua.Fila = cuenta.SiguienteFila();
    cuenta.Agregar(agua);
    clsAcompanamientos hielo;
    hielo.fila = limonada.Fila;
    hielo.CodigoProducto = 201;
    hielo.CodigoAcompanamiento = 900;
    datos.Acompanamientos.push_back(hielo);
    datos.IdTerceroCuenta =
        static_cast<int>(db().Query(QStringLiteral("SELECT IdTercero FROM TERCEROS WHERE IdDocumento = '800456'")).Entero(QStringLiteral("IdTercero")));
    ASSERT_GT(datos.IdTerceroCuenta, 0);
    // 37000 of lines less 2500 of the line and 1000 of the account, a tip of 2000.
    datos.DescuentoCuenta = 3500;
    estado.ConceptoDescuento = QStringLiteral("Cliente frecuente");
    cobro.Iniciar(33500, 2000);
    cobro.ElegirMedio(3, QStringLiteral("Visa"));
    cobro.RegistrarValorPago(20000);
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(20000);
    respondedor().respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);

    QStringList guardado = FotoVenta(db());
    for (const char* tabla : {"CuentasReservadas", "ACOMPANAMIENTOS"}) {
        auto rs = db().Query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabla)));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Campo(i).toString();
            guardado << f.join(u'|');
        }
        guardado << QStringLiteral("--");
    }
    guardado << QStringLiteral("siguiente factura %1").arg(SiguienteFactura());
    Golden(QStringLiteral("venta_mostrador_filas"), guardado.join(u'\n') + QStringLiteral("\n== impreso ==\n") + Impreso());
    // The invoice's turn is the number the pending list and the history name the sale by.
    const int numero = NumeroEnSuTipo(estado.MesaActual);
    ASSERT_GT(numero, 0);
    EXPECT_TRUE(Impreso().contains(QRegularExpression(QStringLiteral("Turno +%1 ").arg(numero)))) << Impreso().toStdString();
    InstalarImpresionComandas(nullptr);
}

// The closing reads the bill back and hands it to the print: what comes out is what a reprint
// read from the database gives, for a new counter sale and for a stored table paid mixed.
TEST_F(FacturacionCuentaTest, TheInvoicePrintedAtTheClosingIsTheOneAReprintReads) {
    Estado().NumeroCopiasFacturas = 1;
    Estado().ImprimirReciboDePago = QStringLiteral("1");
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
    };
    const std::vector<Caso> casos{
        {"venta de mostrador con cambio",
         [this] {
             NuevaLinea(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000);
             NuevaLinea(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
             Pagar({{0, 40000}});
         }},
        {"mesa guardada, tarjeta y efectivo",
         [this] {
             MesaGuardada();
             Pagar({{3, 20000}, {0, 20000}});
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        estado = EstadoCuenta{};
        cuenta.Limpiar();
        caso.preparar();
        captura->trabajos.clear();
        respondedor().respuestas = {true};
        ASSERT_TRUE(cobro.Confirmar());
        const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
        ASSERT_GT(n, 0);
        const QString alCerrar = Impreso();
        ASSERT_TRUE(alCerrar.contains(QString::number(n)));
        ASSERT_TRUE(alCerrar.contains(QStringLiteral("RECIBO DE PAGO")));
        captura->trabajos.clear();
        QString mesa = estado.MesaActual, titulo;
        imprimir reimpresion(db());
        ASSERT_TRUE(reimpresion.Factura(n, mesa, QString(), titulo, QString()));
        ASSERT_TRUE(reimpresion.Recibo(n, estado.MesaActual, QString(), QString()));
        EXPECT_EQ(Impreso(), alCerrar);
    }
}

} // namespace

namespace {

// Another station closed the day and moved the database on: a counter sale (on numbers foreseen
// or not), an order and a payment at this station, whose working date is still the closed day,
// are refused with a message that says so, and store nothing.
TEST_F(FacturacionCuentaTest, WritesOfADayAnotherStationClosedAreRefusedAndStoreNothing) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    ASSERT_GT(VentaDeMostrador(*facturacion, respondedor()), 0);
    ASSERT_GT(VentaDeMostrador(*facturacion, respondedor()), 0);
    const QDate cerrado = Comandas::FechaTrabajoEstado();
    FijarDiaDeTrabajo(db(), cerrado.addDays(1));
    struct Caso { const char* nombre; std::function<void()> escribir; };
    const std::vector<Caso> casos = {
        {"venta de mostrador prevista", [&] { VentaDeMostrador(*facturacion, respondedor()); }},
        {"venta de mostrador", [&] { VentaDeMostrador(*facturacion, respondedor()); }},
        {"pedido de una mesa", [&] { dia().Pedido(QStringLiteral("9"), {{QStringLiteral("201"), 1}}); }},
        {"pago de una mesa", [&] { dia().PagarEfectivo(QStringLiteral("7")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList antes = FotoVenta(db());
        respondedor().registros.clear();
        EXPECT_FALSE(LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"), c.escribir));
        // The payment's own confirmation aside, one message: the day's.
        std::vector<QString> mensajes;
        for (const auto& r : respondedor().registros)
            if (r.tipo == QStringLiteral("mensaje")) mensajes.push_back(r.texto);
        ASSERT_EQ(mensajes.size(), 1u) << respondedor().Textos().join(u'|').toStdString();
        EXPECT_TRUE(mensajes[0].startsWith(QStringLiteral("El día %1 ya fue cerrado en otra estación").arg(ModuleUtilidades::FechaTexto(cerrado))))
            << mensajes[0].toStdString();
        EXPECT_EQ(FotoVenta(db()), antes);
        EXPECT_FALSE(db().EnTransaccion());
    }
}

} // namespace
