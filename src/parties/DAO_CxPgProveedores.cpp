// Paying a supplier invoice bought on credit from the supplier payables dialog.
#include "DAO_CxPg.h"

#include "EscrituraFilas.h"

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/UnidadDelDia.h"
#include <vector>

using namespace EscrituraFilas;

// Pays one supplier invoice by closing each of its pending entries and writing a journal row for
// every entry closed. The entries are first read into memory, then each is updated, queued for the
// outbox and booked, all inside one unit that is confirmed at the end. The result counts only what
// this call closed, so it stays at zero entries when nothing was pending.
RegPagoProveedor DAO_CxPg::PagarFacturaProveedor(int idtercero, const QString& IdFactura, const QString& especie) {
    auto& c = ConexionBD();
    const QString pago = conceptos::kPagoProveedores;
    RegPagoProveedor r;
    UnidadDelDia unidad(c);
    auto rs = c.Query(QStringLiteral("SELECT IDCOMANDA, NOMBRE, VALOR FROM CXPG WHERE ESTADO = ? AND IDEMPLEADO = ? "
                                     "AND IDFACTURA = ? ORDER BY IDCOMANDA"),
                      estados::kPendiente, idtercero, IdFactura);
    // Keeps what the journal row needs from the first read; the update changes neither NOMBRE nor
    // VALOR.
    struct Entrada {
        long long id;
        QString nombre;
        QVariant valor;
    };
    std::vector<Entrada> entradas;
    for (; !rs.Eof(); rs.MoveNext())
        entradas.push_back({rs.Entero(QStringLiteral("IDCOMANDA")), rs.Texto(QStringLiteral("NOMBRE")), rs.Campo(QStringLiteral("VALOR"))});
    // An entry whose update does not touch exactly one row is skipped whole: no outbox copy, no
    // journal row, no part in the total.
    for (const auto& e : entradas) {
        // Settled only while still pending: another station may have paid it since the read.
        if (c.Ejecutar(QStringLiteral("UPDATE CXPG SET ESTADO = ?, ESPECIE = ?, SUPERVISOR = ?, FECHAPAGO = ? "
                                      "WHERE IDCOMANDA = ? AND ESTADO = ?"),
                       estados::kCancelado, especie, UsuarioActual(), FechaDeTrabajo().FechaSistema, e.id,
                       estados::kPendiente) != 1)
            continue;
        EncolarFilas(c, QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), QStringLiteral("IDCOMANDA = ?"), {e.id}, kTablaCxPg,
                     QStringLiteral("A"));
        // One row per entry, with the entry's own signed amount: payables of -300 and -200 give
        // two rows, Entradas 2 and Valor -500.
        InsertarEncolar(c, QStringLiteral("ComanCyG"), QStringLiteral("IDCOMANDA"),
                        {{QStringLiteral("IDMESA"), QStringLiteral("88")},
                         {QStringLiteral("NOMBREPRODUCTO"), pago},
                         {QStringLiteral("CANTIDAD"), 1},
                         {QStringLiteral("VALOR"), e.valor},
                         {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
                         {QStringLiteral("HORA"), HoraActual()},
                         {QStringLiteral("MESERO"), e.nombre},
                         {QStringLiteral("ESPECIE"), especie},
                         {QStringLiteral("ESTADO"), estados::kCancelado},
                         {QStringLiteral("IDFACTURA"), IdFactura},
                         {QStringLiteral("CONCEPTO"), pago}},
                        kTablaComanCyG);
        ++r.Entradas;
        r.Valor += Moneda::DesdeVariant(e.valor);
    }
    // Reached even when no entry was settled; the unit is then confirmed with nothing written by
    // the loop.
    unidad.confirmar();
    return r;
}
