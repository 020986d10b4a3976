#include "CeldasHechas.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QScrollBar>
#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <iterator>

bool DelegadoCeldasHechas::Clave::operator==(const Clave& o) const {
    return tamano == o.tamano && dpr == o.dpr && alineacion == o.alineacion && estado == o.estado && rasgos == o.rasgos &&
           posicion == o.posicion && elision == o.elision && formato == o.formato && fondo == o.fondo && fondoCelda == o.fondoCelda &&
           estiloFondoCelda == o.estiloFondoCelda && std::equal(std::begin(colores), std::end(colores), std::begin(o.colores)) &&
           icono == o.icono && estilo == o.estilo && hoja == o.hoja && texto == o.texto && fuente == o.fuente;
}

size_t qHash(const DelegadoCeldasHechas::Clave& c, size_t semilla) {
    return qHashMulti(semilla, c.texto, c.tamano.width(), c.tamano.height(), c.estado, c.fondo, c.fondoCelda, c.colores[2]);
}

namespace {
// The painter moves the cell by whole pixels only: a fraction would place the glyphs otherwise.
bool MovidoEnEnteros(const QTransform& t) {
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}
} // namespace

void DelegadoCeldasHechas::paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    // What lies beneath the cell is the view's background: filled by Qt, or by the style sheet
    // (which gives the palette its colour).
    const auto* vista = qobject_cast<const QAbstractScrollArea*>(opcion.widget);
    const QWidget* fondoDe = vista ? vista->viewport() : nullptr;
    const QBrush fondo = fondoDe ? fondoDe->palette().brush(fondoDe->backgroundRole()) : QBrush();
    const bool lleno = fondoDe && (fondoDe->autoFillBackground() || fondoDe->testAttribute(Qt::WA_StyledBackground));
    const bool copiable = lleno && fondo.style() == Qt::SolidPattern && fondo.isOpaque() &&
                          !opcion.rect.isEmpty() && MovidoEnEnteros(p->worldTransform()) && o.backgroundBrush.style() <= Qt::SolidPattern;
    if (!copiable) {
        ++dibujadas_;
        QStyledItemDelegate::paint(p, opcion, indice);
        return;
    }
    // The cell drawn in the format of the surface it lands on.
    QImage::Format formato = QImage::Format_ARGB32_Premultiplied;
    if (const QPaintEngine* motor = p->paintEngine(); motor && motor->paintDevice() && motor->paintDevice()->devType() == QInternal::Image) {
        const QImage::Format f = static_cast<const QImage*>(motor->paintDevice())->format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied) formato = f;
    }
    const QStyle* estilo = opcion.widget->style();
    const QPalette::ColorGroup g = o.palette.currentColorGroup();
    Clave c;
    c.texto = o.text;
    c.fuente = o.font;
    c.tamano = opcion.rect.size();
    c.dpr = p->device()->devicePixelRatioF();
    c.alineacion = o.displayAlignment.toInt();
    c.estado = o.state.toInt();
    c.rasgos = o.features.toInt();
    c.posicion = static_cast<int>(o.viewItemPosition) | (o.showDecorationSelected ? 0x100 : 0) | (o.checkState << 9);
    c.elision = static_cast<int>(o.textElideMode);
    c.formato = static_cast<int>(formato);
    c.fondo = fondo.color().rgba();
    c.fondoCelda = o.backgroundBrush.color().rgba();
    c.estiloFondoCelda = static_cast<int>(o.backgroundBrush.style());
    const QPalette::ColorRole roles[5] = {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight, QPalette::HighlightedText,
                                          QPalette::Text};
    for (int i = 0; i < 5; ++i) c.colores[i] = o.palette.color(g, roles[i]).rgba();
    c.icono = o.icon.cacheKey();
    c.estilo = estilo;
    c.hoja = qHash(opcion.widget->styleSheet());
    const QImage* hecha = celdas_.object(c);
    if (!hecha) {
        QImage celda(opcion.rect.size() * c.dpr, formato);
        celda.setDevicePixelRatio(c.dpr);
        celda.fill(fondo.color());
        {
            QPainter q(&celda);
            QStyleOptionViewItem enCelda = opcion;
            enCelda.rect.moveTopLeft(QPoint());
            // The view draws the row's panel before handing the cell to its delegate.
            estilo->drawPrimitive(QStyle::PE_PanelItemViewRow, &enCelda, &q, opcion.widget);
            QStyledItemDelegate::paint(&q, enCelda, indice);
        }
        ++dibujadas_;
        auto* guardada = new QImage(std::move(celda));
        hecha = guardada;
        if (!celdas_.insert(c, guardada, static_cast<qsizetype>(guardada->sizeInBytes()))) {
            // Larger than the whole store: drawn this once.
            QStyledItemDelegate::paint(p, opcion, indice);
            return;
        }
    }
    p->drawImage(opcion.rect.topLeft(), *hecha);
}

