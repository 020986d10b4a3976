// Lists and search statements of third parties: classes, order, columns and the typed text
// with quotes and LIKE wildcards taken literally.
#include "PruebaTerceros.h"

#include "base/PatronLike.h"
#include "parties/DAO_Terceros.h"

namespace {

// Checks the lists and search statements of DAO_Terceros against a register that holds only what
// each test adds. Alta registers a third party from a string of role letters, Buscar runs a search
// statement with the typed text escaped, and Filas turns the result into one string per row, so
// that order, columns and values are compared at once. SetUp empties the users in PW before the
// third parties they point to.
class ListasTercerosTest : public PruebaTerceros {
protected:
    void SetUp() override {
        PruebaTerceros::SetUp();
        // Only the third parties each test registers.
        db().Ejecutar("DELETE FROM PW");
        db().Ejecutar("DELETE FROM TERCEROS");
    }
    // Each letter sets one role, so "PS" is a supplier who is also a partner, and an empty string
    // registers a third party with no role. Letters must be capitals.
    int Alta(const QString& nombre, const QString& documento, const QString& roles, const QString& telefono = {}) {
        RegTercero t;
        t.Nombre = nombre;
        t.IdDocumento = documento;
        t.Telefono1 = telefono;
        t.Proveedor = roles.contains('P');
        t.Cliente = roles.contains('C');
        t.Empleado = roles.contains('E');
        t.Socio = roles.contains('S');
        t.Otro = roles.contains('O');
        return DAO_Terceros().registrar(t);
    }
    // Runs a search statement as the search box does: the typed text, escaped, at every "?".
    QStringList Buscar(const QString& sql, const QString& texto, const QStringList& columnas) {
        QVariantList v;
        // One value is bound for each "?" counted in the statement, so the helper serves
        // statements that use the text once or several times. A question mark inside a literal
        // would be counted too.
        for (qsizetype i = 0; i < sql.count(u'?'); ++i) v << ModuleUtilidades::EscaparLike(texto);
        return Filas(db().QueryLista(sql, v), columnas);
    }
    static QStringList Filas(plataforma::Recordset rs, const QStringList& columnas) {
        QStringList l;
        // Reads from the current row forward to the end; an empty result gives an empty list,
        // whatever columns are asked for.
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << rs.Texto(c);
            l << f.join(u'|');
        }
        return l;
    }
};

// A staff or partner role outweighs the supplier one: ñandú, with both, is INTERNO. A supplier
// without them is EXTERNO, and the rest, castro with no role included, are CLIENTE. The accented
// names show that Á sorts with A and not after Z.
TEST_F(ListasTercerosTest, TheNamesListClassesInternalExternalAndCustomersInThatOrder) {
    Alta("zapata", "1", "C");
    Alta("álvarez", "2", "P");
    Alta("bravo", "3", "ES");
    Alta("ñandú", "4", "PS");
    Alta("castro", "5", "");
    EXPECT_EQ(Filas(DAO_Terceros().listaNombres(), {"NOMBRE", "TIPO"}),
              (QStringList{"BRAVO|INTERNO", "ÑANDÚ|INTERNO", "ÁLVAREZ|EXTERNO", "CASTRO|CLIENTE", "ZAPATA|CLIENTE"}));
    // The same rows in another order: suppliers first, then the customer, then the others, by name
    // within each group. Here staff and partners read EMPLEADO and the rest PROVEEDOR.
    EXPECT_EQ(Filas(DAO_Terceros().ListaProveedores(), {"NOMBRE", "ACCESO"}),
              (QStringList{"ÁLVAREZ|PROVEEDOR", "ÑANDÚ|EMPLEADO", "ZAPATA|PROVEEDOR", "BRAVO|EMPLEADO", "CASTRO|PROVEEDOR"}));
    EXPECT_EQ(Filas(DAO_Terceros().ListaClienteDocumento(), {"IDDOCUMENTO", "NOMBRE", "TIPO"}),
              (QStringList{"1|ZAPATA|CLIENTE", "2|ÁLVAREZ|TERCERO", "3|BRAVO|TERCERO", "5|CASTRO|TERCERO", "4|ÑANDÚ|TERCERO"}));
}

TEST_F(ListasTercerosTest, GeneralListsCarryTheActionLettersAndAnEmptyOneKeepsItsColumns) {
    auto vacia = DAO_Terceros().ListaClienteGeneral();
    // Asserted first, because a grid builds its headings from these columns even when there are no
    // rows.
    ASSERT_EQ(vacia.FieldCount(), 8);
    EXPECT_TRUE(vacia.Eof());
    QStringList columnas;
    for (int i = 0; i < vacia.FieldCount(); ++i) columnas << vacia.FieldName(i).toUpper();
    EXPECT_EQ(columnas, (QStringList{"IDTERCERO", "A", "E", "NOMBRE", "DOCUMENTO", "DIRECCION", "TELEFONO1", "MAIL"}));
    Alta("o'cliente", "10", "C", "311");
    Alta("proveedor ñ", "11", "P");
    EXPECT_EQ(Filas(DAO_Terceros().ListaClienteGeneral(), {"A", "E", "NOMBRE", "DOCUMENTO", "TELEFONO1"}),
              QStringList{"A|E|O'CLIENTE|10|311"});
    EXPECT_EQ(Filas(DAO_Terceros().ListaProveedorGeneral(), {"NOMBRE"}), QStringList{"PROVEEDOR Ñ"});
}

