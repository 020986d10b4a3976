// Order tickets per preparation area: layout, copies, backup printer, fallbacks, and the
// flags and ticket counter that only a job taken may change.
#include "PruebaImpresion.h"

#include "base/ConfiguracionSegunda.h"
#include "orders/DAO_Comandas.h"
#include "platform/ErrorBD.h"

namespace {

class ComandaTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada de coco con hierbabuena"), 6000, QStringLiteral("Bebidas"),
                      QStringLiteral("Bar"));
        Fila(QStringLiteral("Cocina"), QStringLiteral("Cocina"), QStringLiteral("Respaldo"));
        Fila(QStringLiteral("Bar"), QStringLiteral("Bar"), QStringLiteral("Ninguna"));
        SegundaConfiguracion().ImpresorasArea = imprimir(db()).ListaImpresoras();
        SegundaConfiguracion().NumeroDeComandas = 1;
    }
    void Fila(const QString& area, const QString& impresora, const QString& respaldo) {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"),
                      QStringLiteral("IMPRIME ") + area, impresora, respaldo);
    }
    void Pedido(const QString& mesa) {
        dia().Pedido(mesa, {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}}, QStringLiteral("12:40:00"));
    }
    long long PorImprimir(const QString& mesa) {
        return Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IMPRM = 'X'"), {mesa});
    }
    long long Contador() {
        return db().Query(QStringLiteral("SELECT CANTIDAD FROM Comandas WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl())
            .Entero(QStringLiteral("CANTIDAD"));
    }
    std::optional<int> Imprimir(const QString& mesa, QString* mesero = nullptr) {
        QString m = QStringLiteral("sin cambiar");
        const auto r = imprimir(db()).ComandaFactura(mesa, m, 0, false);
        if (mesero) *mesero = m;
        return r;
    }
};

TEST_F(ComandaTest, DosAreasConCopiasYRespaldo) {
    SegundaConfiguracion().NumeroDeComandas = 2;
    SegundaConfiguracion().ImprimirCopiaComandaRespaldo = true;
    Pedido(QStringLiteral("7"));
    const int linea = static_cast<int>(db().Query(QStringLiteral("SELECT MIN(IDCOMANDA) AS id FROM Comandas WHERE IDMESA = '7'")).Entero(QStringLiteral("id")));
    DAO_Comandas(db()).setDetalleComanda(linea, QStringLiteral("sin sal\r\n   \r\nbien asada"));
    QString mesero;
    EXPECT_EQ(Imprimir(QStringLiteral("7"), &mesero), std::optional<int>(2));
    EXPECT_EQ(mesero, QStringLiteral("Cajero Día"));
    Golden(QStringLiteral("comanda_dos_areas"), Impreso());
    EXPECT_EQ(PorImprimir(QStringLiteral("7")), 0);
    // Nothing new to print: no ticket and no number.
    captura->trabajos.clear();
    EXPECT_EQ(Imprimir(QStringLiteral("7")), std::optional<int>(0));
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(Contador(), 3);
}

TEST_F(ComandaTest, AcompananteDeOtraAreaTieneSuTicket) {
    dia().Producto(QStringLiteral("202"), QStringLiteral("Jugo de mora"), 0, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
    Pedido(QStringLiteral("7"));
    const long long bandeja = db().Query(QStringLiteral("SELECT MIN(IDCOMANDA) AS id FROM Comandas WHERE IDMESA = '7'"))
                                  .Entero(QStringLiteral("id"));
    // A side made in the bar for a kitchen dish, and one made in the kitchen itself (no ticket of its own).
    for (const auto& [acompanante, cantidad] : {std::pair{QStringLiteral("Jugo de mora"), 2}, std::pair{QStringLiteral("Bandeja Paisa"), 1}})
        db().Ejecutar(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD) VALUES (?, ?, ?, ?)"),
                      bandeja, QStringLiteral("Bandeja Paisa"), acompanante, cantidad);
    EXPECT_EQ(Imprimir(QStringLiteral("7")), std::optional<int>(2));
    Golden(QStringLiteral("comanda_acompanamiento"), Impreso());
}

TEST_F(ComandaTest, EncabezadoPorClaseDeCuenta) {
    struct Caso {
        QString mesa;
        bool turno;
        QString encabezado;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("2005"), false, QStringLiteral("Domicilio Nº:  5 ")},
        {QStringLiteral("1005"), true, QStringLiteral("TURNO Nº:  5 ")},
        {QStringLiteral("1005"), false, QStringLiteral("MESA Nº: 1005")},
        {QStringLiteral("Juan"), true, QStringLiteral("MESA Nº: Juan")},
    };
    for (const auto& c : casos) {
        SegundaConfiguracion().ImprimirTurno = c.turno;
        dia().Pedido(c.mesa, {{QStringLiteral("101"), 1}});
        captura->trabajos.clear();
        ASSERT_TRUE(Imprimir(c.mesa).has_value());
        ASSERT_EQ(captura->trabajos.size(), 1u) << c.mesa.toStdString();
        const auto& lineas = captura->trabajos[0].documento.lineas;
        const auto it = std::find_if(lineas.begin(), lineas.end(), [](const LineaImpresa& l) { return l.texto.contains(QStringLiteral("Nº")); });
        ASSERT_NE(it, lineas.end());
        EXPECT_EQ(it->texto, c.encabezado);
        EXPECT_EQ(it->estilo.tamano, 16);
    }
}

