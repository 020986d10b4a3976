// The stocked items (table INSUMOS) with their presentations, codes and last counts; the item
// lists of the search boxes, purchases and expenses; the legacy item list INVENTAR; the
// largest factor of a unit; and the list of prepared items.
#pragma once
#include "RegistrosCatalogo.h"
#include "RegistrosInventario.h"
#include "Kardex.h"
#include "RegistrosInconsistencias.h"

#include "platform/MotorBD.h"
#include "platform/Recordset.h"

#include <QFlags>
#include <QString>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class CostosCalculados;
class clsConnAdmin;

// The columns a change of an item writes: only those the caller holds.
enum class CampoInsumo : unsigned {
    Nombre = 1u << 0,
    Tipo = 1u << 1,
    Inventario = 1u << 2,
    Medida = 1u << 3,
    Cantidad = 1u << 4,
    Stock = 1u << 5,
    StockMx = 1u << 6,
    TipoCosto = 1u << 7,
    Standar = 1u << 8,
    Categoria = 1u << 9,
    EsProducto = 1u << 10,
    UInvC = 1u << 11,
    UInvF = 1u << 12,
    CostoEstimado = 1u << 13,
};
Q_DECLARE_FLAGS(CamposInsumo, CampoInsumo)
Q_DECLARE_OPERATORS_FOR_FLAGS(CamposInsumo)

class DAO_Inventar {
public:
    // What the ingredient editor holds: every column a change may write. COSTO is not among
    // them (the closing and the cost setters keep it), nor EMPAQUE.
    static constexpr CamposInsumo::Int kCamposEditor = 0x3FFF;
    // What a presentation saved with its item carries.
    static CamposInsumo CamposPresentacion();

    // The station's connection unless another is given (stations of a test, a second link).
    DAO_Inventar();
    explicit DAO_Inventar(clsConnAdmin& conexion);

    // ---- One item ----
    // The item of a code; `Completo` adds its node name, presentations, related products and
    // first component. A code not in the table gives an empty record without array elements.
    RegInsumo getInsumo(const QString& Codigo, bool Completo);
    // The read getInsumo makes, for a caller that sends several ahead together.
    static plataforma::Lectura LecturaInsumo(const QString& Codigo);
    // The same read for the codes a condition on CODIGO (e.g. "IN (?, ?)") picks: the columns of
    // LecturaInsumo in its order, CODIGO the first.
    static QString SqlLecturaInsumos(const QString& condicionCodigo);
    // The item's first presentation (code, name, quantity), or the item itself with quantity 1.
    RegInsumo getPresentacion(const QString& Codigo);
    // An item by name, from INSUMOS first, else from the legacy list.
    RegItemInventario getInsumoNombre(const QString& Nombre);
    plataforma::Recordset getInsumoRs(const QString& codigo, bool Padre);
    plataforma::Recordset getAllRs();
    plataforma::Recordset getAllInsumosRs();

