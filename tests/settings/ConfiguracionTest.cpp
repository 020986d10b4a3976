// The settings logic against a real database: Apply as one unit (rows, third party, outbox),
// a refused write undoing everything, the stored forms of the switches, the long footers,
// the checks on percentages, regime and delivery charge, the tax stepping, the inventory
// lists and the agreements.
#include "../session/SesionPrueba.h"
#include "fixtures/Intercambio.h"
#include "fixtures/DiaNegocio.h"
#include "fixtures/Fixtures.h"
#include "fixtures/MotorAnotador.h"

#include "base/DAO_XX0100.h"
#include "base/LimiteErrores.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/SesionPagos.h"
#include "catalog/ComunCatalogo.h"
#include "session/DerechosPantalla.h"
#include "platform/ErrorBD.h"
#include "settings/LogicaConfiguracion.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <memory>

namespace {

class ConfiguracionTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        PrimeraConfiguracion().NombreEstablecimiento = QStringLiteral("Tessmar");
    }

    void Poner(const QString& nombre, const QString& valor) { dao.setVariable(nombre, valor); }
    QString Valor(const QString& nombre) { return dao.getVariable(nombre); }
    long long Contar(const QString& sql) {
        auto rs = db().Query(sql);
        return rs.Eof() ? 0 : static_cast<long long>(rs.Real(QStringLiteral("n")));
    }
    long long Contar(const QString& sql, const QString& p) {
        auto rs = db().Query(sql, p);
        return rs.Eof() ? 0 : static_cast<long long>(rs.Real(QStringLiteral("n")));
    }
    // Every configuration row as text, in a stable order.
    std::string Tabla() {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE FROM XX0100 ORDER BY NOMBRE, DESCRIPCION, VR"));
             !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(rs.Texto(QStringLiteral("NOMBRE")), rs.Texto(QStringLiteral("DESCRIPCION")), rs.Texto(QStringLiteral("VR")))
                     .arg(rs.Real(QStringLiteral("Vr2")))
                     .arg(rs.SiNo(QStringLiteral("VISIBLE")));
        return l.join(u'\n').toStdString();
    }
    long long Salida() { return Contar(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES")); }
    void Producto(const QString& codigo, const QString& nombre, int impx, const QString& categoria = QStringLiteral("BEBIDAS"),
                  const QString& negocio = QStringLiteral("COCINA")) {
        db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX) "
                                     "VALUES (?, ?, 1000, ?, ?, ?)"),
                      codigo, nombre, categoria, negocio, impx);
    }
    // Apply as the dialog's button runs it, inside the action's error boundary, which shows a
    // refusal the logic throws: false when nothing was stored.
    static bool AplicarEnLimite(LogicaConfiguracion& l) {
        bool ok = false;
        LimiteErrores::Ejecutar(QStringLiteral("DialogConfiguracion"), QStringLiteral("ButtonAplicar_Click"), [&] { ok = l.Aplicar(); });
        return ok;
    }
    // A loaded logic with the business's document set.
    std::unique_ptr<LogicaConfiguracion> Abrir() {
        auto l = std::make_unique<LogicaConfiguracion>();
        l->CargarConfiguracion();
        return l;
    }

    // A means the order screens offer, as the settings tab stores one.
    void MedioPago(const QString& nombre, const QString& vr) {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES ('Medios de Pago Tarjeta', ?, ?, 1)"),
                      nombre, vr);
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }

    DAO_XX0100 dao;
};

TEST_F(ConfiguracionTest, AnUnchangedApplyWritesEveryKeyRecordsTheBusinessAndQueuesTheTable) {
    Poner(QStringLiteral("Numero Identificacion"), QStringLiteral("900123"));
    Poner(QStringLiteral("Nombre Establecimiento"), QStringLiteral("La Esquina"));
    auto l = Abrir();
    ASSERT_TRUE(l->Aplicar());
    // Missing keys are created with the value shown.
    EXPECT_EQ(Valor(QStringLiteral("Redondear Valores")), "1");
    EXPECT_EQ(Valor(QStringLiteral("Agrupar productos comanda")), "0");
    EXPECT_EQ(Valor(QStringLiteral("Imprimir Comanda")), "Impresora");
    EXPECT_EQ(Valor(QStringLiteral("Tamaño de Factura")), "rollo");
    EXPECT_EQ(Valor(QStringLiteral("Titulo del vendedor")), "Mesero");
    EXPECT_EQ(Valor(QStringLiteral("Valor Domicilio")), "3000");
    EXPECT_EQ(Valor(QStringLiteral("Resolucion Dian Fecha")), "01/01/1976");
    EXPECT_EQ(Valor(QStringLiteral("Cortesia2")), "CONSUMO ADMINISTRATIVO");
    EXPECT_EQ(Valor(QStringLiteral("Control Valeras")), "No Aplica");
    // The business as a third party, with its role flag.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM TERCEROS WHERE IDDOCUMENTO = ? AND OTRO <> 0"), "900123"), 1);
    // One request and one data row per configuration row, for the central server.
    const long long filas = Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES WHERE TABLA = 26 AND FUNCION = ?"), "E"), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES WHERE TABLA = 26 AND FUNCION = ?"), "A"), filas);
    // The configuration held at this station was reloaded.
    EXPECT_EQ(PrimeraConfiguracion().NombreEstablecimiento, "La Esquina");

    // Further openings and Applys without changes write the same rows and update the same party.
    // (A key the first Apply created has no VR until a later write of it.)
    ASSERT_TRUE(Abrir()->Aplicar());
    const std::string antes = Tabla();
    ASSERT_TRUE(Abrir()->Aplicar());
    EXPECT_EQ(Tabla(), antes);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM TERCEROS WHERE IDDOCUMENTO = ?"), "900123"), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES WHERE TABLA = 26 AND FUNCION = ?"), "E"), 3);
}

// The regime, the taxes and the blocked categories are read by the order screens with the
// products: an Apply makes them read the catalogue again; a refused one leaves the counter too.
TEST_F(ConfiguracionTest, AnApplyMovesTheCatalogueCounterWithItsOwnWork) {
    const long long antes = Catalogo::VersionCatalogo(db());
    ASSERT_TRUE(Abrir()->Aplicar());
    EXPECT_EQ(Catalogo::VersionCatalogo(db()), antes + 1);
    RechazarEscrituras(QStringLiteral("XX0100"), QStringLiteral("UPDATE"), QStringLiteral("NEW.NOMBRE = 'Valor Domicilio'"));
    EXPECT_FALSE(Abrir()->Aplicar());
    EXPECT_EQ(Catalogo::VersionCatalogo(db()), antes + 1);
}

TEST_F(ConfiguracionTest, ARefusedWriteAnywhereInTheSaveUndoesEverythingAndQueuesNothing) {
    struct Caso { const char* operacion; const char* condicion; };
    // Each refusal is met earlier in the save than the ones before it, which stay in place.
    const std::vector<Caso> casos{
        {"INSERT", "NEW.NOMBRE = 'Cortesia1'"},         // a family rewrite, last of all
        {"UPDATE", "NEW.NOMBRE = 'Valor Domicilio'"},   // a plain key near the end
        {"INSERT", "NEW.NOMBRE = 'Hora Feliz Rango'"},  // a key created mid-save
        {"INSERT", "NEW.NOMBRE = 'Imprimir Comanda'"},
    };
    Poner(QStringLiteral("Numero Identificacion"), QStringLiteral("900123"));
    Poner(QStringLiteral("Valor Domicilio"), QStringLiteral("4500"));
    Poner(QStringLiteral("Imprimir Comanda"), QStringLiteral("Pantalla"));
    db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE = 'Imprimir Comanda'"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicion);
        RechazarEscrituras(QStringLiteral("XX0100"), QString::fromUtf8(c.operacion), QString::fromUtf8(c.condicion));
        const std::string antes = Tabla();
        auto l = Abrir();
        l->TextoDe("TextNombreEstablecimiento") = QStringLiteral("Otro Nombre");
        l->ValorDomicilio = QStringLiteral("5000");
        respondedor().registros.clear();
        EXPECT_FALSE(l->Aplicar());
        EXPECT_EQ(Tabla(), antes);
        EXPECT_EQ(Salida(), 0);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM TERCEROS WHERE IDDOCUMENTO = ?"), "900123"), 0);
        EXPECT_FALSE(respondedor().registros.empty());
        EXPECT_FALSE(db().EnTransaccion());
    }
}

