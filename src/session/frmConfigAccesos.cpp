/*
 * Edits which functions an access profile grants. DAO_Accesos supplies the functions,
 * ModeloFunciones lays them out as headings and function rows, and taps flip marks in the model
 * alone until GuardarAcceso or CrearNuevo hands the marked ones back as grants. accesoActual_ ties
 * the steps together: CargarAcceso sets it, saving and deleting act on it, and VolverAlInicio
 * empties it and reloads both lists. The right is demanded again before a save, a creation or a
 * deletion, and ProteccionAccesos can veto a save or a deletion before it is written.
 */
#include "frmConfigAccesos.h"
#include "controls/Comun.h"
#include "base/LimiteErrores.h"
#include "DerechosPantalla.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"
#include "controls/BtnGeneral.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <QStringList>
#include <vector>

namespace {

const QString kPantallaFrmConfigAccesos = QStringLiteral("frmConfigAccesos");
const QColor kVerde(128, 255, 128);  // 8454016
const QColor kRojo(255, 128, 128);   // 8421631
// Rows are tapped with a finger: taller than the grid's usual 300 twips.
constexpr int kAltoFila = 40;
constexpr int kAltoControl = 48;

BtnGeneral* Boton(QWidget* padre, int tipo, const QString& caption, const char* nombre) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    b->setCaption(caption);
    // A caption too long for the button's fixed width is drawn smaller instead of cut.
    QFont f = b->cmdGeneral->font();
    // Shrinks by a quarter point until the text fits the width less 8 pixels. The 7 point floor
    // ends the loop for a caption that would not fit at any readable size; a font sized in pixels
    // reports -1 points and is left as it is.
    while (QFontMetrics(f).horizontalAdvance(b->cmdGeneral->text()) > b->width() - 8 && f.pointSizeF() > 7)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    b->cmdGeneral->setFont(f);
    return b;
}

void Leyenda(QWidget* padre, const QColor& color, const QString& texto, QHBoxLayout* capa) {
    auto* muestra = new QLabel(padre);
    muestra->setFixedSize(24, 16);
    muestra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(color.name()));
    capa->addWidget(muestra);
    capa->addWidget(new QLabel(texto, padre));
}

} // namespace

// ---- the marks ----

ModeloFunciones::ModeloFunciones(QObject* parent) : QAbstractTableModel(parent) {
    setObjectName(QStringLiteral("ModeloFunciones"));
}

