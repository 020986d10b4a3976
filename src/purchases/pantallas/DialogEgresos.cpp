/*
 * Lets the user look up an expense concept by name, see or choose its type, account and payment
 * frequency, and save it. The handlers pass each user action to the logic object l_, which holds
 * the mode, the choices and what should be visible; Aplicar then copies that state onto the
 * controls. A name picked from the search or accepted with the button goes through CargarConcepto,
 * and the window works at two widths, the detail showing in the wide one. Saving asks for the
 * right that fits the mode, then either resets the dialog for the next concept or keeps the
 * entered data after a refusal.
 */
#include "DialogEgresos.h"

#include "ComunCompras.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "session/DerechosPantalla.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <QTableWidget>
#include <QStringList>

namespace {
// Serves both as the window's object name and as the screen name passed to each LimiteErrores call
// below.
const QString kPantallaDialogEgresos = QStringLiteral("DialogEgresos");
// The height in pixels is the same at both widths. The group boxes take kAlto - 20, which leaves
// 10 pixels above and below.
constexpr int kAlto = 480;

BtnGeneral* BotonEgresos(QWidget* padre, const char* nombre, const QString& texto, const QRect& r, int tipo) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    b->setCaption(texto);
    b->setGeometry(r);
    return b;
}

// A flat push button standing in for a label: it shows text without a button's border. The parent
// widget owns it, so nothing here deletes it.
QPushButton* Rotulo(QWidget* padre, const char* nombre, const QRect& r) {
    auto* b = new QPushButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(r);
    b->setFlat(true);
    return b;
}
} // namespace

// Names the three expense rights in one call; ButtonGrabar_Click asks again for the single right
// its mode needs.
bool DialogEgresos::PuedeAbrir() {
    return DerechosPantalla::Exigir({"Modificar Egresos", "Registrar Egresos", "Eliminar Egresos"});
}

