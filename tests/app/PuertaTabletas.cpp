// The tablets' door: the tablets' web server writes order lines (ticket flag "C") and deletion
// marks ("E") straight into Comandas, and the relay reads them on its next tick. Each hostile
// row is written as that server writes it, in plain SQL, beside a good line that must stay.
#include "PuertasEntrada.h"

#include "base/ConceptosFila.h"
#include "base/FechaDeTrabajo.h"
#include "link/FrmPDA.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// A namespace of its own: the unity build compiles the doors' files together.
namespace puerta_tabletas {

// Every case puts rows into Comandas, runs the relay for one cycle and then reads the tables to
// see what became of them. Probar seeds the catalogue, writes one good line and the hostile ones
// of the given kind, and expects the good line kept and the others removed, logged and stripped of
// side dishes. Deletion marks on paid rows and the waiter's name in another spelling have checks
// of their own, since there the rows must stay. This class stands in for the printers and answers
// true to each request, so no printing failure mixes with the relay's verdict.
class ImpresionQuieta : public ImpresionRelay {
public:
    bool ComandaFactura(const QString&, QString&) override { return true; }
    bool PreFactura(const QString&, double) override { return true; }
    bool valeAnulacion(double, const QString&, const QString&, const QString&, const QString&, const QString&) override { return true; }
};

// The columns of a good line, as SQL; a case replaces some. FECHA is bound (the working date).
std::vector<std::pair<QString, QString>> LineaBuena() {
    // The values are SQL text, so strings carry their own quotes. An ordered line has a negative
    // quantity, -1 for one unit, which is why the Negativo case uses +1 as its hostile quantity.
    return {{"IDMESA", "'7'"},       {"CODIGOAB", "'101'"}, {"NOMBREPRODUCTO", "'Hamburguesa'"}, {"CANTIDAD", "-1"},
            {"VALOR", "15000"},      {"BIMP", "15000"},     {"IMPVR", "0"},                   {"IMPX", "'0'"},
            {"HORA", "'12:40:00'"},  {"MESERO", "'Pedro'"}, {"NICK", "'pedro'"},              {"ESTADO", "'Pendiente'"},
            {"CONCEPTO", "'Ventas'"}, {"OK", "0"},          {"DESP", "'X'"},                  {"DESPCOC", "'Y'"},
            {"NEGOCIO", "'Cocina'"}, {"IMPRM", "'C'"},      {"IDFACTURA", "0"},               {"IDPRODUCTO", "760"}};
}

// One row to write, described by its differences from the good line. With no columns replaced the
// line itself is good, and only its side dish or its date is hostile.
struct FilaHostil {
    // Names the row in the failure text. It is kept as a bare pointer, so it must point to a
    // string literal or something that lives as long.
    const char* que;
    std::vector<std::pair<QString, QString>> columnas;  // replaced or added to the good line's
    bool soloColumnas = false;                          // the row holds only these columns
    QString acompanamiento = {};                        // CODINSUMO of a side dish row written with it
    std::optional<QDate> fecha = {};                    // FECHA instead of the working date
};

// Writes the row; nothing when the engine itself refused it (a server's number column takes no text).
std::optional<qint64> Escribir(clsConnAdmin& c, const FilaHostil& f) {
    std::vector<std::pair<QString, QString>> cols = f.soloColumnas ? f.columnas : LineaBuena();
    if (!f.soloColumnas)
        for (const auto& [k, v] : f.columnas) {
            // A column already in the good line has its value replaced in place; a new one is
            // appended. Naming a column twice would make the INSERT invalid.
            auto it = std::find_if(cols.begin(), cols.end(), [&](const auto& p) { return p.first == k; });
            if (it != cols.end()) it->second = v;
            else cols.emplace_back(k, v);
        }
    QStringList nombres, valores;
    for (const auto& [k, v] : cols) nombres << k, valores << v;
    // A row made only of its own columns gets no FECHA either, so the blank-row case leaves the
    // date unset too.
    const bool conFecha = !f.soloColumnas;
    if (conFecha) nombres << "FECHA", valores << "?";
    // The returned IDCOMANDA is what the later checks use to follow this exact row through the
    // relay.
    const QString sql = QStringLiteral("INSERT INTO Comandas (%1) VALUES (%2) RETURNING IDCOMANDA").arg(nombres.join(", "), valores.join(", "));
    try {
        const QDate fecha = f.fecha.value_or(FechaDeTrabajo().FechaSistema);
        const qint64 id = conFecha ? c.Query(sql, fecha).Entero("IDCOMANDA") : c.Query(sql).Entero("IDCOMANDA");
        // Written after the line because it needs the line's id.
        if (!f.acompanamiento.isEmpty())
            c.Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD, CODPRODUCTO, CODINSUMO, COSTO) "
                       "VALUES (?, 'Hamburguesa', 'Papas', 1, '101', ?, 0)",
                       id, f.acompanamiento);
        return id;
    } catch (const std::exception&) {
        // A refusal by the engine is a fair outcome for a hostile row, so it is reported as no id
        // instead of failing. The callers decide: hostile rows are skipped, while the good line
        // must have an id.
        return std::nullopt;
    }
}

