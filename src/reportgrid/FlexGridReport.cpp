// Twips become pixels at 15 per pixel (96 dpi). The visible grid is a view over the
// proxy; every write goes to the source row the proxy maps to.
#include "FlexGridReport.h"
#include "base/EstiloTactil.h"
#include "AvanceRejilla.h"
#include "TextoRejilla.h"

#include "base/ModuleMsg.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/RotulosColumnas.h"
#include "base/CodigosTecla.h"
#include "platform/Escritorio.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {
constexpr int kTwipsPorPixel = 15;
// Column widths come from the header and this many first rows: measuring every cell's text
// was most of a long load.
constexpr int kFilasMuestraAncho = 100;
// Integer division drops the remainder, so 375 twips give 25 pixels and anything under 15 gives 0.
int Px(int twips) { return twips / kTwipsPorPixel; }

// Decides whether a row or column argument is a position or a name. Numeric types convert
// directly; any other type is read as regional number text, so the string "2" counts as the number
// 2. False means that the caller should treat the value as a caption or as an error.
bool EsNumeroVariant(const QVariant& v, double* d) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
        *d = v.toDouble();
        return true;
    default:
        return TextoRejilla::LeerNumeroRegional(v.toString(), d);
    }
}
} // namespace

// The in-cell text box: its key filter, then Enter, then the host's event.
class EditorPivote : public QLineEdit {
public:
    EditorPivote(FlexGridReport* grid, QWidget* padre) : QLineEdit(padre), grid_(grid) {}
    // Set through TipoTextPivote. With 1 the box takes digits, comma, minus, Backspace and Enter;
    // other values apply no filter.
    int tipo = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        int tecla = enter ? teclas::Enter : (e->text().isEmpty() ? 0 : e->text().at(0).unicode());
        if (tecla == 0) return QLineEdit::keyPressEvent(e);  // arrows and other editing keys
        if (tipo == 1 && !enter && tecla != teclas::Retroceso && !(tecla >= '0' && tecla <= '9') && tecla != ',' && tecla != '-') return;
        // The key code goes by reference, so a handler further on can set it to 0 to swallow the
        // key. Changing it to another non-zero code has no effect on what is typed, because the
        // original event is what reaches QLineEdit.
        grid_->teclaPivote(tecla);
        if (!enter && tecla != 0) QLineEdit::keyPressEvent(e);
    }

private:
    FlexGridReport* grid_;
};

// Presents the grid to the Excel export in grid coordinates: row 0 is the heading and row 1 the
// first visible record. Rows go through fuenteDeFila, so a filter or sort shows in what is
// exported. Widths are in twips, with -1 where none is set.
class FlexGridReport::RejillaVisible : public ModuleExcel::RejillaLibro {
public:
    explicit RejillaVisible(const FlexGridReport* g) : g_(g) {}
    int Rows() const override { return g_->rows(); }
    int Cols() const override { return g_->modelo_->columnCount(); }
    QString TextMatrix(int fila, int col) const override {
        if (fila == 0) return g_->modelo_->encabezado(col);
        return g_->modelo_->texto(g_->fuenteDeFila(fila), col);
    }
    QVariant Valor(int fila, int col) const override {
        if (fila == 0) return g_->modelo_->encabezado(col);
        return g_->modelo_->valor(g_->fuenteDeFila(fila), col);
    }
    int ColWidth(int col) const override {
        return col >= 0 && col < static_cast<int>(g_->anchos_.size()) ? g_->anchos_[static_cast<size_t>(col)] : -1;
    }

private:
    const FlexGridReport* g_;
};

// The visible grid. Its first columns may be frozen: a second view over the same proxy
// and selection is laid over the grid's left edge and shows only those columns, so they
// stay in place while the grid scrolls sideways. The second view follows the grid's
// vertical scroll, row heights, hidden rows, merges and column widths.
class FlexGridReport::VistaConsulta : public QTableView {
public:
    explicit VistaConsulta(QWidget* padre) : QTableView(padre), fija_(new QTableView(this)) {
        fija_->setObjectName(QStringLiteral("TablaFija"));
        fija_->setFocusPolicy(Qt::NoFocus);
        fija_->setFrameShape(QFrame::NoFrame);
        fija_->verticalHeader()->hide();
        fija_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fija_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fija_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        fija_->setAutoScroll(false);
        fija_->horizontalHeader()->setSectionsClickable(true);
        fija_->hide();
        // Keeps the frozen view above the viewport; otherwise the scrolling cells would be painted
        // over it.
        viewport()->stackUnder(fija_);
        // Per pixel, so a column can be shown just right of the frozen ones.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Both views need the same vertical mode, because scroll bar values are copied from one to
        // the other and mean rows or pixels depending on it.
        fija_->setVerticalScrollMode(verticalScrollMode());

        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
            if (!sincronizando_) sincronizarColumnas();
        });
        // A frozen column widened by the user on the frozen header widens the grid's too.
        connect(fija_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int ancho) {
            if (!sincronizando_ && c < congeladas() && ancho > 0) setColumnWidth(c, ancho);
        });
        connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int f, int, int alto) {
            if (alto > 0) fija_->setRowHeight(f, alto);  // hidden rows are mirrored by ocultarFila
        });
        // The grid's scroll position rules; the frozen view only forwards the wheel.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int v) { seguirDesplazamiento(v); });
        // A value set while the frozen view's range was still too short has been clamped, so the
        // grid's position is applied again whenever that range changes.
        connect(fija_->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
                [this] { seguirDesplazamiento(verticalScrollBar()->value()); });
        connect(fija_->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int v) {
            // The flag separates a wheel movement over the frozen columns from the echo of
            // seguirDesplazamiento, which also changes this scroll bar.
            if (!sincronizando_ && !fija_->isHidden()) verticalScrollBar()->setValue(v);
        });
    }

    QTableView* fija() const { return fija_; }

    void setModel(QAbstractItemModel* modelo) override {
        QTableView::setModel(modelo);
        // The frozen view takes the model only once columns are frozen: every row added would
        // otherwise cost a second view's work for nothing.
        if (fija_->model()) {
            fija_->setModel(modelo);
            // QTableView makes a new selection model when it is given a model, so the grid's own
            // must be shared again or the two views would select rows separately.
            fija_->setSelectionModel(selectionModel());
        }
        // A reload may bring new columns; they start hidden in the frozen view.
        connect(modelo, &QAbstractItemModel::modelReset, this, &VistaConsulta::sincronizarColumnas);
        connect(modelo, &QAbstractItemModel::columnsInserted, this, &VistaConsulta::sincronizarColumnas);
        connect(modelo, &QAbstractItemModel::columnsRemoved, this, &VistaConsulta::sincronizarColumnas);
    }

    // Freezes grid columns 0..n-1; 0 frees them. True when the frozen view has just taken the
    // model, so the rows' heights, hidden rows and merges must be given to it.
    bool congelar(int n) {
        // The count is kept as asked, even if the model has fewer columns now; congeladas() limits
        // it each time it is read.
        n_ = std::max(0, n);
        // True only when the frozen view does not yet hold the grid's model. The first congelar(2)
        // gives true; a later congelar(3) gives false, because rows are already mirrored and only
        // columns change.
        const bool nueva = n_ > 0 && model() && fija_->model() != model();
        if (nueva) {
            fija_->setModel(model());
            fija_->setSelectionModel(selectionModel());
            fija_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
            fija_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
            // The resize signal carries only later changes, so heights and hidden rows set before
            // freezing are copied here. Rows at the default height are skipped to spare a call for
            // each of them.
            for (int f = 0; f < model()->rowCount(); ++f) {
                if (isRowHidden(f)) fija_->setRowHidden(f, true);
                else if (rowHeight(f) != verticalHeader()->defaultSectionSize()) fija_->setRowHeight(f, rowHeight(f));
            }
        }
        sincronizarColumnas();
        return nueva;
    }
    // At least one column is left to scroll.
    int congeladas() const { return model() ? std::max(0, std::min(n_, model()->columnCount() - 1)) : 0; }
    // A cell counts as frozen only while the frozen view is showing, so an editor is never placed
    // over a hidden view.
    bool esCongelada(int col) const { return !fija_->isHidden() && col >= 0 && col < congeladas(); }

    // Widths and hidden columns of the grid, copied to the frozen view.
    void sincronizarColumnas() {
        if (!model()) return;
        // Setting widths below fires the frozen header's sectionResized, which would write the
        // same widths back to the grid without this flag.
        sincronizando_ = true;
        for (int c = 0; c < model()->columnCount(); ++c) {
            // Columns past the frozen ones are hidden here, not removed, because both views share
            // one model. With 2 frozen out of 5, columns 2, 3 and 4 are hidden in the second view.
            const bool oculta = c >= congeladas() || isColumnHidden(c) || columnWidth(c) == 0;
            fija_->setColumnHidden(c, oculta);
            if (!oculta) fija_->setColumnWidth(c, columnWidth(c));
        }
        sincronizando_ = false;
        ajustarFija();
    }

    // Hiding has to be done on both views explicitly: the resize handler ignores height 0, so a
    // row hidden only in the grid would shift the frozen cells against their rows.
    void ocultarFila(int fila, bool oculta) {
        setRowHidden(fila, oculta);
        fija_->setRowHidden(fila, oculta);
    }
    void combinar(int fila, int col, int columnas) {
        setSpan(fila, col, 1, columnas);
        fija_->setSpan(fila, col, 1, columnas);
    }
    void quitarCombinaciones() {
        clearSpans();
        fija_->clearSpans();
    }
    void alturaMinimaFilas(int px) {
        // The default height may rise but not fall: with a default of 30 pixels, a minimum of 20
        // leaves 30 and a minimum of 40 makes it 40.
        const int alto = std::max(verticalHeader()->defaultSectionSize(), px);
        for (QTableView* v : {static_cast<QTableView*>(this), fija_}) {
            v->verticalHeader()->setMinimumSectionSize(px);
            v->verticalHeader()->setDefaultSectionSize(alto);
        }
    }
    // Word wrap, selection and header look of the house style, for the frozen view too.
    void copiarAspecto() {
        fija_->setWordWrap(wordWrap());
        fija_->setSelectionBehavior(selectionBehavior());
        fija_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        fija_->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
        ajustarFija();
    }

    // A frozen column is always in sight; any other is brought out from under them.
    void scrollTo(const QModelIndex& i, ScrollHint pista) override {
        // The base class may scroll sideways to reach a frozen column that is already in sight, so
        // the old position is kept to be put back.
        const int antes = horizontalScrollBar()->value();
        QTableView::scrollTo(i, pista);
        if (fija_->isHidden() || !i.isValid()) return;
        if (i.column() < congeladas()) {
            horizontalScrollBar()->setValue(antes);
            return;
        }
        const int izquierda = visualRect(i).left();
        // QTableView does not know that its left edge is covered. With 150 pixels frozen and the
        // cell starting at 100, the bar moves by -50 and the cell ends at 150, just clear of the
        // frozen view.
        if (izquierda < fija_->width()) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + izquierda - fija_->width());
    }

