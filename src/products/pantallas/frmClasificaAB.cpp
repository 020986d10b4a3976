/*
 * Shows the classification tree and lets the user add, rename and delete its nodes. Levels are
 * read when a node is first expanded: a placeholder child makes the node expandable and its text
 * names the level to load, while expandidos_ remembers which nodes were read. Additions and
 * deletions go through DAO_PUCAB and then reload the children of the node concerned; a rename
 * changes just the row's text. Check marks spread down and up the tree on their own and play no
 * part in choosing the node to change.
 */
#include "frmClasificaAB.h"

#include "base/InteraccionUsuario.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ConfiguracionPrimera.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "products/DAO_PUCAB.h"
#include "session/DerechosPantalla.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaFrmClasificaAB = QStringLiteral("frmClasificaAB");
// Marks the root item, which has no code of its own. It is turned into an empty parent code before
// DAO_PUCAB is called.
const QString kRaiz = QStringLiteral("raiz");
// Role under which an item keeps its code. Placeholders are given none, so Clave returns "" for
// them, and that is how they are recognised.
constexpr int kClave = Qt::UserRole;

// The level a placeholder names for the nodes of each code length, and the next one.
QString NivelSiguiente(const QString& nivel) {
    // Ordered from the top level down: "Grupo" gives "SubGrupo", while the last name or an unknown
    // one gives an empty string.
    static const QStringList niveles{QStringLiteral("Grupo"), QStringLiteral("SubGrupo"), QStringLiteral("Clases"),
                                     QStringLiteral("Sub Clases"), QStringLiteral("Linea"), QStringLiteral("Sub Linea")};
    const auto i = niveles.indexOf(nivel);
    return i >= 0 && i + 1 < niveles.size() ? niveles[i + 1] : QString();
}

// Asked when the screen opens and again at the start of each change.
bool PuedeCambiar() { return DerechosPantalla::Exigir({"Modificar Producto", "Eliminar Producto", "Registrar Producto"}); }
} // namespace

bool frmClasificaAB::PuedeAbrir() { return PuedeCambiar(); }

frmClasificaAB::frmClasificaAB(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmClasificaAB);
    setWindowTitle(QStringLiteral("Clasificacion Alimentos y Bebidas"));
    controles::IconoPrincipal(this);
    resize(800, 600);
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    QFont f = TreeView->font();
    f.setPointSize(12);
    TreeView->setFont(f);
    // Rows tall enough for a finger.
    TreeView->setStyleSheet(QStringLiteral("QTreeView::item { min-height: 40px; }"));
    auto boton = [this](const char* nombre, int tipo, const char* caption) {
        auto* b = new BtnGeneral(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setTipo(tipo);
        b->setCaption(QString::fromUtf8(caption));
        return b;
    };
    cmdAgregar = boton("cmdAgregar", 4, "Agregar");
    cmdRenombrar = boton("cmdRenombrar", 8, "Renombrar");
    cmdEliminar = boton("cmdEliminar", 0, "Eliminar");
    cmdCerrar = boton("cmdCerrar", 3, "Cerrar");
    auto* botones = new QHBoxLayout;
    for (auto* b : {cmdAgregar, cmdRenombrar, cmdEliminar}) botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(TreeView, 1);
    l->addLayout(botones);

    // The root and its placeholder are built before the signals are connected, so setting their
    // marks does not run Marcado.
    auto* raiz = new QTreeWidgetItem(TreeView, {QStringLiteral("Alimentos Y Bebidas")});
    raiz->setData(0, kClave, kRaiz);
    raiz->setCheckState(0, Qt::Unchecked);
    auto* grupo = new QTreeWidgetItem(raiz, {QStringLiteral("Grupo")});
    grupo->setCheckState(0, Qt::Unchecked);

    connect(TreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) {
        LimiteErrores::Ejecutar(kPantallaFrmClasificaAB, QStringLiteral("TreeView_Expand"), [&] { Expandir(n); });
    });
    connect(TreeView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { Marcado(n); });
    connect(cmdAgregar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmClasificaAB, QStringLiteral("cmdAgregar_Click"), this, &frmClasificaAB::Agregar));
    connect(cmdRenombrar, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaFrmClasificaAB, QStringLiteral("cmdRenombrar_Click"), this, &frmClasificaAB::Renombrar));
    connect(cmdEliminar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmClasificaAB, QStringLiteral("cmdEliminar_Click"), this, &frmClasificaAB::Eliminar));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    TreeView->setCurrentItem(raiz);
    // Must follow the itemExpanded connection: this expansion is what loads the first level.
    raiz->setExpanded(true);
}

