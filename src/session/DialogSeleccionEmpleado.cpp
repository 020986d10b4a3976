/*
 * Builds a grid of person buttons each time the dialog is shown, lets one be picked by click or
 * keyboard, and leaves the result in NombreEmpleado and idtercero. The show event calls Construir,
 * which reads the staff for Accesos and lays out the buttons. Clicks arrive through PulsarBoton
 * and keys through the event filter on TextMov; both end in Elegir, which accepts the dialog.
 * Closing passes through done, which looks at the name and discards the buttons. A position in
 * CommandFoto is also the position in personas_, except for the highlight at the end.
 */
#include "DialogSeleccionEmpleado.h"
#include "base/LimiteErrores.h"

#include "base/ModuleMsg.h"
#include "base/CodigosTecla.h"
#include "controls/Comun.h"
#include "controls/clasBackGround.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

const QString kPantallaDialogSeleccionEmpleado = QStringLiteral("DialogSeleccionEmpleado");
// An inch has 1440 twips, so at 96 dots per inch a pixel is 15 of them: 7665 becomes 511. The
// division drops any remainder, as in 500 / 15 = 33.
constexpr int PxSeleccion(int twips) { return twips / 15; }

// The size of the start screen, which the dialog takes 90 % of; the screen's when it is not open.
QSize TamanoInicio() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("Frmmesero") && w->isVisible()) return w->size();
    if (QScreen* s = QApplication::primaryScreen()) return s->availableGeometry().size();
    return {1024, 768};
}

QFont FuenteBoton() {
    QFont f(QStringLiteral("MS Sans Serif"), 12);
    f.setBold(true);
    return f;
}

// A person's button: the photo above and the name under it, on as many lines as it needs and
// smaller when it must be, so that no name is cut.
class BotonPersona : public QPushButton {
public:
    BotonPersona(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opcion;
        initStyleOption(&opcion);
        const QString texto = opcion.text;
        // Text and icon are taken out of the option so that the style draws only the button
        // itself; both are painted by hand below.
        opcion.text.clear();
        opcion.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, opcion);
        QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this).adjusted(4, 4, -4, -4);
        if (!icon().isNull()) {
            // The photo gets the upper two thirds: an area of 90 by 90 gives it 90 by 60 and
            // leaves 30 rows for the name. Without an icon the name has the whole area.
            const QRect foto(area.topLeft(), QSize(area.width(), area.height() * 2 / 3));
            const QPixmap imagen = icon().pixmap(iconSize());
            // Fits the photo into its area with its proportions kept, but not beyond its own size:
            // in 90 by 60, an image of 180 by 60 shrinks to 90 by 30, while one of 40 by 40 stays
            // as it is.
            const QSize lado = imagen.size().scaled(foto.size(), Qt::KeepAspectRatio).boundedTo(imagen.size());
            p.drawPixmap(QRect(QPoint(foto.center().x() - lado.width() / 2, foto.center().y() - lado.height() / 2), lado), imagen);
            area.setTop(foto.bottom() + 1);
        }
        p.setFont(controles::FuenteQueCabe(font(), texto, area.size()));
        p.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, opcion.palette, isEnabled(), texto, QPalette::ButtonText);
    }
};

// Qt's arrow keys as the layout helper counts them.
int CodigoTecla(int tecla) {
    switch (tecla) {
    case Qt::Key_Left: return teclas::Izquierda;
    case Qt::Key_Up: return teclas::Arriba;
    case Qt::Key_Right: return teclas::Derecha;
    case Qt::Key_Down: return teclas::Abajo;
    case Qt::Key_Return:
    case Qt::Key_Enter: return teclas::Enter;
    default: return teclas::Ninguna;
    }
}
} // namespace

