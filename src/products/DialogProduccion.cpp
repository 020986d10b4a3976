/*
 * Registers what the kitchen produced during the day, one batch per line, and lists the open
 * quantities on a second tab. LogicaProduccion holds the lines and does the database work;
 * DialogProduccion draws them in a grid and lays two floating editors over its cells. A click
 * opens the item box, a chosen item opens the quantity box on the same row, and Enter there stores
 * the text and adds an empty line. fila_ carries the row through these steps, so the click has to
 * come first. The grid is redrawn from the lines, and saving reads the lines, not the grid.
 */
#include "DialogProduccion.h"
#include "DAO_Produccion.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/UnidadDelDia.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/CodigosTecla.h"
#include "catalog/DAO_Inventar.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/TextSearch.h"
#include "platform/ErrorBD.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>
#include <vector>

using ModuleMsg::MsgCaja;

namespace {
const QString kPantallaDialogProduccion = QStringLiteral("DialogProduccion");
// The order is that of the headings and of the cells built in Mostrar. The Consulta grid has just
// the first four.
enum ColumnaProduccion { ColCodigo, ColNombre, ColCantidad, ColMedida, ColCosto };
constexpr int kAltoFilaProduccion = 44;

// Takes a comma or a dot as the decimal sign: "2,5" and "2.5" both give 2.5. There is no thousands
// sign: "1.234,5" becomes "1.234.5" and is refused. The result is written even on failure, so
// valor must not be null.
bool LeerNumero(const QString& texto, double* valor) {
    QString s = texto.trimmed();
    s.replace(u',', u'.');
    bool ok = false;
    *valor = QLocale::c().toDouble(s, &ok);
    return ok && !s.isEmpty();
}
} // namespace

// ---- Logic ----

clsConnAdmin& LogicaProduccion::c() const { return conexion_ ? *conexion_ : ConexionBD(); }

// `valores` is a row of the item list: code, name, measure, cost; value() gives "" for a column
// that is absent. The quantity is left alone, so choosing another item for a line keeps what was
// typed. A row outside the lines, such as the initial -1, is ignored.
void LogicaProduccion::ElegirItem(int fila, const QStringList& valores) {
    if (fila < 0 || fila >= static_cast<int>(Filas.size())) return;
    FilaProduccion& f = Filas[fila];
    f.Codigo = valores.value(0);
    f.Nombre = valores.value(1);
    f.Medida = valores.value(2);
    // The list's cost comes as the database gives a number ("80.5"), not as an amount is shown.
    double costo = 0;
    f.Costo = LeerNumero(valores.value(3), &costo) ? Moneda::DesdeDouble(costo) : Moneda();
}

// Keeps the raw text without judging it, so an unreadable quantity stays visible in its line until
// Guardar names it.
void LogicaProduccion::FijarCantidad(int fila, const QString& texto) {
    if (fila >= 0 && fila < static_cast<int>(Filas.size())) Filas[fila].Cantidad = texto;
    Filas.emplace_back();
}

// Works in two passes, checking and then storing, so that one bad quantity stops the save before
// the database is touched and the user sees all the refused lines together.
QString LogicaProduccion::Guardar() {
    // Every quantity is checked first: a batch is a positive quantity within the bound.
    QString fallas;
    // The pointers lead into Filas, so no line may be added or removed until the storing loop has
    // ended: a vector that grows moves its elements.
    std::vector<std::pair<const FilaProduccion*, double>> lineas;
    for (size_t i = 0; i < Filas.size(); ++i) {
        const FilaProduccion& f = Filas[i];
        // Passes over the empty entry line; its position still counts, so the number in a message
        // is the row seen in the grid.
        if (f.Codigo.trimmed().isEmpty()) continue;
        double cantidad = 0;
        const bool leida = LeerNumero(f.Cantidad, &cantidad);
        // An unreadable text is passed as nullopt, which keeps it apart from a typed 0. The index
        // is shown from one: index 2 is "fila 3".
        const QString problema = LimitesCaptura::ProblemaCantidadLinea(
            QStringLiteral("Cantidad de %1 (fila %2)").arg(f.Nombre).arg(i + 1), leida ? std::optional<double>(cantidad) : std::nullopt);
        if (!problema.isEmpty()) fallas += QStringLiteral("\n\r") + problema;
        lineas.emplace_back(&f, cantidad);
    }
    if (!fallas.isEmpty()) return fallas;
    // The lines of one save are one unit of the day: stored together or not at all, refused on a
    // day another station closed, and a lost reply to its commit answered from its own rows. A
    // database that fails (busy, a full disk, a refused write) fails the whole save: its error
    // reaches the action's boundary, which tells the cause; naming a line would have the cook
    // blame the line.
    DAO_Inventar inventar(c());
    // Opened before the first batch is registered. The return inside the loop and an exception
    // both leave without confirmar(), so a batch registered earlier in the loop is not confirmed
    // on its own.
    UnidadDelDia unidad(c());
    for (const auto& [f, cantidad] : lineas) {
        RegInsumo r;
        r.Codigo = f->Codigo;
        r.Nombre = f->Nombre;
        r.Medida = f->Medida;
        r.Costo = f->Costo;
        if (!inventar.RegistrarProduccion(r, static_cast<float>(cantidad))) return QStringLiteral("\n\r") + f->Nombre;
    }
    unidad.confirmar();
    return {};
}