DialogEgresos::DialogEgresos(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogEgresos);
    setWindowTitle(QStringLiteral("Registro y Modificacion de Egresos"));
    controles::IconoPrincipal(this);
    // Positions follow the dialog's twips (15 to a pixel): the first 7000 hold the search and
    // its buttons, the detail lies from 7200 on.
    ComboNombre = new TextSearch(this);
    ComboNombre->setObjectName(QStringLiteral("ComboNombre"));
    ComboNombre->setCaption(QStringLiteral("Nombre"));
    ComunCompras::Tactil(ComboNombre, 400);
    ComboNombre->setGeometry(10, 10, 400, 44);
    ButtonAceptar = BotonEgresos(this, "ButtonAceptar", QStringLiteral("Aceptar"), QRect(10, 64, 190, 48), 1);
    LabelCinsumoSelec = Rotulo(this, "LabelCinsumoSelec", QRect(10, 122, 400, 48));
    labelinf = Rotulo(this, "labelinf", QRect(10, 176, 400, 220));
    labelinf->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
    ButtonGrabar = BotonEgresos(this, "ButtonGrabar", QStringLiteral("Grabar"), QRect(10, 410, 190, 48), 2);
    ButtonSalir = BotonEgresos(this, "ButtonSalir", QStringLiteral("Salir"), QRect(220, 410, 190, 48), 0);
    LabelCorre = Rotulo(this, "LabelCorre", QRect(420, 10, 40, 448));
    LabelCorre->setText(QStringLiteral("»"));
    // Unlike the other two made by Rotulo, this one is meant to be pressed, so it gets its border
    // back.
    LabelCorre->setFlat(false);

    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    // The left edge at 480 pixels equals 7200 twips (7200 / 15), the same limit Aplicar uses to
    // decide whether the detail can be seen.
    Frame->setGeometry(480, 10, 300, kAlto - 20);
    ComboTipoGasto = new QComboBox(Frame);
    ComboTipoGasto->setObjectName(QStringLiteral("ComboTipoGasto"));
    // A fixed list to tap: nothing is typed here, so no keyboard opens.
    ComboTipoGasto->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    ComboTipoGasto->setGeometry(10, 12, 280, 44);
    listaCodigoContable = new QTableWidget(Frame);
    listaCodigoContable->setObjectName(QStringLiteral("listaCodigoContable"));
    listaCodigoContable->setGeometry(10, 62, 280, 200);
    listaCodigoContable->setColumnCount(2);
    listaCodigoContable->setHorizontalHeaderLabels({QStringLiteral("codigo"), QStringLiteral("nombre")});
    listaCodigoContable->verticalHeader()->hide();
    listaCodigoContable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listaCodigoContable->setSelectionBehavior(QAbstractItemView::SelectRows);
    listaCodigoContable->horizontalHeader()->setStretchLastSection(true);
    LabelCTipo = new QLabel(QStringLiteral("Impuacion Contable"), Frame);
    LabelCTipo->setObjectName(QStringLiteral("LabelCTipo"));
    LabelCTipo->setGeometry(10, 266, 280, 20);
    LabelTip2 = new QLabel(QStringLiteral("Concepto"), Frame);
    LabelTip2->setObjectName(QStringLiteral("LabelTip2"));
    LabelTip2->setGeometry(10, 288, 280, 110);
    LabelTip2->setWordWrap(true);
    LabelTip2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Text1 = new QLineEdit(Frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(10, 404, 280, 44);

    Frame1 = new QGroupBox(QStringLiteral("Frecuencia de Pago"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(790, 10, 150, kAlto - 20);
    auto* grupo = new QButtonGroup(this);
    // The button's position, its group id and the index kept in l_.periodicidad are the same
    // number, 0 to 8. The last one starts at 24 + 8 * 47 = 400 and ends at 444, inside the 460
    // pixel frame.
    for (int i = 0; i < 9; ++i) {
        Opago[i] = new QRadioButton(ConceptosEgreso::CaptionPeriodicidad(i), Frame1);
        Opago[i]->setObjectName(QStringLiteral("Opago_%1").arg(i));
        Opago[i]->setGeometry(8, 24 + i * 47, 138, 44);
        grupo->addButton(Opago[i], i);
    }

    connect(ComboNombre, &TextSearch::Change, this,
            LimiteErrores::Accion(kPantallaDialogEgresos, QStringLiteral("ComboNombre_Change"), [this](const QString&) { ComboNombre_Change(); }));
    connect(ComboNombre, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaDialogEgresos, QStringLiteral("ComboNombre_SelectOption"), this, &DialogEgresos::ComboNombre_SelectOption));
    connect(ButtonAceptar, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaDialogEgresos, QStringLiteral("ButtonAceptar_Click"), this, &DialogEgresos::ButtonAceptar_Click));
    connect(ButtonGrabar, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaDialogEgresos, QStringLiteral("ButtonGrabar_Click"), this, &DialogEgresos::ButtonGrabar_Click));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(LabelCorre, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogEgresos, QStringLiteral("LabelCorre_Click"), [this] { LabelCorre_Click(); }));
    // activated fires on the user's choice and not on setCurrentIndex, so Aplicar can set the
    // combo without starting this handler.
    connect(ComboTipoGasto, &QComboBox::activated, this,
            LimiteErrores::Accion(kPantallaDialogEgresos, QStringLiteral("ComboTipoGasto_Click"), [this](int) { ComboTipoGasto_Click(); }));
    connect(listaCodigoContable, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaDialogEgresos, QStringLiteral("listaCodigoContable_Click"),
                                  [this](int fila, int) { listaCodigoContable_Click(fila); }));
    connect(grupo, &QButtonGroup::idClicked, this, [this](int i) { Opago_Click(i); });

    LimiteErrores::Ejecutar(kPantallaDialogEgresos, QStringLiteral("Form_Load"), [this] { LimpiarDialogo(); });
    AnchoTwips(7000);
}

// The one way to set a given width: it stores the twips in l_ and repaints. Integer division gives
// 466 pixels for 7000 and 1000 for 15000.
void DialogEgresos::AnchoTwips(int twips) {
    l_.ancho = twips;
    Aplicar();
}

// Each showing starts narrow. The repaint is also needed because a child's isVisible() is false
// until the dialog is shown, so the constructor's pass left Aceptar hidden whatever l_ said.
void DialogEgresos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    AnchoTwips(7000);
}

