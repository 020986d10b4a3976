/*
 * Builds a window that lists stock movements between two dates in a report grid. The constructor
 * lays out the controls, sets both dates to the system's working date and runs the first query
 * before the window is shown. After that, changing a date alone leaves the grid as it is: the
 * query button calls CargarLista, which reads both pickers when it runs. The right to consult
 * movements is demanded again at each query.
 */
#include "DialogDtllMovInsumo.h"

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
const QString kPantallaDialogDtllMovInsumo = QStringLiteral("DialogDtllMovInsumo");

using controles::SelectorFecha;
} // namespace

// Being static, it can be asked before a window exists.
bool DialogDtllMovInsumo::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Movimiento"}); }

DialogDtllMovInsumo::DialogDtllMovInsumo(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogDtllMovInsumo);
    setWindowTitle(QStringLiteral("Detalle Movimiento Insumo"));
    controles::IconoPrincipal(this);
    dtpFechaInicial = SelectorFecha(this, "dtpFechaInicial");
    dtpFechaFinal = SelectorFecha(this, "dtpFechaFinal");
    btnConsultar = new BtnGeneral(this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setTipo(4);
    btnConsultar->setCaption(QStringLiteral("Consultar"));
    btnConsultar->setFixedSize(Px(1800), 56);
    ButtonSalir = new BtnGeneral(this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setTipo(3);
    ButtonSalir->setFixedSize(Px(1600), 56);
    fgrListaMov = new FlexGridReport(this);
    fgrListaMov->setObjectName(QStringLiteral("fgrListaMov"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this));
    arriba->addWidget(dtpFechaInicial);
    arriba->addWidget(new QLabel(QStringLiteral("Fecha Final"), this));
    arriba->addWidget(dtpFechaFinal);
    arriba->addWidget(btnConsultar);
    arriba->addStretch(1);
    arriba->addWidget(ButtonSalir);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addWidget(fgrListaMov, 1);

    connect(btnConsultar, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaDialogDtllMovInsumo, QStringLiteral("btnConsultar_Click"), this, &DialogDtllMovInsumo::CargarLista));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
    // The grid passes the name by reference and the lambda writes into it. The dates are read when
    // the signal arrives, so the name follows the pickers as they stand then.
    connect(fgrListaMov, &FlexGridReport::NombrarArchivo, this, [this](QString& nombre) {
        nombre = QStringLiteral("Movimiento insumos de %1 a %2")
                     .arg(dtpFechaInicial->date().toString(QStringLiteral("dd/MM/yyyy")),
                          dtpFechaFinal->date().toString(QStringLiteral("dd/MM/yyyy")));
    });
    // Both dates have to be set before CargarLista, which takes the period from the pickers.
    LimiteErrores::Ejecutar(kPantallaDialogDtllMovInsumo, QStringLiteral("Form_Load"), [this] {
        dtpFechaInicial->setDate(FechaDeTrabajo().FechaSistema);
        dtpFechaFinal->setDate(FechaDeTrabajo().FechaSistema);
        CargarLista();
    });
    controles::EncuadrarEnPantalla(this, QSize(Px(14000), Px(9000)));
}

void DialogDtllMovInsumo::CargarLista() {
    // The first load and the button both pass through here. A refusal returns before Limpiar, so
    // the grid keeps what it showed.
    if (!DerechosPantalla::Exigir({"Consultar Movimiento"})) return;
    fgrListaMov->Limpiar();
    plataforma::Recordset rs = DAO_MovInv().historialMovimiento(dtpFechaInicial->date(), dtpFechaFinal->date());
    fgrListaMov->CargarTabla(rs);
}
