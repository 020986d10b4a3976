// What a day sold: the open day's sales by line, its raw materials consumed and its products
// and accompaniments sold, and a closed day's sales by line.
#include "ReportesImpresos.h"
#include "imprimir.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "catalog/DAO_MovInv.h"
#include "history/TurnoCierre.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Acompanamientos.h"
#include "orders/DAO_Comandas.h"
#include "session/clsUsuario.h"

#include <cmath>

using namespace reportes;

namespace {
const QString kReglaVentas = QString(35, u'=');
const QString kBlancoVentas = QStringLiteral(" ");
} // namespace

// Names three reads without running them here: the products sold, the partial closing hour of the
// working date and the sales total. VentaDiaria asks for the products and the total through its
// own DAO_Comandas.
std::vector<plataforma::Lectura> imprimir::LecturasVentaDiaria() {
    return {DAO_Comandas::LecturaVentasProductos(), LecturaHoraCierreParcial(Estado().FechaSistema), DAO_Comandas::LecturaTotalVentas()};
}

// The parameter is ignored: the report covers the open day. Rows are printed in the order
// received, with a title and a subtotal per category when AgrupaVentasLinea is set.
bool imprimir::VentaDiaria(const QString&) {
    const auto& e = Estado();
    DAO_Comandas dao(c_);
    const auto ventas = dao.getVentasProductos();

    TrabajoImpresion trabajo(hoja_);
    EncabezadoReporte(*this, QStringLiteral("VENTAS POR LINEA"),
                      {{1, QStringLiteral("DESCRIPCION")}, {26, QStringLiteral("CANT")}, {33, QStringLiteral("TOTAL")}});
    // On a day cut into shifts the open day holds the current one's sales: the paper names it.
    if (const QString turno = LineaTurno(c_, e.FechaSistema); !turno.isEmpty()) hoja_.Linea(turno);
    const bool agrupa = e.AgrupaVentasLinea;
    // Without grouping no category title follows the column headings, so the rule is drawn here.
    if (!agrupa) hoja_.Linea(kReglaVentas);

    QString categoria;
    Moneda subtotal;
    for (const RegLineaFactura& l : ventas) {
        // Control break on the category, so its rows must come together. Rows A 100, A 50 and B 30
        // print title A, total 150 and title B; the 30 is printed after the loop. On the first row
        // the subtotal is still zero, which keeps a total from appearing above the first title.
        if (agrupa && l.CategoriaProducto != categoria) {
            if (!subtotal.EsCero()) {
                hoja_.Linea(kReglaVentas);
                hoja_.Linea(QStringLiteral("Total ") + reportes::Monto(subtotal));
                subtotal = Moneda();
            }
            categoria = l.CategoriaProducto;
            TituloGrupo(hoja_, categoria);
        }
        // A long name is split at corte: the first part shares the line with quantity and amount,
        // and the rest goes below once that line is closed, so the figures stay beside the start
        // of the name.
        const int corte = CorteNombre(l.NombreProducto, 20);
        hoja_.Texto(l.NombreProducto.left(corte));
        CantidadHasta(hoja_, l.Cantidad, 28);
        const QString valor = reportes::Monto(l.Valor);
        hoja_.Tab(ColumnaDerecha(valor, 40)).Texto(valor);
        hoja_.Fin();
        if (corte < l.NombreProducto.size()) imprimeLineas(l.NombreProducto.mid(corte), 20, 0, 0);
        subtotal += l.Valor;
    }
    // Closes the last category, which no later change of category would close. The subtotal also
    // grows without grouping, but is not printed then.
    if (agrupa && !subtotal.EsCero()) {
        hoja_.Linea(kReglaVentas);
        LineaDerecha(hoja_, QStringLiteral("Total "), reportes::Monto(subtotal));
    }
    hoja_.Linea(kBlancoVentas);
    hoja_.Linea(kBlancoVentas);
    const QString raya(19, u'=');
    LineaDerecha(hoja_, QString(), raya);
    // Comes from its own query, not from adding the rows above, so a change to how the rows are
    // filtered does not change this figure.
    const QString bruta = reportes::Monto(dao.totalVentas(QString()));
    hoja_.Tab(ColumnaDerecha(QStringLiteral("TOTAL VENTA BRUTA      ") + bruta, 40))
        .Texto(QStringLiteral("TOTAL VENTA BRUTA     ") + bruta);
    hoja_.Fin();
    LineaDerecha(hoja_, QString(), raya);
    hoja_.Linea(kBlancoVentas);
    hoja_.Linea(kBlancoVentas);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("ventas"));
}

