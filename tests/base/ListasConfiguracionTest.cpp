// Families of configuration rows: payment means by rights, printers per area, units and
// inventory lists, courtesies, happy hour, agreements, blocked categories, the tax regime,
// and a family rewrite that is all or nothing.
#include "fixtures/Fixtures.h"

#include "base/DAO_XX0100.h"
#include "base/FechaDeTrabajo.h"
#include "base/RegistrosConfiguracion.h"
#include "base/ModuleUtilidades.h"
#include "base/SesionUsuarioBase.h"

#include "platform/Impresoras.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QStringList>
#include <vector>
#include <memory>

namespace {

// Checks DAO_XX0100 against a test database where each configuration family is a group of XX0100
// rows sharing a NOMBRE prefix. A test seeds rows through Fila, calls the dao, then compares the
// lists it returns or reads the table back. The user session and the printer directory are
// installed outside the fixture object, so a test sets them before the call that depends on them
// and TearDown withdraws them. The fake session grants just the rights in its list, ignoring case.
class SesionFalsa : public SesionUsuarioBase {
public:
    QStringList funciones;
    QString nick;
    QString Nick() const override { return nick; }
    bool FuncionActiva(const QString& f) const override { return funciones.contains(f, Qt::CaseInsensitive); }
};

class ListasTest : public PruebaConBase {
protected:
    // The base class must run first because db() comes from it. Payment means are then cleared, so
    // the tests that list them see their own rows alone.
    void SetUp() override {
        PruebaConBase::SetUp();
        SinMediosPago(db());
    }
    // The session and the printer list outlive the fixture object; left installed, they would leak
    // into the next test.
    void TearDown() override {
        InstalarSesionUsuario(nullptr);
        plataforma::InstalarDirectorioImpresoras({});
        PruebaConBase::TearDown();
    }
    // No ID is given, so rows are numbered as they are inserted, and tests that expect insertion
    // order rely on that. Rows are hidden unless visible is passed as true, which matters for
    // payment means.
    void Fila(const QString& nombre, const QVariant& descripcion, const QVariant& vr = {}, bool visible = false,
              const QVariant& imagen = {}) {
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE, Imagen) VALUES (?, ?, ?, ?, ?)", nombre,
                      descripcion, vr, visible, imagen);
    }
    // Matches by prefix, so "DtoC" returns both the DtoCD and the DtoCC rows. A % or _ inside the
    // prefix would act as a wildcard.
    QStringList Nombres(const QString& prefijo) {
        QStringList l;
        auto rs = db().Query("SELECT NOMBRE FROM XX0100 WHERE NOMBRE LIKE ? ORDER BY ID", prefijo + "%");
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("NOMBRE");
        return l;
    }
    // Replaces the session installed before it, so one test can compare the same call with and
    // without a right.
    void ConSesion(QStringList funciones) {
        auto s = std::make_shared<SesionFalsa>();
        s->funciones = std::move(funciones);
        InstalarSesionUsuario(s);
    }
    DAO_XX0100 dao;
};

// Keeps the order of the records, so a single comparison checks both which means were listed and
// how they were sorted.
QStringList Descripciones(const std::vector<RegMedioPago>& m) {
    QStringList l;
    for (const auto& r : m) l << r.Descripcion;
    return l;
}

