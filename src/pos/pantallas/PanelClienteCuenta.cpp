// The customer of the account on the order screen.
#include "PanelClienteCuenta.h"
#include "DisposicionMostrador.h"

#include "controls/Comun.h"

#include <QLabel>

namespace {
constexpr int kAncho = 297, kAlto = 138;

// `y` also picks the height: the title at 2 is 20 tall and ends at 22, where the name starts; the
// rows at 22, 44 and 66 are 22 tall, so the last ends at 88, just above the button at 90.
QLabel* Rotulo(QWidget* padre, const QString& nombre, const QString& caption, int y, int ancho) {
    auto* l = new QLabel(caption, padre);
    l->setObjectName(nombre);
    l->setGeometry(6, y, ancho, y == 2 ? 20 : 22);
    return l;
}
} // namespace

PanelClienteCuenta::PanelClienteCuenta(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmDomicilio"));
    // Laid over the screen: it must hide what is under it.
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#FrmDomicilio { border: 1px solid gray; }"));
    Rotulo(this, QStringLiteral("LabelDatosDomicilio"), QStringLiteral("Datos Domicilio"), 2, 200);
    LabelNombre = Rotulo(this, QStringLiteral("LabelNombre"), QStringLiteral("Nombre"), 22, 285);
    LabelTelefono = Rotulo(this, QStringLiteral("LabelTelefono"), QString(), 44, 285);
    LabelDireccion = Rotulo(this, QStringLiteral("LabelDireccion"), QString(), 66, 285);
    CmdRegisDomis = new controles::BotonTactil(QStringLiteral("Registrar Domicilio"), this);
    CmdRegisDomis->setObjectName(QStringLiteral("CmdRegisDomis"));
    // A tap on the button leaves the keyboard focus where it was.
    CmdRegisDomis->setFocusPolicy(Qt::NoFocus);
    CmdRegisDomis->setGeometry(6, 90, 200, kAltoBoton);
    connect(CmdRegisDomis, &QPushButton::clicked, this, &PanelClienteCuenta::RegistrarPulsado);
    hide();
}

void PanelClienteCuenta::Mostrar(const QString& nombre, const QString& telefono, const QString& direccion, bool registrar) {
    LabelNombre->setText(nombre);
    LabelTelefono->setText(telefono);
    LabelDireccion->setText(direccion);
    CmdRegisDomis->setVisible(registrar);
    // Placed anew on each call from the parent's current size, 8 pixels off its bottom right
    // corner: in a 1024 x 768 parent it lands at 719, 622. With no parent the geometry stays as it
    // was.
    if (QWidget* p = parentWidget()) setGeometry(p->width() - kAncho - 8, p->height() - kAlto - 8, kAncho, kAlto);
    show();
}

// `rotulo` replaces the name even though the panel is hidden; the button keeps its state, since
// Mostrar sets it every time.
void PanelClienteCuenta::Vaciar(const QString& rotulo) {
    hide();
    LabelNombre->setText(rotulo);
    LabelTelefono->clear();
    LabelDireccion->clear();
}
