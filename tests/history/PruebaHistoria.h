// A database with a working date and helpers that write rows of the day tables and of the
// closed-day history as the closing leaves them.
#pragma once
#include "fixtures/Fixtures.h"

#include "base/EstadoCompartido.h"

#include <QMap>
#include <ostream>

class PruebaHistoria : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        Estado().FechaSistema = QDate(2024, 3, 4);  // the clock says 2024-03-05: a closing after midnight
        Estado().FechaSistemaTexto = QStringLiteral("04/03/2024");
    }
    // One row of a table with the columns given.
    void Fila(const QString& tabla, const QMap<QString, QVariant>& campos) {
        QStringList marcas(campos.size(), QStringLiteral("?"));
        db().QueryLista(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING 1").arg(tabla, campos.keys().join(u','), marcas.join(u',')),
                        campos.values());
    }
    // The named columns of every CONGEN row by key, each row as "A|B|...".
    QStringList Historia(const QStringList& columnas, const QString& donde = QStringLiteral("1 = 1")) {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT * FROM CONGEN WHERE %1 ORDER BY IDCOMANDA").arg(donde)); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << (rs.EsNulo(c) ? QStringLiteral("<nulo>") : rs.Texto(c));
            l << f.join(u'|');
        }
        return l;
    }
};