    // ---- Maintenance ----
    // Creates the item in one transaction; without a code it takes the next free one under the
    // prefix of CodigoGrupo, never one another station takes at the same moment. Returns the
    // code; when the group has no free code left, throws Catalogo::GrupoLleno (nothing is
    // written, and a caller's transaction must roll back). An item that is not a
    // product's own stocked side cannot be given a product's code (MotivoCodigoDeProducto).
    qint64 NuevoInsumo(const RegInsumo& registro);
    // Writes the given columns of the item (and with ConPresentaciones its related products and
    // presentations), all in one transaction. Unset last-count dates and an empty costing kind
    // keep what is stored. True once written; a new presentation whose group is full throws
    // Catalogo::GrupoLleno (nothing kept), and an item that does not exist fails with an error.
    bool ModificarInsumo(const RegInsumo& registro, bool ConPresentaciones,
                         CamposInsumo campos = CamposInsumo(kCamposEditor));
    // Deletes the item with its presentations, each queued for the server first. The stocked
    // side of a product that still exists is refused (MotivoCodigoDeProducto): it goes with its product.
    void EliminarInsumo(const QString& codigo);
    // The next free code under a prefix: the largest code of the right width plus one, or the
    // first of the group; product codes count too. 0 when the group is full.
    qint64 NuevoCodigo(qint64 CodigoPadre);
    // A code names one thing: a sale of a product without recipe consumes the item of its code,
    // so the only item that may carry a product's code is that product's own stocked side (made
    // or adopted by DAO_Productos::NuevoProducto). The reason an item cannot be created with, or
    // deleted from under, `codigo` when a product holds it, naming the product; empty otherwise.
    QString MotivoCodigoDeProducto(const QString& codigo, bool eliminar);
    // Stores the item's last count (UINVC, UINVF). Throws ErrorBD when the item is missing or
    // the write fails.
    void setUltimoInventario(const RegInsumo& registro);
    // The code joins the list of prepared items (once); the other removes it.
    void RegistrarPreparacion(const QString& codigo);
    void EliminarPreparacion(const QString& codigo);

    // ---- Search lists ----
    // A search-box statement: each "?" takes the typed text as a LIKE fragment (escaped by "\").
    QString getNombresInsumosSql(int Resultados, bool Raiz);
    plataforma::Recordset getNombresInsumosRs(bool Raiz, int lInventario = 0);
    std::vector<RegInsumo> getNombresInsumos(bool Raiz);
    plataforma::Recordset getListaUltimoRegistroRs(int lInsumo);
    plataforma::Recordset getNombresMateriaPrima();
    plataforma::Recordset getNombresProductoProceso();
    plataforma::Recordset getNombresGastos();
    plataforma::Recordset getNombresInsumosRelacionados();
    plataforma::Recordset getSaldosInsumosRs(int lInventario);

    // ---- Legacy item list INVENTAR ----
    plataforma::Recordset listaProductos(const QString& texto);
    QString porcion_insumo(const QString& nombre);
    QString MedidaInsumo(const QString& nombre);
    double CantidadMedidaInsumo(const QString& nombre);
    int NumeroFiltro(const QString& nombre);
    QStringList ListaNombresInsumosFiltro(int filtro, const QString& texto);
    QStringList ListaPorciones();
    plataforma::Recordset listaNombres(bool materiaPrima, bool soloInsumos);
    void ModificarInventar(const RegItemInventario& registro);

    // ---- Purchases, expenses and classification ----
    plataforma::Recordset getNombresCyG();
    // The names of the presentations of the stocked item of that name (any case), by name: an
    // item kept in grams is bought in its presentations, and a purchase names one of them.
    QStringList PresentacionesDe(const QString& nombre);
    // Whether any expense concept a purchase or expense can name exists.
    bool HayConceptosGasto();
    QStringList ListaNombresGastos(const QString& texto);
    QStringList listaEgresos();
    plataforma::Recordset listaCategorias(const QString& padre);
    plataforma::Recordset getHistoricoGastos(const QString& nombre);
    plataforma::Recordset listaInsumos(const QString& texto, bool materiaPrima, bool enProceso, bool paraVenta);
    QStringList ListaTipos();
    plataforma::Recordset ListaInsumosMedida(const QString& texto);
    void ActualizarSaldos(const QString& nombre, double saldo);

