/*
 * Builds the small grids, rows and buttons that invoice screens are assembled from, asks for a
 * customer and turns search text into an invoice number. The customer chooser is the one piece of
 * shared state here: once installed it answers every later ElegirCliente call, whichever screen
 * makes it.
 */
#include "ComunFacturas.h"

#include "base/LimitesCaptura.h"

#include "controls/BtnGeneral.h"
#include "parties/pantallas/DialogClienteFactura.h"

#include <QHeaderView>
#include <QTableWidget>

namespace facturas {

namespace {
// The static lives inside the function, so it is built on first use and is ready even for a caller
// running during static initialisation.
std::function<int(QWidget*)>& Elegir() {
    static std::function<int(QWidget*)> f;
    return f;
}
} // namespace

int ElegirCliente(QWidget* padre) {
    if (Elegir()) return Elegir()(padre);
    DialogClienteFactura d(padre);
    return d.exec() == QDialog::Accepted ? d.Resultado().idtercero : 0;
}

void InstalarElegirCliente(std::function<int(QWidget*)> elegir) { Elegir() = std::move(elegir); }

QTableWidget* Rejilla(QWidget* padre, const QString& nombre, int columnas, const QStringList& titulos) {
    auto* g = new QTableWidget(0, columnas, padre);
    g->setObjectName(nombre);
    if (titulos.isEmpty()) g->horizontalHeader()->hide();
    else g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(titulos.isEmpty() ? 26 : 30);
    // Applies to all columns, so it has to come before the next line, which then overrides column
    // 0 alone.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return g;
}

void Fila(QTableWidget* g, const QStringList& celdas) {
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < celdas.size() && c < g->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(celdas[c]);
        // The empty test comes first because at(0) needs at least one character.
        if (c > 0 && !celdas[c].isEmpty() && (celdas[c].at(0).isDigit() || celdas[c].at(0) == u'-'))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, c, item);
    }
}

BtnGeneral* Boton(QWidget* padre, const QString& nombre, const QString& texto, int tipo) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(nombre);
    b->setTipo(tipo);
    b->setCaption(texto);
    return b;
}

std::optional<long long> NumeroBuscado(const QString& campo, const QString& texto, QString* sinCero) {
    sinCero->clear();
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Drops one zero per call: "007" gives "07", then "7". A lone "0" is not caught here and goes
    // on to LeerNumero.
    if (t.size() > 1 && t.startsWith(u'0') && t[1].isDigit()) {
        *sinCero = t.mid(1);
        return std::nullopt;
    }
    return static_cast<long long>(LimitesCaptura::LeerNumero(LimitesCaptura::ClaseNumero::Conteo, campo, texto, false,
                                                             LimitesCaptura::kNumeroDocumentoMaximo));
}

} // namespace facturas
