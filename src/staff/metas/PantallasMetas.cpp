/*
 * Builds the windows for daily goals, the day's productivity, the month's commissions, stylist
 * performance and the payroll sheet, and moves data between the DAOs, the logic classes and the
 * grids. A window lays out its controls, connects its signals and then loads its data through
 * LimiteErrores, from inside the constructor. The grids are copies for display: edits go to the
 * logic object first and the cell is rewritten from it. The goal and productivity windows store on
 * closing, guarded by guardado_, and a failed save stops the close. The payroll window is opened
 * from the commissions window and is its child.
 */
#include "PantallasMetas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "catalog/DAO_Productos.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/SelectorFecha.h"
#include "orders/DAO_Acompanamientos.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"
#include "staff/DAO_Comisiones.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
using controles::Px;

// Common base of the plain grids: read-only, one whole row selected at a time. FrmNomina overrides
// the selection and edit settings because its cells are typed in.
QTableWidget* Rejilla(QWidget* padre, const char* nombre, const QStringList& encabezados) {
    auto* t = new QTableWidget(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setColumnCount(static_cast<int>(encabezados.size()));
    t->setHorizontalHeaderLabels(encabezados);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(190,190,190); font-family: Arial; font-size: 8pt; }"));
    t->verticalHeader()->setDefaultSectionSize(32);
    return t;
}

// The item has no owner until the caller passes it to setItem, which hands it to the table.
QTableWidgetItem* Celda(const QString& texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* i = new QTableWidgetItem(texto);
    i->setTextAlignment(a);
    return i;
}

const Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;

// "###,###,###": whole pesos, grouped; nothing for 0.
QString Entero(Moneda m) {
    const Moneda r = m.PesosPar();
    // The zero test is on the converted amount, so one that PesosPar turns into zero shows blank
    // as well.
    return r.EsCero() ? QString() : FormatoMoneda(r, 0);
}

// The button's face follows its width (it is laid out once, at its standard size).
void Ancho(BtnGeneral* b, int ancho) {
    b->setFixedSize(ancho, 56);
    if (auto* cara = b->findChild<QToolButton*>()) cara->setGeometry(0, 0, ancho, 56);
}

// An empty text leaves the caption the button already has; a single space counts as text and
// replaces it.
BtnGeneral* Boton(QWidget* padre, const char* nombre, int tipo, const QString& texto) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    if (!texto.isEmpty()) b->setCaption(texto);
    Ancho(b, Px(2200));
    return b;
}
} // namespace

// ---------------------------------------------------------------- daily goals

bool FrmAsigMetas::PuedeAbrir() { return DerechosPantalla::Exigir({"Modificar Meta Diaria"}); }

