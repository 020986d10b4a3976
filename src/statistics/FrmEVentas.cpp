/*
 * Shows a month of sales, by payment means or by product, or of purchases, as a table with a bar
 * chart. A view button sets VistaActual and, for products, ConceptoVentas; the month buttons then
 * reload whatever view is current. A load checks the right, queries DAO_Rvent, shapes the result
 * into tabla_ with LogicaFrmEVentas and presents it in FlexDatos. The chart and its column buttons
 * read the same tabla_, so it must be filled before they are drawn. The product views first stop
 * at a panel of groups, and their query waits for its button.
 */
#include "FrmEVentas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/ConceptosFila.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/MatrizBotones.h"
#include "controls/TextValidador.h"
#include "history/DAO_Rvent.h"
#include "products/DAO_PUCAB.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QValueAxis>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
using controles::Px;

// Whatever happens to a load, the month choice and the views come back: a query that failed
// must not leave the screen with only its waiting notice.
template <class F>
struct AlSalir {
    F f;
    // Runs on leaving the scope by any path, a thrown exception included. Destructors are noexcept
    // by default, so an exception that escaped from f here would end the program.
    ~AlSalir() { f(); }
};
// Lets the compiler deduce F from a lambda in AlSalir vista{...}; before C++20 an aggregate needs
// this guide.
template <class F>
AlSalir(F) -> AlSalir<F>;
const QString kPantallaFrmEVentas = QStringLiteral("FrmEVentas");
const char* const kDerecho = "Ventas por medio de Pago";
const QString kTituloMedios = QStringLiteral("Comportamiento Ventas Por Medio de Pago");

BtnGeneral* Boton(QWidget* padre, const char* nombre, const QString& caption) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(4);
    b->setCaption(caption);
    b->setFixedSize(Px(3000), 48);
    // The button keeps its inner button at the size it was made with: give it the same.
    if (auto* interno = b->findChild<QToolButton*>()) interno->setGeometry(0, 0, b->width(), b->height());
    return b;
}
} // namespace

// A folder chooser shared by all windows of this class. It starts empty, and while it is empty the
// touch dialog is used; since it returns a reference, a caller can assign a function that answers
// instead.
std::function<QString()>& FrmEVentas::ElegirCarpeta() {
    static std::function<QString()> f;
    return f;
}

bool FrmEVentas::PuedeAbrir() { return DerechosPantalla::Exigir({kDerecho}); }