TEST_F(ListasTercerosTest, GetClientesGivesEveryCustomerOnly) {
    auto v = DAO_Terceros().getClientes();
    EXPECT_TRUE(v.empty());
    Alta("uno", "1", "C");
    Alta("dos", "2", "P");
    Alta("tres'", "3", "CP", "55");
    v = DAO_Terceros().getClientes();
    // "dos" is only a supplier and is left out, while "tres'" counts through his customer role
    // although he is a supplier as well.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].Nombre, "TRES'");
    EXPECT_EQ(v[1].Telefono1, "55");
    EXPECT_EQ(v[1].IdDocumento, "3");
}

TEST_F(ListasTercerosTest, ThePhoneSearchMatchesTheChosenColumnTakesFiveAndPutsCustomersFirst) {
    // Numbers 1, 3 and 5 are customers; 0, 2, 4 and 6 have no role. Of the seven matches five are
    // returned: the three customers, then the first two others.
    for (int i = 0; i < 7; ++i) Alta(QStringLiteral("peña %1").arg(i), "", i % 2 ? "C" : "", QStringLiteral("300%1").arg(i));
    RegTercero segundo;
    segundo.Nombre = "solo segundo";
    segundo.Telefono2 = "3009";
    DAO_Terceros().registrar(segundo);
    EXPECT_EQ(Buscar(DAO_Terceros::ListaClienteTelefono(true), "PEÑA", {"NOMBRE", "TIPO", "CL"}),
              (QStringList{"PEÑA 1|CLIENTE|1", "PEÑA 3|CLIENTE|1", "PEÑA 5|CLIENTE|1", "PEÑA 0|TERCERO|2", "PEÑA 2|TERCERO|2"}));
    // With false the first phone is searched instead of the name. 3009 is stored only as a second
    // phone, so it finds nobody.
    EXPECT_EQ(Buscar(DAO_Terceros::ListaClienteTelefono(false), "3009", {"NOMBRE"}), QStringList{});
    EXPECT_EQ(Buscar(DAO_Terceros::ListaClienteTelefono(false), "3004", {"NOMBRE"}), QStringList{"PEÑA 4"});
}

TEST_F(ListasTercerosTest, TypedQuotesAndWildcardsAreTakenLiterally) {
    Alta("d'artagnan", "1", "C");
    Alta("cien % puro", "2", "C");
    Alta("cien pesos", "3", "C");
    struct Caso {
        const char* nombre;
        QString sql, texto;
        QStringList esperado;
    };
    // Unescaped, "%" would match all three names, but only the one that contains the sign is
    // expected. "_" would match any character and must find nothing.
    const std::vector<Caso> casos = {
        {"comilla", DAO_Terceros::ListaNombreSql(false, 5), "d'art", {"D'ARTAGNAN"}},
        {"porcentaje", DAO_Terceros::ListaNombreSql(false, 5), "%", {"CIEN % PURO"}},
        {"subrayado", DAO_Terceros::ListaClienteTelefono(true), "_", {}},
        {"inyección", DAO_Terceros::ListaNombreSql(true, 5), "' OR '1'='1", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Buscar(c.sql, c.texto, {"NOMBRE"}), c.esperado);
    }
}

TEST_F(ListasTercerosTest, TheNameSearchPutsNamesThatBeginWithTheTextFirstAndClassesUsers) {
    const int usuario = Alta("marta peña", "10", "");
    // The row in PW is what makes Marta INTERNO: she was registered with no role at all.
    db().Ejecutar("INSERT INTO PW (idtercero, Nombre) VALUES (?, 'marta')", usuario);
    Alta("ana marta", "11", "C");
    Alta("martín", "12", "P");
    // INDEX is 1 when the name begins with the text and 2 when it only contains it, so ANA MARTA
    // comes last despite the alphabet. The 0 passed here does not cut the result: all three
    // matches return.
    EXPECT_EQ(Buscar(DAO_Terceros::ListaNombreSql(false, 0), "mart", {"NOMBRE", "TIPO", "INDEX"}),
              (QStringList{"MARTA PEÑA|INTERNO|1", "MARTÍN|EXTERNO|1", "ANA MARTA|EXTERNO|2"}));
    // With the document: a part of the document number finds the third party.
    EXPECT_EQ(Buscar(DAO_Terceros::ListaNombreSql(true, 10), "11", {"NOMBRE"}), QStringList{"ANA MARTA"});
    // The same text without the document search finds nothing, since 11 is in no name.
    EXPECT_EQ(Buscar(DAO_Terceros::ListaNombreSql(false, 10), "11", {"NOMBRE"}), QStringList{});
}

} // namespace
