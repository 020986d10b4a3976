// The catalogue's side of the lists the common helpers of base/ ask for (area and category
// combo boxes, the price list, the conversions of a new recipe unit).
#pragma once
#include "base/ModuleUtilidades.h"

class ListasCatalogoProductos : public ListasCatalogo {
public:
    QStringList lista_negocio() override;
    QStringList getCategorias(const QString& grupo) override;
    plataforma::Recordset listaProductoPrecioII() override;
    bool registrar_conversion(const QString& unidad, double cantidad, const QString& medida) override;
};