void ModeloFunciones::Cargar(const ColeccionFunciones& funciones) {
    // Pointers into the caller's map, not copies: they hold only while `funciones` lives, which
    // covers this call. The rows built below copy what they keep.
    std::vector<const clsFuncion*> orden;
    for (const auto& [nombre, f] : funciones) orden.push_back(&f);
    // The map is ordered by function name alone, so the rows are sorted again by entity first;
    // otherwise one entity's functions would be scattered and its heading repeated.
    std::stable_sort(orden.begin(), orden.end(), [](const clsFuncion* a, const clsFuncion* b) {
        const int c = a->entidad.compare(b->entidad, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a->Funcion.compare(b->Funcion, Qt::CaseInsensitive) < 0;
    });
    beginResetModel();
    filas_.clear();
    QString entidad;
    for (const clsFuncion* f : orden) {
        // A heading goes in whenever the entity changes. The empty() test covers the first row: a
        // function with a blank entity would equal the initial blank `entidad` and get no heading.
        // For example, Caja/Abrir, Caja/Cerrar and Ventas/Anular give five rows: Caja, Abrir,
        // Cerrar, Ventas, Anular.
        if (filas_.empty() || f->entidad != entidad) {
            entidad = f->entidad;
            // A heading keeps its entity's name in the function field and leaves the entity field
            // blank, so the name shows in the visible column, FilaDe can find it and Pulsar can
            // compare it with the rows below.
            filas_.push_back({0, QString(), entidad, false});
        }
        filas_.push_back({f->id, f->entidad, f->Funcion, f->habilitado});
    }
    endResetModel();
}

bool ModeloFunciones::EsEntidad(int fila) const {
    // Id 0 is what marks a heading. A row out of range is not a heading, so callers that need a
    // function row must test the range as well.
    return fila >= 0 && fila < rowCount() && filas_[static_cast<size_t>(fila)].id == 0;
}

bool ModeloFunciones::Marcada(int fila) const {
    return fila >= 0 && fila < rowCount() && filas_[static_cast<size_t>(fila)].habilitado;
}

int ModeloFunciones::FilaDe(const QString& texto) const {
    // The comparison is exact, letter case included, unlike the one in Concede; the first match
    // from the top wins.
    for (int r = 0; r < rowCount(); ++r)
        if (filas_[static_cast<size_t>(r)].funcion == texto) return r;
    return -1;
}

void ModeloFunciones::CambiarHabilitado(int fila) {
    // On an empty grid this gives -1 again, and the range test below then returns without a
    // change.
    if (fila == -1) fila = rowCount() - 1;
    if (fila < 0 || fila >= rowCount() || EsEntidad(fila)) return;
    Renglon& f = filas_[static_cast<size_t>(fila)];
    f.habilitado = !f.habilitado;
    // The whole row is announced, since the mark decides the background of every column and not
    // just the Si/No text.
    emit dataChanged(index(fila, 0), index(fila, kNumeroColumnas - 1));
}

void ModeloFunciones::Pulsar(int fila) {
    if (fila < 0 || fila >= rowCount()) return;
    if (!EsEntidad(fila)) {
        CambiarHabilitado(fila);
        return;
    }
    // Every function of the group flips on its own, so mixed marks end swapped.
    const QString entidad = filas_[static_cast<size_t>(fila)].funcion;
    // Stops at the next heading. In a grid of Caja, Abrir, Cerrar, Ventas, Anular, a tap on row 0
    // flips rows 1 and 2 and ends at row 3; if Abrir was Si and Cerrar No, they become No and Si.
    for (int r = fila + 1; r < rowCount() && !EsEntidad(r) && filas_[static_cast<size_t>(r)].entidad == entidad; ++r)
        CambiarHabilitado(r);
}

bool ModeloFunciones::Concede(const QString& funcion) const {
    // Reads the marks on screen, not the saved grants, so GuardarAcceso can learn before writing
    // whether the profile would still hold a right. Headings are kept out by the id test, as their
    // text could equal a function's name.
    return std::any_of(filas_.begin(), filas_.end(), [&](const Renglon& f) {
        return f.id > 0 && f.habilitado && f.funcion.compare(funcion, Qt::CaseInsensitive) == 0;
    });
}

std::vector<clsFuncion> ModeloFunciones::Concedidas(const QString& acceso) const {
    std::vector<clsFuncion> lista;
    for (const Renglon& f : filas_) {
        // Unmarked functions are left out rather than sent as denied: a grant is withdrawn by its
        // absence from this list.
        if (f.id <= 0 || !f.habilitado) continue;
        clsFuncion c;
        // The profile name comes from the caller, not from what was loaded, which lets CrearNuevo
        // put the marks of one profile under another name.
        c.acceso = acceso;
        c.id = f.id;
        c.entidad = f.entidad;
        c.Funcion = f.funcion;
        c.habilitado = true;
        lista.push_back(c);
    }
    return lista;
}

// A valid parent means Qt is asking for the children of a cell; a flat table must answer 0 there,
// and the same goes for the columns.
int ModeloFunciones::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : static_cast<int>(filas_.size()); }

int ModeloFunciones::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : kNumeroColumnas; }

QVariant ModeloFunciones::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Renglon& f = filas_[static_cast<size_t>(i.row())];
    const bool entidad = f.id == 0;
    switch (rol) {
    case Qt::DisplayRole:
        switch (i.column()) {
        case kId: return QString::number(f.id);
        case kEntidad: return f.entidad;
        case kFuncion: return f.funcion;
        case kHabilitado: return entidad ? QString() : f.habilitado ? QStringLiteral("Si") : QStringLiteral("No");
        default: return {};
        }
    case Qt::BackgroundRole:
        // Headings stay uncoloured and show no Si/No, so they cannot be taken for a function that
        // is denied.
        if (entidad) return {};
        return f.habilitado ? kVerde : kRojo;
    case Qt::FontRole:
        if (entidad && i.column() == kFuncion) {
            QFont negrita(QStringLiteral("Arial"));
            negrita.setPointSize(12);
            negrita.setBold(true);
            return negrita;
        }
        return {};
    default: return {};
    }
}

