/*
 * Lists the closing summary of a range of days in a three-column grid and prints the daily report
 * for the same kind of range. The constructor only proposes the dates; the data is read when
 * cmdCierre_Click runs, which passes the closing rows through LineasResumen and copies the
 * resulting lines into the grid. Printing does not use the grid: it hands the two picked dates to
 * the report. Both actions first ask for the user's right and then check the range.
 */
#include "FrmRVentas.h"

#include "base/RangoConsulta.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/Comun.h"
#include "controls/SelectorFecha.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

namespace {
const QString kPantallaFrmRVentas = QStringLiteral("FrmRVentas");
constexpr int kAlto = 44;

// The text form in which both the closing query and the printed report receive their dates: day
// before month, each padded to two digits.
QString Fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

// Static, so it can be asked before a window exists; the constructor does not ask it itself.
bool FrmRVentas::PuedeAbrir() { return DerechosPantalla::Exigir({"Resumen de Ventas"}); }

FrmRVentas::FrmRVentas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmRVentas);
    setWindowTitle(QStringLiteral("Resumen de Ventas"));
    controles::IconoPrincipal(this);
    lblFecha = new QLabel(QStringLiteral("Fecha Busqueda"), this);
    lblFechaFinal = new QLabel(QStringLiteral("Fecha Final"), this);
    DTPickerFecha = controles::SelectorFecha(this, QStringLiteral("DTPickerFecha"), QSize(0, kAlto));
    DTPicker1 = controles::SelectorFecha(this, QStringLiteral("DTPicker1"), QSize(0, kAlto));
    cmdCierre = new QPushButton(QStringLiteral("Consultar"), this);
    cmdCierre->setObjectName(QStringLiteral("cmdCierre"));
    ButtonImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    ButtonImprimir->setObjectName(QStringLiteral("ButtonImprimir"));
    ButtonCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    ButtonCerrar->setObjectName(QStringLiteral("ButtonCerrar"));
    ButtonCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {cmdCierre, ButtonImprimir, ButtonCerrar}) {
        b->setMinimumSize(110, kAlto);
        b->setAutoDefault(false);
    }
    fgrResumenCaja = new FlexGridReport(this);
    fgrResumenCaja->setObjectName(QStringLiteral("fgrResumenCaja"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lblFecha);
    arriba->addWidget(DTPickerFecha);
    arriba->addWidget(lblFechaFinal);
    arriba->addWidget(DTPicker1);
    arriba->addWidget(cmdCierre);
    arriba->addWidget(ButtonImprimir);
    arriba->addStretch(1);
    arriba->addWidget(ButtonCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(fgrResumenCaja, 1);
    resize(820, 640);

    connect(cmdCierre, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmRVentas, QStringLiteral("cmdCierre_Click"), [this] { cmdCierre_Click(); }));
    // One action serves both the button and the grid's own print request, so either way the report
    // comes from the dates and not from the grid's cells.
    const auto imprimirAccion = LimiteErrores::Accion(kPantallaFrmRVentas, QStringLiteral("ButtonImprimir_Click"), [this] { ButtonImprimir_Click(); });
    connect(ButtonImprimir, &QPushButton::clicked, this, imprimirAccion);
    connect(fgrResumenCaja, &FlexGridReport::ImprimirTabla, this, imprimirAccion);
    connect(ButtonCerrar, &QPushButton::clicked, this, &QWidget::close);
    fgrResumenCaja->CarpetaExportacion = [this] {
        return DialogArchivoTactil::Carpeta(this, QStringLiteral("Carpeta del libro"), ModuleExcel::CarpetaDocumentos());
    };
    // The signal passes the name by reference and the slot writes its answer into it. The dates
    // are read when the signal arrives, so the name follows the pickers as they stand then.
    connect(fgrResumenCaja, &FlexGridReport::NombrarArchivo, this,
            [this](QString& nombre) { nombre = TituloExportacion(DTPickerFecha->date(), DTPicker1->date()); });
    // A new first day makes the summary shown stale; a new last day waits for "Consultar".
    connect(DTPickerFecha, &QDateEdit::dateChanged, this, [this] { fgrResumenCaja->Limpiar(); });

    // The last closed day: the working day itself once a partial closing wrote it, else yesterday.
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // Yesterday is set before the read and replaced only if the last closed date is the working
    // day itself; an older last closing still proposes yesterday.
    QDate dia = hoy.addDays(-1);
    LimiteErrores::Ejecutar(kPantallaFrmRVentas, QStringLiteral("UltimaFechaCerrada"), [&] {
        if (DAO_Rvent().UltimaFechaCerrada(hoy) == hoy) dia = hoy;
    });
    DTPicker1->setDate(dia);
    DTPickerFecha->setDate(dia);
}

void FrmRVentas::showEvent(QShowEvent* e) {
    // Brings the final date and its label back at each showing, even if they had been hidden
    // before.
    DTPicker1->setVisible(true);
    lblFechaFinal->setVisible(true);
    QWidget::showEvent(e);
}

