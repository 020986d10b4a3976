// A reservation from its deposit to the bill that uses it: taken with a cash deposit on the
// reservations screen, moved to another day, picked on the order screen's list of the day and
// billed with its deposit as a payment line; then the invoice's reversal gives the deposit back
// once, however often it is asked.
#include "PruebaCuenta.h"
#include "fixtures/Intercambio.h"

#include "../session/SesionPrueba.h"
#include "controls/BtnGeneral.h"
#include "controls/TextValidador.h"
#include "base/DAO_Comunicaciones.h"
#include "orders/DAO_Comandas.h"
#include "pos/CuentaEnCurso.h"
#include "pos/FacturacionCuenta.h"
#include "printing/PruebaImpresion.h"
#include "reportgrid/FlexGridReport.h"
#include "reservations/DAO_Reservas.h"
#include "reservations/pantallas/ControlListaReservas.h"
#include "reservations/pantallas/FrmReservas.h"
#include "reservations/pantallas/AlmanaqueTactil.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>

namespace {

class ReservaCobradaTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        SesionConDerechos({"Registrar Reservas"}, 0, QStringLiteral("Cajero Día"));
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000).Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        envio = std::make_unique<EnvioPedido>(db());
        facturacion = std::make_unique<FacturacionCuenta>(db(), *envio);
    }
    void TearDown() override {
        facturacion.reset();
        envio.reset();
        PruebaImpresion::TearDown();
    }
    QStringList Filas(const QString& sql) {
        QStringList l;
        for (auto rs = db().Query(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << DAO_Comunicaciones::TextoCampo(rs.Campo(i));
            l << f.join(u'|');
        }
        return l;
    }
    // Outbox rows by table code and operation, in order.
    QStringList Salida() { return Filas(QStringLiteral("SELECT TABLA, FUNCION FROM COMUNICACIONES ORDER BY ID")); }

    std::unique_ptr<EnvioPedido> envio;
    std::unique_ptr<FacturacionCuenta> facturacion;
    ModeloCuenta cuenta;
    CobroCuenta cobro{CobroCuenta::Modo::FilaPorMonto};
    EstadoCuenta estado;
    DatosCobro datos;
};

