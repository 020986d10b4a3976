// Remissions and receipts between branches: lines typed in (or the lines of a pending receipt
// accepted one by one), the third party and its branch, and the document written whole, with
// its number, in one transaction.
#pragma once
#include "catalog/RegistrosInventario.h"
#include "base/RegTercero.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class clsConnAdmin;

// What the screen keeps and does, without a display.
class LogicaRemision {
public:
    enum class Tipo { Ninguno, Remision, Recibo };
    // How a registration ended: refused by a check (with the box to give the focus to), cancelled
    // by the user, or written.
    enum class Resultado { Rechazado, FaltaNumero, FaltaTercero, Cancelado, Registrado };
    // One row of the lines grid.
    struct Linea {
        QString Codigo, Nombre, Cantidad, Medida;
        QString Estado;  // confirmation grid: "Confirmado" or "No Confirmado"
        qint64 Id = 0;   // confirmation grid: the movement of the pending receipt
    };

    explicit LogicaRemision(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}

    // Kind, lines and boxes back to their start; the third party, the last document and the
    // typed number stay, so "Imprimir" prints the last document again.
    void ReiniciarFormulario();
    // The next number of the kind, for the option's caption only: registration draws it again.
    qint64 ElegirRemision();
    qint64 ElegirRecibo();
    void CargarTablaCreacion();
    void CargarTablaModificacion();

    // The third party accepted in the customer dialog and the branch chosen there.
    void ElegirTercero(int idtercero, const QString& codSucursal);
    QString TextoCliente() const;
    QString TextoAgencia() const;

    // Enter in the remission number box: the senders whose pending receipt has that number;
    // one is loaded at once, none leaves the creation grid. A number the rule refuses is told
    // (ErrorAviso naming the box) and nothing is looked up.
    int BuscarPendientes(const QString& numero);
    // The sender's remission number box, read by the one rule of typed numbers: a whole number
    // from 1, bounded as document numbers are. "" with it in `n` (0 when the box is blank), else
    // the refusal naming the box.
    QString ProblemaNumeroRemision(qint64* n) const;
    static inline const QString kCampoNumeroRemision = QStringLiteral("Numero de Remision");
    QStringList NombresRemitentes() const;
    void CargarDocumentoPendiente(int indice);

    // Editing the creation grid; the last row is always an empty one to type into.
    void PonerInsumo(int fila, const QString& codigo, const QString& nombre, const QString& medida);
    void PonerCantidad(int fila, const QString& texto);
    void EliminarFila(int fila);
    // Confirmation grid: a click accepts or refuses the line.
    void AlternarConfirmado(int fila);

    // Checks, asks, and writes the document in one transaction; then offers to print it.
    Resultado Registrar();
    // Prints the last registered document (or the receipt of the typed number).
    void Imprimir();

    // The outbox destination of the other installation: its client code and the branch.
    QString Destino() const;
    // A typed quantity as the quantity box's one rule reads it; nothing when the rule refuses it.
    static std::optional<double> LeerCantidad(const QString& texto);
    static QString TextoCantidad(double q);

    Tipo tipo = Tipo::Ninguno;
    QString ConceptoDocumento;
    int SignoCantidad = 0;
    qint64 NumeroDocumento = 0;
    RegTercero TerceroDocumento;
    std::vector<RegMovimientoInventario> RecibosPendientes;
    QString ModoTabla;
    QString NumeroRemisionTexto;  // the text of the sender's remission number box
    std::vector<Linea> Lineas;
    bool TablaVisible = false;

    // Where documents are printed; the invoice printer or a workbook by default.
    std::function<void(qint64 numero, const RegTercero& tercero, bool recibo)> imprimirDocumento;
    // Runs inside the registration's transaction, after the lines are written.
    std::function<void()> alEscribir;

private:
    std::vector<RegMovimientoInventario> LineasCreacion(qint64 numeroRemision) const;
    clsConnAdmin* conexion_;
};

class BtnGeneral;
class ControlPanelXP;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class TextSearch;
class TextValidador;

class DialogRemision : public QWidget {
    Q_OBJECT
public:
    explicit DialogRemision(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    void CargarTablaCreacion();
    void CargarTablaModificacion();

    LogicaRemision& Logica() { return logica_; }

    void ElegirTipo(int indice);
    void ElegirCliente();
    void BuscarPendientes();
    void AceptarRemitente();
    void ClickTabla(int fila, int col);
    void ElegirInsumo(const QStringList& valores);
    void TerminarCantidad();
    void Registrar();
    void Imprimir();
    void NuevaRemision();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ReiniciarFormulario();
    void MostrarTabla();
    void MostrarEncabezado();
    void UbicarNombre(int fila);
    void UbicarCantidad(int fila);
    void Ocupado(bool ocupado);

    LogicaRemision logica_;
    QRadioButton* Option1[2];
    TextValidador* TextNRemision;
    BtnGeneral* BtnCliente;
    QGroupBox* FrameTerceros;
    QLabel *LabelCliente, *LblAgencia, *Label2;
    QTableWidget* TablaRemisiones;
    TextSearch* TextNombre;
    QLineEdit* TextCantidad;
    ControlPanelXP* FrameEnviaTerceros;
    QComboBox* ComboRecibos;
    BtnGeneral *BtnAceptar, *BtnRegistrar, *BtnImprimir, *BtnNuevaRemision, *ButtonSalir;
};