// The screen loads hundreds of settings: on a server each read alone is a round trip, so the
// table is read once for them all, and the screen shows what it showed reading them one by one.
TEST_F(ConfiguracionTest, OpeningTheScreenReadsTheSettingsTableOnceNotEachSetting) {
    Poner(QStringLiteral("Nombre Establecimiento"), QStringLiteral("La Esquina"));
    Poner(QStringLiteral("Numero Copias Facturas"), QStringLiteral("2"));
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    auto anotada = std::make_shared<clsConnAdmin>(anotador, ruta());
    InstalarConexionBD(anotada);
    auto l = Abrir();
    InstalarConexionBD(conexion_);
    anotada->desconectar();
    const QStringList porNombre = anotador->sentencias.filter(QStringLiteral("FROM XX0100 WHERE NOMBRE = ?"));
    EXPECT_LE(porNombre.size(), 5) << anotador->sentencias.join(u'\n').toStdString();
    EXPECT_EQ(l->TextoDe("TextNombreEstablecimiento"), "La Esquina");
    EXPECT_EQ(l->NumeroCopiasFacturas, "2");
}

TEST_F(ConfiguracionTest, SwitchesLoadAndSaveInTheirStoredForms) {
    struct Caso { const char* clave; const char* guardado; const char* control; bool marcada; const char* escrito; };
    // nullptr: the key is missing.
    const std::vector<Caso> casos{
        {"Redondear Valores", nullptr, "chkRedondearValores", true, "1"},
        {"Numero Personas Comanda", "0", "chkNumeroPersonasComanda", false, "0"},
        {"Agrupar productos comanda", nullptr, "CheckAgruparProductosComanda", false, "0"},
        {"Control Valeras", "1", "CheckControlValeras", false, "No Aplica"},
        {"Actualizar Saldo Entrega", "Aplica", "chkActualizarSaldoEntrega", true, "Aplica"},
        {"Email Entrega de Caja", "Aplica", "chkEmailEntregaCaja", false, "0"},
        {"Activar envio de mensajes", "1,0", "chkMensajes", true, "1"},
        {"Activar envio de mensajes", "", "chkMensajes", false, "0"},
        {"Imprimir al grabar", "Aplica", "CheckImprimirGe", true, "Aplica"},
        {"Cierre Parcial", "Aplica", "chkCierreParcial", false, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + (c.guardado ? c.guardado : "(none)"));
        db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE = ?"), QString::fromUtf8(c.clave));
        if (c.guardado) Poner(QString::fromUtf8(c.clave), QString::fromUtf8(c.guardado));
        auto l = Abrir();
        EXPECT_EQ(l->Marca(c.control), c.marcada);
        ASSERT_TRUE(l->Aplicar());
        EXPECT_EQ(Valor(QString::fromUtf8(c.clave)), QString::fromUtf8(c.escrito));
    }
}

TEST_F(ConfiguracionTest, TiedBoxesFollowEachOtherAtLoadAndAtSave) {
    // A discounts section needs its sales section; a dependent branch excludes the other roles.
    Poner(QStringLiteral("Imprimir Consolidado Cierre Negocio"), QStringLiteral("0"));
    Poner(QStringLiteral("Imprimir Consolidado Cierre Negocio Descuentos"), QStringLiteral("1"));
    Poner(QStringLiteral("Imprimir Consolidado Cierre Categorias Impuestos"), QStringLiteral("1"));
    Poner(QStringLiteral("Sucursal Dependiente"), QStringLiteral("1"));
    Poner(QStringLiteral("Servidor Uno Uno"), QStringLiteral("1"));
    Poner(QStringLiteral("Opcion Propina 5% y 10%"), QStringLiteral("1"));
    Poner(QStringLiteral("Propina"), QStringLiteral("No Aplica"));
    auto l = Abrir();
    EXPECT_TRUE(l->Marca("chkImprimeCierreVentasNegocio"));
    EXPECT_TRUE(l->Marca("chkPropina"));
    EXPECT_TRUE(l->Marca("chkSucursalDependiente"));
    EXPECT_FALSE(l->Marca("chkServidorUnoUno"));
    // Clearing a sales box clears its two sections; ticking a section ticks its sales box.
    l->CambioMarca(QStringLiteral("chkImprimeCierreVentasCategorias"), false);
    EXPECT_FALSE(l->Marca("chkImprimeCierreImpuestosCategorias"));
    // The box ticked again alone, as a stale screen could leave it: the save still stores "0".
    l->Marca("chkImprimeCierreImpuestosCategorias") = true;
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Imprimir Consolidado Cierre Negocio")), "1");
    EXPECT_EQ(Valor(QStringLiteral("Imprimir Consolidado Cierre Negocio Descuentos")), "1");
    EXPECT_EQ(Valor(QStringLiteral("Imprimir Consolidado Cierre Categorias Impuestos")), "0");
    EXPECT_EQ(Valor(QStringLiteral("Servidor Uno Uno")), "0");
    EXPECT_EQ(Valor(QStringLiteral("Propina")), "Aplica");
    // Clicking the tip box sets the service percentage.
    l->ClickPropina(false);
    EXPECT_EQ(l->TextoDe("TxtServicio"), "0");
    l->ClickOpcionPropina5y10(true);
    EXPECT_TRUE(l->Marca("chkPropina"));
    EXPECT_EQ(l->TextoDe("TxtServicio"), "10");
}

TEST_F(ConfiguracionTest, FootersSplitAtFiftyCharactersAndReadBackUnchanged) {
    const QString cincuenta(50, u'a');
    for (const QString& pie : {cincuenta, cincuenta + u'b', QStringLiteral("Gracias por su visita"), QString(120, u'c')}) {
        SCOPED_TRACE(pie.size());
        auto l = Abrir();
        l->PieFactura = pie;
        ASSERT_TRUE(l->Aplicar());
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100 WHERE NOMBRE = ?"), "Pie de Factura"), 1);
        EXPECT_EQ(Valor(QStringLiteral("Pie de Factura")), pie.left(50));
        // A short footer leaves no text in VR (a blank, or nothing when the row was new).
        EXPECT_EQ(dao.getValor(QStringLiteral("Pie de Factura")).trimmed(), pie.mid(50));
        // Read back and applied again, it gains nothing.
        auto otra = Abrir();
        EXPECT_EQ(otra->PieFactura, pie);
        ASSERT_TRUE(otra->Aplicar());
        EXPECT_EQ(Abrir()->PieFactura, pie);
    }
    // A changed beginning still leaves one row of the key.
    auto l = Abrir();
    l->PieFactura = QStringLiteral("X") + cincuenta;
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100 WHERE NOMBRE = ?"), "Pie de Factura"), 1);
    EXPECT_EQ(Abrir()->PieFactura, QStringLiteral("X") + cincuenta);
    EXPECT_EQ(LogicaConfiguracion::PieCargado(QStringLiteral("Hola"), QStringLiteral("0")), "Hola");
}

