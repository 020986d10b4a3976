// The day results run: six grouped sections over Comandas and ComanCyG, then the cash balance.
#include "ResultadosDia.h"

#include "GruposRvent.h"
#include "base/UnidadDelDia.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/SaldoCajaDia.h"
#include "base/ConceptosFila.h"

#include <functional>
#include <optional>
#include <QStringList>
#include <vector>

using plataforma::Recordset;

namespace {

using medios::kEfectivo;

QString CifraDia(Moneda m) {
    const Moneda entero = m.PesosPar();
    return entero.EsCero() ? QString() : FormatoMoneda(entero, 0);
}
QString Numero(double q) { return QString::number(q, 'g', 15); }

// How one section lists its rows.
struct Seccion {
    QString sql;
    QVariantList parametros;
    QString clave, subclave;  // first and second key columns
    bool porCodigo = false;   // sections of products and items: the second key is the code
    bool contarFilas = false; // quantity = number of rows instead of the sum of CANTIDAD
    bool registrarGrupos = false;
    bool codigoPrimeraFila = false;  // the movement section shows its group's first code
    QString tituloSeccion{}, tituloTotal{};
    bool totalEnRvent = false;
};

class Corrida {
public:
    explicit Corrida(clsConnAdmin& c) : c_(c) {}

    void Listar(const Seccion& s) {
        std::optional<Grupo> g;
        Moneda total;
        for (Recordset rs = c_.QueryLista(s.sql, s.parametros); !rs.Eof(); rs.MoveNext()) {
            const QVariant k1 = rs.Campo(s.clave), k2 = rs.Campo(s.subclave);
            const double q = s.contarFilas ? 1 : rs.Real(QStringLiteral("CANTIDAD"));
            const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
            // A code without a value is an empty code; any other key without a value joins the
            // group in progress, as it always did.
            const bool mismo = g && (k1.isNull() || k1.toString() == g->clave) &&
                               (s.porCodigo ? k2.toString() == g->codigo : (k2.isNull() || k2.toString() == g->subclave));
            if (mismo) {
                g->cantidad += q;
                g->valor += v;
                continue;
            }
            if (g) Cerrar(s, *g, total);
            Grupo n;
            n.clave = k1.toString();
            if (s.porCodigo) {
                n.codigo = k2.toString();
                n.subclave = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
            } else {
                n.subclave = k2.toString();
            }
            n.codigoFila = rs.Texto(QStringLiteral("CODIGOAB"));
            n.cantidad = q;
            n.valor = v;
            g = n;
        }
        if (g) Cerrar(s, *g, total);
        if (s.tituloSeccion.isEmpty()) return;
        Fila({s.tituloSeccion, s.tituloTotal, QString(), CifraDia(total)});
        if (s.totalEnRvent)
            c_.Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA, ITEM) VALUES (?, ?, ?, ?, ?)"), s.tituloSeccion,
                        s.tituloTotal, total, FechaDeTrabajo().FechaSistema, item_);
    }

    void SaldoCaja() {
        // The till's figures by the one rule the closing stores them with.
        const SaldoCajaDia saldo = LeerSaldoCajaDia(c_);
        const Moneda inicial = saldo.apertura, ingresos = saldo.ingresos, egresos = saldo.egresos;
        const std::pair<QString, Moneda> saldos[] = {{QStringLiteral("Saldo Inicial"), inicial},
                                                     {QStringLiteral("Ingresos Efectivo"), ingresos},
                                                     {QStringLiteral("Egresos Efectivo"), egresos},
                                                     {QStringLiteral("Nuevo Saldo"), inicial + egresos + ingresos}};
        // The balance rows have no quantity of their own.
        for (const auto& [rotulo, monto] : saldos) {
            Fila({kEfectivo, rotulo, QString(), CifraDia(monto)});
            Registrar(kEfectivo, rotulo, 0, monto);
        }
    }

    std::vector<QStringList> filas;

