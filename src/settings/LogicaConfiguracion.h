// The settings screen without its widgets: every value of its fifteen tabs, read from the
// configuration table, the reactions between boxes, the grids' editing rules and the save,
// which writes everything, records the business as a third party and queues the table for the
// central server as one transaction.
#pragma once
#include "base/DatosTercero.h"
#include "DAO_Configuracion.h"

#include "base/DAO_XX0100.h"
#include "base/LimitesCaptura.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace Configuracion {

// How a switch is kept in the table.
enum class Forma {
    Uno,        // "1" / "0", on only for "1"
    SalvoCero,  // "1" / "0", off only for "0" (a missing key is on)
    Aplica,     // "Aplica" / "No Aplica"
    Visible,    // the VISIBLE column of the key's row
    Numero,     // on when the text reads as the number 1; saved "1" / "0"
};

// A check box of a tab: its key, the name of its control, its caption and its form.
struct Interruptor {
    const char* clave;
    const char* control;
    const char* caption;
    Forma forma;
    const char* grupo = "";  // frame it stands in, "" for the tab itself
    // False for a stored switch no screen of the system acts on: it is loaded and saved as
    // stored, but the dialog does not offer it.
    bool enPantalla = true;
};

// A text box saved as typed under its key.
struct Texto {
    const char* clave;
    const char* control;
    const char* rotulo;
    bool numerico = false;  // numeric key filter
};

// Copies of an order ticket or an invoice one save may ask for: more is a slip of the keyboard
// that would empty the printer's roll.
constexpr int kCopiasMaximas = 10;
using LimitesCaptura::kNumeroDocumentoMaximo;

// A box that stores a number: its control, the name its refusals give, its kind and its bound.
struct CajaNumerica {
    QString control;
    QString campo;
    LimitesCaptura::ClaseNumero clase;
    bool positivo = false;
    double maximo = 0;      // 0: the kind's own bound
    bool opcional = false;  // blank is stored as "not set"
};
// A box that holds a code written with digits (an identity number, an activity code).
struct CajaCodigo {
    const char* control;
    const char* campo;
    int largo;
};
// Every number box of the dialog and every code box: the dialog marks them, the save reads them.
const std::vector<CajaNumerica>& CajasNumericas();
const std::vector<CajaCodigo>& CajasCodigo();

// Switches per tab, in load and save order.
const std::vector<Interruptor>& InterruptoresFacturacion();
const std::vector<Interruptor>& InterruptoresComandas();
const std::vector<Interruptor>& InterruptoresEstructura();
const std::vector<Interruptor>& InterruptoresCierre();
const std::vector<Interruptor>& InterruptoresImpresoras();
const std::vector<Interruptor>& InterruptoresInventarios();
const std::vector<Interruptor>& InterruptoresRemotos();
const std::vector<Interruptor>& InterruptoresNotificaciones();
// Text boxes per tab.
const std::vector<Texto>& TextosGenerales();
const std::vector<Texto>& TextosFacturacion();
const std::vector<Texto>& TextosCodificacion();

// Captions of the fifteen tabs, in order.
const QStringList& CaptionsPestanas();
// How a printer is added, shown under the printer lists of a machine without any.
QString TextoSinImpresoras();
// "00" .. "23", the hour lists of the weekday grids.
QStringList Horas();
// "Domingo" .. "Sabado", weekday 1 to 7.
const QStringList& DiasSemana();

struct FilaMedioPago {
    QString Vr, Nombre, Usuarios, Descuento, Acceso, Estado;
    QImage Imagen;
    RegMedioPago registro;  // as read, completed at the save
    bool Nuevo = false;     // added in this showing: written (and numbered) at the save
};

struct FilaImpresora {
    QString Area, Primaria, Secundaria;
};

struct FilaHorario {
    QString Desde = QStringLiteral("00"), Hasta = QStringLiteral("00"), Descuento = QStringLiteral("00");
};

struct FilaCategoria {
    QString Categoria;
    bool Aplica = false;
};

struct FilaProducto {
    QString Producto, Precio, Categoria, Tipo, NombreImpuesto;
    bool Nuevo = false;
    bool Marcado = false;
};

struct FilaInsumo {
    QString Nombre, Lista = QStringLiteral("Ninguno"), Codigo;
};

struct ListaInventario {
    int Numero = 0;
    QString Nombre;
};

} // namespace Configuracion

class LogicaConfiguracion {
public:
    static constexpr int kListasInventario = 31;
    static constexpr int kCortesias = 7;
    static constexpr int kImpuestos = 8;
    static constexpr int kLargoPie = 50;
    static constexpr int kLargoPrefijo = 10;

    // ---- Values of the controls ----
    std::map<QString, bool> marcas;     // check boxes, by control name
    std::map<QString, QString> textos;  // plain text boxes, by control name

