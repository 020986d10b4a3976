// The staff attendance of the working date that a cashier confirms before the final closing:
// a suggested answer per person from the logins of the day, and the answers written back.
#pragma once
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

class clsConnAdmin;

struct FilaAsistencia {
    QString respuesta;  // "Si" or "No"
    QString nombre;
    QString nota;
};

// "Si" when the person stayed 8 hours or more, logged in at least twice and the row is not a
// placeholder ("XX"); the service day ends at 05:00, so an earlier departure counts past 24.
QString SugerirAsistencia(const QString& entrada, const QString& salida, const std::optional<QString>& lugar,
                          const std::optional<long long>& accesos);

// A red row without a justification of at least 5 characters.
bool SinConfirmar(const FilaAsistencia& f);
int ContarSinConfirmar(const std::vector<FilaAsistencia>& filas);

// The stored note: the confirmation mark "x" in front, once; the confirming user's own row also
// carries the time of the confirmation, cut to 30 characters.
QString NotaConfirmada(const QString& nota, bool esUsuario, const QTime& hora);

class AsistenciaCaja {
public:
    AsistenciaCaja();
    explicit AsistenciaCaja(clsConnAdmin& c);

    // The rows of the date with their suggested or stored answers.
    std::vector<FilaAsistencia> Cargar(const QDate& fecha);
    // Writes every answer and note to the date's rows (the day's goal row excepted), closes the
    // day's rows and makes sure the next date has a row, all in one unit. Returns how many rows
    // are left unconfirmed.
    int Confirmar(const std::vector<FilaAsistencia>& filas, const QDate& fecha, const QString& usuario, const QTime& hora);
    // Whether the date's attendance was confirmed: its rows are closed and none is left
    // unconfirmed. The cash office reads it each time it opens, so the closing asks only once.
    bool Confirmada(const QDate& fecha);

private:
    clsConnAdmin& c_;
};
