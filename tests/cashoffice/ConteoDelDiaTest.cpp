// A physical count taken while the day runs: compared with the stock as it stands then, so the
// sales before it are not taken twice and those after it still leave stock; its shortage or
// surplus valued at the item's cost; refused once another station closed the day.
#include "cashoffice/CierreCompleto.h"

#include "catalog/DAO_Inventar.h"
#include "fixtures/ConteoComprobado.h"
#include "fixtures/DiaNegocio.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kCerveza = QStringLiteral("10000001");

class ConteoDelDia : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A bottled beer sold as it is stocked, at 2800 each; 10 on the shelf since the last count.
        dia().Producto(kCerveza, QStringLiteral("Cerveza"), 5000, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
        db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, PADRE, COSTO) "
                                     "VALUES (?, 'Cerveza', 1, 'Insumo', 1, ?, 2800)"),
                      kCerveza, kCerveza);
        ConteoAnterior();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Plato"), 20000);
    }
    // The count three days ago found 10.
    void ConteoAnterior() { ConteoAnterior(kCerveza, QStringLiteral("Cerveza"), 10); }
    void ConteoAnterior(const QString& codigo, const QString& nombre, double cantidad) {
        ConteoAnteriorInsumo(db(), codigo, nombre, cantidad);
    }
    // A purchase typed in the day's journal: it enters stock only at the final closing.
    void CompraDelDiario(const QString& codigo, const QString& nombre, double cantidad, double valor) {
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CODIGOAB, CANTIDAD, VALOR, IMPVR, IMPX, FECHA, HORA, "
                                     "MESERO, ESPECIE, ESTADO, IDFACTURA, CONCEPTO, CODIGOC) VALUES ('87', ?, ?, ?, ?, 0, '0', ?, "
                                     "'09:00:00', 'Ana', 'Efectivo', 'Cancelado', '5', 'Compras y Gastos', '620501001')"),
                      nombre, codigo, cantidad, valor, FechaDeTrabajo().FechaSistema);
    }
    void Vender(int botellas, const QString& codigo = kCerveza) {
        const QString mesa = QString::number(++mesa_);
        dia().Pedido(mesa, {{codigo, botellas}, {QStringLiteral("101"), 1}});
        ASSERT_GT(dia().PagarEfectivo(mesa), 0) << dia().Rechazo().toStdString();
    }
    void Cerrar(bool parcial) {
        const ResultadoCierre r = CerrarDia(parcial, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

private:
    int mesa_ = 0;
};

TEST_F(ConteoDelDia, ACountMidDayMeetsTheStockAsItStandsAndTheClosingKeepsIt) {
    struct Caso {
        const char* nombre;
        int antes;          // sold before the count
        bool parcial;       // a partial closing after those sales
        int despues;        // sold after the count
        double contado;
        double diferencia;  // by hand: 10 - antes - contado
        double saldo;       // after the final closing: contado - despues
    };
    const std::vector<Caso> casos = {
        {"tras las primeras ventas", 2, false, 0, 8, 0, 8},
        {"antes de vender", 0, false, 3, 8, 2, 5},
        {"tras un cierre parcial", 2, true, 1, 7, 1, 6},
        {"con sobrante", 2, false, 1, 9, -1, 8},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case on a day of its own, from 10 on the shelf.
        db().Ejecutar(QStringLiteral("DELETE FROM MOVINV WHERE CODIGO = ?"), kCerveza);
        ConteoAnterior();
        if (k.antes > 0) Vender(k.antes);
        if (k.parcial) Cerrar(true);
        ComprobarConteo(db(), kCerveza, k.contado, k.diferencia);
        if (k.despues > 0) Vender(k.despues);
        Cerrar(false);
        EXPECT_DOUBLE_EQ(SaldoAlCierre(db(), kCerveza), k.saldo);
        EXPECT_DOUBLE_EQ(db().Query(QStringLiteral("SELECT CANTKAL FROM INSUMOS WHERE CODIGO = ?"), kCerveza).Real(QStringLiteral("CANTKAL")),
                         k.saldo);
        // The difference carries the item's cost: 2800 a bottle.
        auto dif = db().Query(QStringLiteral("SELECT COSTO FROM MOVINV WHERE CODIGO = ? AND CONCEPTO IN ('Faltante', 'Sobrante')"),
                              kCerveza);
        if (k.diferencia == 0) {
            EXPECT_TRUE(dif.Eof());
        } else {
            ASSERT_FALSE(dif.Eof());
            EXPECT_EQ(Moneda::DesdeVariant(dif.Campo(QStringLiteral("COSTO"))), Moneda(2800).Por(std::abs(k.diferencia)));
        }
        // The next day starts.
        const QDate manana = db().Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = 'Registro de Control'"))
                                 .Fecha(QStringLiteral("FECHA"));
        FechaDeTrabajo().FechaSistema = manana;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(manana);
    }
}

// What the count meets is what the final closing will post: a purchase typed in the day's
// journal and the recipe of a stocked product the closing discharges with it.
TEST_F(ConteoDelDia, ACountMeetsWhatTheFinalClosingWillPost) {
    const QString sandwich = QStringLiteral("10000002"), pan = QStringLiteral("10000003");
    struct Conteo {
        QString codigo;
        double contado;
        double diferencia;  // by hand
        double saldo;       // after the final closing, by hand
    };
    struct Caso {
        const char* nombre;
        std::function<void()> dia;
        std::vector<Conteo> conteos;
    };
    const std::vector<Caso> casos = {
        // 10 on the shelf, 5 bought, 2 sold: 13 on the shelf.
        {"una compra del diario", [&] {
             CompraDelDiario(kCerveza, QStringLiteral("Cerveza"), 5, 14000);
             Vender(2);
         },
         {{kCerveza, 13, 0, 13}}},
        // A sandwich kept in stock (10) and made of one bread (20): 2 sold take 2 of each.
        {"un producto con receta y existencias propias", [&] {
             dia().Producto(sandwich, QStringLiteral("Sandwich"), 9000, QStringLiteral("Comidas"), QStringLiteral("Cocina"));
             db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, PADRE, COSTO) VALUES "
                                          "(?, 'Sandwich', 1, 'Producto Terminado', 1, ?, 4000), (?, 'Pan', 1, 'Materia Prima', 1, ?, 1000)"),
                           sandwich, sandwich, pan, pan);
             db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO) "
                                          "VALUES (?, 'Sandwich', ?, 'Pan', 'Unidad', 1, 'FIJO')"),
                           sandwich, pan);
             ConteoAnterior(sandwich, QStringLiteral("Sandwich"), 10);
             ConteoAnterior(pan, QStringLiteral("Pan"), 20);
             Vender(2, sandwich);
         },
         {{sandwich, 8, 0, 8}, {pan, 18, 0, 18}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        k.dia();
        for (const Conteo& n : k.conteos) ComprobarConteo(db(), n.codigo, n.contado, n.diferencia);
        Cerrar(false);
        for (const Conteo& n : k.conteos) EXPECT_DOUBLE_EQ(SaldoAlCierre(db(), n.codigo), n.saldo) << n.codigo.toStdString();
        const QDate manana = db().Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = 'Registro de Control'"))
                                 .Fecha(QStringLiteral("FECHA"));
        FechaDeTrabajo().FechaSistema = manana;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(manana);
    }
}

TEST_F(ConteoDelDia, ACountOnADayAnotherStationClosedIsRefusedWhole) {
    Vender(2);
    const long long antes = db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM MOVINV")).Entero(QStringLiteral("N"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ? WHERE NOMBREPRODUCTO = 'Registro de Control'"),
                  FechaDeTrabajo().FechaSistema.addDays(1));
    try {
        DAO_MovInv(db()).RegistrarConteo({{kCerveza, kCerveza, 8.0, false}}, false);
        ADD_FAILURE() << "the count was kept";
    } catch (const plataforma::ErrorBD& e) {
        EXPECT_EQ(e.numero(), plataforma::ErrDiaCerrado);
    }
    EXPECT_EQ(db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM MOVINV")).Entero(QStringLiteral("N")), antes);
    EXPECT_DOUBLE_EQ(db().Query(QStringLiteral("SELECT UINVC FROM INSUMOS WHERE CODIGO = ?"), kCerveza).Real(QStringLiteral("UINVC")), 10);
}

} // namespace