FrmEVentas::FrmEVentas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmEVentas);
    setWindowTitle(QStringLiteral("Estadisticas Ventas"));
    controles::IconoPrincipal(this);

    lblTituloPrincipal = new QLabel(kTituloMedios, this);
    lblTituloPrincipal->setObjectName(QStringLiteral("lblTituloPrincipal"));
    QFont grande = lblTituloPrincipal->font();
    grande.setPointSize(14);
    grande.setBold(true);
    lblTituloPrincipal->setFont(grande);

    // Month and year.
    frmSeleccionMes = new QGroupBox(QStringLiteral("Mes"), this);
    frmSeleccionMes->setObjectName(QStringLiteral("frmSeleccionMes"));
    auto* meses = new QGridLayout(frmSeleccionMes);
    meses->setContentsMargins(6, 2, 6, 2);
    meses->setVerticalSpacing(0);
    // Button i stands for month i + 1, four to a row: i = 6 is month 7, at row 1, column 2.
    for (int i = 0; i < 12; ++i) {
        auto* r = new QRadioButton(LogicaFrmEVentas::NombreMes(i + 1), frmSeleccionMes);
        r->setObjectName(QStringLiteral("OptMes_%1").arg(i));
        r->setMinimumHeight(40);
        meses->addWidget(r, i / 4, i % 4);
        OptMes.push_back(r);
        // clicked comes from the user's press and not from setChecked(), so showEvent and
        // VerMediosPago can move the selection without starting a second load.
        connect(r, &QRadioButton::clicked, this, [this, i] {
            LimiteErrores::Ejecutar(kPantallaFrmEVentas, QStringLiteral("OptMes_Click"), [this, i] { ElegirMes(i); });
        });
    }
    Label5 = new QLabel(QStringLiteral("Año"), frmSeleccionMes);
    Label5->setObjectName(QStringLiteral("Label5"));
    txtYear = new TextValidador(frmSeleccionMes);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    // Digits only, without thousands marks: a year.
    txtYear->setTipo(3);
    CajaNumero::MarcarEntero(txtYear, LogicaFrmEVentas::kCampoAnio, LimitesCaptura::kAnoMinimo, LimitesCaptura::kAnoMaximo);
    txtYear->setMinimumSize(Px(1300), 40);
    meses->addWidget(Label5, 0, 4);
    meses->addWidget(txtYear, 1, 4, 2, 1, Qt::AlignTop);

    // The views.
    FrameNu = new QGroupBox(QStringLiteral("Comportamiento"), this);
    FrameNu->setObjectName(QStringLiteral("FrameNu"));
    cmdVentasProducto = Boton(FrameNu, "cmdVentasProducto", QStringLiteral("Ventas Por Producto"));
    cmdMediosPago = Boton(FrameNu, "cmdMediosPago", QStringLiteral("Ventas Medio de Pago"));
    cmdGastos = Boton(FrameNu, "cmdGastos", QStringLiteral("Gastos"));
    cmdCompras = Boton(FrameNu, "cmdCompras", QStringLiteral("Compras"));
    auto* vistas = new QGridLayout(FrameNu);
    vistas->setContentsMargins(6, 2, 6, 4);
    vistas->addWidget(cmdVentasProducto, 0, 0);
    vistas->addWidget(cmdMediosPago, 0, 1);
    vistas->addWidget(cmdGastos, 1, 0);
    vistas->addWidget(cmdCompras, 1, 1);

    FlexDatos = new FlexGridReport(this);
    FlexDatos->setObjectName(QStringLiteral("FlexDatos"));
    // Looks at ElegirCarpeta() each time a folder is wanted, so a chooser assigned after the
    // window was built still takes effect.
    FlexDatos->CarpetaExportacion = [this] {
        return ElegirCarpeta() ? ElegirCarpeta()()
                               : DialogArchivoTactil::Carpeta(this, QStringLiteral("Carpeta del libro"), ModuleExcel::CarpetaDocumentos());
    };
    Label1 = new QLabel(QStringLiteral("                    ...Espere"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));

    // The chart and its column buttons.
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Comportamiento"));
    Chart = new QChartView(grafico, this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setMinimumHeight(220);
    MBtnOpcionesGrafica = new MatrizBotones(this);
    MBtnOpcionesGrafica->setObjectName(QStringLiteral("MBtnOpcionesGrafica"));
    MBtnOpcionesGrafica->hide();

    // Hidden controls that nothing shows: the weekday options and the hour table's button.
    Command1 = Boton(this, "Command1", QStringLiteral("Ventas por Hora"));
    Command1->hide();

    // The group choice, over the screen.
    FrameFiltro = new QFrame(this);
    // This panel is added to no layout, so that it can lie over the rest; UbicarFiltro gives it
    // its place and size.
    FrameFiltro->setObjectName(QStringLiteral("FrameFiltro"));
    FrameFiltro->setFrameShape(QFrame::Box);
    FrameFiltro->setAutoFillBackground(true);
    Label3 = new QLabel(QStringLiteral("Seleccion de Grupos"), FrameFiltro);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* desplazable = new QScrollArea(FrameFiltro);
    desplazable->setObjectName(QStringLiteral("areaFiltro"));
    desplazable->setWidgetResizable(true);
    // Holds the group boxes inside the scroll area, so a long list scrolls while the title and
    // CmdTodos stay in view.
    cajasFiltro_ = new QWidget(desplazable);
    listaFiltro_ = new QVBoxLayout(cajasFiltro_);
    listaFiltro_->setSpacing(0);
    desplazable->setWidget(cajasFiltro_);
    CmdTodos = Boton(FrameFiltro, "CmdTodos", QStringLiteral("Lista Completa"));
    auto* filtro = new QVBoxLayout(FrameFiltro);
    filtro->addWidget(Label3);
    filtro->addWidget(desplazable, 1);
    filtro->addWidget(CmdTodos, 0, Qt::AlignHCenter);
    FrameFiltro->hide();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frmSeleccionMes, 1);
    arriba->addWidget(FrameNu);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Chart, 3);
    abajo->addWidget(MBtnOpcionesGrafica, 1);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 4, 6, 4);
    principal->setSpacing(4);
    principal->addWidget(lblTituloPrincipal);
    principal->addLayout(arriba);
    principal->addWidget(Label1);
    principal->addWidget(FlexDatos, 6);
    principal->addWidget(Label4);
    principal->addLayout(abajo, 5);

    // Gives each button's work its own name in LimiteErrores::Ejecutar. The name travels as a bare
    // pointer, so pass string literals.
    const auto accion = [this](const char* nombre, auto f) {
        return [this, nombre, f] { LimiteErrores::Ejecutar(kPantallaFrmEVentas, QString::fromLatin1(nombre), [this, f] { f(); }); };
    };
    connect(cmdMediosPago, &BtnGeneral::Click, this, accion("cmdMediosPago_Click", [this] { VerMediosPago(); }));
    connect(cmdVentasProducto, &BtnGeneral::Click, this, accion("cmdVentasProducto_Click", [this] { VerProductos(false); }));
    connect(cmdCompras, &BtnGeneral::Click, this, accion("cmdCompras_Click", [this] { VerProductos(true); }));
    connect(CmdTodos, &BtnGeneral::Click, this, accion("CmdTodos_Click", [this] { Generar(); }));
    connect(Command1, &BtnGeneral::Click, this, accion("Command1_Click", [this] {
                ModuleMsg::MsgCaja(QStringLiteral("ESTA SEGURO?"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar);
                FechaEstadistica = FechaEstadistica.addDays(1 - FechaDeTrabajo().FechaSistema.day());
                CargarVentasPorHora();
            }));
    // The caption of a button is the name of its column, as PonerBotonesGrafico wrote it, so the
    // index needs no other table to find the column.
    connect(MBtnOpcionesGrafica, &MatrizBotones::Click, this, [this](int i) {
        LimiteErrores::Ejecutar(kPantallaFrmEVentas, QStringLiteral("MBtnOpcionesGrafica_Click"),
                                [this, i] { DibujarGrafico(MBtnOpcionesGrafica->Caption(i)); });
    });
    // The signal lends the name by reference and the slot answers by writing into it, which works
    // because the slot runs directly within the emit.
    connect(FlexDatos, &FlexGridReport::NombrarArchivo, this, [this](QString& nombre) { nombre = lblTituloPrincipal->text(); });

    // Sets only the starting state. The first query waits for showEvent, which needs VistaActual
    // already set to know what to load.
    LimiteErrores::Ejecutar(kPantallaFrmEVentas, QStringLiteral("Form_Load"), [this] {
        FechaEstadistica = FechaDeTrabajo().FechaSistema;
        txtYear->setText(QString::number(FechaDeTrabajo().FechaSistema.year()));
        VistaActual = QStringLiteral("Medios");
    });
    controles::EncuadrarEnPantalla(this, QSize(Px(15360), Px(11520)));
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

QChart* FrmEVentas::Grafico() const { return Chart->chart(); }

// The loads ask this again before they query, so having opened the window is not enough to obtain
// figures.
bool FrmEVentas::Autorizado() const { return DerechosPantalla::Exigir({kDerecho}); }

// FechaEstadistica returns to the working date on each show, but the load happens just once.
void FrmEVentas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The first activation shows the working month by payment means.
    LimiteErrores::Ejecutar(kPantallaFrmEVentas, QStringLiteral("Form_Activate"), [this] {
        FechaEstadistica = FechaDeTrabajo().FechaSistema;
        if (activada_) return;
        // Set before the load, so that a failed first query is not repeated each time the window
        // is shown again.
        activada_ = true;
        const int i = FechaDeTrabajo().FechaSistema.month() - 1;
        OptMes[i]->setChecked(true);
        ElegirMes(i);
    });
}

