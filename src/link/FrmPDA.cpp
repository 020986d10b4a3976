// The tablet relay's cycle and its hidden window with the blinking notification-area icon.
#include "FrmPDA.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "controls/clsSystray.h"
#include "orders/DAO_Comandas.h"
#include "orders/EliminacionComandas.h"
#include "platform/ErrorBD.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QTableWidget>
#include <cmath>
#include <stdexcept>

namespace {

// A failed job is an error of the step, like a database error.
struct FalloImpresion : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QPixmap DibujoIcono(const QColor& color) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(QPen(Qt::white, 2));
    g.drawRoundedRect(QRectF(3, 3, 26, 26), 6, 6);
    g.setPen(QPen(Qt::white, 3));
    g.drawLine(10, 22, 22, 22);
    return p;
}

} // namespace

LogicaFrmPDA::LogicaFrmPDA(clsConnAdmin& conexion, ImpresionRelay& impresion) : c_(conexion), impresion_(impresion) {}

template <class F>
void LogicaFrmPDA::Paso(const QString& que, F&& f) {
    // A step's units are its own guards': one that failed was rolled back by its guard as the
    // error left it, and nothing else is undone here.
    try {
        f();
    } catch (const plataforma::ErrorBD& e) {
        // A day closed at another station refuses every step alike: the tick ends with that one sentence.
        if (plataforma::EsDiaCerrado(e)) throw;
        fallos_ << QStringLiteral("%1: Error %2 (%3)").arg(que).arg(e.numero()).arg(e.descripcion());
        if (plataforma::EsConexionPerdida(e)) throw;
    } catch (const std::exception& e) {
        fallos_ << que + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
}

bool LogicaFrmPDA::Ciclo() {
    if (Procesando_) return true;
    bool ok = true;
    // The tick may come while a unit of this connection is open (the closing lets events run
    // as it reports progress): it skips that turn and the next one after the unit does the work.
    c_.CorrerEntreUnidades([&] { ok = CicloEntreUnidades(); });
    return ok;
}

bool LogicaFrmPDA::CicloEntreUnidades() {
    Procesando_ = true;
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{Procesando_};
    fallos_.clear();
    try {
        Paso(QStringLiteral("Comandas remotas"), [this] { DAO_Comandas(c_).getComandasRemotas(); });
        // Before anything prints or counts them, the lines the tablets' server wrote are held to
        // the order screens' rules; whatever the ticket mode, a refused line leaves the account.
        Paso(QStringLiteral("Revisión comandas tablet"), [this] { DAO_Comandas(c_).RevisarComandasTablet(); });
        if (Estado().ModoImpresionComanda == QStringLiteral("Impresora"))
            Paso(QStringLiteral("Comandas tablet"), [this] { ImprimirComandasTablet(); });
        Paso(QStringLiteral("Domicilios"), [this] { ImprimirDomicilios(); });
        // Delivery tickets may owe copies too, whatever the station's ticket mode.
        Paso(QStringLiteral("Copias de respaldo"), [this] { ReintentarCopias(); });
        Paso(QStringLiteral("Eliminaciones"), [this] { EliminarPendientes(); });
    } catch (const plataforma::ErrorBD& e) {
        // A lost server ends the tick; the next tick finds the connection again. A closed day is
        // told as the refusal it is, naming the day the database is in, until the station moves to it.
        if (plataforma::EsDiaCerrado(e)) fallos_ = QStringList{e.descripcion()};
    }
    UltimoError_ = fallos_.join(QStringLiteral("; "));
    if (UltimoError_ != errorAvisado_ && !UltimoError_.isEmpty() && alFallar) alFallar(UltimoError_);
    errorAvisado_ = UltimoError_;
    return UltimoError_.isEmpty();
}

void LogicaFrmPDA::ReintentarCopias() {
    const QString debidas = impresion_.ReintentarPendientes();
    if (!debidas.isEmpty()) throw FalloImpresion(debidas.toStdString());
}

void LogicaFrmPDA::ImprimirComandasTablet() {
    DAO_Comandas dao(c_);
    const QStringList mesas = dao.getMesasComandaPorImprimir();
    for (const QString& m : mesas) {
        Paso(QStringLiteral("Comanda cuenta ") + m, [&] {
            Mesa = m;
            QString mesero = dao.Mesero(Mesa);
            if (!impresion_.ComandaFactura(Mesa, mesero)) throw FalloImpresion("no se imprimió la comanda");
        });
    }
}

void LogicaFrmPDA::ImprimirDomicilios() {
    DAO_Comandas dao(c_);
    const QStringList cuentas = dao.getCuentasDomicilioPorImprimir();
    for (const QString& m : cuentas) {
        Paso(QStringLiteral("Domicilio ") + m, [&] {
            Mesa = m;
            QString mesero = dao.Mesero(Mesa);
            // Tablet lines not printed yet reach their areas before the bill.
            const bool comandas = impresion_.ComandaFactura(Mesa, mesero);
            // A delivery pre-bill comes out in two copies and is recorded once, after it printed.
            if (!impresion_.PreFactura(Mesa)) throw FalloImpresion("no se imprimió la precuenta");
            dao.MarcarImpresion(Mesa);
            const bool segunda = impresion_.PreFactura(Mesa);
            if (!comandas) throw FalloImpresion("no se imprimió la comanda");
            if (!segunda) throw FalloImpresion("no se imprimió la segunda copia de la precuenta");
        });
    }
}

void LogicaFrmPDA::EliminarPendientes() {
    for (long long id : DAO_Comandas(c_).getPendienteEliminar())
        Paso(QStringLiteral("Eliminar comanda %1").arg(id), [&] {
            // A mark on a row that may not go is refused and cleared, never followed.
            if (!EliminacionComandas(c_).RechazarMarcaTableta(id)) EliminarComanda(id);
        });
}

void LogicaFrmPDA::EliminarComanda(qint64 idComanda) {
    const bool vale = Estado().ValeAnulacionComandas;
    // The voucher is printed last, inside the unit: a failed job leaves the line to delete and
    // to print on a later tick, a taken one is never followed by a lost deletion.
    EliminacionComandas(c_).Eliminar(idComanda, EliminacionComandas::Via::Tableta, [&](const LineaEnviada& l) {
        if (vale && !impresion_.valeAnulacion(l.cantidad, l.NombreProducto, l.idMesa, l.mesero, l.hora, l.negocio))
            throw FalloImpresion("no se imprimió el vale de anulación");
    });
}

QStringList LogicaFrmPDA::getMesasPorImprimir() {
    const auto leer = [this] {
        QStringList r;
        for (auto rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IMPRM = ? GROUP BY IDMESA ORDER BY IDMESA"),
                                QStringLiteral("X"));
             !rs.Eof(); rs.MoveNext())
            r << rs.Texto(QStringLiteral("IDMESA"));
        return r;
    };
    // The relay asks often and mostly finds nothing: the unit of the day that clears the marks is
    // opened only when there are some, and reads them again inside it.
    if (leer().isEmpty()) return {};
    UnidadDelDia unidad(c_);
    const QStringList r = leer();
    if (!r.isEmpty()) c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IMPRM = ? WHERE IMPRM = ?"), QStringLiteral(" "), QStringLiteral("X"));
    unidad.confirmar();
    return r;
}

