// The second configuration block: defaults of a missing row, the switch forms, derived
// titles, numbers, footers, the happy-hour window of the working date and the code digits.
#include "fixtures/Fixtures.h"

#include <cctype>
#include <ostream>

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"

#include <functional>

namespace {

// Runs a table of configuration cases against the loader and compares the shared state it fills
// with literal values. A case holds the rows to insert into XX0100, the working date, the tax
// regime and a checking function. The parameterized test inserts the rows, sets date and regime in
// the shared state, calls the loader, then hands that state to the check. The order matters,
// because the loader picks the happy-hour row and the invoice titles from what the state already
// holds. A separate fixture loads twice to show that a second load replaces earlier values.
struct FilaConf {
    const char* nombre;
    QVariant descripcion;
    // A row that gives no VR inserts a null QVariant, so the column holds NULL; that differs from
    // the empty text used in the case of the day row without a numeric VR.
    QVariant vr = {};
    bool visible = false;
};

struct CasoEntorno {
    const char* caso;
    // May be empty: the loader then finds none of the case's rows and must fall back to its
    // defaults.
    std::vector<FilaConf> filas;
    // Takes the state by const reference, so a check can read what was loaded but not alter it.
    std::function<void(const EstadoCompartido&)> comprobar;
    QDate fecha = QDate(2024, 3, 5);  // a Tuesday
    // Left unset, it is not "Comun", so the derived titles are the "Boleto Fiscal" pair.
    QString regimen = {};
};

// Test names and failure reports show the case's description, not a dump of its bytes.
void PrintTo(const CasoEntorno& c, std::ostream* os) { *os << c.caso; }

// WithParamInterface adds GetParam() to the database fixture, which TEST_P needs; the fixture
// itself stays usable by tests without parameters.
class Entorno2Test : public PruebaConBase, public ::testing::WithParamInterface<CasoEntorno> {};

// The rows count weekdays from Sunday as 1, so Friday is "Hora Feliz Dia 6", while
// QDate::dayOfWeek() gives 5 for Friday and 7 for Sunday.
const QDate kViernes(2024, 3, 8);

const std::vector<CasoEntorno> kCasosEntorno2 = {
    {"tabla vacia: cada valor toma su defecto",
     {},
     [](const EstadoCompartido& e) {
         EXPECT_FALSE(e.PreguntarCopiaFactura);
         EXPECT_FALSE(e.ClaveAdicional);
         EXPECT_FALSE(e.DatoFacturaClienteNombre);
         EXPECT_FALSE(e.DescuentoPermanente);
         // These three switches are on when their row is missing, unlike the four above, so a
         // missing row must not be read as "0".
         EXPECT_TRUE(e.RedondearValores);
         EXPECT_TRUE(e.NumeroPersonasComanda);
         EXPECT_TRUE(e.NumeracionCuentasAbiertas);
         // Held as the texts "True" and "False", not as bool, so a comparison has to match the
         // capital letter too.
         EXPECT_EQ(e.AgruparProductosComanda, "True");
         EXPECT_EQ(e.ImprimirReciboDePago, "False");
         EXPECT_EQ(e.PropinaMostrador, "False");
         EXPECT_EQ(e.NumeroCopiasFacturas, 1);
         EXPECT_EQ(e.PorcentajeServicio, 0);
         EXPECT_EQ(e.NumeroDeComandas, 0);
         EXPECT_EQ(e.ValorDomicilio, Moneda(3000));
         EXPECT_EQ(e.ConceptoDomicilio, "Domicilio");
         EXPECT_EQ(e.TituloDelVendedor, "Mesero");
         EXPECT_EQ(e.NombreFacturaNoCerrada, "Pre Boleto Fiscal");
         EXPECT_EQ(e.NombreFacturaCerrada, "Boleto Fiscal");
         // With no rows the four parts have one digit apiece, and the prefix length below is their
         // sum, 1 + 1 + 1 + 1 = 4.
         EXPECT_EQ(e.DigitosGrupoInv + e.DigitosSubGrupoInv + e.DigitosCategoriaInv + e.DigitosSubCategoriaInv, 4);
         EXPECT_EQ(e.DigitosCodigoInv, 4);
         EXPECT_EQ(e.DigitosPrefijoInv, 4);
         EXPECT_DOUBLE_EQ(e.HoraFelizDescuento, 0);
         EXPECT_EQ(e.HoraFelizInicio, "00:00:00");
         EXPECT_EQ(e.HoraFelizFin, "00:00:00");
         EXPECT_FALSE(e.HoraFelizHabilitada);
         EXPECT_EQ(e.ConceptosCortesias,
                   QStringList({"Cortesia", "Consumo Administrativo", "Consumo Empleados"}));
         EXPECT_EQ(e.ValorDescuento, Moneda());
         EXPECT_TRUE(e.ImpresorasArea.empty());
     }},
    {"switch 1 solo con el digito 1 exacto",
     {{"Preguntar Copia Factura", "1"}, {"Clave Adicional", " 1"}, {"Hora Factura", "2"}, {"Cierre Parcial", "Si"}},
     [](const EstadoCompartido& e) {
         EXPECT_TRUE(e.PreguntarCopiaFactura);
         // The text is not trimmed: " 1" with its leading blank leaves the switch off, as do "2"
         // and "Si".
         EXPECT_FALSE(e.ClaveAdicional);
         EXPECT_FALSE(e.HoraFactura);
         EXPECT_FALSE(e.CierreParcial);
     }},
    {"switch Aplica distingue mayusculas",
     {{"Dato Factura Cliente Nombre", "Aplica"}, {"Dato Factura Cliente Cedula", "aplica"}, {"Descuento", "No Aplica"}},
     [](const EstadoCompartido& e) {
         EXPECT_TRUE(e.DatoFacturaClienteNombre);
         // The comparison is exact: "aplica" differs by one capital, and "No Aplica" merely
         // contains the word, so both count as off.
         EXPECT_FALSE(e.DatoFacturaClienteCedula);
         EXPECT_FALSE(e.DescuentoPermanente);
     }},
    {"switch salvo 0 y los cuatro guardados como texto",
     {{"Agrupar productos comanda", "0"}, {"Redondear Valores", "0"}, {"Numero Personas Comanda", "no"},
      {"Imprimir Recibo de Pago", "1"}, {"Propina Antes Imprimir", "1"}},
     [](const EstadoCompartido& e) {
         EXPECT_EQ(e.AgruparProductosComanda, "False");
         EXPECT_FALSE(e.RedondearValores);
         // In this form just "0" turns the switch off; even the word "no" leaves it on.
         EXPECT_TRUE(e.NumeroPersonasComanda);
         EXPECT_EQ(e.ImprimirReciboDePago, "True");
         EXPECT_EQ(e.PropinaAntesImprimir, "True");
     }},
    {"regimen Comun da los titulos de factura",
     {},
     [](const EstadoCompartido& e) {
         // No title rows are stored here, so both titles come from the regime alone, which must
         // match "Comun" in case as well.
         EXPECT_EQ(e.NombreFacturaNoCerrada, "Pre Factura");
         EXPECT_EQ(e.NombreFacturaCerrada, "Factura");
     },
     QDate(2024, 3, 5), "Comun"},
    {"regimen comun en minusculas no es Comun",
     {},
     [](const EstadoCompartido& e) { EXPECT_EQ(e.NombreFacturaCerrada, "Boleto Fiscal"); },
     QDate(2024, 3, 5), "comun"},
    {"titulos guardados se usan con cualquier regimen",
     {{"Nombre factura cerrada", "Cuenta de Cobro"}, {"Nombre factura no cerrada", "Pre Cuenta"},
      {"Titulo del Vendedor", "Estilista"}},
     [](const EstadoCompartido& e) {
         // The regime is "Comun", which would derive "Factura"; the stored title wins over it.
         EXPECT_EQ(e.NombreFacturaCerrada, "Cuenta de Cobro");
         EXPECT_EQ(e.NombreFacturaNoCerrada, "Pre Cuenta");
         EXPECT_EQ(e.TituloDelVendedor, "Estilista");
     },
     QDate(2024, 3, 5), "Comun"},
    {"numeros: palabras toman el defecto, medios al par",
     {{"Numero Copias Facturas", "dos"}, {"Servicio", "10,5"}, {"Numero De Comandas", "tres"},
      {"Digitos Grupo Inv", "2.5"}, {"Digitos SubGrupo Inv", "3.5"}, {"Digitos Codigo Inv", "seis"},
      {"Valor Domicilio", "2500"}},
     [](const EstadoCompartido& e) {
         EXPECT_EQ(e.NumeroCopiasFacturas, 1);
         // The decimal comma is accepted: "10,5" is read as 10.5 and the half goes to the even
         // neighbour, 10.
         EXPECT_EQ(e.PorcentajeServicio, 10);
         EXPECT_EQ(e.NumeroDeComandas, 0);
         // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
         // give 3 for the first, and cutting the decimals would give 3 for the second.
         EXPECT_EQ(e.DigitosGrupoInv, 2);
         EXPECT_EQ(e.DigitosSubGrupoInv, 4);
         EXPECT_EQ(e.DigitosCodigoInv, 4);
         // The prefix is the sum of the rounded parts, 2 + 4, plus the default of 1 for the
         // category and for the subcategory, which have no row: 8 in total.
         EXPECT_EQ(e.DigitosPrefijoInv, 2 + 4 + 1 + 1);
         EXPECT_EQ(e.ValorDomicilio, Moneda(2500));
     }},
    {"limites de captura configurados",
     {{"Cantidad Maxima", "500"}, {"Valor Maximo", "20000000"}, {"Valor Domicilio", "4000"}},
     [](const EstadoCompartido& e) {
         EXPECT_DOUBLE_EQ(e.CantidadMaxima, 500);
         EXPECT_EQ(e.ValorMaximo, Moneda(20000000));
         EXPECT_EQ(e.ValorDomicilio, Moneda(4000));
     }},
    {"limites ausentes o absurdos toman el defecto y un domicilio fuera de ellos tambien",
     {{"Cantidad Maxima", "-5"}, {"Valor Maximo", "1e30"}, {"Valor Domicilio", "1e15"}},
     [](const EstadoCompartido& e) {
         // A negative maximum is refused, not used as a limit; 1e30 is likewise too large for the
         // money limit and gives way to its default.
         EXPECT_DOUBLE_EQ(e.CantidadMaxima, 99999);
         EXPECT_EQ(e.ValorMaximo, Moneda(99999999999LL));
         // Checked against the limit that ended up in force: 1e15 is above 99999999999, so the
         // delivery charge returns to 3000.
         EXPECT_EQ(e.ValorDomicilio, Moneda(3000));
     }},
    {"domicilio negativo o por encima del valor maximo configurado toma el defecto",
     {{"Cantidad Maxima", "cien"}, {"Valor Maximo", "50000"}, {"Valor Domicilio", "60000"}},
     [](const EstadoCompartido& e) {
         EXPECT_DOUBLE_EQ(e.CantidadMaxima, 99999);
         EXPECT_EQ(e.ValorMaximo, Moneda(50000));
         // The limit here is the configured 50000, not the default one: 60000 exceeds it and
         // becomes 3000, not 50000, so the value is replaced and not clamped.
         EXPECT_EQ(e.ValorDomicilio, Moneda(3000));
     }},
    {"valor descuento no numerico da 0 y el resto se carga",
     {{"Valor Descuento", "diez"}, {"Comanda Codigos", "1"}, {"Email Reversion Facturas", "1"}},
     [](const EstadoCompartido& e) {
         EXPECT_EQ(e.ValorDescuento, Moneda());
         // These two switches show that the unreadable discount did not stop the load.
         EXPECT_TRUE(e.ComandaCodigos);
         EXPECT_TRUE(e.EmailReversionFacturas);
     }},
    {"pies de factura siguen en VR salvo 0",
     {{"Pie de Factura", "Gracias por ", "su visita"}, {"Pie de PreFactura", "Solo la pre cuenta", "0"}},
     [](const EstadoCompartido& e) {
         // The footer is DESCRIPCION followed directly by VR, so the blank between the words has
         // to be stored in one of them. A VR of "0" means no continuation and is not printed.
         EXPECT_EQ(e.PieDeFactura, "Gracias por su visita");
         EXPECT_EQ(e.PieDePreFactura, "Solo la pre cuenta");
     }},
    {"hora feliz del viernes manda sobre los valores generales",
     {{"Hora Feliz Dia 6", "18**20", "15"}, {"Hora Feliz Descuento", "5"}, {"Hora Feliz Rango", "10:00:00**12:00:00"},
      {"Hora Feliz Aplica A", "", {}, true}},
     [](const EstadoCompartido& e) {
         // Comes from the VISIBLE column of "Hora Feliz Aplica A", the one row of this case that
         // sets it; its text is empty.
         EXPECT_TRUE(e.HoraFelizHabilitada);
         // Friday's row supplies both parts: VR gives 15 instead of the general 5, and "18**20"
         // gives whole hours, 18:00:00 to 20:00:00, instead of 10 to 12.
         EXPECT_DOUBLE_EQ(e.HoraFelizDescuento, 15);
         EXPECT_EQ(e.HoraFelizInicio, "18:00:00");
         EXPECT_EQ(e.HoraFelizFin, "20:00:00");
     },
     kViernes},
    {"fila del dia sin VR numerico usa los valores generales",
     {{"Hora Feliz Dia 6", "18**20", ""}, {"Hora Feliz Descuento", "5"}, {"Hora Feliz Rango", "10:00:00**12:00:00"}},
     [](const EstadoCompartido& e) {
         // An empty VR discards the whole day row, its window included: 18 to 20 is not mixed with
         // the general discount of 5.
         EXPECT_DOUBLE_EQ(e.HoraFelizDescuento, 5);
         EXPECT_EQ(e.HoraFelizInicio, "10:00:00");
         EXPECT_EQ(e.HoraFelizFin, "12:00:00");
     },
     kViernes},
    {"la fila de otro dia no cuenta",
     {{"Hora Feliz Dia 6", "18**20", "15"}},
     [](const EstadoCompartido& e) {
         // The working date is the default Tuesday, day 3, so Friday's row is skipped; without
         // general rows the discount is 0.
         EXPECT_DOUBLE_EQ(e.HoraFelizDescuento, 0);
         EXPECT_EQ(e.HoraFelizInicio, "00:00:00");
     }},
    {"ventana que pasa la medianoche se guarda tal cual",
     {{"Hora Feliz Rango", "22:00:00**02:00:00"}, {"Hora Feliz Descuento", "20"}},
     [](const EstadoCompartido& e) {
         EXPECT_EQ(e.HoraFelizInicio, "22:00:00");
         // An end earlier than the start is neither swapped nor rejected, so code that reads the
         // window must expect it to run into the next day.
         EXPECT_EQ(e.HoraFelizFin, "02:00:00");
         EXPECT_DOUBLE_EQ(e.HoraFelizDescuento, 20);
     }},
    {"horas de un digito se escriben con dos",
     {{"Hora Feliz Dia 6", "9**12", "10"}},
     [](const EstadoCompartido& e) {
         // The two-digit form keeps the hours in time order when compared as text: "9:00:00" would
         // sort after "12:00:00".
         EXPECT_EQ(e.HoraFelizInicio, "09:00:00");
         EXPECT_EQ(e.HoraFelizFin, "12:00:00");
     },
     kViernes},
    {"rango general de un digito se normaliza",
     {{"Hora Feliz Rango", "9:00:00**11:30:00"}},
     [](const EstadoCompartido& e) {
         EXPECT_EQ(e.HoraFelizInicio, "09:00:00");
         EXPECT_EQ(e.HoraFelizFin, "11:30:00");
     }},
    {"texto sin ** deja la ventana vacia y el descuento",
     {{"Hora Feliz Dia 6", "18 a 20", "15"}, {"Comanda Tablet", "1"}},
     [](const EstadoCompartido& e) {
         // The discount and the window are read apart: VR still gives 15 although "18 a 20" cannot
         // be split into two hours.
         EXPECT_DOUBLE_EQ(e.HoraFelizDescuento, 15);
         EXPECT_EQ(e.HoraFelizInicio, "00:00:00");
         EXPECT_EQ(e.HoraFelizFin, "00:00:00");
         EXPECT_TRUE(e.ComandaTablet);
     },
     kViernes},
    {"domingo es el dia 1",
     {{"Hora Feliz Dia 1", "14**16", "30"}},
     [](const EstadoCompartido& e) { EXPECT_DOUBLE_EQ(e.HoraFelizDescuento, 30); },
     QDate(2024, 3, 10)},
    {"conceptos de cortesia guardados reemplazan los de defecto",
     {{"Cortesia1", "CORTESIA CASA"}},
     [](const EstadoCompartido& e) { EXPECT_EQ(e.ConceptosCortesias, QStringList({"CORTESIA CASA"})); }},
};

TEST_P(Entorno2Test, CargaElSegundoBloque) {
    const CasoEntorno& c = GetParam();
    for (const auto& f : c.filas)
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES (?, ?, ?, ?)",
                      QString::fromUtf8(f.nombre), f.descripcion, f.vr, f.visible);
    // Date and regime must be in the state before the load; set afterwards, the weekday row and
    // the titles would be chosen from the previous values.
    Estado().FechaSistema = c.fecha;
    Estado().Regimen = c.regimen;
    DAO_XX0100().VariablesEntorno2();
    c.comprobar(Estado());
}