    // "Facturacion"
    QDate FechaResolucion;
    QString Regimen;
    // "Manejo de Comandas"
    bool ImprimeComandaMesa = true;
    bool NumComandasHabilitado = true;
    QString NumeroComandas;
    // "Estructura de Factura"
    bool FacturaInicialFinal = false;
    bool PresentacionCompuesta = false;
    QString TamanoFactura = QStringLiteral("rollo");  // "carta", "media carta", "rollo"
    QString NombreCuentaNoCerrada, NombreCuentaCerrada, EncabezadoFactura, PieFactura, EncabezadoPreCuenta, PiePreCuenta,
        TituloVendedor;
    // "Manejo de Impresoras"
    QStringList ListaImpresoras;  // "Ninguna" and the installed printers
    // The machine has no printer queue: the lists offer "Ninguna" only.
    bool SinImpresoras() const { return ListaImpresoras.size() <= 1; }
    QString ImprimirFacturaEn, ImprimirRemisionEn, MarcaImpresora, NumeroCopiasFacturas;
    std::vector<Configuracion::FilaImpresora> impresorasArea;
    // "Descuentos"
    QString ValorDescuento;
    bool HoraFeliz = false;  // "Deshabilitar Hora Feliz" shown
    QString HoraDesde = QStringLiteral("00"), HoraHasta = QStringLiteral("00"), HoraFelizDescuento = QStringLiteral("00"),
            DetalleHoraFeliz;
    std::array<Configuracion::FilaHorario, 7> horarioHoraFeliz;
    std::vector<Configuracion::FilaCategoria> categoriasHoraFeliz;
    QStringList convenios;
    std::array<Configuracion::FilaHorario, 7> horarioConvenio;
    std::vector<Configuracion::FilaCategoria> categoriasConvenio;
    // "Inventarios"
    std::array<QString, kListasInventario> listasInventario;  // row n holds list n + 1
    QString NumeroRemision, NumeroRecibo;
    std::vector<Configuracion::FilaInsumo> insumos;
    // "Impuestos"
    std::array<QString, kImpuestos> NombreImpuesto, TasaImpuesto;
    int impuestoDesbloqueado = -1;  // every slot locked
    std::vector<Configuracion::FilaProducto> productos;
    bool TablaImpuestosCambiada = false;
    // "Cortesias" and "Domicilios"
    std::array<QString, kCortesias> cortesias;
    QString ValorDomicilio, ConceptoDomicilio;
    // "Medios de Pago Facturacion"
    QStringList accesos;  // "CLIENTE" and the labours
    std::vector<Configuracion::FilaMedioPago> mediosPago;
    std::vector<Configuracion::FilaMedioPago> mediosEliminados;  // removed in this showing, deleted at the save
    // "Conexion Remota"
    QString CodigoServidor, CodigoTerminal;

    // ---- Whole dialog ----
    void CargarConfiguracion();
    // Checks the values, asks before changing every product's tax, then writes everything in one
    // transaction, reloads the configuration and queues the table. A value that may not be
    // stored is thrown as ErrorAviso naming its box, for the action's error boundary; false (the
    // error shown) for a refused write or a question answered No. Nothing written nor queued
    // unless true.
    bool Aplicar();
    // Every tab back to the table; runs inside the caller's transaction, errors reach it.
    void GuardarConfiguracion(bool cambiarRegimen);
    // Empty when every value may be saved; else the message to show, "<box>: <reason>", for
    // the first value the station could not use as typed (a number of copies that prints
    // nothing or a roll of paper, an hour past 23, a percentage over 100, an amount beyond
    // "Valor Maximo").
    QString ValidarValores() const;
    // Every free text of the dialog with the name of its box and its bound: they print on every
    // invoice and reach the other stations, so each goes through the one text rule.
    std::vector<DatosTercero::Texto> TextosLibres() const;
    // The text a number or code box holds, by the box's control name; nullptr for another name.
    const QString* TextoCaja(const QString& control) const;
    QString* TextoCaja(const QString& control);
    // The regime as typed in its canonical spelling, or "" when it is neither "Comun" nor
    // "Simplificado" (any letter case).
    static QString RegimenValido(const QString& texto);
    // What the taxes tab says of the regime: products charge their taxes only under "Comun",
    // which is chosen on the "Facturacion" tab.
    static QString AvisoRegimenImpuestos(const QString& regimen);
    bool RegimenCambiado() const;

    // ---- Reactions of the boxes ----
    bool& Marca(const char* control) { return marcas[QString::fromUtf8(control)]; }
    QString& TextoDe(const char* control) { return textos[QString::fromUtf8(control)]; }
    void ClickPropina(bool marcado);
    void ClickOpcionPropina5y10(bool marcado);
    void ClickImprimeComandaMesa(bool marcado);
    // The two groups of closing sections and the role switches; `control` is the box changed.
    void CambioMarca(const QString& control, bool marcado);

