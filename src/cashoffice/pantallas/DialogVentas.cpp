// The cashier's sales dialog.
#include "DialogVentas.h"

#include "VentasCaja.h"

#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "printing/imprimir.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Builds a dialog of three tables and fills them from VentasCaja while it is being constructed.
// The constructor creates the tables and buttons, connects the clicks and then runs Form_Load,
// which loads the card invoices, the payments by means and the products. The payment table is a
// flat list: a group's payments come first, hidden, and its "Total" row follows them. The click
// handler relies on that order and on that text to find the rows of a group.
const QString kPantallaDialogVentas = QStringLiteral("DialogVentas");
constexpr int kAltoVentas = 44;
// Widths are given in twips, 15 to a pixel at 96 dpi, and integer division drops the rest: 800
// gives 53, and Grilla adds 16 to make 69.
constexpr int PixelesVentas(int twips) { return twips / 15; }

// Decimals follow the configuration here, while the card invoices are formatted with none and the
// products with two.
QString Monto(Moneda m) { return FormatoMoneda(m, SegundaConfiguracion().FacturacionDecimales ? 2 : 0); }

// The widths may be fewer than the titles: MSHFlexGrid1 has five titles and four widths, so its
// last column keeps Qt's default width. Empty lists give a table with no columns.
QTableWidget* Grilla(QWidget* padre, const char* nombre, const QStringList& titulos, const QList<int>& anchos) {
    auto* g = new QTableWidget(0, titulos.size(), padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->setVisible(false);
    for (int i = 0; i < anchos.size(); ++i) g->setColumnWidth(i, PixelesVentas(anchos[i]) + 16);
    return g;
}

// Cells go in from column 0, so the table must already have its columns. The table takes ownership
// of the items, and a column beyond the list is left without an item.
void AgregarFila(QTableWidget* g, const QStringList& celdas) {
    const int f = g->rowCount();
    g->insertRow(f);
    for (int c = 0; c < celdas.size(); ++c) g->setItem(f, c, new QTableWidgetItem(celdas[c]));
}

} // namespace

