/*
 * Turns a finished document into output and answers whether it was taken. CrearDispositivo asks
 * the installed factory, or without one picks the documents folder for an empty name and a printer
 * queue for another. The devices that make PDFs end in EscribirPdf, which copies bytes drawn ahead
 * under the same title or draws them now. PintarDocumento does the drawing for PDF pages and
 * pictures alike, with the line heights the measuring functions also use. The capture device keeps
 * a copy of the document in a shared register instead, and the installed factory is shared by the
 * whole process.
 */
#include "Dispositivos.h"
#include "platform/Escritorio.h"

#include "DocumentosPdf.h"
#include "platform/Impresoras.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargenPuntos = 7.2;      // a tenth of an inch on each side
constexpr double kAnchoPapelMm = 80.0;     // roll paper of ticket printers

// Six lines to the inch at 10 points.
double AltoLineaPuntos(const EstiloLinea& e) { return 12.0 * (e.tamano > 0 ? e.tamano : 10) / 10.0; }

// A ticket gets a page cut to its content: 20 lines of 10 points need 240 points plus 14.4 of
// margins, so the roll page is 80 by about 89.7 mm. Sheets have a fixed size and break into pages
// while drawing.
QPageSize PaginaTicket(const DocumentoImpreso& d) {
    if (d.papel == PapelDocumento::Carta) return QPageSize(QPageSize::Letter);
    if (d.papel == PapelDocumento::MediaCarta)
        return QPageSize(QSizeF(215.9, 139.7), QPageSize::Millimeter, QStringLiteral("Media carta"), QPageSize::ExactMatch);
    const double altoMm = AltoDocumentoPuntos(d) * 25.4 / 72.0;
    return QPageSize(QSizeF(kAnchoPapelMm, altoMm), QPageSize::Millimeter, QStringLiteral("Ticket"), QPageSize::ExactMatch);
}

bool PintarEn(QPagedPaintDevice& dispositivo, const DocumentoImpreso& d) {
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) return false;
    PintarDocumento(pintor, d, kAnchoPapelMm * 72.0 / 25.4);
    return pintor.end();
}

// A queue of the print scheduler. It takes a job only when it is neither stopped (it would
// hold the job until someone starts it again) nor refusing jobs; the document goes as one
// PDF file, and it was printed only when the scheduler created its job.
class Impresora : public DispositivoImpresion {
    // Enviar and Anticipar must use this same title: bytes drawn ahead under another one are not
    // handed back, and the document would be drawn twice.
    inline static const QString kTituloCola = QStringLiteral("Tessmar POS");

public:
    explicit Impresora(QString nombre) : nombre_(std::move(nombre)) {}
    bool Disponible() override { return plataforma::ConsultarCola(nombre_).Lista(); }
    bool Enviar(const DocumentoImpreso& d) override {
        if (!Disponible()) return false;
        // The folder and its PDF are removed when Enviar returns, whatever the result, so the
        // queue has to have taken the file by the end of the call below.
        QTemporaryDir carpeta;
        if (!carpeta.isValid()) return false;
        const QString ruta = carpeta.filePath(QStringLiteral("documento.pdf"));
        if (!EscribirPdf(ruta, d, kTituloCola)) return false;
        QString error;
        return plataforma::EnviarArchivoCola(nombre_, ruta, kTituloCola, QStringLiteral("application/pdf"), &error) > 0;
    }
    void Anticipar(DocumentoImpreso& d) override { DocumentosPdf::Anticipar(d, kTituloCola); }

private:
    QString nombre_;
};

class CarpetaDocumentos : public DispositivoImpresion {
public:
    bool Disponible() override { return plataforma::CrearCarpetaPrivada(DocumentosPdf::Carpeta()); }
    // Number 0 leaves the number out of the file name, and an empty path back means that the file
    // was not kept.
    bool Enviar(const DocumentoImpreso& d) override { return !DocumentosPdf::Guardar(d, d.clase, 0, Titulo(d)).isEmpty(); }
    bool EnviarTodos(const std::vector<const DocumentoImpreso*>& documentos) override {
        // The list only borrows the documents; GuardarVarios waits for its writers, so they need
        // to live no longer than this call. An empty list counts as success, while a folder that
        // cannot be made leaves empty paths and so gives false.
        std::vector<DocumentosPdf::PorGuardar> lista;
        lista.reserve(documentos.size());
        for (const DocumentoImpreso* d : documentos) lista.push_back({d, d->clase, 0, Titulo(*d)});
        const auto rutas = DocumentosPdf::GuardarVarios(lista);
        return std::none_of(rutas.begin(), rutas.end(), [](const QString& r) { return r.isEmpty(); });
    }
    void Anticipar(DocumentoImpreso& d) override { DocumentosPdf::Anticipar(d, Titulo(d)); }

private:
    // Shared by Enviar, EnviarTodos and Anticipar so that the title matches the one drawn ahead.
    // The class "factura" gives "Factura"; an empty class is replaced first, because the next step
    // needs a first character.
    static QString Titulo(const DocumentoImpreso& d) {
        QString titulo = d.clase.isEmpty() ? QStringLiteral("documento") : d.clase;
        titulo[0] = titulo[0].toUpper();
        return titulo;
    }
};