void FrmEVentas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    UbicarFiltro();
}

// Gives the month from 1 to 12; with no button marked it falls back to the working month.
int FrmEVentas::MesElegido() const {
    for (size_t i = 0; i < OptMes.size(); ++i)
        if (OptMes[i]->isChecked()) return static_cast<int>(i) + 1;
    return FechaDeTrabajo().FechaSistema.month();
}

// When there is no value, the user has already been told why and the focus is on the year box, so
// callers only need to stop.
std::optional<int> FrmEVentas::AnioEscrito() {
    QString problema;
    const auto anio = LogicaFrmEVentas::LeerAnio(txtYear->Text(), &problema);
    if (!anio) {
        ModuleMsg::MsgCaja(problema, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        txtYear->setFocus();
    }
    return anio;
}

// Takes the button's index from 0, hence the + 1 in the loads. The table is hidden and emptied
// first, so that a rejected year does not leave the old figures under the newly marked month.
void FrmEVentas::ElegirMes(int indice) {
    FlexDatos->hide();
    FlexDatos->Limpiar();
    const auto anio = AnioEscrito();
    if (!anio) return;
    // "Ventas" and "Compras" share the product load, where ConceptoVentas tells them apart.
    if (VistaActual == QLatin1String("Medios")) CargarVentasMedioPago(indice + 1, *anio);
    else CargarVentasProductos(indice + 1, *anio);
}

void FrmEVentas::VerMediosPago() {
    VistaActual = QStringLiteral("Medios");
    lblTituloPrincipal->setText(kTituloMedios);
    FrameFiltro->hide();
    // Always the working month of the working year; the month and year shown follow it.
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    OptMes[hoy.month() - 1]->setChecked(true);
    txtYear->setText(QString::number(hoy.year()));
    CargarVentasMedioPago(hoy.month(), hoy.year());
}

// Only prepares the choice of groups and runs no sales query; that happens in Generar, when
// CmdTodos is pressed.
void FrmEVentas::VerProductos(bool compras) {
    VistaActual = compras ? QStringLiteral("Compras") : QStringLiteral("Ventas");
    ConceptoVentas = compras ? conceptos::kComprasGastos : conceptos::kVentas;
    lblTituloPrincipal->setText(compras ? QStringLiteral("Comportamiento Compras Mes a Mes") : QStringLiteral("Ventas de Productos Mes a Mes"));
    OcultarVista();
    // Must come before UbicarFiltro, which works out the panel's height from the number of boxes
    // made here.
    CargarGrupos();
    FrameFiltro->show();
    FrameFiltro->raise();
    UbicarFiltro();
}

void FrmEVentas::Generar() {
    FrameFiltro->hide();
    const auto anio = AnioEscrito();
    if (anio) CargarVentasProductos(MesElegido(), *anio);
    // Needed when the year was rejected: no load ran to bring the groups back, and the year box to
    // correct is inside this one.
    frmSeleccionMes->show();
    FrameNu->show();
}

// Rebuilds the boxes from level 3 of the product list, in order of code, so ticks from an earlier
// visit are lost.
void FrmEVentas::CargarGrupos() {
    // Deleting a widget also takes it out of its parent and its layout. The list is emptied right
    // after, as its pointers are no longer valid.
    for (QCheckBox* c : Filtro) delete c;
    Filtro.clear();
    auto grupos = DAO_PUCAB().getListaNivel(3);
    std::sort(grupos.begin(), grupos.end(), [](const auto& a, const auto& b) { return a.Codigo < b.Codigo; });
    for (const auto& g : grupos) {
        if (g.Codigo.isEmpty()) continue;
        // The code goes in front because CargarVentasProductos gets it back from this text through
        // CodigoGrupo; a change of format here must be matched there.
        auto* c = new QCheckBox(g.Codigo + QStringLiteral(" - ") + g.Nombre, cajasFiltro_);
        c->setObjectName(QStringLiteral("Filtro_%1").arg(Filtro.size()));
        c->setMinimumHeight(40);
        listaFiltro_->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this] { ActualizarBotonGenerar(); });
        Filtro.push_back(c);
    }
    listaFiltro_->addStretch(1);
    // The new boxes start unticked, so the caption left by the previous choice has to be worked
    // out again.
    ActualizarBotonGenerar();
}

