#include "frmConfigAccesos.h"
#include "base/LimiteErrores.h"
#include "DerechosPantalla.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/modTabla.h"
#include "controls/BtnGeneral.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <vector>

namespace {

const QString kPantalla = QStringLiteral("frmConfigAccesos");
const QColor kVerde(128, 255, 128);  // 8454016
const QColor kRojo(255, 128, 128);   // 8421631
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
constexpr int kAltoEntidad = 300 / 15;

BtnGeneral* Boton(QWidget* padre, int tipo, const QString& caption) {
    auto* b = new BtnGeneral(padre);
    b->setTipo(tipo);
    b->setCaption(caption);
    return b;
}

QLabel* Leyenda(QWidget* padre, const QColor& color, const QString& texto, QHBoxLayout* capa) {
    auto* muestra = new QLabel(padre);
    muestra->setFixedSize(24, 16);
    muestra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(color.name()));
    auto* rotulo = new QLabel(texto, padre);
    capa->addWidget(muestra);
    capa->addWidget(rotulo);
    return rotulo;
}
} // namespace

bool frmConfigAccesos::PuedeAbrir() { return DerechosPantalla::Exigir({kDerecho}); }

frmConfigAccesos::frmConfigAccesos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmConfigAccesos"));
    setWindowTitle(QStringLiteral("Configuracion de Accesos"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MDIForm1")) setWindowIcon(w->windowIcon());

    auto* capa = new QGridLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Acceso"), this));
    cmbAccesos = new QComboBox(this);
    cmbAccesos->setEditable(true);
    cmbAccesos->setMinimumWidth(260);
    arriba->addWidget(cmbAccesos, 1);
    cmdCargar = Boton(this, 6, QStringLiteral("Cargar Acceso"));
    arriba->addWidget(cmdCargar);
    capa->addLayout(arriba, 0, 0);

    msgFunciones = new QTableWidget(this);
    msgFunciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgFunciones->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgFunciones->verticalHeader()->hide();
    capa->addWidget(msgFunciones, 1, 0);

    auto* leyenda = new QHBoxLayout;
    Leyenda(this, kVerde, QStringLiteral("Habilitado"), leyenda);
    Leyenda(this, kRojo, QStringLiteral("No Habilitado"), leyenda);
    leyenda->addStretch(1);
    capa->addLayout(leyenda, 2, 0);

    auto* botones = new QHBoxLayout;
    cmdModificar = Boton(this, 8, QStringLiteral("Modificar"));
    cmdGuardar = Boton(this, 1, QStringLiteral("Crear Nuevo"));
    cmdEliminar = Boton(this, 0, QStringLiteral("Eliminar"));
    cmdCerrar = Boton(this, 3, QStringLiteral("Cerrar"));
    botones->addStretch(1);
    for (BtnGeneral* b : {cmdModificar, cmdGuardar, cmdEliminar, cmdCerrar}) botones->addWidget(b);
    capa->addLayout(botones, 3, 0);
    resize(760, 640);

    connect(msgFunciones, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantalla, QStringLiteral("ClicFila"), [this](int fila, int) { ClicFila(fila); }));
    connect(cmdCargar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantalla, QStringLiteral("CargarAcceso"), this, &frmConfigAccesos::CargarAcceso));
    connect(cmdModificar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantalla, QStringLiteral("GuardarAcceso"), this, &frmConfigAccesos::GuardarAcceso));
    connect(cmdGuardar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantalla, QStringLiteral("CrearNuevo"), this, &frmConfigAccesos::CrearNuevo));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    // "Eliminar" has no action: profiles are never deleted.

    CargarFunciones(QString());
    CargarAccesos();
}

int frmConfigAccesos::Columna(const char* nombre) const {
    return modTabla::IndiceColumna(QString::fromLatin1(nombre), msgFunciones);
}

void frmConfigAccesos::CargarFunciones(const QString& acceso) {
    funciones_ = dao_.getListaFunciones(acceso);
    // The collection is keyed by name; the grid lists by entity, then function.
    std::vector<const clsFuncion*> orden;
    for (const auto& [nombre, f] : funciones_) orden.push_back(&f);
    std::stable_sort(orden.begin(), orden.end(), [](const clsFuncion* a, const clsFuncion* b) {
        const int c = a->entidad.compare(b->entidad, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a->Funcion.compare(b->Funcion, Qt::CaseInsensitive) < 0;
    });

    msgFunciones->clear();
    msgFunciones->setRowCount(0);
    msgFunciones->setColumnCount(4);
    msgFunciones->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Entidad"), QStringLiteral("Funcion"),
                                             QStringLiteral("Habilitado")});
    QString entidad;
    const auto agregar = [this](const QStringList& celdas) {
        const int r = msgFunciones->rowCount();
        msgFunciones->insertRow(r);
        for (int c = 0; c < celdas.size(); ++c) modTabla::PonerTexto(msgFunciones, r, c, celdas[c]);
        return r;
    };
    for (const clsFuncion* f : orden) {
        if (f->entidad != entidad) {
            entidad = f->entidad;
            const int r = agregar({QStringLiteral("0"), QString(), entidad, QString()});
            QTableWidgetItem* celda = msgFunciones->item(r, 2);
            QFont fuente = celda->font();
            fuente.setBold(true);
            fuente.setPointSize(12);
            celda->setFont(fuente);
            msgFunciones->setRowHeight(r, kAltoEntidad);
        }
        // Written as the opposite mark, then flipped: the flip also paints the row.
        agregar({QString::number(f->id), f->entidad, f->Funcion, f->habilitado ? kNo : kSi});
        CambiarHabilitado(-1);
    }
    modTabla::AjustarAnchoColumnas(msgFunciones);
    modTabla::FormatoTabla(msgFunciones, 8);
    msgFunciones->setColumnWidth(0, 0);
    msgFunciones->setColumnHidden(0, true);
    msgFunciones->setColumnHidden(Columna("Entidad"), true);
    msgFunciones->setColumnWidth(Columna("Funcion"), 5800 / 15);
}

