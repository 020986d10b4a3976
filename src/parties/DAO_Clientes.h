// The delivery customer directory: table CLIENTES adds an address, a phone and remarks to a user
// row of PW (and through it to a third party); preferenciasClientes holds what each delivery
// customer ordered before.
#pragma once
#include "platform/Recordset.h"

#include <QByteArray>
#include <QString>

class clsConnAdmin;

struct RegCliente {
    int IdTercero = 0;  // PW.IDTERCERO / CLIENTES.IDTERCERO; 0 = not registered yet
    QString Nombre, Direccion, Telefono, Documento;
    QString Extra;  // not used
    QString Comentarios;
    QByteArray Imagen;  // the user's picture from PW.IMAGEN
};

class DAO_Clientes {
public:
    DAO_Clientes();
    explicit DAO_Clientes(clsConnAdmin& conexion);

    // IDTERCERO, TELEFONO, DIRECCION, NOMBRE of every customer. The first three members show a
    // database error in a box titled "Error CLientes Lista Telefonos" and return no recordset.
    plataforma::Recordset ListaTelefonoNombre();
    // NOMBRE, ID of the customers with that phone.
    plataforma::Recordset ConsultarClientes(const QString& telefono);
    // CANT (sum of absolute quantities), Producto, VAL (sum of values) per product that the
    // customer of that phone and name ordered before.
    plataforma::Recordset getPreferenciasClienteRs(const QString& telefono, const QString& nombre);
    // Up to five customers whose name followed by the document contains the text: IDTERCERO,
    // NOMBRE, DOCUMENTO, ID, ACCION "CLIENTE"; when none, up to five users marked "OTROS".
    plataforma::Recordset ConsultarClientesNombreDocumento(const QString& nombre);

    // Adds the CLIENTES row of an existing user (IdTercero above 0) unless it exists; returns
    // the id, or 0 for a record without a user (this class creates no user of the system).
    int registrar(RegCliente& r);
    // The customer with r.IdTercero; with conUsuarios, a user who is no customer yet gives name,
    // document and picture. The empty record when none.
    RegCliente getCliente(const RegCliente& r, bool conUsuarios);
    // Name, address, phone and document of the first customer with that document (the box
    // "Error CLientes Lista nombre documento" on a database error).
    RegCliente getClientePorDocumento(const QString& documento);
    // Name, address, phone, document and id of the first customer with that name.
    RegCliente getClientePorNombre(const QString& nombre);

private:
    clsConnAdmin& c_;
};
