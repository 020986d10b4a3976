/*
 * Lets the user edit a map of tables in zones: the widgets here show and change the state held in
 * logica_, which works in twips, while the canvas is drawn in pixels. The constructor builds the
 * controls, connects them, loads the map with Abrir and fills the screen with Activar. Buttons and
 * data are tied by index: ButtonMesa[i] stands for logica_.MesasMapa[i] and ButtonZona[i] for
 * logica_.ZonasMapa[i]. A drag, a corner handle, a typed value or a spinner changes the current
 * table in logica_ first, and UbicarMesa then places its button from there. Grabar checks the
 * result and hands it to the database.
 */
#include "DialogConfigMesas.h"

#include "ComunPantallas.h"
#include "controls/EncuadreVentana.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ErrorAviso.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "controls/CajaNumero.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/ArrastreControles.h"
#include "controls/clasBackGround.h"
#include "session/DerechosPantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QStringList>

using PantallasOrders::kTwipsPorPixel;
using PantallasOrders::Pixeles;

using ModuleMsg::MsgCaja;

namespace {
// Serves both as the window's object name and as the screen name passed to LimiteErrores with each
// handler.
const QString kPantallaDialogConfigMesas = QStringLiteral("DialogConfigMesas");
// In pixels. It is the minimum height of the buttons and text boxes and also the height of the
// zone buttons, so FrameZonas has to stay at least this tall.
constexpr int kAltoTactil = 44;

QPushButton* Boton(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAltoTactil);
    return b;
}

// An ancho of 0 leaves the width to the layout; any other value fixes it in pixels. The object
// name matters beyond styling, because the constructor later finds some of these boxes by it.
QLineEdit* Caja(const QString& texto, const QString& nombre, QWidget* padre, int ancho = 0) {
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(kAltoTactil);
    if (ancho) c->setFixedWidth(ancho);
    return c;
}

// The range is also a clamp on what MostrarPropiedades puts in: a value of 40000 becomes 32767,
// and if that changes the spinner, valueChanged sends 32767 to Paso and so into the table.
QSpinBox* Spinner(const QString& nombre, QWidget* padre) {
    auto* s = new QSpinBox(padre);
    s->setObjectName(nombre);
    s->setRange(0, 32767);
    // Values are twips, so one click of an arrow moves or grows the table by about one screen
    // pixel; a smaller step could leave the button where it was.
    s->setSingleStep(static_cast<int>(kTwipsPorPixel));
    s->setFixedSize(96, kAltoTactil + 6);
    // Arrows a finger can take.
    s->setStyleSheet(QStringLiteral("QSpinBox::up-button, QSpinBox::down-button { width: 32px; }"));
    return s;
}

QLabel* Etiqueta(const QString& texto, QWidget* padre) { return new QLabel(texto, padre); }

// A place or size as the boxes read it back: decimal comma, no grouping.
QString TextoTwips(double v) { return QString::number(v, 'g', 12).replace(u'.', u','); }
} // namespace

// Static, so the right can be asked for before a window is built. Grabar asks again through the
// same method.
bool DialogConfigMesas::PuedeAbrir() { return DerechosPantalla::Exigir({"Modificar Mesas"}); }

