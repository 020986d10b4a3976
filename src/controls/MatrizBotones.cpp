/*
 * Lays out touch buttons in a grid and keeps a highlighted pivot button over the selected one.
 * Distribuir builds the buttons through Ubicar, which gets the shape from CalcularForma and stores
 * the index map from CalcularMapa; arrow keys then find the next element in that map through
 * Mover. BtnMenu holds the elements in index order with the pivot last, and distribuido_ tells
 * whether that pivot exists. BtnMenuMatriz is a separate coloured button with a centred label.
 */
#include "MatrizBotones.h"
#include "Comun.h"

#include "base/ModuleMsg.h"

#include <QKeyEvent>
#include <QMouseEvent>

using controles::BotonTactil;
using controles::ColorVB;
using controles::Px;

MatrizBotones::Forma MatrizBotones::CalcularForma(int n, int filas, int columnas) {
    Forma f;
    if (n < 1) return f;
    // Integer division rounded up, so a partly filled last row or column still counts: 5 elements
    // in 2 rows need (5 + 2 - 1) / 2 = 3 columns.
    auto techo = [](int a, int b) { return (a + b - 1) / b; };
    if (filas >= 1) {
        f.filas = filas;
        f.columnas = techo(n, filas);
    } else if (columnas >= 1) {
        f.columnas = columnas;
        f.filas = techo(n, columnas);
    } else {
        // Smallest c whose square holds n: for n = 5, c stops at 3 because 2 * 2 < 5, and techo(5,
        // 3) gives 2 rows.
        int c = 1;
        while (c * c < n) ++c;
        f.columnas = c;
        f.filas = techo(n, c);
    }
    return f;
}

MatrizBotones::Mapa MatrizBotones::CalcularMapa(int n, Forma forma) {
    Mapa m(std::max(forma.filas, 0), std::vector<int>(std::max(forma.columnas, 0), -1));
    // Row by row, 5 elements in 2 rows of 3 give {0, 1, 2} and {3, 4, -1}. The columnas test
    // prevents a division by zero for an empty Forma.
    for (int i = 0; i < n && forma.columnas > 0; ++i) {
        const int fila = i / forma.columnas, col = i % forma.columnas;
        if (fila < forma.filas) m[fila][col] = i;
    }
    return m;
}

// Finds actual in the map, then reads its neighbour, stepping over the -1 cells when it wraps. In
// the map {0, 1, 2}, {3, 4, -1}, left from 3 gives 4, right from 4 gives 3, and up or down from 2
// gives 2 again.
int MatrizBotones::Mover(const Mapa& mapa, int actual, int tecla) {
    for (int f = 0; f < static_cast<int>(mapa.size()); ++f) {
        const auto& fila = mapa[f];
        for (int c = 0; c < static_cast<int>(fila.size()); ++c) {
            if (fila[c] != actual) continue;
            auto celda = [&](int ff, int cc) { return mapa[ff][cc]; };
            const int filas = static_cast<int>(mapa.size()), cols = static_cast<int>(fila.size());
            switch (tecla) {
            case 37:  // left; from the first column to the last element of the row
                if (c > 0) return celda(f, c - 1);
                for (int cc = cols - 1; cc >= 0; --cc)
                    if (celda(f, cc) >= 0) return celda(f, cc);
                return actual;
            case 38:  // up; from the top row to the bottom-most element of the column
                if (f > 0) return celda(f - 1, c);
                for (int ff = filas - 1; ff >= 0; --ff)
                    if (celda(ff, c) >= 0) return celda(ff, c);
                return actual;
            case 39:  // right; past the last element back to the first cell of the row
                return (c + 1 < cols && celda(f, c + 1) >= 0) ? celda(f, c + 1) : celda(f, 0);
            case 40:  // down; past the last element back to the top of the column
                return (f + 1 < filas && celda(f + 1, c) >= 0) ? celda(f + 1, c) : celda(0, c);
            default: return actual;
            }
        }
    }
    return -1;
}

