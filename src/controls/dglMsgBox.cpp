/*
 * Builds a fixed-size message box once and adapts it to its kind and text each time it runs. The
 * constructor creates both button frames and all four pictures on top of each other; exec calls
 * Cargar, which shows the ones TipoMsgbox selects and has AjustarTexto make room for the text.
 * Callers therefore set TipoMsgbox and the label's text before exec, and read seleccion
 * afterwards.
 */
#include "dglMsgBox.h"
#include "Comun.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <climits>

using controles::BotonTactil;
using controles::Px;

dglMsgBox::dglMsgBox(QWidget* parent) : QDialog(parent) {
    setFixedSize(Px(6375), Px(3240));
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setGeometry(Px(240), Px(120), Px(3975), Px(1935));
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont texto(QStringLiteral("Arial"));
    texto.setPointSizeF(15.75);
    lblText->setFont(texto);

    // The order matters: Cargar shows the picture whose index equals TipoMsgbox, so 0 must stay
    // the question.
    const QStyle::StandardPixmap iconos[4] = {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxInformation,
                                              QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
    for (int i = 0; i < 4; ++i) {
        imgIcono[i] = new QLabel(this);
        imgIcono[i]->setGeometry(Px(4320), Px(120), Px(1920), Px(1920));
        imgIcono[i]->setPixmap(style()->standardIcon(iconos[i]).pixmap(128, 128));
        imgIcono[i]->setAlignment(Qt::AlignCenter);
    }

    QFont botones(QStringLiteral("MS Sans Serif"));
    botones.setPointSize(12);
    for (int i = 0; i < 2; ++i) {
        frmBtn[i] = new QWidget(this);
        frmBtn[i]->setGeometry(Px(120), Px(2280), Px(6135), Px(855));
    }
    // Positions are in design units relative to the frame. Each button starts with the caption
    // "Aceptar"; the one that differs is renamed below.
    auto boton = [&](QWidget* marco, const QString& nombre, int left) {
        auto* b = new BotonTactil(QStringLiteral("Aceptar"), marco);
        b->setObjectName(nombre);
        b->setFont(botones);
        b->setGeometry(Px(left), Px(120), Px(2175), Px(735));
        return b;
    };
    OKButton = boton(frmBtn[0], QStringLiteral("OKButton"), 600);
    CancelButton = boton(frmBtn[0], QStringLiteral("CancelButton"), 3360);
    CancelButton->setText(QStringLiteral("Cerrar"));
    cmdAceptar = boton(frmBtn[1], QStringLiteral("cmdAceptar"), 2040);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, cmdAceptar);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        seleccion = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        seleccion = false;
        reject();
    });
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void dglMsgBox::Cargar() {
    setWindowIcon(QApplication::windowIcon());
    // Escape closes the dialog without touching this field, so clearing it here makes that count
    // as a refusal, and no answer survives from an earlier use.
    seleccion = false;
    // A value outside 0 to 3 shows no picture and, not being 0, still gets the notice's single
    // button.
    for (int i = 0; i < 4; ++i) imgIcono[i]->setVisible(i == TipoMsgbox);
    const bool pregunta = TipoMsgbox == 0;
    frmBtn[0]->setVisible(pregunta);
    frmBtn[1]->setVisible(!pregunta);
    AjustarTexto();
}

namespace {
// The size the label's text takes when it wraps at `ancho` in font `f`.
QSize TamanoTexto(const QString& texto, const QFont& f, int ancho) {
    // The very tall rectangle leaves only the width as a limit, so the height returned is what the
    // wrapped text really needs. Dividing INT_MAX keeps sums on the rectangle's edges from
    // overflowing.
    const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, ancho, INT_MAX / 4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
    return r.size();
}
} // namespace

void dglMsgBox::AjustarTexto() {
    // The design's geometry first: a box reused for a shorter text shrinks back.
    const int altoBase = Px(3240), altoTexto = Px(1935), yBotones = Px(2280);
    const int ancho = lblText->contentsRect().width();
    const QString texto = lblText->text();
    const QScreen* pantalla = screen() ? screen() : QApplication::primaryScreen();
    // The box may grow to the screen's available height less 40 pixels, but the limit never drops
    // below the design height, so the differences taken from it below cannot be negative.
    const int altoMaximo = pantalla ? std::max(altoBase, pantalla->availableGeometry().height() - 40) : altoBase;
    QFont f = lblText->font();
    const double minimo = 8.0;
    QSize t = TamanoTexto(texto, f, ancho);
    // Smaller type only when even the tallest box cannot hold the text.
    while (t.height() > altoTexto + (altoMaximo - altoBase) && f.pointSizeF() > minimo) {
        // Half a point at a time, 15.75 then 15.25 and so on; the max stops at exactly 8 points,
        // which also ends the loop for a text that never fits.
        f.setPointSizeF(std::max(minimo, f.pointSizeF() - 0.5));
        t = TamanoTexto(texto, f, ancho);
    }
    if (f != lblText->font()) lblText->setFont(f);
    // One amount drives the whole layout: a text 100 pixels taller than the design's label makes
    // box and label 100 taller and moves both button frames down by 100. A text that fits gives 0.
    const int extra = std::clamp(t.height() - altoTexto, 0, altoMaximo - altoBase);
    setFixedSize(Px(6375), altoBase + extra);
    lblText->setGeometry(Px(240), Px(120), Px(3975), altoTexto + extra);
    for (QWidget* marco : frmBtn) marco->move(Px(120), yBotones + extra);
}

int dglMsgBox::exec() {
    // Must come before the focus is set, since it decides which button frame is visible.
    Cargar();
    (TipoMsgbox == 0 ? OKButton : cmdAceptar)->setFocus();
    return QDialog::exec();
}
