// Where the remission and receipt workbook reads a document's lines: today's movements.
#pragma once
#include "reportgrid/ModuleExcel.h"

class FuenteRemisiones : public ModuleExcel::FuenteDocumentos {
public:
    std::vector<ModuleExcel::LineaRemision> LineasDocumento(long long numero, bool recepcion,
                                                            const ModuleExcel::TerceroDocumento& tercero) override;
    QString StandarInsumo(long long codigo) override;
    std::optional<ModuleExcel::FacturaLibro> CargarFactura(long long idFactura, bool historico, const QDate& fecha) override;
};
