/*
 * Lists the audit rows between two dates, paints each one by its kind and prints the list as a
 * ticket. One table of columns drives both halves: the search takes headings, widths and field
 * names from it, and the printing finds its cells again by those headings. The grid is the only
 * store between the two, so a search has to fill it before the ticket has anything beyond its date
 * line. The title for an export is built from the two pickers when the grid asks for it.
 */
#include "FrmCorrecciones.h"
#include "controls/Comun.h"

#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/Reloj.h"
#include "base/EstadosRegistro.h"
#include "controls/BtnGeneral.h"
#include "controls/SelectorFecha.h"
#include "orders/DAO_Correcciones.h"
#include "printing/Dispositivos.h"
#include "printing/Hoja.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaFrmCorrecciones = QStringLiteral("FrmCorrecciones");

// One column of the list: its heading, its width and the field of the query that fills it. The
// order of the entries is the order on screen. The heading is also the key by which ImprimirLista
// finds a cell, so a heading changed here must be changed there too.
struct Columna {
    const char* titulo;
    int ancho;
    const char* campo;
};
// Widths in twips, wide enough for each heading and for an hour or a date at the screens' font.
const Columna kColumnas[] = {{"id", 700, "IDCOMANDA"},          {"Nombre", 3500, "NOMBREPRODUCTO"}, {"Mesa", 800, "IDMESA"},
                             {"Cantidad", 1200, "CANTIDAD"},     {"Valor", 1000, "VALOR"},           {"IdFactura", 1000, "IDFACTURA"},
                             {"Cajero", 1000, "MESERO"},        {"Responsable", 1800, "RESPONSABLE"}, {"hora", 1150, "HORA"},
                             {"Hora RV.", 1250, "HORACORREC"},   {"Concepto", 2500, "ESTADO"},       {"Fecha", 1350, "FECHA"}};

// Follows the regional settings of the machine, unlike the cells of the list, which have a fixed
// form.
QString FechaCortaCorrecciones(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }
} // namespace

// Both pickers start on the working date, a range of one day. Nothing is queried here: the list is
// filled when Buscar is pressed.
FrmCorrecciones::FrmCorrecciones(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmCorrecciones);
    setWindowTitle(QStringLiteral("Lista de correciones"));
    controles::IconoPrincipal(this);
    dtpFechaInicial = controles::SelectorFecha(this, QStringLiteral("dtpFechaInicial"), controles::kFechaConsulta);
    dtpFechaFinal = controles::SelectorFecha(this, QStringLiteral("dtpFechaFinal"), controles::kFechaConsulta);
    dtpFechaInicial->setDate(FechaDeTrabajo().FechaSistema);
    dtpFechaFinal->setDate(FechaDeTrabajo().FechaSistema);
    Command1 = new QPushButton(QStringLiteral("Buscar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumSize(120, 44);
    MSHFlexGrid1 = new FlexGridReport(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    cmdImpricorreccion = new BtnGeneral(this);
    cmdImpricorreccion->setObjectName(QStringLiteral("cmdImpricorreccion"));
    cmdImpricorreccion->setTipo(2);
    cmdImpricorreccion->setCaption(QStringLiteral("Imprimir"));
    ButtonSalir = new BtnGeneral(this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setTipo(3);

    // The colour legend.
    auto* Frame5 = new QFrame(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* leyenda = new QHBoxLayout(Frame5);
    // The first three colours are asked of ColorFila with the same state texts the rows carry, so
    // a colour changed there changes in the legend as well.
    const std::pair<QString, QColor> tipos[] = {
        {QStringLiteral("Cortesias"), ColorFila(estados::kEnviadoCortesia)},
        {QStringLiteral("Factura Anulada"), ColorFila(QStringLiteral("Factura Anulada"))},
        {QStringLiteral("Justificacion Factura Anulada"), ColorFila(QStringLiteral("Justificacion - Factura Anulada"))},
        {QStringLiteral("Otros Movimientos"), QColor(255, 255, 255)}};
    for (const auto& [texto, color] : tipos) {
        auto* Shape1 = new QLabel(Frame5);
        Shape1->setObjectName(QStringLiteral("Shape1"));
        Shape1->setFixedSize(24, 24);
        Shape1->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(color.name()));
        auto* Label9 = new QLabel(texto, Frame5);
        Label9->setObjectName(QStringLiteral("Label9"));
        leyenda->addWidget(Shape1);
        leyenda->addWidget(Label9);
        leyenda->addSpacing(12);
    }
    leyenda->addStretch(1);

    auto* arriba = new QGridLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Fecha inicial"), this), 0, 0);
    arriba->addWidget(new QLabel(QStringLiteral("Fecha final"), this), 0, 1);
    arriba->addWidget(dtpFechaInicial, 1, 0);
    arriba->addWidget(dtpFechaFinal, 1, 1);
    arriba->addWidget(Command1, 1, 2);
    arriba->setColumnStretch(3, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame5, 1);
    abajo->addWidget(cmdImpricorreccion);
    abajo->addWidget(ButtonSalir);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(MSHFlexGrid1, 1);
    l->addLayout(abajo);

    connect(Command1, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmCorrecciones, QStringLiteral("Command1_Click"), [this] { ConsultarCorrecciones(); }));
    connect(cmdImpricorreccion, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaFrmCorrecciones, QStringLiteral("cmdImpricorreccion_Click"), [this] { ImprimirLista(); }));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QDialog::close);
    // The grid passes the name by reference and the handler writes the answer into it.
    connect(MSHFlexGrid1, &FlexGridReport::NombrarArchivo, this, [this](QString& nombre) { nombre = TituloExportacion(); });
    resize(1000, 700);
}