// Every value the station could not use as typed is refused with its box and the reason, and
// nothing is written; the values just inside each limit are taken.
TEST_F(ConfiguracionTest, ValuesThatCannotBeStoredAreRefusedBeforeAnythingIsWritten) {
    using Cambio = std::function<void(LogicaConfiguracion&)>;
    const auto texto = [](const char* control, const char* v) -> Cambio {
        return [=](LogicaConfiguracion& l) { l.TextoDe(control) = QString::fromUtf8(v); };
    };
    const auto comandas = [](const char* v) -> Cambio {
        return [=](LogicaConfiguracion& l) { l.NumComandasHabilitado = true; l.NumeroComandas = QString::fromUtf8(v); };
    };
    // `campo` is the box the message names; "" when the value is accepted.
    struct Caso { const char* que; Cambio cambiar; const char* campo; };
    const std::vector<Caso> casos{
        {"descuento 100", [](LogicaConfiguracion& l) { l.ValorDescuento = QStringLiteral("100"); }, "Valor Descuento"},
        {"descuento abc", [](LogicaConfiguracion& l) { l.ValorDescuento = QStringLiteral("abc"); }, "Valor Descuento"},
        {"descuento -5", [](LogicaConfiguracion& l) { l.ValorDescuento = QStringLiteral("-5"); }, "Valor Descuento"},
        {"descuento 99,5", [](LogicaConfiguracion& l) { l.ValorDescuento = QStringLiteral("99,5"); }, ""},
        {"hora feliz 150", [](LogicaConfiguracion& l) { l.HoraFelizDescuento = QStringLiteral("150"); }, "Hora Feliz Descuento"},
        {"hora feliz abc", [](LogicaConfiguracion& l) { l.HoraFelizDescuento = QStringLiteral("abc"); }, "Hora Feliz Descuento"},
        {"hora feliz 25 a 99",
         [](LogicaConfiguracion& l) { l.HoraDesde = QStringLiteral("25"); l.HoraHasta = QStringLiteral("99"); }, "Hora Feliz Desde"},
        {"hora feliz hasta vacia", [](LogicaConfiguracion& l) { l.HoraHasta.clear(); }, "Hora Feliz Hasta"},
        {"hora feliz 0 a 23", [](LogicaConfiguracion& l) { l.HoraDesde = QStringLiteral("0"); l.HoraHasta = QStringLiteral("23"); }, ""},
        {"hora feliz del martes a las 24",
         [](LogicaConfiguracion& l) { l.horarioHoraFeliz[2] = {QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("20")}; },
         "Hora Feliz"},
        {"domicilio abc", [](LogicaConfiguracion& l) { l.ValorDomicilio = QStringLiteral("abc"); }, "Valor Domicilio"},
        {"domicilio vacio", [](LogicaConfiguracion& l) { l.ValorDomicilio.clear(); }, "Valor Domicilio"},
        {"domicilio 1e15", [](LogicaConfiguracion& l) { l.ValorDomicilio = QStringLiteral("1e15"); }, "Valor Domicilio"},
        {"domicilio negativo", [](LogicaConfiguracion& l) { l.ValorDomicilio = QStringLiteral("-3000"); }, "Valor Domicilio"},
        {"domicilio en el maximo", [](LogicaConfiguracion& l) { l.ValorDomicilio = QStringLiteral("99999999999"); }, ""},
        {"domicilio 4500", [](LogicaConfiguracion& l) { l.ValorDomicilio = QStringLiteral("4500"); }, ""},
        {"regimen comunal", [](LogicaConfiguracion& l) { l.Regimen = QStringLiteral("Comunal"); }, "Regimen"},
        {"comandas vacio", comandas(""), "Numero De Comandas"},
        {"comandas abc", comandas("abc"), "Numero De Comandas"},
        {"comandas -1", comandas("-1"), "Numero De Comandas"},
        {"comandas 0", comandas("0"), "Numero De Comandas"},
        {"comandas 1,5", comandas("1,5"), "Numero De Comandas"},
        {"comandas 2", comandas("2"), ""},
        {"servicio 150", texto("TxtServicio", "150"), "Servicio"},
        {"servicio -10", texto("TxtServicio", "-10"), "Servicio"},
        {"servicio diez", texto("TxtServicio", "diez"), "Servicio"},
        {"servicio 100", texto("TxtServicio", "100"), ""},
        {"comision estilista 150", texto("TxtComisionEstilista", "150"), "Comision Estilista"},
        {"comision estilista 100,5", texto("TxtComisionEstilista", "100,5"), "Comision Estilista"},
        {"comision estilista -5", texto("TxtComisionEstilista", "-5"), "Comision Estilista"},
        {"comision estilista cuarenta", texto("TxtComisionEstilista", "cuarenta"), "Comision Estilista"},
        {"comision estilista 100", texto("TxtComisionEstilista", "100"), ""},
        {"comision estilista 12,5", texto("TxtComisionEstilista", "12,5"), ""},
        {"copias 1000", [](LogicaConfiguracion& l) { l.NumeroCopiasFacturas = QStringLiteral("1000"); }, "Numero Copias Facturas"},
        {"copias 0", [](LogicaConfiguracion& l) { l.NumeroCopiasFacturas = QStringLiteral("0"); }, "Numero Copias Facturas"},
        {"copias 3", [](LogicaConfiguracion& l) { l.NumeroCopiasFacturas = QStringLiteral("3"); }, ""},
        {"factura inicial sobre la final",
         [](LogicaConfiguracion& l) { l.TextoDe("TextFacturaInicial") = "5000"; l.TextoDe("TextFacturaFinal") = "1000"; },
         "Factura Inicial"},
        {"factura inicial bajo la final",
         [](LogicaConfiguracion& l) { l.TextoDe("TextFacturaInicial") = "1000"; l.TextoDe("TextFacturaFinal") = "5000"; }, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string antes = Tabla();
        auto l = Abrir();
        c.cambiar(*l);
        respondedor().registros.clear();
        const bool acepta = *c.campo == 0;
        EXPECT_EQ(AplicarEnLimite(*l), acepta);
        if (!acepta) {
            EXPECT_EQ(Tabla(), antes);
            EXPECT_EQ(Salida(), 0);
            ASSERT_EQ(respondedor().registros.size(), 1u);
            EXPECT_TRUE(respondedor().Textos().last().startsWith(QString::fromUtf8(c.campo) + ": "))
                << respondedor().Textos().last().toStdString();
        }
        db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
    }
    auto l = Abrir();
    l->ValorDescuento = QStringLiteral("12,50");
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Valor Descuento")), "12,5");
    // A one-digit hour is stored with two, so that it loads back as typed.
    l = Abrir();
    l->HoraDesde = QStringLiteral("7");
    l->HoraHasta = QStringLiteral("9");
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Hora Feliz Rango")), "07:00:00**09:00:00");
    EXPECT_EQ(Abrir()->HoraDesde, "07");
    EXPECT_TRUE(Abrir()->Aplicar());
}

// What a careless or hostile user types or pastes into a number or code box of the settings is
// refused by the one bound rule, naming the box, with nothing written and nothing queued; a
// value in Colombian form is stored as the stations read it back.
TEST_F(ConfiguracionTest, HostileValuesInTheNumberAndCodeBoxesAreRefusedAndStoreNothing) {
    struct Caso { const char* control; QString texto; const char* campo; };
    const std::vector<Caso> rechazos{
        {"TextDomicilio", "900.000.000.000.000", "Valor Domicilio"},
        {"TextDomicilio", "1e300", "Valor Domicilio"},
        {"TextDomicilio", "Inf", "Valor Domicilio"},
        {"TextDomicilio", "0012345678905", "Valor Domicilio"},
        {"TxTax0", "NaN", "Tasa Impuesto 1"},
        {"TxTax0", "5.000", "Tasa Impuesto 1"},
        {"TxTax1", "-5", "Tasa Impuesto 2"},
        {"TextDomicilio", "", "Valor Domicilio"},
        {"txrNumeroCopiasFacturas", "1e300", "Numero Copias Facturas"},
        {"txrNumeroCopiasFacturas", "2\x01", "Numero Copias Facturas"},
        {"txtNumeroRemision", "-5", "Numero de Remision"},
        {"txtNumeroRemision", "abc", "Numero de Remision"},
        {"TextFacturaInicial", "900.000.000.000.000", "Factura Inicial"},
        {"TextFacturaFinal", "2,5", "Factura Final"},
        {"TxtDesde", "\x1b[2J", "Hora Feliz Desde"},
        {"TxtHasta", "24", "Hora Feliz Hasta"},
        {"TxtHFDcto", "Inf", "Hora Feliz Descuento"},
        {"TxtHFDcto", "05", "Hora Feliz Descuento"},
        {"TextValorDescuento", "1e300", "Valor Descuento"},
        {"TxtComisionEstilista", "NaN", "Comision Estilista"},
        {"TextCedula", QStringLiteral("1020") + QChar(0) + QStringLiteral("304"), "Cedula Representante Legal"},
        {"TextCedula", "52.123.456", "Cedula Representante Legal"},
        {"TextCedula", "1234567890123456", "Cedula Representante Legal"},
        {"TextCodigoActividad", "56\x1b" "11", "Codigo Actividad Economica"},
    };
    Poner(QStringLiteral("Numero Identificacion"), QStringLiteral("900123"));
    for (const Caso& c : rechazos) {
        SCOPED_TRACE(std::string(c.control) + " \"" + c.texto.toStdString() + "\"");
        const std::string antes = Tabla();
        auto l = Abrir();
        QString* texto = l->TextoCaja(QString::fromUtf8(c.control));
        ASSERT_NE(texto, nullptr);
        *texto = c.texto;
        respondedor().registros.clear();
        EXPECT_FALSE(AplicarEnLimite(*l));
        EXPECT_EQ(Tabla(), antes);
        EXPECT_EQ(Salida(), 0);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM TERCEROS WHERE IDDOCUMENTO = ?"), "900123"), 0);
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_TRUE(respondedor().Textos().last().startsWith(QString::fromUtf8(c.campo) + ": ")) << respondedor().Textos().last().toStdString();
    }
    // Read as typed: "5.000" is five thousand, stored as the station reads it back.
    struct Tomado { const char* control; const char* texto; const char* clave; const char* guardado; };
    const std::vector<Tomado> tomados{
        {"TextDomicilio", "5.000", "Valor Domicilio", "5000"},
        {"TextDomicilio", "$ 4.500,50", "Valor Domicilio", "4500,5"},
        {"TextFacturaFinal", "1.000.000", "Factura Final", "1000000"},
        {"TxTax2", "8,5", "Impuesto3", "8,5"},
        {"TextCodigoActividad", "0111", "Codigo Actividad Economica", "0111"},
    };
    for (const Tomado& t : tomados) {
        SCOPED_TRACE(std::string(t.control) + " \"" + t.texto + "\"");
        auto l = Abrir();
        *l->TextoCaja(QString::fromUtf8(t.control)) = QString::fromUtf8(t.texto);
        ASSERT_TRUE(AplicarEnLimite(*l)) << respondedor().Textos().join(u'|').toStdString();
        const QString clave = QString::fromUtf8(t.clave);
        EXPECT_EQ(clave.startsWith(QLatin1String("Impuesto")) ? dao.getValor(clave) : Valor(clave), QString::fromUtf8(t.guardado));
    }
    EXPECT_EQ(SegundaConfiguracion().ValorDomicilio, Moneda::DesdeDouble(4500.5));
}

// Every free text of the dialog prints on invoices or reaches the other stations: a control
// byte, an escape sequence, a direction override or a paste of a page is refused naming its
// box, whether or not the business has its document yet (with it the identity also becomes a
// third party), and nothing is stored or queued. Good texts still pass.
TEST_F(ConfiguracionTest, EveryTextOfTheSettingsGoesThroughTheTextRuleNamingItsBox) {
    struct Caja {
        const char* campo;
        std::function<QString&(LogicaConfiguracion&)> texto;
    };
    const auto de = [](const char* control) { return [control](LogicaConfiguracion& l) -> QString& { return l.TextoDe(control); }; };
    const std::vector<Caja> cajas{
        {"Nombre del Establecimiento", de("TextNombreEstablecimiento")},
        {"Actividad Economica", de("TextActividadEconomica")},
        {"Tipo de Identificación", de("TextTipoIdentificacion")},
        {"Direccion", de("TextDireccion")},
        {"Telefono 1", de("TextTelefono1")},
        {"Telefono 2", de("TextTelefono2")},
        {"Nombre de Representane Legal", de("TextNombreRepresentanteLegal")},
        {"Apellido 1 Representante Legal", de("TextApellido1")},
        {"Apellido 2 Representante Legal", de("TextApellido2")},
        {"Ciudad de Expedicion", de("TextCiudadCedula")},
        {"Resolucion DIAN Facturación", de("TextResolucionDianFacturacion")},
        {"Prefijo de Factura", de("TextPrefijoFactura")},
        {"Nombre Sucursal", de("TextNombreSucursal")},
        {"Pie de cuenta cerrada", [](LogicaConfiguracion& l) -> QString& { return l.PieFactura; }},
        {"Encabezado cuenta cerrada", [](LogicaConfiguracion& l) -> QString& { return l.EncabezadoFactura; }},
        {"Pie cuenta no cerrada", [](LogicaConfiguracion& l) -> QString& { return l.PiePreCuenta; }},
        {"Nombre cuenta cerrada", [](LogicaConfiguracion& l) -> QString& { return l.NombreCuentaCerrada; }},
        {"Titulo del vendedor", [](LogicaConfiguracion& l) -> QString& { return l.TituloVendedor; }},
        {"Concepto para la Factura", [](LogicaConfiguracion& l) -> QString& { return l.ConceptoDomicilio; }},
        {"Detalle Hora Feliz", [](LogicaConfiguracion& l) -> QString& { return l.DetalleHoraFeliz; }},
        {"Concepto Cortesia 1", [](LogicaConfiguracion& l) -> QString& { return l.cortesias[0]; }},
        {"Nombre Impuesto 1", [](LogicaConfiguracion& l) -> QString& { return l.NombreImpuesto[0]; }},
    };
    struct Malo {
        const char* que;
        QString texto;
        const char* motivo;
    };
    const std::vector<Malo> malos{
        {"NUL", QStringLiteral("RES 1876") + QChar(0) + QStringLiteral("4000"), "tiene caracteres de control"},
        {"ESC", QStringLiteral("FE") + QChar(0x1B) + QStringLiteral("[2J"), "tiene caracteres de control"},
        {"right-to-left override", QStringLiteral("LA ") + QChar(0x202E) + QStringLiteral("ANIUQSE"), "tiene caracteres de control"},
        {"5,000 characters", QString(5000, u'A'), "pasa de"},
    };
    for (const bool conDocumento : {false, true}) {
        Poner(QStringLiteral("Numero Identificacion"), conDocumento ? QStringLiteral("900123") : QString());
        for (const Caja& c : cajas)
            for (const Malo& m : malos) {
                SCOPED_TRACE(std::string(c.campo) + ", " + m.que + (conDocumento ? ", with the document" : ", without the document"));
                const std::string antes = Tabla();
                const long long salida = Salida();
                auto l = Abrir();
                c.texto(*l) = m.texto;
                respondedor().registros.clear();
                EXPECT_FALSE(AplicarEnLimite(*l));
                EXPECT_EQ(Tabla(), antes);
                EXPECT_EQ(Salida(), salida);
                EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM TERCEROS WHERE IDDOCUMENTO = ?"), "900123"), 0);
                ASSERT_EQ(respondedor().registros.size(), 1u);
                const QString aviso = respondedor().Textos().last();
                EXPECT_TRUE(aviso.startsWith(QString::fromUtf8(c.campo) + ": ")) << aviso.toStdString();
                EXPECT_TRUE(aviso.contains(QString::fromLatin1(m.motivo))) << aviso.toStdString();
            }
    }
    // Accents, an apostrophe and the lines of a footer are texts like any other.
    auto l = Abrir();
    l->TextoDe("TextNombreEstablecimiento") = QStringLiteral("Café O'Neil Peña");
    l->TextoDe("TextPrefijoFactura") = QStringLiteral("FE");
    l->PieFactura = QStringLiteral("Gracias por su visita\nVuelva pronto");
    ASSERT_TRUE(AplicarEnLimite(*l)) << respondedor().Textos().join(u'|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("Nombre Establecimiento")), QStringLiteral("Café O'Neil Peña"));
    EXPECT_EQ(Valor(QStringLiteral("Factura Prefijo")), QStringLiteral("FE"));
}

// A key left empty is one ticket, so that an unchanged Apply never stores a station that
// prints no ticket.
TEST_F(ConfiguracionTest, AnEmptyNumberOfTicketsLoadsAsOneCopy) {
    auto l = Abrir();
    EXPECT_EQ(l->NumeroComandas, "1");
    l->ClickImprimeComandaMesa(true);
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Numero De Comandas")), "1");
    EXPECT_EQ(SegundaConfiguracion().NumeroDeComandas, 1);
}

TEST_F(ConfiguracionTest, TheRegimeIsMatchedWithoutCaseAndAsksBeforeChangingEveryProduct) {
    Producto(QStringLiteral("P1"), QStringLiteral("Cerveza"), 1);
    Poner(QStringLiteral("Regimen"), QStringLiteral("Comun"));
    const auto impx = [this] { return Contar(QStringLiteral("SELECT ImpX AS n FROM PRODUCTOS WHERE CodigoAB = ?"), "P1"); };
    // "comun" is the same regime: no question, no product touched.
    auto l = Abrir();
    l->Regimen = QStringLiteral("comun");
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(impx(), 1);
    EXPECT_EQ(Valor(QStringLiteral("Regimen")), "Comun");
    EXPECT_TRUE(respondedor().registros.empty());
    // A real change asks; No writes nothing.
    l = Abrir();
    l->Regimen = QStringLiteral("SIMPLIFICADO");
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::No));
    EXPECT_FALSE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Regimen")), "Comun");
    EXPECT_EQ(impx(), 1);
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Regimen")), "Simplificado");
    EXPECT_EQ(impx(), 0);
}

