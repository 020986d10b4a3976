/*
 * Shows the tables as push buttons over the zone picture and reports presses as signals, leaving
 * the opening of accounts to the listener. CargarMapaMesas picks the mode, refills the shared
 * table list, gets rectangles from ModuleMesas and fits the existing buttons to them. MostrarZona
 * and MarcarMesas then work on those buttons, so they have an effect only after a build. A resize
 * or a newly saved map repeats the build.
 */
#include "TableroMesas.h"

#include "ComunPantallas.h"

#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleUtilidades.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using PantallasOrders::kTwipsPorPixel;
using PantallasOrders::Pixeles;

namespace {
const QString kPantallaTableroMesas = QStringLiteral("TableroMesas");
constexpr int kAltoZona = 48;
} // namespace

// No button is made here; the owner asks for the first build with CargarMapaMesas. The hint is a
// child of the picture so that it lies over it.
TableroMesas::TableroMesas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSTMapaMesas"));
    FrameZonas = new QWidget(this);
    FrameZonas->setObjectName(QStringLiteral("FrameZonas"));
    FrameZonas->setFixedHeight(kAltoZona);
    PictureZona = new QLabel(this);
    PictureZona->setObjectName(QStringLiteral("PictureZona"));
    PictureZona->setScaledContents(true);
    PictureZona->setMinimumSize(200, 160);
    LblSinMesas = new QLabel(QString::fromUtf8(ModuleMesas::kAvisoSinMesas), PictureZona);
    LblSinMesas->setObjectName(QStringLiteral("LblSinMesas"));
    LblSinMesas->setAlignment(Qt::AlignCenter);
    LblSinMesas->setWordWrap(true);
    LblSinMesas->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    LblSinMesas->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(FrameZonas);
    l->addWidget(PictureZona, 1);
    // Passing this widget as context ends the connection when the widget is destroyed, so a later
    // save cannot call into a dead object.
    connect(&AvisoMapaMesas::Instancia(), &AvisoMapaMesas::MapaGuardado, this, [this] {
        LimiteErrores::Ejecutar(kPantallaTableroMesas, QStringLiteral("MapaGuardado"), [this] { RecargarMapa(); });
    });
}

void TableroMesas::RecargarMapa() {
    // Not built yet: the first build reads the new map anyway.
    if (MatComMesas.empty() && ButtonZona.empty()) return;
    const int zonas = static_cast<int>(ZonasCargadas().size());
    // The zone is kept by position. If zone 3 was on show and two zones remain, or none was chosen
    // yet, zone 0 is shown.
    const int zona = zonaMostrada_ >= 0 && zonaMostrada_ < zonas ? zonaMostrada_ : 0;
    CargarMapaMesas();
    if (!modoLista_) MostrarZona(QString::number(zona));
    emit MapaRecargado();
}

// Creates buttons until index i exists and otherwise returns the one already there. The click is
// connected at creation only, so reusing a button in later builds does not emit the signal twice.
QPushButton* TableroMesas::BotonMesa(int i) {
    while (static_cast<int>(MatComMesas.size()) <= i) {
        auto* b = new QPushButton(PictureZona);
        b->setObjectName(QStringLiteral("MatComMesas_%1").arg(MatComMesas.size()));
        // The caption at the press names the account, so a renamed button opens the right one.
        connect(b, &QPushButton::clicked, this, [this, b] { emit MesaPulsada(b->text()); });
        MatComMesas.push_back(b);
    }
    return MatComMesas[i];
}

QPushButton* TableroMesas::BotonZona(int i) {
    while (static_cast<int>(ButtonZona.size()) <= i) {
        const int n = static_cast<int>(ButtonZona.size());
        auto* b = new QPushButton(FrameZonas);
        b->setObjectName(QStringLiteral("ButtonZona_%1").arg(n));
        // The mode is read at the press, not at creation, because button 0 is reused: it is
        // "Agregar Mesa" in list mode and the first zone in map mode. The position n is captured
        // by value and stays fixed for the button.
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaTableroMesas, QStringLiteral("ButtonZona_Click"), [this, n] {
                    if (modoLista_) emit AgregarMesa();
                    else MostrarZona(QString::number(n));
                }));
        ButtonZona.push_back(b);
    }
    return ButtonZona[i];
}

// Removes from the end, so the remaining buttons keep their indexes. The delete is immediate, so
// this must not run inside the click of a button being dropped.
void TableroMesas::Recortar(std::vector<QPushButton*>& botones, size_t n) {
    while (botones.size() > n) {
        delete botones.back();
        botones.pop_back();
    }
}

