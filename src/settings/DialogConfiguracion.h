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
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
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
    QTabWidget* sstabDescuentos = nullptr;
    QLineEdit* TextValorDescuento = nullptr;
    QLineEdit* TxtDesde = nullptr;
    QLineEdit* TxtHasta = nullptr;
    QLineEdit* TxtHFDcto = nullptr;
    QPlainTextEdit* TxtDetalleHoraFeliz = nullptr;
    QLabel* LblCon = nullptr;
    QLabel* LblAy = nullptr;
    QPushButton* chkHoraFeliz = nullptr;
    QTableWidget* msgHoraFelizDiaSemana = nullptr;
    QComboBox* cboHoraFeliz = nullptr;
    QLineEdit* txtHoraFelizTabla = nullptr;
    QTableWidget* msgHoraFelizCategorias = nullptr;
    QListWidget* msgDtoConvenioNombres = nullptr;
    QTableWidget* msgDtoConvenioDia = nullptr;
    QComboBox* cboDtoConvenio = nullptr;
    QLineEdit* txtDtoConvenio = nullptr;
    QTableWidget* msgDtoConvenioCategorias = nullptr;
    QWidget* PestanaDescuentos();
    void MostrarHoraFeliz();
    void MostrarConvenio();
    QTableWidget* FlexMediosDP = nullptr;
    QLineEdit* TxtMp = nullptr;
    QWidget* panelAccesos_ = nullptr;
    QListWidget* ListAccesos = nullptr;
    int filaMedio_ = -1;
    int columnaMedio_ = -1;
    QWidget* PestanaMediosPago();
    void MostrarMediosPago();
};