void frmConfigAccesos::CargarAccesos() {
    cmbAccesos->clear();
    cmbAccesos->addItems(dao_.getAccesos());
    cmbAccesos->setCurrentIndex(-1);
    cmbAccesos->setEditText(QStringLiteral("-- Seleccione Uno --"));
}

void frmConfigAccesos::CambiarHabilitado(int fila) {
    if (fila == -1) fila = msgFunciones->rowCount() - 1;
    if (fila < 0 || fila >= msgFunciones->rowCount()) return;
    const int col = Columna("Habilitado");
    msgFunciones->setCurrentCell(fila, col);
    if (modTabla::Texto(msgFunciones, fila, col) != kNo) {
        modTabla::ColorearFila(msgFunciones, kRojo, fila);
        modTabla::PonerTexto(msgFunciones, fila, col, kNo);
    } else {
        modTabla::ColorearFila(msgFunciones, kVerde, fila);
        modTabla::PonerTexto(msgFunciones, fila, col, kSi);
    }
}

void frmConfigAccesos::ClicFila(int fila) {
    if (fila < 0 || fila >= msgFunciones->rowCount()) return;
    const int id = modTabla::Texto(msgFunciones, fila, 0).toInt();
    if (id != 0) {
        CambiarHabilitado(fila);
        return;
    }
    // An entity heading: every function of the group flips on its own.
    const int colEntidad = Columna("Entidad");
    const QString entidad = modTabla::Texto(msgFunciones, fila + 1, colEntidad);
    for (int r = fila + 1; r < msgFunciones->rowCount() && modTabla::Texto(msgFunciones, r, colEntidad) == entidad; ++r)
        CambiarHabilitado(r);
}

void frmConfigAccesos::CargarAcceso() {
    // Only an entry of the list loads a profile; a typed text or the prompt does nothing.
    const int i = cmbAccesos->findText(cmbAccesos->currentText(), Qt::MatchFixedString);
    if (cmbAccesos->currentIndex() < 0 || i != cmbAccesos->currentIndex()) return;
    AccesoActual = cmbAccesos->currentText();
    CargarFunciones(AccesoActual);
}

void frmConfigAccesos::GuardarAcceso() {
    if (!AccesoActual.isEmpty() && DerechosPantalla::Exigir({kDerecho})) {
        std::vector<clsFuncion> lista;
        const int colHabilitado = Columna("Habilitado");
        for (int r = 0; r < msgFunciones->rowCount(); ++r) {
            const int id = modTabla::Texto(msgFunciones, r, 0).toInt();
            if (id > 0 && modTabla::Texto(msgFunciones, r, colHabilitado) == kSi) {
                clsFuncion f;
                f.acceso = AccesoActual;
                f.id = id;
                lista.push_back(f);
            }
        }
        const QString titulo = Estado().NombreEstablecimiento;
        if (dao_.registrar(lista, AccesoActual))
            ModuleMsg::MsgCaja(QStringLiteral("Registro Correcto"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, titulo);
        else
            ModuleMsg::MsgCaja(QStringLiteral("Error en el Registro"), IconoMensaje::Error, BotonesMensaje::Aceptar, titulo);
    }
    AccesoActual.clear();
    CargarFunciones(QString());
    CargarAccesos();
}

void frmConfigAccesos::CrearNuevo() {
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    const auto respuesta = ModuleMsg::MsgEntrada(QStringLiteral("Nombre del nuevo acceso"));
    // The profile is stored trimmed and in capitals; its grants go under that same name.
    const QString nombre = respuesta ? respuesta->trimmed() : QString();
    if (nombre.isEmpty()) return;
    const QString titulo = Estado().NombreEstablecimiento;
    // An existing profile keeps its grants: a new profile never replaces another.
    if (dao_.existeAcceso(nombre)) {
        ModuleMsg::MsgCaja(QStringLiteral("Ya existe un acceso con ese nombre"), IconoMensaje::Advertencia,
                           BotonesMensaje::Aceptar, titulo);
        return;
    }
    if (!dao_.crearAcceso(nombre)) {
        ModuleMsg::MsgCaja(QStringLiteral("Error en el Registro"), IconoMensaje::Error, BotonesMensaje::Aceptar, titulo);
        return;
    }
    AccesoActual = nombre.toUpper();
    GuardarAcceso();
}
