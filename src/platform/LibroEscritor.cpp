// libxlsxwriter keeps the whole sheet in memory and writes the zip at workbook_close, so a
// failure is only known at the end; the first error of any call is kept and reported then.
#include "LibroEscritor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace plataforma {

namespace {
constexpr int kLargoMaximoTexto = 32767;      // the spreadsheet's limit for one cell
constexpr int kLargoMaximoEncabezado = 255;   // the limit of a page header or footer

// Cuts by QString's UTF-16 units before converting, so `maximo` counts characters and not bytes:
// 32767 accented letters pass whole although they take 65534 bytes in UTF-8.
QByteArray Utf8Acotado(const QString& s, int maximo) {
    return (s.size() > maximo ? s.left(maximo) : s).toUtf8();
}

// What went wrong in the writer library, in the user's words: its own texts are English.
QString MotivoEscritor(lxw_error e) {
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("no hay memoria suficiente para armar el libro");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("no se pudo crear el archivo: revise que la carpeta exista, que tenga permiso de escritura y "
                              "espacio libre");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("no se pudo usar un archivo temporal: revise el espacio libre del equipo");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("no se pudo comprimir el libro: revise el espacio libre de la carpeta");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("el nombre de la hoja no es válido");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("un texto es más largo de lo que admite el libro");
    // Codes without a text of their own, such as a row or column outside the sheet, end in the
    // numbered message below.
    default: break;
    }
    return QStringLiteral("el escritor de libros falló (código %1)").arg(static_cast<int>(e));
}

// The longest name of a file the folders take, in bytes; the temporary copy adds its marks to it.
constexpr int kLargoMaximoNombreArchivo = 255;
// One byte for the leading dot and eleven for the ending make 12, so a file name of 243 bytes
// still passes in abrir() and one of 244 is refused.
constexpr int kMarcasTemporal = 12;  // "." before, ".XXXXXX.tmp" after
} // namespace

// State of one workbook. `libro` is null before abrir() and after cerrar(), and it owns `hoja` and
// the formats. A non-empty `temporal` means a file under that name still has to be renamed or
// removed.
struct LibroEscritor::Datos {
    lxw_workbook* libro = nullptr;
    lxw_worksheet* hoja = nullptr;
    QString ruta;
    QString temporal;
    std::vector<std::pair<EstiloCelda, lxw_format*>> formatos;
    std::vector<std::vector<QByteArray>> textosTabla;  // keep header names alive until close
};

LibroEscritor::LibroEscritor() : d_(std::make_unique<Datos>()) {}

// The close comes before the removal because workbook_close writes the file under the temporary
// name; in the other order it would put it back. After cerrar() both fields are already empty and
// nothing happens here.
LibroEscritor::~LibroEscritor() {
    if (d_->libro) {
        // Never finished: still free libxlsxwriter's memory, and leave no half file behind.
        workbook_close(d_->libro);
        d_->libro = nullptr;
    }
    if (!d_->temporal.isEmpty()) QFile::remove(d_->temporal);
}

// An error does not stop the calls that follow, but it decides the end: cerrar() discards the
// workbook when error_ holds anything. `donde` names the kind of call, so a failed cell ends in
// "(celda)".
void LibroEscritor::registrar(int codigo, const char* donde) {
    if (codigo == LXW_NO_ERROR || !error_.isEmpty()) return;
    error_ = QStringLiteral("%1 (%2)").arg(MotivoEscritor(static_cast<lxw_error>(codigo)), QString::fromLatin1(donde));
}