DialogSeleccionEmpleado& DialogSeleccionEmpleado::Compartido() {
    static QPointer<DialogSeleccionEmpleado> d;
    // The QPointer turns null when the dialog is deleted, so a later call creates a new one
    // instead of using a dead pointer.
    if (!d) {
        d = new DialogSeleccionEmpleado;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, d.data(), &QObject::deleteLater);
    }
    return *d;
}

DialogSeleccionEmpleado::DialogSeleccionEmpleado(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DialogSeleccionEmpleado"));
    setWindowTitle(QStringLiteral("Empleados"));
    setModal(true);
    resize(PxSeleccion(7665), PxSeleccion(7200));
    TextMov = new QLineEdit(QStringLiteral("Elemento para mover los compoenetes"), this);
    TextMov->setObjectName(QStringLiteral("TextMov"));
    // It only takes the arrow keys and Enter: nothing there to read or to tap.
    TextMov->setGeometry(0, 0, 0, 0);
    // The filter sees the keys before the line edit does, which is why this field must hold the
    // focus for the keyboard to work.
    TextMov->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("Seleccione con un clic sobre la foto del empleado"), this);
    Label1->setFont(QFont(QStringLiteral("MS Sans Serif"), 13));
    Label1->setGeometry(PxSeleccion(120), PxSeleccion(120), PxSeleccion(6375), PxSeleccion(375));
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(PxSeleccion(120), PxSeleccion(720), PxSeleccion(7440) - PxSeleccion(120), 2);
    Frame1 = new QWidget(this);
    Frame1->setGeometry(PxSeleccion(120), PxSeleccion(840), PxSeleccion(7335), PxSeleccion(5895));
    PictureBuffer = new QLabel(this);
    PictureBuffer->setGeometry(0, 0, PxSeleccion(135), PxSeleccion(135));
    PictureBuffer->hide();
    fondo_ = new clasBackGround(this);
    TextMov->setFocus();
}

int DialogSeleccionEmpleado::Mostrar() { return exec(); }

void DialogSeleccionEmpleado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Construir();
}

void DialogSeleccionEmpleado::Construir() {
    Destruir();
    const QSize inicio = TamanoInicio();
    // A start size of 1024 by 768 gives 921 by 691. Frame1, whose top is at 56, then becomes 888
    // by 602.
    resize(inicio.width() * 9 / 10, inicio.height() * 9 / 10);
    if (QScreen* s = screen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    Frame1->resize(width() - PxSeleccion(500), height() - (Frame1->y() + PxSeleccion(500)));
    // The shared instance still holds the previous choice, and done tells by an empty name that
    // nobody was chosen, so the name is cleared before each showing.
    NombreEmpleado.clear();
    indice_ = 0;
    personas_ = dao_.getEmpleadosLabor(Accesos);
    const int n = static_cast<int>(personas_.size());

    auto* primero = new BotonPersona(QStringLiteral("Nombre Y Foto del Empleado"), Frame1);
    primero->setFont(FuenteBoton());
    primero->setGeometry(PxSeleccion(1080), PxSeleccion(360), PxSeleccion(1455), PxSeleccion(1335));
    CommandFoto.push_back(primero);
    // Each button made here is also appended to CommandFoto, because the loop below expects person
    // k at position k. The argument is not used.
    const auto crear = [this](QWidget*) -> QWidget* {
        auto* b = new BotonPersona(QString(), Frame1);
        b->setFont(FuenteBoton());
        CommandFoto.push_back(b);
        return b;
    };
    std::vector<QWidget*> controles{primero};
    int filas = 0;
    mapa_ = ModuleComponentes::DistribuirControles(controles, Frame1, n, PxSeleccion(100), filas, false, crear);
    PictureBuffer->resize(primero->width() / 2, primero->height() / 2);
    if (n == 0) {
        // Nobody of those jobs: there is nobody to tap, only closing.
        Destruir();
        Accesos.clear();
        return;
    }
    for (int k = 0; k < n; ++k) {
        QPushButton* b = CommandFoto[static_cast<size_t>(k)];
        b->setText(personas_[static_cast<size_t>(k)].Nombre());
        if (personas_[static_cast<size_t>(k)].tieneImagen) {
            fondo_->setForm(PictureBuffer);
            fondo_->setImagen(personas_[static_cast<size_t>(k)].Imagen);
            fondo_->setScaleMargin(32);
            fondo_->Refresh();
            // The pixmap has to be taken before PictureBuffer is cleared; the clearing keeps one
            // photo from staying on the canvas for the next person.
            const QPixmap foto = PictureBuffer->pixmap();
            b->setIcon(QIcon(foto));
            b->setIconSize(foto.size());
        }
        PictureBuffer->clear();
        b->show();
        const int i = k;
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaDialogSeleccionEmpleado, QStringLiteral("PulsarBoton"), [this, i] { PulsarBoton(i); }));
    }
    {
        // The red highlight lies over the selected person.
        auto* marca = new BotonPersona(primero->text(), Frame1);
        marca->setFont(primero->font());
        marca->setIcon(primero->icon());
        marca->setIconSize(primero->iconSize());
        marca->setGeometry(primero->geometry());
        marca->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
        marca->raise();
        marca->show();
        CommandFoto.push_back(marca);
        // The highlight is the last entry: with 5 people it is button 5, and PulsarBoton turns a
        // click on it into the person in indice_. It starts as a copy of the first button because
        // indice_ is 0.
        const int i = static_cast<int>(CommandFoto.size()) - 1;
        connect(marca, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaDialogSeleccionEmpleado, QStringLiteral("PulsarBoton"), [this, i] { PulsarBoton(i); }));
    }
    Accesos.clear();
    TextMov->setFocus();
}

