/*
 * Turns a recordset into rows of a QTableWidget, formats and searches such grids, and lays an edit
 * control over a cell. Loading passes each number through TextoNumero, stores the field's name in
 * the header item under Qt::UserRole, and finishes with the grid's common look. NombreColumna
 * reads that role back and IndiceColumna searches through it, so a caption can change without
 * breaking lookups by field name. The cell editors share the grid's current cell:
 * UbicarControlCelda sets it, and the text or combo editor then reads it. Nothing is kept between
 * calls except in the widgets themselves.
 */
#include "modTabla.h"
#include "RotulosColumnas.h"
#include "ModuleMsg.h"
#include "ModuleRecordSet.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>
#include <exception>

namespace modTabla {

namespace {

// The stored type decides, not the content: a string "12" counts as text, so it is aligned left
// and skips the number format.
bool EsNumero(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// Plain text of a number with the decimal comma, as the station shows numbers.
QString TextoPlano(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

// A pattern of "#", "0", "," and ".": decimals after ".", thousands grouped when "," appears.
// Shown with Colombian marks: "." groups, "," separates decimals.
QString SegunPatron(double v, const QString& patron) {
    // With "#,##0.00" the dot is at 5 of 8 characters, giving 8 - 5 - 1 = 2 decimals, and the
    // comma before it turns grouping on. 1234567.891 then becomes "1.234.567,89". "#" and "0"
    // count alike, so "#.##" also shows 1.5 as "1,50".
    const qsizetype punto = patron.indexOf(u'.');
    const int decimales = punto < 0 ? 0 : static_cast<int>(patron.size() - punto - 1);
    const bool agrupar = patron.left(punto < 0 ? patron.size() : punto).contains(u',');
    // The sign is left out until the end, or grouping would count it as a digit: "-123" would come
    // out as "-.123".
    QString t = QString::number(std::fabs(v), 'f', decimales);
    QString entera = t.section(u'.', 0, 0);
    const QString fraccion = decimales > 0 ? t.section(u'.', 1, 1) : QString();
    // Marks go in from right to left, so each insertion leaves the positions still to come
    // unmoved: "1234567" gets one at 4, then at 1.
    if (agrupar)
        for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, u'.');
    // The rounded text decides whether a minus is shown: -0.004 with two decimals rounds to zero
    // and reads "0,00", not "-0,00".
    QString r = (v < 0 && t.toDouble() != 0 ? QStringLiteral("-") : QString()) + entera;
    if (decimales > 0) r += u',' + fraccion;
    return r;
}

int AnchoTexto(const QFontMetrics& m, const QString& t) { return m.horizontalAdvance(t); }

// A cell never filled has no item, as after loading a null. One is made here on demand, and the
// grid owns it.
QTableWidgetItem* Celda(QTableWidget* g, int fila, int columna) {
    QTableWidgetItem* it = g->item(fila, columna);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(fila, columna, it);
    }
    return it;
}

// Breaks vanish without leaving a space, so a header split as "Valor", "Total" matches
// "ValorTotal".
QString SinSaltos(QString t) {
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

} // namespace

// `enteros` wins over any `formato`: 2.5 gives "2" and 3.5 gives "4".
QString TextoNumero(double valor, bool enteros, const QString& formato) {
    if (enteros) return QString::number(static_cast<long long>(std::nearbyint(valor)));  // halves to even
    if (formato.isEmpty()) return TextoPlano(valor);
    if (formato.compare(QStringLiteral("Scientific"), Qt::CaseInsensitive) == 0) {
        const QString plano = TextoPlano(valor);
        // Sign and comma count towards the six characters: "1234,5" stays plain, while 1234567
        // becomes "1,23E+06".
        if (plano.size() <= 6) return plano;
        return QString::number(valor, 'E', 2).replace(u'.', u',');
    }
    return SegunPatron(valor, formato);
}

void CargarTablaRecordset(plataforma::Recordset& rs, QTableWidget* grilla, bool enteros, const QString& formato,
                          const std::array<FuenteColumna, 4>& fuentes) {
    grilla->setUpdatesEnabled(false);
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->clear();
    // clear() drops items and headers but keeps the grid's dimensions, so the old rows must go
    // separately.
    grilla->setRowCount(0);
    const int columnas = rs.FieldCount();
    grilla->setColumnCount(columnas);
    const QFontMetrics medida(grilla->font());
    std::vector<int> anchos(static_cast<size_t>(columnas));
    for (int i = 0; i < columnas; ++i) {
        // The header shows the caption and keeps the field's name, by which columns are found.
        auto* cabecera = new QTableWidgetItem(RotulosColumnas::Rotulo(rs.FieldName(i)));
        cabecera->setData(Qt::UserRole, rs.FieldName(i));
        grilla->setHorizontalHeaderItem(i, cabecera);
        // Each width starts at its caption's and only grows with the cells, so a column without
        // data still fits its header.
        anchos[static_cast<size_t>(i)] = AnchoTexto(medida, cabecera->text());
    }

    if (!ModuleRecordSet::RecordSetVacio(rs)) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int fila = grilla->rowCount();
            grilla->insertRow(fila);
            for (int k = 0; k < columnas; ++k) {
                const QVariant v = rs.Campo(k);
                if (v.isNull()) continue;  // an empty cell that does not widen its column
                auto* celda = new QTableWidgetItem;
                // The first entry for the column wins; a negative `columna` marks an entry that
                // applies to none.
                for (const auto& f : fuentes)
                    if (f.columna >= 0 && f.columna == k) { celda->setFont(f.fuente); break; }
                QString texto;
                if (EsNumero(v)) {
                    texto = TextoNumero(v.toDouble(), enteros, formato);
                    celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                } else {
                    texto = v.toString();
                    celda->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                }
                celda->setText(texto);
                grilla->setItem(fila, k, celda);
                // A font from `fuentes` may be wider than the grid's, so the text is measured in
                // the cell's own.
                const QFontMetrics m(celda->font());
                anchos[static_cast<size_t>(k)] = std::max(anchos[static_cast<size_t>(k)], AnchoTexto(m, texto));
            }
        }
    }
    for (int k = 0; k < columnas; ++k) grilla->setColumnWidth(k, anchos[static_cast<size_t>(k)] + kMargenColumna);
    grilla->setUpdatesEnabled(true);
    ModuleRecordSet::CerrarRecordSet(rs);
    FormatoTabla(grilla, 8);
}

