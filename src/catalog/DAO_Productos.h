// The sale products (table PRODUCTOS): lookups into RegProducto, creation, change and deletion
// with the product's stocked twin in INSUMOS, the lists of the screens, the sellable list with
// the day's prices and taxes, and the expansion of a product into the items its recipe uses.
#pragma once
#include "RegistrosCatalogo.h"

#include "platform/MotorBD.h"
#include "platform/Recordset.h"

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <utility>
#include <vector>

class clsConnAdmin;

class DAO_Productos {
public:
    // The station's connection unless another is given.
    DAO_Productos();
    explicit DAO_Productos(clsConnAdmin& conexion);

    // ---- One product ----
    // By code; an empty record when no row has it. Under the regime "Comun" the tax comes from
    // the product's tax row; a product whose tax row is missing is found all the same, untaxed.
    RegProducto getProducto(const QVariant& codigo);
    // The product of a bar code (the lowest code when several share it); empty when none.
    RegProducto getCodigoBarras(const QString& codigoBarras);
    // By exact name (any letter case): name, price, area, category, code, taxes, classification.
    RegProducto getProductoNombre(const QString& nombre);
    // The product's row as it is queued for the server: under "Comun" followed by its tax row's columns.
    plataforma::Recordset getProductoRs(const QVariant& codigo);

    // ---- Maintenance ----
    // Creates the product and its stocked twin in one transaction; a code that is only a
    // classification prefix gets the next free code under it, written back into the record.
    // Returns the code; when the group has no free code left, throws Catalogo::GrupoLleno
    // (nothing is written).
    qint64 NuevoProducto(RegProducto& registro, const QString& rutaImagen);
    // Changes the product and renames its twin in one transaction; false, with nothing
    // changed, when no product has the code. An empty picture path keeps the stored picture.
    bool ModificarProducto(const RegProducto& registro, const QString& rutaImagen);
    // Deletes the product and its preferences; `total` deletes the twin item too, otherwise it
    // stays as an ordinary item. False, with nothing deleted, when the product is not found.
    bool Eliminar(qint64 Codigo, bool total);
    // Blocks or frees products by code in one transaction; each product whose mark changes is
    // stored with its audit row and its outbox row, as every other catalogue change. A code
    // without a product is skipped. Returns how many products changed.
    int GuardarBloqueos(const std::vector<std::pair<QString, bool>>& marcas);
    // Products other than the placeholder "*"; 0 after a reported error.
    int cantidadProductosRegistrados();

    // ---- Lists ----
    plataforma::Recordset getAllNombresRs();
    plataforma::Recordset getAllRs();
    // Products whose name contains the text (taken literally), by name; n >= 1 keeps the first n.
    std::vector<RegProducto> getProductosCoincidentes(const QString& texto, int n);
    // The distinct preparation areas.
    QStringList lista_negocio();
    // "OTROS" then the groups of the grouped categories ("GROUP >CATEGORY"); one empty element
    // when no category is grouped.
    QStringList getGrupos();
    // The categories of a group: "OTROS" the plain ones, "" all of them.
    QStringList getCategorias(const QString& grupo);

    // ---- Sale time ----
    // Products with a price and a category other than "NN", by name, with the working day's
    // price and the tax it contains; one empty element when there is none.
    std::vector<RegProducto> getProductosVenta();
    // Codes of the products that cannot be served: a recipe item or the product itself has no
    // stock left (INSUMOSAGOTADOS); one empty element when there is none.
    QStringList getProductosAgotados();
    // The stock of every item kept in an inventory list, now (INSUMOSAGOTADOS).
    std::map<QString, double> InsumosAgotados();
    QStringList getProductosCategoriaBloqueados(const QString& Categora);
    plataforma::Recordset ProductosBloqueados(const QString& Filtro);
    QStringList preferencias(const QString& Producto, const QString& Categoria);
    // The product's stored picture (or the given field's), else "imagenes/productos/0.jpg" of
    // the program folder; a null image when neither reads.
    QImage CargarImagenProducto(const QString& nombre, const QVariant& campo = {});

    // ---- Recipe expansion and price lists ----
    // The stocked items one unit of `codigo` uses, following prepared items into their own
    // recipes; a chain that comes back to an item already being expanded stops there.
    std::vector<RegInsumo> getInsumosReceta(const QString& codigo, bool expansion, double cantidad, const QString& padre);
    // The reads getInsumosReceta(codigo, false, 0, {}) starts with for each code (its item, its
    // fixed recipe) with their answers, read in one statement of each kind for all the codes: a
    // caller expanding many codes hands them to LecturasAnticipadas instead of two statements a
    // code. Codes of other characters than digits are left to be read alone.
    struct LecturasDeRecetas {
        std::vector<plataforma::Lectura> lecturas;
        std::vector<plataforma::ResultadoConsulta> respuestas;
    };
    LecturasDeRecetas LeerRecetas(const QStringList& codigos);
    std::vector<RegItemInventario> getInsumosInventarReceta(const QString& nombre);
    plataforma::Recordset DetallesProductos();
    plataforma::Recordset listaProductoPrecioII(const QString& = {});
    // The classification code and name of every PuAb row by code.
    std::vector<std::array<QString, 2>> ListaClasificacionAB(const QString& = {});
    plataforma::Recordset RecordSet();
    plataforma::Recordset ProductosCompuestosFiltro(const QString& nombre);

private:
    RegProducto LeerProducto(plataforma::Recordset& rs, bool completo);
    std::vector<RegInsumo> Expandir(const QString& codigo, bool expansion, double cantidad, const QString& padre,
                                    QSet<QString>& enCurso);
    // The connection given, else the station's as it is when a member runs.
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
