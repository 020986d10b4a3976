#include "utilidades.h"
#include "FuentesListas.h"
#include "ModuleMsg.h"
#include "ModuleUtilidades.h"
#include "modTabla.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace {

std::shared_ptr<ListasPersonas>& Personas() {
    static std::shared_ptr<ListasPersonas> p;
    return p;
}

std::shared_ptr<HistorialUnidades>& Historial() {
    static std::shared_ptr<HistorialUnidades> h;
    return h;
}

constexpr int kAnchoDesplegable = 100;  // 1500 twips added to the text box's width
constexpr int kAnchoTipo = 97;          // 1450 twips
const QColor kFijasVendidas{204, 255, 255};
const QColor kFijasCompradas{204, 255, 204};
const QString kNombreFijas = QStringLiteral("columnasFijas");

// The first columns of a grid drawn again over its left edge, on the grid's own model and
// selection, so they stay in view while the grid scrolls sideways.
class ColumnasFijas : public QTableView {
public:
    ColumnasFijas(QTableWidget* grilla, int columnas, const QColor& fondo)
        : QTableView(grilla), grilla_(grilla), columnas_(columnas) {
        setObjectName(kNombreFijas);
        setModel(grilla->model());
        setSelectionModel(grilla->selectionModel());
        setSelectionBehavior(grilla->selectionBehavior());
        setFocusPolicy(Qt::NoFocus);
        setFont(grilla->font());
        setWordWrap(grilla->wordWrap());
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(grilla->verticalHeader()->defaultSectionSize());
        horizontalHeader()->setFont(grilla->horizontalHeader()->font());
        horizontalHeader()->setDefaultAlignment(grilla->horizontalHeader()->defaultAlignment());
        horizontalHeader()->setFixedHeight(grilla->horizontalHeader()->height());
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(QStringLiteral("QTableView { border: none; background-color: %1; gridline-color: rgb(190, 190, 190); }"
                                     "QHeaderView::section { background-color: %1; font-weight: bold; }")
                          .arg(fondo.name()));
        for (int c = 0; c < model()->columnCount(); ++c) {
            setColumnHidden(c, c >= columnas_);
            if (c < columnas_) setColumnWidth(c, grilla->columnWidth(c));
        }
        for (int f = 0; f < model()->rowCount(); ++f) setRowHeight(f, grilla->rowHeight(f));
        grilla->viewport()->stackUnder(this);
        connect(grilla->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int ancho) {
            if (c < columnas_) setColumnWidth(c, ancho);
            Ubicar();
        });
        connect(grilla->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, grilla->verticalScrollBar(), &QAbstractSlider::setValue);
        // Emptied for a new load (modTabla's loaders included), the grid has no fixed columns.
        const auto alVaciar = [this] {
            if (grilla_->rowCount() > 0 && grilla_->columnCount() > columnas_) return;
            hide();
            deleteLater();
        };
        connect(grilla->model(), &QAbstractItemModel::rowsRemoved, this, alVaciar);
        connect(grilla->model(), &QAbstractItemModel::columnsRemoved, this, alVaciar);
        // The viewport takes its new size after the grid's own resize event.
        viewport_ = grilla->viewport();
        viewport_->installEventFilter(this);
        Ubicar();
        show();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Compared with the viewport kept at the start: while the grid is being destroyed its
        // children still send events, and the grid is no longer a scroll area to ask.
        if (objeto == viewport_ && evento->type() == QEvent::Resize) Ubicar();
        return QTableView::eventFilter(objeto, evento);
    }

private:
    void Ubicar() {
        int ancho = 0;
        for (int c = 0; c < columnas_; ++c) ancho += grilla_->columnWidth(c);
        const int marco = grilla_->frameWidth();
        const int izquierda = marco + (grilla_->verticalHeader()->isVisible() ? grilla_->verticalHeader()->width() : 0);
        const int encabezado = grilla_->horizontalHeader()->isVisible() ? grilla_->horizontalHeader()->height() : 0;
        setGeometry(izquierda, marco, ancho, grilla_->viewport()->height() + encabezado);
    }
    QTableWidget* grilla_;
    QWidget* viewport_ = nullptr;
    int columnas_;
};

// A grid with no fixed column: the overlay of an earlier load goes.
void QuitarColumnasFijas(QTableWidget* grilla) {
    delete grilla->findChild<QTableView*>(kNombreFijas, Qt::FindDirectChildrenOnly);
}

// The history crosstabs: product and total stay in view in the fixed colour, the grid back
// at its first column. A grid without data rows keeps only the field names, unstyled.
void CargarUnidades(plataforma::Recordset rs, QTableWidget* grilla, const QColor& fijas) {
    QuitarColumnasFijas(grilla);
    modTabla::LimpiarTabla(grilla);
    if (!rs.abierto()) return;
    modTabla::CargarTablaRecordset(rs, grilla);
    if (grilla->rowCount() < 1) return;
    modTabla::FormatoTabla(grilla, 8);
    grilla->setStyleSheet(grilla->styleSheet() +
                          QStringLiteral("QHeaderView::section { background-color: %1; }").arg(fijas.name()));
    if (grilla->columnCount() > 2) new ColumnasFijas(grilla, 2, fijas);
    grilla->setCurrentCell(std::max(grilla->currentRow(), 0), 0);
}

} // namespace

