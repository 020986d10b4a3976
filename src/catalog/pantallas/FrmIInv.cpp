/*
 * Keeps the widgets of the stock count in step with logica_, which holds the rows, the current row
 * and the screen mode. A count travels from the keyboard or the on-screen pad into the floating
 * editor txtPivote, through TeclaEditor to logica_.ConfirmarConteo, and is written when Guardar
 * runs. One grid serves both the count sheet and the list of differences, so modoPantalla decides
 * what a tap or a header click means there. ocupado_ bars the handlers while a long write runs. A
 * list has to be chosen in cmbCategorias before VerRegistro loads its rows.
 */
#include "FrmIInv.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/xcKeypad.h"
#include "printing/imprimir.h"
#include "session/DerechosPantalla.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using controles::Px;
const QString kPantallaFrmIInv = QStringLiteral("FrmIInv");
// Value of logica_.modoPantalla while the count grid shows differences instead of count rows;
// ClickRegistro, TeclaEditor and the header sort test it before touching count rows.
const QString kFaltantes = QStringLiteral("faltantes");
const QString kTituloRegistro = QStringLiteral("Registro de Inventario");
constexpr int kAltoFila = 40;    // a row a finger can pick at the shelf
constexpr int kAltoBoton = 48;
// Colour of an assignment row changed by a tap (the system highlight) and of its chosen cell.
const QColor kCambiada(0, 120, 215);
const QColor kMarca(255, 0, 0);

// Rows of an open list tall enough for a finger.
class FilasTactiles : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Raises the style's own height to at least kAltoBoton and leaves taller rows alone: 20
    // becomes 48, while 60 stays 60.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(std::max(s.height(), kAltoBoton));
        return s;
    }
};

// The parent owns the button, so nobody deletes it by hand. With an empty caption setCaption is
// skipped and the button keeps whatever setTipo left it with.
BtnGeneral* Boton(QWidget* padre, const char* nombre, int tipo, const QString& caption = {}) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setTipo(tipo);
    if (!caption.isEmpty()) b->setCaption(caption);
    return b;
}

// Cells are not edited in place, because counts go through txtPivote, and selection is off so that
// a highlight does not cover the row colours that carry meaning here. The header sections are made
// clickable because sorting hangs on their sectionClicked signal.
QTableWidget* Grilla(QWidget* padre, const char* nombre) {
    auto* g = new QTableWidget(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(kAltoFila);
    g->horizontalHeader()->setSectionsClickable(true);
    return g;
}

// setItem hands the item to the table and deletes the one that was in the cell, so repainting a
// row is just calling this again. Don't keep pointers to items across a repaint, and set again any
// font the old item had.
void Celda(QTableWidget* g, int fila, int col, const QString& texto, const QColor& fondo) {
    auto* it = new QTableWidgetItem(texto);
    it->setBackground(fondo);
    it->setForeground(Qt::black);
    g->setItem(fila, col, it);
}
} // namespace

// Static, so the right can be asked before a window is built.
bool FrmIInv::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Saldo Insumos"}); }

