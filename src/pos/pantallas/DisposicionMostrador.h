// Placing the counter screen's widgets by hand, shared by the screen and its panels.
#pragma once
#include "base/ModuleComponentes.h"
#include "controls/Comun.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

// A finger's button, the height of every touch row of the screen.
inline constexpr int kAltoBoton = 42;

// A widget at a place and size; a size that came out negative on a small screen is none.
inline void Poner(QWidget* w, int x, int y, int ancho, int alto) { w->setGeometry(x, y, std::max(ancho, 0), std::max(alto, 0)); }

// The shared layout rounds each cell; a button is kept inside its panel, and the marker (the
// last element) takes the place of the selected one.
inline void Encerrar(const std::vector<QWidget*>& botones, QWidget* panel, int seleccionado) {
    if (botones.size() < 2) return;
    for (size_t i = 0; i + 1 < botones.size(); ++i) botones[i]->setGeometry(botones[i]->geometry().intersected(panel->rect()));
    const int s = std::clamp(seleccionado, 0, static_cast<int>(botones.size()) - 2);
    QWidget* marca = botones.back();
    marca->setGeometry(botones[static_cast<size_t>(s)]->geometry());
    if (auto* b = qobject_cast<QPushButton*>(marca)) b->setText(qobject_cast<QPushButton*>(botones[static_cast<size_t>(s)])->text());
    marca->raise();
}

// The buttons laid out as a grid filling the panel and kept inside it, the marker on the selected
// one: each button is placed once at its final place, so laying out again what has not moved
// repaints nothing (placing first at the grid's rounded cell and then inside the panel resized
// and repainted the edge buttons on every tap).
inline ModuleComponentes::MapaPosiciones DistribuirEncerrados(std::vector<QWidget*>& botones, QWidget* panel, int n, int& filas,
                                                             int seleccionado) {
    const auto d = ModuleComponentes::Distribuir(n, panel->width(), panel->height(), 0, filas);
    if (!d) return {};
    for (int i = 0; i < n && i < static_cast<int>(botones.size()); ++i) {
        QWidget* w = botones[static_cast<size_t>(i)];
        if (!w) continue;
        const ModuleComponentes::Rectangulo& r = d->elementos[static_cast<size_t>(i)];
        const QRect celda(static_cast<int>(std::lround(r.Left)), static_cast<int>(std::lround(r.Top)),
                          static_cast<int>(std::lround(r.Width)), static_cast<int>(std::lround(r.Height)));
        w->setGeometry(botones.size() < 2 ? celda : celda.intersected(panel->rect()));
        if (i > 0) w->setVisible(true);
    }
    Encerrar(botones, panel, seleccionado);
    return d->mapa;
}

inline QLabel* RotuloMostrador(QWidget* padre, const QString& nombre, const QString& caption = {}) {
    auto* l = new QLabel(caption, padre);
    l->setObjectName(nombre);
    return l;
}

// The looks of the screen's buttons. The style keys its cached drawings by the palette, so each
// look is one palette made once with every colour role set: a button made anew, or given another
// look, reuses its look's drawings instead of feeding the pixmap cache new ones for as long as the
// screen stays open.
enum class AspectoBoton { Producto, ProductoInactivo, MarcaProducto, Pagina, MarcaEncendida, MarcaApagada };

// A palette with every role of every group set from the application's.
inline QPalette PaletaCompleta(const QPalette& base) {
    QPalette p = base;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            if (r == QPalette::NoRole) continue;
            const auto grupo = static_cast<QPalette::ColorGroup>(g);
            const auto rol = static_cast<QPalette::ColorRole>(r);
            p.setBrush(grupo, rol, base.brush(grupo, rol));
        }
    return p;
}

inline const QPalette& PaletaAspecto(AspectoBoton a) {
    static const std::vector<QPalette> paletas = [] {
        std::vector<QPalette> v;
        for (const char* color : {"#C0C0C0", "#F0F0F0", "#FFFFC0", "#A0C0E0", "#80FF80", "#E0E0E0"}) {
            QPalette p = PaletaCompleta(QApplication::palette());
            p.setColor(QPalette::Button, QColor(QLatin1String(color)));
            p.setColor(QPalette::Window, QColor(QLatin1String(color)));
            v.push_back(p);
        }
        return v;
    }();
    return paletas[static_cast<size_t>(a)];
}

