// A database with the catalogue's tables and a working date (Wednesday 6 March 2024), the
// station codes the outbox writes, and an audit log that keeps the writers' rows in CORRECCIONES,
// written on the writer's own connection so that they roll back with the writer's work.
#pragma once
#include "fixtures/Fixtures.h"
#include "fixtures/SalidaPrueba.h"

#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "catalog/EstadoCatalogo.h"
#include "catalog/RegistroCorrecciones.h"

#include <QStringList>

class AuditoriaPrueba : public RegistroCorrecciones {
public:
    // `Tabla` is stored in the ESTADO column, so the third field of Auditoria is the table or
    // origin that the writer named.
    void registrar(clsConnAdmin& c, const QString& NombreProducto, const QString& Concepto, const QString& Tabla,
                   double cantidad, const QString& IdFactura, const QString& idMesa) override {
        c.Ejecutar("INSERT INTO CORRECCIONES (NOMBREPRODUCTO, CONCEPTO, ESTADO, CANTIDAD, IDFACTURA, IDMESA) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   NombreProducto, Concepto, Tabla, cantidad, IdFactura, idMesa);
    }
};

class PruebaCatalogo : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        // Known codes let the tests spell out destinations; a client terminal's is this code
        // followed by CodigoServidor, which a test sets itself.
        e.CodigoCliente = "ABC123";
        e.CodigoSucursal = "S01";
        // Movements without a date take this one, and its weekday selects the day's price, so
        // changing it changes expected values in many tests.
        e.FechaSistema = QDate(2024, 3, 6);
        // The recorder is installed for the whole process, which is how the data classes reach it
        // without being handed it.
        InstalarRegistroCorrecciones(std::make_shared<AuditoriaPrueba>());
    }
    // Undoes what outlives a test object: the recorder, the loaded products and the current item
    // code. Left in place, they would carry over into the next test.
    void TearDown() override {
        InstalarRegistroCorrecciones(nullptr);
        OlvidarProductosCargados();
        CodigoInsumoActual().clear();
        PruebaConBase::TearDown();
    }

    // Outbox rows as "TABLA|FUNCION|DESTINO|CAMPO1|..|CAMPOn", in the order they were queued.
    QStringList Salida(int campos = 2) { return SalidaComunicaciones(db(), campos); }
    // The number of CAMPO fields of each outbox row up to the last one written.
    QList<int> CamposSalida() {
        QList<int> l;
        auto rs = db().Query("SELECT * FROM COMUNICACIONES ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext()) {
            // Holds the position of the last field that is not NULL, not how many are filled: with
            // CAMPO1 and CAMPO3 written and CAMPO2 NULL it ends at 3. Empty text counts as
            // written, and a row with no field gives 0.
            int ultimo = 0;
            for (int i = 1; i <= DAO_Comunicaciones::kCampos; ++i)
                if (!rs.EsNulo(QString("CAMPO%1").arg(i))) ultimo = i;
            l << ultimo;
        }
        return l;
    }
    // Audit rows as "NOMBREPRODUCTO|CONCEPTO|ESTADO|CANTIDAD|IDFACTURA|IDMESA".
    QStringList Auditoria() {
        QStringList l;
        auto rs = db().Query("SELECT * FROM CORRECCIONES ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("NOMBREPRODUCTO"), rs.Texto("CONCEPTO"), rs.Texto("ESTADO"), rs.Texto("CANTIDAD"),
                             rs.Texto("IDFACTURA"), rs.Texto("IDMESA")}
                     .join('|');
        return l;
    }
    // One column of a query, as text.
    template <typename... A>
    QStringList Columna(const QString& sql, const QString& columna, const A&... p) {
        QStringList l;
        // The values of `p` bind to the question marks in order, and the rows come in the query's
        // own order, so a test that compares lists needs an ORDER BY.
        auto rs = db().Query(sql, p...);
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(columna);
        return l;
    }

    void Item(const QString& codigo, const QString& nombre, const QString& categoria = "Materia Prima", int inventario = 1,
              double cantidad = 1, double costo = 0, const QString& padre = {}, const QString& medida = "Unidad") {
        // An item without a `padre` becomes its own parent. UINVF and UINVC start as a count of 0
        // on an early date, so movements of the test's days fall after it.
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, "
                      "UINVF, UINVC, EMPAQUE, STANDAR) VALUES (?, ?, 'PEPS', ?, ?, ?, ?, ?, ?, '2001-01-01', 0, 'Ninguno', "
                      "'Standar de Calidad')",
                      codigo, nombre, inventario, medida, cantidad, costo, categoria, padre.isEmpty() ? codigo : padre);
    }
    void Producto(const QString& codigo, const QString& nombre, double precio, const QVariant& categoria = "BEBIDAS",
                  const QString& negocio = "BAR", const QVariant& impx = 1, double impvr = 0) {
        // `categoria` and `impx` are QVariant so that a test can store NULL in them. The weekday
        // prices are not written here; a test that needs them updates the row.
        db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr, "
                      "CodigoBarras, Actualiza) VALUES (?, ?, ?, ?, ?, ?, ?, '', 'X')",
                      codigo, nombre, precio, categoria, negocio, impx, impvr);
    }
    void Linea(const QString& producto, const QString& insumo, double cantidad, const QString& tipo = "FIJO",
               const QString& nombreProducto = {}, const QString& nombreInsumo = {}) {
        // Names left out are built from the codes: product 30100001 becomes "P30100001" and item
        // 10100003 "I10100003". Tests can thus tell a name copied from the line from one read from
        // the item.
        db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO, ACTUALIZA) "
                      "VALUES (?, ?, ?, ?, 'Unidad', ?, ?, 'X')",
                      producto, nombreProducto.isEmpty() ? "P" + producto : nombreProducto, insumo,
                      nombreInsumo.isEmpty() ? "I" + insumo : nombreInsumo, cantidad, tipo);
    }
    void Impuesto(int tipo, const QString& nombre, const QString& tasa) {
        // The kind goes into NOMBRE, so kind 2 gives "Impuesto2", the row for products whose ImpX
        // is 2. A product whose kind has no such row has no tax row at all.
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)", QString("Impuesto%1").arg(tipo), nombre, tasa);
    }
};
