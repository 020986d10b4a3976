#include "EntradaTactil.h"
#include "platform/LecturaVigilada.h"
#include "DialogTeclado.h"
#include "TextValidador.h"
#include "xcKeypad.h"

#include "base/ModuleMsg.h"
#include "base/NumerosTexto.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRect>
#include <QSpinBox>
#include <QTimer>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr const char* kPropiedad = "entradaTactil";

class FiltroTactil : public QObject {
public:
    explicit FiltroTactil(QLineEdit* caja) : QObject(caja), caja_(caja) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != caja_ || e->type() != QEvent::MouseButtonRelease) return false;
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        if (!caja_->isEnabled() || caja_->isReadOnly()) return false;
        // A wired box marked as a number still opens the pad.
        if (EntradaTactil::QueAbre(caja_) == EntradaTactil::Toque::Pad) EntradaTactil::AbrirPad(caja_);
        else EntradaTactil::Abrir(caja_);
        return true;
    }

private:
    QLineEdit* caja_;
};

// The widget a grid cell's editor is (the box itself, or the spin box holding it) and its view.
QAbstractItemView* VistaDelEditorTactil(const QLineEdit* caja, QWidget** editor = nullptr) {
    QWidget* e = const_cast<QLineEdit*>(caja);
    if (qobject_cast<QAbstractSpinBox*>(e->parentWidget())) e = e->parentWidget();
    QWidget* viewport = e->parentWidget();
    auto* vista = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!vista || vista->viewport() != viewport) return nullptr;
    if (editor) *editor = e;
    return vista;
}

// A window that shows a pad or keyboard of its own types into its boxes itself.
bool TieneTecladoPropioTactil(const QWidget* ventana) {
    if (qobject_cast<const DialogTeclado*>(ventana)) return true;
    for (const QWidget* w : ventana->findChildren<QWidget*>())
        if ((qobject_cast<const xcKeypad*>(w) || qobject_cast<const xcKeyboard*>(w)) && w->isVisibleTo(ventana)) return true;
    return false;
}

// A box that can only hold a number by its own make: a spin box, a number validator, a numeric
// TextValidador.
bool DeclaradaNumericaTactil(const QLineEdit* caja) {
    if (qobject_cast<const QAbstractSpinBox*>(caja->parentWidget())) return true;
    if (qobject_cast<const QIntValidator*>(caja->validator()) || qobject_cast<const QDoubleValidator*>(caja->validator())) return true;
    const auto* v = qobject_cast<const TextValidador*>(caja->parentWidget());
    return v && v->TextPrincipal == caja && validador::EsNumerico(v->tipo());
}

bool EsNumericaTactil(const QLineEdit* caja) {
    if (DeclaradaNumericaTactil(caja)) return true;
    // A grid cell holding a number is edited as one.
    if (QAbstractItemView* vista = VistaDelEditorTactil(caja)) {
        const QVariant dato = vista->currentIndex().data(Qt::EditRole);
        const int tipo = dato.metaType().id();
        return tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Float;
    }
    return false;
}

// What the pad asks for: the box's own caption, a label naming it, or its hint.
QString RotuloPadTactil(const QLineEdit* caja) {
    if (const auto* v = qobject_cast<const TextValidador*>(caja->parentWidget()); v && !v->Caption().isEmpty()) return v->Caption();
    const QWidget* dueno = qobject_cast<const QAbstractSpinBox*>(caja->parentWidget()) ? caja->parentWidget() : caja;
    for (const QLabel* l : caja->window()->findChildren<QLabel*>())
        if (l->buddy() == dueno && !l->text().isEmpty()) return l->text().remove(u'&');
    if (!caja->accessibleName().isEmpty()) return caja->accessibleName();
    if (!caja->placeholderText().isEmpty()) return caja->placeholderText();
    // A number box names its field for its refusals: the pad asks for the same ("Tasa Impuesto 1",
    // never "Cantidad" for a percentage).
    if (const QString campo = caja->property("campo").toString(); !campo.isEmpty()) return campo;
    if (const QWidget* v = caja->parentWidget(); v && !v->property("campo").toString().isEmpty()) return v->property("campo").toString();
    // A grid cell is named by its column.
    if (QAbstractItemView* vista = VistaDelEditorTactil(caja); vista && vista->model()) {
        const QString columna = vista->model()->headerData(vista->currentIndex().column(), Qt::Horizontal).toString().trimmed();
        if (!columna.isEmpty()) return columna;
    }
    return QStringLiteral("Cantidad");
}

