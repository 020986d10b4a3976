// Paying an account in one transaction, and the happy-hour and agreement discounts.
#include "DAO_Comandas.h"
#include <QDebug>
#include "base/UnidadDelDia.h"
#include "base/TipoCuenta.h"
#include "ComunComandas.h"
#include "ReglaHoraFeliz.h"
#include "base/MonedaPorcentaje.h"
#include "base/RepartoImpuestos.h"

#include "base/ColaCopia.h"
#include "base/DAO_Comunicaciones.h"
#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "platform/ErrorBD.h"
#include "session/clsUsuario.h"

#include <cmath>
#include <stdexcept>

using plataforma::ErrorBD;

namespace {

using estados::kPendiente;
using estados::kCancelado;
using medios::kEfectivo;
const QString kDescuentoVentas = conceptos::kDescuentosVentas;

// The account has no open line left: another station paid it first.
struct CuentaSinPendientes : std::runtime_error {
    CuentaSinPendientes() : std::runtime_error("cuenta sin pendientes") {}
};

// Down to a multiple of 50: the whole hundreds, plus 50 when 50 or more remain.
Moneda AbajoMultiplo50(Moneda v) {
    const int64_t u = v.unidades();
    const int64_t cien = 100 * Moneda::kEscala;
    const int64_t h = (u / cien) * cien;
    return Moneda::DesdeUnidades(u - h >= 50 * Moneda::kEscala ? h + 50 * Moneda::kEscala : h);
}

struct LineaImpuesto {
    long long id;
    Moneda valor, bimp, impvr;
    QString detalle1;
    bool cambiada = false;
};

// The kind of means the paid lines carry: card when the first payment is not cash, mixed for
// several, cash otherwise.
QString EspecieDelPago(const RegFactura& factura) {
    // Nothing pays the account: the payment's own failure, told as any payment short of the bill.
    if (factura.Pagos.empty()) throw CierreRechazado(DAO_Comandas::MensajeErrorPago());
    if (factura.Pagos[0].Codigo != 0) return medios::kTarjeta;
    if (factura.Pagos.size() > 1) return QStringLiteral("Mixto");
    return kEfectivo;
}

// The sale lines' tax base and tax once the bill's discounts are taken off, by the one rule
// the order screen and the pre-bill ask too: the same figures whether the lines are stored
// already or written paid. The account's value is what was paid less the change and the tips.
void EscalarLineasPorDescuentos(std::vector<LineaImpuesto>& lineas, const RegFactura& factura) {
    if (factura.Descuento <= Moneda()) return;
    std::vector<LineaReparto> reparto;
    for (const auto& l : lineas) {
        Moneda d;
        if (!Moneda::DesdeTexto(l.detalle1, &d)) d = Moneda();
        reparto.push_back({l.valor, l.bimp, l.impvr, d, {}});
    }
    EscalarPorDescuentos(reparto, factura.Descuento, factura.DescuentoLineas,
                         factura.Total - factura.EfectivoDetalle - factura.PagosPropinaDomicilio);
    for (size_t i = 0; i < lineas.size(); ++i) {
        lineas[i].bimp = reparto[i].Base;
        lineas[i].impvr = reparto[i].Impuesto;
        lineas[i].cambiada = reparto[i].Cambiada;
    }
}

// New sale lines written with no invoice number yet: the payment takes it at its commit.
bool NumeroAlConfirmar(const RegFactura& factura) {
    return factura.NumeroLineasEscritas == 0 && !factura.LineasSinNumero.empty();
}

// A bill's reads are made for a number; one taken at the commit is not known when they leave.
// They are made for this stand-in instead, and each bound value of it (as a number, or as text
// where the column is text) becomes the SQL that reads the number in the unit.
constexpr int kNumeroPorLeer = 2147483000;

plataforma::Lectura ConNumeroLeido(const plataforma::Lectura& l, const QString& numeroSql, const QVariantList& numeroValores) {
    const QString comoTexto = QString::number(kNumeroPorLeer);
    plataforma::Lectura r;
    qsizetype valor = 0;
    bool enTexto = false;
    for (const QChar ch : l.sql) {
        if (ch == u'\'') enTexto = !enTexto;
        if (ch != u'?' || enTexto) {
            r.sql += ch;
            continue;
        }
        const QVariant& p = l.parametros.at(valor++);
        const bool numero = p.typeId() == QMetaType::Int && p.toInt() == kNumeroPorLeer;
        const bool texto = p.typeId() == QMetaType::QString && p.toString() == comoTexto;
        if (numero || texto) {
            r.sql += texto ? QStringLiteral("CAST(%1 AS TEXT)").arg(numeroSql) : numeroSql;
            r.parametros << numeroValores;
        } else {
            r.sql += u'?';
            r.parametros << p;
        }
    }
    return r;
}

} // namespace