PropinaSugeridaCalculada CalcularPropinaSugerida(const std::vector<FilaPropinaSugerida>& filas, double factorServicio) {
    PropinaSugeridaCalculada r;
    if (factorServicio == 0 || filas.size() <= 1) return r;
    r.calculada = true;
    int alto = 240;
    for (size_t i = 1; i < filas.size(); ++i) {
        const QString texto = filas[i].cantidad.trimmed();
        bool ok = false;
        const double valor = texto.toDouble(&ok);
        const double entero = ok ? std::trunc(valor) : 0;
        if (texto.isEmpty() || entero <= 0) continue;
        alto += 240;
        r.filasVisibles.push_back(static_cast<int>(i));
    }
    r.altoGrilla = alto + 480;
    return r;
}

Moneda LogicaFrmPDA::PropinaSugeridaMesa() {
    int factura = 0;
    QString mesa = Mesa;
    return DAO_Comandas(c_).CargarFactura(factura, mesa, Moneda()).PropinaSugerida;
}

bool CargaRelayTablet(const QString& nombreEstacion, bool comandaTablet) {
    return comandaTablet && (nombreEstacion == QStringLiteral("MAESTRO") || nombreEstacion.toUpper() == QStringLiteral("SOPORTE"));
}

FrmPDA::FrmPDA(std::shared_ptr<ImpresionRelay> impresion, clsConnAdmin* conexion)
    : impresion_(impresion ? std::move(impresion) : std::make_shared<ImpresionRelayEstacion>(conexion)) {
    setObjectName(QStringLiteral("FrmPDA"));
    setWindowTitle(QStringLiteral("CONTROL DE PDA"));
    logica_ = std::make_unique<LogicaFrmPDA>(conexion ? *conexion : ConexionBD(), *impresion_);
    logica_->FactorServicio = Estado().PorcentajeServicio / 100.0;
    logica_->alFallar = [](const QString& error) { qWarning("Control tablet: %s", qPrintable(error)); };
    for (int i = 0; i < 2; ++i) {
        pctEstado[i] = new QLabel(this);
        pctEstado[i]->setObjectName(QStringLiteral("pctEstado%1").arg(i));
        pctEstado[i]->setPixmap(DibujoIcono(i == 0 ? QColor(0, 120, 200) : QColor(0, 160, 80)));
        pctEstado[i]->setFixedSize(32, 32);
    }
    MSHFlexGrid1 = new QTableWidget(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid2 = new QTableWidget(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    LabelMesa = new QLabel(QStringLiteral("Mesa"), this);
    MSHFlexGrid1->hide();
    MSHFlexGrid2->hide();
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
    QApplication::processEvents();

    SysTray = new clsSystray(this);
    SysTray->Init(this, QStringLiteral("Control Tablet Tessmar"));
    SysTray->setTooltipText(QStringLiteral("Control Tablet Tessmar"));
    SysTray->SetIcon(pctEstado[0], QStringLiteral("Conectando"));
    SysTray->setTooltipText(QStringLiteral("Conectando"));

    Timer2 = new QTimer(this);
    Timer2->setInterval(25);
    connect(Timer2, &QTimer::timeout, this, &FrmPDA::Timer2_Timer);
    TmrIcono = new QTimer(this);
    TmrIcono->setInterval(1000);
    connect(TmrIcono, &QTimer::timeout, this, &FrmPDA::TmrIcono_Timer);
    Timer2->start();
    TmrIcono->start();
}

FrmPDA::~FrmPDA() {
    if (SysTray) SysTray->delIcon();
}

QString FrmPDA::TooltipIcono() const { return SysTray->TooltipText(); }

void FrmPDA::Timer2_Timer() {
    // Nothing of a tick may reach the event loop: the cycle catches its own failures.
    try {
        logica_->Ciclo();
    } catch (...) {
        qWarning("Control tablet: fallo inesperado del ciclo");
    }
}

void FrmPDA::TmrIcono_Timer() {
    EstadoIcono_ = EstadoIcono_ == 0 ? 1 : 0;
    SysTray->SetIcon(pctEstado[EstadoIcono_], QStringLiteral("Conectado"));
    SysTray->setTooltipText(QStringLiteral("Conectado"));
}

void FrmPDA::closeEvent(QCloseEvent* e) {
    SysTray->delIcon();
    e->accept();
    QCoreApplication::quit();
}

void FrmPDA::CalcularPropinaSugerida() {
    std::vector<FilaPropinaSugerida> filas;
    for (int f = 0; f < MSHFlexGrid2->rowCount(); ++f) {
        const auto texto = [&](int c) { auto* i = MSHFlexGrid2->item(f, c); return i ? i->text() : QString(); };
        filas.push_back({texto(2), texto(3)});
    }
    const auto r = ::CalcularPropinaSugerida(filas, logica_->FactorServicio);
    PropinaSugerida = r.calculada ? logica_->PropinaSugeridaMesa() : Moneda();
    if (!r.calculada) return;
    for (int f : r.filasVisibles) MSHFlexGrid2->setRowHeight(f, 16);
    MSHFlexGrid2->setFixedHeight(r.altoGrilla / 15);
}

void FrmPDA::ImprimirPreCuenta() {
    if (MSHFlexGrid1->rowCount() < 2) return;
    const int menos = DAO_XX0100().getVariable(QStringLiteral("Propina")) == QStringLiteral("Aplica") ? 3 : 2;
    const int filas = MSHFlexGrid2->rowCount();
    PreCuentaCantidades.clear();
    PreCuentaProductos.clear();
    PreCuentaValores.clear();
    PreCuentaContador = 0;
    for (int f = 0; f < filas - menos; ++f) {
        const auto texto = [&](int c) { auto* i = MSHFlexGrid2->item(f, c); return i ? i->text() : QString(); };
        PreCuentaCantidades << texto(4);
        PreCuentaProductos << texto(1);
        PreCuentaValores << texto(2);
        ++PreCuentaContador;
    }
    MSHFlexGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(255, 255, 0); }"));
    // Recorded only once the pre-bill printed.
    if (impresion_->PreFactura(logica_->Mesa, DescuentoCuenta.aDouble()))
        DAO_Comandas().MarcarImpresion(logica_->Mesa);
}