// Whole numbers without marks, others with the decimal comma every number box reads.
QString TextoPadTactil(double v) {
    if (std::abs(v) < 1e15 && v == std::trunc(v)) return QString::number(static_cast<qlonglong>(v));
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t.replace(u'.', u',');
}

// Eats a Return that no box or holder took, on its way up to the window: a finger ending its
// typing never meant the window's default button.
class FrenoEnterTactil : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    }
};

// While the keyboard or pad is in front, a grid's cell editor keeps its place: the focus it loses
// to that window would make its view commit the old text and close it, dropping what is typed.
class GuardaEditorTactil : public QObject {
public:
    explicit GuardaEditorTactil(QLineEdit* caja) {
        QWidget* editor = nullptr;
        if (!VistaDelEditorTactil(caja, &editor)) return;
        for (QWidget* w : {static_cast<QWidget*>(caja), editor}) {
            w->installEventFilter(this);
            vigilados_.push_back(w);
            if (w == editor) break;
        }
    }
    ~GuardaEditorTactil() override {
        for (const QPointer<QWidget>& w : vigilados_)
            if (w) w->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::FocusOut; }

private:
    std::vector<QPointer<QWidget>> vigilados_;
};

// The keyboard or pad gone, the box's window takes the front again: a station without a window
// manager would leave no window active, and the next tap would only activate it.
void DevolverFrenteTactil(QWidget* caja) {
    if (caja && caja->window()->isVisible()) caja->window()->activateWindow();
}

// What a physical Enter reaches: the spin box or combo box that holds the line, else the line.
QWidget* DuenoTactil(QLineEdit* caja) {
    QWidget* padre = caja->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(padre)) return padre;
    if (auto* combo = qobject_cast<QComboBox*>(padre); combo && combo->lineEdit() == caja) return combo;
    return caja;
}

// The box's own Enter, as the physical key gives it: its returnPressed and editingFinished, its
// key handlers, a grid's editor committing its cell. It stops short of the window.
void DarEnterTactil(QLineEdit* caja) {
    QWidget* destino = DuenoTactil(caja);
    QPointer<QWidget> ventana(destino->window());
    FrenoEnterTactil freno;
    if (ventana != destino) ventana->installEventFilter(&freno);
    QPointer<QWidget> vivo(destino);
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(destino, &pulsada);
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    if (vivo) QApplication::sendEvent(destino, &suelta);
    if (ventana) ventana->removeEventFilter(&freno);
}

bool AbrirLoQueToca(QLineEdit* caja, EntradaTactil::Toque toque) {
    return toque == EntradaTactil::Toque::Pad ? EntradaTactil::AbrirPad(caja) : EntradaTactil::Abrir(caja);
}

constexpr const char* kEditorAbierto = "entradaTactilEditor";

// A view's editing state is protected; a pointer to the member, taken from a derived class, reads it.
struct EstadoVistaTactil : QAbstractItemView {
    static bool Editando(const QAbstractItemView* v) {
        return (v->*(&EstadoVistaTactil::state))() == QAbstractItemView::EditingState;
    }
};

