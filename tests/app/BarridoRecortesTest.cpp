// No screen cuts a figure: on a station of 1024x768 and one of 1366x768, every label, button and
// cell of every screen of the registry that holds a number (an amount, a quantity, a time) shows
// the whole of its text within the screen, its window standing where the program puts it, with a
// day of sales behind the screens so that figures are there to read. A cut "270.600" reads as
// "270.60", another amount.
#include "Barrido.h"
#include "../cashoffice/PruebaCaja.h"
#include "fixtures/DiaNegocio.h"
#include "session/PantallaEstacion.h"
#include "fixtures/CapturaPng.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>

namespace {

const QList<QSize> kPantallas{{1024, 768}, {1366, 768}};

// The buttons a screen needs pressed before its figures show, by caption.
const QMap<QString, QStringList> kMuestranCifras{
    {QStringLiteral("Caja"), {QStringLiteral("cmdCuadreCaja")}},
};

bool TieneCifra(const QString& t) {
    for (QChar c : t)
        if (c.isDigit()) return true;
    return false;
}

// The widest line of the text, as its font draws it.
int AnchoTexto(const QFontMetrics& fm, QString texto) {
    texto.remove(u'&');
    int ancho = 0;
    for (const QString& linea : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// What of the widget a user sees: clipped by every container up to its window, and by the screen.
QRect Visible(const QWidget* w, const QWidget* ventana, const QRect& pantalla) {
    QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        r &= QRect(p->mapTo(ventana, QPoint(0, 0)), p->size());
    r &= ventana->rect();
    return r & pantalla.translated(-ventana->mapToGlobal(QPoint(0, 0)));
}

class BarridoRecortes : public BarridoPantallas {
protected:
    void SetUp() override {
        BarridoPantallas::SetUp();
        if (HasFatalFailure()) return;
        // A day of sales with amounts of six digits, a quantity of two and an open account.
        DiaNegocio dia(db(), FechaDeTrabajo().FechaSistema);
        dia.Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), Moneda(135300))
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada"), Moneda(6000), QStringLiteral("Bebidas"), QStringLiteral("Bar"));
        dia.Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 12}}, QStringLiteral("12:40:00"));
        ASSERT_GT(dia.PagarEfectivo(QStringLiteral("7"), Moneda(500000)), 0) << dia.Rechazo().toStdString();
        dia.Pedido(QStringLiteral("8"), {{QStringLiteral("101"), 1}}, QStringLiteral("13:05:00"));
        ASSERT_GT(dia.PagarEfectivo(QStringLiteral("8")), 0) << dia.Rechazo().toStdString();
        dia.Pedido(QStringLiteral("9"), {{QStringLiteral("201"), 3}}, QStringLiteral("13:30:00"));
        // A reservation for tonight, so that the reservations' lists show their columns.
        db().Query(QStringLiteral("INSERT INTO RESERVAS (FECHA, NOMBRE, TELEFONO, FECHARESERVA, HORA, MESA, ABONO, DETALLES, ESPECIE, ESTADO) "
                                  "VALUES (?, 'Camila Restrepo', '3102223344', ?, '20:30:00', '12', 50000, 'Cumpleaños', 'Efectivo', "
                                  "'Pendiente') RETURNING IDCODIGO"),
                   FechaDeTrabajo().FechaSistema, FechaDeTrabajo().FechaSistema);
        // The till opens with an amount of six digits.
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = ? WHERE NOMBREPRODUCTO = ?"), 270600.0, QStringLiteral("Registro de Control"));
        // Cash received and a discount of the till's own rows, so that the cash count shows
        // amounts of six and seven digits.
        Fila(db(), QStringLiteral("Comandas"),
             {QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), Moneda(-270600), QStringLiteral("Cancelado"),
              QStringLiteral("Efectivo"), {}, {}, QStringLiteral("7"), {}, {}, {}, {}, {}});
        Fila(db(), QStringLiteral("ComanCyG"),
             {QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuento"), Moneda(1234567), {}, QStringLiteral("Efectivo"), {}, {},
              QStringLiteral("7"), {}, {}, {}, {}, {}});
    }

    static void ConTodoElAcceso() { SesionConTodosLosDerechos(); }

    // The figures the window cuts at that screen size, each with where it stands.
    static QStringList Recortes(QWidget* ventana, const QRect& pantalla) {
        QStringList malos;
        const auto anotar = [&](const QWidget* w, const QString& texto, int necesita, int tiene) {
            malos << QStringLiteral("%1 %2 \"%3\": %4 px de %5").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), texto)
                         .arg(necesita).arg(tiene);
        };
        for (QLabel* l : ventana->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(ventana) || l->size().isEmpty() || l->wordWrap()) continue;
            QString texto = l->text();
            if (Qt::mightBeRichText(texto) && l->textFormat() != Qt::PlainText) {
                QTextDocument d;
                d.setHtml(texto);
                texto = d.toPlainText();
            }
            if (!TieneCifra(texto)) continue;
            const int margen = l->margin() * 2 + std::max(0, l->indent());
            const int ancho = AnchoTexto(l->fontMetrics(), texto);
            const QRect sitio = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
            const QRect donde = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                                    QSize(ancho, 1), sitio).translated(l->mapTo(ventana, QPoint(0, 0)));
            const QRect visible = Visible(l, ventana, pantalla);
            if (ancho + margen > l->contentsRect().width() || visible.left() > donde.left() || visible.right() < donde.right())
                anotar(l, texto, ancho, std::min(l->contentsRect().width() - margen, visible.width()));
        }
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(ventana) || b->size().isEmpty() || !TieneCifra(b->text())) continue;
            const int ancho = AnchoTexto(b->fontMetrics(), b->text()) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            const int tiene = std::min(b->width(), Visible(b, ventana, pantalla).width()) - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2;
            if (ancho > tiene) anotar(b, b->text(), ancho, tiene);
        }
        // What an empty box says it takes reads whole, figure or not: "Valor Recibid" names
        // no box.
        for (QLineEdit* e : ventana->findChildren<QLineEdit*>()) {
            if (!e->isVisibleTo(ventana) || e->size().isEmpty() || !e->text().isEmpty() || e->placeholderText().isEmpty()) continue;
            const int marco = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            const QMargins m = e->textMargins();
            // A line edit keeps two pixels of its own on each side of its text.
            const QRect sitio = e->rect().adjusted(marco + m.left() + 2, 0, -marco - m.right() - 2, 0);
            const int ancho = AnchoTexto(e->fontMetrics(), e->placeholderText());
            const QRect donde = QStyle::alignedRect(e->layoutDirection(), QStyle::visualAlignment(e->layoutDirection(), e->alignment()),
                                                    QSize(std::min(ancho, std::max(0, sitio.width())), 1), sitio)
                                    .translated(e->mapTo(ventana, QPoint(0, 0)));
            const QRect visible = Visible(e, ventana, pantalla);
            if (ancho > sitio.width() || visible.left() > donde.left() || visible.right() < donde.right())
                anotar(e, e->placeholderText(), ancho, std::min(sitio.width(), visible.width()));
        }
        // A column's heading reads whole too: "Client" is no heading.
        for (QHeaderView* h : ventana->findChildren<QHeaderView*>()) {
            if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(ventana) || !h->model() || h->viewport()->size().isEmpty()) continue;
            // A heading may spill into its section's margins, never past its lines.
            const int margen = 0;
            const QRect vista(h->viewport()->mapTo(ventana, QPoint(0, 0)), h->viewport()->size());
            const QRect visible = Visible(h->viewport(), ventana, pantalla);
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
                const QString texto = h->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                if (texto.trimmed().isEmpty()) continue;
                const QRect seccion(h->sectionViewportPosition(c) + vista.left(), vista.top(), h->sectionSize(c), vista.height());
                // Sections scrolled out of sight are reached by scrolling.
                if (!seccion.intersects(vista)) continue;
                // A heading may carry a font of its own (bold), completed from the header's.
                const QVariant fuente = h->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
                const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>().resolve(h->font()) : h->font());
                const int ancho = AnchoTexto(fm, texto);
                // Within the viewport a heading is cut by the screen's edge, which no scrolling moves.
                const QRect enVista = seccion & vista;
                const int tiene = (enVista & visible) == enVista ? seccion.width() - margen : (enVista & visible).width() - margen;
                if (ancho > tiene) anotar(h, QStringLiteral("[%1] %2").arg(c).arg(texto), ancho, tiene);
            }
        }
        for (QAbstractItemView* v : ventana->findChildren<QAbstractItemView*>()) {
            if (!v->isVisibleTo(ventana) || !v->model() || v->viewport()->size().isEmpty()) continue;
            const auto* tabla = qobject_cast<QTableView*>(v);
            const QRect vista = Visible(v->viewport(), ventana, pantalla);
            const QPoint origen = v->viewport()->mapTo(ventana, QPoint(0, 0));
            // A cell keeps a margin of its own on each side of its text.
            const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
            QAbstractItemModel* m = v->model();
            for (int f = 0; f < m->rowCount(v->rootIndex()); ++f) {
                if (tabla && tabla->isRowHidden(f)) continue;
                for (int c = 0; c < m->columnCount(v->rootIndex()); ++c) {
                    if (tabla && tabla->isColumnHidden(c)) continue;
                    const QModelIndex i = m->index(f, c, v->rootIndex());
                    const QString texto = i.data(Qt::DisplayRole).toString();
                    if (!TieneCifra(texto)) continue;
                    const QRect celda = v->visualRect(i);
                    if (celda.isEmpty()) continue;
                    // Rows scrolled out of sight are reached by scrolling.
                    const QRect enVentana = celda.translated(origen);
                    if (!enVentana.intersects(QRect(origen, v->viewport()->size()))) continue;
                    const QVariant fuente = i.data(Qt::FontRole);
                    const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>() : v->font());
                    const int ancho = AnchoTexto(fm, texto);
                    const bool icono = i.data(Qt::DecorationRole).isValid() || i.data(Qt::CheckStateRole).isValid();
                    const int tiene = celda.width() - margen - (icono ? v->iconSize().width() + margen : 0);
                    const QVariant al = i.data(Qt::TextAlignmentRole);
                    const Qt::Alignment alineado = al.isValid() ? Qt::Alignment(al.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
                    const QRect donde = QStyle::alignedRect(v->layoutDirection(), QStyle::visualAlignment(v->layoutDirection(), alineado),
                                                            QSize(std::min(ancho, std::max(0, tiene)), 1),
                                                            enVentana.adjusted(margen / 2, 0, -margen / 2, 0));
                    // Within the viewport a cell is cut by the screen's edge, which no scrolling moves.
                    const QRect enVista = enVentana & QRect(origen, v->viewport()->size());
                    const bool fueraDePantalla = enVista.intersects(donde) && (vista.left() > donde.left() || vista.right() < donde.right());
                    if (ancho > tiene || fueraDePantalla)
                        anotar(v, QStringLiteral("[%1,%2] %3").arg(f).arg(c).arg(texto), ancho,
                               fueraDePantalla ? std::max(0, std::min(vista.right(), donde.right()) - donde.left() + 1) : tiene);
                }
            }
        }
        return malos;
    }

    // With TESSMAR_CAPTURAS_RECORTES naming a folder, each window is kept there as it stood.
    static void Capturar(QWidget* ventana, const QString& caption, const QSize& s) {
        const QString carpeta = qEnvironmentVariable("TESSMAR_CAPTURAS_RECORTES");
        if (carpeta.isEmpty()) return;
        QDir().mkpath(carpeta);
        QString nombre = caption;
        nombre.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        GuardarPng(ventana->grab(), QStringLiteral("%1/%2_%3x%4.png").arg(carpeta, nombre).arg(s.width()).arg(s.height()));
    }
};

