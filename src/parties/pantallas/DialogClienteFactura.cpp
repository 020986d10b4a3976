/*
 * Lets the user pick or type the third party an invoice is made out to, add branches to it, and
 * store it as a customer. LogicaClienteFactura holds the selected record and the result r and
 * makes the decisions; the dialog moves texts between the boxes and that logic. Each show resets
 * both, a pick loads the record and its branches, and Aceptar or Cancelar closes with r.Cerrado at
 * 1 or 2. The record has to be current before the form is filled, because the branch list is read
 * from it.
 */
#include "DialogClienteFactura.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/ControlPanelXP.h"
#include "controls/FormularioCampos.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>

namespace {
// Serves both as the window's object name and as the screen name given to LimiteErrores.
const QString kPantallaDialogClienteFactura = QStringLiteral("DialogClienteFactura");
} // namespace

// Forgets the previous result and record; otherwise Aceptar would write the new texts over the
// third party chosen the last time.
void LogicaClienteFactura::Abrir() {
    r = {};
    registro_ = {};
}

// Loads the picked third party and returns the texts for the boxes. When Leer finds nothing, the
// earlier selection stays untouched.
std::optional<LogicaClienteFactura::Campos> LogicaClienteFactura::Elegir(int idtercero) {
    const auto t = ComunClientes::Leer(idtercero);
    if (!t) return std::nullopt;
    registro_ = *t;
    r.idtercero = t->IdTercero;
    // A branch chosen for another third party is not this one's.
    r.CodSucursal.clear();
    // The two trailing blanks exist in the boxes only; Aceptar trims them before storing.
    return Campos{t->IdDocumento + QStringLiteral("  "), t->Nombre + QStringLiteral("  "), t->Direccion, t->Telefono1, t->Ciudad};
}

// Returns the message to show, or nothing when the branch was stored. Codigo is the municipality
// code, so a location that was typed but not picked from the list arrives empty and is refused
// here.
std::optional<QString> LogicaClienteFactura::GrabarSucursal(const RegSucursal& s) {
    if (registro_.IdTercero == 0) return QStringLiteral("Debe seleccionar un tercero");
    if (s.Nombre.trimmed().isEmpty() || s.Direccion.trimmed().isEmpty() || s.Codigo.isEmpty())
        return QStringLiteral("Debe escribir el nombre, la direccion y la ubicacion de la sucursal");
    DAO_Terceros dao;
    if (dao.getSucursalPorNombre(s)) return QStringLiteral("El Nombre de esa sucursal ya esta registrado");
    // An empty result from registrarSucursal is treated as a refusal and gets the same message as
    // missing fields.
    if (dao.registrarSucursal(registro_, s).isEmpty()) return QStringLiteral("Debe escribir el nombre, la direccion y la ubicacion de la sucursal");
    // Read again so that the record, and the list the dialog redraws from it, reflect what is now
    // stored.
    registro_ = dao.getTercero(registro_.IdTercero);
    // SyA decides whether the dialog shows the branch frame and whether Aceptar asks for a branch,
    // so it is switched on once a branch has been stored.
    if (!registro_.SyA) {
        registro_.SyA = true;
        dao.modificar(registro_);
    }
    return std::nullopt;
}

