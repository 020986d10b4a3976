/*
 * A search line with a magnifier and a drop-down list of matching rows. LogicaBusqueda holds the
 * data: completa has the loaded rows, resultado the ones on show, and the widget redraws its table
 * from resultado. A change of text runs FiltrarResultados, MostrarResultados and Desplegar in that
 * order, since each works on what the one before left. With a query set, each search first reloads
 * completa from the database; otherwise it filters the rows loaded earlier. Widths are kept in
 * twips until the table is filled.
 */
#include "TextSearch.h"
#include "base/EstiloTactil.h"
#include "Comun.h"

#include "base/ConexionEstacion.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleRecordSet.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <algorithm>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStringList>
#include <QString>
#include <vector>

using controles::ColorVB;
using controles::Px;

namespace {
// Marks a cell without a background of its own; MostrarResultados leaves such cells in the table's
// normal colour.
constexpr quint32 kSinColor = 0xFFFFFFFF;

// One element of a pattern.
struct Elemento {
    enum Tipo { Literal, Uno, Digito, Cualquiera, Conjunto } tipo;
    QChar c;
    QString conjunto;  // pairs of (from, to)
    bool negado = false;
};

// Splits a pattern into elements: "A[!0-9]*" becomes the literal A, a negated set holding the pair
// 0,9 and a run of any length. A "[" with no "]" after it is a plain literal.
std::vector<Elemento> Compilar(const QString& p) {
    std::vector<Elemento> r;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'*') r.push_back({Elemento::Cualquiera, c, {}, false});
        else if (c == u'?') r.push_back({Elemento::Uno, c, {}, false});
        else if (c == u'#') r.push_back({Elemento::Digito, c, {}, false});
        else if (c == u'[' && p.indexOf(u']', i + 1) > i) {
            const int fin = p.indexOf(u']', i + 1);
            QString dentro = p.mid(i + 1, fin - i - 1);
            Elemento e{Elemento::Conjunto, c, {}, false};
            if (dentro.startsWith(u'!')) { e.negado = true; dentro.remove(0, 1); }
            for (int k = 0; k < dentro.size(); ++k) {
                // A "-" makes a range only between two characters. A single character is stored as
                // a pair with itself, so "a-cx" gives the pairs a,c and x,x, and the matcher needs
                // just one kind of test.
                if (k + 2 < dentro.size() && dentro[k + 1] == u'-') {
                    e.conjunto += dentro[k];
                    e.conjunto += dentro[k + 2];
                    k += 2;
                } else {
                    e.conjunto += dentro[k];
                    e.conjunto += dentro[k];
                }
            }
            r.push_back(e);
            i = fin;
        } else {
            r.push_back({Elemento::Literal, c, {}, false});
        }
    }
    return r;
}

bool CoincideUno(const Elemento& e, QChar c) {
    switch (e.tipo) {
    case Elemento::Literal: return e.c == c;
    case Elemento::Uno: return true;
    case Elemento::Digito: return c.isDigit();
    case Elemento::Conjunto: {
        bool dentro = false;
        for (int k = 0; k + 1 < e.conjunto.size(); k += 2)
            if (c >= e.conjunto[k] && c <= e.conjunto[k + 1]) dentro = true;
        // Negation flips the result, so an empty set "[]" matches no character and "[!]" matches
        // any one.
        return dentro != e.negado;
    }
    // A "*" has no single-character answer; CoincidePatron handles it before it would get here.
    default: return false;
    }
}

} // namespace

