/*
 * Splits one purchase or expense of a month into several amounts. The user picks a row of the
 * month's list, the same grid then turns into the document's header, and choosing the document
 * type opens a second grid where the value is distributed until it can be applied. The data and
 * the rules live in logica_: handlers pass it what was typed or clicked and then redraw the
 * widgets from it. While a grid is being filled llenando_ is true, so that the change signals of
 * the filling are not taken for the user's typing.
 */
#include "FrmFaCompra.h"

#include "base/ConexionEstacion.h"
#include "controls/EncuadreVentana.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaFrmFaCompra = QStringLiteral("FrmFaCompra");
constexpr int kAlto = 44;  // a finger's target

// The picker's rows as tall as the box itself.
class FilaAlta : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only raises the height: a row of 20 becomes 44, and one of 50 stays at 50.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(std::max(s.height(), kAlto));
        return s;
    }
};

// Qt makes table items editable by default, so the flag has to be taken away for read-only cells.
// The table owns the item once setItem receives it.
QTableWidgetItem* Celda(const QString& t, bool editable = false) {
    auto* i = new QTableWidgetItem(t);
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
} // namespace

// Aplicar asks this again right before it writes.
bool FrmFaCompra::PuedeAbrir() { return DerechosPantalla::ExigirContabilidad(); }

