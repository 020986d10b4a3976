/*
 * Edits a daily voucher whose lines, cursor and chosen type, month and day live in logica_, while
 * the widgets only show them. One line edit floats over the current cell: what is typed is
 * filtered into logica_ and then searched for as an account or a third party. Clicks, arrows and
 * Enter change the cursor in logica_, after which Refrescar repaints the table and moves the
 * editor. ActualizarBotones ties the two save buttons to the balance. NuevoComprobante brings all
 * of this back to the start, both on construction and after a successful save.
 */
#include "FrmComprobante.h"

#include "ModeloCeldas.h"
#include "PantallaContable.h"

#include "base/EstadoCompartido.h"
#include "base/LimiteErrores.h"
#include "base/Reloj.h"
#include "controls/BtnGeneral.h"
#include "controls/EncuadreVentana.h"
#include "controls/EntradaTactil.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrmComprobante = QStringLiteral("FrmComprobante");
const QColor kVerdeClaro(128, 255, 128);
const QColor kRosado(255, 128, 255);

// The placeholder text shows while the index is -1, the state in which NuevoComprobante leaves
// each of these lists.
QComboBox* Lista(const QString& nombre, const QString& marcador, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nombre);
    c->setPlaceholderText(marcador);
    c->setMinimumHeight(40);
    c->setMinimumWidth(220);
    return c;
}
} // namespace

