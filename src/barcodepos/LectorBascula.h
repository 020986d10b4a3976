// The weighing scale's text protocol: lines of space-separated tokens, the first the scale's
// status ("ST" stable, "US" unstable, "OL" overload), then the first number is the weight in
// grams. Only a whole line, ended by CR or LF, whose status is stable is a weight: bytes arrive
// in pieces, and a pause inside a line cuts it (its head alone and its tail alone would each look
// like a weight), so a cut, a partial or a malformed line leaves no weight at all, never the
// previous one, and says why. A weight is current only while the scale keeps talking: a scale
// silent for longer than kVigenciaMs leaves no weight either.
//
// Time is handed in by the caller (milliseconds of any steady clock), so the order of arrivals
// and pauses is the reader's alone to judge.
#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <vector>

struct LecturaBascula {
    enum class Tipo { Peso, Invalida };
    Tipo tipo = Tipo::Invalida;
    double kilos = 0;
    QString texto;    // the weight in kilograms as the scale box shows it ("1,25"); "" when invalid
    QString mensaje;  // why an invalid reading was dropped
    bool Valida() const { return tipo == Tipo::Peso; }
};
Q_DECLARE_METATYPE(LecturaBascula)

class LectorBascula {
public:
    // A line longer than this is noise, never a weight.
    static constexpr int kLargoMaximo = 256;
    // Grams beyond a 32-bit whole number are no reading.
    static constexpr double kGramosMaximos = 2147483647.0;
    // A pause this long inside a line cuts it: a scale sends a line's bytes back to back.
    static constexpr qint64 kSilencioMs = 200;
    // How long a weight stays current with no new line. A scale that streams sends several lines
    // a second; one that only answers its print key is read right after the key.
    static constexpr qint64 kVigenciaMs = 2000;

    // The readings of the bytes that arrived at `ahoraMs`, in order: first what the time passed
    // since the last arrival decided (a cut line, a weight gone stale), then the lines the bytes
    // complete.
    std::vector<LecturaBascula> Recibir(const QByteArray& bytes, qint64 ahoraMs);
    // What the time alone decides at `ahoraMs`: a line left half-received for kSilencioMs is
    // dropped as incomplete, a weight kVigenciaMs old with no new line is withdrawn. Each once.
    std::vector<LecturaBascula> Tiempo(qint64 ahoraMs);
    // When Tiempo next has something to decide; -1 when nothing waits.
    qint64 ProximoPlazo() const;
    bool HayPendiente() const { return !pendiente_.isEmpty() || descarte_ != Descarte::Nada; }
    // The weight being shown is still current.
    bool HayPesoVigente() const { return vigenteHasta_ >= 0; }

    // One whole line (without its terminator) read by itself.
    static LecturaBascula Interpretar(const QByteArray& linea);
    // The kilograms of a gram count as the box shows them: whole grams (halves to even) / 1000.
    static QString TextoKilos(double gramos);
    // Why a reading cannot be sold as a weight: "" when it can (a current weight above zero).
    static QString ProblemaVender(const LecturaBascula& l);

    static const QString kMensajeInvalida;
    static const QString kMensajeIncompleta;
    static const QString kMensajeInestable;
    static const QString kMensajeSobrecarga;
    static const QString kMensajeNegativo;
    static const QString kMensajeSinLecturas;
    static const QString kMensajeSinPeso;
    static const QString kMensajeCero;

private:
    enum class Descarte {
        Nada,
        Larga,    // an over-long line: skipped to its end, then refused
        Cortada,  // a line cut by a pause: its tail is skipped, the refusal was already given
    };
    void Cortar(std::vector<LecturaBascula>& r);
    void Anotar(const LecturaBascula& l, qint64 ahoraMs, std::vector<LecturaBascula>& r);

    QByteArray pendiente_;
    Descarte descarte_ = Descarte::Nada;
    qint64 ultimoByte_ = 0;      // when the pending line last grew
    qint64 vigenteHasta_ = -1;   // when the weight shown stops being current; -1 none shown
};
