// What the cash hand-over screen does, without widgets: the highlighted denomination and its
// arrow-key moves, the count grid (one row per denomination, largest first) with its total,
// the check of an approving user's key, and the texts the screen shows.
#pragma once
#include "base/Moneda.h"
#include "cashoffice/DAO_EntrEfectivo.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <functional>
#include <optional>

struct RegUsuario;

class LogicaEntregaCaja {
public:
    // Notes (0-5) and coins (6-9), by index.
    static constexpr std::array<int, 10> kDenominaciones = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};

    enum class Tecla { Derecha, Izquierda, Abajo, Arriba };

    int IndiceDenominacion() const { return indice_; }
    int Denominacion() const { return kDenominaciones[static_cast<size_t>(indice_)]; }
    // A pointer over a picture chooses it directly.
    void Elegir(int indice);
    // An arrow key moves the highlight over the three rows of pictures.
    void Mover(Tecla t);

    // True when typing `caracter` after `texto` still gives a count.
    static bool AceptaCaracter(const QString& texto, QChar caracter);
    bool Existe(int denominacion) const;
    // Why a count typed or pasted for a denomination cannot be taken, naming its box; "" when it
    // can, with the count in `n`. Blank counts 0; else a whole number from 0 within "Cantidad
    // Maxima" (no sign, no letters, no bar code).
    static QString ProblemaConteo(const QString& cantidad, int denominacion, int* n = nullptr);
    // The name of the count box of a denomination, as its refusals begin.
    static QString CampoConteo(int denominacion);
    // Registers the count typed for the highlighted denomination, replacing that denomination's
    // row; the highlight goes back to the first picture. A refused count (ProblemaConteo)
    // changes nothing and gives false.
    bool AgregarDenominacion(const QString& cantidad);

    const std::vector<LineaEntrega>& Lineas() const { return lineas_; }
    Moneda TotalRegistrado() const;

    // "###,###,###": thousands grouped, nothing at all for 0.
    static QString FormatoMiles(Moneda m);
    QString TextoTotal() const { return QStringLiteral("$ ") + FormatoMiles(TotalRegistrado()); }
    QString PreguntaPrimera() const;
    // The difference with the expected cash is told whenever there is one.
    static QString TextoRegistrados(Moneda total, const QString& aprobador, Moneda diferencia = {});
    // "Registrados" and the difference alone, for the first hand-over of the day.
    static QString TextoDiferencia(Moneda total, Moneda diferencia);
    // What the screen keeps showing after the first hand-over of the day is stored, until the
    // cashier closes it herself.
    static QString TextoEntregaGuardada(Moneda total);
    static QString TextoReemplazo();
    static QString TextoUltimaFactura(int ultimaFactura, const QString& usuario);

    // The key typed to approve a hand-over: the approving user's name, or the refusal to show.
    struct Aprobacion {
        QString aprobador;  // empty when refused
        QString mensaje;
    };
    // `validar` checks the key under the wait after wrong keys, giving the seconds left.
    static Aprobacion Aprobar(const std::optional<QString>& clave, const QString& usuarioSesion,
                              const std::function<RegUsuario(const QString&, int* espera)>& validar);

private:
    int indice_ = 0;
    std::vector<LineaEntrega> lineas_;
};

// The count grid as the screen lists it.
class ModeloConteo : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Denominacion, Cantidad, Valor, NumColumnas };
    explicit ModeloConteo(const LogicaEntregaCaja& logica, QObject* parent = nullptr) : QAbstractTableModel(parent), logica_(logica) {}
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : NumColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    void Refrescar();

private:
    const LogicaEntregaCaja& logica_;
};
