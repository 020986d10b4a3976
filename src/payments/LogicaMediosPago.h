// The payment-means picker without a display: one button per means the logged-in user may
// use, laid out as an even grid, and the name of the means pressed.
#pragma once
#include "base/ModuleComponentes.h"
#include "base/RegistrosConfiguracion.h"

#include <optional>
#include <vector>

class LogicaMediosPago {
public:
    // The user's means in their order; none stands for one empty means.
    explicit LogicaMediosPago(std::vector<RegMedioPago> medios);

    const std::vector<RegMedioPago>& Medios() const { return medios_; }
    // Where the n buttons go in a frame of that size, without spacing: ceil(sqrt(n)) columns.
    static std::optional<ModuleComponentes::Distribucion> Disposicion(int n, double ancho, double alto);

    // Every showing starts without a result.
    void Abrir() { NombreMedioPago.clear(); }
    // Button i pressed: its caption is the result.
    void Elegir(int indice);
    // Closed without a press: no result.
    void Cancelar() { NombreMedioPago.clear(); }

    QString NombreMedioPago;

private:
    std::vector<RegMedioPago> medios_;
};
