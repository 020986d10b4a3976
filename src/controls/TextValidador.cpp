/*
 * Filters what is typed into a line by its kind and reformats the text as it changes. A key press
 * reaches eventFilter, which applies the key rule of the kind, offers the result to the host
 * through KeyPress, then drops the key, lets it pass or types a replacement. The change that
 * follows runs CambioTexto, which rewrites the text, stores it in texto_ and emits Change; the
 * next key is judged against that stored copy. TextOptionTouch shares none of this and just places
 * its parts.
 */
#include "TextValidador.h"
#include "Comun.h"
#include "xcKeypad.h"

#include "platform/LecturaVigilada.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/Moneda.h"
#include "base/CodigosTecla.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

using controles::LeerNumeroRegional;
using controles::Px;

namespace validador {

bool EsDocumentoValido(const QString& texto) {
    const LecturaVigilada::Ajena tecleo(LecturaVigilada::LecturaAjena::TecleoDeLaCaja);
    const QStringList partes = (texto + u' ').split(u'-');
    return partes.size() == 2 && LeerNumeroRegional(partes[0]) && LeerNumeroRegional(partes[1]);
}

// A text that already reads as a document, such as "12-3", lets any key through. Otherwise a point
// comes back as a comma, and because the code changed, eventFilter types the comma itself.
int ValidarTeclaNumero(const QString& texto, int tecla) {
    if (EsDocumentoValido(texto)) return tecla;
    if (tecla == '.') tecla = ',';
    if (tecla == ',' || tecla == teclas::Enter || tecla == teclas::Retroceso || (tecla >= '0' && tecla <= '9')) return tecla;
    return 0;
}

int ValidarTeclaDocumento(const QString& texto, int tecla) {
    const LecturaVigilada::Ajena tecleo(LecturaVigilada::LecturaAjena::TecleoDeLaCaja);
    if (tecla == teclas::Enter || tecla == teclas::Retroceso) return tecla;
    if (!((tecla >= '0' && tecla <= '9') || tecla == '-')) return 0;
    // The key is judged as if added at the end, wherever the cursor stands. After "900-", a 1
    // passes because the split gives "900" and "1"; a second dash would give three parts and fail
    // that test.
    const QString n = texto + QChar(tecla);
    if (LeerNumeroRegional(n)) return tecla;  // a dash after digits reads as a trailing sign
    const QStringList partes = n.split(u'-');
    if (partes.size() == 2 && LeerNumeroRegional(partes[0]) && LeerNumeroRegional(partes[1])) return tecla;
    return 0;
}

// Only kinds 1 and 4 have a format. The && order matters: the reading fills v before the
// conversion to Moneda uses it, and a failure of either leaves the text as typed.
QString Reescribir(int tipo, const QString& texto) {
    const LecturaVigilada::Ajena tecleo(LecturaVigilada::LecturaAjena::TecleoDeLaCaja);
    double v = 0;
    Moneda m;
    // A number no amount holds stays as typed, so the bound rule refuses it rather than a 0 saved;
    // so does a bar code read into the box, whose zeros on the left would vanish into an amount.
    if (LimitesCaptura::PareceCodigoBarras(texto)) return texto;
    // The whole-peso kind keeps what the price rule stores with decimals off.
    if (tipo == 1 && LeerNumeroRegional(texto, &v) && Moneda::DesdeDouble(v, &m))
        return FormatoMoneda(LimitesCaptura::PrecioFacturable(m, false), 0);
    if (tipo == 4 && LeerNumeroRegional(texto, &v, true) && Moneda::DesdeDouble(v, &m)) return FormatoPesos(m, 0);
    return texto;
}

} // namespace validador

TextValidador::TextValidador(QWidget* parent) : QWidget(parent) {
    TextPrincipal = new QLineEdit(this);
    TextPrincipal->setObjectName(QStringLiteral("TextPrincipal"));
    TextPrincipal->installEventFilter(this);
    connect(TextPrincipal, &QLineEdit::textChanged, this, &TextValidador::CambioTexto);
    setFocusProxy(TextPrincipal);
    resize(150, TextPrincipal->sizeHint().height());
}