// Captions, places and visibility are set again, but not colours: a reused button keeps its former
// colour until MarcarMesas is called.
void TableroMesas::CargarMapaMesas() {
    modoLista_ = SegundaConfiguracion().ComandaMesaVariable;
    auto& mesas = ModuleMesas::MesasCargadas();
    // The layout functions work in twips, so the pixel size is converted here and the results are
    // turned back with Pixeles.
    const QSizeF lienzo(PictureZona->width() * kTwipsPorPixel, PictureZona->height() * kTwipsPorPixel);
    std::vector<ModuleMesas::BotonMesa> botones;
    if (modoLista_) {
        mesas = DAO_Mesas().ListaMesasPendientes();
        botones = ModuleMesas::BotonesLista(mesas, lienzo);
        Recortar(ButtonZona, 1);
        BotonZona(0)->setText(QStringLiteral("Agregar Mesa"));
        BotonZona(0)->setGeometry(0, 0, FrameZonas->width(), kAltoZona);
        BotonZona(0)->show();
    } else {
        mesas = DAO_Mesas().ListaMesas();
        const auto& zonas = ZonasCargadas();
        botones = ModuleMesas::BotonesMapa(mesas, zonas, lienzo);
        const bool hayZonas = !zonas.empty() && !zonas.front().Nombre.isEmpty();
        const size_t nz = hayZonas ? zonas.size() : 0;
        Recortar(ButtonZona, nz);
        for (size_t z = 0; z < nz; ++z) {
            QPushButton* b = BotonZona(static_cast<int>(z));
            b->setText(zonas[z].Nombre);
            // Multiplying before dividing spreads the rounding between the buttons: three zones
            // over 500 pixels start at 0, 166 and 333, each 166 wide.
            b->setGeometry(static_cast<int>(z * FrameZonas->width() / nz), 0, static_cast<int>(FrameZonas->width() / nz), kAltoZona);
            b->show();
        }
    }
    // List mode shows only occupied tables: an empty list is no missing map.
    LblSinMesas->setGeometry(0, 0, PictureZona->width(), PictureZona->height());
    LblSinMesas->setVisible(!modoLista_ && ModuleMesas::SinMesas(botones));
    // A rebuild (after a resize, or a list refresh) places the existing buttons again.
    Recortar(MatComMesas, botones.size());
    for (size_t i = 0; i < botones.size(); ++i) {
        QPushButton* b = BotonMesa(static_cast<int>(i));
        const QRectF& r = botones[i].Rect;
        b->setText(botones[i].Caption);
        b->setGeometry(Pixeles(r.x()), Pixeles(r.y()), Pixeles(r.width()), Pixeles(r.height()));
        // Until a zone has been chosen zonaMostrada_ is -1 and the tables of all zones are
        // visible.
        b->setVisible(modoLista_ || zonaMostrada_ < 0 || botones[i].Zona == zonaMostrada_);
    }
}

// Text that is not a number changes nothing. A number outside the zones leaves the picture as it
// is but still becomes the zone shown, which hides tables of other zones.
void TableroMesas::MostrarZona(const QString& texto) {
    bool ok = false;
    const int z = texto.trimmed().toInt(&ok);
    if (!ok) return;
    const auto& zonas = ZonasCargadas();
    if (z >= 0 && z < static_cast<int>(zonas.size())) {
        PictureZona->setPixmap(zonas[z].TieneImagen ? QPixmap::fromImage(zonas[z].Imagen) : QPixmap());
    }
    zonaMostrada_ = z;
    const auto& mesas = ModuleMesas::MesasCargadas();
    // Pairs table i with button i, which holds in map mode because BotonesMapa makes one button
    // per table. The double bound covers lists of different length.
    for (size_t i = 0; i < mesas.size() && i < MatComMesas.size(); ++i) MatComMesas[i]->setVisible(mesas[i].Zona == z);
}

void TableroMesas::MarcarMesas(const std::vector<clsMesa>& pendientes) {
    for (QPushButton* b : MatComMesas) {
        const quint32 c = ModuleMesas::ColorMesa(b->text(), pendientes);
        // The mark carries red in its lowest byte, then green, then blue: 65280 splits into 0,
        // 255, 0.
        const QColor color = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        b->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    }
}

void TableroMesas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Before the first build there is nothing to place again, so an early resize does not query
    // the database.
    if (!MatComMesas.empty() || !ButtonZona.empty())
        LimiteErrores::Ejecutar(kPantallaTableroMesas, QStringLiteral("Form_Resize"), [this] { CargarMapaMesas(); });
}
