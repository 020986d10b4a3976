// The ready-made notes offered for a product and for its category.
#pragma once
#include "platform/Recordset.h"

#include <QString>

class DAO_PreferenciasX {
public:
    // The product's own notes and its category's, ordered by the note text.
    plataforma::Recordset PreferenciasProducto(const QString& NombreProducto, const QString& NombreCategoria);
    // True when the product or its category has at least one note.
    bool TienePreferencias(const QString& Negocio, const QString& Producto);
    plataforma::Recordset RecordSet();
};
