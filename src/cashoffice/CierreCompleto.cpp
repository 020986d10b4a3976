#include "CierreCompleto.h"
#include "EscritoresCierre.h"

#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"
#include "history/DAO_Rvent.h"

std::function<void(clsConnAdmin&)>& ContabilidadDelCierre() {
    static std::function<void(clsConnAdmin&)> contabilidad;
    return contabilidad;
}

void ConectarEscritores(CierreDia& cierre, bool parcial) {
    cierre.PasoComisiones = [parcial](clsConnAdmin& c) { EscritoresCierre(c).LiquidarComisiones(parcial); };
    cierre.PasoResumenesDia = [](clsConnAdmin& c) {
        DAO_Rvent r(c);
        r.setVentasHora();
        r.setComprasProveedor();
    };
    cierre.PasoAreasCategorias = [](clsConnAdmin& c) {
        DAO_Rvent r(c);
        r.setVentasAreaCategoria();
        r.setDescuentosAreaCategoria();
        r.setImpuestosAreaCategoria();
    };
    cierre.PasoCostosVentas = [](clsConnAdmin& c) {
        DAO_Rvent r(c);
        r.setCostosVentas();
        r.setAreaCategoria();
    };
    // On the first of a month: the totals of the month that has just ended.
    cierre.PasoMes = [](clsConnAdmin& c) {
        const QDate anterior = Estado().FechaSistema.addMonths(-1);
        DAO_Rvent(c).setCierreMes(anterior.month(), anterior.year());
    };
    cierre.PasoRventAlBuzon = [](clsConnAdmin& c) { EscritoresCierre(c).EnviarRventComunicaciones(); };
    cierre.PasoComprobanteCompras = [](clsConnAdmin& c) {
        EscritoresCierre(c).ContabilizarCyG();
        if (const auto& contabilidad = ContabilidadDelCierre()) contabilidad(c);
    };
}

ResultadoCierre CerrarDia(bool parcial, std::function<void(int)> progreso) {
    CierreDia cierre(ConexionBD());
    ConectarEscritores(cierre, parcial);
    return cierre.Ejecutar(parcial, std::move(progreso));
}