protected:
    void updateGeometries() override {
        QTableView::updateGeometries();
        // The base class has just placed headers and viewport, and the overlay is positioned from
        // them, so it is adjusted afterwards.
        ajustarFija();
    }

    // With a style sheet on the grid its font and colours no longer reach children by
    // themselves.
    void changeEvent(QEvent* e) override {
        QTableView::changeEvent(e);
        if (e->type() == QEvent::FontChange) fija_->setFont(font());
        if (e->type() == QEvent::PaletteChange) fija_->setPalette(palette());
    }

private:
    int anchoCongeladas() const {
        int ancho = 0;
        for (int c = 0; c < congeladas(); ++c)
            if (!isColumnHidden(c)) ancho += columnWidth(c);
        return ancho;
    }

    // Over the grid's header and viewport, as wide as the frozen columns.
    void ajustarFija() {
        // Limited to the viewport, so that wide frozen columns do not spill over the scroll bar. A
        // width of 0, from no frozen columns or only hidden ones, takes the overlay away.
        const int ancho = std::min(anchoCongeladas(), viewport()->width());
        if (ancho <= 0) {
            fija_->hide();
            return;
        }
        const bool conEncabezado = !horizontalHeader()->isHidden();
        const int altoEncabezado = conEncabezado ? horizontalHeader()->height() : 0;
        fija_->horizontalHeader()->setVisible(conEncabezado);
        fija_->horizontalHeader()->setFixedHeight(altoEncabezado);
        // The overlay starts at the top of the grid's header, above the viewport, so its own
        // header of equal height lines up and both first rows share one line.
        fija_->setGeometry(viewport()->x(), viewport()->y() - altoEncabezado, ancho, viewport()->height() + altoEncabezado);
        fija_->show();
        // Geometry changes may have altered the frozen view's scroll range, so its position is
        // taken from the grid once more.
        seguirDesplazamiento(verticalScrollBar()->value());
    }

    void seguirDesplazamiento(int valor) {
        sincronizando_ = true;
        fija_->verticalScrollBar()->setValue(valor);
        sincronizando_ = false;
    }

    QTableView* fija_;
    // Columns asked for in congelar, counting from 0 and including the hidden row number column.
    int n_ = 0;
    bool sincronizando_ = false;
};

// Builds the chain from model to proxy to view, then the header with the search box, the status
// bar and the two in-cell editors. Children come before the signals, and the first layout comes
// last because it touches nearly all of them.
FlexGridReport::FlexGridReport(QWidget* parent) : QWidget(parent) {
    modelo_ = new ModeloReporte(this);
    proxy_ = new ProxyReporte(this);
    proxy_->setSourceModel(modelo_);
    rejilla_ = std::make_unique<RejillaVisible>(this);

    vista_ = new VistaConsulta(this);
    vista_->setObjectName(QStringLiteral("TablaConsulta"));
    vista_->setModel(proxy_);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setAutoScroll(false);
    vista_->verticalHeader()->hide();
    vista_->horizontalHeader()->setSectionsClickable(true);

    header_ = new QFrame(this);
    labelFiltro_ = new QLabel(QStringLiteral("Filtro de Busqueda"), header_);
    labelFiltro_->setFont(QFont(QStringLiteral("Arial"), 8));
    labelFiltro_->setGeometry(0, Px(180), Px(1815), Px(375));
    textBuscar_ = new QLineEdit(QStringLiteral("Buscar"), header_);
    textBuscar_->setGeometry(0, Px(120), Px(1935), Px(375));
    textBuscar_->installEventFilter(this);
    imgLupa_ = new QLabel(header_);
    imgLupa_->setGeometry(0, Px(120), Px(360), Px(360));
    imgLupa_->setPixmap(EstiloTactil::Lupa(Px(360)));

    statusBar_ = new QFrame(this);
    // Positions are in twips: each button is 33 by 25 pixels and they start 32 pixels apart, so
    // neighbours share one pixel of border.
    auto boton = [this](const QString& texto, const QString& ayuda, int izquierda) {
        auto* b = new QToolButton(statusBar_);
        b->setText(texto);
        b->setToolTip(ayuda);
        b->setGeometry(Px(izquierda), 0, Px(495), Px(375));
        return b;
    };
    buttonExcel_ = boton(QStringLiteral("XLS"), QStringLiteral("Exporta a un archivo de excel el contenido de la tabla"), 0);
    buttonImprimir_ = boton(QStringLiteral("Imp"), QStringLiteral("Imprimime el Contenido de la Tabla"), 480);
    command1_ = boton(QStringLiteral("Cop"), QStringLiteral("Copia el Contenido de la Tabla en el Porta Papeles"), 960);
    progressBar_ = new QProgressBar(statusBar_);
    progressBar_->hide();

    pivote_ = new EditorPivote(this, this);
    pivote_->setObjectName(QStringLiteral("txtPivote"));
    pivote_->resize(Px(1815), Px(375));
    pivote_->hide();
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo"));
    combo_->setEditable(true);
    combo_->resize(Px(1815), Px(315));
    combo_->hide();
    combo_->installEventFilter(this);
    // The combo is editable, so keys typed by the user arrive at its inner line edit; both objects
    // are watched.
    combo_->lineEdit()->installEventFilter(this);

    finRafaga_ = new QTimer(this);
    finRafaga_->setSingleShot(true);
    // An interval of 0 fires as soon as the event loop runs again, which is how the end of a
    // host's run of AddItem calls is noticed.
    finRafaga_->setInterval(0);
    connect(finRafaga_, &QTimer::timeout, this, &FlexGridReport::terminarRafaga);

    connect(buttonExcel_, &QToolButton::clicked, this, &FlexGridReport::ExportarExcel);
    connect(buttonImprimir_, &QToolButton::clicked, this, [this] { emit ImprimirTabla(); });
    connect(command1_, &QToolButton::clicked, this, &FlexGridReport::CopiarPortapapeles);
    conectarClics(vista_);
    conectarClics(vista_->fija());
    auto alDesplazar = [this] {
        // The editor is a child of the whole grid and does not move with the cells, so after
        // scrolling it would stand over another cell.
        pivote_->hide();
        emit ScrollTabla();
    };
    connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, this, alDesplazar);
    connect(vista_->horizontalScrollBar(), &QScrollBar::valueChanged, this, alDesplazar);
    // A proxy reset can put other records at the visible positions, so heights, hidden rows and
    // merges are laid out again.
    connect(proxy_, &QAbstractItemModel::modelReset, this, &FlexGridReport::aplicarFilas);
    connect(proxy_, &QAbstractItemModel::columnsInserted, this, &FlexGridReport::aplicarAnchos);

    resize(Px(4800), Px(3600));
    // Qt delays the resize event of a widget that is not yet shown, so the first layout is
    // requested directly.
    AjustarControles();
}

