// Lists a screen copies out of its grids, printed under a title, and the receipt of the
// services paid to a supplier.
#include "ReportesImpresos.h"
#include "imprimir.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "parties/DAO_CxPg.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace reportes;

namespace {
const QString kBlancoListas = QStringLiteral(" ");
const QString kReglaListas = QString(35, u'=');

// Centred on 40 columns by the trimmed length, halves to the even column; printed untrimmed.
void Centrado(Hoja& h, const QString& texto) {
    // The half is settled to the even side: 21 characters leave 19, half is 9.5 and the text
    // starts at 10; 23 leave 17, half is 8.5 and it starts at 8.
    h.Tab(static_cast<int>(std::nearbyint((40 - texto.trimmed().size()) / 2.0))).Texto(texto);
    h.Fin();
}

// A text that ends in column 39; one too long for the line starts on the next one.
void AlaDerecha(Hoja& h, const QString& texto) { h.Tab(40 - static_cast<int>(texto.size())).Texto(texto); }

void Cierre(Hoja& h) {
    for (int i = 0; i < 5; ++i) h.Linea(kBlancoListas);
}

// The values travel as the plain int that ListaTitulada takes. FilaLista treats any value other
// than the first two as the third form.
enum Forma { CantidadNombre = 0, NombreConcepto = 1, NombreConceptoCantidad = 2 };

// What a row of a titled list prints at its start and what it ends in column 39, by form.
std::pair<QString, QString> FilaLista(const std::vector<QStringList>& lista, size_t i, int forma) {
    // In the last form the second cell goes before the first: a row of "Arroz", "Insumo", "12"
    // prints "Insumo Arroz" with 12 at the right. Names are cut to 20 or 25 characters there to
    // leave room for the right-hand text; the form with name and concept does not cut.
    switch (forma) {
    case CantidadNombre: return {Celda(lista, i, 0).left(20), Celda(lista, i, 1)};
    case NombreConcepto: return {Celda(lista, i, 0), Celda(lista, i, 1)};
    default: return {Celda(lista, i, 1) + kBlancoListas + Celda(lista, i, 0).left(25), Celda(lista, i, 2)};
    }
}
} // namespace

// Common body of the three titled lists, which differ only in the form they pass.
bool imprimir::ListaTitulada(const ListaTextos& lista, const QString& titulo, int forma) {
    // The first printer of the system; a station without printers keeps the list as a PDF.
    TrabajoImpresion trabajo(hoja_);
    SeleccionarImpresora(0);
    Centrado(hoja_, PrimeraConfiguracion().NombreEstablecimiento);
    Centrado(hoja_, titulo);
    hoja_.Linea(kBlancoListas);
    LineaHoraFecha(hoja_);
    hoja_.Linea(kBlancoListas);
    hoja_.Negrita(false);
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    // Row 0 is the heading row of the copied grid, the one Tabla prints in bold, and is left out
    // here. A list with no further rows prints its title and closing alone.
    for (size_t i = 1; i < lista.size(); ++i) {
        const auto [izquierda, derecha] = FilaLista(lista, i, forma);
        hoja_.Texto(izquierda);
        AlaDerecha(hoja_, derecha);
        hoja_.Fin();
    }
    Cierre(hoja_);
    return TerminarDocumento();
}

// Prints a whole grid on a letter sheet in two passes: the first measures the columns over all the
// rows, the second places the cells by those widths. A grid without rows returns false.
bool imprimir::Tabla(const ListaTextos& filas, const QString& titulo) {
    if (filas.empty()) return false;
    TrabajoImpresion trabajo(hoja_);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    hoja_.Papel(PapelDocumento::Carta);
    // Each column as wide as its longest cell, up to 30 characters, with one blank between.
    std::vector<int> anchos;
    for (const QStringList& fila : filas)
        for (qsizetype c = 0; c < fila.size(); ++c) {
            // Rows may differ in length. As c goes up by one at a time, adding a single entry is
            // enough to reach a column not seen before.
            if (anchos.size() <= static_cast<size_t>(c)) anchos.push_back(0);
            // The width is measured as the cell is printed below, trimmed and limited to 30. If
            // the two ever differed, a long cell would run into the next column.
            anchos[c] = std::max(anchos[c], static_cast<int>(std::min<qsizetype>(fila[c].trimmed().size(), 30)));
        }
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 17 CPI"));
    hoja_.Negrita(true);
    hoja_.Linea(PrimeraConfiguracion().NombreEstablecimiento);
    hoja_.Linea(titulo);
    hoja_.Negrita(false);
    LineaHoraFecha(hoja_);
    hoja_.Linea(kBlancoListas);
    for (size_t i = 0; i < filas.size(); ++i) {
        hoja_.Negrita(i == 0);
        int columna = 1;
        for (size_t c = 0; c < static_cast<size_t>(filas[i].size()) && c < anchos.size(); ++c) {
            hoja_.Tab(columna).Texto(filas[i][c].trimmed().left(30));
            // With widths 8, 0 and 12 the columns start at 1, 10 and 10: a column that is empty in
            // every row takes no room, not even the blank between.
            columna += anchos[c] + (anchos[c] > 0 ? 1 : 0);
        }
        hoja_.Fin();
    }
    hoja_.Negrita(false);
    return TerminarDocumento(QStringLiteral("tabla"));
}

