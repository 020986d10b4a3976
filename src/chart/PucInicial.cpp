// The starting chart: the Colombian chart's classes and the branches the program books on. The
// auxiliary accounts (nine digits) are those the closing, the day voucher, the purchases, the
// notes and the accounting screens post to; the owner adds the rest from the accounts tree.
#include "PucInicial.h"

#include "base/clsConnAdmin.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Each code begins with its parent's code: 1, 11, 1105, 110505 and 110505001 lead from a class
// down to an auxiliary. Keep parents above their children, because SembrarPuc inserts in this
// order. Codes must be plain digits without a leading zero, since they are turned into numbers
// when written to Puc. Not every branch reaches nine digits: 236505 and 240820 stop at six. A line
// added here reaches a chart that is already seeded only when its code is also passed to
// AgregarCuentasFaltantes.
const std::vector<CuentaInicial> kCuentas = {
    // Class 1: what the business owns or is owed.
    {"1", "ACTIVO"},
    {"11", "DISPONIBLE"},
    {"1105", "CAJA"},
    {"110505", "Caja General"},
    {"110505001", "Caja Principal"},
    {"110510", "Cajas Menores"},
    {"110510001", "Caja Menor y Traslados de Efectivo"},
    {"1110", "BANCOS"},
    {"111005", "Moneda Nacional"},
    {"111005001", "Bancos Cuenta Corriente"},
    {"13", "DEUDORES"},
    {"1305", "CLIENTES"},
    {"130505", "Clientes Nacionales"},
    {"130505001", "Clientes Ventas a Credito"},
    {"1330", "ANTICIPOS Y AVANCES"},
    {"133005", "Anticipos a Proveedores"},
    {"133005001", "Anticipos a Proveedores"},
    {"1355", "ANTICIPO DE IMPUESTOS Y SALDOS A FAVOR"},
    {"135515", "Retencion en la Fuente"},
    {"135515001", "Retencion en la Fuente que nos Practicaron"},
    {"135517", "Impuesto a las Ventas Retenido"},
    {"135517001", "IVA que nos Retuvieron"},
    {"1365", "CUENTAS POR COBRAR A TRABAJADORES"},
    {"136595", "Otras Cuentas de Trabajadores"},
    {"136595001", "Consumos a Credito de Empleados"},
    {"1380", "DEUDORES VARIOS"},
    {"138095", "Otros Deudores"},
    {"138095001", "Prestamos a Clientes"},
    {"14", "INVENTARIOS"},
    {"1405", "MATERIAS PRIMAS"},
    {"140505", "Materias Primas"},
    {"140505001", "Insumos de Cocina y Bar"},
    {"1435", "MERCANCIAS NO FABRICADAS POR LA EMPRESA"},
    {"143505", "Mercancias para la Venta"},
    {"143505001", "Mercancias para la Venta"},
    {"15", "PROPIEDADES PLANTA Y EQUIPO"},
    {"1524", "EQUIPO DE OFICINA"},
    {"152405", "Muebles y Enseres"},
    {"152405001", "Muebles y Enseres"},
    {"1528", "EQUIPO DE COMPUTACION Y COMUNICACION"},
    {"152805", "Equipos de Procesamiento de Datos"},
    {"152805001", "Computadores y Cajas Registradoras"},
    // Class 2: what the business owes.
    {"2", "PASIVO"},
    {"21", "OBLIGACIONES FINANCIERAS"},
    {"2105", "BANCOS NACIONALES"},
    {"210505", "Sobregiros"},
    {"210505001", "Sobregiros Bancarios"},
    {"22", "PROVEEDORES"},
    {"2201", "PROVEEDORES NACIONALES"},
    {"220101", "Proveedores Nacionales"},
    {"220101001", "Proveedores Nacionales"},
    {"23", "CUENTAS POR PAGAR"},
    {"2335", "COSTOS Y GASTOS POR PAGAR"},
    {"233595", "Otros Costos y Gastos por Pagar"},
    {"233595001", "Otros Costos y Gastos por Pagar"},
    {"2365", "RETENCION EN LA FUENTE"},
    {"236505", "Salarios y Pagos Laborales"},
    {"236515", "Honorarios"},
    {"236520", "Comisiones"},
    {"236525", "Servicios"},
    {"236530", "Arrendamientos"},
    {"236540", "Compras"},
    {"236570", "Otras Retenciones"},
    {"2366", "DIFERENCIAS POR CONCILIAR"},
    {"236601", "Diferencias de Comprobantes"},
    {"236601001", "Diferencias Comprobante Automatico"},
    {"2370", "RETENCIONES Y APORTES DE NOMINA"},
    {"237095", "Otras Retenciones de Nomina"},
    {"237095001", "Propinas por Pagar a Empleados"},
    {"24", "IMPUESTOS GRAVAMENES Y TASAS"},
    {"2408", "IMPUESTO SOBRE LAS VENTAS POR PAGAR"},
    {"240801", "Impuesto a las Ventas"},
    {"240801001", "Impuesto Generado en Ventas"},
    {"240801002", "Impuesto Generado en Ventas 5%"},
    {"240801003", "Impuesto Generado en Ventas Otras Tarifas"},
    {"240801005", "Impuesto Descontable Compras 16%"},
    {"240801006", "Impuesto Descontable Compras 19%"},
    {"240801007", "Impuesto Descontable Compras 5%"},
    {"240801010", "Impuesto Descontable Compras 10%"},
    {"240801015", "Impuesto Descontable Compras Otras Tarifas"},
    {"240820", "Impuesto sobre las Ventas por Pagar"},
    {"2464", "IMPUESTO AL CONSUMO"},
    {"246405", "Impuesto Nacional al Consumo"},
    {"246405001", "Impuesto al Consumo por Pagar"},
    {"246405005", "Impuesto al Consumo Pagado en Compras"},
    {"25", "OBLIGACIONES LABORALES"},
    {"2505", "SALARIOS POR PAGAR"},
    {"250505", "Salarios por Pagar"},
    {"250505001", "Salarios por Pagar"},
    {"28", "OTROS PASIVOS"},
    {"2805", "ANTICIPOS Y AVANCES RECIBIDOS"},
    {"280505", "Anticipos de Clientes"},
    {"280505001", "Abonos de Clientes y Reservas"},
    {"280505002", "Saldos de Cuentas Pre-Pago"},
    // Class 3: the owners' equity.
    {"3", "PATRIMONIO"},
    {"31", "CAPITAL SOCIAL"},
    {"3105", "CAPITAL SUSCRITO Y PAGADO"},
    {"310505", "Capital Autorizado"},
    {"310505001", "Capital"},
    {"36", "RESULTADOS DEL EJERCICIO"},
    {"3605", "UTILIDAD DEL EJERCICIO"},
    {"360505", "Utilidad del Ejercicio"},
    {"360505001", "Utilidad del Ejercicio"},
    {"3610", "PERDIDA DEL EJERCICIO"},
    {"361005", "Perdida del Ejercicio"},
    {"361005001", "Perdida del Ejercicio"},
    // Class 4: income.
    {"4", "INGRESOS"},
    {"41", "OPERACIONALES"},
    {"4140", "HOTELES Y RESTAURANTES"},
    {"414015", "Restaurantes"},
    {"414015001", "Ventas de Restaurante"},
    {"414015002", "Servicio a Domicilio"},
    {"4175", "DEVOLUCIONES EN VENTAS (DB)"},
    {"417501", "Descuentos en Ventas"},
    {"417501001", "Descuentos en Ventas"},
    {"42", "NO OPERACIONALES"},
    {"4295", "DIVERSOS"},
    {"429505", "Multas"},
    {"429505001", "Multas a Empleados"},
    {"429506", "Consumos de Empleados"},
    {"429506001", "Consumo Restaurante Empleados"},
    // Class 5: expenses.
    {"5", "GASTOS"},
    {"51", "OPERACIONALES DE ADMINISTRACION"},
    {"5105", "GASTOS DE PERSONAL"},
    {"510506", "Sueldos"},
    {"510506001", "Sueldos"},
    {"510595", "Otros Gastos de Personal"},
    {"510595001", "Reconocimientos Extraordinarios"},
    {"5110", "HONORARIOS"},
    {"511095", "Otros Honorarios"},
    {"511095001", "Honorarios y Comisiones"},
    {"5115", "IMPUESTOS"},
    {"511505", "Industria y Comercio"},
    {"511505001", "Industria y Comercio"},
    {"5120", "ARRENDAMIENTOS"},
    {"512010", "Construcciones y Edificaciones"},
    {"512010001", "Arriendo del Local"},
    {"5135", "SERVICIOS"},
    {"513505", "Aseo y Vigilancia"},
    {"513505001", "Aseo y Vigilancia"},
    {"513525", "Acueducto y Alcantarillado"},
    {"513525001", "Acueducto y Alcantarillado"},
    {"513530", "Energia Electrica"},
    {"513530001", "Energia Electrica"},
    {"513535", "Telefono"},
    {"513535001", "Telefono e Internet"},
    {"513595", "Otros Servicios"},
    {"513595001", "Otros Servicios"},
    {"5145", "MANTENIMIENTO Y REPARACIONES"},
    {"514510", "Construcciones y Edificaciones"},
    {"514510001", "Mantenimiento del Local"},
    {"514520", "Equipo de Oficina"},
    {"514520001", "Mantenimiento de Equipos"},
    {"5195", "DIVERSOS"},
    {"519520", "Gastos de Representacion y Relaciones Publicas"},
    {"519520001", "Cortesias"},
    {"519525", "Elementos de Aseo y Cafeteria"},
    {"519525001", "Elementos de Aseo y Cafeteria"},
    {"519530", "Utiles Papeleria y Fotocopias"},
    {"519530001", "Utiles y Papeleria"},
    {"519595", "Otros Gastos Diversos"},
    {"519595001", "Otros Gastos Diversos"},
    {"52", "OPERACIONALES DE VENTAS"},
    {"5235", "SERVICIOS"},
    {"523550", "Transporte Fletes y Acarreos"},
    {"523550001", "Domicilios y Acarreos"},
    {"53", "NO OPERACIONALES"},
    {"5305", "FINANCIEROS"},
    {"530505", "Gastos Bancarios"},
    {"530505001", "Gastos Bancarios"},
    {"530515", "Comisiones"},
    {"530515001", "Comisiones por Ventas con Tarjeta"},
    // Class 6: the cost of what is sold.
    {"6", "COSTOS DE VENTAS"},
    {"62", "COMPRAS"},
    {"6205", "DE MERCANCIAS"},
    {"620501", "Compras de Mercancias e Insumos"},
    {"620501001", "Compras de Mercancias e Insumos"},
    // Classes 7 to 9 start empty.
    {"7", "COSTOS DE PRODUCCION O DE OPERACION"},
    {"8", "CUENTAS DE ORDEN DEUDORAS"},
    {"9", "CUENTAS DE ORDEN ACREEDORAS"},
};

} // namespace

