// The catalogue of the order screen. Every action runs in the screen's error boundary, so a
// database error fails that action alone.
#include "PanelCatalogoMostrador.h"
#include "DisposicionMostrador.h"
#include "TeclaMostrador.h"
#include "LogicaPedidoMostrador.h"

#include "base/CodigosTecla.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/DAO_XX0100.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "controls/Comun.h"
#include "controls/PulsacionLarga.h"
#include "orders/DAO_PreferenciasX.h"
#include "orders/pantallas/DialogDetalleComanda.h"
#include "pos/ReglasPantalla.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using controles::Px;

namespace {
// Last row of the notes list. It is recognised by its text: a single click on it opens the edit
// box and a double click ignores it, so adding and testing must use this one constant.
const QString kIncluirNuevo = QStringLiteral("Incluir uno Nuevo");

// The marker (the last element) goes onto the button just tapped, so it always names what the
// panel shows and a tap on it loads that same one.
void MarcarSeleccion(const std::vector<QWidget*>& botones, int seleccionado) {
    // At least one real button and the marker are needed, and the marker's own index is refused:
    // with five buttons and the marker the size is 6, so 0 to 4 pass and 5 does not.
    if (botones.size() < 2 || seleccionado < 0 || seleccionado + 1 >= static_cast<int>(botones.size())) return;
    QWidget* elegido = botones[static_cast<size_t>(seleccionado)];
    QWidget* marca = botones.back();
    marca->setGeometry(elegido->geometry());
    if (auto* b = qobject_cast<QPushButton*>(marca)) b->setText(qobject_cast<QPushButton*>(elegido)->text());
    marca->setEnabled(elegido->isEnabled());
    // The marker's own size was chosen for the first caption; the tapped one's size fits its own.
    QFont f = elegido->font();
    f.setBold(true);
    marca->setFont(f);
    marca->show();
    marca->raise();
}
} // namespace

// The group row, category frame, title, notes list and edit box are children of `padre`, siblings
// of this panel, so they are placed in the parent's coordinates. The panel itself is the product
// frame, and the product buttons are its own children.
PanelCatalogoMostrador::PanelCatalogoMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla callbacks, QWidget* padre)
    : QWidget(padre), pantalla_(pantalla), logica_(logica), p_(std::move(callbacks)) {
    frmGrupos = new QWidget(padre);
    frmGrupos->setObjectName(QStringLiteral("frmGrupos"));
    frmCategorias = new QWidget(padre);
    frmCategorias->setObjectName(QStringLiteral("frmCategorias"));
    LabelTituloCategoria = new QLabel(padre);
    LabelTituloCategoria->setObjectName(QStringLiteral("LabelTituloCategoria"));
    LabelTituloCategoria->setAlignment(Qt::AlignCenter);
    QFont ft = LabelTituloCategoria->font();
    ft.setBold(true);
    LabelTituloCategoria->setFont(ft);
    setObjectName(QStringLiteral("frmProductos"));
    FlexPreferencias = new QListWidget(padre);
    FlexPreferencias->setObjectName(QStringLiteral("FlexPreferencias"));
    FlexPreferencias->hide();
    // Without tracking, Qt reports itemEntered only while a mouse button is held, and the row
    // under the pointer would not light up.
    FlexPreferencias->setMouseTracking(true);
    connect(FlexPreferencias, &QListWidget::itemEntered, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("FlexPreferencias_MouseMove"),
                                  [this](QListWidgetItem* it) { FlexPreferencias_MouseMove(FlexPreferencias->row(it)); }));
    connect(FlexPreferencias, &QListWidget::itemClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("FlexPreferencias_Click"),
                                  [this](QListWidgetItem* it) { FlexPreferencias_Click(FlexPreferencias->row(it)); }));
    connect(FlexPreferencias, &QListWidget::itemDoubleClicked, this,
            LimiteErrores::Accion(pantalla_, QStringLiteral("FlexPreferencias_DblClick"), [this](QListWidgetItem* it) {
                const QString texto = it->text();
                // The command row is no stored note, so there is nothing to delete for it.
                if (texto == kIncluirNuevo) return;
                // The two keys were left on the list as properties by AbrirPreferencias. The note
                // is removed under the keys it was listed by, even if the category in hand has
                // changed since.
                LogicaPedidoMostrador::QuitarPreferencia(ConexionBD(), texto, FlexPreferencias->property("clave1").toString(),
                                                         FlexPreferencias->property("clave2").toString());
                FlexPreferencias->hide();
                Txtoo1->hide();
                Txtoo1->clear();
            }));
    Txtoo1 = new QLineEdit(padre);
    Txtoo1->setObjectName(QStringLiteral("Txtoo1"));
    Txtoo1->setMaxLength(50);
    // Enter in the box is caught in eventFilter, which stores the new note.
    Txtoo1->installEventFilter(this);
    Txtoo1->hide();
}

// Entry to the error boundary for actions that do not start from a connected signal, namely the
// event filter and the long press. Signal handlers are wrapped by LimiteErrores::Accion when they
// are connected.
void PanelCatalogoMostrador::Pulsar(const QString& accion, const std::function<void()>& f) { LimiteErrores::Ejecutar(pantalla_, accion, f); }

