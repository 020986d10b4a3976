// "Conexion Remota": the branch's codes, how the station works with the central server, and the
// actions that register and synchronise it.
#pragma once
#include "PiezasPestana.h"

class QGridLayout;

namespace pestanas {

class PestanaRemota : public PestanaConfiguracion {
public:
    explicit PestanaRemota(MarcoPestanas& marco);
    void Mostrar() override;
    void Leer() override;

    // The server update dialog lives in the link subsystem, which installs how it is opened.
    static void InstalarActualizacion(std::function<void(QWidget*)> abrir);

private:
    // The boxes and switches; the rows they fill, for the buttons beside them.
    int ConstruirDatos(QGridLayout* r);
    void ConstruirBotones(QGridLayout* r, int filas);

    QLineEdit* txtCodigoServidor = nullptr;
    QLineEdit* txtCodigoTerminal = nullptr;
};

} // namespace pestanas
