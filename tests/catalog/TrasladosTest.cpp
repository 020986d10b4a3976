// Stock movements of the day: the rows each kind of posting writes (with the parent of a
// package, the ingredient an item opens into and the recipe of a write-off), a posting written
// whole or not at all, and the movement screen: posting by touch, refusals, deletion by right,
// failures through the error boundary, and pictures at the stations' screen sizes.
#include "PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/pantallas/FrmMInventarios.h"
#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "app/Servicios.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

const QString kCentral = "000000000000000";

class TrasladosTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Trasladar Productos Insumos", "Eliminar Traslados"});
        Item("10100004", "CERVEZA", "Materia Prima", 1, 1);
        Item("10100002", "CAJA CERVEZA", "Materia Prima", 1, 24, 0, "10100004");
        Item("10100001", "VINO BOTELLA", "Materia Prima", 1, 1, 0, {}, "Botella");
        Item("10100003", "COPA VINO", "Producto en Proceso", 1, 1, 0, {}, "Copa");
        Linea("10100001", "10100003", 9, "RELACION", "VINO BOTELLA", "COPA VINO");
        Item("10100005", "PAN", "Materia Prima", 1);
        Item("10100006", "CARNE", "Materia Prima", 1, 1, 0, {}, "Gramos");
        Item("20100001", "HAMBURGUESA", "Producto Terminado", 0);
        Linea("20100001", "10100005", 1, "FIJO", "HAMBURGUESA", "PAN");
        Linea("20100001", "10100006", 0.15, "FIJO", "HAMBURGUESA", "CARNE");
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }
    // The day's rows after `desde` as "CODIGO|NOMBRE|CONCEPTO|CANTIDAD|ITEM|UNIDAD|DETALLE".
    QStringList Filas(qint64 desde = 0) {
        QStringList l;
        auto rs = db().Query("SELECT * FROM MovInvHoy WHERE ID > ? ORDER BY ID", desde);
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CODIGO"), rs.Texto("NOMBRE"), rs.Texto("CONCEPTO"), QString::number(rs.Real("CANTIDAD")),
                             QString::number(rs.Real("ITEM")), rs.Texto("UNIDAD"), rs.Texto("DETALLE")}
                     .join('|');
        return l;
    }
    qint64 Contador() { return db().Query("SELECT ULTIMO FROM CONSECUTIVOMOVINV").Entero("ULTIMO"); }
    int Cuenta(const QString& tabla) { return static_cast<int>(db().Query("SELECT COUNT(*) AS n FROM " + tabla).Entero("n")); }
};

TEST_F(TrasladosTest, EachKindOfPostingWritesItsRowsWithTheirOutboxRowsAndCounter) {
    struct Caso {
        const char* tipo;
        const char* codigo;
        const char* nombre;
        double q;
        QStringList filas;
    };
    const std::vector<Caso> casos = {
        {"Recibido", "10100002", "CAJA CERVEZA", 2,
         {"10100002|CAJA CERVEZA|Inventario Recibido POS|2|0|Unidad|d", "10100004|CERVEZA|Inventario Recibido POS|48|0|Unidad|d"}},
        {"Enviado", "10100002", "CAJA CERVEZA", 2,
         {"10100002|CAJA CERVEZA|Inventario Enviado POS|-2|0|Unidad|d", "10100004|CERVEZA|Inventario Enviado POS|-48|0|Unidad|d"}},
        {"Recibido", "10100004", "CERVEZA", 1.5, {"10100004|CERVEZA|Inventario Recibido POS|1.5|0|Unidad|d"}},
        {"De Baja", "10100004", "CERVEZA", 3, {"10100004|CERVEZA|Inventario De Baja POS|-3|0|Unidad|d"}},
        {"Abierto", "10100001", "VINO BOTELLA", 2,
         {"10100003|COPA VINO|Abierto|18|0|Unidad|Abierto de VINO BOTELLA", "10100001|VINO BOTELLA|Abierto|-2|0|Botella|d"}},
        {"Abierto", "10100006", "CARNE", 0.25, {"10100006|CARNE|Abierto|-0.25|0|Gramos|d"}},
        {"De Baja", "20100001", "HAMBURGUESA", 2,
         {"10100005|PAN|De Baja|-2|3|Unidad|De Baja HAMBURGUESA d", "10100006|CARNE|De Baja|-0.3|3|Unidad|De Baja HAMBURGUESA d",
          "20100001|HAMBURGUESA|De Baja|-2|3|Unidad|d"}},
        // An item of no list and no recipe writes only its own row.
        {"De Baja", "10100003", "COPA VINO", 1, {"10100003|COPA VINO|Inventario De Baja POS|-1|0|Copa|d"}},
    };
    for (const Caso& c : casos) {
        const qint64 antes = Contador();
        const int salida = Cuenta("COMUNICACIONES");
        LogicaMovimientos l;
        ASSERT_TRUE(l.Elegir(c.codigo)) << c.codigo;
        const auto filas = l.Filas(c.tipo, c.q, c.nombre, "d");
        ASSERT_TRUE(l.Grabar(filas)) << c.tipo;
        EXPECT_EQ(Filas(antes), c.filas) << c.tipo << " " << c.codigo;
        EXPECT_EQ(Contador(), antes + c.filas.size()) << c.tipo;
        EXPECT_EQ(Cuenta("COMUNICACIONES"), salida + c.filas.size()) << c.tipo;
    }
    // Every outbox row is the very row written, for the central server.
    auto rs = db().Query("SELECT M.ID AS ID, C.CAMPO1 AS CAMPO1, C.TABLA AS TABLA, C.FUNCION AS FUNCION, C.DESTINO AS DESTINO "
                         "FROM MovInvHoy M LEFT JOIN COMUNICACIONES C ON C.CAMPO1 = CAST(M.ID AS TEXT) ORDER BY M.ID");
    for (; !rs.Eof(); rs.MoveNext())
        EXPECT_EQ(QStringList({rs.Texto("CAMPO1"), rs.Texto("TABLA"), rs.Texto("FUNCION"), rs.Texto("DESTINO")}).join('|'),
                  rs.Texto("ID") + "|8|A|" + kCentral);
}

