// The printer as documents use it: font, print position, text at a column, numbers in the
// printer's number form, new page and end of document. A finished document is a list of
// lines with their font, which a device prints, renders or captures as text.
#pragma once
#include <QString>
#include <memory>
#include <vector>

class PdfAnticipado;

struct EstiloLinea {
    QString fuente = QStringLiteral("Courier 14 CPI");
    int tamano = 10;
    bool negrita = false;
    bool operator==(const EstiloLinea&) const = default;
};

// Characters per inch of the line's printer font at its size: "Courier 17 CPI" at 10 points
// holds 17 characters in an inch; a larger size holds fewer.
double CaracteresPorPulgada(const EstiloLinea& e);

struct LineaImpresa {
    QString texto;
    EstiloLinea estilo;
    bool nuevaPagina = false;  // the page ends before this line
};

// Roll paper of ticket printers, or sheets (the lines go on to a new sheet when one is full).
enum class PapelDocumento { Ticket, Carta, MediaCarta };

struct DocumentoImpreso {
    std::vector<LineaImpresa> lineas;
    PapelDocumento papel = PapelDocumento::Ticket;
    // The kind of document ("factura", "cierre"; letters, from the code): the name of its
    // file when it is kept as a PDF.
    QString clase;
    // Its PDF, drawn ahead while the caller went on (DocumentosPdf::Anticipar); none otherwise.
    std::shared_ptr<const PdfAnticipado> anticipado;
    bool vacio() const { return lineas.empty(); }
};

class Hoja {
public:
    // Font of the items printed from now on; a line takes the font of its first item.
    void Fuente(const QString& nombre) { estilo_.fuente = nombre; }
    void Tamano(int puntos) { estilo_.tamano = puntos; }
    void Negrita(bool b) { estilo_.negrita = b; }
    const EstiloLinea& Estilo() const { return estilo_; }
    // The paper of the document being laid out (roll paper unless set).
    void Papel(PapelDocumento papel) { doc_.papel = papel; }

    // Moves to column n (from 1); when the line is already past it, to column n of the next line.
    Hoja& Tab(int n);
    // An item at the current position; the line goes on.
    Hoja& Texto(const QString& t);
    // A number as the printer prints numbers: a blank or "-" for the sign, the digits, a blank.
    Hoja& Numero(double v);
    // Ends the print line (an empty one when nothing was printed on it).
    void Fin();
    // A whole line of text.
    void Linea(const QString& t) { Texto(t); Fin(); }
    void NuevaPagina();
    // The current print column (from 1), and the print position in twips from the left edge.
    int Columna() const { return static_cast<int>(actual_.size()) + 1; }
    double CurrentX() const;
    void CurrentX(double twips);
    // The lines printed so far on the current page.
    int CurrentY() const { return lineasPagina_; }

    // End of document: the document made so far; the sheet starts empty again.
    DocumentoImpreso Terminar();

    static QString FormaNumero(double v);

private:
    void Empezar();
    EstiloLinea estilo_;
    QString actual_;
    bool conItems_ = false;
    EstiloLinea estiloLinea_;
    bool paginaNueva_ = false;
    int lineasPagina_ = 0;
    DocumentoImpreso doc_;
};