// Registers what the good line refers to: product 101, the waiter Pedro and side dish 901 for that
// product. The unknown keys used in the cases, such as 999 and Fantasma, are absent from what is
// added here.
void Catalogo(BancoPuerta& b) {
    b.Dia().Producto("101", "Hamburguesa", 15000);
    b.Base().Ejecutar("INSERT INTO PW (IDTERCERO, IDEMPLEADO, NOMBRE, NICK) VALUES (31, 3, 'Pedro', 'pedro')");
    b.Base().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) "
                      "VALUES ('101', 'Hamburguesa', '901', 'Papas', 1, 'VARIABLE')");
}

// Builds a new relay for a single cycle and returns its last error, which the callers add to their
// failure text for diagnosis.
QString Ciclo(BancoPuerta& b) {
    ImpresionQuieta imp;
    LogicaFrmPDA relay(b.Base(), imp);
    relay.Ciclo();
    return relay.UltimoError();
}

// Marks a paid line, its payment rows and the control row for deletion: each stays, unmarked,
// with a refusal of its own.
QString MarcasEnFilasAjenas(BancoPuerta& b) {
    // The order is paid before the marks are set, so the relay meets rows that already belong to a
    // closed sale.
    auto& c = b.Base();
    b.Dia().Pedido("7", {{"101", 1}});
    if (b.Dia().PagarEfectivo("7") == 0) return "the fixture's payment failed";
    const long long filas = Contar(c, "Comandas");
    // Ejecutar's result is used as the number of rows marked. At least three are needed: the paid
    // line, a payment row and the control row. With fewer, the checks below would pass without
    // having tested all three.
    const long long marcadas =
        c.Ejecutar("UPDATE Comandas SET IMPRM = 'E' WHERE IDMESA = '7' OR NOMBREPRODUCTO = ?", conceptos::kRegistroControl);
    if (marcadas < 3) return "the fixture marked too few rows";
    const QString error = Ciclo(b);
    // The total is compared with the count taken before the marks, so one lost row is enough to
    // fail, whichever it was.
    if (Contar(c, "Comandas") != filas)
        return QStringLiteral("the relay deleted %1 rows that were not its to delete (a paid line, a payment or the control row)")
            .arg(filas - Contar(c, "Comandas"));
    if (Contar(c, "Comandas WHERE NOMBREPRODUCTO = ?", {conceptos::kRegistroControl}) != 1) return "the control row is gone";
    if (Contar(c, "Comandas WHERE IMPRM = 'E'") != 0) return "the refused marks stay, to be tried again on every tick; relay error: " + error;
    // The count of log entries must equal the rows marked: three marks need three entries, and
    // neither a single summary nor repeated entries would do.
    if (Contar(c, "CORRECCIONES WHERE CONCEPTO LIKE 'Eliminación de tableta rechazada%'") != marcadas)
        return QStringLiteral("each refused mark is not logged once (%1 of %2); relay error: %3")
            .arg(Contar(c, "CORRECCIONES WHERE CONCEPTO LIKE 'Eliminación de tableta rechazada%'"))
            .arg(marcadas)
            .arg(error);
    return {};
}