void FrmEVentas::ActualizarBotonGenerar() {
    std::vector<bool> marcados;
    for (QCheckBox* c : Filtro) marcados.push_back(c->isChecked());
    CmdTodos->setCaption(LogicaFrmEVentas::CaptionGenerar(marcados));
}

// Centres the panel and keeps it within the window. The height is 120 plus 40 per box, counting at
// least two: five groups ask for 320, but a window 300 high limits it to 260 and the list scrolls.
void FrmEVentas::UbicarFiltro() {
    const int ancho = std::min(width() - 20, Px(6500));
    const int alto = std::min(height() - 40, 120 + 40 * static_cast<int>(std::max<size_t>(Filtro.size(), 2)));
    FrameFiltro->setGeometry((width() - ancho) / 2, (height() - alto) / 2, ancho, alto);
}

void FrmEVentas::OcultarVista() {
    Chart->hide();
    frmSeleccionMes->hide();
    FlexDatos->hide();
    FrameNu->hide();
    MBtnOpcionesGrafica->hide();
}

// Leaves MBtnOpcionesGrafica hidden, because the column buttons belong to the payment view alone
// and CargarVentasMedioPago shows them itself.
void FrmEVentas::MostrarVista() {
    Label1->hide();
    Chart->show();
    frmSeleccionMes->show();
    FlexDatos->show();
    FrameNu->show();
}

