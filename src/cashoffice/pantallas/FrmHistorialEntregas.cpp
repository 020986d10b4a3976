/*
 * Builds a dialog that lists the cash hand-overs of one day, reading them from the database access
 * object into a report grid. The constructor lays out the widgets, sets the date box and runs the
 * first query; after that the query button repeats it with whatever date the box holds. Both paths
 * meet in ConsultarEntregas, which rebuilds the grid from nothing each time, so no rows carry over
 * between dates. The row colour and the export title are static functions of their arguments
 * alone.
 */
#include "FrmHistorialEntregas.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "cashoffice/DAO_EntrEfectivo.h"
#include "controls/SelectorFecha.h"
#include "reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

namespace {
const QString kPantallaFrmHistorialEntregas = QStringLiteral("FrmHistorialEntregas");
constexpr int kAltoHistorial = 44;
} // namespace

FrmHistorialEntregas::FrmHistorialEntregas(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmHistorialEntregas);
    setWindowTitle(QStringLiteral("Historial de Entregas"));
    if (parent) setWindowIcon(parent->window()->windowIcon());
    LabelCFecha = new QLabel(QStringLiteral("Fecha del Historial"), this);
    LabelCFecha->setObjectName(QStringLiteral("LabelCFecha"));
    dtpFecha = controles::SelectorFecha(this, QStringLiteral("dtpFecha"), QSize(0, kAltoHistorial));
    CommandConsulta = new QPushButton(QStringLiteral("Consultar"), this);
    CommandConsulta->setObjectName(QStringLiteral("CommandConsulta"));
    ButtonSalir = new QPushButton(this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ButtonSalir->setToolTip(QStringLiteral("Salir"));
    for (QPushButton* b : {CommandConsulta, ButtonSalir}) {
        b->setMinimumSize(kAltoHistorial, kAltoHistorial);
        // In a QDialog the Enter key clicks an auto-default button; switching that off keeps Enter
        // in the date box from closing the dialog or starting a query.
        b->setAutoDefault(false);
    }
    listaEntregas = new FlexGridReport(this);
    listaEntregas->setObjectName(QStringLiteral("listaEntregas"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(LabelCFecha);
    arriba->addWidget(dtpFecha);
    arriba->addWidget(CommandConsulta);
    arriba->addStretch(1);
    arriba->addWidget(ButtonSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(listaEntregas, 1);
    // The size has to be set before the first query below, because ConsultarEntregas works out the
    // column widths from width().
    resize(760, 560);

    connect(CommandConsulta, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrmHistorialEntregas, QStringLiteral("CommandConsulta_Click"), this,
                                                                               &FrmHistorialEntregas::CommandConsulta_Click));
    connect(ButtonSalir, &QPushButton::clicked, this, &QDialog::reject);
    // The name goes back through the reference argument, so the lambda must run directly, before
    // the signal's emission returns.
    connect(listaEntregas, &FlexGridReport::NombrarArchivo, this,
            [this](QString& nombre) { nombre = TituloExportacion(dtpFecha->date()); });

    // The working date, not the computer's.
    dtpFecha->setDate(FechaDeTrabajo().FechaSistema);
    LimiteErrores::Ejecutar(kPantallaFrmHistorialEntregas, QStringLiteral("Form_Load"), [this] { ConsultarEntregas(dtpFecha->date()); });
}

// The concept must match exactly, capitals included; a row with another concept stays white even
// when its value is negative.
QColor FrmHistorialEntregas::ColorFila(const QString& concepto, Moneda valor) {
    if (concepto != QLatin1String("Diferencia")) return QColor(255, 255, 255);
    if (valor < Moneda()) return QColor(255, 0, 0);
    if (valor > Moneda()) return QColor(0, 255, 0);
    return QColor(255, 0, 255);
}

QString FrmHistorialEntregas::TituloExportacion(const QDate& fecha) {
    return QStringLiteral("Entrega de caja fecha ") + fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

void FrmHistorialEntregas::CommandConsulta_Click() { ConsultarEntregas(dtpFecha->date()); }

void FrmHistorialEntregas::ConsultarEntregas(const QDate& fecha) {
    // The rows are read before the grid is cleared, so a query that throws leaves the earlier list
    // on the screen.
    const std::vector<RegEntrega> filas = DAO_EntrEfectivo().historialEntregas(fecha);
    listaEntregas->Limpiar();
    listaEntregas->Cols(5);
    listaEntregas->rows(1);
    // Before the first showing the grid has no width of its own yet: the window's is used.
    const int w = std::max(listaEntregas->Width(), (width() - 24) * 15) - 500;
    // Doubling comes before the integer division, which loses less: with the window 760 wide and
    // the grid no wider, w is 736 * 15 - 500 = 10540, giving 3513 for the wide columns and 1756
    // for the narrow ones.
    const int anchos[] = {2 * w / 6, w / 6, w / 6, 2 * w / 6, 2 * w / 6};
    const QString encabezados[] = {QStringLiteral("Concepto"), QStringLiteral("Valor"), QStringLiteral("Hora"),
                                   QStringLiteral("Responsable"), QStringLiteral("Aprueba")};
    for (int c = 0; c < 5; ++c) {
        listaEntregas->TextMatrix(0, c, encabezados[c]);
        listaEntregas->ColWidth(c, anchos[c]);
    }
    listaEntregas->RowHeight(0, 500);
    for (const RegEntrega& f : filas) {
        // The row count before growing is the index of the new row: with only the header present r
        // is 1 and the grid grows to 2 rows.
        const int r = listaEntregas->rows();
        listaEntregas->rows(r + 1);
        // Cell by cell: a comment may hold any character.
        const QString celdas[] = {f.Concepto, FormatoPesos(f.Valor), f.Hora, f.Responsable, f.Aprueba};
        for (int c = 0; c < 5; ++c) listaEntregas->TextMatrix(r, c, celdas[c]);
        listaEntregas->row(r);
        listaEntregas->PintarFila(r, ColorFila(f.Concepto, f.Valor));
    }
    if (!filas.empty()) listaEntregas->FormatoTabla();
    listaEntregas->Refresh();
}
