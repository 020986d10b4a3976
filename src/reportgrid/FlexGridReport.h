// The report grid of the screens: a visible grid over a hidden full copy of the loaded
// rows, with frozen left columns, a search strip, sorting, in-cell editors, clipboard
// copy, print request, progress bar and workbook export. Grid column 0 holds each row's
// number and stays hidden, so user column k is grid column k + 1; a column may also be
// named by header.
#pragma once
#include "ModeloReporte.h"
#include "ModuleExcel.h"

#include "platform/Recordset.h"

#include <QPersistentModelIndex>
#include <QVariant>
#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class QToolButton;
class EditorPivote;
class AvanceRejilla;
class QTimer;

class FlexGridReport : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Filtro READ Filtro WRITE Filtro)

public:
    explicit FlexGridReport(QWidget* parent = nullptr);
    ~FlexGridReport() override;

    // Title of the workbook export; hosts set it, also during NombrarArchivo.
    QString NombreArchivo;
    // Where a host lets the user choose the export's folder (an empty answer cancels the
    // export); unset, the export goes to the documents folder.
    std::function<QString()> CarpetaExportacion;

    void TipoTextPivote(int tipo);
    bool Filtro() const { return filtro_; }
    void Filtro(bool valor);
    QString Text() const;
    void Text(const QString& texto);
    int ProgressBarMinValue() const;
    void ProgressBarMinValue(int v);
    int ProgressBarMaxValue() const;
    void ProgressBarMaxValue(int v);
    int ProgressBarValue() const;
    void ProgressBarValue(int v);
    bool ProgressBarVisible() const;
    void ProgressBarVisible(bool v);
    void BackColor(const QColor& color);
    void FixedCols(int n);
    int FixedCols() const { return fijas_; }

    QString TextMatrix(const QVariant& fila, const QVariant& col);
    void TextMatrix(const QVariant& fila, const QVariant& col, const QString& texto);
    QVariant valor(const QVariant& fila, const QVariant& col);
    void ValorSConsulta(int fila, const QVariant& col, const QVariant& valor);
    void ValorSAuxiliar(int fila, const QVariant& col, const QVariant& valor);
    void ValorS(int fila, const QVariant& col, const QVariant& valor);
    QVariant ValorAuxiliar(int fila, const QVariant& col) const;
    int ContadorFilas() const { return rows(); }
    int ContadorColumnas() const { return modelo_->columnCount(); }
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    void Sort(int modo);
    int row() const;
    void row(int fila);
    int rows() const;
    int RowsAux() const;
    void rows(int n);
    void RowHeightMin(int twips);
    void RowHeight(int fila, int twips);
    int RowHeight(int fila) const;
    QString Col() const;
    void Col(const QString& columna);
    void Col(int columna) { Col(QString::number(columna)); }
    int Cols() const { return modelo_->columnCount() - 1; }
    void Cols(int n);
    void MergeRow(int fila, bool combinar);
    double FontSize() const;
    void FontSize(double puntos);
    void CellFontSize(int puntos);
    void CellFontBold(bool negrita);
    bool CellFontBold() const;
    void CellForeColor(const QColor& color);
    void CellAlignment(int alineacion);
    QVariantList ListArray() const { return filaSeleccionada_; }
    void ColWidth(const QVariant& col, int twips);
    int ColWidth(const QVariant& col) const;
    void CellBackColor(const QColor& color);
    QColor CellBackColor() const;
    int Width() const { return width() * 15; }
    void Redraw(bool valor);
    void ComboAddItem(const QString& entrada);
    void ComboClear();
    void CargarTabla(plataforma::Recordset& rs);
    void CargarTablaAuxiliar(plataforma::Recordset& rs);
    void PintarFila(int fila, const QColor& color);
    void Limpiar();
    void AddItem(const QString& texto);
    void UbicarComboboxTabla(const QVariant& col);
    void tablasVisibles(bool visibles);
    void FormatoTabla();
    void Filtrar(const QString& clave, const QVariant& col);
    void UbicarTextBox(const QVariant& col);
    void Refresh() {}
    void ColorearFilaColumna(const QColor& color, int& fila, int& Columna, int desdeFila, int desdeColumna);
    void EliminaColumna(const QVariant& col);
    void EliminarFila(int fila = -1);
    void ExportarExcel();

    // Grid routines.
    int IndiceColumna(QString& texto) const;
    QString NombreColumna(int col) const { return modelo_->encabezado(col); }
    void ColorearFila(const QColor& color, int fila, int desdeColumna);
    void ColorearFilasAlternas(const QColor& par, const QColor& impar);
    void AjustarAnchoColumnas();
    plataforma::Recordset RecordSetFlexGrid() const;
    void CopiarPortapapeles();

    // The visible grid as the workbook writers read it (number column included).
    const ModuleExcel::RejillaLibro& Rejilla() const;

    // What a click and a double-click on a cell of the visible grid do (grid row and column).
    void PulsarCelda(int fila, int col);
    void DobleClicCelda(int fila, int col);
    // Enter in the search box.
    void BuscarTexto(const QString& clave);

    QTableView* TablaConsulta() const;
    QLineEdit* TextBuscar() const { return textBuscar_; }
    QLineEdit* txtPivote() const;
    QComboBox* Combo() const { return combo_; }
    QString ColumnaFiltro() const { return columnaFiltro_; }
    QString RotuloFiltro() const;
    int FilaActual() const { return filaActualGrid(); }
    int ColumnaActual() const { return columnaActual_; }

