// The first configuration block: the business's identity, its billing resolution and how
// the station works with a server.
#pragma once
#include <QString>

struct ConfiguracionPrimera {
    int ModoFuncionamiento = 0;
    QString NombreRepresentanteLegal, Apellido1RepresentanteLegal, Apellido2RepresentanteLegal;
    QString NombreEstablecimiento;
    QString ActividadEconomica, Nit, FacturaPrefijo, NumeroIdentificacion;
    QString ResolucionDianFacturacion, ResolucionDianFecha, FacturaInicial, FacturaFinal;
    QString Regimen, CodigoActividadEconomica, Direccion, Telefono1, Iva;
    QString CodigoCliente;
    QString ImprimirAlGrabar;
    QString CodigoSucursal;
    QString NombreSincronizador, DireccionTeamViewer, DireccionWamp;
    bool TerminalCliente = false, ServidorUnoUno = false, ServidorUnoMuchos = false, SucursalDependiente = false;
    QString CodigoServidor;
};

// The first configuration block of the station (part of Estado()).
ConfiguracionPrimera& PrimeraConfiguracion();
