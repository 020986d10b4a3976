// The reservations screen: the checks of both entry panels, a reservation registered with its
// deposit and moved to another day, fulfilment and closing only once and never with cash held,
// a change refused once the reservation was fulfilled elsewhere, the right asked at each change,
// the seed of the two fixed accounts, and pictures of the three tabs at both station sizes.
#include "purchases/PruebaDiario.h"
#include "fixtures/NombreTamano.h"
#include "fixtures/ImpresoraCaptura.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "app/Servicios.h"
#include "reservations/pantallas/AlmanaqueTactil.h"
#include "base/ErrorAviso.h"
#include "controls/BtnGeneral.h"
#include "controls/EntradaTactil.h"
#include "controls/TextValidador.h"
#include "reportgrid/FlexGridReport.h"
#include "reservations/pantallas/FrmReservas.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"
#include "platform/Impresoras.h"
#include "printing/DocumentosPdf.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimeEdit>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

const int kSi = static_cast<int>(RespuestaMensaje::Si);
const int kNo = static_cast<int>(RespuestaMensaje::No);

class FrmReservasTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        SesionConDerechos({LogicaFrmReservas::kDerecho}, 0, kUsuario);
        Estado().NombreEstablecimiento = "Tessmar";
    }
    std::unique_ptr<FrmReservas> Abrir() {
        auto s = std::make_unique<FrmReservas>();
        s->Logica().ImprimirTiquete = [this](long long id) { tiquetes << id; };
        s->show();
        return s;
    }
    template <typename T>
    static T* Hijo(FrmReservas& s, const char* nombre) {
        T* w = s.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    static void Escribir(FrmReservas& s, const char* nombre, const QString& t) { Hijo<QLineEdit>(s, nombre)->setText(t); }
    static void Monto(FrmReservas& s, const char* nombre, const QString& t) { Hijo<TextValidador>(s, nombre)->setText(t); }
    // The box the screen gave the focus to (or one inside it).
    static bool ConFoco(FrmReservas& s, const char* nombre) {
        QWidget* w = s.findChild<QWidget*>(QString::fromLatin1(nombre));
        return w && s.focusWidget() && (s.focusWidget() == w || w->isAncestorOf(s.focusWidget()));
    }
    static void Pulsar(FrmReservas& s, const char* boton) { Hijo<BtnGeneral>(s, boton)->cmdGeneral->click(); }
    // Fills the registration panel with a valid reservation.
    static void Llenar(FrmReservas& s, const QDate& dia, const QString& efectivo = {}, const QString& tarjeta = {}) {
        Escribir(s, "TextNombreCliente", "Ana 'ñ'");
        Escribir(s, "TextTelefono", "3001");
        Hijo<QDateEdit>(s, "dtpFecha")->setDate(dia);
        Hijo<QTimeEdit>(s, "dtpHora")->setTime(QTime(19, 30));
        Escribir(s, "TextPersonas", "4");
        Escribir(s, "TextMesa", "Terraza");
        Escribir(s, "TextDetalles", "Cumpleaños");
        Monto(s, "txtAbonoEfectivo", efectivo);
        Monto(s, "txtAbonoTarjeta", tarjeta);
    }
    // A click on a row of a list (visible column k is inner column k + 1).
    static void Fila(FrmReservas& s, const char* lista, int fila, const QString& columna) {
        auto* g = Hijo<FlexGridReport>(s, lista);
        QString c = columna;
        g->PulsarCelda(fila, g->IndiceColumna(c));
    }
    QString Reserva(long long id) {
        return Filas("SELECT FECHARESERVA, HORA, PERSONAS, CAST(ABONO AS BIGINT), ESPECIE, ESTADO FROM RESERVAS WHERE IDCODIGO = ?", id)
            .value(0);
    }
    int Cuenta(const QString& tabla) { return Texto(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(); }

    QList<long long> tiquetes;
};

TEST_F(FrmReservasTest, EachRefusedEntryShowsItsMessageFocusesItsBoxAndStoresNothing) {
    struct Caso {
        const char* que;
        const char* caja;
        QString valor;
        const char* mensaje;
        const char* foco;
    };
    const std::vector<Caso> casos = {
        {"no name", "TextNombreCliente", "  ", "Debe seleccionar un cliente para la reserva", ""},
        // The number of people is read by the one rule, and its refusal names the box.
        {"no persons typed", "TextPersonas", "", "Numero de Personas: escriba un número.", "TextPersonas"},
        {"persons no number", "TextPersonas", "cuatro", "Numero de Personas: escriba un número entero.", "TextPersonas"},
        {"persons beyond the column", "TextPersonas", "40000", "Numero de Personas: el valor 40000 es demasiado grande (máximo 1000).", "TextPersonas"},
        {"persons negative", "TextPersonas", "-2", "Numero de Personas: el valor -2 es negativo.", "TextPersonas"},
        // People are a whole count of at least one, up to what a reservation seats.
        {"no persons", "TextPersonas", "0", "Numero de Personas: el valor 0 es menor que 1.", "TextPersonas"},
        {"persons beyond a reservation", "TextPersonas", "1001", "Numero de Personas: el valor 1001 es demasiado grande (máximo 1000).", "TextPersonas"},
        {"persons pasted with grouping", "TextPersonas", "5.000", "Numero de Personas: el valor 5.000 es demasiado grande (máximo 1000).", "TextPersonas"},
        {"persons not whole", "TextPersonas", "2,5", "Numero de Personas: escriba un número entero.", "TextPersonas"},
        {"persons 1e300", "TextPersonas", "1e300", "Numero de Personas: escriba un número entero.", "TextPersonas"},
        {"persons NaN", "TextPersonas", "NaN", "Numero de Personas: escriba un número entero.", "TextPersonas"},
        {"persons with a control byte", "TextPersonas", QString::fromLatin1("4\x01"), "Numero de Personas: tiene caracteres de control.", "TextPersonas"},
        // A blank table with tables on the map: TheTableIsOneOfTheMapsAndNoneIsNeededWithoutTables.
    };
    auto s = Abrir();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        respondedor().registros.clear();
        Llenar(*s, QDate(2024, 3, 5), "abc");
        Escribir(*s, k.caja, k.valor);
        Pulsar(*s, "BtnRegistrar");
        EXPECT_EQ(respondedor().Textos(), QStringList{k.mensaje});
        EXPECT_EQ(respondedor().registros.at(0).titulo, "Datos de Registro");
        if (*k.foco) {
            EXPECT_TRUE(ConFoco(*s, k.foco));
        }
    }
    // A deposit part that is no amount, or is below 0 or beyond "Valor Maximo", is refused
    // naming it: never stored as a deposit of 0.
    const struct { const char* caja; const char* valor; const char* mensaje; } abonos[] = {
        {"txtAbonoEfectivo", "abc", "Abono Efectivo: \"abc\" no es un valor."},
        {"txtAbonoEfectivo", "-20.000", "Abono Efectivo: el valor -20.000 es negativo."},
        {"txtAbonoTarjeta", "50.000x", "Abono Tarjeta: \"50.000x\" no es un valor."},
        {"txtAbonoTarjeta", "1e300", "Abono Tarjeta: el valor 1e300 es demasiado grande (máximo $ 99.999.999.999)."},
        {"txtAbonoEfectivo", "2.000.000.000.000", "Abono Efectivo: el valor 2.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"txtAbonoConsignacion", "900.000.000.000.000", "Abono Consignacion: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"txtAbonoTarjeta", "NaN", "Abono Tarjeta: \"NaN\" no es un valor."},
        {"txtAbonoTarjeta", "Inf", "Abono Tarjeta: \"Inf\" no es un valor."},
        // Control bytes are no amount either.
        {"txtAbonoConsignacion", "5\x1b" "0", "Abono Consignacion: tiene caracteres de control."},
    };
    for (const auto& a : abonos) {
        SCOPED_TRACE(a.valor);
        respondedor().registros.clear();
        Llenar(*s, QDate(2024, 3, 5));
        Monto(*s, a.caja, a.valor);
        ASSERT_EQ(Hijo<TextValidador>(*s, a.caja)->TextPrincipal->text(), a.valor);
        Pulsar(*s, "BtnRegistrar");
        EXPECT_EQ(respondedor().Textos(), QStringList{a.mensaje});
        EXPECT_TRUE(ConFoco(*s, a.caja));
    }
    // The day before the working date.
    respondedor().registros.clear();
    Llenar(*s, QDate(2024, 3, 4));
    Pulsar(*s, "BtnRegistrar");
    EXPECT_EQ(respondedor().Textos(), QStringList{"Fecha de la reserva no puede ser menor a la fecha del sistema"});
    EXPECT_EQ(respondedor().registros.at(0).icono, IconoMensaje::Advertencia);
    EXPECT_TRUE(ConFoco(*s, "dtpFecha"));
    EXPECT_EQ(Cuenta("RESERVAS"), 0);
    EXPECT_EQ(Cuenta("CXPG"), 0);
    EXPECT_TRUE(tiquetes.isEmpty());
}

