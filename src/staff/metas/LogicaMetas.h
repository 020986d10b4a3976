// What the goal, commission and payroll screens keep behind their grids: the numbers, never
// the texts they show, so that what is stored or exported is what was typed or read.
#pragma once
#include "staff/DAO_Comisiones.h"
#include "staff/DAO_Metas.h"

#include <QColor>
#include <array>
#include <map>
#include <optional>

// The goals of 19 days around the working date (5 before it, 13 after).
class LogicaAsigMetas {
public:
    static constexpr int kDias = 19;
    struct Fila {
        QDate Fecha;
        RegMeta Guardada;
        std::optional<Moneda> Valor;  // what the "Meta" cell holds
        bool Vaciada = false;         // emptied with Delete
    };

    static QString NombreDia(const QDate& fecha);  // "Domingo" .. "Sabado"
    void Cargar(const QDate& fechaSistema, DAO_Metas& dao);
    const std::vector<Fila>& Filas() const { return filas_; }
    QString TextoMeta(int fila, bool decimales) const;
    // A typed goal by the one bound rule: false (and nothing changes) when it refuses the text,
    // the reason, naming the box, in `motivo`.
    bool Asignar(int fila, const QString& texto, QString* motivo = nullptr);
    void Vaciar(int fila);
    // The goals to store: every day whose cell holds one. Emptied or unassigned days keep what
    // is stored.
    std::vector<std::pair<QDate, Moneda>> AGuardar() const;

private:
    std::vector<Fila> filas_;
};

// The month's stored commissions per person and day, from the 1st to the working date.
class TablaComisMes {
public:
    static QString NombreMes(int mes);  // "Enero" .. "Diciembre"
    void Cargar(const QDate& fechaSistema, const std::vector<RegComisionPrograma>& filas);
    int Dias() const { return dias_; }
    QDate Fecha(int dia) const { return inicio_.addDays(dia - 1); }
    QString Encabezado(int dia) const;  // weekday, line break, "4 Marzo"
    const QStringList& Nombres() const { return nombres_; }
    const std::optional<Moneda>& Celda(int persona, int dia) const { return celdas_[persona][dia - 1]; }

private:
    QDate inicio_;
    int dias_ = 0;
    QStringList nombres_;
    std::vector<std::vector<std::optional<Moneda>>> celdas_;
};

// The stylist performance grids laid out in blocks: a name row, the member's rows and a
// total row painted grey, blocks apart by an empty row.
struct FilaBloque {
    QStringList Celdas;
    enum Tipo { Nombre, Linea, Total, Vacia } tipo = Linea;
};
namespace bloques {
inline const QColor kGrisTotal{224, 224, 224};
QStringList EncabezadosHoy();
QStringList EncabezadosHistoria();
std::vector<FilaBloque> Hoy(const std::vector<RegLineaRendimiento>& lineas, int decimales);
std::vector<FilaBloque> Historia(plataforma::Recordset& rs, int decimales);
QString Tasa(double fraccion);  // 0.4 -> "40%"
} // namespace bloques

// The hand-filled payroll sheet: one row per person of the staff register, the figures typed
// kept by name when the list is read again.
class PlanillaNomina {
public:
    static QStringList Encabezados();  // " Nombre", " Dias", ...
    static constexpr int kCifras = 7;
    // The commissions column holds each person's recorded fees, never a typed figure.
    static constexpr int kComisiones = 4;
    void Cargar(const QStringList& nombres);
    // Each person's fees of the period, by name; a person without any shows none.
    void FijarComisiones(const std::map<QString, Moneda>& comisiones);
    const QStringList& Nombres() const { return nombres_; }
    QString Texto(int fila, int col) const;  // col 1..7
    // A typed figure: digits with at most one decimal comma, no sign; false leaves the cell as it was.
    bool Escribir(int fila, int col, const QString& texto);
    std::optional<Moneda> Valor(int fila, int col) const;

private:
    QStringList nombres_;
    std::map<QString, std::array<QString, kCifras>> cifras_;
    std::map<QString, Moneda> comisiones_;
};
