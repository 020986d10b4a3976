/*
 * Searches third parties as the user types and, on a click, replaces the matches with the
 * movements of the chosen one. The same two-column table serves both lists, and enMovimientos_
 * tells which is on show. In movement mode the name label takes the place of the search box, and
 * clicking that label returns to an empty search.
 */
#include "FrameTercero.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "history/Dao_ConGen.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrameTercero = QStringLiteral("FrameTercero");
}

FrameTercero::FrameTercero(QWidget* parent) : QFrame(parent) {
    setObjectName(kPantallaFrameTercero);
    setFrameShape(QFrame::Box);
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Movimiento de Tercero"), this);
    QFont ft = titulo->font();
    ft.setBold(true);
    titulo->setFont(ft);
    v->addWidget(titulo);
    Label21 = new QLabel(QStringLiteral("Documento o Nombre"), this);
    Label21->setObjectName("Label21");
    v->addWidget(Label21);
    TxtDoc = new QLineEdit(this);
    TxtDoc->setObjectName("TxtDoc");
    TxtDoc->setMinimumHeight(44);
    v->addWidget(TxtDoc);
    LblNomb = new QLabel(this);
    LblNomb->setObjectName("LblNomb");
    LblNomb->setMinimumHeight(44);
    LblNomb->setFont(ft);
    LblNomb->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the mouse release is caught through the event filter.
    LblNomb->installEventFilter(this);
    LblNomb->hide();
    v->addWidget(LblNomb);
    Flex33 = new QTableWidget(0, 2, this);
    Flex33->setObjectName("Flex33");
    Flex33->horizontalHeader()->hide();
    Flex33->verticalHeader()->hide();
    Flex33->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Flex33->setSelectionBehavior(QAbstractItemView::SelectRows);
    Flex33->verticalHeader()->setDefaultSectionSize(40);
    Flex33->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Flex33, 1);
    // textChanged also fires when code changes the text, so the clear() in LblNomb_Click runs
    // Buscar too.
    connect(TxtDoc, &QLineEdit::textChanged, this, LimiteErrores::Accion(kPantallaFrameTercero, "TxtDoc_Change", [this](const QString&) { Buscar(); }));
    connect(Flex33, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaFrameTercero, "Flex33_Click", [this](int fila, int) { Movimientos(fila); }));
}

void FrameTercero::TxtDoc_Change() { LimiteErrores::Ejecutar(kPantallaFrameTercero, "TxtDoc_Change", [this] { Buscar(); }); }

void FrameTercero::Flex33_Click(int fila) { LimiteErrores::Ejecutar(kPantallaFrameTercero, "Flex33_Click", [&] { Movimientos(fila); }); }

bool FrameTercero::eventFilter(QObject* o, QEvent* e) {
    if (o == LblNomb && e->type() == QEvent::MouseButtonRelease) {
        LblNomb_Click();
        return true;
    }
    return QFrame::eventFilter(o, e);
}

void FrameTercero::Limpiar(int columnas) {
    Flex33->setRowCount(0);
    Flex33->setColumnCount(columnas);
}

// Adds a row for either list. A match carries its id in the first cell; a movement has none, and
// the missing id right-aligns its second column as an amount.
void FrameTercero::Agregar(const QString& a, const QString& b, const QVariant& id) {
    const int r = Flex33->rowCount();
    Flex33->insertRow(r);
    auto* primera = new QTableWidgetItem(a);
    primera->setData(Qt::UserRole, id);
    Flex33->setItem(r, 0, primera);
    auto* segunda = new QTableWidgetItem(b);
    if (!id.isValid()) segunda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Flex33->setItem(r, 1, segunda);
}

void FrameTercero::Buscar() {
    // LblNomb_Click leaves the table hidden, so the next search has to bring it back.
    Flex33->show();
    Limpiar(2);
    Flex33->setColumnWidth(0, 100);
    const QString texto = TxtDoc->text();
    if (texto.isEmpty()) return;
    const auto filas = dao_.BuscarDocumentoNombre(texto, kLimiteCoincidencias);
    if (filas.empty()) {
        ModuleMsg::MsgCaja(QStringLiteral("No encuentro ese nombre"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // A lone lower-case "x" lists nothing.
    if (texto == QLatin1String("x")) return;
    for (const auto& f : filas) Agregar(f.IdDocumento, f.Nombre, f.IdTercero);
}

void FrameTercero::Movimientos(int fila) {
    // Movement rows carry no id, and this flag also stops a click on them from starting another
    // lookup.
    if (enMovimientos_) return;
    auto* celda = Flex33->item(fila, 0);
    if (!celda || !celda->data(Qt::UserRole).isValid()) return;
    // The history keeps the third party's id in its rows, not its document.
    const auto movimientos = Dao_ConGen().MovimientosTercero(celda->data(Qt::UserRole).toInt());
    // A third party without movements leaves the list of matches in place, ready for another
    // choice.
    if (movimientos.empty()) return;
    // The name is copied before Limpiar, which deletes the table's cells, including the one celda
    // points to.
    const QString nombre = Flex33->item(fila, 1) ? Flex33->item(fila, 1)->text() : QString();
    Limpiar(2);
    LblNomb->setText(nombre);
    TxtDoc->hide();
    LblNomb->show();
    enMovimientos_ = true;
    // A zero value is shown as a blank cell.
    for (const auto& m : movimientos) Agregar(m.Concepto, m.Valor.EsCero() ? QString() : FormatoMoneda(m.Valor, 0));
}

void FrameTercero::LblNomb_Click() {
    enMovimientos_ = false;
    TxtDoc->clear();
    LblNomb->hide();
    TxtDoc->show();
    Limpiar(2);
    // Hiding has to follow clear(): clearing a non-empty box runs Buscar, which shows the table
    // again.
    Flex33->hide();
    TxtDoc->setFocus();
}
