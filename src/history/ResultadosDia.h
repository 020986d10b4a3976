// The open day's results listing: sales, payments received, purchases, supplier payments,
// cash transfers and every movement by payment kind in grouped sections, then the cash
// balance; each group or total the listing names is also appended to the results history.
#pragma once
#include <QStringList>
#include <vector>

class clsConnAdmin;

class ResultadosDia {
public:
    ResultadosDia();
    explicit ResultadosDia(clsConnAdmin& conexion);

    // One whole run: the listing's rows (cells 0..4, the fifth only where a code is shown) and
    // the Rvent rows dated with the working date, written in one transaction: a run that fails
    // writes nothing. Sums are exact; values show as whole pesos grouped by thousands (a half
    // to the even neighbour), zero as an empty cell. Every run appends its rows again.
    std::vector<QStringList> GenerarResultadosDia();

private:
    clsConnAdmin& c_;
};