bool imprimir::ListaCantidadNombre(const ListaTextos& lista, const QString& titulo) { return ListaTitulada(lista, titulo, CantidadNombre); }
bool imprimir::ListaNombreConcepto(const ListaTextos& lista, const QString& titulo) { return ListaTitulada(lista, titulo, NombreConcepto); }
bool imprimir::ListaNombreConceptoCantidad(const ListaTextos& lista, const QString& titulo) {
    return ListaTitulada(lista, titulo, NombreConceptoCantidad);
}

// Has a layout of its own because its lines are wider than the 40 columns of the titled lists:
// quantity up to column 4, description from 5, value up to 57. The rows are set in size 8.
bool imprimir::ListaCantidadNombreValor(const ListaTextos& lista, const QString& titulo) {
    TrabajoImpresion trabajo(hoja_);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    hoja_.Tamano(12);
    hoja_.Linea(kReglaListas);
    Centrado(hoja_, titulo);
    hoja_.Tamano(10);
    Centrado(hoja_, PrimeraConfiguracion().NombreEstablecimiento);
    hoja_.Linea(QStringLiteral("Hora: ") + reportes::Hora());
    hoja_.Linea(QStringLiteral("Fecha ") + FechaHoy());
    hoja_.Linea(kBlancoListas);
    hoja_.Linea(kReglaListas);
    hoja_.Negrita(false);
    hoja_.Tamano(8);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    // One constant gives both the first cut and the step of the lines that follow, so a
    // description of 95 characters prints as 40, 40 and 15. Starting at column 5 it ends at 44,
    // clear of the value.
    constexpr int kDescripcion = 40;
    for (size_t i = 1; i < lista.size(); ++i) {
        const QString cantidad = Celda(lista, i, 0);
        const QString descripcion = Celda(lista, i, 1);
        const QString valor = Celda(lista, i, 2);
        hoja_.Tab(ColumnaDerecha(cantidad, 4)).Texto(cantidad);
        hoja_.Tab(5).Texto(descripcion.left(kDescripcion));
        hoja_.Tab(ColumnaDerecha(valor, 57)).Texto(valor);
        hoja_.Fin();
        // A long description goes on under itself, 40 characters a line.
        for (int desde = kDescripcion; desde < descripcion.size(); desde += kDescripcion) {
            hoja_.Tab(5).Texto(descripcion.mid(desde, kDescripcion));
            hoja_.Fin();
        }
    }
    hoja_.Tamano(10);
    InfoTessmar();
    Cierre(hoja_);
    return TerminarDocumento();
}

// Prints the receipt for the services of a supplier. The entries are copied into memory before the
// print job is set up, so it is known by then whether there are any to list and add up.
bool imprimir::CuentaTercero(long idtercero, const QString& Nombre, const QString& Fecha) {
    struct Asiento {
        QString fecha, concepto;
        Moneda valor;
    };
    std::vector<Asiento> asientos;
    for (auto rs = DAO_CxPg().CuentaTercero(static_cast<int>(idtercero), Fecha); !rs.Eof(); rs.MoveNext())
        asientos.push_back({rs.Fecha(QStringLiteral("fecha")).toString(QStringLiteral("dd/MM/yyyy")), rs.Texto(QStringLiteral("Concepto")),
                            Moneda::DesdeVariant(rs.Campo(QStringLiteral("valor")))});

    TrabajoImpresion trabajo(hoja_);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Facturas")));
    hoja_.Negrita(false);
    hoja_.Fuente(QStringLiteral("Courier 17 CPI"));
    hoja_.Tamano(10);
    EncabezadoEstablecimiento(true);
    hoja_.Linea(kBlancoListas);
    LineaHoraFecha(hoja_);
    hoja_.Linea(QStringLiteral("Proveedor---> ") + Nombre);
    hoja_.Linea(kBlancoListas);
    hoja_.Linea(QStringLiteral(" Recibo Cancelacion de Servicios"));
    hoja_.Linea(QString(39, u'.'));
    // Without pending entries the receipt ends after its title: nothing was paid.
    if (asientos.empty()) return TerminarDocumento();
    Moneda total;
    for (const auto& a : asientos) {
        total += a.valor;
        // Five characters of "05/03/2024" leave "05/03", day and month. The concept runs from
        // column 7 to 31, which leaves the columns up to 40 for the amount.
        hoja_.Tab(1).Texto(a.fecha.left(5)).Tab(7).Texto(a.concepto.left(25));
        const QString monto = Pesos(a.valor);
        hoja_.Tab(ColumnaDerecha(monto, 40)).Texto(monto);
        hoja_.Fin();
        // What is left of a long concept goes on a single line under its first part, however long
        // it is.
        if (a.concepto.size() > 25) {
            hoja_.Tab(7).Texto(a.concepto.mid(25));
            hoja_.Fin();
        }
    }
    hoja_.Linea(kBlancoListas);
    // The total is shown with its sign turned round, while the rows keep their own: entries of
    // -30000 and -20000 add up to -50000 and print as a total of 50000.
    hoja_.Texto(QStringLiteral(" Total Cuenta    ")).Tab(ColumnaValor(total)).Texto(Pesos(-total));
    hoja_.Fin();
    hoja_.Linea(QString(42, u'.') + kBlancoListas);
    imprimeLineas(QStringLiteral("Valor pagado a proveedor de servicios"), 40, 2, 0);
    hoja_.Linea(QString(43, u'.') + kBlancoListas);
    hoja_.Linea(QString(25, u' ') + QStringLiteral("...."));
    InfoTessmar();
    return TerminarDocumento();
}