DAO_Comandas::LineasPagadas DAO_Comandas::PagoDeLineasNuevas(RegFactura& factura, const std::vector<clsComandas>& pedido,
                                                             bool trasReserva, bool alConfirmar) {
    LineasPagadas p;
    // Taken inside the transaction (a failed payment gives its number back) by the lines' insert,
    // which reads it: the counter's advance needs no round trip of its own.
    p.numeroSql = alConfirmar   ? QStringLiteral("0")
                  : trasReserva ? TomarIdFacturaTrasLaReserva(p.contador)
                                : TomarIdFacturaEnLaSiguiente();
    p.especie = EspecieDelPago(factura);
    if (factura.Cliente.IdTercero > 0) p.tercero = QString::number(factura.Cliente.IdTercero);
    // The figures a stored line would be read back with: value, base, tax and its discount's text.
    std::vector<LineaImpuesto> lineas;
    for (const clsComandas& l : pedido)
        lineas.push_back({0, Moneda::DesdeVariant(l.valor.aVariant()), Moneda::DesdeVariant(l.BImp.aVariant()),
                          Moneda::DesdeVariant(l.ImpVr.aVariant()), Comandas::TextoNumero(l.Descuento)});
    EscalarLineasPorDescuentos(lineas, factura);
    for (const auto& l : lineas) p.baseImpuesto.emplace_back(l.bimp, l.impvr);
    return p;
}