FrmAsigMetas::FrmAsigMetas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmAsigMetas"));
    setWindowTitle(QStringLiteral("Asigancion Metas"));
    controles::IconoPrincipal(this);
    msgMetas = Rejilla(this, "msgMetas", {QStringLiteral("Fecha"), QStringLiteral("Meta"), QString()});
    msgMetas->setColumnWidth(0, Px(1500));
    msgMetas->setColumnWidth(1, Px(2200));
    msgMetas->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the Delete key on the grid, since the grid is a plain QTableWidget
    // without a class of its own.
    msgMetas->installEventFilter(this);
    lblMeta = new QLabel(QStringLiteral("Valor Meta"), this);
    lblMeta->setObjectName(QStringLiteral("lblMeta"));
    txtMeta = new QLineEdit(this);
    txtMeta->setObjectName(QStringLiteral("txtMeta"));
    txtMeta->setMinimumHeight(44);
    // Marked with the same number class and field name that LogicaAsigMetas::Asignar checks, so
    // box and logic speak of the same figure.
    CajaNumero::Marcar(txtMeta, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Meta"));
    ButtonGrabar = Boton(this, "ButtonGrabar", 1, QStringLiteral("Grabar"));

    auto* caja = new QHBoxLayout;
    caja->addWidget(lblMeta);
    caja->addWidget(txtMeta, 1);
    caja->addStretch(1);
    // Leaving to look only must not store: "Cerrar" goes without writing the goals.
    auto* cerrar = Boton(this, "ButtonCerrar", 3, QStringLiteral("Cerrar"));
    caja->addWidget(cerrar);
    caja->addWidget(ButtonGrabar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(msgMetas, 1);
    principal->addLayout(caja);
    // The box appears when a row is clicked and hides again once its goal is accepted.
    lblMeta->hide();
    txtMeta->hide();

    const QString p = objectName();
    connect(msgMetas, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(p, QStringLiteral("msgMetas_Click"), [this](int fila, int) { EditarMeta(fila); }));
    connect(txtMeta, &QLineEdit::returnPressed, this, LimiteErrores::Accion(p, QStringLiteral("txtMeta_KeyPress"), this, &FrmAsigMetas::ConfirmarMeta));
    // "Grabar" has no save of its own: it closes, and closeEvent calls Guardar. Closing from the
    // title bar therefore stores the goals too.
    connect(ButtonGrabar, &BtnGeneral::Click, this, [this] { close(); });
    connect(cerrar, &BtnGeneral::Click, this, [this] {
        // Must be set before close(), because closeEvent runs inside that call and Guardar returns
        // at once when it finds the flag.
        guardado_ = true;
        close();
    });
    // Runs after the controls exist and are connected, as CargarMetas fills msgMetas directly.
    LimiteErrores::Ejecutar(p, QStringLiteral("Form_Load"), [this] { CargarMetas(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(9000), Px(9500)));
}

void FrmAsigMetas::CargarMetas() {
    DAO_Metas dao;
    logica_.Cargar(FechaDeTrabajo().FechaSistema, dao);
    Mostrar();
}

// Rewrites the grid from logica_; grid row i is row i of Filas(), and the editing methods rely on
// that match.
void FrmAsigMetas::Mostrar() {
    const bool dec = SegundaConfiguracion().FacturacionDecimales;
    msgMetas->setRowCount(static_cast<int>(logica_.Filas().size()));
    for (int i = 0; i < msgMetas->rowCount(); ++i) {
        const auto& f = logica_.Filas()[static_cast<std::size_t>(i)];
        msgMetas->setItem(i, 0, Celda(f.Fecha.toString(QStringLiteral("dd/MM/yyyy"))));
        msgMetas->setItem(i, 1, Celda(logica_.TextoMeta(i, dec), kDerecha));
        msgMetas->setItem(i, 2, Celda(LogicaAsigMetas::NombreDia(f.Fecha)));
    }
}

void FrmAsigMetas::EditarMeta(int fila) {
    if (fila < 0 || fila >= msgMetas->rowCount()) return;
    // Remembered apart from the selection, so that confirming writes to the row whose goal is in
    // the box even if the current row has moved since.
    filaEditada_ = fila;
    msgMetas->selectRow(fila);
    const QString texto = logica_.TextoMeta(fila, SegundaConfiguracion().FacturacionDecimales);
    // "Sin Asignar" is a label and not a figure, so the box opens empty for such a day.
    txtMeta->setText(texto == QStringLiteral("Sin Asignar") ? QString() : texto);
    lblMeta->show();
    txtMeta->show();
    txtMeta->setFocus();
    // With the old goal selected, the first digit typed replaces it.
    txtMeta->selectAll();
}

void FrmAsigMetas::ConfirmarMeta() {
    // A text the bound rule refuses leaves the cell and the box as they are, and says why.
    QString motivo;
    if (!logica_.Asignar(filaEditada_, txtMeta->text(), &motivo)) {
        // No reason is given when the row itself is out of range; that case ends silently.
        if (!motivo.isEmpty()) ModuleMsg::MsgCaja(motivo, IconoMensaje::Advertencia);
        return;
    }
    // The cell is written from the logic and not from the box, so it shows the goal as formatted.
    msgMetas->item(filaEditada_, 1)->setText(logica_.TextoMeta(filaEditada_, SegundaConfiguracion().FacturacionDecimales));
    lblMeta->hide();
    txtMeta->hide();
}

// Works on the grid's current row, not on filaEditada_, since Delete is pressed on the grid. The
// stored goal stays, because AGuardar skips emptied days.
void FrmAsigMetas::VaciarMeta() {
    const int fila = msgMetas->currentRow();
    // currentRow is -1 when no cell is current.
    if (fila < 0) return;
    logica_.Vaciar(fila);
    msgMetas->item(fila, 1)->setText(logica_.TextoMeta(fila, SegundaConfiguracion().FacturacionDecimales));
}

// Acts on the release of the key and still passes the event on, so the grid's normal handling is
// kept.
bool FrmAsigMetas::eventFilter(QObject* o, QEvent* e) {
    if (o == msgMetas && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
        LimiteErrores::Ejecutar(objectName(), QStringLiteral("msgMetas_KeyUp"), [this] { VaciarMeta(); });
    return QWidget::eventFilter(o, e);
}

// Called from closeEvent and may run more than once if a close fails; guardado_ ends the repeats
// once there is nothing left to store.
void FrmAsigMetas::Guardar() {
    if (guardado_) return;
    if (!DerechosPantalla::Exigir({"Modificar Meta Diaria"})) {
        guardado_ = true;  // nothing to store for a user without the right; the window may close
        return;
    }
    // The flag is set after this call returns. If it throws, guardado_ stays false and the next
    // close tries again.
    DAO_Metas().setMetas(logica_.AGuardar());
    guardado_ = true;
}

void FrmAsigMetas::closeEvent(QCloseEvent* e) {
    // A failed save keeps the window open with what was typed.
    if (!LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Unload"), [this] { Guardar(); })) {
        // Ignoring the event is what keeps the window open; the base class is not reached.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- productivity of the day

bool FrmMetas::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Meta Diaria"}); }

FrmMetas::FrmMetas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmMetas"));
    setWindowTitle(QStringLiteral("Relacion Diaria de Productividad"));
    controles::IconoPrincipal(this);
    MSHFlexGrid1 = Rejilla(this, "MSHFlexGrid1",
                           {QStringLiteral("Mesero"), QStringLiteral("Ventas"), QStringLiteral("%"), QStringLiteral("Comision"),
                            QStringLiteral(" %"), QStringLiteral("Acumulado")});
    // Widths in the order of the six headers above; Px converts them before use.
    const int anchos[] = {3000, 1500, 700, 1500, 700, 1500};
    for (int c = 0; c < 6; ++c) MSHFlexGrid1->setColumnWidth(c, Px(anchos[c]));
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Arial"), 36);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    cmdCerrar = Boton(this, "cmdCerrar", 3, QStringLiteral("Cerrar"));
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(cmdCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(MSHFlexGrid1, 1);
    principal->addWidget(Label1);
    principal->addLayout(abajo);
    connect(cmdCerrar, &BtnGeneral::Click, this, [this] { close(); });
    // The figures are computed here, on opening; closing stores this result and does not compute
    // it again.
    LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Load"), [this] { CalcularProductividad(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(12000), Px(9000)));
}

// Reads the goal and sales of the working date, lets productividad::Calcular work out the result
// and copies it to the grid, with one extra row for the totals.
void FrmMetas::CalcularProductividad() {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    DAO_Metas dao;
    const RegMeta meta = dao.getMeta(hoy);
    auto ventas = dao.VentasPersonasDia(hoy);
    // A missing goal is reported but does not stop the work: Calcular receives an empty optional
    // and the sales are still listed.
    if (!meta.existe)
        ModuleMsg::MsgCaja(QStringLiteral("No hay Meta asignada para el dia  "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
    resultado_ = productividad::Calcular(meta.existe ? std::optional<Moneda>(meta.valor) : std::nullopt, std::move(ventas));
    // Set once Calcular has returned, so a load that failed earlier leaves Guardar with nothing to
    // store.
    calculado_ = true;
    const auto& filas = resultado_.Filas;
    MSHFlexGrid1->setRowCount(static_cast<int>(filas.size()) + 1);
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const auto& p = filas[static_cast<std::size_t>(i)];
        MSHFlexGrid1->setItem(i, 0, Celda(p.Nombre));
        MSHFlexGrid1->setItem(i, 1, Celda(Entero(p.Ventas), kDerecha));
        MSHFlexGrid1->setItem(i, 2, Celda(p.PorcentajeTotal, kDerecha));
        // A person without a commission shows blank, whatever p.Comision holds.
        MSHFlexGrid1->setItem(i, 3, Celda(p.ConComision ? Entero(p.Comision) : QString(), kDerecha));
        MSHFlexGrid1->setItem(i, 4, Celda(p.PorcentajeMejor, kDerecha));
        MSHFlexGrid1->setItem(i, 5, Celda(Entero(p.Acumulado), kDerecha));
    }
    // The totals row follows the last person; with 4 persons it is row 4 of 5. Its percentage and
    // accumulated cells are left without items.
    const int t = static_cast<int>(filas.size());
    MSHFlexGrid1->setItem(t, 0, Celda(QStringLiteral("  Totales    ")));
    MSHFlexGrid1->setItem(t, 1, Celda(Entero(resultado_.Total), kDerecha));
    MSHFlexGrid1->setItem(t, 3, Celda(Entero(resultado_.ComisionTotal), kDerecha));
    Label1->setText(resultado_.Resultado);
}

void FrmMetas::Guardar() {
    // Does nothing after a failed load, so the day's stored commissions are not replaced by an
    // empty result.
    if (guardado_ || !calculado_) return;
    if (DerechosPantalla::Exigir({"Consultar Meta Diaria"}))
        DAO_Metas().setComisionesDia(productividad::ComisionesAGuardar(resultado_, FechaDeTrabajo().FechaSistema));
    // Reached without the right too: nothing is stored then, but the window can close.
    guardado_ = true;
}

void FrmMetas::closeEvent(QCloseEvent* e) {
    // The same contract as in FrmAsigMetas: when Guardar fails the window stays open, and closing
    // again repeats the attempt.
    if (!LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Unload"), [this] { Guardar(); })) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- commissions of the month

namespace {
// The month grid as a workbook reads it: the commissions as numbers.
class RejillaComisMes : public ModuleExcel::RejillaLibro {
public:
    // Keeps a reference, not a copy, so the table must outlive this object; Exportar builds it as
    // a local over tabla_.
    explicit RejillaComisMes(const TablaComisMes& t) : t_(t) {}
    // One more than the persons, because row 0 holds the headers. That is why cells are read with
    // fila - 1, while col already equals the day.
    int Rows() const override { return static_cast<int>(t_.Nombres().size()) + 1; }
    int Cols() const override { return t_.Dias() + 1; }
    QString TextMatrix(int fila, int col) const override {
        if (fila == 0) return col == 0 ? QStringLiteral("Nombre") : t_.Encabezado(col).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        if (col == 0) return t_.Nombres()[fila - 1];
        const auto& c = t_.Celda(fila - 1, col);
        // The text has no decimals, but Valor returns the full number: 1500.25 reads "1500" here
        // and 1500.25 there.
        return c ? QString::number(c->aDouble(), 'f', 0) : QString();
    }
    QVariant Valor(int fila, int col) const override {
        if (fila > 0 && col > 0) {
            const auto& c = t_.Celda(fila - 1, col);
            // An invalid QVariant marks a day without commission, which keeps it apart from a real
            // 0.
            return c ? QVariant(c->aDouble()) : QVariant();
        }
        return TextMatrix(fila, col);
    }
    int ColWidth(int col) const override { return col == 0 ? 3000 : 1200; }

private:
    const TablaComisMes& t_;
};
} // namespace

bool FrmComisMes::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Comisiones"}); }

FrmComisMes::FrmComisMes(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmComisMes"));
    setWindowTitle(QStringLiteral("Comisiones"));
    controles::IconoPrincipal(this);
    // Starts with the name column alone; CargarComisionesMes adds the days once the working date
    // is known.
    MSHFlexGrid1 = Rejilla(this, "MSHFlexGrid1", {QStringLiteral("Nombre")});
    MSHFlexGrid1->horizontalHeader()->setMinimumHeight(Px(600));
    Command1 = Boton(this, "Command1", 4, QStringLiteral("Exportar a Excel"));
    // Widened after creation, since Boton gives its standard width to every button.
    Ancho(Command1, Px(3200));
    cmdNomina = Boton(this, "cmdNomina", 4, QStringLiteral("Nómina"));
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(cmdNomina);
    abajo->addStretch(1);
    abajo->addWidget(Command1);
    // Left open, it covered the option menu until the session ended.
    auto* cerrar = Boton(this, "cmdCerrar", 3, QStringLiteral("Cerrar"));
    abajo->addWidget(cerrar);
    connect(cerrar, &BtnGeneral::Click, this, &QWidget::close);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(MSHFlexGrid1, 1);
    principal->addLayout(abajo);
    const QString p = objectName();
    connect(Command1, &BtnGeneral::Click, this, LimiteErrores::Accion(p, QStringLiteral("Command1_Click"), [this] { Exportar(); }));
    connect(cmdNomina, &BtnGeneral::Click, this, LimiteErrores::Accion(p, QStringLiteral("cmdNomina_Click"), this, &FrmComisMes::AbrirNomina));
    LimiteErrores::Ejecutar(p, QStringLiteral("Form_Load"), [this] { CargarComisionesMes(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(15000), Px(9000)));
}

// Loads the table up to the working date and redraws the whole grid from it, so the columns grow
// by one with each day of the month.
void FrmComisMes::CargarComisionesMes() {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    tabla_.Cargar(hoy, DAO_Metas().getComisionesMes(hoy));
    // clear() removes the headers as well as the cells, so the labels are set again below.
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setColumnCount(tabla_.Dias() + 1);
    QStringList enc{QStringLiteral("Nombre")};
    // The CR LF of the logic class becomes a plain line feed for the two-line header.
    for (int d = 1; d <= tabla_.Dias(); ++d) enc << tabla_.Encabezado(d).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MSHFlexGrid1->setHorizontalHeaderLabels(enc);
    MSHFlexGrid1->setColumnWidth(0, Px(3000));
    for (int d = 1; d <= tabla_.Dias(); ++d) MSHFlexGrid1->setColumnWidth(d, Px(1100));
    MSHFlexGrid1->setRowCount(static_cast<int>(tabla_.Nombres().size()));
    for (int i = 0; i < tabla_.Nombres().size(); ++i) {
        MSHFlexGrid1->setItem(i, 0, Celda(tabla_.Nombres()[i]));
        for (int d = 1; d <= tabla_.Dias(); ++d) {
            const auto& c = tabla_.Celda(i, d);
            MSHFlexGrid1->setItem(i, d, Celda(c ? Entero(*c) : QString(), kDerecha));
        }
    }
}

// Returns the path written, or an empty text when the right is missing, there is no folder or the
// export fails. The success message is shown just in the first case.
QString FrmComisMes::Exportar() {
    if (!DerechosPantalla::Exigir({"Consultar Comisiones"})) return {};
    const QString carpeta = ModuleExcel::CarpetaDocumentos();
    if (carpeta.isEmpty()) return {};
    // A name of its own for every export: an earlier workbook is never overwritten.
    const QString base = QDir(carpeta).filePath(QStringLiteral("Comision %1").arg(Reloj::Ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QString ruta = base + QStringLiteral(".xlsx");
    // The name has a resolution of one second, so a second export within it gets " (2)", then "
    // (3)", until a free name is found.
    for (int n = 2; QFileInfo::exists(ruta); ++n) ruta = base + QStringLiteral(" (%1).xlsx").arg(n);
    // Exports the table as loaded, without reading the database again.
    RejillaComisMes rejilla(tabla_);
    if (!ModuleExcel::ExportarGridExcel(ruta, rejilla, QStringLiteral("Comisiones"))) return {};
    ModuleMsg::MsgCaja(QStringLiteral(" Datos exportados "), IconoMensaje::Informacion, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
    return ruta;
}

void FrmComisMes::AbrirNomina() {
    if (!FrmNomina::PuedeAbrir()) return;
    // Reuses the payroll window while one is open, so a second tap brings it forward with its
    // typed figures instead of opening another.
    auto* n = findChild<FrmNomina*>();
    if (!n) {
        n = new FrmNomina(this);
        // Closing deletes the window and the figures typed in it with it; the next opening starts
        // a new sheet.
        n->setAttribute(Qt::WA_DeleteOnClose);
    }
    n->show();
    n->raise();
    n->activateWindow();
}

// ---------------------------------------------------------------- stylist performance

bool dlgRendimientoEstilista::PuedeAbrir() { return DerechosPantalla::Exigir({"Rendimiento Mesero"}); }

namespace {
// Fills a report grid from laid-out blocks. The blocks carry their row type, so the painting
// depends on that and never on the texts.
void Volcar(FlexGridReport* g, const QStringList& encabezados, const std::vector<FilaBloque>& filas, const QString& colNombre) {
    // Drawing is held back during the fill and turned on again as the last step.
    g->Redraw(false);
    g->Limpiar();
    g->NombreArchivo = QStringLiteral("Rendimiento estilista");
    g->Cols(static_cast<int>(encabezados.size()));
    for (int i = 0; i < encabezados.size(); ++i) g->TextMatrix(0, i, encabezados[i]);
    for (const auto& f : filas) {
        // A row is passed as one tab-separated text, with the cells in the order of the headers.
        g->AddItem(f.Celdas.join(u'\t'));
        const int fila = g->rows() - 1;
        if (f.tipo == FilaBloque::Total) g->PintarFila(fila, bloques::kGrisTotal);
        if (f.tipo == FilaBloque::Nombre) {
            // The font calls act on the current cell, so row and column must be chosen before
            // them.
            g->row(fila);
            g->Col(colNombre);
            g->CellFontBold(true);
            g->CellFontSize(12);
        }
    }
    g->FormatoTabla();
    g->ColWidth(colNombre, 3800);
    g->Redraw(true);
}
} // namespace

// Builds two tabs: today's lines with a side panel of costs, filled on opening, and a history by
// dates, filled when "Consultar" is pressed.
dlgRendimientoEstilista::dlgRendimientoEstilista(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("dlgRendimientoEstilista"));
    setWindowTitle(QStringLiteral("Rendimiento Estilista"));
    controles::IconoPrincipal(this);
    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));

    auto* hoy = new QWidget(SSTab);
    auto* texto = new QLabel(QStringLiteral("Muestra la relacion de las ventas por cada estilista restando los implementos utilizados para el trabajo"), hoy);
    texto->setWordWrap(true);
    fgrRendimiento = new FlexGridReport(hoy);
    fgrRendimiento->setObjectName(QStringLiteral("fgrRendimiento"));
    fgrRendimiento->Filtro(false);
    pcxDetalleCuenta = new QGroupBox(QStringLiteral("DETALLE CUENTA"), hoy);
    pcxDetalleCuenta->setObjectName(QStringLiteral("pcxDetalleCuenta"));
    msgDetalleCostos = Rejilla(pcxDetalleCuenta, "msgDetalleCostos", {QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Valor")});
    msgDetalleCostos->setColumnWidth(0, Px(1800));
    cmdCerrarPanel = Boton(pcxDetalleCuenta, "cmdCerrarPanel", 3, QStringLiteral(" "));
    // The text is just a space and the width equals the fixed height of 56, which makes a square
    // button.
    Ancho(cmdCerrarPanel, 56);
    auto* panel = new QVBoxLayout(pcxDetalleCuenta);
    panel->addWidget(cmdCerrarPanel, 0, Qt::AlignRight);
    panel->addWidget(msgDetalleCostos, 1);
    pcxDetalleCuenta->setFixedWidth(Px(5200));
    // Stays hidden until DetalleLinea finds costs for the line clicked.
    pcxDetalleCuenta->hide();
    auto* lineaHoy = new QHBoxLayout;
    lineaHoy->addWidget(fgrRendimiento, 1);
    lineaHoy->addWidget(pcxDetalleCuenta);
    auto* capaHoy = new QVBoxLayout(hoy);
    capaHoy->addWidget(texto);
    capaHoy->addLayout(lineaHoy, 1);
    SSTab->addTab(hoy, QStringLiteral("Consulta Hoy"));

    auto* historia = new QWidget(SSTab);
    dtpFechaInicial = controles::SelectorFecha(historia, "dtpFechaInicial");
    dtpFechaFinal = controles::SelectorFecha(historia, "dtpFechaFinal");
    cmdConsultar = Boton(historia, "cmdConsultar", 4, QStringLiteral("Consultar"));
    fgrHistorico = new FlexGridReport(historia);
    fgrHistorico->setObjectName(QStringLiteral("fgrHistorico"));
    fgrHistorico->Filtro(false);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), historia));
    fechas->addWidget(dtpFechaInicial);
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Final"), historia));
    fechas->addWidget(dtpFechaFinal);
    fechas->addWidget(cmdConsultar);
    fechas->addStretch(1);
    auto* capaHistoria = new QVBoxLayout(historia);
    capaHistoria->addLayout(fechas);
    capaHistoria->addWidget(fgrHistorico, 1);
    SSTab->addTab(historia, QStringLiteral("Consulta historica"));

    cmdCerrar = Boton(this, "cmdCerrar", 3, QStringLiteral("Cerrar"));
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(cmdCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(SSTab, 1);
    principal->addLayout(abajo);

    const QString p = objectName();
    connect(cmdConsultar, &BtnGeneral::Click, this, LimiteErrores::Accion(p, QStringLiteral("cmdConsultar_Click"), this, &dlgRendimientoEstilista::Consultar));
    connect(cmdCerrarPanel, &BtnGeneral::Click, this, [this] { pcxDetalleCuenta->hide(); });
    connect(cmdCerrar, &BtnGeneral::Click, this, [this] { close(); });
    connect(fgrRendimiento, &FlexGridReport::ClickFila, this,
            LimiteErrores::Accion(p, QStringLiteral("fgrRendimiento_ClickFila"), [this] { DetalleLinea(fgrRendimiento->row()); }));
    LimiteErrores::Ejecutar(p, QStringLiteral("Form_Load"), [this] { CargarRendimientoHoy(); });
    // Both dates start at the working date, so an unchanged query covers that single day.
    dtpFechaInicial->setDate(FechaDeTrabajo().FechaSistema);
    dtpFechaFinal->setDate(FechaDeTrabajo().FechaSistema);
    controles::EncuadrarEnPantalla(this, QSize(Px(16000), Px(10000)));
}

int dlgRendimientoEstilista::Decimales() const { return SegundaConfiguracion().FacturacionDecimales ? 2 : 0; }

void dlgRendimientoEstilista::CargarRendimientoHoy() {
    const auto lineas = DAO_Comisiones().LineasYMovimientosDia();
    if (lineas.empty()) {
        // With no lines the grid is emptied, headers included or not as Limpiar decides, and
        // Volcar is not called.
        fgrRendimiento->Limpiar();
        return;
    }
    Volcar(fgrRendimiento, bloques::EncabezadosHoy(), bloques::Hoy(lineas, Decimales()), QStringLiteral("Nombre"));
    // Width 0 takes the order number out of sight but keeps the column, because DetalleLinea reads
    // it from there.
    fgrRendimiento->ColWidth(QStringLiteral("ID"), 0);
    fgrRendimiento->ColWidth(QStringLiteral("Cnt"), 750);
}

void dlgRendimientoEstilista::Consultar() {
    if (!DerechosPantalla::Exigir({"Rendimiento Mesero"})) return;
    // Not const, because Historia moves through the recordset until its end.
    auto rs = DAO_Comisiones().getComisionesHistoricasRs(dtpFechaInicial->date(), dtpFechaFinal->date());
    // An empty period leaves the grid as it was.
    if (rs.Eof()) return;
    Volcar(fgrHistorico, bloques::EncabezadosHistoria(), bloques::Historia(rs, Decimales()), QStringLiteral("Nombre"));
}

// Shows what was spent on the clicked line: the product's price, its costs as negative amounts and
// the difference. Whenever there is nothing to show, the panel is hidden.
void dlgRendimientoEstilista::DetalleLinea(int fila) {
    msgDetalleCostos->setRowCount(0);
    bool ok = false;
    const qint64 id = fgrRendimiento->TextMatrix(fila, QStringLiteral("ID")).toLongLong(&ok);
    // Name, total and empty rows have no number in "ID", so the conversion fails and the panel
    // closes; a line with number 0 ends the same way.
    if (!ok || id <= 0) {
        pcxDetalleCuenta->hide();
        return;
    }
    const auto acompanamientos = DAO_Acompanamientos().getAcompanamientos(id);
    // The first row decides: an empty name there counts as no costs at all.
    if (acompanamientos.empty() || acompanamientos.front().Acompanamiento.isEmpty()) {
        pcxDetalleCuenta->hide();
        return;
    }
    // The product is taken from the first row and serves for the whole panel.
    const RegProducto producto = DAO_Productos().getProducto(acompanamientos.front().CodProducto);
    const auto agregar = [this](const QString& a, const QString& b, const QString& c) {
        const int r = msgDetalleCostos->rowCount();
        msgDetalleCostos->insertRow(r);
        msgDetalleCostos->setItem(r, 0, Celda(a));
        msgDetalleCostos->setItem(r, 1, Celda(b, kDerecha));
        msgDetalleCostos->setItem(r, 2, Celda(c, kDerecha));
    };
    const Moneda precio = producto.PrecioUnidad;
    // The quantity is a fixed "1" and the price is that of one unit, not the amount charged on the
    // line.
    agregar(producto.NombreProducto, QStringLiteral("1"), FormatoPesos(precio, Decimales()));
    Moneda costos;
    for (const auto& a : acompanamientos) {
        const Moneda costo = a.Costo;
        agregar(a.Acompanamiento, QString::number(a.Cantidad, 'g', 15).replace(u'.', u','), FormatoPesos(-costo, Decimales()));
        // Costo is added as it comes, without multiplying by Cantidad. With a price of 50000 and
        // costs of 8000 and 2000, the total row shows 40000.
        costos += costo;
    }
    agregar(QStringLiteral("Total"), QString(), FormatoPesos(precio - costos, Decimales()));
    pcxDetalleCuenta->show();
}

// ---------------------------------------------------------------- payroll sheet

bool FrmNomina::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Comisiones"}); }

FrmNomina::FrmNomina(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmNomina"));
    setWindowTitle(QStringLiteral("Liquidacion de Nomina"));
    controles::IconoPrincipal(this);
    MSHFlexGrid1 = Rejilla(this, "MSHFlexGrid1", PlanillaNomina::Encabezados());
    // Undoes two settings of Rejilla: here single cells are selected, and they open for typing.
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(44);  // figures are typed by touch
    MSHFlexGrid1->setColumnWidth(0, Px(2500));
    for (int c = 1; c <= PlanillaNomina::kCifras; ++c) MSHFlexGrid1->setColumnWidth(c, Px(1300));
    // A window over the whole screen has no title bar to tap on a touch station.
    cmdCerrar = Boton(this, "cmdCerrar", 3, QStringLiteral("Cerrar"));
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(controles::BotonAmpliar(this, this));
    abajo->addWidget(cmdCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(MSHFlexGrid1, 1);
    principal->addLayout(abajo);
    connect(cmdCerrar, &BtnGeneral::Click, this, [this] { close(); });
    // Connected before the first load, so CargarPersonal must raise llenando_ while it fills the
    // cells.
    connect(MSHFlexGrid1, &QTableWidget::cellChanged, this,
            LimiteErrores::Accion(objectName(), QStringLiteral("MSHFlexGrid1_KeyPress"), this, &FrmNomina::CeldaCambiada));
    // Enter after a figure moves on to the next cell, as Tab does.
    connect(MSHFlexGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint h) {
        // Enter closes the editor with this hint. Tab brings a hint to edit the next item and
        // Escape one to revert, so neither moves the cell here.
        if (h == QAbstractItemDelegate::SubmitModelCache) Avanzar();
    });
    // Covers Enter pressed on the grid when no editor is open; the connection above covers it
    // while typing.
    MSHFlexGrid1->installEventFilter(this);
    LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Load"), [this] { CargarPersonal(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(13500), Px(8000)));
}

// Goes right up to the last figure column, then to column 1 of the next row: from column 7 of row
// 2 to column 1 of row 3. The last cell of the sheet stays current.
void FrmNomina::Avanzar() {
    const int fila = MSHFlexGrid1->currentRow(), col = MSHFlexGrid1->currentColumn();
    if (fila < 0) return;
    if (col < PlanillaNomina::kCifras) MSHFlexGrid1->setCurrentCell(fila, col + 1);
    else if (fila + 1 < MSHFlexGrid1->rowCount()) MSHFlexGrid1->setCurrentCell(fila + 1, 1);
}

bool FrmNomina::eventFilter(QObject* o, QEvent* e) {
    if (o == MSHFlexGrid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Avanzar();
            // The key is consumed, so the grid does not also act on it after the move.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Runs on opening and each time the window becomes active. Typed figures live in planilla_ by
// name, so rebuilding the cells does not lose them.
void FrmNomina::CargarPersonal() {
    planilla_.Cargar(DAO_Metas().NombresPersonal());
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // Fees from the 1st of the month to the working date. They must be in place before the loop,
    // which reads that column through Texto.
    planilla_.FijarComisiones(DAO_Comisiones().ComisionesAcreditadas(QDate(hoy.year(), hoy.month(), 1), hoy));
    // setItem raises cellChanged; without the flag the fill itself would be taken for typing.
    llenando_ = true;
    MSHFlexGrid1->setRowCount(static_cast<int>(planilla_.Nombres().size()));
    for (int i = 0; i < planilla_.Nombres().size(); ++i) {
        auto* nombre = Celda(planilla_.Nombres()[i]);
        // Names cannot be edited, as they are the key under which the figures are kept.
        nombre->setFlags(nombre->flags() & ~Qt::ItemIsEditable);
        MSHFlexGrid1->setItem(i, 0, nombre);
        for (int c = 1; c <= PlanillaNomina::kCifras; ++c) {
            auto* celda = Celda(planilla_.Texto(i, c), kDerecha);
            // The commissions column is read-only here, and Escribir refuses it as well.
            if (c == PlanillaNomina::kComisiones) celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
            MSHFlexGrid1->setItem(i, c, celda);
        }
    }
    llenando_ = false;
}

void FrmNomina::CeldaCambiada(int fila, int col) {
    if (llenando_) return;
    auto* item = MSHFlexGrid1->item(fila, col);
    if (!item) return;
    // An accepted figure is stored and the cell stays as typed; a refused one beeps and gets back
    // the last accepted text.
    if (!planilla_.Escribir(fila, col, item->text())) {
        QApplication::beep();
        // setText raises cellChanged again, and the flag keeps that from calling this method's
        // logic a second time.
        llenando_ = true;
        item->setText(planilla_.Texto(fila, col));
        llenando_ = false;
    }
}

// ActivationChange arrives both on gaining and on losing the focus; isActiveWindow limits the
// reload to the first.
void FrmNomina::changeEvent(QEvent* e) {
    // Coming back to the window reads the staff again, keeping what was typed.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        LimiteErrores::Ejecutar(objectName(), QStringLiteral("Form_Activate"), [this] { CargarPersonal(); });
    QWidget::changeEvent(e);
}
