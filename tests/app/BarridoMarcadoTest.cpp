// A stored text that looks like markup shows as typed on every screen the menus open and in the
// dialogs their buttons open: the names, descriptions and notes of the database start with a
// bold tag and a picture whose file the test watches. No label may render it as rich text, no
// tooltip may hand it to Qt as markup, and the picture is never opened (a pipe there would stop
// the station, a device like /dev/zero fill its memory). The sweep walks the program's own
// screen registry, so a window added later is swept without being named.
#include "Barrido.h"

#include "base/TextoPlano.h"

#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QToolTip>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The columns whose texts a user names things with: they are shown on labels, lists and grids.
const QRegularExpression kColumnaNombre(QStringLiteral("nombre|descrip|detalle|razon|concepto|observ|direcc|nota|titulo|empresa|labor|apellido|caption|medio"),
                                        QRegularExpression::CaseInsensitiveOption);

class BarridoMarcado : public BarridoPantallas {
protected:
    void SetUp() override {
        BarridoPantallas::SetUp();
        if (HasFatalFailure()) return;
        imagen_ = carpeta_.filePath(QStringLiteral("vigilada.png"));
        QImage punto(2, 2, QImage::Format_RGB32);
        punto.fill(Qt::red);
        ASSERT_TRUE(punto.save(imagen_));
        // Any opening of the picture's file, by any code of the process, is an event here.
        vigia_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(vigia_, 0);
        ASSERT_GE(inotify_add_watch(vigia_, imagen_.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS), 0);
        marcado_ = QStringLiteral("<b>x</b><img src=\"%1\">").arg(imagen_);
        MarcarTextosGuardados();
        // The settings as read again, and the user the sweep works as, carry it too.
        const QDate dia = FechaDeTrabajo().FechaSistema;
        DAO_XX0100().VariablesEntorno();
        FechaDeTrabajo().FechaSistema = dia;
        FechaDeTrabajo().FechaSistemaTexto = dia.toString(QStringLiteral("dd/MM/yyyy"));
        NombreSesion() = marcado_ + QStringLiteral("MAESTRO");
    }
    void TearDown() override {
        NombreSesion() = QStringLiteral("MAESTRO");
        if (vigia_ >= 0) ::close(vigia_);
        BarridoPantallas::TearDown();
    }

    // Every name-like text of every row the new database holds starts with the markup; a prefix
    // keeps texts that must differ apart.
    void MarcarTextosGuardados() {
        for (const ModuloEsquema& m : EsquemaCompleto())
            for (const TablaEsquema& t : m.tablas)
                for (const ColumnaEsquema& c : t.columnas) {
                    if (c.tipo != plataforma::TipoColumna::Texto || !kColumnaNombre.match(c.nombre).hasMatch()) continue;
                    const QString col = Citar(c.nombre);
                    filas_ += db().Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? || %2 WHERE %2 IS NOT NULL").arg(Citar(t.nombre), col), marcado_);
                }
    }

    // Whether the picture's file was opened since the last call.
    bool ImagenAbierta() {
        bool abierta = false;
        char eventos[4096];
        while (::read(vigia_, eventos, sizeof eventos) > 0) abierta = true;
        return abierta;
    }

    QString imagen_, marcado_;
    int vigia_ = -1;
    long long filas_ = 0;
};

TEST_F(BarridoMarcado, AStoredTextThatLooksLikeMarkupShowsAsTypedOnEveryScreen) {
    ASSERT_GT(filas_, 0) << "the new database has no named row to mark";
    ASSERT_FALSE(ImagenAbierta());
    QStringList ricas, tips, abiertasImagen;
    int vistas = 0;
    const QStringList abiertas = CadaPantalla([&](const QString& caption, QWidget* w) {
        QPointer<QWidget> ventana(w);
        LlevarAEstado(caption, ventana);
        if (!ventana) return;
        QApplication::processEvents();
        for (QLabel* l : ventana->findChildren<QLabel*>()) {
            if (!l->text().contains(u'<')) continue;
            if (l->text().contains(QStringLiteral("<b>x</b>"))) ++vistas;
            if (TextoPlano::MuestraMarcado(l) && !TextoPlano::EsPropio(l))
                ricas << QStringLiteral("%1: %2 \"%3\"").arg(caption, l->objectName(), l->text().left(80));
        }
        // The tooltips of its widgets and of the items of its lists and grids, asked as a resting
        // pointer asks: what Qt is handed shows the markup escaped.
        const auto pedirTip = [&](QWidget* receptor, QPoint donde, const QString& quien) {
            QHelpEvent ayuda(QEvent::ToolTip, donde, receptor->mapToGlobal(donde));
            QApplication::sendEvent(receptor, &ayuda);
            if (QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("<b>x</b>")) && !tips.contains(caption + QStringLiteral(": ") + quien))
                tips << caption + QStringLiteral(": ") + quien;
            QToolTip::hideText();
        };
        for (QWidget* h : ventana->findChildren<QWidget*>())
            if (h->toolTip().contains(u'<')) pedirTip(h, h->rect().center(), h->objectName());
        for (QAbstractItemView* v : ventana->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* modelo = v->model();
            if (!modelo) continue;
            for (int f = 0; f < std::min(modelo->rowCount(), 40); ++f)
                for (int c = 0; c < modelo->columnCount(); ++c) {
                    const QModelIndex i = modelo->index(f, c);
                    if (!i.data(Qt::ToolTipRole).toString().contains(u'<')) continue;
                    v->scrollTo(i);
                    pedirTip(v->viewport(), v->visualRect(i).center(), QStringLiteral("%1 (celdas)").arg(v->objectName()));
                }
        }
        if (ImagenAbierta()) abiertasImagen << caption;
    });
    if (ImagenAbierta()) abiertasImagen << QStringLiteral("(al cerrar)");
    EXPECT_EQ(SinAbrir(abiertas), "") << "captions of the registry the sweep did not open";
    EXPECT_GE(vistas, 2) << "the sweep saw too few stored texts to tell anything";
    EXPECT_EQ(ricas.join(u'\n').toStdString(), "") << "labels that render a stored text as markup";
    EXPECT_EQ(tips.join(u'\n').toStdString(), "") << "tooltips handed to Qt as markup";
    EXPECT_EQ(abiertasImagen.join(u'\n').toStdString(), "") << "screens that opened the picture a stored text names";
}

} // namespace
