// The remission screen: a remission sent by one branch and received (part refused) by another,
// the rows carried between their databases as the exchange carries outbox rows; a document
// without lines, a failed write and the checks leave nothing; the right is checked at the
// action; the screen's roads through the error boundary, and its pictures.
#include "PruebaStock.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/pantallas/DialogRemision.h"
#include "base/ConfiguracionSegunda.h"
#include "base/ErrorAviso.h"
#include "controls/EntradaTactil.h"
#include "controls/BtnGeneral.h"
#include "platform/Escritorio.h"
#include "controls/TextValidador.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Destination expected on the table 8 outbox rows, which are queued beside the table 16 row of a
// line sent to another branch.
const QString kCentralRemision = "000000000000000";
// Answers go into the scripted responder as plain integers, hence the casts from the message enum.
constexpr int kSi = static_cast<int>(RespuestaMensaje::Si);
constexpr int kNo = static_cast<int>(RespuestaMensaje::No);

// A second branch: a database of its own, with the first branch registered as a third party.
class Sucursal {
public:
    // The constructor keeps the result of conectar() instead of failing, so a test has to assert
    // conectado before it uses c.
    explicit Sucursal(const QString& dir) {
        ruta_ = CrearBasePrueba(dir + "/sucursal.db", servidor_);
        c.direccionDb(ruta_);
        conectado = c.conectar();
    }
    // Members are destroyed in reverse order of declaration, so servidor_ goes before c.
    // Disconnecting in the destructor body closes the connection while the test server object
    // still exists.
    ~Sucursal() { c.desconectar(); }
    clsConnAdmin c;
    bool conectado = false;

private:
    QString ruta_;
    std::unique_ptr<BaseServidorPrueba> servidor_;
};

