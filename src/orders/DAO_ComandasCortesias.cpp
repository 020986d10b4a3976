// Courtesies and staff consumption: an account given away, or a paid invoice consumed by the
// staff, leaves the open orders for the results ledger, the audit log and the stock. Each
// conversion is one transaction and touches only the rows of that account or invoice.
#include "DAO_Comandas.h"
#include "ComunComandas.h"
#include "DAO_Acompanamientos.h"
#include "DAO_Correcciones.h"
#include "ServiciosImpresion.h"

#include "base/DAO_Comunicaciones.h"
#include "base/Moneda.h"
#include "base/Reloj.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/DAO_Rzs.h"
#include "parties/DAO_CxPg.h"
#include "session/clsUsuario.h"
#include <QDate>
#include <QString>

namespace {
using estados::kPendiente;

// The open account of a table: its pending lines, and the pre-bill marker rows that carry the
// account's invoice number (0 while it has none). Rows of earlier, paid accounts stay out.
plataforma::Recordset CuentaAbierta(clsConnAdmin& c, const QString& idMesa, int IdFactura, int numeroCuenta) {
    QString sql = QStringLiteral("SELECT * FROM Comandas WHERE NOMBREPRODUCTO <> ? AND IDMESA = ? AND (ESTADO = ? OR "
                                 "(CONCEPTO = ? AND COALESCE(IDFACTURA, 0) = ?))");
    QVariantList p{DAO_Comandas::RegistroControl(), idMesa, kPendiente, QStringLiteral("Impresion"), numeroCuenta};
    if (IdFactura >= 1) {
        sql += QStringLiteral(" AND IDFACTURA = ?");
        p << IdFactura;
    }
    return c.QueryLista(sql + QStringLiteral(" ORDER BY IDCOMANDA"), p);
}
} // namespace

bool DAO_Comandas::ConvertirCortesia(const QString& idMesa, const QString& Concepto, int IdFactura) {
    const auto revisar = [&] {
        const int numero = IdFacturaCuenta(idMesa, false);
        auto rs = CuentaAbierta(c_, idMesa, IdFactura, numero);
        bool hayLinea = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!rs.Texto(QStringLiteral("ESPECIE")).isEmpty()) return false;  // already paid
            if (rs.Texto(QStringLiteral("CONCEPTO")) == conceptos::kVentas) hayLinea = true;
        }
        return hayLinea;
    };
    if (!revisar()) return false;
    // The voucher prints before any row changes and outside the write transaction.
    if (auto* impresion = ImpresionDeComandas()) impresion->ValeCortesia(idMesa, Concepto);
    UnidadDelDia unidad(c_);
    if (!revisar()) return false;
    const int numero = IdFacturaCuenta(idMesa, false);
    const int cortesia = DAO_Correcciones(c_).getSiguienteIdCortesia();
    auto rs = CuentaAbierta(c_, idMesa, IdFactura, numero);
    ConvertirLineas(rs, Concepto, cortesia);
    // An open account has a discount row only once it carries an invoice number.
    if (numero > 0) {
        auto cyg = c_.Query(QStringLiteral("SELECT * FROM ComanCyG WHERE IDFACTURA = ? AND ESTADO = ? AND CONCEPTO = ?"),
                            QString::number(numero), estados::kCancelado, conceptos::kDescuentosVentas);
        for (; !cyg.Eof(); cyg.MoveNext()) {
            DAO_Comunicaciones(c_).insertarRegistro(cyg, 9, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
            c_.Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE IDCOMANDA = ?"), cyg.Entero(QStringLiteral("IDCOMANDA")));
        }
    }
    unidad.confirmar();
    return true;
}

bool DAO_Comandas::ConvertirGastoPersonal(int IdFactura, const QString& Concepto, bool recuperaNumeracion) {
    // Invoice 0 is every unpaid line of the day, never an invoice.
    if (IdFactura < 1) return false;
    UnidadDelDia unidad(c_);
    if (DAO_CxPg::VentaCobrada(c_, IdFactura)) return false;
    auto rs = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE NOMBREPRODUCTO <> ? AND IDFACTURA = ? ORDER BY IDCOMANDA"),
                       RegistroControl(), IdFactura);
    if (!rs.Eof()) {
        ConvertirLineas(rs, Concepto, IdFactura);
        // Only the invoice's own sales discount: purchase rows carry supplier numbers there too.
        auto cyg = c_.Query(QStringLiteral("SELECT * FROM ComanCyG WHERE IDFACTURA = ? AND ESTADO = ? AND CONCEPTO = ?"),
                            QString::number(IdFactura), estados::kCancelado, conceptos::kDescuentosVentas);
        for (; !cyg.Eof(); cyg.MoveNext()) {
            DAO_Comunicaciones(c_).insertarRegistro(cyg, 9, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
            c_.Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE IDCOMANDA = ?"), cyg.Entero(QStringLiteral("IDCOMANDA")));
        }
        // The staff consumed it: the customer no longer owes it and the prepaid card no longer pays it.
        DAO_CxPg::AnularCuentasVenta(c_, IdFactura);
    }
    // The number goes back only while it is still the last one issued.
    if (recuperaNumeracion)
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA - 1 WHERE NOMBREPRODUCTO = ? AND IDFACTURA = ? AND IDFACTURA > 1"),
                    RegistroControl(), IdFactura + 1);
    unidad.confirmar();
    return true;
}