// The voucher takes the shared system date when it is valid and today's date from the clock
// otherwise. NuevoComprobante must stay the last step, since it uses the labels, lists, buttons
// and editor created before it.
FrmComprobante::FrmComprobante(QWidget* parent)
    : QWidget(parent, Qt::Window),
      logica_(Estado().FechaSistema.isValid() ? Estado().FechaSistema : Reloj::Hoy()) {
    setObjectName(QStringLiteral("FrmComprobante"));
    setWindowTitle(QStringLiteral("Comprobante Diario"));
    PantallaContable::IconoPrincipal(this);
    QFont letra = font();
    letra.setPointSize(10);
    setFont(letra);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    QFont negrita = label1_->font();
    negrita.setBold(true);
    label1_->setFont(negrita);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    combo1_ = Lista(QStringLiteral("Combo1"), QStringLiteral("Tipo de Comprobante"), this);
    combo2_ = Lista(QStringLiteral("Combo2"), QStringLiteral("Mes Correspondiente"), this);
    cmboDia_ = Lista(QStringLiteral("CmboDia"), QStringLiteral("dd/mm/aa"), this);

    // The model asks logica_ for each cell through this function, so a changed cell needs only a
    // model refresh and no copying.
    modelo_ = new ModeloCeldas(LogicaComprobante::kFilas, LogicaComprobante::kColumnas,
                               [this](int f, int c) { return logica_.Celda(f, c); }, this);
    modelo_->fondo = [](int f, int) { return f % 2 == 1 ? kVerdeClaro : QColor(Qt::lightGray); };
    flexCDiario_ = new QTableView(this);
    flexCDiario_->setObjectName(QStringLiteral("FlexCDiario"));
    flexCDiario_->setModel(modelo_);
    // The table's own editing is off because text1_ is the editor for the whole grid.
    flexCDiario_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexCDiario_->setSelectionMode(QAbstractItemView::NoSelection);
    flexCDiario_->verticalHeader()->setDefaultSectionSize(44);
    flexCDiario_->verticalHeader()->hide();
    const int anchos[] = {1300, 2600, 2800, 1500, 1200, 1600, 1600};
    // Integer division turns the widths into pixels: 1300 / 15 gives 86 and 2600 / 15 gives 173.
    // The last column then stretches over the space left.
    for (int c = 0; c < LogicaComprobante::kColumnas; ++c) flexCDiario_->setColumnWidth(c, anchos[c] / 15);
    flexCDiario_->horizontalHeader()->setStretchLastSection(true);

    // Being a child of the viewport, the editor shares the coordinates of visualRect, so
    // UbicarEditor can use a cell's rectangle unchanged.
    text1_ = new QLineEdit(flexCDiario_->viewport());
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setStyleSheet(QStringLiteral("background: rgb(255,128,255)"));
    EntradaTactil::Instalar(text1_);
    flexGia_ = new QListWidget(this);
    flexGia_->setObjectName(QStringLiteral("FlexGia"));
    flexGia_->setFixedWidth(300);
    flexGia_->hide();

    frmTercero_ = new QFrame(this);
    frmTercero_->setObjectName(QStringLiteral("FrmTercero"));
    frmTercero_->setFrameShape(QFrame::Box);
    auto* lt = new QGridLayout(frmTercero_);
    lt->addWidget(new QLabel(QStringLiteral("Creacion de Un nuevo Tercero"), frmTercero_), 0, 0, 1, 2);
    txtDoc_ = new QLineEdit(frmTercero_);
    txtDoc_->setObjectName(QStringLiteral("TxtDoc"));
    txtNombre_ = new QLineEdit(frmTercero_);
    txtNombre_->setObjectName(QStringLiteral("TxtNombre"));
    for (auto* c : {txtDoc_, txtNombre_}) {
        c->setMinimumHeight(40);
        c->setMaxLength(100);
        EntradaTactil::Instalar(c);
    }
    lt->addWidget(new QLabel(QStringLiteral("Documento"), frmTercero_), 1, 0);
    lt->addWidget(txtDoc_, 1, 1);
    lt->addWidget(new QLabel(QStringLiteral("Nombre"), frmTercero_), 2, 0);
    lt->addWidget(txtNombre_, 2, 1);
    frmTercero_->setFixedWidth(300);
    frmTercero_->hide();

    const char* const captions[] = {"Salir", "Grabar y Seguir", "Grabar y Salir", "Reiniciar"};
    const int tipos[] = {3, 1, 1, 6};
    auto* botones = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmd_[i] = PantallaContable::Boton(QString::fromLatin1(captions[i]), QStringLiteral("Cmd%1").arg(i), this, tipos[i]);
        botones->addWidget(cmd_[i]);
    }
    botones->addStretch(1);
    botones->addWidget(controles::BotonAmpliar(this, this));

    auto* arriba = new QGridLayout;
    arriba->addWidget(label2_, 0, 0, Qt::AlignTop);
    arriba->addWidget(label1_, 0, 1, 3, 1);
    arriba->addWidget(combo1_, 0, 2);
    arriba->addWidget(combo2_, 1, 2);
    arriba->addWidget(cmboDia_, 2, 2);
    arriba->setColumnStretch(1, 1);
    auto* medio = new QHBoxLayout;
    medio->addWidget(flexCDiario_, 3);
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(flexGia_, 1);
    lateral->addWidget(frmTercero_);
    medio->addLayout(lateral);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addLayout(medio, 1);
    principal->addLayout(botones);
    controles::EncuadrarEnPantalla(this, QSize(1200, 720));

    // The filter sees Enter and the arrows before the line edit does; otherwise Left and Right
    // would move the caret instead of the cell cursor.
    text1_->installEventFilter(this);
    txtNombre_->installEventFilter(this);
    connect(text1_, &QLineEdit::textEdited, this,
            LimiteErrores::Accion(kPantallaFrmComprobante, QStringLiteral("Text1_Change"), [this](const QString& t) { TextoEditado(t); }));
    connect(flexCDiario_, &QTableView::clicked, this, LimiteErrores::Accion(kPantallaFrmComprobante, QStringLiteral("FlexCDiario_Click"), [this](const QModelIndex& i) {
                logica_.fila = i.row() + 1;
                logica_.columna = i.column();
                Refrescar();
            }));
    connect(flexGia_, &QListWidget::itemClicked, this, LimiteErrores::Accion(kPantallaFrmComprobante, QStringLiteral("FlexGia_Click"), [this](QListWidgetItem* it) {
                ElegirDeLista(flexGia_->row(it));
            }));
    // The signal comes only from a choice by the user, so refilling the lists in NuevoComprobante
    // does not trigger it. Once chosen, the type is locked until the next new voucher, and it
    // decides whether the month and day lists appear.
    connect(combo1_, &QComboBox::activated, this, [this](int i) {
        logica_.tipo = i;
        combo1_->setEnabled(false);
        combo2_->setVisible(logica_.MuestraMeses());
        cmboDia_->setVisible(logica_.MuestraDias());
    });
    connect(combo2_, &QComboBox::activated, this, [this](int i) {
        logica_.mes = i;
        combo2_->setEnabled(false);
    });
    connect(cmboDia_, &QComboBox::activated, this, [this](int i) {
        logica_.dia = i;
        cmboDia_->setEnabled(false);
    });
    // Leaving discards the current voucher without asking, then closes the window.
    connect(cmd_[0], &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmComprobante, QStringLiteral("Cmd_Click"), [this] {
                NuevoComprobante();
                close();
            }));
    connect(cmd_[1], &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmComprobante, QStringLiteral("Cmd_Click"), [this] { Grabar(1); }));
    connect(cmd_[2], &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmComprobante, QStringLiteral("Cmd_Click"), [this] { Grabar(2); }));
    connect(cmd_[3], &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmComprobante, QStringLiteral("Cmd_Click"), [this] { NuevoComprobante(); }));
    NuevoComprobante();
}

