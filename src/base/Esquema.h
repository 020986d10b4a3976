// The schema: each subsystem declares its tables (columns in the order the rows travel to
// the server) and numbered migrations; opening a database creates what is missing, adds
// declared columns a table lacks, applies new migrations, and seeds new tables.
#pragma once
#include "platform/MotorBD.h"

#include <QString>
#include <functional>
#include <vector>

class clsConnAdmin;

struct ColumnaEsquema {
    QString nombre;
    plataforma::TipoColumna tipo;
    QString porDefecto;  // an SQL literal ("0", "''"), empty for none
};

struct TablaEsquema {
    QString nombre;
    std::vector<ColumnaEsquema> columnas;
    // Rows a new table must start with (run once, when the table is created).
    std::function<void(clsConnAdmin&)> semilla;
    std::vector<QString> indices;  // "CREATE INDEX IF NOT EXISTS ..." statements
    // Indexes only a server's plans use: the embedded file would pay for them on every write.
    std::vector<QString> indicesServidor = {};
    // Indexes only the embedded file has: a server has its own form of them among the above.
    std::vector<QString> indicesArchivo = {};
    // How full a server fills each page with new rows, in percent (0: its own 100). A table whose
    // rows every closing rewrites leaves room, so that each row's new versions of the closing stay
    // on its page and none of its indexes is written for them (50 holds one, 30 two; the next
    // visit to the page after the commit frees the old ones). The embedded file rewrites a row in
    // place.
    int llenadoServidor = 0;
};

struct MigracionEsquema {
    int numero;
    QString descripcion;
    std::function<void(clsConnAdmin&)> aplicar;
};

// A saved query kept in the database. Views are made anew each time the schema is applied,
// after every module's tables, so a changed definition reaches old databases too.
struct VistaEsquema {
    QString nombre;
    QString sql;  // the SELECT, in SQL both engines run
};

struct ModuloEsquema {
    QString nombre;
    std::vector<TablaEsquema> tablas;
    std::vector<MigracionEsquema> migraciones;  // in increasing numbers
    std::vector<VistaEsquema> vistas;
};

// A migration's step for an index whose definition changed under the same name: the one an
// older database holds is dropped and `crear` (its CREATE INDEX) makes it as it is now.
void RehacerIndice(clsConnAdmin& c, const QString& nombre, const QString& crear);

// Brings the open database up to the declared schema, all in one transaction.
void AplicarEsquema(clsConnAdmin& conexion, const std::vector<ModuloEsquema>& modulos);

// The tables that hold rows of the working day: every write to them takes the day's road
// (UnidadDelDia), so that a day closed at another station refuses it and a lost reply is
// answered from the unit's own rows. The test build's census holds every write to this list.
const QStringList& TablasDelDia();

// The DDL of one table for the connection's engine.
QString SqlCrearTabla(plataforma::MotorBD& motor, const TablaEsquema& tabla);

// What this folder owns: XX0100 (configuration), COMUNICACIONES (outbox), MENSAJE (messages).
ModuloEsquema EsquemaBase();