// Copies l_ onto the controls and can be run at any time. The visibility of the search box, the
// selected name, the information text and the » button is not handled here; the handlers set it
// themselves. aplicando_ is raised throughout so that ComboNombre_Change and Opago_Click ignore
// signals caused by the painting.
void DialogEgresos::Aplicar() {
    aplicando_ = true;
    const bool ancho = l_.ancho > 7200;
    setFixedSize(l_.ancho / 15, kAlto);
    // Widened where it stood, its right part ran off a 1024 pixel screen: it moves back inside.
    if (isVisible()) {
        const QRect area = controles::AreaDisponible(*this);
        const QRect marco = frameGeometry();
        if (area.isValid() && !area.contains(marco)) {
            // QRect::right() is the last pixel inside, hence the + 1. With an area from 0 to 1023
            // and a frame 1000 wide at 200, min(200, 1024 - 1000) gives 24 and the window moves
            // 176 to the left. The outer max keeps the left edge in view when the frame is wider
            // than the area.
            const int x = std::max(area.left(), std::min(marco.left(), area.right() + 1 - marco.width()));
            const int y = std::max(area.top(), std::min(marco.top(), area.bottom() + 1 - marco.height()));
            move(pos() + QPoint(x - marco.left(), y - marco.top()));
        }
    }
    // The detail lies beyond the narrow width: shown only while the dialog is widened.
    Frame->setVisible(l_.detalleVisible && ancho);
    Frame1->setVisible(ancho);
    ButtonGrabar->setVisible(l_.grabarVisible);
    // Aceptar goes with the search box: once the box is hidden, the next pass hides the button
    // too.
    ButtonAceptar->setVisible(l_.aceptarVisible && ComboNombre->isVisible());
    LabelCinsumoSelec->setText(l_.nombre);
    listaCodigoContable->setVisible(l_.cuentasVisibles);
    LabelTip2->setText(l_.etiquetaCuenta);
    // findText gives -1 for a type that is not in the list, which leaves the combo with nothing
    // selected.
    if (ComboTipoGasto->currentText() != l_.tipo) ComboTipoGasto->setCurrentIndex(ComboTipoGasto->findText(l_.tipo));
    // The comparison skips buttons that are already right. Checking the new one makes the
    // exclusive group release the old one, and while the mode is Ninguno no unchecked button
    // becomes checked.
    for (int i = 0; i < 9; ++i)
        if (Opago[i]->isChecked() != (i == l_.periodicidad && l_.modo != LogicaDialogEgresos::Modo::Ninguno))
            Opago[i]->setChecked(i == l_.periodicidad);
    aplicando_ = false;
}

// Used for the first load and after a finished save. l_ is reset first because the names loaded
// into the search are read from it afterwards.
void DialogEgresos::LimpiarDialogo() {
    l_.Limpiar();
    ComboTipoGasto->clear();
    ComboNombre->CargarArray(l_.nombres);
    ComboTipoGasto->addItems(ConceptosEgreso::Tipos());
    // Index -1 means no type is chosen, so the placeholder text shows.
    ComboTipoGasto->setCurrentIndex(-1);
    listaCodigoContable->setRowCount(0);
    ComboNombre->setText(QString());
    for (QWidget* w : {static_cast<QWidget*>(LabelCinsumoSelec), static_cast<QWidget*>(labelinf),
                       static_cast<QWidget*>(LabelCorre)})
        w->hide();
    LabelCinsumoSelec->setText(QString());
    Aplicar();
}

void DialogEgresos::ComboNombre_Change() {
    if (aplicando_) return;
    // The logic gets the number of matches for the typed text, not the text itself.
    l_.CambioTexto(ComboNombre->NumeroResultados());
    for (QWidget* w : {static_cast<QWidget*>(LabelCinsumoSelec), static_cast<QWidget*>(labelinf),
                       static_cast<QWidget*>(LabelCorre)})
        w->hide();
    Aplicar();
    // Aplicar writes l_.nombre into this label, so the clearing has to come after it.
    LabelCinsumoSelec->setText(QString());
}

// value(0) gives an empty text when the list is empty. The three controls are shown last because
// ComboNombre_Change hides them whenever the search text changes.
void DialogEgresos::ComboNombre_SelectOption(const QStringList& valores) {
    ComunCompras::PonerTexto(ComboNombre, valores.value(0));
    CargarConcepto();
    LabelCinsumoSelec->show();
    labelinf->show();
    LabelCorre->show();
}

