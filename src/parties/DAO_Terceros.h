// The register of third parties (table TERCEROS), their branches (SUCYAGEN) and the
// municipalities (PSyAG), the lists and search statements over them, and what a customer has
// bought (open orders and the closed-day history).
#pragma once
#include "RegTercero.h"
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QString>
#include <vector>

class clsConnAdmin;

class DAO_Terceros {
public:
    // The station's connection unless another is given (a second station in tests).
    DAO_Terceros();
    explicit DAO_Terceros(clsConnAdmin& conexion);

    // --- The register ---
    // The new row's id, taken from the insert itself; the row and its outbox copies (table 12,
    // central server and the client's other branches) are written in one transaction.
    int registrar(const RegTercero& t);
    // Writes the non-empty texts of the record and its birth date, Sangre, client code and SyA;
    // false when the row is missing (nothing is queued then).
    bool modificar(const RegTercero& t);
    // Deletes the third party unless a user row or a pending account entry refers to it;
    // false when refused or missing.
    bool Eliminar(int idtercero);
    // The record with its branches; the empty record when no row has the id.
    RegTercero getTercero(int id);
    // Lookups: the first row by id of that name (any letter case), first phone or document.
    RegTercero getIdPorNombre(const QString& nombre);
    RegTercero getIdPorTelefono(const QString& telefono);
    RegTercero getIdPorDocumento(const QString& documento);
    // Writes all five role flags of the record; queues nothing.
    void setTipoTercero(const RegTercero& t);

    // --- Branches and municipalities ---
    // True when some branch (of any owner) has that name in the municipality `Codigo`.
    bool getSucursalPorNombre(const RegSucursal& s);
    // Adds a branch of the owner and queues it (table 13). Its id is the record's IdSyA when
    // given, else the municipality code followed by the owner's next five-digit sequence there.
    // Returns the branch id; empty (nothing written) when the municipality is unknown.
    QString registrarSucursal(const RegTercero& owner, const RegSucursal& s);
    // Writes name, address and phone of the branch (IdSyA, Tercero) and queues it; false after
    // an error or when the branch is missing.
    bool modificarSucursal(const RegSucursal& s);
    // The branch with that id of the owner with that document; empty Nombre when none.
    RegSucursal getSucursal(const QString& idSyA, const QString& documento);
    // CODIGO, NOMBREMUNICIPIO of every municipality, by name.
    plataforma::Recordset ListaPSyAGRs();

    // --- Lists (recordsets the caller keeps) ---
    // IDTERCERO, IDDOCUMENTO, NOMBRE, TIPO: internal (employee or partner), external
    // (supplier), then customers, by name within each class.
    plataforma::Recordset listaNombres();
    // IDTERCERO, IDDOCUMENTO, NOMBRE (capitals), TIPO ("CLIENTE"/"TERCERO"): customers first.
    plataforma::Recordset ListaClienteDocumento();
    // idtercero, A, E, NOMBRE, DOCUMENTO, DIRECCION, TELEFONO1, MAIL of the customers / suppliers.
    plataforma::Recordset ListaClienteGeneral();
    plataforma::Recordset ListaProveedorGeneral();
    // IDTERCERO, IDDOCUMENTO, NOMBRE, ACCESO ("EMPLEADO" or "PROVEEDOR"): suppliers first.
    plataforma::Recordset ListaProveedores();
    // Every customer with id, name, address, phones and document; one empty element when none.
    std::vector<RegTercero> getClientes();

    // --- Search statements for the search box, which binds the typed text (LIKE-escaped) to
    // every "?" ---
    // At most five rows IDTERCERO, NOMBRE, TELEFONO1, TIPO, CL matching the name (porNombre)
    // or the first phone; customers first, then by name.
    static QString ListaClienteTelefono(bool porNombre);
    // Columns IDTERCERO, IDDOCUMENTO, NOMBRE, TIPO ("INTERNO" when the third party has a user
    // row, else "EXTERNO"), CLIENTE, PROVEEDOR, INDEX.
    // By document: with Empleados, the first `Resulatados` INTERNO rows (INDEX 1), then the
    // first 5 EXTERNO rows (INDEX 2).
    static QString ListaDomunentoSql(bool Empleados, int Resulatados);
    // By name: names that begin with the text (INDEX 1) before those that only contain it
    // (INDEX 2), the first `Resulatados` of each (8 when not above 0); with conDocuento the
    // document is searched too.
    static QString ListaNombreSql(bool conDocuento, int Resulatados);

    // --- A customer's consumption (open orders plus history lines no reset has marked) ---
    // NOMBREPRODUCTO, "TOTAL FACTURADO" (sum of absolute values), CNT (sum of absolute
    // quantities): one row per product and table, equal rows kept.
    plataforma::Recordset getConsumoClienteRs(int idtercero);
    // Marks the customer's history sale lines so they no longer count.
    void setReiniciarConsumoCliente(int idtercero);
    Moneda getTotalFacturadoCliente(int idtercero);
    // Different invoice numbers among the counted lines (the open account counts as one).
    int getTotalVisitasCliente(int idtercero);

private:
    void encolarTercero(int id);
    clsConnAdmin& c_;
};