// A grid without rows is left untouched, so a load that brought no records keeps its previous
// look.
void FormatoTabla(QTableWidget* grilla, double puntos) {
    if (grilla->rowCount() < 1) return;
    QHeaderView* cab = grilla->horizontalHeader();
    cab->setSectionResizeMode(QHeaderView::Interactive);
    grilla->verticalHeader()->hide();
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(190, 190, 190); }"
                                         "QHeaderView::section { background-color: white; font-weight: bold; }"));
    cab->setFixedHeight(kAltoEncabezado);
    cab->setDefaultAlignment(Qt::AlignCenter);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(puntos);
    grilla->setFont(fuente);
    QFont negrita = fuente;
    negrita.setBold(true);
    cab->setFont(negrita);
    grilla->setWordWrap(true);
    grilla->viewport()->update();
}

// Also removes line breaks from the caller's string, though not its spaces or case. Field names
// are tried across all columns before captions: if column 0 shows "Total" over field SUMA and
// column 1 is field TOTAL, "total" gives 1. Among equals the leftmost wins; -1 means no match.
int IndiceColumna(QString& nombre, const QTableWidget* grilla) {
    nombre = SinSaltos(nombre);
    const QString buscado = nombre.trimmed().toUpper();
    for (int i = 0; i < grilla->columnCount(); ++i)
        if (SinSaltos(NombreColumna(i, grilla)).trimmed().toUpper() == buscado) return i;
    // A column whose header shows a caption is found by what it shows, too.
    for (int i = 0; i < grilla->columnCount(); ++i) {
        const QTableWidgetItem* it = grilla->horizontalHeaderItem(i);
        if (it && SinSaltos(it->text()).trimmed().toUpper() == buscado) return i;
    }
    return -1;
}

int IndiceColumna(const QString& nombre, const QTableWidget* grilla) {
    // The named copy selects the overload that modifies its argument; passing `nombre` itself
    // would call this function again without end.
    QString copia = nombre;
    return IndiceColumna(copia, grilla);
}

QString NombreColumna(int indice, const QTableWidget* grilla) {
    const QTableWidgetItem* it = grilla->horizontalHeaderItem(indice);
    if (!it) return {};
    // A loaded field keeps its name under the caption it shows.
    const QVariant nombre = it->data(Qt::UserRole);
    return nombre.isValid() ? nombre.toString() : it->text();
}