MatrizBotones::MatrizBotones(QWidget* parent) : QWidget(parent) {
    // Element 0 lives from construction on and Distribuir never deletes it, so its caption and
    // click connection survive each rebuild; Ubicar copies its font to the other elements.
    auto* plantilla = new BotonTactil(QString(), this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    plantilla->setFont(f);
    plantilla->setObjectName(QStringLiteral("BtnMenu0"));
    connect(plantilla, &QPushButton::clicked, this, [this] { Pulsar(0); });
    BtnMenu.push_back(plantilla);
    Pintar(plantilla, bgNormal_);
    txtDesplazamiento = new QLineEdit(this);
    txtDesplazamiento->setObjectName(QStringLiteral("txtDesplazamiento"));
    txtDesplazamiento->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

void MatrizBotones::Pintar(BotonTactil* b, quint32 color) {
    const QColor c = ColorVB(color);
    b->setStyleSheet(QStringLiteral("QPushButton{background-color:%1;color:white;border:1px solid #404040;}")
                         .arg(c.name()));
}

// Until Distribuir has pushed the pivot, the last entry is an ordinary element, so callers get
// null and must test for it.
BotonTactil* MatrizBotones::Pivote() const { return distribuido_ ? BtnMenu.back() : nullptr; }

int MatrizBotones::ElementosCreados() const {
    return static_cast<int>(BtnMenu.size()) - (distribuido_ ? 1 : 0);
}

void MatrizBotones::setBgBotonNormal(quint32 c) {
    bgNormal_ = c;
    for (auto* b : BtnMenu) Pintar(b, c);  // the pivot too, until its own colour is set again
    update();
}

void MatrizBotones::setBgBotonPivote(quint32 c) {
    bgPivote_ = c;
    if (BtnMenu.size() > 1 && Pivote()) Pintar(Pivote(), c);
    update();
}

QString MatrizBotones::Caption(int index) const {
    if (index < 0 || index >= static_cast<int>(BtnMenu.size())) return {};
    return BtnMenu[index]->text();
}

void MatrizBotones::setCaption(int index, const QString& texto) {
    if (index < 0 || index >= static_cast<int>(BtnMenu.size())) return;
    BtnMenu[index]->setText(texto);
    if (index == 0 && Pivote()) Pivote()->setText(texto);
}

// Places elements 0 to n - 1 and refreshes mapa_. With crear, BtnMenu must hold just element 0, so
// that each pushed button lands at its own index; without it, n must not exceed
// ElementosCreados().
void MatrizBotones::Ubicar(int n, bool crear) {
    const Forma forma = CalcularForma(n, filas_, columnas_);
    if (forma.columnas < 1) return;
    const int sep = Px(separador_);
    // One gap is taken off per column, the last one included. With a width of 320, 3 columns and a
    // gap of 6 pixels, w is (320 - 18) / 3 = 100 and the columns start at 0, 106 and 212.
    const int w = (width() - forma.columnas * sep) / forma.columnas;
    const int h = (height() - forma.filas * sep) / forma.filas;
    BotonTactil* cero = BtnMenu[0];
    cero->setGeometry(0, 0, w, h);
    for (int i = 1; i < n; ++i) {
        BotonTactil* b;
        if (crear) {
            b = new BotonTactil(QString(), this);
            b->setFont(cero->font());
            b->setObjectName(QStringLiteral("BtnMenu%1").arg(i));
            connect(b, &QPushButton::clicked, this, [this, i] { Pulsar(i); });
            BtnMenu.push_back(b);
        } else {
            b = BtnMenu[i];
        }
        const int fila = i / forma.columnas, col = i % forma.columnas;
        b->setGeometry(col * (w + sep), fila * (h + sep), w, h);
        Pintar(b, bgNormal_);
        b->setVisible(true);
    }
    mapa_ = CalcularMapa(n, forma);
}

void MatrizBotones::Distribuir() {
    while (BtnMenu.size() > 1) {
        delete BtnMenu.back();
        BtnMenu.pop_back();
    }
    // Cleared while the vector holds no pivot, so that Pivote() and ElementosCreados() do not take
    // an element for it; it is set again after the push below.
    distribuido_ = false;
    const int n = std::max(numero_, 1);
    Ubicar(n, true);
    if (mapa_.empty()) mapa_ = CalcularMapa(1, CalcularForma(1, filas_, columnas_));
    BotonTactil* cero = BtnMenu[0];
    auto* pivote = new BotonTactil(cero->text(), this);
    pivote->setObjectName(QStringLiteral("BtnMenuPivote"));
    QFont f = cero->font();
    f.setPointSize(f.pointSize() + 2);
    pivote->setFont(f);
    pivote->setGeometry(cero->geometry());
    Pintar(pivote, bgPivote_);
    pivote->setVisible(true);
    pivote->raise();
    connect(pivote, &QPushButton::clicked, this, [this] { Pulsar(-1); });
    BtnMenu.push_back(pivote);
    distribuido_ = true;
    indiceActual_ = 0;
}

void MatrizBotones::resizeEvent(QResizeEvent*) {
    const int n = std::min(numero_, ElementosCreados());
    if (n >= 1) {
        Ubicar(n, false);
        columnas_ = CalcularForma(n, filas_, columnas_).columnas;
    }
    // The line edit is moved out of view and not hidden, because a hidden widget cannot take the
    // keyboard focus.
    txtDesplazamiento->move(width() + Px(200), height() + Px(200));
}

// Moves the pivot over the pressed element and reports the selection. The line edit gets the focus
// so that arrow keys work after a mouse press.
void MatrizBotones::Pulsar(int elemento) {
    // -1 is the pivot itself: it keeps the selection.
    if (elemento >= 0 && Pivote()) {
        indiceActual_ = elemento;
        BotonTactil* e = BtnMenu[elemento];
        Pivote()->setText(e->text());
        Pivote()->setGeometry(e->geometry());
        Pivote()->setVisible(true);
    }
    txtDesplazamiento->setFocus();
    emit Click(indiceActual_);
}

// Moves the selection without emitting Click; the host hears of it when Enter or a press calls
// Pulsar. Before Distribuir there is no pivot, so the message box path runs.
void MatrizBotones::DesplazamientoMatrizTeclado(int tecla) {
    const int nuevo = Mover(mapa_, indiceActual_, tecla);
    if (nuevo < 0 || nuevo >= ElementosCreados() || !Pivote()) {
        ModuleMsg::MsgCaja(QStringLiteral("Error 9 (Subscript out of range) in procedure DesplazamientoMatrizTeclado "
                                          "of Control de usuario MatrizBotones"));
        indiceActual_ = 0;
        return;
    }
    BotonTactil* e = BtnMenu[nuevo];
    Pivote()->setText(e->text());
    Pivote()->move(e->pos());
    Pivote()->setVisible(true);
    Pivote()->raise();
    indiceActual_ = nuevo;
}

void MatrizBotones::focusInEvent(QFocusEvent*) { txtDesplazamiento->setFocus(); }

bool MatrizBotones::eventFilter(QObject* o, QEvent* e) {
    if (o == txtDesplazamiento && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Left: DesplazamientoMatrizTeclado(37); return true;
        case Qt::Key_Up: DesplazamientoMatrizTeclado(38); return true;
        case Qt::Key_Right: DesplazamientoMatrizTeclado(39); return true;
        case Qt::Key_Down: DesplazamientoMatrizTeclado(40); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (indiceActual_ < ElementosCreados()) Pulsar(indiceActual_);
            return true;
        default: return true;  // other keys do nothing
        }
    }
    return QWidget::eventFilter(o, e);
}

BtnMenuMatriz::BtnMenuMatriz(QWidget* parent) : QWidget(parent) {
    lblBtn = new QLabel(QStringLiteral("Aqui el texto del boton"), this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12.75);
    f.setBold(true);
    lblBtn->setFont(f);
    lblBtn->setAlignment(Qt::AlignCenter);
    QPalette p = lblBtn->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    lblBtn->setPalette(p);
    lblBtn->adjustSize();
    lblBtn->installEventFilter(this);
    setAutoFillBackground(true);
    setBackColor(backColor_);
}

void BtnMenuMatriz::setBackColor(quint32 c) {
    backColor_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorVB(c));
    setPalette(p);
    update();
}