    // ---- "Estructura de Factura" ----
    static QString PieCargado(const QString& descripcion, const QString& vr);
    static std::pair<QString, QString> PartirPie(const QString& texto);

    // ---- "Manejo de Impresoras" ----
    void CargarImpresorasArea();
    void GuardarImpresorasArea();
    // Asks first; then replaces every per-area row in one transaction and reloads the grid.
    bool ReiniciarImpresoras();

    // ---- "Descuentos" ----
    void CargarHoraFeliz();
    void ClickHoraFeliz();
    // What is typed in the happy hour's hours and percent: whole numbers only. The refusal to
    // show (the box is then emptied), or "" when the text may stay.
    static QString ProblemaHoraFeliz(const QString& tecleado);
    // Enter in a weekday percentage of the happy hour: 90 or more is refused and gives "00".
    void PonerDescuentoHoraFeliz(int dia, const QString& texto);
    void CargarNombresDtoConvenio();
    void CargarDtoConvenio(const QString& nombre);
    // Stores one agreement from its grids (the name becomes its stored form); false, with the
    // message shown and nothing changed, when a percentage is 100 or more.
    bool GuardarDtoConvenio(QString& nombre);
    void EliminarDtoConvenio(const QString& nombre);
    bool AgregarConvenio();
    bool ModificarConvenio(const QString& seleccionado);

    // ---- "Inventarios" ----
    // Entries of the list drop-down: each list's name and number, then "Ninguno" (0).
    std::vector<Configuracion::ListaInventario> OpcionesInventario() const;
    void CargarInsumosInventario();
    // Writes the list at once into the ingredient's row; `numero` 0 is "Ninguno".
    void ElegirInventarioInsumo(int fila, int numero);

    // ---- "Impuestos" ----
    void CargarImpuestos();
    void AbrirTablaImpuestos();
    void DesbloquearImpuesto(int i) { impuestoDesbloqueado = i; }
    // A click on a product (or on the step button for the marked one).
    void ClickProducto(int fila);
    void ClickCambiarImpuesto();
    void DesmarcarProducto();
    void PasoImpuesto(int fila);
    int filaMarcada = -1;
    int clicsMarcada = 0;

    // ---- "Cortesias" ----
    void CargarCortesias();

    // ---- "Medios de Pago Facturacion" ----
    void CargarMediosPago();
    void ClickEstadoMedio(int fila);
    void ClickAccesoMedio(int fila);
    // False, with the message shown, when the discount is 100 or more or not a number.
    bool PonerDescuentoMedio(int fila, const QString& texto);
    void PonerNombreMedio(int fila, const QString& texto);
    bool NombreMedioEditable(int fila) const;
    // The "Usuarios" text of the selected entries, as the order screens read it.
    static QString TextoUsuarios(const QStringList& seleccionados);
    static QStringList PartesUsuarios(const QString& texto);
    // Asks the new means' name and adds it (active, no discount) to the grid; false, with the
    // refusal shown, without the right, on an empty or repeated name, or when cancelled.
    bool AgregarMedio();
    // Takes the means of that row off the grid (deleted at the save) after asking; refused, with
    // the reason shown, for the permanent cash means and for a means some payment already names.
    bool QuitarMedio(int fila);
    // The reason a means may not be removed, or "" when it may.
    QString MotivoNoQuitar(const Configuracion::FilaMedioPago& medio);
    static constexpr int kLargoNombreMedio = 30;

    // ---- "Conexion Remota" ----
    bool RegistrarSucursal();
    void SincronizarSucursales();
    void SubirListaProductos();
    void ConexionExitosa();
    void ErrorConexion(int numero, const QString& descripcion);

private:
    QString Titulo() const;
    void CargarInterruptores(const std::vector<Configuracion::Interruptor>& lista);
    void GuardarInterruptores(const std::vector<Configuracion::Interruptor>& lista);
    void CargarTextos(const std::vector<Configuracion::Texto>& lista);
    void GuardarTextos(const std::vector<Configuracion::Texto>& lista);
    void Escribir(const char* clave, const QString& valor);
    // Every number box's text in the form the stations read back ("5.000" typed is "5000").
    void NormalizarNumeros();
    void CargarGeneral();
    void CargarComandas();
    void CargarEstructura();
    void CargarDescuentos();
    void CargarInventarios();
    void CargarOtros();
    void GuardarEstructura();
    void GuardarDescuentos();
    void GuardarInventarios();
    void GuardarImpuestos();
    void GuardarProductos();
    void GuardarMediosPago();
    void GuardarOtros();
    void RegistrarEstablecimiento();
    QStringList CategoriasCatalogo();

    DAO_XX0100 dao_;
    DAO_Configuracion datos_;
    QString regimenCargado_;
};