// Reads the open quantities and looks up each item for its name and measure. The empty element
// that stands for "nothing open" skips the lookup and uses a blank item. Quantities have up to 12
// significant digits, a decimal comma and no grouping: 1500.25 is shown as "1500,25".
std::vector<QStringList> LogicaProduccion::ProduccionAbierta() {
    std::vector<QStringList> l;
    DAO_Inventar inventar(c());
    for (const RegProduccion& p : DAO_Produccion(c()).getProduccionAbierta()) {
        const RegInsumo i = p.Codigo.isEmpty() ? RegInsumo() : inventar.getInsumo(p.Codigo, false);
        l.push_back({i.Codigo, i.Nombre, QLocale::c().toString(p.Cantidad, 'g', 12).replace(u'.', u','), i.Medida});
    }
    return l;
}

// ---- Dialog ----

bool DialogProduccion::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Produccion"}); }

// Builds both tabs, connects the actions, draws the entry line and then loads the item list and
// the open quantities.
DialogProduccion::DialogProduccion(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogProduccion);
    setWindowTitle(QStringLiteral("Registro de producción"));
    controles::IconoPrincipal(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    auto* registro = new QWidget;
    auto* consulta = new QWidget;
    tabs_->addTab(registro, QStringLiteral("Registro"));
    tabs_->addTab(consulta, QStringLiteral("Consulta"));

    auto* titulo = new QLabel(QStringLiteral("Registro de producción"), registro);
    titulo->setObjectName(QStringLiteral("lblCaption0"));
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 2);
    titulo->setFont(ft);
    auto* ayuda = new QLabel(QStringLiteral("En  la lista registre todo lo producido durante el dia dando clic en la celda vacia"), registro);
    ayuda->setObjectName(QStringLiteral("lblCaption1"));
    ayuda->setWordWrap(true);
    MSHFlexGrid = new QTableWidget(registro);
    MSHFlexGrid->setObjectName(QStringLiteral("MSHFlexGrid"));
    // The cells are not edited in place: the floating boxes write to the lines and Mostrar copies
    // these back.
    MSHFlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexGrid->verticalHeader()->setDefaultSectionSize(kAltoFilaProduccion);
    MSHFlexGrid->verticalHeader()->hide();
    MSHFlexGrid->setColumnCount(5);
    MSHFlexGrid->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"),
                                            QStringLiteral("Medida"), QStringLiteral("Costo")});
    const int anchos[] = {1500, 4500, 1000, 1500, 0};
    for (int c = 0; c < 4; ++c) MSHFlexGrid->setColumnWidth(c, controles::Px(anchos[c]));
    MSHFlexGrid->horizontalHeader()->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    MSHFlexGrid->setColumnHidden(ColCosto, true);

    // Both editors are children of the window, not of the tab page, because SobreCelda places them
    // in window coordinates.
    TextNombreInsumo = new TextSearch(this);
    TextNombreInsumo->setObjectName(QStringLiteral("TextNombreInsumo"));
    TextNombreInsumo->TextBuscar->setTextMargins(4, 10, 4, 10);
    TextNombreInsumo->setMinimumHeight(kAltoFilaProduccion);
    TextNombreInsumo->hide();
    TextCantidad = new QLineEdit(this);
    TextCantidad->setObjectName(QStringLiteral("TextCantidad"));
    TextCantidad->setMinimumHeight(kAltoFilaProduccion);
    // Lets eventFilter see the keys of the quantity box before the box does.
    TextCantidad->installEventFilter(this);
    TextCantidad->hide();

    ButtonGrabar = new BtnGeneral(registro);
    ButtonGrabar->setObjectName(QStringLiteral("ButtonGrabar"));
    ButtonGrabar->setTipo(1);
    ButtonSalir = new BtnGeneral(registro);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setTipo(3);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ButtonGrabar);
    botones->addWidget(ButtonSalir);
    auto* lr = new QVBoxLayout(registro);
    lr->addWidget(titulo);
    lr->addWidget(ayuda);
    lr->addWidget(MSHFlexGrid, 1);
    lr->addLayout(botones);

    fgrConsulta = new FlexGridReport(consulta);
    fgrConsulta->setObjectName(QStringLiteral("fgrConsulta"));
    auto* lc = new QVBoxLayout(consulta);
    lc->addWidget(fgrConsulta);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tabs_);

    // Wraps a handler in the error boundary under this screen's name, so that what
    // LogicaProduccion::Guardar throws is handled there.
    const auto accion = [](const char* n, auto f) { return LimiteErrores::Accion(kPantallaDialogProduccion, QString::fromLatin1(n), f); };
    connect(MSHFlexGrid, &QTableWidget::cellClicked, this, accion("MSHFlexGrid_Click", [this](int f, int c) { ClickGrilla(f, c); }));
    connect(TextNombreInsumo, &TextSearch::SelectOption, this,
            accion("TextNombreInsumo_SelectOption", [this](const QStringList& v) { ElegirItem(v); }));
    connect(ButtonGrabar, &BtnGeneral::Click, this, accion("ButtonGrabar_Click", [this] { Guardar(); }));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
    // The editors lie above the tabs and would otherwise stay in sight over the other page.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        TextNombreInsumo->hide();
        TextCantidad->hide();
    });

    // Every column and the item box with its magnifier in sight: never the grid's own small hint.
    const int columnas = controles::Px(1500 + 4500 + 1000 + 1500);
    setMinimumWidth(columnas + 60);
    controles::EncuadrarEnPantalla(this, QSize(columnas + 100, 560));

    // Drawn ahead of the database work, so the entry line that a click needs does not depend on
    // the lists being loaded.
    Mostrar();
    LimiteErrores::Ejecutar(kPantallaDialogProduccion, QStringLiteral("Form_Load"), [this] {
        plataforma::Recordset rs = DAO_Inventar().listaInsumosProceso();
        TextNombreInsumo->setColumnaFiltro(1);
        // Width 0 hides the cost column from the list; the logic still reads that column from the
        // chosen row.
        TextNombreInsumo->setColWidth(3, 0);
        TextNombreInsumo->CargarRecordSet(rs);
        MostrarProduccionAbierta();
    });
}

