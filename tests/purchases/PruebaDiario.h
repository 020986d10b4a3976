// A database for the journal, the accounts of third parties and the reservations: a working
// date (Tuesday 5 March 2024), the station codes the outbox writes, a logged-in user whose name
// carries a quote and an "ñ", the reservations account as third party 1, and the tables other
// subsystems own (CORRECCIONES, CONGEN) made for the test when the schema has none yet.
#pragma once
#include "fixtures/Fixtures.h"

#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "base/SesionUsuarioBase.h"

#include <QStringList>
#include <ostream>

class SesionDiario : public SesionUsuarioBase {
public:
    QString Nick() const override { return QStringLiteral("peña"); }
    QString Nombre() const override { return QStringLiteral("Peña D'Ávila"); }
    bool FuncionActiva(const QString&) const override { return true; }
};

class PruebaDiario : public PruebaConBase {
protected:
    static inline const QString kCentral = QStringLiteral("000000000000000");
    static inline const QString kUsuario = QStringLiteral("Peña D'Ávila");

    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        e.CodigoCliente = "ABC123";
        e.CodigoSucursal = "S01";
        e.FechaSistema = QDate(2024, 3, 5);
        e.FechaSistemaTexto = "05/03/2024";
        InstalarSesionUsuario(std::make_shared<SesionDiario>());
        using plataforma::TipoColumna;
        const auto T = TipoColumna::Texto, R = TipoColumna::Real;
        if (!db().TableExists("CORRECCIONES"))
            CrearTablaPrueba(db(), "CORRECCIONES",
                             {{"ID", TipoColumna::Clave}, {"IDGENERADO", TipoColumna::Entero}, {"IDCOMANDA", TipoColumna::Entero},
                              {"IDMESA", T}, {"NOMBREPRODUCTO", T}, {"CANTIDAD", R}, {"VALOR", R}, {"FECHA", TipoColumna::Fecha},
                              {"HORA", T}, {"ESTADO", T}, {"MESERO", T}, {"RESPONSABLE", T}, {"CONCEPTO", T}, {"IDPRODUCTO", T},
                              {"IDFACTURA", T}, {"HORACORREC", T}, {"ESPECIE", T}});
        if (!db().TableExists("CONGEN"))
            CrearTablaPrueba(db(), "CONGEN",
                             {{"IDCOMANDA", TipoColumna::Entero}, {"NOMBREPRODUCTO", T}, {"CANTIDAD", R}, {"VALOR", R},
                              {"FECHA", TipoColumna::Fecha}, {"HORA", T}, {"MESERO", T}, {"ESPECIE", T}, {"ESTADO", T},
                              {"IDFACTURA", T}, {"CONCEPTO", T}, {"DETALLE", T}, {"CODIGOAB", T}});
        // The reservations account; a new database gives id 1 to the master user's third party.
        if (Texto("SELECT COUNT(*) FROM TERCEROS WHERE IDTERCERO = 1") == "0")
            db().Ejecutar("INSERT INTO TERCEROS (IDTERCERO, Nombre) VALUES (1, 'x')");
        db().Ejecutar("UPDATE TERCEROS SET Nombre = 'CENTRAL RESERVAS', IdDocumento = '900100' WHERE IDTERCERO = 1");
        A(10, 30, 0);
    }
    void TearDown() override {
        InstalarSesionUsuario(nullptr);
        PruebaConBase::TearDown();
    }

    // The clock at a time of the working date.
    static void A(int h, int m, int s) { Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(h, m, s))); }

    // A third party of the register, with its id.
    int Tercero(const QString& nombre, const QString& documento, double sangre = 0, bool proveedor = true) {
        auto rs = db().Query("INSERT INTO TERCEROS (Nombre, IdDocumento, Sangre, PROVEEDOR) VALUES (?, ?, ?, ?) RETURNING IDTERCERO",
                             nombre, documento, sangre, proveedor ? 1 : 0);
        return static_cast<int>(rs.Entero("IDTERCERO"));
    }

    // The first column of the first row, as text ("" when there is none).
    template <typename... P>
    QString Texto(const QString& sql, const P&... p) {
        auto rs = db().Query(sql, p...);
        return rs.Eof() ? QString() : DAO_Comunicaciones::TextoCampo(rs.Campo(0));
    }
    // Each row as its columns' texts joined by "|".
    template <typename... P>
    QStringList Filas(const QString& sql, const P&... p) {
        return FilasDe(db().Query(sql, p...));
    }
    static QStringList FilasDe(plataforma::Recordset rs) {
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << DAO_Comunicaciones::TextoCampo(rs.Campo(i));
            l << f.join('|');
        }
        return l;
    }
    // A row of a table, every column in table order, as the outbox copies it.
    QString Copia(const QString& tabla, long long id) {
        return Filas(QStringLiteral("SELECT * FROM %1 WHERE IDCOMANDA = ?").arg(tabla), id).value(0);
    }
    // Outbox rows as "TABLA|FUNCION|DESTINO|CAMPO1|..." up to the last CAMPO written.
    QStringList Salida() {
        QStringList l;
        auto rs = db().Query("SELECT * FROM COMUNICACIONES ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f{rs.Texto("TABLA"), rs.Texto("FUNCION"), rs.Texto("DESTINO")};
            int ultimo = 0;
            for (int i = 1; i <= DAO_Comunicaciones::kCampos; ++i)
                if (!rs.EsNulo(QString("CAMPO%1").arg(i))) ultimo = i;
            for (int i = 1; i <= ultimo; ++i) f << rs.Texto(QString("CAMPO%1").arg(i));
            l << f.join('|');
        }
        return l;
    }
    // The outbox row a copy of the row gives.
    static QString Esperada(int tabla, const QString& funcion, const QString& copia) {
        return QStringLiteral("%1|%2|%3|%4").arg(tabla).arg(funcion, kCentral, copia);
    }
    long long UltimoId(const QString& tabla) { return Texto(QStringLiteral("SELECT MAX(IDCOMANDA) FROM %1").arg(tabla)).toLongLong(); }
};