// The order of the parts matters: boxes must exist before they are looked up by name, and the
// handles and signal connections must be ready before Abrir and Activar run, since both use them.
DialogConfigMesas::DialogConfigMesas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogConfigMesas);
    setWindowTitle(QStringLiteral("Configuracion de mapa de mesas"));
    ElegirArchivo = [this](const QString& carpeta) {
        return DialogArchivoTactil::AbrirImagen(this, QStringLiteral("Imagen del piso"), carpeta);
    };

    // The canvas: 9000 x 7500 twips, under the zone buttons.
    auto* marcoPiso = new QGroupBox(QStringLiteral("Nombre Del Piso"), this);
    marcoPiso->setObjectName(QStringLiteral("FramePiso"));
    FrameZonas = new QWidget(marcoPiso);
    FrameZonas->setObjectName(QStringLiteral("FrameZonas"));
    FrameZonas->setFixedHeight(kAltoTactil + 4);
    PictureZona = new QWidget(marcoPiso);
    PictureZona->setObjectName(QStringLiteral("PictureZona"));
    PictureZona->setFixedSize(Pixeles(kAnchoLienzoMapa), Pixeles(kAltoLienzoMapa));
    PictureZona->setAutoFillBackground(true);
    // The id selector keeps the white background and the border on the canvas itself; without it
    // the style would pass down to the table buttons and handles, which are its children.
    PictureZona->setStyleSheet(QStringLiteral("#PictureZona { background: white; border: 1px solid gray; }"));
    PictureZona->setAttribute(Qt::WA_StyledBackground);
    auto* lPiso = new QVBoxLayout(marcoPiso);
    lPiso->addWidget(FrameZonas);
    lPiso->addWidget(PictureZona);
    // The first zone button is made here, with its own connection, because ConstruirZonas deletes
    // only the buttons after it and reuses this one.
    ButtonZona.push_back(Boton(QStringLiteral("Nombre del Zona"), QStringLiteral("ButtonZona_0"), FrameZonas));
    connect(ButtonZona[0], &QPushButton::clicked, this, [this] { ElegirZona(0); });

    auto* CommandGrabar = Boton(QStringLiteral("Grabar Mapa"), QStringLiteral("CommandGrabar"), this);
    CommandGrabar->setMinimumWidth(160);

    // Zone data.
    auto* FrameDatosPiso = new QGroupBox(QStringLiteral("Datos de Pisos"), this);
    FrameDatosPiso->setObjectName(QStringLiteral("FrameDatosPiso"));
    TextNombrePiso = Caja(QStringLiteral("Nombre del Piso"), QStringLiteral("TextNombrePiso"), FrameDatosPiso);
    auto* cmdAgregarZona = Boton(QStringLiteral("Agregar Zona"), QStringLiteral("cmdAgregarZona"), FrameDatosPiso);
    auto* cmdEliminarZona = Boton(QStringLiteral("Eliminar Zona"), QStringLiteral("cmdEliminarZona"), FrameDatosPiso);
    auto* cmdCargarImagen = Boton(QStringLiteral("Cargar Imagen"), QStringLiteral("cmdCargarImagen"), FrameDatosPiso);
    auto* lZona = new QGridLayout(FrameDatosPiso);
    lZona->addWidget(Etiqueta(QStringLiteral("Nombre"), FrameDatosPiso), 0, 0);
    lZona->addWidget(TextNombrePiso, 0, 1, 1, 2);
    lZona->addWidget(cmdAgregarZona, 1, 0);
    lZona->addWidget(cmdEliminarZona, 1, 1);
    lZona->addWidget(cmdCargarImagen, 1, 2);

    // Table data.
    auto* FrameMesa = new QGroupBox(QStringLiteral("Mesa"), this);
    FrameMesa->setObjectName(QStringLiteral("FrameMesa"));
    TextNombreMesa = Caja(QStringLiteral("Numero de la Mesa"), QStringLiteral("TextNombreMesa"), FrameMesa);
    auto* BtnAdMesa = Boton(QStringLiteral("Agregar Mesa"), QStringLiteral("BtnAdMesa"), FrameMesa);
    auto* BtnDelMesa = Boton(QStringLiteral("Eliminar Mesa"), QStringLiteral("BtnDelMesa"), FrameMesa);
    ButtonImagenMesa = Boton({}, QStringLiteral("ButtonImagenMesa"), FrameMesa);
    ButtonImagenMesa->setFixedSize(kAltoTactil + 12, kAltoTactil);
    auto* lMesa = new QGridLayout(FrameMesa);
    lMesa->addWidget(Etiqueta(QStringLiteral("Nombre"), FrameMesa), 0, 0);
    lMesa->addWidget(TextNombreMesa, 0, 1, 1, 2);
    lMesa->addWidget(Etiqueta(QStringLiteral("Imagen"), FrameMesa), 0, 3, Qt::AlignCenter);
    lMesa->addWidget(BtnAdMesa, 1, 0, 1, 2);
    lMesa->addWidget(BtnDelMesa, 1, 2);
    lMesa->addWidget(ButtonImagenMesa, 1, 3);

    // The grid of tables.
    auto* FrameCuadricula = new QGroupBox(QStringLiteral("Cuadricula"), this);
    FrameCuadricula->setObjectName(QStringLiteral("FrameCuadricula"));
    TextFilas = Caja(QStringLiteral("0"), QStringLiteral("TextFilas"), FrameCuadricula, 56);
    TextColumnas = Caja(QStringLiteral("0"), QStringLiteral("TextColumnas"), FrameCuadricula, 56);
    TextMesaInicial = Caja(QStringLiteral("0"), QStringLiteral("TextMesaInicial"), FrameCuadricula, 56);
    auto* BtnCuadricula = Boton(QStringLiteral("Cargar Cuadricula"), QStringLiteral("BtnCuadricula"), FrameCuadricula);
    auto* lCuad = new QGridLayout(FrameCuadricula);
    lCuad->addWidget(Etiqueta(QStringLiteral("Filas"), FrameCuadricula), 0, 0);
    lCuad->addWidget(Etiqueta(QStringLiteral("Columnas"), FrameCuadricula), 0, 1);
    lCuad->addWidget(Etiqueta(QStringLiteral("Inicial"), FrameCuadricula), 0, 2);
    lCuad->addWidget(TextFilas, 1, 0);
    lCuad->addWidget(TextColumnas, 1, 1);
    lCuad->addWidget(TextMesaInicial, 1, 2);
    lCuad->addWidget(BtnCuadricula, 1, 3);

    // Position and size of the selected table.
    auto* FrameMovimiento = new QGroupBox(QStringLiteral("Movimiento"), this);
    FrameMovimiento->setObjectName(QStringLiteral("FrameMovimiento"));
    auto* FrameTamano = new QGroupBox(QStringLiteral("Tamaño"), this);
    FrameTamano->setObjectName(QStringLiteral("FrameTamano"));
    TxtX = Caja({}, QStringLiteral("TxtX"), FrameMovimiento, 64);
    TxtY = Caja({}, QStringLiteral("TxtY"), FrameMovimiento, 64);
    TxtAncho = Caja({}, QStringLiteral("TxtAncho"), FrameTamano, 64);
    TxtAlto = Caja({}, QStringLiteral("TxtAlto"), FrameTamano, 64);
    VScrollX = Spinner(QStringLiteral("VScrollX"), FrameMovimiento);
    VScrollY = Spinner(QStringLiteral("VScrollY"), FrameMovimiento);
    VScrollW = Spinner(QStringLiteral("VScrollW"), FrameTamano);
    VScrollH = Spinner(QStringLiteral("VScrollH"), FrameTamano);
    auto* lMov = new QGridLayout(FrameMovimiento);
    lMov->addWidget(Etiqueta(QStringLiteral("Eje x"), FrameMovimiento), 0, 0);
    lMov->addWidget(TxtX, 0, 1);
    lMov->addWidget(VScrollX, 0, 2);
    lMov->addWidget(Etiqueta(QStringLiteral("Eje y"), FrameMovimiento), 1, 0);
    lMov->addWidget(TxtY, 1, 1);
    lMov->addWidget(VScrollY, 1, 2);
    auto* lTam = new QGridLayout(FrameTamano);
    lTam->addWidget(Etiqueta(QStringLiteral("Ancho"), FrameTamano), 0, 0);
    lTam->addWidget(TxtAncho, 0, 1);
    lTam->addWidget(VScrollW, 0, 2);
    lTam->addWidget(Etiqueta(QStringLiteral("Alto"), FrameTamano), 1, 0);
    lTam->addWidget(TxtAlto, 1, 1);
    lTam->addWidget(VScrollH, 1, 2);
    auto* lPosTam = new QVBoxLayout;
    lPosTam->addWidget(FrameMovimiento);
    lPosTam->addWidget(FrameTamano);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(marcoPiso);
    izquierda->addWidget(CommandGrabar, 0, Qt::AlignRight);
    izquierda->addStretch(1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(FrameDatosPiso);
    derecha->addWidget(FrameMesa);
    derecha->addWidget(FrameCuadricula);
    derecha->addLayout(lPosTam);
    derecha->addStretch(1);
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    principal->setSpacing(4);
    principal->addLayout(izquierda);
    principal->addLayout(derecha, 1);

    // The four corner handles lie on the canvas above the tables; the drag helper moves
    // them while held, and the drop resizes the table.
    const QStringList nombres{QStringLiteral("ComTamIzq"), QStringLiteral("ComTamArriba"), QStringLiteral("ComTamDer"),
                              QStringLiteral("ComTamAbajo")};
    // The position h identifies a handle throughout: it indexes manijas_, picks the corner
    // returned by LogicaConfigMesas::Manijas and is cast to the Manija enumeration in
    // SoltarManija. Changing the order here means changing it there too.
    for (int h = 0; h < 4; ++h) {
        auto* m = new QWidget(PictureZona);
        m->setObjectName(nombres[h]);
        m->setFixedSize(Pixeles(kLadoManija), Pixeles(kLadoManija));
        m->setAttribute(Qt::WA_StyledBackground);
        m->setStyleSheet(QStringLiteral("background: rgb(0, 90, 200);"));
        // Handles 0 and 2 lie on one diagonal of the table and 1 and 3 on the other, so the two
        // cursors alternate.
        m->setCursor(h % 2 == 0 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        m->hide();
        arrastreManijas_[h] = new clsPicDrag(this);
        arrastreManijas_[h]->Class_Init(m);
        // This is how eventFilter learns of the release that ends a handle's drag and calls
        // SoltarManija.
        m->installEventFilter(this);
        manijas_[h] = m;
    }

    auto* numerico = new PantallasOrders::FiltroTeclaNumerica(this);
    for (QLineEdit* c : {TxtX, TxtY, TxtAncho, TxtAlto}) c->installEventFilter(numerico);
    // Positions, sizes and the grid's counts are numbers with their bounds: a tap opens the pad.
    const auto marcar = [this](const LogicaConfigMesas::CajaMapa& c) {
        // The box is found by its object name, so each control name listed in LogicaConfigMesas
        // must match a name given to Caja above. A name without a box would pass a null pointer to
        // Marcar.
        CajaNumero::Marcar(findChild<QLineEdit*>(QString::fromUtf8(c.control)), c.clase, QString::fromUtf8(c.campo), c.positivo, c.maximo);
    };
    for (const auto& c : LogicaConfigMesas::CajasCampo()) marcar(c);
    for (const auto& c : LogicaConfigMesas::CajasCuadricula()) marcar(c);

    // Runs the handler inside LimiteErrores under the screen's name and the given event name.
    // Escribir relies on this, as it reports a refused value by throwing ErrorAviso.
    const auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaDialogConfigMesas, QString::fromLatin1(nombre), f); };
    connect(cmdAgregarZona, &QPushButton::clicked, this, accion("cmdAgregarZona_Click", [this] { AgregarZona(); }));
    connect(cmdEliminarZona, &QPushButton::clicked, this, accion("cmdEliminarZona_Click", [this] { EliminarZona(); }));
    connect(cmdCargarImagen, &QPushButton::clicked, this, accion("cmdCargarImagen_Click", [this] { CargarImagenZona(); }));
    connect(BtnAdMesa, &QPushButton::clicked, this, accion("BtnAdMesa_Click", [this] { AgregarMesa(); }));
    connect(BtnDelMesa, &QPushButton::clicked, this, accion("BtnDelMesa_Click", [this] { EliminarMesa(); }));
    connect(ButtonImagenMesa, &QPushButton::clicked, this, accion("ButtonImagenMesa_Click", [this] { ImagenMesa(); }));
    connect(BtnCuadricula, &QPushButton::clicked, this, accion("BtnCuadricula_Click", [this] { Cuadricula(); }));
    connect(CommandGrabar, &QPushButton::clicked, this, accion("CommandGrabar_Click", [this] { Grabar(); }));
    // textEdited fires only for the user's own typing, so the setText in ElegirZona shows a zone's
    // name without renaming anything.
    connect(TextNombrePiso, &QLineEdit::textEdited, this, [this](const QString& t) {
        logica_.RenombrarZona(t);
        if (logica_.ZonaActual < static_cast<int>(ButtonZona.size())) ButtonZona[logica_.ZonaActual]->setText(t);
    });
    // Unlike the zone name, this uses textChanged, which also fires on setText: the KeyPress case
    // of eventFilter depends on that to rename a table with the first character typed. mostrando_
    // shuts out the case where MostrarPropiedades is merely filling the box.
    connect(TextNombreMesa, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (mostrando_) return;
        logica_.RenombrarMesa(t);
        if (logica_.MesaActual < static_cast<int>(ButtonMesa.size())) ButtonMesa[logica_.MesaActual]->setText(t);
    });
    const std::array<std::pair<QLineEdit*, LogicaConfigMesas::Campo>, 4> cajas{
        {{TxtX, LogicaConfigMesas::CampoX}, {TxtY, LogicaConfigMesas::CampoY}, {TxtAncho, LogicaConfigMesas::CampoAncho},
         {TxtAlto, LogicaConfigMesas::CampoAlto}}};
    // A typed position or size is applied on Enter, not at each keystroke, so a half-written
    // number never moves the table.
    for (auto [caja, campo] : cajas)
        connect(caja, &QLineEdit::returnPressed, this, accion("Txt_KeyPress", [this, caja, campo] { Escribir(campo, caja); }));
    const std::array<std::pair<QSpinBox*, LogicaConfigMesas::Campo>, 4> pasos{
        {{VScrollX, LogicaConfigMesas::CampoX}, {VScrollY, LogicaConfigMesas::CampoY}, {VScrollW, LogicaConfigMesas::CampoAncho},
         {VScrollH, LogicaConfigMesas::CampoAlto}}};
    // valueChanged fires for setValue as well as for the arrows, so MostrarPropiedades also
    // reaches Paso through this connection.
    for (auto [spin, campo] : pasos)
        connect(spin, &QSpinBox::valueChanged, this, [this, campo](int v) { Paso(campo, v); });

    LimiteErrores::Ejecutar(kPantallaDialogConfigMesas, QStringLiteral("Form_Load"), [this] { Abrir(); });
    Activar();
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Meant to run once. CrearBotonMesa appends to ButtonMesa, so a second call would leave extra
// buttons and break the match between button and table indices.
void DialogConfigMesas::Abrir() {
    logica_.Abrir(DAO_Zonas().ListaZonas(), DAO_Mesas().ListaMesas());
    for (int i = 0; i < static_cast<int>(logica_.MesasMapa.size()); ++i) CrearBotonMesa(i);
}

