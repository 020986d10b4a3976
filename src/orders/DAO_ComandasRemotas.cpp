// Orders and pre-bill requests that tablets leave in the outbox (tables 23 and 27), written
// there by software outside the system: every value is checked and bound, and each row is
// taken in exactly once.
#include "DAO_Comandas.h"
#include "base/TipoCuenta.h"
#include "ComunComandas.h"
#include "DAO_Correcciones.h"
#include "ReglasTableta.h"
#include "ServiciosImpresion.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConfiguracionSegunda.h"
#include "base/Module1.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "catalog/DAO_Productos.h"
#include "platform/ErrorBD.h"
#include "session/Dao_Pw.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace {

const QString kImpresionCuenta = QStringLiteral("Impresion Cuenta");
// Limits of what a tablet may ask for one line: anything beyond is a malformed row.
constexpr double kCantidadMaxima = 1000;
constexpr int kPersonasMaximas = 999;

// A row that cannot become an order line; its text goes to the audit log.
struct FilaInvalida : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString Campo(const plataforma::Recordset& rs, int k) {
    return rs.Texto(QStringLiteral("CAMPO%1").arg(k)).trimmed();
}

using ReglasTableta::CuentaValida;

qint64 EnteroPositivo(const QString& texto, const char* que) {
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (!ok || n <= 0) throw FilaInvalida(QStringLiteral("%1 no válido: %2").arg(QString::fromUtf8(que), texto.left(40)).toStdString());
    return n;
}

} // namespace

void DAO_Comandas::getComandasRemotas() {
    auto rs = c_.Query(QStringLiteral("SELECT * FROM COMUNICACIONES WHERE COALESCE(FUNCION, '') <> ? AND ") +
                           DAO_Comunicaciones::CondicionEntrantes() + QStringLiteral(" ORDER BY TABLA, ID"),
                       QStringLiteral("X"));
    QStringList cuentas;  // accounts of table-23 orders whose tickets print at the end
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!TomarFilaRemota(rs, cuentas)) continue;
    }
    ImpresionComandas* impresion = ImpresionDeComandas();
    if (SegundaConfiguracion().ModoImpresionComanda != QLatin1String("Impresora") || !impresion) return;
    for (const QString& cuenta : cuentas) {
        QString mesero = Mesero(cuenta);
        impresion->ComandaFactura(cuenta, mesero, 0, false);
    }
}