FlexGridReport::~FlexGridReport() = default;

// Clicks on the grid and on its frozen columns are handled alike.
void FlexGridReport::conectarClics(QTableView* vista) {
    // View rows start at 0, while grid rows keep 0 for the heading, hence the 1 added here and the
    // fixed 0 for header clicks.
    connect(vista, &QTableView::clicked, this, [this](const QModelIndex& i) { PulsarCelda(i.row() + 1, i.column()); });
    connect(vista, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { DobleClicCelda(i.row() + 1, i.column()); });
    connect(vista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { PulsarCelda(0, c); });
    connect(vista->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { DobleClicCelda(0, c); });
}

QTableView* FlexGridReport::TablaConsulta() const {
    // A caller may read rows straight from the view, so rows still waiting in the model are
    // settled first.
    asentar();
    return vista_;
}

QLineEdit* FlexGridReport::txtPivote() const { return pivote_; }
QString FlexGridReport::RotuloFiltro() const { return labelFiltro_->text(); }
const ModuleExcel::RejillaLibro& FlexGridReport::Rejilla() const {
    asentar();
    return *rejilla_;
}

// ---- layout ----

void FlexGridReport::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    AjustarControles();
}

// Stacks the search header, the grid and the status bar from top to bottom. The header takes 40
// pixels when the filter is on and 0 otherwise; the status bar takes 25, and the grid gets the
// rest, never less than 0.
void FlexGridReport::AjustarControles() {
    const int W = width(), H = height();
    const int alturaStatus = Px(375);
    statusBar_->setGeometry(0, H - alturaStatus, W, alturaStatus);
    const int izquierda = buttonImprimir_->width() + buttonExcel_->width();
    progressBar_->setGeometry(izquierda, 0, std::max(0, W - izquierda), alturaStatus);
    const int alturaHeader = filtro_ ? Px(600) : 0;
    header_->setGeometry(0, 0, W, alturaHeader);
    header_->setVisible(filtro_);
    if (filtro_) {
        imgLupa_->move(W - imgLupa_->width(), imgLupa_->y());
        textBuscar_->move(W - textBuscar_->width() - imgLupa_->width() - Px(100), textBuscar_->y());
        labelFiltro_->move(W - labelFiltro_->width() - imgLupa_->width() - textBuscar_->width() - Px(300), labelFiltro_->y());
    }
    vista_->setGeometry(0, alturaHeader, W, std::max(0, H - alturaStatus - alturaHeader));
}

void FlexGridReport::Filtro(bool valor) {
    filtro_ = valor;
    AjustarControles();
}

// ---- rows, columns and the current cell ----

// Rows added one by one wait in the model until something looks at the rows; every path
// that reads or moves rows comes through here first.
void FlexGridReport::asentar() const { modelo_->asentar(); }

// Translates a grid row to its row in the model: grid row 3 is proxy row 2, which the proxy maps
// to a source row according to the present sort and filter. Results go stale as soon as rows are
// sorted, filtered, added or removed.
int FlexGridReport::fuenteDeFila(int filaGrid) const {
    asentar();
    return proxy_->filaFuente(filaGrid - 1);
}

// Counts the heading as a row, so a grid with 5 visible records gives 6 and one with a heading
// only gives 1. It gives 0 only in the state left by rows(0).
int FlexGridReport::rows() const {
    asentar();
    return sinEncabezado_ ? 0 : proxy_->rowCount() + 1;
}

int FlexGridReport::RowsAux() const {
    asentar();
    // Counts the model's records and not the proxy's, so records hidden by a filter are included.
    return sinEncabezado_ ? 0 : modelo_->rowCount() + 1;
}

void FlexGridReport::rows(int n) {
    // rows(1) keeps the heading and drops all records; rows(0) also blanks the captions and makes
    // the next AddItem supply the heading.
    if (n <= 1) {
        modelo_->fijarFilas(0);
        sinEncabezado_ = n <= 0;
        if (sinEncabezado_) for (int c = 0; c < modelo_->columnCount(); ++c) modelo_->ponerEncabezado(c, {});
        return;
    }
    sinEncabezado_ = false;
    // The difference is taken from the visible count and then added to the full one. With 3
    // records shown out of 10, rows() is 4, so asking for 6 adds 2 and the model ends with 12.
    const int delta = n - rows();
    if (delta > 0) {
        modelo_->fijarFilas(modelo_->rowCount() + delta);
    } else {
        // Shrinking drops the last visible rows, and the same records from the full copy.
        for (int i = 0; i < -delta; ++i) modelo_->quitarFila(fuenteDeFila(rows() - 1));
    }
}

void FlexGridReport::Cols(int n) {
    // One column more than asked: column 0 holds the row number and is kept hidden with width 0.
    // Cols(3) therefore gives four model columns, and callers' column 0 is model column 1.
    modelo_->fijarColumnas(std::max(0, n) + 1);
    anchos_.resize(static_cast<size_t>(modelo_->columnCount()), -1);
    if (!anchos_.empty()) anchos_[0] = 0;
    aplicarAnchos();
}

// The current cell is remembered as a model record, and this finds where that record is shown now.
// It gives 0, the heading, when there is no current record or it has been deleted.
int FlexGridReport::filaActualGrid() const {
    if (actualEnEncabezado_ || !actual_.isValid()) return 0;
    return proxy_->filaVisible(actual_.row()) + 1;
}

int FlexGridReport::row() const { return filaActualGrid(); }

void FlexGridReport::fijarActual(int filaGrid, int colGrid) {
    const int f = filaGrid > 0 ? fuenteDeFila(filaGrid) : -1;
    actualEnEncabezado_ = f < 0;
    // A persistent index follows the record when rows are inserted or removed before it, where a
    // plain row number would end up pointing at another record.
    actual_ = f >= 0 ? QPersistentModelIndex(modelo_->index(f, 0)) : QPersistentModelIndex();
    colActual_ = colGrid;
}