void DialogEgresos::CargarConcepto() {
    l_.CargarConcepto(ComboNombre->Text());
    Aplicar();
    // Copies the text Aplicar has just put in LabelTip2, so it must follow that call.
    labelinf->setText(LabelTip2->text());
    Text1->clear();
    LlenarCuentas();
}

// Rebuilds the table from l_.cuentas, so it has to run after each call that changes those
// accounts. Magenta rows are accounts marked as not eligible; the table takes ownership of the
// items.
void DialogEgresos::LlenarCuentas() {
    listaCodigoContable->setRowCount(0);
    for (const auto& c : l_.cuentas) {
        const int f = listaCodigoContable->rowCount();
        listaCodigoContable->insertRow(f);
        for (int col = 0; col < 2; ++col) {
            auto* item = new QTableWidgetItem(col == 0 ? c.codigo : c.nombre);
            item->setBackground(c.elegible ? QColor(255, 255, 255) : QColor(255, 0, 255));
            listaCodigoContable->setItem(f, col, item);
        }
    }
}

void DialogEgresos::ButtonAceptar_Click() {
    // Hidden before loading, so that the Aplicar inside CargarConcepto hides Aceptar as well.
    // ButtonGrabar_Click shows the box again after a finished save.
    ComboNombre->hide();
    CargarConcepto();
    LabelCinsumoSelec->show();
    LabelCinsumoSelec->setText(ComboNombre->Text().toUpper());
    // 15000 is above the 7200 limit, so this opens the detail at 1000 pixels.
    AnchoTwips(15000);
}

void DialogEgresos::ComboTipoGasto_Click() {
    l_.ElegirTipo(ComboTipoGasto->currentText());
    LlenarCuentas();
    Aplicar();
}

void DialogEgresos::listaCodigoContable_Click(int fila) {
    // The code is read from column 0 whichever cell of the row was tapped.
    auto* item = listaCodigoContable->item(fila, 0);
    if (!item) return;
    // A refused account leaves the dialog unpainted, with the earlier choice still on screen.
    if (!l_.ElegirCuenta(item->text())) {
        ModuleMsg::MsgCaja(QStringLiteral("Debe seleccionar una sub-cuenta"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                           QStringLiteral("Error en los datos"));
        return;
    }
    Aplicar();
}

void DialogEgresos::Opago_Click(int indice) {
    if (!aplicando_) l_.ElegirPeriodicidad(indice);
}

void DialogEgresos::LabelCorre_Click() {
    l_.AlternarAncho();
    Aplicar();
}

void DialogEgresos::ButtonGrabar_Click() {
    using ConceptosEgreso::Resultado;
    // The right of the change asked, held at the moment of saving.
    if (l_.modo == LogicaDialogEgresos::Modo::Inventario && !DerechosPantalla::Exigir({"Registrar Egresos"})) return;
    if (l_.modo == LogicaDialogEgresos::Modo::Modificando && !DerechosPantalla::Exigir({"Modificar Egresos"})) return;
    // Kept from before Grabar, so the SinNombre case is judged by the mode in which the save
    // began.
    const auto modo = l_.modo;
    const Resultado r = l_.Grabar();
    const QString texto = ConceptosEgreso::Mensaje(r);
    switch (r) {
    case Resultado::Creado:
        ModuleMsg::MsgCaja(texto, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, QStringLiteral("Confirmacion de Registro"));
        break;
    case Resultado::Modificado: break;
    case Resultado::SinNombre:
        // Outside the two editing modes a missing name gets a plain message and the dialog is
        // reset. Within them it falls through to the warning, which returns and keeps the data.
        if (modo != LogicaDialogEgresos::Modo::Inventario && modo != LogicaDialogEgresos::Modo::Modificando) {
            ModuleMsg::MsgCaja(texto, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            break;
        }
        [[fallthrough]];
    default:
        // A refusal keeps what was chosen, so the user can complete it.
        ModuleMsg::MsgCaja(texto, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // Reached after Creado, Modificado and the plain SinNombre message. The search box is shown
    // before it takes the focus, since a hidden widget cannot receive it.
    LimpiarDialogo();
    ComboNombre->show();
    ComboNombre->setFocus();
}
