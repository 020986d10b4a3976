// The configuration table XX0100: one row per setting (NOMBRE, DESCRIPCION, VR, Vr2,
// VISIBLE), families of rows by name prefix, and the loading of the first block of values.
#pragma once
#include "platform/Recordset.h"

#include <QString>

// The three stored forms of a switch.
namespace FormaValor {
inline bool EsUno(const QString& v) { return v == QStringLiteral("1"); }            // on only for "1"
inline bool EsAplica(const QString& v) { return v == QStringLiteral("Aplica"); }    // on only for "Aplica"
inline bool SalvoCero(const QString& v) { return v != QStringLiteral("0"); }        // off only for "0"
} // namespace FormaValor

class DAO_XX0100 {
public:
    // DESCRIPCION of the first row whose NOMBRE matches in any letter case; "" for none or Null.
    QString getVariable(const QString& Nombre);
    QString ObtenerVariable(const QString& Nombre);
    // VR of the first row of that name (and, when given, that DESCRIPCION, blanks trimmed).
    QString getValor(const QString& Nombre, const QString& descripcion = {});
    double getVr2(const QString& Nombre, const QString& descripcion = {});
    bool EsVisible(const QString& Nombre);
    void SetVisible(const QString& Nombre, bool valor);
    // Plain setting (no Valor2, Vr2 0): every row of the name gets the value, VR " " and Vr2 0.
    // A member with a second value or a number: the row of that name and DESCRIPCION is updated.
    // A missing row is inserted.
    void setVariable(const QString& Nombre, const QString& valor, const QString& Valor2 = {}, int Vr2 = 0);
    bool GuardarVariableII(const QString& Nombre, const QString& valor);
    plataforma::Recordset getAllRs();
    QString obtener_clave();

    // The first block of configuration values into the shared state.
    void VariablesEntorno();
    // Re-reads the working date from the control row of Comandas; returns it as "dd/mm/yyyy".
    QString RefrescarFechaSistema();
};
