// The tablet relay: on the master or support station a hidden window polls every 25 ms for
// what tablets left in the shared tables (queued orders, lines awaiting their ticket, delivery
// pre-bills asked for, lines to delete) and turns them into paper and the system's records. What
// the tablets' server wrote is held to the order screens' rules first (ReglasTableta): a line
// they would not have written leaves the account, a mark on a row not still to pay is refused,
// each logged naming its account and line.
#pragma once
#include "ImpresionRelay.h"

#include "base/Moneda.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTableWidget;
class clsConnAdmin;
class clsSystray;

// The cycle without the window: tests call it directly.
class LogicaFrmPDA {
public:
    LogicaFrmPDA(clsConnAdmin& conexion, ImpresionRelay& impresion);

    // One relay cycle. A cycle that finds the previous one still working, or a unit open on the
    // connection, returns at once. A step that fails is reported and the next steps still run;
    // the busy flag is cleared on every path, so polling goes on. True when every step passed.
    bool Ciclo();
    bool Procesando() const { return Procesando_; }
    // Deletes one line a tablet asked to delete: the audit row, its outbox rows (with the
    // e-mail notice when configured) and the deletion are one transaction, kept only when the
    // void voucher (when configured) was printed. Nothing when the line is gone or no longer
    // asked for. Throws on a database error or a failed voucher.
    void EliminarComanda(qint64 idComanda);
    // Accounts with lines flagged 'X' (pending or not), their flags then blanked; {""} when none.
    QStringList getMesasPorImprimir();

    // The failures of the last cycle, "" when it passed.
    const QString& UltimoError() const { return UltimoError_; }
    // Told once per run of cycles failing alike: a printer that keeps failing is told once,
    // not every 25 ms; a cycle that passes, or a different failure, tells again.
    std::function<void(const QString&)> alFallar;

    // The suggested service charge of the account `Mesa`: the figure its pre-bill prints.
    Moneda PropinaSugeridaMesa();

    QString Mesa;
    double FactorServicio = 0;

private:
    bool CicloEntreUnidades();
    template <class F>
    void Paso(const QString& que, F&& f);
    void ImprimirComandasTablet();
    void ReintentarCopias();
    void ImprimirDomicilios();
    void EliminarPendientes();

    clsConnAdmin& c_;
    ImpresionRelay& impresion_;
    bool Procesando_ = false;
    QStringList fallos_;
    QString UltimoError_;
    QString errorAvisado_;
};

// The rows of an account grid sized for the suggested tip: column 2 the quantity, column 3 the
// kind. Heights in twips. The figure itself is the pre-bill's (LogicaFrmPDA::PropinaSugeridaMesa).
struct FilaPropinaSugerida {
    QString cantidad, tipo;
};
struct PropinaSugeridaCalculada {
    bool calculada = false;      // false: nothing was sized (no factor or no rows)
    int altoGrilla = 0;
    std::vector<int> filasVisibles;  // rows whose height becomes 240
};
PropinaSugeridaCalculada CalcularPropinaSugerida(const std::vector<FilaPropinaSugerida>& filas, double factorServicio);

// The station loads the relay only when it is "MAESTRO" or "SOPORTE" (any case) and tablet
// orders are on.
bool CargaRelayTablet(const QString& nombreEstacion, bool comandaTablet);

class FrmPDA : public QWidget {
    Q_OBJECT
public:
    // The station's connection and printers unless others are given.
    explicit FrmPDA(std::shared_ptr<ImpresionRelay> impresion = nullptr, clsConnAdmin* conexion = nullptr);
    ~FrmPDA() override;

    LogicaFrmPDA& logica() { return *logica_; }
    int EstadoIcono() const { return EstadoIcono_; }
    QString TooltipIcono() const;

    // Kept for the order screens' pre-bill path; nothing calls them from the relay.
    void CalcularPropinaSugerida();
    void ImprimirPreCuenta();
    Moneda TotalCuenta, PropinaSugerida, DescuentoCuenta;
    QStringList PreCuentaCantidades, PreCuentaProductos, PreCuentaValores;
    int PreCuentaContador = 0;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Timer2_Timer();
    void TmrIcono_Timer();

    std::shared_ptr<ImpresionRelay> impresion_;
    std::unique_ptr<LogicaFrmPDA> logica_;
    QTimer* Timer2;
    QTimer* TmrIcono;
    std::array<QLabel*, 2> pctEstado{};
    QTableWidget* MSHFlexGrid1;
    QTableWidget* MSHFlexGrid2;
    QLabel* LabelMesa;
    clsSystray* SysTray;
    int EstadoIcono_ = 0;
};