TEST_F(ConfiguracionTest, TheHappyHourFlagIsKeptOnAFreshDatabaseAndWeekdaysAboveNinetyAreRefused) {
    auto l = Abrir();
    EXPECT_FALSE(l->HoraFeliz);
    EXPECT_EQ(l->HoraDesde, "00");
    l->HoraFeliz = true;
    l->HoraDesde = QStringLiteral("18");
    l->HoraHasta = QStringLiteral("23");
    l->DetalleHoraFeliz = QStringLiteral("  Cocteles  ");
    l->horarioHoraFeliz[2] = {QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("20")};
    for (const auto& [texto, esperado] : {std::pair{"90", "00"}, std::pair{"95", "00"}, std::pair{"89", "89"}}) {
        l->PonerDescuentoHoraFeliz(4, QString::fromUtf8(texto));
        EXPECT_EQ(l->horarioHoraFeliz[4].Descuento, QString::fromUtf8(esperado)) << texto;
    }
    ASSERT_TRUE(l->Aplicar());
    EXPECT_TRUE(dao.EsVisible(QStringLiteral("Hora Feliz Aplica A")));
    EXPECT_EQ(Valor(QStringLiteral("Hora Feliz Aplica A")), "Cocteles");
    EXPECT_EQ(Valor(QStringLiteral("Hora Feliz Rango")), "18:00:00**23:00:00");
    EXPECT_EQ(Valor(QStringLiteral("Hora Feliz Dia 3")), "12**15");
    EXPECT_EQ(dao.getValor(QStringLiteral("Hora Feliz Dia 3")), "20");
    auto otra = Abrir();
    EXPECT_TRUE(otra->HoraFeliz);
    EXPECT_EQ(otra->horarioHoraFeliz[2].Descuento, "20");
    EXPECT_EQ(otra->horarioHoraFeliz[4].Descuento, "89");
    EXPECT_EQ(otra->horarioHoraFeliz[0].Descuento, "00");
}