FrmIInv::FrmIInv(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmIInv);
    setWindowTitle(QStringLiteral("Inventario"));
    // The window deletes itself once a close is accepted: create it with new, and don't use a
    // plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    controles::IconoPrincipal(this);

    LabelCategoria = new QLabel(QStringLiteral("Categoria"), this);
    LabelCategoria->setObjectName(QStringLiteral("LabelCategoria"));
    cmbCategorias = new QComboBox(this);
    cmbCategorias->setObjectName(QStringLiteral("cmbCategorias"));
    cmbCategorias->setPlaceholderText(QStringLiteral("Seleccione uno"));
    // setItemDelegate does not take ownership, so the combo box is given as the delegate's parent
    // to have it freed.
    cmbCategorias->setItemDelegate(new FilasTactiles(cmbCategorias));
    cmbCategorias->setMinimumSize(Px(3600), kAltoBoton);
    cmbCategorias->installEventFilter(this);
    ButtonFiltro = Boton(this, "ButtonFiltro", 4, QStringLiteral("Ver Registro"));
    ButtonConfiguracion = Boton(this, "ButtonConfiguracion", 4, QStringLiteral("Lista inventario"));
    ButtonInconsistencias = Boton(this, "ButtonInconsistencias", 4, QStringLiteral("Inconsistencias"));
    ButtonRecalcular = Boton(this, "ButtonRecalcular", 4, QStringLiteral("Recalcular"));
    ButtonRecalcularHistorico = Boton(this, "ButtonRecalcularHistorico", 4, QStringLiteral("Historico"));
    ButtonGrabar = Boton(this, "ButtonGrabar", 1);
    ButtonImprimir = Boton(this, "ButtonImprimir", 5);
    ButtonCerrar = Boton(this, "ButtonCerrar", 3);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo = Label1->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    Label1->setFont(titulo);

    mshTablaRegistro = Grilla(this, "mshTablaRegistro");
    // A child of the viewport, not of the table: visualItemRect answers in viewport coordinates,
    // so UbicarEditor can use that rectangle as it comes.
    txtPivote = new QLineEdit(mshTablaRegistro->viewport());
    txtPivote->setObjectName(QStringLiteral("txtPivote"));
    txtPivote->setMaxLength(LogicaFrmIInv::kLargoConteo);
    txtPivote->setAlignment(Qt::AlignRight);
    txtPivote->installEventFilter(this);
    txtPivote->hide();
    mshTablaAsignacionLista = Grilla(this, "mshTablaAsignacionLista");
    mshTablaAsignacionLista->hide();
    FlexDifer = Grilla(this, "FlexDifer");
    FlexDifer->horizontalHeader()->setVisible(false);
    FlexDifer->hide();
    pgrProcesoGuardado = new QProgressBar(this);
    pgrProcesoGuardado->setObjectName(QStringLiteral("pgrProcesoGuardado"));
    pgrProcesoGuardado->hide();

    teclado = new xcKeypad(this);
    teclado->setObjectName(QStringLiteral("teclado"));
    teclado->TeclasSinFoco();
    teclado->setFixedSize(240, 290);
    btnSubir = new QToolButton(this);
    btnSubir->setObjectName(QStringLiteral("btnSubir"));
    btnSubir->setText(QStringLiteral("▲"));
    btnBajar = new QToolButton(this);
    btnBajar->setObjectName(QStringLiteral("btnBajar"));
    btnBajar->setText(QStringLiteral("▼"));
    for (QToolButton* b : {btnSubir, btnBajar}) {
        b->setFixedSize(116, kAltoBoton + 8);
        // Without this a tap on an arrow would take the focus from txtPivote, and the next key
        // typed would miss the editor.
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(LabelCategoria);
    arriba->addWidget(cmbCategorias, 1);
    arriba->addWidget(ButtonFiltro);
    arriba->addWidget(ButtonConfiguracion);
    auto* flechas = new QHBoxLayout;
    flechas->addWidget(btnSubir);
    flechas->addWidget(btnBajar);
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(teclado, 0, Qt::AlignHCenter);
    lateral->addLayout(flechas);
    lateral->addStretch(1);
    lateral->addWidget(ButtonInconsistencias);
    lateral->addWidget(ButtonRecalcular);
    lateral->addWidget(ButtonRecalcularHistorico);
    auto* centro = new QHBoxLayout;
    auto* grillas = new QVBoxLayout;
    grillas->addWidget(mshTablaRegistro, 1);
    grillas->addWidget(mshTablaAsignacionLista, 1);
    grillas->addWidget(FlexDifer, 1);
    centro->addLayout(grillas, 1);
    centro->addLayout(lateral);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(pgrProcesoGuardado, 1);
    abajo->addStretch(1);
    abajo->addWidget(ButtonGrabar);
    abajo->addWidget(ButtonImprimir);
    abajo->addWidget(ButtonCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addWidget(Label1);
    principal->addLayout(centro, 1);
    principal->addLayout(abajo);

    // Wraps a slot so that it runs under LimiteErrores with the screen's and the event's name. It
    // is used for handlers that do not open their own boundary; VerRegistro, Guardar and
    // Recalcular, for instance, call Ejecutar themselves and are connected directly.
    const auto accion = [this](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaFrmIInv, QLatin1String(nombre), f); };
    connect(ButtonFiltro, &BtnGeneral::Click, this, [this] { VerRegistro(); });
    connect(ButtonConfiguracion, &BtnGeneral::Click, this, [this] { ConfigurarListas(); });
    connect(ButtonGrabar, &BtnGeneral::Click, this, [this] { Guardar(); });
    connect(ButtonImprimir, &BtnGeneral::Click, this, [this] { Imprimir(); });
    connect(ButtonInconsistencias, &BtnGeneral::Click, this, [this] { VerInconsistencias(); });
    connect(ButtonRecalcular, &BtnGeneral::Click, this, [this] { Recalcular(); });
    connect(ButtonRecalcularHistorico, &BtnGeneral::Click, this, [this] { RecalcularDiferenciasHistorico(); });
    connect(ButtonCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(mshTablaRegistro, &QTableWidget::cellClicked, this,
            accion("mshTablaRegistro_Click", [this](int f, int c) { ClickRegistro(f, c); }));
    connect(mshTablaRegistro->horizontalHeader(), &QHeaderView::sectionClicked, this,
            accion("mshTablaRegistro_MouseUp", [this](int c) {
                // While differences are shown the grid rows belong to inconsistencias_; sorting
                // then would reorder the count rows behind them and MostrarFilas would replace the
                // differences on screen.
                if (logica_.modoPantalla == kFaltantes || ocupado_) return;
                logica_.Ordenar(c);
                // The row under the editor may have moved with the sort, so it is hidden until a
                // tap places it again.
                txtPivote->hide();
                MostrarFilas();
            }));
    // The editor is placed for one scroll position, so scrolling hides it. UbicarEditor scrolls
    // too, which is why it shows the editor after scrolling and not before.
    connect(mshTablaRegistro->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { txtPivote->hide(); });
    connect(mshTablaAsignacionLista, &QTableWidget::cellClicked, this,
            accion("mshTablaAsignacionLista_Click", [this](int f, int c) { ClickAsignacion(f, c); }));
    connect(mshTablaAsignacionLista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            accion("mshTablaAsignacionLista_Click", [this](int c) {
                // One flag serves all the columns: the first header tap passes true, the next
                // false, and so on, even when a different column is tapped.
                logica_.OrdenarAsignacion(c, ordenAsignacionDesc_);
                ordenAsignacionDesc_ = !ordenAsignacionDesc_;
                MostrarAsignacion();
            }));
    connect(teclado, &xcKeypad::KeyClick, this, accion("teclado_KeyClick", [this](const QVariant& k) { TeclaPad(k); }));
    connect(btnSubir, &QToolButton::clicked, this, accion("btnSubir_Click", [this] { TeclaEditor(Qt::Key_Up); }));
    connect(btnBajar, &QToolButton::clicked, this, accion("btnBajar_Click", [this] { TeclaEditor(Qt::Key_Down); }));

    // Both act on a loaded list, so they stay hidden until VerRegistro has loaded one.
    ButtonGrabar->hide();
    ButtonRecalcular->hide();
    LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("Form_Load"), [this] { CargarListasInventario(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(15360), Px(11520)));
}

void FrmIInv::CargarListasInventario() {
    cmbCategorias->clear();
    cmbCategorias->addItems(logica_.CargarListasInventario());
    // Filling an empty combo box selects its first entry. Index -1 undoes that, so the placeholder
    // shows and the handlers that test for a negative index can insist on a real choice.
    cmbCategorias->setCurrentIndex(-1);
}

// Returning true swallows the key. Keys not handled here, such as Backspace in the editor, go on
// to the widget itself.
bool FrmIInv::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == cmbCategorias && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            VerRegistro();
            return true;
        }
        if (o == txtPivote) {
            const int tecla = k->key();
            // Confirming and moving between rows belong to TeclaEditor; the key is swallowed so
            // the line edit does not act on it as well.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
                LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("txtPivote_KeyDown"), [&] { TeclaEditor(tecla); });
                return true;
            }
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                int c = k->text().at(0).unicode();
                // The validator may change c, and a result of zero or less means the character is
                // dropped. The key is swallowed either way, so a printable character reaches the
                // editor only through this insert, which still respects the maximum length.
                ModuleUtilidades::ValidarTeclaNumerica(c, false);
                if (c > 0) txtPivote->insert(QString(QChar(c)));
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void FrmIInv::VerRegistro() {
    LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("ButtonFiltro_Click"), [this] {
        if (ocupado_) return;
        if (cmbCategorias->currentIndex() < 0) {
            ModuleMsg::MsgCaja(QStringLiteral("Seleccione una categoria de invantario"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                               QStringLiteral("Error de datos"));
            cmbCategorias->setFocus();
            return;
        }
        mshTablaAsignacionLista->hide();
        FlexDifer->hide();
        // Loaded before the two buttons are shown: a load that throws leaves this block early and
        // does not reveal them.
        CargarTablaRegistro();
        ButtonGrabar->show();
        ButtonRecalcular->show();
        txtPivote->hide();
    });
}

