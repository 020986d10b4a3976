/*
 * Converts stored colours, reads regional numbers, fits text to an area and supplies window and
 * button behaviour shared by the controls. BotonTactil hands captions too wide for one line to
 * FuenteQueCabe and paints the result itself. The free functions keep no state: palette, windows
 * and screen are looked up at each call.
 */
#include "Comun.h"

#include <QScreen>

#include "base/NumerosTexto.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <QKeyEvent>
#include <QPalette>

namespace controles {

// Finds the main window by its object name; when there is none, the icon stays as it was.
void IconoPrincipal(QWidget* ventana) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MDIForm1")) ventana->setWindowIcon(w->windowIcon());
}

// The top bit marks a system colour, whose number is the low byte: 0x8000000D gives 13, the
// highlight. Its result follows the palette in use at the time of the call.
QColor ColorVB(quint32 valor) {
    if (valor & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (valor & 0xFFu) {
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        case 15: return p.color(QPalette::Button);
        case 16: return p.color(QPalette::Dark);
        case 18: return p.color(QPalette::ButtonText);
        case 20: return p.color(QPalette::Light);
        case 21: return p.color(QPalette::Shadow);
        case 22: return p.color(QPalette::Midlight);
        case 5: return p.color(QPalette::Base);
        case 8: return p.color(QPalette::Text);
        default: return QColor(Qt::black);  // unknown system colours draw black
        }
    }
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

// Undoes ColorVB for plain colours: red 1, green 2, blue 3 become 0x030201. Transparency is
// dropped, and a system colour comes back as its plain value, no longer tied to the palette.
quint32 ValorVB(const QColor& c) {
    return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
           (static_cast<quint32>(c.blue()) << 16);
}

bool LeerNumeroRegional(const QString& texto, double* valor, bool moneda) {
    using NumerosTexto::FormaNumero;
    return NumerosTexto::LeerNumero(texto, moneda ? FormaNumero::MilesLibresPesos : FormaNumero::MilesLibres, valor);
}

BotonTactil::BotonTactil(const QString& texto, QWidget* parent) : QPushButton(texto, parent) {
    // Keeps the button from becoming a dialog's default on focus; keyPressEvent handles Enter
    // instead.
    setAutoDefault(false);
}

QFont FuenteQueCabe(const QFont& base, const QString& texto, const QSize& area) {
    constexpr double kPuntosMinimos = 7.0;
    QFont f = base;
    const auto cabe = [&] {
        // The huge height lets wrapped text show its full height. The width is tested too because
        // a single long word cannot be wrapped.
        const QRect r = QFontMetrics(f).boundingRect(QRect(QPoint(0, 0), QSize(area.width(), 100000)),
                                                     Qt::AlignCenter | Qt::TextWordWrap, texto);
        return r.width() <= area.width() && r.height() <= area.height();
    };
    // The loop then shrinks by half points: 9.75 goes through 9.25 down to 7.25 and stops at 7,
    // even if the text still does not fit. A base below 7 comes back unchanged.
    if (f.pointSizeF() <= 0) return f;  // a pixel-sized font is left as it is
    while (!cabe() && f.pointSizeF() > kPuntosMinimos) f.setPointSizeF(std::max(kPuntosMinimos, f.pointSizeF() - 0.5));
    return f;
}

void BotonTactil::paintEvent(QPaintEvent* e) {
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this);
    if (opcion.text.isEmpty() || !opcion.icon.isNull() || fontMetrics().horizontalAdvance(opcion.text) <= area.width()) {
        QPushButton::paintEvent(e);
        return;
    }
    // The text is saved and then cleared so that the style draws the button without it, and the
    // wrapped text goes on top.
    const QString texto = opcion.text;
    opcion.text.clear();
    QStylePainter p(this);
    p.drawControl(QStyle::CE_PushButton, opcion);
    p.setFont(FuenteQueCabe(font(), texto, area.size()));
    p.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, opcion.palette, isEnabled(), texto, QPalette::ButtonText);
}

void BotonTactil::keyPressEvent(QKeyEvent* e) {
    // Holding Enter down presses once; the repeats go to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

} // namespace controles

QRect controles::AreaDisponible(const QWidget& ventana) {
    const QScreen* pantalla = ventana.screen();
    if (!pantalla) return {};
    const QRect marco = ventana.frameGeometry(), interior = ventana.geometry();
    // Whatever border the platform draws stays inside the area.
    const QMargins borde(interior.left() - marco.left(), interior.top() - marco.top(), marco.right() - interior.right(),
                         marco.bottom() - interior.bottom());
    // With borders of 1, 31, 1 and 1 pixels, a free area of 1920 x 1040 becomes 1918 x 1008.
    return pantalla->availableGeometry().marginsRemoved(borde);
}