class ArchivoPdf : public DispositivoImpresion {
public:
    ArchivoPdf(QString carpeta, QString nombre, std::shared_ptr<int> contador)
        : carpeta_(std::move(carpeta)), nombre_(std::move(nombre)), contador_(std::move(contador)) {}
    bool Disponible() override { return plataforma::CrearCarpetaPrivada(carpeta_); }
    bool Enviar(const DocumentoImpreso& d) override {
        if (!plataforma::CrearCarpetaPrivada(carpeta_)) return false;
        // The printer name becomes a plain file name: "Caja 1/B" gives "Caja_1_B-1.pdf". This also
        // removes every "%", so the name cannot be mistaken for a place marker when the number is
        // filled in. The title keeps the name as given.
        QString base = nombre_;
        base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        return EscribirPdf(QDir(carpeta_).filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(++*contador_)), d, nombre_);
    }
    void Anticipar(DocumentoImpreso& d) override { DocumentosPdf::Anticipar(d, nombre_); }

private:
    QString carpeta_, nombre_;
    std::shared_ptr<int> contador_;
};

// The register is shared with whoever made the factory and is looked up on each call, so a printer
// can be made to fail or recover between jobs. A refused job leaves no trace in it; an accepted
// one is stored as a copy.
class Captura : public DispositivoImpresion {
public:
    Captura(QString nombre, std::shared_ptr<RegistroCaptura> r) : nombre_(std::move(nombre)), r_(std::move(r)) {}
    bool Disponible() override { return !r_->noDisponibles.contains(nombre_); }
    bool Enviar(const DocumentoImpreso& d) override {
        if (!Disponible() || r_->fallanAlEnviar.contains(nombre_)) return false;
        r_->trabajos.push_back({nombre_, d});
        return true;
    }

private:
    QString nombre_;
    std::shared_ptr<RegistroCaptura> r_;
};

// Made on first use and empty until a factory is installed; installing an empty one brings back
// the machine's own devices.
FabricaDispositivos& Fabrica() {
    static FabricaDispositivos f;
    return f;
}

} // namespace

bool DispositivoImpresion::EnviarTodos(const std::vector<const DocumentoImpreso*>& documentos) {
    bool todos = true;
    for (const DocumentoImpreso* d : documentos)
        if (!Enviar(*d)) todos = false;
    return todos;
}

void InstalarFabricaDispositivos(FabricaDispositivos fabrica) { Fabrica() = std::move(fabrica); }

FabricaDispositivos FabricaInstalada() { return Fabrica(); }

std::unique_ptr<DispositivoImpresion> CrearDispositivo(const QString& nombre) {
    if (Fabrica()) return Fabrica()(nombre);
    return DispositivoPredeterminado(nombre);
}

std::unique_ptr<DispositivoImpresion> DispositivoPredeterminado(const QString& nombre) {
    return nombre.isEmpty() ? DispositivoDocumentos() : DispositivoImpresora(nombre);
}

std::unique_ptr<DispositivoImpresion> DispositivoDocumentos() { return std::make_unique<CarpetaDocumentos>(); }

std::unique_ptr<DispositivoImpresion> DispositivoImpresora(const QString& nombre) {
    return std::make_unique<Impresora>(nombre);
}