class RemisionPantallaTest : public PruebaStock {
protected:
    // Builds the state the expected texts depend on: a user with the right, the south branch as a
    // third party, its agency and municipality, and a known remission counter.
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Registrar Remisiones"});
        // This branch (document 800100) knows the south branch (900200, client CLIB, branch 3).
        idSur = Tercero(db(), "900200", "SEDE SUR", "CLIB");
        // The first five digits of the agency id, 05001, are the municipality code looked up in
        // PSyAG. TextoAgencia() needs both rows to give "LOCAL SUR 3" and "MEDELLIN  ANTIOQUIA".
        db().Ejecutar("INSERT INTO SUCYAGEN (IDSYA, TERCERO, NOMBRE) VALUES ('05001003', '900200', 'LOCAL SUR 3')");
        // The municipality may already be in the test base, so it is added just when the lookup
        // finds no row.
        if (db().Query("SELECT 1 FROM PSyAG WHERE CODIGO = '05001'").Eof())
            db().Ejecutar("INSERT INTO PSyAG (CODIGO, NOMBREMUNICIPIO, NombreDpto) VALUES ('05001', 'MEDELLIN', 'ANTIOQUIA')");
        // The counter holds the last number used, not the next one: with 41 stored, the first
        // remission registered in a test is 42.
        db().Ejecutar("UPDATE XX0100 SET DESCRIPCION = '41' WHERE NOMBRE = 'Numero de Remision'");
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }
    // Inserts the third party and reads its id back by document, so the document must not already
    // be in that database. Ids belong to one database, which is why the two branches are matched
    // by document and not by id.
    static int Tercero(clsConnAdmin& c, const QString& doc, const QString& nombre, const QString& cliente) {
        c.Ejecutar("INSERT INTO TERCEROS (IdDocumento, Nombre, IdCliente, SyA) VALUES (?, ?, ?, 1)", doc, nombre, cliente);
        return static_cast<int>(c.Query("SELECT IDTERCERO FROM TERCEROS WHERE IDDOCUMENTO = ?", doc).Entero("IDTERCERO"));
    }
    // The exchange: each outbox row of table 16 for `destino` becomes, at the receiving branch,
    // an unconfirmed receipt line of the sender (known there by `remitente`), of its working date.
    static int Llevar(clsConnAdmin& origen, const QString& destino, clsConnAdmin& llegada, const QString& remitente) {
        // This query returns no rows and is used for its column list: the outbox stores the values
        // by position, CAMPO1 being the first column of MovInvHoy, CAMPO2 the second and so on.
        auto columnas = origen.Query("SELECT * FROM MovInvHoy WHERE 1 = 0");
        auto rs = origen.Query("SELECT * FROM COMUNICACIONES WHERE TABLA = 16 AND DESTINO = ? ORDER BY ID", destino);
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++n) {
            // Keys are upper-cased so that the lookups below work whatever case the database gives
            // the column names in.
            QMap<QString, QString> f;
            for (int i = 0; i < columnas.FieldCount(); ++i)
                f[columnas.FieldName(i).toUpper()] = rs.Texto(QString("CAMPO%1").arg(i + 1));
            // The line takes its id from the receiver's own counter. The sender's id comes from
            // another database and could clash with a row already here.
            const qint64 id = llegada.Query("UPDATE CONSECUTIVOMOVINV SET ULTIMO = ULTIMO + 1 RETURNING ULTIMO").Entero("ULTIMO");
            // The sign is turned because what left one branch enters the other: -2.375 at the
            // sender becomes 2.375 here. SYA is stored blank, so the reply is later addressed to
            // the client code alone. CONFIRMADO 0 is what makes the line pending.
            llegada.Ejecutar("INSERT INTO MovInvHoy (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, HORA, CANTIDAD, UNIDAD, IDTERCERO, SYA, "
                             "NUMERORR, CONFIRMADO, COSTO) VALUES (?, ?, ?, 'Recibo', ?, ?, ?, ?, ?, '', ?, 0, 0)",
                             id, f["CODIGO"], f["NOMBRE"], Estado().FechaSistema, f["HORA"], -f["CANTIDAD"].toDouble(),
                             f["UNIDAD"], remitente, f["NUMERORR"]);
        }
        return n;
    }
    // One text per movement, in id order: concept, name, quantity, unit, remission number, control
    // number, third party and confirmed flag. Fifteen significant digits keep 0.123456789 whole
    // without showing binary noise at the end.
    static QStringList Filas(clsConnAdmin& c) {
        QStringList l;
        for (auto rs = c.Query("SELECT * FROM MovInvHoy ORDER BY ID"); !rs.Eof(); rs.MoveNext())
            l << QString("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(rs.Texto("CONCEPTO"), rs.Texto("NOMBRE"), QString::number(rs.Real("CANTIDAD"), 'g', 15), rs.Texto("UNIDAD"),
                          rs.Texto("NUMERORR"), rs.Texto("CONTROL"), rs.Texto("IDTERCERO"), rs.SiNo("CONFIRMADO") ? "1" : "0");
        return l;
    }
    // Outbox rows as "table|destination" in the order they were queued, so a test checks both the
    // addressee and the sequence.
    static QStringList Cola(clsConnAdmin& c) {
        QStringList l;
        for (auto rs = c.Query("SELECT TABLA, DESTINO FROM COMUNICACIONES ORDER BY ID"); !rs.Eof(); rs.MoveNext())
            l << rs.Texto("TABLA") + "|" + rs.Texto("DESTINO");
        return l;
    }
    // A remission of two lines typed into the creation grid.
    static void Remision(LogicaRemision& l, int idtercero, const QString& sucursal) {
        l.ElegirRemision();
        l.ElegirTercero(idtercero, sucursal);
        l.PonerInsumo(0, "10100001", "TOMATE", "Kilo");
        l.PonerCantidad(0, "2,375");
        // The unit is left blank on purpose: the stored line is expected to say "Unidad".
        l.PonerInsumo(1, "10100002", "SAL", "");
        // Nine decimals, so that any rounding between the typed text, the database, the outbox and
        // the other branch would show.
        l.PonerCantidad(1, "0,123456789");
    }
    // Id of the south branch in this branch's database, set by SetUp. It means nothing in the
    // database of Sucursal.
    int idSur = 0;
};

