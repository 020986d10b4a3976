/*
 * Finds or registers the customer of a home delivery by phone, name and address, and stores him on
 * accepting. LogicaDomicilios keeps the customer's id and the accepted texts, while the dialog
 * moves texts between the boxes and that logic. A customer comes from a search box, from the
 * invoice customer dialog or from plain typing; the id held on accepting decides whether a stored
 * record is updated or a new one made. Every showing resets the logic and the boxes, and closing
 * without accepting leaves id 0.
 */
#include "DialogDomicilios.h"
#include "controls/Comun.h"

#include "DialogClienteFactura.h"

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "parties/DAO_Clientes.h"
#include "parties/DAO_Terceros.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kPantallaDialogDomicilios = QStringLiteral("DialogDomicilios");
} // namespace

void LogicaDomicilios::Abrir() {
    idCliente = 0;
    campos = {};
}

std::optional<LogicaDomicilios::Campos> LogicaDomicilios::Elegir(int idtercero) {
    const auto t = ComunClientes::Leer(idtercero);
    // When no record is read, the id chosen earlier stays as it was.
    if (!t) return std::nullopt;
    idCliente = t->IdTercero;
    return Campos{t->Telefono1, t->Nombre, t->Direccion};
}

// Checks phone, name and address in that order and reports the first one that is empty; spaces
// alone count as empty. The rejection carries the name of the box, which the dialog uses to place
// the focus. Nothing is stored until all three pass.
std::optional<ComunClientes::Rechazo> LogicaDomicilios::Aceptar(const Campos& c) {
    if (c.telefono.trimmed().isEmpty()) return ComunClientes::Rechazo{QStringLiteral("Debe escribir un numero de telefono"), QStringLiteral("txtTelefono")};
    if (c.nombre.trimmed().isEmpty()) return ComunClientes::Rechazo{QStringLiteral("Debe escribir un valor de nombre"), QStringLiteral("txtNombre")};
    if (c.direccion.trimmed().isEmpty()) return ComunClientes::Rechazo{QStringLiteral("Debe escribir un valor de dirección"), QStringLiteral("txtDireccion")};
    // For a known customer the stored record is read first and only three fields are replaced, so
    // saving does not blank the data this dialog does not show. If the record cannot be read, the
    // id stays 0 and the customer is treated as new, with his phone as document.
    RegTercero t;
    if (idCliente != 0) {
        // The customer picked is the one the boxes describe, whatever name was typed over his.
        if (const auto leido = ComunClientes::Leer(idCliente)) t = *leido;
        else t.IdTercero = 0;
    }
    t.Nombre = c.nombre.trimmed();
    t.Telefono1 = c.telefono.trimmed();
    t.Direccion = c.direccion.trimmed();
    // Only a new customer takes his phone as identity document.
    if (t.IdTercero == 0) t.IdDocumento = t.Telefono1;
    // The id comes from the save, since a new customer has none before it. The texts kept are the
    // trimmed ones, the same as those stored.
    idCliente = ComunClientes::GuardarComoCliente(t);
    campos = {t.Telefono1, t.Nombre, t.Direccion};
    return std::nullopt;
}

// Id 0 is how the caller sees that no customer was chosen, even if one had been picked before the
// cancel.
void LogicaDomicilios::Cancelar() {
    idCliente = 0;
    campos = {};
}