// Checks the texts and the branch, stores the customer and fills r. A refusal names the box to
// return to, or leaves it empty when the problem belongs to no box. Nothing is written before all
// the checks pass.
std::optional<ComunClientes::Rechazo> LogicaClienteFactura::Aceptar(const Campos& c) {
    if (c.documento.trimmed().isEmpty()) return ComunClientes::Rechazo{QStringLiteral("Debe escribir un numero de documento"), QStringLiteral("TextDocumento")};
    if (c.nombre.trimmed().isEmpty()) return ComunClientes::Rechazo{QStringLiteral("Debe escribir un nombre"), QStringLiteral("TextNombre")};
    // A list whose first entry has no name counts as having no branches, the same test
    // LlenarFormulario uses.
    const bool conSucursales = !registro_.Sucursales.empty() && !registro_.Sucursales.front().Nombre.isEmpty();
    if (conSucursales && registro_.SyA && r.CodSucursal.isEmpty())
        return ComunClientes::Rechazo{QStringLiteral("Debe seleccionar un codigo de sucursal o Agencia"), QString()};
    // Starts from the loaded record so that data the dialog doesn't show, such as roles, survives
    // the save. The id comes from r: with a picked third party 7 the save updates 7, and with 0
    // GuardarComoCliente registers a new one.
    RegTercero t = registro_;
    t.IdTercero = r.idtercero;
    t.IdDocumento = c.documento.trimmed();
    t.Nombre = c.nombre.trimmed();
    t.Direccion = c.direccion.trimmed();
    t.Ciudad = c.ciudad.trimmed();
    t.Telefono1 = c.telefono.trimmed();
    // The returned id replaces the old one because a new third party gets its number here. The
    // rest of r is filled after the save, so an exception leaves Cerrado short of 1.
    r.idtercero = ComunClientes::GuardarComoCliente(t);
    r.NombreCliente = t.Nombre;
    r.Telefono = t.Telefono1;
    r.Direccion = t.Direccion;
    r.Cerrado = 1;
    return std::nullopt;
}

// Clears r so that a caller cannot take a half-made selection for a result; 2 marks the cancel.
void LogicaClienteFactura::Cancelar() {
    r = {};
    r.Cerrado = 2;
}

