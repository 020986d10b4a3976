// Documents of a station without any printer: each bill, receipt, order ticket or report is kept as a
// PDF file in the "documentos" folder of the program, and the user is told once per session
// where they go, so that nothing printed disappears unseen.
#pragma once
#include "Hoja.h"

#include <QByteArray>
#include <QString>
#include <future>
#include <vector>

// A document's PDF being drawn on the documents' threads. Dropping the last copy waits for the
// drawing, so that no work of a document outlives it.
class PdfAnticipado {
public:
    PdfAnticipado(QString titulo, std::shared_future<QByteArray> bytes) : titulo_(std::move(titulo)), bytes_(std::move(bytes)) {}
    ~PdfAnticipado();
    PdfAnticipado(const PdfAnticipado&) = delete;
    PdfAnticipado& operator=(const PdfAnticipado&) = delete;
    // The file drawn for that title, once it is ready; empty when it was drawn for another
    // title or could not be drawn.
    QByteArray Bytes(const QString& titulo) const;
    // True when the drawing has ended.
    bool Listo() const;

private:
    QString titulo_;
    std::shared_future<QByteArray> bytes_;
};

namespace DocumentosPdf {

// <program folder>/documentos, or the folder a test set.
QString Carpeta();
// Tests keep the files in a folder of their own; empty brings back the program's.
void FijarCarpeta(const QString& carpeta);

// Writes the document as "<clase>-<numero>-<yyyyMMdd-HHmmss>.pdf" (without the number when it
// is 0, as for reports; a suffix when that name is taken) with the title in its properties. The file's path, or "" when it could not be written.
// `clase` comes from the code (letters only), never from what a user typed.
QString Guardar(const DocumentoImpreso& documento, const QString& clase, long long numero, const QString& titulo);

// Several documents kept as Guardar keeps each one: the names are taken in their order and the
// files are written at the same time. Each document's path, or "" for one that was not written.
struct PorGuardar {
    const DocumentoImpreso* documento;
    QString clase;
    long long numero = 0;
    QString titulo;
};
std::vector<QString> GuardarVarios(const std::vector<PorGuardar>& documentos);

// Starts drawing the document's PDF with that title on the documents' threads; the document
// carries it, and writing it as a file later copies the bytes. Nothing is written now.
void Anticipar(DocumentoImpreso& documento, const QString& titulo);

// The notice of the folder, the first time a document was kept this session; "" after that and
// while no document was kept.
QString AvisoPendiente();
// Tests start a new session.
void ReiniciarAviso();

// After a document was sent: a job the printer refused is told (`fallo`, when it was not
// taken), and the first document kept as a file says where such documents go.
void Avisar(bool hecho, const QString& fallo);

} // namespace DocumentosPdf
