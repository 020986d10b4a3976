/*
 * Calculates the supplies consumed over a period of closed days, shows them in a table and prints
 * them. Picking a start day in Combo1 fills and reveals Combo2, and whether Combo2 is hidden tells
 * Periodo which period to use. Command1_Click calculates and keeps the list together with its
 * dates; MostrarLista and Command2_Click work from what was kept. Printing therefore needs an
 * earlier calculation, and it repeats that result even if the boxes have changed since.
 */
#include "FrmConsumo.h"
#include "ComunReportes.h"
#include "controls/EncuadreVentana.h"

#include "base/EstadoCompartido.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "controls/Comun.h"
#include "printing/Dispositivos.h"
#include "printing/Hoja.h"
#include "printing/imprimir.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ComunReportes;

namespace {
const QString kPantallaFrmConsumo = QStringLiteral("FrmConsumo");
const QString kTitulo = QStringLiteral("Detalle de Consumo de Insumos del dia  ");
bool DerechoConsumo() { return DerechosPantalla::Exigir({"Consultar Consumo"}); }

// The regional number form, without fixed decimals ("1.234,5").
QString Cantidad(double q) {
    // Four decimals are written first and the idle zeros cut after: 12.5 becomes "12,5000" and
    // then "12,5".
    QString t = QLocale(QLocale::Spanish, QLocale::Colombia).toString(q, 'f', 4);
    // Zeros are cut only when there is a decimal comma, so those of a whole number stay:
    // "100,0000" becomes "100," and then "100".
    if (t.contains(u',')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u',')) t.chop(1);
    }
    // A tiny negative such as -0.00001 rounds to "-0,0000", which is cut to "-0"; the sign is
    // dropped.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
} // namespace

bool FrmConsumo::PuedeAbrir() { return DerechoConsumo(); }

