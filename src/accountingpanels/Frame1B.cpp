/*
 * Shows the account tree from the state held in logica_ and passes the user's actions back to it.
 * Each button handler changes the logic object and then calls Mostrar, which rebuilds the level
 * buttons and rewrites the path table, the new-account button and the entry frame. The typed code
 * and name travel the other way, copied into the logic on each edit, so a redraw puts them back
 * instead of losing them. Opening and closing emit paired signals that let the host turn its
 * section buttons off and on.
 */
#include "Frame1B.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "session/DerechosPantalla.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {
const QString kPantallaFrame1B = QStringLiteral("Frame1B");

// Object names of the five button arrays, by level.
QString NombreArreglo(int nivel) {
    // Levels 1, 2, 4 and 6 have their own array name; any other value falls to BotonD. Mostrar
    // appends the position, so the third button of level 4 is named BotonB_2.
    switch (nivel) {
    case 1: return QStringLiteral("Boton");
    case 2: return QStringLiteral("BotonA");
    case 4: return QStringLiteral("BotonB");
    case 6: return QStringLiteral("BotonC");
    default: return QStringLiteral("BotonD");
    }
}
} // namespace

FrmNvoCod::FrmNvoCod(QWidget* parent) : QFrame(parent) {
    setObjectName("FrmNvoCod");
    setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(this);
    Lbl20 = new QLabel(this);
    Lbl20->setObjectName("Lbl20");
    TxtCodNvo = new QLineEdit(this);
    TxtCodNvo->setObjectName("TxtCodNvo");
    TxtCodNvo->setMinimumHeight(44);
    TxtNvoNomb = new QLineEdit(this);
    TxtNvoNomb->setObjectName("TxtNvoNomb");
    TxtNvoNomb->setMinimumHeight(44);
    TxtNvoNomb->setPlaceholderText(QStringLiteral("Nombre de la cuenta"));
    g->addWidget(Lbl20, 0, 0, 1, 2);
    g->addWidget(TxtCodNvo, 1, 0);
    g->addWidget(TxtNvoNomb, 1, 1);
    g->setColumnStretch(1, 3);
}

