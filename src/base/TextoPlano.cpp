#include "TextoPlano.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

namespace {

constexpr const char* kPropio = "tessmarMarcadoPropio";

class FiltroTextoPlano : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::Polish:
            // Polish reaches a widget before it is first shown or laid out, whoever built it
            // and whatever its text is by then; later texts keep the format.
            if (auto* etiqueta = qobject_cast<QLabel*>(objeto)) Aplanar(etiqueta);
            break;
        case QEvent::ToolTip:
            return MostrarTip(objeto, static_cast<QHelpEvent*>(evento));
        default:
            break;
        }
        return false;
    }

private:
    static void Aplanar(QLabel* etiqueta) {
        // Qt's own tooltip label shows what MostrarTip gave it: markup the filter wrote.
        if (etiqueta->inherits("QTipLabel") || TextoPlano::EsPropio(etiqueta)) return;
        if (etiqueta->textFormat() != Qt::PlainText) etiqueta->setTextFormat(Qt::PlainText);
    }

    // A widget's tooltip, or an item's under the pointer, shown as typed: Qt would show a tip
    // that looks like markup as rich text, with its pictures loaded.
    static bool MostrarTip(QObject* objeto, QHelpEvent* ayuda) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w) return false;
        QString tip;
        if (auto* vista = qobject_cast<QAbstractItemView*>(w->parentWidget()); vista && vista->viewport() == w)
            tip = vista->indexAt(ayuda->pos()).data(Qt::ToolTipRole).toString();
        else
            tip = w->toolTip();
        // Nothing of its own (a menu's action, a tab): Qt goes on with it, up to the parent.
        if (tip.isEmpty()) return false;
        QToolTip::showText(ayuda->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), w, {}, w->toolTipDuration());
        return true;
    }
};

} // namespace

namespace TextoPlano {

void Instalar() {
    static QPointer<FiltroTextoPlano> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroTextoPlano(qApp);
    qApp->installEventFilter(filtro);
}

void MarcarPropio(QLabel* etiqueta) {
    if (!etiqueta) return;
    etiqueta->setProperty(kPropio, true);
    etiqueta->setTextFormat(Qt::RichText);
}

bool EsPropio(const QWidget* w) { return w && w->property(kPropio).toBool(); }

QString Escapar(const QString& texto) { return texto.toHtmlEscaped(); }

bool MuestraMarcado(const QLabel* etiqueta) {
    return etiqueta->textFormat() == Qt::RichText ||
           (etiqueta->textFormat() == Qt::AutoText && Qt::mightBeRichText(etiqueta->text()));
}

} // namespace TextoPlano
