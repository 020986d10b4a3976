// The weighing scale's text protocol: lines of space-separated tokens whose first number is the
// weight in grams. Bytes arrive in pieces; a line ends with CR or LF, or with the scale falling
// silent (some scales send no terminator), so a weight split across two arrivals never shows as
// two weights, and anything that is not a clean reading leaves no weight at all rather than the
// previous one.
#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QString>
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

    // The readings of the lines the bytes complete, in order.
    std::vector<LecturaBascula> Recibir(const QByteArray& bytes);
    // The scale fell silent with a line not ended: it is read as a whole line when it holds a
    // weight, otherwise dropped as incomplete. Nothing when no line was pending.
    std::vector<LecturaBascula> Silencio();
    bool HayPendiente() const { return !pendiente_.isEmpty() || descartando_; }

    // One whole line (without its terminator) read by itself.
    static LecturaBascula Interpretar(const QByteArray& linea);
    // The kilograms of a gram count as the box shows them: whole grams (halves to even) / 1000.
    static QString TextoKilos(double gramos);

    static const QString kMensajeInvalida;
    static const QString kMensajeIncompleta;

private:
    QByteArray pendiente_;
    bool descartando_ = false;  // an over-long line is skipped up to its end
};
