// How the sweeps drive the screens of the purchases, the ledger, the reports and the reservations to where their storing actions read
// their boxes (see PreparacionBarrido in Barrido.h). The test programs compile as one unit: the
// names here are this file's own.
#include "Barrido.h"

#include "controls/TextSearch.h"
#include "purchases/pantallas/FrmCyG.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// A row the preparations need, written once: the sweep calls each preparation again.
void OficinaUnaVez(BarridoPantallas& b, const QString& cuenta, const QString& insertar) {
    if (b.Base().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + cuenta).Entero(QStringLiteral("N")) == 0) b.Base().Ejecutar(insertar);
}

// The transfers of the other tab: "Entregar Efectivo" ticked shows the value, the detail and the
// button that stores them.
const RegistroPreparacion oficinaTraslado("Compras y Gastos", [](BarridoPantallas&, QWidget* ventana) {
    if (auto* pestanas = ventana->findChild<QTabWidget*>(QStringLiteral("SSTabCompras")); pestanas && pestanas->isTabEnabled(1))
        pestanas->setCurrentIndex(1);
    auto* entregar = ventana->findChild<QCheckBox*>(QStringLiteral("CheckEntregar"));
    if (entregar && !entregar->isChecked()) entregar->click();
});

// The quick entry of an expense: a concept chosen shows its quantity and value, and a means of
// payment enables its saves.
const RegistroPreparacion oficinaEntradaRapida("Compras y Gastos > FrmCyG", [](BarridoPantallas& b, QWidget* ventana) {
    auto* d = qobject_cast<FrmCyG*>(ventana);
    if (!d) return;
    OficinaUnaVez(b, QStringLiteral("INVENTAR WHERE NOMBRE = 'ARRIENDO'"),
                  QStringLiteral("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES ('ARRIENDO', 513505001, 'GASTOS')"));
    if (auto* concepto = d->findChild<TextSearch*>(QStringLiteral("txtConcepto")); concepto && concepto->isEnabled())
        d->txtConcepto_SelectOption({QStringLiteral("0"), QStringLiteral("ARRIENDO"), QStringLiteral("513505001"), QStringLiteral("Unidad"),
                                     QStringLiteral("2")});
    if (auto* efectivo = d->findChild<QRadioButton*>(QStringLiteral("MatOp1_0"))) efectivo->click();
});

// The purchases' part of the monthly movement asks for its filter before it reads its year.
const RegistroPreparacion oficinaMovimiento("Movimiento Mensual", [](BarridoPantallas&, QWidget* ventana) {
    if (auto* filtro = ventana->findChild<QComboBox*>(QStringLiteral("cboFiltroInsumo")); filtro && filtro->currentIndex() < 0) {
        filtro->setCurrentIndex(0);
        emit filtro->activated(0);
    }
});

// An account entry needs a third party picked from the list and a direction: the saves show then.
const RegistroPreparacion oficinaCuenta("Registrar Cuenta", [](BarridoPantallas& b, QWidget* ventana) {
    OficinaUnaVez(b, QStringLiteral("TERCEROS WHERE IdDocumento = '800-77'"),
                  QStringLiteral("INSERT INTO TERCEROS (Nombre, IdDocumento, Sangre, PROVEEDOR) VALUES ('Lácteos del Barrido', '800-77', 0, 1)"));
    const long long id = b.Base()
                             .Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE IdDocumento = '800-77'"))
                             .Entero(QStringLiteral("IDTERCERO"));
    auto* tercero = ventana->findChild<TextSearch*>(QStringLiteral("txtNombreTercero"));
    if (tercero && tercero->isEnabled())
        emit tercero->SelectOption({QString::number(id), QStringLiteral("800-77"), QStringLiteral("Lácteos del Barrido"),
                                    QStringLiteral("EXTERNO"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")});
    if (auto* aFavor = ventana->findChild<QRadioButton*>(QStringLiteral("MatOp0")); aFavor && aFavor->isVisible()) aFavor->click();
});

} // namespace
