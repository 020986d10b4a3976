// The open day's tally per product and concept: lines in descending order, concept lines
// that add their product lines, the last group closed too, "*" rows left out.
#include "PruebaReportes.h"

#include "history/DAO_Totales.h"

#include <gtest/gtest.h>

namespace {

// Runs the open day's tally into a receiver that records the column widths and lines it is handed,
// with tabs turned into bars for easy comparison. Each test fills Comandas through Fila and reads
// the result through Tally, which also checks the date and the widths on every run.
struct Captura : ReceptorTotales {
    QStringList filas;
    std::map<int, int> anchos;
    void ColWidth(int c, int t) override { anchos[c] = t; }
    void AddItem(const QString& f) override { filas << QString(f).replace(u'\t', u'|'); }
};

class Totales : public PruebaReportes {
protected:
    // The base setup leaves a control row in Comandas that would otherwise be open to the tally,
    // so the table starts empty.
    void SetUp() override {
        PruebaReportes::SetUp();
        db().Ejecutar("DELETE FROM Comandas");
    }
    void Fila(const QString& concepto, const QString& producto, double cantidad, double valor) {
        db().Ejecutar("INSERT INTO Comandas (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA) VALUES (?, ?, ?, ?, ?)", concepto, producto,
                      cantidad, valor, QDate(2024, 3, 4));
    }
    // The date goes in as day/month/year and is rewritten in place as year/month/day, so it must
    // be a variable. Both checks hold even when there are no rows to tally.
    QStringList Tally() {
        Captura c;
        QString fecha = QStringLiteral("04/03/2024");
        DAO_Totales(db()).Totales(fecha, c);
        EXPECT_EQ(fecha, QString("2024/03/04"));
        EXPECT_EQ(c.anchos, (std::map<int, int>{{0, 2500}, {1, 600}, {2, 1500}, {3, 1500}}));
        return c.filas;
    }
};

TEST_F(Totales, ProductLinesThenTheConceptLineForEveryConceptTheLastIncluded) {
    Fila("Ventas", "Limonada", 1, 6000);
    Fila("Ventas", "Bandeja Paisa", 2, 50000);
    Fila("Ventas", "Limonada", 2, 12000.5);
    Fila("Caja Recibido", "Valor recibido ventas", 1, -68000);
    Fila("Caja Recibido", "Valor recibido propinas", 1, 0);
    EXPECT_EQ(Tally(), (QStringList{"Limonada|3|18.000|Ventas", "Bandeja Paisa|2|50.000|Ventas", "Totales Ventas|5|68.000|Ventas",
                                    "Valor recibido ventas|1|-68.000|Caja Recibido", "Valor recibido propinas|1||Caja Recibido",
                                    "Totales Caja Recibido|2|-68.000|Caja Recibido"}));
}

TEST_F(Totales, MarkedRowsDoNotCutTheGroupBeforeThem) {
    Fila("Ventas", "Limonada", 1, 6000);
    // In descending order "*" sorts after the letters, so this row follows Anulado; that group
    // must still get its total, and the 999 must appear nowhere.
    Fila("*", "Limonada", 1, 999);
    Fila("Anulado", "Limonada", 1, 100);
    // The same product under two concepts stays two lines, each closed by its own total.
    EXPECT_EQ(Tally(), (QStringList{"Limonada|1|6.000|Ventas", "Totales Ventas|1|6.000|Ventas", "Limonada|1|100|Anulado",
                                    "Totales Anulado|1|100|Anulado"}));
    // Nothing to tally: no line, no error.
    db().Ejecutar("DELETE FROM Comandas");
    EXPECT_TRUE(Tally().isEmpty());
}

} // namespace
