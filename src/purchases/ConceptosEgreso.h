// Expense concepts: rows of the item list INVENTAR that carry a ledger sub-account of the
// chart, a kind of account and how often the expense is paid. This file reads the chart for
// the dialog, builds its texts and writes concepts, each write in one transaction.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ConceptosEgreso {

// "ACTIVOS", "GASTOS", "PATRIMONIO", in the order the kind box offers them.
const QStringList& Tipos();
// The account class a kind lists: 1, 5, 3; another text takes the first digit of the
// concept's own code, and a concept without code lists class 9.
QString PrefijoTipo(const QString& tipo, qint64 codigoConcepto);
// Periodicity 0..8: the option's caption and the word of the payment text ("" outside).
QString CaptionPeriodicidad(int control);
QString PalabraPeriodicidad(int control);
// A sub-account of six digits or fewer gets "001" appended; longer codes stay as they are.
QString CodigoConcepto(const QString& cuenta);
// Only accounts whose code is a number (CodigosCuenta::Numero) longer than five digits can
// carry a concept.
bool EsSubcuenta(const QString& codigo);

struct CuentaListada {
    QString codigo, nombre;
    bool elegible = false;  // a sub-account (shown white), else a heading (magenta)
};
// The chart under a class, parent before child, ordered by code as text.
std::vector<CuentaListada> Cuentas(const QString& prefijo);

// "<word>\n<free text>\nUltimo Pago el día <dd/mm/yyyy>" of a stored concept.
QString TextoPago(const RegItemInventario& concepto);
// The names of the account's ancestors from its class down, one a line, then the account
// itself and the payment line.
QString RutaCuenta(const QString& codigo, const QString& textoPago);

enum class Resultado { Creado, Modificado, SinNombre, SinTipo, SinCuenta, YaExiste, NoExiste };
QString Mensaje(Resultado r);

// A new concept named `nombre` (stored in capitals). Refused without a name, a kind or a
// sub-account, and when a concept of that name exists; `idrg` gets the new row's key.
Resultado Crear(const QString& nombre, const QString& tipo, const QString& cuenta, int periodicidad, qint64* idrg = nullptr);
// Changes the concept's kind and periodicity; its account only when `cuenta` is not empty
// (the stored code is kept otherwise). Its stock limits and other columns stay.
Resultado Modificar(const QString& nombre, const QString& tipo, const QString& cuenta, int periodicidad);

} // namespace ConceptosEgreso

// What the expense-concept dialog holds and decides, without its widgets. Widths are in
// twips, as the dialog's three layouts are given: 7000 (search only), 7200 (typing), 14200
// and 15000 (with the detail panel).
class LogicaDialogEgresos {
public:
    enum class Modo { Ninguno, Inventario, Modificando, Grabado };

    // The reset: nothing chosen, the names of every concept in the search list.
    void Limpiar();
    // The search text changed; `coincidencias` names listed for it.
    void CambioTexto(int coincidencias);
    // Shows the concept of that name, or begins a new one when there is none.
    void CargarConcepto(const QString& texto);
    // Lists the chart of a kind; the account chosen is forgotten.
    void ElegirTipo(const QString& tipo);
    // False (and nothing changes) when the code is no sub-account.
    bool ElegirCuenta(const QString& codigo);
    void ElegirPeriodicidad(int indice) { periodicidad = indice; }
    void AlternarAncho() { ancho = ancho == 7000 ? 14200 : 7000; }
    // Saves by mode; on success the dialog starts over. Refusals keep what was chosen.
    ConceptosEgreso::Resultado Grabar();

    Modo modo = Modo::Ninguno;
    QStringList nombres;           // the search list
    QString nombre;                // the concept shown or begun (caption of the selection)
    QString tipo;                  // the kind box's text
    QString etiquetaCuenta;        // the account text
    QString textoPago;
    QString cuentaElegida;         // "" until a sub-account is clicked
    qint64 codigoGuardado = 0;     // the code of a stored concept
    int periodicidad = 0;
    std::vector<ConceptosEgreso::CuentaListada> cuentas;
    int ancho = 7000;
    bool aceptarVisible = false, grabarVisible = false, detalleVisible = false, cuentasVisibles = false;
};
