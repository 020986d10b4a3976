/*
 * Runs three kinds of waiter query, one per tab, and shows whichever ran last in a single grid
 * below the tabs. Each button handler tests the right first, then reads its own tab's fields and
 * loads the grid. The product query chooses between the open orders (DAO_Comandas) and the history
 * (Dao_ConGen) by comparing its dates with the working date. Because the grid is shared, each
 * query first clears the fixed columns left by the one before, and each sets the export name for
 * its own result. Form_Load fills the fields and runs the monthly query at once when the user has
 * the right.
 */
#include "DialogRendimientoMeseros.h"
#include "controls/CajaNumero.h"
#include "ComunReportes.h"

#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "controls/Comun.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

using namespace ComunReportes;

namespace {
const QString kPantallaDialogRendimientoMeseros = QStringLiteral("DialogRendimientoMeseros");
bool DerechoRendimiento() { return DerechosPantalla::Exigir({"Rendimiento Mesero"}); }

QLabel* Rotulo(QWidget* padre, const QString& texto) { return new QLabel(texto, padre); }

// A tab's query row: each label over its field, then the button; the space left goes after it.
void FilaConsulta(QWidget* tab, const QStringList& rotulos, const QList<QWidget*>& campos, QWidget* boton) {
    // The layout is given the tab as parent, so it becomes the tab's layout; a tab can take only
    // one such row.
    auto* g = new QGridLayout(tab);
    for (int i = 0; i < rotulos.size(); ++i) g->addWidget(Rotulo(tab, rotulos[i]), 0, i);
    for (int i = 0; i < campos.size(); ++i) g->addWidget(campos[i], 1, i);
    // The button goes in the column after the last field. With two fields these use columns 0 and
    // 1, the button column 2, and column 3 takes the spare width.
    g->addWidget(boton, 1, static_cast<int>(campos.size()));
    g->setColumnStretch(static_cast<int>(campos.size()) + 1, 1);
}
} // namespace

bool DialogRendimientoMeseros::PuedeAbrir() { return DerechoRendimiento(); }

DialogRendimientoMeseros::DialogRendimientoMeseros(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogRendimientoMeseros);
    setWindowTitle(QStringLiteral("Rendimiento Meseros"));
    controles::IconoPrincipal(this);

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    auto* tab0 = new QWidget(SSTab);
    auto* tab1 = new QWidget(SSTab);
    auto* tab2 = new QWidget(SSTab);
    SSTab->addTab(tab0, QStringLiteral("Ventas de producto por empleado"));
    SSTab->addTab(tab1, QStringLiteral("Venta de producto por mesero"));
    SSTab->addTab(tab2, QStringLiteral("Propinas por empleado"));

    ComboMes = new QComboBox(tab0);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    ComboMes->setMinimumSize(180, 44);
    TextAno = new QLineEdit(tab0);
    TextAno->setObjectName(QStringLiteral("TextAno"));
    TextAno->setMinimumSize(100, 44);
    // Digits only: a year is typed, never a sign or a decimal.
    CajaNumero::MarcarEntero(TextAno, QStringLiteral("Año"), LimitesCaptura::kAnoMinimo, LimitesCaptura::kAnoMaximo);
    ButtonConsultarVentas = Boton(tab0, "ButtonConsultarVentas", QStringLiteral("Ventas"));
    FilaConsulta(tab0, {QStringLiteral("Mes"), QStringLiteral("Año")}, {ComboMes, TextAno}, ButtonConsultarVentas);

    ComboNegocios = new QComboBox(tab1);
    ComboNegocios->setObjectName(QStringLiteral("ComboNegocios"));
    ComboNegocios->setMinimumSize(180, 44);
    dtpFechaInicial = SelectorFecha(tab1, "dtpFechaInicial");
    dtpFechaFinal = SelectorFecha(tab1, "dtpFechaFinal");
    btnConsultaVentaEmpleados = Boton(tab1, "btnConsultaVentaEmpleados", QStringLiteral("Consultar"));
    FilaConsulta(tab1, {QStringLiteral("Fecha Inicial"), QStringLiteral("Fecha Final"), QStringLiteral("Negocio")},
                 {dtpFechaInicial, dtpFechaFinal, ComboNegocios}, btnConsultaVentaEmpleados);

    dtpFinicialPropina = SelectorFecha(tab2, "dtpFinicialPropina");
    dtpFFinalPropina = SelectorFecha(tab2, "dtpFFinalPropina");
    cmdPropinas = Boton(tab2, "cmdPropinas", QStringLiteral("Propina"));
    FilaConsulta(tab2, {QStringLiteral("Fecha Inicial"), QStringLiteral("Fecha Final")}, {dtpFinicialPropina, dtpFFinalPropina}, cmdPropinas);

    LabelTitulo = new QLabel(QStringLiteral("Nombre de la Consulta"), this);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    LabelTitulo->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    TablaResultado = new FlexGridReport(this);
    TablaResultado->setObjectName(QStringLiteral("TablaResultado"));
    TablaResultado->setMinimumSize(760, 300);
    // Only the address of ElegirCarpeta is passed, so it can be assigned once the window exists.
    ExportarACarpetaElegida(TablaResultado, this, &ElegirCarpeta);
    ButtonCerrar = Boton(this, "ButtonCerrar", QStringLiteral("Cerrar"));

    // Keeps the query tabs low, so that the extra height of the window goes to the result grid,
    // which has the stretch.
    SSTab->setMaximumHeight(150);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(ButtonCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab);
    l->addWidget(LabelTitulo);
    l->addWidget(TablaResultado, 1);
    l->addLayout(pie);

    connect(ButtonConsultarVentas, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogRendimientoMeseros, QStringLiteral("ButtonConsultarVentas_Click"), [this] { ButtonConsultarVentas_Click(); }));
    // Enter in the year box runs the same handler as the button, including its test of the right.
    connect(TextAno, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaDialogRendimientoMeseros, QStringLiteral("ButtonConsultarVentas_Click"), [this] { ButtonConsultarVentas_Click(); }));
    connect(btnConsultaVentaEmpleados, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogRendimientoMeseros, QStringLiteral("btnConsultaVentaEmpleados_Click"),
                                  [this] { btnConsultaVentaEmpleados_Click(); }));
    connect(cmdPropinas, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogRendimientoMeseros, QStringLiteral("cmdPropinas_Click"), [this] { cmdPropinas_Click(); }));
    connect(ButtonCerrar, &QPushButton::clicked, this, &QWidget::close);

    // Runs last because Form_Load fills the combos and dates and may already load the grid.
    LimiteErrores::Ejecutar(kPantallaDialogRendimientoMeseros, QStringLiteral("Form_Load"), [this] { Form_Load(); });
    resize(1000, 640);
}