class FiltroAplicacionTactil : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            // A spin box hands the focus to its line without passing through the filters.
            auto* giro = qobject_cast<QAbstractSpinBox*>(o);
            auto* linea = giro ? giro->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(o);
            if (linea) EditorDeCelda(linea);
            return false;
        }
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        // A multi-line box is tapped on its viewport.
        if (auto* texto = o->parent() ? qobject_cast<QPlainTextEdit*>(o->parent()) : nullptr; texto && texto->viewport() == o) {
            if (EntradaTactil::QueAbre(texto) == EntradaTactil::Toque::Nada) return false;
            EntradaTactil::Abrir(texto);
            return true;
        }
        // An editable list with nothing in it yet (a new database's categories) has an arrow that
        // opens nothing: the tap opens the keyboard, since the first entry is typed.
        if (auto* lista = qobject_cast<QComboBox*>(o); lista && lista->isEditable() && lista->count() == 0 && lista->lineEdit()) {
            const EntradaTactil::Toque toque = EntradaTactil::QueAbre(lista->lineEdit());
            if (toque == EntradaTactil::Toque::Nada) return false;
            AbrirLoQueToca(lista->lineEdit(), toque);
            return true;
        }
        auto* caja = qobject_cast<QLineEdit*>(o);
        if (!caja) return false;
        // A box wired on its own answers through its own filter.
        if (caja->property(kPropiedad).toBool()) return false;
        const EntradaTactil::Toque toque = EntradaTactil::QueAbre(caja);
        if (toque == EntradaTactil::Toque::Nada) return false;
        AbrirLoQueToca(caja, toque);
        return true;
    }

private:
    // A grid cell's editor has no box to tap first: the keyboard or pad opens with it, once.
    static void EditorDeCelda(QLineEdit* caja) {
        if (caja->property(kEditorAbierto).toBool() || caja->property(kPropiedad).toBool() || !VistaDelEditorTactil(caja)) return;
        QPointer<QLineEdit> destino(caja);
        QTimer::singleShot(0, caja, [destino] {
            QAbstractItemView* vista = destino ? VistaDelEditorTactil(destino) : nullptr;
            // A box the grid keeps in its viewport (not an editor) waits for a tap.
            if (!vista || !EstadoVistaTactil::Editando(vista) || !destino->isVisible()) return;
            const EntradaTactil::Toque toque = EntradaTactil::QueAbre(destino);
            if (toque == EntradaTactil::Toque::Nada) return;
            destino->setProperty(kEditorAbierto, true);
            AbrirLoQueToca(destino, toque);
        });
    }
};

} // namespace

namespace EntradaTactil {

Toque QueAbre(const QWidget* w) {
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(w)) {
        if (!texto->isEnabled() || texto->isReadOnly() || texto->property("tactil").toString() == QLatin1String("no") ||
            TieneTecladoPropioTactil(texto->window()))
            return Toque::Nada;
        return Toque::Teclado;
    }
    const auto* caja = qobject_cast<const QLineEdit*>(w);
    if (!caja || !caja->isEnabled() || caja->isReadOnly()) return Toque::Nada;
    const QString marca = caja->property("tactil").toString();
    // A box a screen wired itself still follows what it holds: one that takes only numbers opens
    // the pad, since the keyboard's letters could never be typed into it.
    if (caja->property(kPropiedad).toBool())
        return marca == QLatin1String("pad") || DeclaradaNumericaTactil(caja) ? Toque::Pad : Toque::Teclado;
    if (marca == QLatin1String("no")) return Toque::Nada;
    // Dates step with their arrows and calendar; a number pad cannot write one.
    if (qobject_cast<const QDateTimeEdit*>(caja->parentWidget())) return Toque::Nada;
    if (const auto* giro = qobject_cast<const QAbstractSpinBox*>(caja->parentWidget()); giro && (giro->isReadOnly() || !giro->isEnabled()))
        return Toque::Nada;
    if (TieneTecladoPropioTactil(caja->window())) return Toque::Nada;
    if (marca == QLatin1String("pad") || EsNumericaTactil(caja)) return Toque::Pad;
    return Toque::Teclado;
}

namespace {
QPointer<QObject>& FiltroInstaladoTactil() {
    static QPointer<QObject> filtro;
    return filtro;
}
} // namespace

void InstalarEnAplicacion() {
    QPointer<QObject>& filtro = FiltroInstaladoTactil();
    if (filtro || !qApp) return;
    filtro = new FiltroAplicacionTactil(qApp);
    qApp->installEventFilter(filtro);
}

void RetirarDeAplicacion() { delete FiltroInstaladoTactil().data(); }

