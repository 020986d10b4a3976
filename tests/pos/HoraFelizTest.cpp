// The happy hour and the agreement windows give one answer on every road: the order screen's new
// sale, its stored account, the bar-code screen (new sale and stored account), the stored lines and
// the agreements, for the same configuration rows and the same hours.
#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "fixtures/DiaNegocio.h"
#include "orders/DAO_Comandas.h"
#include "orders/ReglaHoraFeliz.h"
#include "pos/CuentaEnCurso.h"

#include <gtest/gtest.h>

namespace {

class HoraFelizCaminos : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        dia().Producto(QStringLiteral("201"), QStringLiteral("Mojito"), 10000, QStringLiteral("Bebidas"), QStringLiteral("Bar"))
            .Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 20000);
        Estado().RedondearValores = false;
    }
    void TearDown() override {
        Reloj::Fijar(MomentoPrueba());
        PruebaDiaNegocio::TearDown();
    }
    void Fila(const QString& nombre, const QString& descripcion, const QString& vr = {}, double vr2 = 0) {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2) VALUES (?, ?, ?, ?)"), nombre, descripcion,
                      vr, vr2);
    }
    // The rows as the settings dialog writes them, then loaded as at start-up.
    void Configurar(const QString& rango, const QString& porcentaje, const QString& diaSemana = {}, bool habilitada = true) {
        db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE LIKE 'Hora Feliz%' OR NOMBRE LIKE 'HFC %' OR NOMBRE LIKE 'Dto%'"));
        Fila(QStringLiteral("Hora Feliz Aplica A"), QStringLiteral("Bebidas"));
        DAO_XX0100().SetVisible(QStringLiteral("Hora Feliz Aplica A"), habilitada);
        Fila(QStringLiteral("Hora Feliz Rango"), rango);
        Fila(QStringLiteral("Hora Feliz Descuento"), porcentaje);
        // 2024-03-05 is a Tuesday: weekday 3.
        if (!diaSemana.isEmpty()) Fila(QStringLiteral("Hora Feliz Dia 3"), diaSemana, porcentaje);
        Fila(QStringLiteral("HFC Bebidas"), QStringLiteral("Aplica"));
        // An agreement with the same window, percent and category.
        const QStringList horas = (diaSemana.isEmpty() ? rango : diaSemana).split(QStringLiteral("**"));
        Moneda m;
        ASSERT_TRUE(Moneda::DesdeTexto(porcentaje, &m));
        Fila(QStringLiteral("DtoCD Socios"), QStringLiteral("3"), horas[0].left(2) + QStringLiteral("**") + horas[1].left(2), m.aDouble());
        Fila(QStringLiteral("DtoCC Socios"), QStringLiteral("Bebidas"));
        DAO_XX0100().VariablesEntorno2();
    }
    // The products as the order screens sell them.
    static ProductoVenta Mojito() { return Venta(QStringLiteral("Mojito"), 201, 10000, QStringLiteral("Bebidas")); }
    static ProductoVenta Bandeja() { return Venta(QStringLiteral("Bandeja"), 101, 20000, QStringLiteral("Platos")); }
    static ProductoVenta Venta(const QString& nombre, qint64 codigo, Moneda precio, const QString& categoria) {
        ProductoVenta p;
        p.NombreProducto = nombre;
        p.CodigoAB = codigo;
        p.PrecioVenta = precio;
        p.Categoria = categoria;
        return p;
    }
    void A(const QTime& hora) { Reloj::Fijar(QDateTime(MomentoPrueba().date(), hora)); }
};

// What each road answers for one Mojito of 10.000 and one dish outside the happy-hour categories.
struct Respuestas {
    Moneda pantallaNueva, pantallaGuardada, codigoNueva, codigoGuardada, lineasGuardadas, convenioNuevo, convenioGuardado;
    bool marcaGuardada = false;
};