// Call it with i equal to the current size of ButtonMesa: the button is appended, and UbicarMesa
// then reads ButtonMesa[i]. UbicarMesa also makes the button visible, which a child added to a
// window already on screen needs.
void DialogConfigMesas::CrearBotonMesa(int i) {
    auto* b = new QPushButton(logica_.MesasMapa[i].IdMesa, PictureZona);
    b->setObjectName(QStringLiteral("ButtonMesa_%1").arg(i));
    b->installEventFilter(this);
    ButtonMesa.push_back(b);
    UbicarMesa(i);
    // A new child is stacked above its siblings, so without this the new table could cover the
    // handles.
    for (QWidget* m : manijas_) m->raise();
}

// Draws table i from logica_, so any change of place or size must be stored there before this is
// called. Visibility is refreshed at the same time, which keeps tables that logica_ does not show
// off the canvas.
void DialogConfigMesas::UbicarMesa(int i) {
    const QRectF r = LogicaConfigMesas::Rectangulo(logica_.MesasMapa[i]);
    ButtonMesa[i]->setGeometry(Pixeles(r.x()), Pixeles(r.y()), Pixeles(r.width()), Pixeles(r.height()));
    ButtonMesa[i]->setVisible(logica_.Visible(i));
}

void DialogConfigMesas::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event arrives both when the window gains activation and when it loses it; only the gain
    // counts. Coming back from another window therefore runs Activar again, which returns to the
    // first zone.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activar();
}

