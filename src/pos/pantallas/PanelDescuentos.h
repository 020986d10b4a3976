// The account discount panel of the order screen: the amount and its reason typed, the
// percentage buttons, happy hour, the agreements of the day and the approve and close buttons.
// The screen decides what each press does; this panel only shows and reports.
#pragma once
#include "base/Moneda.h"

#include <QWidget>

#include <array>

class MatrizBotones;
class QLineEdit;
class QPushButton;

class PanelDescuentos : public QWidget {
    Q_OBJECT
public:
    explicit PanelDescuentos(QWidget* padre);

    // Shown at `donde` over the screen, typing in the amount; happy hour only where it is on.
    void Abrir(const QPoint& donde, bool horaFeliz);
    // Hidden; `vaciar` forgets the amount and the reason typed.
    void Cerrar(bool vaciar);
    QString Valor() const;
    QString Concepto() const;
    void Escribir(const QString& valor, const QString& concepto);
    // The percentage of the i-th button (1 to 10).
    Moneda Porcentaje(int i) const;
    // The agreements of the day as buttons; none hides their strip.
    void CargarConvenios(const QStringList& convenios);

signals:
    void AprobarPulsado();
    void PorcentajePulsado(int i);
    void HoraFelizPulsada();
    void CerrarPulsado();
    void ConvenioPulsado(int i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void RevisarAprobar();
    QLineEdit *TxtVrDescuento = nullptr, *TxtConvenio = nullptr;
    QPushButton *cmdAprobarDescuento = nullptr, *Command9 = nullptr, *cmdHoraFeliz = nullptr;
    std::array<QPushButton*, 10> ButtonDescuento{};
    MatrizBotones* mbtnConvenios = nullptr;
};
