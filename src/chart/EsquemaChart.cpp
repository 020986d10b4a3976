#include "EsquemaChart.h"
#include "PucInicial.h"

using plataforma::TipoColumna;

ModuloEsquema EsquemaChart() {
    const auto T = TipoColumna::Texto;
    const auto E = TipoColumna::Entero;
    const auto R = TipoColumna::Real;
    const auto F = TipoColumna::Fecha;
    ModuloEsquema m;
    m.nombre = QStringLiteral("chart");
    // Puc.Id is the row's own key, so a new account takes its number from the insert. A new
    // database starts with the accounts the program posts to; an existing one keeps its chart.
    m.tablas.push_back({QStringLiteral("Puc"),
                        {{QStringLiteral("Id"), TipoColumna::Clave, {}},
                         {QStringLiteral("Codigo"), E, {}},
                         {QStringLiteral("Nombre"), T, {}}},
                        SembrarPuc,
                        // Two stations creating one code at once: the second insert fails whole.
                        {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS PUC_CODIGO ON Puc (Codigo)")}});
    // Konta.ID is a processing mark of the month close, not a key; IDKONTA is the key.
    m.tablas.push_back({QStringLiteral("Konta"),
                        {{QStringLiteral("IDKONTA"), TipoColumna::Clave, {}},
                         {QStringLiteral("ID"), E, {}},
                         {QStringLiteral("NUMEROCOMP"), T, {}},
                         {QStringLiteral("TIPOCOMP"), T, {}},
                         {QStringLiteral("FECHA"), F, {}},
                         {QStringLiteral("CODIGO"), E, {}},
                         {QStringLiteral("NOMBRE"), T, {}},
                         {QStringLiteral("TERCERO"), T, {}},
                         {QStringLiteral("DOCUMENTO"), T, {}},
                         {QStringLiteral("DEBITO"), R, QStringLiteral("0")},
                         {QStringLiteral("CREDITO"), R, QStringLiteral("0")},
                         {QStringLiteral("CONCEPTO"), T, {}},
                         {QStringLiteral("OR"), E, {}},
                         {QStringLiteral("Centro de Costo"), E, {}},
                         {QStringLiteral("RESPONSABLE"), T, {}},
                         {QStringLiteral("FechaGr"), F, {}}},
                        nullptr,
                        // Every closing reads, replaces and checks its own voucher by number: a few
                        // lines among the years of vouchers kept.
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS KONTA_FECHA ON Konta (FECHA)"),
                         QStringLiteral("CREATE INDEX IF NOT EXISTS KONTA_CODIGO ON Konta (CODIGO)"),
                         QStringLiteral("CREATE INDEX IF NOT EXISTS KONTA_NUMEROCOMP ON Konta (NUMEROCOMP)")}});
    m.tablas.push_back({QStringLiteral("TERCER"),
                        {{QStringLiteral("IDTERCER"), TipoColumna::Clave, {}},
                         {QStringLiteral("NIT"), T, {}},
                         {QStringLiteral("Nombre"), T, {}}},
                        nullptr,
                        {}});
    // The bank movements the bank list shows; nothing in the program writes them.
    m.tablas.push_back({QStringLiteral("112"),
                        {{QStringLiteral("id"), TipoColumna::Clave, {}},
                         {QStringLiteral("concepto"), T, {}},
                         {QStringLiteral("valor"), R, {}},
                         {QStringLiteral("fecha"), F, {}},
                         {QStringLiteral("detalle"), T, {}},
                         {QStringLiteral("banco"), T, {}}},
                        nullptr,
                        {}});
    // An older chart gets the accounts each tax and rate is filed on.
    m.migraciones.push_back({1, QStringLiteral("cuentas de impuestos por tarifa"),
                             [](clsConnAdmin& c) { AgregarCuentasFaltantes(c, CuentasImpuestosSeparados()); }});
    // And the account of cash lent to customers.
    m.migraciones.push_back({2, QStringLiteral("cuenta de prestamos a clientes"),
                             [](clsConnAdmin& c) { AgregarCuentasFaltantes(c, CuentasPrestamosClientes()); }});
    return m;
}
