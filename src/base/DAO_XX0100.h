// The configuration table XX0100: one row per setting (NOMBRE, DESCRIPCION, VR, Vr2,
// VISIBLE), families of rows by name prefix, and the loading of the first block of values.
#pragma once
#include "RegistrosConfiguracion.h"

#include "platform/MotorBD.h"
#include "platform/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsConnAdmin;

// The three stored forms of a switch.
namespace FormaValor {
inline bool EsUno(const QString& v) { return v == QStringLiteral("1"); }            // on only for "1"
inline bool EsAplica(const QString& v) { return v == QStringLiteral("Aplica"); }    // on only for "Aplica"
inline bool SalvoCero(const QString& v) { return v != QStringLiteral("0"); }        // off only for "0"
} // namespace FormaValor

class DAO_XX0100 {
public:
    // DESCRIPCION of the first row whose NOMBRE matches in any letter case; "" for none or Null.
    QString getVariable(const QString& Nombre);
    QString ObtenerVariable(const QString& Nombre);
    // VR of the first row of that name (and, when given, that DESCRIPCION, blanks trimmed).
    QString getValor(const QString& Nombre, const QString& descripcion = {});
    double getVr2(const QString& Nombre, const QString& descripcion = {});
    bool EsVisible(const QString& Nombre);
    // Of the names given, those EsVisible would call visible, read together in one query.
    QStringList Visibles(const QStringList& nombres);
    // getVariable of each name, in the same order, read together in one query.
    QStringList getVariables(const QStringList& nombres);
    // Visibles of the first names and getVariables of the second, both in one query.
    std::pair<QStringList, QStringList> VisiblesYVariables(const QStringList& visibles, const QStringList& variables);
    // The invoice's print settings (which header and resolution lines show, the credit lines),
    // in one query through `c`: an answer sent ahead there (LecturaAjustesImpresos) is taken.
    static AjustesImpresos AjustesFactura(clsConnAdmin& c);
    static plataforma::Lectura LecturaAjustesImpresos();
    // The names of the lines those settings cover.
    static const QStringList& NombresEncabezadoImpreso();
    static const QStringList& NombresResolucionImpresa();
    static const QStringList& NombresCreditosImpresos();
    void SetVisible(const QString& Nombre, bool valor);
    // Plain setting (no Valor2, Vr2 0): every row of the name gets the value, VR " " and Vr2 0.
    // A member with a second value or a number: the row of that name and DESCRIPCION is updated.
    // A missing row is inserted.
    void setVariable(const QString& Nombre, const QString& valor, const QString& Valor2 = {}, int Vr2 = 0);
    bool GuardarVariableII(const QString& Nombre, const QString& valor);
    plataforma::Recordset getAllRs();
    QString obtener_clave();

    // The first block of configuration values into the shared state.
    void VariablesEntorno();
    // Re-reads the working date from the control row of Comandas; returns it as "dd/mm/yyyy".
    QString RefrescarFechaSistema();
    // The second block: operating options and the values derived from them.
    void VariablesEntorno2();

    // Payment means, ordered by their number in VR (values that are not numbers go last).
    // soloUsuario: only the active means, and "Cortesia" only for a user with "Registrar Cortesias".
    std::vector<RegMedioPago> getMediosPago(bool soloUsuario);
    // Writes the editable fields back to the "Medios de Pago Tarjeta" row of that number.
    void getMedioPagoTarjeta(const RegMedioPago& medio);

    // Printers per preparation area: area, printer, backup printer.
    plataforma::Recordset RsListaImpresoras();
    bool listaImpresorasVacia();
    // One printer row per preparation area, all on the first installed printer. False, with
    // nothing changed, when no printer is installed; a failed write throws with nothing changed.
    bool InicializarImpresoras();

    // Tax kinds.
    plataforma::Recordset lista_Tipos_Impuesto();

    // Units allowed in recipes and the units of CONVERSION (all, or those of one measure).
    QStringList lista_unidades();
    // A recipe unit: its configuration row and its conversion (one `Nombre` holds `cantidad`
    // of `unidad`), both or neither. False when the catalogue is not there to take the conversion.
    bool registrar_unidad(const QString& Nombre, double cantidad, const QString& unidad);
    QStringList ListaMedidaInsumosReceta(const QString& filtroMedida);
    // Conversions as a cross table (unit by measure), or the measures of one unit.
    plataforma::Recordset TablaMedidas(const QString& tipo, const QString& unidad);

    // Inventory lists, ordered by their number ("Inventario10" after "Inventario9").
    plataforma::Recordset getListaCategoriaInventarioRs();
    QStringList getListaCategoriaInventario();
    QStringList lista_categoria_inv();
    void LimpiarTipoInventarios();

