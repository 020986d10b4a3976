/*
 * Two touch keyboards that work in different ways. The dialog turns a press on one of its labels
 * into key events for its own focused line, and finishes by emitting the text and hiding; its
 * shared instance is reused, so each showing resets the text, the capitals and the pending accent.
 * A letter key types what its label shows, so a change of case relabels the keys. The second
 * keyboard types nothing itself: it works out the character from Shift and Caps and emits it for
 * the host to use.
 */
#include "DialogTeclado.h"
#include "Comun.h"

#include <QApplication>
#include <algorithm>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QPainter>
#include <QPointer>

using controles::Px;

TeclaTactil::TeclaTactil(int numero, const QString& texto, QWidget* parent) : QLabel(texto, parent), numero_(numero) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // A key must not take the focus, or Enviar would aim at the key instead of the text line.
    setFocusPolicy(Qt::NoFocus);
}

void TeclaTactil::mousePressEvent(QMouseEvent*) { emit Pulsada(numero_); }

namespace {

struct Tecla {
    int numero;
    const char* texto;
    int left, top, ancho, alto;
};

// Letters, the word keys, signs and the numeric block, in twips inside the key panel.
const Tecla kTeclas[] = {
    {16, "Q", 120, 120, 795, 795}, {22, "W", 960, 120, 795, 795}, {4, "E", 1800, 120, 795, 795},
    {17, "R", 2640, 120, 795, 795}, {19, "T", 3480, 120, 795, 795}, {24, "Y", 4320, 120, 795, 795},
    {20, "U", 5160, 120, 800, 795}, {8, "I", 6000, 120, 795, 795}, {14, "O", 6840, 120, 795, 795},
    {15, "P", 7680, 120, 795, 795}, {43, "Retro", 8520, 120, 795, 795}, {37, "7", 9360, 120, 795, 795},
    {38, "8", 10200, 120, 795, 795}, {39, "9", 11040, 120, 795, 795},
    {42, "A", 480, 960, 795, 795}, {18, "S", 1320, 960, 795, 795}, {3, "D", 2160, 960, 795, 795},
    {5, "F", 3000, 960, 795, 795}, {6, "G", 3840, 960, 795, 795}, {7, "H", 4680, 960, 795, 795},
    {9, "J", 5520, 960, 795, 795}, {10, "K", 6360, 960, 795, 795}, {11, "L", 7200, 960, 795, 795},
    {28, "Ñ", 8040, 960, 795, 795}, {34, "4", 9360, 960, 795, 795}, {35, "5", 10200, 960, 795, 795},
    {36, "6", 11040, 960, 795, 795},
    {25, "Z", 960, 1800, 795, 795}, {23, "X", 1800, 1800, 795, 795}, {2, "C", 2640, 1800, 795, 795},
    {21, "V", 3480, 1800, 795, 795}, {1, "B", 4320, 1800, 795, 795}, {13, "N", 5160, 1800, 795, 795},
    {12, "M", 6000, 1800, 795, 795}, {27, "ENTER", 6840, 1800, 2025, 795}, {31, "1", 9360, 1800, 795, 795},
    {32, "2", 10200, 1800, 795, 795}, {33, "3", 11040, 1800, 795, 795},
    {45, "Mayús", 120, 1800, 795, 795},
    {46, "´", 120, 2640, 915, 795}, {26, "ESPACIO", 1080, 2640, 2955, 800}, {47, "#", 4080, 2640, 795, 795},
    {48, "-", 4920, 2640, 795, 795}, {29, ".", 5760, 2640, 795, 795}, {30, ",", 6600, 2640, 795, 795},
    {44, "Borrar", 7440, 2640, 795, 795}, {40, "0", 9360, 2640, 1755, 795}, {41, ".", 11160, 2640, 795, 795},
};

} // namespace

DialogTeclado& DialogTeclado::Instancia() {
    // QPointer turns null if the dialog is ever deleted, so the next call builds a new one instead
    // of handing out a dangling reference.
    static QPointer<DialogTeclado> instancia;
    if (!instancia) instancia = new DialogTeclado();
    return *instancia;
}