QPushButton* PanelCatalogoMostrador::Boton(QWidget* padre, const QString& nombre, const QString& caption) {
    return BotonMostrador(padre, nombre, caption);
}

// Serves the edit box and the category, product and page buttons, each of which installs this
// panel as its filter. Returning true ends the event here; whatever is not handled goes to the
// base class.
bool PanelCatalogoMostrador::eventFilter(QObject* o, QEvent* e) {
    if (o == Txtoo1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the main keys or the number pad stores the note; with Shift held the key goes
        // on to the edit box as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            Pulsar(QStringLiteral("Txtoo1_KeyPress"), [this] { Txtoo1_Enter(); });
            return true;
        }
    }
    // The right button on a product or a category lists the preferences under it.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // For an object that is not a push button the cast gives null, and both searches below
        // count only when `w` is set.
        auto* w = qobject_cast<QPushButton*>(o);
        const auto enProductos = std::find(ButtonProducto.begin(), ButtonProducto.end(), w);
        const bool producto = w && enProductos != ButtonProducto.end();
        const bool categoria = w && std::find(ButtonCategoria.begin(), ButtonCategoria.end(), w) != ButtonCategoria.end();
        if (producto || categoria) {
            Pulsar(QStringLiteral("AbrirPreferencias"), [&] {
                const bool soltar = e->type() == QEvent::MouseButtonRelease;
                // A category lists its notes on the press, so its release is swallowed without
                // reading them again.
                if (categoria && soltar) return;
                const QString cap = producto ? logica_.ProductosBotones.at(static_cast<size_t>(enProductos - ButtonProducto.begin()) %
                                                                           std::max<size_t>(1, logica_.ProductosBotones.size())).NombreProducto
                                             : w->text();
                // On the press a product is listed under its own name for both keys; on the
                // release it is listed again with the category in hand as second key, so a full
                // click ends with the notes of both.
                const QString otra = producto && soltar ? logica_.CategoriaActual : cap;
                AbrirPreferencias(cap, otra, w);
            });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- groups and categories

void PanelCatalogoMostrador::CargarGrupos() {
    for (QWidget* b : cmdGrupos) delete b;
    cmdGrupos.clear();
    for (int i = 0; i < logica_.NombresGrupos.size(); ++i) {
        const QString g = logica_.NombresGrupos[i];
        // An empty name gets no button, but `i` still counts it: the index a button carries is its
        // place in NombresGrupos, not in cmdGrupos.
        if (g.isEmpty()) continue;
        auto* b = Boton(frmGrupos, QStringLiteral("cmdGrupos_%1").arg(i), g);
        QFont f = b->font();
        // The reduction can be negative and then enlarges the font: one word of eight letters
        // gives 2 + 1 - 4 = -1, so 13 points. Long captions stop at 6.
        f.setPointSizeF(std::max(6.0, 12.0 - LogicaPedidoMostrador::ReduccionTamanoFuente(g)));
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("cmdGrupos_Click"), [this, i] { cmdGrupos_Click(i); }));
        cmdGrupos.push_back(b);
    }
}

// Stacks the parts from top to bottom in a column at X of width RW: groups, categories, title,
// products. Each part's top comes from the one above, so the order of the steps matters. The
// position matrices used by the arrow keys are renewed here too.
void PanelCatalogoMostrador::Distribuir(int X, int RW, int H) {
    int topCategorias = 8;
    // An empty first name is the placeholder AlDiaConCatalogo leaves when there are no groups. The
    // row then takes no space and the categories start at 8 instead of 60.
    if (!logica_.NombresGrupos.isEmpty() && !logica_.NombresGrupos.first().isEmpty()) {
        frmGrupos->show();
        Poner(frmGrupos, X, 6, RW, 48);
        const int n = static_cast<int>(cmdGrupos.size());
        // Multiplying before dividing keeps rounding from adding up: with RW 500 and three groups
        // the buttons start at 0, 166 and 333, each 164 wide. With no buttons the loop does not
        // run, so there is no division by zero.
        for (int i = 0; i < n; ++i) Poner(cmdGrupos[i], i * RW / n, 0, RW / n - 2, 46);
        topCategorias = 6 + 48 + 6;
    }
    const DisposicionPanel d = DisposicionCategorias(static_cast<int>(logica_.CategoriasGrupo.size()));
    // The frame gets 46 pixels a row or the scaled design height, whichever is larger: two rows
    // need 92, and a Px(d.alto) of 150 gives 102, so 102 is used.
    const int altoCat = std::max(d.filas * 46, Px(d.alto) * 46 / 67);
    Poner(frmCategorias, X, topCategorias, RW, altoCat);
    int filas = d.filas;
    // The last element is the marker and is not counted. The size is made signed before the
    // subtraction, so an empty list gives -1 and skips the layout.
    const int nCat = static_cast<int>(ButtonCategoria.size()) - 1;
    if (nCat > 0) {
        logica_.MatrizCategorias = DistribuirEncerrados(ButtonCategoria, frmCategorias, nCat, filas, logica_.IndiceCategoria);
    }
    Poner(LabelTituloCategoria, X, frmCategorias->y() + altoCat + 2, RW, 24);
    const int topProductos = LabelTituloCategoria->y() + LabelTituloCategoria->height();
    // The products take what is left of the height less 180 pixels kept free below: with H 700 and
    // a top of 178 the panel is 342 high.
    Poner(this, X, topProductos, RW, H - topProductos - 180);
    // The page buttons are counted as well, since they sit in ButtonProducto between the products
    // and the marker and take cells of the grid.
    const int nProd = static_cast<int>(ButtonProducto.size()) - 1;
    if (nProd > 0) {
        int f = 0;
        logica_.MatrizProductos = DistribuirEncerrados(ButtonProducto, this, nProd, f, logica_.Cuenta().IndiceProducto);
        MarcarProductoSeleccionado();
    }
}

