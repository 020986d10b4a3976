// The road a chosen payment means takes, the one decision both order screens use.
#include "pos/MedioPagoCuenta.h"

#include <gtest/gtest.h>

namespace {

RegMedioPago Medio(const char* nombre, const char* numero, const char* perfiles = "") {
    RegMedioPago m;
    m.Descripcion = QString::fromUtf8(nombre);
    m.Vr = QString::fromUtf8(numero);
    m.Usuario = QString::fromUtf8(perfiles);
    return m;
}

TEST(MedioPagoCuentaTest, TablaDeDecisiones) {
    struct Caso {
        const char* nombre;
        RegMedioPago medio;
        bool vacia;
        ViaPago via;
        int numero;
        bool cliente;
        bool propina;
    };
    const std::vector<Caso> casos{
        {"efectivo", Medio("Efectivo", "0"), false, ViaPago::Ordinaria, 0, false, true},
        {"tarjeta", Medio("Visa", " 3 "), false, ViaPago::Ordinaria, 3, false, true},
        {"credito a un cliente", Medio("Credito Clientes", "8", "CLIENTE"), false, ViaPago::Credito, 8, true, false},
        {"credito al personal", Medio("Credito Empleados", "7", "MESERO, CAJERO"), false, ViaPago::Credito, 7, false, false},
        // The profiles decide, not the name: a renamed credit means still charges its person.
        {"credito de otro nombre", Medio("Cuenta Socios", "9", "CLIENTE\r\nMESERO"), false, ViaPago::Credito, 9, true, true},
        {"prepago", Medio("Pre-Pago", "5"), false, ViaPago::Prepago, 5, false, true},
        {"cortesia", Medio("Cortesia", "6"), false, ViaPago::Cortesia, 6, false, false},
        {"cortesia a credito", Medio("Cortesia", "6", "MESERO"), false, ViaPago::Credito, 6, false, false},
        // Nothing to pay: no road at all.
        {"cuenta vacia", Medio("Efectivo", "0"), true, ViaPago::Ninguna, 0, false, true},
        {"credito sin cuenta", Medio("Credito Clientes", "8", "CLIENTE"), true, ViaPago::Ninguna, 0, false, true},
        // A number that is no small whole number would book the payment as cash.
        {"numero con letras", Medio("Visa", "3a"), false, ViaPago::Ninguna, 0, false, true},
        {"numero vacio", Medio("Visa", ""), false, ViaPago::Ninguna, 0, false, true},
        {"numero demasiado grande", Medio("Visa", "40000"), false, ViaPago::Ninguna, 0, false, true},
        {"numero negativo admitido", Medio("Bonos", "-2"), false, ViaPago::Ordinaria, -2, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const DecisionMedioPago d = DecidirMedioPago(c.medio, c.vacia);
        EXPECT_EQ(d.Via, c.via);
        EXPECT_EQ(d.Numero, c.numero);
        EXPECT_EQ(d.CreditoCliente, c.cliente);
        if (d.Via != ViaPago::Ninguna) {
            EXPECT_EQ(d.ConPropina, c.propina);
        }
    }
}

} // namespace
