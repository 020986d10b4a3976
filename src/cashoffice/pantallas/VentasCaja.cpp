// The open day's takings by payment means, card invoices and products.
#include "VentasCaja.h"

#include "base/DAO_XX0100.h"
#include "base/ConexionEstacion.h"
#include "base/Moneda.h"
#include "base/RegistrosConfiguracion.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "orders/DAO_Comandas.h"

#include <map>
#include <QString>
#include <vector>

VentasCaja::VentasCaja() : c_(ConexionBD()) {}
VentasCaja::VentasCaja(clsConnAdmin& c) : c_(c) {}

std::vector<GrupoMedio> VentasCaja::PagosPorMedio() {
    std::vector<GrupoMedio> grupos;
    for (const RegMedioPago& m : DAO_XX0100().getMediosPago(false)) {
        bool ok = false;
        const long long codigo = m.Vr.trimmed().toLongLong(&ok);
        // Comandas is matched on the means' number, so a means whose Vr is not a whole number has
        // nothing to look up and is skipped.
        if (!ok) continue;
        auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, VALOR, HORA, MESERO FROM Comandas WHERE OK = ? AND CONCEPTO = ? "
                                          "ORDER BY IDFACTURA, IDCOMANDA"),
                           codigo, conceptos::kCajaRecibido);
        GrupoMedio g;
        g.medio = m.Descripcion;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Receipts are stored with a negative VALOR; the sign is turned here, so a row of -50
            // shows as 50 and adds 50 to the total.
            PagoMedio p{rs.Texto(QStringLiteral("IDFACTURA")), rs.Texto(QStringLiteral("HORA")), rs.Texto(QStringLiteral("MESERO")),
                        -Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))};
            g.total += p.valor;
            g.pagos.push_back(std::move(p));
        }
        if (!g.pagos.empty()) grupos.push_back(std::move(g));
    }
    return grupos;
}

std::vector<FacturaTarjeta> VentasCaja::FacturasTarjeta() {
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, VALOR, HORA, MESERO FROM Comandas WHERE ESPECIE = ? AND NOMBREPRODUCTO IN (?, ?) "
                                      "ORDER BY IDCOMANDA"),
                       medios::kTarjeta, conceptos::kRecibidoVentas, conceptos::kRecibidoPropinas);
    std::vector<FacturaTarjeta> lista;
    // Invoice to its index in lista: an index stays good when push_back moves the elements, where
    // a pointer would not.
    std::map<QString, size_t> posicion;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString factura = rs.Texto(QStringLiteral("IDFACTURA"));
        // lista.size() is taken before the push, so it is the place a new invoice is about to
        // fill; a known invoice keeps its first index.
        auto [it, nueva] = posicion.try_emplace(factura, lista.size());
        if (nueva) lista.push_back({factura, {}, {}, {}});
        FacturaTarjeta& f = lista[it->second];
        f.valor += -Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // Overwritten by each row: the order by IDCOMANDA leaves the last one's time and cashier.
        f.hora = rs.Texto(QStringLiteral("HORA"));
        f.cajero = rs.Texto(QStringLiteral("MESERO"));
    }
    // Invoices whose card rows cancel out, such as -50 and 50, are dropped. This waits until all
    // rows are added, as a sum may pass through zero midway and erasing would shift the indexes in
    // posicion.
    std::erase_if(lista, [](const FacturaTarjeta& f) { return f.valor.EsCero(); });
    return lista;
}

std::vector<ProductoVendido> VentasCaja::Productos() {
    std::vector<ProductoVendido> v;
    // Lines keep the order and sign getVentasProductos gives them; nothing is grouped or negated
    // here.
    for (const auto& l : DAO_Comandas(c_).getVentasProductos()) v.push_back({l.Cantidad, l.NombreProducto, l.Valor});
    return v;
}
