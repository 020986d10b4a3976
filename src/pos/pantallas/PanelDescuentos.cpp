// The account discount panel of the order screen.
#include "PanelDescuentos.h"
#include "DisposicionMostrador.h"

#include "LogicaPedidoMostrador.h"

#include "controls/Comun.h"
#include "controls/MatrizBotones.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Builds one touch button of the panel, with the common height kAltoBoton. NoFocus matters: a tap
// leaves the caret in the amount or the reason box, so typing goes on after it. `padre` owns the
// button.
QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& caption, int x, int y, int ancho) {
    auto* b = new controles::BotonTactil(caption, padre);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(x, y, ancho, kAltoBoton);
    return b;
}

// Both boxes stand on the same row, 8 pixels from the top, so just the left edge and the width
// vary.
QLineEdit* Caja(QWidget* padre, const QString& nombre, const QString& indicacion, int x, int ancho) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setPlaceholderText(indicacion);
    t->setGeometry(x, 8, ancho, kAltoBoton);
    return t;
}
} // namespace

PanelDescuentos::PanelDescuentos(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PicDescuento"));
    // Laid over the screen: it must hide what is under it.
    setAutoFillBackground(true);
    // The style is tied to the panel's object name, so the border and background are not passed on
    // to the boxes and buttons inside it; renaming the object would lose them.
    setStyleSheet(QStringLiteral("#PicDescuento { background: #E8E8F0; border: 2px solid #606080; }"));
    TxtVrDescuento = Caja(this, QStringLiteral("TxtVrDescuento"), QStringLiteral("Valor"), 8, 150);
    TxtConvenio = Caja(this, QStringLiteral("TxtConvenio"), QStringLiteral("Concepto"), 166, 166);
    // Both boxes share the Enter handling of eventFilter and the check in RevisarAprobar, since
    // approving depends on the two texts together.
    for (QLineEdit* t : {TxtVrDescuento, TxtConvenio}) {
        t->installEventFilter(this);
        connect(t, &QLineEdit::textChanged, this, &PanelDescuentos::RevisarAprobar);
    }
    // The captions made from this table are also the data: Porcentaje reads the figure back from
    // them. Two rows of five: index 7 is 60%, at x = 8 + 2 * 65 = 138 and y = 58 + 48 = 106.
    const int porcentajes[10] = {5, 10, 15, 20, 30, 40, 50, 60, 80, 90};
    for (int i = 0; i < 10; ++i) {
        ButtonDescuento[i] = Boton(this, QStringLiteral("ButtonDescuento_%1").arg(i + 1), QString::number(porcentajes[i]) + u'%',
                                   8 + (i % 5) * 65, 58 + (i / 5) * 48, 61);
        // The number sent counts from 1, as the object names and Porcentaje do.
        connect(ButtonDescuento[i], &QPushButton::clicked, this, [this, i] { emit PorcentajePulsado(i + 1); });
    }
    cmdHoraFeliz = Boton(this, QStringLiteral("cmdHoraFeliz"), QStringLiteral("Hora Feliz"), 8, 160, 150);
    connect(cmdHoraFeliz, &QPushButton::clicked, this, &PanelDescuentos::HoraFelizPulsada);
    cmdAprobarDescuento = Boton(this, QStringLiteral("cmdAprobarDescuento"), QStringLiteral("Ok"), 170, 160, 78);
    connect(cmdAprobarDescuento, &QPushButton::clicked, this, &PanelDescuentos::AprobarPulsado);
    Command9 = Boton(this, QStringLiteral("Command9"), QStringLiteral("X"), 254, 160, 78);
    connect(Command9, &QPushButton::clicked, this, &PanelDescuentos::CerrarPulsado);
    mbtnConvenios = new MatrizBotones(this);
    mbtnConvenios->setObjectName(QStringLiteral("mbtnConvenios"));
    mbtnConvenios->setGeometry(8, 210, 324, 130);
    connect(mbtnConvenios, &MatrizBotones::Click, this, &PanelDescuentos::ConvenioPulsado);
    hide();
}

bool PanelDescuentos::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier);
        // Enter goes from the amount to the reason, and from the reason approves.
        if (o == TxtVrDescuento && enter) {
            // An empty amount keeps the focus where it is; the key is consumed all the same.
            if (!TxtVrDescuento->text().trimmed().isEmpty()) TxtConvenio->setFocus();
            return true;
        }
        if (o == TxtConvenio && enter) {
            // The same signal as the Ok button's, so the screen has one path for both.
            emit AprobarPulsado();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Runs after every change of either text, typed or set by code, so Ok appears and disappears as
// the engine's rule says for the current pair.
void PanelDescuentos::RevisarAprobar() {
    cmdAprobarDescuento->setVisible(LogicaPedidoMostrador::MostrarAprobarDescuento(TxtVrDescuento->text(), TxtConvenio->text()));
}

void PanelDescuentos::Abrir(const QPoint& donde, bool horaFeliz) {
    move(donde);
    show();
    raise();
    cmdHoraFeliz->setVisible(horaFeliz);
    // The boxes may still hold texts kept by Cerrar(false), and no textChanged comes on opening,
    // so Ok is worked out here.
    RevisarAprobar();
    TxtVrDescuento->setFocus();
}

void PanelDescuentos::Cerrar(bool vaciar) {
    hide();
    if (vaciar) {
        TxtVrDescuento->clear();
        TxtConvenio->clear();
    }
}

QString PanelDescuentos::Valor() const { return TxtVrDescuento->text(); }
QString PanelDescuentos::Concepto() const { return TxtConvenio->text(); }

// Each setText that changes a box fires RevisarAprobar, so no further call is needed to bring Ok
// up to date.
void PanelDescuentos::Escribir(const QString& valor, const QString& concepto) {
    TxtVrDescuento->setText(valor);
    TxtConvenio->setText(concepto);
}

// Takes the last character off the caption and converts the rest: i = 4 reads the button at index
// 3, "20%" becomes "20" and then 20. An index outside 1 to 10, or a figure Moneda refuses, gives a
// default Moneda.
Moneda PanelDescuentos::Porcentaje(int i) const {
    if (i < 1 || i > static_cast<int>(ButtonDescuento.size())) return {};
    const QString cap = ButtonDescuento[static_cast<size_t>(i - 1)]->text().trimmed();
    Moneda p;
    return Moneda::DesdeDouble(cap.left(cap.size() - 1).toDouble(), &p) ? p : Moneda();
}

void PanelDescuentos::CargarConvenios(const QStringList& convenios) {
    // A list whose first entry is empty counts as no agreements; the strip is then hidden and its
    // old buttons are left as they were.
    const bool hay = !convenios.isEmpty() && !convenios.first().isEmpty();
    mbtnConvenios->setVisible(hay);
    if (!hay) return;
    mbtnConvenios->setNumeroElementos(static_cast<int>(convenios.size()));
    mbtnConvenios->setColumnas(1);
    mbtnConvenios->setSeparador(0);
    mbtnConvenios->Distribuir();
    for (int i = 0; i < convenios.size(); ++i) mbtnConvenios->setCaption(i, convenios[i]);
}