// Rebuilds the cells from the lines. setItem deletes the item it replaces, so a cell pointer taken
// before this call must not be used after it.
void DialogProduccion::Mostrar() {
    const auto& filas = logica_.Filas;
    MSHFlexGrid->setRowCount(static_cast<int>(filas.size()));
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const FilaProduccion& f = filas[i];
        // The cost stays blank on a line without a code, so the entry line shows no zero amount.
        const QStringList celdas{f.Codigo, f.Nombre, f.Cantidad, f.Medida, f.Codigo.isEmpty() ? QString() : FormatoPesos(f.Costo, 2)};
        for (int c = 0; c < celdas.size(); ++c) MSHFlexGrid->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
}

// Cuts the grid back to its heading row before adding the rows, so a second call does not repeat
// them. Each row goes in as one text with its cells parted by tabs.
void DialogProduccion::MostrarProduccionAbierta() {
    const std::vector<QStringList> filas = logica_.ProduccionAbierta();
    fgrConsulta->Cols(4);
    fgrConsulta->rows(1);
    const QStringList encabezados{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Medida")};
    for (int i = 0; i < encabezados.size(); ++i) fgrConsulta->TextMatrix(0, i, encabezados[i]);
    for (const QStringList& f : filas) fgrConsulta->AddItem(f.join(u'\t'));
    fgrConsulta->FormatoTabla();
    const int anchos[] = {1500, 4500, 1000, 1500};
    for (int c = 0; c < 4; ++c) fgrConsulta->ColWidth(c, anchos[c]);
}

// Moves an editor over a cell and gives it the focus. It scrolls first, because the cell's
// rectangle depends on the scroll position, and then converts that rectangle from the viewport to
// the window. The cell must hold an item, which Mostrar provides.
void DialogProduccion::SobreCelda(QWidget* editor, int fila, int columna) {
    MSHFlexGrid->scrollToItem(MSHFlexGrid->item(fila, columna));
    QRect r = MSHFlexGrid->visualItemRect(MSHFlexGrid->item(fila, columna));
    r.moveTopLeft(MSHFlexGrid->viewport()->mapTo(this, r.topLeft()));
    r.setHeight(std::max(r.height(), kAltoFilaProduccion));
    editor->setGeometry(r);
    editor->show();
    // Without this the tabs could cover the editor.
    editor->raise();
    editor->setFocus();
}

// A click in whichever column starts with the item box; the quantity is reached by choosing an
// item. The row is remembered here for ElegirItem and EnterCantidad.
void DialogProduccion::ClickGrilla(int fila, int /*columna*/) {
    if (fila < 0) return;
    fila_ = fila;
    TextCantidad->hide();
    TextNombreInsumo->setText(MSHFlexGrid->item(fila, ColNombre)->text());
    SobreCelda(TextNombreInsumo, fila, ColNombre);
}

// The grid is redrawn before the quantity cell is read, since Mostrar replaces the items. A line
// that already had a quantity offers it again in the box.
void DialogProduccion::ElegirItem(const QStringList& valores) {
    logica_.ElegirItem(fila_, valores);
    Mostrar();
    TextNombreInsumo->hide();
    TextCantidad->setText(MSHFlexGrid->item(fila_, ColCantidad)->text());
    SobreCelda(TextCantidad, fila_, ColCantidad);
}

// Mostrar comes last so that it also draws the line just appended, ready for the next click.
void DialogProduccion::EnterCantidad() {
    logica_.FijarCantidad(fila_, TextCantidad->text());
    TextCantidad->hide();
    Mostrar();
}

// Handles the keys of the quantity box in order: Enter confirms, keys without text pass through,
// and the rest go to the numeric filter. Returning true keeps the key from the box.
bool DialogProduccion::eventFilter(QObject* o, QEvent* e) {
    if (o == TextCantidad && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            LimiteErrores::Ejecutar(kPantallaDialogProduccion, QStringLiteral("TextCantidad_KeyPress"), [this] { EnterCantidad(); });
            return true;
        }
        if (k->text().isEmpty()) return false;  // movement and editing keys
        int tecla = k->text().at(0).unicode();
        if (k->key() == Qt::Key_Backspace) tecla = teclas::Retroceso;
        // The filter may change `tecla`: 0 means the key is refused, and another character means
        // that one is to be typed in its place.
        ModuleUtilidades::ValidarTeclaNumerica(tecla, false);
        if (tecla == 0) return true;
        // An unchanged key goes on to the box as usual; a changed one is inserted here and the
        // original swallowed, or both would appear.
        if (tecla != k->text().at(0).unicode() && tecla != teclas::Retroceso) {
            TextCantidad->insert(QString(QChar(tecla)));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The right is asked for again on saving, not just on opening. On a refusal the window stays open
// with its lines, to be corrected; a database error leaves before close() and keeps them too.
void DialogProduccion::Guardar() {
    if (!DerechosPantalla::Exigir({"Registrar Produccion"})) return;
    const QString fallas = logica_.Guardar();
    const QString titulo = PrimeraConfiguracion().NombreEstablecimiento;
    if (!fallas.isEmpty()) {
        MsgCaja(fallas, IconoMensaje::Error, BotonesMensaje::Aceptar, titulo);
        return;
    }
    MsgCaja(QStringLiteral("Registro completo"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, titulo);
    close();
}