// A table, a kind of write and the rows it refuses: one statement of a posting.
struct Rechazo {
    const char* tabla;
    const char* operacion;
    const char* condicion;
};

class FalloTraslado : public TrasladosTest, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(FalloTraslado, AFailureAtAnyStatementOfAPostingLeavesEverythingAsItWas) {
    const qint64 contador = Contador();
    // "@segundo": the counter moving past the first row's ID, to the parent's row.
    const QString condicion = QString(GetParam().condicion) == "@segundo" ? QString("NEW.ULTIMO > %1").arg(contador + 1)
                                                                           : QString(GetParam().condicion);
    RechazarEscrituras(GetParam().tabla, GetParam().operacion, condicion);
    LogicaMovimientos l;
    ASSERT_TRUE(l.Elegir("10100002"));
    const auto filas = l.Filas("Recibido", 2, "CAJA CERVEZA", "d");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_THROW(l.Grabar(filas), plataforma::ErrorBD);
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Cuenta("MovInvHoy"), 0);
    EXPECT_EQ(Cuenta("COMUNICACIONES"), 0);
    EXPECT_EQ(Contador(), contador);
}

INSTANTIATE_TEST_SUITE_P(CadaSentencia, FalloTraslado,
                         ::testing::Values(Rechazo{"CONSECUTIVOMOVINV", "UPDATE", "NEW.ULTIMO > OLD.ULTIMO"},
                                           Rechazo{"MovInvHoy", "INSERT", "NEW.NOMBRE = 'CAJA CERVEZA'"},
                                           Rechazo{"COMUNICACIONES", "INSERT", "NEW.CAMPO3 = 'CAJA CERVEZA'"},
                                           Rechazo{"CONSECUTIVOMOVINV", "UPDATE", "@segundo"},
                                           Rechazo{"MovInvHoy", "INSERT", "NEW.NOMBRE = 'CERVEZA'"},
                                           Rechazo{"COMUNICACIONES", "INSERT", "NEW.CAMPO3 = 'CERVEZA'"}));

TEST_F(TrasladosTest, APostingWithoutRowsIsRefusedAndWritesNothing) {
    LogicaMovimientos l;
    ASSERT_TRUE(l.Elegir("10100004"));
    for (double q : {0.0, -1.0}) EXPECT_TRUE(l.Filas("Recibido", q, "CERVEZA", "").empty()) << q;
    EXPECT_TRUE(l.Filas("Otro", 1, "CERVEZA", "").empty());
    EXPECT_FALSE(l.Grabar({}));
    EXPECT_FALSE(DAO_MovInv().RegistrarMovimientosHoy({}));
    // A relation without a quantity gives no inflow: the opening is refused whole.
    db().Ejecutar("UPDATE RZS SET CANTIDAD = NULL WHERE IDPRODUCTO = '10100001'");
    ASSERT_TRUE(l.Elegir("10100001"));
    EXPECT_TRUE(l.Filas("Abierto", 1, "VINO BOTELLA", "").empty());
    EXPECT_EQ(Cuenta("MovInvHoy"), 0);
}

