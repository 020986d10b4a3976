/*
 * Lists the items with their measure and lets the user give one another measure from a fixed list,
 * saving each change one step after it is chosen. A choice in the combo changes only the model and
 * is held as the single pending change. That change is written by GrabarPendiente at the next
 * mouse press or key in the grid, at the next choice, or when the window closes. The error
 * boundary surrounds these actions, and the right to modify is asked at the moment of writing.
 */
#include "FrmAcPesMed.h"

#include "catalog/DAO_Inventar.h"

#include "base/LimiteErrores.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "session/DerechosPantalla.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
using controles::Px;
const QString kPantallaFrmAcPesMed = QStringLiteral("FrmAcPesMed");
} // namespace

// Takes over the rows inside a model reset, so an attached view drops its old indexes, the
// selected row included.
void ModeloPesosMedidas::Cargar(std::vector<Fila> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

// Changes the measure in memory only and tells the view to repaint that one cell; a row out of
// range is ignored.
void ModeloPesosMedidas::PonerMedida(int fila, const QString& medida) {
    if (fila < 0 || fila >= rowCount()) return;
    filas_[static_cast<size_t>(fila)].porcion = medida;
    emit dataChanged(index(fila, Medida), index(fila, Medida));
}

// Only the display text of the name and measure columns is given; other roles and columns get an
// empty value.
QVariant ModeloPesosMedidas::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount() || rol != Qt::DisplayRole) return {};
    const Fila& f = filas_[static_cast<size_t>(i.row())];
    if (i.column() == Insumo) return f.nombre;
    if (i.column() == Medida) return f.porcion;
    return {};
}

QVariant ModeloPesosMedidas::headerData(int seccion, Qt::Orientation o, int rol) const {
    static const QStringList t = {QStringLiteral("Insumo"), QStringLiteral("Medida"), QStringLiteral("Descripcion")};
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < t.size()) return t[seccion];
    return QAbstractTableModel::headerData(seccion, o, rol);
}

const QStringList& FrmAcPesMed::Medidas() {
    static const QStringList m = {QStringLiteral("Botella"), QStringLiteral("Caja"),  QStringLiteral("Cent. Cubicos"),
                                  QStringLiteral("Gramos"),  QStringLiteral("Kilos"), QStringLiteral("Libra"),
                                  QStringLiteral("Litro"),   QStringLiteral("Unidad")};
    return m;
}

FrmAcPesMed::FrmAcPesMed(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmAcPesMed);
    setWindowTitle(QStringLiteral("Actualizacion Pesos y Medidas"));
    controles::IconoPrincipal(this);
    modelo_ = new ModeloPesosMedidas(this);
    MSHFlexGrid1 = new QTableView(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setModel(modelo_);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(std::max(Px(315), 36));
    MSHFlexGrid1->setColumnWidth(0, Px(3500));
    MSHFlexGrid1->setColumnWidth(1, Px(1500));
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    // Mouse presses arrive at the viewport but keys at the view itself, so the filter has to be
    // installed on both.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    MSHFlexGrid1->installEventFilter(this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(Medidas());
    Combo1->setCurrentIndex(-1);
    Combo1->setMinimumHeight(44);
    btnCerrar = new BtnGeneral(this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setTipo(3);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Combo1);
    abajo->addStretch(1);
    abajo->addWidget(btnCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(MSHFlexGrid1, 1);
    principal->addLayout(abajo);
    // activated is emitted by the user's choice and not by setCurrentIndex, so clearing the combo
    // in GrabarPendiente does not call this again.
    connect(Combo1, &QComboBox::activated, this,
            LimiteErrores::Accion(kPantallaFrmAcPesMed, QStringLiteral("Combo1_Click"), [this](int i) { ElegirMedida(Combo1->itemText(i)); }));
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    LimiteErrores::Ejecutar(kPantallaFrmAcPesMed, QStringLiteral("Form_Load"), [this] { LlenarTabla(); });
    resize(Px(7500), Px(8000));
}

void FrmAcPesMed::LlenarTabla() {
    plataforma::Recordset rs = DAO_Inventar().ListaPesosMedidas();
    std::vector<ModeloPesosMedidas::Fila> filas;
    for (; !rs.Eof(); rs.MoveNext()) filas.push_back({rs.Texto(QStringLiteral("NOMBRE")), rs.Texto(QStringLiteral("PORCION"))});
    modelo_->Cargar(std::move(filas));
}

void FrmAcPesMed::GrabarPendiente() {
    // The combo is emptied even when nothing is pending, so it does not show a measure chosen for
    // another row.
    Combo1->setCurrentIndex(-1);
    if (!HayPendiente) return;
    // The right is asked when the measure is written, whatever road opened the screen.
    if (!DerechosPantalla::Exigir({"Modificar Insumo"})) return;
    // The pending change is cleared only after the write returns. If the write throws, it stays
    // held and the next trigger tries again.
    DAO_Inventar().setPorcion(NombrePendiente, PorcionPendiente);
    NombrePendiente.clear();
    PorcionPendiente.clear();
    HayPendiente = false;
}

void FrmAcPesMed::ElegirMedida(const QString& medida) {
    // Without a current row there is no item to give the measure to, and the choice is ignored.
    const int fila = MSHFlexGrid1->currentIndex().row();
    if (fila < 0 || medida.isEmpty()) return;
    // A measure waiting for another row is written first: only one may wait.
    GrabarPendiente();
    modelo_->PonerMedida(fila, medida);
    // The name is kept rather than the row, since it is what setPorcion receives, and the
    // selection may have moved by the time it is written.
    NombrePendiente = modelo_->At(fila).nombre;
    PorcionPendiente = medida;
    HayPendiente = true;
}

// The filter sees the event before the grid does, so the write happens before the selection moves.
// The event is then passed on, and the click or key still has its normal effect.
bool FrmAcPesMed::eventFilter(QObject* o, QEvent* e) {
    if ((o == MSHFlexGrid1->viewport() && e->type() == QEvent::MouseButtonPress) || (o == MSHFlexGrid1 && e->type() == QEvent::KeyPress))
        LimiteErrores::Ejecutar(kPantallaFrmAcPesMed, QStringLiteral("MSHFlexGrid1_Click"), [this] { GrabarPendiente(); });
    return QWidget::eventFilter(o, e);
}

void FrmAcPesMed::closeEvent(QCloseEvent* e) {
    // Last chance for a measure chosen just before closing, which no later click would write.
    LimiteErrores::Ejecutar(kPantallaFrmAcPesMed, QStringLiteral("Form_Unload"), [this] { GrabarPendiente(); });
    QWidget::closeEvent(e);
}
