#include "LogicaFrmReservas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/ModuleMsg.h"
#include "base/EstadosRegistro.h"
#include "base/TipoCuenta.h"
#include "orders/MapaMesas.h"
#include "parties/DAO_Terceros.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "session/DerechosPantalla.h"

#include <algorithm>
#include <QStringList>
#include <vector>

namespace {
using estados::kPendiente;
const QString kDatos = QStringLiteral("Datos de Registro");

void Aviso(const QString& texto, IconoMensaje icono, const QString& titulo = kDatos) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, titulo);
}

bool Pregunta(const QString& texto, const QString& titulo) {
    return ModuleMsg::MsgCaja(texto, IconoMensaje::Pregunta, BotonesMensaje::SiNo, titulo) == RespuestaMensaje::Si;
}

// One deposit box as typed: an empty box is 0; anything else is read by the one rule of
// amounts (0 or more within "Valor Maximo", as typed: "5.000" is five thousand). The reason it
// is refused (naming the box), or "" with the amount in `m`.
QString Parte(const QString& campo, const QString& texto, Moneda& m) {
    m = Moneda();
    if (texto.trimmed().isEmpty()) return {};
    if (QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Valor, campo, texto, nullptr); !p.isEmpty())
        return p;
    return LimitesCaptura::ProblemaMontoCampo(campo, texto, &m);
}

// People as the one rule reads a whole number, from 1 to what a reservation may seat: the reason
// it is refused, naming the box, or "" with the number in `n`.
QString Personas(const QString& texto, int& n) {
    return LimitesCaptura::ProblemaEntero(LogicaFrmReservas::kCampoPersonas, texto, 1, LogicaFrmReservas::kPersonasMaximo, &n);
}
} // namespace

LogicaFrmReservas::LogicaFrmReservas() {
    // The slip is printed or kept as a PDF, and the user is told where it went or why not.
    ImprimirTiquete = [](long long id) {
        imprimir imp;
        const bool hecho = imp.reserva(id);
        DocumentosPdf::Avisar(hecho, hecho || !imp.FalloImpresion().isEmpty()
                                         ? imp.FalloImpresion()
                                         : QStringLiteral("La reserva N° %1 no existe; no se imprimió su tiquete.").arg(id));
    };
}

bool LogicaFrmReservas::Validar(Panel& p, bool enConsulta, Valores& v, Resultado& r) {
    const QString sufijo = enConsulta ? QStringLiteral("Consulta") : QString();
    if (p.nombre.trimmed().isEmpty()) {
        Aviso(QStringLiteral("Debe seleccionar un cliente para la reserva"), IconoMensaje::Informacion);
        return false;
    }
    if (const QString problema = Personas(p.personas, v.personas); !problema.isEmpty()) {
        Aviso(problema, IconoMensaje::Informacion);
        r.foco = enConsulta ? QStringLiteral("txtPersonasConsulta") : QStringLiteral("TextPersonas");
        return false;
    }
    // With tables on the map the reservation names one of them, by its number ("05" is table 5),
    // and stores it as the map names it; a shop without a table map needs none, and the box
    // stays the free note it always was.
    const QStringList mesas = MesasDisponibles();
    if (!mesas.isEmpty()) {
        const QString mesa = p.mesa.trimmed();
        if (mesa.isEmpty()) {
            Aviso(QStringLiteral("Falta el Numero de la mesa"), IconoMensaje::Informacion);
            r.foco = enConsulta ? QStringLiteral("txtMesaConsulta") : QStringLiteral("TextMesa");
            return false;
        }
        const int numero = TipoDeCuenta(mesa) == TipoCuenta::Mesa ? NumeroEnSuTipo(mesa) : 0;
        const auto enMapa = std::find_if(mesas.begin(), mesas.end(), [numero](const QString& m) { return NumeroEnSuTipo(m) == numero; });
        if (numero == 0 || enMapa == mesas.end()) {
            Aviso(QStringLiteral("La mesa \"%1\" no existe. Mesas: %2").arg(mesa, mesas.join(QStringLiteral(", "))), IconoMensaje::Informacion);
            r.foco = enConsulta ? QStringLiteral("txtMesaConsulta") : QStringLiteral("TextMesa");
            return false;
        }
        p.mesa = *enMapa;
    }
    if (!p.fecha.isValid() || p.fecha < FechaDeTrabajo().FechaSistema) {
        Aviso(QStringLiteral("Fecha de la reserva no puede ser menor a la fecha del sistema"), IconoMensaje::Advertencia);
        r.foco = enConsulta ? QStringLiteral("dtpFechaConsulta") : QStringLiteral("dtpFecha");
        return false;
    }
    // A deposit that is not an amount is refused, never stored as 0.
    const struct { const char* campo; const char* caja; const QString& texto; Moneda& valor; } partes[] = {
        {"Abono Efectivo", "txtAbonoEfectivo", p.efectivo, v.efectivo},
        {"Abono Tarjeta", "txtAbonoTarjeta", p.tarjeta, v.tarjeta},
        {"Abono Consignacion", "txtAbonoConsignacion", p.consignacion, v.consignacion},
    };
    for (const auto& parte : partes) {
        const QString problema = Parte(QString::fromLatin1(parte.campo), parte.texto, parte.valor);
        if (!problema.isEmpty()) {
            Aviso(problema, IconoMensaje::Advertencia);
            r.foco = QString::fromLatin1(parte.caja) + sufijo;
            return false;
        }
    }
    ClienteReserva.Nombre = p.nombre;
    ClienteReserva.Telefono1 = p.telefono;
    return true;
}

