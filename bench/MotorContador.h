// An engine that counts what passes through it: statements, durable commits (the outer
// COMMIT, and each write outside a transaction), and the primary-key questions recordsets ask. The benchmarks print the counts per
// operation beside the times, so a change that adds a round trip shows even on a noisy machine.
#pragma once
#include "platform/MotorBD.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

#include <memory>
#include <type_traits>

class MotorContador : public plataforma::MotorBD {
public:
    explicit MotorContador(std::shared_ptr<plataforma::MotorBD> real) : r_(std::move(real)) {}

    long long sentencias = 0;
    long long confirmaciones = 0;
    long long clavesPedidas = 0;

    // When set, each statement's text is kept (to look at their query plans).
    bool guardarTextos = false;
    QStringList textos;

    // When set, each statement text's calls and time, to see where a sale's SQL time goes.
    bool medir = false;
    struct Medida {
        long long veces = 0;
        long long ns = 0;
    };
    QHash<QString, Medida> medidas;
    // When set, a write the program queues runs at once: on a server a queued write leaves with
    // the next statement, whose time would include it. The closing then takes a round trip more
    // per queued write, but each statement's time is its own.
    bool encolarEnSeguida = false;

    void reiniciar() {
        sentencias = confirmaciones = clavesPedidas = 0;
        textos.clear();
    }

    // The engine counted, for what only it knows (round trips to a server).
    plataforma::MotorBD& real() { return *r_; }

    QString nombre() const override { return r_->nombre(); }
    bool abierto() const override { return r_->abierto(); }
    void cerrar() override { r_->cerrar(); }
    plataforma::ResultadoConsulta consultar(const QString& sql, const QVariantList& p) override {
        ++sentencias;
        if (guardarTextos) textos << sql;
        // A write with RETURNING outside a transaction commits on its own.
        if (r_->nivelTransaccion() == 0 && !sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) &&
            !sql.trimmed().startsWith(QStringLiteral("PRAGMA"), Qt::CaseInsensitive))
            ++confirmaciones;
        return medido([&] { return sql; }, [&] { return r_->consultar(sql, p); });
    }
    long long ejecutar(const QString& sql, const QVariantList& p) override {
        ++sentencias;
        if (guardarTextos) textos << sql;
        if (r_->nivelTransaccion() == 0) ++confirmaciones;  // autocommit write
        return medido([&] { return sql; }, [&] { return r_->ejecutar(sql, p); });
    }
    void encolar(const QString& sql, const QVariantList& p) override {
        ++sentencias;
        if (guardarTextos) textos << sql;
        if (r_->nivelTransaccion() == 0) ++confirmaciones;  // autocommit write
        if (encolarEnSeguida) medido([&] { return sql; }, [&] { return r_->ejecutar(sql, p); });
        else medido([&] { return sql; }, [&] { r_->encolar(sql, p); });
    }
    std::shared_ptr<plataforma::FilasDiferidas> encolarConFilas(const QString& sql, const QVariantList& p) override {
        ++sentencias;
        if (guardarTextos) textos << sql;
        return medido([&] { return sql; }, [&] { return r_->encolarConFilas(sql, p); });
    }
    // Reads sent together count one statement each; their time is listed once, under the first.
    plataforma::ResultadoConsulta consultarConPlazo(const QString& sql, const QVariantList& p, int plazoMs) override {
        return r_->consultarConPlazo(sql, p, plazoMs);
    }
    std::vector<plataforma::ResultadoConsulta> consultarJuntas(const std::vector<plataforma::Lectura>& l) override {
        sentencias += static_cast<long long>(l.size());
        if (guardarTextos)
            for (const auto& x : l) textos << x.sql;
        if (l.empty()) return r_->consultarJuntas(l);
        return medido([&] { return QStringLiteral("[%1 juntas] ").arg(l.size()) + l.front().sql; },
                      [&] { return r_->consultarJuntas(l); });
    }
    // The reads and the condition count one statement each, their time and the commit's under one line.
    std::vector<plataforma::ResultadoConsulta> confirmarSi(const plataforma::NivelTransaccion& n, const plataforma::Lectura& c,
                                                           const std::vector<plataforma::Lectura>& l,
                                                           const MientrasConfirma& m = {}) override {
        sentencias += static_cast<long long>(l.size()) + 1;
        if (guardarTextos) {
            for (const auto& x : l) textos << x.sql;
            textos << c.sql;
        }
        if (r_->nivelTransaccion() == 1) ++confirmaciones;
        return medido([&] { return QStringLiteral("[%1 juntas, condición y COMMIT] ").arg(l.size()) + c.sql; },
                      [&] { return r_->confirmarSi(n, c, l, m); });
    }
    plataforma::NivelTransaccion comenzar() override { return r_->comenzar(); }
    void confirmar(const plataforma::NivelTransaccion& n) override {
        const bool exterior = r_->nivelTransaccion() == 1;
        if (exterior) ++confirmaciones;
        medido([exterior] { return exterior ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT"); },
               [&] { r_->confirmar(n); });
    }
    void deshacer(const plataforma::NivelTransaccion& n) override { r_->deshacer(n); }
    plataforma::NivelTransaccion nivelAbierto() const override { return r_->nivelAbierto(); }
    bool existeTabla(const QString& t) override { return r_->existeTabla(t); }
    QStringList columnasDeTabla(const QString& t) override { return r_->columnasDeTabla(t); }
    QString clavePrimaria(const QString& t) override {
        ++clavesPedidas;
        return r_->clavePrimaria(t);
    }
    QString tipoSql(plataforma::TipoColumna t) const override { return r_->tipoSql(t); }
    void bloquearEsquema() override { r_->bloquearEsquema(); }
    void bloquearClave(const QString& clave) override { r_->bloquearClave(clave); }
    // The program's statistics reach the engine counted: without them its plans are a guess.
    int actualizarEstadisticas() override { return r_->actualizarEstadisticas(); }

private:
    // Runs `llamada`; when measuring, its time is noted under the text `etiqueta` gives (made only then).
    template <class Etiqueta, class Llamada>
    auto medido(Etiqueta&& etiqueta, Llamada&& llamada) -> decltype(llamada()) {
        if (!medir) return llamada();
        QElapsedTimer t;
        t.start();
        if constexpr (std::is_void_v<decltype(llamada())>) {
            llamada();
            anotar(etiqueta(), t.nsecsElapsed());
        } else {
            auto r = llamada();
            anotar(etiqueta(), t.nsecsElapsed());
            return r;
        }
    }
    void anotar(const QString& sql, long long ns) {
        auto& m = medidas[sql];
        ++m.veces;
        m.ns += ns;
    }

    std::shared_ptr<plataforma::MotorBD> r_;
};