// An hour reads one way in both panels: two digits each, never "7:0".
TEST_F(FrmReservasTest, HoursReadWithTwoDigitsEachInBothPanels) {
    auto s = Abrir();
    for (const char* caja : {"dtpHora", "dtpHoraConsulta"}) {
        SCOPED_TRACE(caja);
        auto* hora = Hijo<QTimeEdit>(*s, caja);
        for (const auto& [t, texto] : {std::pair{QTime(7, 0), "07:00"}, std::pair{QTime(19, 5), "19:05"}}) {
            hora->setTime(t);
            EXPECT_EQ(hora->text(), QString::fromLatin1(texto));
        }
    }
}

// A tap on the hour's arrows moves a quarter of an hour, the hour carrying, whichever part of
// the time is selected: a reservation at 19:30 is not out of reach by touch.
TEST_F(FrmReservasTest, TheHourArrowsMoveByQuartersInBothPanels) {
    auto s = Abrir();
    const struct {
        QTime desde;
        int veces;
        QTime hasta;
    } casos[] = {
        {QTime(19, 0), 1, QTime(19, 15)},
        {QTime(19, 0), 3, QTime(19, 45)},
        {QTime(19, 45), 1, QTime(20, 0)},
        {QTime(20, 0), -1, QTime(19, 45)},
        // A typed minute off the quarters steps to the next quarter that way.
        {QTime(19, 5), 1, QTime(19, 15)},
        {QTime(19, 5), -1, QTime(19, 0)},
        {QTime(23, 45), 2, QTime(23, 59)},
        {QTime(0, 10), -2, QTime(0, 0)},
    };
    for (const char* caja : {"dtpHora", "dtpHoraConsulta"}) {
        auto* hora = Hijo<QTimeEdit>(*s, caja);
        for (const auto& c : casos) {
            for (const auto seccion : {QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection}) {
                hora->setTime(c.desde);
                hora->setCurrentSection(seccion);
                for (int i = 0; i < std::abs(c.veces); ++i) c.veces > 0 ? hora->stepUp() : hora->stepDown();
                EXPECT_EQ(hora->time().toString("HH:mm"), c.hasta.toString("HH:mm")) << caja << " " << c.desde.toString("HH:mm").toStdString() << " " << c.veces << " "
                                                 << (seccion == QDateTimeEdit::HourSection ? "hora" : "minuto");
            }
        }
        // The arrow button itself, as a finger taps it, on the panel in sight.
        if (!hora->isVisible()) continue;
        hora->setTime(QTime(19, 0));
        hora->setCurrentSection(QDateTimeEdit::HourSection);
        QStyleOptionSpinBox o;
        o.initFrom(hora);
        o.subControls = QStyle::SC_SpinBoxUp;
        o.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect arriba = hora->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxUp, hora);
        QTest::mouseClick(hora, Qt::LeftButton, {}, arriba.center());
        EXPECT_EQ(hora->time().toString("HH:mm"), "19:15") << caja;
    }
}

