/*
 * Lets the user pick a customer by document or name, shows the stored contact data with visits,
 * billing and consumption, and saves the edited data. The dialog moves texts between its boxes and
 * the logic object, which keeps the loaded record and the result. The result's idtercero ties them
 * together: a pick sets it, and the figures, the sales reset and the save all work on it. Every
 * showing starts by clearing that state, and Cerrado tells the caller how the dialog ended.
 */
#include "dlgAsignarCliene.h"
#include "controls/Comun.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/BtnGeneral.h"
#include "controls/FormularioCampos.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaDlgAsignarCliene = QStringLiteral("dlgAsignarCliene");
} // namespace

// Both parts are cleared together, so a dialog shown again starts with idtercero 0 and no fields
// left over from the customer picked last time.
void LogicaAsignarCliente::Abrir() {
    r = {};
    registro_ = {};
}

// Loads the record whole into registro_ and returns just the fields the form shows. A failed read
// returns before registro_ or r is touched.
std::optional<LogicaAsignarCliente::Campos> LogicaAsignarCliente::Elegir(int idtercero) {
    const auto t = ComunClientes::Leer(idtercero);
    if (!t) return std::nullopt;
    registro_ = *t;
    r.idtercero = t->IdTercero;
    // The values are given by position, so they must follow the order of Campos; Comentarios
    // travels in the profesion field. The two spaces added to document and name do not reach the
    // stored record, because Aceptar trims both.
    Campos c{t->IdDocumento + QStringLiteral("  "), t->Nombre + QStringLiteral("  "), t->Telefono1, t->Telefono2, t->Mail,
             t->Comentarios, std::nullopt};
    // An invalid stored date is passed on as none, which makes the form fall back to the system
    // date.
    if (t->FNacimiento.isValid()) c.nacimiento = t->FNacimiento;
    return c;
}

int LogicaAsignarCliente::Visitas() const { return DAO_Terceros().getTotalVisitasCliente(r.idtercero); }

Moneda LogicaAsignarCliente::Facturado() const { return DAO_Terceros().getTotalFacturadoCliente(r.idtercero); }

void LogicaAsignarCliente::LimpiarVentas() {
    // With no customer picked the id is 0 and there is no history to restart.
    if (r.idtercero != 0) DAO_Terceros().setReiniciarConsumoCliente(r.idtercero);
}

// Returns the first failed check with the name of its box, or nothing once the record is stored.
// With document and name both blank the document is reported. A rejection leaves the record and
// the result as they were.
std::optional<ComunClientes::Rechazo> LogicaAsignarCliente::Aceptar(const Campos& c) {
    if (c.documento.trimmed().isEmpty()) return ComunClientes::Rechazo{QStringLiteral("Debe escribir un numero de documento"), QStringLiteral("txtDocumento")};
    if (c.nombre.trimmed().isEmpty()) return ComunClientes::Rechazo{QStringLiteral("Debe escribir un nombre"), QStringLiteral("txtNombre")};
    // Starting from the loaded record keeps the values that the form does not show; a blank
    // RegTercero here would overwrite them on saving. When nobody was picked, registro_ is still
    // empty and the id is 0.
    RegTercero t = registro_;
    t.IdTercero = r.idtercero;
    t.IdDocumento = c.documento.trimmed();
    t.Nombre = c.nombre.trimmed();
    t.Telefono1 = c.telefono.trimmed();
    t.Telefono2 = c.movil.trimmed();
    t.Mail = c.email.trimmed();
    t.Comentarios = c.profesion.trimmed();
    // A birth date nobody gave stays unknown; a stored one stays unless another was chosen.
    if (c.nacimiento) t.FNacimiento = *c.nacimiento;
    // The result takes the id returned by the save, not the one held before it, so the caller gets
    // the id of the record just stored.
    r.idtercero = ComunClientes::GuardarComoCliente(t);
    r.NombreCliente = t.Nombre;
    r.Telefono = t.Telefono1;
    r.Email = t.Mail;
    r.Cerrado = 1;
    return std::nullopt;
}

// The result is emptied first, so the caller finds no customer in it; Cerrado must be set
// afterwards, as the reset puts it back to 0.
void LogicaAsignarCliente::Cancelar() {
    r = {};
    r.Cerrado = 2;
}