void PanelCatalogoMostrador::cmdGrupos_Click(int i) {
    // The name is taken before the refresh, which may replace NombresGrupos and leave another
    // group at position `i`.
    const QString grupo = logica_.NombresGrupos.value(i);
    AlDiaConCatalogo();
    CargarCategoriasGrupo(grupo);
}

// Reads groups, blocked categories, categories and products again when the catalogue's change
// counter differs from the one last read; true means the buttons and lists were rebuilt. Callers
// must then look up again every index they held.
bool PanelCatalogoMostrador::AlDiaConCatalogo() {
    auto& c = ConexionBD();
    // The counter is read before the data, so a change made during the reads has a different
    // number and is picked up by the next call.
    const long long v = Catalogo::VersionCatalogo(c);
    if (v == logica_.VersionCatalogo) return false;
    // Runs before the new number is recorded: if it throws, the old number stays and the next call
    // tries again.
    ProductosVentaAlDia(c, v);
    logica_.VersionCatalogo = v;
    DAO_Productos productos(c);
    logica_.NombresGrupos = productos.getGrupos();
    // The list keeps at least one element, because Distribuir looks at the first name;
    // CargarGrupos makes no button for the empty one.
    if (logica_.NombresGrupos.isEmpty()) logica_.NombresGrupos << QString();
    logica_.CategoriasBloqueadas = DAO_XX0100().getCategoriasBloqueadas();
    CargarGrupos();
    // Qt does not show a child added to a parent that is already visible until it is asked to.
    if (frmGrupos->isVisible()) for (QWidget* b : cmdGrupos) b->show();
    // The same group, category and page stay in front when they are still there.
    const QString categoria = logica_.CategoriaActual;
    const int pagina = logica_.PaginaProductos;
    // A group that has disappeared gives way to the first one.
    CargarCategoriasGrupo(logica_.NombresGrupos.contains(logica_.GrupoActual) ? logica_.GrupoActual : logica_.NombresGrupos.value(0));
    const int i = logica_.CategoriasGrupo.indexOf(categoria);
    if (i >= 0) {
        logica_.IndiceCategoria = i;
        MarcarSeleccion(ButtonCategoria, i);
    }
    // The category name is kept even when the group no longer has it. If no products are left
    // under it, the load gets a single empty record and clears the panel. The page number is
    // brought within range by the same load.
    logica_.CategoriaActual = categoria;
    logica_.PaginaProductos = pagina;
    CargarBotonesProductos();
    return true;
}

// Rebuilds the category buttons of a group plus the marker. It opens no category by itself: the
// products shown stay until a category is tapped or the caller loads them.
void PanelCatalogoMostrador::CargarCategoriasGrupo(const QString& grupo) {
    logica_.GrupoActual = grupo;
    logica_.CategoriasGrupo = DAO_Productos().getCategorias(grupo);
    // Empty names go before the buttons are made, so button `i` and CategoriasGrupo[i] stay the
    // same category.
    logica_.CategoriasGrupo.removeAll(QString());
    for (QWidget* b : ButtonCategoria) delete b;
    ButtonCategoria.clear();
    const int n = static_cast<int>(logica_.CategoriasGrupo.size());
    const DisposicionPanel d = DisposicionCategorias(n);
    // Runs one past the categories: with four of them, buttons 0 to 3 are real and number 4 is the
    // marker, which must be last because MarcarSeleccion and the layout take it from the end.
    for (int i = 0; i <= n; ++i) {
        const bool marca = i == n;
        auto* b = Boton(frmCategorias, marca ? QStringLiteral("ButtonCategoria_marca") : QStringLiteral("ButtonCategoria_%1").arg(i),
                        logica_.CategoriasGrupo.value(marca ? 0 : i));
        QFont f = b->font();
        // With a design size of 14 and a caption whose reduction is -1, a category gets 14 - 3 + 1
        // = 12 points and the marker 13.
        f.setPointSizeF(std::max(6.0, d.fuente - 3 - LogicaPedidoMostrador::ReduccionTamanoFuente(b->text()) + (marca ? 1 : 0)));
        f.setBold(marca);
        b->setFont(f);
        b->installEventFilter(this);
        if (marca) DarAspecto(b, AspectoBoton::MarcaEncendida);
        // The marker moves from one category to another, so its tap reads the selected index at
        // that moment instead of a captured number.
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("ButtonCategoria_Click"), [this, i, marca] {
                    ButtonCategoria_Click(marca ? logica_.IndiceCategoria : i);
                }));
        // The caption is read when the hold happens, since the marker's text changes with the
        // selection. A category uses its name for both keys.
        PulsacionLarga::Instalar(b, [this, b] {
            Pulsar(QStringLiteral("AbrirPreferencias"), [this, b] { AbrirPreferencias(b->text(), b->text(), b); });
        });
        b->show();
        ButtonCategoria.push_back(b);
    }
    // Only the marker exists, with no caption, so it is hidden. Returning here also keeps the
    // clamp below from getting an upper bound of -1, which std::clamp does not allow.
    if (n == 0) {
        ButtonCategoria.back()->hide();
        return;
    }
    // A rebuilt panel with fewer buttons must never keep a selection past its end.
    logica_.IndiceCategoria = std::clamp(logica_.IndiceCategoria, 0, n - 1);
    // The new buttons have no place until a layout runs. While the activation is pending none is
    // asked for.
    if (!logica_.ActivacionPendiente) p_.Redistribuir();
}

