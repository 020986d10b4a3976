// One third party (customer, supplier, staff member, partner) as screens and data classes pass it.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

struct RegSucursal {
    int IdTercero = 0;
    QString Tercero, IdSyA, Nombre, Direccion, Telefono, NombreMunicipio, NombreDpto, Codigo, IdCliente;
};

struct RegTercero {
    int IdTercero = 0;
    QString IdDocumento, Nombre, Representante, TipoDocumento, Persona;
    bool GranContribuyente = false, Autorretenedor = false;
    QString Regimen, Direccion, Ciudad, Telefono1, Telefono2, Mail;
    double Sangre = 0;
    QString Comentarios;
    QDate FNacimiento;
    QDateTime FIngreso;
    QDate FRetiro;
    bool SyA = false;
    QString IdCliente;
    bool Proveedor = false, Cliente = false, Empleado = false, Socio = false, Otro = false;
    std::vector<RegSucursal> Sucursales;
    // The IdSyA of the branch chosen for a document (a remission or receipt); empty when none.
    // The record readers leave it empty: the screen that chooses the branch sets it.
    QString SucursalElegida;
};
