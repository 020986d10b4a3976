/*
 * Builds the list of tax kinds from a recordset and turns a position in that list, plus a typed
 * amount, into what a product stores. The position given to ImpuestoElegido must refer to the list
 * TiposImpuesto returned: "Ninguno" is skipped there, so positions can differ from table rows. The
 * name helpers share one comparison, Coincidente, which ignores case and repeated blanks.
 */
#include "ReglasProducto.h"

#include "base/ErrorAviso.h"
#include "base/LimitesCaptura.h"

namespace reglas_producto {

std::vector<TipoImpuesto> TiposImpuesto(plataforma::Recordset rs) {
    std::vector<TipoImpuesto> tipos;
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoImpuesto t;
        t.nombre = rs.Texto(QStringLiteral("descripcion"));
        if (t.nombre == QStringLiteral("Ninguno")) continue;
        // "Impuesto" and the slot's number.
        t.clase = rs.Texto(QStringLiteral("Nombre")).mid(8).trimmed().toInt();
        t.tasa = rs.Real(QStringLiteral("Vr"));
        tipos.push_back(t);
    }
    return tipos;
}

bool PideValor(const TipoImpuesto& t) {
    return t.tasa <= 0 && t.nombre.trimmed().compare(QStringLiteral("Excento"), Qt::CaseInsensitive) != 0;
}

std::optional<ImpuestoProducto> ImpuestoElegido(const std::vector<TipoImpuesto>& tipos, int indice, const QString& valorTecleado,
                                                Moneda precio) {
    // A list with nothing selected reports -1 and ends here.
    if (indice < 0 || indice >= static_cast<int>(tipos.size())) return std::nullopt;
    const TipoImpuesto& t = tipos[static_cast<size_t>(indice)];
    ImpuestoProducto p;
    p.clase = t.clase;
    // A kind with a rate or the exempt one leaves before the text is read, so leftovers in the box
    // cannot cause a refusal.
    if (!PideValor(t)) return p;
    p.valor = LimitesCaptura::LeerValor(kCampoValorImpuesto, valorTecleado);
    // The tax is part of the price: more than the price would leave a base below zero.
    if (p.valor > precio)
        throw ErrorAviso(QStringLiteral("%1: el valor %2 es mayor que el precio del producto (%3).")
                             .arg(kCampoValorImpuesto, FormatoPesos(p.valor), FormatoPesos(precio)));
    return p;
}

QString Coincidente(const QString& texto, const QStringList& lista) {
    const QString buscado = texto.simplified();
    if (buscado.isEmpty()) return {};
    for (const QString& l : lista)
        if (l.simplified().compare(buscado, Qt::CaseInsensitive) == 0) return l;
    return {};
}

QString NombreGuardado(const QString& texto, const QStringList& guardados) {
    const QString guardado = Coincidente(texto, guardados);
    // With no match, " queso   fresco" is kept as "QUESO FRESCO".
    return guardado.isEmpty() ? texto.simplified().toUpper() : guardado;
}

bool Elegido(const QString& texto) {
    const QString t = texto.trimmed();
    return !t.isEmpty() && t.compare(kSeleccione, Qt::CaseInsensitive) != 0;
}

} // namespace reglas_producto
