/*
 * Walks the descendants of a window and returns one line of text per layout problem.
 * ProblemasTactiles first drops the widgets that are not its to judge, then uses EsTactil and a
 * QLabel cast to pick the controls and captions that go through the clipping, size and text
 * checks. NombreControl names the widget in each message, so an empty list means no check found
 * anything.
 */
#include "RevisionTactil.h"

QString NombreControl(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty() && w->parentWidget()) n = w->parentWidget()->objectName() + QStringLiteral("/?");
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + n;
}

bool EsTactil(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const BtnGeneral*>(w);
}

QStringList ProblemasTactiles(QWidget* ventana, const QList<QWidget*>& aparte) {
    QStringList problemas;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        // isVisibleTo tells what would show if the window were shown, so a window not yet opened
        // can be checked too, while hidden tab pages are passed over.
        if (!w->isVisibleTo(ventana) || w->size().isEmpty()) continue;
        // isAncestorOf is false for the widget itself, so a control in aparte is still checked and
        // only its inner parts are skipped.
        if (std::any_of(aparte.begin(), aparte.end(), [&](QWidget* a) { return a && a->isAncestorOf(w); })) continue;
        // Inner parts of a composite control are judged by their host (a button's caption excepted).
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (qobject_cast<BtnGeneral*>(w->parentWidget()) && !qobject_cast<QToolButton*>(w)) continue;
        const bool tactil = EsTactil(w);
        const auto* etiqueta = qobject_cast<const QLabel*>(w);
        if (!tactil && !etiqueta) continue;
        // Every container up to the window must hold the whole control.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(r)) {
                problemas << QStringLiteral("%1 cortado por %2").arg(NombreControl(w), NombreControl(p));
                // The climb goes outwards from the innermost container; stopping at the first that
                // cuts gives one such message per control.
                break;
            }
            if (p == ventana) break;
        }
        // The rows of an open list are tapped as much as the box itself.
        if (const auto* combo = qobject_cast<const QComboBox*>(w);
            combo && combo->count() > 0 && combo->view()->sizeHintForRow(0) < kMinimoTactil)
            problemas << QStringLiteral("%1 filas pequeñas (%2)").arg(NombreControl(w)).arg(combo->view()->sizeHintForRow(0));
        if (tactil && (w->height() < kMinimoTactil || w->width() < kMinimoTactil))
            problemas << QStringLiteral("%1 pequeño (%2x%3)").arg(NombreControl(w)).arg(w->width()).arg(w->height());
        if (const auto* boton = qobject_cast<const QToolButton*>(w);
            boton && boton->toolButtonStyle() != Qt::ToolButtonIconOnly &&
            boton->fontMetrics().horizontalAdvance(boton->text()) + 8 > boton->width())
            problemas << QStringLiteral("texto cortado: %1 \"%2\"").arg(NombreControl(w), boton->text());
        if (etiqueta && !etiqueta->text().isEmpty() && etiqueta->pixmap().isNull()) {
            // Wrapped text overflows downwards, so its height is compared. Unwrapped text gets one
            // pixel of slack: a hint of 101 fits a label 100 wide, 102 does not.
            const bool cabe = etiqueta->wordWrap() ? etiqueta->heightForWidth(etiqueta->width()) <= etiqueta->height()
                                                   : etiqueta->sizeHint().width() <= etiqueta->width() + 1;
            if (!cabe) problemas << QStringLiteral("texto cortado: %1 \"%2\"").arg(NombreControl(w), etiqueta->text().left(30));
        }
    }
    return problemas;
}
