// The building blocks of the settings tabs and the switches and boxes they share.
#include "PiezasPestana.h"
#include "base/modTabla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Configuracion;

namespace pestanas {

QLabel* Rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setMinimumHeight(kAlto);
    return l;
}

// Equal text is skipped because setText also moves the cursor to the end and drops the selection
// and undo history.
void FijarTexto(QLineEdit* e, const QString& t) {
    if (e->text() != t) {
        QSignalBlocker b(e);
        e->setText(t);
    }
}

void Celda(QTableWidget* g, int f, int c, const QString& t) { modTabla::PonerTexto(g, f, c, t); }

QStringList EncabezadosHorario() {
    return {QStringLiteral("Día"), QStringLiteral("Hora Inicial"), QStringLiteral("Hora Final"), QStringLiteral("Descuento %")};
}

// With alEnter set, Enter stops here: QLineEdit never sees the key, so returnPressed is not
// emitted and the key does not travel on to the dialog's default button. Without alEnter, Enter
// behaves as in a plain line-edit.
void EditorCelda::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && alEnter) {
        alEnter();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// The editor is a child of the viewport, not of the grid, so a cell's visual rectangle can be used
// as its geometry unchanged. It stays hidden until it is placed over a cell.
EditorCelda* NuevoEditor(QTableWidget* grilla, const QString& nombre) {
    auto* e = new EditorCelda(grilla->viewport());
    e->setObjectName(nombre);
    e->setMinimumHeight(kAlto);
    e->hide();
    return e;
}

QComboBox* NuevoComboCelda(QTableWidget* grilla, const QString& nombre, const QStringList& items) {
    auto* c = new QComboBox(grilla->viewport());
    c->setObjectName(nombre);
    c->setMinimumHeight(kAlto);
    c->addItems(items);
    c->hide();
    return c;
}

// Builds the switch and registers it under its control name, which is how MostrarMarcas and
// LeerMarcasYCajas reach it. Names must be unique: a second switch with the same name would take
// the first one's place in the map. The frame must outlive the switch, since the click handler
// keeps `this`.
QCheckBox* MarcoPestanas::Casilla(const Interruptor& i, QWidget* padre) {
    auto* c = new QCheckBox(QString::fromUtf8(i.caption), padre);
    const QString nombre = QString::fromUtf8(i.control);
    c->setObjectName(nombre);
    c->setMinimumHeight(kAlto);
    casillas[nombre] = c;
    // Listens to clicked, not toggled, so a setChecked from code never starts the action.
    QObject::connect(c, &QCheckBox::clicked, c, [this, c, nombre](bool v) {
        // The inner function holds `v` by reference, so Accion has to run it before returning; the
        // line that restores the switch below also counts on the action being over.
        Accion(nombre + QStringLiteral("_Click"), [&] { ClickMarca(nombre, v); });
        // A refused click leaves the switch as the settings hold it, so no later save reads it.
        QSignalBlocker b(c);
        c->setChecked(logica.marcas[nombre]);
    });
    return c;
}

// The box is not entered in `cajas`, so MostrarCajas and LeerMarcasYCajas pass it by: whoever
// creates it shows and reads it. CajaTexto is the registered form.
QLineEdit* MarcoPestanas::Caja(const QString& nombre, QWidget* padre, bool numerica) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMinimumHeight(kAlto);
    // A tap opens the number pad; what is typed is read as typed ("5.000" is five thousand) by
    // the one bound rule when the settings are saved.
    if (numerica) e->setProperty("tactil", QStringLiteral("pad"));
    return e;
}

QLineEdit* MarcoPestanas::CajaTexto(const QString& nombre, QWidget* padre, bool numerica) {
    QLineEdit* e = Caja(nombre, padre, numerica);
    cajas[nombre] = e;
    return e;
}

QGroupBox* MarcoPestanas::Grupo(const QString& titulo, const std::vector<Interruptor>& lista, int columnas, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    auto* rejilla = new QGridLayout(g);
    const int n = static_cast<int>(lista.size());
    // Rounds up, and the switches fill downwards first: 7 in 3 columns give (7 + 2) / 3 = 3 per
    // column, so k = 4 lands in row 1, column 1. An empty list gives 0, but then the loop with the
    // modulo does not run. `columnas` must be at least 1.
    const int porColumna = (n + columnas - 1) / columnas;
    for (int k = 0; k < n; ++k) rejilla->addWidget(Casilla(lista[k], g), k % porColumna, k / porColumna);
    return g;
}