// Runs from the constructor and again on each activation, so its steps have to bear repeating:
// ConstruirZonas trims and reuses buttons instead of adding to them, and ElegirZona ends by hiding
// the handles.
void DialogConfigMesas::Activar() {
    LimiteErrores::Ejecutar(kPantallaDialogConfigMesas, QStringLiteral("Form_Activate"), [this] {
        MostrarPropiedades();
        ConstruirZonas();
        ElegirZona(0);
    });
}

// Rebuilds the row to match ZonasMapa, splitting the width evenly in whole pixels. With a width of
// 500 and 3 zones, the buttons start at 0, 166 and 333 and are each 166 wide. With no zones the
// loop does not run, so nothing is divided by zero and the first button stays as it was.
void DialogConfigMesas::ConstruirZonas() {
    while (ButtonZona.size() > 1) {
        delete ButtonZona.back();
        ButtonZona.pop_back();
    }
    const int n = static_cast<int>(logica_.ZonasMapa.size());
    // On the first call, from the constructor, the layout has not yet given FrameZonas its final
    // width; the canvas has a fixed size, so its width serves as a lower limit.
    const int ancho = std::max(FrameZonas->width(), PictureZona->width());
    // Zone buttons share one row; each keeps its caption readable.
    for (int i = 0; i < n; ++i) {
        if (i >= static_cast<int>(ButtonZona.size())) {
            ButtonZona.push_back(Boton({}, QStringLiteral("ButtonZona_%1").arg(i), FrameZonas));
            // Capturing the index is enough because button i always stands for zone i; the caption
            // is set again on each rebuild.
            connect(ButtonZona[i], &QPushButton::clicked, this, [this, i] { ElegirZona(i); });
        }
        ButtonZona[i]->setText(logica_.ZonasMapa[i].Nombre);
        ButtonZona[i]->setGeometry(i * ancho / n, 0, ancho / n, kAltoTactil);
        ButtonZona[i]->show();
    }
}