TEST_F(ReservaCobradaTest, ADepositTakenMovedAndUsedAsPaymentThenGivenBackOnce) {
    const QDate hoy = Estado().FechaSistema;
    const QDate dia1 = hoy.addDays(2), dia2 = hoy.addDays(3);
    const QString iso2 = dia2.toString(Qt::ISODate);
    {
        FrmReservas s;
        s.Logica().ImprimirTiquete = [](long long) {};
        s.show();
        s.findChild<QLineEdit*>("TextNombreCliente")->setText("Ana Maria Gomez");
        s.findChild<QDateEdit*>("dtpFecha")->setDate(dia1);
        s.findChild<QTimeEdit*>("dtpHora")->setTime(QTime(19, 30));
        s.findChild<QLineEdit*>("TextPersonas")->setText("4");
        s.findChild<QLineEdit*>("TextMesa")->setText("7");
        s.findChild<TextValidador*>("txtAbonoEfectivo")->setText("20000");
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
        s.findChild<BtnGeneral*>("BtnRegistrar")->cmdGeneral->click();
        // Moved to the next day from the consultation tab, the deposit kept.
        s.findChild<QTabWidget*>("SSTab")->setCurrentIndex(1);
        emit s.findChild<AlmanaqueTactil*>("dtpAlmanaque")->DateClick(dia1);
        auto* lista = s.findChild<FlexGridReport*>("fgrConsultaReservas");
        QString col = QStringLiteral("Nombre");
        lista->PulsarCelda(1, lista->IndiceColumna(col));
        s.findChild<QDateEdit*>("dtpFechaConsulta")->setDate(dia2);
        s.findChild<BtnGeneral*>("cmdModificar")->cmdGeneral->click();
    }
    ASSERT_EQ(Filas("SELECT IDCODIGO, FECHARESERVA, HORA, CAST(ABONO AS BIGINT), ESTADO FROM RESERVAS"),
              QStringList{"1|" + iso2 + "|19:30:00|20000|Pendiente"});
    ASSERT_EQ(Filas("SELECT IDCOMANDA, VALOR FROM CORRECCIONES WHERE CONCEPTO LIKE 'Cambio Reserva%'").size(), 1);

    // The reserved day: the order screen lists the reservation and bills table 7 with it.
    Estado().FechaSistema = dia2;
    Estado().FechaSistemaTexto = dia2.toString(QStringLiteral("dd/MM/yyyy"));
    db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
    ControlListaReservas lista;
    lista.CargarTabla(Estado().FechaSistemaTexto);
    ASSERT_EQ(lista.Modelo().rowCount(), 1);
    lista.Elegir(0);
    ASSERT_EQ(lista.IdReserva(), 1);
    ASSERT_EQ(lista.valor(), Moneda(20000));

    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 1}});
    for (auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, NOMBREPRODUCTO, VALOR FROM Comandas WHERE IDMESA = '7' ORDER BY IDCOMANDA"));
         !rs.Eof(); rs.MoveNext()) {
        LineaCuenta l = Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), 1, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))));
        l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
        cuenta.Agregar(l);
    }
    estado.MesaActual = QStringLiteral("7");
    datos.IdReserva = lista.IdReserva();
    cobro.Iniciar(31000, 0);
    cobro.ElegirMedio(9, QStringLiteral("Reservas"));
    cobro.RegistrarValorPago(lista.valor());
    cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
    cobro.RegistrarValorPago(11000);
    respondedor().respuestas = {true};
    ASSERT_TRUE(cobro.Confirmar());
    const int n = facturacion->FacturarCuenta(cuenta, cobro, datos, estado);
    ASSERT_GT(n, 0);
    const QString factura = QString::number(n);

    EXPECT_EQ(Filas("SELECT ESTADO FROM RESERVAS"), QStringList{"Cumplida"});
    EXPECT_EQ(Filas("SELECT IDEMPLEADO, NOMBRE, CAST(VALOR AS BIGINT), IDPRODUCTO, ESTADO, ESPECIE, FECHAPAGO FROM CXPG WHERE IDFACTURA = '1'"),
              QStringList{"1|CENTRAL RESERVAS|-20000|Efectivo|Cancelado|Efectivo|" + iso2});
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, CAST(VALOR AS BIGINT), MESERO, DETALLE, FECHA FROM ComanCyG WHERE IDFACTURA = '1' "
                    "ORDER BY IDCOMANDA"),
              (QStringList{"Cuenta Por Pagar|20000|CENTRAL RESERVAS 1|Abono Reserva " + dia1.toString("dd/MM/yyyy") + "|" +
                               hoy.toString(Qt::ISODate),
                           "Abonos Clientes|-20000|CENTRAL RESERVAS 1|" + factura + "|" + iso2}));
    // The settled deposit row and the fulfilment row reach the server with the sale.
    const QStringList salida = Salida();
    EXPECT_TRUE(salida.contains("11|A"));
    EXPECT_TRUE(salida.contains("9|A"));
    // One change of the reservation, one corrections row.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CORRECCIONES WHERE CONCEPTO LIKE 'Cambio Reserva%'"), QStringList{"1"});

    // The invoice reversed: the deposit is pending again, once, however often it is asked.
    DAO_Reservas reservas;
    db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
    EXPECT_TRUE(reservas.ReversarReserva(n));
    EXPECT_FALSE(reservas.ReversarReserva(n));
    EXPECT_EQ(Filas("SELECT ESTADO FROM RESERVAS"), QStringList{"Pendiente"});
    EXPECT_EQ(Filas("SELECT ESTADO FROM CXPG WHERE IDFACTURA = '1'"), QStringList{"Pendiente"});
    EXPECT_EQ(Filas("SELECT CAST(VALOR AS BIGINT) FROM ComanCyG WHERE IDFACTURA = '1' ORDER BY IDCOMANDA"), QStringList{"20000"});
    EXPECT_EQ(Salida(), (QStringList{"9|E", "11|A"}));
}

} // namespace
