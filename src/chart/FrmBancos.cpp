/*
 * Shows the bank movements in a report grid that stays without rows until the button is pressed.
 * Each press runs Llenar, which reads the movements through DAO_Konta, has Filas turn them into
 * reversed, tab-separated lines and rebuilds the grid from nothing. The grid is the only state
 * kept between presses.
 */
#include "FrmBancos.h"

#include "DAO_Konta.h"
#include "PantallaContable.h"

#include "base/LimiteErrores.h"
#include "controls/BtnGeneral.h"
#include "controls/EncuadreVentana.h"
#include "reportgrid/FlexGridReport.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FrmBancos::FrmBancos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmBancos"));
    setWindowTitle(QStringLiteral("Consulta Bancos"));
    PantallaContable::IconoPrincipal(this);
    grid_ = new FlexGridReport(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    auto* boton = PantallaContable::Boton(QStringLiteral("Consultar"), QStringLiteral("Command1"), this, 6);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(boton);
    arriba->addStretch(1);
    arriba->addWidget(controles::BotonAmpliar(this, this));
    arriba->addWidget(controles::BotonCerrar(this, this));
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(grid_, 1);
    controles::EncuadrarEnPantalla(this, QSize(900, 600));
    connect(boton, &BtnGeneral::Click, this,
            LimiteErrores::Accion(QStringLiteral("FrmBancos"), QStringLiteral("Command1_Click"), [this] { Llenar(); }));
}

// Walks the movements from the back, so stored {1, A}, {2, B} come out as "2<tab>B" and then
// "1<tab>A"; no movements give an empty list.
QStringList FrmBancos::Filas(const std::vector<QStringList>& movimientos) {
    QStringList r;
    for (auto it = movimientos.rbegin(); it != movimientos.rend(); ++it) r << it->join(u'\t');
    return r;
}

// All records are read before the grid is cleared, so a query that throws leaves the earlier rows
// on screen.
void FrmBancos::Llenar() {
    std::vector<QStringList> movimientos;
    for (auto rs = DAO_Konta().MovimientosBancos(); !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int i = 0; i < rs.FieldCount(); ++i) celdas << rs.Campo(i).toString();
        movimientos.push_back(celdas);
    }
    grid_->Limpiar();
    grid_->Cols(6);
    // The single row left is row 0, which holds the titles; the movements are added after it.
    grid_->rows(1);
    const char* const titulos[] = {"Registro", "Concepto", "Valor", "Fecha", "Detalle", "Banco"};
    const int anchos[] = {800, 2500, 1000, 1000, 2500, 1000};
    for (int c = 0; c < 6; ++c) {
        grid_->TextMatrix(0, c, QString::fromLatin1(titulos[c]));
        grid_->ColWidth(c, anchos[c]);
    }
    for (const QString& f : Filas(movimientos)) grid_->AddItem(f);
}
