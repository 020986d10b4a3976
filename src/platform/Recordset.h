// The rows a query returned, walked with a cursor as the screens expect (EOF/BOF, move
// first/next/last, record count), with add/edit/update when the rows come from one table.
#pragma once
#include "MotorBD.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <optional>

namespace plataforma {

class Recordset {
public:
    Recordset() = default;
    // `tabla` and `clave` are empty when the rows cannot be written back.
    Recordset(std::shared_ptr<MotorBD> motor, ResultadoConsulta datos, QString tabla, QString clave);

    bool abierto() const { return abierto_; }
    void Close();

    bool Eof() const { return !abierto_ || pos_ >= static_cast<long>(filas_.size()); }
    bool Bof() const { return !abierto_ || pos_ < 0 || filas_.empty(); }
    long RecordCount() const { return abierto_ ? static_cast<long>(filas_.size()) : 0; }
    long AbsolutePosition() const { return pos_; }

    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();

    int FieldCount() const { return columnas_.size(); }
    QString FieldName(int i) const { return columnas_.value(i); }
    bool TieneCampo(const QString& nombre) const { return indice(nombre) >= 0; }

    // Fields by name, in any letter case. Reading a missing field or with no current record throws.
    QVariant Campo(const QString& nombre) const;
    QVariant Campo(int indice) const;
    bool EsNulo(const QString& nombre) const { return valor(nombre).isNull(); }
    QString Texto(const QString& nombre) const;          // Null reads as ""
    long long Entero(const QString& nombre) const;       // Null or non-numeric reads as 0
    double Real(const QString& nombre) const;            // Null or non-numeric reads as 0
    bool SiNo(const QString& nombre) const;              // non-zero is true
    QDate Fecha(const QString& nombre) const;            // ISO text, a time after the day ignored; invalid when empty
    QByteArray Binario(const QString& nombre) const;
    // The same readings by position, for loops over many rows that find their columns once.
    bool EsNulo(int indice) const { return valor(indice).isNull(); }
    QString Texto(int indice) const;
    long long Entero(int indice) const;
    double Real(int indice) const;
    bool SiNo(int indice) const;
    QDate Fecha(int indice) const;
    // The position of a field by name, in any letter case; a missing field throws.
    int Columna(const QString& nombre) const;

    // Writing rows back: AddNew or Edit, assign fields, then Update (or CancelUpdate).
    bool Actualizable() const { return !tabla_.isEmpty() && !clave_.isEmpty() && indice(clave_) >= 0; }
    void AddNew();
    void Edit();
    void Asignar(const QString& nombre, const QVariant& valor);
    void Update();
    void CancelUpdate();
    void Delete();
    bool EnEdicion() const { return modo_ != Modo::Ninguno; }

private:
    enum class Modo { Ninguno, Nuevo, Edicion };
    int indice(const QString& nombre) const;
    // The value a read sees, as stored: the pending one of its column while a row is added or
    // edited, else the current row's. The typed readings convert it in place, without a copy.
    const QVariant& valor(const QString& nombre) const;
    const QVariant& valor(int indice) const;
    static QString ComoTexto(const QVariant& v);
    static long long ComoEntero(const QVariant& v);
    static double ComoReal(const QVariant& v);
    static QDate ComoFecha(const QVariant& v);
    const Fila& filaActual() const;
    void exigirActualizable() const;

    std::shared_ptr<MotorBD> motor_;
    QStringList columnas_;
    mutable QHash<QString, int> pedidos_;  // column name as asked -> its position, -1 when none
    std::vector<Fila> filas_;
    QString tabla_, clave_;
    long pos_ = 0;
    bool abierto_ = false;
    Modo modo_ = Modo::Ninguno;
    QHash<QString, QVariant> cambios_;  // column name as declared -> new value
};

// A real's whole part, when a whole number of 64 bits holds it: not for NaN, an infinity or a
// real beyond ±2^63 (the server hands NaN and the infinities over as they are), whose cast to a
// whole number is undefined.
std::optional<long long> EnteroDeReal(double d);

// Finds the table of a plain single-table SELECT ("select ... from T [where ...]"), or "".
QString TablaDeConsulta(const QString& sql);

} // namespace plataforma