void InstalarListasPersonas(std::shared_ptr<ListasPersonas> listas) { Personas() = std::move(listas); }
ListasPersonas* ListasDePersonas() { return Personas().get(); }
void InstalarHistorialUnidades(std::shared_ptr<HistorialUnidades> historial) { Historial() = std::move(historial); }
HistorialUnidades* HistorialDeUnidades() { return Historial().get(); }

void utilidades::cargar_lista_terceros(const QString& texto, QTableWidget* grilla, const QWidget* cuadroTexto) {
    // Emptied first: a read that fails reaches the caller and leaves no earlier list to pick from.
    QuitarColumnasFijas(grilla);
    modTabla::LimpiarTabla(grilla);
    ListasPersonas* personas = ListasDePersonas();
    plataforma::Recordset rs = personas ? personas->UsuariosFiltro(texto) : plataforma::Recordset();
    // Without lists installed there is no recordset; the grid stays empty.
    if (!rs.abierto()) return;
    grilla->setColumnCount(2);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int fila = grilla->rowCount();
        grilla->insertRow(fila);
        modTabla::PonerTexto(grilla, fila, 0, rs.Texto(QStringLiteral("Nombre")));
        modTabla::PonerTexto(grilla, fila, 1, rs.Texto(QStringLiteral("tipo")));
    }
    grilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grilla->verticalHeader()->hide();
    grilla->horizontalHeader()->hide();
    grilla->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(190, 190, 190); }"));
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int ancho = cuadroTexto ? cuadroTexto->width() : 0;
    grilla->resize(ancho + kAnchoDesplegable, grilla->height());
    grilla->setColumnWidth(0, ancho);
    grilla->setColumnWidth(1, kAnchoTipo);
    grilla->viewport()->update();
}

void utilidades::listaMeserosCombo(QComboBox* combo) {
    ListasPersonas* personas = ListasDePersonas();
    const QStringList meseros = personas ? personas->ListaTerceros(QString(), QStringLiteral("MESERO")) : QStringList();
    if (meseros.isEmpty()) {
        const QString aviso = QStringLiteral("No hay meseros registrados");
        // A list without free text shows the notice in place of a choice.
        if (combo->isEditable()) {
            combo->setEditText(aviso);
        } else {
            combo->setPlaceholderText(aviso);
            combo->setCurrentIndex(-1);
        }
        return;
    }
    const int primero = combo->count();
    combo->addItems(meseros);
    combo->setCurrentIndex(primero);
}

void utilidades::UnidadesVendidasDia(const QDate& fecha, QTableWidget* grilla, const QString& negocio) {
    HistorialUnidades* historial = HistorialDeUnidades();
    CargarUnidades(historial ? historial->UnidadesVendidasProductoDia(fecha, negocio) : plataforma::Recordset(), grilla,
                   kFijasVendidas);
}

void utilidades::UnidadesCompradas(int mes, int anio, QTableWidget* grilla, int filtro) {
    HistorialUnidades* historial = HistorialDeUnidades();
    CargarUnidades(historial ? historial->getUnidadesCompradasMes(anio, mes, filtro) : plataforma::Recordset(), grilla,
                   kFijasCompradas);
}

void utilidades::imprimir(const QString& ruta, QWidget*) { ModuleUtilidades::ImprimirArchivo(ruta); }

void utilidades::Abrir(const QString& ruta, QWidget*) {
    if (!ModuleUtilidades::AbrirArchivo(ruta))
        ModuleMsg::MsgCaja(QStringLiteral("No se pudo abrir el archivo %1").arg(QFileInfo(ruta).fileName()),
                           IconoMensaje::Advertencia);
}

void utilidades::CargarListaProductoprecioII(const QString&, QTableWidget* grilla) {
    QuitarColumnasFijas(grilla);
    modTabla::LimpiarTabla(grilla);
    // The price list holds every product whatever the name.
    ListasCatalogo* catalogo = ListasDelCatalogo();
    plataforma::Recordset rs = catalogo ? catalogo->listaProductoPrecioII() : plataforma::Recordset();
    if (!rs.abierto()) return;
    modTabla::CargarTablaRecordset(rs, grilla);
}

void utilidades::CargarListaTotales(const QString& nombre, QTableWidget* grilla) {
    QuitarColumnasFijas(grilla);
    modTabla::LimpiarTabla(grilla);
    if (grilla->columnCount() < 1) grilla->setColumnCount(1);
    const QStringList lista = totales_ ? totales_(nombre) : QStringList();
    const auto agregar = [grilla](const QString& texto) {
        const int fila = grilla->rowCount();
        grilla->insertRow(fila);
        modTabla::PonerTexto(grilla, fila, 0, texto);
    };
    if (lista.size() < 2) {
        agregar(QStringLiteral("No hay elementos coincidentes"));
        return;
    }
    for (int i = 1; i < lista.size(); ++i) agregar(lista[i]);
    grilla->verticalHeader()->hide();
    grilla->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(190, 190, 190); }"));
    grilla->horizontalHeader()->hide();
    grilla->setColumnWidth(0, grilla->width());
    grilla->viewport()->update();
}
