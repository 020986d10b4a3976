#include "EliminacionComandas.h"

#include "DAO_Acompanamientos.h"
#include "DAO_Correcciones.h"
#include "base/DAO_Comunicaciones.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/Reloj.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "session/clsUsuario.h"

using plataforma::Recordset;

namespace {

constexpr int kTablaComandas = 6;
constexpr int kTablaAcompanamientos = 10;

LineaEnviada LeerLinea(Recordset& rs) {
    LineaEnviada l;
    l.id = rs.Entero(QStringLiteral("IDCOMANDA"));
    l.idMesa = rs.Texto(QStringLiteral("IDMESA"));
    l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
    l.cantidad = rs.Real(QStringLiteral("CANTIDAD"));
    l.valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    l.fecha = rs.Fecha(QStringLiteral("FECHA"));
    l.hora = rs.Texto(QStringLiteral("HORA"));
    l.mesero = rs.Texto(QStringLiteral("MESERO"));
    l.estado = rs.Texto(QStringLiteral("ESTADO"));
    l.desp = rs.Texto(QStringLiteral("DESP"));
    l.despCoc = rs.Texto(QStringLiteral("DESPCOC"));
    l.tdc = rs.Real(QStringLiteral("TDC"));
    l.tdm = rs.Real(QStringLiteral("TDM"));
    l.idFactura = rs.Entero(QStringLiteral("IDFACTURA"));
    l.negocio = rs.Texto(QStringLiteral("NEGOCIO"));
    return l;
}

// The condition a line must still meet at the moment it is deleted, with its second value
// (Marca): a tablet's request is the line's mark, the views delete a pending line.
QString Condicion(EliminacionComandas::Via via) {
    // A tablet marks rows it does not own as readily as its own: only a sale line still to pay
    // goes. A paid line would leave its invoice short of its payments, and a payment row or the
    // control row is no order line at all.
    if (via == EliminacionComandas::Via::Tableta)
        return QStringLiteral("IDCOMANDA = ? AND IMPRM = ? AND ESTADO = %1 AND CONCEPTO = %2")
            .arg(conceptos::LiteralSql(estados::kPendiente), conceptos::LiteralSql(conceptos::kVentas));
    QString s = QStringLiteral("IDCOMANDA = ? AND ESTADO = ?");
    if (via == EliminacionComandas::Via::Registro)
        s += QStringLiteral(" AND COALESCE(DESP, '') <> 'S' AND COALESCE(DESPCOC, '') <> 'S'");
    return s;
}

QString Marca(EliminacionComandas::Via via) {
    return via == EliminacionComandas::Via::Tableta ? QStringLiteral("E") : estados::kPendiente;
}

} // namespace

bool LineaEnviada::Despachada() const { return desp == QLatin1String("S") || despCoc == QLatin1String("S"); }

EliminacionComandas::EliminacionComandas() = default;
EliminacionComandas::EliminacionComandas(clsConnAdmin& conexion) : c_(&conexion) {}

clsConnAdmin& EliminacionComandas::c() const { return c_ ? *c_ : ConexionBD(); }

std::vector<std::pair<qint64, bool>> EliminacionComandas::Filas() {
    std::vector<std::pair<qint64, bool>> r;
    for (auto rs = c().Query(QStringLiteral("SELECT IDCOMANDA, ESTADO FROM Comandas ORDER BY IDCOMANDA")); !rs.Eof(); rs.MoveNext())
        r.emplace_back(rs.Entero(QStringLiteral("IDCOMANDA")), rs.Texto(QStringLiteral("ESTADO")) == estados::kPendiente);
    return r;
}

std::optional<LineaEnviada> EliminacionComandas::Linea(qint64 id) {
    auto rs = c().Query(QStringLiteral("SELECT * FROM Comandas WHERE IDCOMANDA = ?"), id);
    if (rs.Eof()) return std::nullopt;
    return LeerLinea(rs);
}