void FlexGridReport::row(int fila) {
    fijarActual(fila, colActual_);
    // The current cell is set in any case, but the selection moves only for a visible data row;
    // row 0 has no index in the view.
    if (fila > 0 && fila < rows())
        vista_->selectionModel()->setCurrentIndex(proxy_->index(fila - 1, std::max(0, colActual_)),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Gives back the caller's numbering, without the row number column: internal column 3 is "2".
QString FlexGridReport::Col() const { return QString::number(colActual_ - 1); }

void FlexGridReport::Col(const QString& columna) {
    double n = 0;
    // Text that reads as a number is a position, so "2" becomes internal column 3; other text is
    // looked up among the captions. An unknown or out-of-range column leaves the current one as it
    // was.
    const int c = TextoRejilla::LeerNumeroRegional(columna, &n) ? static_cast<int>(std::lround(n)) + 1 : columnaCabecera(columna);
    if (c < 0 || c >= modelo_->columnCount()) return;
    colActual_ = c;
}

int FlexGridReport::IndiceColumna(QString& texto) const {
    // Line breaks are removed from the caller's own string, since it comes by reference. The
    // comparison then ignores breaks, outer spaces and case; with repeated captions the first
    // wins, and -1 means none matched.
    texto.remove(u'\r').remove(u'\n');
    const QString buscado = texto.trimmed().toUpper();
    for (int i = 0; i < modelo_->columnCount(); ++i) {
        QString h = modelo_->encabezado(i);
        h.remove(u'\r').remove(u'\n');
        if (h.trimmed().toUpper() == buscado) return i;
    }
    return -1;
}

int FlexGridReport::columnaCabecera(const QVariant& col) const {
    // Works on a copy, so the caller's value keeps its line breaks.
    QString t = col.toString();
    return IndiceColumna(t);
}

// Turns a caller's column into a model column: numbers move up by one past the row number column,
// captions give their index directly. The result can be -1 or past the last column, so callers
// that write must check it.
int FlexGridReport::columnaGrid(const QVariant& col) const {
    double n = 0;
    if (EsNumeroVariant(col, &n)) return static_cast<int>(std::lround(n)) + 1;
    return columnaCabecera(col);
}

// Only checks that the value is a number, showing a message if it is not. Whether such a row
// exists is left to the caller.
bool FlexGridReport::filaValida(const QVariant& fila, int* r) {
    double n = 0;
    if (!EsNumeroVariant(fila, &n)) {
        ModuleMsg::MsgCaja(QStringLiteral("Error en dato de fila numero ") + fila.toString(), IconoMensaje::Error);
        return false;
    }
    *r = static_cast<int>(std::lround(n));
    return true;
}

// ---- cell access ----

QString FlexGridReport::TextMatrix(const QVariant& fila, const QVariant& col) {
    int r = 0;
    if (!filaValida(fila, &r)) return {};
    const int c = columnaGrid(col);
    if (r == 0) return modelo_->encabezado(c);
    return modelo_->texto(fuenteDeFila(r), c);
}

QVariant FlexGridReport::valor(const QVariant& fila, const QVariant& col) { return TextMatrix(fila, col); }

// The model is read back after the write, because the stored value decides the alignment: whatever
// is not a number is set to the left.
void FlexGridReport::escribirCelda(int f, int c, const QString& texto) {
    modelo_->ponerTexto(f, c, texto);
    if (!TextoRejilla::EsNumeroValor(modelo_->valor(f, c))) modelo_->alinearIzquierda(f, c);
}

void FlexGridReport::TextMatrix(const QVariant& fila, const QVariant& col, const QString& texto) {
    int r = 0;
    if (!filaValida(fila, &r)) return;
    // Unlike a row that is not a number, one outside the grid is ignored without a message, and so
    // is an unknown column.
    if (r < 0 || r >= rows()) return;
    const int c = columnaGrid(col);
    if (c < 0 || c >= modelo_->columnCount()) return;
    if (r == 0) {
        modelo_->ponerEncabezado(c, texto);
        return;
    }
    const int f = fuenteDeFila(r);
    escribirCelda(f, c, texto);
    // Writing text also makes that cell the current one, while writing a number leaves the current
    // cell alone. Calls that format the current cell afterwards depend on this.
    if (!TextoRejilla::EsNumeroValor(modelo_->valor(f, c))) fijarActual(r, c);
}

// The visible row and the hidden copy are one record here, so these writes go to the
// record the row shows.
void FlexGridReport::ValorSConsulta(int fila, const QVariant& col, const QVariant& valor) { ValorS(fila, col, valor); }

// Writes the value as text without the left alignment and the move of the current cell that
// TextMatrix adds. The row is a visible one.
void FlexGridReport::ValorS(int fila, const QVariant& col, const QVariant& valor) {
    const int c = columnaGrid(col);
    if (fila == 0) return modelo_->ponerEncabezado(c, TextoRejilla::TextoDeValor(valor));
    modelo_->ponerTexto(fuenteDeFila(fila), c, TextoRejilla::TextoDeValor(valor));
}

void FlexGridReport::ValorSAuxiliar(int fila, const QVariant& col, const QVariant& valor) {
    asentar();
    const int c = columnaGrid(col);
    if (fila == 0) return modelo_->ponerEncabezado(c, TextoRejilla::TextoDeValor(valor));
    // The row is counted in the model's own order: row 5 is model row 4 whatever the sort or
    // filter, so it may differ from grid row 5.
    modelo_->ponerTexto(fila - 1, c, TextoRejilla::TextoDeValor(valor));
}

QVariant FlexGridReport::ValorAuxiliar(int fila, const QVariant& col) const {
    asentar();
    const int c = columnaGrid(col);
    if (fila == 0) return modelo_->encabezado(c);
    // Reads by the same model order as ValorSAuxiliar, and therefore also reaches records that a
    // filter hides.
    return modelo_->texto(fila - 1, c);
}

QString FlexGridReport::Text() const {
    if (actualEnEncabezado_ || !actual_.isValid()) return modelo_->encabezado(colActual_);
    return modelo_->texto(actual_.row(), colActual_);
}

void FlexGridReport::Text(const QString& texto) {
    // Writes to the heading when the current cell is there or its record no longer exists.
    if (actualEnEncabezado_ || !actual_.isValid()) modelo_->ponerEncabezado(colActual_, texto);
    else modelo_->ponerTexto(actual_.row(), colActual_, texto);
}

FormatoCelda FlexGridReport::formatoActual() const {
    // Row -1 is where the model keeps the heading's formats.
    return modelo_->formato(actualEnEncabezado_ || !actual_.isValid() ? -1 : actual_.row(), colActual_);
}

void FlexGridReport::ponerFormatoActual(const FormatoCelda& f) {
    modelo_->ponerFormato(actualEnEncabezado_ || !actual_.isValid() ? -1 : actual_.row(), colActual_, f);
}

// Each of these setters reads the whole format, changes one property and stores it again, so that
// the others set on the cell are kept.
void FlexGridReport::CellFontSize(int puntos) { auto f = formatoActual(); f.puntos = static_cast<float>(puntos); ponerFormatoActual(f); }
void FlexGridReport::CellFontBold(bool negrita) { auto f = formatoActual(); f.negrita = negrita ? 1 : 0; ponerFormatoActual(f); }
bool FlexGridReport::CellFontBold() const { return formatoActual().negrita == 1; }
void FlexGridReport::CellForeColor(const QColor& color) { auto f = formatoActual(); f.letra = color; ponerFormatoActual(f); }
void FlexGridReport::CellAlignment(int a) { auto f = formatoActual(); f.alineacion = a; ponerFormatoActual(f); }
void FlexGridReport::CellBackColor(const QColor& color) { auto f = formatoActual(); f.fondo = color; ponerFormatoActual(f); }
QColor FlexGridReport::CellBackColor() const { return formatoActual().fondo; }

void FlexGridReport::BackColor(const QColor& color) {
    QPalette p = vista_->palette();
    // Changing the view's palette raises PaletteChange, through which VistaConsulta passes the
    // colour on to the frozen columns.
    p.setColor(QPalette::Base, color);
    vista_->setPalette(p);
}

void FlexGridReport::FixedCols(int n) {
    // Ignored unless the grid has at least two visible records and more than n columns, so call it
    // after loading. The count includes hidden column 0: FixedCols(3) keeps columns 0, 1 and 2, of
    // which two are seen.
    if (n < modelo_->columnCount() && rows() > 2) {
        fijas_ = n;
        // The frozen view has only just received the model, so the stored heights and merges are
        // applied again for it.
        if (vista_->congelar(n)) aplicarFilas();
    }
}

void FlexGridReport::Redraw(bool valor) { vista_->setUpdatesEnabled(valor); }
double FlexGridReport::FontSize() const { return vista_->font().pointSizeF(); }
void FlexGridReport::FontSize(double puntos) { QFont f = vista_->font(); f.setPointSizeF(puntos); vista_->setFont(f); }

// ---- heights, merges and widths ----

void FlexGridReport::RowHeightMin(int twips) {
    vista_->alturaMinimaFilas(Px(twips));
}

void FlexGridReport::RowHeight(int fila, int twips) {
    if (fila == 0) {
        vista_->horizontalHeader()->setFixedHeight(Px(twips));
        return;
    }
    const int f = fuenteDeFila(fila);
    if (f < 0) return;
    // Stored with the record in twips so that aplicarFilas can restore it after a sort. Height 0
    // means hidden, and a later positive height shows the row again.
    modelo_->ponerAltura(f, twips);
    vista_->ocultarFila(fila - 1, twips == 0);
    if (twips > 0) vista_->setRowHeight(fila - 1, Px(twips));
}

int FlexGridReport::RowHeight(int fila) const {
    if (fila == 0) return vista_->horizontalHeader()->height() * kTwipsPorPixel;
    const int f = fuenteDeFila(fila);
    if (f < 0) return 0;
    // A stored height is returned exactly as given; only when none is set is the view's height
    // converted back, 30 pixels giving 450 twips.
    if (modelo_->altura(f) >= 0) return modelo_->altura(f);
    return vista_->rowHeight(fila - 1) * kTwipsPorPixel;
}

void FlexGridReport::MergeRow(int fila, bool combinar) {
    const int f = fuenteDeFila(fila);
    if (f < 0) return;
    modelo_->ponerCombinada(f, combinar);
    aplicarFilas();
}

// Heights, hidden rows and merges belong to records; they follow them through sorts and searches.
void FlexGridReport::aplicarFilas() {
    if (modelo_->hayCombinadas()) vista_->quitarCombinaciones();
    // Without heights or merges there is nothing to apply, and the walk over all rows is spared.
    if (!modelo_->hayAlturas() && !modelo_->hayCombinadas()) return;
    for (int v = 0; v < proxy_->rowCount(); ++v) {
        const int f = proxy_->filaFuente(v);
        const int alto = modelo_->altura(f);
        // Rows are also shown again here, since this position may have belonged to a hidden record
        // before the sort. A negative height means that none was set.
        vista_->ocultarFila(v, alto == 0);
        if (alto > 0) vista_->setRowHeight(v, Px(alto));
        if (modelo_->combinada(f)) {
            int inicio = 0;
            // Joins neighbouring cells with equal text. The loop goes one step past the last
            // column to close the final run: for A, A, B, B, B it closes a span of 2 at c = 2 and
            // one of 3 at c = 5.
            for (int c = 1; c <= modelo_->columnCount(); ++c) {
                if (c < modelo_->columnCount() && modelo_->texto(f, c) == modelo_->texto(f, inicio)) continue;
                if (c - inicio > 1) vista_->combinar(v, inicio, c - inicio);
                inicio = c;
            }
        }
    }
}

void FlexGridReport::aplicarAnchos() {
    anchos_.resize(static_cast<size_t>(modelo_->columnCount()), -1);
    for (int c = 0; c < static_cast<int>(anchos_.size()); ++c) {
        const int w = anchos_[static_cast<size_t>(c)];
        // The stored width has three meanings: negative leaves the view's own width, 0 to 14 twips
        // hides the column because it would be under a pixel, and 15 or more sets it. 1500 twips
        // give 100 pixels.
        vista_->setColumnHidden(c, w >= 0 && w < kTwipsPorPixel);
        if (w >= kTwipsPorPixel) vista_->setColumnWidth(c, Px(w));
    }
    vista_->sincronizarColumnas();
}

void FlexGridReport::ColWidth(const QVariant& col, int twips) {
    double n = 0;
    int c;
    if (EsNumeroVariant(col, &n)) {
        c = static_cast<int>(std::lround(n)) + 1;
        // By number the sign is dropped, so -1500 sets 1500. By caption it is kept, and a negative
        // value then means that no width is set.
        twips = std::abs(twips);
    } else {
        c = columnaCabecera(col);
    }
    if (c < 0 || c >= modelo_->columnCount()) return;
    anchos_.resize(static_cast<size_t>(modelo_->columnCount()), -1);
    anchos_[static_cast<size_t>(c)] = twips;
    aplicarAnchos();
}

int FlexGridReport::ColWidth(const QVariant& col) const {
    const int c = columnaGrid(col);
    return c >= 0 && c < static_cast<int>(anchos_.size()) ? anchos_[static_cast<size_t>(c)] : -1;
}

void FlexGridReport::AjustarAnchoColumnas() {
    asentar();
    // The view measures as it paints: the cells in their fonts, the heading in its own (bold).
    const QAbstractItemView* vista = vista_;
    anchos_.resize(static_cast<size_t>(modelo_->columnCount()), -1);
    // The row number column stays hidden.
    if (!anchos_.empty()) anchos_[0] = 0;
    QHeaderView* cabecera = vista_->horizontalHeader();
    for (int c = 1; c < modelo_->columnCount(); ++c) {
        // The header measures its caption in the heading's font as given, but paints it in that
        // font completed from its own (a larger window font makes it wider): the difference is added.
        const QString rotulo = modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QFont dada = modelo_->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        const int extra = QFontMetrics(dada.resolve(cabecera->font())).horizontalAdvance(rotulo) - QFontMetrics(dada).horizontalAdvance(rotulo);
        const int ancho = std::max(vista->sizeHintForColumn(c), cabecera->sectionSizeHint(c) + std::max(0, extra));
        // At least 1 pixel, stored as 15 twips, because aplicarAnchos hides narrower columns.
        anchos_[static_cast<size_t>(c)] = std::max(ancho, 1) * kTwipsPorPixel;
    }
    aplicarAnchos();
}

// ---- loading ----

void FlexGridReport::Limpiar() {
    // Column widths and the current column number survive; the current cell goes back to the
    // heading, since its record is gone.
    modelo_->limpiar();
    sinEncabezado_ = false;
    actualEnEncabezado_ = true;
    actual_ = QPersistentModelIndex();
}

namespace {

// "yyyy-mm-dd", the way dates are stored, without a regular expression per cell.
QDate FechaIso(const QString& t) {
    // Checking length and dashes first rejects most other texts before any digit is read. Correct
    // digits are not enough: "2024-02-30" passes the loop but gives an invalid QDate, which the
    // caller keeps as text.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return {};
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 5, 8}, largo[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int k = inicio[p]; k < inicio[p] + largo[p]; ++k) {
            if (t[k] < u'0' || t[k] > u'9') return {};
            // Builds the number digit by digit: for "07" the part is 0 and then 0 * 10 + 7 = 7.
            partes[p] = partes[p] * 10 + (t[k].unicode() - u'0');
        }
    return QDate(partes[0], partes[1], partes[2]);
}

// A field's value as the grid keeps it: numbers and dates typed, Null and pictures empty.
QVariant ValorDeCampo(QVariant&& v) {
    // Reduces the database's many types to a few: 64-bit integer, double, date and text, with an
    // invalid value for Null. The rest of the grid can then tell numbers from text without knowing
    // the source type.
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::LongLong: case QMetaType::Double: case QMetaType::QDate: return std::move(v);
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::UChar:
        return QVariant(v.toLongLong());
    // An unsigned value above LLONG_MAX would turn negative as a signed one, so it is kept as
    // text.
    case QMetaType::ULongLong: return v.toULongLong() <= static_cast<qulonglong>(LLONG_MAX) ? QVariant(v.toLongLong()) : QVariant(v.toString());
    case QMetaType::Float: return QVariant(v.toDouble());
    case QMetaType::QByteArray: return {};
    case QMetaType::QString:
        if (const QDate d = FechaIso(*static_cast<const QString*>(v.constData())); d.isValid()) return d;
        return std::move(v);
    default: return TextoRejilla::TextoDeValor(v);
    }
}

} // namespace

