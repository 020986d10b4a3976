/*
 * Lets the user find a sale product or supply item by name or code, then create, change or delete
 * the product, edit its day prices, and exchange the whole price list with an Excel workbook. A
 * pick in the search list or the accept button loads ProductoActual_ and fills the form. Saving
 * checks the boxes first, copies them into that record, hands it to DAO_Productos and then clears
 * the form. The classification code and the loaded picture are held beside the boxes and must be
 * reset with them. Button handlers run through LimiteErrores, so validation code may throw
 * ErrorAviso to stop a save. An import and the closing of the window both reload the product list
 * used for selling.
 */
#include "DialogAdProducto.h"
#include "DialogCategoriasInsumos.h"
#include "DialogRevisionLista.h"

#include "base/ErrorAviso.h"
#include "base/LimitesCaptura.h"
#include "base/ConexionEstacion.h"
#include "base/DAO_XX0100.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "controls/CajaNumero.h"
#include "controls/TextValidador.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QImageReader>
#include <QPixmap>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Serves both as the window's object name and as the screen name handed to LimiteErrores with each
// wrapped action.
const QString kPantallaDialogAdProducto = QStringLiteral("DialogAdProducto");
// A reference and not a copy: a copy made during static start-up could be taken before a string
// defined in another source file has been built.
const QString& kSeleccione = reglas_producto::kSeleccione;
// The names a list offers: the stored spellings a typed name is matched to.
QStringList Elementos(const QComboBox* combo) {
    // Reads the items and not the edit text, so a name the user has just typed into an editable
    // box is not in the result until it is added to the list.
    QStringList l;
    for (int i = 0; i < combo->count(); ++i) l << combo->itemText(i);
    return l;
}
const QString kSinPrecio = QStringLiteral("Debe escribir un precio de producto");
const QString kPromptClasificacion = QStringLiteral("Clic en la lupa para seleccionar la categoria --->");
// Where a day's cell keeps the refusal of the last price given for it.
constexpr int kRolRechazo = Qt::UserRole + 1;
// The position is the link between a grid row and a price: row 0 is Domingo and Precios[0], row 7
// is "Evento 1" and Precios[7]. Reordering these names would attach stored prices to other days.
const char* const kDias[9] = {"Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Evento 1", "Evento 2"};

// Asks the configuration on every call and compares the exact text. Under this regime the tax
// boxes are hidden and the save does not insist on a tax.
bool Simplificado() { return PrimeraConfiguracion().Regimen == QStringLiteral("Simplificado"); }

QLabel* Rotulo(const QString& t, QWidget* padre) {
    auto* l = new QLabel(t, padre);
    return l;
}

// The colours the search list paints its rows with, by the kind of item.
struct Leyenda {
    // Object name of the text label; the colour sample beside it gets the same name with "Color"
    // added, for example lblMateriaPrimaColor.
    const char* nombre;
    const char* texto;
    QColor color;
};
// These must stay in step with the row colours set in LimpiarFormulario, or the legend would
// explain colours that the list does not show.
const Leyenda kLeyenda[] = {
    {"lblProductosVenta", "Productos Venta", QColor(255, 255, 255)},
    {"lblProductoTerminado", "Producto Terminado", QColor(192, 255, 192)},
    {"lblProductoProceso", "Producto Proceso", QColor(255, 255, 192)},
    {"lblMateriaPrima", "Materia Prima", QColor(255, 128, 128)},
};

// Repaints the window while a long task runs, without taking clicks that would start
// another task in the middle of this one.
void Repintar() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
} // namespace

// Looks at the three rights before the window opens. Grabar, Modificar and Eliminar each ask again
// for their own right, so being able to open the window does not by itself allow an action.
bool DialogAdProducto::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Producto", "Modificar Producto", "Eliminar Producto"}); }