// The switch turns the happy hour on where it never was on before, and Apply keeps it on;
// a second touch turns it off again.
TEST_F(ConfiguracionTest, TheHappyHourSwitchTurnsOnAFreshDatabaseAndApplyKeepsIt) {
    auto l = Abrir();
    ASSERT_FALSE(l->HoraFeliz);
    l->ClickHoraFeliz();
    EXPECT_TRUE(l->HoraFeliz);
    l->HoraDesde = QStringLiteral("17");
    l->HoraHasta = QStringLiteral("19");
    l->HoraFelizDescuento = QStringLiteral("20");
    l->DetalleHoraFeliz = QStringLiteral("Cervezas");
    ASSERT_TRUE(l->Aplicar());
    EXPECT_TRUE(dao.EsVisible(QStringLiteral("Hora Feliz Aplica A")));
    auto otra = Abrir();
    EXPECT_TRUE(otra->HoraFeliz);
    EXPECT_EQ(otra->HoraDesde, "17");
    otra->ClickHoraFeliz();
    EXPECT_FALSE(otra->HoraFeliz);
    otra->ClickHoraFeliz();
    EXPECT_TRUE(otra->HoraFeliz);
    EXPECT_EQ(otra->HoraFelizDescuento, "20");
    otra->ClickHoraFeliz();
    ASSERT_TRUE(otra->Aplicar());
    EXPECT_FALSE(dao.EsVisible(QStringLiteral("Hora Feliz Aplica A")));
}

TEST_F(ConfiguracionTest, TaxesStepThroughTheSlotsInUseAndOnlyClickedProductsAreSaved) {
    const QStringList tres{QStringLiteral("IVA 19"), QStringLiteral("IVA 5"), QStringLiteral("Impoconsumo")};
    for (int i = 1; i <= 8; ++i) {
        dao.setVariable(QStringLiteral("Impuesto%1").arg(i), i <= 3 ? tres[i - 1] : QStringLiteral("Ninguno"));
    }
    Producto(QStringLiteral("P1"), QStringLiteral("Agua"), 1);
    Producto(QStringLiteral("P2"), QStringLiteral("Pan"), 0);
    Producto(QStringLiteral("P3"), QStringLiteral("Vino"), 2);
    auto l = Abrir();
    l->AbrirTablaImpuestos();
    ASSERT_EQ(l->productos.size(), 3u);
    EXPECT_EQ(l->productos[0].NombreImpuesto, "IVA 19");
    EXPECT_EQ(l->productos[1].NombreImpuesto, "Indeterminado");
    // First click marks; every further click steps: 1 -> 2 -> 3 -> 1.
    const std::vector<std::pair<QString, QString>> pasos{{"IVA 19", "1"}, {"IVA 5", "2"}, {"Impoconsumo", "3"}, {"IVA 19", "1"}};
    for (const auto& [nombre, tipo] : pasos) {
        l->ClickProducto(0);
        EXPECT_EQ(l->productos[0].NombreImpuesto, nombre);
        EXPECT_EQ(l->productos[0].Tipo, tipo);
    }
    // An undetermined tax goes to slot 1 at its first step.
    l->ClickProducto(1);
    EXPECT_FALSE(l->productos[0].Marcado);
    l->ClickCambiarImpuesto();
    EXPECT_EQ(l->productos[1].Tipo, "1");
    ASSERT_TRUE(l->Aplicar());
    const auto impx = [this](const char* c) { return Contar(QStringLiteral("SELECT ImpX AS n FROM PRODUCTOS WHERE CodigoAB = ?"), c); };
    EXPECT_EQ(impx("P1"), 1);
    EXPECT_EQ(impx("P2"), 1);
    EXPECT_EQ(impx("P3"), 2);

    // With all eight slots in use, the last one returns to the first.
    for (int i = 1; i <= 8; ++i) dao.setVariable(QStringLiteral("Impuesto%1").arg(i), QStringLiteral("T%1").arg(i));
    l = Abrir();
    l->AbrirTablaImpuestos();
    l->productos[2].NombreImpuesto = QStringLiteral("T8");
    l->ClickProducto(2);
    l->ClickProducto(2);
    EXPECT_EQ(l->productos[2].NombreImpuesto, "T1");
    EXPECT_EQ(l->productos[2].Tipo, "1");
}