// Follows one document through a full round trip: sent by the centre, received in part by the
// south, and the refused line returned. Each step reads what the one before it wrote, so the order
// cannot change.
TEST_F(RemisionPantallaTest, ARemissionReceivedByAnotherBranchKeepsQuantitiesAndNumbers) {
    Sucursal sur(dir_.path());
    ASSERT_TRUE(sur.conectado);
    const int idCentro = Tercero(sur.c, "800100", "SEDE CENTRO", "CLIA");
    // The receipt counter of the south stands at 9, so its receipt must be number 10. It differs
    // from 42 so that the two numbers cannot be confused in the rows.
    sur.c.Ejecutar("UPDATE XX0100 SET DESCRIPCION = '9' WHERE NOMBRE = 'Numero de Recibo Productos y/o Insumos'");

    // The centre sends two lines to the south's branch 3.
    LogicaRemision centro(&db());
    std::vector<qint64> impresos;
    // Takes the place of real printing and records the number it is asked to print.
    centro.imprimirDocumento = [&](qint64 n, const RegTercero&, bool) { impresos.push_back(n); };
    Remision(centro, idSur, "05001003");
    // For a remission the question comes after the document is registered and asks whether to
    // print it, so this yes is what puts 42 into impresos.
    respondedor().respuestas = {kSi};
    ASSERT_EQ(centro.Registrar(), LogicaRemision::Resultado::Registrado);
    EXPECT_EQ(centro.NumeroDocumento, 42);
    EXPECT_EQ(impresos, std::vector<qint64>{42});
    // Goods leaving are stored as negative amounts, already confirmed. The document number 42
    // fills both the remission number and the control number.
    EXPECT_EQ(Filas(db()), QStringList({"Remision|TOMATE|-2.375|Kilo|42|42|900200|1", "Remision|SAL|-0.123456789|Unidad|42|42|900200|1"}));
    // Two outbox rows for each line: table 16 to the receiving branch, addressed as client code
    // plus agency (CLIB and 05001003), then table 8.
    EXPECT_EQ(Cola(db()), QStringList({"16|CLIB05001003", "8|" + kCentralRemision, "16|CLIB05001003", "8|" + kCentralRemision}));

    // The exchange carries the lines; the south accepts the tomato and refuses the salt.
    ASSERT_EQ(Llevar(db(), "CLIB05001003", sur.c, "800100"), 2);
    LogicaRemision sucursal(&sur.c);
    sucursal.ElegirRecibo();
    // The result counts pending remissions and not lines: two carried lines with number 42 from
    // one sender give 1. With a single match the sender and its lines are loaded at once, as the
    // next checks show.
    ASSERT_EQ(sucursal.BuscarPendientes("42"), 1);
    EXPECT_EQ(sucursal.ModoTabla, QString("Modificacion"));
    EXPECT_EQ(sucursal.TerceroDocumento.IdTercero, idCentro);
    // Two carried lines plus the empty row at the end.
    ASSERT_EQ(sucursal.Lineas.size(), 3u);
    EXPECT_EQ(sucursal.Lineas[0].Cantidad, QString("2,375"));
    EXPECT_EQ(sucursal.Lineas[1].Cantidad, QString("0,123456789"));
    EXPECT_EQ(sucursal.Lineas[1].Estado, QString("No Confirmado"));
    sucursal.AlternarConfirmado(0);
    // For a receipt with refused lines this yes answers a question asked before anything is
    // written; a no there ends in Cancelado.
    respondedor().respuestas = {kSi};
    ASSERT_EQ(sucursal.Registrar(), LogicaRemision::Resultado::Registrado);
    EXPECT_EQ(sucursal.NumeroDocumento, 10);
    // The refused salt is entered as received and then sent back as a remission of the same
    // amount, so 0.123456789 - 0.123456789 leaves the stock unchanged. All three rows keep the
    // sender's number 42, with the receipt's own number 10 as control.
    EXPECT_EQ(Filas(sur.c), QStringList({"Recibo|TOMATE|2.375|Kilo|42|10|800100|1", "Recibo|SAL|0.123456789|Unidad|42|10|800100|1",
                                         "Remision|SAL|-0.123456789|Unidad|42|10|800100|1"}));
    // The accepted tomato queues nothing; the returned salt alone goes out. The destination is
    // CLIA without an agency because the carried lines had a blank SYA.
    EXPECT_EQ(Cola(sur.c), QStringList({"16|CLIA", "8|" + kCentralRemision}));
    EXPECT_EQ(sur.c.Query("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = 'Numero de Recibo Productos y/o Insumos'").Texto("DESCRIPCION"),
              QString("10"));
    // The refused salt comes back to the centre under its own remission number.
    ASSERT_EQ(Llevar(sur.c, "CLIA", db(), "900200"), 1);
    const auto vuelta = DAO_MovInv(db()).RecibosSinConfirmar("42");
    ASSERT_EQ(vuelta.size(), 1u);
    EXPECT_EQ(vuelta[0].IdTercero, QString("900200"));
    // The amount was -0.123456789 in the south's outbox and is positive again here, as a pending
    // receipt of the centre.
    EXPECT_DOUBLE_EQ(DAO_MovInv(db()).LineasDocumento(42, true, "900200", "", true)[0].Cantidad, 0.123456789);
}

