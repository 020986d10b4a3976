// Workbooks written part by part with minizip's zip API, so tests can hand the reader files
// no spreadsheet program writes: huge parts, sizes that lie, odd cell references.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace prueba {

// A run of bytes written `veces` times in a row: a large part never sits in memory whole.
struct Trozo {
    QByteArray texto;
    qint64 veces = 1;
};

struct ParteArmada {
    QString nombre;
    std::vector<Trozo> trozos;
    std::optional<quint64> tamanoDeclarado;  // the uncompressed size the zip claims; the real one when empty
};

// Writes the parts deflated into a zip at `ruta`; false when it could not be written.
bool EscribirZip(const QString& ruta, const std::vector<ParteArmada>& partes);

// The parts of a workbook whose first sheet's <sheetData> holds `filas`; `estilos` is what
// <styleSheet> holds and `compartidas` what <sst> holds (empty for no such part). Each part's
// last run is its closing tag, so a test may add runs just before it.
struct LibroMinimo {
    std::vector<Trozo> filas;
    QByteArray estilos;
    QByteArray compartidas;
    bool base1904 = false;
    std::vector<ParteArmada> partes() const;
};

} // namespace prueba