void FrmEVentas::MostrarEspera() {
    OcultarVista();
    Label1->show();
    // repaint() paints at once. A normal update would wait for the event loop, which does not run
    // again until the query that follows has ended.
    Label1->repaint();
}

// Presents whatever tabla_ holds, so the caller must fill it first. The widths are set after
// loading because they start from the ones the grid has then.
void FrmEVentas::MostrarTabla(int decimales) {
    plataforma::Recordset rs = LogicaFrmEVentas::Presentacion(tabla_, decimales);
    FlexDatos->CargarTabla(rs);
    // At least 1500 twips, wider where the heading needs it.
    for (int c = 1; c < tabla_.columnas.size(); ++c) FlexDatos->ColWidth(c, std::max(1500, FlexDatos->ColWidth(c)));
    // Day numbers need less room than names. value(0) gives an empty text when the table has no
    // columns, and the wider size then applies.
    FlexDatos->ColWidth(0, tabla_.columnas.value(0) == QLatin1String("Dia") ? 1000 : 3000);
}

void FrmEVentas::CargarVentasMedioPago(int mes, int anio) {
    if (!Autorizado()) return;
    MostrarEspera();
    // Declared after the right is checked, so a refused call leaves the screen untouched. On the
    // normal path MostrarVista runs twice, and the second time changes nothing.
    AlSalir vista{[this] { MostrarVista(); }};
    plataforma::Recordset cruce = DAO_Rvent().VentasMedioPagoMes(mes, anio);
    tabla_ = LogicaFrmEVentas::MedioPago(cruce);
    MostrarTabla(SegundaConfiguracion().FacturacionDecimales ? 2 : 0);
    FlexDatos->FixedCols(1);
    // The column leaves the grid only; tabla_ still has it, so positions in the two may differ
    // from here on and columns are better found by name.
    if (!tabla_.oculta.isEmpty()) FlexDatos->EliminaColumna(tabla_.oculta);
    PonerBotonesGrafico();
    MostrarVista();
    MBtnOpcionesGrafica->show();
    const QStringList graficables = LogicaFrmEVentas::ColumnasGraficables(tabla_);
    // Starts with the first column that can be charted; with none, the fixed name is tried and
    // DibujarGrafico ignores it if the table has no such column.
    DibujarGrafico(graficables.value(0, QStringLiteral("Total Venta Bruta")));
}

void FrmEVentas::PonerBotonesGrafico() {
    const QStringList graficables = LogicaFrmEVentas::ColumnasGraficables(tabla_);
    MBtnOpcionesGrafica->setSeparador(0);
    // The number of buttons is set before the captions, which are given by index.
    MBtnOpcionesGrafica->setNumeroElementos(static_cast<int>(graficables.size()));
    MBtnOpcionesGrafica->setColumnas(2);
    MBtnOpcionesGrafica->Distribuir();
    for (int i = 0; i < graficables.size(); ++i) MBtnOpcionesGrafica->setCaption(i, graficables[i]);
}

// The ticks in Filtro outlive the hidden panel, so choosing another month repeats the query for
// the same groups.
void FrmEVentas::CargarVentasProductos(int mes, int anio) {
    if (!Autorizado()) return;
    QStringList grupos;
    for (QCheckBox* c : Filtro)
        if (c->isChecked()) grupos << LogicaFrmEVentas::CodigoGrupo(c->text());
    // With no box ticked, "Lista Completa" lists every group.
    MostrarEspera();
    AlSalir vista{[this] { MostrarVista(); }};
    plataforma::Recordset cruce = DAO_Rvent().VentasConceptoMes(mes, anio, ConceptoVentas, grupos);
    tabla_ = LogicaFrmEVentas::Productos(cruce);
    MostrarTabla(SegundaConfiguracion().FacturacionDecimales ? 2 : 0);
    MostrarVista();
    DibujarGrafico(QStringLiteral("Total Ventas"));
}

