/*
 * Puts the subsystems' table modules into one list and applies that list to a database opened for
 * the purpose.
 */
#include "EsquemaCompleto.h"
#include "base/clsConnAdmin.h"
#include "autoaccounting/EsquemaAutoaccounting.h"
#include "cashoffice/EsquemaCashoffice.h"
#include "catalog/EsquemaCatalogo.h"
#include "chart/EsquemaChart.h"
#include "history/EsquemaHistory.h"
#include "link/EsquemaLink.h"
#include "orders/EsquemaOrders.h"
#include "orders/EsquemaMesas.h"
#include "parties/EsquemaParties.h"
#include "purchases/EsquemaPurchases.h"
#include "reservations/EsquemaReservations.h"
#include "session/EsquemaSession.h"
#include "staff/EsquemaStaff.h"

std::vector<ModuloEsquema> EsquemaCompleto() {
    // Order matters: a module goes after those it depends on, so a new one cannot simply be
    // appended.
    return {EsquemaBase(), EsquemaOrders(), EsquemaParties(), EsquemaPurchases(), EsquemaSession(), EsquemaCatalogo(), EsquemaStaff(),
            EsquemaMesas(),
            EsquemaHistory(), EsquemaReservations(), EsquemaChart(), EsquemaLink(), EsquemaCashoffice(),
            EsquemaAutoaccounting()};
}

void CrearBaseDatos(const QString& ruta) {
    // The connection is local and ends with this call; callers open their own afterwards.
    clsConnAdmin c(AbrirMotor(ruta, true), ruta);
    AplicarEsquema(c, EsquemaCompleto());
}
