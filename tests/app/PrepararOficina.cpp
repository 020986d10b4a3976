// How the sweeps drive the screens of the purchases, the ledger, the reports and the reservations to where their storing actions read
// their boxes (see PreparacionBarrido in Barrido.h). The test programs compile as one unit: the
// names here are this file's own.
#include "Barrido.h"

#include "base/EstadosRegistro.h"
#include "controls/TextSearch.h"
#include "purchases/pantallas/FrmCyG.h"
#include "reportgrid/FlexGridReport.h"
#include "reservations/DAO_Reservas.h"
#include "reservations/pantallas/AlmanaqueTactil.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

namespace {

// A row the preparations need, written once: the sweep calls each preparation again.
void OficinaUnaVez(BarridoPantallas& b, const QString& desde, const QString& insertar) {
    if (Contar(b.Base(), desde) == 0) b.Base().Ejecutar(insertar);
}

// The purchases' page reads its cell box once a line is open: a payment kind, a supplier and an
// invoice number, then an item, whose quantity the cell asks for. The transfers' page shows the
// value, the detail and the button that stores them once "Entregar Efectivo" is ticked.
const RegistroPreparacion oficinaCompras("Compras y Gastos", [](BarridoPantallas& b, QWidget* ventana) {
    auto* pestanas = ventana->findChild<QTabWidget*>(QStringLiteral("SSTabCompras"));
    if (!pestanas) return;
    if (pestanas->currentIndex() == 1) {
        auto* entregar = ventana->findChild<QCheckBox*>(QStringLiteral("CheckEntregar"));
        if (entregar && !entregar->isChecked()) entregar->click();
        return;
    }
    OficinaUnaVez(b, QStringLiteral("TERCEROS WHERE IdDocumento = '800-78'"),
                  QStringLiteral("INSERT INTO TERCEROS (Nombre, IdDocumento, Sangre, PROVEEDOR) VALUES ('Molino del Barrido', '800-78', 0, 1)"));
    OficinaUnaVez(b, QStringLiteral("INSUMOS WHERE CODIGO = '10100077'"),
                  QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, UINVF, "
                                 "UINVC, EMPAQUE, STANDAR) VALUES ('10100077', 'ARROZ DEL BARRIDO', 'PEPS', 1, 'Unidad', 1, 0, "
                                 "'Materia Prima', '10100077', '2001-01-01', 0, 'Ninguno', 'Standar de Calidad')"));
    auto* numero = ventana->findChild<QLineEdit*>(QStringLiteral("TextIdFactura"));
    auto* insumo = ventana->findChild<TextSearch*>(QStringLiteral("txtInsumo"));
    auto* pivote = ventana->findChild<QLineEdit*>(QStringLiteral("TextPivote"));
    if (!numero || !insumo || !pivote) return;
    if (numero->isEnabled()) {
        if (auto* efectivo = ventana->findChild<QRadioButton*>(QStringLiteral("OptionEspecie0"))) efectivo->click();
        const long long id = b.Base()
                                 .Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE IdDocumento = '800-78'"))
                                 .Entero(QStringLiteral("IDTERCERO"));
        if (auto* proveedor = ventana->findChild<TextSearch*>(QStringLiteral("txtProveedor")))
            emit proveedor->SelectOption({QString::number(id), QStringLiteral("800-78"), QStringLiteral("Molino del Barrido"), QStringLiteral("PROVEEDOR")});
        numero->setText(QStringLiteral("B-1"));
        emit numero->returnPressed();
    }
    if (pivote->isHidden())
        emit insumo->SelectOption(
            {QStringLiteral("10100077"), QStringLiteral("ARROZ DEL BARRIDO"), QStringLiteral("620501001"), QStringLiteral("Unidad"), QStringLiteral("1")});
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

// The consultation's page changes a stored reservation: one still pending, of the working day,
// chosen from the day's list (the registration's page needs none).
const RegistroPreparacion oficinaReservaConsulta("Reservas", [](BarridoPantallas& b, QWidget* ventana) {
    auto* pestanas = ventana->findChild<QTabWidget*>(QStringLiteral("SSTab"));
    auto* almanaque = ventana->findChild<AlmanaqueTactil*>(QStringLiteral("dtpAlmanaque"));
    auto* lista = ventana->findChild<FlexGridReport*>(QStringLiteral("fgrConsultaReservas"));
    if (!pestanas || pestanas->currentIndex() != 1 || !almanaque || !lista) return;
    const QDate dia = FechaDeTrabajo().FechaSistema;
    if (Contar(b.Base(), QStringLiteral("RESERVAS WHERE FECHARESERVA = ? AND ESTADO = ?"), {dia, estados::kPendiente}) == 0) {
        RegTercero cliente;
        cliente.Nombre = QStringLiteral("Reserva del Barrido");
        cliente.Telefono1 = QStringLiteral("3001");
        DAO_Reservas().RegistrarReserva(cliente, dia, QStringLiteral("19:30"), 2, {}, {}, {}, {}, {});
    }
    emit almanaque->DateClick(dia);
    for (int fila = 1; fila < lista->rows(); ++fila)
        if (lista->TextMatrix(fila, QStringLiteral("Estado")) == estados::kPendiente) {
            QString columna = QStringLiteral("Nombre");
            lista->PulsarCelda(fila, lista->IndiceColumna(columna));
            return;
        }
});

// The vouchers' calendar, whose year box "Ir" reads.
const RegistroPreparacion oficinaCalendario("Contabilidad", [](BarridoPantallas&, QWidget* ventana) {
    if (auto* comprobantes = ventana->findChild<QAction*>(QStringLiteral("mnuComprobantes"))) comprobantes->trigger();
});

} // namespace