// An index outside the list changes nothing, which is also how the call with 0 ends when there are
// no zones. Otherwise the background is changed, the zone becomes current in logica_, and only
// then is the visibility of the tables asked for again, since it depends on that choice.
void DialogConfigMesas::ElegirZona(int z) {
    if (z < 0 || z >= static_cast<int>(logica_.ZonasMapa.size())) return;
    const RegZona& zona = logica_.ZonasMapa[z];
    // Created on first use and kept for later zones; the window is its parent.
    if (!fondo_) fondo_ = new clasBackGround(this);
    if (zona.TieneImagen) {
        fondo_->setForm(PictureZona);
        fondo_->setImagen(zona.Imagen);
        fondo_->setScaleMargin(32);
        fondo_->Refresh();
    } else {
        fondo_->setForm(PictureZona);
        // An empty image takes the place of the picture set for the zone shown before.
        fondo_->setImagen(QImage());
        fondo_->Refresh();
    }
    logica_.ElegirZona(z);
    for (int i = 0; i < static_cast<int>(ButtonMesa.size()); ++i) ButtonMesa[i]->setVisible(logica_.Visible(i));
    TextNombrePiso->setText(zona.Nombre);
    TextNombrePiso->setFocus();
    TextNombrePiso->selectAll();
    MostrarManijas(false);
}