TEST_F(ConfiguracionTest, InventoryListsKeepTheirNumbersAndIngredientsGetTheListsOwnNumber) {
    dao.setVariable(QStringLiteral("Inventario1"), QStringLiteral("COCINA"));
    dao.setVariable(QStringLiteral("Inventario3"), QStringLiteral("BAR"));
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO) VALUES ('01010001', 'Limon', 3)"));
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO) VALUES ('010100', 'Grupo', 0)"));
    auto l = Abrir();
    EXPECT_EQ(l->listasInventario[0], "COCINA");
    EXPECT_EQ(l->listasInventario[1], "");
    EXPECT_EQ(l->listasInventario[2], "BAR");
    l->listasInventario[3] = QStringLiteral("bodega");
    l->CargarInsumosInventario();
    ASSERT_EQ(l->insumos.size(), 1u);
    EXPECT_EQ(l->insumos[0].Lista, "BAR");
    const auto opciones = l->OpcionesInventario();
    ASSERT_EQ(opciones.size(), 4u);
    EXPECT_EQ(opciones[2].Numero, 4);
    EXPECT_EQ(opciones.back().Nombre, "Ninguno");
    l->ElegirInventarioInsumo(0, 4);
    EXPECT_EQ(Contar(QStringLiteral("SELECT INVENTARIO AS n FROM INSUMOS WHERE CODIGO = ?"), "01010001"), 4);
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Inventario3")), "BAR");
    EXPECT_EQ(Valor(QStringLiteral("Inventario4")), "BODEGA");
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100 WHERE NOMBRE = ?"), "Inventario2"), 0);
}

TEST_F(ConfiguracionTest, AgreementsAreStoredByExactNameAndRefuseAWholeDiscount) {
    Producto(QStringLiteral("P1"), QStringLiteral("Agua"), 1, QStringLiteral("BEBIDAS"));
    Producto(QStringLiteral("P2"), QStringLiteral("Pan"), 1, QStringLiteral("PANADERIA"));
    auto l = Abrir();
    ASSERT_EQ(l->categoriasConvenio.size(), 2u);
    l->horarioConvenio[1] = {QStringLiteral("08"), QStringLiteral("12"), QStringLiteral("15")};
    l->categoriasConvenio[0].Aplica = true;
    QString abcd = QStringLiteral("abcd");
    ASSERT_TRUE(l->GuardarDtoConvenio(abcd));
    l->categoriasConvenio[0].Aplica = false;
    l->categoriasConvenio[1].Aplica = true;
    respondedor().respuestas.push_back(QStringLiteral(" abc "));
    ASSERT_TRUE(l->AgregarConvenio());
    EXPECT_EQ(l->convenios, (QStringList{"ABC", "ABCD"}));
    EXPECT_EQ(dao.getValor(QStringLiteral("DtoCD ABC"), QStringLiteral("2")), "08**12");
    EXPECT_EQ(dao.getVr2(QStringLiteral("DtoCD ABC"), QStringLiteral("2")), 15);
    l->CargarDtoConvenio(QStringLiteral("ABC"));
    EXPECT_FALSE(l->categoriasConvenio[0].Aplica);
    EXPECT_TRUE(l->categoriasConvenio[1].Aplica);
    EXPECT_EQ(l->horarioConvenio[0].Descuento, "0");
    // A whole discount is refused and the stored agreement stays as it was.
    l->horarioConvenio[3].Descuento = QStringLiteral("100");
    QString abc = QStringLiteral("ABC");
    EXPECT_FALSE(l->GuardarDtoConvenio(abc));
    EXPECT_EQ(dao.getVr2(QStringLiteral("DtoCD ABC"), QStringLiteral("4")), 0);
    l->EliminarDtoConvenio(QStringLiteral("ABC"));
    EXPECT_EQ(l->convenios, QStringList{"ABCD"});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100 WHERE NOMBRE LIKE 'DtoC_ ABCD'")), 2);
}

TEST_F(ConfiguracionTest, ThePrinterTableIsRebuiltOnlyAfterTheQuestion) {
    Producto(QStringLiteral("P1"), QStringLiteral("Agua"), 1, QStringLiteral("BEBIDAS"), QStringLiteral("BAR"));
    Producto(QStringLiteral("P2"), QStringLiteral("Pan"), 1, QStringLiteral("PAN"), QStringLiteral("COCINA"));
    Producto(QStringLiteral("P3"), QStringLiteral("Te"), 1, QStringLiteral("PAN"), QStringLiteral("TE"));
    auto l = Abrir();
    ASSERT_EQ(l->impresorasArea.size(), 2u);  // areas of two characters or fewer get no row
    l->impresorasArea[0].Secundaria = QStringLiteral("Ninguna");
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(dao.getValor(QStringLiteral("IMPRIME BAR")), "Ninguna");
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::No));
    EXPECT_FALSE(l->ReiniciarImpresoras());
    EXPECT_EQ(dao.getValor(QStringLiteral("IMPRIME BAR")), "Ninguna");
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    ASSERT_TRUE(l->ReiniciarImpresoras());
    ASSERT_EQ(l->impresorasArea.size(), 2u);
    EXPECT_EQ(l->impresorasArea[0].Primaria, l->impresorasArea[0].Secundaria);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100 WHERE NOMBRE LIKE 'IMPRIME %'")), 2);
}

TEST_F(ConfiguracionTest, CourtesiesStayOnTheirRowsAndOutboxButtonsQueueTheirRows) {
    auto l = Abrir();
    EXPECT_EQ(l->cortesias[0], "Cortesia");
    l->cortesias[1].clear();
    l->cortesias[4] = QStringLiteral("Mesa del Gerente");
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(Valor(QStringLiteral("Cortesia5")), "MESA DEL GERENTE");
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100 WHERE NOMBRE = ?"), "Cortesia2"), 0);
    EXPECT_EQ(Abrir()->cortesias[4], "MESA DEL GERENTE");

    db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
    l->SincronizarSucursales();
    l->SincronizarSucursales();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES WHERE TABLA = 13 AND FUNCION = ?"), "A"), 2);
    l->TextoDe("TextSyA").clear();
    EXPECT_FALSE(l->RegistrarSucursal());
    EXPECT_EQ(respondedor().Textos().last(), "Datos para registro incompletos");

    // Overwriting a branch the table refuses to change is an error the boundary tells, never
    // a quiet "no" nor "Informacion cargada correctamente".
    db().Ejecutar(QStringLiteral("INSERT INTO SUCYAGEN (IDSYA, TERCERO, NOMBRE) VALUES ('0500100001', '900123', 'Sede Centro')"));
    l->TextoDe("TextSyA") = QStringLiteral("0500100001");
    l->TextoDe("TextNombreSucursal") = QStringLiteral("Sede Plaza");
    l->TextoDe("TextNumeroIdentificacion") = QStringLiteral("900123");
    RechazarEscrituras(QStringLiteral("SUCYAGEN"), QStringLiteral("UPDATE"));
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    const qsizetype avisos = respondedor().Textos().size();
    EXPECT_THROW(l->RegistrarSucursal(), plataforma::ErrorBD);
    EXPECT_EQ(respondedor().Textos().size(), avisos + 1) << "only the overwrite question";
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM SUCYAGEN WHERE NOMBRE = ?"), "Sede Centro"), 1);
}

