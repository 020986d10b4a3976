/*
 * Shows the differences that stock counts leave, or a traceability list for one category, in a
 * main grid, and details of a clicked item beside it. The radio buttons and the date refill the
 * main grid; clicking a dated item row fills the kardex grid and then the recipe and usage tables.
 * CodigoSeleccionado carries the item from the click to CargarReceta, so it must be set first. The
 * rows are built as plain text cells, and the click handler reads the code and date back from
 * those cells, which ties the column order and date format of both sides together.
 */
#include "DialogInconsistenciasInventario.h"
#include "KardexRejilla.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"

#include "base/DAO_XX0100.h"
#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/SelectorFecha.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QDate>
#include <QStringList>
#include <vector>

namespace {
using controles::Px;
const QString kPantallaDialogInconsistenciasInventario = QStringLiteral("DialogInconsistenciasInventario");
// Used both to write the dates into the grid and to parse them back in DesgloseFila. If the two
// differed, item rows would no longer be recognised.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

QString Cantidad(double q) { return QString::number(q, 'g', 15).replace(u'.', u','); }

// The number of widths decides the number of columns. At least three are needed, because columns 0
// to 2 are filled from each line. An empty list leaves the table hidden, so the caller's label has
// to tell the user why.
void LlenarLineas(QTableWidget* t, const std::vector<RegLineaComponente>& l, const std::vector<int>& anchos) {
    t->clear();
    t->setColumnCount(static_cast<int>(anchos.size()));
    t->setRowCount(static_cast<int>(l.size()));
    for (int i = 0; i < static_cast<int>(l.size()); ++i) {
        t->setItem(i, 0, new QTableWidgetItem(l[i].Nombre));
        t->setItem(i, 1, new QTableWidgetItem(Cantidad(l[i].Cantidad)));
        t->setItem(i, 2, new QTableWidgetItem(l[i].Medida));
    }
    for (int c = 0; c < static_cast<int>(anchos.size()); ++c) {
        t->setColumnWidth(c, Px(anchos[c]));
        // A width of 0 hides the column: with {2500, 600, 700, 0} the fourth one exists but is not
        // shown.
        t->setColumnHidden(c, anchos[c] == 0);
    }
    t->setVisible(!l.empty());
}

// The table starts hidden and LlenarLineas shows it once it has lines, so before the first click
// it takes no room in the layout.
QTableWidget* Lineas(QWidget* padre, const char* nombre) {
    auto* t = new QTableWidget(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->hide();
    return t;
}
} // namespace

namespace ListasInconsistencias {

// Walks the list once and puts a heading row wherever the group name differs from the previous
// line. Lines of groups A, A, B give five rows: heading A, two items, heading B, one item. The
// input must arrive with each group's lines together, or a group gets a heading for every run of
// its lines.
std::vector<Fila> Diferencias(const std::vector<RegDiferencia>& l) {
    std::vector<Fila> f;
    QString grupo;
    for (size_t i = 0; i < l.size(); ++i) {
        const RegDiferencia& d = l[i];
        // The test for the first line is needed because grupo starts empty: a first group with an
        // empty name would otherwise get no heading row.
        if (i == 0 || d.Grupo != grupo) {
            grupo = d.Grupo;
            // The empty second cell keeps the group name under "Nombre", and it also makes
            // DesgloseFila ignore the row, since it finds no date there.
            f.push_back({{d.CodigoGrupo, QString(), d.Grupo}, true});
        }
        // The cells follow the headings set in CargarDiferencias. DesgloseFila relies on the code
        // being in column 0 and the date in column 1.
        f.push_back({{d.Codigo, d.Fecha.toString(kFormatoFecha), d.Nombre, d.Concepto, Cantidad(d.Cantidad)}, false});
    }
    return f;
}

// Same order as the six headings in CargarTrazabilidad. Column 1 holds the name here, not a date.
QStringList Trazabilidad(const RegTrazabilidad& t) { return {t.Codigo, t.Nombre, t.Categoria, t.Incon1, t.Incon2, t.Incon3}; }

// These texts are the argument of the traceability query, and CargarReceta compares an item's
// category with the first two letter by letter, so a change of spelling must be made in both
// places.
QString Categoria(int tipo) {
    switch (tipo) {
    case 1: return QStringLiteral("Materia Prima");
    case 2: return QStringLiteral("Producto en Proceso");
    case 3: return QStringLiteral("Producto Terminado");
    default: return {};
    }
}

} // namespace ListasInconsistencias

bool DialogInconsistenciasInventario::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Inconsistencias"}); }

DialogInconsistenciasInventario::DialogInconsistenciasInventario(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogInconsistenciasInventario);
    setWindowTitle(QStringLiteral("INCONSISTENCIAS DE INVENTARIO"));
    controles::IconoPrincipal(this);