// Builds and connects the widgets once. Data is loaded in showEvent, so the constructor needs no
// query.
DialogClienteFactura::DialogClienteFactura(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogClienteFactura);
    setWindowTitle(QStringLiteral("Seleccion y Registro de Terceros"));
    controles::IconoPrincipal(this);
    QFont grande = font();
    grande.setPointSizeF(12);
    setFont(grande);
    auto* datos = new QGroupBox(QStringLiteral("Datos Basicos"), this);
    TextDocumento = new TextSearch(datos);
    TextDocumento->setObjectName(QStringLiteral("TextDocumento"));
    TextNombre = new TextSearch(datos);
    TextNombre->setObjectName(QStringLiteral("TextNombre"));
    TextDireccion = new QLineEdit(datos);
    TextDireccion->setObjectName(QStringLiteral("TextDireccion"));
    TextTelefono = new QLineEdit(datos);
    TextTelefono->setObjectName(QStringLiteral("TextTelefono"));
    TextCiudad = new QLineEdit(datos);
    TextCiudad->setObjectName(QStringLiteral("TextCiudad"));
    // For the search boxes it is the inner TextBuscar that gets the touch setup, since that is the
    // line edit being typed in.
    for (QLineEdit* e : {TextDocumento->TextBuscar, TextNombre->TextBuscar, TextDireccion, TextTelefono, TextCiudad}) ComunClientes::Tactil(e);
    auto* g = new QGridLayout(datos);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), datos), 0, 0, 1, 2);
    const QStringList rotulos{QStringLiteral("* Documento"), QStringLiteral("* Nombre"), QStringLiteral("Direccion"),
                              QStringLiteral("Telefono"), QStringLiteral("Ciudad")};
    // Labels and boxes are paired by position, so both lists must change together. The returned
    // row places the note, which therefore moves when a field is added.
    const int nota = controles::FilasRotuladas(g, datos, rotulos, {TextDocumento, TextNombre, TextDireccion, TextTelefono, TextCiudad},
                                               QSize(360, 44), 1);
    g->addWidget(new QLabel(QStringLiteral("Los campos marcado  con * son obligatorios"), datos), nota, 0, 1, 2);

    Frame = new QGroupBox(QStringLiteral("Sucursales y Agencias"), this);
    Frame->setObjectName(QStringLiteral("Frame"));
    ListaSucursales = new QTableWidget(0, 4, Frame);
    ListaSucursales->setObjectName(QStringLiteral("ListaSucursales"));
    ListaSucursales->setHorizontalHeaderLabels({QString(), QStringLiteral("Agencia"), QStringLiteral("Ciudad"), QStringLiteral("Departamento")});
    // The hidden column carries the branch id that the click handler below reads.
    ListaSucursales->setColumnHidden(0, true);
    ListaSucursales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaSucursales->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaSucursales->verticalHeader()->setDefaultSectionSize(40);
    ListaSucursales->verticalHeader()->hide();
    ListaSucursales->setMinimumSize(380, 170);
    ListaSucursales->horizontalHeader()->setStretchLastSection(true);
    BtnAdSucursal = new QPushButton(QStringLiteral("Agregar Sucursal"), Frame);
    BtnAdSucursal->setObjectName(QStringLiteral("BtnAdSucursal"));
    BtnAdSucursal->setMinimumHeight(44);
    PanelSucursal = new ControlPanelXP(Frame);
    PanelSucursal->setObjectName(QStringLiteral("ControlPanelXP"));
    PanelSucursal->setCaption(QStringLiteral("Nueva sucursal"));
    PanelSucursal->setCanExpand(false);
    TextNombreSucursal = new QLineEdit(PanelSucursal);
    TextNombreSucursal->setObjectName(QStringLiteral("TextNombreSucursal"));
    TextDirSucursal = new QLineEdit(PanelSucursal);
    TextDirSucursal->setObjectName(QStringLiteral("TextDirSucursal"));
    TextUbicacion = new TextSearch(PanelSucursal);
    TextUbicacion->setObjectName(QStringLiteral("TextUbicacion"));
    TextTelSucursal = new QLineEdit(PanelSucursal);
    TextTelSucursal->setObjectName(QStringLiteral("TextTelSucursal"));
    for (QLineEdit* e : {TextNombreSucursal, TextDirSucursal, TextUbicacion->TextBuscar, TextTelSucursal}) ComunClientes::Tactil(e);
    BtnGrabarSucursal = new BtnGeneral(PanelSucursal);
    BtnGrabarSucursal->setObjectName(QStringLiteral("BtnGrabarSucursal"));
    BtnGrabarSucursal->setTipo(1);
    BtnGrabarSucursal->setCaption(QStringLiteral("Grabar"));
    auto* gp = new QGridLayout(PanelSucursal);
    // The top margin leaves room for the panel's own header, plus 6 pixels.
    gp->setContentsMargins(8, ControlPanelXP::kAltoCabecera + 6, 8, 8);
    const QStringList rp{QStringLiteral("*Nombre"), QStringLiteral("*Direccion"), QStringLiteral("*Ubicacion"), QStringLiteral("Telefono")};
    const int filaGrabar =
        controles::FilasRotuladas(gp, PanelSucursal, rp, {TextNombreSucursal, TextDirSucursal, TextUbicacion, TextTelSucursal}, QSize(220, 44));
    gp->addWidget(BtnGrabarSucursal, filaGrabar, 1, Qt::AlignRight);
    // The panel keeps the height it is given: the height its fields need.
    const int altoPanel = gp->sizeHint().height();
    PanelSucursal->setMinimumHeight(altoPanel);
    PanelSucursal->setSizeHeight(controles::Twips(altoPanel));
    auto* lf = new QVBoxLayout(Frame);
    lf->addWidget(ListaSucursales, 1);
    lf->addWidget(BtnAdSucursal, 0, Qt::AlignLeft);
    lf->addWidget(PanelSucursal);

    // Sets OKButton and CancelButton, so it must run before the connections at the end.
    auto* botones = controles::BotonesAceptarCancelar(this, OKButton, CancelButton);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(datos, 1);
    arriba->addWidget(Frame, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba, 1);
    principal->addLayout(botones);

    // Both boxes share one handler: whichever was searched, the first value of the row is the
    // third party's id.
    for (TextSearch* caja : {TextDocumento, TextNombre})
        connect(caja, &TextSearch::SelectOption, this, [this](const QStringList& v) { Elegir(v); });
    // Remembers code and name together, because GrabarSucursal compares the name with the box to
    // tell whether the code still applies.
    connect(TextUbicacion, &TextSearch::SelectOption, this, [this](const QStringList& v) {
        codigoMunicipio_ = v.value(0);
        nombreMunicipio_ = v.value(1);
        ComunClientes::PonerTexto(TextUbicacion, nombreMunicipio_);
    });
    connect(ListaSucursales, &QTableWidget::cellClicked, this, [this](int fila, int) {
        // The item is tested because a cell without one returns null.
        if (auto* item = ListaSucursales->item(fila, 0)) logica_.ElegirSucursal(item->text());
    });
    connect(BtnAdSucursal, &QPushButton::clicked, this, [this] {
        // The remembered municipality is not cleared here. It does no harm: the box is now empty,
        // so it no longer equals a remembered name and the code is dropped when saving.
        for (QLineEdit* e : {TextNombreSucursal, TextDirSucursal, TextUbicacion->TextBuscar, TextTelSucursal}) e->clear();
        PanelSucursal->show();
    });
    connect(BtnGrabarSucursal, &BtnGeneral::Click, this, [this] { GrabarSucursal(); });
    connect(OKButton, &BtnGeneral::Click, this, [this] { Aceptar(); });
    connect(CancelButton, &BtnGeneral::Click, this, &QDialog::reject);
}