void FrmIInv::CargarTablaRegistro() {
    // The list goes in as the zero-based position in the combo box; Imprimir, by contrast, passes
    // it counted from 1.
    logica_.CargarTablaRegistro(cmbCategorias->currentIndex(), cmbCategorias->currentText());
    Label1->setText(QStringLiteral("Inventario ") + cmbCategorias->currentText());
    mshTablaRegistro->show();
    MostrarFilas();
}

// Rebuilds the whole grid from logica_ after a load, a sort or a save. clear() drops items and
// headers but keeps the table's size, and the grid may come from the five-column differences view,
// so the column count, labels and row count are set again each time.
void FrmIInv::MostrarFilas() {
    QTableWidget* g = mshTablaRegistro;
    g->clear();
    g->setColumnCount(LogicaFrmIInv::kColumnas);
    g->setHorizontalHeaderLabels(LogicaFrmIInv::Encabezados());
    g->setRowCount(static_cast<int>(logica_.Filas().size()));
    for (int r = 0; r < g->rowCount(); ++r) PintarFila(r);
    g->setColumnWidth(LogicaFrmIInv::ColUltimo, Px(1950));
    g->setColumnWidth(LogicaFrmIInv::ColProducto, Px(3300));
    for (int c : {LogicaFrmIInv::ColMedida, LogicaFrmIInv::ColCantidad, LogicaFrmIInv::ColRegistro}) g->setColumnWidth(c, Px(1300));
    g->setColumnWidth(LogicaFrmIInv::ColPadre, Px(1300));
    // The hidden columns are filled like the others. The hidden state survives clear(), so
    // MostrarInconsistenciasSinLegalizar has to show its columns again.
    for (int c : {LogicaFrmIInv::ColFecha, LogicaFrmIInv::ColCodigo, LogicaFrmIInv::ColVacia}) g->setColumnHidden(c, true);
    g->horizontalHeader()->setMinimumHeight(kAltoFila + 6);
}

