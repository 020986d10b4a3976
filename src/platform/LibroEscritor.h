// Writing one-sheet .xlsx workbooks over libxlsxwriter: cells with their styles, merges,
// column widths, page layout, print titles, frozen panes and tables. The file is built
// under a temporary name in the target folder and renamed only when it is complete.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace plataforma {

enum class AlineacionLibro { Ninguna, Izquierda, Centro, Derecha };

struct EstiloCelda {
    bool negrita = false;
    bool cursiva = false;
    double puntos = 0;          // 0 keeps the workbook's default size
    QString fuente;             // empty keeps the default font
    AlineacionLibro horizontal = AlineacionLibro::Ninguna;
    bool bordeSuperior = false;
    bool bordeInferior = false;  // dashed rule, as the reports draw it
    QString formatoNumero;       // e.g. "yyyy/mm/dd"

    bool operator==(const EstiloCelda&) const = default;
};

struct PaginaLibro {
    bool horizontal = false;
    int papel = 0;               // 0 default, 1 letter, others as the spreadsheet numbers them
    double margenIzquierdo = -1, margenDerecho = -1, margenSuperior = -1, margenInferior = -1;  // inches; -1 default
    double margenEncabezado = -1, margenPie = -1;
    // Header and footer parts; "&P" page number, "&N" page count. Literal "&" must come doubled.
    QString encabezadoIzquierdo, encabezadoCentro, encabezadoDerecho;
    QString pieIzquierdo, pieCentro, pieDerecho;
    int zoom = 100;
};

class LibroEscritor {
public:
    LibroEscritor();
    ~LibroEscritor();
    LibroEscritor(const LibroEscritor&) = delete;
    LibroEscritor& operator=(const LibroEscritor&) = delete;

    // Prepares the workbook for `ruta`; false (see error()) when its folder cannot take a file.
    bool abrir(const QString& ruta, const QString& nombreHoja = QStringLiteral("Hoja1"));

    // Rows and columns count from 0. Texts are always stored as text, never as formulas.
    void texto(int fila, int col, const QString& valor, const EstiloCelda& estilo = {});
    void numero(int fila, int col, double valor, const EstiloCelda& estilo = {});
    // A real date cell shown with the style's number format ("yyyy/mm/dd" when it has none).
    void fecha(int fila, int col, const QDate& valor, EstiloCelda estilo = {});
    void vacia(int fila, int col, const EstiloCelda& estilo);
    void combinar(int fila1, int col1, int fila2, int col2, const QString& valor, const EstiloCelda& estilo = {});
    void estiloFila(int fila, const EstiloCelda& estilo);
    // Width in characters; a hidden column keeps its cells.
    void anchoColumna(int col, double ancho, bool oculta = false);
    void repetirFilas(int primera, int ultima);
    void repetirColumnas(int primera, int ultima);
    void congelar(int fila, int col);
    void pagina(const PaginaLibro& p);
    // A table over the range; `encabezados` must be unique and non-empty (see EncabezadosUnicos).
    void tabla(int fila1, int col1, int fila2, int col2, const QString& nombre, const QStringList& encabezados,
               int estiloClaro, const EstiloCelda& estiloEncabezado);

    // Writes the file and puts it in place; false with the reason when anything failed.
    bool cerrar();
    QString error() const { return error_; }
    bool fallo() const { return !error_.isEmpty(); }

private:
    struct Datos;
    void registrar(int codigo, const char* donde);
    void* formato(const EstiloCelda& estilo);
    std::unique_ptr<Datos> d_;
    QString error_;
};

// Header texts a spreadsheet table accepts: blanks and line breaks folded, empty ones
// named "Columna n", repeated ones numbered.
QStringList EncabezadosUnicos(const QStringList& encabezados);
// Doubles "&" so a text shows literally in a page header or footer.
QString TextoEncabezadoLiteral(const QString& texto);

} // namespace plataforma