DialogVentas::DialogVentas(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogVentas);
    setWindowTitle(QStringLiteral("Estado Ventas"));
    FlexMediosdePago = Grilla(this, "FlexMediosdePago", {QStringLiteral("Factura"), QStringLiteral("Valor"), QStringLiteral("hora"),
                                                          QStringLiteral("Medio"), QStringLiteral("Cajero")},
                              {800, 1000, 800, 1500, 2500});
    MSHFlexGrid1 = Grilla(this, "MSHFlexGrid1", {QStringLiteral("Factura"), QStringLiteral("Valor"), QStringLiteral("hora"),
                                                  QStringLiteral("Cajero"), QString()},
                          {800, 1000, 800, 1500});
    // Starts with no columns; Form_Load adds them once it knows there are products to list.
    msgProductos = Grilla(this, "msgProductos", {}, {});
    ButtonImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    ButtonImprimir->setObjectName(QStringLiteral("ButtonImprimir"));
    ButtonSalir = new QPushButton(QStringLiteral("Salir"), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    for (auto* b : {ButtonImprimir, ButtonSalir}) b->setMinimumSize(120, kAltoVentas);

    auto* l = new QGridLayout(this);
    auto* medios = new QLabel(QStringLiteral("Distribucion por Medios de Pago"), this);
    medios->setObjectName(QStringLiteral("Label1_0"));
    auto* listado = new QLabel(QStringLiteral("Listado de Ventas "), this);
    listado->setObjectName(QStringLiteral("Label1_1"));
    l->addWidget(medios, 0, 0);
    l->addWidget(FlexMediosdePago, 1, 0);
    l->addWidget(MSHFlexGrid1, 2, 0);
    l->addWidget(listado, 0, 1);
    l->addWidget(msgProductos, 1, 1, 2, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ButtonImprimir);
    botones->addWidget(ButtonSalir);
    l->addLayout(botones, 3, 0, 1, 2);
    resize(1000, 700);

    connect(FlexMediosdePago, &QTableWidget::cellClicked, this, [this](int f, int) {
        LimiteErrores::Ejecutar(kPantallaDialogVentas, QStringLiteral("FlexMediosdePago_Click"), [&] { FlexMediosdePago_Click(f); });
    });
    connect(ButtonImprimir, &QPushButton::clicked, this,
            [this] { LimiteErrores::Ejecutar(kPantallaDialogVentas, QStringLiteral("ButtonImprimir_Click"), [this] { ButtonImprimir_Click(); }); });
    connect(ButtonSalir, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because Form_Load writes into the tables created above.
    LimiteErrores::Ejecutar(kPantallaDialogVentas, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void DialogVentas::Form_Load() {
    VentasCaja ventas;
    for (const auto& f : ventas.FacturasTarjeta()) AgregarFila(MSHFlexGrid1, {f.factura, FormatoMoneda(f.valor, 0), f.hora, f.cajero});
    CargarMediosPago();
    const auto productos = ventas.Productos();
    // With nothing sold the table stays without columns, headings or a total row.
    if (productos.empty()) return;
    msgProductos->setColumnCount(3);
    msgProductos->setHorizontalHeaderLabels({QStringLiteral("Cant"), QStringLiteral("Producto"), QStringLiteral("Valor")});
    msgProductos->setColumnWidth(0, PixelesVentas(450) + 24);
    msgProductos->setColumnWidth(1, PixelesVentas(2500));
    msgProductos->setColumnWidth(2, PixelesVentas(1500));
    Moneda total;
    for (const auto& p : productos) {
        AgregarFila(msgProductos, {QLocale::c().toString(p.cantidad, 'g', 15), p.producto, FormatoPesos(p.valor, 2)});
        total += p.valor;
    }
    AgregarFila(msgProductos, {QString(), QStringLiteral("Total Ventas"), FormatoPesos(total, 2)});
}

void DialogVentas::CargarMediosPago() {
    const QColor colores[] = {QColor(192, 192, 255), QColor(128, 255, 255)};
    int n = 0;
    for (const auto& g : VentasCaja().PagosPorMedio()) {
        // The colour changes per group, not per row: groups 1 and 3 get the first colour, group 2
        // the second.
        const QColor color = colores[n++ % 2];
        for (const auto& p : g.pagos) {
            AgregarFila(FlexMediosdePago, {p.factura, Monto(p.valor), p.hora, g.medio, p.mesero});
            const int f = FlexMediosdePago->rowCount() - 1;
            // item() can be used unchecked because AgregarFila has just filled these five cells.
            for (int c = 0; c < 5; ++c) FlexMediosdePago->item(f, c)->setBackground(color);
            // Payments start hidden, so the dialog opens showing just the totals.
            FlexMediosdePago->setRowHidden(f, true);
        }
        AgregarFila(FlexMediosdePago, {QStringLiteral("Total"), Monto(g.total), QStringLiteral("******"), g.medio, QString()});
    }
}

// Walks upwards from the clicked total and flips the rows until it meets the previous group's
// total or the top. With totals in rows 2 and 6, a click on row 6 flips 5, 4 and 3 and stops at 2.
// Clicks on other rows do nothing. A group's rows start hidden and flip together, so they stay in
// step.
void DialogVentas::FlexMediosdePago_Click(int fila) {
    auto* celda = FlexMediosdePago->item(fila, 0);
    if (!celda || celda->text() != QLatin1String("Total")) return;
    for (int r = fila - 1; r >= 0; --r) {
        auto* c = FlexMediosdePago->item(r, 0);
        if (c && c->text() == QLatin1String("Total")) break;
        FlexMediosdePago->setRowHidden(r, !FlexMediosdePago->isRowHidden(r));
    }
}

void DialogVentas::ButtonImprimir_Click() { imprimir().VentaDiaria(QString()); }