    // ---- Stock position of the working day ----
    // Items of one inventory (-1: every inventory above 0), in code order.
    std::vector<RegInsumo> getInsumosInventario(int inventario);
    // Today's consumption by orders, accompaniments and the day's sales (items of inventory 0
    // through their recipe), each source counted on its own. One empty element when none.
    std::vector<RegInsumo> getConsumoHoy();
    std::vector<RegInsumo> getComprasHoy();
    bool getUsoHoy(const QString& codigo);
    // Date of the latest count (of one inventory when above 0); 1 January 2001 when none.
    QDate getFechaUltimoRegistroSaldo(int inventario);
    // Every item's balance at the close (CANTKAL): the carried balances plus the movements after
    // them. The closing brings them forward first (ArrastrarSaldos) in its own transaction, so
    // few movements are left to add; without that the result is the same, summed over more.
    // `saldosGuardados`: the items with a code of their own have theirs already, stored by the
    // statement that queued the same balances (DAO_Comunicaciones::setSaldoInusmos).
    void setSaldoCierreArrastrado(bool saldosGuardados = false);
    // Brings the carried balances (SALDOARRASTRADO) up to the movements stored so far, so that
    // ConsultasCatalogo::SaldoInsumosArrastrado gives SaldoInsumosUltimoCierre's rows without
    // summing the history again: rows of a changed count are summed again, missing rows made.
    void ArrastrarSaldos();
    // The highest movement ID the carried balances reached, for ConsultasCatalogo::
    // SaldoInsumosArrastrado's marker.
    long long HastaIdArrastrado();
    // The carried balance of an item whose stored movements were changed or deleted (all items
    // with an empty code): the next closing sums its movements again.
    void OlvidarSaldoArrastrado(const QString& codigo);

    // ---- Production batches ----
    // Opens a batch of `cantidad` of the item, costed at CostoUnitarioProduccion per unit.
    bool RegistrarProduccion(const RegInsumo& r, double cantidad);
    // The unit cost of a batch: its fixed recipe at the ingredients' last-in costs, or the
    // item's given cost when it has no recipe.
    Moneda CostoUnitarioProduccion(const RegInsumo& r);
    // Open quantities: per produced item, and per parent of a produced presentation.
    std::vector<RegProduccion> getProduccionAbierta();
    // Produced items (positive) each followed by the ingredients its recipe commits (negative).
    std::vector<RegInsumo> getInsumosEnProduccion();
    plataforma::Recordset listaInsumosProceso();
    plataforma::Recordset SubProductosProduccion(const QString& texto);

    // ---- Costs ----
    std::vector<clsInsumos> ListaCostos();
    void setCostoEstimado(Moneda newCostoEstimado, const QString& codigo);
    void setCostoUEPS(Moneda newCostoEstimado, const QString& codigo);
    // The last-in cost of the working date's newest snapshot of each item into INSUMOS.COSTO;
    // `calculados`, when given, wrote that snapshot last and its costs are read from its table.
    void ActualizaCostos(const CostosCalculados* calculados = nullptr);
    // Average unit cost of the item's purchases strictly between the dates; the 4 newest when
    // `desde` is not a date.
    Moneda CostoPromedioCompras(const QString& nombre, const QDate& desde, const QDate& hasta);
    RegInsumo getCostoInsumo(qint64 codigo);

    // ---- Kardex ----
    // The item's closed-day movements from its last-but-one count up to now, with the running
    // balance; `soloCantidades` chooses the quantity layout. A code that is no number gives the
    // headers only.
    TablaKardex Kardex(const RegInsumo& insumo, const QDate& fecha, bool soloCantidades);

