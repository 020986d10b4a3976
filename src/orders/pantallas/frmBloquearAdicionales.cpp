/*
 * Lists ingredients with a blocked flag in a table, lets a click switch a row, and writes the
 * flags back together. The constructor builds the widgets, wires the signals and loads the list,
 * so the window is filled before it is shown. Table row i mirrors adicionales_[i]: Cambiar changes
 * the vector first and then the cells, and Grabar reads the vector alone. Nothing reaches the
 * database until Grabar confirms its transaction, so closing the window drops the switches made.
 */
#include "frmBloquearAdicionales.h"
#include "controls/Comun.h"

#include "ComunPantallas.h"

#include "base/LimiteErrores.h"
#include "base/clsConnAdmin.h"
#include "base/ConexionEstacion.h"
#include "controls/BtnGeneral.h"
#include "orders/DAO_Acompanamientos.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QString>

namespace {
const QString kPantallaFrmBloquearAdicionales = QStringLiteral("frmBloquearAdicionales");
}

// Grabar asks through here again, so opening and saving demand the same rights.
bool frmBloquearAdicionales::PuedeAbrir() { return DerechosPantalla::Exigir({"Modificar Acompañamientos", "Registrar Acompañamientos", "Eliminar Acompañamientos"}); }

frmBloquearAdicionales::frmBloquearAdicionales(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmBloquearAdicionales);
    setWindowTitle(QStringLiteral("Bloquear Adicionales"));
    controles::IconoPrincipal(this);
    msgAdicionales = new QTableWidget(this);
    msgAdicionales->setObjectName(QStringLiteral("msgAdicionales"));
    msgAdicionales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgAdicionales->setSelectionMode(QAbstractItemView::NoSelection);
    msgAdicionales->verticalHeader()->hide();
    msgAdicionales->verticalHeader()->setDefaultSectionSize(44);
    QFont f = msgAdicionales->font();
    f.setPointSize(11);
    msgAdicionales->setFont(f);
    cmdGrabar = new BtnGeneral(this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdGrabar->setTipo(1);
    cmdGrabar->setCaption(QStringLiteral("Grabar"));
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setTipo(3);
    cmdCerrar->setCaption(QStringLiteral("Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(msgAdicionales, 1);
    l->addLayout(botones);
    // Any column of the row switches it, because the lambda ignores the column clicked.
    connect(msgAdicionales, &QTableWidget::cellClicked, this, [this](int fila, int) { Cambiar(fila); });
    connect(cmdGrabar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmBloquearAdicionales, QStringLiteral("cmdGrabar_Click"), [this] { Grabar(); }));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    // Runs last because loading fills the table created above. It goes through LimiteErrores, as
    // the Grabar click does, under the name of its own step.
    LimiteErrores::Ejecutar(kPantallaFrmBloquearAdicionales, QStringLiteral("Form_Load"), [this] { CargarAdicionales(); });
}

void frmBloquearAdicionales::CargarAdicionales() {
    adicionales_.clear();
    // An entry with neither a code nor a name is dropped; one of the two is enough to keep it.
    for (clsAcompanamientos& a : DAO_Acompanamientos().getListaAgrupada())
        if (a.CodigoAcompanamiento != 0 || !a.insumo.isEmpty()) adicionales_.push_back(std::move(a));
    msgAdicionales->setColumnCount(3);
    msgAdicionales->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Bloqueado")});
    // Rows are created in vector order and the table is not made sortable. Cambiar and Pintar use
    // the row number as an index into adicionales_, so reordering the rows alone would switch the
    // wrong ingredient.
    msgAdicionales->setRowCount(static_cast<int>(adicionales_.size()));
    for (int i = 0; i < static_cast<int>(adicionales_.size()); ++i) {
        const auto& a = adicionales_[i];
        msgAdicionales->setItem(i, 0, new QTableWidgetItem(QString::number(a.CodigoAcompanamiento)));
        msgAdicionales->setItem(i, 1, new QTableWidgetItem(a.insumo));
        msgAdicionales->setItem(i, 2, new QTableWidgetItem(a.bloqueado ? QStringLiteral("Si") : QStringLiteral("No")));
        if (a.bloqueado) Pintar(i, false);
    }
    msgAdicionales->setColumnWidth(1, PantallasOrders::Pixeles(4500));
    msgAdicionales->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void frmBloquearAdicionales::Pintar(int fila, bool cambiada) {
    const bool bloqueado = adicionales_[fila].bloqueado;
    const QColor color = bloqueado ? QColor(255, 0, 0) : QColor(255, 255, 255);
    // An enabled row that was not touched keeps the table's own background. One just switched back
    // must be painted white, or it would stay red.
    if (!bloqueado && !cambiada) return;
    for (int c = 0; c < 3; ++c)
        if (auto* item = msgAdicionales->item(fila, c)) item->setBackground(color);
}

void frmBloquearAdicionales::Cambiar(int fila) {
    // Guards the vector access below, since this method is public and can be called with a row
    // that does not exist.
    if (fila < 0 || fila >= static_cast<int>(adicionales_.size())) return;
    auto& a = adicionales_[fila];
    a.bloqueado = !a.bloqueado;
    msgAdicionales->item(fila, 2)->setText(a.bloqueado ? QStringLiteral("Si") : QStringLiteral("No"));
    Pintar(fila, true);
}

void frmBloquearAdicionales::Grabar() {
    // The right is the user's when the flags are stored, not only when the window opened.
    if (!PuedeAbrir()) return;
    // Every row is written, in order, as one unit: a failure leaves every flag as it was.
    auto t = ConexionBD().Transaccion();
    DAO_Acompanamientos dao;
    for (const auto& a : adicionales_) {
        const QString codigo = QString::number(a.CodigoAcompanamiento);
        if (a.bloqueado) dao.setBloquearAcompanamiento(codigo);
        else dao.setHabilitarAcompanamiento(codigo);
    }
    // The window closes after the confirmation, so an exception while writing leaves it open with
    // the switches still in memory.
    t.confirmar();
    close();
}