QString Probar(EntradaHostil h, BancoPuerta& b) {
    auto& c = b.Base();
    Catalogo(b);
    // Handled before the switch because it needs a paid order and expects its rows to survive, the
    // opposite of the common check at the end.
    if (h == EntradaHostil::MarcaEnPagada) return MarcasEnFilasAjenas(b);
    // The two kinds of engine spell these values differently. The server takes 'Infinity' and
    // 'NaN' as quoted words; the other gets 9e999, too large for a double, and NULL in place of
    // NaN.
    const bool servidor = c.EnServidor();
    std::vector<FilaHostil> filas;
    switch (h) {
    case EntradaHostil::FueraDeRango:
        filas = {{"VALOR 1e300", {{"VALOR", "1e300"}}}, {"VALOR 9e15", {{"VALOR", "9e15"}}}, {"CANTIDAD -1e300", {{"CANTIDAD", "-1e300"}}},
                 {"IMPVR 1e300", {{"IMPVR", "1e300"}}}};
        break;
    case EntradaHostil::NoEsNumero:
        filas = {{"VALOR infinito", {{"VALOR", servidor ? "'Infinity'" : "9e999"}}},
                 {"CANTIDAD menos infinito", {{"CANTIDAD", servidor ? "'-Infinity'" : "-9e999"}}},
                 {"VALOR NaN o nulo", {{"VALOR", servidor ? "'NaN'" : "NULL"}}}};
        break;
    case EntradaHostil::TextoEnNumero:
        // Where the engine refuses text in a number column, Escribir returns no id and the row is
        // skipped; where it stores the text, the relay has to refuse it.
        filas = {{"VALOR 'abc'", {{"VALOR", "'abc'"}}}, {"CANTIDAD 'uno'", {{"CANTIDAD", "'uno'"}}}};
        break;
    case EntradaHostil::Negativo:
        filas = {{"VALOR -5.000.000", {{"VALOR", "-5000000"}}}, {"CANTIDAD devuelta (+1)", {{"CANTIDAD", "1"}}}};
        break;
    case EntradaHostil::Diminuto:
        // The amounts are set to 0 so that they agree with a quantity of almost nothing.
        filas = {{"CANTIDAD 1e-9", {{"CANTIDAD", "-1e-9"}, {"VALOR", "0"}, {"BIMP", "0"}}}};
        break;
    case EntradaHostil::ClaveDesconocida:
        // '05' and '+5' both read as the number 5 but are different texts, so a check that only
        // converts the account to a number would let them through. The last row is a good line
        // whose side dish alone is unknown.
        filas = {{"cuenta 05", {{"IDMESA", "'05'"}}},
                 {"cuenta +5", {{"IDMESA", "'+5'"}}},
                 {"producto 999", {{"CODIGOAB", "'999'"}}},
                 {"mesero Fantasma", {{"MESERO", "'Fantasma'"}}},
                 {"acompañamiento 999", {}, false, "999"}};
        break;
    case EntradaHostil::FilaEnBlanco:
        filas = {{"fila vacía", {{"IMPRM", "'C'"}}, true}};
        break;
    case EntradaHostil::Fraccion:
        // Unlike the price list, which stores a billable price for a fraction, this door must
        // refuse the line outright.
        filas = {{"VALOR 15000,5", {{"VALOR", "15000.5"}, {"BIMP", "15000.5"}}}};
        break;
    case EntradaHostil::TramaVieja:
        filas = {{"línea de ayer", {}, false, {}, FechaDeTrabajo().FechaSistema.addDays(-1)}};
        break;
    case EntradaHostil::VarianteMayusculas: {
        // Read right: the line stands, under the waiter's registered name.
        const auto id = Escribir(c, {"mesero '  pEDRO '", {{"MESERO", "'  pEDRO '"}}, false, "901"});
        // Here the row has to be accepted, so a refusal by the engine is a failure and not a skip.
        if (!id) return "the fixture's row was refused by the engine";
        const QString error = Ciclo(b);
        if (Contar(c, "Comandas WHERE IDCOMANDA = ? AND IMPRM = 'C'", {*id}) != 1)
            return "a line whose waiter differs only by case and blanks was not taken; relay error: " + error;
        if (c.Query("SELECT MESERO FROM Comandas WHERE IDCOMANDA = ?", *id).Texto("MESERO") != "Pedro")
            return "the line keeps the waiter as typed, '  pEDRO ', not as registered: his sales split in two";
        return {};
    }
    default: return "no case written for this kind";
    }
    // Written before the hostile rows and handled in the same cycle, so a relay that gives up on
    // the whole batch because of one bad row is caught by the check on this line.
    const auto buena = Escribir(c, {"línea buena", {}, false, "901"});
    if (!buena) return "the good line was refused by the engine";
    std::vector<std::pair<const char*, std::optional<qint64>>> escritas;
    for (const auto& f : filas) escritas.emplace_back(f.que, Escribir(c, f));
    const QString error = Ciclo(b);
    QStringList fallos;
    for (const auto& [que, id] : escritas) {
        if (!id) continue;  // the engine refused it: it never reached the relay
        // The checks run in order and stop at the first fault, so each row adds at most one
        // message: it must be gone, then logged exactly once under its id, then have no side
        // dishes left.
        if (Contar(c, "Comandas WHERE IDCOMANDA = ?", {*id}) != 0) fallos << QStringLiteral("%1 stays on the account").arg(que);
        else if (Contar(c, "CORRECCIONES WHERE CONCEPTO LIKE ?", {QStringLiteral("Pedido de tableta rechazado (%línea %1)%").arg(*id)}) != 1)
            fallos << QStringLiteral("%1 left without its refusal logged").arg(que);
        else if (Contar(c, "ACOMPANAMIENTOS WHERE IDCOMANDA = ?", {*id}) != 0)
            fallos << QStringLiteral("%1 left its side dishes behind").arg(que);
    }
    if (Contar(c, "Comandas WHERE IDCOMANDA = ? AND IMPRM = 'C'", {*buena}) != 1) fallos << "the good line beside them was not kept";
    // The relay's error is added only when something else failed; an error on its own does not
    // fail the case.
    if (!fallos.isEmpty()) fallos << "relay error: " + error;
    return fallos.join("; ");
}

// The kinds listed here are passed over by the table test on the strength of their reasons, so
// Probar needs no case for them.
const RegistroPuerta registro({
    QStringLiteral("Tabletas"),
    Probar,
    {
        {EntradaHostil::TramaCortada, "the server writes whole rows, each in one statement: the engine keeps all of a row or none"},
        {EntradaHostil::TramaPartida, "no frames reach this door: the relay reads rows the engine has already committed"},
        {EntradaHostil::RespuestaLenta, "the relay asks the server nothing: it polls the table, and a row not yet there is read on a later tick"},
    },
});

} // namespace
