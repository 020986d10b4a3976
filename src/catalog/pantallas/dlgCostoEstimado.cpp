#include "dlgCostoEstimado.h"
#include "controls/Comun.h"

#include "catalog/DAO_Inventar.h"

#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleUtilidades.h"
#include "base/CodigosTecla.h"
#include "controls/BtnGeneral.h"
#include "controls/EncuadreVentana.h"
#include "controls/xcKeypad.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
using controles::Px;
using controles::Twips;
const QString kPantallaDlgCostoEstimado = QStringLiteral("dlgCostoEstimado");
// The size it asks for: the grid's columns at ease beside the pad (twips).
constexpr int kAnchoPreferido = 15000;
constexpr int kAltoPreferido = 10500;
constexpr int kAnchoMinimoNombre = 2250;  // about 20 letters of a name
constexpr int kAnchoMinimoGrilla = 6000;  // the columns in sight at the smallest stations, with the pad
constexpr int kMargenGrilla = 24;         // frame and vertical scroll bar of the grid (pixels)
const QString kColumnaEstimado = QStringLiteral("Costo estimado");
} // namespace

std::vector<clsInsumos> LogicaCostoEstimado::Cargar() {
    std::vector<clsInsumos> l;
    for (clsInsumos& i : conexion_ ? DAO_Inventar(*conexion_).ListaCostos() : DAO_Inventar().ListaCostos())
        if (i.Categoria == QLatin1String("Materia Prima")) l.push_back(std::move(i));
    return l;
}

bool LogicaCostoEstimado::Guardar(const QString& codigo, const QString& texto) {
    if (codigo.isEmpty()) return false;
    // The one bound rule reads what the formatter wrote, so an untouched cell saves the value it
    // shows; a refused text is told, naming the column.
    const Moneda valor = LimitesCaptura::LeerValor(kColumnaEstimado, texto);
    if (conexion_) DAO_Inventar(*conexion_).setCostoEstimado(valor, codigo);
    else DAO_Inventar().setCostoEstimado(valor, codigo);
    return true;
}

QStringList LogicaCostoEstimado::Celdas(const clsInsumos& i) {
    return {i.Codigo, i.Nombre, FormatoPesos(i.CostoUEPS, 2), FormatoPesos(i.CostoP, 2), FormatoPesos(i.CostoEstimado, 2)};
}

QSize dlgCostoEstimado::TamanoPreferido() { return {Px(kAnchoPreferido), Px(kAltoPreferido)}; }

bool dlgCostoEstimado::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Costos"}); }

dlgCostoEstimado::dlgCostoEstimado(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDlgCostoEstimado);
    setWindowTitle(QStringLiteral("Lista Costo de venta"));
    controles::IconoPrincipal(this);
    fgrListaCostos = new FlexGridReport(this);
    fgrListaCostos->setObjectName(QStringLiteral("fgrListaCostos"));
    fgrListaCostos->Filtro(true);
    // The grid asks for no width of its own: without a floor the window it sits in could give it none.
    fgrListaCostos->setMinimumWidth(Px(kAnchoMinimoGrilla));
    teclado_ = new xcKeypad(this);
    teclado_->setObjectName(QStringLiteral("teclado"));
    teclado_->TeclasSinFoco();
    // Larger than its design, so that its keys take a finger.
    teclado_->setFixedSize(250, 300);
    btnCerrar = new BtnGeneral(this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setTipo(3);

    auto* lateral = new QVBoxLayout;
    lateral->addWidget(teclado_);
    lateral->addStretch(1);
    lateral->addWidget(btnCerrar, 0, Qt::AlignRight);
    auto* principal = new QHBoxLayout(this);
    principal->addWidget(fgrListaCostos, 1);
    principal->addLayout(lateral);

    connect(fgrListaCostos, &FlexGridReport::ClickFila, this,
            LimiteErrores::Accion(kPantallaDlgCostoEstimado, QStringLiteral("fgrListaCostos_Click"), [this] { fgrListaCostos->UbicarTextBox(kColumnaEstimado); }));
    connect(fgrListaCostos, &FlexGridReport::NombrarArchivo, this, [](QString& nombre) { nombre = QStringLiteral("Lista de costos"); });
    connect(fgrListaCostos, &FlexGridReport::PivoteKeyPress, this, [this](int& tecla) { Tecla(tecla); });
    connect(teclado_, &xcKeypad::KeyClick, this, [this](const QVariant& k) { TeclaPad(k); });
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    LimiteErrores::Ejecutar(kPantallaDlgCostoEstimado, QStringLiteral("Form_Load"), [this] { CargarCostos(); });
    vistaGrilla_ = fgrListaCostos->findChild<QTableView*>(QStringLiteral("TablaConsulta"));
    if (vistaGrilla_) vistaGrilla_->viewport()->installEventFilter(this);
    // Opened from the menu it takes the size its columns and pad ask for, never more than the
    // screen's free area: the grid and its last column stay in sight.
    controles::EncuadrarEnPantalla(this, TamanoPreferido());
}

