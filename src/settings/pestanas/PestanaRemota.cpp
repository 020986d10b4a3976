/*
 * Builds the page that sets up this station as a branch, client terminal or server, and starts the
 * exchanges with the server. The server and terminal codes pass between their boxes and logica_
 * through Mostrar and Leer, and the buttons hand their work to logica_. The update window is the
 * exception: other code installs the function that opens it through InstalarActualizacion, so this
 * page does not depend on that window.
 */
#include "PestanaRemota.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pestanas {

namespace {
// Holds the one opener shared by all instances of the page. Being a static inside the function, it
// is created empty on first use, so it can be installed at any moment of start-up. It returns a
// reference so that the installer can assign to it.
std::function<void(QWidget*)>& AbrirActualizacion() {
    static std::function<void(QWidget*)> f;
    return f;
}
} // namespace

// A later call replaces the earlier opener, and an empty function brings back the "not installed"
// message.
void PestanaRemota::InstalarActualizacion(std::function<void(QWidget*)> abrir) { AbrirActualizacion() = std::move(abrir); }

// The data must be built first, because it returns the first free row. That row takes the spare
// height, and its number is also how many rows the column of buttons spans.
PestanaRemota::PestanaRemota(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* r = new QGridLayout(this);
    const int fila = ConstruirDatos(r);
    r->setRowStretch(fila, 1);
    ConstruirBotones(r, fila);
    r->setColumnStretch(1, 1);
}

int PestanaRemota::ConstruirDatos(QGridLayout* r) {
    auto* local = Rotulo(QStringLiteral("Configuración local"), this);
    local->setObjectName(QStringLiteral("Label2"));
    r->addWidget(local, 0, 0, 1, 2);
    // These two boxes are not kept as fields, and this class's Mostrar and Leer do not touch them.
    QLineEdit* syA = marco_.CajaTexto(QStringLiteral("TextSyA"), this);
    QLineEdit* nombre = marco_.CajaTexto(QStringLiteral("TextNombreSucursal"), this);
    r->addWidget(Rotulo(QStringLiteral("Codigo sucursales y agencias"), this), 1, 0);
    r->addWidget(syA, 1, 1);
    r->addWidget(Rotulo(QStringLiteral("Nombre Sucursal"), this), 2, 0);
    r->addWidget(nombre, 2, 1);
    // The help texts pair with the remote switches by position: ayudas[k] explains remotos[k]. A
    // switch added or moved in InterruptoresRemotos needs the same change here.
    const QStringList ayudas{
        QStringLiteral("Una terminal cliente envia la información del cierre y todos los movimientos al servidor para que sean consolidados"),
        QStringLiteral("El servidor uno a uno recibe la información de una terminal y controla su funcionamiento"),
        QStringLiteral("El servidor uno a muchos recibe la información de todas las terminales cliente y la consolida"),
        QStringLiteral("Una sucursal dependiente comprate la lista de productos e insumos con las otras sucursales")};
    // Rows are handed out as widgets are added, after the three fixed ones above. With four
    // switches they take rows 3 to 6, the server heading 7 and the codes 8 and 9, so 10 is
    // returned.
    int fila = 3;
    const auto& remotos = Configuracion::InterruptoresRemotos();
    for (std::size_t k = 0; k < remotos.size(); ++k) {
        QCheckBox* c = marco_.Casilla(remotos[k], this);
        c->setToolTip(ayudas[static_cast<int>(k)]);
        r->addWidget(c, fila++, 0, 1, 2);
    }
    auto* servidor = Rotulo(QStringLiteral("Configuración Servidor"), this);
    servidor->setObjectName(QStringLiteral("Label7"));
    r->addWidget(servidor, fila++, 0, 1, 2);
    txtCodigoServidor = marco_.Caja(QStringLiteral("txtCodigoServidor"), this);
    txtCodigoTerminal = marco_.Caja(QStringLiteral("txtCodigoTerminal"), this);
    r->addWidget(Rotulo(QStringLiteral("Codigo servidor"), this), fila, 0);
    // The row advances only with the box, so that the label added just before shares its line.
    r->addWidget(txtCodigoServidor, fila++, 1);
    r->addWidget(Rotulo(QStringLiteral("Codigo Terminal"), this), fila, 0);
    r->addWidget(txtCodigoTerminal, fila++, 1);
    return fila;
}

void PestanaRemota::ConstruirBotones(QGridLayout* r, int filas) {
    auto* botones = new QVBoxLayout;
    QPushButton* sucursal = marco_.Boton(QStringLiteral("BtnAdSucursal"), QStringLiteral("Registrar como Sucursal"), this);
    QPushButton* syaServ =
        marco_.Boton(QStringLiteral("cmdSincronizarServidorSyA"), QStringLiteral("Sincronizar Sucursales con servidor"), this);
    QPushButton* prodServ =
        marco_.Boton(QStringLiteral("cmdSincronizarProductosServidor"), QStringLiteral("Sincronizar productos con servidor"), this);
    prodServ->setToolTip(QStringLiteral("Borra la lista de productos e insumos y la reemplaza por la que esta en el servidor"));
    QPushButton* subir =
        marco_.Boton(QStringLiteral("cmdSubirListaProductosServidor"), QStringLiteral("Subir lista de productos al servidor"), this);
    subir->setToolTip(QStringLiteral("Cambia la lista de productos e insumos en el servidor por la que tiene el sistema"));
    QPushButton* actualizar = marco_.Boton(QStringLiteral("cmdActualizarServidor"), QStringLiteral("Actualizar Información"), this);
    for (QPushButton* b : {sucursal, syaServ, prodServ, subir, actualizar}) botones->addWidget(b);
    botones->addStretch();
    // The buttons go in column 2, beside the labels and boxes, from row 0 down through all the
    // data rows.
    r->addLayout(botones, 0, 2, filas, 1);
    connect(sucursal, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("BtnAdSucursal_Click"), [this] {
            // Brings what is typed into logica_ before registering; otherwise the branch would be
            // registered with the values of the last read.
            marco_.LeerValores();
            logica_.RegistrarSucursal();
        });
    });
    for (QPushButton* b : {syaServ, prodServ})
        connect(b, &QPushButton::clicked, this, [this, b] {
            marco_.Accion(b->objectName() + QStringLiteral("_Click"), [this] { logica_.SincronizarSucursales(); });
        });
    connect(subir, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("cmdSubirListaProductosServidor_Click"), [this] { logica_.SubirListaProductos(); });
    });
    connect(actualizar, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("cmdActualizarServidor_Click"), [this] {
            // The opener is looked up at each press, so it may be installed after the page is
            // built. The test is needed because calling an empty std::function throws; without an
            // opener the user gets a warning instead.
            if (AbrirActualizacion()) AbrirActualizacion()(marco_.dialogo);
            else
                ModuleMsg::MsgCaja(QStringLiteral("La actualizacion de informacion del servidor no esta instalada en esta estacion"),
                                   IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        });
    });
}

void PestanaRemota::Mostrar() {
    FijarTexto(txtCodigoServidor, logica_.CodigoServidor);
    FijarTexto(txtCodigoTerminal, logica_.CodigoTerminal);
}

// The codes are copied exactly as typed, with no trimming or check at this point.
void PestanaRemota::Leer() {
    logica_.CodigoServidor = txtCodigoServidor->text();
    logica_.CodigoTerminal = txtCodigoTerminal->text();
}

} // namespace pestanas