namespace {
void PrepararEscritor(QPdfWriter& w, const DocumentoImpreso& documento, const QString& titulo) {
    // The resolution sets the scale of the drawing: 300 dots per inch are about 4.17 units per
    // point. Page size and margins have to be set before the painter begins, since they shape the
    // first page.
    w.setResolution(300);
    w.setCreator(QStringLiteral("Tessmar POS"));
    w.setTitle(titulo);
    w.setPageSize(PaginaTicket(documento));
    // No margins here, because PintarDocumento leaves its own and measures the full sheet; margins
    // in both places would add up.
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// The bytes drawn ahead, written as they are; false when they could not all be written.
bool EscribirBytes(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // QFile buffers what it is given, so without the flush a full disk could go unnoticed here.
    return f.write(bytes) == bytes.size() && f.flush();
}
} // namespace

QByteArray PdfEnMemoria(const DocumentoImpreso& documento, const QString& titulo) {
    QBuffer b;
    if (!b.open(QIODevice::WriteOnly)) return {};
    {
        // The writer lives in a block of its own so that it has finished with the buffer before
        // the bytes are read.
        QPdfWriter w(&b);
        PrepararEscritor(w, documento, titulo);
        if (!PintarEn(w, documento)) return {};
    }
    return b.data();
}

bool EscribirPdf(const QString& ruta, const DocumentoImpreso& documento, const QString& titulo) {
    // Invoices and closings are this account's to read; a link at the name is never written through.
    if (!plataforma::PrepararArchivoPrivado(ruta)) return false;
    // A document drawn ahead for this title is copied; one that was not is drawn now.
    const QByteArray antes = documento.anticipado ? documento.anticipado->Bytes(titulo) : QByteArray();
    // Bytes waits for a drawing still under way. It comes back empty for another title or a failed
    // drawing, and then the document is drawn here, so drawing ahead can fail without losing the
    // document.
    if (!antes.isEmpty()) {
        if (!EscribirBytes(ruta, antes)) return false;
    } else {
        QPdfWriter w(ruta);
        PrepararEscritor(w, documento, titulo);
        if (!PintarEn(w, documento)) return false;
    }
    // The writer tells no failure of the file itself: a file that is not there was not written.
    const QFileInfo f(ruta);
    return f.exists() && f.size() > 0;
}

FabricaDispositivos FabricaPdf(const QString& carpeta) {
    // One counter for the factory and its copies: devices of different printers number their files
    // in a single series, and a new device does not start again at 1 over earlier files.
    auto contador = std::make_shared<int>(0);
    return [carpeta, contador](const QString& nombre) -> std::unique_ptr<DispositivoImpresion> {
        return std::make_unique<ArchivoPdf>(carpeta, nombre.isEmpty() ? QStringLiteral("documentos") : nombre, contador);
    };
}

FabricaDispositivos FabricaCaptura(std::shared_ptr<RegistroCaptura> registro) {
    return [registro](const QString& nombre) -> std::unique_ptr<DispositivoImpresion> {
        // Jobs without a printer name go to the documents folder as real files and do not appear
        // in the register.
        if (nombre.isEmpty()) return DispositivoDocumentos();
        return std::make_unique<Captura>(nombre, registro);
    };
}

QString TextoDocumento(const QString& impresora, const DocumentoImpreso& documento) {
    QString t = QStringLiteral("== ") + impresora + u'\n';
    const EstiloLinea* previo = nullptr;
    for (const auto& l : documento.lineas) {
        if (l.nuevaPagina) t += QStringLiteral("-- pagina\n");
        // The first line has no previous style, so its style is written out. A page mark does not
        // reset it: a style that carries on over the page is not repeated.
        if (!previo || !(*previo == l.estilo))
            t += QStringLiteral("[%1 %2%3]\n").arg(l.estilo.fuente).arg(l.estilo.tamano).arg(l.estilo.negrita ? QStringLiteral(" negrita") : QString());
        previo = &l.estilo;
        t += l.texto + QStringLiteral("|\n");
    }
    return t + QStringLiteral("== fin\n");
}

QString RegistroCaptura::Texto() const {
    QString t;
    for (const auto& j : trabajos) t += TextoDocumento(j.impresora, j.documento);
    return t;
}

double AnchoTicketPuntos() { return kAnchoPapelMm * 72.0 / 25.4; }

int ColumnasPapel(const EstiloLinea& e, PapelDocumento papel) {
    // Sheets keep half an inch clear on each side (see PintarDocumento).
    const double util = papel == PapelDocumento::Ticket ? AnchoTicketPuntos() - 2 * kMargenPuntos : 8.5 * 72.0 - 2 * 36.0;
    // A Letter sheet has 612 - 72 = 540 points, so a font of 10 characters per inch fits 75
    // columns. The tiny addition keeps a whole result that rounding left just under 75 from
    // dropping to 74.
    return static_cast<int>(std::floor(util * CaracteresPorPulgada(e) / 72.0 + 1e-9));
}

double AltoDocumentoPuntos(const DocumentoImpreso& documento) {
    double pagina = 0, mayor = 0;
    for (const auto& l : documento.lineas) {
        // Pages are measured apart and the longest one rules, since the pages of a ticket share
        // one size: pages of 30 and 20 lines of 10 points need 360 points, not 600.
        if (l.nuevaPagina) mayor = std::max(mayor, pagina), pagina = 0;
        pagina += AltoLineaPuntos(l.estilo);
    }
    // Even an empty document gets an inch of paper between its margins, 86.4 points in all, so the
    // page never has a height of zero.
    return std::max(std::max(mayor, pagina), 72.0) + 2 * kMargenPuntos;
}

void PintarDocumento(QPainter& pintor, const DocumentoImpreso& documento, double) {
    const double escala = pintor.device()->logicalDpiY() / 72.0;  // device units per point
    // Null when drawing on a picture, which has no pages to turn and takes the ticket margins.
    auto* paginado = dynamic_cast<QPagedPaintDevice*>(pintor.device());
    // Sheets keep half an inch clear of every edge, where office printers cannot print.
    const bool hoja = documento.papel != PapelDocumento::Ticket && paginado;
    const double margen = hoja ? 36.0 : kMargenPuntos;
    double y = margen;
    // On sheets a line that does not fit goes on to the next sheet; a ticket is as long as it needs.
    const double altoPagina = hoja ? paginado->pageLayout().fullRect(QPageLayout::Point).height() - margen : 0;
    pintor.setPen(Qt::black);
    // A document uses a handful of styles: each one's font and column width are made once,
    // not for every line (making them shapes a sample text through the font each time).
    struct FuenteLinea {
        int pixeles;
        bool negrita;
        QFont fuente;
        double avance;
    };
    std::vector<FuenteLinea> fuentes;
    fuentes.reserve(8);
    const FuenteLinea* actual = nullptr;
    for (const auto& l : documento.lineas) {
        const double alto = AltoLineaPuntos(l.estilo);
        // On Letter the limit is 792 - 36 = 756 points: 60 lines of 12 points end exactly there
        // and the 61st turns the page. A line at the top of a sheet stays there however tall it
        // is, as another sheet would not fit it better.
        const bool llena = hoja && y + alto > altoPagina && y > margen;
        if ((l.nuevaPagina || llena) && paginado) paginado->newPage(), y = margen;
        const QString& texto = l.texto;
        // A blank line needs no font or drawing, but still moves down by its height below.
        if (!texto.trimmed().isEmpty()) {
            // Letters take 0.8 of the line height: a 10 point line is 12 points high, so 9.6
            // points, or 40 pixels at 300 dots per inch. Never less than 1, as Qt refuses a pixel
            // size of zero.
            const int pixeles = std::max(1, static_cast<int>(std::lround(alto * 0.8 * escala)));
            auto f = std::find_if(fuentes.begin(), fuentes.end(),
                                  [&](const FuenteLinea& x) { return x.pixeles == pixeles && x.negrita == l.estilo.negrita; });
            if (f == fuentes.end()) {
                QFont nueva(QStringLiteral("DejaVu Sans Mono"));
                nueva.setStyleHint(QFont::TypeWriter);
                nueva.setPixelSize(pixeles);
                nueva.setBold(l.estilo.negrita);
                const double avance = QFontMetricsF(nueva, pintor.device()).horizontalAdvance(QStringLiteral("M"));
                fuentes.push_back({pixeles, l.estilo.negrita, nueva, avance});
                f = fuentes.end() - 1;
                // Adding a style can move the vector's contents, which would leave this pointer
                // dangling; clearing it also makes the new font be set just below.
                actual = nullptr;
            }
            if (actual != &*f) {
                actual = &*f;
                // Set before the save further down, because restore would undo a font set after it
                // and later lines of the same style would be drawn with the wrong one.
                pintor.setFont(actual->fuente);
            }
            // Each character takes exactly one column of the printer font, whatever font draws it.
            const double celda = 72.0 / CaracteresPorPulgada(l.estilo) * escala;
            pintor.save();
            // The origin moves to the left margin and the line's baseline first, so the stretching
            // that follows widens the text from its own left edge and does not shift the margin.
            pintor.translate(margen * escala, (y + alto * 0.8) * escala);
            // At 12 characters per inch and 300 dots a column is 25 units; a font whose M advances
            // 24 is stretched by 25/24. Only the width changes, so line heights stay as measured.
            if (actual->avance > 0) pintor.scale(celda / actual->avance, 1.0);
            pintor.drawText(QPointF(0, 0), texto);
            pintor.restore();
        }
        y += alto;
    }
}

QImage ImagenDocumento(const DocumentoImpreso& documento, int dpi) {
    const double pxPorPunto = dpi / 72.0;
    // Rounded up so that no part of a dot is cut off: at 203 dots per inch, 80 mm are 639.4 dots
    // and the picture is 640 wide.
    QImage img(static_cast<int>(std::ceil(AnchoTicketPuntos() * pxPorPunto)),
               static_cast<int>(std::ceil(AltoDocumentoPuntos(documento) * pxPorPunto)), QImage::Format_RGB32);
    // The picture must carry its resolution before the painter starts, because PintarDocumento
    // takes its scale from the device: 203 dots per inch are 7992 per metre.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    PintarDocumento(p, documento, AnchoTicketPuntos());
    // The painter has to let go of the picture before it is returned.
    p.end();
    return img;
}