// dao_ is declared before logica_ in the class, so it is already built when the logic receives it
// and is destroyed after the logic. Keep that member order.
Frame1B::Frame1B(QWidget* parent) : QFrame(parent), logica_(std::make_unique<LogicaArbolCuentas>(dao_)) {
    setObjectName(kPantallaFrame1B);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
    auto* v = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    lblTituloCuentas = new QLabel(QStringLiteral("Creacion Una Nueva Cuenta Auxiliar"), this);
    lblTituloCuentas->setObjectName("lblTituloCuentas");
    QFont ft = lblTituloCuentas->font();
    ft.setBold(true);
    ft.setPointSizeF(14);
    lblTituloCuentas->setFont(ft);
    lblCerrarFrmCuentas = new QPushButton(QStringLiteral("X"), this);
    lblCerrarFrmCuentas->setObjectName("lblCerrarFrmCuentas");
    lblCerrarFrmCuentas->setFixedSize(44, 44);
    QFont fx(QStringLiteral("Arial Black"));
    fx.setBold(true);
    lblCerrarFrmCuentas->setFont(fx);
    arriba->addWidget(lblTituloCuentas, 1);
    arriba->addWidget(lblCerrarFrmCuentas);
    v->addLayout(arriba);
    LblCuenta = new QLabel(logica_->LblCuenta, this);
    LblCuenta->setObjectName("LblCuenta");
    LblCuenta->setFont(ft);
    v->addWidget(LblCuenta);
    Frame1A = new QFrame(this);
    Frame1A->setObjectName("Frame1A");
    Frame1A->setAutoFillBackground(true);
    QPalette pa = Frame1A->palette();
    pa.setColor(QPalette::Window, palette().color(QPalette::Base));
    Frame1A->setPalette(pa);
    // Mostrar casts this layout to QGridLayout without checking, so it has to remain a grid.
    Frame1A->setLayout(new QGridLayout);
    Frame1A->layout()->setContentsMargins(0, 0, 0, 0);
    Frame1A->layout()->setSpacing(0);
    v->addWidget(Frame1A, 3);
    auto* abajo = new QHBoxLayout;
    // The five rows match the five path entries that Mostrar writes; change both together.
    FlexAuxiliar = new QTableWidget(5, 2, this);
    FlexAuxiliar->setObjectName("FlexAuxiliar");
    FlexAuxiliar->horizontalHeader()->hide();
    FlexAuxiliar->verticalHeader()->hide();
    FlexAuxiliar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexAuxiliar->setFont(QFont(QStringLiteral("Arial Narrow")));
    FlexAuxiliar->horizontalHeader()->setStretchLastSection(true);
    abajo->addWidget(FlexAuxiliar, 2);
    auto* derecha = new QVBoxLayout;
    BotoNvo = new QPushButton(this);
    BotoNvo->setObjectName("BotoNvo");
    BotoNvo->setMinimumHeight(44);
    FrmNvoCod_ = new FrmNvoCod(this);
    derecha->addWidget(BotoNvo);
    derecha->addWidget(FrmNvoCod_);
    derecha->addStretch(1);
    abajo->addLayout(derecha, 1);
    v->addLayout(abajo, 2);

    connect(lblCerrarFrmCuentas, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrame1B, "lblCerrarFrmCuentas_Click", this, &Frame1B::lblCerrarFrmCuentas_Click));
    connect(BotoNvo, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrame1B, "BotoNvo_Click", this, &Frame1B::BotoNvo_Click));
    connect(FrmNvoCod_->TxtNvoNomb, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaFrame1B, "TxtNvoNomb_KeyDown", this, &Frame1B::GuardarCuenta));
    // textEdited fires when the user types but not on setText, so the texts Mostrar puts in the
    // boxes are not sent back to the logic as if typed.
    connect(FrmNvoCod_->TxtCodNvo, &QLineEdit::textEdited, this, [this](const QString& t) { logica_->TxtCodNvo = t; });
    connect(FrmNvoCod_->TxtNvoNomb, &QLineEdit::textEdited, this, [this](const QString& t) { logica_->TxtNvoNomb = t; });
    // The panel stays out of view until CargarClases shows it, yet its widgets already match the
    // logic's initial state.
    hide();
    Mostrar();
}

Frame1B::~Frame1B() = default;

