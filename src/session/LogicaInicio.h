// What the start screen decides, apart from its widgets: the key box, the login outcome,
// the date checks, the notice band and the layout of the screen.
#pragma once
#include "clsUsuario.h"

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>

// The key box: digits from the pad, "Clear" empties it, at most 7 characters.
class CajaClave {
public:
    static constexpr int kLargoMaximo = 7;
    // A character the pad types; a personal key made of others could not be typed at login.
    static bool DelTeclado(QChar c) { return c >= u'0' && c <= u'9'; }
    static bool SeTecleaEnElTeclado(const QString& texto);
    // A pad key; true when the text changed.
    bool Tecla(const QString& tecla);
    bool Escribir(const QString& texto);  // typed on a keyboard
    void Vaciar() { texto_.clear(); }
    const QString& texto() const { return texto_; }
    // The login is tried only once the number and at least one key character are there.
    bool ListaParaBuscar() const { return texto_.size() > 3; }
    // The number (3) and the shortest key (3): a miss from here on is a wrong key, not a key
    // still being typed.
    static constexpr int kLargoClaveCompleta = 6;

private:
    QString texto_;
};

// Wrong keys in a row at this station slow the next try down and never lock anyone out: from
// the kFallosLibres-th miss on, the key box waits 2, 4, 8 ... seconds, at most kEsperaMaxima.
// A right key clears the count. Times come from the caller (the program's clock).
class EsperaClave {
public:
    static constexpr int kFallosLibres = 3;
    static constexpr int kEsperaMaxima = 60;
    // The wait that follows `fallos` misses in a row; 0 while under the free tries.
    static int SegundosTras(int fallos);
    static QString Texto(int segundos);
    // What a miss without a wait says, so a mistyped key is never met with silence.
    static QString TextoNoAceptada() { return QStringLiteral("Clave no aceptada"); }
    void Fallo(const QDateTime& ahora);
    void Acierto();
    // Waits at least `segundos` from `ahora` (a wait kept elsewhere, such as the user's own).
    void AlMenos(int segundos, const QDateTime& ahora);
    // Whole seconds left at `ahora` (rounded up); 0 when keys are taken.
    int Restante(const QDateTime& ahora) const;
    int Fallos() const { return fallos_; }

private:
    int fallos_ = 0;
    QDateTime hasta_;
};

enum class ResultadoIngreso { Nada, Ingresa, PideClaveAdicional, DebeCambiarClave };

// Decides what a found (or not found) user leads to.
ResultadoIngreso EvaluarIngreso(const clsUsuario& u, bool claveAdicionalActiva);

// The messages of the environment check, in the order they are shown.
QStringList MensajesFechando(const QString& formatoHora, const QDate& fechaTrabajo, const QDate& hoy, bool servidor,
                             bool* terminar);

// The date notices of the logins of one program run: each is told once, at the first login
// that meets it; the logins after it (the same evening after a closing) are not stopped again.
class AvisosDeSesion {
public:
    // The notices of `mensajes` not yet told in this run, now counted as told.
    QStringList PorMostrar(const QStringList& mensajes);

private:
    QStringList mostrados_;
};

// The scrolling notice: 30 twips (2 pixels) left per 25 ms tick, re-entering from the right.
class AvisoDeslizante {
public:
    static QString TextoFijo();
    // Text to draw: the nick and station messages of a logged-in user, else the fixed notice.
    static QString Texto(const QString& nombre, const QString& nick, const QString& mensajes);
    // Advances one tick; `anchoTexto` is measured once, on the first tick.
    int Avanzar(int anchoBanda, int anchoTexto);
    int izquierda() const { return izquierda_; }

private:
    bool medido_ = false;
    int ancho_ = 0;
    int izquierda_ = 0;
};

// Where each part of the start screen goes for a screen size (pixels).
struct DisposicionInicio {
    QRect pie, aviso, logo, contrasena, foto, botones, subMenu, credito, calendario;
};
DisposicionInicio CalcularDisposicion(QSize pantalla);

// Twips of the layout to pixels (15 twips make one pixel at 96 dpi).
constexpr int Px(int twips) { return twips / 15; }