// Checks the target from the general to the particular, then reserves the temporary file and opens
// the workbook on it. The file at `ruta` is not touched here. When a step after the reservation
// fails, the temporary name stays in d_ and the destructor removes the file.
bool LibroEscritor::abrir(const QString& ruta, const QString& nombreHoja) {
    error_.clear();
    d_->ruta = QFileInfo(ruta).absoluteFilePath();
    const QFileInfo info(d_->ruta);
    if (!info.dir().exists()) {
        error_ = QStringLiteral("No existe la carpeta %1").arg(info.absolutePath());
        return false;
    }
    // An existing plain file is accepted, since cerrar() replaces it; a folder at that name is
    // refused now rather than at the rename.
    if (info.exists() && !info.isFile()) {
        error_ = QStringLiteral("%1 no es un archivo").arg(d_->ruta);
        return false;
    }
    // A name the folder cannot take is told as such, before the temporary copy meets it.
    if (QFile::encodeName(info.fileName()).size() + kMarcasTemporal > kLargoMaximoNombreArchivo) {
        error_ = QStringLiteral("El nombre del archivo %1… es demasiado largo: use uno más corto").arg(info.fileName().left(40));
        return false;
    }
    // Reserving the temporary name proves the folder takes new files.
    QTemporaryFile reserva(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
                           QStringLiteral(".XXXXXX.tmp"));
    // The file must outlive `reserva`, which would otherwise delete it when this method returns
    // and free the name before the workbook is written.
    reserva.setAutoRemove(false);
    if (!reserva.open()) {
        // The system's reason is English; what the user can check is said instead.
        error_ = QStringLiteral("No se puede escribir en la carpeta %1: revise que tenga permiso de escritura y espacio libre")
                     .arg(info.absolutePath());
        return false;
    }
    // The real name is known only after open() has replaced the X marks: "Ventas.xlsx" gives
    // ".Ventas.", six characters and ".tmp".
    d_->temporal = reserva.fileName();
    reserva.close();

    const QByteArray nombre = QFile::encodeName(d_->temporal);
    d_->libro = workbook_new(nombre.constData());
    if (!d_->libro) {
        error_ = QStringLiteral("No se pudo crear el libro");
        return false;
    }
    // A sheet name may have 31 characters at most, so a longer one is cut. One with characters the
    // library rejects, such as "/", gives a null sheet and ends in the error below.
    d_->hoja = workbook_add_worksheet(d_->libro, Utf8Acotado(nombreHoja, 31).constData());
    if (!d_->hoja) {
        error_ = QStringLiteral("No se pudo crear la hoja");
        return false;
    }
    return true;
}

// Gives the library's format for a style, creating it the first time and reusing it for equal
// styles, so a thousand cells in bold share one format. A default style gives null, which the
// library takes as no format. It needs an open workbook, which is why callers test `hoja` first.
// The return type is void* so the header does not need the library's types.
void* LibroEscritor::formato(const EstiloCelda& e) {
    if (e == EstiloCelda{}) return nullptr;
    for (auto& [estilo, f] : d_->formatos)
        if (estilo == e) return f;
    lxw_format* f = workbook_add_format(d_->libro);
    if (e.negrita) format_set_bold(f);
    if (e.cursiva) format_set_italic(f);
    if (e.puntos > 0) format_set_font_size(f, e.puntos);
    if (!e.fuente.isEmpty()) format_set_font_name(f, e.fuente.toUtf8().constData());
    switch (e.horizontal) {
    case AlineacionLibro::Izquierda: format_set_align(f, LXW_ALIGN_LEFT); break;
    case AlineacionLibro::Centro: format_set_align(f, LXW_ALIGN_CENTER); break;
    case AlineacionLibro::Derecha: format_set_align(f, LXW_ALIGN_RIGHT); break;
    case AlineacionLibro::Ninguna: break;
    }
    if (e.bordeSuperior) format_set_top(f, LXW_BORDER_DASHED);
    if (e.bordeInferior) format_set_bottom(f, LXW_BORDER_DASHED);
    if (!e.formatoNumero.isEmpty()) format_set_num_format(f, e.formatoNumero.toUtf8().constData());
    // Stored only once all properties are set, since later calls with an equal style return it as
    // it is.
    d_->formatos.emplace_back(e, f);
    return f;
}

// An empty text leaves the cell out unless the style has something to show, such as a border; then
// a blank cell carries the format. Longer texts are cut to the cell's limit, because the library's
// refusal would cost the whole workbook in cerrar().
void LibroEscritor::texto(int fila, int col, const QString& valor, const EstiloCelda& estilo) {
    if (!d_->hoja) return;
    auto* f = static_cast<lxw_format*>(formato(estilo));
    if (valor.isEmpty()) {
        if (f) registrar(worksheet_write_blank(d_->hoja, fila, col, f), "celda");
        return;
    }
    const QByteArray t = Utf8Acotado(valor, kLargoMaximoTexto);
    registrar(worksheet_write_string(d_->hoja, fila, col, t.constData(), f), "celda");
}

void LibroEscritor::numero(int fila, int col, double valor, const EstiloCelda& estilo) {
    if (!d_->hoja) return;
    registrar(worksheet_write_number(d_->hoja, fila, col, valor, static_cast<lxw_format*>(formato(estilo))), "celda");
}

