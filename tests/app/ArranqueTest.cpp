// Start-up decisions: the "acceso" file, the size that calls for compaction, the caption.
#include "app/Arranque.h"
#include "fixtures/Fixtures.h"
#include "platform/ErrorBD.h"
#include "platform/MotorSqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

TEST(LeerAcceso, BothLinesNeededElseTheStationsOwnDatabase) {
    struct Caso { QStringList lineas; QString ruta, carpeta, estacion; bool predeterminada; };
    const std::vector<Caso> casos = {
        {{"//servidor/datos/pos.db", "Estacion:    MAESTRO2", ""}, "//servidor/datos/pos.db", "//servidor/datos/", "MAESTRO2", false},
        {{"/srv/pos.db", "corto", ""}, "/srv/pos.db", "/srv/", "", false},
        {{"postgresql://pos:secreta@srv:5432/pos", "Estacion:    CAJA1"}, "postgresql://pos:secreta@srv:5432/pos", "/prog/", "CAJA1", false},
        {{"/srv/pos.db", ""}, "/prog/tessmar.db", "/prog/", "", true},
        {{"/srv/pos.db"}, "/prog/tessmar.db", "/prog/", "", true},
        {{"", "", ""}, "/prog/tessmar.db", "/prog/", "", true},
    };
    for (const auto& c : casos) {
        const UbicacionBase u = LeerAcceso(c.lineas, "/prog");
        EXPECT_EQ(u.RutaBaseDatos, c.ruta) << c.lineas.join("|").toStdString();
        EXPECT_EQ(u.CarpetaBaseDatos, c.carpeta);
        EXPECT_EQ(u.NombreEstacion, c.estacion);
        EXPECT_EQ(u.Predeterminada, c.predeterminada);
    }
}

// The file with the server's address and key ends readable by the station's user alone.
TEST(ProtegerArchivoAcceso, OnlyTheOwnerReadsTheConnectionFile) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("acceso");
    EXPECT_TRUE(ProtegerArchivoAcceso(ruta));  // no file: nothing to do
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("postgresql://pos:secreta@srv:5432/pos\nEstacion:    CAJA1\n");
    f.close();
    ASSERT_TRUE(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(ProtegerArchivoAcceso(ruta));
    EXPECT_EQ(int(QFileInfo(ruta).permissions() & 0x7077), int(QFile::ReadOwner | QFile::WriteOwner));  // owner, group, others
}

// Past 600 million bytes (rounded half to even) the compaction is offered only when it would
// give back a tenth of the file: a busy station's file that cannot shrink is not asked about
// every morning.
TEST(RequiereCompactacion, AboveSixHundredMillionBytesAndOnlyWhenItWouldGainATenth) {
    struct Caso {
        qint64 bytes, recuperables;
        bool pregunta;
    };
    const std::vector<Caso> casos = {
        {600000000, 600000000, false}, {600500000, 600500000, false}, {600600000, 60060000, true},
        {601500000, 601500000, true},  {0, 0, false},
        // Three years of a busy station: 1.55 GB of which compaction gives back 100 MB.
        {1550000000, 100000000, false}, {1550000000, 155000000, true}, {1550000000, 0, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(RequiereCompactacion(c.bytes, c.recuperables), c.pregunta) << c.bytes << " " << c.recuperables;
}

TEST(LlenarPantallaDisponible, AFrameNobodyMaximizedTakesTheScreensAvailableArea) {
    QWidget marco;
    marco.resize(640, 480);
    marco.show();
    LlenarPantallaDisponible(marco);
    EXPECT_EQ(marco.frameGeometry().size(), marco.screen()->availableGeometry().size());
    const QRect antes = marco.geometry();
    LlenarPantallaDisponible(marco);  // already filling it: nothing moves
    EXPECT_EQ(marco.geometry(), antes);
}

// The station's start on a file of its own: damage met at any step (the file does not open,
// or a read of the start meets a damaged page) offers the repair once, with the station's
// connection closed; any other failure is told and offers none.
class InicioEstacion : public PruebaConBase {
protected:
    // A file with enough rows to span many pages; `dano` overwrites its header or a stretch in
    // the middle, as a failing disk or a cut write would.
    enum class Dano { Ninguno, Paginas, Encabezado };
    QString Archivo(Dano dano) {
        const QString ruta = dir_.filePath("estacion.db");
        QFile::remove(ruta);
        {
            plataforma::MotorSqlite m;
            m.abrir(ruta, true);
            m.ejecutar("CREATE TABLE t (ID INTEGER PRIMARY KEY, x TEXT)", {});
            const auto nivel = m.comenzar();
            for (int i = 0; i < 2000; ++i) m.ejecutar("INSERT INTO t (x) VALUES (?)", {QString(200, QChar(u'a' + i % 26))});
            m.confirmar(nivel);
        }
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        if (dano == Dano::Paginas) f.seek(f.size() / 2), f.write(QByteArray(3 * 4096, char(0xFF)));
        if (dano == Dano::Encabezado) f.write(QByteArray(100, char(0x55)));
        return ruta;
    }
};

TEST_F(InicioEstacion, DamageAtAnyStepOffersTheRepairOnceAndOtherFailuresAreTold) {
    struct Caso {
        const char* nombre;
        Dano dano;
        std::optional<plataforma::ErrorBD> falloCarga;  // thrown by the loading step instead of reading
        bool reparada;                                   // what the repair answers
        InicioBase esperado;
        int reparaciones;
    };
    const std::vector<Caso> casos = {
        {"sana", Dano::Ninguno, std::nullopt, true, InicioBase::Lista, 0},
        {"paginas reparadas", Dano::Paginas, std::nullopt, true, InicioBase::Reparada, 1},
        {"paginas sin reparar", Dano::Paginas, std::nullopt, false, InicioBase::Fallida, 1},
        {"encabezado", Dano::Encabezado, std::nullopt, true, InicioBase::Reparada, 1},
        {"otro fallo", Dano::Ninguno, plataforma::ErrorBD(19, "UNIQUE constraint failed"), true, InicioBase::Fallida, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        respondedor().registros.clear();
        const QString ruta = Archivo(c.dano);
        clsConnAdmin estacion;
        int reparaciones = 0;
        bool abiertaAlReparar = true;
        const InicioBase r = AbrirBaseEstacion(
            estacion, ruta,
            [&] {
                if (c.falloCarga) throw *c.falloCarga;
                // The start reads every row of the table, as its first reads do.
                estacion.Query("SELECT COUNT(*), SUM(length(x)) FROM t ORDER BY 1");
            },
            [&] {
                ++reparaciones;
                abiertaAlReparar = estacion.conectado();
                return c.reparada;
            });
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(reparaciones, c.reparaciones);
        if (reparaciones) {
            EXPECT_FALSE(abiertaAlReparar) << "the repair needs the file closed";
        }
        // Damage sends nobody to a maintenance the start cannot reach.
        for (const QString& t : respondedor().Textos()) EXPECT_FALSE(t.contains("desde el mantenimiento")) << t.toStdString();
        if (c.falloCarga) {
            ASSERT_EQ(respondedor().Textos().size(), 1);
            EXPECT_TRUE(respondedor().Textos()[0].startsWith("El programa no pudo iniciar. "));
        }
        estacion.desconectar();
    }
}

TEST(TituloMarco, VersionFirstBusinessLast) {
    EXPECT_EQ(TituloMarco("2.3.15", "La Esquina"), "Tessmar POS / 2.3.15 - La Esquina");
}

} // namespace
