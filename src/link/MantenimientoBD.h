// Compaction and repair of the embedded database file. The live file is only ever rewritten
// after a verified backup exists, a compaction that passed keeps the newest backups a recovery
// needs and removes older ones, a damaged file is recovered into a new file from a copy of it,
// and every step reports whether it passed.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct PasoMantenimiento {
    QString descripcion;
    bool ok = false;
    QString detalle;
};

struct ResultadoMantenimiento {
    bool exito = false;
    std::vector<PasoMantenimiento> pasos;
    QString copiaSeguridad;  // the dated backup, or the kept copy of a damaged file
    QString recuperada;      // the file a repair recovered the data into
    QStringList filasPorTabla;  // "TABLA: n filas" of a recovered file
    // One line per step, "ok" or the failure's detail.
    QStringList Informe() const;
    // The detail of the first step that failed, "" when none did.
    QString PrimerFallo() const;
};

struct OpcionesMantenimiento {
    // The moment that names the backup (the clock's "now" when invalid).
    QDateTime ahora;
    // How long a step waits for another station's lock before it reports the file as in use.
    int esperaBloqueoMs = 5000;
    // Free bytes of a folder; the disk's own figure unless a test gives another.
    std::function<qint64(const QString& carpeta)> espacioLibre;
    // Dated compaction backups kept after a compaction that passed, its own included: each is
    // the file's full size, and a full disk refuses every write.
    int copiasConservadas = 2;
};

class MantenimientoSqlite {
public:
    enum class EstadoArchivo { Sana, Danada, NoExiste, Inaccesible };

    explicit MantenimientoSqlite(QString ruta, OpcionesMantenimiento opciones = {});

    // Bytes the database takes on disk: the file and its write-ahead log.
    static qint64 TamanoEnDisco(const QString& ruta);
    // Bytes a compaction would give back: the file's free pages and its write-ahead log. 0 when
    // the file cannot be read.
    static qint64 BytesRecuperables(const QString& ruta);
    // Whether a file name is one a compaction gives its backup ("yyyyMMddHH.db", "yyyyMMddHH-n.db").
    static bool EsCopiaDeCompactacion(const QString& nombre);
    // "<base><ext>" when nothing of the series "<base><ext>", "<base>-1<ext>", "<base>-2<ext>"...
    // is in the folder, else the name after the highest number there: a freed lower number is
    // never reused. Links (even to nothing) and folders of the series count as taken.
    static QString NombreLibre(const QString& carpeta, const QString& base, const QString& extension);

    // Dated backup (VACUUM INTO), its integrity check, then VACUUM of the live file and its check.
    ResultadoMantenimiento Compactar();

    // Whether the file opens and passes the integrity check; `detalle` says why not.
    EstadoArchivo Diagnosticar(QString* detalle = nullptr);
    // Keeps a byte copy of the damaged file, then recovers what can be read into a new file
    // "recuperada-<yyyymmddhh>.db" and checks it. The live file is not touched.
    ResultadoMantenimiento Recuperar();
    // Puts a recovered file in the live file's place: the damaged file, its log and its shared
    // memory file are moved aside together first. False, with `error`, when another connection
    // holds the file (even an idle one), it is in use, or a move failed (the damaged file is
    // then put back).
    bool Reemplazar(const QString& recuperada, QString* error);
    // Whether another connection (another station or program) has the live file open. Only a
    // connection that has read the file is seen; a file too damaged to tell answers false.
    bool OtraConexionAbierta();

    // An engine error number that tells a damaged file (a page, or the header): only a repair helps.
    static bool EsDano(int numero);
    // True for a file that exists and is damaged (Diagnosticar): only then is a repair offered.
    static bool Danada(const QString& ruta);

    const QString& ruta() const { return ruta_; }
    QString carpeta() const;

private:
    QString Sello() const;
    qint64 EspacioLibre() const;
    // The steps both repairs open with: the file is there and its folder has `copias` times its
    // size on disk free. False, with the failed step recorded, otherwise.
    bool ArchivoConEspacio(ResultadoMantenimiento& r, int copias) const;
    // Removes the compaction backups of the folder older than the newest `copiasConservadas`;
    // the backup of this run (r.copiaSeguridad) is always among the kept.
    void PodarCopias(ResultadoMantenimiento& r) const;

    QString ruta_;
    OpcionesMantenimiento opciones_;
};
