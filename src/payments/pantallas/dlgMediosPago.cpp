/*
 * Draws the payment means as a grid of picture buttons and closes with the description of the one
 * pressed. Each showing clears the earlier result and rebuilds the buttons from the list held by
 * logica_. A press goes through Pulsar, which stores the name and accepts; any rejection clears
 * the name, so an empty result means that nothing was chosen.
 */
#include "dlgMediosPago.h"
#include "controls/Comun.h"

#include "base/SesionPagos.h"
#include "base/LimiteErrores.h"
#include "controls/clasBackGround.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QString>

namespace {
const QString kPantallaDlgMediosPago = QStringLiteral("dlgMediosPago");
// The light green of the first means, shown highlighted.
const QColor kVerdeResaltado(128, 255, 128);
} // namespace

// The session's list is taken when the dialog is built; a later change of the session's means does
// not alter this dialog.
dlgMediosPago::dlgMediosPago(QWidget* parent) : dlgMediosPago(SesionPagos().MediosPagoUsuario, parent) {}

dlgMediosPago::dlgMediosPago(std::vector<RegMedioPago> medios, QWidget* parent)
    : QDialog(parent), logica_(std::move(medios)) {
    setObjectName(kPantallaDlgMediosPago);
    setWindowTitle(QStringLiteral("Medios de Pago"));
    controles::IconoPrincipal(this);
    frmMediosPago = new QWidget(this);
    frmMediosPago->setObjectName(QStringLiteral("frmMediosPago"));
    // CargarBotones lays the grid out for these same two constants, so the frame is fixed to them.
    frmMediosPago->setFixedSize(kAnchoMarco, kAltoMarco);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont f = lblTitulo->font();
    f.setPointSizeF(14);
    f.setBold(true);
    lblTitulo->setFont(f);
    lblTitulo->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(lblTitulo);
    l->addWidget(frmMediosPago);
}

// Also shows or hides the label: an empty title takes it away again.
void dlgMediosPago::setTitulo(const QString& titulo) {
    setWindowTitle(titulo);
    lblTitulo->setText(titulo);
    lblTitulo->setVisible(!titulo.isEmpty());
}

void dlgMediosPago::showEvent(QShowEvent* e) {
    LimiteErrores::Ejecutar(kPantallaDlgMediosPago, QStringLiteral("Form_Load"), [this] {
        logica_.Abrir();
        CargarBotones();
    });
    QDialog::showEvent(e);
}

void dlgMediosPago::reject() {
    logica_.Cancelar();
    QDialog::reject();
}

void dlgMediosPago::CargarBotones() {
    // A second showing builds the buttons afresh instead of adding to the first ones.
    for (QToolButton* b : BtnMedioPago) delete b;
    // The deleted buttons leave dangling pointers in the vector, so it is emptied before new ones
    // are added.
    BtnMedioPago.clear();
    if (!fondo_) fondo_ = new clasBackGround(this);
    const auto& medios = logica_.Medios();
    // At least 1, since the logic puts an empty means into an empty list; the highlighted copy
    // below relies on that when it reads element 0.
    const int n = static_cast<int>(medios.size());
    const auto d = LogicaMediosPago::Disposicion(n, kAnchoMarco, kAltoMarco);
    QFont fuente = font();
    fuente.setPointSizeF(13);
    fuente.setBold(true);
    // Builds one button and appends it to BtnMedioPago, which is how the next showing finds it to
    // delete it. The click is left to the caller, because the highlighted copy needs another index
    // than its own number.
    const auto crear = [&](int i, const ModuleComponentes::Rectangulo& r, const RegMedioPago& m) {
        auto* b = new QToolButton(frmMediosPago);
        b->setObjectName(QStringLiteral("BtnMedioPago_%1").arg(i));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(fuente);
        // The casts drop fractions: a width of 213.67 becomes 213.
        b->setGeometry(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width), static_cast<int>(r.Height));
        // The picture takes the upper half of the button, fitted inside a 32-pixel margin.
        const QSize area(b->width(), b->height() / 2);
        if (!m.Imagen.isNull()) {
            const QRect donde = clasBackGround::RectanguloAjustado(m.Imagen.size(), area, 32);
            b->setIcon(clasBackGround::Pintar(m.Imagen, area, donde, b->palette().button().color()));
            b->setIconSize(area);
        }
        b->setText(m.Descripcion);
        b->setEnabled(true);
        b->show();
        BtnMedioPago.push_back(b);
        return b;
    };
    for (int i = 0; i < n; ++i) {
        QToolButton* b = crear(i, d->elementos[static_cast<size_t>(i)], medios[static_cast<size_t>(i)]);
        // i is captured by value, so each button keeps its own index after the loop has ended.
        connect(b, &QToolButton::clicked, this, [this, i] { Pulsar(i); });
    }
    // The first means again, in light green over its own button.
    QToolButton* copia = crear(n, d->elementos[0], medios[0]);
    copia->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; }").arg(kVerdeResaltado.name()));
    copia->raise();
    // Gives index 0, the same result as the button it covers; passing n would fall outside the
    // list and yield an empty name.
    connect(copia, &QToolButton::clicked, this, [this] { Pulsar(0); });
}

// The name is stored before accept closes the dialog, so the caller can read it as soon as the
// dialog returns.
void dlgMediosPago::Pulsar(int indice) {
    LimiteErrores::Ejecutar(kPantallaDlgMediosPago, QStringLiteral("BtnMedioPago_Click"), [&] {
        logica_.Elegir(indice);
        accept();
    });
}