// Replaces the whole content with the recordset's rows. Rows are gathered in a separate Carga and
// handed to the model in one step, after which widths and format are applied. An empty recordset
// just leaves the grid cleared, and the recordset is closed in both cases.
void FlexGridReport::CargarTabla(plataforma::Recordset& rs) {
    Redraw(false);
    Limpiar();
    if (!ModuleRecordSet::RecordSetVacio(rs)) {
        rs.MoveFirst();
        // Fields by position, resolved once for the whole load.
        const int campos = rs.FieldCount();
        const int columnas = campos + 1;
        QStringList encabezados{QString()};
        for (int i = 0; i < campos; ++i) encabezados << rs.FieldName(i);
        // The count reserves space and sets the bar's range; the loop itself ends at Eof.
        const long total = rs.RecordCount();
        AvanceRejilla avance(progressBar_, total);
        // Events can run during avance.paso, and until cargar is called they find the cleared
        // model and not a half-filled one.
        ModeloReporte::Carga carga(columnas, static_cast<size_t>(total));
        for (long j = 1; !rs.Eof(); ++j, rs.MoveNext()) {
            QVariant* fila = carga.nuevaFila();
            // Column 0 carries the row number from 1, which moves field k to column k + 1.
            fila[0] = QVariant(static_cast<qlonglong>(j));
            for (int k = 0; k < campos; ++k) {
                QVariant& v = fila[k + 1] = ValorDeCampo(rs.Campo(k));
                // Texts and dates are aligned left; numbers and Null keep the general alignment.
                if (v.isValid() && !TextoRejilla::EsNumeroValor(v)) carga.alinearIzquierda(k + 1);
            }
            // The clock is consulted once in 64 rows: a load of 200 rows asks at 64, 128 and 192.
            if (j % 64 == 0) avance.paso(j);
        }
        modelo_->cargar(encabezados, std::move(carga));
        // Widths from the header and the first rows, as the load's one measuring pass.
        const QFontMetrics fm(font());
        // All widths start at 0 and the loop below begins at column 1, so the row number column
        // stays hidden.
        anchos_.assign(static_cast<size_t>(columnas), 0);
        const int muestra = std::min(modelo_->rowCount(), kFilasMuestraAncho);
        for (int c = 1; c < columnas; ++c) {
            int ancho = fm.horizontalAdvance(RotulosColumnas::Rotulo(encabezados[c]));
            for (int f = 0; f < muestra; ++f)
                if (modelo_->valor(f, c).isValid()) ancho = std::max(ancho, fm.horizontalAdvance(modelo_->texto(f, c)));
            // The extra 240 twips are 16 pixels of margin: a text of 80 pixels gives 1200 + 240 =
            // 1440 twips, or 96 pixels.
            anchos_[static_cast<size_t>(c)] = ancho * kTwipsPorPixel + 240;
        }
        aplicarAnchos();
        AplicarFormato();
    }
    // Updates come back on only once widths and format are in place, so the load appears in one
    // repaint.
    Redraw(true);
    rs.Close();
}