// Text and colour are read from logica_ at each call, so change the state there first and paint
// afterwards. The row must exist both in logica_ and in the grid.
void FrmIInv::PintarFila(int fila) {
    const FilaConteo& f = logica_.Filas().at(fila);
    for (int c = 0; c < LogicaFrmIInv::kColumnas; ++c) Celda(mshTablaRegistro, fila, c, logica_.Texto(fila, c), f.color);
    if (f.encabezado) {
        QFont negrita = mshTablaRegistro->font();
        negrita.setBold(true);
        // Celda has just created a new item with the default font, so the bold has to be set after
        // the loop, on every repaint.
        mshTablaRegistro->item(fila, LogicaFrmIInv::ColProducto)->setFont(negrita);
    }
}

// The colour lives in logica_ and PintarFila takes it from there, hence the order. A row outside
// the grid is passed to logica_ but not painted.
void FrmIInv::ColorearFilaRegistro(int fila, bool actual) {
    logica_.ColorearFilaRegistro(fila, actual);
    if (fila >= 0 && fila < mshTablaRegistro->rowCount()) PintarFila(fila);
}

// Puts the editor over the count cell of logica_'s current row, or hides it when there is no such
// row in the grid. Callers move the current row first and then call this.
void FrmIInv::UbicarEditor() {
    const int fila = logica_.FilaActual();
    if (fila < 0 || fila >= mshTablaRegistro->rowCount()) {
        txtPivote->hide();
        return;
    }
    PintarFila(fila);
    // Scrolling comes first because the cell's rectangle depends on the scroll position; measured
    // earlier, the editor could land on another row.
    mshTablaRegistro->scrollToItem(mshTablaRegistro->item(fila, LogicaFrmIInv::ColRegistro));
    const QRect r = mshTablaRegistro->visualItemRect(mshTablaRegistro->item(fila, LogicaFrmIInv::ColRegistro));
    txtPivote->setGeometry(r);
    // The text is reloaded from logica_, so what was typed stays only if ConfirmarConteo took it.
    // With the old count selected, the first digit typed replaces it instead of being added to it.
    txtPivote->setText(logica_.Texto(fila, LogicaFrmIInv::ColRegistro));
    txtPivote->show();
    txtPivote->selectAll();
    txtPivote->setFocus();
}