// Qt::Window gives it a window of its own even when it has a parent. The order inside matters: the
// widgets first, then the choosers in dialogos, then the connections, and last the first clearing
// of the form, which touches nearly all the widgets built before it.
DialogAdProducto::DialogAdProducto(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogAdProducto);
    setWindowTitle(QStringLiteral("Agregar Producto"));
    controles::IconoPrincipal(this);
    resize(1000, 720);
    QFont f = font();
    f.setPointSize(11);
    setFont(f);

    txtNombreProducto = new TextSearch(this);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    txtNombreProducto->setCaption(QStringLiteral("Nombre o codigo de producto"));
    // The box sizes itself from its line's hint: padding makes it a finger's height.
    txtNombreProducto->TextBuscar->setStyleSheet(QStringLiteral("QLineEdit { padding: 9px; }"));
    cmdAceptar = new BtnGeneral(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setTipo(2);
    auto* buscar = new QHBoxLayout;
    buscar->addWidget(txtNombreProducto, 1);
    buscar->addWidget(cmdAceptar);
    auto* leyenda = new QHBoxLayout;
    auto* coincidentes = Rotulo(QStringLiteral("Productos coincidentes"), this);
    coincidentes->setObjectName(QStringLiteral("lblCoincidentes"));
    leyenda->addWidget(coincidentes);
    leyenda->addSpacing(16);
    for (const Leyenda& e : kLeyenda) {
        auto* muestra = new QLabel(this);
        muestra->setObjectName(QString::fromLatin1(e.nombre) + QStringLiteral("Color"));
        muestra->setFixedSize(18, 18);
        muestra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #606060;").arg(e.color.name()));
        auto* texto = Rotulo(QString::fromLatin1(e.texto), this);
        texto->setObjectName(QString::fromLatin1(e.nombre));
        leyenda->addWidget(muestra);
        leyenda->addWidget(texto);
        leyenda->addSpacing(12);
    }
    leyenda->addStretch(1);

    FrameRegistro = new QFrame(this);
    FrameRegistro->setObjectName(QStringLiteral("FrameRegistro"));
    FrameRegistro->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout;
    TextNombreReg = new QLineEdit(FrameRegistro);
    TextNombreReg->setObjectName(QStringLiteral("TextNombreReg"));
    txtPrecio = new TextValidador(FrameRegistro);
    txtPrecio->setObjectName(QStringLiteral("txtPrecio"));
    txtPrecio->setCaption(QStringLiteral("Valor producto"));
    // Marks the box with its number class and the name used for it; ProblemaPrecio later asks
    // CajaNumero about this same box.
    CajaNumero::Marcar(txtPrecio, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Precio"));
    ComboNegocio = new QComboBox(FrameRegistro);
    ComboNegocio->setObjectName(QStringLiteral("ComboNegocio"));
    ComboNegocio->setEditable(true);
    ComboNegocio->setToolTip(QStringLiteral("Si el Nombre del negocio no se encuentra, puede escribir en nombre que dese"));
    ComboCategoria = new QComboBox(FrameRegistro);
    ComboCategoria->setObjectName(QStringLiteral("ComboCategoria"));
    ComboCategoria->setEditable(true);
    ComboCategoria->setToolTip(QStringLiteral("Si el Nombre de la categoria no se encuentra, puede encribir el nombre que dese sobre la caja de texto"));
    CboImpuestos = new QComboBox(FrameRegistro);
    CboImpuestos->setObjectName(QStringLiteral("CboImpuestos"));
    // The amount's row keeps its place while hidden: choosing a tax must not move the form under
    // the finger. A form row of a hidden widget collapses, so the frame sits in a holder that stays.
    auto* lugarValorImpuesto = new QWidget(FrameRegistro);
    FrameValorImpuesto = new QFrame(lugarValorImpuesto);
    FrameValorImpuesto->setObjectName(QStringLiteral("FrameValorImpuesto"));
    QSizePolicy reservada = FrameValorImpuesto->sizePolicy();
    reservada.setRetainSizeWhenHidden(true);
    FrameValorImpuesto->setSizePolicy(reservada);
    auto* lv = new QVBoxLayout(lugarValorImpuesto);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(FrameValorImpuesto);
    txtValorImpuesto = new TextValidador(FrameValorImpuesto);
    txtValorImpuesto->setObjectName(QStringLiteral("txtValorImpuesto"));
    txtValorImpuesto->setCaption(QStringLiteral("Impuesto"));
    txtValorImpuesto->setTipo(0);
    txtValorImpuesto->setText(QStringLiteral("0"));
    CajaNumero::Marcar(txtValorImpuesto, LimitesCaptura::ClaseNumero::Valor, reglas_producto::kCampoValorImpuesto);
    auto* fv = new QHBoxLayout(FrameValorImpuesto);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->addWidget(Rotulo(QStringLiteral("Valor Impuesto"), FrameValorImpuesto));
    fv->addWidget(txtValorImpuesto, 1);
    txtCodigoBarras = new TextValidador(FrameRegistro);
    txtCodigoBarras->setObjectName(QStringLiteral("txtCodigoBarras"));
    txtCodigoBarras->setCaption(QStringLiteral("Codigo de barras (opcional)"));
    txtCodigoBarras->setTipo(0);
    TextCategoria = new QLabel(kPromptClasificacion, FrameRegistro);
    TextCategoria->setObjectName(QStringLiteral("TextCategoria"));
    Imagen = new BtnGeneral(FrameRegistro);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setTipo(4);
    Imagen->setCaption(QStringLiteral("Clasificacion"));
    Picture1 = new QLabel(FrameRegistro);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(200, 150);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAlignment(Qt::AlignCenter);
    CommandImagen = new BtnGeneral(FrameRegistro);
    CommandImagen->setObjectName(QStringLiteral("CommandImagen"));
    CommandImagen->setTipo(4);
    CommandImagen->setCaption(QStringLiteral("Cargar Imagen"));
    auto* foto = new QHBoxLayout;
    foto->addWidget(Picture1);
    foto->addWidget(CommandImagen, 0, Qt::AlignBottom);
    foto->addStretch(1);
    auto* clasif = new QHBoxLayout;
    clasif->addWidget(TextCategoria, 1);
    clasif->addWidget(Imagen);
    // The casts give the braced list one element type, which the loop needs to deduce it. The
    // height of 44 pixels matches the rows of the price grid, so the whole form can be used with a
    // finger.
    for (QWidget* w : {static_cast<QWidget*>(TextNombreReg), static_cast<QWidget*>(ComboNegocio), static_cast<QWidget*>(ComboCategoria),
                       static_cast<QWidget*>(CboImpuestos), static_cast<QWidget*>(txtPrecio), static_cast<QWidget*>(txtCodigoBarras),
                       static_cast<QWidget*>(txtValorImpuesto)})
        w->setMinimumHeight(44);
    form->addRow(Rotulo(QStringLiteral("Nombre"), FrameRegistro), TextNombreReg);
    form->addRow(Rotulo(QStringLiteral("Precio:  "), FrameRegistro), txtPrecio);
    form->addRow(Rotulo(QStringLiteral("Area de Preparación"), FrameRegistro), ComboNegocio);
    form->addRow(Rotulo(QStringLiteral("Categoria:"), FrameRegistro), ComboCategoria);
    lblImpuesto = Rotulo(QStringLiteral("Impuesto"), FrameRegistro);
    form->addRow(lblImpuesto, CboImpuestos);
    form->addRow(lugarValorImpuesto);
    form->addRow(Rotulo(QStringLiteral("Codigo Barras"), FrameRegistro), txtCodigoBarras);
    form->addRow(clasif);
    form->addRow(foto);
    msgListaPrecios = new QTableWidget(FrameRegistro);
    msgListaPrecios->setObjectName(QStringLiteral("msgListaPrecios"));
    // Cells are not typed into directly. A click goes to EditarPrecio, which checks the price
    // before the cell shows it.
    msgListaPrecios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgListaPrecios->verticalHeader()->hide();
    msgListaPrecios->verticalHeader()->setDefaultSectionSize(44);
    msgListaPrecios->horizontalHeader()->setStretchLastSection(true);
    auto* precios = new QVBoxLayout;
    precios->addWidget(Rotulo(QStringLiteral("Lista de Precios"), FrameRegistro));
    precios->addWidget(msgListaPrecios, 1);
    auto* registro = new QHBoxLayout(FrameRegistro);
    registro->addLayout(form, 3);
    registro->addLayout(precios, 2);

    auto boton = [this](const char* nombre, int tipo) {
        auto* b = new BtnGeneral(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setTipo(tipo);
        return b;
    };
    cmdGrabar = boton("cmdGrabar", 1);
    cmdModificar = boton("cmdModificar", 8);
    CommandEliminar = boton("CommandEliminar", 0);
    cmdCerrar = boton("cmdCerrar", 3);
    BtnAExcel = boton("BtnAExcel", 7);
    BtnAExcel->setCaption(QStringLiteral("Exportar Excel"));
    BtnDeExcel = boton("BtnDeExcel", 7);
    BtnDeExcel->setCaption(QStringLiteral("Importar Excel"));
    pgbAbreExcel = new QProgressBar(this);
    pgbAbreExcel->setObjectName(QStringLiteral("pgbAbreExcel"));
    pgbAbreExcel->setFixedWidth(160);
    // Shown only while ExportarExcel runs; the import uses the floating panel instead.
    pgbAbreExcel->hide();
    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnAExcel);
    botones->addWidget(BtnDeExcel);
    botones->addWidget(pgbAbreExcel);
    botones->addStretch(1);
    for (auto* b : {cmdGrabar, cmdModificar, CommandEliminar, cmdCerrar}) botones->addWidget(b);

    // Not in a layout: it floats over the middle of the window while it is shown.
    cpxActualizando = new QFrame(this);
    cpxActualizando->setObjectName(QStringLiteral("cpxActualizando"));
    cpxActualizando->setFrameShape(QFrame::Box);
    cpxActualizando->setAutoFillBackground(true);
    // A fixed size is known before the panel is first shown, and MostrarActualizando relies on it
    // to work out the centre.
    cpxActualizando->setFixedSize(460, 150);
    auto* panel = new QVBoxLayout(cpxActualizando);
    auto* tituloPanel = Rotulo(QStringLiteral("Actualizando"), cpxActualizando);
    QFont negrita = tituloPanel->font();
    negrita.setBold(true);
    tituloPanel->setFont(negrita);
    lblActualizando = Rotulo(QStringLiteral("Actualizando lista de productos. Espere....."), cpxActualizando);
    lblActualizando->setObjectName(QStringLiteral("lblActualizando"));
    pgbActualizando = new QProgressBar(cpxActualizando);
    pgbActualizando->setObjectName(QStringLiteral("pgbActualizando"));
    pgbActualizando->setRange(0, 100);
    panel->addWidget(tituloPanel);
    panel->addWidget(lblActualizando);
    panel->addWidget(pgbActualizando);
    cpxActualizando->hide();

    auto* l = new QVBoxLayout(this);
    l->addLayout(buscar);
    l->addLayout(leyenda);
    l->addWidget(FrameRegistro, 1);
    // With the form frame hidden, this stretch takes the free height, so the search stays at the
    // top and the buttons at the bottom. With the frame shown, the frame's factor of 1 wins over
    // this 0.
    l->addStretch(0);
    l->addLayout(botones);

    // The handlers reach their choosers through the functions in dialogos and do not build the
    // dialogs themselves. A dialog closed without a code gives nullopt, which ElegirClasificacion
    // takes as "leave things as they are".
    dialogos.Clasificacion = [this]() -> std::optional<std::pair<QString, QString>> {
        DialogCategoriasInsumos d(this);
        d.exec();
        if (d.Codigo().isEmpty()) return std::nullopt;
        return std::pair{d.Codigo(), d.Nombre()};
    };
    // The filter only narrows what is listed. CargarImagen still decodes the file, since an
    // extension says nothing certain about the content.
    dialogos.ArchivoImagen = [this] {
        return DialogArchivoTactil::Abrir(this, QStringLiteral("Cargar Imagen"), QDir::homePath(),
                                          {QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
                                           QStringLiteral("*.jpeg"), QStringLiteral("*.png")});
    };
    // The day's name is passed as the text of the amount prompt. An empty optional means no price
    // was given, which is different from a price of zero.
    dialogos.Precio = [](const QString& dia, double actual) -> std::optional<double> {
        return ModuleMsg::MsgCantidad(dia, PrimeraConfiguracion().NombreEstablecimiento, actual);
    };
    // A touch station has no physical keyboard: the chooser is the program's own, in Spanish.
    dialogos.ArchivoLibro = [this](bool guardar) {
        const QStringList filtro{QStringLiteral("*.xlsx")};
        if (!guardar) return DialogArchivoTactil::Abrir(this, QStringLiteral("Importar Excel"), ModuleExcel::CarpetaDocumentos(), filtro);
        return ModuleExcel::RutaLibroAGuardar(
            DialogArchivoTactil::Guardar(this, QStringLiteral("Exportar Excel"), ModuleExcel::CarpetaDocumentos(), filtro));
    };
    // Its answer decides whether the correct rows are stored although others were refused; false
    // abandons the whole import.
    dialogos.RevisionLista = [this](const ListaPrecios::Revision& r) {
        DialogRevisionLista d(r, this);
        d.exec();
        return d.GrabarCorrectas();
    };
    dialogos.AbrirLibro = [](const QString& ruta) { return ModuleUtilidades::AbrirArchivo(ruta); };

    // Wraps a handler in the error boundary under its own action name. Exceptions thrown below,
    // such as the refusals of PreciosGrilla, are meant to end there and not in Qt's event loop.
    auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaDialogAdProducto, QString::fromLatin1(nombre), f); };
    connect(txtNombreProducto, &TextSearch::SelectOption, this,
            [this](const QStringList& v) { LimiteErrores::Ejecutar(kPantallaDialogAdProducto, QStringLiteral("txtNombreProducto_SelectOption"), [&] { Elegir(v); }); });
    connect(cmdAceptar, &BtnGeneral::Click, this, accion("cmdAceptar_Click", [this] { Aceptar(); }));
    connect(Imagen, &BtnGeneral::Click, this, accion("Imagen_Click", [this] { ElegirClasificacion(); }));
    connect(CommandImagen, &BtnGeneral::Click, this, accion("CommandImagen_Click", [this] { CargarImagen(); }));
    connect(cmdGrabar, &BtnGeneral::Click, this, accion("cmdGrabar_Click", [this] { Grabar(); }));
    connect(cmdModificar, &BtnGeneral::Click, this, accion("cmdModificar_Click", [this] { Modificar(); }));
    connect(CommandEliminar, &BtnGeneral::Click, this, accion("CommandEliminar_Click", [this] { Eliminar(); }));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(BtnAExcel, &BtnGeneral::Click, this, accion("BtnAExcel_Click", [this] { ExportarExcel(); }));
    connect(BtnDeExcel, &BtnGeneral::Click, this, accion("BtnDeExcel_Click", [this] { ImportarExcel(); }));
    // The activated signal comes from a choice by the user, not from setCurrentIndex or clear.
    // Code that selects a tax itself must therefore set the amount box too, as MostrarProducto
    // does.
    connect(CboImpuestos, &QComboBox::activated, this, [this](int i) { ElegirImpuesto(i); });
    connect(msgListaPrecios, &QTableWidget::cellClicked, this,
            [this](int fila, int) { LimiteErrores::Ejecutar(kPantallaDialogAdProducto, QStringLiteral("msgListaPrecios_Click"), [&] { EditarPrecio(fila); }); });

    const bool simplificado = Simplificado();
    for (QWidget* w : {static_cast<QWidget*>(CboImpuestos), static_cast<QWidget*>(lblImpuesto)}) w->setVisible(!simplificado);
    // Follows the same setting as TextoMonto, so what the price box accepts agrees with the
    // decimals the amounts are written with.
    const int tipo = SegundaConfiguracion().FacturacionDecimales ? 3 : 1;
    txtPrecio->setTipo(tipo);
    // Clearing the form also queries the database for its lists, so it runs inside the boundary
    // like a button action. It leaves the form frame hidden: the window opens with just the search
    // and the general buttons.
    LimiteErrores::Ejecutar(kPantallaDialogAdProducto, QStringLiteral("Form_Load"), [this] { LimpiarFormulario(); });
}

