// How the sweeps drive the screens of the catalogue, the stock, the recipes and the staff to where their storing actions read
// their boxes (see PreparacionBarrido in Barrido.h). The test programs compile as one unit: the
// names here are this file's own.
#include "Barrido.h"

#include "catalog/pantallas/DialogRemision.h"
#include "controls/TextSearch.h"
#include "reportgrid/FlexGridReport.h"

#include <QRadioButton>

namespace {

// The rows the preparations stand on, written once: a raw material, a dish made of it (stocked
// and sold), a sellable item not yet a product, a stock list, a tax whose amount is typed and a
// third party to send a remission to.
const QString kCatInsumo = QStringLiteral("10100901"), kCatNombreInsumo = QStringLiteral("BARRIDO HARINA");
const QString kCatPlato = QStringLiteral("10100902"), kCatNombrePlato = QStringLiteral("BARRIDO EMPANADA");
const QString kCatSinProducto = QStringLiteral("10100903"), kCatNombreSinProducto = QStringLiteral("BARRIDO LIMONADA");
const QString kCatDocumento = QStringLiteral("900901");
const QString kCatImpuesto = QStringLiteral("Al Consumo Barrido");

void CatItem(clsConnAdmin& db, const QString& codigo, const QString& nombre, const QString& categoria) {
    if (Contar(db, QStringLiteral("INSUMOS WHERE CODIGO = ?"), {codigo}) > 0) return;
    db.Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, "
                               "UINVF, UINVC, EMPAQUE, STANDAR) VALUES (?, ?, 'PEPS', 1, 'Unidad', 1, 100, ?, ?, '2001-01-01', 0, "
                               "'Ninguno', 'Standar de Calidad')"),
                codigo, nombre, categoria, codigo);
}

void CatFilas(clsConnAdmin& db) {
    CatItem(db, kCatInsumo, kCatNombreInsumo, QStringLiteral("Materia Prima"));
    CatItem(db, kCatPlato, kCatNombrePlato, QStringLiteral("Producto Terminado"));
    CatItem(db, kCatSinProducto, kCatNombreSinProducto, QStringLiteral("Producto Terminado"));
    if (Contar(db, QStringLiteral("PRODUCTOS WHERE CodigoAB = ?"), {kCatPlato}) == 0)
        db.Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr, "
                                   "CodigoBarras, Actualiza) VALUES (?, ?, 9000, 'COMIDAS', 'COCINA', 1, 0, '', 'X')"),
                    kCatPlato, kCatNombrePlato);
    if (Contar(db, QStringLiteral("RZS WHERE IDPRODUCTO = ?"), {kCatPlato}) == 0)
        db.Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO, ACTUALIZA) "
                                   "VALUES (?, ?, ?, ?, 'Unidad', 2, 'FIJO', 'X')"),
                    kCatPlato, kCatNombrePlato, kCatInsumo, kCatNombreInsumo);
    if (Contar(db, QStringLiteral("XX0100 WHERE NOMBRE = ?"), {QStringLiteral("Inventario1")}) == 0)
        db.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Inventario1', 'Cocina')"));
    // The settings screen swept before may have named the taxes with its own numbers.
    if (Contar(db, QStringLiteral("XX0100 WHERE NOMBRE = ?"), {QStringLiteral("Impuesto4")}) == 0)
        db.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto4', ?, '0')"), kCatImpuesto);
    else
        db.Ejecutar(QStringLiteral("UPDATE XX0100 SET DESCRIPCION = ?, VR = '0' WHERE NOMBRE = 'Impuesto4'"), kCatImpuesto);
    if (Contar(db, QStringLiteral("TERCEROS WHERE IdDocumento = ?"), {kCatDocumento}) == 0)
        db.Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, IdCliente, SyA) VALUES (?, 'SEDE BARRIDO', 'CLIZ', 1)"),
                    kCatDocumento);
}

template <typename T>
T* CatHijo(QWidget* ventana, const char* nombre) {
    return ventana->findChild<T*>(QString::fromLatin1(nombre));
}

void CatElegirDeBusqueda(QWidget* ventana, const char* caja, const QStringList& fila) {
    if (auto* t = CatHijo<TextSearch>(ventana, caja)) emit t->SelectOption(fila);
    QApplication::processEvents();
}

// The stock item editor stores what it read from a chosen item: the item is chosen from the list.
// The same editor opens from the purchases, to register an item missing there.
void CatPrepararInsumo(BarridoPantallas& b, QWidget* ventana) {
    CatFilas(b.Base());
    CatElegirDeBusqueda(ventana, "txtNombreProducto", {kCatInsumo, kCatNombreInsumo});
}
const RegistroPreparacion catPrepararInsumo("Crear, Modificar o Eliminar un Insumo", CatPrepararInsumo);
const RegistroPreparacion catPrepararInsumoDeCompras("Compras y Gastos > DialogAdInvt", CatPrepararInsumo);

