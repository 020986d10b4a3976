// The ledger's data class: the chart of accounts (Puc), ledger lines (Konta), accounting third
// parties (TERCER), and the shared SQL pieces every ledger query is built from (date range,
// code prefix, the monthly pivot).
#pragma once
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// The concept that marks the month close's rows.
inline constexpr const char* kSaldoAlCierre = "Saldo al cierre ***";

// A date range as bound parameters: "FECHA >= ? AND FECHA <= ?".
struct RangoFechas {
    QDate desde, hasta;
    static RangoFechas Mes(int anio, int mes);
    static RangoFechas Anio(int anio);
    // The SQL condition on a date column, for the two bound values desde and hasta.
    static QString Condicion(const QString& columna = QStringLiteral("FECHA"));
};

// Codes that begin with a prefix, compared as decimal text: the condition binds one pattern.
namespace PrefijoCodigo {
QString Condicion(const QString& columna = QStringLiteral("CODIGO"));
QString Patron(const QString& prefijo);
} // namespace PrefijoCodigo

struct CuentaPuc {
    QString codigo, nombre;
};

struct LineaComprobante {
    int fila = 0;  // the grid row it came from, from 1
    QString codigo, nombre, detalle, tercero;
    Moneda debito, credito;
};

struct Comprobante {
    QString numero, tipo, responsable;
    QDate fecha, fechaGr;
    // The chart screen's voucher also writes each line's position and the cost centre 1.
    bool conPosicion = false;
    // The code length the screen posts to (0: any account of the chart).
    int largoCodigo = 0;
    std::vector<LineaComprobante> lineas;
};

// Why a voucher cannot be recorded as it stands, or "": it needs a line, every line one
// amount on one side and none below 0, and debits equal to credits to the last unit.
QString ProblemaComprobante(const Comprobante& c);

struct MovimientoCuenta {
    QDate fecha;
    QString codigo, concepto;
    Moneda debito, credito;
};

struct MovimientosMes {
    bool hayApertura = false;
    QDate fechaApertura;
    QString codigoApertura;
    Moneda apertura, debitos, creditos, cierre;
    std::vector<MovimientoCuenta> lineas;
    QDate ultimoDia;
};

struct SaldoMensualCuenta {
    QString codigo, nombre;
    std::map<int, Moneda> meses;  // month 1 to 12 -> that month's closing movement
    Moneda saldo;                 // sum of the months shown
};

class DAO_Konta {
public:
    // Every account whose code, as text, begins with `cuenta` (digits only), parent before child.
    Recordset CuentasArbolPuc(const QString& cuenta);

    // Accounts of exactly `largo` digits under the prefix, in code order (code 0 left out).
    std::vector<CuentaPuc> CuentasHijas(const QString& prefijo, int largo);
    // Accounts of `largo` digits with codes from `desde` to `hasta`, in code order.
    std::vector<CuentaPuc> CuentasRango(long long desde, long long hasta, int largo);
    std::optional<CuentaPuc> Cuenta(const QString& codigo);
    // Accounts of at least `largoMinimo` digits whose code begins with the digits, in code order.
    std::vector<CuentaPuc> CuentasPorCodigo(const QString& digitos, int largoMinimo, int limite);
    // Accounts whose name contains the text, in code order.
    std::vector<CuentaPuc> CuentasPorNombre(const QString& texto, int limite);
    // Accounts whose exact name is the text, in code order.
    std::vector<CuentaPuc> CuentasDeNombre(const QString& nombre);
    // Accounts of `largo` digits whose name followed by the code contains the text, by name.
    std::vector<CuentaPuc> BuscarCuentas(const QString& texto, int largo, int limite);

    // Adds an account under `padre`; checks length, prefix, the parent's existence and that
    // no account has the code, all inside the insert's transaction. The new Puc.Id, or 0 with
    // the reason in `problema`.
    long long CrearCuenta(const QString& codigo, const QString& nombre, const QString& padre, QString* problema);

    // Writes every line of the voucher in one transaction after checking it (and that each
    // account is in the chart): the lines written, or 0 with the reason in `problema`.
    int RegistrarComprobante(const Comprobante& c, QString* problema);

    // The lines of one month of one year under a code prefix, with the opening balance from the
    // month-close rows of the earlier months of that year. Reads only: lines of exactly 0 are
    // left out of the list, never deleted.
    MovimientosMes MovimientosCuenta(const QString& codigo, int anio, int mes);
    // The month-close rows of months 1 to `hastaMes` of the year, one row per account, in the
    // order of the monthly table's sort key.
    std::vector<SaldoMensualCuenta> SaldosMensuales(int anio, int hastaMes);

    // Accounting third parties whose name followed by the NIT contains the text, by name.
    std::vector<std::pair<QString, QString>> UsuariosFiltro2(const QString& texto, int limite);  // (NIT, name)
    void CrearTercer(const QString& nit, const QString& nombre);

