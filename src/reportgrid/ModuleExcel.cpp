// The workbook writers lay each sheet out cell by cell as the printed reports expect;
// the platform writer keeps a half-written file from ever replacing a good one.
#include "ModuleExcel.h"
#include "TextoRejilla.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "platform/LibroEscritor.h"
#include "platform/LibroLector.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTableView>

#include <algorithm>
#include <cmath>

using plataforma::AlineacionLibro;
using plataforma::EstiloCelda;
using plataforma::LibroEscritor;
using plataforma::PaginaLibro;

namespace ModuleExcel {

namespace {

// An .xlsx sheet has 16384 columns, A to XFD.
constexpr int kColumnasHoja = 16384;
// An imported table is held whole, names times records, so a sparse sheet could ask for far
// more fields than it has cells. It may have as many fields as the densest sheet the reader
// accepts has cells (the shortest, <c><v>1</v></c>, is 15 bytes); past that it is refused.
constexpr qint64 kMaximoCampos = plataforma::kMaximoBytesHoja / 15;
const QString kEslogan = QStringLiteral("Generado con Tessmar POS");

// Empty means no folder was fixed. The reference lets FijarCarpetaDocumentos write to the same
// string CarpetaDocumentos reads, and a static inside the function exists by its first use.
QString& CarpetaFijada() {
    static QString carpeta;
    return carpeta;
}

// Null until InstalarFuenteDocumentos is called, so each document writer checks it before use.
std::shared_ptr<FuenteDocumentos>& Fuente() {
    static std::shared_ptr<FuenteDocumentos> f;
    return f;
}

void AvisarFallo(const QString& texto) { ModuleMsg::MsgCaja(texto, IconoMensaje::Error); }

// Number first, then date, then text, as the reports have always read grid cells. A text
// becomes a number only when the number gives back every digit it shows, so codes such as
// "00123" and long digit strings stay text.
void EscribirValor(LibroEscritor& w, int fila, int col, const QString& t, const EstiloCelda& e, bool sinFormulas) {
    double v = 0;
    if (TextoRejilla::LeerNumeroExacto(t, &v)) return w.numero(fila, col, v, e);
    // A date needs at least "d/m/yyyy"; shorter texts and words skip the date reader.
    if (t.size() >= 8 && (t.front().isDigit() || t.front().isSpace()))
        if (const QDate d = TextoRejilla::LeerFechaTexto(t); d.isValid()) return w.fecha(fila, col, d, e);
    // Only values that stay text get here. With sinFormulas every equals sign becomes a dot, so
    // "=A1" is written as ".A1"; the change is made on a copy and the length stays the same.
    if (sinFormulas && t.contains(u'=')) {
        QString s = t;
        return w.texto(fila, col, s.replace(u'=', u'.'), e);
    }
    w.texto(fila, col, t, e);
}

// A cell the grid keeps typed goes in as it is; a whole number past 15 digits, which a
// spreadsheet cannot show whole, goes as its text. Returns the text the grid shows.
QString EscribirCelda(LibroEscritor& w, int fila, int col, const QVariant& v, const EstiloCelda& e, bool sinFormulas) {
    constexpr qlonglong kMayorExacto = 999999999999999;
    switch (v.typeId()) {
    case QMetaType::LongLong: {
        const qlonglong n = v.toLongLong();
        const QString t = QString::number(n);
        // A double holds every whole number of up to 15 digits exactly, so the cast loses nothing
        // in this range. 999999999999999 goes in as a number and 1000000000000000 as text.
        if (n >= -kMayorExacto && n <= kMayorExacto) w.numero(fila, col, static_cast<double>(n), e);
        else w.texto(fila, col, t, e);
        return t;
    }
    case QMetaType::Double:
        w.numero(fila, col, v.toDouble(), e);
        return TextoRejilla::NumeroPlano(v.toDouble());
    case QMetaType::QDate:
        w.fecha(fila, col, v.toDate(), e);
        return TextoRejilla::TextoDeValor(v);
    // Texts take this way, so one that reads as an exact number or a date still becomes a numeric
    // or date cell.
    default: {
        const QString t = TextoRejilla::TextoDeValor(v);
        EscribirValor(w, fila, col, t, e, sinFormulas);
        return t;
    }
    }
}

// The longest line of a text, blanks around it not counted.
qsizetype LargoVisible(const QString& t) {
    qsizetype largo = 0;
    qsizetype inicio = 0;
    // The <= lets a text that ends in a line break have its empty last line, and inicio then
    // passes size() and ends the loop. "ab \n  cde" measures 2 and 3, so the result is 3.
    while (inicio <= t.size()) {
        qsizetype fin = t.indexOf(u'\n', inicio);
        if (fin < 0) fin = t.size();
        qsizetype a = inicio, b = fin;
        while (a < b && t[a].isSpace()) ++a;
        while (b > a && t[b - 1].isSpace()) --b;
        largo = std::max(largo, b - a);
        inicio = fin + 1;
    }
    return largo;
}

// Libxlsxwriter lays nothing out, so "auto-fit" is a width from the longest text, measured
// while the cells are written.
double AnchoAjustado(qsizetype largo) { return std::clamp(static_cast<double>(largo) * 1.1 + 2, 4.0, 80.0); }

// Moves a progress bar about a hundred times over the rows, never once per row.
class AvanceFilas {
public:
    // 250 rows give a step of 2 and 125 moves; below 200 rows the step is 1. The lower limit of 1
    // also keeps the remainder in fila() from dividing by zero. The bar may be null.
    AvanceFilas(QProgressBar* barra, int filas) : barra_(barra), paso_(std::max(1, filas / 100)) {}
    void fila(int hechas) {
        // A QProgressBar ignores a value above its maximum, so the count is capped rather than
        // lost.
        if (barra_ && (hechas % paso_ == 0)) barra_->setValue(std::min(hechas, barra_->maximum()));
    }
    // The last row often falls between steps: with 305 rows the step is 3 and the last regular
    // move is at 303, so this sets the final 305.
    void terminar(int hechas) {
        if (barra_) barra_->setValue(std::min(hechas, barra_->maximum()));
    }

private:
    QProgressBar* barra_;
    int paso_;
};

// Writes grid rows 1..Rows-1 from sheet row `primeraFila` on, reading each cell once, and
// returns each column's longest text (the header row included) for its width.
std::vector<qsizetype> VolcarFilas(LibroEscritor& w, const RejillaLibro& g, int primeraFila, bool sinFormulas,
                                   const EstiloCelda& dato, const EstiloCelda& ultima, QProgressBar* barra) {
    const int rows = g.Rows();
    const int cols = g.Cols();
    std::vector<qsizetype> largos(static_cast<size_t>(std::max(cols, 0)), 0);
    for (int c = 0; c < cols; ++c) largos[static_cast<size_t>(c)] = LargoVisible(g.TextMatrix(0, c));
    AvanceFilas avance(barra, rows - 1);
    for (int r = 1; r < rows; ++r) {
        // The last grid row has a style of its own; a caller that wants no difference passes the
        // same style twice, as ExportarTablaExcel does.
        const EstiloCelda& e = r == rows - 1 ? ultima : dato;
        for (int c = 0; c < cols; ++c) {
            // Grid row 0 is the heading, which the caller writes itself, so grid row 1 lands on
            // primeraFila: with 5, grid rows 1 and 2 go to sheet rows 5 and 6, counted from 0.
            const QString t = EscribirCelda(w, primeraFila + r - 1, c, g.Valor(r, c), e, sinFormulas);
            qsizetype& l = largos[static_cast<size_t>(c)];
            l = std::max(l, LargoVisible(t));
        }
        avance.fila(r);
    }
    avance.terminar(rows - 1);
    return largos;
}

// Widths 0 to 9 count as hidden. A negative width does not: RejillaDeModelo gives -1 when it has
// no view, and then all columns are shown.
bool ColumnaOculta(const RejillaLibro& g, int col) {
    const int w = g.ColWidth(col);
    return w >= 0 && w < 10;
}

PaginaLibro PaginaReporte(const QString& titulo) {
    PaginaLibro p;
    p.horizontal = true;
    p.zoom = 100;
    // In a page header an ampersand starts a code, such as &P for the page number below, so the
    // title goes through TextoEncabezadoLiteral before it is joined on.
    p.encabezadoIzquierdo = QStringLiteral("Auxiliar ") + plataforma::TextoEncabezadoLiteral(titulo);
    p.encabezadoDerecho = QStringLiteral("Pagina &P");
    p.pieCentro = kEslogan;
    return p;
}

EstiloCelda EstiloEncabezadoTabla(double puntos) {
    EstiloCelda e;
    e.fuente = QStringLiteral("Calibri");
    e.negrita = e.cursiva = true;
    e.puntos = puntos;
    e.bordeInferior = true;
    return e;
}

// Each of the writers here ends with this call. A failure to close is shown to the user here, so
// callers only pass the result on and must not show a second message.
bool Terminar(LibroEscritor& w, const QString& ruta) {
    if (w.cerrar()) return true;
    AvisarFallo(QStringLiteral("No se pudo guardar el libro %1: %2").arg(ruta, w.error()));
    return false;
}

QString Mayus(const QString& s) { return s.toUpper(); }

// Gives a text, not a numeric cell value: the number goes through Moneda and is shown with 2
// decimals.
QString TextoNumero(double v) { return FormatoMoneda(Moneda::DesdeDouble(v), 2); }

// The path depends only on the kind and the number, so printing a document again aims at the same
// file, for example "Factura 120.xlsx".
QString RutaDocumento(const QString& clase, long long numero) {
    return QDir(CarpetaDocumentos()).filePath(QStringLiteral("%1 %2.xlsx").arg(clase).arg(numero));
}

} // namespace

// ---- grids ----

int RejillaDeModelo::Rows() const { return modelo_ ? modelo_->rowCount() + 1 : 0; }
int RejillaDeModelo::Cols() const { return modelo_ ? modelo_->columnCount() : 0; }
// Grid row 0 is the model's header and grid row r is model row r - 1, which is why Rows() is one
// more than the model's count. Over a ModeloReporte the header text is the caption the user sees,
// not the column's internal name.
QString RejillaDeModelo::TextMatrix(int fila, int col) const {
    if (!modelo_) return {};
    if (fila == 0) return modelo_->headerData(col, Qt::Horizontal).toString();
    return modelo_->index(fila - 1, col).data().toString();
}
int RejillaDeModelo::ColWidth(int col) const {
    if (!vista_) return -1;
    // A hidden column gives 0, which ColumnaOculta takes as hidden. A shown column of even 1 pixel
    // gives 15, above that limit of 10.
    return vista_->isColumnHidden(col) ? 0 : vista_->columnWidth(col) * 15;
}

QString CarpetaDocumentos() {
    // The fixed folder comes first, then the system's documents folder, then the home folder. The
    // folder is created if needed on every call, so a caller can build a file path on the result
    // directly.
    QString c = CarpetaFijada();
    if (c.isEmpty()) c = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (c.isEmpty()) c = QDir::homePath();
    QDir().mkpath(c);
    return c;
}

void FijarCarpetaDocumentos(const QString& carpeta) { CarpetaFijada() = carpeta; }

QString RutaLibroAGuardar(const QString& elegida) {
    if (elegida.isEmpty() || elegida.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return elegida;
    const QString ruta = elegida + QStringLiteral(".xlsx");
    // The question is asked only when the extension was added here: "ventas" becomes
    // "ventas.xlsx", a name the user did not type. A path that already ends in .xlsx comes back
    // without a question. An empty result means there is nothing to save.
    if (QFileInfo::exists(ruta) &&
        ModuleMsg::MsgCaja(QStringLiteral("El archivo %1 ya existe.\n¿Desea reemplazarlo?").arg(QFileInfo(ruta).fileName()),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo) != RespuestaMensaje::Si)
        return {};
    return ruta;
}

void InstalarFuenteDocumentos(std::shared_ptr<FuenteDocumentos> fuente) { Fuente() = std::move(fuente); }

// ---- grid export ----

bool ExportarGridExcel(const QString& ruta, const RejillaLibro& grid, const QString& titulo, bool,
                       const QString& subtitulo, const QString& subtituloPeriodo) {
    const int cols = grid.Cols();
    // Checked before the writer opens the path, so a table that cannot fit starts no file.
    if (cols > kColumnasHoja) {
        AvisarFallo(QStringLiteral("La tabla tiene más columnas (%1) de las que caben en una hoja").arg(cols));
        return false;
    }
    LibroEscritor w;
    if (!w.abrir(ruta)) {
        AvisarFallo(QStringLiteral("No se pudo guardar el libro %1: %2").arg(ruta, w.error()));
        return false;
    }
    DAO_XX0100 config;
    EstiloCelda rotulo;
    rotulo.negrita = rotulo.cursiva = true;
    rotulo.puntos = 12;
    const std::pair<QString, QString> identidad[] = {
        {QStringLiteral("Nombre Establecimiento: "), QStringLiteral("Nombre Establecimiento")},
        {QStringLiteral("Actividad Economica: "), QStringLiteral("Actividad Economica")},
        {QStringLiteral("Tipo Identificacion: "), QStringLiteral("Numero Identificacion")},
    };
    // Sheet rows count from 0: identity in rows 0 to 2, titles in 3, column headings in 4, data
    // from 5. The 5 passed to VolcarFilas and the repeated row 4 below must move together with
    // this layout. Labels are merged over columns 0 to 2, with the value in column 3.
    for (int i = 0; i < 3; ++i) {
        w.combinar(i, 0, i, 2, identidad[i].first, rotulo);
        w.texto(i, 3, config.ObtenerVariable(identidad[i].second));
    }
    EstiloCelda tituloEstilo = rotulo;
    tituloEstilo.horizontal = AlineacionLibro::Centro;
    w.combinar(3, 0, 3, 1, subtitulo, tituloEstilo);
    if (!subtituloPeriodo.isEmpty()) w.texto(3, 3, subtituloPeriodo, tituloEstilo);

    for (int c = 0; c < cols; ++c) {
        EstiloCelda e = EstiloEncabezadoTabla(9);
        if (c == 0) e.horizontal = AlineacionLibro::Centro;
        w.texto(4, c, grid.TextMatrix(0, c), e);
    }
    EstiloCelda dato;
    dato.puntos = 8;
    EstiloCelda ultima = EstiloEncabezadoTabla(8);
    // Whatever the grid's last row holds is written bold and italic with a line below, like a
    // heading. Equals signs are left alone here, unlike in ExportarTablaExcel.
    const std::vector<qsizetype> largos = VolcarFilas(w, grid, 5, false, dato, ultima, nullptr);

    // Widths can only be set now, because VolcarFilas measures the texts as it writes them. A
    // longest text of 10 gives 10 * 1.1 + 2 = 13, and the limits are 4 and 80.
    for (int c = 0; c < cols; ++c) {
        if (ColumnaOculta(grid, c)) w.anchoColumna(c, 0, true);
        else w.anchoColumna(c, AnchoAjustado(largos[static_cast<size_t>(c)]));
    }
    w.pagina(PaginaReporte(titulo));
    w.repetirFilas(4, 4);
    return Terminar(w, ruta);
}

// ---- styled table ----

bool ExportarTablaExcel(const QString& ruta, const RejillaLibro& grid, const QString& titulo, double,
                        QProgressBar* barra) {
    const int cols = grid.Cols();
    const int rows = grid.Rows();
    // The maximum is at least 1 because a progress bar with both ends at 0 shows a busy animation
    // instead of progress.
    if (barra) {
        barra->setValue(0);
        barra->setMinimum(0);
        barra->setMaximum(std::max(rows, 1));
    }
    // A table needs at least one column, so an empty grid is refused here, while ExportarGridExcel
    // lets it through.
    if (cols < 1 || cols > kColumnasHoja) {
        AvisarFallo(cols < 1 ? QStringLiteral("La tabla no tiene columnas para exportar")
                             : QStringLiteral("La tabla tiene más columnas (%1) de las que caben en una hoja").arg(cols));
        return false;
    }
    LibroEscritor w;
    if (!w.abrir(ruta)) {
        AvisarFallo(QStringLiteral("No se pudo guardar el libro %1: %2").arg(ruta, w.error()));
        return false;
    }
    const EstiloCelda encabezado = [] { EstiloCelda e = EstiloEncabezadoTabla(9); e.bordeSuperior = true; return e; }();
    QStringList nombres;
    for (int c = 0; c < cols; ++c) nombres << grid.TextMatrix(0, c);
    EstiloCelda dato;
    dato.puntos = 9;
    // Sheet row 7, counted from 0, is the first one below the table's heading row 6.
    const std::vector<qsizetype> largos = VolcarFilas(w, grid, 7, true, dato, dato, barra);
    // A table needs one data row; a header-only grid gets one empty row.
    const int ultimaFila = std::max(rows + 5, 7);
    // With a header and 3 data rows, rows is 4 and the table ends at 4 + 5 = 9, covering data rows
    // 7, 8 and 9. A spreadsheet table needs distinct column names, so the headings go through
    // EncabezadosUnicos first.
    w.tabla(6, 0, ultimaFila, cols - 1, QStringLiteral("Tabla2"), plataforma::EncabezadosUnicos(nombres), 9, encabezado);

    // The business details and the title go in the first shown column, since they could not be
    // seen in a hidden one. If every column is hidden this stays -1 and they are left out.
    int primeraVisible = -1;
    for (int c = 0; c < cols; ++c) {
        if (ColumnaOculta(grid, c)) {
            w.anchoColumna(c, 0, true);
        } else {
            if (primeraVisible < 0) primeraVisible = c;
            w.anchoColumna(c, AnchoAjustado(largos[static_cast<size_t>(c)]));
        }
    }
    w.pagina(PaginaReporte(titulo));
    // Rows 0 to 6 are the business details, the title and the headings, so each printed page
    // repeats them all.
    w.repetirFilas(0, 6);
    if (primeraVisible >= 0) {
        w.repetirColumnas(primeraVisible, primeraVisible);
        const EstadoCompartido& e = Estado();
        EstiloCelda normal;
        normal.puntos = 9;
        w.texto(0, primeraVisible, Mayus(e.NombreEstablecimiento), normal);
        w.texto(1, primeraVisible, Mayus(QStringLiteral("NIT: ") + e.NumeroIdentificacion), normal);
        w.texto(2, primeraVisible, Mayus(e.Direccion), normal);
        w.texto(3, primeraVisible, Mayus(QStringLiteral("Telefono: ") + e.Telefono1), normal);
        EstiloCelda grande;
        grande.puntos = 16;
        grande.negrita = true;
        grande.horizontal = AlineacionLibro::Izquierda;
        w.texto(5, primeraVisible, Mayus(titulo), grande);
    }
    // Row 7 is the first data row, so everything above it stays in view while the data scrolls.
    w.congelar(7, 1);
    return Terminar(w, ruta);
}

// ---- remission and receipt ----

namespace {

PaginaLibro PaginaCarta() {
    PaginaLibro p;
    // Paper code 1 is Letter in the spreadsheet format. FacturaExcel starts from this page and
    // replaces the paper and margins when carta is false.
    p.papel = 1;
    p.margenIzquierdo = p.margenDerecho = 0.7;
    p.margenSuperior = p.margenInferior = 0.75;
    p.margenEncabezado = p.margenPie = 0.3;
    p.encabezadoDerecho = QStringLiteral("Pagina &P/&N");
    return p;
}

// Takes the style by value, so one base style can serve many cells without being changed by any of
// them.
EstiloCelda Con(EstiloCelda e, AlineacionLibro a) {
    e.horizontal = a;
    return e;
}

void Firmas(LibroEscritor& w, int fila, int colDerecha, const EstiloCelda& normal) {
    const QString raya(36, u'_');
    w.texto(fila, 0, raya, normal);
    w.texto(fila, colDerecha, raya, normal);
    w.texto(fila + 1, 0, QStringLiteral("FIRMA Y SELLO ALMACEN"), normal);
    w.texto(fila + 1, colDerecha, QStringLiteral("ACEPTADA POR"), normal);
}

// The line is the bottom border of otherwise empty cells, in columns 0 to columnas - 1.
void Separador(LibroEscritor& w, int fila, int columnas) {
    EstiloCelda raya;
    raya.puntos = 9;
    raya.bordeInferior = true;
    for (int c = 0; c < columnas; ++c) w.vacia(fila, c, raya);
}

} // namespace

QString RemisionExcel(long long numero, const TerceroDocumento& tercero, bool recepcion, bool) {
    const QString ruta = RutaDocumento(recepcion ? QStringLiteral("Recepcion") : QStringLiteral("Remision"), numero);
    // Copying the shared pointer keeps this source alive until the document is finished, even if
    // another one is installed meanwhile.
    auto fuente = Fuente();
    if (!fuente) {
        AvisarFallo(QStringLiteral("No se pudo leer el documento %1").arg(numero));
        return {};
    }
    std::vector<LineaRemision> lineas = fuente->LineasDocumento(numero, recepcion, tercero);
    // The date and the receipt number below are read from lineas[0], so the list must not be empty
    // from here on.
    if (lineas.empty()) lineas.emplace_back();  // the document still prints, with one empty line

    LibroEscritor w;
    if (!w.abrir(ruta)) {
        AvisarFallo(QStringLiteral("No se pudo guardar el libro %1: %2").arg(ruta, w.error()));
        return {};
    }
    w.pagina(PaginaCarta());
    EstiloCelda normal;
    normal.puntos = 9;
    EstiloCelda titulo;
    titulo.puntos = 14;
    titulo.negrita = true;
    titulo.horizontal = AlineacionLibro::Centro;
    w.texto(0, 1, recepcion ? QStringLiteral("RECEPCION DE INSUMOS Y/O PRODUCTOS")
                            : QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS"), titulo);
    const EstadoCompartido& e = Estado();
    w.texto(2, 0, Mayus(e.NombreEstablecimiento), normal);
    w.texto(3, 0, Mayus(QStringLiteral("NIT: ") + e.NumeroIdentificacion), normal);
    w.texto(4, 0, Mayus(e.Direccion), normal);
    w.texto(5, 0, Mayus(QStringLiteral("Telefono: ") + e.Telefono1), normal);
    w.texto(2, 2, Mayus(QStringLiteral("Fecha: ") + lineas[0].Fecha), normal);
    w.texto(3, 2, Mayus(QStringLiteral("Remision #: ") + QString::number(numero)), normal);
    if (recepcion) w.texto(4, 2, Mayus(QStringLiteral("Recibo De Mercancia #: ") + QString::number(lineas[0].NumeroRR)), normal);

    // The writer's rows count from 0, so texto(7, ...) is row 8 here. Each block that is written
    // leaves fila on its last row, and the += 2 then leaves one blank row before the heading.
    int fila = 8;  // 1-based, as the layout is described
    // Client number 0 means no client: the block is skipped and the heading moves up to its place.
    if (tercero.IdTercero != 0) {
        if (!tercero.IdSyA.isEmpty()) {
            const auto s = std::find_if(tercero.Sucursales.begin(), tercero.Sucursales.end(),
                                        [&](const SucursalDocumento& x) { return x.IdSyA == tercero.IdSyA; });
            if (s != tercero.Sucursales.end()) {
                w.texto(7, 0, Mayus(tercero.Nombre + QStringLiteral(" - ") + s->Nombre), normal);
                w.texto(7, 2, Mayus(QStringLiteral("Nit/Cedula: ") + tercero.IdDocumento), normal);
                w.texto(8, 0, Mayus(QStringLiteral("Dirección: ") + s->Direccion), normal);
                w.texto(8, 2, Mayus(QStringLiteral("Telefono: ") + s->Telefono), normal);
                fila = 9;
            }
        } else {
            w.texto(7, 0, Mayus(tercero.Nombre), normal);
            w.texto(7, 2, Mayus(QStringLiteral("Nit/Cedula: ") + tercero.IdDocumento), normal);
            w.texto(8, 0, Mayus(QStringLiteral("Dirección: ") + tercero.Direccion), normal);
            w.texto(8, 2, Mayus(QStringLiteral("Cliente: ") + QString::number(tercero.IdTercero)), normal);
            w.texto(9, 2, Mayus(QStringLiteral("Telefono: ") + tercero.Telefono1), normal);
            fila = 10;
        }
        fila += 2;
    }
    // The result is 7 without a client, 10 with a branch that was found, and 11 with a client that
    // has no branch chosen. When the branch is not in the client's list nothing is written for it
    // and the heading goes to 9.
    const int h = fila - 1;  // 0-based heading row
    EstiloCelda enc = EstiloEncabezadoTabla(9);
    enc.bordeSuperior = true;
    w.estiloFila(h, enc);
    w.texto(h, 0, QStringLiteral("COD. REF"), Con(enc, AlineacionLibro::Izquierda));
    w.texto(h, 1, QStringLiteral("DESCRIPCIÓN"), Con(enc, AlineacionLibro::Centro));
    w.texto(h, 2, QStringLiteral("CANTIDAD"), Con(enc, AlineacionLibro::Centro));
    w.texto(h, 3, QStringLiteral("UNIDAD"), Con(enc, AlineacionLibro::Derecha));
    w.texto(h, 4, QStringLiteral("STANDAR"), Con(enc, AlineacionLibro::Derecha));
    w.anchoColumna(0, 8);
    w.anchoColumna(1, 35);
    w.anchoColumna(2, 10);
    w.anchoColumna(3, 10);
    // Everything from the title down to the headings is repeated on each printed page, however
    // tall the client block was.
    w.repetirFilas(0, h);

    int r = h + 1;
    for (const LineaRemision& l : lineas) {
        w.numero(r, 0, static_cast<double>(l.Codigo), Con(normal, AlineacionLibro::Izquierda));
        w.texto(r, 1, l.Nombre, normal);
        w.texto(r, 2, TextoNumero(std::fabs(l.Cantidad)), Con(normal, AlineacionLibro::Centro));
        w.texto(r, 3, l.Unidad, Con(normal, AlineacionLibro::Derecha));
        // Code 0 is never looked up and leaves the standard empty.
        const QString standar = l.Codigo != 0 ? fuente->StandarInsumo(l.Codigo) : QString();
        double v = 0;
        // A standard that reads as a number is multiplied by the quantity, so 2.5 for a quantity
        // of 4 gives 10. One that does not is written as it came.
        if (TextoRejilla::LeerNumeroRegional(standar, &v)) w.numero(r, 4, v * l.Cantidad, normal);
        else w.texto(r, 4, standar, normal);
        ++r;
    }
    Separador(w, r, 5);
    // The separator is in row r, so four blank rows are left for signing.
    Firmas(w, r + 5, 2, normal);
    // An empty path is how the caller learns of the failure; Terminar has already told the user.
    if (!Terminar(w, ruta)) return {};
    return ruta;
}

// ---- sale invoice ----

QString FacturaExcel(long long idFactura, bool historico, const QString& nombreCliente, bool carta,
                     const QDate& fechaFactura) {
    const QString ruta = RutaDocumento(QStringLiteral("Factura"), idFactura);
    auto fuente = Fuente();
    // A source that was never installed and an invoice it does not find both end in the same empty
    // optional, and so in the same message.
    std::optional<FacturaLibro> leida = fuente ? fuente->CargarFactura(idFactura, historico, fechaFactura) : std::nullopt;
    if (!leida) {
        AvisarFallo(QStringLiteral("No se encontró la factura %1").arg(idFactura));
        return {};
    }
    const FacturaLibro& f = *leida;
    const EstadoCompartido& e = Estado();

    LibroEscritor w;
    if (!w.abrir(ruta)) {
        AvisarFallo(QStringLiteral("No se pudo guardar el libro %1: %2").arg(ruta, w.error()));
        return {};
    }
    PaginaLibro p = PaginaCarta();
    const QString leyenda =
        QStringLiteral("ESTA FACTURA SE ASIMILA PARA SUS EFECTOS LEGALES A UNA LETRA DE CAMBIO (ARTICULO 774 DEL "
                       "CODIGO DE COMERCIO) IVA REGIMEN COMUN - ICA 1589 TARIFA 4.14X1000\n"
                       "NO SOMOS AGENTES RETENEDORES DE IVA - NI GRANDES CONTRIBUYENTES NI AUTO RETENEDORES");
    if (carta) {
        // &8 and &6 set the footer's font size. Digits right after the code would be read as part
        // of the size, so the text that follows must not begin with one.
        p.pieIzquierdo = QStringLiteral("&8") + leyenda;
    } else {
        p.papel = 129;
        p.pieIzquierdo = QStringLiteral("&6") + leyenda;
        p.margenIzquierdo = p.margenDerecho = 0.708661417322835;
        p.margenSuperior = 0.748031496062992;
        p.margenInferior = 0.98;
        p.margenEncabezado = p.margenPie = 0.31496062992126;
    }
    w.pagina(p);

    EstiloCelda normal;
    normal.puntos = 9;
    w.texto(0, 0, Mayus(e.NombreEstablecimiento), normal);
    w.texto(1, 0, Mayus(QStringLiteral("NIT: ") + e.NumeroIdentificacion), normal);
    w.texto(2, 0, Mayus(e.Direccion), normal);
    w.texto(3, 0, Mayus(QStringLiteral("Telefono: ") + e.Telefono1), normal);
    // A reprint shows the invoice's own date, not today's.
    const QString fecha = historico && f.Fecha.isValid() ? ModuleUtilidades::FechaTexto(f.Fecha) : e.FechaSistemaTexto;
    w.texto(1, 4, Mayus(QStringLiteral("Fecha: ") + fecha), normal);
    // The hyphen belongs to the prefix: "FV" and invoice 120 give "FV-120", and without a prefix
    // just "120".
    const QString prefijo = e.FacturaPrefijo.isEmpty() ? QString() : e.FacturaPrefijo + QStringLiteral("-");
    w.texto(2, 4, Mayus(QStringLiteral("Factura de Venta Original: ") + prefijo + QString::number(idFactura)), normal);

    // Without a client the heading takes row 5. The client block fills rows 5 and 6, leaves 7
    // blank and moves the heading to 8.
    int h = 5;  // 0-based heading row
    // The name in the loaded invoice only decides whether the block appears; the name printed is
    // the one the caller passed.
    if (!f.Cliente.Nombre.isEmpty()) {
        w.texto(5, 0, Mayus(nombreCliente), normal);
        w.texto(5, 4, Mayus(QStringLiteral("Nit/Cedula: ") + f.Cliente.IdDocumento), normal);
        w.texto(6, 0, Mayus(QStringLiteral("Dirección: ") + f.Cliente.Direccion), normal);
        w.texto(6, 2, Mayus(QStringLiteral("Cliente: ") + QString::number(f.Cliente.IdTercero)), normal);
        w.texto(6, 4, Mayus(QStringLiteral("Telefono: ") + f.Cliente.Telefono1), normal);
        h = 8;
    }
    EstiloCelda enc = EstiloEncabezadoTabla(9);
    enc.bordeSuperior = true;
    w.estiloFila(h, enc);
    const std::pair<QString, AlineacionLibro> columnas[] = {
        {QStringLiteral("COD. REF"), AlineacionLibro::Izquierda}, {QStringLiteral("DESCRIPCIÓN"), AlineacionLibro::Centro},
        {QStringLiteral("CANTIDAD"), AlineacionLibro::Centro},    {QStringLiteral("VLR. UNITARIO"), AlineacionLibro::Centro},
        {QStringLiteral("IMPUESTO"), AlineacionLibro::Centro},    {QStringLiteral("TOTAL"), AlineacionLibro::Derecha}};
    for (int c = 0; c < 6; ++c) {
        w.texto(h, c, columnas[c].first, Con(enc, columnas[c].second));
        w.anchoColumna(c, c == 1 ? 20 : c == 0 ? 8 : 10);
    }
    w.repetirFilas(0, h);

    int r = h + 1;
    Moneda total;
    for (const LineaFacturaLibro& l : f.Lineas) {
        // The sign is dropped, so a line with a negative value prints as a positive amount and
        // adds to the total.
        const Moneda valor = l.Valor < Moneda() ? -l.Valor : l.Valor;
        w.texto(r, 0, l.CodigoAB, Con(normal, AlineacionLibro::Izquierda));
        w.texto(r, 1, l.NombreProducto, normal);
        w.texto(r, 2, TextoNumero(std::fabs(l.Cantidad)), Con(normal, AlineacionLibro::Centro));
        // A quantity of 0 would divide by zero, so the unit price is left unwritten. A value of
        // 30000 with a quantity of -3 gives 10000, the sign being dropped after the division.
        if (l.Cantidad != 0)
            w.texto(r, 3, TextoNumero(std::fabs(valor.aDouble() / l.Cantidad)), Con(normal, AlineacionLibro::Centro));
        w.texto(r, 4, l.ImpX, Con(normal, AlineacionLibro::Centro));
        w.texto(r, 5, FormatoMoneda(valor, 2), Con(normal, AlineacionLibro::Derecha));
        // PesosPar() is applied to the running total after each line, not once at the end; moving
        // it out of the loop could change the printed total.
        total = (total + valor).PesosPar();
        ++r;
    }
    Separador(w, r, 6);
    // The list is tested for being empty before its first entry is read. An unnamed first tax
    // leaves out the whole block, and otherwise each tax takes two rows, its base and its value.
    if (e.Regimen == QStringLiteral("Comun") && !f.Impuestos.empty() && !f.Impuestos[0].Impuesto.isEmpty()) {
        for (const ImpuestoFacturaLibro& i : f.Impuestos) {
            w.texto(r, 4, QStringLiteral("Base ") + i.Impuesto, Con(normal, AlineacionLibro::Izquierda));
            w.texto(r, 5, FormatoMoneda(i.Base, 2), Con(normal, AlineacionLibro::Derecha));
            ++r;
            w.texto(r, 4, i.Impuesto, Con(normal, AlineacionLibro::Izquierda));
            w.texto(r, 5, FormatoMoneda(i.Valor, 2), Con(normal, AlineacionLibro::Derecha));
            ++r;
        }
    }
    // r has moved past any tax rows by now, so the total follows them directly. It is the sum of
    // the lines alone; the tax values printed above are not added to it.
    w.texto(r, 4, QStringLiteral("TOTAL FACTURA"), Con(normal, AlineacionLibro::Izquierda));
    w.texto(r, 5, FormatoMoneda(total, 2), Con(normal, AlineacionLibro::Derecha));
    Firmas(w, r + 5, 4, normal);
    if (!Terminar(w, ruta)) return {};
    return ruta;
}

// ---- reader ----

plataforma::Recordset LeerLibroExcel(const QString& rutaLibro, const std::function<void(double)>& progreso) {
    plataforma::HojaLibro hoja;
    QString error;
    // Reading is most of the work; building the table is the last tenth.
    std::function<void(double)> lectura;
    // Half of the reading is reported as 0.45. The lambda holds progreso by reference, so it must
    // not be kept after this function returns. Without a callback lectura stays empty.
    if (progreso) lectura = [&progreso](double x) { progreso(0.9 * x); };
    if (!plataforma::LeerPrimeraHoja(rutaLibro, &hoja, &error, std::move(lectura))) {
        AvisarFallo(error);
        return {};
    }
    plataforma::ResultadoConsulta datos;
    // The reader counts rows and columns from 1, unlike the writer. Titles in row 7 and records
    // from row 8 are where ExportarTablaExcel puts them, as 6 and 7 counted from 0. The first
    // empty title ends the table: "A", "B", empty, "D" gives two columns.
    for (int c = 1; c <= hoja.ultimaColumna(); ++c) {
        QString nombre = hoja.texto(7, c);
        if (nombre.isEmpty()) break;
        datos.columnas << std::move(nombre);
    }
    // The table runs to its last row with a value under a title: a blank row in between is a
    // record of empty fields, never the end, so record n stays sheet row 8 + n and no row after a
    // blank line is lost without a word.
    const int columnas = static_cast<int>(datos.columnas.size());
    int registros = 0;
    if (columnas > 0)
        hoja.recorrer([&](int fila, int col, const plataforma::CeldaLibro& celda) {
            // A last value in sheet row 12 gives 12 - 7 = 5 records. The number tests come first,
            // so a cell's text is made only when its row would raise the count. Cells right of the
            // last title do not count.
            if (fila >= 8 && col <= columnas && fila - 7 > registros && !celda.aTexto().isEmpty()) registros = fila - 7;
        });
    // Widened before multiplying, because a full sheet of 16384 columns by 1048576 rows is
    // 17179869184, far past what an int holds. The test comes before the table is allocated.
    if (static_cast<qint64>(columnas) * registros > kMaximoCampos) {
        AvisarFallo(QStringLiteral("La tabla del libro %1 es demasiado grande para importarla: %2 columnas por %3 "
                                   "filas pasan de %4 celdas")
                        .arg(rutaLibro)
                        .arg(columnas)
                        .arg(registros)
                        .arg(kMaximoCampos));
        return {};
    }
    // Every field starts empty and one pass over the cells read fills the rest.
    datos.filas.assign(static_cast<size_t>(registros), plataforma::Fila(static_cast<size_t>(columnas), QVariant(QString())));
    hoja.recorrer([&](int fila, int col, const plataforma::CeldaLibro& celda) {
        // Sheet row 8, column 1 goes to filas[0][0]. Cells with an empty text can lie below the
        // last record, and the upper row limit keeps them from writing past the end of filas.
        if (fila >= 8 && fila < 8 + registros && col <= columnas)
            datos.filas[static_cast<size_t>(fila - 8)][static_cast<size_t>(col - 1)] = celda.aTexto();
    });
    // Reading stops at 0.9, so this is what brings the progress to its end.
    if (progreso) progreso(1.0);
    return plataforma::Recordset(nullptr, std::move(datos), {}, {});
}

} // namespace ModuleExcel
