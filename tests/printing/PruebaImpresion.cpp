#include "PruebaImpresion.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "platform/Impresoras.h"
#include "printing/CajonMonedero.h"
#include "printing/DocumentosPdf.h"

#include <QDir>
#include <QFile>

void PruebaImpresion::SetUp() {
    PruebaDiaNegocio::SetUp();
    captura = std::make_shared<RegistroCaptura>();
    InstalarFabricaDispositivos(FabricaCaptura(captura));
    // Documents kept for want of a printer go to the test's own folder; each test is a new session.
    DocumentosPdf::FijarCarpeta(CarpetaDocumentos());
    DocumentosPdf::ReiniciarAviso();
    // The lambda holds a pointer to this fixture, so TearDown must remove it before the object
    // dies.
    CajonMonedero::InstalarEnvioCrudo([this](const QString& cola, const QByteArray& datos) {
        pulsosCajon.emplace_back(cola, datos);
        return cajonAcepta;
    });
    Impresoras({QStringLiteral("Caja"), QStringLiteral("Cocina"), QStringLiteral("Bar"), QStringLiteral("Respaldo")},
               QStringLiteral("Caja"));
    imprimir::SeleccionarImpresora(0);
    auto& e = Estado();
    e.NombreEstablecimiento = QStringLiteral("Asadero La Ceiba");
    e.Nit = QStringLiteral("NIT");
    e.NumeroIdentificacion = QStringLiteral("900.123.456-7");
    e.Direccion = QStringLiteral("Calle 10 # 4-21");
    e.Telefono1 = QStringLiteral("604 555 0101");
    e.Regimen = QStringLiteral("Comun");
    e.ResolucionDianFacturacion = QStringLiteral("18760000001");
    e.ResolucionDianFecha = QStringLiteral("01/02/2024");
    e.FacturaInicial = QStringLiteral("1");
    e.FacturaFinal = QStringLiteral("5000");
    e.NombreFacturaCerrada = QStringLiteral("Factura");
    e.NombreFacturaNoCerrada = QStringLiteral("Pre Factura");
    e.TituloDelVendedor = QStringLiteral("Mesero");
    e.ValorDomicilio = Moneda(3000);
    e.ConceptoDomicilio = QStringLiteral("Domicilio");
    for (const char* clave : {"Nombre Establecimiento", "Numero Identificacion", "Direccion", "Telefono 1", "Regimen",
                              "Resolucion Dian Facturacion", "Factura Inicial"})
        Visible(QString::fromUtf8(clave));
    Visible(QStringLiteral("Actividad Economica"), false);
}

void PruebaImpresion::TearDown() {
    InstalarFabricaDispositivos({});
    DocumentosPdf::FijarCarpeta({});
    DocumentosPdf::ReiniciarAviso();
    CajonMonedero::InstalarEnvioCrudo({});
    plataforma::InstalarDirectorioImpresoras({});
    // The chosen printer is static and outlives the test; a test that picks index 2 would
    // otherwise leave the next one there.
    imprimir::SeleccionarImpresora(0);
    PruebaDiaNegocio::TearDown();
}

void PruebaImpresion::Impresoras(const QStringList& nombres, const QString& predeterminada) {
    // The lambda keeps its own copy of the list, since it is called after the argument is gone.
    plataforma::InstalarDirectorioImpresoras([nombres] { return nombres; }, predeterminada);
}

void PruebaImpresion::Visible(const QString& clave, bool visible) {
    DAO_XX0100 config;
    // The row is looked up ignoring case and inserted, hidden, when none matches, so calling this
    // twice for one key adds no duplicate.
    if (db().Query(QStringLiteral("SELECT ID FROM XX0100 WHERE UPPER(NOMBRE) = UPPER(?)"), clave).Eof())
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES (?, '', '', 0)"), clave);
    config.SetVisible(clave, visible);
}

void PruebaImpresion::Golden(const QString& nombre, const QString& texto) {
    const QString ruta = QDir(QStringLiteral(TESSMAR_GOLDEN_DIR)).filePath(nombre + QStringLiteral(".txt"));
    QFile f(ruta);
    // In this mode nothing is compared, so a run with the variable set proves nothing about the
    // text.
    if (qEnvironmentVariableIsSet("TESSMAR_REGENERAR_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return;
    }
    // A missing golden file ends this function but not the calling test, which goes on with its
    // next line.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    EXPECT_EQ(texto, QString::fromUtf8(f.readAll())) << "golden " << nombre.toStdString();
}

QString PruebaImpresion::CarpetaDocumentos() const { return dir_.filePath(QStringLiteral("documentos")); }

QStringList PruebaImpresion::DocumentosGuardados() const {
    return QDir(CarpetaDocumentos()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}
