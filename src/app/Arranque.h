// Start-up decisions kept apart from the windows: where the database is, the station's name,
// whether the file is too large, and the main frame's caption.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class clsConnAdmin;

struct UbicacionBase {
    QString RutaBaseDatos;
    QString CarpetaBaseDatos;  // ends with "/"
    QString NombreEstacion;
    bool Predeterminada = false;  // no usable "acceso": the station's own database in the program folder
};

// From the lines of "acceso" (as the text-file reader gives them) and the program folder.
UbicacionBase LeerAcceso(const QStringList& lineas, const QString& carpetaPrograma);
// "acceso" may hold the server's address with its key: only the station's own user reads it.
// False when the file is there and its mode could not be narrowed.
bool ProtegerArchivoAcceso(const QString& ruta);
// The file's size in millions of bytes, rounded half to even, above 600: large enough to be
// offered a compaction at all.
bool SuperaTamanoCompactacion(qint64 bytes);
// That, and a compaction would give back (`recuperables`) a tenth of it.
bool RequiereCompactacion(qint64 bytes, qint64 recuperables);
QString TituloMarco(const QString& version, const QString& negocio);

class QWidget;
// A station without a window manager (a kiosk) does not maximize windows: the main frame then
// takes the screen's available area itself. A frame a window manager maximized is left alone.
void LlenarPantallaDisponible(QWidget& ventana);

enum class InicioBase { Lista, Fallida, Reparada };
// Opens the station's database on `conexion` and runs `cargar` (the schema, the configuration,
// the catalogue). A file found damaged at any of those steps (it does not open, or a read of
// the schema or of the first data meets a damaged page) is offered `reparar` once, with the
// station's connection closed: Reparada when it passed, and the station then closes as the
// repair says. Fallida once the user was told why the start cannot go on (a server that is
// away is offered to wait for). Only the embedded file is repaired.
InicioBase AbrirBaseEstacion(clsConnAdmin& conexion, const QString& ruta, const std::function<void()>& cargar,
                             const std::function<bool()>& reparar);

constexpr auto kBaseDatosPredeterminada = "tessmar.db";
