/*
 * Holds the payment means on offer and turns the index of a pressed button into a description.
 */
#include "LogicaMediosPago.h"

LogicaMediosPago::LogicaMediosPago(std::vector<RegMedioPago> medios) : medios_(std::move(medios)) {
    // Keeps the list from being empty, so element 0 exists for the picker.
    if (medios_.empty()) medios_.emplace_back();
}

std::optional<ModuleComponentes::Distribucion> LogicaMediosPago::Disposicion(int n, double ancho, double alto) {
    int filas = 0;
    return ModuleComponentes::Distribuir(n, ancho, alto, 0, filas);
}

void LogicaMediosPago::Elegir(int indice) {
    NombreMedioPago = indice >= 0 && indice < static_cast<int>(medios_.size()) ? medios_[indice].Descripcion : QString();
}