FrmConsumo::FrmConsumo(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmConsumo);
    setWindowTitle(QStringLiteral("Consumo"));
    controles::IconoPrincipal(this);

    Frame1 = new QGroupBox(QStringLiteral("Rango de Consulta"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setMinimumSize(180, 44);
    Combo2 = new QComboBox(Frame1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setMinimumSize(180, 44);
    Label2 = new QLabel(QStringLiteral("Desde el Dia "), Frame1);
    Label1 = new QLabel(QStringLiteral("Hasta el Dia "), Frame1);
    auto* gf = new QGridLayout(Frame1);
    gf->addWidget(Label2, 0, 0);
    gf->addWidget(Label1, 0, 1);
    gf->addWidget(Combo1, 1, 0);
    gf->addWidget(Combo2, 1, 1);

    Command1 = Boton(this, "Command1", QStringLiteral("Calcular"));
    Command2 = Boton(this, "Command2", QStringLiteral("Imprimir"));
    LblCap = new QLabel(this);
    LblCap->setObjectName(QStringLiteral("LblCap"));
    LblCap->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));

    FlexConsumo = new QTableWidget(this);
    FlexConsumo->setObjectName(QStringLiteral("FlexConsumo"));
    // The fifth column has no heading and gets no cells; as the last section it stretches over the
    // width the other four leave.
    FlexConsumo->setColumnCount(5);
    FlexConsumo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"),
                                            QStringLiteral("Medida"), QString()});
    FlexConsumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexConsumo->verticalHeader()->hide();
    FlexConsumo->setMinimumSize(700, 360);
    // The quantity column is wider than of old so that its heading reads whole.
    const int anchos[] = {1500, 4000, 1500, 1500};
    for (int c = 0; c < 4; ++c) FlexConsumo->setColumnWidth(c, controles::Px(anchos[c]));
    FlexConsumo->horizontalHeader()->setStretchLastSection(true);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame1);
    arriba->addWidget(Command1, 0, Qt::AlignBottom);
    arriba->addWidget(Command2, 0, Qt::AlignBottom);
    arriba->addWidget(LblCap, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(FlexConsumo, 1);

    // `activated` comes from the user's choice and not from setCurrentIndex, so the setup in
    // Form_Load does not reveal Combo2.
    connect(Combo1, &QComboBox::activated, this, LimiteErrores::Accion(kPantallaFrmConsumo, QStringLiteral("Combo1_Click"), [this] { Combo1_Click(); }));
    connect(Command1, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmConsumo, QStringLiteral("Command1_Click"), [this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmConsumo, QStringLiteral("Command2_Click"), [this] { Command2_Click(); }));

    LimiteErrores::Ejecutar(kPantallaFrmConsumo, QStringLiteral("Form_Load"), [this] { Form_Load(); });
    resize(960, 620);
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

FrmConsumo::~FrmConsumo() = default;

void FrmConsumo::Form_Load() {
    const QDate hoy = Estado().FechaSistema;
    // The working date and the thirty days before it, offered once.
    for (int i = 0; i <= 30; ++i) Combo1->addItem(ModuleUtilidades::FechaTexto(hoy.addDays(-i)));
    // Adding items to an empty combo selects the first one. The selection is removed before the
    // text is set, because changing the index also rewrites the edit box.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(ModuleUtilidades::FechaTexto(hoy.addDays(-1)));
    Combo2->setEditable(false);
    Combo2->addItem(ModuleUtilidades::FechaTexto(hoy.addDays(-1)));
    // Hidden means that no start day has been picked yet, and Periodo relies on it.
    Combo2->hide();
}

void FrmConsumo::Combo1_Click() {
    const QDate desde = ModuleUtilidades::LeerFecha(Combo1->currentText());
    // Text that is not a date leaves the end list as it was.
    if (!desde.isValid()) return;
    // The list depends on the start day, so it is rebuilt at each pick. With a working date of 20
    // May and a start of 17 May it offers the 17th, 18th and 19th; it never goes further than
    // thirty days after the start.
    Combo2->clear();
    // Closed days only: the working date is still open.
    for (int i = 0; i <= 30; ++i)
        if (desde.addDays(i) < Estado().FechaSistema) Combo2->addItem(ModuleUtilidades::FechaTexto(desde.addDays(i)));
    // The first entry is the start day itself, so a fresh pick means a single day until the user
    // chooses a later end.
    Combo2->setCurrentIndex(0);
    Combo2->show();
}

// Returns false, after a message, when a date can't be read; the outputs may then hold invalid
// dates and must not be used. isHidden looks at the explicit hide() and not at whether the window
// is on screen, so it also answers correctly before the window is shown.
bool FrmConsumo::Periodo(QDate* desde, QDate* hasta) {
    if (Combo2->isHidden()) {
        *desde = *hasta = Estado().FechaSistema.addDays(-1);
        return true;
    }
    *desde = ModuleUtilidades::LeerFecha(Combo1->currentText());
    *hasta = ModuleUtilidades::LeerFecha(Combo2->currentText());
    if (desde->isValid() && hasta->isValid()) return true;
    ModuleMsg::MsgCaja(QStringLiteral("Escriba las fechas del periodo como dd/mm/aaaa."), IconoMensaje::Advertencia);
    return false;
}

// Uses the dates of the last calculation, not the boxes, so that the title matches the kept list.
// A single day is written once, a longer period as "first a last".
QString FrmConsumo::TituloPeriodo() const {
    const QString d = ModuleUtilidades::FechaTexto(desde_);
    return desde_ == hasta_ ? d : d + QStringLiteral(" a ") + ModuleUtilidades::FechaTexto(hasta_);
}

void FrmConsumo::Command1_Click() {
    if (!DerechoConsumo()) return;
    QDate desde, hasta;
    if (!Periodo(&desde, &hasta)) return;
    ConsumoInsumos consumo;
    consumo.AsignarCodigosVentas();
    // The dates are stored only after Calcular returns: if it throws, the former list keeps its
    // own dates.
    lista_ = consumo.Calcular(desde, hasta);
    desde_ = desde;
    hasta_ = hasta;
    MostrarLista();
    const auto& e = Estado();
    LblCap->setText(QStringList{e.NombreEstablecimiento, e.ActividadEconomica, e.NumeroIdentificacion, kTitulo + TituloPeriodo()}.join(u'\n'));
}

void FrmConsumo::MostrarLista() {
    // Dropping to zero rows first discards the old cells, so nothing of a former list remains.
    FlexConsumo->setRowCount(0);
    FlexConsumo->setRowCount(static_cast<int>(lista_.size()));
    QFont negrita = FlexConsumo->font();
    negrita.setBold(true);
    negrita.setPointSize(10);
    for (int f = 0; f < static_cast<int>(lista_.size()); ++f) {
        const RegConsumo& r = lista_[static_cast<size_t>(f)];
        // A category row is a heading: it shows its code and name in bold, with quantity and unit
        // left blank.
        const QStringList celdas{r.Codigo, r.Nombre, r.Categoria ? QString() : Cantidad(r.Cantidad), r.Categoria ? QString() : r.Unidad};
        for (int c = 0; c < celdas.size(); ++c) {
            auto* it = new QTableWidgetItem(celdas[c]);
            if (c == 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r.Categoria) it->setFont(negrita);
            FlexConsumo->setItem(f, c, it);
        }
    }
}

// True only when the device reports the sheet as sent. A missing right or a list too short ends in
// false without the printer message.
bool FrmConsumo::Command2_Click() {
    if (!DerechoConsumo()) return false;
    // A list of one line is not worth a sheet.
    if (lista_.size() < 2) return false;
    const auto& e = Estado();
    Hoja h;
    h.Tamano(9);
    h.Negrita(false);
    // Kept as a function because the heading is written more than once in a long list; it captures
    // by reference and writes to the same sheet.
    const auto encabezado = [&] {
        h.Linea(e.NombreEstablecimiento);
        h.Linea(e.ActividadEconomica);
        h.Linea(e.NumeroIdentificacion);
        h.Linea(kTitulo + TituloPeriodo());
        h.Fin();
    };
    encabezado();
    for (size_t i = 0; i < lista_.size(); ++i) {
        const RegConsumo& r = lista_[i];
        // Set on every row, since the style of a category row would otherwise carry over to the
        // supplies under it.
        h.Negrita(r.Categoria);
        h.Tamano(r.Categoria ? 10 : 9);
        h.Texto(r.Nombre);
        h.Tab(40).Texto(r.Categoria ? QString() : Cantidad(r.Cantidad));
        h.Tab(50).Texto(r.Categoria ? QString() : r.Unidad);
        h.Fin();
        if (i + 1 == 65) {
            for (int k = 0; k < 7; ++k) h.Fin();
            encabezado();
        }
    }
    h.Linea(QString(32, u'='));
    const QString impresora = imprimir::NombreImpresoraActual();
    auto dispositivo = impresora.isEmpty() ? nullptr : CrearDispositivo(impresora);
    // The tests run in this order: no printer named or no device made, device not available,
    // sending failed. All end in the same message, and the sheet is finished only for a device
    // that is available.
    if (!dispositivo || !dispositivo->Disponible() || !dispositivo->Enviar(h.Terminar())) {
        ModuleMsg::MsgCaja(QStringLiteral("No se pudo imprimir el consumo: revise la impresora."), IconoMensaje::Advertencia);
        return false;
    }
    return true;
}