void FlexGridReport::CargarTablaAuxiliar(plataforma::Recordset& rs) { CargarTabla(rs); }

// Appends one record from tab-separated text, or fills the heading when the grid is in the rows(0)
// state.
void FlexGridReport::AddItem(const QString& texto) {
    if (sinEncabezado_) {
        // After "rows = 0" the first row added is the header row.
        sinEncabezado_ = false;
        const QStringList celdas = texto.split(u'\t');
        modelo_->ponerEncabezado(0, QStringLiteral("0"));
        // Cells start at column 1 because column 0 is the row number. Surplus cells are dropped,
        // and columns without a cell keep the caption they had.
        for (int c = 1; c < modelo_->columnCount() && c - 1 < celdas.size(); ++c) modelo_->ponerEncabezado(c, celdas[c - 1]);
        return;
    }
    // filasTotales is used and not rows(), which would settle the waiting rows at each addition
    // and undo the gain of adding them in a batch.
    modelo_->agregarFila(modelo_->filasTotales() + 1, texto);
    // The number column stays hidden; widths are set again only when they are not yet so.
    if (anchos_.size() != static_cast<size_t>(modelo_->columnCount()) || (!anchos_.empty() && anchos_[0] != 0)) {
        anchos_.resize(static_cast<size_t>(modelo_->columnCount()), -1);
        if (!anchos_.empty()) anchos_[0] = 0;
        aplicarAnchos();
    }
    seguirRafaga();
}

// A host adding rows one by one runs its own loop; the rows that come before the event loop
// runs again are one fill, kept alive like a long load.
void FlexGridReport::seguirRafaga() {
    if (!rafaga_) {
        // The total is unknown, so 0 is passed and the bar shows no proportion. The callback
        // settles the rows before events run, so the screen shows those added so far.
        rafaga_ = std::make_unique<AvanceRejilla>(progressBar_, 0, [this] { asentar(); });
        filasRafaga_ = 0;
        // The event loop reaching this means the host's loop has ended; the grid's own event
        // processing in between does not count.
        finRafaga_->start();
    }
    // paso may process events, and the timer can fire inside it. The flag tells terminarRafaga
    // that rafaga_ is still in use further up the stack.
    dentroDeRafaga_ = true;
    rafaga_->paso(++filasRafaga_);
    dentroDeRafaga_ = false;
}

void FlexGridReport::terminarRafaga() {
    // Settles the rows even if no fill is open, so none is left waiting once the event loop runs.
    asentar();
    if (!rafaga_) return;
    if (dentroDeRafaga_) {
        // Destroying rafaga_ here would pull it from under the paso that is running, so the timer
        // is started again for a later try.
        finRafaga_->start();
        return;
    }
    // Its destructor puts the progress bar back as it was, and the next AddItem opens a new fill.
    rafaga_.reset();
}

// ---- formatting and colour ----

void FlexGridReport::AplicarFormato() {
    // Needs at least one visible record, so a search without matches keeps the format already
    // applied.
    if (rows() <= 1) return;
    vista_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    vista_->horizontalHeader()->setFixedHeight(Px(800));
    vista_->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(190,190,190); }"
                                         "QHeaderView::section { background: white; border: 1px dotted rgb(190,190,190); }"));
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setWordWrap(true);
    vista_->setFont(QFont(QStringLiteral("Arial"), 8));
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        // Starts from the stored format, so a heading colour set by ColorearFila is kept.
        FormatoCelda f = modelo_->formato(-1, c);
        f.alineacion = 4;
        f.negrita = 1;
        modelo_->ponerFormato(-1, c, f);
    }
    vista_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    // Comes last because it copies the wrap, selection and header alignment set above.
    vista_->copiarAspecto();
}

void FlexGridReport::FormatoTabla() { AplicarFormato(); }

void FlexGridReport::ColorearFila(const QColor& color, int fila, int desdeColumna) {
    // -1 stands for the last visible row: with rows() at 6 it becomes 5. Row 0 colours the
    // heading, and a row that maps to no record is skipped.
    if (fila == -1) fila = rows() - 1;
    const int f = fila <= 0 ? -1 : fuenteDeFila(fila);
    if (fila > 0 && f < 0) return;
    for (int c = std::max(0, desdeColumna); c < modelo_->columnCount(); ++c) {
        FormatoCelda fmt = modelo_->formato(f, c);
        fmt.fondo = color;
        modelo_->ponerFormato(f, c, fmt);
    }
    // Leaves the current cell at the last column of the coloured row, so a Text or CellBackColor
    // call that follows acts there.
    fijarActual(std::max(fila, 0), modelo_->columnCount() - 1);
}

void FlexGridReport::PintarFila(int fila, const QColor& color) { ColorearFila(color, fila, 0); }

