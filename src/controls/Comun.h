// Shared pieces of the touch controls: twips to pixels, the 32-bit colour values the
// controls store, rounding halves to even, the regional number reading and a push button
// that a touch screen can also press with Enter.
#pragma once
#include <QColor>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <cmath>

namespace controles {

// Lengths come in twips: 15 twips are one pixel at 96 dots per inch.
constexpr int kTwipsPorPixel = 15;
inline int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPorPixel)); }
inline int Twips(int pixeles) { return pixeles * kTwipsPorPixel; }

// Halves go to the even neighbour, as the conversions of the screens do.
inline long long RedondearPar(double v) { return static_cast<long long>(std::nearbyint(v)); }

// A stored colour: red in the low byte, or a system colour n stored as 0x80000000 + n.
QColor ColorVB(quint32 valor);
quint32 ValorVB(const QColor& c);

constexpr quint32 kColorResaltado = 0x8000000D;      // highlight
constexpr quint32 kColorTextoResaltado = 0x8000000E;  // highlight text
constexpr quint32 kColorCaraBoton = 0x8000000F;      // button face
constexpr quint32 kColorSombraBoton = 0x80000010;    // button shadow
constexpr quint32 kColorTextoBoton = 0x80000012;     // button text
constexpr quint32 kColorLuz3D = 0x80000014;          // 3D highlight
constexpr quint32 kColorSombra3D = 0x80000015;       // 3D dark shadow
constexpr quint32 kColorClaro3D = 0x80000016;        // 3D light

// A text counts as a number the regional way: digits with "." grouping thousands and ","
// marking decimals, an optional sign before or after, blanks around; with `moneda` a
// leading "$" is allowed too. Empty or blank text is no number. The shared reader's
// MilesLibres form.
bool LeerNumeroRegional(const QString& texto, double* valor = nullptr, bool moneda = false);

// The font, no larger than `base` nor smaller than 7 points, in which the text fits the area
// when it may break into lines at blanks.
QFont FuenteQueCabe(const QFont& base, const QString& texto, const QSize& area);

// The free area of the window's screen (no task bars) less the border the platform draws around
// the window: the geometry that makes the window fill the screen where no window manager does.
// Empty when the window has no screen.
QRect AreaDisponible(const QWidget& ventana);

// A window of the program takes the main window's icon, so every dialog shows the same one.
void IconoPrincipal(QWidget* ventana);

// A push button that Enter presses as well as Space, whatever dialog holds it. A caption too
// long for one line breaks into lines and, if needed, is drawn smaller: never cut off.
class BotonTactil : public QPushButton {
    Q_OBJECT
public:
    explicit BotonTactil(const QString& texto = {}, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

} // namespace controles