// The gradient background of the product buttons: one palette per button size, made once.
// The buttons keep pointers to these palettes: a map never moves its elements.
inline const QPalette& PaletaFondo(QSize tamano, QImage (*fondo)(QSize)) {
    static std::map<std::pair<int, int>, QPalette> porTamano;
    const std::pair<int, int> clave{tamano.width(), tamano.height()};
    auto it = porTamano.find(clave);
    if (it == porTamano.end()) {
        QPalette p = PaletaCompleta(QApplication::palette());
        const QBrush b(fondo(tamano));
        p.setBrush(QPalette::Button, b);
        p.setBrush(QPalette::Window, b);
        it = porTamano.emplace(clave, p).first;
    }
    return it->second;
}

// The icons of the pictures the screen's buttons show (products, payment means), one per owner
// and size, made once: the buttons take another product on every category tap (and the payment
// means' buttons are made anew on every new order), and each converted its whole picture into a
// new pixmap and icon again, to draw it a few pixels wide.
// A picture changed in the catalogue replaces its owner's icon; the owners are the catalogue's.
class IconosDeFotos {
public:
    const QIcon& Icono(const QString& duenio, const QImage& foto, QSize tamano) {
        const QString clave = duenio + QStringLiteral("@%1x%2").arg(tamano.width()).arg(tamano.height());
        Entrada& e = iconos_[clave];
        if (e.foto != foto.cacheKey() || e.icono.isNull()) {
            e.foto = foto.cacheKey();
            // Drawn within the size as the icon would draw it: shrunk to fit, never enlarged.
            const bool cabe = foto.width() <= tamano.width() && foto.height() <= tamano.height();
            e.icono = QIcon(QPixmap::fromImage(cabe ? foto : foto.scaled(tamano, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
        return e.icono;
    }

private:
    struct Entrada {
        qint64 foto = 0;
        QIcon icono;
    };
    QHash<QString, Entrada> iconos_;
};

// A button that hands the style the palette of its look, the same object for every button of that
// look: a palette set on the widget itself is copied with a key of its own for each button.
//
// The button's face (its filled background, the style's bevel, caption and picture) is drawn once
// into a pixmap of its own and each paint copies that pixmap: a tap repaints the buttons around
// the marker, and drawing their bevels, pictures and textured backgrounds anew every time cost
// most of the tap, the large fills handed to Qt's worker threads on every paint. The face is drawn
// again whenever anything it is drawn from changes: size, state, look, palette, caption, font,
// picture or style.
class BotonAspecto : public controles::BotonTactil {
public:
    using controles::BotonTactil::BotonTactil;
    void Aspecto(const QPalette* p) {
        if (aspecto_ == p) return;
        aspecto_ = p;
        update();
    }
    const QPalette* Aspecto() const { return aspecto_; }
    // How many times the face was drawn: what the cache saves, and that it is drawn again.
    int CarasDibujadas() const { return carasDibujadas_; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QStyleOptionButton o;
        initStyleOption(&o);
        if (aspecto_) o.palette = *aspecto_;
        // A filled background that covers the whole button goes into the face, so Qt neither
        // fills it (tiling a texture) nor paints what lies beneath it.
        const QBrush fondo = palette().brush(backgroundRole());
        const bool opaco = autoFillBackground() && fondo.isOpaque();
        if (testAttribute(Qt::WA_OpaquePaintEvent) != opaco) setAttribute(Qt::WA_OpaquePaintEvent, opaco);
        const qreal dpr = devicePixelRatioF();
        const Clave clave{size(), dpr, o.state, o.features, o.text, font(), o.icon.cacheKey(), o.iconSize,
                          o.palette.cacheKey(), opaco ? palette().cacheKey() : 0, backgroundRole(), opaco, style(),
                          layoutDirection()};
        if (cara_.isNull() || !(clave == clave_)) {
            if (const QPixmap* hecha = Caras().Buscar(clave)) {
                cara_ = *hecha;
                clave_ = clave;
            }
        }
        if (cara_.isNull() || !(clave == clave_)) {
            QPixmap cara(size() * dpr);
            cara.setDevicePixelRatio(dpr);
            cara.fill(Qt::transparent);
            QPainter p(&cara);
            p.setFont(font());
            p.setPen(palette().color(foregroundRole()));
            p.setBrush(fondo);
            p.setLayoutDirection(layoutDirection());
            if (opaco) {
                // As Qt fills a widget's background: a texture tiled from the widget's corner.
                if (fondo.style() == Qt::TexturePattern) p.drawTiledPixmap(rect(), fondo.texture(), QPoint());
                else p.fillRect(rect(), fondo);
            }
            DibujarCara(p, o);
            p.end();
            cara_ = cara;
            clave_ = clave;
            Caras().Guardar(clave, cara);
            ++carasDibujadas_;
        }
        // The whole face clipped to each rectangle to repaint: a plain rectangle keeps the copy a
        // straight blend in this thread.
        QPainter p(this);
        for (const QRect& r : e->region()) {
            p.setClipRect(r);
            p.drawPixmap(QPoint(), cara_);
        }
    }

private:
    // The face as the touch button draws it: a caption too long for one line breaks into lines,
    // smaller when it must.
    void DibujarCara(QPainter& p, QStyleOptionButton& o) const {
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
        if (o.text.isEmpty() || !o.icon.isNull() || fontMetrics().horizontalAdvance(o.text) <= area.width()) {
            style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
            return;
        }
        const QString texto = o.text;
        o.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
        p.setFont(controles::FuenteQueCabe(font(), texto, area.size()));
        style()->drawItemText(&p, area, Qt::AlignCenter | Qt::TextWordWrap, o.palette, isEnabled(), texto, QPalette::ButtonText);
    }

    struct Clave {
        QSize tamano;
        qreal dpr = 0;
        QStyle::State estado;
        QStyleOptionButton::ButtonFeatures rasgos;
        QString texto;
        QFont fuente;
        qint64 icono = 0;
        QSize tamanoIcono;
        qint64 paleta = 0, paletaFondo = 0;
        QPalette::ColorRole rolFondo = QPalette::NoRole;
        bool opaco = false;
        // A style that is gone never matches, even if a new one takes its address.
        QPointer<const QStyle> estilo;
        Qt::LayoutDirection direccion = Qt::LeftToRight;
        bool operator==(const Clave& o) const {
            return tamano == o.tamano && dpr == o.dpr && estado == o.estado && rasgos == o.rasgos && icono == o.icono &&
                   tamanoIcono == o.tamanoIcono && paleta == o.paleta && paletaFondo == o.paletaFondo && rolFondo == o.rolFondo &&
                   opaco == o.opaco && estilo && estilo == o.estilo && direccion == o.direccion && texto == o.texto &&
                   fuente == o.fuente;
        }
    };

    // The faces of every button, the most recent last, up to a bound in bytes: the buttons take
    // another product on every category tap and the markers take another face on every tap, and
    // the same faces come back sale after sale.
    class CarasHechas {
    public:
        const QPixmap* Buscar(const Clave& c) {
            for (size_t i = entradas_.size(); i-- > 0;)
                if (entradas_[i].first == c) {
                    std::rotate(entradas_.begin() + static_cast<std::ptrdiff_t>(i), entradas_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                entradas_.end());
                    return &entradas_.back().second;
                }
            return nullptr;
        }
        void Guardar(const Clave& c, const QPixmap& cara) {
            entradas_.emplace_back(c, cara);
            bytes_ += Bytes(cara);
            while (bytes_ > kLimite && entradas_.size() > 1) {
                bytes_ -= Bytes(entradas_.front().second);
                entradas_.erase(entradas_.begin());
            }
        }

    private:
        static constexpr qint64 kLimite = 16 << 20;
        static qint64 Bytes(const QPixmap& p) { return qint64(p.width()) * p.height() * 4; }
        std::vector<std::pair<Clave, QPixmap>> entradas_;
        qint64 bytes_ = 0;
    };
    static CarasHechas& Caras() {
        static CarasHechas caras;
        return caras;
    }

    const QPalette* aspecto_ = nullptr;
    QPixmap cara_;
    Clave clave_;
    int carasDibujadas_ = 0;
};

inline void DarAspecto(QWidget* w, AspectoBoton a) {
    if (auto* b = dynamic_cast<BotonAspecto*>(w)) b->Aspecto(&PaletaAspecto(a));
}

// A touch-sized button named for the tests and the touch checks; it never takes the focus from
// the navigation boxes.
inline QPushButton* BotonMostrador(QWidget* padre, const QString& nombre, const QString& caption) {
    auto* b = new BotonAspecto(caption, padre);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