TEST_F(FrmReservasTest, ANewReservationOnTheWorkingDateIsStoredWithoutSecondsAndItsTicketOnlyWhenAsked) {
    auto s = Abrir();
    for (int respuesta : {kNo, kSi}) {
        respondedor().respuestas = {respuesta};
        Llenar(*s, QDate(2024, 3, 5));  // empty deposit boxes: no deposit
        Pulsar(*s, "BtnRegistrar");
        EXPECT_EQ(respondedor().registros.back().texto, "Desea Imprimir el Tiquete de Reserva");
        EXPECT_EQ(respondedor().registros.back().titulo, "Tessmar");
    }
    EXPECT_EQ(Filas("SELECT IDCODIGO, FECHARESERVA, HORA, CAST(ABONO AS BIGINT), ESPECIE, ESTADO, NOMBRE FROM RESERVAS ORDER BY IDCODIGO"),
              (QStringList{"1|2024-03-05|19:30|0|Ninguno|Pendiente|Ana 'ñ'", "2|2024-03-05|19:30|0|Ninguno|Pendiente|Ana 'ñ'"}));
    EXPECT_EQ(tiquetes, QList<long long>{2});
    // The panel is empty again and today's list shows both.
    EXPECT_EQ(Hijo<QLineEdit>(*s, "TextNombreCliente")->text(), "");
    EXPECT_EQ(Hijo<FlexGridReport>(*s, "fgrReservasHoy")->rows(), 3);
    // Before any reservation is loaded the ticket buttons print nothing.
    Pulsar(*s, "cmdImprimir");
    EXPECT_EQ(tiquetes, QList<long long>{2});
}

// "Sí" to the slip on a station without any printer keeps the slip as a PDF and says where such
// documents go; with a printer it goes to the invoice printer's queue.
TEST_F(FrmReservasTest, TheSlipAskedForIsKeptAsAPdfWithoutPrinterAndPrintedWithOne) {
    QTemporaryDir carpeta;
    DocumentosPdf::FijarCarpeta(carpeta.path());
    DocumentosPdf::ReiniciarAviso();
    plataforma::InstalarDirectorioImpresoras([] { return QStringList{}; });
    struct Restaurar {
        ~Restaurar() {
            DocumentosPdf::FijarCarpeta({});
            plataforma::InstalarDirectorioImpresoras(nullptr);
        }
    } restaurar;
    auto s = std::make_unique<FrmReservas>();
    s->show();
    respondedor().respuestas = {kSi};
    Llenar(*s, QDate(2024, 3, 5), "20.000");
    Pulsar(*s, "BtnRegistrar");
    const QStringList pdf = QDir(carpeta.path()).entryList({"reserva-1-*.pdf"}, QDir::Files);
    EXPECT_EQ(pdf.size(), 1) << QDir(carpeta.path()).entryList().join(' ').toStdString();
    ASSERT_EQ(respondedor().Textos().size(), 2) << respondedor().Textos().join('\n').toStdString();
    EXPECT_TRUE(respondedor().Textos()[1].contains(carpeta.path())) << respondedor().Textos()[1].toStdString();

    auto captura = InstalarImpresoraCaptura();
    respondedor().registros.clear();
    s->Logica().ImprimirTiquete(1);
    QuitarImpresoraCaptura();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->Texto().contains("Reserva Dia 05/03/2024")) << captura->Texto().toStdString();
    EXPECT_TRUE(respondedor().Textos().isEmpty()) << respondedor().Textos().join('\n').toStdString();
}

