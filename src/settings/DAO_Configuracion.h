// What the settings screen reads and writes outside the configuration table: the tax of a
// product, the inventory list of an ingredient, and the printer rows rebuilt without printers.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct InsumoInventario {
    QString Nombre, Codigo;
    int Inventario = 0;
};

struct ProductoImpuesto {
    QString Producto, Precio, Categoria, Tipo;
};

class DAO_Configuracion {
public:
    // Ingredients whose code is eight characters without blanks, by name.
    std::vector<InsumoInventario> InsumosInventario();
    // Sets the list of the ingredient with that code; throws ErrorAviso when no such ingredient.
    void AsignarInventario(const QString& codigo, int inventario);
    // Products for the tax grid (no placeholder, no category "NN"), by name.
    std::vector<ProductoImpuesto> ProductosImpuesto();
    // The tax slot of the first product of that name; false when none has it.
    bool CambiarImpuestoProducto(const QString& producto, int tipo);
    // Deletes the per-area printer rows and gives every preparation area `impresora`, in one
    // transaction. The areas are the distinct PRODUCTOS.NEGOCIO longer than two characters.
    void ReconstruirImpresoras(const QString& impresora);
    // Rows of a family numbered after its prefix ("Inventario3", "Cortesia5"): number and
    // DESCRIPCION, by number; a row whose number does not read gets 0.
    std::vector<std::pair<int, QString>> FamiliaNumerada(const QString& prefijo);
    // The picture of the payment means "Medios de Pago Tarjeta" of that number (VR).
    void GuardarImagenMedio(const QString& vr, const QByteArray& imagen);
    // A new payment means "Medios de Pago Tarjeta": active, no discount, no user list, numbered
    // after the highest means number in use. Answers its number (VR).
    QString AgregarMedioPago(const QString& nombre);
    // A means named anew (a spare "Ninguno" slot given a name) gets the account-map row a new
    // means gets, so its money does not fall to the voucher's difference line.
    void NombrarMedioPago(const QString& nombre);
    // Removes the means of that number; the cash means (0) is never removed.
    void EliminarMedioPago(const QString& vr);
    // True when a payment of a bill, of the open day or of history, names the means.
    bool MedioPagoEnUso(const QString& nombre);
    // True when some "Hora Feliz" row has its VISIBLE flag on.
    bool HoraFelizHabilitada();
};