private:
    struct Grupo {
        QString clave, subclave, codigo, codigoFila;
        double cantidad = 0;
        Moneda valor;
    };

    void Fila(const QStringList& celdas) {
        filas.push_back(celdas);
        ++item_;
    }
    void Registrar(const QString& concepto, const QString& nombre, double cantidad, Moneda valor) {
        c_.Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ITEM, CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    concepto, nombre, cantidad, valor, FechaDeTrabajo().FechaSistema, item_, QString(""));
    }
    void Cerrar(const Seccion& s, const Grupo& g, Moneda& total) {
        QStringList celdas{g.clave, g.subclave, Numero(g.cantidad), CifraDia(g.valor)};
        if (s.porCodigo) celdas << g.codigo;
        if (s.codigoPrimeraFila) celdas << g.codigoFila;
        Fila(celdas);
        if (s.registrarGrupos) Registrar(g.clave, g.subclave, g.cantidad, g.valor);
        total += g.valor;
    }

    clsConnAdmin& c_;
    int item_ = 0;
};

} // namespace

ResultadosDia::ResultadosDia() : c_(ConexionBD()) {}
ResultadosDia::ResultadosDia(clsConnAdmin& conexion) : c_(conexion) {}

std::vector<QStringList> ResultadosDia::GenerarResultadosDia() {
    const QString todo = QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, CODIGOAB, DETALLE, MESERO, ESPECIE, CANTIDAD, VALOR FROM %1 ");
    const QString comandas = todo.arg(QStringLiteral("Comandas")), cyg = todo.arg(QStringLiteral("ComanCyG"));
    Seccion ventas{comandas + QStringLiteral("WHERE CONCEPTO = ? ORDER BY CONCEPTO, CODIGOAB, IDCOMANDA"), {conceptos::kVentas},
                   QStringLiteral("CONCEPTO"), QStringLiteral("CODIGOAB"), true};
    ventas.tituloSeccion = conceptos::kVentaDiaria;
    ventas.tituloTotal = conceptos::kTotalVentas;
    ventas.totalEnRvent = true;
    Seccion recibido{comandas + QStringLiteral("WHERE CONCEPTO = ? ORDER BY NOMBREPRODUCTO, DETALLE, IDCOMANDA"), {conceptos::kCajaRecibido},
                     QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("DETALLE")};
    recibido.contarFilas = true;
    recibido.registrarGrupos = true;
    Seccion compras{cyg + QStringLiteral("WHERE CONCEPTO = ? ORDER BY CONCEPTO, NOMBREPRODUCTO, IDCOMANDA"), {conceptos::kComprasGastos},
                    QStringLiteral("CONCEPTO"), QStringLiteral("CODIGOAB"), true};
    compras.tituloSeccion = conceptos::kComprasGastosDiario;
    compras.tituloTotal = conceptos::kComprasGastos;
    compras.totalEnRvent = true;
    // The staff's advances are listed with the supplier payments, each group under its own kind.
    Seccion pagos{cyg + QStringLiteral("WHERE CONCEPTO IN (%1) ORDER BY NOMBREPRODUCTO, CONCEPTO, MESERO, IDCOMANDA")
                            .arg(conceptos::Marcas(conceptos::PagosTerceros())),
                  conceptos::Valores(conceptos::PagosTerceros()), QStringLiteral("CONCEPTO"), QStringLiteral("MESERO")};
    pagos.registrarGrupos = true;
    pagos.tituloSeccion = QStringLiteral("Total Pagos Proveedores");
    pagos.tituloTotal = QStringLiteral("Proveedores");
    Seccion traslados{cyg + QStringLiteral("WHERE CONCEPTO = ? ORDER BY CONCEPTO, NOMBREPRODUCTO, IDCOMANDA"), {conceptos::kTrasladoEfectivo},
                      QStringLiteral("CONCEPTO"), QStringLiteral("CODIGOAB"), true};
    traslados.tituloSeccion = traslados.tituloTotal = conceptos::kTrasladoEfectivo;
    traslados.totalEnRvent = true;
    Seccion movimientos{cyg + QStringLiteral("ORDER BY CONCEPTO, ESPECIE, IDCOMANDA"), {}, QStringLiteral("CONCEPTO"), QStringLiteral("ESPECIE")};
    movimientos.registrarGrupos = true;
    movimientos.codigoPrimeraFila = true;

    // All or nothing: a run that fails half-way leaves no half listing in the history. Its rows
    // are dated the working day: one unit of the day, refused once another station closed it.
    UnidadDelDia unidad(c_);
    Corrida corrida(c_);
    for (const Seccion* s : {&ventas, &recibido, &compras, &pagos, &traslados, &movimientos}) corrida.Listar(*s);
    corrida.SaldoCaja();
    unidad.confirmar();
    return corrida.filas;
}
