/*
 * Builds the small dialog that registers a product during a sale, and the static call that opens
 * it and hands back the new code. The constructor lays out the boxes and then runs
 * PrepararRegistro, which loads the groups and makes one check box for each. Clicking a box sets
 * CodigoSeleccionado, the prefix Grabar requires before it saves. Grabar leaves the new code in
 * CodigoProducto and accepts the dialog, and Registrar reads that field once exec returns.
 */
#include "frmAdProductoMercado.h"
#include "ListaPrecios.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include "controls/CajaNumero.h"
#include "catalog/DAO_Productos.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/TextValidador.h"
#include "session/DerechosPantalla.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kPantallaFrmAdProductoMercado = QStringLiteral("frmAdProductoMercado");
// The prefix is the two-character group code and "11"; codes are completed under it only when
// the classification is four digits long.
constexpr int kDigitosPrefijo = 4;

void Aviso(const QString& texto, IconoMensaje icono = IconoMensaje::Advertencia) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}
} // namespace

frmAdProductoMercado::frmAdProductoMercado(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmAdProductoMercado);
    setWindowTitle(QStringLiteral("REGISTRO DE PRODUCTO"));
    controles::IconoPrincipal(this);
    QFont fuente = font();
    fuente.setPointSize(11);
    setFont(fuente);
    txtNombreProducto = new QLineEdit(this);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    txtNombreProducto->setMinimumHeight(44);
    frmCodigo = new QGroupBox(this);
    frmCodigo->setObjectName(QStringLiteral("frmCodigo"));
    // The layout installs itself on the group box. PrepararRegistro fetches it back with a static
    // cast, so it must stay a QGridLayout.
    new QGridLayout(frmCodigo);
    auto* datos = new QGroupBox(QStringLiteral("Datos de Registro"), this);
    txtCodigoBarras = new TextValidador(datos);
    txtCodigoBarras->setObjectName(QStringLiteral("txtCodigoBarras"));
    txtCodigoBarras->setCaption(QStringLiteral("Codigo de barras (opcional)"));
    txtCodigoBarras->setTipo(0);
    txtPrecio = new TextValidador(datos);
    txtPrecio->setObjectName(QStringLiteral("txtPrecio"));
    txtPrecio->setCaption(QStringLiteral("Valor producto"));
    txtPrecio->setTipo(SegundaConfiguracion().FacturacionDecimales ? 3 : 1);
    CajaNumero::Marcar(txtPrecio, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Precio"), true);
    for (QWidget* w : {static_cast<QWidget*>(txtCodigoBarras), static_cast<QWidget*>(txtPrecio)}) w->setMinimumHeight(44);
    auto* ld = new QGridLayout(datos);
    ld->addWidget(new QLabel(QStringLiteral("Codigo Barras"), datos), 0, 0);
    ld->addWidget(txtCodigoBarras, 0, 1);
    ld->addWidget(new QLabel(QStringLiteral("Precio:  "), datos), 1, 0);
    ld->addWidget(txtPrecio, 1, 1);
    cmdGrabar = new BtnGeneral(this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdGrabar->setTipo(1);
    cmdGrabar->setCaption(QStringLiteral("Guardar"));
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setTipo(3);
    cmdCerrar->setCaption(QStringLiteral("Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(txtNombreProducto);
    l->addWidget(frmCodigo, 1);
    l->addWidget(datos);
    l->addLayout(botones);
    connect(cmdGrabar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmAdProductoMercado, QStringLiteral("cmdGrabar_Click"), [this] { Grabar(); }));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
    // Comes last because it fills boxes, shows the save button and adds to the group frame, which
    // must exist by then.
    LimiteErrores::Ejecutar(kPantallaFrmAdProductoMercado, QStringLiteral("Form_Activate"), [this] { PrepararRegistro(); });
}

// Resets name, price and group and rebuilds the group boxes. The bar code and CodigoProducto are
// left as they are.
void frmAdProductoMercado::PrepararRegistro() {
    txtNombreProducto->clear();
    txtPrecio->setText(QStringLiteral("0"));
    cmdGrabar->setVisible(true);
    CodigoSeleccionado.clear();
    grupos_ = DAO_PUCAB().getHijos({});
    if (grupos_.empty()) grupos_.emplace_back();
    // Deleting a check box also takes it out of the grid and drops its connection, so the loop
    // below starts from an empty layout.
    for (QCheckBox* c : chkCodigoAB) delete c;
    chkCodigoAB.clear();
    auto* rejilla = static_cast<QGridLayout*>(frmCodigo->layout());
    // The boxes form a near square: the column count is the square root of the number of groups,
    // rounded up. Seven groups give 3 columns, and the box at index 5 goes to row 1, column 2.
    const int columnas = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(grupos_.size())))));
    for (int i = 0; i < static_cast<int>(grupos_.size()); ++i) {
        auto* c = new QCheckBox(grupos_[i].Nombre, frmCodigo);
        c->setObjectName(QStringLiteral("chkCodigoAB_%1").arg(i));
        c->setMinimumHeight(44);
        // The index captured here points into grupos_, so the boxes and that vector have to be
        // rebuilt together.
        connect(c, &QCheckBox::clicked, this, [this, i] { ElegirGrupo(i); });
        rejilla->addWidget(c, i / columnas, i % columnas);
        chkCodigoAB.push_back(c);
    }
}