// Text that cannot be read yields zero, never a partly read amount. Pass ok to tell that zero from
// a real one; EditarPrecio leaves it out because it only needs a starting value for the prompt.
Moneda DialogAdProducto::LeerMonto(const QString& texto, bool* ok) const {
    Moneda m;
    const bool leido = Moneda::DesdeTexto(texto.trimmed(), &m);
    if (ok) *ok = leido;
    return leido ? m : Moneda();
}

// Writes the amounts shown in the price box and the day cells: two decimals when the station
// invoices with decimals, otherwise none.
QString DialogAdProducto::TextoMonto(Moneda m) const { return FormatoPesos(m, SegundaConfiguracion().FacturacionDecimales ? 2 : 0); }

// The icon travels as a plain int and is cast back here, so callers must pass a value of
// IconoMensaje.
void DialogAdProducto::Mensaje(const QString& texto, int icono) {
    ModuleMsg::MsgCaja(texto, static_cast<IconoMensaje>(icono), BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

// Returns the window to its opening state. It runs at start, after a save, a change or a deletion
// attempt, and after an import. The lists are read again each time, so a business or category that
// was typed and stored with the last product is offered for the next one.
void DialogAdProducto::LimpiarFormulario() {
    txtNombreProducto->setText({});
    txtPrecio->setText(QStringLiteral("0"));
    TextCategoria->setText(kPromptClasificacion);
    // The classification shown is cleared with the prompt: a new name must be given its own.
    CodigoClasificacion_ = 0;
    // A picture belongs to the product it was loaded for: never carried to the next save.
    RutaImagen_.clear();
    imagen_ = QImage();
    Picture1->clear();
    CargarNegocios();
    CargarCategorias();
    CargarImpuestos();
    // These come back when a product is picked or a new name is accepted. The tax amount frame
    // waits for a tax that asks for an amount.
    for (QWidget* w : {static_cast<QWidget*>(FrameRegistro), static_cast<QWidget*>(cmdGrabar), static_cast<QWidget*>(cmdModificar),
                       static_cast<QWidget*>(CommandEliminar), static_cast<QWidget*>(FrameValorImpuesto)})
        w->hide();
    // Undoes the lock that Aceptar puts on the name when it starts a new product.
    TextNombreReg->setEnabled(true);
    txtNombreProducto->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, false));
    // These numbers hold blue in the high byte and red in the low one, the reverse of QColor's
    // arguments: 0x8080FF is blue 128, green 128, red 255, the legend's QColor(255, 128, 128) for
    // "Materia Prima".
    txtNombreProducto->setResaltarIgualQue(4, QStringLiteral("Materia Prima"), 0x8080FF);
    txtNombreProducto->setResaltarIgualQue(4, QStringLiteral("Producto en Proceso"), 0xC0FFFF);
    txtNombreProducto->setResaltarIgualQue(4, QStringLiteral("Producto Terminado"), 0xC0FFC0);
    txtNombreProducto->setResaltarIgualQue(2, QStringLiteral("True"), 0xFFFFFF);
    // Column 1 is the product name and column 0 its code, the same positions that Elegir reads
    // from the chosen row.
    txtNombreProducto->setColumnaFiltro(1);
    txtNombreProducto->setColWidth(0, 1000);
    txtNombreProducto->setColWidth(1, 3500);
    // Width zero hides these columns but they must stay in the query: the colour rules above
    // compare the texts in columns 2 and 4.
    for (int c = 2; c <= 5; ++c) txtNombreProducto->setColWidth(c, 0);
}