bool AbrirPad(QLineEdit* caja) {
    if (!caja) return false;
    QPointer<QLineEdit> destino(caja);
    double inicial = 0;
    bool habia = false;
    {
        // The figure the pad starts from: what the box shows. The box's action reads what the
        // pad gives back by the one rule.
        const LecturaVigilada::Ajena tecleo(LecturaVigilada::LecturaAjena::TecleoDeLaCaja);
        habia = NumerosTexto::LeerNumero(caja->text(), NumerosTexto::FormaNumero::Importe, &inicial);
    }
    std::optional<double> tomado;
    {
        GuardaEditorTactil guarda(caja);
        tomado = ModuleMsg::MsgNumero(RotuloPadTactil(caja), caja->window()->windowTitle(), inicial);
    }
    DevolverFrenteTactil(destino);
    // A pad cancelled or left without a number leaves the box as it was; Enter on the figure it
    // showed takes that figure, as a physical Enter on the box would. An empty box stays empty
    // unless a number was typed.
    if (!destino || !tomado || (!habia && *tomado == 0)) return false;
    const double valor = *tomado;
    if (auto* giro = qobject_cast<QSpinBox*>(destino->parentWidget())) giro->setValue(static_cast<int>(std::lround(valor)));
    else if (auto* doble = qobject_cast<QDoubleSpinBox*>(destino->parentWidget())) doble->setValue(valor);
    else destino->setText(TextoPadTactil(valor));
    if (!destino) return true;
    destino->setFocus();
    // The pad's OK is the box's Enter: the box moves on as with a physical keyboard.
    DarEnterTactil(destino);
    return true;
}

void Instalar(QLineEdit* caja) {
    // Once per box: a second filter would open the keyboard twice for one tap.
    if (!caja || caja->property(kPropiedad).toBool()) return;
    caja->setProperty(kPropiedad, true);
    caja->installEventFilter(new FiltroTactil(caja));
}

void Instalar(QComboBox* combo) {
    if (combo && combo->lineEdit()) Instalar(combo->lineEdit());
}

namespace {
// Types on the one keyboard, placed clear of `caja`: what was typed, or nothing when it was closed
// or is already typing for another box.
std::optional<QString> EscribirTactil(QWidget* caja, bool oculta, int largo) {
    DialogTeclado& teclado = DialogTeclado::Instancia();
    if (teclado.isVisible() || !caja) return std::nullopt;
    // A key box keeps its characters hidden on the keyboard's line too.
    teclado.TxtTeclado->setEchoMode(oculta ? QLineEdit::Password : QLineEdit::Normal);
    teclado.TxtTeclado->setMaxLength(largo);
    // The keyboard keeps clear of the box, so what was there stays in sight while typing.
    teclado.Colocar(QRect(caja->mapToGlobal(QPoint(0, 0)), caja->size()));
    std::optional<QString> escrito;
    const auto conexion = QObject::connect(&teclado, &DialogTeclado::Terminado, [&](const QString& t) { escrito = t; });
    QPointer<QWidget> destino(caja);
    teclado.exec();
    QObject::disconnect(conexion);
    teclado.TxtTeclado->setMaxLength(32767);
    DevolverFrenteTactil(destino);
    return escrito;
}
} // namespace

bool Abrir(QLineEdit* caja) {
    if (!caja) return false;
    QPointer<QLineEdit> destino(caja);
    std::optional<QString> escrito;
    {
        GuardaEditorTactil guarda(caja);
        escrito = EscribirTactil(caja, caja->echoMode() != QLineEdit::Normal, caja->maxLength());
    }
    if (!escrito || !destino) return false;
    destino->setText(*escrito);
    if (!destino) return true;
    destino->setFocus();
    // ENTER is the box's own Enter; a grid's editor takes an emptied cell ("Borrar") the same way.
    if (DialogTeclado::Instancia().TerminoConEnter() || VistaDelEditorTactil(destino)) DarEnterTactil(destino);
    return true;
}

bool Abrir(QPlainTextEdit* caja) {
    QPointer<QPlainTextEdit> destino(caja);
    const std::optional<QString> escrito = EscribirTactil(caja, false, 32767);
    if (!escrito || !destino) return false;
    destino->setPlainText(*escrito);
    if (!destino) return true;
    destino->moveCursor(QTextCursor::End);
    destino->setFocus();
    return true;
}

} // namespace EntradaTactil