dlgAsignarCliene::dlgAsignarCliene(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDlgAsignarCliene);
    setWindowTitle(QStringLiteral("Asignacion de Cliente"));
    controles::IconoPrincipal(this);
    QFont grande = font();
    grande.setPointSizeF(12);
    setFont(grande);
    txtDocumento = new TextSearch(this);
    txtDocumento->setObjectName(QStringLiteral("txtDocumento"));
    txtNombre = new TextSearch(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    const auto linea = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        ComunClientes::Tactil(e);
        return e;
    };
    txtTelefono = linea("txtTelefono");
    txtMovil = linea("txtMovil");
    txtEmail = linea("txtEmail");
    txtProfesion = linea("txtProfesion");
    txtVisitas = linea("txtVisitas");
    txtTotalFacturado = linea("txtTotalFacturado");
    for (QLineEdit* e : {txtVisitas, txtTotalFacturado}) e->setReadOnly(true);
    ComunClientes::Tactil(txtDocumento->TextBuscar);
    ComunClientes::Tactil(txtNombre->TextBuscar);
    dtpFechaNacimiento = new QDateEdit(this);
    dtpFechaNacimiento->setObjectName(QStringLiteral("dtpFechaNacimiento"));
    dtpFechaNacimiento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaNacimiento->setCalendarPopup(true);
    fgrPreferencias = new FlexGridReport(this);
    fgrPreferencias->setObjectName(QStringLiteral("fgrPreferencias"));
    fgrPreferencias->setMinimumWidth(420);
    // A plain button: the general button's fixed size cuts this caption.
    cmdLimpiarLista = new QPushButton(BtnGeneral::IconoTipo(0), QStringLiteral("Limpiar Ventas"), this);
    cmdLimpiarLista->setObjectName(QStringLiteral("cmdLimpiarLista"));
    cmdLimpiarLista->setMinimumSize(200, 50);
    cmdLimpiarLista->setToolTip(QStringLiteral("Elimina el historico de ventas para que reinicie la consulta"));
    auto* botones = controles::BotonesAceptarCancelar(this, OKButton, CancelButton);

    auto* g = new QGridLayout;
    const QStringList rotulos{QStringLiteral("* Documento"), QStringLiteral("* Nombre"), QStringLiteral("Teléfono"),
                              QStringLiteral("Movil"), QStringLiteral("Email"), QStringLiteral("Profesion"),
                              QStringLiteral("Fecha de Naciemitno"), QStringLiteral("Visitas"), QStringLiteral("Facturado")};
    // Labels and widgets are paired by position, nine of each, so a new field needs an entry at
    // the same place in both lists. The returned row holds the note, and the row below it takes
    // the spare height.
    const int nota = controles::FilasRotuladas(
        g, this, rotulos, {txtDocumento, txtNombre, txtTelefono, txtMovil, txtEmail, txtProfesion, dtpFechaNacimiento, txtVisitas, txtTotalFacturado},
        QSize(320, 44));
    g->addWidget(new QLabel(QStringLiteral("Los campos marcado  con * son obligatorios"), this), nota, 0, 1, 2);
    g->setRowStretch(nota + 1, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(fgrPreferencias, 1);
    derecha->addWidget(cmdLimpiarLista, 0, Qt::AlignLeft);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(g);
    arriba->addLayout(derecha, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba, 1);
    principal->addLayout(botones);

    for (TextSearch* caja : {txtDocumento, txtNombre})
        connect(caja, &TextSearch::SelectOption, this, [this](const QStringList& v) { Elegir(v); });
    // Marks the date as chosen by the user; LlenarFormulario blocks this signal while it sets the
    // date itself.
    connect(dtpFechaNacimiento, &QDateEdit::dateChanged, this, [this] { fechaTocada_ = true; });
    connect(cmdLimpiarLista, &QPushButton::clicked, this, [this] { LimpiarVentas(); });
    connect(OKButton, &BtnGeneral::Click, this, [this] { Aceptar(); });
    connect(CancelButton, &BtnGeneral::Click, this, &QDialog::reject);
}