int DAO_Comandas::CancelarCuenta(RegFactura& factura) {
    // As it came: a sale written on foreseen numbers that were not the ones is paid again as usual.
    const RegFactura recibida = factura;
    int n = 0;
    bool yaPagada = false;
    bool cambiada = false;
    QString rechazo;
    factura.Rechazo.clear();
    // Once the commit kept the sale, nothing below may take a failure for one that kept nothing.
    bool guardada = false;
    try {
        auto tx = c_.Transaccion();
        // A unit of the day of its own: the day is asked in its commit's condition, where the
        // closing cannot outrun it, and a lost reply is answered from its key.
        const CaminoDelDia camino(c_.motor());
        // The unit's key goes first: from the invoice counter's advance to the COMMIT other
        // stations wait, and that stretch is one statement shorter.
        const QString clave = c_.MarcarUnidad();
        factura.CompruebaLineas = true;
        if (factura.AntesDePagar) factura.AntesDePagar(factura);
        PagarEnTransaccion(factura, n);
        if (factura.AlCerrar) factura.AlCerrar(n);
        // The commit waits on the payment's rule, checked on what was stored, and brings the
        // bill back with it: one round trip on a server. A lost reply to COMMIT: the unit's own
        // key says whether this payment was kept, so a kept one still opens the drawer and prints,
        // and one not kept may be paid again.
        const QString mesa = factura.Mesa;
        const int cliente = factura.Cliente.IdTercero;
        // A new sale's invoice number was taken in this unit: its only booked discount is this
        // payment's own.
        const bool nueva = factura.NumeroLineasEscritas.has_value();
        const Moneda descuento = nueva && factura.Descuento > Moneda() ? factura.Descuento : Moneda();
        const bool alConfirmar = NumeroAlConfirmar(factura);
        const auto lecturasDe = [&](int numero) { return LecturasFactura(numero, mesa, descuento, cliente, true, nueva); };
        std::vector<plataforma::Lectura> lecturas;
        plataforma::Lectura condicion;
        if (alConfirmar) {
            // The number is read from the first line by every read and by the condition, which also
            // asks that the counter gave a valid one (none on a day closed meanwhile: the statement
            // that took it checked the day); the first read brings it back.
            QVariantList valores;
            const QString numeroSql = NumeroDeLineaSql(factura.LineasSinNumero.front(), valores);
            lecturas.push_back({QStringLiteral("SELECT %1 AS IDFACTURA").arg(numeroSql), valores});
            for (const auto& l : lecturasDe(kNumeroPorLeer)) lecturas.push_back(ConNumeroLeido(l, numeroSql, valores));
            const auto pagos = ConNumeroLeido(CondicionPagosCubrenFactura(kNumeroPorLeer, mesa, nueva, true), numeroSql, valores);
            condicion = {QStringLiteral("SELECT CASE WHEN %1 >= 1 THEN (%2) ELSE 0 END").arg(numeroSql, pagos.sql),
                         valores + pagos.parametros};
        } else {
            lecturas = lecturasDe(n);
            // Inside a unit that answers for the day (the closing's hold) the day is not asked again.
            condicion = CondicionPagosCubrenFactura(n, mesa, nueva, UnidadDelDia::DiaRespondido(c_));
        }
        // The bill from the reads' answers; one they do not hold is read on its own.
        std::optional<RegFactura> leida;
        const auto leer = [&](const std::vector<plataforma::ResultadoConsulta>& r) {
            try {
                if (alConfirmar && !r.empty()) {
                    // The reads as the bill's own reader asks them, now that the number is known.
                    if (r.front().filas.empty()) return;
                    n = r.front().filas.front().front().toInt();
                    const LecturasAnticipadas leidas(c_, lecturasDe(n), {r.begin() + 1, r.end()});
                    leida = FacturaLeida(n, mesa, descuento, true, nueva);
                    return;
                }
                const LecturasAnticipadas leidas(c_, alConfirmar ? lecturasDe(n) : lecturas, r);
                leida = FacturaLeida(n, mesa, descuento, true, nueva);
            } catch (const std::exception&) {
                leida.reset();
            }
        };
        // Made once the payment is kept, when all the answers came (on a server the reads run
        // after the COMMIT, the invoice counter free again).
        const auto respuestas = c_.ConfirmarVerificando(tx, condicion, lecturas, leer, clave);
        guardada = true;
        if (alConfirmar) {
            // A kept sale whose commit's reply was lost reads its number back from its lines.
            if (n == 0) n = NumeroDeLinea(factura.LineasSinNumero.front());
            CompletarVentaMostrador(mesa, n);
        }
        // Otherwise it is read now; without answers (the commit's reply was lost) wholly anew.
        if (!leida || respuestas.empty()) leer(respuestas);
        if (leida) factura = std::move(*leida);
        else factura.IdFactura = 0;  // paid all the same: without the bill in hand, the print reads it itself
        return n;
    } catch (const CuentaSinPendientes&) {
        yaPagada = true;
    } catch (const CierreRechazado& e) {
        rechazo = e.Mensaje();
    } catch (const ErrorBD& e) {
        // A read after the commit: the sale is stored, its numbers taken. The caller and the
        // boundary tell it as stored (the connection's count of units says so).
        if (guardada) throw;
        // Nothing of the sale was kept: the numbers it was given are handed out again.
        OlvidarPrevisionMostrador();
        // A refused condition may mean the day was closed at another station meanwhile: that is
        // told as it is, and the sale is not tried again under a day that is gone.
        if (plataforma::EsCondicionIncumplida(e)) ExigirDiaAbierto();
        // A number taken at the commit is checked by its condition: a control row that gives no
        // valid number is told as such.
        if (plataforma::EsCondicionIncumplida(e) && NumeroAlConfirmar(factura)) ExigirNumeroFactura(LimiteFacturas()[0]);
        // Numbers foreseen that another station (or another account here) took meanwhile: the
        // server refused the unit before its COMMIT (its condition, or the reservation's key), so
        // nothing was kept, and the sale is written and paid once more on the numbers it is given.
        // Any other failure may have kept it (a lost or uncertain commit): only the check of the
        // unit's own key answers that, and the user is told.
        if (factura.LineasPrevistas && (plataforma::EsCondicionIncumplida(e) || e.numero() == plataforma::ErrRestriccion)) {
            factura = recibida;
            return CancelarCuenta(factura);
        }
        // A busy database, a lost server or a full disk: the error boundary says which and offers
        // the retry where one can help. Payments short of the bill are the payment's own failure.
        if (!plataforma::EsCondicionIncumplida(e)) throw;
        cambiada = true;
    } catch (...) {
        // Any other failure reaches the caller as it is, the numbers given back unless the sale
        // took them.
        if (!guardada) OlvidarPrevisionMostrador();
        throw;
    }
    OlvidarPrevisionMostrador();
    if (!rechazo.isEmpty())
        factura.Rechazo = rechazo;
    else if (yaPagada)
        factura.Rechazo = QStringLiteral("La cuenta %1 no tiene productos pendientes: ya fue cancelada en otra estación.").arg(factura.Mesa);
    else if (cambiada)
        factura.Rechazo = MensajeCuentaCambiada(factura.Mesa);
    else
        factura.Rechazo = MensajeErrorPago();
    return 0;
}