// With tables on the map a reservation names one of them by its number, stored as the map names
// it, and the boxes list them; without any table it needs none and the box stays a free note.
TEST_F(FrmReservasTest, TheTableIsOneOfTheMapsAndNoneIsNeededWithoutTables) {
    {
        auto s = Abrir();
        EXPECT_EQ(Hijo<QLineEdit>(*s, "TextMesa")->placeholderText(), "Sin mesas: opcional");
        respondedor().respuestas = {kNo};
        Llenar(*s, QDate(2024, 3, 5));
        Escribir(*s, "TextMesa", "");
        Pulsar(*s, "BtnRegistrar");
        EXPECT_EQ(respondedor().Textos(), QStringList{"Desea Imprimir el Tiquete de Reserva"});
        EXPECT_EQ(Filas("SELECT COALESCE(MESA, '') FROM RESERVAS"), QStringList{""});
        db().Ejecutar("DELETE FROM RESERVAS");
    }
    // The map's entries that are no table number (a counter account) are not offered.
    for (const char* id : {"1", "2", "5", "1005"})
        db().Ejecutar("INSERT INTO MESAS (idMesa, Zona, posicionX, posicionY, ancho, Alto) VALUES (?, 0, 0, 0, 1500, 1500)", QString(id));
    EXPECT_EQ(LogicaFrmReservas::MesasDisponibles(), (QStringList{"1", "2", "5"}));
    auto s = Abrir();
    EXPECT_EQ(Hijo<QLineEdit>(*s, "TextMesa")->placeholderText(), "Mesas: 1, 2, 5");
    const struct { const char* mesa; const char* mensaje; } refusadas[] = {
        {"", "Falta el Numero de la mesa"},
        {"Terraza", "La mesa \"Terraza\" no existe. Mesas: 1, 2, 5"},
        {"1005", "La mesa \"1005\" no existe. Mesas: 1, 2, 5"},
        {"9", "La mesa \"9\" no existe. Mesas: 1, 2, 5"},
        {"0", "La mesa \"0\" no existe. Mesas: 1, 2, 5"},
    };
    for (const auto& k : refusadas) {
        SCOPED_TRACE(k.mesa);
        respondedor().registros.clear();
        Llenar(*s, QDate(2024, 3, 5));
        Escribir(*s, "TextMesa", k.mesa);
        Pulsar(*s, "BtnRegistrar");
        EXPECT_EQ(respondedor().Textos(), QStringList{k.mensaje});
        EXPECT_TRUE(ConFoco(*s, "TextMesa"));
        EXPECT_EQ(Cuenta("RESERVAS"), 0);
    }
    respondedor().registros.clear();
    respondedor().respuestas = {kNo};
    Llenar(*s, QDate(2024, 3, 5));
    Escribir(*s, "TextMesa", " 05 ");
    Pulsar(*s, "BtnRegistrar");
    EXPECT_EQ(respondedor().Textos(), QStringList{"Desea Imprimir el Tiquete de Reserva"});
    EXPECT_EQ(Filas("SELECT MESA FROM RESERVAS"), QStringList{"5"});
}

// A deposit taken, then the reservation moved to another day from the consultation tab with a
// further card part: every row the screen writes.
TEST_F(FrmReservasTest, AReservationWithItsDepositMovedToAnotherDay) {
    auto s = Abrir();
    respondedor().respuestas = {kNo};
    Llenar(*s, QDate(2024, 3, 15), "20.000", "10000");
    Pulsar(*s, "BtnRegistrar");
    ASSERT_EQ(Reserva(1), "2024-03-15|19:30|4|30000|Mixto|Pendiente");
    EXPECT_EQ(Filas("SELECT IDPRODUCTO, CAST(VALOR AS BIGINT), CONCEPTO, ESTADO FROM CXPG ORDER BY IDCOMANDA"),
              (QStringList{"Efectivo|-20000|Abono Reserva 15/03/2024|Pendiente", "Tarjeta|-10000|Abono Reserva 15/03/2024|Pendiente"}));
    // Each part has its journal row; the till counts the cash one only.
    EXPECT_EQ(Filas("SELECT CAST(VALOR AS BIGINT), DETALLE, ESPECIE FROM ComanCyG ORDER BY IDCOMANDA"),
              (QStringList{"20000|Abono Reserva 15/03/2024|Efectivo", "10000|Abono Reserva 15/03/2024|Tarjeta"}));
    EXPECT_EQ(Salida().size(), 4);

    // The consultation tab: the day picked on the calendar, the reservation picked in its list.
    Hijo<QTabWidget>(*s, "SSTab")->setCurrentIndex(1);
    emit Hijo<AlmanaqueTactil>(*s, "dtpAlmanaque")->DateClick(QDate(2024, 3, 15));
    EXPECT_EQ(Hijo<QLabel>(*s, "LabelFechaConsulta0")->text(), "Fecha Consulta 15/03/2024");
    Fila(*s, "fgrConsultaReservas", 1, "Nombre");
    EXPECT_EQ(Hijo<QLineEdit>(*s, "txtClienteConsulta")->text(), "Ana 'ñ'");
    EXPECT_EQ(Hijo<QLabel>(*s, "lblAbonoEfectivo")->text(), "20.000");
    EXPECT_EQ(Hijo<QLabel>(*s, "lblAbonoTarjeta")->text(), "10.000");
    EXPECT_TRUE(Hijo<QGroupBox>(*s, "frmConsultaReserva")->isEnabled());
    Hijo<QDateEdit>(*s, "dtpFechaConsulta")->setDate(QDate(2024, 3, 22));
    Hijo<QTimeEdit>(*s, "dtpHoraConsulta")->setTime(QTime(20, 0));
    Monto(*s, "txtAbonoTarjetaConsulta", "5000");
    A(11, 15, 0);
    Pulsar(*s, "cmdModificar");
    EXPECT_TRUE(respondedor().Textos().filter("Falta").isEmpty()) << respondedor().Textos().join('|').toStdString();

    // Kept deposit plus the new card part; the old rows stay, the new one names the new day.
    EXPECT_EQ(Reserva(1), "2024-03-22|20:00:00|4|35000|Mixto|Pendiente");
    EXPECT_EQ(Filas("SELECT IDPRODUCTO, CAST(VALOR AS BIGINT), CONCEPTO FROM CXPG ORDER BY IDCOMANDA"),
              (QStringList{"Efectivo|-20000|Abono Reserva 15/03/2024", "Tarjeta|-10000|Abono Reserva 15/03/2024",
                           "Tarjeta|-5000|Abono Reserva 22/03/2024"}));
    EXPECT_EQ(Cuenta("ComanCyG"), 3);
    EXPECT_EQ(Filas("SELECT IDCOMANDA, NOMBREPRODUCTO, CAST(VALOR AS BIGINT), HORA, ESPECIE, CONCEPTO, HORACORREC, RESPONSABLE, FECHA "
                    "FROM CORRECCIONES"),
              QStringList{QString("1|Ana 'ñ' - 1|30000|19:30|Mixto|Cambio Reserva - 15/03/2024|11:15:00|%1|2024-03-05").arg(kUsuario)});
    const QStringList salida = Salida();
    ASSERT_EQ(salida.size(), 6);
    EXPECT_TRUE(salida[4].startsWith("11|A|"));
    EXPECT_TRUE(salida[5].startsWith("9|A|"));
    // The panel is cleared and the calendar marks the new day only.
    EXPECT_EQ(Hijo<QLineEdit>(*s, "txtClienteConsulta")->text(), "");
    EXPECT_EQ(s->Logica().dao().ListaResevas(3, 2024), QStringList{"2024/03/22"});
}