    DTPicker1 = controles::SelectorFecha(this, QStringLiteral("DTPicker1"));

    auto* Frame2 = new QGroupBox(QStringLiteral("Mostrar"), this);
    auto* l2 = new QHBoxLayout(Frame2);
    auto* grupo1 = new QButtonGroup(this);
    Opt1[1] = new QRadioButton(QStringLiteral("Dia"), Frame2);
    Opt1[0] = new QRadioButton(QStringLiteral("Mes"), Frame2);
    // Index 1 is the day and index 0 the month; the loop runs backwards to place the day first.
    // CargarDiferencias passes the state of index 0 as its month flag.
    for (int i : {1, 0}) {
        Opt1[i]->setObjectName(QStringLiteral("Opt1_%1").arg(i));
        Opt1[i]->setMinimumHeight(44);
        grupo1->addButton(Opt1[i]);
        l2->addWidget(Opt1[i]);
        connect(Opt1[i], &QRadioButton::clicked, this,
                LimiteErrores::Accion(kPantallaDialogInconsistenciasInventario, QStringLiteral("Opt1_Click"), this, &DialogInconsistenciasInventario::CargarDiferencias));
    }
    // setChecked does not emit clicked, so this does not start a load. That matters because
    // FlexDifer has not been created yet at this point.
    Opt1[1]->setChecked(true);

    auto* Frame1 = new QGroupBox(QStringLiteral("Tipo de Inconsistencia"), this);
    // Two rows of two: the four kinds fit the narrowest stations.
    auto* l1 = new QGridLayout(Frame1);
    auto* grupo = new QButtonGroup(this);
    const char* textos[4] = {"Faltantes y Sobrantes", "Trazabilidad Materia Prima", "Trazabilidad Productos en Proceso",
                             "Trazabilidad Productos Terminados"};
    for (int i = 0; i < 4; ++i) {
        Opt[i] = new QRadioButton(QString::fromLatin1(textos[i]), Frame1);
        Opt[i]->setObjectName(QStringLiteral("Opt_%1").arg(i));
        Opt[i]->setMinimumHeight(44);
        grupo->addButton(Opt[i]);
        // Fills the grid by rows: button 2 goes to row 1, column 0, and button 3 to row 1, column
        // 1.
        l1->addWidget(Opt[i], i / 2, i % 2);
        // The index is captured by value and is the list type itself: 0 for differences, 1 to 3
        // for the categories.
        connect(Opt[i], &QRadioButton::clicked, this,
                LimiteErrores::Accion(kPantallaDialogInconsistenciasInventario, QStringLiteral("Opt_Click"), [this, i] { ElegirTipo(i); }));
    }
    Opt[0]->setChecked(true);

    cmdReCalcular = new QPushButton(QStringLiteral("Recalcular"), this);
    cmdReCalcular->setObjectName(QStringLiteral("cmdReCalcular"));
    cmdReCalcular->setMinimumSize(Px(1800), 44);
    cmbInventario = new QComboBox(this);
    cmbInventario->setObjectName(QStringLiteral("cmbInventario"));
    cmbInventario->setMinimumHeight(48);
    cmbInventario->setToolTip(QStringLiteral("Inventario a imprimir"));

