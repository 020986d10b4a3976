// The table map editor: zones with their names and pictures, tables placed and sized on each
// zone's canvas by dragging, by corner handles, by typed values or by spinners. The map is
// edited in memory and stored as a whole by "Grabar Mapa".
#pragma once
#include "LogicaMapaMesas.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QLabel;
class clasBackGround;
class clsPicDrag;

class DialogConfigMesas : public QWidget {
    Q_OBJECT
public:
    // Handles are larger than the design's 100 twips so that a finger can take them.
    static constexpr double kLadoManija = 600;

    explicit DialogConfigMesas(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    const LogicaConfigMesas& Logica() const { return logica_; }
    // Picks a picture file starting in a folder; "" when cancelled. Replaceable by tests.
    std::function<QString(const QString& carpeta)> ElegirArchivo;

    void ElegirZona(int z);
    void Grabar();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Abrir();
    void Activar();
    void ConstruirZonas();
    void CrearBotonMesa(int i);
    void UbicarMesa(int i);
    void MostrarPropiedades();
    void UbicarManijas();
    void MostrarManijas(bool v);
    void SoltarManija(int h, QPoint puntoLienzo);
    void AgregarZona();
    void EliminarZona();
    void CargarImagenZona();
    void AgregarMesa();
    void EliminarMesa();
    void ImagenMesa();
    void Cuadricula();
    void Escribir(LogicaConfigMesas::Campo c, QLineEdit* caja);
    void Paso(LogicaConfigMesas::Campo c, int valor);

    LogicaConfigMesas logica_;
    QLineEdit* TextNombrePiso;
    QLineEdit* TextNombreMesa;
    QLineEdit *TextFilas, *TextColumnas, *TextMesaInicial;
    QLineEdit *TxtX, *TxtY, *TxtAncho, *TxtAlto;
    QSpinBox *VScrollX, *VScrollY, *VScrollW, *VScrollH;
    QWidget* FrameZonas;
    QWidget* PictureZona;
    QPushButton* ButtonImagenMesa;
    std::vector<QPushButton*> ButtonZona;
    std::vector<QPushButton*> ButtonMesa;
    std::array<QWidget*, 4> manijas_{};
    std::array<clsPicDrag*, 4> arrastreManijas_{};
    clasBackGround* fondo_ = nullptr;
    bool arrastrando_ = false;
    QPointF presion_;  // twips, relative to the pressed table
    bool mostrando_ = false;
};