namespace busqueda {

// The pattern must cover the whole text, which is why Filtrar puts "*" at both ends. Case counts
// here; callers that want to ignore it convert both sides first.
bool CoincidePatron(const QString& texto, const QString& patron) {
    const std::vector<Elemento> p = Compilar(patron);
    // Greedy match with backtracking to the last "*".
    int t = 0, k = 0, estrella = -1, marca = 0;
    while (t < texto.size()) {
        if (k < static_cast<int>(p.size()) && p[k].tipo != Elemento::Cualquiera && CoincideUno(p[k], texto[t])) {
            ++t;
            ++k;
        } else if (k < static_cast<int>(p.size()) && p[k].tipo == Elemento::Cualquiera) {
            // Remembers the star and where its run begins, at first taking no characters.
            estrella = k++;
            marca = t;
        } else if (estrella >= 0) {
            // On a mismatch the last star takes one more character and matching resumes right
            // after it. For "ABAC" against "*AC", A matches but B is not C, so the star grows to
            // "A", then "AB", and the rest "AC" fits.
            k = estrella + 1;
            t = ++marca;
        } else {
            return false;
        }
    }
    while (k < static_cast<int>(p.size()) && p[k].tipo == Elemento::Cualquiera) ++k;
    // Elements left over here mean the text ended before the pattern was satisfied.
    return k == static_cast<int>(p.size());
}

// Rewrites the typed wildcards for LIKE and escapes the characters LIKE itself treats as special:
// "5%*" becomes "5\%%". A set such as "[bc]" becomes a plain "_", which lets more rows through;
// Filtrar then applies the real set to the rows fetched.
QString FragmentoLike(const QString& texto) {
    QString r;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\\' || c == u'%' || c == u'_') { r += u'\\'; r += c; }
        else if (c == u'*') r += u'%';
        else if (c == u'?' || c == u'#') r += u'_';
        else if (c == u'[' && texto.indexOf(u']', i + 1) > i) { r += u'_'; i = texto.indexOf(u']', i + 1); }
        else r += c;
    }
    return r;
}

// Counts the "?" placeholders outside quotes, so "a LIKE ? AND b = '?'" gives 1. A null comilla
// means no quote is open. A doubled quote closes and reopens the string, which leaves the count
// right.
int ContarParametros(const QString& sql) {
    int n = 0;
    QChar comilla;
    for (const QChar c : sql) {
        if (!comilla.isNull()) { if (c == comilla) comilla = QChar(); }
        else if (c == u'\'' || c == u'"') comilla = c;
        else if (c == u'?') ++n;
    }
    return n;
}

// A numeric cell is compared by value after RedondearPar on both sides, so two spellings of one
// number agree; any other cell is compared as text, ignoring case.
bool ReglaCoincide(const QString& celda, const QString& valor) {
    double a = 0, b = 0;
    if (controles::LeerNumeroRegional(celda, &a)) {
        // A value that is no number never equals a numeric cell.
        return controles::LeerNumeroRegional(valor, &b) && controles::RedondearPar(a) == controles::RedondearPar(b);
    }
    return celda.compare(valor, Qt::CaseInsensitive) == 0;
}

} // namespace busqueda

void LogicaBusqueda::AgregarColumnaFiltro(int columna) {
    // A lone -1 is a placeholder that Filtrar reads as the first column; the first column added
    // replaces it and later ones are appended.
    if (columnasFiltro.size() == 1 && columnasFiltro[0] == -1) columnasFiltro[0] = columna;
    else columnasFiltro.push_back(columna);
}

// Reads every remaining row and keeps the widest measured text of each column. An empty recordset
// returns false and leaves the earlier rows untouched, so a caller that must not show them has to
// clear them itself.
bool LogicaBusqueda::CargarRecordSet(plataforma::Recordset& rs, const std::function<int(const QString&)>& medir) {
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    columnasDatos = rs.FieldCount();
    anchosMedidos.assign(columnasDatos, 0);
    completa.clear();
    while (!rs.Eof()) {
        Fila f;
        f.fondos.assign(columnasDatos, kSinColor);
        for (int i = 0; i < columnasDatos; ++i) {
            const QVariant v = rs.Campo(i);
            const QString t = v.isNull() ? QString() : v.toString();
            f.celdas << t;
            if (!t.isEmpty()) anchosMedidos[i] = std::max(anchosMedidos[i], medir(t));
        }
        completa.push_back(std::move(f));
        rs.MoveNext();
    }
    // Until a filter runs, both lists hold the same rows at the same indexes; PintarFila relies on
    // this for rows with no origen.
    resultado = completa;
    return true;
}

void LogicaBusqueda::Limpiar() {
    // Each list keeps one empty row, as a cleared grid does.
    Fila vacia;
    // At least one cell is kept, even before a load has set the number of columns.
    vacia.celdas = QStringList(std::max(columnasDatos, 1), QString());
    vacia.fondos.assign(vacia.celdas.size(), kSinColor);
    completa.assign(1, vacia);
    resultado.assign(1, vacia);
}

