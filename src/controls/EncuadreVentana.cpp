#include "EncuadreVentana.h"

#include "Comun.h"

#include <QBoxLayout>
#include <algorithm>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace controles {

namespace {
constexpr int kMarcoAncho = 16;  // two borders
constexpr int kMarcoAlto = 40;   // a title bar and the borders
constexpr int kAltoBoton = 44;   // a finger's height
const char* const kGeometriaNormal = "geometriaAntesDeAmpliar";
const char* const kBotonAmpliar = "cmdAmpliarVentana";

QPushButton* BotonVentana(const char* nombre, const QString& texto, QWidget* padre) {
    auto* b = new BotonTactil(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(110, kAltoBoton);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

void EncuadrarVentana(QWidget* ventana, QSize deseado, const QRect& area) {
    if (!ventana || !area.isValid()) return;
    // The frame the window manager adds (title bar, borders) counts against the area; before
    // the window is first shown it is not known yet, so room for a usual one is kept.
    QSize marco = ventana->frameGeometry().size() - ventana->geometry().size();
    if (marco.isEmpty()) marco = QSize(kMarcoAncho, kMarcoAlto);
    const QSize libre = (area.size() - marco).expandedTo(QSize(1, 1));
    deseado = deseado.expandedTo(ventana->minimumSize());
    const QSize tam = deseado.isValid() && !deseado.isEmpty() ? deseado.boundedTo(libre) : libre;
    ventana->resize(tam);
    const QSize total = tam + marco;
    ventana->move(area.x() + (area.width() - total.width()) / 2, area.y() + (area.height() - total.height()) / 2);
}

void EncuadrarEnPantalla(QWidget* ventana, QSize deseado) {
    if (!ventana) return;
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (pantalla) EncuadrarVentana(ventana, deseado, pantalla->availableGeometry());
}

void MantenerEnPantalla(QWidget* ventana) {
    if (!ventana) return;
    QLayout* l = ventana->layout();
    if (l) l->activate();
    const QRect area = AreaDisponible(*ventana);
    if (area.isEmpty()) return;
    // Never below what the layout needs: a squeezed window cuts its own texts. A window whose
    // layout is wider than the screen keeps its near side on it.
    const QSize minimo = l ? ventana->minimumSize().expandedTo(l->totalMinimumSize()) : ventana->minimumSize();
    QRect g = ventana->geometry();
    g.setSize(g.size().boundedTo(area.size()).expandedTo(minimo));
    if (g.right() > area.right()) g.moveRight(area.right());
    if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
    if (g.left() < area.left()) g.moveLeft(area.left());
    if (g.top() < area.top()) g.moveTop(area.top());
    if (g != ventana->geometry()) ventana->setGeometry(g);
}

void AlternarAmpliada(QWidget* ventana) {
    if (!ventana) return;
    const QVariant antes = ventana->property(kGeometriaNormal);
    if (antes.isValid()) {
        ventana->setProperty(kGeometriaNormal, QVariant());
        ventana->setGeometry(antes.toRect());
    } else {
        const QRect area = AreaDisponible(*ventana);
        if (area.isEmpty()) return;
        ventana->setProperty(kGeometriaNormal, ventana->geometry());
        // A minimum larger than the screen would push the window's buttons off it.
        ventana->setMinimumSize(ventana->minimumSize().boundedTo(area.size()));
        ventana->setGeometry(area);
    }
    for (auto* b : ventana->findChildren<QPushButton*>(QString::fromLatin1(kBotonAmpliar)))
        b->setText(antes.isValid() ? QStringLiteral("Ampliar") : QStringLiteral("Reducir"));
}

QPushButton* BotonAmpliar(QWidget* ventana, QWidget* padre) {
    auto* b = BotonVentana(kBotonAmpliar, QStringLiteral("Ampliar"), padre);
    QObject::connect(b, &QPushButton::clicked, b, [v = QPointer<QWidget>(ventana)] { AlternarAmpliada(v); });
    return b;
}

QPushButton* BotonCerrar(QWidget* ventana, QWidget* padre) {
    auto* b = BotonVentana("cmdCerrarVentana", QStringLiteral("Cerrar"), padre);
    QObject::connect(b, &QPushButton::clicked, b, [v = QPointer<QWidget>(ventana)] {
        if (v) v->close();
    });
    return b;
}



QPushButton* BotonCerrarAlPie(QWidget* ventana) {
    auto* b = BotonCerrar(ventana, ventana);
    QLayout* l = ventana->layout();
    if (auto* caja = qobject_cast<QBoxLayout*>(l)) {
        if (caja->direction() == QBoxLayout::TopToBottom || caja->direction() == QBoxLayout::BottomToTop) {
            auto* fila = new QHBoxLayout;
            fila->addStretch(1);
            fila->addWidget(b);
            caja->addLayout(fila);
        } else if (auto* columna = caja->count() > 0 ? qobject_cast<QBoxLayout*>(caja->itemAt(caja->count() - 1)->layout()) : nullptr;
                   columna && (columna->direction() == QBoxLayout::TopToBottom || columna->direction() == QBoxLayout::BottomToTop)) {
            // Side by side columns: at the foot of the last one, so the window grows no wider.
            auto* fila = new QHBoxLayout;
            fila->addStretch(1);
            fila->addWidget(b);
            columna->addLayout(fila);
        } else {
            caja->addWidget(b, 0, Qt::AlignBottom);
        }
    } else if (auto* rejilla = qobject_cast<QGridLayout*>(l)) {
        rejilla->addWidget(b, rejilla->rowCount(), 0, 1, std::max(1, rejilla->columnCount()), Qt::AlignRight);
    } else {
        // A window placed by hand keeps it in its bottom right corner.
        b->adjustSize();
        b->move(ventana->width() - b->width() - 8, ventana->height() - b->height() - 8);
        b->raise();
    }
    return b;
}

} // namespace controles
