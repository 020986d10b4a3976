/*
 * Shows one month's product sales in a grid with a single totals row beneath it, and exports the
 * grid to a workbook. The data comes from one source function shared by every dialog, which has to
 * be installed before a dialog is built because the constructor already runs a query.
 * ConsultarResumen checks month and year, fetches the recordset, lets Sumar add it up and rewind
 * it, then loads it into the grid and writes captions and totals. The export takes the grid as it
 * stands and asks for a folder first.
 */
#include "DialogRventas.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "controls/CajaNumero.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/Comun.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kPantallaDialogRventas = QStringLiteral("DialogRventas");
constexpr int kAltoRventas = 44;
// Column widths in the units of the report grid; the totals table gets each one divided by 15, in
// whole numbers, so 2500 becomes 166 and 1500 becomes 100.
const int kAnchos[] = {2500, 1200, 1500, 1500, 1500};

// The static lives inside the function, so it is built on first use and can be installed from any
// start-up code. Until then it is an empty function, which ConsultarResumen tests before calling.
DialogRventas::FuenteResumen& Fuente() {
    static DialogRventas::FuenteResumen f;
    return f;
}

// An amount of the summary: a number, or a currency text as the month's summary may give it.
Moneda Importe(const QVariant& v) {
    // Null counts as zero, a non-text value is converted directly, and text is parsed; text that
    // does not parse adds zero to the totals.
    if (v.isNull()) return {};
    if (v.typeId() != QMetaType::QString) return Moneda::DesdeVariant(v);
    Moneda m;
    return Moneda::DesdeTexto(v.toString(), &m) ? m : Moneda();
}
} // namespace

void DialogRventas::InstalarFuenteResumen(FuenteResumen fuente) { Fuente() = std::move(fuente); }

DialogRventas::DialogRventas(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogRventas);
    setWindowTitle(QStringLiteral("Resumen de Ventas"));
    controles::IconoPrincipal(this);
    auto* lblMes = new QLabel(QStringLiteral("Mes"), this);
    auto* lblAno = new QLabel(QStringLiteral("Año"), this);
    ComboMes = new QComboBox(this);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    ComboMes->setMinimumHeight(kAltoRventas);
    TextAno = new QLineEdit(this);
    TextAno->setObjectName(QStringLiteral("TextAno"));
    TextAno->setMinimumHeight(kAltoRventas);
    TextAno->setMaximumWidth(90);
    // The validator only keeps the typing to a number of up to four digits; the accepted range of
    // years is the one given to MarcarEntero below, and the text is checked again at each query.
    TextAno->setValidator(new QIntValidator(0, 9999, TextAno));
    CajaNumero::MarcarEntero(TextAno, QStringLiteral("Año"), LimitesCaptura::kAnoMinimo, LimitesCaptura::kAnoMaximo);
    CommandButton1 = new QPushButton(QStringLiteral("Consultar"), this);
    CommandButton1->setObjectName(QStringLiteral("CommandButton1"));
    CommandButton2 = new QPushButton(QStringLiteral("Exportar"), this);
    CommandButton2->setObjectName(QStringLiteral("CommandButton2"));
    ButtonCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    ButtonCerrar->setObjectName(QStringLiteral("ButtonCerrar"));
    ButtonCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {CommandButton1, CommandButton2, ButtonCerrar}) {
        b->setMinimumSize(110, kAltoRventas);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the year
        // box would then press one of them.
        b->setAutoDefault(false);
    }
    TablaVentas = new FlexGridReport(this);
    TablaVentas->setObjectName(QStringLiteral("TablaVentas"));
    TablaTotales = new QTableWidget(1, 5, this);
    TablaTotales->setObjectName(QStringLiteral("TablaTotales"));
    TablaTotales->horizontalHeader()->hide();
    TablaTotales->verticalHeader()->hide();
    TablaTotales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Leaves room for exactly one row, since both headers are hidden; the 6 extra pixels are added
    // to the default row height.
    TablaTotales->setFixedHeight(TablaTotales->verticalHeader()->defaultSectionSize() + 6);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lblMes);
    arriba->addWidget(ComboMes);
    arriba->addWidget(lblAno);
    arriba->addWidget(TextAno);
    arriba->addWidget(CommandButton1);
    arriba->addWidget(CommandButton2);
    arriba->addStretch(1);
    arriba->addWidget(ButtonCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(TablaVentas, 1);
    todo->addWidget(TablaTotales);
    resize(760, 600);

    // A public member, so a caller can replace the folder dialog after construction. The grid's
    // export below reads it at the moment of exporting and follows the replacement too.
    ElegirCarpeta = [this] {
        return DialogArchivoTactil::Carpeta(this, QStringLiteral("Carpeta del libro"), ModuleExcel::CarpetaDocumentos());
    };
    // The grid's own export asks for the folder the same way.
    TablaVentas->CarpetaExportacion = [this] { return ElegirCarpeta ? ElegirCarpeta() : QString(); };
    connect(CommandButton1, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogRventas, QStringLiteral("CommandButton1_Click"), [this] { CommandButton1_Click(); }));
    connect(CommandButton2, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogRventas, QStringLiteral("CommandButton2_Click"), [this] { CommandButton2_Click(); }));
    connect(ButtonCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Has to stay last: loading fills the month and year boxes and both tables, so all of them
    // must exist by now.
    LimiteErrores::Ejecutar(kPantallaDialogRventas, QStringLiteral("Form_Load"), [this] { CargarFormulario(); });
}

