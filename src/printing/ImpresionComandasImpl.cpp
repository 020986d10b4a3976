/*
 * Passes each printing call to an imprimir made for that call, so no sheet or notice goes from one
 * job to the next. ComandaFactura and PreFactura copy the notice or failure text into the fields
 * before that object is destroyed, and the text stays there until the next call of the same
 * method.
 */
#include "ImpresionComandasImpl.h"
#include "imprimir.h"

#include "base/DAO_XX0100.h"

std::optional<int> ImpresionComandasImpl::ComandaFactura(const QString& mesa, QString& mesero, long idFactura, bool remoto) {
    imprimir imp;
    const auto r = imp.ComandaFactura(mesa, mesero, idFactura, remoto);
    respaldo_ = imp.AvisoRespaldo();
    return r;
}

bool ImpresionComandasImpl::PreFactura(const QString& idMesa, double descuento, long idtercero, bool domicilio,
                                       bool conPropina, const QString& medioPago, bool esCortesia, int cntGroupones) {
    imprimir imp;
    const bool hecho = imp.PreFactura(idMesa, Moneda::DesdeDouble(descuento), idtercero, domicilio, conPropina, medioPago,
                                      esCortesia, cntGroupones);
    fallo_ = hecho ? QString() : imp.FalloImpresion();
    return hecho;
}

bool ImpresionComandasImpl::ValeCortesia(const QString& idMesa, const QString& titulo) {
    return imprimir().ValeCortesia(idMesa, titulo);
}

void InstalarImpresion() {
    InstalarImpresionComandas(std::make_shared<ImpresionComandasImpl>());
    // The lambda reads the table anew at each call instead of keeping a copy.
    InstalarListaImpresoras([] { return imprimir().ListaImpresoras(); });
}