bool dlgCostoEstimado::eventFilter(QObject* o, QEvent* e) {
    // The grid's visible area decides the name column: it changes with the window and with the
    // vertical scroll bar coming and going.
    if (e->type() == QEvent::Resize && vistaGrilla_ && o == vistaGrilla_->viewport()) AjustarColumnaNombre();
    return QWidget::eventFilter(o, e);
}

void dlgCostoEstimado::AjustarColumnaNombre() {
    // The name column takes what the code and cost columns leave, so the estimate column (the
    // one edited) is never pushed beyond the grid's right edge.
    QTableView* vista = vistaGrilla_;
    if (!vista || fgrListaCostos->Cols() < 2) return;
    const int nombre = 2;  // the grid's own number column first, then the code
    int otras = 0;
    for (int col = 0; col < vista->model()->columnCount(); ++col)
        if (col != nombre && !vista->isColumnHidden(col)) otras += vista->columnWidth(col);
    const int libre = vista->viewport()->width() > 0 ? vista->viewport()->width() : fgrListaCostos->width() - kMargenGrilla;
    fgrListaCostos->ColWidth(1, Twips(std::max(Px(kAnchoMinimoNombre), libre - otras)));
}

void dlgCostoEstimado::CargarCostos() {
    const std::vector<clsInsumos> costos = logica_.Cargar();
    fgrListaCostos->Cols(5);
    fgrListaCostos->rows(1);
    const QStringList encabezados{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Costo UEPS"),
                                  QStringLiteral("Costo Promedio"), kColumnaEstimado};
    for (int i = 0; i < encabezados.size(); ++i) fgrListaCostos->TextMatrix(0, i, encabezados[i]);
    for (const clsInsumos& i : costos) fgrListaCostos->AddItem(LogicaCostoEstimado::Celdas(i).join(u'\t'));
    fgrListaCostos->FormatoTabla();
    // Wide enough for their two-word headers; the name takes the rest.
    for (int col = 2; col <= 4; ++col) fgrListaCostos->ColWidth(col, 1700);
    AjustarColumnaNombre();
}

void dlgCostoEstimado::GuardarFila() {
    LimiteErrores::Ejecutar(kPantallaDlgCostoEstimado, QStringLiteral("GuardarFila"), [this] {
        // The right is the user's when the row is saved, not only when the window opened.
        if (!PuedeAbrir()) return;
        const int fila = fgrListaCostos->row();
        if (fila < 1) return;
        logica_.Guardar(fgrListaCostos->TextMatrix(fila, QStringLiteral("Codigo")), fgrListaCostos->TextMatrix(fila, kColumnaEstimado));
        if (fila + 1 < fgrListaCostos->rows()) {
            fgrListaCostos->row(fila + 1);
            fgrListaCostos->UbicarTextBox(kColumnaEstimado);
        }
    });
}

void dlgCostoEstimado::Tecla(int& tecla) {
    if (tecla == teclas::Enter) {
        GuardarFila();
        return;
    }
    const int original = tecla;
    ModuleUtilidades::ValidarTeclaNumerica(tecla, false);
    // The box inserts the key it was given: a "." becomes "," here.
    if (tecla == ',' && original != ',') {
        tecla = 0;
        fgrListaCostos->txtPivote()->insert(QStringLiteral(","));
    }
}

void dlgCostoEstimado::TeclaPad(const QVariant& tecla) {
    QLineEdit* caja = fgrListaCostos->txtPivote();
    if (!caja || !caja->isVisible()) return;
    if (tecla.typeId() == QMetaType::Int) caja->insert(QString::number(tecla.toInt()));
    else if (tecla.toString() == QLatin1String(".")) caja->insert(QStringLiteral(","));
    else if (tecla.toString() == QLatin1String("Clear")) caja->clear();
    else if (tecla.toString() == QLatin1String("Sign")) {
        // The pad's enter key acts as Enter in the box.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(caja, &e);
    }
}
