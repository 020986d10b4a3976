#include "MapaMesas.h"
#include "base/TipoCuenta.h"

#include "DAO_Comandas.h"

#include "base/ConexionEstacion.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"

#include <QBuffer>
#include <QCoreApplication>
#include <cmath>
#include <QString>
#include <vector>

DAO_Mesas::DAO_Mesas() : c_(ConexionBD()) {}
DAO_Zonas::DAO_Zonas() : c_(ConexionBD()) {}

void DAO_Mesas::LipiarMesas() { c_.Ejecutar(QStringLiteral("DELETE FROM MESAS")); }

void DAO_Mesas::GuardarMesa(const RegMesa& m) {
    c_.Ejecutar(QStringLiteral("INSERT INTO MESAS (idMesa, Zona, posicionX, posicionY, Alto, ancho) VALUES (?, ?, ?, ?, ?, ?)"),
               m.IdMesa, m.Zona, m.PosicionX, m.PosicionY, m.Alto, m.Ancho);
}

namespace {
// A size that is missing or rounds to the whole number 0 reads as 1000.
double LadoLeido(const Recordset& rs, const QString& campo) {
    if (rs.EsNulo(campo)) return 1000;
    const double v = rs.Real(campo);
    return std::nearbyint(v) == 0 ? 1000 : v;
}
} // namespace

std::vector<RegMesa> DAO_Mesas::ListaMesas() {
    Recordset rs = c_.Query(QStringLiteral("SELECT idMesa, Zona, posicionX, posicionY, ancho, Alto FROM MESAS ORDER BY ORDEN"));
    std::vector<RegMesa> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegMesa m;
        m.IdMesa = rs.Texto(QStringLiteral("idMesa"));
        m.PosicionX = rs.Real(QStringLiteral("posicionX"));
        m.PosicionY = rs.Real(QStringLiteral("posicionY"));
        m.Zona = static_cast<int>(rs.Entero(QStringLiteral("Zona")));
        m.Alto = LadoLeido(rs, QStringLiteral("Alto"));
        m.Ancho = LadoLeido(rs, QStringLiteral("ancho"));
        m.Activa = true;
        l.push_back(m);
    }
    if (l.empty()) l.emplace_back();
    return l;
}

std::vector<RegMesa> DAO_Mesas::ListaMesasPendientes() {
    Recordset rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE ESTADO = ? GROUP BY IDMESA ORDER BY IDMESA"),
                            estados::kPendiente);
    std::vector<RegMesa> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("IDMESA"));
        // Counter and delivery accounts are no tables; a number no kind holds (a table 1000 an
        // older map allowed) is served as one, so its account can still be settled.
        const TipoCuenta tipo = TipoDeCuenta(id);
        if (tipo == TipoCuenta::Nueva || !SeAtiendeComoMesa(tipo)) continue;
        RegMesa m;
        m.IdMesa = id;
        l.push_back(m);
    }
    if (l.empty()) l.emplace_back();
    return l;
}

void DAO_Zonas::LimpiarZonas() { c_.Ejecutar(QStringLiteral("DELETE FROM ZONAS")); }

void DAO_Zonas::GuardarZona(const RegZona& z) {
    QVariant imagen;  // a zone without a picture leaves the column empty
    if (z.TieneImagen && !z.Imagen.isNull()) {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        z.Imagen.save(&b, "PNG");
        imagen = bytes;
    }
    c_.Ejecutar(QStringLiteral("INSERT INTO ZONAS (id, Nombre, Imagen) VALUES (?, ?, ?)"), z.Id, z.Nombre, imagen);
}

std::vector<RegZona> DAO_Zonas::ListaZonas() {
    Recordset rs = c_.Query(QStringLiteral("SELECT id, Nombre, Imagen FROM ZONAS ORDER BY ORDEN"));
    std::vector<RegZona> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegZona z;
        z.Id = rs.Texto(QStringLiteral("id"));
        z.Nombre = rs.Texto(QStringLiteral("Nombre"));
        z.TieneImagen = ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), z.Imagen);
        l.push_back(z);
    }
    if (l.empty()) l.emplace_back();
    return l;
}

void GuardarMapaMesas(clsConnAdmin& conexion, const std::vector<RegZona>& zonas, const std::vector<RegMesa>& mesas) {
    // Deleting before inserting: without one transaction a failure would leave no map at all.
    auto t = conexion.Transaccion();
    DAO_Zonas zz(conexion);
    DAO_Mesas mm(conexion);
    zz.LimpiarZonas();
    mm.LipiarMesas();
    for (const RegZona& z : zonas) zz.GuardarZona(z);
    for (const RegMesa& m : mesas)
        if (m.Activa) mm.GuardarMesa(m);
    t.confirmar();
    // Screens open since start-up would otherwise show the new tables under the old zones.
    ZonasCargadas() = DAO_Zonas(conexion).ListaZonas();
    emit AvisoMapaMesas::Instancia().MapaGuardado();
}

AvisoMapaMesas& AvisoMapaMesas::Instancia() {
    static AvisoMapaMesas aviso;
    return aviso;
}

std::vector<RegZona>& ZonasCargadas() {
    static std::vector<RegZona> zonas{RegZona{}};
    return zonas;
}