// Three meanings are tried in order: legalise in the differences view, list movements on the
// last-count date, and otherwise move the editor. The mode is tested first because in the
// differences view the row number indexes inconsistencias_, not the count rows.
void FrmIInv::ClickRegistro(int fila, int columna) {
    if (ocupado_) return;
    if (logica_.modoPantalla == kFaltantes) {
        Legalizar(fila);
        return;
    }
    // Once the differences were reviewed, a tap on an item's last-count date lists its
    // movements in a window of their own; a tap anywhere else still types the count, so
    // nothing typed is lost.
    if (logica_.opcionVista == LogicaFrmIInv::kVistaMovimientos && columna == LogicaFrmIInv::ColUltimo) {
        VerMovimientosInsumo(fila);
        return;
    }
    const int antes = logica_.FilaActual();
    logica_.UbicarFila(fila);
    // The row being left is repainted to pick up its state after the move; the new one is painted
    // by UbicarEditor, which asks logica_ again for the current row.
    if (antes >= 0 && antes != fila && antes < mshTablaRegistro->rowCount()) PintarFila(antes);
    UbicarEditor();
}

// With text, Enter and Down confirm the count: "12" and Enter goes to ConfirmarConteo. With an
// empty editor Down just moves on and Enter does nothing. Up moves back without confirming. The
// row left behind is remembered in antes, since logica_ may change the current row during the
// call.
void FrmIInv::TeclaEditor(int tecla) {
    if (ocupado_ || logica_.modoPantalla == kFaltantes || !txtPivote->isVisible()) return;
    const int antes = logica_.FilaActual();
    const bool conTexto = !txtPivote->text().trimmed().isEmpty();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) && conTexto) {
        // A refused count keeps the editor where it is with its text selected, so the next digit
        // typed starts over.
        if (!logica_.ConfirmarConteo(txtPivote->text())) {
            txtPivote->selectAll();
            return;
        }
        txtPivote->clear();
        PintarFila(antes);
        UbicarEditor();
        return;
    }
    bool movio = false;
    if (tecla == Qt::Key_Up) {
        movio = logica_.Subir();
        if (!movio) return;
    } else if (tecla == Qt::Key_Down) {
        movio = logica_.Bajar();
        // With no row further down the editor is hidden, whereas Up with no row above leaves it
        // open where it was.
        if (!movio) {
            txtPivote->hide();
            return;
        }
    } else {
        return;
    }
    PintarFila(antes);
    UbicarEditor();
}

// The pad sends digits as integers and its other keys as text. They are inserted directly into the
// editor, without passing through eventFilter.
void FrmIInv::TeclaPad(const QVariant& tecla) {
    if (!txtPivote->isVisible()) return;
    if (tecla.typeId() == QMetaType::Int) {
        // A full editor takes no more digits unless some text is selected, because the insert then
        // replaces the selection and makes room.
        if (txtPivote->text().size() < LogicaFrmIInv::kLargoConteo || txtPivote->hasSelectedText())
            txtPivote->insert(QString::number(tecla.toInt()));
    } else if (tecla.toString() == QLatin1String(".")) {
        // The pad's point becomes a comma, the decimal mark this screen also uses to show
        // quantities.
        txtPivote->insert(QStringLiteral(","));
    } else if (tecla.toString() == QLatin1String("Clear")) {
        txtPivote->clear();
    } else if (tecla.toString() == QLatin1String("Sign")) {
        // This key does the work of Enter: it confirms the count.
        TeclaEditor(Qt::Key_Return);
    }
}