TEST_F(ListasTest, PaymentMeansFollowTheNumberAndTheCourtesyRight) {
    // A real PNG encoded in memory, so that the dao has an image to load for one row while the
    // others have none.
    QImage foto(4, 4, QImage::Format_ARGB32);
    foto.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "PNG");
    Fila("Medios de Pago Efectivo", "Efectivo", "0", true, png);
    Fila("Medios de Pago Tarjeta", "Visa", "10", true);
    Fila("Medios de Pago Tarjeta", "Master", "9", true);
    Fila("Medios de Pago Cortesia", "CORTESIA", "5", true);
    Fila("Medios de Pago Bono", "Bono", "uno", true);  // not a number: last, and the list still loads
    Fila("Medios de Pago Inactivo", "Cheque", "2", false);

    ConSesion({});
    auto sinDerecho = dao.getMediosPago(true);
    // Sorted as numbers 0, 9, 10; as text, Visa's "10" would come before Master's "9". Cheque is
    // missing because it is hidden, CORTESIA because the session lacks the right.
    EXPECT_EQ(Descripciones(sinDerecho), QStringList({"Efectivo", "Master", "Visa", "Bono"}));
    EXPECT_FALSE(sinDerecho[0].Imagen.isNull());
    EXPECT_TRUE(sinDerecho[1].Imagen.isNull());

    ConSesion({"Registrar Cortesias"});
    EXPECT_EQ(Descripciones(dao.getMediosPago(true)), QStringList({"Efectivo", "CORTESIA", "Master", "Visa", "Bono"}));
    // Passing false adds the hidden Cheque, whose 2 places it between 0 and 5. CORTESIA stays
    // because the session still holds the right.
    EXPECT_EQ(Descripciones(dao.getMediosPago(false)),
              QStringList({"Efectivo", "Cheque", "CORTESIA", "Master", "Visa", "Bono"}));
}

// An empty family comes back as one blank record, so a caller cannot detect it by the size of the
// result.
TEST_F(ListasTest, NoPaymentMeansGivesOneEmptyRecord) {
    const auto m = dao.getMediosPago(false);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Descripcion, "");
    EXPECT_FALSE(m[0].Visible);
    EXPECT_DOUBLE_EQ(m[0].Vr2, 0);
}

TEST_F(ListasTest, CardMeansIsWrittenBackOnlyWhenItsNumberExists) {
    Fila("Medios de Pago Tarjeta", "Visa", "10", true);
    RegMedioPago r;
    r.Descripcion = "Visa Débito";
    r.Vr = "10";
    r.Vr2 = 5;
    r.Usuario = "CLIENTE";
    r.Acceso = "CAJERO";
    dao.getMedioPagoTarjeta(r);
    // No row carries number 11, so this second call must neither insert a row nor touch the one
    // numbered 10.
    r.Vr = "11";
    dao.getMedioPagoTarjeta(r);
    auto rs = db().Query("SELECT * FROM XX0100 WHERE NOMBRE = 'Medios de Pago Tarjeta'");
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Texto("DESCRIPCION"), "Visa Débito");
    EXPECT_DOUBLE_EQ(rs.Real("Vr2"), 5);
    EXPECT_EQ(rs.Texto("Usuario"), "CLIENTE");
    // The row was seeded visible; it reads hidden now because the write also carries Visible,
    // which the test never set on the record.
    EXPECT_FALSE(rs.SiNo("VISIBLE"));
    EXPECT_EQ(rs.Texto("VR"), "10");
}

TEST_F(ListasTest, PrintersAreSetUpPerLongAreaOnTheFirstPrinter) {
    db().Ejecutar("INSERT INTO PRODUCTOS (NOMBREPRODUCTO, NEGOCIO) VALUES ('Sopa', 'COCINA'), ('Ron', 'BAR LOUNGE'), "
                  "('Pan', 'CO'), ('Ajiaco', 'COCINA')");
    // A leftover row from an earlier setup: it must survive when there is no printer to assign,
    // and be gone once the areas are set up again.
    Fila("IMPRIME VIEJA", "Antigua", "Antigua");
    plataforma::InstalarDirectorioImpresoras([] { return QStringList{}; });
    EXPECT_FALSE(dao.InicializarImpresoras());
    EXPECT_EQ(Nombres("IMPRIME"), QStringList({"IMPRIME VIEJA"}));

    plataforma::InstalarDirectorioImpresoras([] { return QStringList{"Termica", "Laser"}; });
    EXPECT_TRUE(dao.InicializarImpresoras());
    auto rs = dao.RsListaImpresoras();
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << rs.Texto("NEGOCIO") + "|" + rs.Texto("DESCRIPCION") + "|" + rs.Texto("VR");
    // COCINA has two products but gets one row, and the two-letter area CO gets none. Both areas
    // take Termica, the first printer of the directory.
    EXPECT_EQ(filas, QStringList({"BAR LOUNGE|Termica|Termica", "COCINA|Termica|Termica"}));
    EXPECT_FALSE(dao.listaImpresorasVacia());
}

