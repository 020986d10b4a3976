/*
 * Walks the chart of accounts by code length (1, 2, 4, 6, 9) and keeps what the panel shows as
 * plain fields. Clic goes down and Regresar goes up; both load a level through CargarNivel, which
 * replaces nivel, prefijo and botones together. When a level has nothing below it, or an auxiliary
 * is clicked, ProponerCodigo fills the new-account frame, and GuardarCuenta stores what the frame
 * holds. CargarClases has to run first, since without buttons a click does nothing.
 */
#include "LogicaArbolCuentas.h"

#include <QMap>
#include <algorithm>

int LogicaArbolCuentas::FilaDeNivel(int largo) {
    switch (largo) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 6: return 3;
    case 9: return 4;
    default: return -1;
    }
}

// Regresar does not call this: it spells out the same steps in its left() calls, so a change of
// code lengths has to be made in both.
int LogicaArbolCuentas::NivelSuperior(int largo) {
    switch (largo) {
    case 2: return 1;
    case 4: return 2;
    case 6: return 4;
    case 9: return 6;
    default: return 0;
    }
}

bool LogicaArbolCuentas::CargarNivel(int largo, const QString& pref) {
    const auto cuentas = dao_.CuentasHijas(pref, largo);
    // An empty level is refused before any field changes, so the buttons on show stay valid. The
    // classes are the exception: with no level above to stay on, they load even when empty.
    if (cuentas.empty() && largo != 1) return false;
    nivel = largo;
    prefijo = pref;
    botones.clear();
    for (const auto& c : cuentas)
        botones.push_back({c.codigo, largo <= 2 ? c.nombre : c.nombre + QStringLiteral("\r\n") + c.codigo});
    // The empty code is what Clic recognises as "Regresar"; every account button must therefore
    // carry a code.
    if (largo != 1) botones.push_back({{}, QString::fromLatin1(kRegresar)});
    return true;
}

void LogicaArbolCuentas::CargarClases() {
    CargarNivel(1, {});
    BotoNvoVisible = false;
}

void LogicaArbolCuentas::VaciarFrame() {
    TxtNvoNomb.clear();
    TxtCodNvo.clear();
    FrmNvoCodVisible = false;
}

void LogicaArbolCuentas::PonerBotoNvo(int largo) {
    BotoNvoVisible = largo == 4 || largo == 6;
    if (largo == 4) BotoNvoCaption = QStringLiteral("Nueva Cuenta");
    if (largo == 6) BotoNvoCaption = QStringLiteral("Nueva Sub Cuenta");
}

void LogicaArbolCuentas::Clic(int indice) {
    if (indice < 0 || indice >= static_cast<int>(botones.size())) return;
    // A copy, because CargarNivel clears botones while the code and name are still needed.
    const Boton b = botones[indice];
    if (b.codigo.isEmpty()) {
        Regresar();
        return;
    }
    codigoActual = b.codigo;
    const int fila = FilaDeNivel(nivel);
    // The caption's name, without the code on its second line.
    const QString nombre = b.caption.section(QStringLiteral("\r\n"), 0, 0);
    ruta[fila] = {b.codigo, nombre};
    // The rows below belong to the earlier choice: a click on a group (row 1) empties rows 2 to 4.
    for (int r = fila + 1; r < 5; ++r) ruta[r] = {};
    const int largoCaption = static_cast<int>(b.caption.trimmed().size());
    // The whole caption counts, line break and code included: "Caja\r\n1105" gives 4 + 2 + 4 = 10.
    LongitudNombre = nivel == 1 ? largoCaption : std::max(LongitudNombre, largoCaption);
    if (nivel == 9) {
        // An auxiliary has nothing under it: a new auxiliary beside it.
        ProponerCodigo(b.codigo);
        return;
    }
    LblCuenta = nombre;
    const int abajo = DAO_Konta::LargoNivelInferior(nivel);
    if (CargarNivel(abajo, b.codigo)) {
        PonerBotoNvo(abajo);
        return;
    }
    // Nothing under the chosen account at the next level: its level stays on show (each
    // button keeping its own code) and the frame proposes the first code under it.
    if (abajo == 4 || abajo == 6) LblCuenta = ruta[0].nombre;
    // The sub-accounts are still on the buttons, so the title is their account (row 2), not the
    // sub-account clicked.
    if (abajo == 9) LblCuenta = ruta[2].nombre;
    PonerBotoNvo(abajo);
    ProponerCodigo(b.codigo);
    FrmNvoCodVisible = true;
}