void dlgAsignarCliene::showEvent(QShowEvent* e) {
    // Abrir has to run first: LlenarFormulario looks at the logic's idtercero, and only when it is
    // 0 does it blank the visits and billing. It then returns before reaching the grid, which is
    // why the grid is cleared separately here.
    LimiteErrores::Ejecutar(kPantallaDlgAsignarCliene, QStringLiteral("Form_Load"), [this] {
        logica_.Abrir();
        ComunClientes::PrepararBusqueda(txtDocumento, DAO_Terceros::ListaDomunentoSql(false, 5), 1, 7);
        ComunClientes::PrepararBusqueda(txtNombre, DAO_Terceros::ListaNombreSql(false, 5), 2, 7);
        LlenarFormulario({});
        fgrPreferencias->Limpiar();
        cmdLimpiarLista->hide();
    });
    QDialog::showEvent(e);
}

void dlgAsignarCliene::reject() {
    // The result is marked as cancelled before the base class closes the dialog, so whoever reacts
    // to the closing already reads Cerrado as 2.
    logica_.Cancelar();
    QDialog::reject();
}

// The texts come from c, but the visits, billing and consumption are read for the customer held in
// logica_, so that pick must be made before this call.
void dlgAsignarCliene::LlenarFormulario(const LogicaAsignarCliente::Campos& c) {
    ComunClientes::PonerTexto(txtDocumento, c.documento);
    ComunClientes::PonerTexto(txtNombre, c.nombre);
    txtTelefono->setText(c.telefono);
    txtMovil->setText(c.movil);
    txtEmail->setText(c.email);
    txtProfesion->setText(c.profesion);
    dtpFechaNacimiento->blockSignals(true);
    dtpFechaNacimiento->setDate(c.nacimiento.value_or(FechaDeTrabajo().FechaSistema));
    dtpFechaNacimiento->blockSignals(false);
    // The date on screen counts as untouched until the user changes it. A customer without a birth
    // date sees the system date, and accepting without changing it sends none, so that date is not
    // stored as his birthday.
    fechaTocada_ = false;
    if (logica_.r.idtercero == 0) {
        txtVisitas->clear();
        txtTotalFacturado->clear();
        return;
    }
    auto rs = DAO_Terceros().getConsumoClienteRs(logica_.r.idtercero);
    fgrPreferencias->Limpiar();
    fgrPreferencias->CargarTabla(rs);
    fgrPreferencias->NombreArchivo = c.nombre;
    txtVisitas->setText(QString::number(logica_.Visitas()));
    txtTotalFacturado->setText(FormatoMoneda(logica_.Facturado()));
}

void dlgAsignarCliene::Elegir(const QStringList& valores) {
    LimiteErrores::Ejecutar(kPantallaDlgAsignarCliene, QStringLiteral("txtDocumento_SelectOption"), [&] {
        // The first cell of the chosen row is the customer's id; an empty row or a text that is
        // not a number gives 0.
        const auto c = logica_.Elegir(valores.value(0).toInt());
        cmdLimpiarLista->setVisible(c.has_value());
        if (c) LlenarFormulario(*c);
        txtTelefono->setFocus();
    });
}

void dlgAsignarCliene::LimpiarVentas() {
    LimiteErrores::Ejecutar(kPantallaDlgAsignarCliene, QStringLiteral("cmdLimpiarLista_Click"), [this] {
        logica_.LimpiarVentas();
        ModuleMsg::MsgCaja(QStringLiteral("Proceso de reinicio terminado"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        // Reading the customer again refreshes visits, billing and grid after the reset. It also
        // refills the contact boxes from the stored record, replacing anything typed and not yet
        // accepted.
        if (const auto c = logica_.Elegir(logica_.r.idtercero)) LlenarFormulario(*c);
    });
}

void dlgAsignarCliene::Aceptar() {
    LimiteErrores::Ejecutar(kPantallaDlgAsignarCliene, QStringLiteral("OKButton_Click"), [this] {
        LogicaAsignarCliente::Campos c{txtDocumento->Text(), txtNombre->Text(), txtTelefono->text(), txtMovil->text(),
                                       txtEmail->text(), txtProfesion->text(), std::nullopt};
        if (fechaTocada_) c.nacimiento = dtpFechaNacimiento->date();
        // A rejection leaves the dialog open with the focus in the box it names; accept is reached
        // only after the record has been saved.
        if (const auto r = logica_.Aceptar(c)) {
            ModuleMsg::MsgCaja(r->mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            (r->caja == QLatin1String("txtNombre") ? txtNombre : txtDocumento)->TextBuscar->setFocus();
            return;
        }
        accept();
    });
}
