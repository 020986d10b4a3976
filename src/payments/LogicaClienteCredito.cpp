#include "LogicaClienteCredito.h"

#include "base/ConexionEstacion.h"
#include "base/DatosTercero.h"
#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "parties/DAO_Terceros.h"
#include <QString>

void LogicaClienteCredito::Abrir(Moneda propina) {
    idtercero = 0;
    documentoElegido_.clear();
    ValorPropina = propina;
}

std::optional<LogicaClienteCredito::Campos> LogicaClienteCredito::Elegir(int id) {
    const RegTercero t = DAO_Terceros().getTercero(id);
    if (t.Nombre.isEmpty()) return std::nullopt;
    idtercero = t.IdTercero;
    documentoElegido_ = t.IdDocumento.trimmed();
    // The two blanks mark a picked value; the register trims them when it stores.
    return Campos{t.IdDocumento + QStringLiteral("  "), t.Nombre + QStringLiteral("  "), t.Direccion, t.Telefono1, {}};
}

std::optional<LogicaClienteCredito::Rechazo> LogicaClienteCredito::Aceptar(const Campos& c) {
    // A debt needs someone to collect it from: the boxes marked "*" must be filled.
    if (c.documento.trimmed().isEmpty()) return Rechazo{QStringLiteral("Debe escribir un numero de documento"), QStringLiteral("TextDocumento")};
    if (c.nombre.trimmed().isEmpty()) return Rechazo{QStringLiteral("Debe escribir un nombre"), QStringLiteral("TextNombre")};
    // Each box passes the rule of a third party's texts before anything is stored.
    using DatosTercero::Texto;
    const struct {
        Texto texto;
        const char* caja;
    } textos[] = {{{QStringLiteral("Documento"), c.documento.trimmed(), DatosTercero::kLargoDocumento}, "TextDocumento"},
                  {{QStringLiteral("Nombre"), c.nombre.trimmed(), DatosTercero::kLargoNombre}, "TextNombre"},
                  {{QStringLiteral("Dirección"), c.direccion.trimmed(), DatosTercero::kLargoDireccion}, "TextDireccion"},
                  {{QStringLiteral("Teléfono"), c.telefono.trimmed(), DatosTercero::kLargoTelefono}, "TextTelefono"}};
    for (const auto& t : textos)
        if (const QString p = DatosTercero::Problema({t.texto}); !p.isEmpty()) return Rechazo{p, QString::fromLatin1(t.caja)};
    // The tip becomes part of what the customer owes: it passes the one bound rule first.
    const auto propina = LeerPropina(c.propina);
    if (!propina)
        return Rechazo{LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Valor, kCampoPropina, c.propina, nullptr),
                       QStringLiteral("txtPropina")};
    // A document typed over the picked one names another customer: the debt is not the picked one's.
    if (idtercero != 0 && !documentoElegido_.isEmpty() && c.documento.trimmed() != documentoElegido_) idtercero = 0;
    DAO_Terceros dao;
    // The third party and its roles are stored together or not at all.
    auto tx = ConexionBD().Transaccion();
    // An existing third party keeps every field and role the boxes do not show.
    RegTercero t = idtercero != 0 ? dao.getTercero(idtercero) : RegTercero{};
    t.Nombre = c.nombre.trimmed();
    t.Direccion = c.direccion.trimmed();
    t.Telefono1 = c.telefono.trimmed();
    t.Cliente = true;
    if (t.IdTercero != 0) {
        dao.modificar(t);
    } else {
        t.IdDocumento = c.documento.trimmed();
        t.IdTercero = dao.registrar(t);
    }
    dao.setTipoTercero(t);
    tx.confirmar();
    idtercero = t.IdTercero;
    ValorPropina = *propina;
    return std::nullopt;
}

std::optional<Moneda> LogicaClienteCredito::LeerPropina(const QString& texto) {
    // A blank box is no tip.
    if (texto.trimmed().isEmpty()) return Moneda();
    Moneda m;
    if (!LimitesCaptura::ProblemaValorTecleado(kCampoPropina, texto, &m).isEmpty()) return std::nullopt;
    return m;
}