void FlexGridReport::ColorearFilasAlternas(const QColor& par, const QColor& impar) {
    // Row 1 takes impar and row 2 par. The colours are stored with the records, so sorting carries
    // them along and the stripes must be painted again.
    for (int r = 1; r < rows(); ++r) ColorearFila(r % 2 == 0 ? par : impar, r, 0);
}

void FlexGridReport::ColorearFilaColumna(const QColor& color, int& fila, int& Columna, int desdeFila, int desdeColumna) {
    // Both arguments are references, so a caller that passed -1 gets back the real last row or
    // column.
    if (fila == -1) fila = rows() - 1;
    if (Columna == -1) Columna = modelo_->columnCount() - 1;
    const int f = fila <= 0 ? -1 : fuenteDeFila(fila);
    for (int c = std::max(0, desdeFila); c <= Columna; ++c) {
        FormatoCelda fmt = modelo_->formato(f, c);
        fmt.fondo = color;
        modelo_->ponerFormato(f, c, fmt);
    }
    for (int r = std::max(0, desdeColumna); r <= fila; ++r) {
        const int fr = r == 0 ? -1 : fuenteDeFila(r);
        FormatoCelda fmt = modelo_->formato(fr, Columna);
        fmt.fondo = color;
        modelo_->ponerFormato(fr, Columna, fmt);
    }
    fijarActual(fila, Columna);
}

void FlexGridReport::tablasVisibles(bool visibles) { vista_->setVisible(visibles); }

// ---- deleting ----

void FlexGridReport::EliminaColumna(const QVariant& col) {
    double n = 0;
    // A number is taken here as the model's own column: 3 is column 3, while ColWidth would read
    // it as 4.
    const int c = EsNumeroVariant(col, &n) ? static_cast<int>(std::nearbyint(n)) : columnaCabecera(col);
    if (c < 0 || c >= modelo_->columnCount()) return;  // no such column: nothing to hide
    anchos_.resize(static_cast<size_t>(modelo_->columnCount()), -1);
    // The column is only hidden by giving it width 0; its data stay in the model, and later column
    // numbers do not change.
    anchos_[static_cast<size_t>(c)] = 0;
    aplicarAnchos();
}

void FlexGridReport::EliminarFila(int fila) {
    // The row given, when it is a data row; otherwise the current row. The same record
    // leaves the full copy, whatever its position there.
    const int r = fila >= 1 && fila < rows() ? fila : row();
    if (r >= 1 && r < rows()) modelo_->quitarFila(fuenteDeFila(r));
    // The text box may be standing over the row just removed.
    pivote_->hide();
}

// ---- search and sort ----

void FlexGridReport::Filtrar(const QString& clave, const QVariant& col) {
    double n = 0;
    // As in EliminaColumna, a number is the model's own column, without the shift of one that
    // columnaGrid applies.
    const int c = EsNumeroVariant(col, &n) ? static_cast<int>(std::lround(n)) : columnaCabecera(col);
    if (c < 0 || c >= modelo_->columnCount()) return;  // no such column: the grid stays as it is
    asentar();
    // An empty key matches every row: no filter at all, so later sorts test nothing.
    if (clave.isEmpty()) {
        proxy_->quitarFiltro();
    } else {
        // The search object is shared with the lambda, so it lives as long as the proxy keeps the
        // filter, well after this method returns.
        auto busqueda = std::make_shared<TextoRejilla::Busqueda>(clave);
        proxy_->filtrar(c, [busqueda](const QString& t) { return busqueda->coincide(t); });
    }
    AplicarFormato();
}

void FlexGridReport::BuscarTexto(const QString& clave) {
    // No search runs until a click on a heading has chosen the column, since PulsarCelda is what
    // fills columnaFiltro_.
    if (!columnaFiltro_.isEmpty()) Filtrar(clave, columnaFiltro_);
}

void FlexGridReport::Sort(int modo) {
    asentar();
    // Sorts by the current column, so the host sets Col first.
    proxy_->ordenar(colActual_, modo);
}

// ---- clicks ----

void FlexGridReport::PulsarCelda(int fila, int col) {
    // Grid row and column of the last click, noted before any check so that they hold for heading
    // clicks too.
    mouseRow_ = fila;
    mouseCol_ = col;
    if (fila != 0) {
        if (fila < 1 || fila >= rows()) return;
        const int f = fuenteDeFila(fila);
        filaSeleccionada_.clear();
        // The copy leaves out the row number: item 0 is column 1. An empty item is added at the
        // end to keep the count equal to the columns, so four columns give three texts and one
        // empty.
        for (int k = 0; k < modelo_->columnCount(); ++k)
            filaSeleccionada_ << (k + 1 < modelo_->columnCount() ? QVariant(modelo_->texto(f, k + 1)) : QVariant(QString()));
        // The current cell and filaSeleccionada_ are set before ClickFila is emitted, because the
        // host reads them in its handler.
        fijarActual(fila, col);
        columnaActual_ = col;
        if (rows() < 2) {
            AddItem(QString());
            FormatoTabla();
        } else {
            emit ClickFila();
        }
    } else if (filtro_) {
        // With the search header showing, a click on a caption picks the column that the next
        // search will use; otherwise it only records the position.
        columnaFiltro_ = modelo_->encabezado(col);
        textBuscar_->setFocus();
        textBuscar_->clear();
        labelFiltro_->setText(QStringLiteral("Filtro ") + columnaFiltro_);
    }
}

void FlexGridReport::DobleClicCelda(int fila, int col) {
    mouseRow_ = fila;
    mouseCol_ = col;
    if (fila != 0) {
        emit DblClickFila();
        return;
    }
    colActual_ = col;
    // Order 1 is followed by 2, and anything else by 1. One flag serves all columns: after column
    // A was sorted with 1, a first double click on B sorts it with 2.
    const int modo = ordenActual_ == 1 ? 2 : 1;
    asentar();
    proxy_->ordenar(col, modo);
    ordenActual_ = modo;
}

// Watches the search box and the combo. Enter in the search box starts the search on key release;
// keys in the combo go through teclaCombo before the combo sees them.
bool FlexGridReport::eventFilter(QObject* o, QEvent* e) {
    if (o == textBuscar_) {
        if (e->type() == QEvent::FocusIn) textBuscar_->clear();
        if (e->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) BuscarTexto(textBuscar_->text());
        }
    } else if ((o == combo_ || o == combo_->lineEdit()) && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        int tecla = enter ? teclas::Enter : (ke->text().isEmpty() ? 0 : ke->text().at(0).unicode());
        // Arrows and other keys without text go straight to the combo, and the host is not told of
        // them.
        if (tecla == 0) return false;
        teclaCombo(tecla);
        // True stops the event. Enter is consumed because teclaCombo has already stored the value,
        // and a code set to 0 by the host means that the key must not be typed.
        return enter || tecla == 0;
    }
    return QWidget::eventFilter(o, e);
}

// ---- in-cell editors ----

void FlexGridReport::TipoTextPivote(int tipo) {
    tipoPivote_ = tipo;
    pivote_->tipo = tipo;
}

// Puts an editor over a cell and makes that cell current. A negative row or column keeps the
// present one.
void FlexGridReport::UbicarControlCelda(QWidget* editor, int filaGrid, int colGrid) {
    if (colGrid >= 0) colActual_ = colGrid;
    if (filaGrid >= 0) fijarActual(filaGrid, colActual_);
    // A frozen column's cell is where the frozen view shows it.
    QTableView* vista = vista_->esCongelada(colActual_) ? vista_->fija() : vista_;
    const QRect celda = filaGrid > 0 ? vista->visualRect(proxy_->index(filaGrid - 1, colActual_)) : QRect();
    // The cell's rectangle is relative to the viewport of the view that shows it, while the
    // editors are children of the grid, so the viewport's origin is added.
    const QPoint origen = vista->viewport()->mapTo(this, QPoint(0, 0));
    // Position and width follow the cell; the height stays the editor's own.
    editor->setGeometry(origen.x() + celda.x(), origen.y() + celda.y(), std::max(celda.width(), 1), editor->height());
    editor->show();
    editor->raise();
    editor->setFocus();
}