void PanelCatalogoMostrador::ButtonCategoria_Click(int i) {
    // The Enter key also arrives here with the stored index, which may point at nothing when the
    // group has no categories.
    if (i < 0 || i >= logica_.CategoriasGrupo.size()) return;
    // The category tapped is opened by name: a catalogue read again may have moved it.
    const QString categoria = logica_.CategoriasGrupo[i];
    if (AlDiaConCatalogo()) i = static_cast<int>(logica_.CategoriasGrupo.indexOf(categoria));
    // The category was removed from the catalogue, or from the group now shown, so there is
    // nothing to open.
    if (i < 0) return;
    logica_.IndiceCategoria = i;
    MarcarSeleccion(ButtonCategoria, i);
    FlexPreferencias->hide();
    CargarProductosCategoria(logica_.CategoriasGrupo[i]);
}

// ---------------------------------------------------------------- products

void PanelCatalogoMostrador::CargarProductosCategoria(const QString& categoria) {
    logica_.CategoriaActual = categoria;
    logica_.PaginaProductos = 0;
    CargarBotonesProductos();
}

// The sum may leave the range, for instance page 0 with a step of -1. The load passes it through
// Pagina, which wraps it, and stores the corrected number: with 130 products, 60 a page, that is
// page 2, the last of three.
void PanelCatalogoMostrador::CambiarPaginaProductos(int paso) {
    logica_.PaginaProductos += paso;
    FlexPreferencias->hide();
    CargarBotonesProductos();
}

// botonesProducto_, the two page pointers and the marker pointer are what gets deleted;
// ButtonProducto lists the same widgets in screen order and is only emptied. The pointers go back
// to null because the next load tests them to know what to create.
void PanelCatalogoMostrador::BorrarBotonesProductos() {
    for (QWidget* b : botonesProducto_) delete b;
    botonesProducto_.clear();
    delete paginaAnterior_;
    delete paginaSiguiente_;
    delete marcaProducto_;
    paginaAnterior_ = paginaSiguiente_ = marcaProducto_ = nullptr;
    ButtonProducto.clear();
}

// Makes a bare button, its caption, font and state given later by the load. The handlers capture
// the position and not the product, so one button can serve page after page. For the marker `i` is
// ignored and the selected index is read when it is used.
QPushButton* PanelCatalogoMostrador::BotonProducto(int i, bool marca) {
    auto* b = Boton(this, marca ? QStringLiteral("ButtonProducto_marca") : QStringLiteral("ButtonProducto_%1").arg(i), QString());
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("ButtonProducto_Click"), [this, i, marca] {
                ButtonProducto_Click(marca ? logica_.Cuenta().IndiceProducto : i);
            }));
    // A finger held on a product lists its notes, as the right button does.
    PulsacionLarga::Instalar(b, [this, b, i, marca] {
        Pulsar(QStringLiteral("AbrirPreferencias"), [this, b, i, marca] {
            // As an unsigned number a negative index becomes very large, so the single comparison
            // below rejects both ends. It also leaves out the page buttons the marker may be
            // standing on.
            const size_t k = static_cast<size_t>(marca ? logica_.Cuenta().IndiceProducto : i);
            if (k < logica_.ProductosBotones.size()) AbrirPreferencias(logica_.ProductosBotones[k].NombreProducto, logica_.CategoriaActual, b);
        });
    });
    return b;
}

// Its number is worked out at the tap: on a page of 60 products the buttons act as 60 and 61, on a
// last page of 10 as 10 and 11. ButtonProducto_Click tells them from products by the same count.
QPushButton* PanelCatalogoMostrador::BotonPagina(bool anterior) {
    auto* b = Boton(this, anterior ? QStringLiteral("ButtonProducto_anterior") : QStringLiteral("ButtonProducto_siguiente"),
                    anterior ? QStringLiteral("<< Anteriores") : QStringLiteral("Siguientes >>"));
    b->installEventFilter(this);
    // The page buttons follow the page's products, however many the page has.
    connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(pantalla_, QStringLiteral("ButtonProducto_Click"), [this, anterior] {
                ButtonProducto_Click(static_cast<int>(logica_.ProductosBotones.size()) + (anterior ? 0 : 1));
            }));
    return b;
}