TEST_F(ConfiguracionTest, PaymentMeansAreEditedInTheGridAndTheFirstOneIsNeverWritten) {
    SinMediosPago(db());
    dao.setVariable(QStringLiteral("Medios de Pago"), QStringLiteral("Efectivo"), QStringLiteral("0"));
    dao.setVariable(QStringLiteral("Medios de Pago Tarjeta"), QStringLiteral("Ninguno"), QStringLiteral("2"));
    dao.setVariable(QStringLiteral("Medios de Pago Tarjeta"), QStringLiteral("Visa"), QStringLiteral("1"));
    auto l = Abrir();
    ASSERT_EQ(l->mediosPago.size(), 3u);
    EXPECT_EQ(l->mediosPago[0].Estado, "Permanente");
    EXPECT_EQ(l->mediosPago[1].Nombre, "Visa");
    EXPECT_FALSE(l->NombreMedioEditable(1));
    EXPECT_TRUE(l->NombreMedioEditable(2));
    l->PonerNombreMedio(2, QStringLiteral("Bono"));
    // 99,5 passes; 100 is refused and the cell keeps its value.
    EXPECT_TRUE(l->PonerDescuentoMedio(1, QStringLiteral("99,5")));
    EXPECT_FALSE(l->PonerDescuentoMedio(1, QStringLiteral("100")));
    EXPECT_EQ(l->mediosPago[1].Descuento, "99,5");
    l->ClickEstadoMedio(1);
    l->ClickEstadoMedio(2);
    l->ClickEstadoMedio(2);
    l->ClickAccesoMedio(1);
    // The users text puts each entry in front of the ones before it.
    l->mediosPago[1].Usuarios = LogicaConfiguracion::TextoUsuarios({QStringLiteral("CLIENTE"), QStringLiteral("MESERO")});
    EXPECT_EQ(l->mediosPago[1].Usuarios, "MESERO, CLIENTE, ");
    l->mediosPago[0].Nombre = QStringLiteral("No se guarda");
    ASSERT_TRUE(l->Aplicar());
    auto otra = Abrir();
    EXPECT_EQ(otra->mediosPago[0].Nombre, "Efectivo");
    EXPECT_EQ(otra->mediosPago[1].Estado, "Activo");
    EXPECT_EQ(otra->mediosPago[1].Acceso, "X");
    EXPECT_EQ(otra->mediosPago[1].Descuento, "99,5");
    EXPECT_EQ(otra->mediosPago[1].Usuarios, "MESERO, CLIENTE, ");
    EXPECT_EQ(otra->mediosPago[2].Nombre, "Bono");
    EXPECT_EQ(otra->mediosPago[2].Estado, "Inactivo");
    EXPECT_TRUE(LogicaConfiguracion::PartesUsuarios(otra->mediosPago[1].Usuarios).contains("CLIENTE"));
}

// A spare means given a name books on the card's account, as a means added anew does: without
// its map row every payment by it fell to the voucher's difference line.
TEST_F(ConfiguracionTest, AMeansNamedInASpareSlotGetsItsAccountInTheMap) {
    SinMediosPago(db());
    dao.setVariable(QStringLiteral("Medios de Pago"), QStringLiteral("Efectivo"), QStringLiteral("0"));
    dao.setVariable(QStringLiteral("Medios de Pago Tarjeta"), QStringLiteral("Ninguno"), QStringLiteral("1"));
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable, Registro) VALUES (1, 'Ventas Tarjeta', 'Tarjeta', '111005001', 'x')");
    const auto cuenta = [&] {
        auto rs = db().Query("SELECT CodigoContable FROM XX0101 WHERE Concepto = 'Ventas Tarjeta' AND Detalle = 'Daviplata'");
        return rs.Eof() ? QString() : rs.Texto("CodigoContable");
    };
    ASSERT_EQ(cuenta(), "");
    auto l = Abrir();
    ASSERT_TRUE(l->NombreMedioEditable(1));
    l->PonerNombreMedio(1, QStringLiteral("Daviplata"));
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(cuenta(), "111005001");
    // Saving again adds no second row.
    ASSERT_TRUE(Abrir()->Aplicar());
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM XX0101 WHERE Detalle = 'Daviplata'").Entero("n"), 1);
}

// The means of a fresh database as the order screens get them: number and name.
QStringList MediosOfrecidos() {
    QStringList l;
    for (const RegMedioPago& m : DAO_XX0100().getMediosPago(true)) l << m.Vr + u' ' + m.Descripcion;
    return l;
}

// The means' access list offers "CLIENTE" and every labour of the staff: a member without a
// labour hides none of them and adds no blank access, whichever end the engine sorts it to.
TEST_F(ConfiguracionTest, TheMeansAccessesAreEveryStaffLabour) {
    db().Ejecutar(QStringLiteral("INSERT INTO PW (idtercero, IdEmpleado, Nombre, labor) VALUES (901, 901, 'SIN LABOR', NULL), "
                                 "(902, 902, 'RUTH', 'MESERO')"));
    auto l = Abrir();
    EXPECT_EQ(l->accesos, QStringList({"CLIENTE", "MAESTRO", "MESERO"}));
}

TEST_F(ConfiguracionTest, AnAddedMeansIsOfferedAfterApplyAndPaysABill) {
    SesionConDerechos({"Modificar Configuracion"});
    auto l = Abrir();
    ASSERT_EQ(l->mediosPago.size(), 3u);
    // What the name box refuses, each with the reason shown and nothing added.
    struct Caso {
        QVariant escrito;  // invalid: the box was cancelled
        QString aviso;
    };
    const std::vector<Caso> rechazos{
        {QVariant(), QString()},
        {QStringLiteral("   "), QStringLiteral("Escriba el nombre del medio de pago.")},
        {QStringLiteral("ninguno"), QStringLiteral("Escriba el nombre del medio de pago.")},
        {QStringLiteral(" tarjeta "), QStringLiteral("Ya existe un medio de pago llamado \"tarjeta\".")},
        {QString(31, u'x'), QStringLiteral("El nombre del medio de pago no puede tener más de 30 letras.")},
    };
    for (const Caso& c : rechazos) {
        respondedor().registros.clear();
        if (c.escrito.isValid()) respondedor().respuestas.push_back(c.escrito);
        EXPECT_FALSE(l->AgregarMedio()) << c.escrito.toString().toStdString();
        EXPECT_EQ(respondedor().Textos().size(), c.aviso.isEmpty() ? 1 : 2);
        if (!c.aviso.isEmpty()) { EXPECT_EQ(respondedor().Textos().last(), c.aviso); }
        EXPECT_EQ(l->mediosPago.size(), 3u);
    }
    respondedor().respuestas.push_back(QStringLiteral("  Transferencia   Nequi "));
    ASSERT_TRUE(l->AgregarMedio());
    EXPECT_EQ(l->mediosPago.back().Nombre, "Transferencia Nequi");
    EXPECT_EQ(l->mediosPago.back().Estado, "Activo");
    // Nothing is written before Apply.
    EXPECT_EQ(MediosOfrecidos(), (QStringList{"0 Efectivo", "1 Tarjeta", "2 Credito Clientes"}));
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(MediosOfrecidos(), (QStringList{"0 Efectivo", "1 Tarjeta", "2 Credito Clientes", "3 Transferencia Nequi"}));
    // The order screens of this session offer it at once.
    ASSERT_EQ(SesionPagos().MediosPagoUsuario.size(), 4u);
    EXPECT_EQ(SesionPagos().MediosPagoUsuario.back().Descripcion, "Transferencia Nequi");

    DiaNegocio dia(db());
    dia.Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000).Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    const int factura = dia.Pagar(QStringLiteral("7"), {DiaNegocio::Medio(3, QStringLiteral("Transferencia Nequi"), 25000)});
    ASSERT_GT(factura, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE CONCEPTO = 'Caja Recibido' AND DETALLE = ?"),
                     QStringLiteral("Transferencia Nequi")),
              1);
    // Now that a bill names it, it stays.
    SesionConDerechos({"Modificar Configuracion"});
    auto otra = Abrir();
    respondedor().registros.clear();
    EXPECT_FALSE(otra->QuitarMedio(3));
    EXPECT_TRUE(respondedor().Textos().last().startsWith(QStringLiteral("No se puede eliminar el medio de pago \"Transferencia Nequi\"")));
}