// Disabling the widgets is not enough by itself, since the window can also be closed from its
// frame; closeEvent and the handlers therefore test ocupado_ too. Releasing does not bring the
// editor back: the user taps a row again. Callers release it through a local Liberar object, whose
// destructor also runs when an exception leaves the block.
void FrmIInv::Ocupado(bool si) {
    ocupado_ = si;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonFiltro, ButtonConfiguracion, ButtonGrabar, ButtonImprimir, ButtonCerrar,
                                                      ButtonInconsistencias, ButtonRecalcular, ButtonRecalcularHistorico,
                                                      mshTablaRegistro, FlexDifer,
                                                      mshTablaAsignacionLista, cmbCategorias, teclado, btnSubir, btnBajar})
        w->setEnabled(!si);
    if (si) txtPivote->hide();
}

void FrmIInv::Guardar() {
    if (ocupado_) return;
    // Declared outside the block so that it stays 0 when the right is refused and the block
    // returns early.
    int n = 0;
    const bool hecho = LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("ButtonGrabar_Click"), [&] {
        if (!DerechosPantalla::Exigir({"Registrar Saldo Insumos"})) return;
        // The bar counts two steps per count line, so 10 lines give a range of 0 to 20.
        const int pasos = static_cast<int>(logica_.LineasConteo().size()) * 2;
        // The save runs without pumping events: no tap, close or reload reaches the screen until
        // it ended, and the bar is repainted by hand.
        Ocupado(true);
        struct Liberar {
            FrmIInv* f;
            ~Liberar() {
                f->Ocupado(false);
                f->pgrProcesoGuardado->hide();
            }
        } liberar{this};
        // A range of 0 to 0 would turn the bar into a busy indicator without progress, so with no
        // lines the upper end is 1.
        pgrProcesoGuardado->setRange(0, std::max(1, pasos));
        pgrProcesoGuardado->setValue(0);
        pgrProcesoGuardado->show();
        pgrProcesoGuardado->repaint();
        n = logica_.Guardar(SegundaConfiguracion().RegistroCompletoInventario, [this](int i) {
            pgrProcesoGuardado->setValue(i);
            pgrProcesoGuardado->repaint();
        });
    });
    if (!hecho) return;
    // Zero means either nothing to save or a refused right. The refusal has already been announced
    // by Exigir, so the message about missing quantities appears only for a user who holds the
    // right.
    if (n == 0) {
        if (DerechosPantalla::Tiene({"Registrar Saldo Insumos"}))
            ModuleMsg::MsgCaja(QStringLiteral("No hay cantidades registradas para guardar"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                               kTituloRegistro);
        return;
    }
    // The rows are painted again from logica_ to show their state after the save, before the
    // question covers the screen.
    MostrarFilas();
    if (ModuleMsg::MsgCaja(QStringLiteral("El Registro de Inventario ha Finalizado \r\n ¿Desea Imprimir el Registro?"),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, kTituloRegistro) == RespuestaMensaje::Si)
        Imprimir();
    // The screen stays with the saved count: closing under the user's finger right after a
    // message would hand the next tap to whatever lies beneath. "Cerrar" closes it.
}

void FrmIInv::Imprimir() {
    LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("ButtonImprimir_Click"), [this] {
        if (ocupado_) return;
        // Lists are numbered from 1 for printing: the first one, index 0, gives 1. With none
        // chosen, -1 gives 0 and the name is empty.
        const int n = cmbCategorias->currentIndex() + 1;
        const QString nombre = cmbCategorias->currentText();
        imprimir p;
        p.RegistroInventario(n, nombre);
        // Asked with Tiene, not Exigir: a user without this right still gets the count sheet, and
        // the differences report is simply left out.
        if (DerechosPantalla::Tiene({"Consultar Inconsistencias"})) p.InconsistenciasInventario(n, nombre);
    });
}

// ---- Assignment ----

void FrmIInv::ConfigurarListas() {
    LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("ButtonConfiguracion_Click"), [this] {
        if (ocupado_ || !DerechosPantalla::Exigir({"Registrar Saldo Insumos"})) return;
        Label1->setText(QStringLiteral("Configurando Inventarios"));
        txtPivote->hide();
        // Loaded before the grids are swapped, so a load that throws leaves the count grid in
        // place.
        logica_.CargarAsignacion();
        mshTablaRegistro->hide();
        FlexDifer->hide();
        mshTablaAsignacionLista->show();
        MostrarAsignacion();
        ButtonConfiguracion->hide();
        ButtonImprimir->hide();
        ButtonRecalcular->hide();
    });
}