// Copies the current table into the boxes and spinners. MesaActual must already be right, because
// a spinner that changes writes to the current table through Paso. For an x of 1234.5 the box
// first gets 1234,5; if the spinner then changes to 1234, Paso stores 1234 and rewrites the box as
// 1234.
void DialogConfigMesas::MostrarPropiedades() {
    if (logica_.MesaActual < 0 || logica_.MesaActual >= static_cast<int>(ButtonMesa.size())) return;
    // This is a copy taken before any spinner is touched, so what Paso writes for one field does
    // not alter the values still to be set for the others.
    const QRectF r = logica_.RectanguloActual();
    mostrando_ = true;
    TextNombreMesa->setText(ButtonMesa[logica_.MesaActual]->text());
    mostrando_ = false;
    TxtX->setText(TextoTwips(r.x()));
    TxtY->setText(TextoTwips(r.y()));
    TxtAlto->setText(TextoTwips(r.height()));
    TxtAncho->setText(TextoTwips(r.width()));
    // A spinner that takes a new value writes it back: the table moves to whole twips.
    VScrollY->setValue(static_cast<int>(r.y()));
    VScrollX->setValue(static_cast<int>(r.x()));
    VScrollH->setValue(static_cast<int>(r.height()));
    VScrollW->setValue(static_cast<int>(r.width()));
    UbicarManijas();
}

// Corners are computed in twips from the current rectangle and turned into canvas pixels. Handles
// are moved even while hidden, so they are in place when MostrarManijas shows them.
void DialogConfigMesas::UbicarManijas() {
    const auto m = LogicaConfigMesas::Manijas(logica_.RectanguloActual(), kLadoManija);
    for (int h = 0; h < 4; ++h) manijas_[h]->move(Pixeles(m[h].x()), Pixeles(m[h].y()));
}

void DialogConfigMesas::MostrarManijas(bool v) {
    for (QWidget* m : manijas_) {
        m->setVisible(v);
        if (v) m->raise();
    }
}

