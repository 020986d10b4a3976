/*
 * Shows the money that left the till for one day or one month, and lets the user print it, unfold
 * invoices, print vouchers and delete a movement. The calendar and the buttons lead to
 * ConsolidadoEgresosDia or ConsolidadoEgresosMes, which keep the fetched report in reporte_ and
 * pass it to Mostrar to fill the grid. The click handlers then read cells back from the grid by
 * column title, so the grid and reporte_ must come from the same load. ConsolidadoDia tells which
 * kind of report is shown and decides whether invoices unfold and rows can be deleted.
 */
#include "FrmCCyGG.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrmCCyGG = QStringLiteral("FrmCCyGG");
// Painted on the lines of an invoice by fgrComprasGastos_Click, both when it unfolds them and when
// it folds them.
const QColor kVerde(0, 255, 0);

QColor Color(const ColorEgreso& c) { return QColor(c.r, c.g, c.b); }

// Follows the regional settings of the station, so it serves only the report's name and the
// printed sheet. The day texts handed to the report come from ModuleUtilidades::FechaTexto
// instead.
QString FechaCorta(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }

// An empty texto leaves the caption alone, so the print and close buttons keep whatever their type
// gives them.
BtnGeneral* BotonCCyGG(QWidget* padre, const char* nombre, int tipo, const QString& texto = {}) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    if (!texto.isEmpty()) b->setCaption(texto);
    return b;
}
} // namespace

