// A search-as-you-type box: a text line with a hint and, under it, a list of at most a
// fixed number of rows that contain the typed text. Rows come from a query run at every
// change (the typed text bound as a parameter), from a recordset or from a list of texts.
#pragma once
#include "platform/Recordset.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <vector>

// The lists of the box apart from any widget: what is loaded, what matches, what is painted.
class LogicaBusqueda {
public:
    struct Fila {
        QStringList celdas;             // data columns, the first field first
        std::vector<quint32> fondos;    // background per data column; 0xFFFFFFFF = normal
        int origen = -1;                // in the result list: the row of the full list
        quint32 fondoFila = 0xFFFFFFFF; // background of the hidden first cell
    };
    struct Regla {
        int columna;
        QString valor;
        quint32 color;
    };

    std::vector<Fila> completa;    // every loaded row
    std::vector<Fila> resultado;   // the rows shown
    int columnasDatos = 0;         // fields per row
    std::vector<int> anchosMedidos;  // twips, per data column
    int limite = 10;
    std::vector<int> columnasFiltro{-1};  // -1: not set yet, stands for data column 0
    std::vector<Regla> reglas;
    std::vector<std::pair<int, int>> anchos;  // (data column, twips)

    void AgregarColumnaFiltro(int columna);
    // Loads both lists from the records of `rs` from its current one on; `medir` gives the
    // width of a text in twips. An empty recordset changes nothing; false then.
    bool CargarRecordSet(plataforma::Recordset& rs, const std::function<int(const QString&)>& medir);
    // The one column takes `anchoLista` twips, the width of the list.
    void CargarArray(const QStringList& textos, int anchoLista = 0);
    void Limpiar();
    // Fills the result list with the rows whose filter columns, joined, fit "*" + T + "*".
    void Filtrar(const QString& texto);
    void AplicarResaltados();
    void PintarFila(int fila, quint32 color);
    // The texts of result row `fila`, one element per grid column (the last one empty).
    QStringList Valor(int fila) const;
    // True when a row of the full list holds exactly `texto` in grid column `columna`.
    bool Pertenece(int columna, const QString& texto) const;
    // The result row the typed text stands for: the only one listed, or the one whose data
    // column `columna` reads the text in any case; -1 when there is none or several.
    int FilaEscrita(int columna, const QString& texto) const;
    // Width of a data column: the last width the host gave, else the widest text + 240.
    int AnchoColumna(int columna) const;
};

namespace busqueda {
// The pattern rules of the box: "*" any run, "?" one character, "#" one digit, "[set]"
// and "[!set]" one character of (or not of) a set with ranges; every other character
// stands for itself. An unclosed "[" stands for itself.
bool CoincidePatron(const QString& texto, const QString& patron);
// The typed text as a LIKE fragment: "\", "%" and "_" escaped with "\", the box's own
// wildcards turned into LIKE's ("*" to "%", "?", "#" and a set to "_").
QString FragmentoLike(const QString& texto);
// Number of "?" placeholders of a statement, outside quoted literals.
int ContarParametros(const QString& sql);
// The comparison of a highlight rule: numbers as whole numbers, texts ignoring case.
bool ReglaCoincide(const QString& celda, const QString& valor);
} // namespace busqueda

class TextSearch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int NumeroResultados READ NumeroResultados WRITE setNumeroResultados)

public:
    explicit TextSearch(QWidget* parent = nullptr);

    void setResaltarIgualQue(int columna, const QString& patron, quint32 color);
    void setColumnaFiltro(int columna) { logica_.AgregarColumnaFiltro(columna); }
    void setColWidth(int columna, int twips) { logica_.anchos.emplace_back(columna, twips); }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    QString Text() const { return TextBuscar->text(); }
    void setText(const QString& t);
    int NumeroResultados() const { return static_cast<int>(logica_.resultado.size()); }
    void setNumeroResultados(int n) { logica_.limite = n; }
    QStringList valor(int fila) const;
    void setSelLength(double n);

    // The statement run at every change of the text. Each "?" in it receives the typed
    // text as a LIKE fragment (wildcards escaped), so a condition reads
    // "NOMBRE LIKE '%' || ? || '%' ESCAPE '\'". An empty text selects list mode.
    void CargarConsulta(const QString& Consulta) { consulta_ = Consulta; }
    void CargarRecordSet(plataforma::Recordset& rs);
    void CargarArray(const QStringList& textos);
    void Limpiar();
    // Lists under the box the rows that hold the text as it stands, every row (up to the limit)
    // when it is empty: what a finger that cannot type yet chooses from.
    void MostrarLista();
    bool Pertenece(int columna) const { return logica_.Pertenece(columna, Text()); }
    // The values of the row the text stands for (see LogicaBusqueda::FilaEscrita); empty when none.
    QStringList ValorEscrito(int columna) const { return logica_.Valor(logica_.FilaEscrita(columna, Text().trimmed())); }
    void PintarFila(int fila, quint32 color);

    const LogicaBusqueda& logica() const { return logica_; }

    QLineEdit* TextBuscar;
    QLabel* Imagen;
    QTableWidget* Tabla1;

signals:
    void SelectOption(const QStringList& valores);
    void Change(const QString& texto);
    void KeyPress(int& KeyAscii);
    // The magnifier was tapped: the search the physical Enter runs, for a touch screen.
    void ClickLupa();

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AcomodarComponentes();
    void CambioTexto(const QString& texto);
    void FiltrarResultados(const QString& texto);
    void MostrarResultados();
    // Shows the rows found under the line, or hides the list when there are none.
    void Desplegar();
    void Elegir();
    int MedirTexto(const QString& t) const;

    LogicaBusqueda logica_;
    QString consulta_, caption_;
    bool acomodar_ = true;
};
