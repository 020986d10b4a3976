// The pending-reservations list: only the date's pending reservations are listed, a tap hands
// the host the reservation's number and its exact deposit, and each load replaces the list.
#include "purchases/PruebaDiario.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"

#include "reservations/DAO_Reservas.h"
#include "reservations/pantallas/ControlListaReservas.h"
#include "controls/ControlPanelXP.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

class ListaReservasTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        cliente.IdTercero = Tercero("Ana", "79123", 0, false);
        cliente.Nombre = "Ana";
        cliente.Telefono1 = "3001";
    }
    long long Reservar(const QDate& dia, const QString& hora, const QString& detalles, double efectivo, double tarjeta = 0) {
        return dao.RegistrarReserva(cliente, dia, hora, 4, "Terraza", detalles, Moneda::DesdeDouble(efectivo),
                                    Moneda::DesdeDouble(tarjeta), Moneda());
    }
    RegTercero cliente;
    DAO_Reservas dao;
};

TEST_F(ListaReservasTest, OnlyTheDatesPendingReservationsAreListedInTheirHourOrder) {
    const QDate hoy(2024, 3, 5);
    const long long tarde = Reservar(hoy, "21:00", "Cumpleaños", 50000);
    const long long temprano = Reservar(hoy, "12:30", "Almuerzo", 0);
    const long long cumplida = Reservar(hoy, "13:00", "Ya vino", 20000);
    Reservar(hoy.addDays(1), "20:00", "Mañana", 10000);
    ASSERT_TRUE(dao.Cumplir(cumplida, 1));  // billed: its deposit paid invoice 1
    ControlListaReservas c;
    c.resize(600, 300);
    c.CargarTabla("05/03/2024");
    const auto& filas = c.Modelo().Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].id, temprano);
    EXPECT_EQ(filas[1].id, tarde);
    EXPECT_EQ(c.Modelo().data(c.Modelo().index(1, ModeloListaReservas::Pago), Qt::DisplayRole).toString(), QString("$ 50.000"));
    EXPECT_EQ(c.findChild<ControlPanelXP*>("ControlPanelXP")->Caption(), QString("Reservas Fecha 05/03/2024"));
    // A day without reservations empties the list.
    c.CargarTabla("06/04/2024");
    EXPECT_EQ(c.Modelo().rowCount(), 0);
    EXPECT_EQ(c.findChild<ControlPanelXP*>("ControlPanelXP")->Caption(), QString("Reservas Fecha 06/04/2024"));
}

TEST_F(ListaReservasTest, ATapHandsTheNumberAndTheExactDepositToTheHost) {
    const QDate hoy(2024, 3, 5);
    // A deposit with cents and above the range of a 32-bit whole amount stays exact.
    const long long grande = Reservar(hoy, "20:00", "Boda", 2500000000.5, 1000);
    const long long chica = Reservar(hoy, "21:00", "Cena", 35000.25);
    ControlListaReservas c;
    c.resize(700, 300);
    c.show();
    EXPECT_EQ(c.IdReserva(), 0);
    EXPECT_EQ(c.valor(), Moneda());
    c.CargarTabla("05/03/2024");
    QSignalSpy clics(&c, &ControlListaReservas::ClickReserva);
    auto* tabla = c.findChild<QTableView*>("Tabla");
    QApplication::processEvents();
    struct Caso { int fila; long long id; double valor; };
    for (const Caso& k : std::vector<Caso>{{1, chica, 35000.25}, {0, grande, 2500001000.5}}) {
        const QRect r = tabla->visualRect(tabla->model()->index(k.fila, ModeloListaReservas::Nombre));
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(c.IdReserva(), k.id);
        EXPECT_EQ(c.valor(), Moneda::DesdeDouble(k.valor));
    }
    EXPECT_EQ(clics.count(), 2);
    // The last tap's values stay until the next tap, also after a reload.
    c.CargarTabla("06/03/2024");
    EXPECT_EQ(c.IdReserva(), grande);
}

class CapturaListaReservas : public ListaReservasTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaListaReservas, UnderThePaymentMeans) {
    const QDate hoy(2024, 3, 5);
    Reservar(hoy, "12:30", "Almuerzo de negocios, mesa junto a la ventana", 50000);
    Reservar(hoy, "20:00", "Cumpleaños", 120000);
    cliente.Nombre = "Maria Fernanda Restrepo";
    dao.RegistrarReserva(cliente, hoy, "21:00", 8, "Salon VIP 12", "Aniversario", Moneda::DesdeDouble(1500000), Moneda(), Moneda());
    // The host gives it about the payment panel's share of the screen.
    ControlListaReservas c;
    c.resize(GetParam().width() / 2, GetParam().height() / 2);
    c.show();
    c.CargarTabla("05/03/2024");
    QApplication::processEvents();
    auto* tabla = c.findChild<QTableView*>("Tabla");
    EXPECT_TRUE(c.rect().contains(tabla->geometry()));
    EXPECT_GE(tabla->verticalHeader()->defaultSectionSize(), kMinimoTactil);
    // Every column is in sight without scrolling, and the short ones show their heading and
    // every cell whole ("Mesa" was cut off at the list's right edge on the narrow station).
    int derecha = 0;
    for (int c = 0; c < ModeloListaReservas::NumColumnas; ++c) {
        if (tabla->isColumnHidden(c)) continue;
        const QString nombre = tabla->model()->headerData(c, Qt::Horizontal).toString();
        derecha = std::max(derecha, tabla->columnViewportPosition(c) + tabla->columnWidth(c));
        EXPECT_GE(tabla->columnWidth(c), tabla->horizontalHeader()->sectionSizeHint(c)) << nombre.toStdString();
        if (c != ModeloListaReservas::Detalles && c != ModeloListaReservas::Nombre) {
            EXPECT_GE(tabla->columnWidth(c), static_cast<QAbstractItemView*>(tabla)->sizeHintForColumn(c)) << nombre.toStdString();
        }
    }
    EXPECT_LE(derecha, tabla->viewport()->width());
    EXPECT_TRUE(GuardarCaptura(&c, QString("listareservas-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaListaReservas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