TEST_F(ConfiguracionTest, OnlyAMeansNoPaymentNamesIsRemoved) {
    SesionConDerechos({"Modificar Configuracion"});
    // A card paid with today, a voucher paid with on a closed day (history), a means never used.
    MedioPago(QStringLiteral("Bono"), QStringLiteral("3"));
    MedioPago(QStringLiteral("Cheque"), QStringLiteral("4"));
    DiaNegocio dia(db());
    dia.Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000).Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    ASSERT_GT(dia.Pagar(QStringLiteral("7"), {DiaNegocio::Medio(1, QStringLiteral("Tarjeta"), 25000)}), 0);
    db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (CONCEPTO, DETALLE, VALOR, IDFACTURA) VALUES ('Caja Recibido', 'BONO', -5000, '1')"));
    SesionConDerechos({"Modificar Configuracion"});

    struct Caso {
        QString medio;
        RespuestaMensaje respuesta;  // to the question, when it is asked
        bool quitado;
        QString aviso;  // the start of the refusal or of the question
    };
    const auto Si = RespuestaMensaje::Si, No = RespuestaMensaje::No;
    const std::vector<Caso> casos{
        {QStringLiteral("Efectivo"), Si, false, QStringLiteral("El medio de pago \"Efectivo\" es permanente")},
        {QStringLiteral("Tarjeta"), Si, false, QStringLiteral("No se puede eliminar el medio de pago \"Tarjeta\"")},
        {QStringLiteral("Bono"), Si, false, QStringLiteral("No se puede eliminar el medio de pago \"Bono\"")},
        {QStringLiteral("Cheque"), No, false, QStringLiteral("¿Eliminar el medio de pago \"Cheque\"?")},
        {QStringLiteral("Cheque"), Si, true, QStringLiteral("¿Eliminar el medio de pago \"Cheque\"?")},
        {QStringLiteral("Credito Clientes"), Si, true, QStringLiteral("¿Eliminar el medio de pago \"Credito Clientes\"?")},
    };
    auto l = Abrir();
    for (const Caso& c : casos) {
        const auto fila = std::find_if(l->mediosPago.begin(), l->mediosPago.end(),
                                       [&](const Configuracion::FilaMedioPago& m) { return m.Nombre == c.medio; });
        ASSERT_NE(fila, l->mediosPago.end()) << c.medio.toStdString();
        respondedor().registros.clear();
        respondedor().respuestas.push_back(static_cast<int>(c.respuesta));
        EXPECT_EQ(l->QuitarMedio(static_cast<int>(fila - l->mediosPago.begin())), c.quitado) << c.medio.toStdString();
        EXPECT_EQ(respondedor().Textos().size(), 1);
        EXPECT_TRUE(respondedor().Textos().value(0).startsWith(c.aviso)) << respondedor().Textos().join(u'\n').toStdString();
        respondedor().respuestas.clear();
    }
    // Nothing leaves the table before Apply.
    EXPECT_EQ(MediosOfrecidos().size(), 5);
    ASSERT_TRUE(l->Aplicar());
    EXPECT_EQ(MediosOfrecidos(), (QStringList{"0 Efectivo", "1 Tarjeta", "3 Bono"}));
    // A means added and removed again before Apply never reaches the table.
    auto otra = Abrir();
    respondedor().respuestas.push_back(QStringLiteral("Vale"));
    ASSERT_TRUE(otra->AgregarMedio());
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    EXPECT_TRUE(otra->QuitarMedio(static_cast<int>(otra->mediosPago.size()) - 1));
    ASSERT_TRUE(otra->Aplicar());
    EXPECT_EQ(MediosOfrecidos(), (QStringList{"0 Efectivo", "1 Tarjeta", "3 Bono"}));
}

TEST_F(ConfiguracionTest, AMeansPaidWithAtAnotherStationAfterItsRemovalIsKept) {
    SesionConDerechos({"Modificar Configuracion"});
    auto l = Abrir();
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    ASSERT_TRUE(l->QuitarMedio(1));
    DiaNegocio dia(db());
    dia.Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000).Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    ASSERT_GT(dia.Pagar(QStringLiteral("7"), {DiaNegocio::Medio(1, QStringLiteral("Tarjeta"), 25000)}), 0);
    SesionConDerechos({"Modificar Configuracion"});
    EXPECT_FALSE(AplicarEnLimite(*l));
    EXPECT_TRUE(respondedor().Textos().last().startsWith(QStringLiteral("No se puede eliminar el medio de pago \"Tarjeta\"")));
    EXPECT_EQ(MediosOfrecidos(), (QStringList{"0 Efectivo", "1 Tarjeta", "2 Credito Clientes"}));
}

TEST_F(ConfiguracionTest, AddingOrRemovingMeansNeedsTheRightToChangeTheConfiguration) {
    SesionConDerechos({"Registrar Abono Pre-Pago"});
    auto l = Abrir();
    respondedor().respuestas.push_back(QStringLiteral("Bono"));
    EXPECT_FALSE(l->AgregarMedio());
    EXPECT_FALSE(l->QuitarMedio(1));
    EXPECT_EQ(respondedor().Textos(), QStringList(2, DerechosPantalla::TextoSinDerecho()));
    EXPECT_EQ(l->mediosPago.size(), 3u);
}

// Apply saves some two hundred settings, nearly all as they were: on a server each statement is
// a round trip. The table is read once and only what changed is written; the table ends as it
// would have, and a changed box is written.
TEST_F(ConfiguracionTest, ApplyingWritesOnlyTheSettingsThatChanged) {
    // The first Apply of a new shop adds the settings it lacks, the second completes the rows
    // the first added (a plain save leaves VR blank and Vr2 0).
    ASSERT_TRUE(Abrir()->Aplicar());
    ASSERT_TRUE(Abrir()->Aplicar());
    const auto tabla = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE FROM XX0100"); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const char* c : {"NOMBRE", "DESCRIPCION", "VR", "Vr2", "VISIBLE"}) f << (rs.EsNulo(c) ? QStringLiteral("<nulo>") : rs.Texto(c));
            l << f.join(u'|');
        }
        l.sort();
        return l;
    };
    const QStringList antes = tabla();
    const auto aplicar = [&](const std::function<void(LogicaConfiguracion&)>& cambiar) {
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        auto anotada = std::make_shared<clsConnAdmin>(anotador, ruta());
        InstalarConexionBD(anotada);
        auto l = Abrir();
        cambiar(*l);
        const auto desde = anotador->sentencias.size();
        const bool aplicado = l->Aplicar();
        InstalarConexionBD(conexion_);
        anotada->desconectar();
        EXPECT_TRUE(aplicado);
        return anotador->sentencias.mid(desde);
    };
    const QStringList sinCambios = aplicar([](LogicaConfiguracion&) {});
    // The single settings' writers: a plain value, a flag, a number.
    const auto deAjustes = [](const QStringList& s) {
        return s.filter(QRegularExpression(QStringLiteral("^UPDATE XX0100 SET (DESCRIPCION = \\?, VR = ' '|VISIBLE = \\?|VR = \\? WHERE ID)")));
    };
    // Before, 154 plain values, 11 flags and 2 numbers, each with its statement; now what the
    // families rebuilt each time need.
    EXPECT_LE(deAjustes(sinCambios).size(), 10) << deAjustes(sinCambios).join(u'\n').toStdString();
    EXPECT_LE(sinCambios.size(), 60) << sinCambios.join(u'\n').toStdString();
    EXPECT_EQ(tabla(), antes);

    const QStringList unCambio = aplicar([](LogicaConfiguracion& l) { l.TextoDe("TextNombreEstablecimiento") = QStringLiteral("Donde Ñoño"); });
    EXPECT_EQ(deAjustes(unCambio).size(), deAjustes(sinCambios).size() + 1);
    EXPECT_EQ(Valor(QStringLiteral("Nombre Establecimiento")), QStringLiteral("Donde Ñoño"));
}

} // namespace
