// The day closing, partial or final, as one unit of work: archive copy, results history,
// ledger lines, cash balance, stock and production, the outbox, and the empty day tables, all
// in one transaction that holds the write lock. Its documents are rendered to memory and
// handed back, so that nothing reaches paper unless the closing was stored.
#pragma once
#include "base/Moneda.h"
#include "printing/Hoja.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class clsConnAdmin;

// The history's rows of the day's purchases and expenses by payment kind (NOMBREPRODUCTO the
// kind): the same money as the rows by item, kept under a concept of their own so that no total
// counts it twice. Days closed before kept them under "Compras y Gastos" with no item code.
inline const QString kConceptoComprasPorMedio = QStringLiteral("Compras y Gastos por Medio");

// One document of the closing, kept until the caller spools it after the commit.
struct DocumentoCierre {
    QString impresora;
    DocumentoImpreso documento;
};

// One row of the closing summary: a product group or a section total. The quantity is kept as
// counted (the history stores it whole, stock is discharged from this one).
struct FilaResumenCierre {
    QString concepto, nombre;
    double cantidad = 0;
    Moneda valor;
    QString codigo;
    QString cuentaDebito, cuentaCredito;
    QString tercero;
};

struct ResultadoCierre {
    bool ok = false;
    QString error;
    // Documents rendered to memory, in the order they print; spooled after COMMIT with
    // EnviarDocumentosCierre.
    std::vector<DocumentoCierre> documentos;
    Moneda nuevoSaldo;
    QDate fechaTrabajo;  // the working date after the closing
    // What the day's ledger voucher left on the difference account (0 when it balanced by
    // itself): the account map lacks an account for something the day booked.
    Moneda diferenciaComprobante;
};

// What the cash office tells after a closing whose voucher needed a difference line, and where
// the missing account is set.
QString AvisoDiferenciaComprobante(Moneda diferencia);

// The cash office's last word after a stored closing of working day `dia`, before the program
// ends: what was closed and what the cashier does next.
QString AvisoFinCierre(bool parcial, const QDate& dia, const ResultadoCierre& r);

// Sends the documents of a stored closing to their printers; false when one was refused.
bool EnviarDocumentosCierre(const ResultadoCierre& r);

struct LineaDelDia;
class CostosCalculados;

class CierreDia {
public:
    using Paso = std::function<void(clsConnAdmin&)>;

    // The working date and the settings come from the station's shared state.
    explicit CierreDia(clsConnAdmin& conexion);

    // Runs the whole closing in one transaction. `progreso` receives 0..100 as it advances
    // (it must not touch the database). On any failure everything is rolled back, the day is
    // left open and `error` tells why.
    ResultadoCierre Ejecutar(bool parcial, std::function<void(int)> progreso = {});

    // Work of the results history run inside the closing's transaction; each raises on failure
    // and opens no transaction of its own. Empty slots are skipped.
    Paso PasoComisiones;          // the day's commissions, recorded and settled once
    Paso PasoResumenesDia;        // sales per hour and purchases per supplier
    Paso PasoAreasCategorias;     // sales, discounts and taxes per area and category
    Paso PasoCostosVentas;        // costs, areas and categories of the day's history rows
    Paso PasoMes;                 // the month's totals (closings of a first day of a month)
    Paso PasoRventAlBuzon;        // final: the day's history rows queued for the server
    Paso PasoComprobanteCompras;  // final: the purchases voucher

    // The open day's lines, read once for the summaries that share them while the day is open
    // (read again after a step changed what they hold). Valid during Ejecutar.
    const std::vector<LineaDelDia>& LineasDia();
    // The costs the snapshot step computed, while PasoCostosVentas runs within it; else null.
    const CostosCalculados* CostosDelDia() const { return costosDelDia_; }

    // Called with each step's name just before the step runs, inside the transaction.
    std::function<void(const QString& paso)> AntesDePaso;
    // Names of the steps a closing runs, in order.
    static QStringList Pasos(bool parcial);

    // The final balance of the last historical cash count shown (0 when none); the audit row
    // subtracts it.
    Moneda SaldoCuadreHistorico;

    // ---- Steps, public so that each can be checked on its own ----
    void CompletarCodigosVentas();
    void CopiarComandasConGen();
    // One summary section over rows already selected: groups, history rows and ledger lines.
    struct FilaSeccion {
        QString concepto, nombre, codigoAB, codigoC;
        double cantidad = 0;
        Moneda valor, impVr;
    };
    void RegistrarSeccionCierre(const std::vector<FilaSeccion>& filas, const QString& titulo, const QString& tituloTotal);
    // The purchases rows of the history this closing wrote take the account of their item.
    void CuentasComprasRvent();
    // One history row; the quantity is stored rounded to a whole number (halves to even).
    void RegistrarRvent(const QString& concepto, const QString& nombre, double cantidad, Moneda valor, double item,
                        const QString& codigo, Moneda subtotal = {});
    // The ledger line of one summary row; nothing for a row without an account.
    void RegistrarKonta(const FilaResumenCierre& fila);
    void CerrarProduccion();
    void DescargarInventarioVentas();
    void CierreMes();
    void ConsolidarCyGPendientes();

    const std::vector<FilaResumenCierre>& FlexMes() const { return flexMes_; }
    Moneda ComprasConCuentaPropia() const { return comprasConCuentaPropia_; }
    int ItemCierre() const { return itemCierre_; }

private:
    void Correr(bool parcial);
    void Bloquear();
    // Asked after a COMMIT whose reply was lost: whether the closing is stored.
    Moneda DiferenciaComprobante();
    void Avanzar(int valor);
    void Seccion(const QString& tabla, const QString& concepto, const QString& orden, const QString& titulo,
                 const QString& tituloTotal);
    struct FilaGrupo {
        QString nombre, detalle;
        double cantidad = 0;
        Moneda valor;
    };
    void GruposDirectos(const std::vector<FilaGrupo>& filas);
    void PagosRecibidos();
    void PagosProveedores();
    void TrasladosEfectivo();
    void ConceptosEspecies();
    void SaldoCaja(bool parcial);
    void Personas();
    void VaciarDia(bool parcial);
    void Clasificacion();
    void Costos();
    void Impuestos();
    void Buzon();
    void LimpiarBuzon();
    void RenderizarInicio(bool parcial);
    void RenderizarFinal(bool parcial);
    void Renderizar(const std::function<void()>& documento);
    QString Usuario() const;

    clsConnAdmin& c_;
    QDate fecha_;
    std::function<void(int)> progreso_;
    std::vector<FilaResumenCierre> flexMes_;
    Moneda comprasConCuentaPropia_;
    Moneda totalSeccion_;
    // The tax the shift's discounts took off their invoices: the discounts and the sales are
    // booked on their bases, never with that tax.
    Moneda impuestoDescuentos_;
    int itemCierre_ = 0;
    // The outbox's copy of the balances stored the items' closing balances too.
    bool saldosCierreGuardados_ = false;
    std::vector<DocumentoCierre> documentos_;
    struct Listas;
    std::shared_ptr<Listas> listas_;
    const CostosCalculados* costosDelDia_ = nullptr;
    Moneda nuevoSaldo_;
    Moneda diferenciaComprobante_;
};
