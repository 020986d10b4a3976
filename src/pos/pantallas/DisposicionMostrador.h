// Placing the counter screen's widgets by hand, shared by the screen and its panels.
#pragma once
#include "controls/Comun.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>

#include <algorithm>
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
// and size, made once: the buttons are made anew on every category tap and every new order, and
// each converted its whole picture into a new pixmap and icon again, to draw it a few pixels wide.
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
class BotonAspecto : public controles::BotonTactil {
public:
    using controles::BotonTactil::BotonTactil;
    void Aspecto(const QPalette* p) {
        if (aspecto_ == p) return;
        aspecto_ = p;
        update();
    }
    const QPalette* Aspecto() const { return aspecto_; }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!aspecto_) {
            controles::BotonTactil::paintEvent(e);
            return;
        }
        QStyleOptionButton o;
        initStyleOption(&o);
        o.palette = *aspecto_;
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
        QStylePainter p(this);
        if (o.text.isEmpty() || !o.icon.isNull() || fontMetrics().horizontalAdvance(o.text) <= area.width()) {
            p.drawControl(QStyle::CE_PushButton, o);
            return;
        }
        const QString texto = o.text;
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        p.setFont(controles::FuenteQueCabe(font(), texto, area.size()));
        p.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, o.palette, isEnabled(), texto, QPalette::ButtonText);
    }

private:
    const QPalette* aspecto_ = nullptr;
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