QVariant ModeloFunciones::headerData(int seccion, Qt::Orientation o, int rol) const {
    static const QStringList encabezados{QStringLiteral("Id"), QStringLiteral("Entidad"), QStringLiteral("Funcion"),
                                         QStringLiteral("Habilitado")};
    // value() gives an empty string for a section outside the list, where operator[] would not
    // check the index.
    if (o == Qt::Horizontal && rol == Qt::DisplayRole) return encabezados.value(seccion);
    return {};
}

// ---- the screen ----

bool frmConfigAccesos::PuedeAbrir() { return DerechosPantalla::Exigir({kDerecho}); }

// The model is attached before columns are hidden or sized, because the header takes its sections
// from it. The two loads come last, when the grid and the list they fill exist.
frmConfigAccesos::frmConfigAccesos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmConfigAccesos"));
    setWindowTitle(QStringLiteral("Configuracion de Accesos"));
    controles::IconoPrincipal(this);
    QFont letra = font();
    letra.setPointSize(11);
    setFont(letra);

    auto* capa = new QGridLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Acceso"), this));
    // Only a profile of the list can be loaded: a list to pick from, nothing to type.
    cmbAccesos = new QComboBox(this);
    cmbAccesos->setObjectName(QStringLiteral("cmbAccesos"));
    cmbAccesos->setPlaceholderText(QStringLiteral("-- Seleccione Uno --"));
    // Some styles draw the default popup without heeding item rules in a style sheet; with a
    // QListView of its own the list follows the minimum height set below.
    cmbAccesos->setView(new QListView(cmbAccesos));
    cmbAccesos->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: %1px; }").arg(kAltoFila));
    cmbAccesos->setMinimumHeight(kAltoControl);
    arriba->addWidget(cmbAccesos, 1);
    cmdCargar = Boton(this, 6, QStringLiteral("Cargar Acceso"), "cmdCargar");
    arriba->addWidget(cmdCargar);
    capa->addLayout(arriba, 0, 0);

    modelo_ = new ModeloFunciones(this);
    msgFunciones = new QTableView(this);
    msgFunciones->setObjectName(QStringLiteral("msgFunciones"));
    msgFunciones->setModel(modelo_);
    msgFunciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgFunciones->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A selected row would be painted in the highlight colour over the green or red that tells its
    // mark.
    msgFunciones->setSelectionMode(QAbstractItemView::NoSelection);
    msgFunciones->verticalHeader()->hide();
    // With Fixed, the height comes from the default section size, so neither the contents nor a
    // drag on the header changes it.
    msgFunciones->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    msgFunciones->verticalHeader()->setDefaultSectionSize(kAltoFila);
    // Integer division: 800 / 15 gives 53 pixels here, and 5800 / 15 gives 386 for the function
    // column below.
    msgFunciones->horizontalHeader()->setFixedHeight(800 / 15);
    msgFunciones->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    msgFunciones->horizontalHeader()->setStretchLastSection(true);
    msgFunciones->setColumnHidden(ModeloFunciones::kId, true);
    msgFunciones->setColumnHidden(ModeloFunciones::kEntidad, true);
    msgFunciones->setColumnWidth(ModeloFunciones::kFuncion, 5800 / 15);
    // A scroll bar a finger can hold.
    msgFunciones->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(190, 190, 190); }"
                                               "QHeaderView::section { background-color: white; font-weight: bold; }"
                                               "QScrollBar:vertical { width: %1px; }")
                                    .arg(kAltoFila));
    capa->addWidget(msgFunciones, 1, 0);

    auto* leyenda = new QHBoxLayout;
    Leyenda(this, kVerde, QStringLiteral("Habilitado"), leyenda);
    Leyenda(this, kRojo, QStringLiteral("No Habilitado"), leyenda);
    leyenda->addStretch(1);
    capa->addLayout(leyenda, 2, 0);

    auto* botones = new QHBoxLayout;
    cmdModificar = Boton(this, 8, QStringLiteral("Modificar"), "cmdModificar");
    cmdGuardar = Boton(this, 1, QStringLiteral("Crear Nuevo"), "cmdGuardar");
    cmdEliminar = Boton(this, 0, QStringLiteral("Eliminar"), "cmdEliminar");
    cmdCerrar = Boton(this, 3, QStringLiteral("Cerrar"), "cmdCerrar");
    botones->addStretch(1);
    for (BtnGeneral* b : {cmdModificar, cmdGuardar, cmdEliminar, cmdCerrar}) botones->addWidget(b);
    capa->addLayout(botones, 3, 0);
    resize(1000, 720);

    // Each action passes its screen and its own name to LimiteErrores::Accion, the boundary that
    // GuardarAcceso counts on to tell the user of a refused save.
    connect(msgFunciones, &QTableView::clicked, this,
            LimiteErrores::Accion(kPantallaFrmConfigAccesos, QStringLiteral("ClicFila"), [this](const QModelIndex& i) { ClicFila(i.row()); }));
    connect(cmdCargar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmConfigAccesos, QStringLiteral("CargarAcceso"), this, &frmConfigAccesos::CargarAcceso));
    // The object names and the methods cross here: cmdModificar runs GuardarAcceso on the loaded
    // profile, while cmdGuardar, captioned "Crear Nuevo", runs CrearNuevo.
    connect(cmdModificar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmConfigAccesos, QStringLiteral("GuardarAcceso"), this, &frmConfigAccesos::GuardarAcceso));
    connect(cmdGuardar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmConfigAccesos, QStringLiteral("CrearNuevo"), this, &frmConfigAccesos::CrearNuevo));
    connect(cmdEliminar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmConfigAccesos, QStringLiteral("EliminarAcceso"), this, &frmConfigAccesos::EliminarAcceso));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);

    CargarFunciones(QString());
    CargarAccesos();
}

