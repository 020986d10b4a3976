// A counter sale behind a lock another station keeps: the wait is bounded, the user is told the
// database is busy, nothing of the sale stays, and once the lock is given back the sale goes on.
#include "PruebaCuenta.h"

#include "base/LimiteErrores.h"
#include "orders/DAO_Comandas.h"
#include "pos/EnvioPedido.h"
#include "pos/FacturacionCuenta.h"
#include "printing/PruebaImpresion.h"

#include <QElapsedTimer>

namespace {

class BloqueoRetenido : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000).Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000);
        envio = std::make_unique<EnvioPedido>(db());
        facturacion = std::make_unique<FacturacionCuenta>(db(), *envio);
        otra.direccionDb(ruta());
        ASSERT_TRUE(otra.conectar());
    }
    void TearDown() override {
        facturacion.reset();
        envio.reset();
        otra.desconectar();
        PruebaImpresion::TearDown();
    }
    long long Ventas() { return Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")); }

    clsConnAdmin otra;
    std::unique_ptr<EnvioPedido> envio;
    std::unique_ptr<FacturacionCuenta> facturacion;
};

TEST_F(BloqueoRetenido, ACounterSaleBehindAHeldLockIsToldBusyWithinTheBound) {
    // The other station writes the day's control row and keeps its unit open: the file's write
    // lock, or the row on the server, stays taken.
    auto retenida = std::make_unique<plataforma::Transaccion>(otra.motor());
    otra.Ejecutar(QStringLiteral("UPDATE Comandas SET CANTIDAD = CANTIDAD WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl());
    VentaEnPantalla pantalla(respondedor());
    respondedor().registros.clear();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};  // no retry while the lock is held
    QElapsedTimer reloj;
    reloj.start();
    int n = 0;
    EXPECT_FALSE(LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"), [&] { n = pantalla.Facturar(*facturacion); }));
    // The lock wait (5 s) and a little; it used to be 15 s for each statement that met the lock.
    EXPECT_LT(reloj.elapsed(), 9000);
    const QStringList textos = respondedor().Textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("La base de datos está ocupada por otra estación."))) << textos[0].toStdString();
    EXPECT_FALSE(db().EnTransaccion());
    retenida->confirmar();
    EXPECT_EQ(Ventas(), 0);
    // The lock given back, the same sale goes on.
    respondedor().registros.clear();
    EXPECT_TRUE(LimiteErrores::Ejecutar(QStringLiteral("frmPedido"), QStringLiteral("Pagar"), [&] { n = pantalla.Facturar(*facturacion); }));
    EXPECT_GT(n, 0);
    EXPECT_EQ(Ventas(), 2);
}

} // namespace
