// The start screen: key login on a touch pad, the option menu built from the user's rights,
// the scrolling notice, the footer and the companion programs of the master station.
#pragma once
#include "LogicaInicio.h"
#include "MenuOpciones.h"

#include <QWidget>
#include <functional>

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class CtlReloj;
class MatrizBotones;
class clasBackGround;
class xcKeypad;

// The band of the scrolling notice.
class BandaAviso : public QWidget {
    Q_OBJECT
public:
    explicit BandaAviso(QWidget* parent = nullptr);
    void Tick(const QString& texto);
    QString textoActual() const { return texto_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AvisoDeslizante aviso_;
    QString texto_;
};

class Frmmesero : public QWidget {
    Q_OBJECT
public:
    // What the start screen needs of subsystems above it, set by the program at start-up.
    struct Servicios {
        std::function<void()> registrarAsistencia;   // attendance entry of the session user
        std::function<double()> totalVentas;         // the day's sales
        std::function<QString()> reservasHoy;        // today's reservations as text
        std::function<int()> cantidadProductos;      // products registered in the catalogue
    };

    explicit Frmmesero(Servicios servicios, QWidget* parent = nullptr);

    // Environment check; false when the program must end.
    bool Fechando();
    bool ValidarClaveAdicional();
    void EntrarOpcion(const QString& OpcionSeleccion);
    void CerrarSesion();
    void IniciarProgramasAuxiliares();
    QString RefrescarFecha();
    void TeclaKeypad(const QVariant& tecla);
    // Shows the wait after wrong keys, or takes it off once it is over; true while waiting.
    bool RefrescarEsperaClave();

    const MenuUsuario& Menu() const { return menu_; }
    bool SesionAbierta() const;
    // The session user's station messages as the scrolling notice shows them.
    const QString& MensajesEstacion() const { return mensajes_; }

    QGroupBox* frmContrasena;
    xcKeypad* keypad;
    QLineEdit* Txtpw;
    QLabel* LabelContrasena;
    QLabel* PictureFotoEmpleado;
    QLabel* ImageLogo;
    QLabel* LblNick;
    QLabel* lblFechaSistem;
    QLabel* lblOcupacion;
    QLabel* lblReservas;
    CtlReloj* TextHoraSistema;
    MatrizBotones* frmBotones;
    MatrizBotones* frmSubMenu;
    QWidget* pctFooter;
    BandaAviso* pctMensajeDeslizante;
    QCalendarWidget* mvwFechaSistema;
    QList<QLabel*> Img;
    QTimer* tmrAvisoDeslizante;
    QLabel* lblEsperaClave;
    QLabel* lblClaveNoAceptada;  // a miss told until the next key
    QTimer* tmrEsperaClave;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CambioClave();
    void IntentarIngreso();
    void DescartarEntradaPendiente();
    // The end of the session another screen asked for: its dialogs close with it.
    void TerminarSesionPedida();
    void Ingresar();
    void RegistrarIngreso();
    void MostrarMenu();
    void MostrarSubMenu(const QString& caption);
    void MostrarLista(MatrizBotones* matriz, const QStringList& lista);
    void Disponer();
    void ClicIcono(int indice);

    Servicios servicios_;
    CajaClave caja_;
    EsperaClave espera_;
    AvisosDeSesion avisosFecha_;
    // The complete entry that matched nobody: its miss is stored already, and a longer key
    // typed over it is the same try; anything else typed in its place ends the try.
    QString fallida_;
    void FalloClave();
    // True when a wait runs now (and has emptied the box).
    bool AplicarEsperaUsuario(int numero);
    MenuUsuario menu_;
    QString mensajes_;
    bool descartando_ = false;
    clasBackGround* fondo_;
    bool ingresando_ = false;
};