// A registered remission prints as laid-out pages on the invoice printer: letter sheets unless
// the settings say "Facturacion" (roll paper). A print queue is never handed a workbook.
TEST_F(RemisionPantallaTest, ARegisteredRemissionPrintsAsPagesOnTheInvoicePrinter) {
    // Stands in for the desktop and notes each file handed over for printing. The list must still
    // be empty at the end, which shows that the pages went to the printer directly.
    class EscritorioQueCuenta : public plataforma::Escritorio {
    public:
        bool abrirArchivo(const QString&) override { return true; }
        bool imprimirArchivo(const QString& ruta, QString*) override {
            impresos << ruta;
            return true;
        }
        void copiarAlPortapapeles(const QString&) override {}
        QString textoPortapapeles() override { return {}; }
        QStringList impresos;
    };
    auto escritorio = std::make_shared<EscritorioQueCuenta>();
    plataforma::InstalarEscritorio(escritorio);
    auto captura = InstalarImpresoraCaptura({QStringLiteral("Caja")});
    // The setting is shared with code outside this test, so its value is kept here and put back
    // after the two cases.
    const QString previa = SegundaConfiguracion().ImprimirRemisionEn;
    struct Caso {
        QString en;
        PapelDocumento papel;
    };
    for (const Caso& c : {Caso{QString(), PapelDocumento::Carta}, Caso{QStringLiteral("Facturacion"), PapelDocumento::Ticket}}) {
        SegundaConfiguracion().ImprimirRemisionEn = c.en;
        // Emptied for each case, so that the single job checked below belongs to this registration
        // and not to the one before.
        captura->trabajos.clear();
        LogicaRemision l(&db());
        Remision(l, idSur, "05001003");
        respondedor().respuestas = {kSi, kSi};
        ASSERT_EQ(l.Registrar(), LogicaRemision::Resultado::Registrado);
        ASSERT_EQ(captura->trabajos.size(), 1u) << c.en.toStdString();
        EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Caja"));
        EXPECT_EQ(captura->trabajos[0].documento.papel, c.papel) << c.en.toStdString();
        const QString texto = captura->Texto();
        EXPECT_TRUE(texto.contains(QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("TOMATE"))) << texto.toStdString();
    }
    EXPECT_TRUE(escritorio->impresos.isEmpty());
    SegundaConfiguracion().ImprimirRemisionEn = previa;
    QuitarImpresoraCaptura();
    plataforma::InstalarEscritorio(nullptr);
}

// The sender's number is read by the one rule by every road that reads it: looking up pending
// receipts and reprinting a receipt refuse what the rule refuses, naming the box, and look up or
// print nothing; grouped thousands read as typed.
TEST_F(RemisionPantallaTest, TheRemissionNumberIsReadByTheOneRuleByEveryRoad) {
    // Each text breaks a different part of the rule: not a whole number, negative, zero, too
    // large. Exponents count as not whole here, while the quantity box does read them as numbers.
    const struct {
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"4x", "Numero de Remision: escriba un número entero."},
        {"1e3", "Numero de Remision: escriba un número entero."},
        {"-5", "Numero de Remision: el valor -5 es negativo."},
        {"0", "Numero de Remision: debe ser mayor que cero."},
        {"7702004003508", "Numero de Remision: el valor 7702004003508 es demasiado grande (máximo 999999999999)."},
    };
    for (const auto& c : casos) {
        LogicaRemision l(&db());
        l.ElegirRecibo();
        int impresos = 0;
        l.imprimirDocumento = [&](qint64, const RegTercero&, bool) { ++impresos; };
        // The failure is recorded inside the try block, so a text that is wrongly accepted is
        // reported by name and the remaining cases still run.
        try {
            l.BuscarPendientes(QString::fromLatin1(c.texto));
            ADD_FAILURE() << c.texto << " was looked up";
        } catch (const ErrorAviso& e) {
            EXPECT_EQ(e.texto(), QString::fromUtf8(c.mensaje)) << c.texto;
        }
        EXPECT_TRUE(l.RecibosPendientes.empty()) << c.texto;
        // No document has been registered, so the concept and number that a reprint works from are
        // set by hand.
        l.ConceptoDocumento = QStringLiteral("Recibo");
        l.NumeroRemisionTexto = QString::fromLatin1(c.texto);
        EXPECT_THROW(l.Imprimir(), ErrorAviso) << c.texto;
        EXPECT_EQ(impresos, 0) << c.texto;
    }
    // A blank box looks up every pending receipt and prints nothing, as before.
    LogicaRemision l(&db());
    l.ElegirRecibo();
    EXPECT_NO_THROW(l.BuscarPendientes(QString()));
    // Starting from -1 shows that the function really filled the result. The dot groups thousands,
    // so "1.500" gives 1500, and an empty text means there is no problem.
    qint64 n = -1;
    l.NumeroRemisionTexto = QStringLiteral("1.500");
    EXPECT_EQ(l.ProblemaNumeroRemision(&n), QString());
    EXPECT_EQ(n, 1500);
}

