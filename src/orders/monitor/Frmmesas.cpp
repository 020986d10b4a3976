/*
 * Shows the open accounts in a read-only table above a colour legend. The constructor sets up the
 * view and its model once, without reading data. showEvent then calls Cargar, which empties the
 * model and fills it from the orders data. The legend takes its colours from the model's own
 * constants, so it matches the painted rows.
 */
#include "Frmmesas.h"
#include "controls/Comun.h"
#include "ModeloMesas.h"

#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "controls/BtnGeneral.h"
#include "orders/DAO_Comandas.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A filled square and its caption for the colour legend.
QWidget* Leyenda(const QColor& color, const QString& texto, const QString& nombre, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* cuadro = new QLabel(w);
    cuadro->setFixedSize(24, 24);
    cuadro->setAutoFillBackground(true);
    // The colour goes into the style sheet as hex text: 255, 255, 128 becomes #ffff80.
    cuadro->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(color.name()));
    auto* rotulo = new QLabel(texto, w);
    rotulo->setObjectName(nombre);
    l->addWidget(cuadro);
    l->addWidget(rotulo);
    return w;
}
} // namespace

Frmmesas::Frmmesas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frmmesas"));
    setWindowTitle(QStringLiteral("Estado de las Mesas"));
    controles::IconoPrincipal(this);
    modelo_ = new ModeloMesas(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid_->setModel(modelo_);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont f = grid_->font();
    f.setPointSizeF(8);
    grid_->setFont(f);
    grid_->horizontalHeader()->setFont(f);
    // The model's headers run to three lines, which need this height at 8 points.
    grid_->horizontalHeader()->setMinimumHeight(53);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(28);
    // Widths of the first five columns in twips (15 twips = 1 pixel); the last two fill the rest.
    const int anchos[] = {800, 1200, 1200, 1200, 1100, 1200};
    // Integer division drops the fraction: 800 / 15 gives 53 pixels. The seventh column gets no
    // width here because the last section stretches.
    for (int c = 0; c < 6; ++c) grid_->setColumnWidth(c, anchos[c] / 15);

    auto* cerrar = new BtnGeneral(this);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cerrar->setCaption(QStringLiteral("Cerrar"));
    connect(cerrar, &BtnGeneral::Click, this, &QDialog::accept);

    auto* pie = new QHBoxLayout;
    pie->addWidget(Leyenda(ModeloMesas::kAmarillo, QStringLiteral("Más de 30 min"), QStringLiteral("lblMas30"), this));
    pie->addWidget(Leyenda(ModeloMesas::kRojo, QStringLiteral("Más de 1 hora"), QStringLiteral("lblMas60"), this));
    pie->addStretch(1);
    pie->addWidget(cerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grid_, 1);
    l->addLayout(pie);
    resize(640, 480);
}

void Frmmesas::Cargar() {
    // A failed read leaves the grid empty after the boundary's message.
    modelo_->Cargar({}, SegundaConfiguracion().FacturacionDecimales);
    // The query runs before the model's Cargar is entered, so if it throws, the model stays as
    // emptied above and no rows of an earlier reading are shown as current.
    LimiteErrores::Ejecutar(QStringLiteral("Frmmesas"), QStringLiteral("Form_Activate"),
                            [this] { modelo_->Cargar(DAO_Comandas().getTiemposMesaRs(), SegundaConfiguracion().FacturacionDecimales); });
}

// Reading here and not in the constructor lets one dialog be hidden and shown again with new
// figures.
void Frmmesas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Cargar();
}