DialogTeclado::DialogTeclado(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dialog Caption"));
    setFixedSize(Px(12000), Px(4545));
    TxtTeclado = new QLineEdit(this);
    TxtTeclado->setObjectName(QStringLiteral("TxtTeclado"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(18);
    f.setBold(true);
    TxtTeclado->setFont(f);
    TxtTeclado->setGeometry(Px(120), Px(120), Px(11655), Px(435) + 8);
    // A bar-code reader typing into the keyboard's line ends with its own Enter: that is the
    // keyboard's ENTER, so a scan needs no tap. The keyboard's own keys reach the line as key
    // events too; their Enter has already ended it.
    connect(TxtTeclado, &QLineEdit::returnPressed, this, [this] {
        // Enviar raises enviando_ while it delivers a key. Without that test, the Return sent for
        // ENTER would come back here and call PulsarTecla(27) again, without end.
        if (!enviando_ && isVisible()) PulsarTecla(27);
    });
    Picture1 = new QWidget(this);
    Picture1->setGeometry(0, Px(720), Px(12840), Px(3915));
    QFont grande(QStringLiteral("Arial"));
    grande.setPointSize(24);
    QFont palabra(QStringLiteral("Arial"));
    palabra.setPointSizeF(14.25);
    QFont chica(QStringLiteral("Arial"));
    chica.setPointSize(11);
    chica.setBold(true);
    for (const Tecla& t : kTeclas) {
        auto* l = new TeclaTactil(t.numero, QString::fromUtf8(t.texto), Picture1);
        const QString texto = QString::fromUtf8(t.texto);
        l->setFont(t.numero == kMayusculas ? chica : texto.size() > 1 ? palabra : grande);
        // Set before the loop below, which measures the text against the key's inner width. The
        // size falls one point at a time while above 8, so a word at 14.25 can go down as far as
        // 7.25.
        l->setGeometry(Px(t.left), Px(t.top), Px(t.ancho), Px(t.alto));
        // A word that does not fit its key in the word size is set smaller, never cut.
        for (QFont f = l->font(); QFontMetrics(f).horizontalAdvance(texto) > l->contentsRect().width() && f.pointSizeF() > 8;) {
            f.setPointSizeF(f.pointSizeF() - 1);
            l->setFont(f);
        }
        connect(l, &TeclaTactil::Pulsada, this, &DialogTeclado::PulsarTecla);
        Label1[t.numero] = l;
    }
    PintarTeclas();
}

namespace {
// A key that types a letter (the word keys and signs are longer or not letters).
bool EsLetra(const QString& t) { return t.size() == 1 && t[0].isLetter(); }

// The two strings run in parallel: a is at index 5 in the first, and index 5 in the second is á. A
// character not found, such as Ñ, returns unchanged.
QChar ConTilde(QChar vocal) {
    static const QString sin = QStringLiteral("AEIOUaeiou"), con = QStringLiteral("ÁÉÍÓÚáéíóú");
    const auto i = sin.indexOf(vocal);
    return i < 0 ? vocal : con[i];
}
} // namespace

// PulsarTecla reads the letters back from these labels and sends them, so this has to run after
// each change of mayusculas_.
void DialogTeclado::PintarTeclas() {
    for (TeclaTactil* l : Label1)
        if (l && EsLetra(l->text())) l->setText(mayusculas_ ? l->text().toUpper() : l->text().toLower());
    // The two switch keys look pressed while they are on.
    const auto pintar = [](TeclaTactil* l, bool encendida) {
        l->setFrameShadow(encendida ? QFrame::Sunken : QFrame::Raised);
        l->setStyleSheet(encendida ? QStringLiteral("background-color: #9fd49f;") : QString());
    };
    // Capitals are the resting state, so this key looks pressed while small letters are on.
    pintar(Label1[kMayusculas], !mayusculas_);
    pintar(Label1[kTilde], tilde_);
}

void DialogTeclado::Enviar(const QString& texto, int tecla) {
    // Keys type into the focused line of this dialog, or into its own line.
    QWidget* destino = QApplication::focusWidget();
    if (!destino || destino->window() != this) destino = TxtTeclado;
    // For a plain character the line inserts the event's text and needs no key code. Return needs
    // its real code for returnPressed to fire.
    const Qt::Key k = tecla ? static_cast<Qt::Key>(tecla) : Qt::Key_unknown;
    QKeyEvent presion(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QKeyEvent suelta(QEvent::KeyRelease, k, Qt::NoModifier, texto);
    // The earlier value is restored rather than set to false, so a key sent from within another
    // delivery does not clear the outer one's mark.
    const bool antes = enviando_;
    enviando_ = true;
    QApplication::sendEvent(destino, &presion);
    QApplication::sendEvent(destino, &suelta);
    enviando_ = antes;
}

void DialogTeclado::PulsarTecla(int numero) {
    switch (numero) {
    case 26: Enviar(QStringLiteral(" "), Qt::Key_Space); break;
    case 27:
        // The Return goes out while the dialog is still visible and has its focused line.
        // conEnter_ is set before Terminado so that a receiver can already ask TerminoConEnter().
        Enviar(QStringLiteral("\r"), Qt::Key_Return);
        conEnter_ = true;
        emit Terminado(TxtTeclado->text());
        hide();
        break;
    case 43: {
        const QString t = TxtTeclado->text();
        if (!t.trimmed().isEmpty()) TxtTeclado->setText(t.left(t.trimmed().size() - 1));
        break;
    }
    case 44:
        // Cleared before the Return, so whoever listens for it finds the line empty. conEnter_ is
        // not set, which tells this ending from ENTER.
        TxtTeclado->clear();
        Enviar(QStringLiteral("\r"), Qt::Key_Return);
        emit Terminado(QString());
        hide();
        break;
    case kMayusculas:
        mayusculas_ = !mayusculas_;
        PintarTeclas();
        break;
    case kTilde:
        tilde_ = !tilde_;
        PintarTeclas();
        break;
    default:
        if (numero >= 1 && numero < static_cast<int>(Label1.size()) && Label1[numero]) {
            QString texto = Label1[numero]->text();
            // The accent waits for a vowel; any other key types as it is and drops it.
            if (tilde_) {
                if (texto.size() == 1) texto = QString(ConTilde(texto[0]));
                tilde_ = false;
                PintarTeclas();
            }
            Enviar(texto);
        }
        break;
    }
}

void DialogTeclado::Colocar(const QRect& evitar) {
    QScreen* pantalla = QGuiApplication::screenAt(evitar.center());
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect zona = pantalla->availableGeometry();
    const QSize t = frameGeometry().size().expandedTo(size());
    int y;
    // QRect::bottom() is the last row inside the box, hence the + 1. A box at top 100 and height
    // 30 has bottom 129; a keyboard 300 high goes at 130 if the free area reaches row 429.
    if (evitar.bottom() + 1 + t.height() <= zona.bottom() + 1) y = evitar.bottom() + 1;
    else if (evitar.top() - t.height() >= zona.top()) y = evitar.top() - t.height();
    else y = zona.bottom() + 1 - t.height();
    // Centred on the box, then kept inside the screen. The inner max keeps the upper limit from
    // falling below the lower one when the keyboard is wider than the screen, a case std::clamp
    // does not allow.
    const int x = std::clamp(evitar.center().x() - t.width() / 2, zona.left(), std::max(zona.left(), zona.right() + 1 - t.width()));
    move(x, std::max(zona.top(), y));
}

void DialogTeclado::showEvent(QShowEvent* e) {
    TxtTeclado->clear();
    conEnter_ = false;
    // Every opening starts in capitals with no accent waiting, as the keys read at first.
    mayusculas_ = true;
    tilde_ = false;
    PintarTeclas();
    QDialog::showEvent(e);
    // Hidden between uses, the keyboard would come back under a window opened meanwhile (a
    // station without a window manager keeps the old stacking).
    raise();
    activateWindow();
    TxtTeclado->setFocus();
}

bool DialogTeclado::event(QEvent* e) {
    // Clears on activation as well as on showing: text put in the line before the window becomes
    // active, or left there while the user works in another window, does not survive.
    if (e->type() == QEvent::WindowActivate) TxtTeclado->clear();
    return QDialog::event(e);
}

namespace {
QIcon Luz(const QColor& c) {
    QPixmap p(10, 10);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setBrush(c);
    g.setPen(Qt::black);
    g.drawEllipse(0, 0, 9, 9);
    return QIcon(p);
}
} // namespace

xcKeyboard::xcKeyboard(QWidget* parent) : QWidget(parent) {
    resize(Px(10875), Px(3615));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(12);
    f.setBold(true);
    QFont chica = f;
    chica.setPointSizeF(9.75);
    // The caption is texto and valor is what PulsarBoton receives; they differ for Enter, which
    // sends CR, and for the arrow, which sends BS. The click comes after this call has ended, so
    // valor is captured by copy.
    auto boton = [&](const QString& texto, const QString& valor, int left, int top, int ancho = 855, int alto = 615) {
        auto* b = new controles::BotonTactil(texto, this);
        b->setFont(texto.size() > 1 ? chica : f);
        b->setGeometry(Px(left), Px(top), Px(ancho), Px(alto));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, valor] { PulsarBoton(valor); });
        return b;
    };
    for (int i = 1; i <= 9; ++i) boton(QString::number(i), QString::number(i), 960 * (i - 1), 0);
    boton(QStringLiteral("0"), QStringLiteral("0"), 8640, 0);
    boton(QStringLiteral("←"), QStringLiteral("BS"), 9600, 0, 1215);
    const QString filas[3] = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL"), QStringLiteral("ZXCVBNM")};
    const int inicios[3] = {240, 480, 720};
    // Row r starts at inicios[r] and steps 960 per key: S is key 1 of row 1, so its left is 480 +
    // 960 = 1440 and its top 720 * 2 = 1440.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < filas[r].size(); ++i)
            boton(filas[r].mid(i, 1), filas[r].mid(i, 1), inicios[r] + 960 * i, 720 * (r + 1));
    boton(QStringLiteral("Enter"), QStringLiteral("CR"), 10080, 720, 735, 1335);
    boton(QStringLiteral("-"), QStringLiteral("-"), 9120, 1440);
    boton(QStringLiteral(","), QStringLiteral(","), 7440, 2160);
    boton(QStringLiteral("."), QStringLiteral("."), 8400, 2160);
    boton(QStringLiteral("'"), QStringLiteral("'"), 9360, 2160);
    shifts_.push_back(boton(QStringLiteral("Shift"), QStringLiteral("Shift"), 480, 2880, 1815));
    boton(QStringLiteral(" "), QStringLiteral(" "), 2400, 2880, 5175);
    shifts_.push_back(boton(QStringLiteral("Shift"), QStringLiteral("Shift"), 7680, 2880, 1815));
    caps_ = boton(QStringLiteral("Caps"), QStringLiteral("Caps"), 9960, 2880);
    PintarLuces();
}

void xcKeyboard::setCapsLock(bool v) { capsLock_ = v; }
void xcKeyboard::setShift(bool v) { shift_ = v; }

void xcKeyboard::PintarLuces() {
    for (auto* b : shifts_) b->setIcon(Luz(shift_ ? Qt::green : Qt::gray));
    caps_->setIcon(Luz(capsLock_ ? Qt::red : Qt::gray));
}

void xcKeyboard::PulsarBoton(const QString& texto) {
    if (texto == QStringLiteral("Shift")) {
        shift_ = !shift_;
        PintarLuces();
        return;
    }
    if (texto == QStringLiteral("Caps")) {
        capsLock_ = !capsLock_;
        PintarLuces();
        return;
    }
    if (texto.size() == 1 && texto[0].isLetter()) {
        // Upper case when exactly one of Caps Lock and Shift is on; Shift lasts one letter.
        QString letra = (capsLock_ != shift_) ? texto.toUpper() : texto.toLower();
        // KeyPress takes a non-const reference, so it needs a named variable; what a slot writes
        // into it is not read back.
        emit KeyPress(letra);
        // Released after the signal, so a directly connected slot still sees Shift() true. With
        // both on, A is sent as a, then Shift goes off and Caps stays.
        if (shift_) PulsarBoton(QStringLiteral("Shift"));
        return;
    }
    // Digits, signs and names such as BS or CR go out as they are and leave Shift on.
    QString t = texto;
    emit KeyPress(t);
}