    // The general register of third parties: name followed by document contains the text.
    std::vector<std::pair<QString, QString>> BuscarTerceros(const QString& texto, int limite);  // (document, name)
    bool ExisteDocumentoTercero(const QString& documento);
    // A third party registered from a voucher, with the default data of that form.
    void RegistrarTerceroComprobante(const QString& documento, const QString& nombre);

    // The bank movements, in stored order.
    Recordset MovimientosBancos();

    // ---- The accounting screen: month close, statements, account statement, day voucher ----
    // (defined in accounting/DAO_KontaCierre.cpp and accounting/DAO_KontaInformes.cpp)

    // What a month close wrote.
    struct ResultadoCierreMes {
        int meses = 0;        // months that had rows
        int filasCierre = 0;  // closing-balance rows written
    };
    // Closes January to the month of `fechaSistema` of its year, all in one transaction: each
    // month's earlier closing rows are replaced by one row per account with a non-zero net
    // movement (exact sums), dated on the month's last day; every row of the month is marked
    // 99. Codes are whole numbers, so "0110" and "110" are one account. An error rolls back.
    ResultadoCierreMes CerrarMesesAnio(const QDate& fechaSistema);

    enum class TipoEstado { Comprobacion, General, Resultados };
    struct FilaEstado {
        QString codigo, nombre;
        Moneda total;
        Moneda meses[12];
    };
    // One row per account with closing rows in the year (classes as the statement takes
    // them), in code order, named from the chart.
    std::vector<FilaEstado> EstadoMensual(TipoEstado tipo, int anio);
    // The pivoted closing rows of the year: CODIGO, TOTAL and "Ene" to "Dic" (Null = no row).
    Recordset CruceEstado(TipoEstado tipo, int anio);
    // Name of the longest chart code that begins the code; "" when none does.
    QString NombreCuentaPuc(const QString& codigo);
    // Names of the chart codes that begin the code, most general first.
    QStringList NombresCuenta(const QString& codigo);

    struct EstadoCuentaMes {
        Moneda apertura, cierre;
        bool hayApertura = false, hayCierre = false;
        QDate primerDia, ultimoDia;
        std::vector<MovimientoCuenta> movimientos;
    };
    // The account (exact code) in one month of one year: balances from the closing rows of the
    // earlier months (opening) and up to the month (closing), and the month's movements by date.
    EstadoCuentaMes EstadoCuenta(long long codigo, int anio, int mes);

    struct LineaDia {
        QString codigo, nombre, concepto;
        Moneda debito, credito;
    };
    struct ComprobanteDia {
        bool hayFilas = false;  // any row dated that day, closing rows included
        std::vector<LineaDia> lineas;
        Moneda debitos, creditos;
        // Exact sums: a difference of one unit is an unbalanced voucher, at any size.
        bool Descuadrado() const { return (debitos > Moneda() || creditos > Moneda()) && debitos != creditos; }
    };
    // The ledger lines of a day without the closing rows.
    ComprobanteDia ComprobanteDelDia(const QDate& dia);
    // Days 1 to `antesDe` - 1 of the month whose debits and credits differ (closing rows count).
    std::vector<int> DiasDescuadrados(int anio, int mes, int antesDe);

    // Accounts posted in the month (closing rows aside), each once, in order of first posting.
    std::vector<CuentaPuc> CuentasDelMes(int anio, int mes);
    // The accounts of CuentasDelMes whose name there followed by the code contains the text
    // (case and pattern characters taken literally), in its order, at most `limite`.
    std::vector<CuentaPuc> BuscarCuentasMes(const QString& texto, int anio, int mes, int limite);
    // The ledger of one account: closing rows dated `fechaCierre` give the opening; the
    // movements of the month after it follow by date.
    EstadoCuentaMes AuxiliarCuenta(long long codigo, const QDate& fechaCierre);
    // --- The chart walked on button levels: classes 1, groups 2, accounts 4, sub-accounts 6
    // and auxiliaries 9 digits, each code beginning with its parent's ---
    // A typed code in the one form the chart stores: trimmed, leading zeros dropped ("0110" and
    // "110" are one account); "" when it is not made of digits.
    static QString CodigoNormal(const QString& codigo);
    // Code length of the level under a code of `largo` digits on these levels (1→2, 2→4, 4→6,
    // 6→9); 0 when there is none.
    static int LargoNivelInferior(int largo);
    // The smallest free code of the level under `padre` (1, 2, 4 or 6 digits), read in code
    // order; "" when every number of the range is taken or the parent has no level under it.
    QString ProponerCodigoNivel(const QString& padre);
    // Adds an account of the level under `padre`: the code must be digits of that level's
    // length beginning with the parent's, the parent must exist and the code be free, all read
    // inside the insert's transaction. A code another station took meanwhile fails cleanly
    // (the insert's own unique key). The new Puc.Id, or 0 with the reason in `problema`.
    long long CrearCuentaNivel(const QString& codigo, const QString& nombre, const QString& padre, QString* problema);

private:
    clsConnAdmin& c();
};
