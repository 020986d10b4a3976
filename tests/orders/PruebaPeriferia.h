// Helpers of the tablet intake, moves, courtesies and day-figure tests: a printing stand-in
// that records what it was asked to print, and direct writers of order lines and rows.
#pragma once
#include "PruebaComandas.h"

#include "base/EstadoCompartido.h"
#include "orders/ServiciosImpresion.h"

#include <QStringList>
#include <memory>

// Records each call as one text; answers as a printer that worked.
class ImpresionFalsa : public ImpresionComandas {
public:
    QStringList llamadas;
    std::optional<int> ComandaFactura(const QString& mesa, QString& mesero, long idFactura, bool remoto) override {
        llamadas << QStringLiteral("Comanda|%1|%2|%3|%4").arg(mesa, mesero).arg(idFactura).arg(remoto);
        return 1;
    }
    bool PreFactura(const QString& idMesa, double descuento, long idtercero, bool domicilio, bool conPropina,
                    const QString& medioPago, bool esCortesia, int cntGroupones) override {
        llamadas << QStringLiteral("PreFactura|%1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(idMesa)
                        .arg(descuento)
                        .arg(idtercero)
                        .arg(domicilio)
                        .arg(conPropina)
                        .arg(medioPago)
                        .arg(esCortesia)
                        .arg(cntGroupones);
        return true;
    }
    bool ValeCortesia(const QString& idMesa, const QString& titulo) override {
        llamadas << QStringLiteral("Vale|%1|%2").arg(idMesa, titulo);
        return true;
    }
};

class PruebaPeriferia : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        impresion_ = std::make_shared<ImpresionFalsa>();
        InstalarImpresionComandas(impresion_);
        Estado().CodigoCliente = QStringLiteral("ABC123");
        Estado().CodigoSucursal = QStringLiteral("S01");
    }
    void TearDown() override {
        InstalarImpresionComandas(nullptr);
        PruebaDiaNegocio::TearDown();
    }
    ImpresionFalsa& impresion() { return *impresion_; }

    // An open sale line written directly, its id back.
    qint64 Linea(const QString& mesa, const QString& codigo, const QString& nombre, double cantidad, Moneda valor,
                 Moneda base = {}, Moneda impuesto = {}, const QString& estado = QStringLiteral("Pendiente"), int factura = 0) {
        return db()
            .Query("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, BIMP, IMPVR, IMPX, FECHA, HORA, MESERO, "
                   "NICK, ESTADO, CONCEPTO, OK, DESP, DESPCOC, TDC, TDM, NEGOCIO, TIN, IMPRM, IDFACTURA, IDPRODUCTO) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, '19', ?, '12:40:00', 'Pedro', 'pedro', ?, 'Ventas', 1, 'S', 'S', 0, 0, 'Cocina', "
                   "'O', ' ', ?, 760) RETURNING IDCOMANDA",
                   mesa, codigo, nombre, -cantidad, valor, base, impuesto, Estado().FechaSistema, estado, factura)
            .Entero("IDCOMANDA");
    }
    // Rows of a query, the given columns joined by "|".
    template <typename... A>
    QStringList Filas(const QString& sql, const QStringList& columnas, const A&... p) {
        QStringList l;
        for (auto rs = db().Query(sql, p...); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << rs.Texto(c);
            l << f.join('|');
        }
        return l;
    }
    // Outbox rows as "TABLA|FUNCION", in queue order.
    QStringList Salida() { return Filas("SELECT TABLA, FUNCION FROM COMUNICACIONES ORDER BY ID", {"TABLA", "FUNCION"}); }

private:
    std::shared_ptr<ImpresionFalsa> impresion_;
};
