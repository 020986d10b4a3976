/*
 * Draws tax forms as scrollable panels with numbered boxes and lays labels or check boxes over
 * them. ImagenFormulario stacks sections from top to bottom, remembers the rectangle of each box
 * and paints from those lists. MarcoFormulario holds the image in a scroll area and finds a
 * label's place by box number, so a form must add its sections before its labels. Frame3, Frame4
 * and Frame5 each describe one form in their constructor. Frame3 alone also follows the mouse: it
 * reacts to clicks on the image and on its labels.
 */
#include "FormulariosImpuestos.h"

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kMargen = 20;
constexpr int kAltoCasilla = 44;
// A twip is 1/1440 of an inch, so at 96 pixels per inch one pixel is 15 twips.
constexpr int kTwipsPorPixel = 15;

// Both ends of a range are included, and several ranges leave gaps in the numbering: {71, 75} and
// {77, 80} give nine boxes without number 76.
QVector<QPair<int, QString>> Renglones(std::initializer_list<std::pair<int, int>> rangos) {
    QVector<QPair<int, QString>> v;
    for (const auto& [desde, hasta] : rangos)
        for (int n = desde; n <= hasta; ++n) v.append({n, QStringLiteral("Renglón %1").arg(n)});
    return v;
}

} // namespace

ImagenFormulario::ImagenFormulario(const QString& titulo, const QString& subtitulo, QWidget* parent)
    : QWidget(parent), titulo_(titulo), subtitulo_(subtitulo) {
    setObjectName("Imagen");
    // Without tracking, Qt reports movement only while a button is held, and Movimiento would miss
    // the plain hovering that comes before a click.
    setMouseTracking(true);
    setFixedWidth(kAncho);
}

// Adds a section below the previous ones; `alto_` is the running bottom edge, so the order of the
// calls is the order on the form. `porFila` divides the width and must be at least 1. Box numbers
// should not repeat within a form, since labels find their rectangle by number.
void ImagenFormulario::Seccion(const QString& nombre, const QVector<QPair<int, QString>>& casillas, int porFila) {
    const int ancho = (kAncho - 2 * kMargen) / porFila;
    secciones_.append({QRect(kMargen, alto_, kAncho - 2 * kMargen, 24), nombre});
    alto_ += 26;
    for (int i = 0; i < casillas.size(); ++i) {
        const QRect r(kMargen + (i % porFila) * ancho, alto_ + (i / porFila) * kAltoCasilla, ancho, kAltoCasilla);
        casillas_.append({casillas[i].first, casillas[i].second, r});
        rects_.insert(casillas[i].first, r);
    }
    // Rounds the number of rows up so that a partly filled last row keeps its full height: 15
    // boxes at 4 per row take (15 + 3) / 4 = 4 rows, that is 176 pixels plus a gap of 10.
    alto_ += ((static_cast<int>(casillas.size()) + porFila - 1) / porFila) * kAltoCasilla + 10;
    // The height is fixed again after each section because the scroll area takes its range from
    // the size of this widget.
    setFixedHeight(alto_ + 20);
}