// The screen, as a finger works it.
class PantallaTraslados : public TrasladosTest {
protected:
    void Abrir(FrmMInventarios& f, QSize tam = {1024, 768}) {
        f.resize(tam);
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }
    void Elegir(FrmMInventarios& f, const char* tipo, const QStringList& item) {
        f.findChild<QRadioButton*>(QString("optTraslado_") + QString(tipo).remove(' '))->click();
        emit f.findChild<TextSearch*>("txtNombreInsumo")->SelectOption(item);
    }
    void Pad(FrmMInventarios& f, std::initializer_list<QVariant> teclas) {
        auto* pad = f.findChild<xcKeypad*>("teclado");
        for (const QVariant& k : teclas) emit pad->KeyClick(k);
    }
    void Aceptar(FrmMInventarios& f) { emit f.findChild<BtnGeneral*>("cmdAceptar")->Click(); }
};

TEST_F(PantallaTraslados, AQuantityTypedOnThePadIsPostedAndTheScreenReturnsToIdle) {
    FrmMInventarios f;
    Abrir(f);
    auto* aceptar = f.findChild<BtnGeneral*>("cmdAceptar");
    EXPECT_FALSE(aceptar->isVisible());
    Elegir(f, "Recibido", {"10100002", "CAJA CERVEZA"});
    Pad(f, {QVariant(1), QVariant(QString(".")), QVariant(5), QVariant(QString("Sign"))});
    EXPECT_EQ(f.findChild<TextValidador*>("txtCantidad")->Text(), QString("1,5"));
    QTest::keyClicks(f.findChild<QLineEdit*>("TxtDetalle"), "pedido");
    EXPECT_TRUE(aceptar->isVisible());
    Aceptar(f);
    EXPECT_EQ(Filas(), QStringList({"10100002|CAJA CERVEZA|Inventario Recibido POS|1.5|0|Unidad|pedido",
                                    "10100004|CERVEZA|Inventario Recibido POS|36|0|Unidad|pedido"}));
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join('\n').toStdString();
    // Back to idle: no kind marked, entry locked, the list shows the two rows.
    for (auto* o : f.findChildren<QRadioButton*>()) EXPECT_FALSE(o->isChecked());
    EXPECT_FALSE(f.findChild<QWidget*>("marcoEntrada")->isEnabled());
    EXPECT_FALSE(aceptar->isVisible());
    EXPECT_EQ(f.findChild<QTableView*>("ListaMov")->model()->rowCount(), 2);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(PantallaTraslados, OpeningConfirmsAndAnEmptyQuantityOrAStrayKeyIsRefused) {
    FrmMInventarios f;
    Abrir(f);
    Elegir(f, "Abierto", {"10100001", "VINO BOTELLA"});
    // The detail is filled at once, so accepting is offered before anything is typed.
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtDetalle")->text(), QString("Abierto para COPA VINO"));
    Aceptar(f);
    EXPECT_EQ(respondedor().Textos(), QStringList({"Escriba la cantidad del movimiento"}));
    EXPECT_EQ(Cuenta("MovInvHoy"), 0);
    auto* cantidad = f.findChild<TextValidador*>("txtCantidad");
    QTest::keyClicks(cantidad->TextPrincipal, "x");
    EXPECT_EQ(respondedor().Textos().last(), QString("Escriba Solamente Numeros"));
    EXPECT_EQ(cantidad->Text(), QString());
    Pad(f, {QVariant(2)});
    Aceptar(f);
    EXPECT_EQ(respondedor().Textos().last(), QString("Registro de movimiento correcto"));
    EXPECT_EQ(Filas().size(), 2);
}

// A quantity out of bound, pasted or typed, is refused naming the box and nothing is posted.
TEST_F(PantallaTraslados, AQuantityOutOfBoundIsRefusedNamingTheBox) {
    FrmMInventarios f;
    Abrir(f);
    Elegir(f, "Abierto", {"10100001", "VINO BOTELLA"});
    auto* cantidad = f.findChild<TextValidador*>("txtCantidad");
    for (const char* texto : {"900.000.000.000.000", "1e300", "0", "-5"}) {
        cantidad->TextPrincipal->setText(QString::fromLatin1(texto));
        Aceptar(f);
        EXPECT_TRUE(respondedor().Textos().last().startsWith("Cantidad: ")) << texto << " " << respondedor().Textos().last().toStdString();
    }
    EXPECT_EQ(Cuenta("MovInvHoy"), 0);
}

TEST_F(PantallaTraslados, AFailedPostingIsReportedByTheBoundaryAndLeavesTheScreenUsable) {
    RechazarEscrituras("MovInvHoy", "INSERT", "NEW.NOMBRE = 'CERVEZA'");
    FrmMInventarios f;
    Abrir(f);
    Elegir(f, "Enviado", {"10100002", "CAJA CERVEZA"});
    Pad(f, {QVariant(3)});
    QTest::keyClicks(f.findChild<QLineEdit*>("TxtDetalle"), "x");
    Aceptar(f);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error);
    EXPECT_EQ(Cuenta("MovInvHoy"), 0);
    EXPECT_EQ(Cuenta("COMUNICACIONES"), 0);
    // The entry stays as typed and every control answers again.
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.findChild<TextValidador*>("txtCantidad")->Text(), QString("3"));
    EXPECT_TRUE(f.findChild<BtnGeneral*>("cmdAceptar")->isVisible());
}