void Frame1B::Mostrar() {
    const auto& l = *logica_;
    LblCuenta->setText(l.LblCuenta);
    // The buttons of the level on show fill the frame in three rows, left to right.
    auto* g = static_cast<QGridLayout*>(Frame1A->layout());
    // The buttons of the level left go at once (a clicked one is deleted after its click).
    for (auto* b : botones_) {
        g->removeWidget(b);
        b->hide();
        // The old button exists until the event loop deletes it. Clearing its name keeps a lookup
        // by object name from finding it in place of the new button in the same position.
        b->setObjectName({});
        b->deleteLater();
    }
    botones_.clear();
    const int n = static_cast<int>(l.botones.size());
    // Rounds n / 3 up, so the buttons fit in three rows: 10 buttons give (10 + 2) / 3 = 4 columns
    // and rows of 4, 4 and 2. An empty level counts as one column.
    const int columnas = n > 0 ? (n + 2) / 3 : 1;
    const bool clases = l.nivel == 1;
    for (int i = 0; i < n; ++i) {
        auto* b = new QPushButton(l.botones[i].caption, Frame1A);
        b->setObjectName(NombreArreglo(l.nivel) + u'_' + QString::number(i));
        b->setMinimumHeight(44);
        // The caption's width is ignored, so long account names do not widen a column; the stretch
        // factors below share the width evenly.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPointSizeF(l.nivel >= 6 ? 10 : 11);
        b->setFont(f);
        b->setStyleSheet(clases ? QStringLiteral("background-color: rgb(64,64,64); color: white;")
                                : QStringLiteral("background-color: rgb(255,192,128); color: white;"));
        g->addWidget(b, i / columnas, i % columnas);
        // The position is captured by value and is the index the logic expects for the level being
        // drawn. It loses its meaning once the level changes, which is why the buttons are rebuilt
        // and not reused.
        connect(b, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaFrame1B, NombreArreglo(l.nivel) + QStringLiteral("_Click"),
                                                                      [this, i] { Boton_Click(i); }));
        botones_.push_back(b);
    }
    for (int r = 0; r < 3; ++r) g->setRowStretch(r, 1);
    // Column stretch outlives the buttons. Going from 10 buttons (4 columns) to 3 (1 column) would
    // leave three empty columns taking up width if their stretch were not set back to 0.
    for (int c = 0; c < 12; ++c) g->setColumnStretch(c, c < columnas ? 1 : 0);
    // setItem hands each cell to the table, which deletes the one it replaces, so repeated redraws
    // do not pile up items.
    for (int r = 0; r < 5; ++r) {
        FlexAuxiliar->setItem(r, 0, new QTableWidgetItem(l.ruta[r].codigo));
        FlexAuxiliar->setItem(r, 1, new QTableWidgetItem(l.ruta[r].nombre));
    }
    FlexAuxiliar->setColumnWidth(0, 110);
    BotoNvo->setVisible(l.BotoNvoVisible);
    BotoNvo->setText(l.BotoNvoCaption);
    FrmNvoCod_->setVisible(l.FrmNvoCodVisible);
    FrmNvoCod_->Lbl20->setText(l.Lbl20);
    FrmNvoCod_->TxtCodNvo->setText(l.TxtCodNvo);
    FrmNvoCod_->TxtNvoNomb->setText(l.TxtNvoNomb);
}

void Frame1B::CargarClases() {
    // The signal comes last: if loading throws, the block ends before the panel is shown and
    // before the section buttons are disabled.
    LimiteErrores::Ejecutar(kPantallaFrame1B, "CargarClases", [this] {
        logica_->CargarClases();
        show();
        raise();
        Mostrar();
        emit DeshabilitarSecciones();
    });
}

void Frame1B::Boton_Click(int index) {
    logica_->Clic(index);
    Mostrar();
}

void Frame1B::BotoNvo_Click() {
    logica_->BotoNvo_Click();
    Mostrar();
}

// Does the same as the returnPressed connection and under the same error label, for callers that
// invoke the slot directly.
void Frame1B::TxtNvoNomb_Enter() { LimiteErrores::Ejecutar(kPantallaFrame1B, "TxtNvoNomb_KeyDown", [this] { GuardarCuenta(); }); }

void Frame1B::GuardarCuenta() {
    auto& l = *logica_;
    // Both boxes are read again here because text set by code raises no textEdited and might not
    // have reached the logic.
    l.TxtCodNvo = FrmNvoCod_->TxtCodNvo->text();
    l.TxtNvoNomb = FrmNvoCod_->TxtNvoNomb->text();
    const auto r = ModuleMsg::MsgCaja(QStringLiteral("Esta seguro de Ingresar este nuevo Codigo?"), IconoMensaje::Ninguno,
                                      BotonesMensaje::SiNoCancelar, PrimeraConfiguracion().NombreEstablecimiento);
    // No and Cancel both leave the entry frame and its texts as they were.
    if (r != RespuestaMensaje::Si) return;
    // The right is checked when the account is stored, whatever road led here.
    if (!DerechosPantalla::ExigirContabilidad()) return;
    const QString problema = l.GuardarCuenta();
    // The redraw comes before any message, so the user reads the problem over the state the
    // attempt left. An empty text means the account was stored.
    Mostrar();
    if (!problema.isEmpty())
        ModuleMsg::MsgCaja(problema, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

void Frame1B::lblCerrarFrmCuentas_Click() {
    // The logic is reset and redrawn before hiding, so the panel does not reappear later with the
    // old path.
    logica_->Cerrar();
    Mostrar();
    hide();
    emit HabilitarSecciones();
}