TEST_F(FrmReservasTest, ACancellationFromThePanelHappensOnceAndNeverWithADepositOfAnyMeans) {
    DAO_Reservas dao;
    RegTercero c;
    c.Nombre = "Luis";
    const long long sin = dao.RegistrarReserva(c, QDate(2024, 3, 8), "19:00", 2, "4", "", Moneda(), Moneda(), Moneda());
    const long long efectivo = dao.RegistrarReserva(c, QDate(2024, 3, 8), "20:00", 2, "6", "", Moneda(15000), Moneda(), Moneda());
    const long long tarjeta = dao.RegistrarReserva(c, QDate(2024, 3, 8), "21:00", 2, "5", "", Moneda(), Moneda(10000), Moneda());
    const long long consignacion = dao.RegistrarReserva(c, QDate(2024, 3, 8), "22:00", 2, "7", "", Moneda(), Moneda(), Moneda(8000));
    auto s = Abrir();
    auto otra = Abrir();  // a second station with the same reservation on screen
    Fila(*s, "fgrReservasHoy", 1, "Cliente");
    Fila(*otra, "fgrReservasHoy", 1, "Cliente");
    auto* estado = Hijo<QPushButton>(*s, "chkEstado");
    ASSERT_TRUE(estado->isVisible());
    ASSERT_EQ(estado->text(), "Pendiente");

    respondedor().respuestas = {kNo};
    estado->click();
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", sin), "Pendiente");
    respondedor().respuestas = {kSi};
    estado->click();
    EXPECT_EQ(respondedor().registros.back().titulo, "Anulacion de Reserva");
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", sin), "Cumplida");
    EXPECT_EQ(estado->text(), "Cumplida");
    EXPECT_FALSE(estado->isEnabled());
    EXPECT_FALSE(Hijo<QWidget>(*s, "Frame")->isEnabled());

    // The other station asks again: its panel shows the state.
    respondedor().registros.clear();
    respondedor().respuestas = {kSi};
    Hijo<QPushButton>(*otra, "chkEstado")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"La reserva ya fue cumplida"});
    EXPECT_EQ(Hijo<QPushButton>(*otra, "chkEstado")->text(), "Cumplida");

    // A deposit by any means is refused by what is stored, even with its box emptied on screen:
    // the customer's money stays pending for an invoice to spend, and nothing is booked.
    const QString pago = "SELECT CAST(VALOR AS BIGINT) FROM ComanCyG WHERE NOMBREPRODUCTO = 'Abonos Clientes' AND IDFACTURA = ?";
    const std::vector<std::pair<int, long long>> conAbono = {{2, efectivo}, {3, tarjeta}, {4, consignacion}};
    for (const auto& [fila, id] : conAbono) {
        SCOPED_TRACE(fila);
        Fila(*s, "fgrReservasHoy", fila, "Cliente");
        Monto(*s, "txtAbonoEfectivo", "0");
        respondedor().registros.clear();
        respondedor().respuestas = {kSi};
        estado->click();
        EXPECT_EQ(respondedor().Textos(), QStringList{"No puede cumplir una reserva con abono hasta que el cliente la haga efectiva"});
        EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", id), "Pendiente");
        EXPECT_EQ(Filas(pago, QString::number(id)), QStringList{});
    }
    // Every other road meets the same refusal.
    EXPECT_THROW(dao.Cumplir(tarjeta, 0), ErrorAviso);
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", tarjeta), "Pendiente");
}

TEST_F(FrmReservasTest, AChangeOfAReservationFulfilledMeanwhileIsRefused) {
    DAO_Reservas dao;
    RegTercero c;
    c.Nombre = "Luis";
    const long long id = dao.RegistrarReserva(c, QDate(2024, 3, 8), "20:00", 2, "5", "", Moneda(20000), Moneda(), Moneda());
    auto s = Abrir();
    Fila(*s, "fgrReservasHoy", 1, "Cliente");
    ASSERT_TRUE(dao.Cumplir(id, 77));  // billed meanwhile on an order screen
    Escribir(*s, "TextPersonas", "6");
    Pulsar(*s, "BtnRegistrar");
    EXPECT_EQ(respondedor().Textos(), QStringList{"La reserva ya fue cumplida, no se puede modificar"});
    EXPECT_EQ(Reserva(id), "2024-03-08|20:00|2|20000|Efectivo|Cumplida");
    EXPECT_EQ(Cuenta("CORRECCIONES"), 0);
    EXPECT_EQ(Texto("SELECT ESTADO FROM CXPG WHERE IDFACTURA = ?", QString::number(id)), "Cancelado");
}

