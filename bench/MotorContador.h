// An engine that counts what passes through it: statements, durable commits (the outer
// COMMIT, and each write outside a transaction), and the primary-key questions recordsets ask. The benchmarks print the counts per
// operation beside the times, so a change that adds a round trip shows even on a noisy machine.
#pragma once
#include "platform/MotorBD.h"

#include <QStringList>

#include <memory>

class MotorContador : public plataforma::MotorBD {
public:
    explicit MotorContador(std::shared_ptr<plataforma::MotorBD> real) : r_(std::move(real)) {}

    long long sentencias = 0;
    long long confirmaciones = 0;
    long long clavesPedidas = 0;

    // When set, each statement's text is kept (to look at their query plans).
    bool guardarTextos = false;
    QStringList textos;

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
        return r_->consultar(sql, p);
    }
    long long ejecutar(const QString& sql, const QVariantList& p) override {
        ++sentencias;
        if (guardarTextos) textos << sql;
        if (r_->nivelTransaccion() == 0) ++confirmaciones;  // autocommit write
        return r_->ejecutar(sql, p);
    }
    void comenzar() override { r_->comenzar(); }
    void confirmar() override {
        if (r_->nivelTransaccion() == 1) ++confirmaciones;
        r_->confirmar();
    }
    void deshacer() override { r_->deshacer(); }
    int nivelTransaccion() const override { return r_->nivelTransaccion(); }
    bool existeTabla(const QString& t) override { return r_->existeTabla(t); }
    QStringList columnasDeTabla(const QString& t) override { return r_->columnasDeTabla(t); }
    QString clavePrimaria(const QString& t) override {
        ++clavesPedidas;
        return r_->clavePrimaria(t);
    }
    QString tipoSql(plataforma::TipoColumna t) const override { return r_->tipoSql(t); }
    void bloquearEsquema() override { r_->bloquearEsquema(); }

private:
    std::shared_ptr<plataforma::MotorBD> r_;
};
