// A database with a working date (Wednesday 6 March 2024), the station codes the outbox
// writes and a logged-in user, plus a few lines to make stock items, recipe rows, sale
// products, order lines and their accompaniments.
#pragma once
#include "fixtures/Fixtures.h"
#include "fixtures/SalidaPrueba.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "catalog/RegistroCorrecciones.h"
#include "catalog/ServiciosInventario.h"
#include "base/RegistrosFactura.h"
#include "session/clsUsuario.h"

#include <QStringList>
#include <ostream>

// Gives audit tests a known session and short writers that insert rows with plain SQL, so a test
// reaches the code under test with data it fully controls. SetUp runs the base first, then sets
// the global state and the session user; TearDown clears the session and the installed hooks
// before the base closes down. The readers turn database rows and invoice lines into text joined
// by "|", so a whole result is compared as one list, order included.
class PruebaAuditoria : public PruebaConBase {
protected:
    // The user name holds accents, a space and an apostrophe, so a text built from it also tests
    // quoting.
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        e.CodigoCliente = "ABC123";
        e.CodigoSucursal = "S01";
        e.FechaSistema = QDate(2024, 3, 6);
        clsUsuario u;
        u.Nombre("Ana María O'Neil");
        EstablecerUsuarioSesion(u);
        // The name is looked up at each call, not captured here: a test that changes the session
        // user gets the new name.
        Catalogo::InstalarNombreUsuario([] { return UsuarioSesion().Nombre(); });
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        Catalogo::InstalarNombreUsuario(nullptr);
        InstalarRegistroCorrecciones(nullptr);
        InstalarListasCatalogo(nullptr);
        PruebaConBase::TearDown();
    }

    void Item(const QString& codigo, const QString& nombre, double costo = 0, double costoEstimado = 0,
              int inventario = 1, const QString& categoria = "Materia Prima") {
        // Bind order differs from parameter order: inventario goes before the two costs, and
        // codigo is bound again at the end as PADRE, so the item is its own parent.
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, COSTOESTIMADO, "
                      "CATEGORIA, PADRE) VALUES (?, ?, 'PEPS', ?, 'Unidad', 1, ?, ?, ?, ?)",
                      codigo, nombre, inventario, costo, costoEstimado, categoria, codigo);
    }
    void Receta(const QString& producto, const QString& insumo, double cantidad, const QString& tipo = "VARIABLE 1",
                const QString& nombreInsumo = {}, const QString& actualiza = "X") {
        // Names are derived from the codes: Receta("101", "900", 2) stores product P101 and
        // ingredient I900 unless nombreInsumo is given.
        db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO, ACTUALIZA) "
                      "VALUES (?, ?, ?, ?, 'Unidad', ?, ?, ?)",
                      producto, "P" + producto, insumo, nombreInsumo.isEmpty() ? "I" + insumo : nombreInsumo, cantidad,
                      tipo, actualiza);
    }

    // An order line of the day; its id comes back.
    qint64 Linea(const QString& mesa, const QString& codigo, const QString& nombre, double cantidad,
                 const QString& negocio = "COCINA", const QString& imprm = "X", const QString& concepto = "Ventas") {
        // The quantity is stored with the sign it is given, so a caller who wants a sale line as
        // orders store it passes a negative one. VALOR stays 1000 whatever the quantity.
        return db()
            .Query("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, MESERO, ESTADO, CONCEPTO, "
                   "NEGOCIO, IMPRM) VALUES (?, ?, ?, ?, 1000, 'Pedro', 'Pendiente', ?, ?, ?) RETURNING IDCOMANDA",
                   mesa, codigo, nombre, cantidad, concepto, negocio, imprm)
            .Entero("IDCOMANDA");
    }
    void Acompanamiento(qint64 idcomanda, qint64 codigo, const QString& nombre, double cantidad,
                        const QString& producto = "HAMBURGUESA") {
        // nombre is bound before codigo, the reverse of the parameters.
        db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, "
                      "CANTIDAD, COSTO) VALUES (?, ?, 500, ?, ?, ?, 0)",
                      idcomanda, producto, nombre, codigo, cantidad);
    }
    void Producto(const QString& codigo, const QString& nombre, const QString& negocio) {
        db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Negocio) VALUES (?, ?, 0, ?)", codigo,
                      nombre, negocio);
    }
    static QString Texto(const RegLineaFactura& l) {
        return QStringList{QString::number(l.IdComanda), QString::number(l.Codigo), l.NombreProducto,
                           QString::number(l.Cantidad), l.Mesero, l.Producto, l.Detalle}
            .join('|');
    }
    // Keeps the order of the vector, so comparing the result also checks the sequence.
    static QStringList Textos(const std::vector<RegLineaFactura>& v) {
        QStringList l;
        for (const auto& e : v) l << Texto(e);
        return l;
    }
    QStringList Movimientos() {
        // ID sets the order but is left out of the text, so expectations don't depend on generated
        // numbers.
        return Filas("SELECT * FROM MovInvHoy ORDER BY ID",
                     {"CODIGO", "NOMBRE", "CONCEPTO", "ITEM", "CANTIDAD", "DETALLE", "USUARIO", "FECHA"});
    }
    // Outbox rows as "TABLA|FUNCION|DESTINO|CAMPO1|..|CAMPOn", in the order they were queued.
    QStringList Salida(int campos = 1) { return SalidaComunicaciones(db(), campos); }
    // Rows of a query, the given columns joined by "|".
    template <typename... A>
    QStringList Filas(const QString& sql, const QStringList& columnas, const A&... p) {
        // Columns are read by name, so SELECT * works; no rows give an empty list.
        QStringList l;
        for (auto rs = db().Query(sql, p...); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << rs.Texto(c);
            l << f.join('|');
        }
        return l;
    }
};