FrmCCyGG::FrmCCyGG(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmCCyGG);
    setWindowTitle(QStringLiteral("Compras y Gastos"));
    controles::IconoPrincipal(this);
    // Taken once, when the window is made. Command4_Click and the export name use this text, while
    // the calendar asks FechaDeTrabajo again each time.
    FechaSistemaTexto = ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema);

    auto* titulo = new QLabel(QStringLiteral("Consolidado de Compras y Gastos"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    auto* rotuloFecha = new QLabel(QStringLiteral("Fecha:"), this);
    LabelFecha = new QLabel(this);
    LabelFecha->setObjectName(QStringLiteral("LabelFecha"));
    QFont fb = LabelFecha->font();
    fb.setBold(true);
    LabelFecha->setFont(fb);
    rotuloFecha->setFont(fb);

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setSelectedDate(FechaDeTrabajo().FechaSistema);
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1->setMinimumSize(280, 220);
    MonthView1->setMaximumWidth(290);

    fgrComprasGastos = new FlexGridReport(this);
    fgrComprasGastos->setObjectName(QStringLiteral("fgrComprasGastos"));
    // ElegirCarpeta is looked at when the grid asks for a folder, not here, so it can be assigned
    // after the window is built.
    fgrComprasGastos->CarpetaExportacion = [this] {
        return ElegirCarpeta ? ElegirCarpeta()
                             : DialogArchivoTactil::Carpeta(this, QStringLiteral("Carpeta del libro"), ModuleExcel::CarpetaDocumentos());
    };

    CommandImprimir = BotonCCyGG(this, "CommandImprimir", 5);
    Command4 = BotonCCyGG(this, "Command4", 4, QStringLiteral("Hoy"));
    Command1 = BotonCCyGG(this, "Command1", 4, QStringLiteral("Mes Actual"));
    CommandCerrar = BotonCCyGG(this, "CommandCerrar", 3);

    // The colour key of the sections.
    auto* Frame5 = new QFrame(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setFrameShape(QFrame::StyledPanel);
    auto* leyenda = new QGridLayout(Frame5);
    using namespace ColoresEgresos;
    // Uses the named colours of ColoresEgresos. Each pair becomes one row of the key, and its
    // position also numbers the object names: the third pair gives Shape1_2 and Label9_2.
    const std::pair<const char*, ColorEgreso> claves[] = {{"Compras y Gastos", Verde},  {"Descuento en Ventas", Cian},
                                                          {"Traslado de Efectivo", Magenta}, {"Pago a Proveedores", Amarillo},
                                                          {"Pago a Terceros", Rojo}};
    int i = 0;
    for (const auto& [texto, color] : claves) {
        auto* Shape1 = new QLabel(Frame5);
        Shape1->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1->setFixedSize(20, 20);
        Shape1->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(Color(color).name()));
        auto* Label9 = new QLabel(QString::fromUtf8(texto), Frame5);
        Label9->setObjectName(QStringLiteral("Label9_%1").arg(i));
        leyenda->addWidget(Shape1, i, 0);
        leyenda->addWidget(Label9, i, 1);
        ++i;
    }

    auto* fecha = new QHBoxLayout;
    fecha->addWidget(rotuloFecha);
    fecha->addWidget(LabelFecha, 1);
    auto* botonesDia = new QHBoxLayout;
    botonesDia->addWidget(Command4);
    botonesDia->addWidget(Command1);
    auto* cierre = new QHBoxLayout;
    cierre->addStretch(1);
    cierre->addWidget(CommandImprimir);
    cierre->addWidget(CommandCerrar);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(fecha);
    izquierda->addWidget(MonthView1);
    izquierda->addLayout(botonesDia);
    izquierda->addWidget(Frame5);
    izquierda->addStretch(1);
    izquierda->addLayout(cierre);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 0);
    cuerpo->addWidget(fgrComprasGastos, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addLayout(cuerpo, 1);
    resize(1000, 700);

    // The clicked signal comes from the user's tap alone. The setSelectedDate calls in this class
    // therefore move the calendar without loading a second report.
    connect(MonthView1, &QCalendarWidget::clicked, this,
            [this](QDate d) { Accion(QStringLiteral("MonthView1_DateClick"), [&] { MonthView1_DateClick(d); }); });
    connect(Command4, &BtnGeneral::Click, this, [this] { Accion(QStringLiteral("Command4_Click"), [this] { Command4_Click(); }); });
    connect(Command1, &BtnGeneral::Click, this, [this] { Accion(QStringLiteral("Command1_Click"), [this] { Command1_Click(); }); });
    connect(CommandImprimir, &BtnGeneral::Click, this,
            [this] { Accion(QStringLiteral("CommandImprimir_Click"), [this] { CommandImprimir_Click(); }); });
    connect(CommandCerrar, &BtnGeneral::Click, this, &QDialog::close);
    // The signal is answered by asking the grid for MouseRow, which may be the header, so the
    // handler checks the range itself.
    connect(fgrComprasGastos, &FlexGridReport::ClickFila, this, [this] {
        Accion(QStringLiteral("fgrComprasGastos_Click"), [this] { fgrComprasGastos_Click(fgrComprasGastos->MouseRow()); });
    });
    connect(fgrComprasGastos, &FlexGridReport::DblClickFila, this, [this] {
        Accion(QStringLiteral("fgrComprasGastos_DblClick"), [this] { fgrComprasGastos_DblClick(fgrComprasGastos->MouseRow()); });
    });
    // The name is handed over by reference and replaced here. It carries the working date read at
    // construction, not the day picked in the calendar.
    connect(fgrComprasGastos, &FlexGridReport::NombrarArchivo, this,
            [this](QString& nombre) { nombre = QStringLiteral("Compras, gastos y egresos ") + FechaSistemaTexto; });
    // Printing from the grid itself takes the same path as the print button, so both give the same
    // sheet.
    connect(fgrComprasGastos, &FlexGridReport::ImprimirTabla, this,
            [this] { Accion(QStringLiteral("CommandImprimir_Click"), [this] { CommandImprimir_Click(); }); });
}

// Gives LimiteErrores the handler together with the screen's and the action's names. A new handler
// should be connected through here like the others; closing is the one button connected directly.
void FrmCCyGG::Accion(const QString& nombre, const std::function<void()>& f) { LimiteErrores::Ejecutar(kPantallaFrmCCyGG, nombre, f); }

bool FrmCCyGG::event(QEvent* e) {
    // The window is made for each opening: its first activation shows the working day. Later
    // activations come back from a message or the folder dialog and keep what is shown.
    if (e->type() == QEvent::WindowActivate && !activada_) {
        // Set before the report is loaded: a message shown during the load would activate the
        // window again on closing, and the load would start a second time.
        activada_ = true;
        Accion(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
    }
    return QDialog::event(e);
}

void FrmCCyGG::Form_Activate() {
    // The day report takes its text by reference and fills in the working date when it is empty,
    // so a named variable is needed here.
    QString vacio;
    ConsolidadoEgresosDia(vacio);
}

void FrmCCyGG::ConsolidadoEgresosDia(QString& fecha) {
    // Dia may write into fecha, so the label is set after it and shows the day really reported.
    reporte_ = ConsolidadoEgresos().Dia(fecha);
    LabelFecha->setText(fecha);
    // The report's name names the calendar's day, as the export title is set on its own.
    reporte_.nombreArchivo = QStringLiteral("Consolidado Egresos Día ") + FechaCorta(MonthView1->selectedDate());
    Mostrar(reporte_);
    // Changed only after the report is fetched and shown. If the fetch throws, the flag still
    // describes the rows left in the grid.
    ConsolidadoDia = 1;
}

void FrmCCyGG::ConsolidadoEgresosMes() {
    // The caller must have set MesConsolidado and AnoConsolidado. LabelFecha is not touched, so
    // Command1_Click can still read the last day shown from it.
    reporte_ = ConsolidadoEgresos().Mes(MesConsolidado, AnoConsolidado);
    Mostrar(reporte_);
    ConsolidadoDia = 0;
}

// Rebuilds the grid from a report: columns and header first, then the widths, then one row per
// FilaEgresos with its colour and fold. Painting is held back with setUpdatesEnabled until the
// end, so the user does not see the table grow row by row.
void FrmCCyGG::Mostrar(const ReporteEgresos& r) {
    FlexGridReport* g = fgrComprasGastos;
    g->NombreArchivo = r.nombreArchivo;
    g->setUpdatesEnabled(false);
    const int columnas = static_cast<int>(r.encabezados.size());
    g->Cols(columnas);
    g->Limpiar();
    g->rows(1);
    for (int c = 0; c < columnas; ++c) g->TextMatrix(0, c, r.encabezados[c]);
    // The month keeps the widths the day report set, so its hidden columns stay hidden.
    for (size_t c = 0; c < r.anchos.size(); ++c) g->ColWidth(static_cast<int>(c), r.anchos[c]);
    for (const FilaEgresos& f : r.filas) {
        // The cells go in as one tab-separated text. The new row is the last one, which is why its
        // number is read as rows() - 1 right after.
        g->AddItem(f.celdas.join(u'\t'));
        const int fila = g->rows() - 1;
        // columnasPintadas counts from the left. In a grid of 8 columns, 8 or more paints the
        // entire row, 3 paints columns 0 to 2, and 0 leaves the row plain.
        if (f.columnasPintadas >= columnas) {
            g->PintarFila(fila, Color(f.color));
        } else if (f.columnasPintadas > 0) {
            g->row(fila);
            for (int c = 0; c < f.columnasPintadas; ++c) {
                g->Col(c);
                g->CellBackColor(Color(f.color));
            }
        }
        // A folded line stays in the grid with height 0, so clicks can bring it back and printing
        // still includes it.
        if (f.plegada) g->RowHeight(fila, 0);
    }
    g->FormatoTabla();
    // Painting moved the current row along; no row is shown as chosen.
    g->TablaConsulta()->clearSelection();
    g->setUpdatesEnabled(true);
}

void FrmCCyGG::MonthView1_DateClick(const QDate& fecha) {
    QString texto = ModuleUtilidades::FechaTexto(fecha);
    ConsolidadoEgresosDia(texto);
}

void FrmCCyGG::Command4_Click() {
    // Moved before the report loads, because ConsolidadoEgresosDia builds the report's name from
    // the selected day.
    MonthView1->setSelectedDate(FechaDeTrabajo().FechaSistema);
    QString texto = FechaSistemaTexto;
    ConsolidadoEgresosDia(texto);
}

void FrmCCyGG::Command1_Click() {
    // The month of the day shown, which may not be the current month.
    const QDate d = ModuleUtilidades::LeerFecha(LabelFecha->text());
    const QDate base = d.isValid() ? d : FechaDeTrabajo().FechaSistema;
    MesConsolidado = base.month();
    AnoConsolidado = base.year();
    ConsolidadoEgresosMes();
}

// Prints what the grid holds at this moment, without fetching the report again. The printer is
// chosen before the sheet is written.
bool FrmCCyGG::CommandImprimir_Click() {
    imprimir impresora;
    imprimir::SeleccionarImpresora(impresora.BuscarImpresora(QStringLiteral("Factura")));
    Hoja& h = impresora.hoja();
    const QString hora = QStringLiteral("hora  ") + Reloj::Ahora().toString(QStringLiteral("HH:mm:ss"));
    const QString raya(35, u'=');
    h.Linea(QStringLiteral("Relacion de Egresos"));
    h.Linea(QStringLiteral("Impreso el dia  ") + FechaCorta(MonthView1->selectedDate()));
    h.Linea(hora);
    h.Linea(raya);
    FlexGridReport* g = fgrComprasGastos;
    // Every row, folded lines and blank rows included; a value ends in column 42, or starts
    // where the previous one did when it is empty or too long to fit.
    int columnaValor = 34;
    // Starts at 1 to skip the header row.
    for (int f = 1; f < g->rows(); ++f) {
        const QString valor = g->TextMatrix(f, 2);
        // A value of 5 characters starts at 34 + 4 = 38 and fills columns 38 to 42; one of 9
        // starts at 34 and also ends at 42. With 10 characters the sum would fall below 34, so the
        // earlier column is kept.
        if (valor.size() >= 1 && valor.size() <= 9) columnaValor = 34 + (9 - static_cast<int>(valor.size()));
        h.Tab(1).Texto(g->TextMatrix(f, 0));
        // Cut to 18 characters, so the text takes columns 6 to 23 and stays clear of the value,
        // which starts at 34 or later.
        h.Tab(6).Texto(g->TextMatrix(f, 1).left(18));
        h.Tab(columnaValor).Texto(valor);
        h.Fin();
    }
    h.Linea(raya);
    h.Linea(QStringLiteral("Impreso el dia  ") + FechaCorta(Reloj::Hoy()));
    h.Linea(QStringLiteral("hora  ") + Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")));
    impresora.InfoTessmar();
    const bool impreso = impresora.TerminarReporte(QStringLiteral("egresos"));
    if (!impreso) ModuleMsg::MsgAviso(QStringLiteral("No hay una impresora disponible para la Relacion de Egresos"));
    return impreso;
}

// In a day report, a click on an invoice heading folds or unfolds its lines. The heading holds the
// supplier under "Producto", while its lines hold the supplier under "Detalle" and the invoice
// number under "IdFactura". In either kind of report, a click on an "Imprimir" cell prints the
// voucher of the row.
void FrmCCyGG::fgrComprasGastos_Click(int fila) {
    FlexGridReport* g = fgrComprasGastos;
    if (fila < 1 || fila >= g->rows()) return;
    if (ConsolidadoDia == 1) {
        const QString detalle = g->TextMatrix(fila, QStringLiteral("Detalle"));
        if (detalle.startsWith(QStringLiteral("Factura N°"))) {
            // The prefix has 10 characters and one separator follows it, so the number starts at
            // position 11: "Factura N° 123" gives "123".
            const QString factura = detalle.mid(11);
            const QString proveedor = g->TextMatrix(fila, QStringLiteral("Producto"));
            // The clicked heading lends its height to the lines it unfolds.
            const int alto = g->RowHeight(fila);
            for (int i = fila + 1; i < g->rows(); ++i) {
                const QString id = g->TextMatrix(i, QStringLiteral("IdFactura"));
                // The section's total row ends the walk.
                if (id.isEmpty()) break;
                // Number and supplier must both match, because two suppliers can use the same
                // invoice number. Other lines are skipped without ending the walk.
                if (id != factura || g->TextMatrix(i, QStringLiteral("Detalle")) != proveedor) continue;
                // Each line is switched on its own: one at the heading's height goes to 0, and one
                // at 0 gets the heading's height.
                g->RowHeight(i, g->RowHeight(i) == alto ? 0 : alto);
                g->PintarFila(i, kVerde);
            }
        }
    }
    // The text is looked up one column to the left of MouseCol(), so a MouseCol() of 0 must be
    // kept out or the index would be -1.
    if (g->MouseCol() >= 1 && g->TextMatrix(fila, g->MouseCol() - 1) == QLatin1String("Imprimir")) ImprimirComprobante(fila);
}

void FrmCCyGG::ImprimirComprobante(int fila) {
    bool ok = false;
    // An empty or non-numeric "Control" leaves ok false, and nothing is printed.
    const long long id = fgrComprasGastos->TextMatrix(fila, QStringLiteral("Control")).toLongLong(&ok);
    if (!ok) return;
    // A past day's movements are the journal's rows as the closing kept them in the history.
    imprimir().RegistroCompra(id, QString(), !reporte_.diaTrabajo);
}

void FrmCCyGG::fgrComprasGastos_DblClick(int fila) {
    FlexGridReport* g = fgrComprasGastos;
    // A month report or a click outside the data rows deletes nothing, yet the view still returns
    // to the working day.
    if (ConsolidadoDia == 1 && fila >= 1 && fila < g->rows()) EliminarFila(fila);
    // Whatever happened, the working day is shown again.
    MonthView1->setSelectedDate(FechaDeTrabajo().FechaSistema);
    QString vacio;
    ConsolidadoEgresosDia(vacio);
}

// Works in two steps: Revisar judges the row without deleting it, then Eliminar acts on that same
// judgement once the user agrees. The outcome is tested again afterwards, since things may change
// while the question is open.
void FrmCCyGG::EliminarFila(int fila) {
    FlexGridReport* g = fgrComprasGastos;
    ConsolidadoEgresos consolidado;
    using E = ConsolidadoEgresos::Eliminacion;
    const ConsolidadoEgresos::Eliminando revisado =
        consolidado.Revisar(reporte_, g->TextMatrix(fila, QStringLiteral("Cpg")), g->TextMatrix(fila, QStringLiteral("Control")));
    // These two cases end without a message; the caller just reloads the day.
    if (revisado.estado == E::NoEsDia || revisado.estado == E::SinDerecho) return;
    if (revisado.estado == E::Rechazada) {
        ModuleMsg::MsgCaja(QStringLiteral("No es posible eliminar este registro"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // The question names the line it would delete, as the report shows its amount.
    const QString nombre = revisado.Nombre();
    // Stays empty when there is no name, so the messages do not end in a blank line.
    const QString renglon = nombre.isEmpty() ? QString() : QStringLiteral("\n") + nombre;
    if (!ModuleMsg::MsgPregunta(QStringLiteral("Esta seguro que desea eliminar este registro") + renglon,
                                QStringLiteral("Eliminacion de Registro")))
        return;
    const E hecho = consolidado.Eliminar(revisado);
    if (hecho == E::SinDerecho) {
        // The right was taken away while the question was open.
        ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    if (hecho == E::Eliminada)
        ModuleMsg::MsgCaja(QStringLiteral("Borrado Transaccion de Caja") + renglon, IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           QStringLiteral("Registro Eliminado"));
    else
        // A total row, or a movement another station deleted meanwhile.
        ModuleMsg::MsgAviso(QStringLiteral("Registro no eliminado"));
    // Leaves only the header row until fgrComprasGastos_DblClick loads the working day again.
    g->Limpiar();
    g->rows(1);
}
