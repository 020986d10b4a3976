// The results history's row writer and reader.
#include "PruebaHistoria.h"

#include "history/DAO_Rvent.h"

namespace {

class RventTest : public PruebaHistoria {};

TEST_F(RventTest, ARowIsDatedWithTheWorkingDateAndAnEmptyNameIsOneBlank) {
    DAO_Rvent dao;
    RegMovimientoRvent mov = DAO_Rvent::MovimientoVacio();
    mov.Concepto = "Clasificacion Ventas";
    mov.Cantidad = -3;
    mov.Valor = Moneda::DesdeUnidades(12345678);
    mov.SubTotal = Moneda(1000);
    mov.Fecha = QDate(2020, 1, 1);  // not used: the working date is
    mov.Costo = Moneda(9);           // not used
    mov.Tercero = "o'ñ";             // not used
    mov.Codigo = "C'1";
    dao.RegistrarMovimiento(mov, 47.2);
    mov.NombreProducto = "Cerveza d'Ñ";
    dao.RegistrarMovimiento(mov, 1);
    const auto v = dao.ListaMovimientos();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].NombreProducto, " ");
    EXPECT_EQ(v[1].NombreProducto, "Cerveza d'Ñ");
    for (const auto& m : v) {
        EXPECT_EQ(m.Fecha, QDate(2024, 3, 4));
        EXPECT_EQ(m.Hora, "10:30:00");
        EXPECT_EQ(m.Concepto, "Clasificacion Ventas");
        EXPECT_EQ(m.Cantidad, -3);
        EXPECT_EQ(m.Valor, Moneda::DesdeUnidades(12345678));
        EXPECT_EQ(m.SubTotal, Moneda(1000));
        EXPECT_EQ(m.Costo, Moneda(0));
        EXPECT_EQ(m.Tercero, "");
        EXPECT_EQ(m.Codigo, "C'1");
    }
    EXPECT_EQ(db().Query("SELECT ITEM FROM Rvent ORDER BY ID").Real("ITEM"), 47.2);
}

TEST_F(RventTest, TheListOfAnEmptyTableHasNoRecordAndNullsReadAsTheirDefaults) {
    DAO_Rvent dao;
    auto v = dao.ListaMovimientos();
    EXPECT_TRUE(v.empty());
    db().Ejecutar("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, FECHA) VALUES ('Ocupacion', 'Comensales Hoy', '2024-03-01')");
    v = dao.ListaMovimientos();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_GT(v[0].Id, 0);
    EXPECT_EQ(v[0].Codigo, "0");
    EXPECT_EQ(v[0].Hora, "");
    EXPECT_EQ(v[0].Tercero, "");
}

} // namespace
