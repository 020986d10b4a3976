// A database with a logged-in cashier and prepaid accounts made by deposits and consumptions.
#pragma once
#include "../parties/PruebaTerceros.h"
#include "../session/SesionPrueba.h"

#include "parties/DAO_CxPg.h"
#include "payments/CuentaPrepago.h"

class PruebaPagos : public PruebaTerceros {
protected:
    void SetUp() override {
        PruebaTerceros::SetUp();
        Estado().NombreEstablecimiento = QStringLiteral("La Fonda");
        SesionConDerechos({"Registrar Abono Pre-Pago"}, 0, QStringLiteral("CAJERO"));
        semilla_ = Filas(QStringLiteral("TERCEROS"));
    }
    // Third parties made since the new database's own rows.
    long long Terceros() { return Filas(QStringLiteral("TERCEROS")) - semilla_; }
    long long semilla_ = 0;
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaTerceros::TearDown();
    }
    // A cash deposit on the account ("01" wristband, "02" card).
    void Abonar(const QString& tipo, const QString& id, int valor) {
        const auto r = CuentaPrepago::RegistrarAbono({id, 0, tipo == QLatin1String("01") ? 0 : 1, QString::number(valor)},
                                                     QStringLiteral("CAJERO"));
        ASSERT_FALSE(r) << r->mensaje.toStdString();
    }
    // A sale paid from the account, as the order screen books it.
    void Consumir(const QString& tipo, const QString& id, int valor, const QString& factura) {
        Moneda v(valor);
        DAO_CxPg().RegistrarDebito(CuentaPrepago::kTerceroPrepago, QStringLiteral("CAJERO"), v, CuentaPrepago::Referencia(tipo, id),
                                   QStringLiteral("ND"), factura);
    }
};