std::optional<LineaEnviada> EliminacionComandas::Eliminar(qint64 id, Via via,
                                                          const std::function<void(const LineaEnviada&)>& antesDeConfirmar) {
    UnidadDelDia unidad(c());
    auto rs = c().Query(QStringLiteral("SELECT * FROM Comandas WHERE ") + Condicion(via), id, Marca(via));
    if (rs.Eof()) return std::nullopt;
    const LineaEnviada l = LeerLinea(rs);
    const QString responsable = UsuarioSesion().Nombre();
    const QString hora = Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss"));
    DAO_Comunicaciones salida(c());
    const QVariantList aviso{QStringLiteral("Correccion Comanda"), l.idMesa, l.NombreProducto, l.cantidad, l.valor.aVariant(),
                             l.hora, l.mesero, l.idFactura, responsable};
    const bool email = SegundaConfiguracion().EmailCorreccionComandas;

    if (via == Via::Registro) {
        // The record view's own row: the line's key and date, no kind or concept.
        c().Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDCOMANDA, IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, "
                                    "MESERO, RESPONSABLE, HORACORREC, IDFACTURA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
                     l.id, l.idMesa, l.NombreProducto, l.cantidad, l.valor, l.fecha, l.hora, l.mesero, responsable, hora);
    } else {
        DAO_Correcciones(c()).EliminacionComanda(l.id, l.idMesa, l.NombreProducto, l.cantidad, l.valor, l.hora, l.mesero,
                                                 l.idFactura);
    }
    for (auto a = DAO_Acompanamientos(c()).getAcompanamientosRs(l.id); !a.Eof(); a.MoveNext())
        salida.setRegistro(a, kTablaAcompanamientos, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    if (email && via == Via::Registro) salida.setEmail(kTablaComandas, aviso);
    salida.setRegistro(rs, kTablaComandas, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    if (email && via != Via::Registro) salida.setEmail(kTablaComandas, aviso);

    // The server is told the accompaniments are gone: they go here too, not left behind.
    c().Ejecutar(QStringLiteral("DELETE FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?"), l.id);
    // The condition is tested again by the delete itself: a line paid since it was read stays,
    // and everything written above rolls back with it.
    if (c().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE ") + Condicion(via), id, Marca(via)) != 1) return std::nullopt;
    // A closed day refuses before the voucher is printed: paper cannot be rolled back.
    if (antesDeConfirmar) unidad.ExigirDia();
    if (antesDeConfirmar) antesDeConfirmar(l);
    unidad.confirmar();
    return l;
}

std::optional<QString> EliminacionComandas::RechazarMarcaTableta(qint64 id) {
    UnidadDelDia unidad(c());
    auto rs = c().Query(QStringLiteral("SELECT IDMESA, NOMBREPRODUCTO, ESTADO, CONCEPTO FROM Comandas WHERE IDCOMANDA = ? AND IMPRM = ?"),
                        id, Marca(Via::Tableta));
    if (rs.Eof()) return std::nullopt;
    const QString estado = rs.Texto(QStringLiteral("ESTADO")), concepto = rs.Texto(QStringLiteral("CONCEPTO"));
    if (estado == estados::kPendiente && concepto == conceptos::kVentas) return std::nullopt;  // deletable: not refused
    const QString mesa = rs.Texto(QStringLiteral("IDMESA")).left(40);
    const QString producto = rs.Texto(QStringLiteral("NOMBREPRODUCTO")).left(60);
    const QString motivo = concepto != conceptos::kVentas ? QStringLiteral("no es una línea de pedido")
                                                          : QStringLiteral("la línea ya está pagada");
    // The mark goes, the row stays as it was: the refusal is logged once, not on every tick.
    c().Ejecutar(QStringLiteral("UPDATE Comandas SET IMPRM = ? WHERE IDCOMANDA = ? AND IMPRM = ?"), QStringLiteral(" "), id,
                 Marca(Via::Tableta));
    const QString texto = QStringLiteral("Eliminación de tableta rechazada (cuenta %1, línea %2): %3").arg(mesa).arg(id).arg(motivo);
    DAO_Correcciones(c()).registrar(c(), producto.isEmpty() ? QStringLiteral("(sin producto)") : producto, texto,
                                    QStringLiteral("Comandas"), 0, QString(), mesa);
    unidad.confirmar();
    return texto;
}