// The widgets are created first, then connected, and the first load runs last, since MostrarLista
// and the handlers use nearly all of them.
FrmFaCompra::FrmFaCompra(QWidget* parent) : QDialog(parent), logica_(ConexionBD()) {
    setObjectName(kPantallaFrmFaCompra);
    setWindowTitle(QStringLiteral("Fragmentar Compras y Gastos"));
    grid1_ = new QTableWidget(this);
    grid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid1_->verticalHeader()->hide();
    anterior_ = new QPushButton(QStringLiteral("<"), this);
    anterior_->setObjectName(QStringLiteral("Command1"));
    siguiente_ = new QPushButton(QStringLiteral(">"), this);
    siguiente_->setObjectName(QStringLiteral("Command2"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("CboCombobox"));
    combo_->setEditable(true);
    // Without this, Qt's default would add a typed text to the list on Enter; the list must hold
    // just what logica_ gives.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->hide();
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->hide();
    frame1_ = new QGroupBox(QStringLiteral("Documeto"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    // Both buttons share frame1_ as parent, which makes them exclusive: checking one unchecks the
    // other.
    factura_ = new QRadioButton(QStringLiteral("Factura"), frame1_);
    cuentaCobro_ = new QRadioButton(QStringLiteral("Cuenta de Cobro"), frame1_);
    auto* lf = new QHBoxLayout(frame1_);
    lf->addWidget(factura_);
    lf->addWidget(cuentaCobro_);
    frame1_->hide();
    grid2_ = new QTableWidget(this);
    grid2_->setObjectName(QStringLiteral("MSHFlexGrid2"));
    grid2_->verticalHeader()->hide();
    grid2_->horizontalHeader()->hide();
    grid2_->setColumnCount(2);
    grid2_->hide();
    // Lets eventFilter turn Enter into a move to the next amount. That filter reads combo_ on key
    // presses, so the combo has to exist and be editable by now.
    grid2_->installEventFilter(this);
    label1_ = new QLabel(QStringLiteral("Por Clasificar"), this);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    aplicar_ = new QPushButton(QStringLiteral("Aplicar"), this);
    aplicar_->setObjectName(QStringLiteral("Command3"));
    aplicar_->hide();

    combo_->setItemDelegate(new FilaAlta(combo_));
    for (QWidget* w : std::initializer_list<QWidget*>{anterior_, siguiente_, combo_, text1_, factura_, cuentaCobro_, aplicar_})
        w->setMinimumSize(kAlto + 4, kAlto);
    // These two widths must follow the loop, which sets a minimum of 48 on the same widgets.
    combo_->setMinimumWidth(260);
    aplicar_->setMinimumWidth(120);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(anterior_);
    arriba->addWidget(siguiente_);
    arriba->addWidget(combo_, 1);
    arriba->addWidget(text1_, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(label1_);
    abajo->addWidget(label2_, 1);
    abajo->addWidget(aplicar_);
    abajo->addWidget(controles::BotonAmpliar(this, this));
    abajo->addWidget(controles::BotonCerrar(this, this));
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(grid1_, 1);
    l->addWidget(frame1_);
    l->addWidget(grid2_, 3);
    l->addLayout(abajo);
    controles::EncuadrarEnPantalla(this, QSize(760, 560));

    connect(anterior_, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmFaCompra, QStringLiteral("Command1_Click"), [this] {
                logica_.MesAnterior();
                MostrarLista();
            }));
    connect(siguiente_, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmFaCompra, QStringLiteral("Command2_Click"), [this] {
                logica_.MesSiguiente();
                MostrarLista();
            }));
    connect(grid1_, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaFrmFaCompra, QStringLiteral("MSHFlexGrid1_Click"), [this](int f, int c) { ClickLista(f, c); }));
    // Takes an edit only in the value column and only while the header is shown; in the list,
    // column 1 is the product. The row number is cast straight to FilaEncabezado, so the grid's
    // rows must keep the order of that enum.
    connect(grid1_, &QTableWidget::cellChanged, this, [this](int f, int c) {
        if (llenando_ || !logica_.HayEncabezado() || c != 1) return;
        logica_.FijarEncabezado(static_cast<LogicaFaCompra::FilaEncabezado>(f), grid1_->item(f, 1)->text());
    });
    // clicked is used because toggled would fire twice per choice, once for the button that goes
    // off and once for the one that goes on.
    connect(factura_, &QRadioButton::clicked, this, LimiteErrores::Accion(kPantallaFrmFaCompra, QStringLiteral("Option1_Click"), [this] { ElegirTipo(); }));
    connect(cuentaCobro_, &QRadioButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmFaCompra, QStringLiteral("Option1_Click"), [this] { ElegirTipo(); }));
    // textEdited fires for the user's typing alone. AutoComplete sets the text itself, and with
    // textChanged it would call itself again.
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { AutoComplete(*combo_); });
    combo_->lineEdit()->installEventFilter(this);
    // activated comes from a user's choice, so refilling the combo in code does not run
    // EnterCombo.
    connect(combo_, &QComboBox::activated, this,
            LimiteErrores::Accion(kPantallaFrmFaCompra, QStringLiteral("CboCombobox_Click"), [this](int) { EnterCombo(); }));
    // The typed text is only handed over here; the remainder and the Aplicar button are redrawn
    // when Enter reaches eventFilter.
    connect(grid2_, &QTableWidget::cellChanged, this, [this](int f, int c) {
        if (llenando_ || c != 1) return;
        logica_.FijarTexto(f, grid2_->item(f, 1)->text());
    });
    connect(aplicar_, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmFaCompra, QStringLiteral("Command3_Click"), [this] { Aplicar(); }));

    LimiteErrores::Ejecutar(kPantallaFrmFaCompra, QStringLiteral("Form_Load"), [this] {
        logica_.Cargar();
        MostrarLista();
    });
}

void FrmFaCompra::CargarFacturasMes() {
    logica_.CargarFacturasMes();
    MostrarLista();
}

void FrmFaCompra::LlenarCombo() {
    logica_.LlenarCombo();
    combo_->clear();
    combo_->addItems(logica_.Combo());
    // The hint goes in last, because adding items to an empty combo makes the first one current
    // and would overwrite it.
    combo_->setEditText(logica_.Indicacion());
}

// Writes the completed text and selects the part the user did not type, so the next key replaces
// it. If "Pa" came back as "Papeleria" with the selection starting at 2, the last 7 letters would
// be selected. A negative start or an unchanged text leaves the box alone. setText drops any
// selection, so setSelection must follow it.
QVariant FrmFaCompra::AutoComplete(QComboBox& combo) {
    const QString t = combo.currentText();
    const auto c = logica_.AutoComplete(t, combo.lineEdit() ? combo.lineEdit()->cursorPosition() : t.size());
    if (c.inicioSeleccion < 0 || c.texto == t || !combo.lineEdit()) return {};
    combo.lineEdit()->setText(c.texto);
    combo.lineEdit()->setSelection(c.inicioSeleccion, c.texto.size() - c.inicioSeleccion);
    return {};
}