TEST_F(PantallaTraslados, RightsAreCheckedWhenPostingAndDeleting) {
    LogicaMovimientos l;
    ASSERT_TRUE(l.Elegir("10100004"));
    ASSERT_TRUE(l.Grabar(l.Filas("Recibido", 5, "CERVEZA", "")));
    FrmMInventarios f;
    Abrir(f);
    auto* lista = f.findChild<QTableView*>("ListaMov");
    ASSERT_EQ(lista->model()->rowCount(), 1);
    const QModelIndex fila = lista->model()->index(0, 1);
    // Without the right a double click neither asks nor deletes.
    SesionConDerechos({"Trasladar Productos Insumos"});
    emit lista->doubleClicked(fila);
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_EQ(Cuenta("MovInvHoy"), 1);
    // With it, "No" keeps the row and "Sí" deletes it with its outbox row and audit row.
    SesionConDerechos({"Eliminar Traslados"});
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No), static_cast<int>(RespuestaMensaje::Si)};
    emit lista->doubleClicked(fila);
    EXPECT_EQ(Cuenta("MovInvHoy"), 1);
    emit lista->doubleClicked(fila);
    EXPECT_EQ(Cuenta("MovInvHoy"), 0);
    EXPECT_EQ(lista->model()->rowCount(), 0);
    EXPECT_EQ(Auditoria(), QStringList({"CERVEZA|Inventario Recibido POS|Traslado Insumos|5|0|0"}));
    // A user who lost the right to move stock cannot post, whatever opened the screen.
    Elegir(f, "Recibido", {"10100004", "CERVEZA"});
    Pad(f, {QVariant(1)});
    Aceptar(f);
    EXPECT_EQ(Cuenta("MovInvHoy"), 0);
    EXPECT_EQ(respondedor().registros.back().icono, IconoMensaje::Advertencia);
}

TEST_F(PantallaTraslados, TheListShowsTheNewestMovementsOfTheDayOnly) {
    std::vector<DAO_MovInv::FilaMovimiento> filas;
    for (int i = 0; i < 105; ++i) filas.push_back({Mov(10100004, QString("M%1").arg(i), "Abierto", 1), 0});
    ASSERT_TRUE(mov.RegistrarMovimientosHoy(filas));
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(Mov(10100004, "AYER", "Abierto", 1), 0, QDate(2024, 3, 5)));
    FrmMInventarios f;
    Abrir(f);
    auto* m = f.findChild<QTableView*>("ListaMov")->model();
    ASSERT_EQ(m->rowCount(), 99);
    EXPECT_EQ(m->index(0, 1).data().toString(), QString("M104"));
    EXPECT_EQ(m->index(98, 1).data().toString(), QString("M6"));
}

TEST_F(PantallaTraslados, TheMenuCaptionOpensItOnlyWithItsRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    EXPECT_TRUE(r.Abrir("Trasladar Productos"));
    EXPECT_NE(qobject_cast<FrmMInventarios*>(r.Abierta("Trasladar Productos")), nullptr);
    r.CerrarTodas();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir("Trasladar Productos"));
}

class CapturaTraslados : public PantallaTraslados, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaTraslados, AnEntryReadyToPost) {
    LogicaMovimientos l;
    ASSERT_TRUE(l.Elegir("10100002"));
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(l.Grabar(l.Filas(i % 2 ? "Recibido" : "Enviado", i + 1, "CAJA CERVEZA", "")));
    FrmMInventarios f;
    Abrir(f, GetParam());
    Elegir(f, "Recibido", {"10100002", "CAJA CERVEZA"});
    Pad(f, {QVariant(2)});
    QTest::keyClicks(f.findChild<QLineEdit*>("TxtDetalle"), "Pedido de la semana");
    QApplication::processEvents();
    EXPECT_LE(f.width(), GetParam().width());
    EXPECT_LE(f.height(), GetParam().height());
    EXPECT_EQ(ProblemasTactiles(&f, {f.findChild<QWidget*>("txtNombreInsumo")}).join(u'\n').toStdString(), "");
    for (const char* n : {"cmdAceptar", "btnCerrar", "ListaMov", "teclado"}) {
        auto* w = f.findChild<QWidget*>(n);
        EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()))) << n;
    }
    EXPECT_TRUE(GuardarCaptura(&f, QString("traslados-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaTraslados, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