// The whole text is compared, so a state written with other capitals or an extra space falls
// through to the last line, the window colour of the current palette.
QColor FrmCorrecciones::ColorFila(const QString& estado) {
    if (estado == estados::kEnviadoCortesia) return QColor(224, 224, 224);
    if (estado == QLatin1String("Factura Anulada")) return QColor(255, 255, 128);
    if (estado == QLatin1String("Justificacion - Factura Anulada")) return QColor(192, 192, 0);
    return QApplication::palette().color(QPalette::Window);
}

QString FrmCorrecciones::TituloExportacion() const {
    return QStringLiteral("Lista correcciones del ") + FechaCortaCorrecciones(dtpFechaInicial->date()) + QStringLiteral(" a la ") +
           FechaCortaCorrecciones(dtpFechaFinal->date());
}

// Builds the list anew on each search. The headings are written before the query runs, so a range
// without corrections still shows its columns.
void FrmCorrecciones::ConsultarCorrecciones() {
    MSHFlexGrid1->Limpiar();
    // The one row kept is the heading, row 0; data starts at row 1. The 12 here and in the loop is
    // the number of entries in kColumnas and must change with it.
    MSHFlexGrid1->rows(1);
    MSHFlexGrid1->Cols(12);
    for (int c = 0; c < 12; ++c) {
        MSHFlexGrid1->TextMatrix(0, c, QString::fromLatin1(kColumnas[c].titulo));
        MSHFlexGrid1->ColWidth(c, kColumnas[c].ancho);
    }
    auto rs = DAO_Correcciones().ListaCorrecionesDia(dtpFechaInicial->date(), dtpFechaFinal->date());
    if (rs.Eof()) return;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (const Columna& c : kColumnas) {
            const QString campo = QString::fromLatin1(c.campo);
            // FECHA is read as a date to give it a fixed form, with the fifth of March starting
            // 05/03; the other fields are shown as their text.
            celdas << (campo == QLatin1String("FECHA") ? rs.Fecha(campo).toString(QStringLiteral("dd/MM/yyyy")) : rs.Texto(campo));
        }
        // AddItem takes the cells as one line parted by tabs, in the order of kColumnas. The new
        // row is the last one: after the first record rows() is 2 and row 1 is painted.
        MSHFlexGrid1->AddItem(celdas.join(u'\t'));
        MSHFlexGrid1->PintarFila(MSHFlexGrid1->rows() - 1, ColorFila(rs.Texto(QStringLiteral("ESTADO"))));
    }
    MSHFlexGrid1->FormatoTabla();
}

// Prints what the grid holds, without a new query.
bool FrmCorrecciones::ImprimirLista() {
    imprimir impresora;
    // The printer for "Factura" must be selected before NombreImpresoraActual is read below, as
    // the device is made from that name.
    imprimir::SeleccionarImpresora(impresora.BuscarImpresora(QStringLiteral("Factura")));
    Hoja h;
    h.Fuente(QStringLiteral("Courier 17 CPI"));
    h.Tamano(9);
    h.Negrita(false);
    // The day of printing.
    h.Linea(QStringLiteral("Fecha: ") + Reloj::Hoy().toString(QStringLiteral("d/M/yyyy")));
    const QString raya(34, u'_');
    auto* g = MSHFlexGrid1;
    // Looking cells up by heading lets the columns change places without touching the ticket.
    // "hora" and "Hora RV." are two separate columns.
    auto v = [g](int f, const char* titulo) { return g->TextMatrix(f, QString::fromLatin1(titulo)); };
    for (int f = 1; f < g->rows(); ++f) {
        h.Linea(raya);
        h.Linea(QStringLiteral("Nombre: ") + v(f, "Nombre"));
        h.Linea(QStringLiteral("Mesa: ") + v(f, "Mesa") + QStringLiteral(" / Cant.: ") + v(f, "Cantidad"));
        h.Linea(QStringLiteral("Res.: ") + v(f, "Responsable"));
        // The bracket names the kind of the correction.
        h.Linea(QStringLiteral(" Caj.: ") + v(f, "Cajero") + QStringLiteral("  [") + v(f, "Concepto") + QStringLiteral("]"));
        h.Linea(QStringLiteral("H.: ") + v(f, "hora") + QStringLiteral(" / H. RV: ") + v(f, "Hora RV."));
        h.Linea(raya);
        h.Linea(QString(48, u'*'));
    }
    const QString nombre = imprimir::NombreImpresoraActual();
    if (nombre.isEmpty()) return false;
    auto dispositivo = CrearDispositivo(nombre);
    // The chain stops at the first failure, so no method is called on a null device and nothing is
    // sent to one that is not available.
    return dispositivo && dispositivo->Disponible() && dispositivo->Enviar(h.Terminar());
}

// The gradient is measured in pixels from the height at the time of the call, so a form that grows
// later must be passed again to have it stretched. A null form is ignored.
void FrmCorrecciones::Degradado(QWidget* vForm) {
    if (!vForm) return;
    QLinearGradient gradiente(0, 0, 0, vForm->height());
    gradiente.setColorAt(0, QColor(180, 180, 180));
    gradiente.setColorAt(1, QColor(0, 0, 0));
    QPalette p = vForm->palette();
    p.setBrush(QPalette::Window, QBrush(gradiente));
    vForm->setPalette(p);
    // Without this a child widget would not paint the window brush of its palette.
    vForm->setAutoFillBackground(true);
}