void LogicaBusqueda::CargarArray(const QStringList& textos, int anchoLista) {
    // The column count must be set before Limpiar, which sizes its blank row by it.
    columnasDatos = 1;
    Limpiar();
    anchosMedidos.assign(1, std::max(anchoLista - 240, 0));  // AnchoColumna adds the 240 back
    // An empty list, or one whose first text is empty, leaves just the blank row from Limpiar.
    // Otherwise the texts are added after that row, so the first one has index 1.
    if (textos.isEmpty() || textos.first().isEmpty()) return;
    for (const QString& t : textos) {
        Fila f;
        f.celdas << t;
        f.fondos.assign(1, kSinColor);
        completa.push_back(f);
        resultado.push_back(f);
    }
}

// Rebuilds resultado from completa, ignoring case and stopping at limite matches. Before anything
// is loaded it changes nothing; a limit of zero or less gives an empty list.
void LogicaBusqueda::Filtrar(const QString& texto) {
    if (columnasDatos < 1) return;
    resultado.clear();
    if (limite <= 0) return;
    const QString patron = QStringLiteral("*") + texto.toUpper() + QStringLiteral("*");
    int encontradas = 0;
    for (int i = 0; i < static_cast<int>(completa.size()); ++i) {
        const Fila& f = completa[i];
        QString unido;
        // The filter columns are joined in their order with nothing between them, so a match may
        // span two cells: "10" and "Mesa" are searched as "10MESA", which "0m" finds. A missing
        // cell counts as empty.
        for (int c : columnasFiltro) unido += f.celdas.value(c < 0 ? 0 : c);
        if (!busqueda::CoincidePatron(unido.toUpper(), patron)) continue;
        Fila r = f;
        // The index in completa travels with the copy, so that painting a filtered row also
        // reaches its source.
        r.origen = i;
        resultado.push_back(std::move(r));
        if (++encontradas >= limite) break;
    }
}

// Paints the row in both lists. Filtrar copies rows from completa, so a colour set only in
// resultado would be lost at the next search.
void LogicaBusqueda::PintarFila(int fila, quint32 color) {
    if (fila < 0 || fila >= static_cast<int>(resultado.size())) return;
    Fila& r = resultado[fila];
    r.fondos.assign(r.celdas.size(), color);
    r.fondoFila = color;
    const int origen = r.origen >= 0 ? r.origen : fila;
    if (origen < static_cast<int>(completa.size())) {
        Fila& c = completa[origen];
        c.fondos.assign(c.celdas.size(), color);
        c.fondoFila = color;
    }
}

void LogicaBusqueda::AplicarResaltados() {
    // A first rule with no colour, or with a system colour, paints nothing.
    if (reglas.empty() || reglas.front().color == 0 || (reglas.front().color & 0x80000000u)) return;
    // Rules run in the order they were added and each match repaints the whole row, so the last
    // matching rule decides its colour.
    for (int f = 0; f < static_cast<int>(resultado.size()); ++f) {
        for (const Regla& r : reglas) {
            if (r.columna < 0 || r.columna >= columnasDatos) continue;
            if (busqueda::ReglaCoincide(resultado[f].celdas.value(r.columna), r.valor)) PintarFila(f, r.color);
        }
    }
}

QStringList LogicaBusqueda::Valor(int fila) const {
    QStringList v;
    if (fila < 0 || fila >= static_cast<int>(resultado.size())) return v;
    v = resultado[fila].celdas;
    v << QString();  // the grid's extra column always reads empty
    return v;
}

// Searches all loaded rows, not just the filtered ones, for an exact, case-sensitive cell. Columns
// count from 1 here, unlike in FilaEscrita, where they count from 0.
bool LogicaBusqueda::Pertenece(int columna, const QString& texto) const {
    for (const Fila& f : completa)
        if (columna >= 1 && columna - 1 < f.celdas.size() && f.celdas[columna - 1] == texto) return true;
    return false;
}

// Finds the listed row the typed text stands for, or -1 when that is unclear. A single listed row
// is taken without comparing; among several, the text must equal exactly one cell of the column,
// so "Ana" and "ANA" together give -1.
int LogicaBusqueda::FilaEscrita(int columna, const QString& texto) const {
    if (texto.isEmpty()) return -1;
    if (resultado.size() == 1) return 0;
    int hallada = -1;
    for (int f = 0; f < static_cast<int>(resultado.size()); ++f) {
        if (resultado[f].celdas.value(columna).compare(texto, Qt::CaseInsensitive) != 0) continue;
        if (hallada >= 0) return -1;
        hallada = f;
    }
    return hallada;
}