TEST_F(FrmReservasTest, OldPendingReservationsCloseFromTheirCloseColumnOnlyWithoutDeposit) {
    DAO_Reservas dao;
    RegTercero c;
    c.Nombre = "Luis";
    Estado().FechaSistema = QDate(2024, 3, 1);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    const long long sin = dao.RegistrarReserva(c, QDate(2024, 3, 2), "20:00", 2, "5", "", Moneda(), Moneda(), Moneda());
    const long long con = dao.RegistrarReserva(c, QDate(2024, 3, 2), "21:00", 2, "6", "", Moneda(), Moneda(5000), Moneda());
    Estado().FechaSistema = QDate(2024, 3, 5);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    auto s = Abrir();
    auto* lista = Hijo<FlexGridReport>(*s, "fgrListaPendientes");
    ASSERT_EQ(lista->rows(), 3);
    // Newest first: the one with the deposit is row 1.
    EXPECT_EQ(lista->TextMatrix(1, 0), QString::number(con));
    EXPECT_EQ(lista->TextMatrix(1, QStringLiteral("Cerrar")), "Clic para cerrar");

    Fila(*s, "fgrListaPendientes", 2, "Detalles");  // another column does nothing
    EXPECT_TRUE(respondedor().registros.empty());
    Fila(*s, "fgrListaPendientes", 1, "Cerrar");
    EXPECT_EQ(respondedor().Textos(), QStringList{"No se puede cerrar una reserva con abono, debe cambiarle la fecha"});
    EXPECT_EQ(respondedor().registros.at(0).icono, IconoMensaje::Error);
    respondedor().registros.clear();
    respondedor().respuestas = {kSi};
    Fila(*s, "fgrListaPendientes", 2, "Cerrar");
    EXPECT_EQ(respondedor().Textos(), QStringList{"Esta seguro que quiere cerrar esta reserva"});
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", sin), "Cumplida");
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", con), "Pendiente");
    EXPECT_EQ(lista->rows(), 2);
}

TEST_F(FrmReservasTest, EveryActionAsksForTheRightAtTheMomentItIsMade) {
    DAO_Reservas dao;
    RegTercero c;
    c.Nombre = "Luis";
    const long long id = dao.RegistrarReserva(c, QDate(2024, 3, 8), "20:00", 2, "5", "", Moneda(), Moneda(), Moneda());
    auto s = Abrir();
    Fila(*s, "fgrReservasHoy", 1, "Cliente");
    SesionConDerechos({}, 0, kUsuario);  // the right withdrawn while the screen is open
    const QString sinDerecho = DerechosPantalla::TextoSinDerecho();
    Escribir(*s, "TextPersonas", "9");
    Pulsar(*s, "BtnRegistrar");
    respondedor().respuestas = {kSi};
    Hijo<QPushButton>(*s, "chkEstado")->click();
    Hijo<QTabWidget>(*s, "SSTab")->setCurrentIndex(1);
    emit Hijo<AlmanaqueTactil>(*s, "dtpAlmanaque")->DateClick(QDate(2024, 3, 8));
    Fila(*s, "fgrConsultaReservas", 1, "Nombre");
    Pulsar(*s, "cmdModificar");
    Pulsar(*s, "cmdImprimirConsulta");
    EXPECT_EQ(respondedor().Textos(), (QStringList{sinDerecho, sinDerecho, sinDerecho, sinDerecho}));
    EXPECT_TRUE(tiquetes.isEmpty());
    EXPECT_EQ(Reserva(id), "2024-03-08|20:00|2|0|Ninguno|Pendiente");
    EXPECT_EQ(Cuenta("CORRECCIONES"), 0);
    // Nor does the menu open the screen.
    RegistrarPantallas();
    EXPECT_FALSE(RegistroPantallas::Global().Abrir("Reservas"));
    SesionConDerechos({LogicaFrmReservas::kDerecho}, 0, kUsuario);
    EXPECT_TRUE(RegistroPantallas::Global().Abrir("Reservas"));
    RegistroPantallas::Global().CerrarTodas();
}

TEST_F(FrmReservasTest, TheCalendarMarksTheReservedDaysOfTheMonthOnShow) {
    DAO_Reservas dao;
    RegTercero c;
    c.Nombre = "Luis";
    for (const QDate& d : {QDate(2024, 3, 15), QDate(2024, 3, 15), QDate(2024, 4, 2)})
        dao.RegistrarReserva(c, d, "20:00", 2, "5", "", Moneda(), Moneda(), Moneda());
    auto s = Abrir();
    auto* cal = Hijo<AlmanaqueTactil>(*s, "dtpAlmanaque");
    EXPECT_EQ(cal->Value(), QDate(2024, 3, 5));
    EXPECT_EQ(cal->Marcadas(), QList<QDate>{QDate(2024, 3, 15)});
    struct Caso {
        int anio, mes;
        QDate valor;
        QList<QDate> marcas;
    };
    const std::vector<Caso> casos = {{2024, 4, QDate(2024, 4, 1), {QDate(2024, 4, 2)}},
                                     {2024, 5, QDate(2024, 5, 1), {}},
                                     {2025, 4, QDate(2025, 4, 1), {}},
                                     {2024, 3, QDate(2024, 3, 1), {QDate(2024, 3, 15)}}};
    for (const Caso& k : casos) {
        cal->setCurrentPage(k.anio, k.mes);
        EXPECT_EQ(cal->Value(), k.valor);
        EXPECT_EQ(cal->Marcadas(), k.marcas) << k.anio << "-" << k.mes;
    }
    // A tapped day lists its reservations; "Nuevo" hides the calendar until the screen opens again.
    emit cal->clicked(QDate(2024, 3, 15));
    EXPECT_EQ(Hijo<FlexGridReport>(*s, "fgrConsultaReservas")->rows(), 3);
    Pulsar(*s, "cmdNuevo");
    EXPECT_TRUE(cal->isHidden());
}

