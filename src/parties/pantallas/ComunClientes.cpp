/*
 * Shared steps of the customer dialogs: storing a third party as a customer, reading one back, and
 * setting up search boxes. Screens pass plain records and widgets, and no state is kept between
 * calls.
 */
#include "ComunClientes.h"

#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"
#include "controls/EntradaTactil.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"
#include <QString>

namespace ComunClientes {

// Takes the record by value, so the caller's copy gets neither the customer flag nor the new id.
// The id must be set before setTipoTercero, which needs the stored row's number.
int GuardarComoCliente(RegTercero t) {
    DAO_Terceros dao;
    auto tx = ConexionBD().Transaccion();
    t.Cliente = true;
    if (t.IdTercero != 0) dao.modificar(t);
    else t.IdTercero = dao.registrar(t);
    // All five flags are written: the record carries the roles it already had.
    dao.setTipoTercero(t);
    tx.confirmar();
    return t.IdTercero;
}

std::optional<RegTercero> Leer(int idtercero) {
    RegTercero t = DAO_Terceros().getTercero(idtercero);
    if (t.Nombre.isEmpty()) return std::nullopt;
    return t;
}

void PrepararBusqueda(TextSearch* caja, const QString& sql, int columnaFiltro, int resultados) {
    caja->CargarConsulta(sql);
    caja->setColumnaFiltro(columnaFiltro);
    // Columns 1 and 2 are the ones given a width; the others stay loaded at width 0.
    const int anchos[] = {0, 1200, 2200, 0, 0, 0, 0};
    for (int c = 0; c < 7; ++c) caja->setColWidth(c, anchos[c]);
    // Customers in red: the CLIENTE column holds 1 for them.
    caja->setResaltarIgualQue(4, QStringLiteral("1"), 255);
    caja->setNumeroResultados(resultados);
}

void PonerTexto(TextSearch* caja, const QString& texto) {
    // Blocked signals keep the new text from starting a search.
    caja->TextBuscar->blockSignals(true);
    caja->TextBuscar->setText(texto);
    caja->TextBuscar->blockSignals(false);
}

void Tactil(QLineEdit* caja) {
    caja->setMinimumHeight(44);
    EntradaTactil::Instalar(caja);
}

} // namespace ComunClientes