namespace {
// A kept button sheds the background PintarFondoProductos gave it for an earlier page, as a
// button made for this page has none.
void SinFondoPintado(QWidget* b) {
    // A default palette returns the button to the one it inherits. Both tests avoid style and
    // repaint work on buttons that were never painted.
    if (b->testAttribute(Qt::WA_SetPalette)) b->setPalette(QPalette());
    if (b->autoFillBackground()) b->setAutoFillBackground(false);
}
} // namespace

// The panel keeps its buttons from one load to the next and gives each its product's caption,
// font, state, look and picture again: the buttons that were made anew (and the old ones
// destroyed) on every category tap and every new order were most of the load. A button exists
// only while it is shown, as when each load made its own: a page with fewer products destroys
// those it no longer shows, and the page buttons go with the pages.
void PanelCatalogoMostrador::CargarBotonesProductos() {
    auto& cuenta = logica_.Cuenta();
    // Only the list is emptied; the widgets stay alive in botonesProducto_ and are listed again as
    // the load gives them their products.
    ButtonProducto.clear();
    // Before the screen is first laid out the buttons are made anew, each sized to its caption.
    if (logica_.ActivacionPendiente) BorrarBotonesProductos();
    try {
        CargarBotonesProductosEn(cuenta);
    } catch (...) {
        // A load that failed shows no products, as one that made its buttons anew showed none.
        BorrarBotonesProductos();
        throw;
    }
}

// Works out the page first, then drops surplus buttons, fills or creates the needed ones, and lays
// them out before showing them. Button `i` matches ProductosBotones[i], the page's own list, and
// not the whole category.
void PanelCatalogoMostrador::CargarBotonesProductosEn(CuentaEnCurso& cuenta) {
    DAO_Productos productos;
    // Decided once per load for the whole page; the buttons keep that state until the next load.
    const bool bloqueada = LogicaPedidoMostrador::CategoriaBloqueada(logica_.CategoriaActual, logica_.CategoriasBloqueadas, Reloj::Ahora().time());
    logica_.ProductosCategoria = LogicaPedidoMostrador::ProductosDeCategoria(logica_.CategoriaActual, ProductosCargados(), productos.getProductosCategoriaBloqueados(logica_.CategoriaActual));
    const auto pagina = LogicaPedidoMostrador::Pagina(static_cast<int>(logica_.ProductosCategoria.size()), logica_.PaginaProductos);
    // The corrected page is stored so that the next step forward or back counts from the page
    // really shown.
    logica_.PaginaProductos = pagina.pagina;
    // With 130 products and page 2, `desde` is 120 and `cantidad` 10, so products 120 to 129 are
    // copied to positions 0 to 9.
    const auto primero = logica_.ProductosCategoria.begin() + pagina.desde;
    logica_.ProductosBotones.assign(primero, primero + pagina.cantidad);
    LabelTituloCategoria->setText(QStringLiteral("Productos de ") + logica_.CategoriaActual +
                                  (pagina.Paginada() ? QStringLiteral(" (página %1 de %2)").arg(pagina.pagina + 1).arg(pagina.paginas)
                                                     : QString()));
    // The sold-out products are read only when the setting is on; otherwise the query is spared.
    logica_.ProductosAgotados = SegundaConfiguracion().NoComandaInventarioNegativo ? productos.getProductosAgotados() : QStringList{QString()};
    // A category without products comes as one empty record, whose code is not above 0. The title
    // is already set by then, so the panel shows the name over an empty space.
    if (logica_.ProductosBotones.empty() || logica_.ProductosBotones.front().CodigoAB <= 0) {
        BorrarBotonesProductos();
        return;
    }
    const int n = static_cast<int>(logica_.ProductosBotones.size());
    // The page buttons follow the products, before the marker.
    const int celdas = n + (pagina.Paginada() ? 2 : 0);
    const int base = LogicaPedidoMostrador::FuenteBaseProductos(celdas);
    // What this page does not show goes.
    while (static_cast<int>(botonesProducto_.size()) > n) {
        // Buttons go from the end, so those that remain keep the position their handlers captured.
        delete botonesProducto_.back();
        botonesProducto_.pop_back();
    }
    if (!pagina.Paginada()) {
        delete paginaAnterior_;
        delete paginaSiguiente_;
        paginaAnterior_ = paginaSiguiente_ = nullptr;
    }
    // Turns true when a widget is created, since only then can the stacking order be wrong.
    bool hechos = false;
    // A button given this page's product: what a button made for it would have.
    const auto dar = [&](QPushButton* b, const RegProducto& p, bool marca) {
        const LogicaPedidoMostrador::BotonProducto bp =
            LogicaPedidoMostrador::CaptionProducto(p, bloqueada, LogicaPedidoMostrador::ProductoAgotado(p.CodigoAB, logica_.ProductosAgotados));
        b->setText(bp.Caption);
        // The size is set from the page's base each time, so a reused font does not shrink from
        // load to load. A base of 16 with a reduction of -1 gives 13 points; the marker gets 9
        // until a selection copies the product's font to it.
        QFont f = b->font();
        f.setBold(true);
        // The design's sizes are for its larger pixels; the buttons here draw 4 points smaller.
        f.setPointSizeF(std::max(7.0, (marca ? 13.0 : base - LogicaPedidoMostrador::ReduccionTamanoFuente(p.NombreProducto)) - 4));
        b->setFont(f);
        b->setEnabled(bp.Habilitado);
        DarAspecto(b, marca ? AspectoBoton::MarcaProducto : bp.Habilitado ? AspectoBoton::Producto : AspectoBoton::ProductoInactivo);
        // The marker gets no picture here; MarcarProductoSeleccionado copies the icon of the
        // button it stands on.
        const QIcon icono = p.TieneImagen && !marca ? fotos_.Icono(QString::number(p.CodigoAB), p.Imagen, b->iconSize()) : QIcon();
        // Setting an icon costs an update, so it is skipped when the button already has the same
        // one.
        if (icono.cacheKey() != b->icon().cacheKey() || icono.isNull() != b->icon().isNull()) b->setIcon(icono);
        SinFondoPintado(b);
    };
    for (int i = 0; i < n; ++i) {
        if (i >= static_cast<int>(botonesProducto_.size())) {
            botonesProducto_.push_back(BotonProducto(i, false));
            hechos = true;
        }
        QPushButton* b = botonesProducto_[static_cast<size_t>(i)];
        dar(b, logica_.ProductosBotones[static_cast<size_t>(i)], false);
        ButtonProducto.push_back(b);
    }
    if (pagina.Paginada()) {
        // Goes through the addresses of the two members, so a button created here is stored in the
        // member itself and found again by the next load.
        for (QPushButton** b : {&paginaAnterior_, &paginaSiguiente_}) {
            if (!*b) {
                *b = BotonPagina(b == &paginaAnterior_);
                hechos = true;
            }
            QFont f = (*b)->font();
            f.setBold(true);
            f.setPointSizeF(std::max(7.0, base - 4.0));
            (*b)->setFont(f);
            (*b)->setEnabled(true);
            DarAspecto(*b, AspectoBoton::Pagina);
            SinFondoPintado(*b);
            ButtonProducto.push_back(*b);
        }
    }
    // The number passed has no effect for a marker.
    if (!marcaProducto_) {
        marcaProducto_ = BotonProducto(celdas, true);
        hechos = true;
    }
    dar(marcaProducto_, logica_.ProductosBotones.front(), true);
    // The marker goes last: the counts of size minus one and every use of back() rely on it.
    ButtonProducto.push_back(marcaProducto_);
    // Stacked as buttons made in this order are: the products, the page buttons, the marker.
    if (hechos)
        for (QWidget* b : ButtonProducto) b->raise();
    // Equals the marker's index: 60 products with two page buttons fill 0 to 61 and the marker is
    // 62.
    logica_.UltimoBotonProducto = celdas;
    // The former selection may not exist on this page, so it starts again at the first product.
    cuenta.IndiceProducto = 0;
    // The setting is a percentage and the account takes a fraction: 10 becomes 0.1.
    cuenta.PorcentajeServicioCuenta = SegundaConfiguracion().PorcentajeServicio / 100.0;
    if (!logica_.ActivacionPendiente) {
        int f = 0;
        logica_.MatrizProductos = DistribuirEncerrados(ButtonProducto, this, celdas, f, 0);
        MarcarProductoSeleccionado();
    }
    // Shown once at their places: a button shown before it has a size is first sized to its
    // caption (its text measured and shaped) and placed at the panel's corner, and that corner
    // repainted, only to be moved at once.
    for (QWidget* b : ButtonProducto) b->show();
}