// logica_ is reset first because the date, the months, the days, the balance and the cells shown
// below are all read from it.
void FrmComprobante::NuevoComprobante() {
    logica_.NuevoComprobante();
    const auto& e = Estado();
    label1_->setText(QStringList{e.NombreEstablecimiento, e.ActividadEconomica, e.NumeroIdentificacion,
                                 QStringLiteral("Comprobante Diario de Contabilidad")}
                         .join(u'\n'));
    label2_->setText(logica_.FechaSistema().toString(QStringLiteral("dd/MM/yyyy")));
    combo1_->clear();
    combo1_->addItems(LogicaComprobante::Tipos());
    combo2_->clear();
    combo2_->addItems(logica_.Meses());
    cmboDia_->clear();
    cmboDia_->addItems(logica_.Dias());
    for (auto* c : {combo1_, combo2_, cmboDia_}) {
        c->setCurrentIndex(-1);
        c->setEnabled(true);
    }
    combo2_->hide();
    cmboDia_->hide();
    flexGia_->hide();
    frmTercero_->hide();
    ActualizarBotones();
    Refrescar();
}

void FrmComprobante::Refrescar() {
    modelo_->Refrescar();
    UbicarEditor();
}

// Places the editor over the cursor's cell, loads the stored text and takes the keyboard focus.
// Lines run from 1 to kUltimaLinea; with the cursor outside them the editor is hidden.
void FrmComprobante::UbicarEditor() {
    const int f = logica_.fila;
    if (f < 1 || f > LogicaComprobante::kUltimaLinea) {
        text1_->hide();
        return;
    }
    const QModelIndex i = modelo_->index(f - 1, logica_.columna);
    // Scrolling must come before visualRect, whose result depends on the scroll position.
    flexCDiario_->scrollTo(i);
    text1_->setGeometry(flexCDiario_->visualRect(i));
    // While the flag is set TextoEditado returns at once, so text placed by the program is not
    // taken as typing.
    escribiendo_ = true;
    text1_->setText(logica_.Celda(f, logica_.columna));
    escribiendo_ = false;
    text1_->show();
    text1_->setFocus();
}

// A new window size can move or widen the cells, so the editor has to be placed again.
void FrmComprobante::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    UbicarEditor();
}

// Filters the text character by character and stores it before Buscar, which reads the cell back
// from logica_ and not from the editor.
void FrmComprobante::TextoEditado(const QString& texto) {
    if (escribiendo_) return;
    QString limpio;
    for (QChar c : texto) limpio += logica_.Filtrar(c);
    logica_.PonerCelda(logica_.fila, logica_.columna, limpio);
    // The editor is rewritten only when the filter changed something, because setText sends the
    // caret to the end.
    if (limpio != texto) {
        escribiendo_ = true;
        text1_->setText(limpio);
        escribiendo_ = false;
    }
    // Only the model is refreshed here; the full Refrescar would reload the editor and lose the
    // caret position at each keystroke.
    modelo_->Refrescar();
    Buscar();
}

// Rebuilds the lookup list for the current column: accounts for the code and description, third
// parties for a document that is not empty. In other columns the options stay empty and the list
// is hidden. The nine-character shortcut works only in the code column; the same text in the
// description column just lists matches.
void FrmComprobante::Buscar() {
    const int c = logica_.columna;
    const QString texto = logica_.Celda(logica_.fila, c).trimmed();
    opciones_.clear();
    flexGia_->clear();
    if (c == LogicaComprobante::Codigo || c == LogicaComprobante::Descripcion) {
        opcionesSonCuentas_ = true;
        for (const auto& cu : logica_.BuscarCuenta(texto)) {
            // The ninth digit of an existing code takes the account at once.
            if (c == LogicaComprobante::Codigo && cu.codigo == texto && texto.size() == 9) {
                logica_.TomarCuenta(cu);
                flexGia_->hide();
                Refrescar();
                return;
            }
            opciones_.emplace_back(cu.codigo, cu.nombre);
        }
    } else if (c == LogicaComprobante::Documento && !texto.isEmpty()) {
        opcionesSonCuentas_ = false;
        opciones_ = DAO_Konta().BuscarTerceros(texto, 10);
        // The totals are brought up to date, but both save buttons are then hidden whatever the
        // balance. Enter shows them again through ActualizarBotones if the voucher balances.
        ActualizarBotones();
        for (auto* b : {cmd_[1], cmd_[2]}) b->hide();  // back only through the balance rule
    }
    // List rows are added in the order of opciones_, so a row number is also the option's index;
    // ElegirDeLista relies on this.
    for (const auto& [a, b] : opciones_) flexGia_->addItem(a + QStringLiteral("  ") + b);
    flexGia_->setVisible(!opciones_.empty());
}