INSTANTIATE_TEST_SUITE_P(Casos, Entorno2Test, ::testing::ValuesIn(kCasosEntorno2),
                         [](const auto& info) {
                             // The index keeps names unique even if two descriptions turn into the
                             // same letters. Case 1 becomes
                             // "caso1_switch_1_solo_con_el_digito_1_exacto"; a case inserted in
                             // the middle renumbers those after it.
                             std::string nombre = "caso" + std::to_string(info.index) + "_";
                             // GoogleTest accepts just ASCII letters, digits and underscores in
                             // these names, so blanks and signs such as "**" become underscores.
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char* p = info.param.caso; *p; ++p)
                                 nombre += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return nombre;
                         });

// Has no parameter, since a CasoEntorno describes a single load and this test needs two in a row.
class Entorno2Recarga : public PruebaConBase {};

TEST_F(Entorno2Recarga, EachLoadOverwritesAndKeepsThePrinterTable) {
    // The installed function supplies the printer table, which the load copies into
    // ImpresorasArea.
    InstalarListaImpresoras([] {
        RegImpresoraArea r;
        r.Negocio = "COCINA";
        r.Impresora = "Termica";
        return std::vector<RegImpresoraArea>{r};
    });
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Propina', 'Aplica')");
    DAO_XX0100().VariablesEntorno2();
    // An ASSERT, because the next line indexes element 0 and must not run on an empty vector.
    ASSERT_EQ(Estado().ImpresorasArea.size(), 1u);
    EXPECT_EQ(Estado().ImpresorasArea[0].Negocio, "COCINA");
    EXPECT_EQ(Estado().CobroPropina, "Aplica");

    db().Ejecutar("DELETE FROM XX0100 WHERE NOMBRE = 'Propina'");
    DAO_XX0100().VariablesEntorno2();
    // The state still held "Aplica" from the first load; with the row gone, the second must write
    // the empty default over it.
    EXPECT_EQ(Estado().CobroPropina, "");
    // Removes the installed function, so that later tests in the same process do not find the
    // "COCINA" printer.
    InstalarListaImpresoras({});
}

} // namespace