void DialogSeleccionEmpleado::Destruir() {
    // Later: a button may be the one whose click is closing the dialog.
    for (QPushButton* b : CommandFoto) {
        b->hide();
        b->deleteLater();
    }
    CommandFoto.clear();
    mapa_.clear();
}

void DialogSeleccionEmpleado::Elegir(int persona) {
    if (persona < 0 || persona >= static_cast<int>(personas_.size())) return;
    // Both results are set before accept, since that leads to done, which reads NombreEmpleado.
    idtercero = personas_[static_cast<size_t>(persona)].id;
    NombreEmpleado = personas_[static_cast<size_t>(persona)].Nombre();
    accept();
}

void DialogSeleccionEmpleado::PulsarBoton(int i) {
    if (i < 0 || i >= static_cast<int>(CommandFoto.size())) return;
    Elegir(i == static_cast<int>(CommandFoto.size()) - 1 ? indice_ : i);
}

void DialogSeleccionEmpleado::TeclaMovimiento(int tecla) {
    if (personas_.empty()) return;
    if (tecla == teclas::Enter) {
        Accesos.clear();
        Elegir(indice_);
        return;
    }
    std::vector<QWidget*> controles(CommandFoto.begin(), CommandFoto.end());
    ModuleComponentes::MoverSeleccion(tecla, mapa_, indice_, controles);
}

bool DialogSeleccionEmpleado::eventFilter(QObject* o, QEvent* e) {
    if (o == TextMov && e->type() == QEvent::KeyPress) {
        const int tecla = CodigoTecla(static_cast<QKeyEvent*>(e)->key());
        if (tecla != 0) {
            TeclaMovimiento(tecla);
            // Returning true keeps a handled key from the line edit and from the dialog's own
            // treatment of Enter; other keys go on as usual.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void DialogSeleccionEmpleado::done(int r) {
    // Accepting and rejecting, Escape included, both come here. The message does not keep the
    // dialog open: the id goes to 0 so that no earlier choice remains, and the closing continues.
    if (NombreEmpleado.isEmpty()) {
        ModuleMsg::MsgCaja(QStringLiteral("Seleccione el empleado por favor"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           ModuleMsg::TituloAplicacion());
        idtercero = 0;
    }
    QDialog::done(r);
    Destruir();
}