// Moves over the matrix of the last layout, so any change of the buttons must be followed by a new
// layout before arrow keys are served. With fewer than two elements there is no product to select.
void PanelCatalogoMostrador::MoverSeleccionProducto(int tecla) {
    Txtoo1->hide();
    FlexPreferencias->hide();
    if (ButtonProducto.size() < 2) return;
    ModuleComponentes::MoverSeleccion(tecla, logica_.MatrizProductos, logica_.Cuenta().IndiceProducto, ButtonProducto);
}

void PanelCatalogoMostrador::MarcarProductoSeleccionado() {
    if (ButtonProducto.size() < 2) return;
    // The upper limit is size minus two, the last element before the marker: with five buttons and
    // the marker that is 4. The test above keeps this limit from falling below 0.
    const int i = std::clamp(logica_.Cuenta().IndiceProducto, 0, static_cast<int>(ButtonProducto.size()) - 2);
    auto* s = qobject_cast<QPushButton*>(ButtonProducto[static_cast<size_t>(i)]);
    auto* m = qobject_cast<QPushButton*>(ButtonProducto.back());
    m->setText(s->text());
    m->setGeometry(s->geometry());
    m->setEnabled(s->isEnabled());
    m->setIcon(s->icon());
    QFont f = s->font();
    f.setBold(true);
    m->setFont(f);
    m->show();
    m->raise();
    p_.EnfocarProductos();
}