void FrmFaCompra::ArmarDistribucion() { ElegirTipo(); }

void FrmFaCompra::CalcularPorClasificar() {
    logica_.CalcularPorClasificar();
    MostrarReparto();
}

// Draws one grid row per element of Lista(), in the same order: ClickLista passes the grid's row
// number to logica_.Elegir, so sorting or skipping rows here would choose another purchase.
// clear() also removes the column titles, which is why they are set each time.
void FrmFaCompra::MostrarLista() {
    llenando_ = true;
    grid1_->clear();
    grid1_->setColumnCount(4);
    grid1_->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Producto"), QStringLiteral("Valor"), QStringLiteral("Detalle")});
    grid1_->setRowCount(static_cast<int>(logica_.Lista().size()));
    int r = 0;
    for (const auto& f : logica_.Lista()) {
        grid1_->setItem(r, 0, Celda(f.fecha.toString(QStringLiteral("dd/MM/yyyy"))));
        grid1_->setItem(r, 1, Celda(f.producto));
        grid1_->setItem(r, 2, Celda(FormatoMoneda(f.valor)));
        grid1_->setItem(r, 3, Celda(f.detalle));
        ++r;
    }
    grid1_->resizeColumnsToContents();
    llenando_ = false;
    combo_->clear();
    combo_->addItems(logica_.Combo());
    combo_->setEditText(logica_.Indicacion());
}

// Reuses the list's grid with two columns, label and value, one row per header field.
void FrmFaCompra::MostrarEncabezado() {
    llenando_ = true;
    grid1_->clear();
    grid1_->setColumnCount(2);
    grid1_->horizontalHeader()->hide();
    const QStringList rotulos = logica_.RotulosEncabezado();
    grid1_->setRowCount(rotulos.size());
    for (int i = 0; i < rotulos.size(); ++i) {
        grid1_->setItem(i, 0, Celda(rotulos[i]));
        // Just the values of rows 0, 1 and 2 can be edited; the labels and the later values are
        // read-only.
        grid1_->setItem(i, 1, Celda(logica_.ValorEncabezado(static_cast<LogicaFaCompra::FilaEncabezado>(i)), i < 3));
    }
    grid1_->setColumnWidth(0, 100);
    grid1_->setColumnWidth(1, 260);
    llenando_ = false;
}

// Leaves month browsing and opens the document type and the combo. The row is passed to Elegir
// only while the list is shown: once the header is up, row 2 is a header field and not the third
// purchase. An empty cell counts as a short text and chooses nothing.
void FrmFaCompra::ClickLista(int fila, int columna) {
    anterior_->hide();
    siguiente_->hide();
    frame1_->show();
    combo_->show();
    const bool lista = !logica_.HayEncabezado();
    const QString texto = grid1_->item(fila, columna) ? grid1_->item(fila, columna)->text().trimmed() : QString();
    // A click on a cell of two characters or fewer chooses no row.
    if (lista && texto.size() > 2 && logica_.Elegir(fila)) MostrarEncabezado();
    else logica_.Elegir(-1);
    // Refilled after Elegir, so that the combo reflects the choice just made.
    combo_->clear();
    combo_->addItems(logica_.Combo());
    combo_->setEditText(logica_.Indicacion());
    combo_->setFocus();
}

// Starts the distribution for the checked type, or for Ninguno when neither button is checked,
// which can happen through ArmarDistribucion. The withholding concept shown for an earlier
// distribution is hidden and emptied first.
void FrmFaCompra::ElegirTipo() {
    text1_->hide();
    text1_->clear();
    logica_.ArmarDistribucion(factura_->isChecked() ? LogicaFaCompra::Tipo::Factura
                              : cuentaCobro_->isChecked() ? LogicaFaCompra::Tipo::CuentaDeCobro
                                                          : LogicaFaCompra::Tipo::Ninguno);
    MostrarReparto();
    grid2_->show();
    if (grid2_->rowCount() > 0) grid2_->setCurrentCell(0, 1);
}