// The calendars and date boxes of the window that do not name months in Spanish.
QStringList EnOtroIdioma(QWidget* ventana) {
    QStringList l;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!qobject_cast<QCalendarWidget*>(w) && !qobject_cast<QDateTimeEdit*>(w)) continue;
        // Hidden ones too, as they will show.
        w->ensurePolished();
        if (w->locale().monthName(3) != QStringLiteral("marzo"))
            l << QStringLiteral("%1 %2 (%3)").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->locale().monthName(3));
    }
    return l;
}

// The texts of the window's buttons and labels with a character their font cannot draw: it shows
// as an empty box.
QStringList SinGlifo(QWidget* ventana) {
    QStringList l;
    const auto revisar = [&](const QWidget* w, const QString& texto) {
        const QFontMetrics fm(w->font());
        for (const uint c : texto.toUcs4())
            if (c > 0x7f && !QChar::isSpace(c) && !fm.inFontUcs4(c)) {
                l << QStringLiteral("%1 %2 \"%3\" (U+%4)").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), texto)
                         .arg(c, 4, 16, QLatin1Char('0'));
                return;
            }
    };
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) revisar(b, b->text());
    for (QLabel* e : ventana->findChildren<QLabel*>())
        if (e->textFormat() == Qt::PlainText || !Qt::mightBeRichText(e->text())) revisar(e, e->text());
    return l;
}

