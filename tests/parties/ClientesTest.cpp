// The delivery customer directory: lookups over CLIENTES and PW, usual products, the fallback
// to users that are not customers, and errors shown in the class's own box.
#include "PruebaTerceros.h"

#include "parties/DAO_Clientes.h"

namespace {

class ClientesTest : public PruebaTerceros {
protected:
    void Usuario(int id, const QString& nombre, const QString& documento) {
        db().Ejecutar("INSERT INTO PW (idtercero, Nombre, Documento, Imagen) VALUES (?, ?, ?, ?)", id, nombre, documento,
                      QByteArray("foto"));
    }
    void Preferencia(const QString& tel, const QString& nombre, const QString& producto, double cantidad, double valor) {
        db().Ejecutar("INSERT INTO preferenciasClientes (TELEFONO, NOMBRE, PRODUCTO, CANTIDAD, VALOR) VALUES (?, ?, ?, ?, ?)", tel,
                      nombre, producto, cantidad, valor);
    }
};

TEST_F(ClientesTest, RegisteringAUserAsCustomerOnceAndReadingItBack) {
    Usuario(31, "José O'Peña", "10'1");
    DAO_Clientes dao;
    RegCliente r;
    r.IdTercero = 31;
    r.Direccion = QString(100, u'ñ');  // the bound of an address; one more is refused
    r.Telefono = "300 'ñ'";
    r.Comentarios = "timbre'";
    EXPECT_EQ(dao.registrar(r), 31);
    r.Telefono = "otro";
    EXPECT_EQ(dao.registrar(r), 31);  // already a customer: nothing written
    EXPECT_EQ(Filas("CLIENTES"), 1);
    const RegCliente c = dao.getCliente(r, false);
    EXPECT_EQ(c.Nombre, "José O'Peña");
    EXPECT_EQ(c.Direccion, QString(100, u'ñ'));
    EXPECT_EQ(c.Telefono, "300 'ñ'");
    EXPECT_EQ(c.Documento, "10'1");
    EXPECT_EQ(c.Imagen, QByteArray("foto"));
    EXPECT_EQ(db().Query("SELECT COMENTARIOS FROM CLIENTES").Texto("COMENTARIOS"), "timbre' ");
    EXPECT_EQ(dao.getClientePorNombre("josé o'peña").IdTercero, 31);
    EXPECT_EQ(dao.getClientePorDocumento("10'1").Telefono, "300 'ñ'");
    auto rs = dao.ConsultarClientes("300 'ñ'");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("NOMBRE"), "José O'Peña");
    EXPECT_EQ(rs.Entero("ID"), 31);
    RegCliente sinUsuario;
    EXPECT_EQ(dao.registrar(sinUsuario), 0);  // no user of the system is made here
    EXPECT_EQ(Filas("PW"), 2);                // the master user and José
}

TEST_F(ClientesTest, AUserWhoIsNoCustomerIsFoundOnlyWhenAsked) {
    Usuario(32, "Mesera Ñ", "55");
    DAO_Clientes dao;
    RegCliente r;
    r.IdTercero = 32;
    EXPECT_TRUE(dao.getCliente(r, false).Nombre.isEmpty());
    const RegCliente u = dao.getCliente(r, true);
    EXPECT_EQ(u.Nombre, "Mesera Ñ");
    EXPECT_EQ(u.IdTercero, 32);
    EXPECT_TRUE(u.Direccion.isEmpty());
}

TEST_F(ClientesTest, TheNameSearchFallsBackToUsersMarkedOtros) {
    Usuario(33, "Ana D'Luz", "77");
    Usuario(34, "Ana María", "78");
    RegCliente r;
    r.IdTercero = 33;
    DAO_Clientes dao;
    dao.registrar(r);
    auto cliente = dao.ConsultarClientesNombreDocumento("d'luz77");
    ASSERT_FALSE(cliente.Eof());
    EXPECT_EQ(cliente.Texto("ACCION"), "CLIENTE");
    EXPECT_EQ(cliente.RecordCount(), 1);
    auto otros = dao.ConsultarClientesNombreDocumento("maría");
    ASSERT_EQ(otros.RecordCount(), 1);
    EXPECT_EQ(otros.Texto("ACCION"), "OTROS");
    EXPECT_EQ(otros.Entero("ID"), 34);
}

TEST_F(ClientesTest, UsualProductsAddAbsoluteQuantitiesAndSignedValuesForThatPhoneAndName) {
    Preferencia("31'0", "Peña", "Arepa", -2, 5000);
    Preferencia("31'0", "Peña", "Arepa", 1, -1000);
    Preferencia("31'0", "Peña", "Jugo", -1, 3000);
    Preferencia("31'0", "Pena", "Jugo", -9, 9000);  // written differently: another customer
    QStringList l;
    for (auto rs = DAO_Clientes().getPreferenciasClienteRs("31'0", "peña"); !rs.Eof(); rs.MoveNext())
        l << QStringLiteral("%1|%2|%3").arg(rs.Texto("Producto")).arg(rs.Real("CANT")).arg(rs.Real("VAL"));
    EXPECT_EQ(l, (QStringList{"Arepa|3|4000", "Jugo|1|3000"}));
    EXPECT_TRUE(DAO_Clientes().getPreferenciasClienteRs("0", "nadie").Eof());
}

// A list that cannot be read is an error for the caller's boundary; the data class shows nothing.
TEST_F(ClientesTest, AListErrorReachesTheCallerWithoutAMessageOfItsOwn) {
    db().Ejecutar("DROP TABLE preferenciasClientes");
    EXPECT_ANY_THROW(DAO_Clientes().getPreferenciasClienteRs("1", "x"));
    EXPECT_TRUE(respondedor().registros.empty());
}

} // namespace