// Uses its date, unlike the other open-day reports here: the text is parsed and the raw material
// consumed that day is listed. There is no money column and no total.
bool imprimir::VentaDiariaInsumos(const QString& Fecha) {
    const auto consumo = DAO_MovInv(c_).ConsumoMateriaPrimaDia(ModuleUtilidades::LeerFecha(Fecha));

    TrabajoImpresion trabajo(hoja_);
    EncabezadoReporte(*this, QStringLiteral("VENTAS POR CONSUMO"), {{1, QStringLiteral("DESCRIPCION")}, {34, QStringLiteral("CANT")}});
    hoja_.Linea(kReglaVentas);
    for (const auto& l : consumo) {
        const int corte = CorteNombre(l.NombreProducto, 28);
        // The sign is dropped, so a movement of -3 prints as 3. Whole quantities stay as they are
        // and the rest are rounded to two decimals: 2.346 becomes 234.6, then 235, then 2.35.
        double cantidad = std::fabs(l.Cantidad);
        cantidad = cantidad == std::floor(cantidad) ? cantidad : std::round(cantidad * 100) / 100;
        hoja_.Texto(l.NombreProducto.left(corte));
        CantidadHasta(hoja_, cantidad, 38);
        hoja_.Fin();
        if (corte < l.NombreProducto.size()) imprimeLineas(l.NombreProducto.mid(corte), 28, 0, 0);
    }
    hoja_.Linea(kBlancoVentas);
    hoja_.Linea(kBlancoVentas);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("insumos"));
}

// Ignores its parameter and prints the consolidated sales as they stand, quantities without
// amounts.
bool imprimir::VentaDiariaConAcompanamientos(const QString&) {
    const auto& e = Estado();
    const auto salidas = DAO_Acompanamientos(c_).getConsolidadoVentas();

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    TituloEstablecimiento(*this, QStringLiteral("SALIDAS POR VENTAS"));
    hoja_.Linea(kBlancoVentas);
    hoja_.Linea(e.FechaSistemaTexto);
    hoja_.Linea(kBlancoVentas);
    hoja_.Texto(QStringLiteral("DESCRIPCION")).Tab(34).Texto(QStringLiteral("CANT"));
    hoja_.Fin();
    hoja_.Linea(kReglaVentas);
    for (const auto& s : salidas) {
        // The name is cut at 20 characters and the rest is not printed, so each product takes a
        // single line.
        hoja_.Texto(s.NombreProducto.left(20));
        CantidadHasta(hoja_, s.Cantidad, 40);
        hoja_.Fin();
    }
    hoja_.Linea(kBlancoVentas);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("ventas"));
}

// Lists a closed day's sales from the history at fixed positions. The closing total is added up
// row by row in the loop, with no second query.
bool imprimir::VentaDiariaHistorico(QString& Fecha) {
    const auto ventas = Dao_ConGen(c_).getVentasProductosFecha(Fecha);

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    TituloEstablecimiento(*this, QStringLiteral("VENTAS DIARIAS POR LINEA"));
    hoja_.Linea(UsuarioSesion().nick);
    // The day listed, not the working day: the ticket reports a closed date.
    hoja_.Linea(Fecha);
    hoja_.Linea(kBlancoVentas);
    const QString guiones(34, u'-');
    for (const char* l : {"", "C = CLIENTES", "B = BAJAS", "I = CORTESIAS", ""})
        hoja_.Linea(*l ? QString::fromUtf8(l) : guiones);
    IrATop(hoja_, 2500);
    TextoEn(hoja_, 0, QStringLiteral("DESCRIPCION"));
    TextoEn(hoja_, 1800, QStringLiteral("CANT"));
    TextoEn(hoja_, 2500, QStringLiteral("TOTAL"));
    hoja_.Fin();
    hoja_.Linea(kReglaVentas);
    Moneda total;
    for (size_t i = 0; i < ventas.size(); ++i) {
        const RegLineaFactura& l = ventas[i];
        // The height comes from the row's index: the first row falls at 3000, the second at 3250
        // and the fifth at 4000. The headings at 2500 and their rule have to fit above the first.
        IrATop(hoja_, 3000 + 250.0 * static_cast<double>(i));
        // The letter follows from the amount: a row worth zero is marked I, as a courtesy in the
        // legend above, and one with a value is marked C. The name is cut at 14 characters to
        // leave room for the quantity.
        TextoEn(hoja_, 0, (l.Valor.EsCero() ? QStringLiteral("I ") : QStringLiteral("C ")) + l.NombreProducto.left(14));
        TextoEn(hoja_, 2000, Hoja::FormaNumero(l.Cantidad));
        TextoHasta(hoja_, 3200, FormatoMoneda(l.Valor, 2));
        hoja_.Fin();
        total += l.Valor;
    }
    hoja_.Linea(kBlancoVentas);
    hoja_.Linea(kBlancoVentas);
    const QString raya(14, u'=');
    LineaDerecha(hoja_, QString(), raya);
    // The total of the rows listed: the open day's sales have no place under a closed date.
    const QString monto = FormatoMoneda(total, 2);
    hoja_.Tab(ColumnaDerecha(QStringLiteral("TOTAL      ") + monto, 40)).Texto(QStringLiteral("TOTAL     ") + monto);
    hoja_.Fin();
    LineaDerecha(hoja_, QString(), raya);
    hoja_.Linea(kBlancoVentas);
    hoja_.Linea(kBlancoVentas);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("ventas"));
}
