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
#include <QImage>
#include <QStyledItemDelegate>

class DelegadoCeldasHechas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    // How many cells were drawn (not copied): what the images save, and that a change draws anew.
    int CeldasDibujadas() const { return dibujadas_; }

    struct Clave {
        QString texto, fuente;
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
