// Third parties for the customer dialogs: a customer, a supplier, one with branches.
#pragma once
#include "PruebaTerceros.h"
#include "../payments/CapturaDialogo.h"

#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"

// Prepares a database and drives dialogs for tests: third parties go in through DAO_Terceros, then
// a dialog's child controls are found by object name and triggered. SetUp counts the TERCEROS rows
// present at the start and Terceros() subtracts that count, so a test sees only what it added.
// Campo reads a stored column back by id.
class PruebaDialogosClientes : public PruebaTerceros {
protected:
    void SetUp() override {
        PruebaTerceros::SetUp();
        Estado().NombreEstablecimiento = QStringLiteral("La Fonda");
        semilla_ = Filas(QStringLiteral("TERCEROS"));
    }
    // Third parties made since the new database's own rows.
    long long Terceros() { return Filas(QStringLiteral("TERCEROS")) - semilla_; }
    int Tercero(const QString& documento, const QString& nombre, const QString& telefono, bool proveedor = false,
                const QString& direccion = QStringLiteral("Calle 1")) {
        RegTercero t;
        t.IdDocumento = documento;
        t.Nombre = nombre;
        t.Telefono1 = telefono;
        t.Direccion = direccion;
        t.Proveedor = proveedor;
        t.Cliente = !proveedor;
        return DAO_Terceros().registrar(t);
    }
    // A third party with branches in a municipality.
    int ConSucursales(const QString& documento, const QString& nombre, const QStringList& sucursales) {
        const int id = Tercero(documento, nombre, "6010");
        DAO_Terceros dao;
        RegTercero t = dao.getTercero(id);
        for (const QString& s : sucursales) {
            RegSucursal r;
            r.Nombre = s;
            r.Direccion = "Av 1";
            r.Codigo = "05001";
            dao.registrarSucursal(t, r);
        }
        t = dao.getTercero(id);
        // While SyA is false, getTercero loads a single entry however many branches exist. The
        // record is read again first, so modificar writes back what is stored.
        t.SyA = true;
        dao.modificar(t);
        return id;
    }
    long long semilla_ = 0;
    QString Campo(int id, const QString& col) {
        // A column name cannot be a bound parameter, so it is spliced into the text; the id is
        // bound.
        return db().Query(QStringLiteral("SELECT %1 FROM TERCEROS WHERE IDTERCERO = ?").arg(col), id).Texto(col);
    }
    static void Pulsar(QWidget* d, const char* boton) { d->findChild<BtnGeneral*>(boton)->cmdGeneral->click(); }
    static void Elegir(QWidget* d, const char* caja, int id) {
        // Emits the control's own signal with a one-column row, so no search has to run.
        emit d->findChild<TextSearch*>(caja)->SelectOption({QString::number(id)});
    }
};
