// A database with the ledger, the history and the account map, and short ways to put rows
// in and read the ledger back, for the automatic accounting's tests.
#pragma once
#include "autoaccounting/ContabilidadCaja.h"
#include "fixtures/Fixtures.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "base/SesionUsuarioBase.h"
#include "session/SesionPrueba.h"
#include "session/clsUsuario.h"

#include <QStringList>

// The base of the automatic accounting tests. Each test starts on 5 March 2024 with a session that
// holds the ledger rights; a test then fills tables through the row helpers, runs the code it
// checks and compares the ledger as text, with Lineas giving the actual lines and L the expected
// ones.
class PruebaAuto : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // The row helpers default to this same date, so a row added without a date falls on the
        // system's day. Change one and the others must follow.
        Hoy(QDate(2024, 3, 5));
        Derechos(true);
    }
    void TearDown() override {
        // The session is set through static calls and is not a member of the fixture, so it has to
        // be undone by hand, before the base closes down.
        SesionConDerechos({});
        InstalarSesionUsuario(nullptr);
        PruebaConBase::TearDown();
    }

public:
    // The session user "Contador Uno", with the ledger rights or none.
    static void Derechos(bool con) {
        // Both branches keep the same user name, so a test that drops the rights changes nothing
        // else about the user. LineaManual writes this name too.
        if (con) SesionConDerechos({"Registrar Contabilidad", "Modificar Contabilidad"}, 0, QStringLiteral("Contador Uno"));
        else SesionConDerechos({}, 0, QStringLiteral("Contador Uno"));
        InstalarSesionEnBase();
    }
    clsConnAdmin& Db() { return db(); }
    // The helpers are public so that tables of cases can call them.
    void Hoy(QDate f) {
        // The state holds the day twice, as a date and as text. Both are set here so that they
        // cannot disagree.
        Estado().FechaSistema = f;
        Estado().FechaSistemaTexto = ModuleUtilidades::FechaTexto(f);
    }
    // The time is a QVariant so that a case can also pass a null one.
    void Rvent(const QString& concepto, const QString& nombre, double valor, QDate fecha = QDate(2024, 3, 5),
               QVariant hora = QStringLiteral("10:00:00")) {
        db().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA, HORA) VALUES (?, ?, ?, ?, ?)"), concepto, nombre,
                      valor, fecha, hora);
    }
    // Rows added without an order all get 0, so a test that depends on the order must pass it.
    void Mapa(const QString& concepto, const QString& detalle, const QString& cuenta, int orden = 0) {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable, Registro) VALUES (?, ?, ?, ?, ?)"), orden,
                      concepto, detalle, cuenta, QStringLiteral("1"));
    }
    // The kind goes into IDPRODUCTO, while NOMBREPRODUCTO gets a fixed filler. State and
    // third-party id are not written and keep the column's default.
    void Nota(const QString& kind, double valor, long long codigo, const QString& hora, QDate fecha = QDate(2024, 3, 5),
              const QString& nombre = QStringLiteral("Proveedor A"), const QString& concepto = QStringLiteral("Devolucion")) {
        db().Ejecutar(QStringLiteral("INSERT INTO CXPG (IDPRODUCTO, VALOR, CODIGO, HORA, FECHA, NOMBRE, CONCEPTO, NOMBREPRODUCTO) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      kind, valor, codigo, hora, fecha, nombre, concepto, QStringLiteral("x"));
    }
    // Concept and OK mark are fixed, so each row is a purchase with the mark "0"; the account goes
    // into CODIGOC as text.
    void Compra(const QString& cuenta, double valor, double imp, QDate fecha = QDate(2024, 3, 5), const QString& nombre = QStringLiteral("Papel"),
                QVariant hora = QStringLiteral("09:00:00"), const QString& impx = QString()) {
        db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (CONCEPTO, CODIGOC, VALOR, IMP, FECHA, NOMBREPRODUCTO, HORA, DETALLE, OK, IMPX) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      QStringLiteral("Compras y Gastos"), cuenta, valor, imp, fecha, nombre, hora, QStringLiteral("Fact 1"), QStringLiteral("0"), impx);
    }
    // A line entered by hand: its user's name in RESPONSABLE.
    void LineaManual(const QString& numero, QDate fecha, long long codigo, double debito, double credito) {
        db().Ejecutar(QStringLiteral("INSERT INTO Konta (NUMEROCOMP, TIPOCOMP, FECHA, CODIGO, NOMBRE, DEBITO, CREDITO, CONCEPTO, RESPONSABLE) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      numero, QStringLiteral("Diario"), fecha, codigo, QStringLiteral("a mano"), debito, credito, QStringLiteral("manual"),
                      QStringLiteral("Contador Uno"));
    }
    // The ledger lines as "numero|codigo|nombre|debito|credito|concepto", in insert order.
    QStringList Lineas(const QString& condicion = QStringLiteral("1 = 1"), const QVariantList& p = {}) {
        QStringList l;
        // The condition is pasted into the SQL, so values belong in p behind question marks, and
        // it cannot carry an ORDER BY of its own.
        for (auto rs = db().QueryLista(QStringLiteral("SELECT * FROM Konta WHERE ") + condicion + QStringLiteral(" ORDER BY IDKONTA"), p);
             !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto(QStringLiteral("NUMEROCOMP")), rs.Texto(QStringLiteral("CODIGO")), rs.Texto(QStringLiteral("NOMBRE")),
                             FormatoMoneda(Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))), 4),
                             FormatoMoneda(Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO"))), 4), rs.Texto(QStringLiteral("CONCEPTO"))}
                     .join(u'|');
        return l;
    }
    // Builds an expected line in the format of Lineas: the same six fields, in the same order,
    // with four decimals. The two must change together or no comparison will match.
    static QString L(const QString& numero, const QString& codigo, const QString& nombre, double d, double c, const QString& concepto) {
        return QStringList{numero, codigo, nombre, FormatoMoneda(Moneda::DesdeDouble(d), 4), FormatoMoneda(Moneda::DesdeDouble(c), 4), concepto}
            .join(u'|');
    }
    // Every voucher number of the ledger balances to the last unit.
    void CadaComprobanteBalancea() {
        // Lines without a voucher number are left out, and an empty ledger passes with no check
        // made, so a test should also check that lines exist.
        for (auto rs = db().Query(QStringLiteral("SELECT DISTINCT NUMEROCOMP FROM Konta WHERE NUMEROCOMP IS NOT NULL")); !rs.Eof(); rs.MoveNext()) {
            const QString n = rs.Texto(QStringLiteral("NUMEROCOMP"));
            const auto t = autocontable::TotalesComprobante(db(), n);
            EXPECT_EQ(t.debito, t.credito) << n.toStdString();
        }
    }
    QString Texto(const QString& sql, const QVariantList& p = {}) {
        auto rs = db().QueryLista(sql, p);
        return rs.Eof() ? QStringLiteral("<none>") : rs.Campo(0).toString();
    }
    // The argument is whatever follows FROM, so it may carry a WHERE. COUNT gives a row even for
    // an empty table, so no Eof check is needed.
    long long Contar(const QString& desde, const QVariantList& p = {}) {
        return db().QueryLista(QStringLiteral("SELECT COUNT(*) AS n FROM ") + desde, p).Entero(QStringLiteral("n"));
    }
};