void frmConfigAccesos::Aviso(const QString& texto, IconoMensaje icono) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

void frmConfigAccesos::CargarFunciones(const QString& acceso) { modelo_->Cargar(dao_.getListaFunciones(acceso)); }

void frmConfigAccesos::CargarAccesos() {
    // Qt makes the first item current when items enter an empty combo box. The index is therefore
    // set back to -1 after filling, and CargarAcceso reads a negative index as nothing chosen.
    cmbAccesos->clear();
    cmbAccesos->addItems(dao_.getAccesos());
    cmbAccesos->setCurrentIndex(-1);  // shows "-- Seleccione Uno --"
}

void frmConfigAccesos::CambiarHabilitado(int fila) { modelo_->CambiarHabilitado(fila); }

void frmConfigAccesos::ClicFila(int fila) { modelo_->Pulsar(fila); }

void frmConfigAccesos::CargarAcceso() {
    if (cmbAccesos->currentIndex() < 0) return;
    // The name is kept apart from the list: picking another entry without loading it does not
    // change which profile a save or a deletion acts on.
    accesoActual_ = cmbAccesos->currentText();
    CargarFunciones(accesoActual_);
}

void frmConfigAccesos::VolverAlInicio() {
    // Cleared together with the marks, so a later save cannot write the blank starting grid over
    // the profile last worked on.
    accesoActual_.clear();
    CargarFunciones(QString());
    CargarAccesos();
}