TEST_F(ListasTest, TaxKindsAndMissingTablesAreReported) {
    Fila("Impuesto1", "IVA 19", "19");
    Fila("Impuesto0", "Ninguno", "0");
    Fila("Impuestos varios", "no es", "");
    // The match is on the start of the name, so "Impuestos varios" is listed too, and the order is
    // by name, not by insertion.
    auto rs = dao.lista_Tipos_Impuesto();
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("Nombre");
    EXPECT_EQ(l, QStringList({"Impuesto0", "Impuesto1", "Impuestos varios"}));

    // The regime needs the catalogue's products; without them nothing is created or changed.
    db().Ejecutar("DROP TABLE PRODUCTOS");
    EXPECT_FALSE(dao.CambiarRegimen("Comun"));
    EXPECT_FALSE(db().TableExists("PRODUCTOS"));
}

TEST_F(ListasTest, RegimeSetsTheTaxKindOfEveryProduct) {
    db().Ejecutar("INSERT INTO PRODUCTOS (NOMBREPRODUCTO, IMPX) VALUES ('Sopa', 0), ('Ron', 1)");
    struct Caso { const char* regimen; int impx; };
    // The name is compared with its exact case: "Comun" gives 1, while "comun" gives 0 just as
    // "Simplificado" does.
    for (const Caso& c : {Caso{"Comun", 1}, Caso{"comun", 0}, Caso{"Simplificado", 0}}) {
        EXPECT_TRUE(dao.CambiarRegimen(c.regimen));
        auto rs = db().Query("SELECT COUNT(*) AS N FROM PRODUCTOS WHERE IMPX = ? AND ACTUALIZA = 'X'", c.impx);
        // The query asks for both the tax kind and the ACTUALIZA mark, so a product that missed
        // either one brings the count below 2.
        EXPECT_EQ(rs.Entero("N"), 2) << c.regimen;
    }
}

TEST_F(ListasTest, InventoryListsAreOrderedByTheirNumber) {
    // Clears the lists already present, which would otherwise mix with the rows seeded here.
    SinListasInventario(db());
    Fila("Inventario10", "DECIMA");
    Fila("Inventario9", "NOVENA");
    Fila("Inventario1", "PRIMERA");
    Fila("InventarioX", "SIN NUMERO");
    // Ordered 1, 9, 10 by the number after the prefix; text order would put 10 before 9. A suffix
    // that is no number goes last.
    EXPECT_EQ(dao.getListaCategoriaInventario(), QStringList({"PRIMERA", "NOVENA", "DECIMA", "SIN NUMERO"}));
    EXPECT_EQ(dao.lista_categoria_inv(), dao.getListaCategoriaInventario());
    dao.LimpiarTipoInventarios();
    EXPECT_TRUE(dao.getListaCategoriaInventario().isEmpty());
    // One list without a name is still a list, told apart from none.
    Fila("Inventario1", "");
    EXPECT_EQ(dao.lista_categoria_inv(), QStringList({""}));
}