// Columns 0 and 1 hold the code and the name; from column 2 on there is one per list, with XXX in
// the item's list. The grid is rebuilt in full after a tap or a sort.
void FrmIInv::MostrarAsignacion() {
    QTableWidget* g = mshTablaAsignacionLista;
    const QStringList columnas = logica_.ColumnasAsignacion();
    g->clear();
    g->setColumnCount(static_cast<int>(columnas.size()));
    g->setHorizontalHeaderLabels(columnas);
    g->setRowCount(static_cast<int>(logica_.Asignacion().size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        const auto& i = logica_.Asignacion()[r];
        const bool cambiada = logica_.Cambiada(r);
        const QColor fondo = cambiada ? kCambiada : QColor(Qt::white);
        Celda(g, r, 0, i.codigo, fondo);
        Celda(g, r, 1, i.nombre, fondo);
        // If a changed row has its mark in column 3, columns 0 to 2 are blue and column 3 shows
        // XXX on red. In an unchanged row the XXX stands on white like the rest.
        const int marcada = logica_.ColumnaMarcada(r);
        for (int c = 2; c < g->columnCount(); ++c)
            Celda(g, r, c, c == marcada ? QStringLiteral("XXX") : QString(), c == marcada && cambiada ? kMarca : fondo);
    }
    g->setColumnWidth(0, Px(1950));
    g->setColumnWidth(1, Px(3300));
    for (int c = 2; c < g->columnCount(); ++c) g->setColumnWidth(c, Px(1300));
}

void FrmIInv::ClickAsignacion(int fila, int columna) {
    if (ocupado_) return;
    // The grid is rebuilt only when logica_ reports a change. The tap does not call
    // GuardarAsignacion; closeEvent does, after asking.
    if (logica_.MarcarAsignacion(fila, columna)) MostrarAsignacion();
}

void FrmIInv::closeEvent(QCloseEvent* e) {
    // Nothing leaves while a save runs; the assignment made is stored before the screen goes,
    // and a store that failed keeps the screen open with its changes.
    if (ocupado_) {
        e->ignore();
        return;
    }
    // A stray tap moves an item to another list: what changed is stored only when the user says so.
    if (logica_.modoPantalla == QLatin1String("conf") && logica_.HayCambiosAsignacion() &&
        ModuleMsg::MsgCaja(QStringLiteral("Se cambió la lista de inventario de algunos insumos. ¿Desea guardar los cambios?"),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si) {
        // A refused right returns normally, so ok is true and the window closes without storing.
        // Only a failure inside the block gives false and keeps it open.
        const bool ok = LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("Form_Unload"), [this] {
            // Without the right the changes are dropped (the refusal says why).
            if (!DerechosPantalla::Exigir({"Registrar Saldo Insumos"})) return;
            Ocupado(true);
            // Released at the end of the block, before the event is accepted, so the busy state is
            // already lifted when the window goes.
            struct Liberar {
                FrmIInv* f;
                ~Liberar() { f->Ocupado(false); }
            } liberar{this};
            logica_.GuardarAsignacion();
        });
        if (!ok) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

// ---- Differences ----

void FrmIInv::VerInconsistencias() {
    LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("VerInconsistencias"), [this] {
        if (ocupado_ || !DerechosPantalla::Exigir({"Consultar Inconsistencias"})) return;
        Label1->setText(QStringLiteral("Inconsistencias de Inventario"));
        if (cmbCategorias->currentIndex() < 0) {
            ModuleMsg::MsgCaja(QStringLiteral("Seleccione un Tipo de Inventario"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                               QStringLiteral("Error en Datos"));
            cmbCategorias->setFocus();
            return;
        }
        // ClickRegistro tests modoPantalla first, so this option has no effect on taps while the
        // differences are shown; it counts once the grid is back in another mode.
        logica_.opcionVista = LogicaFrmIInv::kVistaMovimientos;
        logica_.modoPantalla = kFaltantes;
        txtPivote->hide();
        mshTablaAsignacionLista->hide();
        FlexDifer->hide();
        mshTablaRegistro->show();
        ButtonGrabar->hide();
        ButtonRecalcular->hide();
        MostrarInconsistenciasSinLegalizar();
    });
}

void FrmIInv::MostrarInconsistenciasSinLegalizar() {
    // Grid row r is inconsistencias_[r], and Legalizar relies on that match; refill both together
    // and don't sort the grid alone.
    inconsistencias_ = logica_.Inconsistencias(cmbCategorias->currentIndex());
    QTableWidget* g = mshTablaRegistro;
    g->clear();
    g->setColumnCount(5);
    // MostrarFilas hides some columns by position and clear() does not undo it, so without this
    // some of these five could stay invisible.
    for (int c = 0; c < 5; ++c) g->setColumnHidden(c, false);
    g->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Fecha"), QStringLiteral("Nombre"), QStringLiteral("Concepto"),
                                  QStringLiteral("Cantidad")});
    g->setRowCount(static_cast<int>(inconsistencias_.size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        const RegMovimientoInventario& m = inconsistencias_[r];
        // Shortages get a light blue background, and any other concept a light green one.
        const QColor fondo = m.Concepto == QLatin1String("Faltante") ? QColor(204, 204, 255) : QColor(204, 255, 204);
        const QStringList celdas{QString::number(m.Id), m.Fecha, m.Nombre, m.Concepto,
                                 QString::number(m.Cantidad, 'g', 12).replace(u'.', u',')};
        for (int c = 0; c < 5; ++c) Celda(g, r, c, celdas[c], fondo);
    }
    g->setColumnWidth(0, Px(1000));
    g->setColumnWidth(1, Px(1500));
    g->setColumnWidth(2, Px(3300));
    g->setColumnWidth(3, Px(1300));
    g->setColumnWidth(4, Px(1300));
}

void FrmIInv::Legalizar(int fila) {
    // A row with no entry behind it is ignored before it can index the vector.
    if (fila < 0 || fila >= static_cast<int>(inconsistencias_.size())) return;
    // Legalising writes: the right is checked again at the tap.
    if (!DerechosPantalla::Exigir({"Consultar Inconsistencias"})) return;
    // A copy and not a reference, so the values stay valid whatever happens to inconsistencias_
    // while the dialog is open.
    const RegMovimientoInventario m = inconsistencias_[fila];
    const std::optional<QString> respuesta = ModuleMsg::MsgEntrada(
        QStringLiteral("Legalizacion de %1 del Insumo %2").arg(m.Concepto, m.Nombre), QStringLiteral("Legalizacion de Insumo"));
    // A cancelled or empty answer legalises nothing: an empty reference would read as none.
    if (!respuesta || respuesta->trimmed().isEmpty()) return;
    // Surrounding blanks are removed first and then the reference is cut: of 300 remaining
    // characters, the first 250 are stored.
    logica_.Legalizar(m.Id, respuesta->trimmed().left(250));
    ModuleMsg::MsgCaja(QStringLiteral("Inconsistencia Legalizada"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Inconsistencia Legalizada"));
    // Read again from logica_, so that the list reflects the legalisation and the rows match
    // inconsistencias_ for the next tap.
    MostrarInconsistenciasSinLegalizar();
}

void FrmIInv::Recalcular() {
    LimiteErrores::Ejecutar(kPantallaFrmIInv, QStringLiteral("Recalcular"), [this] {
        if (ocupado_ || !DerechosPantalla::Exigir({"Registrar Saldo Insumos"})) return;
        if (cmbCategorias->currentIndex() < 0) return;
        const QString pregunta = QStringLiteral("¿Recalcular los faltantes y sobrantes de %1 desde sus conteos? "
                                                "Las legalizaciones se conservan.")
                                     .arg(cmbCategorias->currentText());
        // The question comes before the screen is blocked, so answering no leaves nothing to
        // release.
        if (ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo, kTituloRegistro) != RespuestaMensaje::Si) return;
        Ocupado(true);
        struct Liberar {
            FrmIInv* f;
            ~Liberar() { f->Ocupado(false); }
        } liberar{this};
        // The result is the number of items reported to the user. The screen remains blocked until
        // that message is dismissed, because liberar lives to the end of the block.
        const int n = logica_.Recalcular(cmbCategorias->currentIndex());
        ModuleMsg::MsgCaja(QStringLiteral("Diferencias recalculadas: %1 insumos").arg(n), IconoMensaje::Informacion,
                           BotonesMensaje::Aceptar, kTituloRegistro);
    });
}