// One walk over the registry for the rules of what a screen reads: it is whole, its calendars
// speak the user's language, and no character shows as an empty box. On a station's screen of
// each size each window opens as the program opens it, where the program puts it, and shows the
// panels its figures are on: a figure the screen's edge cuts, or that lies past it, is as cut as
// one its box cuts.
TEST_F(BarridoRecortes, NoScreenCutsAFigureAndEveryCalendarAndGlyphReadsWhole) {
    QStringList recortes, abiertas, idioma, glifos;
    for (const QSize& s : kPantallas) {
        const PantallaEstacion estacion(s);
        ASSERT_TRUE(estacion.Error().isEmpty()) << estacion.Error().toStdString();
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        const bool primera = s == kPantallas.front();
        for (const QString& caption : RegistroPantallas::Global().Captions()) {
            ConTodoElAcceso();
            if (!RegistroPantallas::Global().Abrir(caption)) continue;
            QPointer<QWidget> ventana = RegistroPantallas::Global().Abierta(caption);
            if (!ventana) continue;
            if (primera) abiertas << caption;
            QApplication::processEvents();
            // The presses that bring a screen's figures up.
            for (const QString& boton : kMuestranCifras.value(caption))
                if (auto* b = ventana->findChild<QAbstractButton*>(boton)) b->click();
            QApplication::processEvents();
            // Rows a table folds away (a section's detail) show when unfolded: they are judged too.
            for (QTableView* t : ventana->findChildren<QTableView*>())
                if (t->model())
                    for (int f = 0; f < t->model()->rowCount(); ++f)
                        if (t->isRowHidden(f)) t->setRowHidden(f, false);
            QApplication::processEvents();
            if (primera) {
                for (const QString& w : EnOtroIdioma(ventana)) idioma << caption + QStringLiteral(": ") + w;
                for (const QString& w : SinGlifo(ventana)) glifos << caption + QStringLiteral(": ") + w;
            }
            if (ventana) {
                Capturar(ventana, caption, s);
                for (const QString& r : Recortes(ventana, pantalla))
                    recortes << QStringLiteral("%1 a %2x%3: %4").arg(caption).arg(s.width()).arg(s.height()).arg(r);
            }
            ConTodoElAcceso();
            RegistroPantallas::Global().CerrarTodas();
            if (ventana) ventana->deleteLater();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(abiertas.contains(QStringLiteral("Caja"))) << abiertas.join(u',').toStdString();
    EXPECT_TRUE(recortes.isEmpty()) << recortes.join(u'\n').toStdString();
    EXPECT_TRUE(idioma.isEmpty()) << idioma.join(u'\n').toStdString();
    EXPECT_TRUE(glifos.isEmpty()) << glifos.join(u'\n').toStdString();
}

} // namespace