void TextValidador::setCaption(const QString& c) {
    caption_ = c;
    TextPrincipal->setPlaceholderText(c);  // shown while the line is empty
}

void TextValidador::resizeEvent(QResizeEvent*) { TextPrincipal->setGeometry(0, 0, width(), height()); }

void TextValidador::CambioTexto(const QString& t) {
    // setText below calls this slot again before it returns. The flag makes that inner call skip
    // the rewrite, store the new text and emit Change, so a rewritten entry emits Change twice,
    // both times with the final text.
    if (!reescribiendo_ && !t.isEmpty()) {
        const QString nuevo = validador::Reescribir(tipo_, t);
        if (nuevo != t) {
            // The rewrite is a change of its own: the host hears of it first.
            reescribiendo_ = true;
            TextPrincipal->setText(nuevo);
            TextPrincipal->setCursorPosition(nuevo.size());
            reescribiendo_ = false;
        }
    }
    // Read from the line, since t still holds the text from before a rewrite.
    texto_ = TextPrincipal->text();
    emit Change();
}

bool TextValidador::ValidarSalida() {
    if (tipo_ != 2 || texto_.isEmpty() || validador::EsDocumentoValido(texto_)) return true;
    ModuleMsg::MsgCaja(QStringLiteral("El número no es un valor valido"), IconoMensaje::Advertencia);
    // Focus goes back from the event loop, once the current focus change has ended; the timer dies
    // with the line.
    QTimer::singleShot(0, TextPrincipal, [this] { TextPrincipal->setFocus(); });
    return false;
}

bool TextValidador::eventFilter(QObject* o, QEvent* e) {
    if (o != TextPrincipal) return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString texto = k->text();
        if (texto.isEmpty()) return false;
        const QChar c = texto.at(0);
        // Control characters such as Tab or Escape go straight to the line, and the host gets no
        // KeyPress for them.
        if (c.unicode() < 32 && c != u'\r' && c != u'\b') return false;
        const int original = c.unicode();
        int tecla = original;
        if (validador::EsNumerico(tipo_)) tecla = validador::ValidarTeclaNumero(texto_, tecla);
        else if (tipo_ == 2) tecla = validador::ValidarTeclaDocumento(texto_, tecla);
        // Emitted even when the rule gave 0, so the host can drop, replace or restore the key
        // through the reference.
        emit KeyPress(tecla);
        if (tecla == 0) return true;
        if (tecla == original) return false;
        if (tecla == teclas::Enter || tecla == teclas::Retroceso) {
            QKeyEvent otra(QEvent::KeyPress, tecla == teclas::Enter ? Qt::Key_Return : Qt::Key_Backspace, Qt::NoModifier,
                           QString(QChar(tecla)));
            // Calling event() directly bypasses this filter, so the replacement is not judged or
            // announced again.
            TextPrincipal->event(&otra);
            return true;
        }
        TextPrincipal->insert(QString(QChar(tecla)));
        return true;
    }
    if (e->type() == QEvent::FocusIn) {
        TextPrincipal->selectAll();
    } else if (e->type() == QEvent::FocusOut) {
        ValidarSalida();
    }
    return false;
}

TextOptionTouch::TextOptionTouch(QWidget* parent) : QWidget(parent) {
    Text1 = new QLineEdit(this);
    Image1 = new QLabel(this);
    Image1->resize(24, 24);
    Keypad = new xcKeypad(this);
    Keypad->hide();
    xcKeyboard = new QWidget(this);
    xcKeyboard->hide();
    PosicionarComponentes();
}

void TextOptionTouch::PosicionarComponentes() {
    Image1->move(width() - Image1->width(), 0);
    Text1->setGeometry(0, 0, width() - Image1->width(), Text1->sizeHint().height());
    // The height follows the line only while both input areas are hidden. No resizeEvent calls
    // this method, so a new width needs a call to it.
    if (!Keypad->isVisible() && !xcKeyboard->isVisible()) resize(width(), Text1->height());
}
