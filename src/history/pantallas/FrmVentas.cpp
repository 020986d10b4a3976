/*
 * Lists the day's product sales in a three-column grid and prints the same rows. Each activation
 * of the window runs ConstruirLista, which disables caja, reads the sales, lets Lineas turn them
 * into text and keeps the result in lineas_ before filling the grid. Printing works from lineas_
 * without a new query, so the paper matches what the grid last showed. Closing or destroying the
 * window enables caja again.
 */
#include "FrmVentas.h"

#include "base/LimiteErrores.h"
#include "base/clsConnAdmin.h"
#include "base/ConexionEstacion.h"
#include "base/Moneda.h"
#include "controls/Comun.h"
#include "printing/imprimir.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>
#include <QString>
#include <vector>

namespace {
const QString kPantallaFrmVentas = QStringLiteral("FrmVentas");
constexpr int kAltoVentas = 44;
// Zero becomes an empty text, so a product with no value leaves its cell blank instead of showing
// a 0.
QString Valor(Moneda v) { return v == Moneda() ? QString() : FormatoMoneda(v, 0); }
} // namespace

FrmVentas::FrmVentas(QWidget* caja) : QWidget(nullptr, Qt::Window), caja_(caja) {
    setObjectName(kPantallaFrmVentas);
    setWindowTitle(QStringLiteral("Estado de Ventas"));
    // Closing only hides the window, so the destructor may run much later; that is why event()
    // also enables caja on Close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    controles::IconoPrincipal(this);
    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColumnCount(3);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current cell is not painted over, so the total keeps its colour.
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    ButtonImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    ButtonImprimir->setObjectName(QStringLiteral("ButtonImprimir"));
    ButtonSalir = new QPushButton(QStringLiteral("Cerrar"), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {ButtonImprimir, ButtonSalir}) {
        b->setMinimumSize(110, kAltoVentas);
        b->setAutoDefault(false);
    }
    auto* botones = new QHBoxLayout;
    botones->addWidget(ButtonImprimir);
    botones->addStretch(1);
    botones->addWidget(ButtonSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(MSFlexGrid1, 1);
    todo->addLayout(botones);
    resize(360, 560);

    connect(ButtonImprimir, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmVentas, QStringLiteral("ButtonImprimir_Click"), [this] { ButtonImprimir_Click(); }));
    // The window's own close control closes it too; the button saves a reach for it.
    connect(ButtonSalir, &QPushButton::clicked, this, &QWidget::close);
}

FrmVentas::~FrmVentas() {
    // caja_ is a QPointer and turns null if that window is destroyed first, hence the test.
    if (caja_) caja_->setEnabled(true);
}

bool FrmVentas::event(QEvent* e) {
    // Activation also happens on coming back from another window, so the sales are read again
    // then, not just at the first showing.
    if (e->type() == QEvent::WindowActivate)
        LimiteErrores::Ejecutar(kPantallaFrmVentas, QStringLiteral("Form_Activate"), [this] { ConstruirLista(); });
    else if (e->type() == QEvent::Close && caja_)
        caja_->setEnabled(true);
    return QWidget::event(e);
}

QString FrmVentas::Cantidad(double q) {
    // Rounds to three decimals, then trims: 2.5 goes "2.500", "2.5", "2,5", and 10 goes "10.000",
    // "10.", "10". The loop stops once the point is gone, which keeps the zero of 10.
    QString t = QString::number(q, 'f', 3);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
    // A tiny negative such as -0.0001 is written "-0.000" and trimmed to "-0".
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

std::vector<QStringList> FrmVentas::Lineas(const std::vector<RegVentaProductoHoy>& ventas) {
    std::vector<QStringList> r{{QStringLiteral("Cant"), QStringLiteral("Producto"), QStringLiteral("Valor")}};
    double cantidad = 0;
    Moneda valor;
    for (const RegVentaProductoHoy& v : ventas) {
        r.push_back({Cantidad(v.Cantidad), v.Nombre, Valor(v.Valor)});
        cantidad += v.Cantidad;
        valor += v.Valor;
    }
    // Added even when there are no sales, so the result has at least two rows, header and total;
    // ConstruirLista counts on both.
    r.push_back({Cantidad(cantidad), QStringLiteral("Total Ventas Hoy  "), Valor(valor)});
    return r;
}

void FrmVentas::ConstruirLista() {
    if (caja_) caja_->setEnabled(false);
    lineas_ = Lineas(ventashoy::VentasProductosHoy(ConexionBD()));
    // clear() removes the header texts along with the cells, so the headers must be set again
    // after it.
    MSFlexGrid1->clear();
    MSFlexGrid1->setHorizontalHeaderLabels(lineas_.front());
    // The header takes no grid row: five products make seven entries in lineas_ and six rows, with
    // the total at index 5.
    MSFlexGrid1->setRowCount(static_cast<int>(lineas_.size()) - 1);
    for (size_t f = 1; f < lineas_.size(); ++f)
        for (int c = 0; c < 3; ++c) {
            auto* celda = new QTableWidgetItem(lineas_[f].value(c));
            if (c != 1) celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            MSFlexGrid1->setItem(static_cast<int>(f) - 1, c, celda);
        }
    const int total = MSFlexGrid1->rowCount() - 1;
    auto* celdaTotal = MSFlexGrid1->item(total, 1);
    QFont negrita = celdaTotal->font();
    negrita.setBold(true);
    celdaTotal->setFont(negrita);
    celdaTotal->setBackground(QColor(128, 255, 128));
    // Making the total the current cell scrolls a long list down to it.
    MSFlexGrid1->setCurrentCell(total, 1);
    const int anchos[] = {450, 2500, 1500};
    // Integer division gives widths of 30, 166 and 100 pixels.
    for (int c = 0; c < 3; ++c) MSFlexGrid1->setColumnWidth(c, anchos[c] / 15);
}

bool FrmVentas::ButtonImprimir_Click() {
    // A copy, so that blanking its header leaves lineas_ whole for LineasMostradas and the next
    // print. Before the first ConstruirLista it is empty and nothing is printed.
    imprimir::ListaTextos lista(lineas_.begin(), lineas_.end());
    if (lista.empty()) return false;
    lista.front() = QStringList();  // the header is not printed
    return imprimir().ListaCantidadNombreValor(lista, QStringLiteral("Estado Ventas"));
}
