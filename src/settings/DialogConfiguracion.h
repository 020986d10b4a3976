// "Panel de Configuracion": the fifteen tabs of the settings over LogicaConfiguracion, which
// holds every value; each tab is a panel of its own (settings/pestanas) that shows its family of
// values and forwards the user's changes.
#pragma once
#include "LogicaConfiguracion.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class BtnGeneral;
class QLabel;
class QVBoxLayout;
class QTabWidget;
namespace pestanas {
class MarcoPestanas;
class PestanaConfiguracion;
} // namespace pestanas

class DialogConfiguracion : public QDialog {
    Q_OBJECT
public:
    explicit DialogConfiguracion(QWidget* parent = nullptr);
    ~DialogConfiguracion() override;

    // The menu's check: the session user needs "Modificar Configuracion".
    static bool PuedeAbrir();
    // The server update dialog lives in the link subsystem, which installs how it is opened.
    static void InstalarActualizacionServidor(std::function<void(QWidget*)> abrir);

    void CargarConfiguracion();
    void GuardarConfiguracion();
    LogicaConfiguracion& logica() { return logica_; }

protected:
    bool event(QEvent* e) override;

private:
    void ConstruirPestanas();
    void ConstruirBotones(QVBoxLayout* raiz);

    // Showing the logic's values and reading the boxes back, every tab at once.
    void MostrarValores();
    void LeerValores();
    void OcultarEditores();

    // Actions.
    void Aplicar();
    void Accion(const QString& nombre, const std::function<void()>& f);

    LogicaConfiguracion logica_;
    std::unique_ptr<pestanas::MarcoPestanas> marco_;
    // The tabs in their order, children of SSTab1.
    std::vector<pestanas::PestanaConfiguracion*> pestanas_;
    // Set while a pad, keyboard or message of this dialog is in front of it.
    bool tapadoPorModal_ = false;
    QTabWidget* SSTab1 = nullptr;
    QLabel* lblGuardado = nullptr;
    BtnGeneral* ButtonAplicar = nullptr;
    BtnGeneral* ButtonSalir = nullptr;
};