// Redraws the amounts from logica_, together with the remainder and the Aplicar button.
void FrmFaCompra::MostrarReparto() {
    llenando_ = true;
    const auto& r = logica_.Reparto();
    grid2_->setRowCount(static_cast<int>(r.size()));
    for (int i = 0; i < static_cast<int>(r.size()); ++i) {
        grid2_->setItem(i, 0, Celda(r[i].rotulo));
        // The last row is read-only: with 4 rows, 0 to 2 take an amount and 3 does not.
        grid2_->setItem(i, 1, Celda(r[i].texto, i + 1 < static_cast<int>(r.size())));
    }
    grid2_->setColumnWidth(0, 160);
    grid2_->setColumnWidth(1, 120);
    llenando_ = false;
    const Moneda p = logica_.PorClasificar();
    label2_->setText(p.EsCero() ? QString() : FormatoMoneda(p));
    // The button and the "Por Clasificar" label take turns, so exactly one of them is set visible.
    aplicar_->setVisible(logica_.AplicarVisible());
    label1_->setVisible(!logica_.AplicarVisible());
}

void FrmFaCompra::EnterCombo() {
    const QString texto = combo_->currentText();
    // Read before EnterEnCombo, so that a change of mode made by that call does not alter the path
    // taken here.
    const bool retencion = logica_.modoRetencion;
    combo_->hide();
    logica_.EnterEnCombo(texto);
    // A withholding concept was chosen while distributing, so the focus goes back to the amounts;
    // otherwise the choice belongs to the header, which is redrawn with the cursor on the invoice
    // number.
    if (retencion) {
        text1_->setText(logica_.ConceptoRetencion());
        text1_->show();
        grid2_->setFocus();
        return;
    }
    MostrarEncabezado();
    grid1_->setCurrentCell(LogicaFaCompra::FacturaNo, 1);
    grid1_->setFocus();
}

void FrmFaCompra::Aplicar() {
    if (!PuedeAbrir()) return;
    QString problema;
    // On failure the button stays enabled, so the user can correct the amounts and try again.
    if (!logica_.Aplicar(&problema)) {
        ModuleMsg::MsgCaja(problema, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // Keeps a second press from applying the same split twice. MostrarReparto changes only the
    // button's visibility, so a redraw does not enable it again.
    aplicar_->setEnabled(false);
}

bool FrmFaCompra::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (objeto == combo_->lineEdit()) {
        // The filter runs before the box handles the key, so logica_ gets the text as it was
        // before the deletion; the key then goes on and deletes as usual.
        if ((k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)) logica_.BorradoEnCombo(combo_->currentText());
        if (enter) {
            LimiteErrores::Ejecutar(kPantallaFrmFaCompra, QStringLiteral("CboCombobox_KeyDown"), [this] { EnterCombo(); });
            // Enter is consumed here and in the grid's branch; passed on, it could reach the
            // dialog, which answers it by pressing its default button.
            return true;
        }
    } else if (objeto == grid2_ && enter) {
        LimiteErrores::Ejecutar(kPantallaFrmFaCompra, QStringLiteral("MSHFlexGrid2_KeyPress"), [this] {
            const int fila = grid2_->currentRow();
            // logica_ decides which row comes next. The grid is redrawn before the cursor moves
            // there, because the redraw can change the number of rows.
            const int siguiente = logica_.Enter(fila);
            MostrarReparto();
            // In withholding mode the combo comes back for choosing the concept, and EnterCombo
            // later returns the focus to this grid.
            if (logica_.modoRetencion) {
                combo_->clear();
                combo_->addItems(logica_.Combo());
                combo_->setEditText(logica_.Indicacion());
                combo_->show();
                combo_->setFocus();
            }
            grid2_->setCurrentCell(siguiente, 1);
        });
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
