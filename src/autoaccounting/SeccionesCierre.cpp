// The closing's summary section as grid rows: one hidden row per run of rows of one concept
// and product, then the visible total; and the value of the purchases with an account of
// their own, which the closing's purchases line leaves out.
#include "ContabilidadCaja.h"

#include <QLocale>
#include "base/ConceptosFila.h"

void ContabilidadCaja::RegistrarSeccionCierreAnterior() {
    ComprasConCuenta = Moneda();
    Moneda total;
    const int decimales = FacturacionDecimales ? 2 : 0;
    const auto fila = [&](QStringList celdas, bool oculta) {
        while (celdas.size() < 8) celdas << QString();
        FlexMes.push_back({celdas, oculta});
        ContadorLineas += 1;
    };
    struct Linea {
        QString concepto, nombre, codigo, cuenta;
        double cantidad = 0;
        Moneda valor;
        bool cuenta9 = false;
    } l;
    const auto esInsumo = [&](const QString& nombre) {
        return !c_.Query(QStringLiteral("SELECT 1 FROM INSUMOS WHERE NOMBRE = ? AND length(trim(CODIGO)) = 8 LIMIT 1"), nombre).Eof();
    };
    const auto abrir = [&](const FilaSeccion& f, bool primera) {
        l = {f.concepto, f.nombre, f.codigoAB, {}, f.cantidad, f.valor, false};
        // The first line is not looked up: it shows its account whatever its concept.
        if (primera || (!esInsumo(f.nombre) && f.concepto != conceptos::kVentas)) {
            l.cuenta = f.codigoC;
            l.cuenta9 = f.concepto == conceptos::kComprasGastos && f.codigoC.trimmed().size() == 9;
        }
    };
    const auto cerrar = [&] {
        if (l.cuenta9) ComprasConCuenta += l.valor;
        fila({l.concepto, l.nombre, QLocale::system().toString(l.cantidad), FormatoMoneda(l.valor, decimales), l.codigo, l.cuenta}, true);
    };
    for (size_t i = 0; i < RsSeccion.size(); ++i) {
        const auto& f = RsSeccion[i];
        if (i == 0) {
            abrir(f, true);
        } else if (f.concepto != l.concepto || f.nombre != l.nombre) {
            cerrar();
            abrir(f, false);
        } else {
            l.cantidad += f.cantidad;
            l.valor += f.valor;
        }
        total += f.valor;
    }
    if (!RsSeccion.empty()) cerrar();
    QStringList totalFila{TituloSeccion, TituloTotal, QString(), FormatoMoneda(total, decimales), QString(), QString(), QString(), QString()};
    if (TituloSeccion == conceptos::kVentaDiaria) totalFila[6] = QStringLiteral("414015001");
    if (TituloSeccion == conceptos::kComprasGastosDiario) totalFila[5] = QStringLiteral("620501001");
    fila(totalFila, false);
}