TEST_F(ListasTest, UnitsOfConversionAndTheirCrossTable) {
    // With no conversions stored the result is one empty string, not an empty list.
    EXPECT_EQ(dao.ListaMedidaInsumosReceta(""), QStringList({""}));
    db().Ejecutar("INSERT INTO CONVERSION (UNIDAD, CANTIDAD, MEDIDA, TIPO) VALUES ('LIBRA', 500, 'GRAMO', 'PESO'), "
                  "('LIBRA', 0.5, 'KILO', 'PESO'), ('ONZA', 28.35, 'GRAMO', 'PESO'), ('LITRO', 1000, 'CC', 'VOLUMEN')");
    EXPECT_EQ(dao.ListaMedidaInsumosReceta(""), QStringList({"LIBRA", "LITRO", "ONZA"}));
    // The filter is on the target measure and ignores case. LITRO converts only to CC, so it drops
    // out.
    EXPECT_EQ(dao.ListaMedidaInsumosReceta("gramo"), QStringList({"LIBRA", "ONZA"}));

    auto todas = dao.TablaMedidas("", "");
    // One column for the unit plus one for each distinct measure, in name order: 1 + 3 = 4. Each
    // unit takes one row, with its quantities under the measures.
    ASSERT_EQ(todas.FieldCount(), 4);
    EXPECT_EQ(todas.FieldName(0), "CONVENRSION");
    EXPECT_EQ(todas.FieldName(1), "CC");
    EXPECT_EQ(todas.FieldName(2), "GRAMO");
    EXPECT_EQ(todas.FieldName(3), "KILO");
    EXPECT_EQ(todas.Texto("CONVENRSION"), "LIBRA");
    EXPECT_EQ(todas.Texto("GRAMO"), "500");
    // Quantities are text with a decimal comma, so the stored 0.5 reads "0,5".
    EXPECT_EQ(todas.Texto("KILO"), "0,5");
    EXPECT_TRUE(todas.EsNulo("CC"));

    auto peso = dao.TablaMedidas("PESO", "");
    // Restricting to PESO also drops the CC column, which only a VOLUMEN row needs: 1 + 2 = 3.
    EXPECT_EQ(peso.FieldCount(), 3);
    peso.MoveLast();
    EXPECT_EQ(peso.Texto("CONVENRSION"), "ONZA");
    // ONZA has no conversion to KILO, and the missing cell reads as 0 when taken as a number.
    EXPECT_EQ(peso.Campo("KILO").toInt(), 0);

    auto libra = dao.TablaMedidas("", "LIBRA");
    // Naming a unit gives a row for each of its conversions: LIBRA has two, to GRAMO and to KILO.
    EXPECT_EQ(libra.RecordCount(), 2);

    QComboBox combo;
    ModuleUtilidades::CargarComboMedidas(&combo, "GRAMO");
    EXPECT_EQ(combo.count(), 2);
    QComboBox todasCombo;
    ModuleUtilidades::CargarComboMedidas(&todasCombo, "");
    EXPECT_EQ(todasCombo.currentText(), "LIBRA");
}

TEST_F(ListasTest, CourtesyHappyHourAndTheirCleaning) {
    Fila("Cortesia1", "CORTESIA CASA");
    Fila("Cortesia2", "CUMPLEAÑOS");
    Fila("HFC BEBIDAS", "Aplica");
    Fila("HFC POSTRES", "No");  // listed whatever its description
    Fila("Hora Feliz Dia 6", "18**20", "15");
    EXPECT_EQ(dao.getConceptosCortesias(), QStringList({"CORTESIA CASA", "CUMPLEAÑOS"}));
    EXPECT_EQ(dao.getCategoriasHoraFeliz(), QStringList({"BEBIDAS", "POSTRES"}));
    dao.LimpiarConceptosCortesias();
    dao.LimpiarHoraFelizCategoria();
    dao.LimpiarHoraFelizDia();
    // With no courtesy rows left the list still holds three entries, whereas the happy hour
    // categories fall back to one empty string.
    EXPECT_EQ(dao.getConceptosCortesias().size(), 3);
    EXPECT_EQ(dao.getCategoriasHoraFeliz(), QStringList({""}));
    EXPECT_TRUE(Nombres("Hora Feliz").isEmpty());
}