// Brings the dialog to its starting state each time it is shown, so one instance can be reused.
// The logic is reset first, then the boxes and lists, and a proposal is applied last.
void DialogClienteFactura::showEvent(QShowEvent* e) {
    LimiteErrores::Ejecutar(kPantallaDialogClienteFactura, QStringLiteral("Form_Load"), [this] {
        logica_.Abrir();
        for (TextSearch* caja : {TextDocumento, TextNombre}) ComunClientes::PonerTexto(caja, QString());
        for (QLineEdit* l : {TextDireccion, TextTelefono, TextCiudad}) l->clear();
        // Both boxes use the same column layout and differ in the filter: column 1 is the
        // document, column 2 the name.
        ComunClientes::PrepararBusqueda(TextDocumento, DAO_Terceros::ListaDomunentoSql(false, 5), 1, 7);
        ComunClientes::PrepararBusqueda(TextNombre, DAO_Terceros::ListaNombreSql(false, 5), 2, 7);
        auto rs = DAO_Terceros().ListaPSyAGRs();
        TextUbicacion->Limpiar();
        TextUbicacion->CargarRecordSet(rs);
        // The code in column 0 is hidden but still arrives with the picked row; the name in column
        // 1 is shown and searched.
        TextUbicacion->setColWidth(0, 0);
        TextUbicacion->setColWidth(1, 3300);
        TextUbicacion->setColumnaFiltro(1);
        codigoMunicipio_.clear();
        nombreMunicipio_.clear();
        ListaSucursales->setRowCount(0);
        // The branch controls stay hidden until a third party with SyA is loaded.
        Frame->hide();
        BtnAdSucursal->hide();
        PanelSucursal->hide();
        // Applied after the clearing above, which would otherwise wipe it, and then dropped so
        // that the next show starts blank. It fills texts only and selects no third party.
        if (propuesta_) {
            ComunClientes::PonerTexto(TextDocumento, propuesta_->documento);
            ComunClientes::PonerTexto(TextNombre, propuesta_->nombre);
            TextTelefono->setText(propuesta_->telefono);
            TextDireccion->setText(propuesta_->direccion);
            TextCiudad->setText(propuesta_->ciudad);
            propuesta_.reset();
        }
    });
    QDialog::showEvent(e);
}

// Cancel, Escape and closing the window all pass through here in Qt, so each leaves Cerrado at 2.
// The logic goes first, so the result is ready before the dialog reports its end.
void DialogClienteFactura::reject() {
    logica_.Cancelar();
    QDialog::reject();
}

