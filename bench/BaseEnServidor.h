#pragma once
// A throwaway database on a PostgreSQL server for one benchmark run, dropped at the end.
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <cstdio>

struct BaseEnServidor {
    QString nombre, uri;
    const QString servidor;
    bool conservar = false;  // left on the server after the run, for a look at its plans
    // `prefijo` names the benchmark in the database's name, so a leftover tells whose it is.
    BaseEnServidor(const QString& uriServidor, const QString& prefijo) : servidor(uriServidor) {
        nombre = prefijo + QUuid::createUuid().toString(QUuid::Id128);
        plataforma::MotorPostgres admin;
        admin.abrir(servidor);
        admin.ejecutar(QStringLiteral("CREATE DATABASE %1").arg(nombre), {});
        QUrl url(servidor);
        url.setPath(u'/' + nombre);
        uri = url.toString();
    }
    ~BaseEnServidor() {
        if (conservar) {
            std::printf("la base queda en %s\n", qPrintable(uri));
            return;
        }
        try {
            plataforma::MotorPostgres admin;
            admin.abrir(servidor);
            admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre), {});
        } catch (const plataforma::ErrorBD& e) {
            std::fprintf(stderr, "no se pudo borrar %s: %s\n", qPrintable(nombre), qPrintable(e.descripcion()));
        }
    }
    BaseEnServidor(const BaseEnServidor&) = delete;
    BaseEnServidor& operator=(const BaseEnServidor&) = delete;
};