TEST_F(ListasTest, AgreementsAreMatchedByTheirExactName) {
    Fila("DtoCD VIP", "1", "18**20");
    Fila("DtoCC VIP", " BEBIDAS ", "Aplica");
    Fila("DtoCD VIP2", "3", "10**12");
    Fila("DtoCC VIP2", "POSTRES", "Aplica");
    Fila("DtoCC SOCIOS", "ENTRADAS", "Aplica");

    // "VIP" is also the start of "VIP2", so a prefix match would wrongly add POSTRES. The spaces
    // around the stored BEBIDAS are trimmed.
    EXPECT_EQ(dao.getCategoriasDtoConvenio("VIP"), QStringList({"BEBIDAS"}));
    EXPECT_EQ(dao.getCategoriasDtoConvenio("vip2"), QStringList({"POSTRES"}));
    // Without the date filter each agreement appears once, even with two rows, and SOCIOS is
    // listed although it has no DtoCD row.
    EXPECT_EQ(dao.getDtoConvenioNombres(false), QStringList({"SOCIOS", "VIP", "VIP2"}));
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 10);  // Sunday
    // The DtoCD description is the weekday, counted with Sunday as 1, so VIP applies on this date
    // and VIP2, on day 3, does not.
    EXPECT_EQ(dao.getDtoConvenioNombres(true), QStringList({"VIP"}));
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 9);
    // Saturday matches neither agreement, and the result is one empty string.
    EXPECT_EQ(dao.getDtoConvenioNombres(true), QStringList({""}));

    QString nombre = " vip ";
    dao.EliminarDtoConvenio(nombre);
    // The argument is taken by reference and comes back in upper case with its spaces kept, yet
    // the rows of VIP were still found and removed.
    EXPECT_EQ(nombre, " VIP ");
    EXPECT_EQ(Nombres("DtoC"), QStringList({"DtoCD VIP2", "DtoCC VIP2", "DtoCC SOCIOS"}));
}

TEST_F(ListasTest, BlockedCategoriesUseBusinessHoursAndSkipMalformedRows) {
    Fila("BLQ LICORES", "22**2");
    Fila("BLQ CERVEZA", "0**4");
    Fila("BLQ POSTRES", "5**23");
    Fila("BLQ MAL", "22 a 2");
    Fila("BLQ PALABRA", "diez**once");
    const auto b = dao.getCategoriasBloqueadas();
    ASSERT_EQ(b.size(), 3u);
    // Early hours count as a continuation of the previous day: 2 becomes 26, and below 0 and 4
    // become 24 and 28, while 5 and 23 stay. The end is therefore greater than the start even for
    // a block that crosses midnight.
    EXPECT_EQ(b[0].Texto1 + " " + b[0].Texto2 + " " + b[0].Texto3, "LICORES 22 26");
    EXPECT_EQ(b[1].Texto1 + " " + b[1].Texto2 + " " + b[1].Texto3, "CERVEZA 24 28");
    EXPECT_EQ(b[2].Texto1 + " " + b[2].Texto2 + " " + b[2].Texto3, "POSTRES 5 23");
    dao.LimpiarBloqueoCategoria();
    const auto vacia = dao.getCategoriasBloqueadas();
    ASSERT_EQ(vacia.size(), 1u);
    EXPECT_EQ(vacia[0].Texto1, "");
}

TEST_F(ListasTest, AFamilyRewriteThatFailsMidwayKeepsTheOldFamily) {
    Fila("Cortesia1", "VIEJA UNO");
    Fila("Cortesia2", "VIEJA DOS");
    // Only the second new row is refused, so the old rows have been cleared and the first new one
    // inserted by the time it fails. The old family can reappear only if all of that is undone
    // together.
    RechazarEscrituras("XX0100", "INSERT", "NEW.DESCRIPCION = 'FALLA'");
    // The failure reaches the caller, which tells it; the data class shows nothing.
    EXPECT_THROW(dao.ReescribirFamilia([](DAO_XX0100& d) { d.LimpiarConceptosCortesias(); },
                                       {{"Cortesia1", "NUEVA", {}, {}}, {"Cortesia2", "FALLA", {}, {}}}),
                 plataforma::ErrorBD);
    EXPECT_EQ(dao.getConceptosCortesias(), QStringList({"VIEJA UNO", "VIEJA DOS"}));
    EXPECT_TRUE(respondedor().registros.empty());

    // The refusal is still in place but does not match "OTRA", so the same rewrite now goes
    // through.
    dao.ReescribirFamilia([](DAO_XX0100& d) { d.LimpiarConceptosCortesias(); }, {{"Cortesia1", "NUEVA", {}, {}}, {"Cortesia2", "OTRA", {}, {}}});
    EXPECT_EQ(dao.getConceptosCortesias(), QStringList({"NUEVA", "OTRA"}));
}

} // namespace