void DAO_Comandas::PagarEnTransaccion(RegFactura& factura, int& n) {
    const QString mesa = factura.Mesa;
    n = 0;
    // Its lines were written just now in this unit, already paid under their number.
    const bool lineasPagadas = factura.NumeroLineasEscritas.has_value();
    if (lineasPagadas) {
        n = *factura.NumeroLineasEscritas;
    } else {
        // Claims the open lines first: a second station paying the same account waits here and
        // then finds nothing open. The claim hands back the number the account's first line carries.
        BloquearCuentas({mesa});
        auto abiertas = c_.Query(QStringLiteral("UPDATE Comandas SET ESTADO = ESTADO WHERE IDMESA = ? AND ESTADO = ? "
                                                "RETURNING IDCOMANDA, IDFACTURA"),
                                 mesa, kPendiente);
        if (abiertas.Eof()) throw CuentaSinPendientes();
        long long primera = 0;
        for (; !abiertas.Eof(); abiertas.MoveNext()) {
            const long long id = abiertas.Entero(QStringLiteral("IDCOMANDA"));
            if (primera != 0 && id > primera) continue;
            primera = id;
            n = static_cast<int>(abiertas.Entero(QStringLiteral("IDFACTURA")));
        }
    }
    // Taken inside the transaction: a failed payment gives its number back. The lines get it
    // below, with their paid state, in the one write that settles them.
    if (n == 0 && !NumeroAlConfirmar(factura)) n = NumerarCuenta(mesa, false);
    const QString especie = EspecieDelPago(factura);
    // Its discount row's text carries the number: such a sale took it with its lines.
    if (NumeroAlConfirmar(factura) && factura.Descuento > Moneda())
        throw std::logic_error("una venta con descuento toma su número con sus líneas");

    // The number as the statements below take it: bound, or read by SQL when it is taken at the
    // commit, with the counter's advance queued right before the first statement that reads it.
    QString numeroSql = QStringLiteral("?");
    QVariantList numeroValores{n};
    if (NumeroAlConfirmar(factura)) {
        numeroValores.clear();
        numeroSql = TomarIdFacturaEnLineas(factura.LineasSinNumero, numeroValores);
        RegistrarNumeroFactura(mesa, numeroSql, numeroValores);
    }

    const QString usuario = UsuarioSesion().Nombre();
    const QString nick = UsuarioSesion().nick;
    const QDate fecha = Comandas::FechaTrabajoEstado();

    if (factura.Descuento > Moneda()) {
        if (!lineasPagadas) {
            std::vector<LineaImpuesto> lineas;
            auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, VALOR, BIMP, IMPVR, DETALLE1 FROM Comandas WHERE ESTADO = ? AND IDMESA = ? "
                                              "AND CONCEPTO = ? ORDER BY IDCOMANDA"),
                               kPendiente, mesa, conceptos::kVentas);
            for (; !rs.Eof(); rs.MoveNext())
                lineas.push_back({rs.Entero(QStringLiteral("IDCOMANDA")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))),
                                  Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))),
                                  Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))), rs.Texto(QStringLiteral("DETALLE1"))});
            EscalarLineasPorDescuentos(lineas, factura);
            for (const auto& l : lineas)
                if (l.cambiada)
                    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET BIMP = ?, IMPVR = ? WHERE IDCOMANDA = ?"), l.bimp, l.impvr, l.id);
        }

        auto fila = c_.Query(QStringLiteral("INSERT INTO ComanCyG (NOMBREPRODUCTO, CANTIDAD, VALOR, IDMESA, FECHA, HORA, ESTADO, "
                                            "ESPECIE, MESERO, CONCEPTO, DETALLE, IDPRODUCTO, IDFACTURA, OK, CODIGOC) "
                                            "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 12, ?, ?, ?) RETURNING IDCOMANDA"),
                             kDescuentoVentas, factura.Descuento, QStringLiteral("87"), fecha, Comandas::HoraTexto(), kCancelado,
                             medios::EsEfectivo(especie) ? kEfectivo : medios::kCheque, usuario, kDescuentoVentas,
                             QStringLiteral("Fact N° %1 %2").arg(n).arg(factura.DetalleDescuento), QString::number(n),
                             medios::EsEfectivo(especie) ? QStringLiteral("0") : QStringLiteral("99"), QStringLiteral("417501001"));
        auto cyg = c_.Query(QStringLiteral("SELECT * FROM ComanCyG WHERE IDCOMANDA = ?"), fila.Entero(QStringLiteral("IDCOMANDA")));
        DAO_Comunicaciones(c_).insertarRegistro(cyg, 9, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    }

    if (!lineasPagadas) {
        if (factura.Cliente.IdTercero > 0)
            c_.Encolar(QStringLiteral("UPDATE Comandas SET TERCERO = ? WHERE ESTADO = ? AND IDMESA = ?"),
                        QString::number(factura.Cliente.IdTercero), kPendiente, mesa);

        c_.Encolar(QStringLiteral("UPDATE Comandas SET ESTADO = ?, IDFACTURA = ?, ESPECIE = ? WHERE ESTADO = ? AND IDMESA = ?"),
                   kCancelado, n, especie, kPendiente, mesa);
    }

    // Payment rows, tips and delivery charges first, all in one statement.
    const bool domicilio = TipoDeCuenta(mesa) == TipoCuenta::Domicilio;
    const QString nombrePropina = domicilio ? conceptos::kRecibidoDomicilio : conceptos::kRecibidoPropinas;
    std::vector<RegPagoFactura> pagos = factura.Pagos;
    Moneda propina = factura.PagosPropinaDomicilio;
    QString sql = QStringLiteral("INSERT INTO Comandas (CANTIDAD, VALOR, NOMBREPRODUCTO, IDMESA, FECHA, HORA, ESTADO, ESPECIE, "
                                 "MESERO, NICK, CONCEPTO, IDPRODUCTO, IDFACTURA, DETALLE, DETALLE1, DETALLE2, OK, DESP, DESPCOC, "
                                 "TIN) VALUES ");
    QVariantList v;
    int filas = 0;
    const QString hora = Comandas::HoraTexto();
    auto agregar = [&](Moneda valor, const QString& nombre, const RegPagoFactura& p, const QVariant& d1, const QVariant& d2) {
        sql += filas++ ? QStringLiteral(", ") : QString();
        sql += QStringLiteral("(0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 12, %1, ?, ?, ?, ?, ?, ?, ?)").arg(numeroSql);
        v << (-valor).aVariant() << nombre << mesa << fecha << hora << kCancelado
          << (p.Codigo == 0 ? kEfectivo : medios::kTarjeta) << usuario << nick << conceptos::kCajaRecibido
          << numeroValores << p.Nombre << d1 << d2 << p.Codigo << QStringLiteral("X") << QStringLiteral("Y") << QStringLiteral("O");
    };
    for (auto& p : pagos) {
        if (propina <= Moneda()) break;
        Moneda a;
        if (p.Valor >= propina) {
            a = propina;
            p.Valor -= propina;
            propina = Moneda();
        } else {
            a = p.Valor;
            propina -= p.Valor;
            p.Valor = Moneda();
        }
        agregar(a, nombrePropina, p, QVariant(), QVariant());
    }
    // The change handed back belongs to the cash payment's row: cash is means number 0,
    // whatever the means is called.
    int filaCambio = -1;
    for (size_t i = 0; i < pagos.size() && filaCambio < 0; ++i)
        if (!pagos[i].Nombre.isEmpty() && pagos[i].Valor > Moneda() && pagos[i].Codigo == 0) filaCambio = static_cast<int>(i);
    for (size_t i = 0; i < pagos.size() && filaCambio < 0; ++i)
        if (!pagos[i].Nombre.isEmpty() && pagos[i].Valor > Moneda()) filaCambio = static_cast<int>(i);
    for (size_t i = 0; i < pagos.size(); ++i) {
        const auto& p = pagos[i];
        if (p.Nombre.isEmpty() || p.Valor <= Moneda()) continue;
        const Moneda cambio = static_cast<int>(i) == filaCambio ? factura.EfectivoDetalle : Moneda();
        agregar(p.Valor, conceptos::kRecibidoVentas, p, Comandas::TextoNumero(cambio),
                Comandas::TextoNumero(factura.Total));
    }
    // Nobody reads their answer: the rows leave with the next round trip.
    if (filas > 0) c_.motor().encolar(sql, v);

    // The bill is read back and checked with the commit (CancelarCuenta); a station that
    // exchanges with a server queues the invoice's rows before it, copied by the database with
    // the commit's round trip: the invoice number's lock is held for one round trip fewer.
    EncolarCopiaDeFilas(c_, QStringLiteral("Comandas"), 6, QStringLiteral("A"),
                        QStringLiteral("IDFACTURA = %1 AND NOMBREPRODUCTO <> ?").arg(numeroSql), numeroValores + QVariantList{RegistroControl()},
                        QStringLiteral("IDCOMANDA"));
}