TEST_F(HoraFelizCaminos, EveryRoadGivesTheSameAnswerForTheSameHour) {
    // `apagada`: happy hour switched off in the settings, which no road may discount then; the
    // agreement with the same window still does.
    struct Caso { const char* rango; const char* porcentaje; const char* diaSemana; QTime hora; int descuento; bool apagada = false; };
    const std::vector<Caso> casos = {
        {"17:00:00**20:00:00", "12,5", "", QTime(17, 30), 1250},
        {"17:00:00**20:00:00", "12,5", "", QTime(19, 59), 1250},
        {"17:00:00**20:00:00", "12,5", "", QTime(20, 0), 0},   // the end is not in the window
        {"17:00:00**20:00:00", "12,5", "", QTime(20, 30), 0},
        {"17:00:00**20:00:00", "12,5", "", QTime(16, 59, 59), 0},
        {"22:00:00**02:00:00", "12,5", "", QTime(23, 0), 1250},  // past midnight
        {"22:00:00**02:00:00", "12,5", "", QTime(1, 59), 1250},
        {"22:00:00**02:00:00", "12,5", "", QTime(2, 0), 0},
        {"22:00:00**02:00:00", "12,5", "", QTime(12, 0), 0},
        {"17:00:00**20:00:00", "10", "", QTime(18, 0), 1000},
        // The weekday's own row rules over the general window.
        {"17:00:00**20:00:00", "12,5", "21**23", QTime(21, 30), 1250},
        {"17:00:00**20:00:00", "12,5", "21**23", QTime(17, 30), 0},
        {"17:00:00**20:00:00", "12,5", "", QTime(17, 30), 1250, true},
        {"22:00:00**02:00:00", "10", "", QTime(23, 0), 1000, true},
        {"17:00:00**20:00:00", "12,5", "21**23", QTime(21, 30), 1250, true},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 at %4%5").arg(QString::fromLatin1(k.rango), QString::fromLatin1(k.porcentaje),
                                                              QString::fromLatin1(k.diaSemana), k.hora.toString(),
                                                              k.apagada ? QStringLiteral(" (off)") : QString()).toStdString());
        Configurar(QString::fromLatin1(k.rango), QString::fromLatin1(k.porcentaje), QString::fromLatin1(k.diaSemana), !k.apagada);
        const Moneda esperado(k.apagada ? 0 : k.descuento);
        const bool aplica = esperado > Moneda();
        const QString mesa = QString::number(++n);
        dia().Pedido(mesa, {{QStringLiteral("201"), 1}, {QStringLiteral("101"), 1}}, k.hora.toString(QStringLiteral("HH:mm:ss")));
        A(k.hora);

        Respuestas r;
        {
            // The order screen's new sale writes the discount into the happy-hour lines.
            CuentaEnCurso cuenta(PoliticaTotales::Mostrador(), db());
            cuenta.PulsarProducto(Mojito());
            cuenta.PulsarProducto(Bandeja());
            r.pantallaNueva = cuenta.Modelo().Linea(0).Descuento + cuenta.Modelo().Linea(1).Descuento;
        }
        {
            // The order screen's stored account.
            CuentaEnCurso cuenta(PoliticaTotales::Mostrador(), db());
            cuenta.Estado().MesaActual = mesa;
            r.marcaGuardada = cuenta.Descuentos().AplicarHoraFeliz(cuenta.Modelo(), true, cuenta.Estado());
            r.lineasGuardadas = DAO_Comandas(db()).getDescuentoHoraFeliz(mesa);
        }
        {
            // The bar-code screen: one account discount.
            CuentaEnCurso cuenta(PoliticaTotales::CodigoBarras(), db());
            cuenta.PulsarProducto(Mojito());
            cuenta.PulsarProducto(Bandeja());
            EstadoCuenta e;
            r.codigoNueva = cuenta.Descuentos().HoraFelizCodigoBarras(cuenta.Modelo(), false, e).value_or(Moneda());
            EstadoCuenta g;
            g.MesaActual = mesa;
            r.codigoGuardada = cuenta.Descuentos().HoraFelizCodigoBarras(cuenta.Modelo(), true, g).value_or(Moneda());
            EXPECT_EQ(e.HoraFelizAplicada, aplica);
            EXPECT_EQ(g.HoraFelizAplicada, aplica);
        }
        {
            // The agreement with the same window, on a new sale and on the stored lines.
            CuentaEnCurso cuenta(PoliticaTotales::Mostrador(), db());
            Estado().HoraFelizHabilitada = false;
            cuenta.PulsarProducto(Mojito());
            cuenta.PulsarProducto(Bandeja());
            ASSERT_TRUE(cuenta.Descuentos().AplicarDescuentoConvenio(cuenta.Modelo(), QStringLiteral("Socios"), false, cuenta.Estado()));
            r.convenioNuevo = cuenta.Modelo().Linea(0).Descuento + cuenta.Modelo().Linea(1).Descuento;
            r.convenioGuardado = DAO_Comandas(db()).getDescuentoConvenio(mesa, QStringLiteral("Socios"));
        }
        EXPECT_EQ(r.pantallaNueva, esperado);
        EXPECT_EQ(r.marcaGuardada, aplica);
        EXPECT_EQ(r.lineasGuardadas, esperado);
        EXPECT_EQ(r.codigoNueva, esperado);
        EXPECT_EQ(r.codigoGuardada, esperado);
        EXPECT_EQ(r.convenioNuevo, Moneda(k.descuento));
        EXPECT_EQ(r.convenioGuardado, Moneda(k.descuento));
        respondedor().registros.clear();
    }
}

