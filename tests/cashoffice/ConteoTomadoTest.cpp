// A count read as it was taken, on a new shop's database: an item made by the item editor's
// writer, bought, sold, and counted while the day runs. Its shortage is listed and legalised,
// and every screen and paper shows the count on the day it was taken, with the quantity found
// on the shelf and the shortage at the item's cost.
#include "cashoffice/CierreCompleto.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/pantallas/FrmVerInvt.h"
#include "fixtures/BaseNueva.h"
#include "fixtures/DiaNegocio.h"
#include "fixtures/ImpresoraCaptura.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "printing/imprimir.h"

#include <gtest/gtest.h>

namespace {

class ConteoTomado : public PruebaConBaseNueva {
protected:
    void SetUp() override {
        PruebaConBaseNueva::SetUp();
        if (HasFatalFailure()) return;
        dia_ = std::make_unique<DiaNegocio>(db());
        captura_ = InstalarImpresoraCaptura({QStringLiteral("Factura")});
        // A bottled beer sold as it is stocked, made as the item editor makes it.
        dia_->Producto(kCodigo, QStringLiteral("Cerveza"), 5000, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
        RegInsumo r;
        r.Codigo = kCodigo;
        r.Nombre = QStringLiteral("Cerveza");
        r.Inventario = 1;
        r.Categoria = QStringLiteral("Insumo");
        r.Medida = QStringLiteral("Unidad");
        r.EsProducto = true;
        r.CodigoGrupo = kCodigo.left(4);
        DAO_Inventar(db()).NuevoInsumo(r);
    }
    void TearDown() override {
        dia_.reset();
        QuitarImpresoraCaptura();
        CerrarUsuarioSesion();
        PruebaConBaseNueva::TearDown();
    }
    void Cerrar(bool parcial) {
        const ResultadoCierre r = CerrarDia(parcial, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        if (parcial) return;
        const QDate manana = db().Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = 'Registro de Control'"))
                                 .Fecha(QStringLiteral("FECHA"));
        FechaDeTrabajo().FechaSistema = manana;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(manana);
    }
    // The first day buys 34 at 2000 each; the next sells 3 and counts 30 on the shelf: one is missing.
    void DiaConConteo() {
        DAO_MovInv(db()).setCompra(kCodigo, 34, Moneda(68000));
        ASSERT_NO_FATAL_FAILURE(Cerrar(false));
        tomado_ = FechaDeTrabajo().FechaSistema;
        dia_->Pedido(QStringLiteral("1"), {{kCodigo, 3}});
        ASSERT_GT(dia_->PagarEfectivo(QStringLiteral("1")), 0) << dia_->Rechazo().toStdString();
        ASSERT_EQ(DAO_MovInv(db()).RegistrarConteo({{kCodigo, kCodigo, 30, false}}, false), 1);
    }
    QString Tomado() const { return ModuleUtilidades::FechaTexto(tomado_); }
    static std::vector<RegMovimientoInventario> Faltantes(const std::vector<RegMovimientoInventario>& l) {
        std::vector<RegMovimientoInventario> f;
        for (const auto& m : l)
            if (m.Concepto == QLatin1String("Faltante")) f.push_back(m);
        return f;
    }

    const QString kCodigo = QStringLiteral("20210001");  // group 2021, "Cervezas"
    std::unique_ptr<DiaNegocio> dia_;
    std::shared_ptr<RegistroCaptura> captura_;
    QDate tomado_;
};

TEST_F(ConteoTomado, TheShortageOfAnEditorItemIsListedOnItsDayAndLegalised) {
    ASSERT_NO_FATAL_FAILURE(DiaConConteo());
    DAO_MovInv mov(db());
    const int mes = tomado_.month();
    // "Faltantes" of the balances screen and the count screen's list still to legalise.
    auto lista = Faltantes(mov.ListaInconsistenciasMes(1, mes));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].Nombre, QStringLiteral("CERVEZA"));
    EXPECT_DOUBLE_EQ(lista[0].Cantidad, 1);
    EXPECT_EQ(lista[0].Fecha, Tomado());
    const QDate desde(tomado_.year(), tomado_.month(), 1);
    auto pendientes = Faltantes(mov.DiferenciasSinLegalizar(1, desde, desde.addMonths(1).addDays(-1)));
    ASSERT_EQ(pendientes.size(), 1u);
    EXPECT_EQ(pendientes[0].Fecha, Tomado());
    ASSERT_EQ(Faltantes(mov.ListaInconsistenciasSinLegalizar(1, mes)).size(), 1u);
    mov.LegalizarFaltante(QStringLiteral("Rota en bodega"), lista[0].Id);
    EXPECT_TRUE(Faltantes(mov.ListaInconsistenciasSinLegalizar(1, mes)).empty());
    EXPECT_TRUE(Faltantes(mov.DiferenciasSinLegalizar(1, desde, desde.addMonths(1).addDays(-1))).empty());
    lista = Faltantes(mov.ListaInconsistenciasMes(1, mes));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].Antecedente, QStringLiteral("Rota en bodega"));
}

