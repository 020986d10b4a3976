// Where a finished document goes: a printer of the machine (through Qt's print system, so a
// CUPS queue), a PDF file, or a text capture that tests compare with golden files. Each job
// is one document; a device answers whether it took it.
#pragma once
#include "Hoja.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

class DispositivoImpresion {
public:
    virtual ~DispositivoImpresion() = default;
    // True when the device can take a job now.
    virtual bool Disponible() = 0;
    // Prints one whole document; false when the job failed.
    virtual bool Enviar(const DocumentoImpreso& documento) = 0;
    // Prints the documents in their order, every one tried; false when any failed. The
    // documents folder writes their files at the same time.
    virtual bool EnviarTodos(const std::vector<const DocumentoImpreso*>& documentos);
    // Starts drawing what this device will make of the document, on the documents' threads,
    // so that a later Enviar only copies it. Nothing leaves the machine before Enviar.
    virtual void Anticipar(DocumentoImpreso&) {}
};

// Makes the device of a printer name. The program prints on the machine's printers; tests
// install captures, and a station may print to PDF files instead. The empty name is the
// documents folder of a station without printers (DocumentosPdf), for every factory.
using FabricaDispositivos = std::function<std::unique_ptr<DispositivoImpresion>(const QString& nombre)>;
void InstalarFabricaDispositivos(FabricaDispositivos fabrica);
// The factory installed now (empty: the machine's printers), so that a caller that installs its
// own for a while can put it back.
FabricaDispositivos FabricaInstalada();
std::unique_ptr<DispositivoImpresion> CrearDispositivo(const QString& nombre);

// The documents folder: each document a PDF named after its class.
std::unique_ptr<DispositivoImpresion> DispositivoDocumentos();
// A printer of the machine by its device name.
std::unique_ptr<DispositivoImpresion> DispositivoImpresora(const QString& nombre);
// Each document as a PDF file in the folder: "<printer>-<n>.pdf", numbered from 1.
FabricaDispositivos FabricaPdf(const QString& carpeta);

// The device a printer name has with no factory installed.
std::unique_ptr<DispositivoImpresion> DispositivoPredeterminado(const QString& nombre);

// The document as a one-file PDF of ticket pages, in memory; empty when it could not be drawn.
QByteArray PdfEnMemoria(const DocumentoImpreso& documento, const QString& titulo);

// Writes the document as a one-file PDF of ticket pages at that path, with the title in its
// properties; false when the file could not be written.
bool EscribirPdf(const QString& ruta, const DocumentoImpreso& documento, const QString& titulo);

// Text of documents as tests compare them: a line "== <printer>" opens each document, a line
// "[font size]" (with " negrita" when bold) comes before every change of font, each printed
// line ends with "|" so trailing blanks show, and "== fin" closes the document.
QString TextoDocumento(const QString& impresora, const DocumentoImpreso& documento);

// Every document sent to capture devices, in order.
struct RegistroCaptura {
    struct Trabajo {
        QString impresora;
        DocumentoImpreso documento;
    };
    std::vector<Trabajo> trabajos;
    // Printers that cannot take a job, and printers whose jobs fail when sent.
    QStringList noDisponibles, fallanAlEnviar;
    QString Texto() const;
};
FabricaDispositivos FabricaCaptura(std::shared_ptr<RegistroCaptura> registro);

// Draws the document on a ticket page of the given width, from the top: the same drawing goes
// to a printer, a PDF page and a picture.
void PintarDocumento(QPainter& pintor, const DocumentoImpreso& documento, double anchoPuntos);
// Width of a 40-column ticket in points (72 per inch), and the height the document needs.
double AnchoTicketPuntos();
// The characters of the line's printer font a line of that paper holds between its margins: a
// longer line is cut at the paper's edge.
int ColumnasPapel(const EstiloLinea& e, PapelDocumento papel);
double AltoDocumentoPuntos(const DocumentoImpreso& documento);
// The document drawn on a white picture at the given dots per inch.
QImage ImagenDocumento(const DocumentoImpreso& documento, int dpi = 203);