TEST_F(FrmReservasTest, EnterWalksTheEntryChainAndPersonsTakeOnlyDigits) {
    auto s = Abrir();
    const std::vector<std::pair<const char*, const char*>> cadena = {
        {"TextNombreCliente", "TextTelefono"}, {"TextTelefono", "dtpFecha"}, {"TextMesa", "TextDetalles"},
        {"TextPersonas", "txtAbonoEfectivo"}};
    for (const auto& [desde, hacia] : cadena) {
        QTest::keyClick(Hijo<QLineEdit>(*s, desde), Qt::Key_Return);
        EXPECT_TRUE(ConFoco(*s, hacia)) << desde;
    }
    QTest::keyClick(Hijo<TextValidador>(*s, "txtAbonoEfectivo")->TextPrincipal, Qt::Key_Return);
    EXPECT_TRUE(ConFoco(*s, "TextMesa"));
    auto* personas = Hijo<QLineEdit>(*s, "TextPersonas");
    QTest::keyClicks(personas, "1x2");
    EXPECT_EQ(personas->text(), "12");
    EXPECT_EQ(respondedor().Textos(), QStringList{"Numeros. Por Favor Escriba Numeros"});
}

// A tap on each box opens what it takes: counts and deposits the number pad, names, phones and
// notes the keyboard, and the table the pad once the map has tables (a free note without them).
TEST_F(FrmReservasTest, EachBoxOpensThePadOrTheKeyboardItTakes) {
    using EntradaTactil::Toque;
    const struct {
        const char* caja;
        Toque sinMesas, conMesas;
    } casos[] = {
        {"TextNombreCliente", Toque::Teclado, Toque::Teclado},   {"TextTelefono", Toque::Teclado, Toque::Teclado},
        {"TextPersonas", Toque::Pad, Toque::Pad},                {"TextMesa", Toque::Teclado, Toque::Pad},
        {"TextDetalles", Toque::Teclado, Toque::Teclado},        {"txtClienteConsulta", Toque::Teclado, Toque::Teclado},
        {"txtTelefonoConsulta", Toque::Teclado, Toque::Teclado}, {"txtPersonasConsulta", Toque::Pad, Toque::Pad},
        {"txtMesaConsulta", Toque::Teclado, Toque::Pad},         {"txtDetalleConsulta", Toque::Teclado, Toque::Teclado},
        {"txtAbonoEfectivo", Toque::Pad, Toque::Pad},            {"txtAbonoTarjeta", Toque::Pad, Toque::Pad},
        {"txtAbonoConsignacion", Toque::Pad, Toque::Pad},        {"txtAbonoEfectivoConsulta", Toque::Pad, Toque::Pad},
        {"txtAbonoTarjetaConsulta", Toque::Pad, Toque::Pad},     {"txtAbonoConsignacionConsulta", Toque::Pad, Toque::Pad},
    };
    for (bool conMesas : {false, true}) {
        SCOPED_TRACE(conMesas ? "with tables" : "without tables");
        if (conMesas) db().Ejecutar("INSERT INTO MESAS (idMesa, Zona, posicionX, posicionY, ancho, Alto) VALUES ('3', 0, 0, 0, 1500, 1500)");
        auto s = Abrir();
        for (const auto& k : casos) {
            auto* w = s->findChild<QWidget*>(QString::fromLatin1(k.caja));
            ASSERT_NE(w, nullptr) << k.caja;
            auto* caja = qobject_cast<TextValidador*>(w) ? qobject_cast<TextValidador*>(w)->TextPrincipal : qobject_cast<QLineEdit*>(w);
            ASSERT_NE(caja, nullptr) << k.caja;
            EXPECT_EQ(EntradaTactil::QueAbre(caja), conMesas ? k.conMesas : k.sinMesas) << k.caja;
        }
    }
}

TEST_F(FrmReservasTest, TheWeekdayUnderTheDate) {
    const std::vector<std::pair<QDate, QString>> casos = {
        {QDate(2024, 3, 3), "Domingo "}, {QDate(2024, 3, 4), "Lunes "},   {QDate(2024, 3, 5), "Martes "},
        {QDate(2024, 3, 6), "Miercoles "}, {QDate(2024, 3, 7), "Jueves "}, {QDate(2024, 3, 8), "Viernes "},
        {QDate(2024, 3, 9), "Sabado "},  {QDate(), ""}};
    for (const auto& [fecha, dia] : casos) EXPECT_EQ(LogicaFrmReservas::DiaSemana(fecha), dia);
    auto s = Abrir();
    Hijo<QDateEdit>(*s, "dtpFecha")->setDate(QDate(2024, 3, 9));
    EXPECT_EQ(Hijo<QLabel>(*s, "Label7")->text(), "Sabado ");
}