void ColorearFila(QTableWidget* grilla, const QColor& color, int fila) {
    // On an empty grid this still gives -1, which the next check turns away.
    if (fila == -1) fila = grilla->rowCount() - 1;
    if (fila < 0 || fila >= grilla->rowCount()) return;
    for (int c = 0; c < grilla->columnCount(); ++c) Celda(grilla, fila, c)->setBackground(color);
    // The coloured row becomes the current one, so EliminarFilaActual or a cell editor called next
    // acts on it.
    grilla->setCurrentCell(fila, grilla->columnCount() - 1);
}

void EliminarFilaActual(QTableWidget* grilla) {
    const int fila = grilla->currentRow();
    if (fila < 0) return;
    grilla->removeRow(fila);
}

// The columns stay but lose their headers, so IndiceColumna finds no field by name until the grid
// is loaded again.
void LimpiarTabla(QTableWidget* grilla) {
    grilla->clear();
    grilla->setRowCount(0);
}

void LimpiarTablasFormulario(QWidget* formulario) {
    for (QTableWidget* g : formulario->findChildren<QTableWidget*>()) {
        if (g->inherits("FlexGridReport")) continue;  // the report grid keeps its own rows
        LimpiarTabla(g);
    }
}

void AjustarAnchoColumnas(QTableWidget* grilla) {
    try {
        const QFontMetrics m(grilla->font());
        for (int c = 0; c < grilla->columnCount(); ++c) {
            int ancho = AnchoTexto(m, NombreColumna(c, grilla));
            for (int f = 0; f < grilla->rowCount(); ++f) ancho = std::max(ancho, AnchoTexto(m, Texto(grilla, f, c)));
            grilla->setColumnWidth(c, ancho + kMargenColumna);
        }
    } catch (...) {
        // The action's boundary tells what failed, in the user's words; the grid is left usable.
        grilla->setUpdatesEnabled(true);
        throw;
    }
}

// -1 stands for the current row or column: with row 5 current, (-1, 3) means cell (5, 3). Without
// a current row nothing happens, even when both positions are given.
void UbicarControlCelda(QTableWidget* grilla, QWidget* control, int fila, int columna) {
    if (!control || grilla->currentRow() < 0) return;
    const int f = fila == -1 ? grilla->currentRow() : fila;
    const int c = columna == -1 ? grilla->currentColumn() : columna;
    if (f < 0 || f >= grilla->rowCount() || c < 0 || c >= grilla->columnCount()) return;
    // Changing the current cell may scroll the grid, so its rectangle is taken only afterwards.
    grilla->setCurrentCell(f, c);
    const QRect celda = grilla->visualRect(grilla->model()->index(f, c));
    QWidget* padre = control->parentWidget();
    // The rectangle is in viewport coordinates, while move() expects the parent's, or the screen's
    // for a control without one; global coordinates bridge the two.
    const QPoint arriba = padre ? padre->mapFromGlobal(grilla->viewport()->mapToGlobal(celda.topLeft()))
                                : grilla->viewport()->mapToGlobal(celda.topLeft());
    control->move(arriba);
    control->resize(celda.width(), control->height());
    control->show();
    control->raise();
    control->setFocus();
}

void EditarCeldaTexto(QTableWidget* grilla, QLineEdit* texto, int fila, int columna) {
    UbicarControlCelda(grilla, texto, fila, columna);
    if (grilla->currentRow() < 0) return;
    const QRect celda = grilla->visualRect(grilla->currentIndex());
    texto->resize(texto->width(), celda.height());
    texto->show();
    // Read from the current cell, not from the arguments, which may still be -1.
    texto->setText(Texto(grilla, grilla->currentRow(), grilla->currentColumn()));
    texto->selectAll();
}

void EditarCeldaCombo(QTableWidget* grilla, QComboBox* combo, int fila, int columna) {
    UbicarControlCelda(grilla, combo, fila, columna);
    combo->show();
    const QString t = grilla->currentRow() < 0 ? QString() : Texto(grilla, grilla->currentRow(), grilla->currentColumn());
    if (combo->isEditable()) {
        combo->setEditText(t);
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    } else {
        // A text not in the list gives -1, which leaves the combo with nothing selected; an
        // editable combo shows it anyway.
        combo->setCurrentIndex(combo->findText(t));
    }
}

// A cell without an item reads as empty, the same as one holding empty text.
QString Texto(const QTableWidget* grilla, int fila, int columna) {
    const QTableWidgetItem* it = grilla->item(fila, columna);
    return it ? it->text() : QString();
}

// Creates the item if needed but adds no rows or columns: the position must already exist in the
// grid.
void PonerTexto(QTableWidget* grilla, int fila, int columna, const QString& texto) {
    Celda(grilla, fila, columna)->setText(texto);
}

} // namespace modTabla
