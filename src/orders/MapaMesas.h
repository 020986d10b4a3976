// The table map: zones (floors or rooms with a background picture) and the tables placed on
// each zone's 9000 x 7500 twip canvas, stored as a whole in ZONAS and MESAS.
#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <vector>

class clsConnAdmin;

// Canvas of every zone, in twips.
constexpr double kAnchoLienzoMapa = 9000, kAltoLienzoMapa = 7500;

// One table of the map. PosicionX is the top edge and PosicionY the left edge, as stored.
struct RegMesa {
    QString IdMesa;
    int Zona = 0;
    QString Imagen;  // picture file chosen in the editor; never stored
    double PosicionX = 0;
    double PosicionY = 0;
    double Ancho = 0;
    double Alto = 0;
    bool Activa = false;
};

// One zone; its number is its position in the list.
struct RegZona {
    QString Id;
    QImage Imagen;
    bool TieneImagen = false;
    QString Reservado;
    QString Nombre;
};

class DAO_Mesas {
public:
    DAO_Mesas();
    explicit DAO_Mesas(clsConnAdmin& conexion) : c_(conexion) {}
    void LipiarMesas();
    void GuardarMesa(const RegMesa& mesa);
    // Tables with pending orders (table accounts below 1000 and waiting-list accounts), only
    // IdMesa filled; one empty element when there is none.
    std::vector<RegMesa> ListaMesasPendientes();
    // The whole map in saved order; one empty, inactive element when there is none.
    std::vector<RegMesa> ListaMesas();

private:
    clsConnAdmin& c_;
};

class DAO_Zonas {
public:
    DAO_Zonas();
    explicit DAO_Zonas(clsConnAdmin& conexion) : c_(conexion) {}
    void LimpiarZonas();
    void GuardarZona(const RegZona& zona);
    // The zones in saved order; one empty element when there is none.
    std::vector<RegZona> ListaZonas();

private:
    clsConnAdmin& c_;
};

// Replaces the stored map in one transaction: zones in list order, then the active tables.
// A failure leaves the map that was stored before. Once stored, the station's zones are read
// again and the screens that show the map are told.
void GuardarMapaMesas(clsConnAdmin& conexion, const std::vector<RegZona>& zonas, const std::vector<RegMesa>& mesas);

// The zones of the station's map (element i belongs to zone button i): read at start-up and
// again whenever a map is saved.
std::vector<RegZona>& ZonasCargadas();

// Tells whoever shows the map that a new one was saved and ZonasCargadas() holds its zones.
class AvisoMapaMesas : public QObject {
    Q_OBJECT
public:
    static AvisoMapaMesas& Instancia();
signals:
    void MapaGuardado();
};