// The style is a copy, so the default number format can be filled in before formato() looks it up.
// Without a date format the cell would show its serial number: 45292 for 2024/01/01.
void LibroEscritor::fecha(int fila, int col, const QDate& valor, EstiloCelda estilo) {
    if (!d_->hoja) return;
    if (estilo.formatoNumero.isEmpty()) estilo.formatoNumero = QStringLiteral("yyyy/mm/dd");
    lxw_datetime dt{};
    dt.year = valor.year();
    dt.month = valor.month();
    dt.day = valor.day();
    registrar(worksheet_write_datetime(d_->hoja, fila, col, &dt, static_cast<lxw_format*>(formato(estilo))), "celda");
}

void LibroEscritor::vacia(int fila, int col, const EstiloCelda& estilo) {
    if (!d_->hoja) return;
    registrar(worksheet_write_blank(d_->hoja, fila, col, static_cast<lxw_format*>(formato(estilo))), "celda");
}

// The text goes to the top left cell and the rest of the range takes the format. The range needs
// at least two cells: the library refuses to merge a single one, and that error makes cerrar()
// fail.
void LibroEscritor::combinar(int fila1, int col1, int fila2, int col2, const QString& valor, const EstiloCelda& estilo) {
    if (!d_->hoja) return;
    const QByteArray t = Utf8Acotado(valor, kLargoMaximoTexto);
    registrar(worksheet_merge_range(d_->hoja, fila1, col1, fila2, col2, t.constData(),
                                    static_cast<lxw_format*>(formato(estilo))),
              "combinar");
}

// The height stays at the default; the format shows in the cells of the row that have none of
// their own.
void LibroEscritor::estiloFila(int fila, const EstiloCelda& estilo) {
    if (!d_->hoja) return;
    registrar(worksheet_set_row(d_->hoja, fila, LXW_DEF_ROW_HEIGHT, static_cast<lxw_format*>(formato(estilo))), "fila");
}

void LibroEscritor::anchoColumna(int col, double ancho, bool oculta) {
    if (!d_->hoja) return;
    lxw_row_col_options op{};
    op.hidden = oculta ? 1 : 0;
    registrar(worksheet_set_column_opt(d_->hoja, col, col, oculta ? 0 : ancho, nullptr, &op), "columna");
}

// Both ends are included and count from 0: 0 and 1 repeat the first two rows on each printed page.
void LibroEscritor::repetirFilas(int primera, int ultima) {
    if (d_->hoja) registrar(worksheet_repeat_rows(d_->hoja, primera, ultima), "titulos");
}

void LibroEscritor::repetirColumnas(int primera, int ultima) {
    if (d_->hoja) registrar(worksheet_repeat_columns(d_->hoja, primera, ultima), "titulos");
}

// The arguments are the first row and column that scroll: 1 and 0 keep only the top row fixed. The
// library's call returns no code, so there is nothing to register.
void LibroEscritor::congelar(int fila, int col) {
    if (d_->hoja) worksheet_freeze_panes(d_->hoja, fila, col);
}

void LibroEscritor::pagina(const PaginaLibro& p) {
    if (!d_->hoja) return;
    if (p.horizontal) worksheet_set_landscape(d_->hoja);
    else worksheet_set_portrait(d_->hoja);
    // The library takes the paper as one byte; without the range test 256 would wrap to 0.
    if (p.papel > 0 && p.papel < 256) worksheet_set_paper(d_->hoja, static_cast<uint8_t>(p.papel));
    worksheet_set_margins(d_->hoja, p.margenIzquierdo, p.margenDerecho, p.margenSuperior, p.margenInferior);
    worksheet_set_zoom(d_->hoja, static_cast<uint16_t>(p.zoom));

    // Joins the parts into the single string the library expects, each after its position code:
    // "Ventas" in the centre and "&P" on the right give "&CVentas&R&P". The limit covers the
    // joined string, codes included.
    auto seccion = [](const QString& izq, const QString& centro, const QString& der) {
        QString s;
        if (!izq.isEmpty()) s += QStringLiteral("&L") + izq;
        if (!centro.isEmpty()) s += QStringLiteral("&C") + centro;
        if (!der.isEmpty()) s += QStringLiteral("&R") + der;
        return Utf8Acotado(s, kLargoMaximoEncabezado);
    };
    lxw_header_footer_options op{};
    const QByteArray enc = seccion(p.encabezadoIzquierdo, p.encabezadoCentro, p.encabezadoDerecho);
    if (!enc.isEmpty()) {
        op.margin = p.margenEncabezado >= 0 ? p.margenEncabezado : 0.3;
        registrar(worksheet_set_header_opt(d_->hoja, enc.constData(), &op), "encabezado");
    }
    const QByteArray pie = seccion(p.pieIzquierdo, p.pieCentro, p.pieDerecho);
    if (!pie.isEmpty()) {
        op.margin = p.margenPie >= 0 ? p.margenPie : 0.3;
        registrar(worksheet_set_footer_opt(d_->hoja, pie.constData(), &op), "pie");
    }
}