void BtnMenuMatriz::setCaption(const QString& c) {
    lblBtn->setText(c);
    lblBtn->adjustSize();
    CentrarTexto();
}

void BtnMenuMatriz::setFontSize(int puntos) {
    QFont f = lblBtn->font();
    f.setPointSize(puntos);
    lblBtn->setFont(f);
    lblBtn->adjustSize();
    CentrarTexto();
}

void BtnMenuMatriz::CentrarTexto() {
    lblBtn->move((width() - lblBtn->width()) / 2, (height() - lblBtn->height()) / 2);
}

void BtnMenuMatriz::resizeEvent(QResizeEvent*) { CentrarTexto(); }

// Common end of both release paths, with p in this widget's coordinates. Click goes out before
// MouseUp, which reports 1 for the left button and 4 for the others that get here.
void BtnMenuMatriz::Soltar(QMouseEvent* e, QPoint p) {
    if (e->button() == Qt::RightButton) return;
    if (p.x() < 0 || p.y() < 0 || p.x() >= width() || p.y() >= height()) return;
    emit Click();
    emit MouseUp(e->button() == Qt::LeftButton ? 1 : 4, 0, p.x(), p.y());
}

void BtnMenuMatriz::mouseReleaseEvent(QMouseEvent* e) { Soltar(e, e->position().toPoint()); }

bool BtnMenuMatriz::eventFilter(QObject* o, QEvent* e) {
    if (o == lblBtn && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The event position is relative to the label: with the label at (30, 10), a release at
        // (5, 4) becomes (35, 14).
        Soltar(m, lblBtn->mapToParent(m->position().toPoint()));
        // Stops the release here; passed on by the label, it could reach mouseReleaseEvent and
        // emit Click twice.
        return true;
    }
    return QWidget::eventFilter(o, e);
}