DialogRventas::~DialogRventas() = default;

void DialogRventas::CargarFormulario() {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    ModuleUtilidades::CargarComboMeses(ComboMes);
    // The list must be filled before an index can be chosen. Indexes start at 0 and months at 1,
    // so July (7) selects entry 6; ConsultarResumen adds the 1 back.
    ComboMes->setCurrentIndex(hoy.month() - 1);
    TextAno->setText(QString::number(hoy.year()));
    ConsultarResumen();
}

void DialogRventas::CommandButton1_Click() { ConsultarResumen(); }

// Walks the recordset by column name and moves its cursor, so it ends by returning to the first
// row for the caller, who loads the same recordset into the grid. A recordset that is not open
// gives zero totals.
DialogRventas::Totales DialogRventas::Sumar(plataforma::Recordset& rs) {
    Totales t;
    if (!rs.abierto()) return t;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        t.Valor += Importe(rs.Campo(QStringLiteral("VAL")));
        t.Impuesto += Importe(rs.Campo(QStringLiteral("IMPUESTO")));
        t.SinIva += Importe(rs.Campo(QStringLiteral("TOTAL")));
    }
    rs.MoveFirst();
    return t;
}

void DialogRventas::ConsultarResumen() {
    // The month picked and the year typed; a year that is no year asks nothing.
    const int mes = ComboMes->currentIndex() + 1;
    // Problema delivers the number as a double; it is cast to int only once the checks have
    // passed.
    double anio = 0;
    QString problema = CajaNumero::Problema(TextAno, &anio);
    // With nothing selected currentIndex is -1, which makes the month 0 and is caught here. The
    // month is judged only when the year is fine, so one message appears at a time, and returning
    // early leaves the previous summary on screen.
    if (problema.isEmpty() && (mes < 1 || mes > 12)) problema = QStringLiteral("Elija el mes del resumen");
    if (!problema.isEmpty()) {
        ModuleMsg::MsgAviso(problema, QStringLiteral("Resumen de Ventas"));
        return;
    }
    plataforma::Recordset rs = Fuente() ? Fuente()(mes, static_cast<int>(anio)) : plataforma::Recordset();
    const Totales t = Sumar(rs);
    TablaVentas->CargarTabla(rs);
    // These captions go over the columns by position, whereas Sumar finds its amounts by name. The
    // source must therefore deliver product, quantity, value, tax and value without tax in this
    // order.
    const QString titulos[] = {QStringLiteral("Nombre Producto"), QStringLiteral("Cantidad"), QStringLiteral("Valor"),
                               QStringLiteral("Impuesto"), QStringLiteral("Valor sin\r\n   Iva")};
    // A missing source or an empty answer may leave fewer than five columns, and the loop below
    // writes to cells 0 to 4 of row 0, so the grid is widened and given at least that one row
    // first.
    if (TablaVentas->Cols() < 5) {
        TablaVentas->Cols(5);
        TablaVentas->rows(std::max(TablaVentas->rows(), 1));
    }
    for (int c = 0; c < 5; ++c) {
        TablaVentas->TextMatrix(0, c, titulos[c]);
        TablaVentas->ColWidth(c, kAnchos[c]);
        TablaTotales->setColumnWidth(c, kAnchos[c] / 15);
    }
    TablaVentas->FormatoTabla();
    // Follows the grid's column count, which may exceed five; only the first five cells are
    // filled.
    TablaTotales->setColumnCount(TablaVentas->Cols());
    TablaTotales->setRowCount(1);
    const QString celdas[] = {QStringLiteral("TOTALES"), QString(), FormatoPesos(t.Valor, 2), FormatoPesos(t.Impuesto, 2),
                              FormatoPesos(t.SinIva, 2)};
    for (int c = 0; c < 5; ++c) {
        auto* item = new QTableWidgetItem(celdas[c]);
        if (c > 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TablaTotales->setItem(0, c, item);
    }
}

QString DialogRventas::CommandButton2_Click() {
    // An empty folder means the user cancelled, and nothing has been written at that point.
    const QString carpeta = ElegirCarpeta ? ElegirCarpeta() : QString();
    if (carpeta.isEmpty()) return {};
    const QString mes = ComboMes->currentText();
    // The month's text forms both names: with "Enero" selected the file is VentasEnero.xlsx and
    // the title "Ventas Enero".
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("Ventas") + mes + QStringLiteral(".xlsx"));
    // A failed export returns an empty path here, before the success message and before the file
    // is opened.
    if (!ModuleExcel::ExportarGridExcel(ruta, TablaVentas->Rejilla(), QStringLiteral("Ventas ") + mes)) return {};
    ModuleMsg::MsgCaja(QStringLiteral("Datos totalmente exportados"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Proceso completo"));
    ModuleUtilidades::AbrirArchivo(ruta);
    return ruta;
}