    // Courtesy concepts; the three default ones when none is configured.
    QStringList getConceptosCortesias();
    void LimpiarConceptosCortesias();
    QStringList getCategoriasHoraFeliz();
    void LimpiarHoraFelizDia();
    void LimpiarHoraFelizCategoria();
    // Agreements are matched by their exact name (any letter case), so "VIP" never touches "VIP2".
    QStringList getCategoriasDtoConvenio(const QString& DtoConvenio);
    QStringList getDtoConvenioNombres(bool SoloHoy);
    void EliminarDtoConvenio(QString& DtoConvenio);
    // Blocked categories with their hours written 5..28; rows whose hours do not read are skipped.
    std::vector<RegTresTextos> getCategoriasBloqueadas();
    void LimpiarBloqueoCategoria();
    // Sets the tax kind of every product from the regime. False when there is no product table.
    bool CambiarRegimen(const QString& regimen);

    // A row of a family, as the configuration screens write them.
    struct Fila {
        QString Nombre, Descripcion;
        QVariant Vr, Vr2;
        bool Visible = false;
    };
    // Deletes a family with `limpiar` and writes its new rows, all in one transaction: a failure
    // throws and leaves the old family as it was.
    void ReescribirFamilia(const std::function<void(DAO_XX0100&)>& limpiar, const std::vector<Fila>& filas);

    // While it lives, the single readers of `dao` (getVariable, ObtenerVariable, EsVisible, and
    // getValor and getVr2 without a description) answer from one read of the whole table made
    // when it was made: a screen that loads hundreds of settings makes one round trip, not one
    // each. They answer as the table would (each name's first row, the name in any letter case).
    // Once the connection writes, they read the table again.
    // Its writers (setVariable, SetVisible, GuardarVariableII) leave unwritten what the table
    // already holds, so saving a screen of settings writes only what changed; what they write
    // they note in the read, which stays current. After another write they read the table again
    // first.
    class LecturaDeUnaVez {
    public:
        explicit LecturaDeUnaVez(DAO_XX0100& dao);
        ~LecturaDeUnaVez();
        LecturaDeUnaVez(const LecturaDeUnaVez&) = delete;
        LecturaDeUnaVez& operator=(const LecturaDeUnaVez&) = delete;

    private:
        DAO_XX0100& dao_;
    };

private:
    // A row as read: the readers take Null as empty, 0 or false; the writers tell it apart.
    struct FilaLeida {
        QString descripcion, vr;
        double vr2 = 0;
        bool visible = false;
        bool descripcionNula = true, vrNulo = true, vr2Nulo = true, visibleNulo = true;
    };
    // Each name's rows in ID order, keyed by the name folded as the table compares it.
    struct Foto {
        QHash<QString, std::vector<FilaLeida>> filas;
        const clsConnAdmin* conexion = nullptr;
        unsigned long long escrituras = 0;
    };
    // The snapshot's answer for `nombre`: unset when there is no snapshot, or it may be stale;
    // a null row when the table has no row of that name.
    std::optional<const FilaLeida*> EnFoto(const QString& nombre);
    // For a writer: the rows of `nombre` in a snapshot read again if another write may have
    // changed the table; unset when no LecturaDeUnaVez lives. An empty list: no row.
    std::optional<std::vector<FilaLeida>*> FilasParaEscribir(const QString& nombre);
    // After the writer's own statement: when it changed the rows the snapshot expected
    // (`comoLaFoto`, and the writer noted them) the snapshot is current again; else it is let go,
    // and the table read again when next needed.
    void EscrituraPropia(bool comoLaFoto);
    // The single-column writers' road: `valor` into `columna` of the name's first row. With a
    // snapshot, nothing is written when it shows no row (false) or the row holding the value
    // already (`tiene`: true); after a write that changed one row the snapshot's row takes the
    // value (`anotar`). Else whether the statement changed a row.
    template <typename V, typename Tiene, typename Anotar>
    bool EscribirPrimeraFila(const QString& nombre, const QString& columna, const V& valor, Tiene tiene, Anotar anotar);
    // The snapshot was read on this connection and nothing was written on it since.
    bool FotoVigente() const;
    void LeerFoto();
    std::unique_ptr<Foto> foto_;
    int lecturasVivas_ = 0;
};

// The printer table per preparation area comes from the printing subsystem, which installs
// its builder at start-up; without one the table is empty.
using FuenteImpresorasArea = std::function<std::vector<RegImpresoraArea>()>;
void InstalarListaImpresoras(FuenteImpresorasArea fuente);
std::vector<RegImpresoraArea> ListaImpresorasArea();