    FlexDifer = new FlexGridReport(this);
    FlexDifer->setObjectName(QStringLiteral("FlexDifer"));
    FlexInsumos = new FlexGridReport(this);
    FlexInsumos->setObjectName(QStringLiteral("FlexInsumos"));
    LblRz = new QLabel(QStringLiteral("Receta"), this);
    LblRz->setObjectName(QStringLiteral("LblRz"));
    LblRz->hide();
    FlexRz = Lineas(this, "FlexRz");
    LblComp = new QLabel(QStringLiteral("Receta"), this);
    LblComp->setObjectName(QStringLiteral("LblComp"));
    LblComp->hide();
    FlexComponenteD = Lineas(this, "FlexComponenteD");

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(DTPicker1);
    arriba->addWidget(Frame2);
    arriba->addWidget(Frame1, 1);
    auto* acciones = new QHBoxLayout;
    acciones->addWidget(cmdReCalcular);
    acciones->addStretch(1);
    acciones->addWidget(new QLabel(QStringLiteral("Inventario"), this));
    acciones->addWidget(cmbInventario);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(FlexInsumos, 2);
    derecha->addWidget(LblRz);
    derecha->addWidget(FlexRz, 1);
    derecha->addWidget(LblComp);
    derecha->addWidget(FlexComponenteD, 1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(FlexDifer, 3);
    centro->addLayout(derecha, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addLayout(acciones);
    principal->addLayout(centro, 1);

    connect(DTPicker1, &QDateEdit::dateChanged, this,
            LimiteErrores::Accion(kPantallaDialogInconsistenciasInventario, QStringLiteral("DTPicker1_Change"), [this](const QDate&) { CargarDiferencias(); }));
    connect(cmdReCalcular, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogInconsistenciasInventario, QStringLiteral("cmdReCalcular_Click"), this, &DialogInconsistenciasInventario::Recalcular));
    connect(FlexDifer, &FlexGridReport::ClickFila, this,
            LimiteErrores::Accion(kPantallaDialogInconsistenciasInventario, QStringLiteral("FlexDifer_ClickFila"), this, &DialogInconsistenciasInventario::DesgloseFila));
    connect(FlexDifer, &FlexGridReport::ImprimirTabla, this,
            LimiteErrores::Accion(kPantallaDialogInconsistenciasInventario, QStringLiteral("FlexDifer_ImprimirTabla"), this, &DialogInconsistenciasInventario::Imprimir));

    LimiteErrores::Ejecutar(kPantallaDialogInconsistenciasInventario, QStringLiteral("Form_Load"), [this] {
        DAO_XX0100 conf;
        for (int n = 1; n <= 31; ++n) {
            const QString nombre = conf.getVariable(QStringLiteral("Inventario%1").arg(n)).trimmed();
            // The number is stored with the name because blank names are skipped and positions
            // shift. With only Inventario1 and Inventario3 named, the second entry has position 1
            // but data 3.
            if (!nombre.isEmpty()) cmbInventario->addItem(nombre, n);
        }
        cmdReCalcular->setVisible(true);
        // The date of the latest count; its list is filled by the date change (or here when equal).
        const QSignalBlocker b(DTPicker1);
        // With the picker's signals blocked, this does not fire dateChanged, and the call below is
        // the only load. Without the blocker a changed date would run the query twice.
        DTPicker1->setDate(DAO_MovInv::DiaTomado(DAO_MovInv().getFechaUltimoRegistroSaldo()));
        CargarDiferencias();
    });
    controles::EncuadrarEnPantalla(this, QSize(Px(18000), Px(11000)));
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Rebuilds the grid from nothing: columns and heading row first, then one row per entry of
// Diferencias, for the picker's date and the day or month choice.
void DialogInconsistenciasInventario::CargarDiferencias() {
    FlexDifer->Limpiar();
    FlexDifer->Cols(5);
    FlexDifer->rows(1);
    const QStringList encabezados{QStringLiteral("Codigo"), QStringLiteral("Fecha"), QStringLiteral("Nombre"),
                                  QStringLiteral("Concepto"), QStringLiteral("Cantidad")};
    for (int i = 0; i < encabezados.size(); ++i) FlexDifer->TextMatrix(0, i, encabezados[i]);
    const auto filas = ListasInconsistencias::Diferencias(DAO_MovInv().DiferenciasInventario(DTPicker1->date(), Opt1[0]->isChecked()));
    for (const auto& f : filas) {
        FlexDifer->AddItem(f.celdas.join(u'\t'));
        if (f.grupo) {
            // The row just added is the last one. Row and column are selected first because the
            // font calls take no position of their own; column 2 holds the group name.
            FlexDifer->row(FlexDifer->rows() - 1);
            FlexDifer->Col(2);
            FlexDifer->CellFontBold(true);
            FlexDifer->CellFontSize(10);
        }
    }
    // The widths are set after FormatoTabla, so nothing it does can override them.
    FlexDifer->FormatoTabla();
    const int anchos[5] = {1000, 1000, 4000, 1000, 1000};
    for (int c = 0; c < 5; ++c) FlexDifer->ColWidth(c, anchos[c]);
}

// The type only picks the branch here. CargarTrazabilidad finds the category again from the radio
// buttons, which by the time of the click already show the new choice.
void DialogInconsistenciasInventario::ElegirTipo(int tipo) {
    FlexDifer->Limpiar();
    FlexDifer->Cols(5);
    FlexDifer->rows(1);
    if (tipo == 0) CargarDiferencias();
    else CargarTrazabilidad();
}

void DialogInconsistenciasInventario::CargarTrazabilidad() {
    // Falls back to type 1 when none of the three traceability buttons is checked, so the category
    // is never empty here.
    int tipo = 1;
    for (int i = 1; i < 4; ++i)
        if (Opt[i]->isChecked()) tipo = i;
    FlexDifer->Limpiar();
    FlexDifer->Cols(6);
    FlexDifer->rows(1);
    const QStringList encabezados{QStringLiteral("Codigo"),  QStringLiteral("Nombre"),  QStringLiteral("Categoria"),
                                  QStringLiteral("Incon 1"), QStringLiteral("Incon 2"), QStringLiteral("Incon 3")};
    for (int i = 0; i < encabezados.size(); ++i) FlexDifer->TextMatrix(0, i, encabezados[i]);
    CategoriaTrazabilidad = ListasInconsistencias::Categoria(tipo);
    for (const RegTrazabilidad& t : DAO_Inventar().Trazabilidad(CategoriaTrazabilidad)) {
        CodigoSeleccionado = t.Codigo;
        FlexDifer->AddItem(ListasInconsistencias::Trazabilidad(t).join(u'\t'));
    }
    FlexDifer->FixedCols(2);
    FlexDifer->FormatoTabla();
    // The 0 gives the Categoria column no width, though its cells stay in the grid and keep the
    // later columns in their positions.
    const int anchos[6] = {1000, 2500, 0, 2500, 2500, 4500};
    for (int c = 0; c < 6; ++c) FlexDifer->ColWidth(c, anchos[c]);
}

// Checks the right, asks for confirmation, rebuilds the differences item by item and then reloads
// the list so that it shows the new results. Any answer other than yes returns before the items
// are read.
void DialogInconsistenciasInventario::Recalcular() {
    if (!DerechosPantalla::Exigir({"Consultar Inconsistencias"})) return;
    if (ModuleMsg::MsgCaja(QStringLiteral("Se recalcularán los faltantes y sobrantes de todos los insumos desde sus conteos. ¿Desea continuar?"),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    const std::vector<RegInsumo> items = DAO_Inventar().getNombresInsumos(true);
    cmdReCalcular->setText(QStringLiteral("Espere...."));
    cmdReCalcular->setEnabled(false);
    // Each item is rebuilt in a transaction of its own; the button comes back whatever happens.
    struct Restaurar {
        QPushButton* b;
        // Runs when Recalcular ends, after the final reload or while an exception unwinds, so the
        // button stays disabled until the list has been refreshed.
        ~Restaurar() {
            b->setText(QStringLiteral("Recalcular"));
            b->setEnabled(true);
        }
    } restaurar{cmdReCalcular};
    DAO_MovInv mov;
    // The emptiness test must come first, as front() on an empty vector is undefined. A first item
    // without a name also skips the whole rebuild.
    if (!items.empty() && !items.front().Nombre.isEmpty())
        for (const RegInsumo& i : items) mov.RecalcularDiferenciasInventario(i);
    CargarDiferencias();
}

// Reads the clicked row back from the grid's text, since no record is kept beside it.
void DialogInconsistenciasInventario::DesgloseFila() {
    const int r = FlexDifer->row();
    const QString codigo = FlexDifer->TextMatrix(r, 0);
    const QString fecha = FlexDifer->TextMatrix(r, 1);
    const QString nombre = FlexDifer->TextMatrix(r, QStringLiteral("Nombre"));
    // Only item rows of the difference list carry a date; group and traceability rows do not.
    if (!QDate::fromString(fecha, kFormatoFecha).isValid() || codigo.size() < 8) return;
    // Set only once the row has passed the test, so a click on a group row leaves the kardex and
    // recipe of the previous item on screen.
    CodigoSeleccionado = codigo;
    RegInsumo insumo;
    insumo.Codigo = codigo;
    insumo.Nombre = nombre;
    FlexInsumos->Limpiar();
    // The kardex is asked for with the picker's date, not with the date of the clicked row.
    MostrarKardex(*FlexInsumos, DAO_Inventar().Kardex(insumo, DAO_MovInv::DiaArchivado(DTPicker1->date()), true));
    CargarReceta();
}

// Shows up to two tables according to the item's category. "Materia Prima" gets only the uses,
// "Producto en Proceso" gets both the recipe and the uses, and any other category, even an empty
// one, gets only the recipe.
void DialogInconsistenciasInventario::CargarReceta() {
    DAO_Inventar inv;
    const QString categoria = inv.getInsumo(CodigoSeleccionado, false).Categoria;
    // A raw material has no recipe; what is made of parts has one; what goes into others is a component.
    const bool materiaPrima = categoria == QLatin1String("Materia Prima");
    LblRz->setVisible(!materiaPrima);
    // Hidden before the branch, so a recipe left from the previous item does not stay in view when
    // this one is a raw material.
    FlexRz->hide();
    if (!materiaPrima) {
        const auto receta = inv.RecetaDe(CodigoSeleccionado);
        LlenarLineas(FlexRz, receta, {2500, 600, 700, 0});
        // The table is hidden when there are no lines, but the label stays visible and says that
        // the recipe is pending.
        LblRz->setText(receta.empty() ? QStringLiteral("Pendiente La Receta") : QStringLiteral("Receta"));
    }
    const bool componente = materiaPrima || categoria == QLatin1String("Producto en Proceso");
    LblComp->setVisible(componente);
    FlexComponenteD->hide();
    if (componente) {
        const auto usos = inv.ComponenteDe(CodigoSeleccionado);
        LlenarLineas(FlexComponenteD, usos, {2500, 500, 800});
        LblComp->setText(usos.empty() ? QStringLiteral("No es Utilizado") : QStringLiteral("Es Componente de"));
    }
}

void DialogInconsistenciasInventario::Imprimir() {
    // A combo box selects its first entry by itself, so a negative index here means that no
    // inventory name was loaded.
    if (cmbInventario->currentIndex() < 0) {
        ModuleMsg::MsgCaja(QStringLiteral("No hay listas de inventario configuradas"), IconoMensaje::Informacion,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // The stored inventory number, not the position in the combo box.
    const int n = cmbInventario->currentData().toInt();
    const QString nombre = cmbInventario->currentText();
    imprimir p;
    p.RegistroInventario(n, nombre);
    // The right is tested here rather than demanded: without it the count register is still
    // printed and only the inconsistencies report is left out.
    if (DerechosPantalla::Tiene({"Consultar Inconsistencias"})) p.InconsistenciasInventario(n, nombre);
}