// Hands out the table itself, not a copy, so the reference stays good for the whole run. The table
// is filled during static initialisation, so don't call this from the initialiser of a global in
// another source file, where it might still be empty.
const std::vector<CuentaInicial>& PucInicial() { return kCuentas; }

// Works on the length alone, after trimming outer spaces, and doesn't check that the characters
// are digits. " 1105 " counts as 4 and gives "Cuenta", while "110505001" counts as 9 and gives
// "Auxiliar".
QString NivelCuenta(const QString& codigo) {
    switch (codigo.trimmed().size()) {
    case 1: return QStringLiteral("Clase");
    case 2: return QStringLiteral("Grupo");
    case 4: return QStringLiteral("Cuenta");
    case 6: return QStringLiteral("Subcuenta");
    // Auxiliaries of eight digits are accepted as well as the nine-digit ones that the starting
    // chart uses.
    case 8:
    case 9: return QStringLiteral("Auxiliar");
    // Lengths between two levels, such as 3, 5 or 7, an empty code and anything over 9 characters
    // end here, so the caller must be ready for an empty level name.
    default: return {};
    }
}

// Goes through the codes in the order given, looks each one up in the starting chart for its name,
// and inserts it only when Puc has no row with that number. A second run with the same list
// therefore adds nothing. With 1380 already in Puc, the list of CuentasPrestamosClientes adds just
// 138095 and 138095001. Parents are not worked out from a code, so the caller has to list them,
// ahead of their children.
void AgregarCuentasFaltantes(clsConnAdmin& c, const std::vector<const char*>& codigos) {
    for (const char* codigo : codigos) {
        // Both sides are C strings, so the text is compared with qstrcmp; == would compare
        // addresses and could miss an equal code. The linear search is enough for the short lists
        // passed in.
        const auto it = std::find_if(kCuentas.begin(), kCuentas.end(), [&](const CuentaInicial& x) { return qstrcmp(x.codigo, codigo) == 0; });
        // A code outside the starting chart has no name to insert, so it is treated as a
        // programming error and not skipped. The codes that come before it in the list have
        // already been handled by then.
        if (it == kCuentas.end()) throw std::logic_error("Cuenta fuera del plan inicial");
        // Puc is searched and filled by number, so the text "138095001" becomes 138095001 once and
        // serves both statements below.
        const long long numero = QString::fromLatin1(codigo).toLongLong();
        // A row that comes back means the account exists. It is passed over without an update,
        // which is what keeps a name the owner has changed.
        if (!c.Query(QStringLiteral("SELECT Codigo FROM Puc WHERE Codigo = ?"), numero).Eof()) continue;
        c.Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)"), numero, QString::fromUtf8(it->nombre));
    }
}