void frmAdProductoMercado::ElegirGrupo(int i) {
    if (i < 0 || i >= static_cast<int>(grupos_.size())) return;
    // A group coded "24" gives "2411", the four digits that Grabar compares the configured
    // classification with.
    CodigoSeleccionado = grupos_[i].Codigo + QStringLiteral("11");
    txtPrecio->setFocus();
}

// Checks run one at a time; the first that fails shows its message and returns, with the dialog
// open and the typed text untouched. Nothing is written before NuevoProducto.
void frmAdProductoMercado::Grabar() {
    // A product and its price are the catalogue's: the same right as the product editor, held now.
    if (!DerechosPantalla::Exigir({"Registrar Producto"})) return;
    Moneda precio;
    // The price is read as typed by the one rule of amounts, thousands grouping included: the
    // box's text is never reshaped nor read another way first.
    const QString textoPrecio = txtPrecio->Text();
    const QString nombre = txtNombreProducto->text().trimmed();
    if (nombre.isEmpty()) return Aviso(QStringLiteral("Debe escribir un nombre de producto"));
    // Names and prices are held to what every road to the catalogue holds them (the import's).
    if (const QString p = ListaPrecios::ProblemaNombreProducto(nombre); !p.isEmpty()) return Aviso(p);
    if (CodigoSeleccionado.isEmpty()) return Aviso(QStringLiteral("Debe seleccionar un codigo de producto"));
    if (textoPrecio.trimmed().isEmpty()) return Aviso(QStringLiteral("Debe escribir un precio de producto"));
    // One call both judges the text and fills precio; an empty answer means the amount was read.
    // Blank text was caught just above, so it gets its own message.
    if (const QString p = LimitesCaptura::ProblemaMontoCampo(QStringLiteral("Precio"), textoPrecio, &precio); !p.isEmpty())
        return Aviso(p);
    // The box starts at "0", so a price nobody changed is refused here.
    if (precio.EsCero()) return Aviso(QStringLiteral("Debe escribir un precio de producto"));
    // A prefix of another length would be stored as the code itself, and the next product of
    // the group would take the same code.
    if (Catalogo::DigitosClasificacion() != kDigitosPrefijo)
        return Aviso(QStringLiteral("La clasificacion configurada debe tener %1 digitos para crear codigos de producto").arg(kDigitosPrefijo));
    RegProducto r;
    r.NombreProducto = nombre.toUpper();
    r.PrecioUnidad = precio;
    r.Negocio = QStringLiteral("NN");
    r.Categoria = QStringLiteral("NN");
    // Only the prefix goes in, for instance 2411, in both code fields; the product's own code is
    // what NuevoProducto returns.
    r.CodigoAB = CodigoSeleccionado.toLongLong();
    r.CodigoClasificacion = r.CodigoAB;
    r.CodigoBarras = txtCodigoBarras->Text();
    // The dialog has no tax box, so the value follows from the configured regime alone.
    r.ImpX = PrimeraConfiguracion().Regimen == QStringLiteral("Simplificado") ? 0 : 1;
    // A full group throws: the action's boundary tells it and the dialog stays open.
    CodigoProducto = DAO_Productos().NuevoProducto(r, QString());
    Aviso(QStringLiteral("El Registro se Hizo Correctamente"), IconoMensaje::Informacion);
    accept();
}

// The right is asked before the dialog is built, so a user without it never sees the form; Grabar
// asks again when saving.
qint64 frmAdProductoMercado::Registrar(QWidget* padre, const QString& codigoBarras) {
    if (!DerechosPantalla::Exigir({"Registrar Producto"})) return 0;
    frmAdProductoMercado f(padre);
    // The constructor has already run PrepararRegistro, which does not touch this box, so the
    // scanned code stays until the user edits it.
    f.txtCodigoBarras->setText(codigoBarras);
    f.exec();
    // The result of exec is not needed: closing without saving leaves CodigoProducto at 0, and a
    // negative code is returned as 0 too.
    return f.CodigoProducto > 0 ? f.CodigoProducto : 0;
}