// Paints only the empty form. The values are child widgets, which Qt draws over their parent, so
// changing a label needs no work here. The white background must come first, as it covers the
// whole widget.
void ImagenFormulario::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(0, 90, 60), 2));
    p.drawRect(rect().adjusted(4, 4, -5, -5));
    // The title band.
    p.fillRect(QRect(kMargen, kMargen, kAncho - 2 * kMargen, 50), QColor(0, 90, 60));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"), 13, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(kMargen + 10, kMargen, kAncho - 2 * kMargen - 20, 30), Qt::AlignLeft | Qt::AlignVCenter, titulo_);
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(kMargen + 10, kMargen + 28, kAncho - 2 * kMargen - 20, 20), Qt::AlignLeft | Qt::AlignVCenter, subtitulo_);
    for (const auto& [r, nombre] : secciones_) {
        p.fillRect(r, QColor(200, 230, 210));
        p.setPen(QColor(0, 60, 40));
        f.setBold(true);
        p.setFont(f);
        p.drawText(r.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, nombre);
    }
    f.setBold(false);
    f.setPointSize(7);
    p.setFont(f);
    // Number and caption go at the top edge of the box; Etiqueta uses the space below them.
    for (const auto& c : casillas_) {
        p.setPen(QColor(0, 90, 60));
        p.drawRect(c.rect);
        p.drawText(c.rect.adjusted(3, 1, -3, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1  %2").arg(c.numero).arg(c.texto));
    }
}

// The position is relative to the image itself, so it does not change with the scrolling of the
// area around it.
void ImagenFormulario::mouseMoveEvent(QMouseEvent* e) { emit Movimiento(e->position().toPoint()); }

// Carries no position: a receiver that needs one must keep the last point given by Movimiento.
void ImagenFormulario::mouseReleaseEvent(QMouseEvent*) { emit Clic(); }

MarcoFormulario::MarcoFormulario(const QString& nombre, ImagenFormulario* imagen, QWidget* parent) : QFrame(parent), imagen_(imagen) {
    setObjectName(nombre);
    setFrameShape(QFrame::Box);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    area_ = new QScrollArea(this);
    area_->setObjectName("Area");
    // The scroll area takes ownership of the image, which the forms create without a parent.
    // Labels added later are children of the image and so scroll with it.
    area_->setWidget(imagen_);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    v->addWidget(area_);
    // The panel stays out of sight until Mostrar is called.
    hide();
}

void MarcoFormulario::Mostrar() {
    show();
    raise();
    // Returns to the top left corner, so a form that was left scrolled down reopens at its
    // beginning.
    area_->ensureVisible(0, 0);
}

// Creates the label `indice` over a box. A negative `casilla` means that the box has the same
// number as the label; Frame4 and Frame5 pass it where the two differ. The box must already exist
// through Seccion.
QLabel* MarcoFormulario::Etiqueta(const QString& arreglo, int indice, const QString& caption, int casilla) {
    const QRect r = imagen_->RectCasilla(casilla < 0 ? indice : casilla);
    auto* l = new QLabel(caption, imagen_);
    l->setObjectName(QStringLiteral("%1_%2").arg(arreglo).arg(indice));
    l->setFont(QFont(QStringLiteral("Arial"), 9));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The lower part of the box, below its number and caption.
    l->setGeometry(r.adjusted(4, 16, -4, -2));
    // Keyed by index, which Frame3 uses to find out which label was clicked.
    Etiquetas.insert(indice, l);
    return l;
}

Frame3::Frame3(QWidget* parent)
    : MarcoFormulario(QStringLiteral("Frame3"),
                      new ImagenFormulario(QStringLiteral("Declaración del Impuesto sobre las Ventas - IVA"),
                                           QStringLiteral("Formulario 300 - periodo bimestral")),
                      parent) {
    auto* img = imagen_;
    img->setObjectName("Image1");
    img->Seccion(QStringLiteral("Datos del declarante"),
                 {{1, QStringLiteral("Año")}, {3, QStringLiteral("Periodo")}, {5, QStringLiteral("Número de identificación")},
                  {7, QStringLiteral("Primer apellido")}, {8, QStringLiteral("Segundo apellido")}, {9, QStringLiteral("Primer nombre")},
                  {10, QStringLiteral("Otros nombres")}, {11, QStringLiteral("Razón social")}, {12, QStringLiteral("Dirección seccional")}},
                 3);
    img->Seccion(QStringLiteral("Ingresos brutos y devoluciones"), Renglones({{27, 41}}), 4);
    img->Seccion(QStringLiteral("Impuesto generado"), Renglones({{42, 55}}), 4);
    img->Seccion(QStringLiteral("Impuesto descontable"), Renglones({{56, 69}}), 4);
    img->Seccion(QStringLiteral("Liquidación privada"), Renglones({{71, 75}, {77, 80}}), 4);
    img->Seccion(QStringLiteral("Pago"), {{980, QStringLiteral("Pago total")}}, 2);
    // Sample values by label index; for the other indices value() returns an empty string and the
    // label starts blank.
    const QMap<int, QString> muestras{{1, QStringLiteral("2024")}, {3, QStringLiteral("1")}, {5, QStringLiteral("900123456")}};
    // These indices must match the box numbers of the sections above, gaps included: 70 and 76
    // have neither box nor label.
    QVector<int> indices{1, 3, 5, 980};
    for (int n = 7; n <= 12; ++n) indices << n;
    for (int n = 27; n <= 69; ++n) indices << n;
    for (int n = 71; n <= 75; ++n) indices << n;
    for (int n = 77; n <= 80; ++n) indices << n;
    for (int i : indices) {
        QLabel* l = Etiqueta(QStringLiteral("MIva"), i, muestras.value(i));
        // QLabel has no click signal, so the clicks are caught in eventFilter.
        l->installEventFilter(this);
    }
    Label2 = new QLabel(img);
    Label2->setObjectName("Label2");
    Label2->setFixedSize(12, 12);
    Label2->setStyleSheet(QStringLiteral("background-color: rgb(255, 80, 80);"));
    Label2->hide();
    // Keeps the last mouse position in twips for Image1_Click: pixel 10 is stored as 150.
    connect(img, &ImagenFormulario::Movimiento, this, [this](QPoint p) {
        ImagenX = p.x() * kTwipsPorPixel;
        ImagenY = p.y() * kTwipsPorPixel;
    });
    connect(img, &ImagenFormulario::Clic, this, LimiteErrores::Accion(QStringLiteral("Frame3"), "Image1_Click", this, &Frame3::Image1_Click));
}

void Frame3::Mostrar() {
    ModuleMsg::MsgCaja(QStringLiteral("Voy a sacar el formaulario"));
    // The class name is needed: a bare Mostrar() would call this same function again without end.
    MarcoFormulario::Mostrar();
}

// Finds the label by comparing pointers and passes its index to MIva_Click. Returning true ends
// the event there, so a click on a label does not reach the image and raise Clic as well. Other
// events follow the base class.
bool Frame3::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease)
        for (auto it = Etiquetas.cbegin(); it != Etiquetas.cend(); ++it)
            if (it.value() == o) {
                const int indice = it.key();
                LimiteErrores::Ejecutar(QStringLiteral("Frame3"), "MIva_Click", [&] { MIva_Click(indice); });
                return true;
            }
    return MarcoFormulario::eventFilter(o, e);
}