// Three kinds of refusal in turn: failed checks, a write rejected by the database and a missing
// right. The counter must still offer 42 after the first two.
TEST_F(RemisionPantallaTest, ChecksAndFailuresWriteNothingAndDrawNoNumber) {
    struct Caso {
        const char* nombre;
        std::function<void(LogicaRemision&)> preparar;
        LogicaRemision::Resultado resultado;
        QString mensaje;
    };
    // Each case fills in just enough to reach the check it names. The result matters as well as
    // the text: a missing third party or number has its own value, apart from Rechazado.
    const std::vector<Caso> casos = {
        {"no kind", [&](LogicaRemision& l) { l.ElegirTercero(idSur, ""); }, LogicaRemision::Resultado::Rechazado,
         "Debe seleccionar un concepto"},
        {"no third party", [](LogicaRemision& l) { l.ElegirRemision(); }, LogicaRemision::Resultado::FaltaTercero,
         "Debe seleccionar un tercero"},
        {"receipt without a number",
         [&](LogicaRemision& l) {
             l.ElegirRecibo();
             l.ElegirTercero(idSur, "");
             // Spaces alone count as a missing number and get their own message, before the rule
             // for typed numbers is applied.
             l.NumeroRemisionTexto = "  ";
         },
         LogicaRemision::Resultado::FaltaNumero, "Falta el Numero de la Remision "},
        // The sender's number is read by the one rule of typed numbers, naming the box.
        {"receipt with letters for a number",
         [&](LogicaRemision& l) {
             l.ElegirRecibo();
             l.ElegirTercero(idSur, "");
             l.NumeroRemisionTexto = "4x";
         },
         LogicaRemision::Resultado::FaltaNumero, "Numero de Remision: escriba un número entero."},
        {"receipt with a negative number",
         [&](LogicaRemision& l) {
             l.ElegirRecibo();
             l.ElegirTercero(idSur, "");
             l.NumeroRemisionTexto = "-5";
         },
         LogicaRemision::Resultado::FaltaNumero, "Numero de Remision: el valor -5 es negativo."},
        {"receipt numbered 0",
         [&](LogicaRemision& l) {
             l.ElegirRecibo();
             l.ElegirTercero(idSur, "");
             l.NumeroRemisionTexto = "0";
         },
         LogicaRemision::Resultado::FaltaNumero, "Numero de Remision: debe ser mayor que cero."},
        {"receipt with a scanned bar code for a number",
         [&](LogicaRemision& l) {
             l.ElegirRecibo();
             l.ElegirTercero(idSur, "");
             l.NumeroRemisionTexto = "7702004003508";
         },
         LogicaRemision::Resultado::FaltaNumero,
         "Numero de Remision: el valor 7702004003508 es demasiado grande (máximo 999999999999)."},
        {"only the empty row",
         [&](LogicaRemision& l) {
             l.ElegirRemision();
             l.ElegirTercero(idSur, "");
         },
         LogicaRemision::Resultado::Rechazado, "Debe escribir un insumo para la remision"},
        {"an item without quantity",
         [&](LogicaRemision& l) {
             l.ElegirRemision();
             l.ElegirTercero(idSur, "");
             l.PonerInsumo(0, "10100001", "TOMATE", "Kilo");
             l.PonerCantidad(0, "abc");
         },
         LogicaRemision::Resultado::Rechazado, "Cantidad de TOMATE (fila 1): \"abc\" no es un número."},
        {"confirmation grid with no sender chosen",
         [&](LogicaRemision& l) {
             l.ElegirRecibo();
             l.ElegirTercero(idSur, "");
             l.NumeroRemisionTexto = "5";
             // Loading the confirmation grid without looking up a remission gives it no lines, so
             // registering ends with the same message as an empty creation grid.
             l.CargarTablaModificacion();
         },
         LogicaRemision::Resultado::Rechazado, "Debe escribir un insumo para la remision"},
    };
    for (const Caso& c : casos) {
        // Messages of the previous case are dropped, so the comparison below also proves that one
        // message, and no more, was shown.
        respondedor().registros.clear();
        LogicaRemision l(&db());
        c.preparar(l);
        EXPECT_EQ(l.Registrar(), c.resultado) << c.nombre;
        EXPECT_EQ(respondedor().Textos(), QStringList{c.mensaje}) << c.nombre;
    }
    EXPECT_TRUE(Filas(db()).isEmpty());
    EXPECT_TRUE(Cola(db()).isEmpty());
    // Asking for the next number does not use it up: it is asked again after the failed write
    // below and must still give 42.
    EXPECT_EQ(DAO_MovInv(db()).NuevoNumeroRemision(), 42);

    // A line refused by the database: the whole document and its number are gone, and the
    // screen keeps what was typed so the user can try again.
    RechazarEscrituras("MovInvHoy", "INSERT", "NEW.NOMBRE = 'SAL'");
    LogicaRemision l(&db());
    Remision(l, idSur, "05001003");
    // The database error leaves Registrar as an exception and not as a result value; on the real
    // screen the error boundary reports it.
    EXPECT_THROW(l.Registrar(), plataforma::ErrorBD);
    EXPECT_TRUE(Filas(db()).isEmpty());
    EXPECT_TRUE(Cola(db()).isEmpty());
    EXPECT_EQ(DAO_MovInv(db()).NuevoNumeroRemision(), 42);
    EXPECT_EQ(l.Lineas.size(), 3u);

    // Without the right nothing is asked or written.
    SesionConDerechos({});
    respondedor().registros.clear();
    LogicaRemision sinDerecho(&db());
    Remision(sinDerecho, idSur, "05001003");
    EXPECT_EQ(sinDerecho.Registrar(), LogicaRemision::Resultado::Rechazado);
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(Filas(db()).isEmpty());
}