void frmConfigAccesos::GuardarAcceso() {
    // With no profile loaded, or with the right refused, nothing is saved and control goes on to
    // VolverAlInicio, which drops the marks. An exception from registrar leaves the method before
    // that call, and this is how the marks survive a refused save.
    if (!accesoActual_.isEmpty() && DerechosPantalla::Exigir({kDerecho})) {
        // Without someone able to manage access, nobody could ever give the right back.
        const QString motivo = ProteccionAccesos::NoGuardarFunciones(accesoActual_, modelo_->Concede(DAO_Accesos::kAdministrar));
        if (!motivo.isEmpty()) {
            Aviso(motivo, IconoMensaje::Advertencia);
            return;  // the marks stay on screen to be corrected
        }
        // Raising the profile she holds is refused where grants are saved; the boundary tells
        // her and the marks stay on screen.
        if (dao_.registrar(modelo_->Concedidas(accesoActual_), accesoActual_))
            Aviso(QStringLiteral("Registro Correcto"), IconoMensaje::Informacion);
        else
            Aviso(QStringLiteral("Error en el Registro"), IconoMensaje::Error);
    }
    VolverAlInicio();
}

void frmConfigAccesos::CrearNuevo() {
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    // The answer is optional: no value means the box was cancelled, which ends quietly, while an
    // empty text was accepted by the user and gets the warning below.
    const auto respuesta = ModuleMsg::MsgEntrada(QStringLiteral("Nombre del nuevo acceso"));
    if (!respuesta) return;  // the box was cancelled
    // The profile is stored trimmed and in capitals; its grants go under that same name.
    const QString nombre = respuesta->trimmed().toUpper();
    // Tested after trimming, so a name made of blanks is refused too. The trimmed capitals serve
    // the duplicate check, the profile and its grants alike: " caja " becomes "CAJA" in all three.
    if (nombre.isEmpty()) {
        Aviso(QStringLiteral("Escriba el nombre del nuevo acceso: sin nombre no se crea."), IconoMensaje::Advertencia);
        return;
    }
    // An existing profile keeps its grants: a new profile never replaces another.
    if (dao_.existeAcceso(nombre)) {
        Aviso(QStringLiteral("Ya existe un acceso con ese nombre"), IconoMensaje::Advertencia);
        return;
    }
    // Marks loaded from another profile pass to the new one only when the user says so.
    bool conMarcas = true;
    // With no profile loaded the marks on screen go to the new one without a question. Otherwise
    // only Si passes them on; any other answer creates the profile with an empty list.
    if (!accesoActual_.isEmpty())
        conMarcas = ModuleMsg::MsgCaja(QStringLiteral("¿El nuevo acceso %1 recibe las funciones marcadas en pantalla, "
                                                      "tomadas de %2? Si responde No, empieza sin funciones.")
                                           .arg(nombre, accesoActual_),
                                       IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                       PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si;
    const std::vector<clsFuncion> lista = conMarcas ? modelo_->Concedidas(nombre) : std::vector<clsFuncion>{};
    if (dao_.crearAcceso(nombre, lista))
        Aviso(QStringLiteral("Registro Correcto"), IconoMensaje::Informacion);
    else
        Aviso(QStringLiteral("Error en el Registro"), IconoMensaje::Error);
    VolverAlInicio();
}

void frmConfigAccesos::EliminarAcceso() {
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    if (accesoActual_.isEmpty()) {
        Aviso(QStringLiteral("Cargue primero el acceso que desea eliminar."), IconoMensaje::Advertencia);
        return;
    }
    // The veto is asked for before the confirmation, so nobody confirms a deletion that would then
    // be refused.
    const QString motivo = ProteccionAccesos::NoEliminarAcceso(accesoActual_);
    if (!motivo.isEmpty()) {
        Aviso(motivo, IconoMensaje::Advertencia);
        return;
    }
    if (ModuleMsg::MsgCaja(QStringLiteral("¿Esta seguro que desea eliminar el acceso %1?").arg(accesoActual_),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                           PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    // A copy is needed: VolverAlInicio clears accesoActual_ before the closing message names the
    // deleted profile.
    const QString eliminado = accesoActual_;
    dao_.eliminarAcceso(eliminado);
    VolverAlInicio();
    Aviso(QStringLiteral("El acceso %1 fue eliminado.").arg(eliminado), IconoMensaje::Informacion);
}
