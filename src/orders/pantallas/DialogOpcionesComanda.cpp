/*
 * Shows the options of one recipe group as buttons and hands back the one touched. exec() clears
 * the results, Cargar() reads the rows into opciones_ and builds the buttons, Distribuir() places
 * them, and Elegir() copies the chosen row into the results and accepts. opciones_ and CommandFoto
 * run in parallel by index, with one extra preview button at the end of CommandFoto, so both must
 * be rebuilt together.
 */
#include "DialogOpcionesComanda.h"

#include "ComunPantallas.h"

#include "base/ModuleComponentes.h"
#include "catalog/DAO_Rzs.h"
#include "controls/BtnGeneral.h"
#include "controls/MatrizBotones.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Only a last row with both an empty name and id 0 is dropped; a row that has either one stays. A
// list holding just that closing row becomes empty, which exec() takes as nothing to show.
std::vector<RegLineaReceta> LogicaOpcionesComanda::Opciones(const QString& producto, const QString& variable) {
    std::vector<RegLineaReceta> l = DAO_Rzs().ListaInsumosReceta(producto, variable);
    if (!l.empty() && l.back().Insumo.isEmpty() && l.back().IdInsumo == 0) l.pop_back();  // the closing empty element
    return l;
}

DialogOpcionesComanda::DialogOpcionesComanda(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DialogOpcionesComanda"));
    setWindowTitle(QStringLiteral("Opciones de Pedido"));
    LabelTitulo = new QLabel(QStringLiteral("Nombre de la Variable"), this);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    QFont titulo(QStringLiteral("Arial"), 18, QFont::Bold);
    LabelTitulo->setFont(titulo);
    frmOpciones = new QWidget(this);
    frmOpciones->setObjectName(QStringLiteral("frmOpciones"));
    cmdSalir = new BtnGeneral(this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setTipo(3);
    // Placed by the design and never filled.
    mbtnListaGrupos = new MatrizBotones(this);
    mbtnListaGrupos->setObjectName(QStringLiteral("mbtnListaGrupos"));
    mbtnListaGrupos->hide();
    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelTitulo);
    l->addWidget(frmOpciones, 1);
    l->addWidget(cmdSalir, 0, Qt::AlignRight);
    connect(cmdSalir, &BtnGeneral::Click, this, &QDialog::reject);
}

int DialogOpcionesComanda::exec() {
    CodigoAcompanamiento = 0;
    CantidadAcompanamiento = 0;
    NombreAcompanamiento.clear();
    PantallasOrders::TamanoDialogoTactil(this);
    Cargar();
    if (opciones_.empty()) return QDialog::Rejected;
    return QDialog::exec();
}

void DialogOpcionesComanda::Cargar() {
    for (QPushButton* b : CommandFoto) delete b;
    CommandFoto.clear();
    opciones_ = LogicaOpcionesComanda::Opciones(Producto, Variable);
    const int n = static_cast<int>(opciones_.size());
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        auto* b = new QPushButton(opciones_[i].Insumo, frmOpciones);
        b->setObjectName(QStringLiteral("CommandFoto_%1").arg(i));
        b->setFont(QFont(QStringLiteral("Arial"), 14));
        // An option whose Actualiza is "B" stays visible but cannot be clicked; Elegir() tests the
        // same condition again.
        b->setEnabled(!LogicaOpcionesComanda::Bloqueada(opciones_[i]));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { Elegir(i); });
        CommandFoto.push_back(b);
    }
    // The preview: a copy of the first option, shown when a key is pressed on an option.
    auto* v = new QPushButton(CommandFoto[0]->text(), frmOpciones);
    v->setObjectName(QStringLiteral("CommandFoto_%1").arg(n));
    v->setEnabled(CommandFoto[0]->isEnabled());
    QFont f(QStringLiteral("Arial"), 13, QFont::Bold);
    v->setFont(f);
    v->setStyleSheet(QStringLiteral("background: rgb(128, 128, 255);"));
    v->installEventFilter(this);
    v->hide();
    // The preview must go in last: Distribuir() finds it at index n and eventFilter() through
    // back(). With three options the buttons are 0 to 2 and the preview is 3. It has no clicked
    // handler, so touching it chooses nothing.
    CommandFoto.push_back(v);
    setWindowTitle(QStringLiteral("OPCIONES DE ") + Producto);
    LabelTitulo->setText(opciones_[0].NombreGrupo);
    Distribuir();
}

void DialogOpcionesComanda::Distribuir() {
    const int n = static_cast<int>(opciones_.size());
    // A resize can arrive before anything is loaded; without all n options and the preview in
    // place, the indexes below would run past CommandFoto.
    if (n == 0 || CommandFoto.size() < static_cast<size_t>(n + 1)) return;
    int filas = 0;
    const auto d = ModuleComponentes::Distribuir(n, frmOpciones->width(), frmOpciones->height(), PantallasOrders::Pixeles(100), filas);
    for (int i = 0; i < n; ++i) {
        const auto& r = d->elementos[i];
        CommandFoto[i]->setGeometry(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width), static_cast<int>(r.Height));
        CommandFoto[i]->show();
    }
    const QRect primero = CommandFoto[0]->geometry();
    CommandFoto[n]->setGeometry(primero.x() + PantallasOrders::Pixeles(500), primero.y() + PantallasOrders::Pixeles(500), 100, 100);
    // Keeps the preview above the option buttons it may overlap.
    CommandFoto[n]->raise();
}

void DialogOpcionesComanda::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Distribuir();
}

// A key press on an option shows the preview, one on the preview itself does not, and the pointer
// entering or moving over either kind of button hides it. The result is left to the base class, so
// this filter swallows nothing itself.
bool DialogOpcionesComanda::eventFilter(QObject* o, QEvent* e) {
    if (!CommandFoto.empty()) {
        if (e->type() == QEvent::KeyPress && o != CommandFoto.back()) CommandFoto.back()->show();
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) CommandFoto.back()->hide();
    }
    return QDialog::eventFilter(o, e);
}

// An index outside opciones_ or a blocked row is refused, leaving the results cleared and the
// dialog open. The amount is the recipe row's own Cantidad.
void DialogOpcionesComanda::Elegir(int i) {
    if (i < 0 || i >= static_cast<int>(opciones_.size()) || LogicaOpcionesComanda::Bloqueada(opciones_[i])) return;
    CodigoAcompanamiento = opciones_[i].IdInsumo;
    NombreAcompanamiento = CommandFoto[i]->text();
    CantidadAcompanamiento = opciones_[i].Cantidad;
    accept();
}