QWidget* MarcoPestanas::PaginaInterruptores(const std::vector<Interruptor>& lista, int columnas, QWidget* padre) {
    auto* pagina = new QWidget(padre);
    LlenarInterruptores(pagina, lista, columnas);
    return pagina;
}

void MarcoPestanas::LlenarInterruptores(QWidget* pagina, const std::vector<Interruptor>& lista, int columnas) {
    auto* caja = new QVBoxLayout(pagina);
    std::vector<Interruptor> sueltos;
    std::vector<std::pair<QString, std::vector<Interruptor>>> grupos;
    for (const Interruptor& i : lista) {
        // A switch kept off the screen gets no check box, so LeerMarcasYCajas leaves its value in
        // the logic untouched.
        if (!i.enPantalla) continue;
        // Only the part after the last slash titles the frame: "A/B" gives "B", and "C/B" joins
        // the same frame. An empty last part makes the switch a loose one.
        const QString g = QString::fromUtf8(i.grupo).section(u'/', -1);
        if (g.isEmpty()) { sueltos.push_back(i); continue; }
        // A linear search over a vector keeps the frames in the order their groups first appear in
        // the list; a map would sort them by title.
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto& p) { return p.first == g; });
        if (it == grupos.end()) grupos.push_back({g, {i}});
        else it->second.push_back(i);
    }
    if (!sueltos.empty()) {
        auto* w = new QWidget(pagina);
        auto* rejilla = new QGridLayout(w);
        rejilla->setContentsMargins(0, 0, 0, 0);
        const int n = static_cast<int>(sueltos.size());
        const int porColumna = (n + columnas - 1) / columnas;
        for (int k = 0; k < n; ++k) rejilla->addWidget(Casilla(sueltos[k], w), k % porColumna, k / porColumna);
        caja->addWidget(w);
    }
    for (auto& [titulo, miembros] : grupos) caja->addWidget(Grupo(titulo, miembros, columnas, pagina));
    // The stretch takes the spare height, so the switches stay together at the top.
    caja->addStretch();
}

QTableWidget* MarcoPestanas::Grilla(const QString& nombre, const QStringList& encabezados, QWidget* padre) {
    auto* g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->setColumnCount(static_cast<int>(encabezados.size()));
    g->setHorizontalHeaderLabels(encabezados);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(kAlto);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // The callback belongs to the whole dialog, so a scroll here closes the open cell editors of
    // the other grids too. It must be installed before a grid can scroll.
    QObject::connect(g->verticalScrollBar(), &QScrollBar::valueChanged, g, [this] { OcultarEditores(); });
    return g;
}

QPushButton* MarcoPestanas::Boton(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAlto);
    return b;
}

void MarcoPestanas::MostrarMarcas() {
    for (auto it = casillas.begin(); it != casillas.end(); ++it) {
        QSignalBlocker b(it.value());
        it.value()->setChecked(logica.marcas[it.key()]);
    }
}

void MarcoPestanas::MostrarCajas() {
    for (auto it = cajas.begin(); it != cajas.end(); ++it) FijarTexto(it.value(), logica.textos[it.key()]);
}

// The reverse of MostrarMarcas and MostrarCajas: whatever the controls show overwrites the logic,
// so the controls have to be up to date before this runs.
void MarcoPestanas::LeerMarcasYCajas() {
    for (auto it = casillas.begin(); it != casillas.end(); ++it) logica.marcas[it.key()] = it.value()->isChecked();
    for (auto it = cajas.begin(); it != cajas.end(); ++it) logica.textos[it.key()] = it.value()->text();
}

// The boxes are read before the logic changes anything; read afterwards, their old contents would
// overwrite the result. The two tip switches have handlers of their own in the logic, and the
// others go through CambioMarca.
void MarcoPestanas::ClickMarca(const QString& control, bool marcado) {
    LeerValores();
    if (control == QStringLiteral("chkPropina")) logica.ClickPropina(marcado);
    else if (control == QStringLiteral("chkOpcionPropina5y10")) logica.ClickOpcionPropina5y10(marcado);
    else logica.CambioMarca(control, marcado);
    // All switches are shown again, not just the clicked one, because the logic may have changed
    // others in answer to it.
    MostrarMarcas();
    // The box must already be registered through CajaTexto under this name: a missing key yields a
    // null pointer, which FijarTexto would dereference.
    FijarTexto(cajas[QStringLiteral("TxtServicio")], logica.TextoDe("TxtServicio"));
}

} // namespace pestanas