// Texts come from the argument, but branches come from logica_.Registro(), so the logic must
// already hold the same third party.
void DialogClienteFactura::LlenarFormulario(const LogicaClienteFactura::Campos& c) {
    ComunClientes::PonerTexto(TextDocumento, c.documento);
    ComunClientes::PonerTexto(TextNombre, c.nombre);
    TextTelefono->setText(c.telefono);
    TextDireccion->setText(c.direccion);
    TextCiudad->setText(c.ciudad);
    const RegTercero& t = logica_.Registro();
    // Emptied even when no branches follow, or those of the previous third party would remain.
    ListaSucursales->setRowCount(0);
    // A third party without branches shows no branch frame (an earlier one's stays hidden too).
    Frame->setVisible(t.SyA);
    BtnAdSucursal->setVisible(t.SyA);
    if (!t.Sucursales.empty() && !t.Sucursales.front().Nombre.isEmpty()) {
        for (const RegSucursal& s : t.Sucursales) {
            const int f = ListaSucursales->rowCount();
            ListaSucursales->insertRow(f);
            // Same order as the table's headers, with the id in the hidden first column.
            const QStringList celdas{s.IdSyA, s.Nombre, s.NombreMunicipio, s.NombreDpto};
            for (int c = 0; c < celdas.size(); ++c) ListaSucursales->setItem(f, c, new QTableWidgetItem(celdas[c]));
        }
        ListaSucursales->resizeColumnsToContents();
    }
}

void DialogClienteFactura::Elegir(const QStringList& valores) {
    LimiteErrores::Ejecutar(kPantallaDialogClienteFactura, QStringLiteral("TextSearch_SelectOption"), [&] {
        // A missing or non-numeric first value becomes 0. If the logic finds no record, the boxes
        // keep their texts.
        if (const auto c = logica_.Elegir(valores.value(0).toInt())) LlenarFormulario(*c);
        TextTelefono->setFocus();
    });
}

// Collects the panel's fields and leaves the checks to the logic. After a refusal the panel stays
// open with what was typed.
void DialogClienteFactura::GrabarSucursal() {
    LimiteErrores::Ejecutar(kPantallaDialogClienteFactura, QStringLiteral("BtnGrabarSucursal_Click"), [this] {
        RegSucursal s;
        s.Nombre = TextNombreSucursal->text().trimmed();
        s.Telefono = TextTelSucursal->text().trimmed();
        s.Direccion = TextDirSucursal->text().trimmed();
        s.NombreMunicipio = TextUbicacion->Text();
        // The code counts only while the box still shows the picked name. If "Cali" was picked and
        // then changed to "Calima", the code goes out empty and the logic refuses the branch.
        s.Codigo = TextUbicacion->Text() == nombreMunicipio_ ? codigoMunicipio_ : QString();
        if (const auto error = logica_.GrabarSucursal(s)) {
            ModuleMsg::MsgCaja(*error, IconoMensaje::Informacion, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            return;
        }
        // Refilled from the record just reloaded, so the new branch appears in the list. Unsaved
        // edits in the basic boxes are replaced by the stored values.
        const RegTercero& t = logica_.Registro();
        LlenarFormulario({t.IdDocumento + QStringLiteral("  "), t.Nombre + QStringLiteral("  "), t.Direccion, t.Telefono1, t.Ciudad});
        PanelSucursal->hide();
    });
}

// Passes the texts as they stand in the boxes, since the logic trims them. The dialog closes only
// once the logic reports no refusal.
void DialogClienteFactura::Aceptar() {
    LimiteErrores::Ejecutar(kPantallaDialogClienteFactura, QStringLiteral("OKButton_Click"), [this] {
        const LogicaClienteFactura::Campos c{TextDocumento->Text(), TextNombre->Text(), TextDireccion->text(), TextTelefono->text(),
                                             TextCiudad->text()};
        if (const auto r = logica_.Aceptar(c)) {
            // No box is named when a branch is missing, so there is nothing to focus and a plain
            // message is enough.
            if (r->caja.isEmpty()) {
                ModuleMsg::MsgCaja(r->mensaje);
                return;
            }
            ModuleMsg::MsgCaja(r->mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            (r->caja == QLatin1String("TextNombre") ? TextNombre : TextDocumento)->TextBuscar->setFocus();
            return;
        }
        // Reached after the customer is stored; an exception in the save skips it and the dialog
        // is not accepted.
        accept();
    });
}