TEST(VentanaHoras, FromTheStartUpToTheEndAndPastMidnight) {
    struct Caso { const char* inicio; const char* fin; QTime hora; bool dentro; };
    const std::vector<Caso> casos = {
        {"17:00:00", "20:00:00", QTime(17, 0), true},     {"17:00:00", "20:00:00", QTime(19, 59, 59), true},
        {"17:00:00", "20:00:00", QTime(20, 0), false},    {"17:00:00", "20:00:00", QTime(16, 59, 59), false},
        {"22:00:00", "02:00:00", QTime(0, 0), true},      {"22:00:00", "02:00:00", QTime(2, 0), false},
        {"17", "20", QTime(17, 30), true},                {"9:00:00", "11:00:00", QTime(10, 0), true},
        {"00:00:00", "00:00:00", QTime(0, 0), false},     {"", "20:00:00", QTime(18, 0), false},
        {"17:00:00", "x", QTime(18, 0), false},           {"17:00:00", "20:00:00", QTime(), false},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(VentanaHoras::DeTextos(QString::fromLatin1(k.inicio), QString::fromLatin1(k.fin)).Contiene(k.hora), k.dentro)
            << k.inicio << "-" << k.fin << " at " << k.hora.toString().toStdString();
}

TEST(ReglaHoraFeliz, PercentIsExactAndOnlyListedCategoriesCount) {
    const ReglaHoraFeliz r(VentanaHoras::DeTextos(QStringLiteral("17"), QStringLiteral("20")), Moneda::DesdeUnidades(125000),
                           {QString(), QStringLiteral("Bebidas")});
    EXPECT_EQ(r.Descuento(Moneda(10000)), Moneda(1250));
    EXPECT_EQ(r.Descuento(Moneda(3)), Moneda::DesdeUnidades(3750));
    EXPECT_TRUE(r.Aplica(QTime(18, 0), QStringLiteral("Bebidas")));
    EXPECT_FALSE(r.Aplica(QTime(18, 0), QStringLiteral("Platos")));
    EXPECT_FALSE(r.Aplica(QTime(18, 0), QString()));  // a blank entry of the list matches nothing
    EXPECT_FALSE(r.Aplica(QTime(20, 0), QStringLiteral("Bebidas")));
    // Switched off, the rule covers no hour at all.
    const ReglaHoraFeliz apagada(r.Ventana(), r.Porcentaje(), r.Categorias(), false);
    EXPECT_FALSE(apagada.Contiene(QTime(18, 0)));
    EXPECT_FALSE(apagada.Aplica(QTime(18, 0), QStringLiteral("Bebidas")));
}

} // namespace
