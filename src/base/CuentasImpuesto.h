// The ledger account of each tax. A sale's tax is owed and a purchase's is deductible, and an
// accountant files every tax and rate apart: the VAT by rate, the consumption tax on its own.
// The day voucher, the closing's purchases voucher and an invoice's voucher all ask this map.
#pragma once
#include <QString>
#include <optional>
#include <vector>

class clsConnAdmin;

namespace cuentasimpuesto {

enum class Lado { Ventas, Compras };

// Sales: the VAT at the general rate (19%, 16% before it, or an unknown rate), at 5%, at any
// other rate; the consumption tax.
inline constexpr const char* kIvaGeneradoGeneral = "240801001";
inline constexpr const char* kIvaGenerado5 = "240801002";
inline constexpr const char* kIvaGeneradoOtras = "240801003";
inline constexpr const char* kConsumoPorPagar = "246405001";
// Purchases: the deductible VAT at 16%, 19%, 5%, 10% and any other rate; the consumption tax
// paid to suppliers.
inline constexpr const char* kIvaDescontable16 = "240801005";
inline constexpr const char* kIvaDescontable19 = "240801006";
inline constexpr const char* kIvaDescontable5 = "240801007";
inline constexpr const char* kIvaDescontable10 = "240801010";
inline constexpr const char* kIvaDescontableOtras = "240801015";
inline constexpr const char* kConsumoCompras = "246405005";

// A tax as the settings keep it: its name (what a line's tax kind stores) and its rate.
struct ImpuestoConfigurado {
    QString nombre;
    std::optional<double> tarifa;
};

class MapaImpuestos {
public:
    MapaImpuestos() = default;
    explicit MapaImpuestos(std::vector<ImpuestoConfigurado> impuestos) : impuestos_(std::move(impuestos)) {}
    // The taxes of the settings (the "Impuesto" rows).
    static MapaImpuestos Leer(clsConnAdmin& c);

    // The account of a line's tax kind: a tax's name ("IVA", "IVA 5%", "Impoconsumo", "Iva 16")
    // or its rate as the sale lines keep it ("19", "8"). A configured tax gives its rate; else
    // the kind's own number does.
    QString Cuenta(Lado lado, const QString& clase) const;
    // True when the kind names a tax of the settings (its name, however typed).
    bool Conoce(const QString& clase) const;
    // True for the kinds a line without a tax stores ("", "0", "Ninguno").
    static bool SinImpuesto(const QString& clase);

private:
    std::vector<ImpuestoConfigurado> impuestos_;
};

} // namespace cuentasimpuesto