// Opens the text box or the combo on the current row, loads the cell's text and remembers which
// record is being edited. A number picks that column, a caption is looked up, and -1 or an empty
// text reuses the last column.
void FlexGridReport::abrirEditor(QWidget* editor, const QVariant& col) {
    if (modelo_->columnCount() <= 1) return;
    double n = 0;
    if (EsNumeroVariant(col, &n)) {
        if (n > -1) columnaActual_ = static_cast<int>(std::lround(n)) + 1;
    } else if (!col.toString().isEmpty()) {
        columnaActual_ = columnaCabecera(col);
    }
    // Column 0 is the row number and -1 an unknown caption; neither can be edited.
    if (columnaActual_ <= 0) return;
    const int fila = filaActualGrid();
    editorEnEncabezado_ = fila == 0;
    // Held as a persistent index and kept apart from the current cell, because the current cell
    // may change while the editor is open.
    celdaEditor_ = fila > 0 ? QPersistentModelIndex(modelo_->index(fuenteDeFila(fila), columnaActual_)) : QPersistentModelIndex();
    colEditor_ = columnaActual_;
    const QString texto = fila > 0 ? modelo_->texto(fuenteDeFila(fila), columnaActual_) : modelo_->encabezado(columnaActual_);
    if (editor == pivote_) {
        pivote_->setText(texto);
    } else {
        combo_->setEditText(texto);
        combo_->lineEdit()->setSelection(0, static_cast<int>(pivote_->text().size()));
    }
    UbicarControlCelda(editor, fila, columnaActual_);
}

void FlexGridReport::UbicarTextBox(const QVariant& col) { abrirEditor(pivote_, col); }
void FlexGridReport::UbicarComboboxTabla(const QVariant& col) { abrirEditor(combo_, col); }

// Enter stores the text before the signal goes out, so the host's handler already finds the new
// value in the cell. Other keys only emit the signal, and the reference lets the caller see a code
// that was changed.
void FlexGridReport::teclaPivote(int& tecla) {
    if (tecla == teclas::Enter) {
        // The record the editor was opened on, wherever sorting or searching has moved it.
        if (editorEnEncabezado_) modelo_->ponerEncabezado(colEditor_, pivote_->text());
        else if (celdaEditor_.isValid()) escribirCelda(celdaEditor_.row(), colEditor_, pivote_->text());
        pivote_->clear();
        pivote_->hide();
    }
    emit PivoteKeyPress(tecla);
}

// Follows the same order as teclaPivote, but stores the text without adjusting the cell's
// alignment.
void FlexGridReport::teclaCombo(int& tecla) {
    if (tecla == teclas::Enter) {
        if (editorEnEncabezado_) modelo_->ponerEncabezado(colEditor_, combo_->currentText());
        else if (celdaEditor_.isValid()) modelo_->ponerTexto(celdaEditor_.row(), colEditor_, combo_->currentText());
        combo_->setEditText(QString());
        combo_->hide();
    }
    emit ComboKeyPress(tecla);
}

void FlexGridReport::ComboAddItem(const QString& entrada) { combo_->addItem(entrada); }
void FlexGridReport::ComboClear() { combo_->clear(); }

// ---- progress bar ----

int FlexGridReport::ProgressBarMinValue() const { return progressBar_->minimum(); }
void FlexGridReport::ProgressBarMinValue(int v) { progressBar_->setMinimum(v); }
int FlexGridReport::ProgressBarMaxValue() const { return progressBar_->maximum(); }
void FlexGridReport::ProgressBarMaxValue(int v) { progressBar_->setMaximum(v); }
int FlexGridReport::ProgressBarValue() const { return progressBar_->value(); }
// Out-of-range values are brought to the nearest limit, because QProgressBar would ignore them:
// with 0 to 100, 150 becomes 100 and -5 becomes 0.
void FlexGridReport::ProgressBarValue(int v) { progressBar_->setValue(std::clamp(v, std::max(0, progressBar_->minimum()), progressBar_->maximum())); }
// Reports the bar's own state. isVisible would give false while the window is not yet shown, even
// after ProgressBarVisible(true).
bool FlexGridReport::ProgressBarVisible() const { return !progressBar_->isHidden(); }
void FlexGridReport::ProgressBarVisible(bool v) { progressBar_->setVisible(v); }

// ---- clipboard, recordset and export ----

void FlexGridReport::CopiarPortapapeles() {
    // Copies the visible rows in their present order, heading included. A grid with only a heading
    // is still copied; the warning is for one without rows or columns.
    const int total = rows();
    if (total == 0 || modelo_->columnCount() == 0) {
        ModuleMsg::MsgCaja(QStringLiteral(" No hay datos en el FlexGrid para copiar"), IconoMensaje::Advertencia);
        return;
    }
    QString texto;
    for (int r = 0; r < total; ++r) {
        for (int c = 0; c < modelo_->columnCount(); ++c) {
            QString celda = r == 0 ? RotulosColumnas::Rotulo(modelo_->encabezado(c)) : modelo_->texto(fuenteDeFila(r), c);
            double v = 0;
            // Whatever reads as a number is written again by NumeroPlano, and this applies to
            // captions as well as cells.
            if (TextoRejilla::LeerNumeroRegional(celda, &v)) celda = TextoRejilla::NumeroPlano(v);
            // A line break inside a cell would start a new row when pasted. The pair is replaced
            // first so that it leaves one space and not two.
            celda.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
            texto += celda + u'\t';
        }
        texto += QStringLiteral("\r\n");
    }
    plataforma::EscritorioActual().copiarAlPortapapeles(texto);
    ModuleMsg::MsgCaja(QStringLiteral("Las filas del Flexgrid se copiaron al portapapeles "), IconoMensaje::Informacion);
}

// Builds a recordset in memory from what is visible: filtered records are left out, the shown
// order is kept and each value becomes text. The row number column goes along as the first field.
plataforma::Recordset FlexGridReport::RecordSetFlexGrid() const {
    plataforma::ResultadoConsulta datos;
    for (int c = 0; c < modelo_->columnCount(); ++c) datos.columnas << modelo_->encabezado(c);
    for (int r = 1; r < rows(); ++r) {
        plataforma::Fila fila;
        for (int c = 0; c < modelo_->columnCount(); ++c) fila.emplace_back(modelo_->texto(fuenteDeFila(r), c));
        datos.filas.push_back(std::move(fila));
    }
    return plataforma::Recordset(nullptr, std::move(datos), {}, {});
}

void FlexGridReport::ExportarExcel() {
    // Emitted before the name is tested, so one assigned in the host's handler is used and the
    // default only fills in when it is still empty.
    emit NombrarArchivo(NombreArchivo);
    // The file name carries the time and not NombreArchivo: an export at 14:05:09 ends in 140509.
    const QString nombre = QStringLiteral("Reporte Tessmar ") + Reloj::Ahora().toString(QStringLiteral("HHmmss"));
    if (NombreArchivo.isEmpty()) NombreArchivo = QStringLiteral("Reporte Tessmar ") + Reloj::Ahora().toString(QStringLiteral("HHmmss"));
    // The host can supply its own folder through CarpetaExportacion. An empty folder ends the
    // export before the bar is shown.
    const QString carpeta = CarpetaExportacion ? CarpetaExportacion() : ModuleExcel::CarpetaDocumentos();
    if (carpeta.isEmpty()) return;
    progressBar_->setValue(0);
    progressBar_->show();
    const QString ruta = QDir(carpeta).filePath(nombre + QStringLiteral(".xlsx"));
    // Rejilla() settles waiting rows first, so the export sees them. The message and the opening
    // of the file depend on success, while the bar is cleared and hidden either way.
    if (ModuleExcel::ExportarTablaExcel(ruta, Rejilla(), NombreArchivo, 0, progressBar_)) {
        ModuleMsg::MsgCaja(QStringLiteral("Datos totalmente exportados"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                           QStringLiteral("Proceso completo"));
        ModuleUtilidades::AbrirArchivo(ruta);
    }
    progressBar_->setValue(0);
    progressBar_->hide();
}