// Defined where both DAO types are complete; the header only forward declares them, which is not
// enough for the unique_ptr members to delete them.
DialogRendimientoMeseros::~DialogRendimientoMeseros() = default;

Dao_ConGen& DialogRendimientoMeseros::Historia() {
    // Created on the first history query and kept for the life of the window. Comandas() works the
    // same way, so a user who never asks for today's products never creates that DAO.
    if (!historia_) historia_ = std::make_unique<Dao_ConGen>();
    return *historia_;
}

DAO_Comandas& DialogRendimientoMeseros::Comandas() {
    if (!comandas_) comandas_ = std::make_unique<DAO_Comandas>();
    return *comandas_;
}

void DialogRendimientoMeseros::Form_Load() {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    TextAno->setText(QString::number(hoy.year()));
    ModuleUtilidades::CargarComboMeses(ComboMes);
    ModuleUtilidades::CargarComboNegocios(ComboNegocios);
    // Starts with no business picked, which Negocio() reports as a null string.
    ComboNegocios->setCurrentIndex(-1);
    for (auto* d : {dtpFechaInicial, dtpFechaFinal, dtpFinicialPropina, dtpFFinalPropina}) d->setDate(hoy);
    SSTab->setCurrentIndex(0);
    // The year and the month list must be loaded before this, since ConsultarVentasMes reads both
    // boxes. Without the right the window opens with its fields filled and no query run.
    if (DerechosPantalla::Tiene({"Rendimiento Mesero"})) ConsultarVentasMes();
}

void DialogRendimientoMeseros::ButtonConsultarVentas_Click() {
    if (!DerechoRendimiento()) return;
    ConsultarVentasMes();
}

// Does not test the right itself: both callers, Form_Load and the button handler, do so before
// calling it, and a new caller must do the same.
void DialogRendimientoMeseros::ConsultarVentasMes() {
    // The list position gives the month: the first entry is 1 and the twelfth 12. With nothing
    // selected the index is -1, which gives 0 and is refused below.
    const int mes = ComboMes->currentIndex() + 1;
    // A missing month or year is asked for instead of running a query of no period; the year
    // is read by the one rule and its refusal names the box.
    if (mes < 1 || mes > 12) {
        ModuleMsg::MsgCaja(QStringLiteral("Seleccione un mes."), IconoMensaje::Advertencia);
        return;
    }
    const int anio = static_cast<int>(CajaNumero::Leer(TextAno));
    auto rs = Historia().VentasMeseroMes(mes, anio);
    // Written only after the query has returned, so a query that throws leaves the earlier title
    // over the earlier rows. For month 3 and year 2024 it reads "Ventas Empleado por dia 3 de
    // 2024".
    LabelTitulo->setText(QStringLiteral("Ventas Empleado por dia ") + QString::number(mes) + QStringLiteral(" de ") + TextAno->text());
    // The previous result may have left two fixed columns; they are released before a table that
    // may have fewer columns is loaded.
    TablaResultado->FixedCols(0);
    TablaResultado->CargarTabla(rs);
    // The export takes the name of the result now in the grid, so this has to change with every
    // load.
    TablaResultado->NombreArchivo = LabelTitulo->text();
    // The first two columns are fixed only when a third exists, so that at least one column can
    // still scroll.
    if (TablaResultado->Cols() > 2) TablaResultado->FixedCols(2);
}