Moneda DAO_Comandas::getDescuentoHoraFeliz(const QString& idMesa) {
    return DescuentoHoraFelizGuardado(c_, idMesa, ReglaHoraFeliz::Del(Estado(), DAO_XX0100().getCategoriasHoraFeliz()));
}

Moneda DescuentoHoraFelizGuardado(clsConnAdmin& c, const QString& idMesa, const ReglaHoraFeliz& regla) {
    if (!regla.Habilitada()) return Moneda();
    auto rs = c.Query(QStringLiteral("SELECT C.VALOR, C.HORA, P.CATEGORIA FROM Comandas C INNER JOIN PRODUCTOS P "
                                      "ON P.CODIGOAB = C.CODIGOAB WHERE C.IDMESA = ? AND C.ESTADO = ? AND C.VALOR <> 0"),
                       idMesa, kPendiente);
    Moneda total;
    for (; !rs.Eof(); rs.MoveNext())
        if (regla.Aplica(LeerHora(rs.Texto(QStringLiteral("HORA"))), rs.Texto(QStringLiteral("CATEGORIA"))))
            total += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    return AbajoMultiplo50(regla.Descuento(total));
}

Moneda DAO_Comandas::getDescuentoConvenio(const QString& idMesa, const QString& DtoConvenio) {
    const QDate dia = Comandas::FechaTrabajoEstado();
    const QString w = QString::number(dia.dayOfWeek() % 7 + 1);  // Sunday 1
    const QString nombreDia = QStringLiteral("DtoCD ") + DtoConvenio;
    auto cfg = c_.Query(QStringLiteral("SELECT VR, Vr2 FROM XX0100 WHERE NOMBRE = ? AND DESCRIPCION = ? ORDER BY ID LIMIT 1"),
                        nombreDia, w);
    const QStringList horas = cfg.Eof() ? QStringList() : cfg.Texto(QStringLiteral("VR")).split(QStringLiteral("**"));
    if (horas.size() < 2)
        throw ErrorBD(plataforma::ErrSinRegistro,
                      QStringLiteral("El convenio %1 no tiene horario para el día %2").arg(DtoConvenio, w));
    Moneda p;
    if (!Moneda::DesdeDouble(cfg.Real(QStringLiteral("Vr2")), &p)) p = Moneda();
    const VentanaHoras ventana = VentanaHoras::DeTextos(horas[0], horas[1]);
    auto rs = c_.Query(QStringLiteral("SELECT C.VALOR, C.HORA FROM Comandas C INNER JOIN PRODUCTOS P ON P.CODIGOAB = C.CODIGOAB "
                                      "WHERE C.IDMESA = ? AND C.ESTADO = ? AND C.VALOR <> 0 AND EXISTS (SELECT 1 FROM XX0100 X "
                                      "WHERE X.NOMBRE = ? AND X.DESCRIPCION = P.CATEGORIA)"),
                       idMesa, kPendiente, QStringLiteral("DtoCC ") + DtoConvenio);
    Moneda total;
    for (; !rs.Eof(); rs.MoveNext())
        if (ventana.Contiene(LeerHora(rs.Texto(QStringLiteral("HORA")))))
            total += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    return AbajoMultiplo50(PorcentajeExacto(total, p));
}

plataforma::Recordset DAO_Comandas::RelacionFaturasDescuentos() {
    return c_.Query(QStringLiteral("SELECT IDFACTURA, VALOR AS DESCUENTO FROM ComanCyG WHERE NOMBREPRODUCTO = ? ORDER BY IDCOMANDA"),
                    kDescuentoVentas);
}