QString frmClasificaAB::Clave(QTreeWidgetItem* nodo) { return nodo ? nodo->data(0, kClave).toString() : QString(); }

// Breadth-first search over the items loaded so far; a node under a branch not yet expanded gives
// nullptr. An empty key would match the first placeholder.
QTreeWidgetItem* frmClasificaAB::Nodo(const QString& clave) const {
    QList<QTreeWidgetItem*> pendientes{TreeView->topLevelItem(0)};
    while (!pendientes.isEmpty()) {
        auto* n = pendientes.takeFirst();
        if (Clave(n) == clave) return n;
        for (int i = 0; i < n->childCount(); ++i) pendientes << n->child(i);
    }
    return nullptr;
}

void frmClasificaAB::Expandir(QTreeWidgetItem* nodo) {
    const QString clave = Clave(nodo);
    // Skips placeholders and nodes already read; reading one twice would append its children a
    // second time.
    if (clave.isEmpty() || expandidos_.contains(clave) || nodo->childCount() == 0) return;
    expandidos_.insert(clave);
    CargarNivel(nodo, nodo->child(0)->text(0));
}

// Appends the children after whatever the node already holds, so the caller must make sure that
// older ones are gone. Each child gets a placeholder naming the next level: under "Grupo", the new
// nodes carry "SubGrupo".
void frmClasificaAB::CargarNivel(QTreeWidgetItem* nodo, const QString& nivel) {
    const QString siguiente = NivelSiguiente(nivel);
    // "Sub Linea" names a level that holds no nodes.
    if (siguiente.isEmpty()) return;
    const QString clave = Clave(nodo);
    const QString padre = clave == kRaiz ? QString() : clave;
    // Filling in a new item emits itemChanged; unblocked, Marcado would run for an unmarked child
    // and could clear the marks of its ancestors.
    const QSignalBlocker bloqueo(TreeView);
    for (const auto& e : DAO_PUCAB().getHijos(padre)) {
        auto* hijo = new QTreeWidgetItem(nodo, {e.Codigo + QStringLiteral("  ") + e.Nombre});
        hijo->setData(0, kClave, e.Codigo);
        hijo->setCheckState(0, Qt::Unchecked);
        auto* marcador = new QTreeWidgetItem(hijo, {siguiente});
        marcador->setCheckState(0, Qt::Unchecked);
    }
}

// The children of a node read again after a change, keeping its placeholder first.
void frmClasificaAB::Recargar(QTreeWidgetItem* nodo) {
    const QSignalBlocker bloqueo(TreeView);
    while (nodo->childCount() > 1) {
        // Forgets the removed node and its descendants by code prefix: removing "12" also drops
        // "121" from expandidos_ but leaves "13". Reloaded nodes come back unmarked.
        auto* h = nodo->takeChild(1);
        // Nodes below it are read again when expanded.
        for (auto it = expandidos_.begin(); it != expandidos_.end();)
            it = it->startsWith(Clave(h)) ? expandidos_.erase(it) : std::next(it);
        delete h;
    }
    if (nodo->childCount() == 1) CargarNivel(nodo, nodo->child(0)->text(0));
    // Signals are still blocked, so the expansion below does not reach Expandir. Without this
    // entry, a later collapse and expand would load the children again.
    expandidos_.insert(Clave(nodo));
    nodo->setExpanded(true);
}

// Runs on any change to an item. setCheckState emits the same signal at once, so marcando_ stops
// the marks set here from starting it again. Checking a node marks everything loaded below it and
// all its ancestors; unchecking clears what is below and then the ancestors left without a marked
// child.
void frmClasificaAB::Marcado(QTreeWidgetItem* nodo) {
    if (marcando_) return;
    marcando_ = true;
    if (nodo->childCount() > 0) NodeChildrenCheck(nodo);
    if (nodo->checkState(0) == Qt::Checked && nodo->parent()) NodeParentsCheck(nodo);
    else if (nodo->checkState(0) != Qt::Checked && nodo->parent()) NodeSelectedCheck(nodo->parent());
    marcando_ = false;
}

void frmClasificaAB::NodeChildrenCheck(QTreeWidgetItem* nodo) {
    for (int i = 0; i < nodo->childCount(); ++i) {
        nodo->child(i)->setCheckState(0, nodo->checkState(0));
        NodeChildrenCheck(nodo->child(i));
    }
}

