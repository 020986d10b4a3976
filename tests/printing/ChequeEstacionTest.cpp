// The station's cheque printer: the start-up installs it, and the cheque's lines go to the
// current printer as one document, or the failure is said.
#include "PruebaImpresion.h"

#include "app/ImpresoraChequeEstacion.h"
#include "app/Servicios.h"
#include "orders/ServiciosImpresion.h"

namespace {

class ChequeEstacionTest : public PruebaImpresion {
protected:
    // The installed printers outlive a test, so both are reset to null before the base teardown.
    // Otherwise the null check that opens the start-up test could fail, depending on which test
    // ran earlier.
    void TearDown() override {
        InstalarImpresoraCheque(nullptr);
        InstalarImpresionComandas(nullptr);
        PruebaImpresion::TearDown();
    }
};

TEST_F(ChequeEstacionTest, TheStartUpInstallsAPrinterThatPrintsTheLinesOnTheCurrentPrinter) {
    ASSERT_EQ(ImpresoraChequeInstalada(), nullptr);
    RegistrarImpresion();
    ImpresoraCheque* impresora = ImpresoraChequeInstalada();
    ASSERT_NE(impresora, nullptr);
    const QStringList lineas{QStringLiteral("      2026 12 13        $ 150.000"), QStringLiteral("      Proveedora Andina"),
                             QStringLiteral("      CIENTO CINCUENTA MIL PESOS")};
    ASSERT_TRUE(impresora->Imprimir(lineas, 14));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Caja"));
    // The captured text ends each line with '|', so appending it proves that nothing follows the
    // text on its line; the leading spaces must survive too.
    for (const QString& l : lineas) EXPECT_TRUE(Impreso().contains(l + u'|')) << l.toStdString();
    EXPECT_TRUE(Impreso().contains(QStringLiteral("[Courier New 14]")));
}

TEST_F(ChequeEstacionTest, APrinterThatCannotTakeTheJobIsAFailure) {
    ImpresoraChequeEstacion impresora;
    // First failure: the printer is still listed but cannot take jobs. The second empties the list
    // and selects index 0 again, and the final check requires that neither attempt left a job
    // behind.
    captura->noDisponibles = QStringList{QStringLiteral("Caja")};
    EXPECT_FALSE(impresora.Imprimir({QStringLiteral("x")}, 14));
    Impresoras({});
    imprimir::SeleccionarImpresora(0);
    EXPECT_FALSE(impresora.Imprimir({QStringLiteral("x")}, 14));
    EXPECT_TRUE(captura->trabajos.empty());
}

} // namespace
