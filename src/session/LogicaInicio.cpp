/*
 * Takes the start screen's decisions without touching a widget or reading a clock: the caller
 * passes in times, dates and sizes. Typed keys gather in CajaClave, EsperaClave works out the wait
 * after misses, and EvaluarIngreso turns the user looked up into the next step. Date messages, the
 * scrolling notice and the screen rectangles are worked out independently of these.
 */
#include "LogicaInicio.h"

#include <algorithm>

bool CajaClave::Tecla(const QString& tecla) {
    if (tecla == QStringLiteral("Clear")) {
        const bool habia = !texto_.isEmpty();
        texto_.clear();
        return habia;
    }
    // The length is tested first because tecla[0] needs a character. An eighth digit is ignored
    // and reported as no change.
    if (tecla.size() == 1 && DelTeclado(tecla[0]) && texto_.size() < kLargoMaximo) {
        texto_ += tecla;
        return true;
    }
    return false;
}

// True for an empty text too, since no character fails the test.
bool CajaClave::SeTecleaEnElTeclado(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(), DelTeclado);
}

bool CajaClave::Escribir(const QString& texto) {
    const QString nuevo = texto.left(kLargoMaximo);
    if (nuevo == texto_) return false;
    texto_ = nuevo;
    return true;
}

int EsperaClave::SegundosTras(int fallos) {
    if (fallos < kFallosLibres) return 0;
    // The third miss gives 1 step and 2 s, the seventh 5 steps and 32 s; from the eighth on, 6
    // steps give 64, cut to 60. The limit also keeps the shift within an int.
    const int pasos = std::min(fallos - kFallosLibres + 1, 6);  // 2^6 is past the ceiling already
    return std::min(1 << pasos, kEsperaMaxima);
}

QString EsperaClave::Texto(int segundos) { return QStringLiteral("Espere %1 s para intentar de nuevo").arg(segundos); }

void EsperaClave::Fallo(const QDateTime& ahora) {
    ++fallos_;
    const int s = SegundosTras(fallos_);
    hasta_ = s > 0 ? ahora.addSecs(s) : QDateTime();
}

void EsperaClave::Acierto() {
    fallos_ = 0;
    hasta_ = QDateTime();
}

void EsperaClave::AlMenos(int segundos, const QDateTime& ahora) {
    if (segundos <= 0) return;
    const QDateTime hasta = ahora.addSecs(std::min(segundos, kEsperaMaxima));
    // A wait already running is only lengthened, never cut short, and the count of misses stays as
    // it is.
    if (!hasta_.isValid() || hasta_ < hasta) hasta_ = hasta;
}

int EsperaClave::Restante(const QDateTime& ahora) const {
    if (!hasta_.isValid()) return 0;
    const qint64 ms = ahora.msecsTo(hasta_);
    if (ms <= 0) return 0;
    // Never more than the longest wait, even if the clock was set back meanwhile.
    return static_cast<int>(std::min<qint64>((ms + 999) / 1000, kEsperaMaxima));
}

ResultadoIngreso EvaluarIngreso(const clsUsuario& u, bool claveAdicionalActiva) {
    if (u.Nombre().isEmpty()) return ResultadoIngreso::Nada;
    // Comes before the additional key: a MAESTRO who must change the key gets DebeCambiarClave
    // even while claveAdicionalActiva is set.
    if (u.DebeCambiarClave) return ResultadoIngreso::DebeCambiarClave;
    if (u.labor == QStringLiteral("MAESTRO") && claveAdicionalActiva) return ResultadoIngreso::PideClaveAdicional;
    return ResultadoIngreso::Ingresa;
}

QStringList MensajesFechando(const QString& formatoHora, const QDate& fechaTrabajo, const QDate& hoy, bool servidor,
                             bool* terminar) {
    QStringList m;
    *terminar = false;
    if (formatoHora != QStringLiteral("HH:mm:ss")) {
        *terminar = true;
        m << QStringLiteral("El formato de hora de Windows debe ser HH:mm:ss \r\n"
                            "Por favor ingrese al Panel de Control de Windows \r\n"
                            "y configure el formato de hora por: Configuracion \r\n"
                            "Regional y de Idioma, Recuerde HH:mm:ss");
        return m;
    }
    // The server is excused from the first message but not from the year check. Another station
    // whose year differs gets both.
    if (fechaTrabajo != hoy && !servidor) m << QStringLiteral("La fecha de trabajo no coincide con la del PC Ajuste! ");
    if (fechaTrabajo.year() != hoy.year()) m << QStringLiteral("Corrija la fecha y hora");
    return m;
}

QStringList AvisosDeSesion::PorMostrar(const QStringList& mensajes) {
    QStringList nuevos;
    for (const QString& m : mensajes)
        if (!mostrados_.contains(m)) nuevos << m;
    // Messages are recognised by their exact text, so one with any other wording counts as new.
    mostrados_ << nuevos;
    return nuevos;
}

QString AvisoDeslizante::TextoFijo() {
    return QStringLiteral("Listo para trabajar!             Utilice el Lector de Huella o su Clave de Acceso");
}

QString AvisoDeslizante::Texto(const QString& nombre, const QString& nick, const QString& mensajes) {
    if (nombre.isEmpty()) return TextoFijo();
    return nick + QStringLiteral("   ") + mensajes;
}

int AvisoDeslizante::Avanzar(int anchoBanda, int anchoTexto) {
    if (!medido_) {
        medido_ = true;
        ancho_ = anchoTexto;
        izquierda_ = anchoBanda;
    }
    // With a band of 800 and a text of 300 pixels the first tick gives 798; -300 is still
    // accepted, and the next tick returns to 800.
    izquierda_ -= Px(30);
    if (izquierda_ < -ancho_) izquierda_ = anchoBanda;
    return izquierda_;
}

DisposicionInicio CalcularDisposicion(QSize pantalla) {
    const int W = pantalla.width();
    const int H = pantalla.height();
    DisposicionInicio d;
    // The other parts are placed from the footer upwards. On 1024 x 768 the footer is 49 high and
    // starts at 719, the notice at 694 and the photo at 574, which is also where the button column
    // ends.
    const int altoPie = Px(735);
    d.pie = QRect(0, H - altoPie, W, altoPie);
    d.aviso = QRect(0, d.pie.top() - Px(375), W, Px(375));
    d.logo = QRect(0, d.pie.top() - Px(2175), Px(2055), Px(2175));
    d.contrasena = QRect(W - Px(2895), d.pie.top() - Px(3975), Px(2895), Px(3975));
    d.foto = QRect(W - Px(2040), d.pie.top() - Px(2175), Px(2040), Px(2175));
    d.botones = QRect(W - Px(3000), Px(200), Px(3000), d.foto.top() - Px(200));
    d.subMenu = QRect(d.botones.left() - Px(3500), Px(200), Px(3500), d.pie.top() - Px(200));
    d.credito = QRect((W - Px(6375)) / 2, d.aviso.top() - Px(1335) - Px(300), Px(6375), Px(1335));
    d.calendario = QRect(0, H - altoPie - Px(3270), Px(3855), Px(3270));
    return d;
}