// Shows the marker and reports the last position stored by Movimiento. Integer division places the
// marker at pixel 76, 66 (995 / 15 drops its remainder).
void Frame3::Image1_Click() {
    // The marker goes where the year label stands (1140, 995 twips).
    Label2->move(1140 / kTwipsPorPixel, 995 / kTwipsPorPixel);
    Label2->show();
    ModuleMsg::MsgCaja(QStringLiteral("FILA  ") + QString::number(ImagenX) + QStringLiteral("\r\nCOLUM ") + QString::number(ImagenY));
}

void Frame3::MIva_Click(int Index) { ModuleMsg::MsgCaja(QStringLiteral(" el index es ") + QString::number(Index)); }

Frame4::Frame4(QWidget* parent)
    : MarcoFormulario(QStringLiteral("Frame4"),
                      new ImagenFormulario(QStringLiteral("Declaración del Impuesto de Industria y Comercio - ICA"),
                                           QStringLiteral("Formulario 102 - declaración anual municipal")),
                      parent) {
    auto* img = imagen_;
    img->setObjectName("Image2");
    img->Seccion(QStringLiteral("Opción de uso"), {{101, QString()}}, 1);
    img->Seccion(QStringLiteral("Clase de contribuyente"), {{102, QString()}}, 1);
    img->Seccion(QStringLiteral("Corrección"), {{103, QString()}}, 1);
    img->Seccion(QStringLiteral("Base gravable y liquidación"), Renglones({{1, 19}}), 4);
    img->Seccion(QStringLiteral("Firma"), {{104, QStringLiteral("Firma del declarante")}}, 1);
    static const char* opciones[7] = {"Declaración", "Pago", "Corrección", "Anual", "Bimestral", "Mensual", "Otra"};
    static const char* clases[4] = {"Común", "Simplificado", "Gran contribuyente", "Autorretenedor"};
    static const char* correccion[2] = {"Sí", "No"};
    // Splits one full-width box into `n` equal columns of check boxes, leaving 4 pixels at each
    // side, and adds them to `destino` in order, so the position in the vector matches the number
    // in the object name.
    auto fila = [&](int casilla, const char* const* textos, int n, const QString& nombre, QVector<QCheckBox*>& destino) {
        const QRect r = img->RectCasilla(casilla);
        const int ancho = (r.width() - 8) / n;
        for (int k = 0; k < n; ++k) {
            // The captions have accents and are read as UTF-8; the samples further down are plain
            // digits, for which Latin-1 is enough.
            auto* c = new QCheckBox(QString::fromUtf8(textos[k]), img);
            c->setObjectName(QStringLiteral("%1_%2").arg(nombre).arg(k));
            c->setGeometry(r.left() + 4 + k * ancho, r.top() + 2, ancho - 4, r.height() - 4);
            destino.append(c);
        }
    };
    fila(101, opciones, 7, QStringLiteral("Check1"), Check1);
    fila(102, clases, 4, QStringLiteral("Check2"), Check2);
    fila(103, correccion, 2, QStringLiteral("Check3"), Check3);
    static const char* muestras[19] = {"2024", "0", "123456789", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    // Labels count from 0 and boxes from 1, so label 2 stands on box 3.
    for (int i = 0; i <= 18; ++i) Etiqueta(QStringLiteral("MIca"), i, QString::fromLatin1(muestras[i]), i + 1);
    const QRect firma = img->RectCasilla(104);
    // Created directly and not through Etiqueta, so it has no index and does not appear in
    // Etiquetas.
    auto* ica1 = new QLabel(QStringLiteral("0000000000"), img);
    ica1->setObjectName("Ica1");
    ica1->setFont(QFont(QStringLiteral("Arial"), 9));
    ica1->setGeometry(firma.adjusted(4, 16, -4, -2));
}

Frame5::Frame5(QWidget* parent)
    : MarcoFormulario(QStringLiteral("Frame5"),
                      new ImagenFormulario(QStringLiteral("Declaración Mensual de Retenciones en la Fuente"),
                                           QStringLiteral("Formulario 350 - periodo mensual")),
                      parent) {
    auto* img = imagen_;
    img->setObjectName("Image3");
    img->Seccion(QStringLiteral("Datos del agente retenedor"),
                 {{1, QStringLiteral("Año")}, {3, QStringLiteral("Periodo")}, {5, QStringLiteral("Número de identificación")},
                  {7, QStringLiteral("Primer apellido")}, {8, QStringLiteral("Segundo apellido")}, {9, QStringLiteral("Primer nombre")},
                  {10, QStringLiteral("Otros nombres")}, {11, QStringLiteral("Razón social")}, {12, QStringLiteral("Dirección seccional")}},
                 3);
    img->Seccion(QStringLiteral("Bases y retenciones"), Renglones({{27, 60}}), 4);
    img->Seccion(QStringLiteral("Totales"), Renglones({{62, 66}, {68, 71}}), 4);
    img->Seccion(QStringLiteral("Pago"), {{980, QStringLiteral("Pago total")}, {981, QStringLiteral("Sanciones")}}, 2);
    // The keys are label indices, not box numbers: the identification sample is under 6 although
    // its box is 5.
    const QMap<int, QString> muestras{{1, QStringLiteral("2024")}, {3, QStringLiteral("01")}, {6, QStringLiteral("900123456")}};
    QVector<int> indices{1, 3, 980, 981};
    // Starts at 6, which has no box of its own on this form; the loop below sends that label to
    // box 5. The remaining indices equal their box numbers.
    for (int n = 6; n <= 12; ++n) indices << n;
    for (int n = 27; n <= 60; ++n) indices << n;
    for (int n = 62; n <= 66; ++n) indices << n;
    for (int n = 68; n <= 71; ++n) indices << n;
    for (int i : indices) {
        // Label 6 covers the identification box, number 5.
        const int casilla = i == 6 ? 5 : i;
        Etiqueta(QStringLiteral("RteFte"), i, muestras.value(i), casilla);
    }
}