// One inbound row: registered and deleted together; a row that fails is deleted and logged so
// that it neither comes back on the next tick nor holds up the rows after it.
bool DAO_Comandas::TomarFilaRemota(plataforma::Recordset& rs, QStringList& cuentas) {
    const qint64 id = rs.Entero(QStringLiteral("ID"));
    const int tabla = static_cast<int>(rs.Entero(QStringLiteral("TABLA")));
    const bool activa = rs.Texto(QStringLiteral("FUNCION")) == QLatin1String("A");
    const QString mesa = Campo(rs, 1);
    const QString codigo = Campo(rs, 2);
    const auto borrar = [&] { return c_.Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES WHERE ID = ?"), id) == 1; };

    if (!activa) {
        borrar();
        return false;
    }
    if (codigo == kImpresionCuenta) {
        // Deleted before printing: a request is printed at most once.
        if (!borrar()) return false;
        if (auto* impresion = ImpresionDeComandas(); impresion && CuentaValida(mesa))
            impresion->PreFactura(mesa, 0, 0, false, true, QString(), false, 0);
        return true;
    }
    QString motivo;
    try {
        if (!CuentaValida(mesa)) throw FilaInvalida(QStringLiteral("Cuenta no válida: %1").arg(mesa.left(40)).toStdString());
        if (tabla != DAO_Comunicaciones::kTablaCuentaTableta && !cuentas.contains(mesa)) cuentas << mesa;
        UnidadDelDia unidad(c_);
        // Another relay may have taken the row meanwhile: only the one that deletes it goes on.
        if (!borrar()) return false;
        const RegProducto prod = DAO_Productos(c_).getProducto(EnteroPositivo(codigo, "Producto"));
        if (prod.CodigoAB == 0) throw FilaInvalida(QStringLiteral("Producto no registrado: %1").arg(codigo.left(40)).toStdString());
        // A negative quantity is no sale: taking its size would sell what nobody ordered.
        double cantidad = 0;
        if (!ReglasTableta::ProblemaCantidad(Campo(rs, 3), &cantidad).isEmpty() || cantidad > kCantidadMaxima)
            throw FilaInvalida(QStringLiteral("Cantidad no válida: %1").arg(Campo(rs, 3).left(40)).toStdString());
        int personas = 0;
        const QString textoPersonas = Campo(rs, 7);
        if (EsNumerico(textoPersonas)) {
            const double p = ValorNumerico(textoPersonas);
            if (p < 0 || p > kPersonasMaximas || p != std::floor(p))
                throw FilaInvalida(QStringLiteral("Personas no válidas: %1").arg(textoPersonas.left(40)).toStdString());
            personas = static_cast<int>(p);
        }
        const QString nota = rs.Texto(QStringLiteral("CAMPO6"));
        // A NUL ends the text for a printer and for C strings: the note would not read back whole.
        if (nota.contains(QChar(u'\0'))) throw FilaInvalida("Nota no válida");
        int idMesero = 1;  // a waiter id that is no number reads as staff member 1
        if (tabla != DAO_Comunicaciones::kTablaCuentaTableta) {
            const QString textoMesero = Campo(rs, 4);
            if (EsNumerico(textoMesero)) {
                const double m = ValorNumerico(textoMesero);
                if (!(m >= 0) || m > std::numeric_limits<int>::max() || m != std::floor(m))
                    throw FilaInvalida(QStringLiteral("Mesero no válido: %1").arg(textoMesero.left(40)).toStdString());
                idMesero = static_cast<int>(m);
            }
        }
        clsComandas l;
        l.idMesa = mesa;
        l.NombreProducto = prod.NombreProducto;
        l.cantidad = -cantidad;
        l.valor = prod.PrecioUnidad.Por(cantidad);
        // The tax by its name, as the order screens store it: the slot number would be a kind of
        // its own in the day's tax summary and on the invoices.
        l.ImpX = prod.NombreImpuesto.trimmed().isEmpty() ? QStringLiteral("0") : prod.NombreImpuesto;
        l.ImpVr = (prod.ImpVr < Moneda() ? -prod.ImpVr : prod.ImpVr).Por(cantidad);
        l.BImp = l.valor - l.ImpVr;
        l.Hora = Comandas::HoraTexto();
        l.Estado = estados::kPendiente;
        l.Detalle = nota.left(250).trimmed();
        l.CodigoAB = QString::number(prod.CodigoAB);
        if (tabla == DAO_Comunicaciones::kTablaCuentaTableta) {
            l.Mesero = l.nick = mesa;
        } else {
            const RegUsuario u = Dao_Pw().getPw(idMesero);
            // A line with no waiter is nobody's to serve or to answer for.
            if (u.Nombre.trimmed().isEmpty())
                throw FilaInvalida(QStringLiteral("Mesero no registrado: %1").arg(Campo(rs, 4).left(40)).toStdString());
            l.Mesero = u.Nombre;
            l.nick = u.Nick;
        }
        l.Concepto = conceptos::kVentas;
        l.IdProducto = Module1::MinutosDiaServicio();
        l.Negocio = prod.Negocio;
        l.ok = QStringLiteral("0");
        l.desp = QStringLiteral("X");
        l.despCoc = QStringLiteral("Y");
        std::vector<clsAcompanamientos> acompanamientos;
        for (int k = 8; k <= DAO_Comunicaciones::kCampos; ++k) {
            const QString a = Campo(rs, k);
            if (a.isEmpty()) break;
            clsAcompanamientos ac;
            ac.cantidad = 1;
            ac.CodigoProducto = prod.CodigoAB;
            ac.CodigoAcompanamiento = EnteroPositivo(a, "Acompañamiento");
            // Registering skips a side dish it does not know: the row is refused instead of
            // taken without it.
            if (const QString p = ReglasTableta::ProblemaAcompanamiento(c_, QString::number(prod.CodigoAB), a); !p.isEmpty())
                throw FilaInvalida(p.toStdString());
            acompanamientos.push_back(ac);
        }
        setCuentaMesa({l}, mesa, acompanamientos, 0, personas);
        unidad.confirmar();
        return true;
    } catch (const FilaInvalida& e) {
        motivo = QString::fromStdString(e.what());
    } catch (const plataforma::ErrorBD& e) {
        // A refusal of the day is no fault of the row: it stays for the day that is open.
        if (plataforma::EsConexionPerdida(e) || plataforma::EsDiaCerrado(e)) throw;
        motivo = e.what();
    }
    // Rolled back above; the row goes now, in a unit of its own with its audit row.
    UnidadDelDia unidad(c_);
    borrar();
    DAO_Correcciones(c_).registrar(c_, codigo.left(100), QStringLiteral("Pedido remoto rechazado: ") + motivo.left(150),
                                   QStringLiteral("Comunicaciones"), 0, QString(), mesa.left(40));
    unidad.confirmar();
    return false;
}

std::vector<QString> DAO_Comandas::RevisarComandasTablet() {
    std::vector<QString> rechazos;
    std::vector<qint64> ids;
    for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IMPRM = ? ORDER BY IDCOMANDA"), QStringLiteral("C"));
         !rs.Eof(); rs.MoveNext())
        ids.push_back(rs.Entero(QStringLiteral("IDCOMANDA")));
    for (const qint64 id : ids) {
        QString mesero;
        if (ReglasTableta::ProblemaLinea(c_, id, &mesero).isEmpty()) {
            // A waiter typed in another case or with blanks is the registered one: his sales
            // are counted under one name.
            if (!c_.Query(QStringLiteral("SELECT 1 FROM Comandas WHERE IDCOMANDA = ? AND MESERO <> ?"), id, mesero).Eof()) {
                UnidadDelDia unidad(c_);
                c_.Ejecutar(QStringLiteral("UPDATE Comandas SET MESERO = ? WHERE IDCOMANDA = ? AND IMPRM = ?"), mesero, id,
                            QStringLiteral("C"));
                unidad.confirmar();
            }
            continue;
        }
        // Read again inside the unit: the row may have been printed or removed meanwhile.
        UnidadDelDia unidad(c_);
        const QString motivo = ReglasTableta::ProblemaLinea(c_, id);
        auto rs = c_.Query(QStringLiteral("SELECT IDMESA, NOMBREPRODUCTO FROM Comandas WHERE IDCOMANDA = ? AND IMPRM = ?"), id,
                           QStringLiteral("C"));
        if (motivo.isEmpty() || rs.Eof()) continue;
        const QString mesa = rs.Texto(QStringLiteral("IDMESA")).left(40);
        const QString producto = rs.Texto(QStringLiteral("NOMBREPRODUCTO")).left(60);
        // The line never stood: it leaves with its side dishes and nothing goes to the server,
        // which never heard of it from this station.
        c_.Ejecutar(QStringLiteral("DELETE FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?"), id);
        if (c_.Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDCOMANDA = ? AND IMPRM = ?"), id, QStringLiteral("C")) != 1) continue;
        const QString texto = QStringLiteral("Pedido de tableta rechazado (cuenta %1, línea %2): %3").arg(mesa).arg(id).arg(motivo);
        DAO_Correcciones(c_).registrar(c_, producto.isEmpty() ? QStringLiteral("(sin producto)") : producto, texto.left(250),
                                       QStringLiteral("Comandas"), 0, QString(), mesa);
        unidad.confirmar();
        rechazos.push_back(texto);
    }
    return rechazos;
}

namespace {

// The first figure of the row that cannot be read, "" when all can.
QString ProblemaCifras(const plataforma::Recordset& rs) {
    for (const auto& [campo, columna, cantidad] :
         {std::tuple{QStringLiteral("Cantidad"), QStringLiteral("CANTIDAD"), true}, std::tuple{QStringLiteral("Valor"), QStringLiteral("VALOR"), false},
          std::tuple{QStringLiteral("Base"), QStringLiteral("BIMP"), false}, std::tuple{QStringLiteral("Impuesto"), QStringLiteral("IMPVR"), false}})
        if (QString p = ReglasTableta::ProblemaCifraGuardada(campo, rs.Campo(columna), cantidad); !p.isEmpty()) return p;
    return {};
}

// The rows that may hold such a figure: the engines compare a text, an infinity or NaN as
// outside any range of numbers, so the day's many sound rows are not read one by one.
const QString kSqlCifrasFuera = QStringLiteral(
    "SELECT IDCOMANDA, IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, BIMP, IMPVR FROM Comandas WHERE COALESCE(NOMBREPRODUCTO, '') <> ? AND "
    "(NOT (COALESCE(CANTIDAD, 0) BETWEEN ? AND ?) OR NOT (COALESCE(VALOR, 0) BETWEEN ? AND ?) OR "
    "NOT (COALESCE(BIMP, 0) BETWEEN ? AND ?) OR NOT (COALESCE(IMPVR, 0) BETWEEN ? AND ?))");

QVariantList ValoresCifrasFuera() {
    const double q = SegundaConfiguracion().CantidadMaxima, v = SegundaConfiguracion().ValorMaximo.aDouble();
    return {conceptos::kRegistroControl, -q, q, -v, v, -v, v, -v, v};
}

} // namespace

QString DAO_Comandas::FilaIlegible::Descripcion() const {
    return QStringLiteral("cuenta %1, línea %2 (%3): %4").arg(mesa).arg(id).arg(producto, motivo);
}

std::vector<DAO_Comandas::FilaIlegible> DAO_Comandas::FilasIlegibles() {
    std::vector<FilaIlegible> r;
    for (auto rs = c_.QueryLista(kSqlCifrasFuera, ValoresCifrasFuera()); !rs.Eof(); rs.MoveNext()) {
        const QString motivo = ProblemaCifras(rs);
        if (motivo.isEmpty()) continue;
        r.push_back({rs.Entero(QStringLiteral("IDCOMANDA")), rs.Texto(QStringLiteral("IDMESA")).left(40),
                     rs.Texto(QStringLiteral("NOMBREPRODUCTO")).left(60), motivo});
    }
    return r;
}

bool DAO_Comandas::RetirarFilaIlegible(qint64 id) {
    UnidadDelDia unidad(c_);
    QVariantList p = ValoresCifrasFuera();
    p << id;
    auto rs = c_.QueryLista(kSqlCifrasFuera + QStringLiteral(" AND IDCOMANDA = ?"), p);
    if (rs.Eof()) return false;
    const FilaIlegible f{id, rs.Texto(QStringLiteral("IDMESA")).left(40), rs.Texto(QStringLiteral("NOMBREPRODUCTO")).left(60), ProblemaCifras(rs)};
    if (f.motivo.isEmpty()) return false;
    c_.Ejecutar(QStringLiteral("DELETE FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?"), id);
    if (c_.Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDCOMANDA = ?"), id) != 1) return false;
    DAO_Correcciones(c_).registrar(c_, f.producto.isEmpty() ? QStringLiteral("(sin producto)") : f.producto,
                                   (QStringLiteral("Fila ilegible retirada (") + f.Descripcion() + u')').left(250), QStringLiteral("Comandas"), 0,
                                   QString(), f.mesa);
    unidad.confirmar();
    return true;
}