int LogicaBusqueda::AnchoColumna(int columna) const {
    // Read from the end, so the width set last for a column wins. Without one, the measured width
    // gets a margin of 240: 1500 gives 1740.
    for (auto it = anchos.rbegin(); it != anchos.rend(); ++it)
        if (it->first == columna) return it->second;
    return (columna < static_cast<int>(anchosMedidos.size()) ? anchosMedidos[columna] : 0) + 240;
}


TextSearch::TextSearch(QWidget* parent) : QWidget(parent) {
    TextBuscar = new QLineEdit(this);
    TextBuscar->setObjectName(QStringLiteral("TextBuscar"));
    TextBuscar->installEventFilter(this);
    QPalette pal = TextBuscar->palette();
    pal.setColor(QPalette::PlaceholderText, QColor(0x40, 0x40, 0x40));
    TextBuscar->setPalette(pal);
    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setCursor(Qt::PointingHandCursor);
    Imagen->installEventFilter(this);
    Tabla1 = new QTableWidget(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->horizontalHeader()->hide();
    Tabla1->verticalHeader()->hide();
    // No scroll bars are needed, because Desplegar makes the table as tall and wide as its
    // contents.
    Tabla1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabla1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabla1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla1->setShowGrid(false);
    Tabla1->setFrameShape(QFrame::NoFrame);
    Tabla1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Tabla1->installEventFilter(this);
    Tabla1->hide();
    connect(Tabla1, &QTableWidget::cellClicked, this, [this](int, int) { Elegir(); });
    // textChanged also fires when code changes the text, so setText searches and opens the list
    // just as typing does.
    connect(TextBuscar, &QLineEdit::textChanged, this, &TextSearch::CambioTexto);
    resize(200, TextBuscar->sizeHint().height());
}

int TextSearch::MedirTexto(const QString& t) const {
    return QFontMetrics(Tabla1->font()).horizontalAdvance(t) * controles::kTwipsPorPixel;
}

void TextSearch::setResaltarIgualQue(int columna, const QString& patron, quint32 color) {
    logica_.reglas.push_back({columna, patron, color});
}

void TextSearch::setCaption(const QString& c) {
    caption_ = c;
    TextBuscar->setPlaceholderText(c);
}

void TextSearch::setText(const QString& t) { TextBuscar->setText(t); }

QStringList TextSearch::valor(int fila) const {
    // With no row selected the current row is -1, and the answer is an empty list.
    return logica_.Valor(fila == -1 ? Tabla1->currentRow() : fila);
}

void TextSearch::setSelLength(double n) {
    TextBuscar->setSelection(TextBuscar->cursorPosition(), static_cast<int>(controles::RedondearPar(n)));
}

void TextSearch::CargarRecordSet(plataforma::Recordset& rs) {
    if (logica_.CargarRecordSet(rs, [this](const QString& t) { return MedirTexto(t); })) rs.Close();
}

void TextSearch::CargarArray(const QStringList& textos) {
    // A box sized before it was first shown has not been laid out yet.
    if (acomodar_) AcomodarComponentes();
    logica_.CargarArray(textos, controles::Twips(TextBuscar->width()));
}

void TextSearch::Limpiar() {
    logica_.Limpiar();
    // The rows listed belong to what was just dropped: the list must not stay painted over the window.
    if (Tabla1->isHidden()) return;
    Tabla1->setRowCount(0);
    Tabla1->hide();
    // The mask cuts the box down to its line: the area below neither paints nor takes clicks,
    // though the widget keeps its height.
    setMask(QRegion(0, 0, width(), TextBuscar->height()));
}

void TextSearch::PintarFila(int fila, quint32 color) {
    logica_.PintarFila(fila, color);
    MostrarResultados();
}

void TextSearch::resizeEvent(QResizeEvent*) {
    // Once the first search has cleared acomodar_, the resize Desplegar makes for the list no
    // longer rearranges the line and magnifier.
    if (acomodar_) AcomodarComponentes();
}

void TextSearch::AcomodarComponentes() {
    // While rows are on show, a new layout would shrink the box back to its line and cut the list
    // off.
    if (Tabla1->isVisible() && Tabla1->rowCount() > 0) return;
    // A line made taller for a finger keeps its height: the list starts under it, not over it.
    const int alto = std::max(TextBuscar->sizeHint().height(), TextBuscar->minimumHeight());
    const int anchoImagen = alto;
    TextBuscar->setGeometry(0, 0, std::abs(width() - anchoImagen), alto);
    Imagen->setPixmap(EstiloTactil::Lupa(anchoImagen));
    Imagen->setGeometry(width() - anchoImagen, 0, anchoImagen, alto);
    Tabla1->move(0, alto);
    Tabla1->resize(TextBuscar->width(), Tabla1->height());
    // This can bring resizeEvent back here; the height then already matches, so it ends after one
    // more pass.
    if (height() != alto) resize(width(), alto);
}

void TextSearch::FiltrarResultados(const QString& texto) {
    if (!consulta_.isEmpty()) {
        // The typed text reaches the statement only as a bound value.
        const int n = busqueda::ContarParametros(consulta_);
        QVariantList valores;
        // Each placeholder of the query gets the same fragment, so one text can be compared with
        // several columns.
        for (int i = 0; i < n; ++i) valores << busqueda::FragmentoLike(texto);
        try {
            plataforma::Recordset rs = ConexionBD().QueryLista(consulta_, valores);
            if (!logica_.CargarRecordSet(rs, [this](const QString& t) { return MedirTexto(t); })) {
                // Nothing found: rows of an earlier search must not stay on show.
                logica_.completa.clear();
                logica_.resultado.clear();
            }
            rs.Close();
        } catch (const plataforma::ErrorBD& e) {
            // After a failed query the lists are emptied, so the steps below run on no rows and
            // the list closes.
            logica_.completa.clear();
            logica_.resultado.clear();
            ModuleMsg::MsgCaja(LimiteErrores::TextoFalloBD(e, QStringLiteral("TextSearch"), QStringLiteral("FiltrarResultados")),
                               IconoMensaje::Advertencia);
        }
        logica_.AplicarResaltados();
    }
    // Filtering rebuilds resultado, so the rules run again after it; for rows loaded beforehand,
    // with no query, this is their only run.
    logica_.Filtrar(texto);
    logica_.AplicarResaltados();
}

void TextSearch::MostrarResultados() {
    const int columnas = logica_.columnasDatos + 1;
    Tabla1->clear();
    Tabla1->setColumnCount(columnas);
    Tabla1->setRowCount(static_cast<int>(logica_.resultado.size()));
    // Column 0 has no width and carries the row's index in completa, so data column n sits in
    // table column n + 1.
    Tabla1->setColumnWidth(0, 0);
    for (int c = 1; c < columnas; ++c) Tabla1->setColumnWidth(c, Px(logica_.AnchoColumna(c - 1)));
    for (int f = 0; f < Tabla1->rowCount(); ++f) {
        const auto& fila = logica_.resultado[f];
        auto* cero = new QTableWidgetItem(fila.origen >= 0 ? QString::number(fila.origen) : QString());
        Tabla1->setItem(f, 0, cero);
        for (int c = 1; c < columnas; ++c) {
            auto* item = new QTableWidgetItem(fila.celdas.value(c - 1));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            const quint32 fondo = c - 1 < static_cast<int>(fila.fondos.size()) ? fila.fondos[c - 1] : kSinColor;
            if (fondo != kSinColor) item->setBackground(ColorVB(fondo));
            Tabla1->setItem(f, c, item);
        }
    }
}

void TextSearch::CambioTexto(const QString& texto) {
    if (acomodar_) AcomodarComponentes();
    // The layout is settled once, before the list first opens, and then left alone.
    acomodar_ = false;
    if (!texto.isEmpty()) {
        FiltrarResultados(texto);
        MostrarResultados();
        Desplegar();
    } else {
        Tabla1->hide();
        setMask(QRegion(0, 0, width(), TextBuscar->height()));
    }
    // Sent last, so a handler already finds the new results in place.
    emit Change(texto);
}

// Opens the list for the current text, even an empty one: the pattern is then "**", which matches
// every row up to the limit.
void TextSearch::MostrarLista() {
    if (acomodar_) AcomodarComponentes();
    acomodar_ = false;
    FiltrarResultados(Text());
    MostrarResultados();
    Desplegar();
}

void TextSearch::Desplegar() {
    const int altoLinea = TextBuscar->height();
    int S = 0;
    // Skips the zero-width index column. A sum of 0 means no column has any width, and the list
    // stays hidden.
    for (int c = 1; c < Tabla1->columnCount(); ++c) S += Tabla1->columnWidth(c);
    const int filas = Tabla1->rowCount();
    if (filas >= 1) {
        const int altoFila = Tabla1->rowHeight(0);
        Tabla1->resize(Tabla1->width(), altoFila * filas);
        if (S == 0) {
            Tabla1->hide();
        } else {
            // Never narrower than line and magnifier: the magnifier stays in reach while the list shows.
            const int ancho = std::max(S, TextBuscar->width() + Imagen->width());
            // The box grows to hold line and list: 5 rows of 20 under a line of 30 make it 130
            // high. The first row's height stands for all of them.
            resize(ancho, altoLinea + altoFila * filas);
            Tabla1->resize(S, altoFila * filas);
            Tabla1->show();
            // The list hangs over neighbouring widgets, so the box must come to the front of its
            // siblings.
            raise();
        }
    } else {
        resize(width(), altoLinea);
        Tabla1->hide();
    }
    // Where the list is hidden, the box must not hide or block what lies under it.
    if (Tabla1->isHidden()) setMask(QRegion(0, 0, width(), altoLinea));
    else clearMask();
}

void TextSearch::Elegir() {
    const int fila = Tabla1->currentRow();
    if (fila < 0) return;
    // Goes out before the list is hidden, with the row's cells and the extra empty one at the end.
    emit SelectOption(logica_.Valor(fila));
    Tabla1->hide();
    setMask(QRegion(0, 0, width(), TextBuscar->height()));
}

bool TextSearch::eventFilter(QObject* o, QEvent* e) {
    // A finger on the magnifier arrives as a mouse press and release that Qt synthesises from the
    // touch; the press is taken so that the release comes back here, and the release searches.
    if (o == Imagen && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        if (e->type() == QEvent::MouseButtonRelease) emit ClickLupa();
        return true;
    }
    if (o == TextBuscar && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Right || k->key() == Qt::Key_Down) && Tabla1->isVisible() && Tabla1->rowCount() > 0) {
            Tabla1->setFocus();
            // Column 1 is the first one with data; the zero-width column 0 is skipped.
            Tabla1->setCurrentCell(0, 1);
            return true;
        }
        const QString texto = k->text();
        if (texto.isEmpty()) return false;
        const QChar c = texto.at(0);
        // Control characters other than Enter and backspace, such as the one Ctrl+C produces, go
        // on to the line so its own shortcuts work.
        if (c.unicode() < 32 && c != u'\r' && c != u'\b') return false;
        int codigo = c.toUpper().unicode();
        emit KeyPress(codigo);
        // The code is read again after the signal: 0 drops the key, while Enter and backspace
        // reach the line only if they were the key typed. Anything else is inserted here, so "a"
        // goes in as "A".
        if (codigo == 0) return true;
        if (codigo == u'\r' || codigo == u'\b') {
            if (codigo == c.unicode()) return false;
            return true;
        }
        TextBuscar->insert(QString(QChar(codigo)));
        return true;
    }
    if (o == TextBuscar && e->type() == QEvent::FocusIn) {
        // With the whole text selected, the next character typed replaces the old search.
        TextBuscar->selectAll();
    }
    if (o == TextBuscar && e->type() == QEvent::FocusOut && Tabla1->rowCount() == 0) {
        resize(width(), TextBuscar->height());
    }
    if (o == Tabla1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Left to the table, which moves its own selection.
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Elegir();
            return true;
        }
        if (!k->text().isEmpty() && TextBuscar->isVisible()) {
            // Typing in the list goes on in the text line.
            TextBuscar->setFocus();
            QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
            // Sent through this same filter, so the key gets the same upper case and KeyPress
            // signal as one typed in the line.
            QApplication::sendEvent(TextBuscar, &copia);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