// Meant as input for AgregarCuentasFaltantes, so each code here must also stand in kCuentas or
// that call throws. The list starts at 1380: the group 13 and the class 1 above it are not
// included and are expected to be in the chart already.
const std::vector<const char*>& CuentasPrestamosClientes() {
    static const std::vector<const char*> codigos = {"1380", "138095", "138095001"};
    return codigos;
}

// Two branches, 2408 and 2464, each with its parent ahead of its auxiliaries; the class 2 and the
// group 24 above them are not listed. Just some of the auxiliaries under 240801 are here:
// 240801001, for one, is in the starting chart but is not added through this list. As with the
// other list, a code missing from kCuentas makes AgregarCuentasFaltantes throw.
const std::vector<const char*>& CuentasImpuestosSeparados() {
    static const std::vector<const char*> codigos = {"2408",      "240801",    "240801002", "240801003", "240801006",
                                                     "240801007", "2464",      "246405",    "246405001", "246405005"};
    return codigos;
}

// Inserts without looking first, so it fits only a Puc with no accounts: run on a filled chart, it
// would try to insert every code again. Use AgregarCuentasFaltantes for a chart in use. Rows go in
// by table order, so a class is written before its groups and an auxiliary after its sub-account.
void SembrarPuc(clsConnAdmin& c) {
    for (const auto& cuenta : kCuentas)
        c.Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)"), QString::fromLatin1(cuenta.codigo).toLongLong(),
                   QString::fromUtf8(cuenta.nombre));
}
