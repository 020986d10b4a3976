// A grid of equal touch buttons with one selected under a highlighted pivot button; arrow
// keys move the selection, a press or Enter tells the host the element's index.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <vector>

namespace controles { class BotonTactil; }

class MatrizBotones : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int filas READ filas WRITE setFilas)
    Q_PROPERTY(int columnas READ columnas WRITE setColumnas)
    Q_PROPERTY(int NumeroElementos READ NumeroElementos WRITE setNumeroElementos)
    Q_PROPERTY(int separador READ separador WRITE setSeparador)
    Q_PROPERTY(quint32 BgBotonNormal READ BgBotonNormal WRITE setBgBotonNormal)
    Q_PROPERTY(quint32 BgBotonPivote READ BgBotonPivote WRITE setBgBotonPivote)

public:
    explicit MatrizBotones(QWidget* parent = nullptr);

    // Rows and columns of the grid for n elements: `filas` decides when 1 or more, else
    // `columnas`, else the smallest square that holds them.
    struct Forma {
        int filas = 0;
        int columnas = 0;
    };
    static Forma CalcularForma(int n, int filas, int columnas);
    // Element index by row and column, elements in row order; -1 marks an empty cell.
    using Mapa = std::vector<std::vector<int>>;
    static Mapa CalcularMapa(int n, Forma forma);
    // The element an arrow key (37 left, 38 up, 39 right, 40 down) moves to; -1 when the
    // element is not in the map.
    static int Mover(const Mapa& mapa, int actual, int tecla);

    int filas() const { return filas_; }
    void setFilas(int v) { filas_ = v; }
    int columnas() const { return columnas_; }
    void setColumnas(int v) { columnas_ = v; }
    int NumeroElementos() const { return numero_; }
    void setNumeroElementos(int v) { numero_ = v; }
    int separador() const { return separador_; }  // twips
    void setSeparador(int v) { separador_ = v; }
    quint32 BgBotonNormal() const { return bgNormal_; }
    void setBgBotonNormal(quint32 c);
    quint32 BgBotonPivote() const { return bgPivote_; }
    void setBgBotonPivote(quint32 c);

    // Caption of element `index`; an index with no element reads "" and is not written.
    QString Caption(int index) const;
    void setCaption(int index, const QString& texto);

    // Rebuilds the elements for the current count, shape and gap; the selection goes to 0.
    void Distribuir();
    int IndiceActual() const { return indiceActual_; }
    // Moves the selection as an arrow key does.
    void DesplazamientoMatrizTeclado(int tecla);

    std::vector<controles::BotonTactil*> BtnMenu;  // elements, then the pivot
    QLineEdit* txtDesplazamiento;

signals:
    void Click(int index);

protected:
    void resizeEvent(QResizeEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    controles::BotonTactil* Pivote() const;
    int ElementosCreados() const;
    void Ubicar(int n, bool crear);
    void Pulsar(int elemento);
    void Pintar(controles::BotonTactil* b, quint32 color);

    int filas_ = 0, columnas_ = 0, numero_ = 0, separador_ = 100;
    quint32 bgNormal_ = 0x8000000D, bgPivote_ = 33023;
    Mapa mapa_;
    int indiceActual_ = 0;
    bool distribuido_ = false;
};

// A single menu button: a coloured surface with a centred caption.
class BtnMenuMatriz : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int FontSize READ FontSize WRITE setFontSize)

public:
    explicit BtnMenuMatriz(QWidget* parent = nullptr);
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 c);
    QString Caption() const { return lblBtn->text(); }
    void setCaption(const QString& c);
    int FontSize() const { return lblBtn->font().pointSize(); }
    void setFontSize(int puntos);

    QLabel* lblBtn;

signals:
    void Click();
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CentrarTexto();
    void Soltar(QMouseEvent* e, QPoint enControl);
    quint32 backColor_ = 0x8000000D;
};