bool LogicaFrmReservas::SiguePendiente() {
    // Another station may have fulfilled it since it was loaded: changing it would put a
    // settled deposit back in play.
    const clsReserva r = dao_.getReserva(IdReservaActual);
    if (r.idCodigo > 0 && r.Estado == kPendiente) return true;
    Aviso(QStringLiteral("La reserva ya fue cumplida, no se puede modificar"), IconoMensaje::Informacion);
    return false;
}

LogicaFrmReservas::Resultado LogicaFrmReservas::Registrar(Panel& p) {
    Resultado r;
    if (!DerechosPantalla::Exigir({kDerecho})) return r;
    Valores v;
    if (!Validar(p, false, v, r)) return r;
    if (ModoModificacion && IdReservaActual > 0) {
        if (!SiguePendiente()) return r;
        dao_.ModificarReserva(IdReservaActual, ClienteReserva, p.fecha, p.hora.toString(QString::fromLatin1(kFormatoHora)) + QStringLiteral(":00"),
                              v.personas, p.mesa, p.detalles, false, v.efectivo, v.tarjeta, v.consignacion);
    } else {
        IdReservaActual = dao_.RegistrarReserva(ClienteReserva, p.fecha, p.hora.toString(QString::fromLatin1(kFormatoHora)), v.personas, p.mesa,
                                                p.detalles, v.efectivo, v.tarjeta, v.consignacion);
        // Asked only once the reservation is stored: the ticket prints what was saved.
        if (Pregunta(QStringLiteral("Desea Imprimir el Tiquete de Reserva"), PrimeraConfiguracion().NombreEstablecimiento))
            ImprimirTiquete(IdReservaActual);
    }
    ModoModificacion = false;
    r.guardado = true;
    return r;
}

LogicaFrmReservas::Resultado LogicaFrmReservas::ModificarConsulta(Panel& p) {
    Resultado r;
    if (IdReservaActual < 1) return r;
    if (!DerechosPantalla::Exigir({kDerecho})) return r;
    Valores v;
    if (!Validar(p, true, v, r)) return r;
    if (!SiguePendiente()) return r;
    dao_.ModificarReserva(IdReservaActual, ClienteReserva, p.fecha, p.hora.toString(QString::fromLatin1(kFormatoHora)) + QStringLiteral(":00"),
                          v.personas, p.mesa, p.detalles, true, v.efectivo, v.tarjeta, v.consignacion);
    ModoModificacion = false;
    r.guardado = true;
    return r;
}

