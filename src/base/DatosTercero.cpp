// The one rule of the texts of a third party.
#include "DatosTercero.h"
#include "ErrorAviso.h"
#include "LimitesCaptura.h"

namespace DatosTercero {

namespace {
QString ProblemaTexto(const Texto& t) {
    QString texto = t.texto;
    // A note written on several lines keeps them; a stray byte inside is still refused.
    if (t.nota) texto.remove(u'\n').remove(u'\r').remove(u'\t');
    // Blanks at either end are no content (the register adds one after an address).
    QString motivo = LimitesCaptura::ProblemaNombre(texto.trimmed(), t.largo);
    if (motivo.isEmpty() && texto.size() != texto.trimmed().size()) motivo = LimitesCaptura::ProblemaNombre(texto, texto.size());
    if (motivo.isEmpty() && t.texto.trimmed().size() > t.largo) motivo = QStringLiteral("pasa de %1 caracteres").arg(t.largo);
    return motivo.isEmpty() ? QString() : QStringLiteral("%1: %2.").arg(t.campo, motivo);
}
} // namespace

QString Problema(std::initializer_list<Texto> textos) {
    for (const Texto& t : textos)
        if (QString p = ProblemaTexto(t); !p.isEmpty()) return p;
    return {};
}

QString Problema(const RegTercero& t) {
    return Problema({{QStringLiteral("Nombre"), t.Nombre, kLargoNombre},
                     {QStringLiteral("Documento"), t.IdDocumento, kLargoDocumento},
                     {QStringLiteral("Representante"), t.Representante, kLargoNombre},
                     {QStringLiteral("Dirección"), t.Direccion, kLargoDireccion},
                     {QStringLiteral("Ciudad"), t.Ciudad, kLargoNombre},
                     {QStringLiteral("Teléfono"), t.Telefono1, kLargoTelefono},
                     {QStringLiteral("Teléfono 2"), t.Telefono2, kLargoTelefono},
                     {QStringLiteral("Correo"), t.Mail, kLargoCorreo},
                     {QStringLiteral("Comentarios"), t.Comentarios, kLargoNota, true}});
}

void Exigir(std::initializer_list<Texto> textos) {
    if (QString p = Problema(textos); !p.isEmpty()) throw ErrorAviso(p);
}

void Exigir(const RegTercero& t) {
    if (QString p = Problema(t); !p.isEmpty()) throw ErrorAviso(p);
}

} // namespace DatosTercero