void DAO_Comandas::RegistrarCortesia(int IdFactura) {
    if (IdFactura < 1) return;
    UnidadDelDia unidad(c_);
    auto rs = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ? ORDER BY IDCOMANDA"), IdFactura,
                       RegistroControl());
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.Entero(QStringLiteral("IDCOMANDA"));
        const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        const bool venta = rs.Texto(QStringLiteral("CONCEPTO")) == conceptos::kVentas;
        if (venta)
            c_.Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA) VALUES (?, ?, ?, 0, ?, ?)"),
                        conceptos::kInventarioCortesia, nombre, rs.Real(QStringLiteral("CANTIDAD")), Comandas::HoraTexto(),
                        Comandas::FechaTrabajoEstado());
        if (nombre == conceptos::kRecibidoVentas || (nombre == conceptos::kRecibidoPropinas && !valor.EsCero()))
            c_.Ejecutar(QStringLiteral("UPDATE Comandas SET NOMBREPRODUCTO = ?, VALOR = 0, CANTIDAD = 0 WHERE IDCOMANDA = ?"),
                        nombre + QStringLiteral("..") + Comandas::TextoNumero(valor), id);
        else if (venta)
            c_.Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = 0, CANTIDAD = 0, TDC = 0, ESPECIE = '' WHERE IDCOMANDA = ?"), id);
    }
    unidad.confirmar();
}

// Every selected row leaves Comandas; its sale lines first go to the ledger, the audit log and
// the stock. Runs inside the caller's transaction.
void DAO_Comandas::ConvertirLineas(plataforma::Recordset& rs, const QString& Concepto, int numeroCortesia) {
    const QDate fecha = Comandas::FechaTrabajoEstado();
    const QString responsable = UsuarioSesion().Nombre();
    DAO_Comunicaciones salida(c_);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.Entero(QStringLiteral("IDCOMANDA"));
        const QString codigo = rs.Texto(QStringLiteral("CODIGOAB"));
        if (!codigo.isEmpty()) {
            const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
            const double cantidad = rs.Real(QStringLiteral("CANTIDAD"));
            const QString hora = Comandas::HoraTexto();
            auto rv = c_.Query(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, FECHA, CODIGO) "
                                              "VALUES (?, ?, ?, 0, ?, ?, ?) RETURNING ID"),
                               Concepto, nombre, cantidad, hora, fecha, codigo);
            auto fila = c_.Query(QStringLiteral("SELECT * FROM Rvent WHERE ID = ?"), rv.Entero(QStringLiteral("ID")));
            salida.insertarRegistro(fila, 7, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
            c_.Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, ESPECIE, "
                                       "MESERO, RESPONSABLE, CONCEPTO, IDPRODUCTO, IDFACTURA, HORACORREC) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 12, ?, ?)"),
                        rs.Texto(QStringLiteral("IDMESA")), nombre, cantidad, Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))),
                        fecha, rs.Texto(QStringLiteral("HORA")), estados::kEnviadoCortesia, rs.Texto(QStringLiteral("ESPECIE")),
                        rs.Texto(QStringLiteral("MESERO")), responsable, Concepto, numeroCortesia, hora);
            DAO_Acompanamientos(c_).ConsolidaComanda(id, Concepto);
            // A code that is not a number names no stock item: the line is still logged above.
            if (EsNumerico(codigo)) {
                DAO_MovInv movimientos(c_);
                RegMovimientoInventario m;
                m.Codigo = static_cast<qint64>(ValorNumerico(codigo));
                m.Nombre = nombre;
                m.Concepto = QStringLiteral("Producto Vendido ") + Concepto;
                m.Cantidad = cantidad;
                m.Detalle = QStringLiteral("Producto Vendido ") + fecha.toString(QStringLiteral("dd/MM/yyyy"));
                movimientos.RegistrarMovimientoHoy(m, 5);
                const auto receta = DAO_Rzs(c_).RecetaFijaConCostos(codigo, true);
                if (!receta.empty() && !receta.front().Insumo.isEmpty()) {
                    for (const auto& comp : receta) {
                        RegMovimientoInventario i;
                        i.Codigo = comp.IdInsumo;
                        i.Nombre = comp.Insumo;
                        i.Concepto = QStringLiteral("Producto Preparado ") + Concepto;
                        i.Cantidad = cantidad * comp.Cantidad;
                        i.Detalle = QStringLiteral("Insumo de ") + nombre + QStringLiteral(" ") + fecha.toString(QStringLiteral("dd/MM/yyyy"));
                        movimientos.RegistrarMovimientoHoy(i, 5);
                    }
                }
            }
        }
        salida.insertarRegistro(rs, 6, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
        c_.Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDCOMANDA = ?"), id);
    }
}
