#include "CierreCompleto.h"
#include "EscritoresCierre.h"

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/clsConnAdmin.h"
#include "history/DAO_Rvent.h"
#include "staff/DAO_Comisiones.h"
#include <vector>

namespace {

// The staff data's commission lines as the closing settles them.
class FuenteComisionesStaff : public FuenteComisiones {
public:
    explicit FuenteComisionesStaff(clsConnAdmin& c) : dao_(&c) {}
    void setComisionesDia() override { dao_.setComisionesDia(); }
    std::vector<RegComisionDia> getComisionesDia() override {
        std::vector<RegComisionDia> filas;
        for (const auto& p : dao_.ComisionesFecha(FechaDeTrabajo().FechaSistema)) filas.push_back({p.IdTercero, p.Valor, p.Nombre});
        return filas;
    }

private:
    DAO_Comisiones dao_;
};

} // namespace

std::function<void(clsConnAdmin&)>& ContabilidadDelCierre() {
    static std::function<void(clsConnAdmin&)> contabilidad;
    return contabilidad;
}

void ConectarEscritores(CierreDia& cierre, bool parcial) {
    cierre.PasoComisiones = [parcial](clsConnAdmin& c) {
        FuenteComisionesStaff fuente(c);
        EscritoresCierre(c).LiquidarComisiones(parcial, &fuente);
    };
    // The summaries of the open day take its lines as the closing read them once.
    cierre.PasoResumenesDia = [&cierre](clsConnAdmin& c) {
        DAO_Rvent r(c);
        r.setVentasHora(cierre.LineasDia());
        r.setComprasProveedor();
    };
    cierre.PasoAreasCategorias = [&cierre](clsConnAdmin& c) { DAO_Rvent(c).setAreasCategorias(cierre.LineasDia()); };
    cierre.PasoCostosVentas = [&cierre](clsConnAdmin& c) {
        DAO_Rvent(c).setCostosYAreasVentas(cierre.CostosDelDia());
    };
    // On the first of a month: the totals of the month that has just ended.
    cierre.PasoMes = [](clsConnAdmin& c) {
        const QDate anterior = FechaDeTrabajo().FechaSistema.addMonths(-1);
        DAO_Rvent(c).setCierreMes(anterior.month(), anterior.year());
    };
    cierre.PasoRventAlBuzon = [](clsConnAdmin& c) { EscritoresCierre(c).EnviarRventComunicaciones(); };
    cierre.PasoComprobanteCompras = [](clsConnAdmin& c) {
        EscritoresCierre(c).ContabilizarCyG();
        if (const auto& contabilidad = ContabilidadDelCierre()) contabilidad(c);
    };
}

ResultadoCierre CerrarDia(bool parcial, std::function<void(int)> progreso, Moneda saldoCuadreHistorico) {
    CierreDia cierre(ConexionBD());
    cierre.SaldoCuadreHistorico = saldoCuadreHistorico;
    ConectarEscritores(cierre, parcial);
    ResultadoCierre r = cierre.Ejecutar(parcial, std::move(progreso));
    // Every closing adds a day to the history: the plans follow its growth.
    if (r.ok) ConexionBD().motor().actualizarEstadisticas();
    return r;
}