// Tests the index rather than the text, so that no selection gives a null string whatever the
// combo shows.
QString DialogRendimientoMeseros::Negocio() const { return ComboNegocios->currentIndex() >= 0 ? ComboNegocios->currentText() : QString(); }

void DialogRendimientoMeseros::btnConsultaVentaEmpleados_Click() {
    if (!DerechoRendimiento()) return;
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // Only a period that starts and ends on the working date is read from the open orders. With a
    // working date of the 10th, 10th to 10th goes there, while 8th to 10th goes to the history.
    // The date is read again at each click, so the choice follows the working date of that moment.
    if (dtpFechaInicial->date() == hoy && dtpFechaFinal->date() == hoy) ConsultarProductosHoy();
    else ConsultarProductosHistorico();
}

void DialogRendimientoMeseros::ConsultarProductosHoy() {
    // The query takes no dates: ButtonConsultaVentaEmpleados has already made sure that both
    // pickers show the working date.
    auto rs = Comandas().ProductosMeseros(Negocio());
    LabelTitulo->setText(QStringLiteral("Ventas Producto/Empleado ") + ModuleUtilidades::FechaTexto(dtpFechaInicial->date()));
    TablaResultado->FixedCols(0);
    TablaResultado->CargarTabla(rs);
    TablaResultado->NombreArchivo = LabelTitulo->text();
    if (TablaResultado->Cols() > 2) TablaResultado->FixedCols(2);
}

void DialogRendimientoMeseros::ConsultarProductosHistorico() {
    auto rs = Historia().ventasProductoMesero(dtpFechaInicial->date(), dtpFechaFinal->date(), Negocio());
    LabelTitulo->setText(QStringLiteral("Ventas Producto/Empleado ") + ModuleUtilidades::FechaTexto(dtpFechaInicial->date()));
    TablaResultado->FixedCols(0);
    TablaResultado->CargarTabla(rs);
    TablaResultado->NombreArchivo = LabelTitulo->text();
    if (TablaResultado->Cols() > 2) {
        // Gives one equal width to every column after the two that are fixed next; those two keep
        // the width the load gave them.
        for (int c = 2; c < TablaResultado->Cols(); ++c) TablaResultado->ColWidth(c, 1000);
        TablaResultado->FixedCols(2);
    }
}

void DialogRendimientoMeseros::cmdPropinas_Click() {
    if (!DerechoRendimiento()) return;
    // Both dates are read once, so the query and the export name below describe the same period.
    const QDate desde = dtpFinicialPropina->date(), hasta = dtpFFinalPropina->date();
    const auto lista = Historia().getPropinasMeseros(desde, hasta);
    // This grid is built by hand instead of by CargarTabla, so the old fixed columns, contents and
    // size are all reset before the headings are written.
    TablaResultado->FixedCols(0);
    TablaResultado->Limpiar();
    TablaResultado->Cols(2);
    // Leaves just row 0 for the headings; the waiters are added after it.
    TablaResultado->rows(1);
    TablaResultado->TextMatrix(0, 0, QStringLiteral("Mesero"));
    TablaResultado->TextMatrix(0, 1, QStringLiteral("Valor Propina"));
    const int decimales = SegundaConfiguracion().FacturacionDecimales ? 2 : 0;
    // Entries without a waiter name are left out, so the grid can show fewer rows than the list
    // holds. The tab character parts each line into the two columns set above.
    for (const auto& p : lista)
        if (!p.Mesero.isEmpty()) TablaResultado->AddItem(p.Mesero + u'\t' + FormatoPesos(p.Valor, decimales));
    TablaResultado->FormatoTabla();
    TablaResultado->NombreArchivo = QStringLiteral("Valor registrado de propina por mesero de ") + ModuleUtilidades::FechaTexto(desde) +
                                    QStringLiteral(" a ") + ModuleUtilidades::FechaTexto(hasta);
}
