#include "FrmPuc.h"

#include "base/ModuleComponentes.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QStringList kCaptions{QStringLiteral("Nuevo Insumo"),       QStringLiteral("Receta"),
                            QStringLiteral("Gestion de Produccion"), QStringLiteral("Remision Productos"),
                            QStringLiteral("Recepcion Insumos"),  QStringLiteral("Cierre"),
                            QStringLiteral("Dinamica")};
constexpr int kBotones = 8;
} // namespace

FrmPuc::FrmPuc(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmPuc"));
    setWindowTitle(QStringLiteral("Puc"));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* primero = new QPushButton(Frame1);
    primero->setObjectName(QStringLiteral("Boton0"));
    Boton.push_back(primero);
    Frame1->installEventFilter(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame1);
    resize(640, 240);
}

void FrmPuc::CargarBotones() {
    Frame1->show();
    int filas = 2;
    // Once made, the buttons are laid out again, never made twice.
    const bool cargados = static_cast<int>(Boton.size()) >= kBotones;
    ModuleComponentes::DistribuirControles(Boton, Frame1, kBotones, 0, filas, cargados, [this](QWidget*) {
        auto* b = new QPushButton(Frame1);
        b->setObjectName(QStringLiteral("Boton%1").arg(Frame1->findChildren<QPushButton*>().size() - 1));
        return b;
    });
    for (int i = 0; i < static_cast<int>(Boton.size()) && i < kBotones; ++i) {
        auto* b = static_cast<QPushButton*>(Boton[i]);
        // Rounding each cell apart may reach one pixel past the frame: keep every button inside it.
        b->setGeometry(b->geometry().intersected(Frame1->rect()));
        // A button's own pressed state as text, as the last one keeps it.
        b->setText(b->isDown() ? QStringLiteral("True") : QStringLiteral("False"));
        if (i < kCaptions.size()) b->setText(kCaptions[i]);
        b->show();
    }
}

void FrmPuc::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) CargarBotones();
    QWidget::changeEvent(e);
}

bool FrmPuc::eventFilter(QObject* o, QEvent* e) {
    // The buttons follow the frame's size once they exist.
    if (o == Frame1 && e->type() == QEvent::Resize && static_cast<int>(Boton.size()) >= kBotones) CargarBotones();
    return QWidget::eventFilter(o, e);
}