bool LogicaFrmReservas::CumplirActual() {
    if (IdReservaActual < 1) return false;
    if (!DerechosPantalla::Exigir({kDerecho})) return false;
    // The stored deposit decides, not the box the user may have edited.
    const clsReserva actual = dao_.getReserva(IdReservaActual);
    if (actual.idCodigo < 1) return false;
    if (actual.Estado != kPendiente) {
        Aviso(QStringLiteral("La reserva ya fue cumplida"), IconoMensaje::Informacion, QStringLiteral("Cumplimieno de Reservas"));
        return false;
    }
    if (actual.TieneAbono()) {
        Aviso(QStringLiteral("No puede cumplir una reserva con abono hasta que el cliente la haga efectiva"), IconoMensaje::Informacion,
              QStringLiteral("Cumplimieno de Reservas"));
        return false;
    }
    if (!Pregunta(QStringLiteral("Una ves Cumplida la reserva no podra midificarla"), QStringLiteral("Anulacion de Reserva")))
        return false;
    return dao_.Cumplir(IdReservaActual, 0);
}

bool LogicaFrmReservas::CerrarPendiente(long long idReserva) {
    const clsReserva* r = Pendiente(idReserva);
    if (!r) return false;
    if (!DerechosPantalla::Exigir({kDerecho})) return false;
    if (r->TieneAbono()) {
        Aviso(QStringLiteral("No se puede cerrar una reserva con abono, debe cambiarle la fecha"), IconoMensaje::Error,
              PrimeraConfiguracion().NombreEstablecimiento);
        return false;
    }
    if (!Pregunta(QStringLiteral("Esta seguro que quiere cerrar esta reserva"), PrimeraConfiguracion().NombreEstablecimiento)) return false;
    return dao_.Cumplir(idReserva, 0);
}

QStringList LogicaFrmReservas::MesasDisponibles() {
    QStringList l;
    // Only table numbers: a counter or delivery account, or a name, is no table to reserve.
    for (const RegMesa& m : DAO_Mesas().ListaMesas()) {
        const QString id = m.IdMesa.trimmed();
        if (TipoDeCuenta(id) == TipoCuenta::Mesa && !l.contains(id)) l << id;
    }
    return l;
}

void LogicaFrmReservas::ImprimirActual() {
    if (IdReservaActual < 1 || !DerechosPantalla::Exigir({kDerecho})) return;
    ImprimirTiquete(IdReservaActual);
}

const clsReserva& LogicaFrmReservas::Cargar(long long idReserva) {
    IdReservaActual = idReserva;
    ReservaActual = dao_.getReserva(idReserva);
    return ReservaActual;
}

void LogicaFrmReservas::Limpiar() {
    IdReservaActual = 0;
    ClienteReserva = RegTercero();
}

QString LogicaFrmReservas::DiaSemana(const QDate& fecha) {
    if (!fecha.isValid()) return {};
    static const char* const kDias[] = {"Lunes ", "Martes ", "Miercoles ", "Jueves ", "Viernes ", "Sabado ", "Domingo "};
    return QString::fromLatin1(kDias[fecha.dayOfWeek() - 1]);
}

bool LogicaFrmReservas::CargarCliente(const QStringList& datos) {
    bool ok = false;
    const int id = datos.value(0).toInt(&ok);
    if (!ok) return false;
    ClienteReserva = DAO_Terceros().getTercero(id);
    return !ClienteReserva.Nombre.isEmpty();
}

std::vector<clsReserva> LogicaFrmReservas::ReservasHoy() { return dao_.RegistroDia(FechaDeTrabajo().FechaSistemaTexto); }

std::vector<clsReserva> LogicaFrmReservas::Pendientes() {
    pendientes_ = dao_.SinCumplir();
    return pendientes_;
}

const clsReserva* LogicaFrmReservas::Pendiente(long long idReserva) const {
    for (const clsReserva& r : pendientes_)
        if (r.idCodigo == idReserva) return &r;
    return nullptr;
}
