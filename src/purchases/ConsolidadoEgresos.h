// The consolidated outflows of a day or of a closed month as the rows of the outflows report:
// purchases and expenses by supplier invoice, sales discounts, cash transfers, supplier
// payments and payments with third parties, each section closed by its total. It also holds
// the deletion of one movement of the open day chosen on that report. No widget is involved:
// the screen copies the rows into its grid.
#pragma once
#include "DAO_ComanCyG.h"
#include "base/Moneda.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// A background colour of the report as (red, green, blue).
struct ColorEgreso {
    int r = 255, g = 255, b = 255;
    bool operator==(const ColorEgreso&) const = default;
};

namespace ColoresEgresos {
constexpr ColorEgreso Verde{0, 255, 0};
constexpr ColorEgreso Blanco{255, 255, 255};
constexpr ColorEgreso Cian{0, 255, 255};
constexpr ColorEgreso Magenta{255, 0, 255};
constexpr ColorEgreso Amarillo{255, 255, 0};
constexpr ColorEgreso Rojo{255, 0, 0};
constexpr ColorEgreso Salmon{255, 128, 128};
} // namespace ColoresEgresos

// One row of the report.
struct FilaEgresos {
    enum class Tipo { Factura, Linea, Movimiento, Total, Blanco };
    // Where the row's "Control" number points: the open journal, the history or an account entry.
    enum class Fuente { Ninguna, Diario, Historia, Cuenta };
    Tipo tipo = Tipo::Blanco;
    QStringList celdas;          // one text per column of the report
    ColorEgreso color;           // background of the painted columns
    int columnasPintadas = 0;    // 0 none, otherwise columns 0 to n - 1
    bool plegada = false;        // a purchase line folded under its invoice (height 0)
    int seccion = 0;             // 1 to 5 in the day report, 1 to 4 in the month's; 0 a blank row
    Fuente fuente = Fuente::Ninguna;
    long long id = 0;            // IDCOMANDA of the source row of a detail row
    QString especie;             // payment kind
    double cantidad = 0;
    Moneda valor;
};

struct ReporteEgresos {
    bool dia = true;             // a day report (deletion acts only on one of the working day)
    QDate fecha;                 // the day shown
    bool diaTrabajo = false;     // the day shown is the open working day
    int mes = 0, ano = 0;        // the month report's month
    QString nombreArchivo;       // the grid's report name
    QStringList encabezados;
    std::vector<int> anchos;     // twips per column; empty: the columns keep their widths
    std::vector<FilaEgresos> filas;

    // The value of the total row of a section (0 when it has none).
    Moneda Total(int seccion) const;
    // The rows of one kind, in report order.
    std::vector<const FilaEgresos*> De(FilaEgresos::Tipo tipo) const;
};

class ConsolidadoEgresos {
public:
    // The day report. An empty day text means the working date, and the caller's text then
    // holds it. "dd/mm/yyyy" and ISO texts are read; a text that is no date gives the report of
    // no rows. The open journal is read for the working date, the history otherwise.
    ReporteEgresos Dia(QString& fecha);
    ReporteEgresos Dia(const QDate& fecha);
    // The report of a closed month, from the history and the day-closing ledger.
    ReporteEgresos Mes(int mes, int ano);

    // "###,###,###": whole units with grouped thousands, a leading minus, empty for zero.
    static QString Patron(Moneda m);

    // Deleting a movement of the open day picked on a day report, in two steps around the user's
    // confirmation; neither shows anything. Revisar reads the row's "Cpg" and "Control" texts:
    // NoEsDia on a month report, SinDerecho without the right "Eliminar Compras y Gastos" as held
    // now, Rechazada for what may not be deleted (decided from the journal row itself, never from
    // how the grid shows it), SinClase for a total or blank row, which names no movement, and
    // Eliminable with the movement found. Eliminar then checks the right again and removes the
    // row, its audit row and queues its deletion in one transaction: Eliminada, SinDerecho, or
    // SinClase when another station deleted it meanwhile. A failed write throws.
    enum class Eliminacion { NoEsDia, SinDerecho, Rechazada, SinClase, Eliminable, Eliminada };
    struct Eliminando {
        Eliminacion estado = Eliminacion::NoEsDia;
        MovimientoDiario movimiento;  // with Eliminable
        // The movement as the user is told of it: its name, its detail and its amount in the
        // report's form; empty for a row that names no movement.
        QString Nombre() const;
    };
    Eliminando Revisar(const ReporteEgresos& reporte, const QString& cpg, const QString& control);
    Eliminacion Eliminar(const Eliminando& revisado);
};