// Common path of a tap, the marker and the Enter key. Page buttons are sorted out first; a product
// then goes to the account, and the marker moves only if the account accepted it.
void PanelCatalogoMostrador::ButtonProducto_Click(int i) {
    auto& cuenta = logica_.Cuenta();
    // The page buttons, after the page's products.
    const int n = static_cast<int>(logica_.ProductosBotones.size());
    // The category holding more products than the page shows means page buttons exist. The last
    // condition keeps the marker's index from being taken for one of them.
    if (logica_.ProductosCategoria.size() > static_cast<size_t>(n) && i >= n && i < n + 2 &&
        i + 1 < static_cast<int>(ButtonProducto.size())) {
        CambiarPaginaProductos(i == n ? -1 : 1);
        return;
    }
    if (i < 0 || i >= static_cast<int>(logica_.ProductosBotones.size()) || i + 1 >= static_cast<int>(ButtonProducto.size())) return;
    // Enter and the marker can reach a product without pressing its own button, so its state is
    // checked here and a blocked or sold-out product does not sell.
    if (!ButtonProducto[static_cast<size_t>(i)]->isEnabled()) return;
    const RegProducto& p = logica_.ProductosBotones[static_cast<size_t>(i)];
    logica_.NombreBotonPulsado = p.NombreProducto;
    logica_.prefiere = i;
    cuenta.IndiceProducto = i;
    // Compared with the count after the press, it tells ProductoPulsado whether a line was really
    // added or the press had another effect.
    const int antes = cuenta.Modelo().Cantidad();
    // Both are changed inside the action, before ProductoPulsado runs. If something later throws,
    // they go back to these copies so the screen's state does not claim a product that failed.
    const QString modo = logica_.ModoPantalla, estado = logica_.EstadoPago;
    try {
        if (!cuenta.AgregarLinea([&] {
                if (!cuenta.PulsarProducto(LogicaPedidoMostrador::Venta(p))) return false;
                logica_.ModoPantalla = cuenta.ModoPantalla;
                logica_.EstadoPago.clear();
                p_.ProductoPulsado(cuenta.Modelo().Cantidad() > antes);
                return true;
            }))
            return;
    } catch (...) {
        logica_.ModoPantalla = modo;
        logica_.EstadoPago = estado;
        throw;
    }
    MarcarProductoSeleccionado();
}

// Offers the stored notes for the line just added and appends the answer to it. An empty answer
// leaves the line as it was.
void PanelCatalogoMostrador::DetalleUltimaLinea(const QString& producto) {
    auto& cuenta = logica_.Cuenta();
    // Without a line there is nothing to write the note on.
    if (cuenta.Modelo().Vacia()) return;
    if (!DAO_PreferenciasX().TienePreferencias(logica_.CategoriaActual, producto) || !p_.Detalle) return;
    const QString d = p_.Detalle(producto, logica_.CategoriaActual);
    if (d.isEmpty()) return;
    // The last line is looked up after the dialog closes. It is edited as a copy and handed back
    // through Reemplazar, which is how the model receives the change.
    const int u = cuenta.Modelo().Cantidad() - 1;
    LineaCuenta l = cuenta.Modelo().Linea(u);
    l.Detalle = DialogDetalleComanda::Agregar(l.Detalle, d);
    cuenta.Modelo().Reemplazar(u, l);
}

// The background depends on each button's size, so it belongs after a layout. The next load takes
// it off again through SinFondoPintado.
void PanelCatalogoMostrador::PintarFondoProductos() {
    for (QWidget* b : ButtonProducto) {
        if (!b) continue;
        // Taken by reference because its address is handed to the button's look below; the address
        // of a local copy would be invalid once the loop went on.
        const QPalette& fondo = PaletaFondo(b->size(), &LogicaPedidoMostrador::FondoProducto);
        // The widget's own copy fills the background; the style draws with the shared one.
        b->setPalette(fondo);
        b->setAutoFillBackground(true);
        if (auto* a = dynamic_cast<BotonAspecto*>(b)) a->Aspecto(&fondo);
        b->update();
    }
}

// ---------------------------------------------------------------- navigation boxes

void PanelCatalogoMostrador::txtDesplazamientoProductos_KeyDown(int tecla) {
    // There is no return after a shortcut: the same key is still tested as an arrow or Enter.
    if (EsAtajo(tecla)) p_.TeclaAtajo(tecla);
    if (EsFlecha(tecla)) MoverSeleccionProducto(tecla);
    else if (tecla == teclas::Enter && logica_.Cuenta().IndiceProducto + 1 < static_cast<int>(ButtonProducto.size()) &&
             ButtonProducto[static_cast<size_t>(logica_.Cuenta().IndiceProducto)]->isEnabled())
        ButtonProducto_Click(logica_.Cuenta().IndiceProducto);
}

void PanelCatalogoMostrador::txtDesplazamientoCategorias_KeyDown(int tecla) {
    if (EsAtajo(tecla)) p_.TeclaAtajo(tecla);
    // Arrows only move the selection, and only with at least one category beside the marker. The
    // products change when Enter opens the selected category.
    if (EsFlecha(tecla) && ButtonCategoria.size() > 1)
        ModuleComponentes::MoverSeleccion(tecla, logica_.MatrizCategorias, logica_.IndiceCategoria, ButtonCategoria);
    else if (tecla == teclas::Enter) ButtonCategoria_Click(logica_.IndiceCategoria);
}