    // ---- Consumption by recipe and counts in the results history ----
    std::vector<RegConsumoProducto> ConsumoPorReceta(const RegItemInventario& item, const QDate& desde, const QDate& hasta);
    std::vector<RegConsumoProducto> ConsumoPorRecetaHoy(const RegItemInventario& item);
    // Over a period (an invalid end is the start): consumption by recipe and the item's own
    // sales (as a positive quantity), purchases and stock movements; no difference.
    RegResumenInventario ResumenMovimientos(const RegItemInventario& item, const QDate& desde, const QDate& hasta);
    // The same, with the difference and counted quantity of a count made on the start date.
    RegResumenInventario ResumenPeriodo(const RegItemInventario& item, const QDate& desde, const QDate& hasta);
    // The item's count up to the date against its theoretical quantity since the count before.
    RegResumenInventario ConciliacionRegistro(const RegItemInventario& item, const QDate& fecha);
    // The item's latest count up to the date (quantity 0 on 1 January of this year when none).
    RegResumenInventario RegistroInventarioFecha(const RegItemInventario& item, const QDate& fecha);
    // The item's latest count strictly before the date; an empty summary (no date) when none.
    RegResumenInventario RegistroInventarioAnterior(const RegItemInventario& item, const QDate& fecha);
    static RegResumenInventario ResumenVacio(const RegItemInventario&, const QDate&) { return {}; }
    // The legacy item's last count plus every results-history row of its name since; a step that
    // fails counts as nothing.
    double SaldoTeoricoRvent(const RegItemInventario& item);
    // Stores a legacy item's count (x in its measure), dated the day before the working date,
    // in INVENTAR and as the day's count row of the results history, in one transaction.
    void RegistrarConteoItem(const RegItemInventario& item, double x);
    // The item's consumption by recipe per day, from the day after its count before `desde` (or
    // from `desde`) back from `hasta`, each day with its total.
    TablaConsumo TablaConsumoDiario(const RegItemInventario& item, const QDate& desde, const QDate& hasta);
    bool esFechaRegistro(const QDate& fecha, const QString& insumo);
    // Latest count date of the results history; 1 January 1986 when none.
    QDate MaxFechaRegistro();
    // Items counted on the latest count date (of one inventory when above 0): NOMBRE, CNT, PORCION.
    plataforma::Recordset InventarioRegistrado(int inventario);

    // ---- Units ----
    // The largest factor of a unit in the conversion table (1 when none or 0); `Nombre` is put
    // in capitals. The last unit asked is remembered by this instance.
    double unidad_fundamental(QString& Nombre);


    // ---- Traceability and recipes of one item ----
    // Every item of the category, by code, with the texts that point at history that does not
    // fit it: purchases and sales, recipes, kinds of movement and production.
    std::vector<RegTrazabilidad> Trazabilidad(const QString& categoria);
    // The recipe lines of the item (its components), and the lines that use it as a component.
    std::vector<RegLineaComponente> RecetaDe(const QString& codigo);
    std::vector<RegLineaComponente> ComponenteDe(const QString& codigo);

private:
    qint64 InsertarInsumo(const RegInsumo& r, bool codigoDado, qint64 codigo, qint64 prefijo);
    // The connection given, else the station's as it is when a member runs.
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
    QString memoUnidad_;
    double memoFactor_ = 0;

public:
    // ---- Weights and measures of the legacy item list ----
    // The items whose kind is neither "GASTOS" nor "ASEO" (nor missing): NOMBRE and PORCION, in
    // the order they were entered.
    plataforma::Recordset ListaPesosMedidas();
    // Writes the measure into the first item of that name; throws ErrorAviso when there is none.
    void setPorcion(const QString& nombre, const QString& porcion);
    // ---- Count sheets and list assignment ----
    // One item of a count sheet: the last count (date invalid when never counted) and its group.
    struct ItemConteo {
        QString codigo, nombre, medida, padre;
        QDate ultimoConteo;
        std::optional<double> cantidadUltimo;
    };
    // The items of an inventory list, counted or not, by code; and the group names of their
    // parents' first four characters (code of the group -> name).
    std::vector<ItemConteo> ListaConteo(int inventario);
    QHash<QString, QString> NombresGrupo(const QStringList& prefijos);
    // The items that may be assigned to a list: 8-character codes with a list number, by name.
    struct ItemAsignacion {
        QString codigo, nombre;
        int inventario = 0;
    };
    std::vector<ItemAsignacion> ListaAsignacion();
    // Moves each item (by code) to its list (0 = none), all in one transaction; unknown codes
    // change nothing. Returns the items changed.
    int AsignarListas(const std::vector<std::pair<QString, int>>& cambios);
};