void DialogAdProducto::CargarNegocios() {
    ComboNegocio->clear();
    ComboNegocio->addItems(DAO_Productos().lista_negocio());
    // Must follow addItems: filling an empty box selects its first item, and without this line
    // that business would look chosen by the user.
    ComboNegocio->setEditText(kSeleccione);
}

void DialogAdProducto::CargarCategorias() {
    ComboCategoria->clear();
    const QStringList l = DAO_Productos().getCategorias({});
    for (const QString& c : l)
        if (!c.isEmpty()) ComboCategoria->addItem(c);
    // A new database has no category yet: the first one is typed, and the box says so.
    ComboCategoria->lineEdit()->setPlaceholderText(QStringLiteral("Escriba el nombre de una categoria nueva"));
    // With no category the text is left empty, because a placeholder is visible only in an empty
    // edit line.
    ComboCategoria->setEditText(ComboCategoria->count() > 0 ? kSeleccione : QString());
}

void DialogAdProducto::CargarImpuestos() {
    CboImpuestos->clear();
    // Kept in the same order and number as the box items, so the box index is also the index into
    // TiposImpuesto_. Sorting or filtering one without the other would store a different tax from
    // the one shown.
    TiposImpuesto_ = reglas_producto::TiposImpuesto(DAO_XX0100().lista_Tipos_Impuesto());
    for (const auto& t : TiposImpuesto_) CboImpuestos->addItem(t.nombre);
    // Adding to an empty box may select the first item. No selection forces a deliberate choice
    // and lets the placeholder show.
    CboImpuestos->setCurrentIndex(-1);
    CboImpuestos->setPlaceholderText(kSeleccione);
}

// Only a kind that asks for its amount opens the box for it.
void DialogAdProducto::ElegirImpuesto(int indice) {
    // The range is tested before the index is used, as "no selection" arrives as -1 and would
    // become a huge number once cast to size_t.
    const bool pide = indice >= 0 && indice < static_cast<int>(TiposImpuesto_.size()) &&
                      reglas_producto::PideValor(TiposImpuesto_[static_cast<size_t>(indice)]);
    FrameValorImpuesto->setVisible(pide);
    // A blank box invites the amount. When the box is hidden it goes back to "0", so an amount
    // typed for an earlier choice is not carried along with the new one.
    txtValorImpuesto->setText(pide ? QString() : QStringLiteral("0"));
    if (pide) txtValorImpuesto->TextPrincipal->setFocus();
}