// The category marker is bright while the arrow keys drive the categories.
void PanelCatalogoMostrador::txtDesplazamientoCategorias_GotFocus() {
    if (ButtonCategoria.size() > 1) DarAspecto(ButtonCategoria.back(), AspectoBoton::MarcaEncendida);
}

void PanelCatalogoMostrador::txtDesplazamientoCategorias_LostFocus() {
    if (ButtonCategoria.size() > 1) DarAspecto(ButtonCategoria.back(), AspectoBoton::MarcaApagada);
}

// ---------------------------------------------------------------- preferences

void PanelCatalogoMostrador::OcultarPreferencias() { FlexPreferencias->hide(); }

// Lists the notes of two keys under the button and records two things for later: the keys, as
// properties, for deleting a note, and NombreBotonPulsado, the key under which Txtoo1_Enter stores
// a new one.
void PanelCatalogoMostrador::AbrirPreferencias(const QString& clave1, const QString& clave2, QWidget* boton) {
    FlexPreferencias->clear();
    FlexPreferencias->setProperty("clave1", clave1);
    FlexPreferencias->setProperty("clave2", clave2);
    FlexPreferencias->addItems(LogicaPedidoMostrador::Preferencias(ConexionBD(), clave1, clave2));
    // A new preference is stored under the category of the products shown (the list reads by it).
    logica_.NombreBotonPulsado = ClavePreferencia(logica_.CategoriaActual, clave1);
    // For a category button, the marker included, a new note goes under the category's plain name
    // instead of the combined key.
    if (std::find(ButtonCategoria.begin(), ButtonCategoria.end(), boton) != ButtonCategoria.end()) logica_.NombreBotonPulsado = clave1;
    FlexPreferencias->addItem(kIncluirNuevo);
    // mapTo needs the list's parent to be an ancestor of the button; it is, since the category
    // frame and this panel are both its children.
    const QPoint p = boton->mapTo(FlexPreferencias->parentWidget(), QPoint(0, boton->height()));
    // One row more than the list holds: three notes and the command row give 5 * 30 = 150 pixels.
    // The rows are fixed at 30 below to match.
    FlexPreferencias->setGeometry(p.x(), p.y(), std::max(boton->width(), 200), (FlexPreferencias->count() + 1) * 30);
    for (int i = 0; i < FlexPreferencias->count(); ++i) FlexPreferencias->item(i)->setSizeHint(QSize(0, 30));
    FlexPreferencias->show();
    FlexPreferencias->raise();
}

void PanelCatalogoMostrador::FlexPreferencias_Click(int fila) {
    auto& cuenta = logica_.Cuenta();
    if (fila < 0 || fila >= FlexPreferencias->count()) return;
    const QString texto = FlexPreferencias->item(fila)->text();
    if (texto == kIncluirNuevo) {
        // The edit box covers the foot of the list, with the same width, and takes the focus so
        // typing can begin at once.
        Txtoo1->setGeometry(FlexPreferencias->x(), FlexPreferencias->y() + FlexPreferencias->height() - kAltoBoton, FlexPreferencias->width(), kAltoBoton);
        Txtoo1->show();
        Txtoo1->raise();
        Txtoo1->setFocus();
        return;
    }
    // Without a line there is nothing to write the note on.
    if (cuenta.Modelo().Vacia()) return;
    const int elegida = p_.FilaCuenta ? p_.FilaCuenta() : -1;
    // The chosen row is used if there is one, otherwise the last line; a row past the end is
    // brought back. With three lines, no choice gives 2 and a choice of 7 also gives 2.
    const int f = std::clamp(elegida >= 0 ? elegida : cuenta.Modelo().Cantidad() - 1, 0, cuenta.Modelo().Cantidad() - 1);
    LineaCuenta l = cuenta.Modelo().Linea(f);
    // The first note replaces a blank detail; later ones go below it on a line of their own.
    l.Detalle = l.Detalle.trimmed().isEmpty() ? texto : l.Detalle + QStringLiteral("\r\n") + texto;
    cuenta.Modelo().Reemplazar(f, l);
    // Checked after the line was stored: the message is a warning and the note stays on the line.
    if (l.Detalle.trimmed().size() > 240)
        ModuleMsg::MsgCaja(QStringLiteral("Ha ocupado todo el Espacio para Opciones de la Comanda "), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, ModuleMsg::TituloAplicacion());
}

void PanelCatalogoMostrador::FlexPreferencias_MouseMove(int fila) {
    if (fila < 0 || fila >= FlexPreferencias->count()) return;
    // Every row is repainted so the one left behind loses its colour; the row under the pointer
    // also becomes the current one.
    for (int i = 0; i < FlexPreferencias->count(); ++i)
        FlexPreferencias->item(i)->setBackground(i == fila ? QColor(0, 255, 255) : QColor(255, 255, 255));
    FlexPreferencias->setCurrentRow(fila);
}

// A blank text is not stored, and the box closes all the same. If storing throws, the lines below
// do not run, so the box keeps the typed text for another try.
void PanelCatalogoMostrador::Txtoo1_Enter() {
    LogicaPedidoMostrador::AgregarPreferencia(ConexionBD(), logica_.NombreBotonPulsado, Txtoo1->text());
    FlexPreferencias->hide();
    Txtoo1->hide();
    Txtoo1->clear();
}
