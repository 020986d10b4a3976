// The cells of a grid drawn once into images and copied on every paint after that.
//
// A line added to the account grid makes Qt lay the grid out again and repaint all of it, and the
// style lays out and shapes the text of every visible cell anew each time: most of a product tap
// went into redrawing the lines already shown. Each cell is drawn once, over the grid's own
// background and row panel, into an opaque image keyed by everything the drawing is made from
// (text, font, alignment, state, size, colours, style); a repaint copies the images of the cells
// that did not change and draws only the new ones. A cell whose drawing the image could not match
// pixel for pixel (a background that is no plain colour, a painter scaled or moved by a fraction)
// is drawn directly, as Qt draws it.
#pragma once
#include <QCache>
#include <QFont>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>

#include <utility>
#include <vector>

class DelegadoCeldasHechas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    // How many cells were drawn (not copied): what the images save, and that a change draws anew.
    int CeldasDibujadas() const { return dibujadas_; }

    struct Clave {
        QString texto;
        // The font itself, compared as Qt compares fonts: its key() is its whole description
        // written out as text, and writing it for every cell of every repaint cost more than
        // copying the cell.
        QFont fuente;
        QSize tamano;
        qreal dpr = 0;
        int alineacion = 0, estado = 0, rasgos = 0, posicion = 0, elision = 0, formato = 0;
        QRgb fondo = 0, fondoCelda = 0;
        int estiloFondoCelda = 0;
        // Base, AlternateBase, Highlight, HighlightedText, Text of the group the cell is drawn in.
        QRgb colores[5] = {};
        qint64 icono = 0;
        const void* estilo = nullptr;
        size_t hoja = 0;
        bool operator==(const Clave& o) const;
    };

private:
    // Up to about 8 MB of cells, the least recently drawn going first.
    mutable QCache<Clave, QImage> celdas_{8 << 20};
    mutable int dibujadas_ = 0;
};

size_t qHash(const DelegadoCeldasHechas::Clave& c, size_t semilla = 0);

// A grid whose lines are added at its end, as an account's are. Qt lays a grid out again after a
// line is added, and that layout repaints every line shown, though the lines above the new one
// neither moved nor changed: each tap repainted the whole account. When all the model did since
// the last layout was to add lines at the end, and the columns, the rows above and the scrolling
// are where they were, the layout repaints the grid only from the first line added down. The rest
// repaints as Qt has it: a line changed, a column resized or moved, a row's height changed or a
// scroll repaint what they change, and any other change of the model (lines removed or moved, a
// reset) lays the grid out and repaints all of it. The viewport keeps what it showed as the grid
// grows (static contents): only what a taller grid uncovers is painted. Its delegate, word wrap,
// root and spans are set before it shows lines (changing them needs the whole layout's repaint).
class GrillaQueCrece : public QTableView {
public:
    explicit GrillaQueCrece(QWidget* padre = nullptr);
    void setModel(QAbstractItemModel* modelo) override;
    void doItemsLayout() override;
    // How many layouts repainted only the lines added: what the tests watch.
    int SoloAnadidas() const { return soloAnadidas_; }

private:
    // Where the lines and columns stood when the first line was added.
    struct Disposicion {
        int largo = -1, desplH = 0, desplV = 0;
        std::vector<std::pair<int, int>> columnas;  // each column's place and width (0 hidden)
    };
    Disposicion Actual() const;

    Disposicion antes_;
    int desde_ = -1;           // the first line added at the end since the last layout; -1 none
    bool otroCambio_ = false;  // any other change of the model's lines or columns since then
    int soloAnadidas_ = 0;
    std::vector<QMetaObject::Connection> conexiones_;
};