// Called for a checked node, so it marks every ancestor up to the root.
void frmClasificaAB::NodeParentsCheck(QTreeWidgetItem* nodo) {
    for (auto* p = nodo->parent(); p; p = p->parent()) p->setCheckState(0, nodo->checkState(0));
}

void frmClasificaAB::NodeSelectedCheck(QTreeWidgetItem* nodo) {
    for (auto* n = nodo; n; n = n->parent()) {
        // Stops at the first ancestor that still has a marked child, leaving it and those above as
        // they are. With "121" and "122" marked under "12", unchecking "121" changes nothing
        // higher up. A marked placeholder counts too.
        for (int i = 0; i < n->childCount(); ++i)
            if (n->child(i)->checkState(0) == Qt::Checked) return;
        n->setCheckState(0, Qt::Unchecked);
    }
}

// Works on the highlighted row, not the check marks. The root, a placeholder or no selection
// brings up the warning and returns nullptr, so a node returned here has a code and a parent.
QTreeWidgetItem* frmClasificaAB::NodoElegido() {
    auto* nodo = TreeView->currentItem();
    const QString codigo = Clave(nodo);
    if (!codigo.isEmpty() && codigo != kRaiz) return nodo;
    ModuleMsg::MsgCaja(QStringLiteral("Seleccione una clasificacion"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                       PrimeraConfiguracion().NombreEstablecimiento);
    return nullptr;
}

// Shows the reason for any result other than Hecho, so callers just stop on false and leave the
// tree untouched.
bool frmClasificaAB::Hecho(DAO_PUCAB::Resultado r) {
    if (r == DAO_PUCAB::Resultado::Hecho) return true;
    ModuleMsg::MsgCaja(DAO_PUCAB::TextoResultado(r), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
    return false;
}

void frmClasificaAB::Agregar() {
    if (!PuedeCambiar()) return;
    auto* nodo = TreeView->currentItem();
    // A placeholder stands for the level below its parent.
    if (nodo && Clave(nodo).isEmpty()) nodo = nodo->parent();
    if (!nodo) nodo = TreeView->topLevelItem(0);
    const QString clave = Clave(nodo);
    const QString padre = clave == kRaiz ? QString() : clave;
    const auto nombre = ModuleMsg::MsgEntrada(QStringLiteral("Nombre de la nueva clasificacion"), PrimeraConfiguracion().NombreEstablecimiento);
    if (!nombre) return;
    QString codigo;
    const auto r = DAO_PUCAB().Agregar(padre, *nombre, &codigo);
    if (!Hecho(r)) return;
    Recargar(nodo);
    // The reload built new items, so the added one is looked up by the code DAO_PUCAB returned.
    if (auto* nuevo = Nodo(codigo)) TreeView->setCurrentItem(nuevo);
}

void frmClasificaAB::Renombrar() {
    if (!PuedeCambiar()) return;
    auto* nodo = NodoElegido();
    if (!nodo) return;
    const QString codigo = Clave(nodo);
    // Undoes the row format of CargarNivel: "12  Carnes" with code "12" gives "Carnes" as the
    // starting text.
    const QString actual = nodo->text(0).mid(codigo.size()).trimmed();
    const auto nombre = ModuleMsg::MsgEntrada(QStringLiteral("Nuevo nombre de la clasificacion"), PrimeraConfiguracion().NombreEstablecimiento, actual);
    if (!nombre) return;
    const auto r = DAO_PUCAB().Renombrar(codigo, *nombre);
    if (!Hecho(r)) return;
    // setText also emits itemChanged, which would make Marcado spread marks for a mere change of
    // name.
    const QSignalBlocker bloqueo(TreeView);
    nodo->setText(0, codigo + QStringLiteral("  ") + nombre->simplified());
}

void frmClasificaAB::Eliminar() {
    if (!PuedeCambiar()) return;
    auto* nodo = NodoElegido();
    if (!nodo) return;
    const QString codigo = Clave(nodo);
    if (ModuleMsg::MsgCaja(QStringLiteral("Esta seguro que quiere eliminar la clasificacion ") + nodo->text(0),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    const auto r = DAO_PUCAB().Eliminar(codigo);
    if (!Hecho(r)) return;
    // Taken before the reload, which deletes nodo along with its siblings; the selection then
    // moves to the parent, which survives.
    auto* padre = nodo->parent();
    Recargar(padre);
    TreeView->setCurrentItem(padre);
}