DialogDomicilios::DialogDomicilios(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogDomicilios);
    setWindowTitle(QStringLiteral("Registro de Clientes con Domicilios"));
    controles::IconoPrincipal(this);
    QFont grande = font();
    grande.setPointSizeF(12);
    setFont(grande);
    txtTelefono = new TextSearch(this);
    txtTelefono->setObjectName(QStringLiteral("txtTelefono"));
    txtTelefono->setCaption(QStringLiteral("Telefono cliente"));
    txtNombre = new TextSearch(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setCaption(QStringLiteral("Nombre cliente"));
    txtDireccion = new TextValidador(this);
    txtDireccion->setObjectName(QStringLiteral("txtDireccion"));
    txtDireccion->setCaption(QStringLiteral("Direccion del cliente"));
    for (QLineEdit* e : {txtTelefono->TextBuscar, txtNombre->TextBuscar, txtDireccion->TextPrincipal}) ComunClientes::Tactil(e);
    ImageSelectCliente = new QToolButton(this);
    ImageSelectCliente->setObjectName(QStringLiteral("ImageSelectCliente"));
    ImageSelectCliente->setToolTip(QStringLiteral("Agregar Cliente"));
    ImageSelectCliente->setText(QStringLiteral("Agregar Cliente"));
    ImageSelectCliente->setMinimumSize(160, 44);
    fgrPreferencias = new FlexGridReport(this);
    fgrPreferencias->setObjectName(QStringLiteral("fgrPreferencias"));
    fgrPreferencias->setMinimumSize(600, 240);
    cmdCargarRegistro = new BtnGeneral(this);
    cmdCargarRegistro->setObjectName(QStringLiteral("cmdCargarRegistro"));
    cmdCargarRegistro->setTipo(2);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Datos del Cliente"), this), 0, 0, 1, 2);
    const QStringList rotulos{QStringLiteral("Telefono"), QStringLiteral("Nombre"), QStringLiteral("Direccion")};
    // Same order as the labels, because the loop pairs them by index; row 0 is the heading, so
    // pair i goes to row i + 1.
    const QList<QWidget*> campos{txtTelefono, txtNombre, txtDireccion};
    for (int i = 0; i < rotulos.size(); ++i) {
        g->addWidget(new QLabel(rotulos[i], this), i + 1, 0);
        campos[i]->setMinimumSize(420, 44);
        g->addWidget(campos[i], i + 1, 1);
    }
    g->addWidget(ImageSelectCliente, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(new QLabel(QStringLiteral("Preferencias"), this));
    principal->addWidget(fgrPreferencias, 1);
    principal->addWidget(cmdCargarRegistro, 0, Qt::AlignRight);

    // Held in a function member, so the dialog it opens can be replaced by another source of
    // customers. The typed texts are proposed to it, with document and city left empty.
    AbrirClienteFactura = [this](const LogicaDomicilios::Campos& escrito) {
        DialogClienteFactura d(this);
        d.Proponer({QString(), escrito.nombre, escrito.direccion, escrito.telefono, QString()});
        d.exec();
        const auto& r = d.Resultado();
        // The values are copied out here because r refers to data inside d, which is destroyed on
        // return.
        return DeClienteFactura{r.idtercero, r.NombreCliente, r.Telefono, r.Direccion};
    };
    // Both boxes lead to the same handler, so picking by phone or by name fills all three boxes.
    for (TextSearch* caja : {txtTelefono, txtNombre})
        connect(caja, &TextSearch::SelectOption, this, [this](const QStringList& v) { Elegir(v); });
    connect(ImageSelectCliente, &QToolButton::clicked, this, [this] { AgregarCliente(); });
    connect(cmdCargarRegistro, &BtnGeneral::Click, this, [this] { Aceptar(); });
}

// The two lists are queried at every showing, so customers stored since the last one can be found.
// The reset runs before the base class handles the event.
void DialogDomicilios::showEvent(QShowEvent* e) {
    LimiteErrores::Ejecutar(kPantallaDialogDomicilios, QStringLiteral("Form_Activate"), [this] {
        logica_.Abrir();
        txtTelefono->CargarConsulta(DAO_Terceros::ListaClienteTelefono(false));
        // The phone box filters on column 2 and the name box on column 1.
        txtTelefono->setColumnaFiltro(2);
        txtNombre->CargarConsulta(DAO_Terceros::ListaClienteTelefono(true));
        txtNombre->setColumnaFiltro(1);
        // Only name and phone get a width. Column 0 is kept at width 0 because Elegir takes the
        // customer's id from it.
        const int anchos[] = {0, 3000, 1000, 0, 0};
        for (TextSearch* caja : {txtTelefono, txtNombre}) {
            for (int c = 0; c < 5; ++c) caja->setColWidth(c, anchos[c]);
            ComunClientes::PonerTexto(caja, QString());
            caja->setEnabled(true);
        }
        txtDireccion->setText(QString());
        fgrPreferencias->Limpiar();
    });
    QDialog::showEvent(e);
}

// Escape and the close box also arrive here, so they clear the customer just as a cancel does.
void DialogDomicilios::reject() {
    logica_.Cancelar();
    QDialog::reject();
}

void DialogDomicilios::Elegir(const QStringList& valores) {
    LimiteErrores::Ejecutar(kPantallaDialogDomicilios, QStringLiteral("txtTelefono_SelectOption"), [&] {
        // value(0) gives an empty text for an empty list, which toInt turns into 0, so a short
        // list is not read out of range.
        const auto c = logica_.Elegir(valores.value(0).toInt());
        if (!c) return;
        ComunClientes::PonerTexto(txtNombre, c->nombre);
        ComunClientes::PonerTexto(txtTelefono, c->telefono);
        txtDireccion->setText(c->direccion);
        cmdCargarRegistro->show();
        // Looked up with the phone and name of the stored record, not with what was typed in the
        // search box.
        auto rs = DAO_Clientes().getPreferenciasClienteRs(c->telefono, c->nombre);
        fgrPreferencias->Limpiar();
        fgrPreferencias->CargarTabla(rs);
    });
}

void DialogDomicilios::AgregarCliente() {
    LimiteErrores::Ejecutar(kPantallaDialogDomicilios, QStringLiteral("ImageSelectCliente_Click"), [this] {
        const DeClienteFactura r =
            AbrirClienteFactura({txtTelefono->Text(), txtNombre->Text(), txtDireccion->TextPrincipal->text()});
        // Cancelled: what was typed or picked here stays as it was.
        if (r.idtercero == 0) return;
        ComunClientes::PonerTexto(txtNombre, r.nombre);
        ComunClientes::PonerTexto(txtTelefono, r.telefono);
        txtDireccion->setText(r.direccion);
        // The logic must learn the id as well as the boxes their texts: Aceptar goes by the id,
        // not by the name or phone, to tell a known customer from a new one.
        logica_.Tomar(r.idtercero);
        cmdCargarRegistro->show();
        cmdCargarRegistro->setFocus();
    });
}

void DialogDomicilios::Aceptar() {
    LimiteErrores::Ejecutar(kPantallaDialogDomicilios, QStringLiteral("cmdCargarRegistro_Click"), [this] {
        const LogicaDomicilios::Campos c{txtTelefono->Text(), txtNombre->Text(), txtDireccion->TextPrincipal->text()};
        if (const auto r = logica_.Aceptar(c)) {
            ModuleMsg::MsgCaja(r->mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, QStringLiteral("Error en los datos"));
            // The focus goes to the box that was refused; a name matching neither search box means
            // the address.
            if (r->caja == QLatin1String("txtTelefono")) txtTelefono->TextBuscar->setFocus();
            else if (r->caja == QLatin1String("txtNombre")) txtNombre->TextBuscar->setFocus();
            else txtDireccion->TextPrincipal->setFocus();
            return;
        }
        // Reached only once the customer is stored; after a refusal the dialog stays open with the
        // texts as typed.
        accept();
    });
}