signals:
    void ClickFila();
    void DblClickFila();
    void ScrollTabla();
    void NombrarArchivo(QString& NombreArchivo);
    void ImprimirTabla();
    void PivoteKeyPress(int& KeyAscii);
    void ComboKeyPress(int& KeyAscii);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class EditorPivote;
    class RejillaVisible;
    class VistaConsulta;

    void AjustarControles();
    void AplicarFormato();
    void aplicarFilas();
    void aplicarAnchos();
    int columnaGrid(const QVariant& col) const;
    int columnaCabecera(const QVariant& col) const;
    bool filaValida(const QVariant& fila, int* r);
    void asentar() const;
    int fuenteDeFila(int filaGrid) const;
    int filaActualGrid() const;
    void fijarActual(int filaGrid, int colGrid);
    FormatoCelda formatoActual() const;
    void ponerFormatoActual(const FormatoCelda& f);
    void escribirCelda(int filaFuente, int colGrid, const QString& texto);
    void UbicarControlCelda(QWidget* editor, int filaGrid, int colGrid);
    void conectarClics(QTableView* vista);
    void abrirEditor(QWidget* editor, const QVariant& col);
    void teclaPivote(int& tecla);
    void teclaCombo(int& tecla);
    void seguirRafaga();
    void terminarRafaga();
    static QString TextoDeValor(const QVariant& v);

    ModeloReporte* modelo_;
    ProxyReporte* proxy_;
    VistaConsulta* vista_;
    QFrame* header_;
    QLabel* labelFiltro_;
    QLineEdit* textBuscar_;
    QLabel* imgLupa_;
    QFrame* statusBar_;
    QToolButton* buttonExcel_;
    QToolButton* buttonImprimir_;
    QToolButton* command1_;
    QProgressBar* progressBar_;
    EditorPivote* pivote_;
    QComboBox* combo_;
    std::unique_ptr<RejillaVisible> rejilla_;

    bool filtro_ = false;
    int tipoPivote_ = 0;
    int ordenActual_ = 0;
    int columnaActual_ = 0;
    QString columnaFiltro_;
    QVariantList filaSeleccionada_;
    int mouseRow_ = 0, mouseCol_ = 0;
    int fijas_ = 0;  // frozen grid columns, number column included
    bool sinEncabezado_ = false;  // "rows = 0": the next added row becomes the header

    // The current cell: a source row (invalid = header row) and a grid column.
    QPersistentModelIndex actual_;
    bool actualEnEncabezado_ = true;
    int colActual_ = 0;
    // The cell an editor writes back to, kept through sorts and searches.
    QPersistentModelIndex celdaEditor_;
    int colEditor_ = 0;
    bool editorEnEncabezado_ = false;
    std::vector<int> anchos_;  // twips per grid column; -1 default
    // Rows added one by one since the event loop last ran, kept alive as one long fill.
    std::unique_ptr<AvanceRejilla> rafaga_;
    QTimer* finRafaga_ = nullptr;
    qint64 filasRafaga_ = 0;
    bool dentroDeRafaga_ = false;
};
