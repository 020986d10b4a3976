// The corrections audit log CORRECCIONES: rows are only appended, by this class and by the
// writers of other subsystems, and read by the corrections list, the courtesies report and
// the bills of voided invoices and courtesies.
#pragma once
#include "base/Moneda.h"
#include "catalog/RegistroCorrecciones.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>

class clsConnAdmin;
struct RegFactura;

class DAO_Correcciones : public RegistroCorrecciones {
public:
    // The station's connection unless another is given (a writer's own unit, a second link).
    DAO_Correcciones();
    explicit DAO_Correcciones(clsConnAdmin& conexion);

    // True when the log holds the void rows of that invoice.
    bool FacturaAnulada(qint64 IdFactura);
    // Adds a unit conversion (the catalogue's own operation).
    bool registrar_conversion(const QString& unidad, double cantidad, const QString& medida);
    // The rows of a range of working dates, both ends included, in order of the source row.
    plataforma::Recordset ListaCorrecionesDia(const QDate& fechaInicial, const QDate& fechaFinal);
    // One row: now, the working date, value 0 and the logged-in user as RESPONSABLE; Tabla goes
    // to ESTADO. IdFactura is an invoice number as text ("" reads as 0). Outside a transaction a
    // failed write is reported and skipped; inside one it fails the caller's unit.
    void registrar(const QString& NombreProducto, const QString& Concepto, const QString& Tabla, double cantidad,
                   const QString& IdFactura, const QString& idMesa);
    // The same on the given connection: the catalogue's writers log through this.
    void registrar(clsConnAdmin& conexion, const QString& NombreProducto, const QString& Concepto, const QString& Tabla,
                   double cantidad, const QString& IdFactura, const QString& idMesa) override;
    // The same with the invoice number read by SQL (`numeroSql` and its bound values) in the
    // statement itself: for a number the caller's unit takes in that same round trip.
    static void registrarNumeroSql(clsConnAdmin& conexion, const QString& NombreProducto, const QString& Concepto,
                                   const QString& Tabla, double cantidad, const QString& numeroSql,
                                   const QVariantList& numeroValores, const QString& idMesa);
    // A sent order line was deleted: the line's fields, the working date, now and the user.
    void EliminacionComanda(qint64 idcomanda, const QString& idMesa, const QString& NombreProducto, double cantidad,
                            Moneda valor, const QString& Hora, const QString& Mesero, qint64 IdFactura);
    // Courtesies of a range of working dates by product and concept: PRODUCTO, CANTIDAD TOTAL
    // (absolute quantities), VALOR TOTAL (text with thousands points, empty for 0) and DETALLE.
    plataforma::Recordset getCortesias(const QDate& fechaInicial, const QDate& fechaFinal);
    // The next courtesy number of the working date (1 for the first). Inside the transaction
    // that writes the courtesy rows the number is taken once: a second station waits for it.
    int getSiguienteIdCortesia();
    // The bill of an invoice rebuilt from its log rows, lines from 1: a voided one (anulada), else
    // a courtesy. With a date only that working date's rows: courtesy numbers restart each day.
    void getCorreccionesFactura(qint64 IdFactura, bool anulada, RegFactura& factura, const QDate& fecha = {});

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