void FrmEVentas::DibujarGrafico(const QString& columna) {
    // Position 0 is refused as well as a name not found, since the first column holds the labels
    // of the rows. In those cases, or with no rows, the previous chart stays.
    if (tabla_.filas() > 0 && tabla_.Columna(columna) > 0) {
        // A new chart each time: nothing of the last column's axes or bars stays behind.
        auto* g = new QChart;
        g->setTitle(QStringLiteral("Comportamiento ") + columna);
        auto* barras = new QBarSet(columna + QStringLiteral(" por día"));
        QStringList etiquetas;
        bool largas = false;
        for (const PuntoGrafico& p : LogicaFrmEVentas::Serie(tabla_, columna)) {
            *barras << p.valor;
            etiquetas << p.etiqueta;
            // Day numbers have at most two characters, so one label longer than three marks the
            // whole series as names.
            largas = largas || p.etiqueta.size() > 3;
        }
        auto* serie = new QBarSeries;
        serie->append(barras);
        g->addSeries(serie);
        auto* x = new QBarCategoryAxis;
        x->append(etiquetas);
        x->setTitleText(QStringLiteral("Día del mes"));
        QFont chica = x->labelsFont();
        chica.setPointSize(6);
        x->setLabelsFont(chica);
        // Product names stand on end; days of the month fit across.
        x->setLabelsAngle(largas && etiquetas.size() > 6 ? -60 : 0);
        auto* y = new QValueAxis;
        y->setTitleText(QStringLiteral("Valor en miles de pesos"));
        y->setLabelFormat(QStringLiteral("%.0f"));
        // The axes must belong to the chart before the series can be attached to them, and the
        // chart then owns them.
        g->addAxis(x, Qt::AlignBottom);
        g->addAxis(y, Qt::AlignLeft);
        serie->attachAxis(x);
        serie->attachAxis(y);
        // Rounds the range to even steps, so it has to follow attachAxis, which gives the axis the
        // range of the bars.
        y->applyNiceNumbers();
        ModuleUtilidades::FormatearGrafico(g);
        barras->setLabelFont(chica);
        // Beyond twelve bars the figures over them would run into each other.
        serie->setLabelsVisible(etiquetas.size() <= 12);
        g->setMargins(QMargins(2, 2, 2, 2));
        // setChart() releases the previous chart without deleting it, so it is kept here and
        // deleted once the view no longer uses it.
        QChart* anterior = Chart->chart();
        Chart->setChart(g);
        delete anterior;
    }
    Chart->show();
}

// Takes the month from FechaEstadistica and not from the month buttons. It goes without the
// waiting notice and draws no chart, but it replaces tabla_ like the other loads.
void FrmEVentas::CargarVentasPorHora() {
    if (!Autorizado()) return;
    plataforma::Recordset cruce = DAO_Rvent().VentasHoraMes(FechaEstadistica.month(), FechaEstadistica.year());
    tabla_ = LogicaFrmEVentas::VentasPorHora(cruce);
    plataforma::Recordset rs = LogicaFrmEVentas::Presentacion(tabla_, 0, false);
    FlexDatos->CargarTabla(rs);
    FlexDatos->ColWidth(0, 1700);
    FlexDatos->show();
}

// The whole date is passed on, both to the query and to the shaping of the table, unlike the
// hourly load, which sends just month and year.
void FrmEVentas::CargarVentasDiarias() {
    if (!Autorizado()) return;
    plataforma::Recordset cruce = DAO_Rvent().VentasDiariasMes(FechaEstadistica);
    tabla_ = LogicaFrmEVentas::VentasDiarias(cruce, FechaEstadistica);
    plataforma::Recordset rs = LogicaFrmEVentas::Presentacion(tabla_, 0, false);
    FlexDatos->CargarTabla(rs);
    // The open day, still in the orders, stands out.
    if (FechaEstadistica == FechaDeTrabajo().FechaSistema && tabla_.filas() > 1)
        FlexDatos->PintarFila(tabla_.filas() - 1, QColor(255, 128, 128));
    FlexDatos->show();
}