// Takes the option behind a list row, ignoring rows out of range. The flag left by Buscar tells
// whether the pair is an account, taken with code and name, or a third party, of which only the
// first value is passed on.
void FrmComprobante::ElegirDeLista(int fila) {
    if (fila < 0 || fila >= static_cast<int>(opciones_.size())) return;
    const auto [a, b] = opciones_[fila];
    if (opcionesSonCuentas_)
        logica_.TomarCuenta({a, b});
    else
        logica_.TomarTercero(a);
    flexGia_->hide();
    Refrescar();
}

// Lets logica_ handle the finished cell and shows its notice, if there is one. A true result opens
// the third-party form with the document already filled in. That path returns before Refrescar,
// which would pull the focus from the name field back to the grid.
void FrmComprobante::Enter() {
    QString aviso;
    const bool registrar = logica_.Enter(&aviso);
    if (!aviso.isEmpty()) PantallaContable::Mensaje(aviso);
    if (registrar) {
        txtDoc_->setText(logica_.Celda(logica_.fila, LogicaComprobante::Documento).trimmed());
        flexGia_->hide();
        frmTercero_->show();
        txtNombre_->setFocus();
        return;
    }
    flexGia_->hide();
    ActualizarBotones();
    Refrescar();
}

void FrmComprobante::Mover(int dFila, int dColumna) {
    const int filas = LogicaComprobante::kUltimaLinea;
    // Adding kColumnas keeps the left side of % from going negative: with 7 columns, Left from
    // column 0 gives (0 - 1 + 7) % 7 = 6. The line does not change when the column wraps.
    logica_.columna = (logica_.columna + dColumna + LogicaComprobante::kColumnas) % LogicaComprobante::kColumnas;
    logica_.fila += dFila;
    if (logica_.fila < 1) logica_.fila = filas;
    if (logica_.fila > filas) logica_.fila = 1;
    flexGia_->hide();
    Refrescar();
}

// Needs more than four characters once trimmed: "1234" does nothing, "12345" goes on. If the
// accounting right is refused, the form stays open with its text. After registering, the editor
// gets the focus back on the same cell.
void FrmComprobante::RegistrarTercero() {
    if (txtDoc_->text().trimmed().size() <= 4) return;
    if (!DerechosPantalla::ExigirContabilidad()) return;
    DAO_Konta().RegistrarTerceroComprobante(txtDoc_->text(), txtNombre_->text());
    txtDoc_->clear();
    txtNombre_->clear();
    frmTercero_->hide();
    UbicarEditor();
}

// Sums debits and credits anew before asking for the balance, so the visibility of both save
// buttons follows the lines as they stand now.
void FrmComprobante::ActualizarBotones() {
    logica_.SumarDebitosCreditos();
    for (auto* b : {cmd_[1], cmd_[2]}) b->setVisible(logica_.Balanceado());
}

// Mode 1 stays open with a new voucher and mode 2 also closes the window. When saving fails, the
// message is shown as an error and the voucher is kept for correction.
void FrmComprobante::Grabar(int modo) {
    if (!DerechosPantalla::ExigirContabilidad()) return;
    QString mensaje;
    const bool grabado = logica_.Grabar(&mensaje);
    PantallaContable::Mensaje(mensaje, grabado ? IconoMensaje::Ninguno : IconoMensaje::Error);
    if (!grabado) return;
    NuevoComprobante();
    if (modo == 2) close();
}

// Returning true consumes the key, so the line edit never receives it. Both the main Enter key and
// the keypad one count. The calls go through LimiteErrores here because they do not pass through
// the wrapped signal connections.
bool FrmComprobante::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == txtNombre_ && enter) {
        LimiteErrores::Ejecutar(kPantallaFrmComprobante, QStringLiteral("TxtNombre_KeyPress"), [this] { RegistrarTercero(); });
        return true;
    }
    if (o != text1_) return QWidget::eventFilter(o, e);
    if (enter) {
        LimiteErrores::Ejecutar(kPantallaFrmComprobante, QStringLiteral("FlexCDiario_KeyDown"), [this] { Enter(); });
        return true;
    }
    // Each arrow becomes one step: Up gives (-1, 0) and Right gives (0, 1). Other keys leave both
    // at 0 and reach the editor as normal typing.
    const int dF = k == Qt::Key_Up ? -1 : k == Qt::Key_Down ? 1 : 0;
    const int dC = k == Qt::Key_Left ? -1 : k == Qt::Key_Right ? 1 : 0;
    if (dF || dC) {
        Mover(dF, dC);
        return true;
    }
    return QWidget::eventFilter(o, e);
}
