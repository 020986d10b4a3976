/*
 * Lets the user pick two dates and lists in a grid the rows DAO_MovInv returns for them. The
 * constructor builds the date pickers, the button and the grid, and runs no query itself. A click
 * on the button goes through LimiteErrores to Consultar, which asks for the right, reads both
 * pickers and hands the recordset to the grid.
 */
#include "frmHistoricoRemisiones.h"

#include "catalog/DAO_MovInv.h"

#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/SelectorFecha.h"
#include "controls/EncuadreVentana.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using controles::Px;
const QString kPantallaFrmHistoricoRemisiones = QStringLiteral("frmHistoricoRemisiones");

using controles::SelectorFecha;
} // namespace

// The constructor does not ask for this right, so whoever opens the window must call this first.
bool frmHistoricoRemisiones::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Movimiento"}); }

frmHistoricoRemisiones::frmHistoricoRemisiones(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmHistoricoRemisiones);
    setWindowTitle(QStringLiteral("Historico de Remisiones"));
    controles::IconoPrincipal(this);
    dtpFechaInicial = SelectorFecha(this, "dtpFechaInicial");
    dtpFechaFinal = SelectorFecha(this, "dtpFechaFinal");
    cmdConsultar = new BtnGeneral(this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->setTipo(4);
    cmdConsultar->setCaption(QStringLiteral("Buscar"));
    cmdConsultar->setFixedSize(Px(1800), 56);
    fgrConsulta = new FlexGridReport(this);
    fgrConsulta->setObjectName(QStringLiteral("fgrConsulta"));
    fgrConsulta->Filtro(false);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this));
    arriba->addWidget(dtpFechaInicial);
    arriba->addWidget(new QLabel(QStringLiteral("Fecha Final"), this));
    arriba->addWidget(dtpFechaFinal);
    arriba->addWidget(cmdConsultar);
    arriba->addStretch(1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addWidget(fgrConsulta, 1);

    connect(cmdConsultar, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaFrmHistoricoRemisiones, QStringLiteral("cmdConsultar_Click"), this, &frmHistoricoRemisiones::Consultar));
    // Both pickers start on the same date, so a search with nothing changed asks for that single
    // day.
    dtpFechaInicial->setDate(FechaDeTrabajo().FechaSistema);
    dtpFechaFinal->setDate(FechaDeTrabajo().FechaSistema);
    controles::EncuadrarEnPantalla(this, QSize(Px(13000), Px(8000)));
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

void frmHistoricoRemisiones::Consultar() {
    // Asked at each search too, since the window can stay open long after PuedeAbrir was answered;
    // a refusal leaves the grid's present rows alone.
    if (!DerechosPantalla::Exigir({"Consultar Movimiento"})) return;
    plataforma::Recordset rs = DAO_MovInv().getHistoricoRemisionesRs(dtpFechaInicial->date(), dtpFechaFinal->date());
    fgrConsulta->CargarTabla(rs);
}