// The document gives the sign: a typed quantity is a positive number within "Cantidad Maxima",
// and anything else is refused naming that quantity, with nothing written.
TEST_F(RemisionPantallaTest, QuantitiesOutsideTheBoundsAreRefusedNamingTheField) {
    struct Caso { const char* cantidad; const char* motivo; };
    // The exponent forms are read as numbers and fail on the maximum, while "nan" and "5abc" are
    // not numbers at all. "100.000" is one hundred thousand, just above 99999, because the dot
    // groups thousands.
    const Caso casos[] = {
        {"-5", "el valor -5 es negativo."},
        {"0", "debe ser mayor que cero."},
        {"1e300", "el valor 1e300 es demasiado grande (máximo 99999)."},
        {"1e15", "el valor 1e15 es demasiado grande (máximo 99999)."},
        {"nan", "\"nan\" no es un número."},
        {"5abc", "\"5abc\" no es un número."},
        {"100.000", "el valor 100.000 es demasiado grande (máximo 99999)."},
    };
    for (const Caso& c : casos) {
        respondedor().registros.clear();
        LogicaRemision l(&db());
        l.ElegirRemision();
        l.ElegirTercero(idSur, "");
        l.PonerInsumo(0, "10100001", "TOMATE", "Kilo");
        // The first line is valid, so the message has to point at row 2, and the empty table
        // afterwards shows that the good line was not stored alone.
        l.PonerCantidad(0, "2");
        l.PonerInsumo(1, "10100002", "SAL", "Unidad");
        l.PonerCantidad(1, c.cantidad);
        EXPECT_EQ(l.Registrar(), LogicaRemision::Resultado::Rechazado) << c.cantidad;
        ASSERT_EQ(respondedor().registros.size(), 1u) << c.cantidad;
        // Both sides are lowered, so the comparison does not depend on the letter case in which
        // the typed value is repeated.
        EXPECT_EQ(respondedor().registros[0].texto.toLower(), QString("Cantidad de SAL (fila 2): %1").arg(c.motivo).toLower()) << c.cantidad;
    }
    EXPECT_TRUE(Filas(db()).isEmpty());
    EXPECT_EQ(DAO_MovInv(db()).NuevoNumeroRemision(), 42);
}

