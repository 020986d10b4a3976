// What the chart panel of the accounting screen does, without its widgets: the chart walked
// one level at a time (classes, groups, accounts, sub-accounts, auxiliaries) on buttons, the
// path chosen so far, and the new-account frame with its proposed code.
#pragma once
#include "chart/DAO_Konta.h"

#include <QString>
#include <array>
#include <vector>

class LogicaArbolCuentas {
public:
    static constexpr const char* kRegresar = "Regresar";
    static constexpr const char* kPlanUnico = "Plan Unico de Cuentas";

    struct Boton {
        QString codigo;   // empty for "Regresar"
        QString caption;
    };
    struct FilaRuta {
        QString codigo, nombre;
    };

    // 0 while the panel is closed; else the code length of the accounts on the buttons.
    int nivel = 0;
    // The prefix the accounts on show lie under ("" for the classes).
    QString prefijo;
    std::vector<Boton> botones;
    // One row per level: class, group, account, sub-account, auxiliary.
    std::array<FilaRuta, 5> ruta;
    QString LblCuenta = QString::fromLatin1(kPlanUnico);
    // The length of the longest caption clicked since the last click on a class.
    int LongitudNombre = 0;
    // The code of the button last clicked (the current slot's code).
    QString codigoActual;

    // The new-account button under the buttons.
    bool BotoNvoVisible = false;
    QString BotoNvoCaption;
    // The new-account frame: its caption, the proposed code, the name, and the account the
    // new one goes under, kept apart from the buttons so that each keeps its own code.
    bool FrmNvoCodVisible = false;
    QString Lbl20, TxtCodNvo, TxtNvoNomb;
    QString padrePropuesta;

    explicit LogicaArbolCuentas(DAO_Konta& dao) : dao_(dao) {}

    // Opens the panel on the classes.
    void CargarClases();
    // A click on button `indice` of the level on show ("Regresar" goes back one level).
    void Clic(int indice);
    void Regresar();
    // The new-account button: a new account of the group ("Nueva Cuenta") or a new
    // sub-account of the account ("Nueva Sub Cuenta") on show.
    void BotoNvo_Click();
    // Fills the frame with the first free code under `padre` (1, 2, 4 or 6 digits; an
    // auxiliary's code proposes a sibling); false when nothing is proposed.
    bool ProponerCodigo(const QString& padre);
    // Adds the account of the frame; "" when stored (the frame is emptied and hidden), else why
    // not. A code another station took meanwhile is replaced by the next free one.
    QString GuardarCuenta();
    void Cerrar();

    // Row of the path for a level (1→0, 2→1, 4→2, 6→3, 9→4); -1 for any other.
    static int FilaDeNivel(int largo);
    // Code length of the level above (2→1, 4→2, 6→4, 9→6); 0 above the classes.
    static int NivelSuperior(int largo);

private:
    bool CargarNivel(int largo, const QString& prefijo);
    void VaciarFrame();
    void PonerBotoNvo(int largoIntentado);
    DAO_Konta& dao_;
};
