// The values a station holds for the whole run (connection, station, working date,
// configuration blocks, session user). One object, reset by tests.
#pragma once
#include <QDate>
#include <QString>
#include <memory>

class clsConnAdmin;

struct EstadoCompartido {
    // Start-up
    QString RutaBaseDatos;
    QString CarpetaBaseDatos;
    QString NombreEstacion;

    // First configuration block
    int ModoFuncionamiento = 0;
    QString NombreRepresentanteLegal, Apellido1RepresentanteLegal, Apellido2RepresentanteLegal;
    QString NombreEstablecimiento;
    QString ActividadEconomica, Nit, FacturaPrefijo, NumeroIdentificacion;
    QString ResolucionDianFacturacion, ResolucionDianFecha, FacturaInicial, FacturaFinal;
    QString Regimen, CodigoActividadEconomica, Direccion, Telefono1, Iva;
    QString CodigoCliente;
    QString ImprimirAlGrabar;
    QString FechaSistemaTexto;  // always "dd/mm/yyyy", made from FechaSistema
    QDate FechaSistema;
    QString CodigoSucursal;
    QString NombreSincronizador, DireccionTeamViewer, DireccionWamp;
    bool TerminalCliente = false, ServidorUnoUno = false, ServidorUnoMuchos = false, SucursalDependiente = false;
    QString CodigoServidor;

    // Second configuration block (read by helpers of this folder before it is loaded: off)
    bool RedondearValores = false;
};

// The station's state.
EstadoCompartido& Estado();
// Empties every value (tests, and a reload that must start clean).
void ReiniciarEstado();

// The one connection of the station. Throws when none was installed.
clsConnAdmin& ConexionBD();
bool HayConexionBD();
void InstalarConexionBD(std::shared_ptr<clsConnAdmin> conexion);