void LibroEscritor::tabla(int fila1, int col1, int fila2, int col2, const QString& nombre,
                          const QStringList& encabezados, int estiloClaro, const EstiloCelda& estiloEncabezado) {
    if (!d_->hoja) return;
    // Position 0 holds the table's name and header i sits at i + 1. All texts are added before any
    // pointer to them is taken.
    auto& textos = d_->textosTabla.emplace_back();
    textos.push_back(nombre.toUtf8());
    for (const QString& e : encabezados) textos.push_back(e.toUtf8());

    // Sized once and never grown, because `punteros` keeps the addresses of its elements.
    std::vector<lxw_table_column> columnas(static_cast<size_t>(encabezados.size()));
    std::vector<lxw_table_column*> punteros;
    auto* fEnc = static_cast<lxw_format*>(formato(estiloEncabezado));
    for (size_t i = 0; i < columnas.size(); ++i) {
        columnas[i] = lxw_table_column{};
        columnas[i].header = textos[i + 1].data();
        columnas[i].header_format = fEnc;
        punteros.push_back(&columnas[i]);
    }
    // The null marks the end of the list for the library: three headers make four entries.
    punteros.push_back(nullptr);

    lxw_table_options op{};
    op.name = textos[0].data();
    op.style_type = LXW_TABLE_STYLE_TYPE_LIGHT;
    op.style_type_number = static_cast<uint8_t>(estiloClaro);
    op.columns = punteros.data();
    registrar(worksheet_add_table(d_->hoja, fila1, col1, fila2, col2, &op), "tabla");
}

// Ends the workbook whether it succeeds or not. Both pointers are cleared at once, since
// workbook_close frees the memory even when it fails; later cell calls then do nothing and the
// destructor does not close again. An error kept from an earlier call discards the file even if
// the close went well, and whatever was at `ruta` stays as it was.
bool LibroEscritor::cerrar() {
    if (!d_->libro) {
        if (error_.isEmpty()) error_ = QStringLiteral("El libro no está abierto");
        return false;
    }
    const lxw_error e = workbook_close(d_->libro);
    d_->libro = nullptr;
    d_->hoja = nullptr;
    registrar(e, "guardar");
    if (!error_.isEmpty()) {
        QFile::remove(d_->temporal);
        d_->temporal.clear();
        return false;
    }
    // rename() replaces an existing file in one step, so readers never see half a workbook.
    if (std::rename(QFile::encodeName(d_->temporal).constData(), QFile::encodeName(d_->ruta).constData()) != 0) {
        error_ = QStringLiteral("No se pudo guardar %1").arg(d_->ruta);
        QFile::remove(d_->temporal);
        d_->temporal.clear();
        return false;
    }
    // A workbook holds sales, costs and people's figures: only its owner reads it, and a file it
    // replaced does not lend it its mode.
    QFile::setPermissions(d_->ruta, QFile::ReadOwner | QFile::WriteOwner);
    d_->temporal.clear();
    return true;
}

// Names are compared without regard to case, as spreadsheet tables do, and against those already
// given out, numbered ones included. "Total", "total", "" and "Total" become "Total", "total 2",
// "Columna 3" and "Total 3": the last skips 2 because "total 2" is taken.
QStringList EncabezadosUnicos(const QStringList& encabezados) {
    QStringList salida;
    for (int i = 0; i < encabezados.size(); ++i) {
        QString e = encabezados[i];
        e.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        e = e.simplified();
        if (e.isEmpty()) e = QStringLiteral("Columna %1").arg(i + 1);
        QString candidato = e;
        for (int n = 2; salida.contains(candidato, Qt::CaseInsensitive); ++n) candidato = QStringLiteral("%1 %2").arg(e).arg(n);
        salida << candidato;
    }
    return salida;
}

// Meant for plain text, once: "A & B" becomes "A && B", a second pass would double it again, and
// "&P" would lose its meaning as the page number.
QString TextoEncabezadoLiteral(const QString& texto) {
    QString t = texto;
    return t.replace(u'&', QStringLiteral("&&"));
}

} // namespace plataforma