// The item not yet a product chosen, with its business, category and the tax of `impuesto`.
void CatElegirParaProducto(QWidget* ventana, const QString& impuesto) {
    CatElegirDeBusqueda(ventana, "txtNombreProducto", {kCatSinProducto, kCatNombreSinProducto});
    for (const char* lista : {"ComboNegocio", "ComboCategoria"})
        if (auto* c = CatHijo<QComboBox>(ventana, lista)) c->setCurrentText(QStringLiteral("BARRIDO"));
    if (auto* c = CatHijo<QComboBox>(ventana, "CboImpuestos"); c && c->findText(impuesto) >= 0) {
        const int i = c->findText(impuesto);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QApplication::processEvents();
}

// A sellable item not yet a product is chosen, with its business, category and a tax whose
// amount is typed. The screen lists the taxes it found when it opened or last stored: one
// product is stored first so that it lists the tax written here.
const RegistroPreparacion catPrepararProducto("Crear, Modificar o Eliminar un Producto", [](BarridoPantallas& b, QWidget* ventana) {
    CatFilas(b.Base());
    const auto olvidar = [&] { b.Base().Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS WHERE CodigoAB = ?"), kCatSinProducto); };
    // A pass that stored it made it a product: each pass starts from the item.
    olvidar();
    auto* impuestos = CatHijo<QComboBox>(ventana, "CboImpuestos");
    if (impuestos && impuestos->findText(kCatImpuesto) < 0) {
        CatElegirParaProducto(ventana, QStringLiteral("IVA"));
        if (auto* precio = CatHijo<TextValidador>(ventana, "txtPrecio")) precio->setText(QStringLiteral("1000"));
        if (auto* grabar = CatHijo<BtnGeneral>(ventana, "cmdGrabar")) emit grabar->Click();
        QApplication::processEvents();
        olvidar();
    }
    CatElegirParaProducto(ventana, kCatImpuesto);
});

// A product is chosen and a stock item picked for its side dishes, in a group typed.
const RegistroPreparacion catPrepararAcompanamientos("Acompañamientos", [](BarridoPantallas& b, QWidget* ventana) {
    CatFilas(b.Base());
    CatElegirDeBusqueda(ventana, "TextNombreProducto", {kCatPlato, kCatNombrePlato});
    CatElegirDeBusqueda(ventana, "txtNombreInsumo", {kCatInsumo, kCatNombreInsumo});
    if (auto* c = CatHijo<QComboBox>(ventana, "cmbGrupo")) c->setCurrentText(QStringLiteral("SALSAS"));
});

// A kind of movement and the item it moves.
const RegistroPreparacion catPrepararTraslado("Trasladar Productos", [](BarridoPantallas& b, QWidget* ventana) {
    CatFilas(b.Base());
    if (auto* o = CatHijo<QRadioButton>(ventana, "optTraslado_Recibido")) o->click();
    CatElegirDeBusqueda(ventana, "txtNombreInsumo", {kCatInsumo, kCatNombreInsumo});
});

// A dish with its recipe, the quantity of its line opened for editing.
const RegistroPreparacion catPrepararRecetas("Recetas", [](BarridoPantallas& b, QWidget* ventana) {
    CatFilas(b.Base());
    CatElegirDeBusqueda(ventana, "txtNombreProducto", {kCatPlato, kCatNombrePlato});
    if (auto* t = CatHijo<QTableWidget>(ventana, "TablaReceta"); t && t->rowCount() > 1) {
        t->setCurrentCell(0, 2);
        emit t->cellClicked(0, 2);
    }
});

// A receipt of a sender's remission whose number has nothing pending, from a third party, an item
// on its first line and that line's quantity open.
const RegistroPreparacion catPrepararRemision("Remisiones", [](BarridoPantallas& b, QWidget* ventana) {
    CatFilas(b.Base());
    auto* d = qobject_cast<DialogRemision*>(ventana);
    if (!d) return;
    if (auto* o = CatHijo<QRadioButton>(ventana, "Option1_1")) o->click();
    if (auto* n = CatHijo<TextValidador>(ventana, "TextNRemision")) n->setText(QStringLiteral("7"));
    d->BuscarPendientes();
    d->Logica().ElegirTercero(static_cast<int>(b.Base()
                                                   .Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE IdDocumento = ?"), kCatDocumento)
                                                   .Entero(QStringLiteral("IDTERCERO"))),
                              QString());
    auto* t = CatHijo<QTableWidget>(ventana, "TablaRemisiones");
    if (!t || t->rowCount() < 2) return;
    t->setCurrentCell(1, 1);
    emit t->cellClicked(1, 1);
    QApplication::processEvents();
    CatElegirDeBusqueda(ventana, "TextNombre", {kCatInsumo, kCatNombreInsumo, QString(), QStringLiteral("Unidad")});
});

// A person of the staff chosen from the list.
const RegistroPreparacion catPrepararAcceso("Acceso", [](BarridoPantallas&, QWidget* ventana) {
    auto* g = CatHijo<FlexGridReport>(ventana, "TablaUsuarios");
    if (!g || g->rows() < 2) return;
    g->row(1);
    emit g->ClickFila();
});

} // namespace