TEST_F(RemisionPantallaTest, AnsweringNoToTheConfirmationWritesNothing) {
    // The pending receipt is written straight into the table, so its id is drawn from the counter
    // first, as the exchange helper does.
    const qint64 id = db().Query("UPDATE CONSECUTIVOMOVINV SET ULTIMO = ULTIMO + 1 RETURNING ULTIMO").Entero("ULTIMO");
    db().Ejecutar("INSERT INTO MovInvHoy (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, IDTERCERO, SYA, NUMERORR, CONFIRMADO) "
                  "VALUES (?, '10100001', 'TOMATE', 'Recibo', ?, 4, '900200', '05001003', '77', 0)",
                  id, Estado().FechaSistema);
    LogicaRemision l(&db());
    l.ElegirRecibo();
    ASSERT_EQ(l.BuscarPendientes("77"), 1);
    EXPECT_EQ(l.TextoAgencia(), QString("Agencia\nLOCAL SUR 3\nMEDELLIN  ANTIOQUIA\n05001003"));
    respondedor().respuestas = {kNo};
    // The line is still unconfirmed, so Registrar asks before writing, and a no leaves it pending:
    // flag 0, no control number and nothing queued.
    EXPECT_EQ(l.Registrar(), LogicaRemision::Resultado::Cancelado);
    EXPECT_EQ(Filas(db()), QStringList({"Recibo|TOMATE|4||77||900200|0"}));
    EXPECT_TRUE(Cola(db()).isEmpty());
}

// Drives the real dialog through its widgets: one document registered, then one that the database
// rejects on the same open screen.
TEST_F(RemisionPantallaTest, TheScreenTypesADocumentAndTakesNoInputWhileItIsWritten) {
    Item("10100001", "TOMATE");
    DialogRemision d;
    d.resize(1024, 768);
    d.show();
    auto* tabla = d.findChild<QTableWidget*>("TablaRemisiones");
    EXPECT_FALSE(tabla->isVisible());
    d.findChild<QRadioButton*>("Option1_0")->click();
    // Choosing the kind shows the next number padded to four digits: counter 41 gives 0042. The
    // number is only displayed at this point, not taken.
    EXPECT_EQ(d.findChild<QRadioButton*>("Option1_0")->text(), QString("Remision Nº 0042"));
    ASSERT_TRUE(tabla->isVisible());
    d.Logica().ElegirTercero(idSur, "05001003");
    // The first line is in grid row 1, with the item in column 1 and its quantity in column 2. The
    // current cell decides which line ElegirInsumo fills.
    tabla->setCurrentCell(1, 1);
    d.ElegirInsumo({"10100001", "TOMATE", "False", "Kilo", "Materia Prima", "1"});
    auto* cantidad = d.findChild<QLineEdit*>("TextCantidad");
    ASSERT_TRUE(cantidad->isVisible());
    // A tap on the quantity opens the number pad.
    EXPECT_EQ(EntradaTactil::QueAbre(cantidad), EntradaTactil::Toque::Pad);
    cantidad->clear();
    // A dot typed on the keyboard turns into the decimal comma. Left as a dot it could be taken
    // for a thousands mark.
    QTest::keyClicks(cantidad, "1.5");
    EXPECT_EQ(cantidad->text(), QString("1,5"));
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_EQ(tabla->item(1, 2)->text(), QString("1,5"));
    // The filled line in row 1 and a new empty row below it, ready for the next item.
    EXPECT_EQ(tabla->rowCount(), 3);
    // While the document is written every control that takes input is off.
    bool bloqueada = false;
    // The state is sampled from inside the write, because the controls are enabled again by the
    // time Click returns.
    d.Logica().alEscribir = [&] {
        bloqueada = !d.findChild<BtnGeneral*>("BtnRegistrar")->Enabled() && !tabla->isEnabled() &&
                    !d.findChild<BtnGeneral*>("ButtonSalir")->Enabled();
    };
    d.Logica().imprimirDocumento = [](qint64, const RegTercero&, bool) {};
    // A no here just declines the printing; the remission is already registered, as the stored row
    // below shows.
    respondedor().respuestas = {kNo};
    d.findChild<BtnGeneral*>("BtnRegistrar")->Click();
    EXPECT_TRUE(bloqueada);
    EXPECT_TRUE(d.findChild<BtnGeneral*>("BtnRegistrar")->Enabled());
    EXPECT_EQ(Filas(db()), QStringList({"Remision|TOMATE|-1.5|Kilo|42|42|900200|1"}));
    EXPECT_FALSE(tabla->isVisible());
    // A database failure is reported by the boundary and leaves the screen usable.
    RechazarEscrituras("MovInvHoy", "INSERT");
    d.findChild<QRadioButton*>("Option1_0")->click();
    tabla->setCurrentCell(1, 1);
    d.ElegirInsumo({"10100001", "TOMATE", "False", "Kilo", "Materia Prima", "1"});
    QTest::keyClicks(cantidad, "2");
    QTest::keyClick(cantidad, Qt::Key_Return);
    // Cleared so that the one message counted after the click is the report of the failed write.
    respondedor().registros.clear();
    d.findChild<BtnGeneral*>("BtnRegistrar")->Click();
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(d.findChild<BtnGeneral*>("BtnRegistrar")->Enabled());
    EXPECT_EQ(Filas(db()).size(), 1);
}

