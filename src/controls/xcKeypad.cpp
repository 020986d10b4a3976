/*
 * Lays out two sets of keys and reports presses through the single signal KeyClick, holding no
 * entry of its own. The constructor places each key in design units and also records that place in
 * lugares_; resizeEvent recomputes the geometry and type size from those records. A key added
 * without a record would stay at its first size when the pad grows.
 */
#include "xcKeypad.h"
#include "Comun.h"
#include "PlintorButton.h"

#include <algorithm>

using controles::BotonTactil;
using controles::Px;

namespace {

QFont FuenteTecla() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// The pad's design size, in twips.
constexpr int kAnchoDiseno = 2500, kAltoDiseno = 3000;

// Digit positions in the grid of three columns and five rows.
struct Celda { int fila, columna; };
// Indexed by the digit, as row then column: 7, 8 and 9 are the top row and 0 starts the fourth.
constexpr Celda kCeldasDigitos[10] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};

} // namespace

xcKeypad::xcKeypad(QWidget* parent) : QWidget(parent) {
    fuente_ = FuenteTecla();
    const QFont& fuente = fuente_;
    auto tecla = [&](const QString& texto, int left, int top, int ancho, const QVariant& valor) {
        auto* b = new BotonTactil(texto, this);
        b->setFont(fuente);
        b->setGeometry(Px(left), Px(top), Px(ancho), Px(495));
        lugares_.push_back({b, QRect(left, top, ancho, 495)});
        // The value is captured by copy because the click comes long after this call has returned.
        connect(b, &QPushButton::clicked, this, [this, valor] { emit KeyClick(valor); });
        return b;
    };
    for (int i = 0; i < 10; ++i) {
        const Celda c = kCeldasDigitos[i];
        // Columns are 840 apart and rows 600, so 5 in cell {1, 1} lands at 840, 600. The zero is
        // 1575 wide, 840 + 735, and covers two columns. Passing i itself makes the signal carry an
        // int.
        cmdNum[i] = tecla(QString::number(i), 840 * c.columna, 600 * c.fila, i == 0 ? 1575 : 735, i);
        cmdNum[i]->setObjectName(QStringLiteral("cmdNum%1").arg(i));
    }
    cmdDot = tecla(QStringLiteral("."), 1680, 1800, 735, QStringLiteral("."));
    cmdSign = tecla(QStringLiteral("Enter"), 0, 2400, 1575, QStringLiteral("Sign"));
    cmdBack = tecla(QStringLiteral("C"), 1680, 2400, 735, QStringLiteral("Clear"));

    // Unlike the first helper this one connects nothing; keys that raise a value are connected one
    // by one below.
    auto plana = [&](const QString& texto, int left, int top, int ancho) {
        auto* b = new PlintorButton(this);
        b->setCaption(texto);
        b->setFont(fuente);
        b->setBackColor(0x00C0C0C0);
        b->setGeometry(Px(left), Px(top), Px(ancho), Px(495));
        lugares_.push_back({b, QRect(left, top, ancho, 495)});
        return b;
    };
    for (int i = 0; i < 10; ++i) {
        // Same grid, shifted by 2880 and 120, which puts it beyond the pad's design width of 2500.
        const Celda c = kCeldasDigitos[i];
        cmdNum2[i] = plana(QString::number(i), 2880 + 840 * c.columna, 120 + 600 * c.fila, i == 0 ? 1575 : 735);
    }
    cmdDot2 = plana(QStringLiteral(","), 4560, 1920, 735);
    cmdEnter = plana(QStringLiteral("Enter"), 2880, 2520, 1575);
    cmdClear = plana(QStringLiteral("C"), 4560, 2520, 735);
    connect(cmdClear, &PlintorButton::Click, this, [this] { emit KeyClick(QStringLiteral("Clear")); });
    connect(cmdEnter, &PlintorButton::Click, this, [this] { emit KeyClick(QStringLiteral("Sign")); });
    resize(Px(kAnchoDiseno), Px(kAltoDiseno));
}

void xcKeypad::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The smaller ratio keeps all keys inside the pad and in proportion: twice the design width
    // but 1.5 times its height gives 1.5. The lower bound of 1 stops keys from shrinking.
    const double escala = std::max(1.0, std::min(static_cast<double>(width()) / Px(kAnchoDiseno),
                                                 static_cast<double>(height()) / Px(kAltoDiseno)));
    QFont fuente = fuente_;
    fuente.setPointSizeF(fuente_.pointSizeF() * escala);
    for (const Lugar& l : lugares_) {
        // Computed from the design place, not the current geometry, so repeated resizing piles up
        // no rounding error.
        l.tecla->setGeometry(Px(l.twips.x() * escala), Px(l.twips.y() * escala), Px(l.twips.width() * escala),
                             Px(l.twips.height() * escala));
        l.tecla->setFont(fuente);
    }
}

void xcKeypad::TeclasSinFoco() {
    // Reaches only keys that already exist, which after the constructor is both sets.
    for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
}