// Fills the form from a record, whether read from the products or prepared by Elegir from a supply
// item. It leaves ProductoActual_ alone and does not decide between saving and changing; the
// callers handle those buttons.
void DialogAdProducto::MostrarProducto(const RegProducto& r) {
    FrameRegistro->show();
    TextCategoria->setText(QString::number(r.CodigoClasificacion) + u' ' + r.NombreClasificacion);
    // Grabar tests this number, not the label's text, so both must be set together.
    CodigoClasificacion_ = r.CodigoClasificacion;
    ComboNegocio->setEditText(r.Negocio);
    txtPrecio->setText(TextoMonto(r.PrecioUnidad));
    ComboCategoria->setEditText(r.Categoria);
    // The first tax whose class equals the product's wins: if entries 1 and 3 share the class, 1
    // is selected. When none matches, the index stays at -1 and the box reads "No Definido"
    // instead of showing a tax that the product does not have.
    int elegido = -1;
    for (size_t i = 0; i < TiposImpuesto_.size(); ++i)
        if (TiposImpuesto_[i].clase == r.ImpX && elegido < 0) elegido = static_cast<int>(i);
    CboImpuestos->setCurrentIndex(elegido);
    if (elegido < 0) CboImpuestos->setPlaceholderText(QStringLiteral("No Definido"));
    TextNombreReg->setText(r.NombreProducto);
    txtCodigoBarras->setText(r.CodigoBarras);
    // Repeats by hand what ElegirImpuesto does for a touch, since selecting by code does not emit
    // activated. Here the box receives the stored amount and not a blank.
    const bool pide = elegido >= 0 && reglas_producto::PideValor(TiposImpuesto_[static_cast<size_t>(elegido)]);
    txtValorImpuesto->setText(pide ? QString::number(r.ImpVr.aDouble()) : QStringLiteral("0"));
    FrameValorImpuesto->setVisible(pide);
    CargarListaPrecios(r);
    // The stored picture is displayed below but not copied into imagen_. An empty path and a null
    // image thus tell Modificar that the user loaded no new picture.
    RutaImagen_.clear();
    imagen_ = QImage();
    Picture1->clear();
    if (!r.Imagen.isNull()) Picture1->setPixmap(QPixmap::fromImage(r.Imagen).scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Blocks the button for a product in use today. Eliminar asks the same question again, because
    // the product may come into use while the form is open.
    CommandEliminar->setEnabledBoton(!DAO_Inventar().getUsoHoy(Catalogo::TextoCodigo(r.CodigoAB)));
}

void DialogAdProducto::CargarListaPrecios(const RegProducto& r) {
    // Clearing deletes the old cells together with any refusal kept in them, so a refused price
    // does not pass on to the next product shown. Both cells of every row are then created, and
    // EditarPrecio and PreciosGrilla count on that when they use item(i, 1) unchecked.
    msgListaPrecios->clear();
    msgListaPrecios->setColumnCount(2);
    msgListaPrecios->setHorizontalHeaderLabels({QStringLiteral("Dia"), QStringLiteral("Precio")});
    msgListaPrecios->setRowCount(9);
    for (int i = 0; i < 9; ++i) {
        msgListaPrecios->setItem(i, 0, new QTableWidgetItem(QString::fromLatin1(kDias[i])));
        msgListaPrecios->setItem(i, 1, new QTableWidgetItem(TextoMonto(r.Precios[i])));
    }
}

// Changes one day in the grid only; nothing is stored until Grabar or Modificar reads the grid
// through PreciosGrilla.
void DialogAdProducto::EditarPrecio(int fila) {
    if (fila < 0 || fila >= msgListaPrecios->rowCount()) return;
    const double actual = LeerMonto(msgListaPrecios->item(fila, 1)->text()).aDouble();
    const auto nuevo = dialogos.Precio(QString::fromLatin1(kDias[fila]), actual);
    // A cancelled prompt changes nothing: the cell keeps its price and also a refusal left by an
    // earlier attempt.
    if (!nuevo) return;
    // Bounded as every amount box: a refused price is told, the day shows the price it had, and
    // the refusal stays on the day until a price is taken, so that saving refuses it again
    // instead of storing a price the user did not give.
    Moneda m;
    QTableWidgetItem* celda = msgListaPrecios->item(fila, 1);
    // For example, if Lunes shows 5000 and the new price is refused, the cell still shows 5000 but
    // carries the refusal, and a save stops on it. Giving an acceptable price, even 5000 again,
    // removes it.
    if (const QString p = LimitesCaptura::ProblemaValorNumero(QString::fromLatin1(kDias[fila]), *nuevo, &m); !p.isEmpty()) {
        celda->setData(kRolRechazo, p);
        return Mensaje(p, static_cast<int>(IconoMensaje::Advertencia));
    }
    // An invalid QVariant reads back as an empty string, which PreciosGrilla takes as "no
    // refusal".
    celda->setData(kRolRechazo, QVariant());
    celda->setText(TextoMonto(m));
}

// Returns the message to show, or an empty string when the price can be used. The value left in
// precio counts only in the second case.
QString DialogAdProducto::ProblemaPrecio(Moneda* precio) const {
    // A product sells at a price: a blank box or a price of zero asks for one; anything else the
    // box holds is read by the one rule, whose refusal names the box.
    if (txtPrecio->Text().trimmed().isEmpty()) return kSinPrecio;
    // The box's own check comes before the text is read as an amount, so a problem found there is
    // the one reported.
    if (const QString p = CajaNumero::Problema(txtPrecio->TextPrincipal, nullptr); !p.isEmpty()) return p;
    if (const QString p = LimitesCaptura::ProblemaMontoCampo(QStringLiteral("Precio"), txtPrecio->Text(), precio); !p.isEmpty()) return p;
    *precio = LimitesCaptura::PrecioFacturable(*precio);
    // Zero is tested after PrecioFacturable has adjusted the amount, so a price that the
    // adjustment brings down to zero is refused as well.
    return precio->EsCero() ? kSinPrecio : QString();
}

// Throws on the first day with a problem instead of returning a message. Callers must call it
// before they write to ProductoActual_, so that a refusal leaves the record as it was.
std::array<Moneda, 9> DialogAdProducto::PreciosGrilla() const {
    std::array<Moneda, 9> p{};
    // Each day read by the one rule of amounts: a price refused on its day refuses the save,
    // naming the day, before anything is stored.
    for (int i = 0; i < 9 && i < msgListaPrecios->rowCount(); ++i) {
        const QTableWidgetItem* celda = msgListaPrecios->item(i, 1);
        // The refusal has to be looked at before the text: the cell still shows the previous valid
        // price, which would pass the amount check below.
        if (const QString rechazo = celda->data(kRolRechazo).toString(); !rechazo.isEmpty()) throw ErrorAviso(rechazo);
        Moneda m;
        if (const QString problema = LimitesCaptura::ProblemaMontoCampo(QString::fromLatin1(kDias[i]), celda->text(), &m); !problema.isEmpty())
            throw ErrorAviso(problema);
        p[i] = m;
    }
    return p;
}

// Handles a row picked in the search list, which can be a sale product or an item that exists only
// among the supplies. The first becomes a change, the second a new product built on the supply
// item.
void DialogAdProducto::Elegir(const QStringList& fila) {
    // The code and the name are both needed; a shorter row is ignored and the form stays as it is.
    if (fila.size() < 2) return;
    // Puts the chosen name in the search box, which is where Grabar takes the name of a new
    // product from.
    txtNombreProducto->setText(fila[1]);
    ProductoActual_ = DAO_Productos().getProducto(fila[0]);
    if (!ProductoActual_.NombreProducto.isEmpty()) {
        cmdModificar->show();
        CommandEliminar->show();
        cmdGrabar->hide();
    } else {
        // An empty product name means that no sale product has this code, so the item is looked up
        // among the supplies.
        const RegInsumo i = DAO_Inventar().getInsumo(fila[0], false);
        ProductoActual_ = RegProducto{};
        ProductoActual_.NombreProducto = i.Nombre;
        ProductoActual_.CodigoAB = Catalogo::EnteroDeTexto(i.Codigo);
        // The leading digits of an item's code are its classification: if DigitosClasificacion()
        // were 4, "12340007" would give 1234. MostrarProducto copies it to CodigoClasificacion_,
        // so the user need not choose one unless it comes out as zero.
        ProductoActual_.CodigoClasificacion = Catalogo::EnteroDeTexto(i.Codigo.left(Catalogo::DigitosClasificacion()));
        cmdModificar->hide();
        CommandEliminar->hide();
        cmdGrabar->show();
    }
    MostrarProducto(ProductoActual_);
}

// Looks up the typed name. A known product is shown; an unknown name opens the form for a new
// product.
void DialogAdProducto::Aceptar() {
    ProductoActual_ = DAO_Productos().getProductoNombre(txtNombreProducto->Text());
    if (!ProductoActual_.NombreProducto.isEmpty()) {
        // The name lookup leaves out bar code, picture and day prices; the product read by
        // its code has them, so a later change keeps them.
        ProductoActual_ = DAO_Productos().getProducto(ProductoActual_.CodigoAB);
        MostrarProducto(ProductoActual_);
    } else {
        // Starts from an empty record so that the code, tax and prices of the product shown before
        // do not reach the new one.
        ProductoActual_ = RegProducto{};
        RutaImagen_.clear();
        imagen_ = QImage();
        Picture1->clear();
        TextNombreReg->setText(txtNombreProducto->Text());
        // Grabar stores the name in the search box, not this one, so an edit here would be lost.
        // The field is locked and just repeats the name.
        TextNombreReg->setEnabled(false);
        cmdGrabar->show();
        // Builds the day rows from the empty record, each with a default amount that the user can
        // replace.
        CargarListaPrecios(ProductoActual_);
    }
    FrameRegistro->show();
}

void DialogAdProducto::CargarImagen() {
    const QString ruta = dialogos.ArchivoImagen();
    if (ruta.isEmpty()) return;
    QImageReader lector(ruta);
    const QImage leida = lector.read();
    // The file is decoded before anything is assigned, so an unreadable one leaves the earlier
    // picture, its path and the preview untouched.
    if (leida.isNull()) {
        ModuleMsg::MsgCaja(QStringLiteral("Imagen no Valida"), IconoMensaje::Error, BotonesMensaje::Aceptar, QStringLiteral("Error en la imagen"));
        return;
    }
    // The image and its path describe the same file and are handed to the DAO together, so they
    // are always set and cleared as a pair. Only the preview below is scaled; imagen_ keeps the
    // full picture.
    imagen_ = leida;
    RutaImagen_ = ruta;
    Picture1->setPixmap(QPixmap::fromImage(leida).scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DialogAdProducto::ElegirClasificacion() {
    const auto elegida = dialogos.Clasificacion();
    if (!elegida) return;
    TextCategoria->setText(elegida->first + u' ' + elegida->second);
    CodigoClasificacion_ = Catalogo::EnteroDeTexto(elegida->first);
}

// Stores a new product. All checks, the day prices included, come before the first write to
// ProductoActual_, so a refusal leaves both the record and the form as they were and the user can
// correct and try again.
void DialogAdProducto::Grabar() {
    if (!DerechosPantalla::Exigir({"Registrar Producto"})) return;
    const auto aviso = [this](const char* t) { Mensaje(QString::fromUtf8(t), static_cast<int>(IconoMensaje::Advertencia)); };
    if (txtNombreProducto->Text().trimmed().isEmpty()) return aviso("Debe escribir un nombre de producto");
    if (const QString p = ListaPrecios::ProblemaNombreProducto(txtNombreProducto->Text().trimmed()); !p.isEmpty())
        return Mensaje(p, static_cast<int>(IconoMensaje::Advertencia));
    // Zero stands for "none chosen"; it is also the value left by LimpiarFormulario.
    if (CodigoClasificacion_ == 0) return aviso("Debe seleccionar un codigo de producto");
    Moneda precio;
    if (const QString p = ProblemaPrecio(&precio); !p.isEmpty()) return Mensaje(p, static_cast<int>(IconoMensaje::Advertencia));
    if (!reglas_producto::Elegido(ComboNegocio->currentText())) return aviso("Debe escribir un nombre de negocio");
    if (!reglas_producto::Elegido(ComboCategoria->currentText())) return aviso("Debe escribir una categoria");
    // Under the common regime a product sells with the tax chosen for it, never with one
    // nobody chose.
    const auto impuesto = reglas_producto::ImpuestoElegido(TiposImpuesto_, CboImpuestos->currentIndex(), txtValorImpuesto->Text(), precio);
    if (!Simplificado() && !impuesto) return aviso("Debe seleccionar un impuesto");
    // Read here and not while the record is being filled, because it may throw.
    const std::array<Moneda, 9> precios = PreciosGrilla();

    // A reference to the member: values set by Elegir and not assigned below, such as the code of
    // a supply item, go on to the DAO.
    RegProducto& p = ProductoActual_;
    p.NombreProducto = txtNombreProducto->Text().trimmed().toUpper();
    p.Negocio = reglas_producto::NombreGuardado(ComboNegocio->currentText(), Elementos(ComboNegocio));
    p.Categoria = reglas_producto::NombreGuardado(ComboCategoria->currentText(), Elementos(ComboCategoria));
    p.PrecioUnidad = precio;
    p.CodigoClasificacion = CodigoClasificacion_;
    // A newly typed name has no code yet, so it takes the classification, 1234 becoming code 1234.
    // A supply item picked from the list already has a code and keeps it.
    if (p.CodigoAB == 0) p.CodigoAB = CodigoClasificacion_;
    p.CodigoBarras = txtCodigoBarras->Text();
    if (Simplificado()) {
        p.ImpX = 0;
        p.ImpVr = Moneda();
    } else {
        // Reading the optional needs no further test: outside the simplified regime a missing tax
        // has already returned above.
        p.ImpX = impuesto->clase;
        p.ImpVr = impuesto->valor;
    }
    p.Precios = precios;
    p.Imagen = imagen_;
    // A full group throws: the action's boundary tells it and the form keeps what was typed.
    DAO_Productos().NuevoProducto(p, RutaImagen_);
    Mensaje(QStringLiteral("El Registro se Hizo Correctamente"), static_cast<int>(IconoMensaje::Informacion));
    LimpiarFormulario();
    txtNombreProducto->TextBuscar->setFocus();
}

// Changes the product on screen. Unlike Grabar it takes the name from the form and not from the
// search box, which makes renaming possible, and a failed check from the tests below also moves
// the focus to the box concerned.
void DialogAdProducto::Modificar() {
    if (!DerechosPantalla::Exigir({"Modificar Producto"})) return;
    const auto error = [this](const char* t, QWidget* foco) {
        Mensaje(QString::fromUtf8(t), static_cast<int>(IconoMensaje::Error));
        foco->setFocus();
    };
    if (TextNombreReg->text().trimmed().isEmpty()) return error("Debe seleccionar un nombre de producto", TextNombreReg);
    if (const QString p = ListaPrecios::ProblemaNombreProducto(TextNombreReg->text().trimmed()); !p.isEmpty()) {
        Mensaje(p, static_cast<int>(IconoMensaje::Error));
        return TextNombreReg->setFocus();
    }
    Moneda precio;
    if (const QString p = ProblemaPrecio(&precio); !p.isEmpty()) {
        Mensaje(p, static_cast<int>(IconoMensaje::Error));
        return txtPrecio->TextPrincipal->setFocus();
    }
    if (!reglas_producto::Elegido(ComboNegocio->currentText())) return error("Debe escribir un Area de preparacion", ComboNegocio);
    if (!reglas_producto::Elegido(ComboCategoria->currentText())) return error("Debe escribir una categoria", ComboCategoria);
    const auto impuesto = reglas_producto::ImpuestoElegido(TiposImpuesto_, CboImpuestos->currentIndex(), txtValorImpuesto->Text(), precio);
    if (!Simplificado() && !impuesto) return error("Debe seleccionar un impuesto", CboImpuestos);
    // The last step that can refuse. It throws before the record is touched, and the error
    // boundary shows the day's message.
    const std::array<Moneda, 9> precios = PreciosGrilla();

    RegProducto& p = ProductoActual_;
    p.NombreProducto = TextNombreReg->text().trimmed().toUpper();
    p.Negocio = reglas_producto::NombreGuardado(ComboNegocio->currentText(), Elementos(ComboNegocio));
    p.Categoria = reglas_producto::NombreGuardado(ComboCategoria->currentText(), Elementos(ComboCategoria));
    p.PrecioUnidad = precio;
    // A missing tax gets this far only under the simplified regime. The product then keeps the tax
    // it was loaded with, whereas Grabar sets it to zero.
    if (impuesto) {
        p.ImpX = impuesto->clase;
        p.ImpVr = impuesto->valor;
    }
    p.CodigoBarras = txtCodigoBarras->Text();
    p.Precios = precios;
    // Only a picture loaded for this product replaces the stored one.
    p.Imagen = imagen_;
    const bool hecho = DAO_Productos().ModificarProducto(p, RutaImagen_);
    ModuleMsg::MsgCaja(hecho ? QStringLiteral("El Registro se Hizo Correctamente") : QStringLiteral("Error en el registro"));
    LimpiarFormulario();
    txtNombreProducto->TextBuscar->setFocus();
}

// Deletes the product on screen after a chain of tests in which the first one that fails gives its
// warning and stops the rest.
void DialogAdProducto::Eliminar() {
    if (!DerechosPantalla::Exigir({"Eliminar Producto"})) return;
    const auto aviso = [this](const char* t) { Mensaje(QString::fromUtf8(t), static_cast<int>(IconoMensaje::Advertencia)); };
    const QString codigo = Catalogo::TextoCodigo(ProductoActual_.CodigoAB);
    // Asked again at the moment of deleting, with the product's code and not its name, as the
    // button's state dates from when the product was shown.
    if (DAO_Inventar().getUsoHoy(codigo)) aviso("El producto esta en uso, no lo puede eliminar");
    else if (txtNombreProducto->Text().trimmed().isEmpty()) aviso("Debe escribir un nombre de producto");
    else if (txtPrecio->Text().isEmpty()) aviso("Debe escribir un precio de producto");
    else if (ComboNegocio->currentText().trimmed().isEmpty()) aviso("Debe escribir un nombre de negocio");
    else if (ModuleMsg::MsgCaja(QStringLiteral("Esta seguro que quiere eliminar el producto"), IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si) {
        // Asked only after the deletion has been confirmed. Answering No here does not cancel it:
        // the product still goes, but total is false and the supply item is not included.
        const bool total = ModuleMsg::MsgCaja(QStringLiteral("¿Desea tambien, eliminar el producto de la lista de Insumos?"),
                                              IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                              PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si;
        if (DAO_Productos().Eliminar(ProductoActual_.CodigoAB, total))
            ModuleMsg::MsgCaja(QStringLiteral("La Eliminacion se Hizo Correctamente"));
        else
            ModuleMsg::MsgCaja(QStringLiteral("Error en el proceso"), IconoMensaje::Error);
    }
    // Reached from every branch above, so a warning or a No also empties the form, and the product
    // has to be searched for again. Only a missing right leaves it as it was.
    LimpiarFormulario();
}

void DialogAdProducto::MostrarActualizando(bool visible) {
    if (visible) {
        pgbActualizando->setValue(0);
        // Worked out each time it is shown, as the window may have been resized. At 1000 by 720 a
        // panel of 460 by 150 goes to (270, 285).
        cpxActualizando->move((width() - cpxActualizando->width()) / 2, (height() - cpxActualizando->height()) / 2);
        cpxActualizando->raise();
        cpxActualizando->show();
        // The work that follows holds the event loop, so without this the panel would not be drawn
        // until the work had ended.
        Repintar();
    } else {
        cpxActualizando->hide();
    }
}

// Expects parte between 0 and 1 and maps it onto the bar's own range, dropping the fraction: on a
// bar from 0 to 100, 0.257 gives 25.
void DialogAdProducto::Avance(QProgressBar* barra, double parte) {
    const int valor = barra->minimum() + static_cast<int>(parte * (barra->maximum() - barra->minimum()));
    // Progress may be reported far more often than the bar can move. Repainting only when the
    // whole number changes keeps the drawing from slowing the work.
    if (valor == barra->value()) return;
    barra->setValue(valor);
    Repintar();
}

void DialogAdProducto::ExportarExcel() {
    const QString ruta = dialogos.ArchivoLibro(true);
    if (ruta.isEmpty()) return;
    pgbAbreExcel->setValue(0);
    pgbAbreExcel->show();
    // Hides the bar on every way out, including the early return and an exception thrown by the
    // writer. Hiding it a second time after a success does no harm.
    struct Ocultar {
        QWidget* w;
        ~Ocultar() { w->hide(); }
    } ocultar{pgbAbreExcel};
    Repintar();
    if (!ListaPrecios().Exportar(ruta, pgbAbreExcel)) return;  // the writer told the user why
    // The work is done: no bar stays half full behind the message.
    pgbAbreExcel->hide();
    ModuleMsg::MsgCaja(QStringLiteral("Datos totalmente exportados"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Proceso completo"));
    // The workbook is already written at this point, so failing to open it is a warning that gives
    // its place and not a failed export.
    if (!dialogos.AbrirLibro(ruta))
        ModuleMsg::MsgCaja(QStringLiteral("No se pudo abrir el libro; quedó guardado en %1").arg(QDir::toNativeSeparators(ruta)),
                           IconoMensaje::Advertencia, BotonesMensaje::Aceptar, QStringLiteral("Proceso completo"));
}

void DialogAdProducto::ImportarExcel() {
    // Comes before the file chooser, so a user without the right is not asked for a workbook.
    // ImportarLibro asks for a second right if the workbook would create products.
    if (!DerechosPantalla::Exigir({"Modificar Producto"})) return;
    const QString ruta = dialogos.ArchivoLibro(false);
    if (!ruta.isEmpty()) {
        try {
            ImportarLibro(ruta);
        } catch (...) {
            // The error boundary reports it; the panel must not stay over the window.
            MostrarActualizando(false);
            throw;
        }
        MostrarActualizando(false);
    }
    // The screen ends every import reset, a cancelled or refused one too.
    LimpiarFormulario();
}

// Works in two passes: Revisar reads and judges the whole workbook, and Escribir stores the
// accepted rows only after every question has been answered. The returns before Escribir therefore
// leave the products unchanged.
void DialogAdProducto::ImportarLibro(const QString& ruta) {
    MostrarActualizando(true);
    ListaPrecios lista;
    // The review fills the first half of the bar: when it reports 0.5, the bar receives 0.25 and
    // stands at 25.
    const ListaPrecios::Revision revision = lista.Revisar(ruta, [this](double x) { Avance(pgbActualizando, 0.5 * x); });
    // The panel is taken away before the messages and the review dialog, and shown again for the
    // writing.
    MostrarActualizando(false);
    if (!revision.leido) return;  // the reader told the user why
    if (revision.buenas.empty() && revision.rechazos.empty()) {
        Mensaje(QStringLiteral("El libro no tiene filas de productos para importar"), static_cast<int>(IconoMensaje::Advertencia));
        return;
    }
    // The user is consulted only if some row was refused. A workbook with no refusals goes
    // straight on to be written.
    if (!revision.rechazos.empty() && !dialogos.RevisionLista(revision)) {
        Mensaje(QStringLiteral("No se importó ningún producto"), static_cast<int>(IconoMensaje::Informacion));
        return;
    }
    // The user may agree to go on when every row was refused; there is then nothing to write.
    if (revision.buenas.empty()) return;
    // One new row is enough to need the right to register products. Without it the whole import
    // stops, the rows that only change products included, and this is settled before any writing.
    const bool nuevos = std::any_of(revision.buenas.begin(), revision.buenas.end(), [](const auto& f) { return f.nueva; });
    if (nuevos && !DerechosPantalla::Exigir({"Registrar Producto"})) return;

    MostrarActualizando(true);
    // Showing the panel has just set the bar to 0; this puts it back at the point where the review
    // ended.
    pgbActualizando->setValue(50);
    // Writing moves the bar from 50 to about 95: a report of 0.5 becomes 0.725, shown as 72. The
    // rest is left for the reload of the sale list below.
    const ListaPrecios::Resultado r = lista.Escribir(revision, [this](double x) { Avance(pgbActualizando, 0.5 + 0.45 * x); });
    // One failed row means the import as a whole is reported as not done, with that row's number
    // so the user can find it in the workbook.
    if (!r.hecho) {
        MostrarActualizando(false);
        Mensaje(QStringLiteral("No se importó ningún producto: la fila %1 no se pudo grabar").arg(r.filaFallida),
                static_cast<int>(IconoMensaje::Error));
        return;
    }
    // Reloads the sale list while the panel is still up, so the wait is covered and the message
    // appears once the new prices are in the list.
    CargarProductosVenta(ConexionBD());
    MostrarActualizando(false);
    QString texto = QStringLiteral("Importacion terminada\r\nProductos creados: %1\r\nProductos modificados: %2").arg(r.creados).arg(r.cambiados);
    if (const QString blancas = ListaPrecios::TextoEnBlanco(revision); !blancas.isEmpty()) texto += QStringLiteral("\r\n") + blancas;
    Mensaje(texto, static_cast<int>(IconoMensaje::Informacion));
}

// Also runs for the close button, which is connected to close(). The reload happens on every
// closing, whether or not something was changed.
void DialogAdProducto::closeEvent(QCloseEvent* e) {
    // The order screens sell from this list: they see the changes from their next order on.
    MostrarActualizando(true);
    pgbActualizando->setRange(0, 0);  // no measure of a single query: a busy bar
    Repintar();
    // An exception must not pass out of a Qt event handler, so the reload runs inside the error
    // boundary.
    LimiteErrores::Ejecutar(kPantallaDialogAdProducto, QStringLiteral("Form_Unload"), [] { CargarProductosVenta(ConexionBD()); });
    // Avance scales by the bar's range, and with 0 to 0 it would never move. The normal range is
    // restored in case the same window object is shown again.
    pgbActualizando->setRange(0, 100);
    MostrarActualizando(false);
    QWidget::closeEvent(e);
}