// Depends on ConceptoVentas, so it shows sales or purchases according to the last product view
// chosen.
void FrmEVentas::CargarHistoricoProductos() {
    if (!Autorizado()) return;
    plataforma::Recordset cruce = DAO_Rvent().HistoricoProductos(ConceptoVentas, FechaDeTrabajo().FechaSistema);
    tabla_ = LogicaFrmEVentas::HistoricoProductos(cruce);
    MostrarTabla(SegundaConfiguracion().FacturacionDecimales ? 2 : 0);
    FlexDatos->show();
}

// Switches columns 3 to 14, or up to the last one if there are fewer, between hidden and visible.
// It acts only while the current column is 0 or 1, and each column is switched by its own present
// width.
void FrmEVentas::AlternarColumnas() {
    const QString actual = FlexDatos->Col();
    if (actual != QLatin1String("0") && actual != QLatin1String("1")) return;
    // The second row from the end becomes the current one, and its texts decide the widths below.
    FlexDatos->row(FlexDatos->rows() - 2);
    for (int c = 3; c <= std::min(14, FlexDatos->Cols() - 1); ++c) {
        if (FlexDatos->ColWidth(c) != 0) {
            FlexDatos->ColWidth(c, 0);
        } else {
            const QString texto = FlexDatos->TextMatrix(FlexDatos->row(), c).trimmed();
            // Six characters give 300 + 600 = 900. A text of two characters or fewer leaves the
            // column hidden.
            if (texto.size() > 2) FlexDatos->ColWidth(c, 300 + 100 * static_cast<int>(texto.size()));
        }
    }
}

// Uses the same folder chooser as the grid. An empty answer cancels without a message, and success
// is announced only when the export reports it.
void FrmEVentas::ExportarEstadistica() {
    const QString carpeta = FlexDatos->CarpetaExportacion ? FlexDatos->CarpetaExportacion() : QString();
    if (carpeta.isEmpty()) return;
    // Creates any missing parent folders too, and does no harm when the folder already exists.
    QDir().mkpath(carpeta);
    const QString ruta = QDir(carpeta).filePath(LogicaFrmEVentas::NombreExportacion(ConceptoVentas, FechaDeTrabajo().FechaSistema.month()));
    if (ModuleExcel::ExportarGridExcel(ruta, FlexDatos->Rejilla(), QStringLiteral("Comisiones")))
        ModuleMsg::MsgCaja(QStringLiteral(" Datos exportados "), IconoMensaje::Informacion);
}

// Opens its own LimiteErrores block, so a caller need not be a wrapped handler. It covers the
// working month, whatever the month buttons show.
void FrmEVentas::CargarEstadisticaDiaria() {
    LimiteErrores::Ejecutar(kPantallaFrmEVentas, QStringLiteral("CargarEstadisticaDiaria"), [this] {
        if (!Autorizado()) return;
        const QDate hoy = FechaDeTrabajo().FechaSistema;
        plataforma::Recordset cruce = DAO_Rvent().EstadisticaDiariaMes(hoy.month(), hoy.year());
        tabla_ = LogicaFrmEVentas::EstadisticaDiaria(cruce);
        plataforma::Recordset rs = LogicaFrmEVentas::Presentacion(tabla_, 0, false);
        FlexDatos->CargarTabla(rs);
        // Each column as wide as its heading or its longest figure.
        for (int c = 0; c < tabla_.columnas.size(); ++c) {
            // A heading of 5 letters starts at 800 + 500 = 1300; a figure of 12 characters asks
            // for 140 × 12 = 1680 and wins.
            int ancho = 800 + 100 * static_cast<int>(tabla_.columnas[c].size());
            for (int f = 0; f < tabla_.filas(); ++f)
                ancho = std::max(ancho, 140 * static_cast<int>(LogicaFrmEVentas::TextoCelda(tabla_, f, c).size()));
            FlexDatos->ColWidth(c, ancho);
        }
        FlexDatos->show();
    });
}

void FrmEVentas::AsignarCodigosRVMes() {
    LimiteErrores::Ejecutar(kPantallaFrmEVentas, QStringLiteral("AsignarCodigosRVMes"), [this] {
        if (!Autorizado()) return;
        plataforma::Recordset ventas = DAO_Rvent().VentasRVMesConInsumo();
        // Each notice replaces the one before on the button, so the last one stays; with no
        // notices the caption does not change.
        for (const QString& aviso : LogicaFrmEVentas::AvisosCodigos(ventas)) cmdCompras->setCaption(aviso);
    });
}