// The quantity typed on a line is the one the document stores, read as the box's one rule reads
// it, also when the user saves without pressing Enter in the box first.
TEST_F(RemisionPantallaTest, TheQuantityLeftOpenIsReadAsTypedAndStored) {
    Item("10100001", "TOMATE");
    // Numbers run on from 42 to 45 because all four documents are registered in the same database.
    // "1.000" is one thousand and "1.234,5" is 1234.5: the dot groups and the comma marks
    // decimals.
    const struct { const char* texto; const char* fila; } casos[] = {
        {"3", "Remision|TOMATE|-3|Kilo|42|42|900200|1"},
        {"2,5", "Remision|TOMATE|-2.5|Kilo|43|43|900200|1"},
        {"1.000", "Remision|TOMATE|-1000|Kilo|44|44|900200|1"},
        {"1.234,5", "Remision|TOMATE|-1234.5|Kilo|45|45|900200|1"},
    };
    // One dialog serves all the cases, so the test also shows that a registered document leaves
    // the screen ready for the next one.
    DialogRemision d;
    d.resize(1024, 768);
    d.show();
    d.Logica().imprimirDocumento = [](qint64, const RegTercero&, bool) {};
    auto* tabla = d.findChild<QTableWidget*>("TablaRemisiones");
    auto* cantidad = d.findChild<QLineEdit*>("TextCantidad");
    QStringList esperadas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        d.findChild<QRadioButton*>("Option1_0")->click();
        d.Logica().ElegirTercero(idSur, "05001003");
        tabla->setCurrentCell(1, 1);
        d.ElegirInsumo({"10100001", "TOMATE", "False", "Kilo", "Materia Prima", "1"});
        ASSERT_TRUE(cantidad->isVisible());
        // Setting the text directly skips the key handling and leaves the box open, so the save
        // button has to take the pending value into the line itself.
        cantidad->setText(QString::fromLatin1(c.texto));  // pasted, no Enter
        respondedor().registros.clear();
        respondedor().respuestas = {kNo};
        d.findChild<BtnGeneral*>("BtnRegistrar")->Click();
        // value(0) gives an empty text when no message was shown, so the check fails cleanly
        // instead of reading past the end.
        EXPECT_EQ(respondedor().Textos().value(0), QString("Registro correccto. Desea imprimir la remision"));
        // Expected rows pile up because Filas reads the whole table, including the documents of
        // earlier cases.
        esperadas << QString::fromLatin1(c.fila);
        EXPECT_EQ(Filas(db()), esperadas);
    }
}

// Adds the window size as a parameter, so the same picture test runs once for each resolution.
class CapturaRemision : public RemisionPantallaTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaRemision, ARemissionBeingTyped) {
    DialogRemision d;
    d.resize(GetParam());
    d.show();
    d.findChild<QRadioButton*>("Option1_0")->click();
    d.Logica().ElegirTercero(idSur, "05001003");
    auto* tabla = d.findChild<QTableWidget*>("TablaRemisiones");
    auto* cantidad = d.findChild<QLineEdit*>("TextCantidad");
    // Pressing Enter on a quantity adds the next empty row, which the following round then
    // selects; the rows therefore have to be filled in order, starting from 1.
    for (int i = 1; i <= 3; ++i) {
        tabla->setCurrentCell(i, 1);
        d.ElegirInsumo({QString("1010000%1").arg(i), QString("INSUMO DE PRUEBA %1").arg(i), "False", "Kilo", "Materia Prima", "1"});
        QTest::keyClicks(cantidad, "2,5");
        QTest::keyClick(cantidad, Qt::Key_Return);
    }
    // Pending layout and paint events are handled first, so that the measurements and the picture
    // show the finished screen.
    QApplication::processEvents();
    // A layout that needs more room than requested makes the window grow; a width above the
    // parameter means the screen would not fit that resolution.
    EXPECT_LE(d.width(), GetParam().width());
    // Compared with an empty text, so that a failure prints the problems found, one to a line.
    EXPECT_EQ(ProblemasTactiles(&d, {d.findChild<QTableWidget*>("TablaRemisiones")}).join(u'\n').toStdString(), "");
    // The size goes into the file name, for example remision-1024x768.png, so that one resolution
    // does not overwrite the other.
    EXPECT_TRUE(GuardarCaptura(&d, QString("remision-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaRemision, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