// Watches the handles and the table buttons. For a table, a left press selects it and notes the
// grab point, each move shifts it, and the release ends the drag. Returning false lets the widget
// handle the event too; returning true stops it here.
bool DialogConfigMesas::eventFilter(QObject* o, QEvent* e) {
    for (int h = 0; h < 4; ++h)
        if (o == manijas_[h] && e->type() == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(e);
            // The event's position is relative to the handle, while SoltarManija expects a point
            // on the canvas.
            SoltarManija(h, manijas_[h]->mapTo(PictureZona, m->position().toPoint()));
            return false;
        }
    const auto it = std::find(ButtonMesa.begin(), ButtonMesa.end(), o);
    if (it == ButtonMesa.end()) return QWidget::eventFilter(o, e);
    const int i = static_cast<int>(it - ButtonMesa.begin());
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return false;
        // The grab point is kept in twips relative to the table's own corner, the same frame as
        // the pointer in the MouseMove case, so that Arrastrar can compare the two.
        presion_ = QPointF(std::round(m->position().x() * kTwipsPorPixel), std::round(m->position().y() * kTwipsPorPixel));
        arrastrando_ = true;
        ButtonImagenMesa->setIcon(ButtonMesa[i]->icon());
        // Must come before MostrarPropiedades; otherwise the spinners would write to the table
        // selected before.
        logica_.MesaActual = i;
        MostrarPropiedades();
        MostrarManijas(true);
        return false;
    }
    case QEvent::MouseMove: {
        if (!arrastrando_ || i != logica_.MesaActual) return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPointF puntero(m->position().x() * kTwipsPorPixel, m->position().y() * kTwipsPorPixel);
        // The pointer is measured from the button, which has already followed the earlier moves,
        // so each step starts from the current rectangle and not from the one at the time of the
        // press.
        QRectF r = logica_.RectanguloActual();
        r.moveTopLeft(LogicaConfigMesas::Arrastrar(r, presion_, puntero));
        logica_.setRectanguloActual(r);
        UbicarMesa(i);
        MostrarPropiedades();
        MostrarManijas(true);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!arrastrando_) return false;
        arrastrando_ = false;
        MostrarPropiedades();
        MostrarManijas(true);
        return false;
    case QEvent::KeyPress: {
        // A character typed on a table starts its new name.
        const auto* k = static_cast<QKeyEvent*>(e);
        // Arrows, Tab, Enter and Backspace carry no printable character and go on to the button. A
        // space does count as printable, so it starts a name instead of pressing the button.
        if (k->text().isEmpty() || !k->text().at(0).isPrint()) return false;
        logica_.MesaActual = i;
        // With mostrando_ false, this setText renames the table at once through textChanged, which
        // is why MesaActual is set first. Moving the focus then sends the following characters to
        // the box.
        TextNombreMesa->setText(k->text());
        TextNombreMesa->setFocus();
        TextNombreMesa->setCursorPosition(k->text().size());
        return true;
    }
    default: return false;
    }
}

// The point comes in canvas pixels and is converted to twips for Redimensionar. The new rectangle
// is stored before the button is placed, and MostrarPropiedades comes after that because its
// spinners may still adjust the values.
void DialogConfigMesas::SoltarManija(int h, QPoint punto) {
    // Only a drop on the canvas resizes; elsewhere the handle goes back to its corner.
    if (PictureZona->rect().contains(punto)) {
        const QPointF t(punto.x() * kTwipsPorPixel, punto.y() * kTwipsPorPixel);
        logica_.setRectanguloActual(LogicaConfigMesas::Redimensionar(logica_.RectanguloActual(),
                                                                      static_cast<LogicaConfigMesas::Manija>(h), t, kLadoManija));
        UbicarMesa(logica_.MesaActual);
        MostrarPropiedades();
    }
    // Needed after a resize as well: the drag left the held handle where it was let go, and the
    // other three must follow the new corners.
    UbicarManijas();
}

// Cancelling the picture does not undo the new zone; it stays without an image. ConstruirZonas has
// to run before the end so that the zone gets its button.
void DialogConfigMesas::AgregarZona() {
    logica_.AgregarZona();
    CargarImagenZona();
    ConstruirZonas();
    ElegirZona(logica_.ZonaActual);
}

void DialogConfigMesas::EliminarZona() {
    if (!logica_.EliminarZona()) return;
    // ElegirZona refreshes the tables too, but it returns early when no zone is left; this loop
    // covers that case.
    for (int i = 0; i < static_cast<int>(ButtonMesa.size()); ++i) ButtonMesa[i]->setVisible(logica_.Visible(i));
    ConstruirZonas();
    ElegirZona(0);
}