TEST_F(ComandaTest, TrabajoFallidoDejaLineasYContador) {
    Pedido(QStringLiteral("7"));
    // A kitchen that refuses the job when it is sent is down as one that does not answer: the
    // next printer takes the ticket, naming the kitchen.
    captura->fallanAlEnviar = {QStringLiteral("Cocina")};
    EXPECT_TRUE(Imprimir(QStringLiteral("7")).has_value());
    ASSERT_EQ(captura->trabajos.size(), 2u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Bar"));
    EXPECT_NE(captura->trabajos[1].impresora, QStringLiteral("Cocina"));
    EXPECT_TRUE(captura->Texto().contains(QStringLiteral("Error en Impresora Cocina")));
    EXPECT_EQ(PorImprimir(QStringLiteral("7")), 0);
    // With no printer taking it, the lines wait for the next print and the number stays unused.
    Pedido(QStringLiteral("8"));
    captura->trabajos.clear();
    captura->fallanAlEnviar = {QStringLiteral("Bar"), QStringLiteral("Cocina"), QStringLiteral("Respaldo"), QStringLiteral("Caja")};
    const int antes = Contador();
    EXPECT_EQ(Imprimir(QStringLiteral("8")), std::nullopt);
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(PorImprimir(QStringLiteral("8")), 2);
    EXPECT_EQ(Contador(), antes);
    captura->fallanAlEnviar.clear();
    EXPECT_TRUE(Imprimir(QStringLiteral("8")).has_value());
    EXPECT_EQ(PorImprimir(QStringLiteral("8")), 0);
}

TEST_F(ComandaTest, RespaldoQueRechazaNoDevuelveLaComandaQueElAreaTomo) {
    SegundaConfiguracion().ImprimirCopiaComandaRespaldo = true;
    Pedido(QStringLiteral("7"));
    captura->fallanAlEnviar = {QStringLiteral("Respaldo")};
    // The backup refused its copy when it was sent: the invoice printer takes the copy, and the
    // kitchen's ticket is never brought back; asking again prints nothing twice.
    EXPECT_TRUE(Imprimir(QStringLiteral("7")).has_value());
    QStringList impresoras;
    for (const auto& t : captura->trabajos) impresoras << t.impresora;
    EXPECT_EQ(impresoras, QStringList({QStringLiteral("Bar"), QStringLiteral("Cocina"), QStringLiteral("Caja")}));
    EXPECT_EQ(PorImprimir(QStringLiteral("7")), 0);
    EXPECT_EQ(Contador(), 3);
    captura->fallanAlEnviar.clear();
    captura->trabajos.clear();
    EXPECT_EQ(Imprimir(QStringLiteral("7")), std::optional<int>(0));
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ComandaTest, ImpresoraCaidaPasaAlRespaldoYLuegoALaCaja) {
    Pedido(QStringLiteral("7"));
    dia().Pedido(QStringLiteral("8"), {{QStringLiteral("101"), 1}});
    captura->noDisponibles = {QStringLiteral("Cocina")};
    ASSERT_TRUE(Imprimir(QStringLiteral("7")).has_value());
    captura->noDisponibles = {QStringLiteral("Cocina"), QStringLiteral("Respaldo")};
    ASSERT_TRUE(Imprimir(QStringLiteral("8")).has_value());
    Golden(QStringLiteral("comanda_respaldos"), Impreso());
    // With no printer left to take it, nothing is printed and nothing changes.
    dia().Pedido(QStringLiteral("9"), {{QStringLiteral("101"), 1}});
    captura->trabajos.clear();
    captura->noDisponibles = {QStringLiteral("Cocina"), QStringLiteral("Respaldo"), QStringLiteral("Caja")};
    EXPECT_EQ(Imprimir(QStringLiteral("9")), std::nullopt);
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(PorImprimir(QStringLiteral("9")), 1);
}

TEST_F(ComandaTest, SinCopiasNadaCambiaYSinImpresorasCadaAreaQuedaEnPdf) {
    Pedido(QStringLiteral("7"));
    // No copy to print is a failure the caller hears of: the lines stay due, nothing is numbered.
    for (int copias : {0, -1}) {
        SegundaConfiguracion().NumeroDeComandas = copias;
        EXPECT_EQ(Imprimir(QStringLiteral("7")), std::nullopt) << copias;
    }
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(PorImprimir(QStringLiteral("7")), 2);
    EXPECT_EQ(Contador(), 1);
    // No printer at all: each area's ticket is kept as a PDF, numbered and claimed as on paper.
    SegundaConfiguracion().NumeroDeComandas = 1;
    Impresoras({});
    EXPECT_EQ(Imprimir(QStringLiteral("7")), std::optional<int>(2));
    EXPECT_EQ(PorImprimir(QStringLiteral("7")), 0);
    EXPECT_EQ(Contador(), 3);
    EXPECT_TRUE(captura->trabajos.empty());
    const QStringList archivos = DocumentosGuardados();
    ASSERT_EQ(archivos.size(), 2) << archivos.join(u' ').toStdString();
    EXPECT_TRUE(archivos[0].startsWith(QStringLiteral("comanda-1-")));
    EXPECT_TRUE(archivos[1].startsWith(QStringLiteral("comanda-2-")));
    // Nothing new to send: no file and no number.
    EXPECT_EQ(Imprimir(QStringLiteral("7")), std::optional<int>(0));
    EXPECT_EQ(DocumentosGuardados().size(), 2);
}

// Another station closed the day: paper cannot be taken back, so nothing reaches a printer or a
// file (the kitchen would cook an order that is then refused and never billed), the lines stay
// due and no number is taken. Once the day is the station's again, the same call prints.
TEST_F(ComandaTest, UnDiaCerradoEnOtraEstacionNoLlegaANingunaImpresora) {
    dia().Producto(QStringLiteral("202"), QStringLiteral("Jugo de mora"), 0, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
    struct Caso {
        const char* nombre;
        bool acompanante;  // a side made in the bar for the kitchen's dish: a ticket of its own first
        bool sinImpresoras;
    };
    const Caso casos[] = {{"dos areas", false, false}, {"acompanante de otra area", true, false}, {"sin impresoras, en PDF", false, true}};
    const auto control = [&](const QDate& fecha) {
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ? WHERE NOMBREPRODUCTO = ?"), fecha, DAO_Comandas::RegistroControl());
    };
    const QDate hoy = db().Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl())
                          .Fecha(QStringLiteral("FECHA"));
    int n = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString mesa = QString::number(++n);
        Pedido(mesa);
        if (c.acompanante) {
            const long long bandeja = db().Query(QStringLiteral("SELECT MIN(IDCOMANDA) AS id FROM Comandas WHERE IDMESA = ?"), mesa)
                                          .Entero(QStringLiteral("id"));
            db().Ejecutar(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD) "
                                         "VALUES (?, 'Bandeja Paisa', 'Jugo de mora', 2)"),
                          bandeja);
        }
        if (c.sinImpresoras) Impresoras({});
        captura->trabajos.clear();
        const QStringList archivos = DocumentosGuardados();
        const long long contador = Contador();
        control(hoy.addDays(1));
        try {
            Imprimir(mesa);
            ADD_FAILURE() << "printed under a day closed elsewhere";
        } catch (const plataforma::ErrorBD& e) {
            EXPECT_TRUE(plataforma::EsDiaCerrado(e)) << e.descripcion().toStdString();
        }
        EXPECT_TRUE(captura->trabajos.empty()) << Impreso().toStdString();
        EXPECT_EQ(DocumentosGuardados(), archivos);
        EXPECT_EQ(PorImprimir(mesa), 2);
        EXPECT_EQ(Contador(), contador);
        control(hoy);
        EXPECT_TRUE(Imprimir(mesa).has_value());
        EXPECT_EQ(PorImprimir(mesa), 0);
        EXPECT_EQ(Contador(), contador + 2);
        EXPECT_FALSE(captura->trabajos.empty() && DocumentosGuardados() == archivos);
    }
}

} // namespace
