// The register of third parties (table TERCEROS), their branches (SUCYAGEN) and the
// municipalities (PSyAG), the lists and search statements over them, and what a customer has
// bought (open orders and the closed-day history).
#pragma once
#include "base/RegTercero.h"
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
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
    // Deletes the third party unless something still names it (see UsoTercero); false when
    // refused or missing.
    bool Eliminar(int idtercero);
    // Where the third party is still named, as a sentence for the user: a user of the system, a
    // pending account entry, an archived invoice, an order or invoice of the open day, a purchase
    // of the open day. "" when nothing names it and it may be deleted.
    QString UsoTercero(int idtercero);
    // The record with its branches; the empty record when no row has the id.
    RegTercero getTercero(int id);
    // getTercero's read, for a caller that sends it ahead with its own.
    static plataforma::Lectura LecturaTercero(int id);
    // Lookups: the first row by id of that name (any letter case), first phone or document.
    RegTercero getIdPorNombre(const QString& nombre);
    // The suppliers whose name holds `parte` (any case), at most `limite`, by name: what a
    // purchase finds from a part of the name.
    std::vector<RegTercero> ProveedoresConNombre(const QString& parte, int limite = 10);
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
    // Writes name, address and phone of the branch (IdSyA, Tercero) and queues it. Throws
    // ErrorAviso when the branch is missing, ErrorBD when the write fails.
    void modificarSucursal(const RegSucursal& s);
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
    // Whether any third party is marked as a supplier.
    bool HayProveedores();
    // Every customer with id, name, address, phones and document.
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

    // --- The register of third parties of the accounting screen: one row with every column
    // its boxes hold; written directly (no outbox), each save one transaction ---
    struct FichaRegistro {
        int IdTercero = 0;  // 0: a row not stored yet
        QString Nombre, IdDocumento, Representante, Direccion, Ciudad, Telefono1, Telefono2, Mail, TipoSangre, Comentarios;
        QString TipoDocumento, Persona, Regimen;
        QDate Fnacimiento, FIngreso, FRetiro;  // invalid: not given
        bool Proveedor = false, Cliente = false, Empleado = false, Socio = false, Otro = false;
        bool GranContribuyente = false, Autorretenedor = false, SyA = false;
    };
    struct FilaBusqueda {
        int IdTercero = 0;
        QString IdDocumento, Nombre;
    };
    // Adds the row (IdTercero 0) or changes that row. A document that another row has is
    // refused, read inside the write's transaction; so is a row that is gone. The row's id, or
    // 0 with the reason in `problema`.
    int GuardarFicha(const FichaRegistro& f, QString* problema);
    // The row with that id; IdTercero 0 when there is none.
    FichaRegistro getFicha(int id);
    // Third parties whose name (or whose document) contains the text, any letter case, by
    // name then id; at most `limite`.
    std::vector<FilaBusqueda> BuscarPorNombre(const QString& texto, int limite);
    std::vector<FilaBusqueda> BuscarPorDocumento(const QString& texto, int limite);
    // Third parties whose document followed directly by the name contains the text, by
    // document then id; at most `limite`.
    std::vector<FilaBusqueda> BuscarDocumentoNombre(const QString& texto, int limite);
    // Names of the municipalities that contain the text, by name; at most `limite`.
    QStringList BuscarMunicipios(const QString& texto, int limite);

private:
    void encolarTercero(int id);
    clsConnAdmin& c_;
};