TEST_F(ConteoTomado, EveryScreenAndPaperShowsTheCountAsTaken) {
    ASSERT_NO_FATAL_FAILURE(DiaConConteo());
    // The printed count sheet: what was on the shelf.
    ASSERT_TRUE(imprimir(db()).RegistroInventario(1, QStringLiteral("Bar")));
    const QString hoja = captura_->Texto();
    EXPECT_TRUE(hoja.contains(QRegularExpression(QStringLiteral("CERVEZA\\s+30\\s")))) << hoja.toStdString();
    // The differences sheet: the day it was taken.
    captura_->trabajos.clear();
    ASSERT_TRUE(imprimir(db()).InconsistenciasInventario(1, QStringLiteral("Bar")));
    EXPECT_TRUE(captura_->Texto().contains(QStringLiteral("Dia ") + tomado_.toString(QStringLiteral("dd/MM/yyyy"))))
        << captura_->Texto().toStdString();
    // "Inconsistencias" opens on the day of the last count and finds the shortage there.
    const QDate apertura = DAO_MovInv::DiaTomado(DAO_MovInv(db()).getFechaUltimoRegistroSaldo());
    EXPECT_EQ(apertura, tomado_);
    const auto diferencias = DAO_MovInv(db()).DiferenciasInventario(apertura, false);
    ASSERT_EQ(diferencias.size(), 1u);
    EXPECT_EQ(diferencias[0].Fecha, tomado_);
    EXPECT_EQ(diferencias[0].Concepto, QStringLiteral("Faltante"));
    // The balances screen: the date of the last count.
    const auto saldos = LogicaSaldos(&db()).Saldos(1);
    ASSERT_EQ(saldos.size(), 1u);
    EXPECT_EQ(LogicaSaldos::Celdas(saldos[0], -1, false, false).value(0), tomado_.toString(QStringLiteral("dd/MM/yyyy")));
    // The kardex after the day closes: the count on its day with what was counted, the shortage at 2000.
    ASSERT_NO_FATAL_FAILURE(Cerrar(false));
    RegInsumo item;
    item.Codigo = kCodigo;
    const TablaKardex k = DAO_Inventar(db()).Kardex(item, FechaDeTrabajo().FechaSistema, false);
    QStringList conteo, faltante;
    for (const QStringList& f : k.filas) {
        if (f.value(2) == QLatin1String("Registro Inventario") && f.value(1) == Tomado()) conteo = f;
        if (f.value(2) == QLatin1String("Faltante")) faltante = f;
    }
    ASSERT_FALSE(conteo.isEmpty()) << k.filas.size();
    EXPECT_EQ(conteo.value(7), QStringLiteral("30,00"));
    ASSERT_FALSE(faltante.isEmpty());
    EXPECT_EQ(faltante.value(1), Tomado());
    EXPECT_EQ(faltante.value(8), FormatoPesos(Moneda(2000)));
}

} // namespace