QString FrmRVentas::TituloExportacion(const QDate& desde, const QDate& hasta) {
    // Uses the system's short date format, unlike the fixed format of the query texts.
    const QLocale l = QLocale::system();
    return QStringLiteral("Resumen de caja de ") + l.toString(desde, QLocale::ShortFormat) + QStringLiteral(" a ") +
           l.toString(hasta, QLocale::ShortFormat);
}

// Turns the closing rows into grid lines in one pass, writing a section's total only when the next
// section begins. Rows of A with 10 and 5 followed by one of B with 7 give six lines: two for A, a
// rule, "Total A" with 15, a rule, and the line of B. The rows must arrive grouped by Concepto,
// because a section that comes back later starts again with a fresh total.
std::vector<FrmRVentas::LineaResumen> FrmRVentas::LineasResumen(const std::vector<RegFilaCierre>& filas) {
    std::vector<LineaResumen> r;
    // The same text fills all three cells of a separator, whose row cmdCierre_Click then merges.
    const QString raya(57, u'=');
    QString grupo;
    Moneda total;
    for (const RegFilaCierre& f : filas) {
        if (f.Concepto != grupo) {
            // No section has been open yet on the first change, so there is nothing to total.
            if (!grupo.isEmpty()) {
                r.push_back({{raya, raya, raya}, true});
                r.push_back({{QStringLiteral("Total ") + grupo, QString(), FormatoMoneda(total, 0)}});
                r.push_back({{raya, raya, raya}, true});
            }
            grupo = f.Concepto;
            total = Moneda();
        }
        // The amount's format shows no digit for zero.
        const QString valor = f.Valor == Moneda() ? QString() : FormatoMoneda(f.Valor, 0);
        // The quantity loses its sign, so -3 shows as 3, while the value keeps its own. Twelve
        // significant digits hide the noise of added fractions (0.30000000000000004 shows as 0.3),
        // and the C locale keeps the decimal point on every station.
        r.push_back({{f.NombreProducto, QLocale::c().toString(std::abs(f.Cantidad), 'g', 12), valor}});
        // Adds the amount itself and not its displayed text, so rounding for display does not
        // build up in the total.
        total += f.Valor;
    }
    return r;
}

void FrmRVentas::cmdCierre_Click() {
    if (!PuedeAbrir()) return;
    // No result is tested here, so a refused range can stop the query only by throwing. It is
    // checked before the grid is cleared, which then leaves the summary on screen.
    RangoConsulta::Exigir(DTPickerFecha->date(), DTPicker1->date());
    // Cleared before the read, so that a query that fails does not leave the old summary standing
    // under new dates.
    fgrResumenCaja->Limpiar();
    QString desde = Fecha(DTPickerFecha->date()), hasta = Fecha(DTPicker1->date());
    // The summary on screen always has the day's sales and what paid them, card included;
    // the settings choose only what the printed closing carries.
    const auto filas = DAO_Rvent().DatosCierre(desde, hasta, true);
    fgrResumenCaja->Cols(3);
    // Only the caption row remains; each line below is appended after it.
    fgrResumenCaja->rows(1);
    const QString titulos[] = {QStringLiteral("Nombre producto"), QStringLiteral("Cantidad"), QStringLiteral("Valor")};
    for (int c = 0; c < 3; ++c) fgrResumenCaja->TextMatrix(0, c, titulos[c]);
    for (const LineaResumen& l : LineasResumen(filas)) {
        // The row count before growing is the index of the new row: with only the captions present
        // it is 1.
        const int r = fgrResumenCaja->rows();
        fgrResumenCaja->rows(r + 1);
        for (int c = 0; c < 3; ++c) fgrResumenCaja->TextMatrix(r, c, l.celdas.value(c));
        if (l.separador) fgrResumenCaja->MergeRow(r, true);
    }
    // Moves to the last line of the summary; with the caption row alone there is no line to move
    // to.
    if (fgrResumenCaja->rows() > 1) fgrResumenCaja->row(fgrResumenCaja->rows() - 1);
    const int anchos[] = {2800, 750, 1000};
    for (int c = 0; c < 3; ++c) fgrResumenCaja->ColWidth(c, anchos[c]);
    fgrResumenCaja->FormatoTabla();
    // Gives the caption row no height, so the captions written above take up no space on screen.
    fgrResumenCaja->RowHeight(0, 0);
}

// Works without a previous "Consultar", since it needs only the two dates. Returns false when the
// right is missing, otherwise whatever the report answers.
bool FrmRVentas::ButtonImprimir_Click() {
    if (!PuedeAbrir()) return false;
    RangoConsulta::Exigir(DTPickerFecha->date(), DTPicker1->date());
    QString desde = Fecha(DTPickerFecha->date()), hasta = Fecha(DTPicker1->date());
    return imprimir().CierreDiario(desde, hasta);
}
