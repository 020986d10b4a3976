// The three tax-return forms of the accounting screen, each a drawn page of numbered boxes
// with small labels laid over the boxes (sales tax, industry and commerce, withholding). The
// forms are only shown: nothing fills, reads or prints them.
#pragma once
#include <QFrame>
#include <QMap>
#include <QVector>

class QCheckBox;
class QLabel;
class QScrollArea;

// The drawn page: a title band and one numbered rectangle per box of the form.
class ImagenFormulario : public QWidget {
    Q_OBJECT
public:
    struct Casilla {
        int numero;
        QString texto;
        QRect rect;
    };
    ImagenFormulario(const QString& titulo, const QString& subtitulo, QWidget* parent = nullptr);
    // Boxes are placed left to right, `porFila` to a row, under the last section.
    void Seccion(const QString& nombre, const QVector<QPair<int, QString>>& casillas, int porFila);
    QRect RectCasilla(int numero) const { return rects_.value(numero); }
    QSize sizeHint() const override { return QSize(kAncho, alto_ + 20); }

    static constexpr int kAncho = 900;

signals:
    void Movimiento(QPoint p);
    void Clic();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString titulo_, subtitulo_;
    QVector<QPair<QRect, QString>> secciones_;
    QVector<Casilla> casillas_;
    QMap<int, QRect> rects_;
    int alto_ = 90;
};

// What the three frames share: the page in a scrolling area and its labels by box number.
class MarcoFormulario : public QFrame {
    Q_OBJECT
public:
    // Opening a form again repeats its placement.
    Q_INVOKABLE virtual void Mostrar();
    ImagenFormulario* Imagen() const { return imagen_; }
    // The labels laid over the boxes, by index.
    QMap<int, QLabel*> Etiquetas;

protected:
    MarcoFormulario(const QString& nombre, ImagenFormulario* imagen, QWidget* parent);
    // One label over box `casilla` (the box of its index unless given), with its design caption.
    QLabel* Etiqueta(const QString& arreglo, int indice, const QString& caption, int casilla = -1);
    ImagenFormulario* imagen_;
    QScrollArea* area_;
};

// The bimonthly sales-tax return (form 300). A click on the page reports the last pointer
// position over it; a click on a label reports its index, the number of the box under it.
class Frame3 : public MarcoFormulario {
    Q_OBJECT
public:
    explicit Frame3(QWidget* parent = nullptr);
    // The last pointer position over the page, in twips.
    double ImagenX = 0, ImagenY = 0;
    void Mostrar() override;
public slots:
    void Image1_Click();
    void MIva_Click(int Index);
protected:
    bool eventFilter(QObject* o, QEvent* e) override;
private:
    QLabel* Label2;
};

// The municipal industry-and-commerce return (form 102).
class Frame4 : public MarcoFormulario {
    Q_OBJECT
public:
    explicit Frame4(QWidget* parent = nullptr);
    QVector<QCheckBox*> Check1, Check2, Check3;
};

// The monthly withholding-at-source return (form 350).
class Frame5 : public MarcoFormulario {
    Q_OBJECT
public:
    explicit Frame5(QWidget* parent = nullptr);
};