// A cancelled choice or a file that Qt cannot read as an image leaves the zone's present picture
// untouched.
void DialogConfigMesas::CargarImagenZona() {
    const QString archivo = ElegirArchivo(ModuleUtilidades::RutaAplicacion() + QStringLiteral("/imagenes/zonas/"));
    if (archivo.isEmpty()) return;
    QImage imagen(archivo);
    if (imagen.isNull()) return;
    // The zone keeps the picture stretched to the canvas.
    RegZona& z = logica_.ZonasMapa[logica_.ZonaActual];
    // Scaling to the canvas size ignores the proportions: the whole picture is always seen, but
    // one of another shape is distorted.
    z.Imagen = imagen.scaled(PictureZona->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    z.TieneImagen = true;
    // A zone just added gets its button afterwards and is chosen then.
    if (logica_.ZonaActual < static_cast<int>(ButtonZona.size())) ElegirZona(logica_.ZonaActual);
}

// The index returned has to be the next free place in ButtonMesa, as CrearBotonMesa appends the
// button there.
void DialogConfigMesas::AgregarMesa() {
    const int n = logica_.AgregarMesa();
    CrearBotonMesa(n);
    ButtonMesa[n]->setText(logica_.MesasMapa[n].IdMesa);
}

void DialogConfigMesas::EliminarMesa() {
    logica_.EliminarMesa();
    // The button is hidden and kept in ButtonMesa; removing it would shift the indices of all the
    // tables after it.
    if (logica_.MesaActual < static_cast<int>(ButtonMesa.size())) ButtonMesa[logica_.MesaActual]->hide();
    MostrarManijas(false);
}

void DialogConfigMesas::ImagenMesa() {
    const QString archivo = ElegirArchivo(ModuleUtilidades::RutaAplicacion() + QStringLiteral("/imagenes/mesas/"));
    if (archivo.isEmpty() || logica_.MesaActual >= static_cast<int>(ButtonMesa.size())) return;
    const QIcon icono{QPixmap(archivo)};
    ButtonImagenMesa->setIcon(icono);
    ButtonMesa[logica_.MesaActual]->setIcon(icono);
    // A table keeps the path of its picture file, whereas a zone keeps the scaled image itself.
    logica_.MesasMapa[logica_.MesaActual].Imagen = archivo;
}

void DialogConfigMesas::Cuadricula() {
    const int antes = static_cast<int>(logica_.MesasMapa.size());
    // Each box by the one bound rule first, which names the box it refuses.
    QStringList leidos;
    // Format 'f' with no decimals gives plain digits: a million reads 1000000, where the default
    // format would give 1e+06.
    for (QLineEdit* caja : {TextFilas, TextColumnas, TextMesaInicial}) leidos << QString::number(CajaNumero::Leer(caja), 'f', 0);
    if (!logica_.Cuadricula(leidos[0], leidos[1], leidos[2])) {
        MsgCaja(QStringLiteral("Hay una insconsistencia en los datos suministrados"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // Tables that were there before keep their buttons and only have their visibility asked for
    // again; those added at the end get new ones in index order. With 5 tables before and 11
    // after, buttons 5 to 10 are created.
    for (int i = 0; i < antes; ++i) ButtonMesa[i]->setVisible(logica_.Visible(i));
    for (int i = antes; i < static_cast<int>(logica_.MesasMapa.size()); ++i) CrearBotonMesa(i);
}

// A refused text throws before the button is moved, with the reason supplied by logica_.
void DialogConfigMesas::Escribir(LogicaConfigMesas::Campo c, QLineEdit* caja) {
    QString problema;
    if (!logica_.Escribir(c, caja->text(), &problema)) throw ErrorAviso(problema);
    if (logica_.MesaActual < static_cast<int>(ButtonMesa.size())) UbicarMesa(logica_.MesaActual);
}

// Runs for the user's clicks and for the values MostrarPropiedades sets. It writes to the text box
// but never to a spinner, and setText does not fire returnPressed, so the exchange between box and
// spinner ends here.
void DialogConfigMesas::Paso(LogicaConfigMesas::Campo c, int valor) {
    QLineEdit* caja = c == LogicaConfigMesas::CampoX ? TxtX : c == LogicaConfigMesas::CampoY ? TxtY : c == LogicaConfigMesas::CampoAncho ? TxtAncho : TxtAlto;
    caja->setText(QString::number(valor));
    logica_.Asignar(c, valor);
    if (logica_.MesaActual < static_cast<int>(ButtonMesa.size())) UbicarMesa(logica_.MesaActual);
    UbicarManijas();
}

void DialogConfigMesas::Grabar() {
    // The right is the user's when the map is stored, not only when the window opened.
    if (!PuedeAbrir()) return;
    // All the problems are shown together, one per line, and the window stays open with the edits
    // intact.
    const QStringList problemas = logica_.Problemas();
    if (!problemas.isEmpty()) {
        MsgCaja(problemas.join(u'\n'), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, QStringLiteral("Configuracion de mapa de mesas"));
        return;
    }
    // If this throws, the confirmation and the close below are skipped, so the edited map is still
    // on screen.
    logica_.Guardar(ConexionBD());
    MsgCaja(QStringLiteral("El mapa se ha guardado correctamente"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
            QStringLiteral("Confirmacion de Registro"));
    close();
}
