// Workbook output and input: the grid export, the styled table, the remission or receipt
// and the letter or half-letter sale invoice as .xlsx files, and the price-list reader.
#pragma once
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QProgressBar;
class QTableView;

namespace ModuleExcel {

// What a writer reads of a grid: row 0 is the header row, column widths in twips
// (below 10 means a hidden column).
class RejillaLibro {
public:
    virtual ~RejillaLibro() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int fila, int col) const = 0;
    virtual int ColWidth(int col) const = 0;
    // A data cell as the grid keeps it (a number, a date or a text; see TextoRejilla), so a
    // writer need not read a number back from its text. A grid of texts gives the text.
    virtual QVariant Valor(int fila, int col) const { return TextMatrix(fila, col); }
};

// A plain item model (with its view for the widths) seen as a grid: header texts are row 0.
class RejillaDeModelo : public RejillaLibro {
public:
    explicit RejillaDeModelo(const QAbstractItemModel* modelo, const QTableView* vista = nullptr)
        : modelo_(modelo), vista_(vista) {}
    int Rows() const override;
    int Cols() const override;
    QString TextMatrix(int fila, int col) const override;
    int ColWidth(int col) const override;

private:
    const QAbstractItemModel* modelo_;
    const QTableView* vista_;
};

// The folder workbooks are written to: the user's documents folder unless one was set.
QString CarpetaDocumentos();
void FijarCarpetaDocumentos(const QString& carpeta);

// The workbook a save dialog's answer names: ".xlsx" added when missing (the writer makes .xlsx
// files, and the desktop opens them by that ending). When the ending was added, the dialog asked
// about another name: a workbook of the new name is then only replaced after the user agrees.
// "" when the user keeps it or nothing was chosen.
QString RutaLibroAGuardar(const QString& elegida);

// The grid under the business identity, header row repeated on every page. `subtitulo`
// goes in A4 and `subtituloPeriodo` in D4 (the accounting screen's two title lines).
// False when the file could not be written, after telling the user why.
bool ExportarGridExcel(const QString& ruta, const RejillaLibro& grid, const QString& titulo, bool bandera = true,
                       const QString& subtitulo = {}, const QString& subtituloPeriodo = {});

// The grid as a formatted table under the company heading; false after telling the user why.
bool ExportarTablaExcel(const QString& ruta, const RejillaLibro& grid, const QString& titulo, double numero = 0,
                        QProgressBar* barra = nullptr);

// Documents drawn from data of other subsystems, which register where the data comes from.
struct SucursalDocumento {
    QString IdSyA, Nombre, Direccion, Telefono;
};
struct TerceroDocumento {
    long long IdTercero = 0;
    QString IdDocumento, Nombre, Direccion, Telefono1;
    QString IdSyA;  // branch chosen for the document; empty for none
    std::vector<SucursalDocumento> Sucursales;
};
struct LineaRemision {
    long long Codigo = 0;
    QString Nombre, Fecha;
    double Cantidad = 0;
    QString Unidad;
    long long NumeroRR = 0;
};
struct LineaFacturaLibro {
    QString CodigoAB, NombreProducto;
    double Cantidad = 0;
    Moneda Valor;
    QString ImpX;
};
struct ImpuestoFacturaLibro {
    QString Impuesto;
    Moneda Base, Valor;
};
struct FacturaLibro {
    std::vector<LineaFacturaLibro> Lineas;          // the bill's lines, in order
    std::vector<ImpuestoFacturaLibro> Impuestos;
    TerceroDocumento Cliente;
    QDate Fecha;                                    // the invoice's own date
};

class FuenteDocumentos {
public:
    virtual ~FuenteDocumentos() = default;
    // Lines of a remission (or of a receipt) of today's movements.
    virtual std::vector<LineaRemision> LineasDocumento(long long numero, bool recepcion, const TerceroDocumento& tercero) = 0;
    // The item's "Standar" text ("" when it has none).
    virtual QString StandarInsumo(long long codigo) = 0;
    // The bill of the open day, or of history on that date; empty when it is not found.
    virtual std::optional<FacturaLibro> CargarFactura(long long idFactura, bool historico, const QDate& fecha) = 0;
};
void InstalarFuenteDocumentos(std::shared_ptr<FuenteDocumentos> fuente);

// Writes the document in the documents folder and returns its path; "" after telling the
// user why when it could not be written. Remissions, receipts and invoices have names of
// their own, so one number never prints another kind of document.
QString RemisionExcel(long long numero, const TerceroDocumento& tercero, bool recepcion, bool formato = true);
QString FacturaExcel(long long idFactura, bool historico, const QString& nombreCliente, bool carta,
                     const QDate& fechaFactura = {});

// The first sheet as a table: names from row 7, records from row 8 down to the last row with a
// value under a name; record n is sheet row 8 + n, a blank row in between a record of empty
// fields. Every value is text. The file is only read.
// A closed recordset, after telling the user why, when the file cannot be read or its table
// is too large. `progreso` hears the share done (growing, 1 once the table is built); a
// screen may move a bar and process its events there to stay responsive.
plataforma::Recordset LeerLibroExcel(const QString& rutaLibro, const std::function<void(double)>& progreso = {});

} // namespace ModuleExcel