// A new database: the reservations account and the prepaid accounts hold their fixed numbers,
// and the master user has a third party of its own.
class CuentasFijasTest : public PruebaConBase {};

TEST_F(CuentasFijasTest, ANewDatabaseHoldsTheFixedAccountsAndTheMastersThirdParty) {
    auto Fila = [this](const QString& sql) {
        auto rs = db().Query(sql);
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Campo(0).toString() + '|' + rs.Campo(1).toString();
        return l;
    };
    EXPECT_EQ(Fila("SELECT IDTERCERO, Nombre FROM TERCEROS WHERE IDTERCERO IN (1, 2) ORDER BY IDTERCERO"),
              (QStringList{"1|CENTRAL RESERVAS", "2|CUENTAS PRE-PAGO"}));
    const QStringList maestro = Fila("SELECT T.IDTERCERO, T.Nombre FROM PW P INNER JOIN TERCEROS T ON T.IDTERCERO = P.idtercero "
                                     "WHERE P.IdEmpleado = 101");
    ASSERT_EQ(maestro.size(), 1);
    EXPECT_TRUE(maestro[0].endsWith("|MAESTRO"));
    EXPECT_GT(maestro[0].section('|', 0, 0).toInt(), 2);
}

class CapturaReservas : public FrmReservasTest, public ::testing::WithParamInterface<QSize> {};

// Every column of a list is in sight without scrolling sideways, and the short ones ("Mesa" was
// cut off at the right edge of the narrow station) show their heading and every cell whole.
void ColumnasALaVista(FlexGridReport* lista, int columnas) {
    ASSERT_NE(lista, nullptr);
    auto* tabla = lista->findChild<QTableView*>();
    ASSERT_NE(tabla, nullptr);
    const QAbstractItemView* vista = tabla;
    int derecha = 0, visibles = 0;
    for (int c = 0; c < tabla->model()->columnCount(); ++c) {
        if (tabla->isColumnHidden(c) || tabla->columnWidth(c) == 0) continue;
        ++visibles;
        const QString nombre = tabla->model()->headerData(c, Qt::Horizontal).toString();
        derecha = std::max(derecha, tabla->columnViewportPosition(c) + tabla->columnWidth(c));
        if (nombre == "Nombre" || nombre == "Cliente" || nombre == "Detalles") continue;
        EXPECT_GE(tabla->columnWidth(c), vista->sizeHintForColumn(c)) << nombre.toStdString();
        // The caption as the header paints it: its font completed from the header's own.
        const QFont titulo = tabla->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().resolve(tabla->horizontalHeader()->font());
        EXPECT_GE(tabla->columnWidth(c), QFontMetrics(titulo).horizontalAdvance(nombre) + 2 * tabla->style()->pixelMetric(QStyle::PM_HeaderMargin))
            << nombre.toStdString();
    }
    EXPECT_EQ(visibles, columnas);
    EXPECT_LE(derecha, tabla->viewport()->width());
}

TEST_P(CapturaReservas, TheThreeTabs) {
    DAO_Reservas dao;
    RegTercero c;
    c.Nombre = "Ana Maria Gomez";
    Estado().FechaSistema = QDate(2024, 3, 1);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    dao.RegistrarReserva(c, QDate(2024, 3, 2), "20:00", 2, "5", "Mesa junto a la ventana", Moneda(), Moneda(), Moneda());
    Estado().FechaSistema = QDate(2024, 3, 5);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    dao.RegistrarReserva(c, QDate(2024, 3, 5), "19:30", 6, "Terraza", "Cumpleaños", Moneda(20000), Moneda(), Moneda());
    dao.RegistrarReserva(c, QDate(2024, 3, 5), "21:00", 2, "3", "", Moneda(), Moneda(5000), Moneda());
    auto s = Abrir();
    s->resize(GetParam());
    QApplication::processEvents();
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    const QList<QWidget*> aparte{Hijo<QWidget>(*s, "fgrReservasHoy"), Hijo<QWidget>(*s, "fgrConsultaReservas"),
                                 Hijo<QWidget>(*s, "fgrListaPendientes")};
    Fila(*s, "fgrReservasHoy", 1, "Cliente");
    const char* nombres[] = {"registro", "consulta", "pendientes"};
    for (int i = 0; i < 3; ++i) {
        Hijo<QTabWidget>(*s, "SSTab")->setCurrentIndex(i);
        if (i == 1) {
            emit Hijo<AlmanaqueTactil>(*s, "dtpAlmanaque")->DateClick(QDate(2024, 3, 5));
            Fila(*s, "fgrConsultaReservas", 1, "Nombre");
        }
        QApplication::processEvents();
        if (i == 0) ColumnasALaVista(Hijo<FlexGridReport>(*s, "fgrReservasHoy"), 5);
        if (i == 1) ColumnasALaVista(Hijo<FlexGridReport>(*s, "fgrConsultaReservas"), 8);
        EXPECT_LE(s->width(), GetParam().width());
        EXPECT_LE(s->height(), GetParam().height());
        EXPECT_EQ(ProblemasTactiles(s.get(), aparte).join(u'\n').toStdString(), "") << nombres[i];
        EXPECT_TRUE(GuardarCaptura(s.get(), QString("reservas-%1-%2.png").arg(nombres[i], tam)));
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanos, CapturaReservas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
