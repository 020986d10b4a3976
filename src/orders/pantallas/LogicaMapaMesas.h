// What the table map editor and the order screen's table buttons do, without a display. All
// geometry is in twips on the 9000 x 7500 canvas; a rectangle's x is the left edge.
#pragma once
#include "orders/MapaMesas.h"
#include "orders/clsMesa.h"

#include "base/LimitesCaptura.h"

#include <QRectF>
#include <QStringList>
#include <array>
#include <vector>

class clsConnAdmin;

namespace ModuleMesas {

// One table button of the order screen: its caption, place and zone.
struct BotonMesa {
    QString Caption;
    QRectF Rect;
    int Zona = 0;
};

// The tables behind the current table buttons, element i belonging to button i.
std::vector<RegMesa>& MesasCargadas();

// Map mode: each stored table scaled from the canvas to a picture box of that size (twips).
// No zone stored means no button at all.
std::vector<BotonMesa> BotonesMapa(const std::vector<RegMesa>& mesas, const std::vector<RegZona>& zonas, QSizeF lienzo);
// List mode: the tables with pending orders in equal cells over the picture box, row by row.
// No pending table means no button (an empty caption would open an account without id).
std::vector<BotonMesa> BotonesLista(const std::vector<RegMesa>& pendientes, QSizeF lienzo);
// What an empty table map says, so the owner knows where tables are made.
inline constexpr const char* kAvisoSinMesas =
    "No hay mesas. Se crean en Supervisor, \"Configuración de Mesas\".";
// Whether the map holds no table a waiter can open (a button without caption opens nothing).
bool SinMesas(const std::vector<BotonMesa>& botones);
// The mark of a table button: 0 black, 255 red (pre-bill printed), 65280 green (occupied).
quint32 ColorMesa(const QString& caption, const std::vector<clsMesa>& pendientes);

} // namespace ModuleMesas

// The map being edited: zones, tables (removed ones stay, inactive) and the selection.
class LogicaConfigMesas {
public:
    enum Manija { ComTamIzq = 0, ComTamArriba = 1, ComTamDer = 2, ComTamAbajo = 3 };
    enum Campo { CampoX, CampoY, CampoAncho, CampoAlto };

    // A box of the editor that takes a number: its control, the name its refusals give, its
    // kind and bound. The dialog marks its boxes with them and they are read by them.
    struct CajaMapa {
        const char* control;
        const char* campo;
        LimitesCaptura::ClaseNumero clase;
        bool positivo;
        double maximo;
    };
    // The place and size boxes, by Campo: twips on the canvas.
    static const std::array<CajaMapa, 4>& CajasCampo();
    // The grid's rows, columns and first table number.
    static const std::array<CajaMapa, 3>& CajasCuadricula();

    std::vector<RegZona> ZonasMapa;
    std::vector<RegMesa> MesasMapa;
    int ZonaActual = 0;
    int MesaActual = 0;

    // Loads the stored map; an empty one starts with the zone "Zona 1" and one hidden table "00".
    void Abrir(std::vector<RegZona> zonas, std::vector<RegMesa> mesas);
    void ElegirZona(int z);
    // True when table i belongs to the zone on show and to the map.
    bool Visible(int i) const;

    // Adds "Zona n+1" and makes it the zone on show; returns its position.
    int AgregarZona();
    // Deletes the zone on show with its tables; later zones' tables keep their zone. False
    // when it is the only zone.
    bool EliminarZona();
    void RenombrarZona(const QString& nombre);

    // Adds a table named as table 0, at the top left of the zone on show, sized as the
    // selected one; returns its index.
    int AgregarMesa();
    void EliminarMesa();
    void RenombrarMesa(const QString& nombre);
    // Replaces the tables of the zone on show with rows x columns numbered tables filling the
    // canvas. Returns false, changing nothing, for values that give no sound grid.
    bool Cuadricula(const QString& filas, const QString& columnas, const QString& inicial);

    // What stops the map from being saved: repeated, empty or out-of-range table names.
    QStringList Problemas() const;
    // Stores the whole map in one transaction.
    void Guardar(clsConnAdmin& conexion) const;

    static QRectF Rectangulo(const RegMesa& m) { return {m.PosicionY, m.PosicionX, m.Ancho, m.Alto}; }
    static void AsignarRectangulo(RegMesa& m, const QRectF& r);
    QRectF RectanguloActual() const;
    void setRectanguloActual(const QRectF& r);

    // The four handles just outside the corners of a table, `lado` square each.
    static std::array<QRectF, 4> Manijas(const QRectF& mesa, double lado);
    // The table after handle h was dropped centred on `punto`; the opposite corner stays.
    static QRectF Redimensionar(const QRectF& mesa, Manija h, QPointF punto, double lado);
    // Top-left of a dragged table: the pressed point stays under the pointer (both given
    // relative to the table), rounded, never above or left of the canvas.
    static QPointF Arrastrar(const QRectF& mesa, QPointF presion, QPointF puntero);
    // A value typed in a position or size box, read by the one bound rule: what it refuses
    // changes nothing (false), the reason naming the box in `problema`.
    bool Escribir(Campo campo, const QString& texto, QString* problema = nullptr);
    void Asignar(Campo campo, double valor);
    double Valor(Campo campo) const;
};