// prefijo is the code whose children are on show, so cutting it gives the parent of the level
// above: at level 6, "1105" becomes "11" and the accounts of group 11 return. The classes and a
// closed panel have nowhere to go back to.
void LogicaArbolCuentas::Regresar() {
    switch (nivel) {
    case 2:
        LblCuenta = QString::fromLatin1(kPlanUnico);
        ruta[0] = ruta[1] = {};
        VaciarFrame();
        CargarClases();
        break;
    case 4:
        LblCuenta = ruta[0].nombre;
        ruta[2] = {};
        VaciarFrame();
        CargarNivel(2, prefijo.left(1));
        PonerBotoNvo(2);
        break;
    case 6:
        LblCuenta = ruta[1].nombre;
        ruta[3] = ruta[4] = {};
        VaciarFrame();
        CargarNivel(4, prefijo.left(2));
        PonerBotoNvo(4);
        break;
    case 9:
        LblCuenta = ruta[1].nombre;
        ruta[4] = {};
        CargarNivel(6, prefijo.left(4));
        PonerBotoNvo(6);
        break;
    default: break;
    }
}

// Clic may have set the caption for a level that turned out empty, with nivel still one step
// above; the parent is then the code just clicked. With group 11 clicked and no accounts under it,
// nivel is 2 and codigoActual gives "11"; with its accounts on show, nivel is 4 and prefijo gives
// "11".
void LogicaArbolCuentas::BotoNvo_Click() {
    // The group (or the account) of the accounts on show, taken from the prefix of the level.
    if (BotoNvoCaption == QLatin1String("Nueva Cuenta") && nivel >= 2)
        ProponerCodigo((nivel == 2 ? codigoActual : prefijo).left(2));
    else if (BotoNvoCaption == QLatin1String("Nueva Sub Cuenta") && nivel >= 4)
        ProponerCodigo((nivel == 4 ? codigoActual : prefijo).left(4));
    BotoNvoVisible = false;
}

// The caption names the level below the parent: "110505001" is cut to "110505", six digits, hence
// "Nuevo Auxiliar". Both refusals come before the first assignment, so a false result leaves the
// frame as it was.
bool LogicaArbolCuentas::ProponerCodigo(const QString& codigo) {
    QString padre = DAO_Konta::CodigoNormal(codigo);
    if (padre.size() == 9) padre = padre.left(6);
    static const QMap<int, QString> captions{{1, QStringLiteral("Nuevo Grupo")},
                                             {2, QStringLiteral("Nueva Cuenta")},
                                             {4, QStringLiteral("Nueva Sub Cuenta")},
                                             {6, QStringLiteral("Nuevo Auxiliar")}};
    if (!captions.contains(static_cast<int>(padre.size()))) return false;
    const QString propuesta = dao_.ProponerCodigoNivel(padre);
    if (propuesta.isEmpty()) return false;
    Lbl20 = captions.value(static_cast<int>(padre.size()));
    padrePropuesta = padre;
    TxtCodNvo = propuesta;
    FrmNvoCodVisible = true;
    return true;
}

QString LogicaArbolCuentas::GuardarCuenta() {
    QString problema;
    if (dao_.CrearCuentaNivel(TxtCodNvo, TxtNvoNomb, padrePropuesta, &problema) == 0) {
        // Taken by another station meanwhile: offer the next free code at once.
        if (problema.contains(QLatin1String("ya Existe"))) {
            // The parent comes from padrePropuesta, since the buttons may have moved on. The typed
            // name stays and the message is still returned, so the user has to save again with the
            // new code.
            const QString otra = dao_.ProponerCodigoNivel(padrePropuesta);
            if (!otra.isEmpty()) TxtCodNvo = otra;
        }
        return problema;
    }
    // The buttons are not reloaded here; botones gets the new account only when its level is
    // loaded again.
    VaciarFrame();
    return {};
}

// With botones empty any later click stops at Clic's range check, and nivel 0 makes Regresar do
// nothing.
void LogicaArbolCuentas::Cerrar() {
    nivel = 0;
    botones.clear();
    for (auto& r : ruta) r = {};
    VaciarFrame();
    BotoNvoVisible = false;
}