GrillaQueCrece::GrillaQueCrece(QWidget* padre) : QTableView(padre) { viewport()->setAttribute(Qt::WA_StaticContents); }

void GrillaQueCrece::setModel(QAbstractItemModel* modelo) {
    for (const auto& c : conexiones_) disconnect(c);
    conexiones_.clear();
    desde_ = -1;
    otroCambio_ = true;
    QTableView::setModel(modelo);
    if (!modelo) return;
    // Told before the lines come, while the grid still shows what it showed: where its lines and
    // columns stand then is what the layout they cause must find unchanged.
    conexiones_.push_back(connect(modelo, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex& padre, int primera, int) {
        if (padre.isValid() || primera != model()->rowCount(padre)) {
            otroCambio_ = true;
        } else if (desde_ < 0 && !otroCambio_) {
            desde_ = primera;
            antes_ = Actual();
        }
    }));
    const auto otro = [this] { otroCambio_ = true; };
    for (auto senal : {&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::columnsAboutToBeInserted,
                       &QAbstractItemModel::columnsAboutToBeRemoved})
        conexiones_.push_back(connect(modelo, senal, this, otro));
    conexiones_.push_back(connect(modelo, &QAbstractItemModel::rowsAboutToBeMoved, this, otro));
    conexiones_.push_back(connect(modelo, &QAbstractItemModel::columnsAboutToBeMoved, this, otro));
    conexiones_.push_back(connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, otro));
    conexiones_.push_back(connect(modelo, &QAbstractItemModel::layoutAboutToBeChanged, this, otro));
}

GrillaQueCrece::Disposicion GrillaQueCrece::Actual() const {
    Disposicion d;
    d.largo = verticalHeader()->length();
    d.desplH = horizontalOffset();
    d.desplV = verticalOffset();
    const QHeaderView* h = horizontalHeader();
    d.columnas.reserve(static_cast<size_t>(h->count()));
    for (int c = 0; c < h->count(); ++c) d.columnas.emplace_back(h->sectionPosition(c), h->isSectionHidden(c) ? 0 : h->sectionSize(c));
    return d;
}

void GrillaQueCrece::doItemsLayout() {
    const int desde = desde_;
    const bool otro = otroCambio_;
    desde_ = -1;
    otroCambio_ = false;
    QWidget* v = viewport();
    bool soloAnadidas = !otro && desde >= 0 && isVisible() && v->updatesEnabled();
    if (soloAnadidas) {
        const Disposicion ahora = Actual();
        // Nothing scrolled nor moved a column, and the lines above the first one added end where
        // the grid's lines ended.
        soloAnadidas = ahora.desplH == antes_.desplH && ahora.desplV == antes_.desplV && ahora.columnas == antes_.columnas &&
                       verticalHeader()->sectionPosition(desde) == antes_.largo;
    }
    if (!soloAnadidas) {
        QTableView::doItemsLayout();
        return;
    }
    // The layout without its repaint of the whole viewport: the flag is the one updatesEnabled()
    // reads (setUpdatesEnabled(true) would repaint the whole viewport again).
    const int barraH = horizontalScrollBar()->value(), barraV = verticalScrollBar()->value();
    v->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTableView::doItemsLayout();
    v->setAttribute(Qt::WA_UpdatesDisabled, false);
    ++soloAnadidas_;
    const int y = rowViewportPosition(desde);
    // A scroll inside the layout was not drawn: the whole grid then.
    if (y < 0 || barraH != horizontalScrollBar()->value() || barraV != verticalScrollBar()->value()) v->update();
    else if (y < v->height()) v->update(QRect(0, y, v->width(), v->height() - y));
}
