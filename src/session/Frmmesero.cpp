#include "Frmmesero.h"
#include "base/LimiteErrores.h"
#include "base/DAO_Mensaje.h"
#include <QScopeGuard>
#include "ClavePersonal.h"
#include "Dao_Pw.h"
#include "EsquemaSession.h"
#include "base/ConexionEstacion.h"
#include "FrmClave.h"
#include "IntentosClave.h"
#include "RegistroPantallas.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/SesionUsuarioBase.h"
#include "controls/CtlReloj.h"
#include "controls/DialogTeclado.h"
#include "controls/MatrizBotones.h"
#include "controls/clasBackGround.h"
#include "controls/xcKeypad.h"
#include "platform/Procesos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

namespace {

const QString kPantallaFrmmesero = QStringLiteral("Frmmesero");

constexpr auto kCreditosPredeterminados = "Tessmar POS\nPunto de venta y administración\n"
                                          "para restaurantes, bares y salones\nProyecto Tessmar POS";
const QString kClaveAdicionalGuardada = QStringLiteral("Clave Adicional Maestro");

QLabel* EtiquetaPie(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(64, 64, 64);"));
    return l;
}

bool EstacionMaestra() { return Estado().NombreEstacion.trimmed() == QStringLiteral("MAESTRO"); }

} // namespace

BandaAviso::BandaAviso(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(p);
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    setFont(f);
}

void BandaAviso::Tick(const QString& texto) {
    texto_ = texto;
    aviso_.Avanzar(width(), fontMetrics().horizontalAdvance(texto));
    update();
}

void BandaAviso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(128, 255, 255));
    p.setFont(font());
    p.drawText(QPoint(aviso_.izquierda(), fontMetrics().ascent()), texto_);
}

Frmmesero::Frmmesero(Servicios servicios, QWidget* parent) : QWidget(parent), servicios_(std::move(servicios)) {
    setObjectName(QStringLiteral("Frmmesero"));
    setWindowTitle(QStringLiteral("Inicial"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    fondo_ = new clasBackGround(this);

    auto* ptbMenu = new QWidget(this);
    ptbMenu->setGeometry(0, 0, Px(3375), Px(735));
    ptbMenu->setStyleSheet(QStringLiteral("background: black;"));
    // Tablet network address, support request, remote support.
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_DriveNetIcon, QStyle::SP_MessageBoxQuestion, QStyle::SP_ComputerIcon};
    for (int i = 0; i < 3; ++i) {
        auto* icono = new QLabel(ptbMenu);
        icono->setPixmap(style()->standardIcon(iconos[i]).pixmap(Px(450), Px(450)));
        icono->setGeometry(Px(2760 - 720 * i), Px(120), Px(480), Px(480));
        icono->installEventFilter(this);
        Img << icono;
    }

    mvwFechaSistema = new QCalendarWidget(this);
    mvwFechaSistema->hide();

    pctFooter = new QWidget(this);
    pctFooter->setAutoFillBackground(true);
    QPalette gris = pctFooter->palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    pctFooter->setPalette(gris);
    lblFechaSistem = EtiquetaPie(QStringLiteral("Fecha"), pctFooter);
    lblOcupacion = EtiquetaPie(QStringLiteral("Ocuapación personas y mesas"), pctFooter);
    lblReservas = EtiquetaPie(QStringLiteral("Reservas"), pctFooter);
    LabelContrasena = EtiquetaPie(QStringLiteral("Contraseña"), pctFooter);
    TextHoraSistema = new CtlReloj(pctFooter);
    lblFechaSistem->setGeometry(Px(120), Px(240), Px(1455), Px(255));
    lblOcupacion->setGeometry(lblFechaSistem->geometry().right() + Px(400), Px(240), Px(5655), Px(255));
    lblReservas->setGeometry(lblOcupacion->geometry().right() + Px(200), Px(240), Px(1815), Px(255));
    lblFechaSistem->installEventFilter(this);
    lblReservas->installEventFilter(this);

    frmContrasena = new QGroupBox(QStringLiteral("Contraseña"), this);
    Txtpw = new QLineEdit(frmContrasena);
    Txtpw->setEchoMode(QLineEdit::Password);
    Txtpw->setMaxLength(CajaClave::kLargoMaximo);
    Txtpw->setGeometry(Px(120), Px(360), Px(2535), Px(480));
    Txtpw->setContextMenuPolicy(Qt::NoContextMenu);  // no paste into the key box
    Txtpw->installEventFilter(this);
    keypad = new xcKeypad(frmContrasena);
    keypad->setGeometry(Px(240), Px(960), Px(2415), Px(2895));
    connect(keypad, &xcKeypad::KeyClick, this, &Frmmesero::TeclaKeypad);
    // A screen that hands the station to another user ends the session here, once its own
    // action has returned.
    InstalarFinSesion([yo = QPointer<Frmmesero>(this)] {
        if (yo) QTimer::singleShot(0, yo, [yo] { if (yo) yo->TerminarSesionPedida(); });
    });
    lblEsperaClave = new QLabel(frmContrasena);
    lblEsperaClave->setObjectName(QStringLiteral("lblEsperaClave"));
    lblEsperaClave->setAlignment(Qt::AlignCenter);
    lblEsperaClave->setWordWrap(true);
    lblEsperaClave->setAutoFillBackground(true);
    lblEsperaClave->setStyleSheet(QStringLiteral("background: rgb(255,255,192); color: rgb(160,0,0); font-weight: bold;"));
    lblEsperaClave->setGeometry(Px(120), Px(960), Px(2535), Px(600));
    lblEsperaClave->hide();
    lblClaveNoAceptada = new QLabel(EsperaClave::TextoNoAceptada(), frmContrasena);
    lblClaveNoAceptada->setObjectName(QStringLiteral("lblClaveNoAceptada"));
    lblClaveNoAceptada->setAlignment(Qt::AlignCenter);
    lblClaveNoAceptada->setAutoFillBackground(true);
    lblClaveNoAceptada->setStyleSheet(lblEsperaClave->styleSheet());
    lblClaveNoAceptada->setGeometry(lblEsperaClave->geometry());
    // A notice only: a tap on it reaches the key box below.
    lblClaveNoAceptada->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblClaveNoAceptada->hide();
    tmrEsperaClave = new QTimer(this);
    tmrEsperaClave->setInterval(250);
    connect(tmrEsperaClave, &QTimer::timeout, this, [this] { RefrescarEsperaClave(); });
    connect(Txtpw, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The next key typed starts a new try: the last miss is no longer news.
        if (t.size() > caja_.texto().size()) lblClaveNoAceptada->hide();
        // During the wait the box takes nothing: no key reaches the lookup.
        if (RefrescarEsperaClave()) {
            if (t != caja_.texto()) {
                const QSignalBlocker b(Txtpw);
                Txtpw->setText(caja_.texto());
            }
            return;
        }
        caja_.Escribir(t);
        LimiteErrores::Ejecutar(kPantallaFrmmesero, QStringLiteral("CambioClave"), [this] {
            // An entry that missed and is replaced by anything but a longer key (shortened,
            // cleared, or a digit typed over) ends that try.
            if (!fallida_.isEmpty() && !caja_.texto().startsWith(fallida_)) FalloClave();
            CambioClave();
        });
    });

    ImageLogo = new QLabel(this);
    PictureFotoEmpleado = new QLabel(this);
    PictureFotoEmpleado->hide();
    pctMensajeDeslizante = new BandaAviso(this);
    LblNick = new QLabel(this);
    QFont fn(QStringLiteral("Arial"), 12);
    fn.setBold(true);
    LblNick->setFont(fn);
    LblNick->setAlignment(Qt::AlignCenter);
    const QString creditos = DAO_XX0100().getVariable(QStringLiteral("Texto Creditos"));
    LblNick->setText(creditos.isEmpty() ? QString::fromUtf8(kCreditosPredeterminados) : creditos);

    frmBotones = new MatrizBotones(this);
    frmSubMenu = new MatrizBotones(this);
    for (MatrizBotones* m : {frmBotones, frmSubMenu}) {
        m->setBgBotonNormal(4210816);
        m->hide();
    }
    connect(frmBotones, &MatrizBotones::Click, this,
            LimiteErrores::Accion(kPantallaFrmmesero, QStringLiteral("EntrarOpcion"), [this](int i) {
                frmSubMenu->hide();
                EntrarOpcion(frmBotones->Caption(i));
            }));
    connect(frmSubMenu, &MatrizBotones::Click, this,
            LimiteErrores::Accion(kPantallaFrmmesero, QStringLiteral("EntrarOpcion"), [this](int i) { EntrarOpcion(frmSubMenu->Caption(i)); }));

    tmrAvisoDeslizante = new QTimer(this);
    tmrAvisoDeslizante->setInterval(25);
    connect(tmrAvisoDeslizante, &QTimer::timeout, this, [this] {
        const clsUsuario& u = UsuarioSesion();
        pctMensajeDeslizante->Tick(AvisoDeslizante::Texto(u.Nombre(), u.nick, mensajes_));
    });
    tmrAvisoDeslizante->start();

    lblFechaSistem->setText(Estado().FechaSistemaTexto);
    Txtpw->clear();
    resize(1024, 768);
}

bool Frmmesero::SesionAbierta() const { return !UsuarioSesion().Nombre().isEmpty(); }

void Frmmesero::showEvent(QShowEvent*) {
    if (frmSubMenu->isVisible()) frmSubMenu->setFocus();
    else if (frmBotones->isVisible()) frmBotones->setFocus();
    else Txtpw->setFocus();
}

void Frmmesero::resizeEvent(QResizeEvent*) { Disponer(); }

void Frmmesero::Disponer() {
    const DisposicionInicio d = CalcularDisposicion(size());
    pctFooter->setGeometry(d.pie);
    pctMensajeDeslizante->setGeometry(d.aviso);
    ImageLogo->setGeometry(d.logo);
    const QImage logo(ModuleUtilidades::RutaAplicacion() + QStringLiteral("/imagenes/logo.gif"));
    if (!logo.isNull()) {
        fondo_->setForm(ImageLogo);
        fondo_->setImagen(logo);
        fondo_->setScaleMargin(32);
        fondo_->Refresh();
    }
    frmContrasena->setGeometry(d.contrasena);
    PictureFotoEmpleado->setGeometry(d.foto);
    frmBotones->setGeometry(d.botones);
    frmSubMenu->setGeometry(d.subMenu);
    LblNick->setGeometry(d.credito);
    mvwFechaSistema->setGeometry(d.calendario);
    TextHoraSistema->setGeometry(width() - Px(1500) - Px(200), Px(180), Px(1500), Px(375));
    LabelContrasena->setGeometry(TextHoraSistema->x() - Px(1335) - Px(100), Px(240), Px(1335), Px(255));
    // Before login the key frame stands over the notice band, as the photo does after it.
    frmContrasena->raise();
    PictureFotoEmpleado->raise();
}

void Frmmesero::DescartarEntradaPendiente() {
    // Keys and taps made while the login was being checked were meant for the key box: once
    // the menu has the focus they would choose an option nobody asked for.
    descartando_ = true;
    qApp->installEventFilter(this);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    descartando_ = false;
}

bool Frmmesero::eventFilter(QObject* o, QEvent* e) {
    if (descartando_) {
        switch (e->type()) {
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
            return true;
        default: break;
        }
    }
    if (o == Txtpw && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste)) return true;
    }
    if (o == Txtpw && e->type() == QEvent::FocusIn && Txtpw->text().isEmpty() &&
        Estado().NombreEstacion == QStringLiteral("Mostrador") && !DialogTeclado::Instancia().isVisible()) {
        DialogTeclado::Instancia().TxtTeclado->setEchoMode(QLineEdit::Password);
        DialogTeclado::Instancia().show();
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == lblFechaSistem && SesionAbierta() && (Estado().ServidorUnoUno || Estado().ServidorUnoMuchos)) {
            // The working date, which after a night closing is not the computer's.
            mvwFechaSistema->setSelectedDate(Estado().FechaSistema);
            mvwFechaSistema->show();
            mvwFechaSistema->raise();
        } else if (o == lblReservas) {
            const QString texto = servicios_.reservasHoy ? servicios_.reservasHoy() : QString();
            // Nothing to tell is told by no box at all.
            if (!texto.trimmed().isEmpty())
                ModuleMsg::MsgCaja(texto, IconoMensaje::Informacion, BotonesMensaje::Aceptar, Estado().NombreEstablecimiento);
        } else if (const int i = Img.indexOf(qobject_cast<QLabel*>(o)); i >= 0) {
            LimiteErrores::Ejecutar(kPantallaFrmmesero, QStringLiteral("ClicIcono"), [this, i] { ClicIcono(i); });
        }
    }
    return QWidget::eventFilter(o, e);
}

void Frmmesero::ClicIcono(int indice) {
    if (indice == 2) {
        const QString ruta = Estado().DireccionTeamViewer;
        if (!ruta.isEmpty() && ModuleUtilidades::ExisteArchivo(ruta)) QProcess::startDetached(ruta, {});
        else ModuleMsg::MsgCaja(QStringLiteral("La ubicación del archivo no ha sido configurada"), IconoMensaje::Advertencia);
        return;
    }
    const QString pantalla = indice == 0 ? QStringLiteral("dlgRedTablet") : QStringLiteral("dlgSoporte");
    if (!RegistroPantallas::Global().Abrir(pantalla))
        ModuleMsg::MsgAviso(QStringLiteral("Esta opción aún no está disponible en esta versión."));
}

void Frmmesero::TeclaKeypad(const QVariant& tecla) {
    if (RefrescarEsperaClave()) return;
    const QString t = tecla.typeId() == QMetaType::QString ? tecla.toString() : QString::number(tecla.toInt());
    const auto largoAntes = caja_.texto().size();
    if (!caja_.Tecla(t)) return;
    // The next key typed starts a new try: the last miss is no longer news.
    if (caja_.texto().size() > largoAntes) lblClaveNoAceptada->hide();
    Txtpw->setText(caja_.texto());
}

bool Frmmesero::Fechando() {
    const auto& e = Estado();
    bool terminar = false;
    const QStringList mensajes =
        MensajesFechando(ModuleUtilidades::LeerConfiguracionRegional(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("sTimeFormat")),
                         e.FechaSistema, Reloj::Hoy(), e.ServidorUnoUno || e.ServidorUnoMuchos, &terminar);
    // A wrong time format ends the program and is always told; a date notice once per run.
    for (const QString& m : terminar ? mensajes : avisosFecha_.PorMostrar(mensajes))
        ModuleMsg::MsgCaja(m, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, e.NombreEstablecimiento);
    if (terminar) {
        QCoreApplication::exit(1);
        return false;
    }
    // An older database may hold numbers two people share: said at start, once per run, so that
    // someone fixes the register before a shared key locks both out.
    LimiteErrores::Ejecutar(QStringLiteral("Frmmesero"), QStringLiteral("Fechando"), [&] {
        const QString repetidos = AvisoNumerosRepetidos(ConexionBD());
        for (const QString& m : avisosFecha_.PorMostrar(repetidos.isEmpty() ? QStringList() : QStringList{repetidos}))
            ModuleMsg::MsgCaja(m, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, e.NombreEstablecimiento);
    });
    return true;
}

void Frmmesero::CambioClave() {
    if (ingresando_ || !caja_.ListaParaBuscar()) return;
    ingresando_ = true;
    // Whatever fails on the way in (a lost server, a refused write), the key box takes the
    // next key and nobody is left half logged in with a menu that cannot work.
    const auto libre = qScopeGuard([this] { ingresando_ = false; });
    try {
        IntentarIngreso();
    } catch (...) {
        CerrarSesion();
        throw;
    }
}

void Frmmesero::IntentarIngreso() {
    const QString texto = caja_.texto();
    const int numero = IntentosClave::Numero(texto);
    // A new try waits for its number first, whatever station or run counted the misses; a
    // longer key typed over an entry that missed is still the try that was let in.
    const bool mismoIntento = !fallida_.isEmpty() && texto.startsWith(fallida_);
    if (!mismoIntento) {
        fallida_.clear();
        if (IntentosClave::Espera(numero) > 0) {
            AplicarEsperaUsuario(numero);
            return;
        }
    }
    clsUsuario u = Dao_Pw().getUsuarioClave(texto);
    ResultadoIngreso r = EvaluarIngreso(u, Estado().ClaveAdicional);
    if (r == ResultadoIngreso::Nada) {
        // Digits on the way to the shortest key are no try; a complete entry is, counted once
        // (and stored at once, so closing the program does not forget it) whether a longer key
        // is typed over it or not. A full box ends the try.
        if (texto.size() < CajaClave::kLargoClaveCompleta) return;
        if (!mismoIntento) IntentosClave::Fallo(numero);
        fallida_ = texto;
        if (texto.size() >= CajaClave::kLargoMaximo) FalloClave();
        return;
    }
    fallida_.clear();
    espera_.Acierto();
    // The master's additional key still counts against the number: then the count clears only
    // once that key is right too.
    if (r != ResultadoIngreso::PideClaveAdicional) IntentosClave::Acierto(numero);
    EstablecerUsuarioSesion(u);
    if (r == ResultadoIngreso::DebeCambiarClave) {
        // The initial key opens nothing until the user has a key of their own.
        ModuleMsg::MsgAviso(QStringLiteral("Su clave es la clave inicial: debe cambiarla antes de continuar."));
        FrmClave cambio(false, this);
        cambio.exec();
        if (!cambio.Cambiada()) {
                CerrarSesion();
            return;
        }
        r = EvaluarIngreso(UsuarioSesion(), Estado().ClaveAdicional);
    }
    if (r == ResultadoIngreso::PideClaveAdicional) {
        if (!ValidarClaveAdicional()) {
            CerrarSesion();
            return;
        }
        IntentosClave::Acierto(numero);
    }
    Ingresar();
}

void Frmmesero::FalloClave() {
    const int numero = IntentosClave::Numero(fallida_);
    fallida_.clear();
    espera_.Fallo(Reloj::Ahora());
    if (AplicarEsperaUsuario(numero)) return;
    // No wait to tell: the miss is told on its own.
    lblClaveNoAceptada->show();
    lblClaveNoAceptada->raise();
}

bool Frmmesero::AplicarEsperaUsuario(int numero) {
    // The user's own wait, kept for every station, may be longer than this station's.
    espera_.AlMenos(IntentosClave::Espera(numero), Reloj::Ahora());
    if (!RefrescarEsperaClave()) return false;
    lblClaveNoAceptada->hide();  // the wait's notice says it
    // The wait ends this try: the box starts empty after it.
    caja_.Vaciar();
    const QSignalBlocker b(Txtpw);
    Txtpw->clear();
    return true;
}

bool Frmmesero::RefrescarEsperaClave() {
    const int s = espera_.Restante(Reloj::Ahora());
    if (s > 0) {
        lblEsperaClave->setText(EsperaClave::Texto(s));
        lblEsperaClave->show();
        lblEsperaClave->raise();
        keypad->setEnabled(false);
        Txtpw->setReadOnly(true);
        if (!tmrEsperaClave->isActive()) tmrEsperaClave->start();
        return true;
    }
    if (tmrEsperaClave->isActive()) tmrEsperaClave->stop();
    if (lblEsperaClave->isVisible() || !keypad->isEnabled()) {
        lblEsperaClave->hide();
        keypad->setEnabled(true);
        Txtpw->setReadOnly(false);
    }
    return false;
}

bool Frmmesero::ValidarClaveAdicional() {
    // A secret the master sets, kept hashed: the key cannot be worked out from anything else.
    DAO_XX0100 cfg;
    const QString guardada = cfg.getVariable(kClaveAdicionalGuardada);
    if (guardada.isEmpty()) {
        const auto nueva = Interaccion().entrada(QStringLiteral(" Defina la clave adicional del maestro "),
                                                 ModuleMsg::TituloAplicacion(), QString(), true);
        if (!nueva || nueva->size() <= 3) {
            ModuleMsg::MsgCaja(QStringLiteral("La clave debe ser un valor mayor a 4 digitos"), IconoMensaje::Error,
                               BotonesMensaje::Aceptar, QStringLiteral("Error"));
            return false;
        }
        cfg.setVariable(kClaveAdicionalGuardada, ClavePersonal::Cifrar(*nueva));
        return true;
    }
    const auto respuesta =
        Interaccion().entrada(QStringLiteral(" Ingrese el Password "), ModuleMsg::TituloAplicacion(), QString(), true);
    if (!respuesta || respuesta->size() <= 3) {
        ModuleMsg::MsgCaja(QStringLiteral("La clave debe ser un valor mayor a 4 digitos"), IconoMensaje::Error,
                           BotonesMensaje::Aceptar, QStringLiteral("Error"));
        return false;
    }
    // A wrong additional key counts against the master's number like a wrong personal key: the
    // next login of that number waits, on every station.
    const int numero = UsuarioSesion().IdEmpleado;
    if (!ClavePersonal::Verificar(*respuesta, guardada)) {
        IntentosClave::Fallo(numero);
        ModuleMsg::MsgCaja(QStringLiteral("La clave Incorrecta"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           QStringLiteral("Error"));
        return false;
    }
    return true;
}

void Frmmesero::Ingresar() {
    ContextoMenu c;
    c.ServidorUnoUno = Estado().ServidorUnoUno;
    c.ServidorUnoMuchos = Estado().ServidorUnoMuchos;
    c.ModoFuncionamiento = Estado().ModoFuncionamiento;
    c.totalVentas = servicios_.totalVentas;
    menu_ = CargarOpciones(UsuarioSesion(), c);
    Estado().MediosPagoUsuario = DAO_XX0100().getMediosPago(true);
    mensajes_ = DAO_Mensaje().getMensaje();
    // The attendance is the login's last database step: the menu opens only once it is stored.
    RegistrarIngreso();
    MostrarMenu();
    frmContrasena->hide();
    frmBotones->setFocus();
    DescartarEntradaPendiente();
    IniciarProgramasAuxiliares();
    Fechando();
    caja_.Vaciar();
    Txtpw->clear();
}

void Frmmesero::RegistrarIngreso() {
    // The photo takes the key frame's place before the welcome box, so no empty frame shows
    // behind it.
    frmContrasena->hide();
    PictureFotoEmpleado->show();
    fondo_->setForm(PictureFotoEmpleado);
    fondo_->setImagen(UsuarioSesion().Imagen);
    fondo_->setScaleMargin(32);
    fondo_->Refresh();
    if (servicios_.registrarAsistencia) servicios_.registrarAsistencia();
}

void Frmmesero::MostrarLista(MatrizBotones* matriz, const QStringList& lista) {
    matriz->show();
    matriz->setFilas(static_cast<int>(lista.size()));
    matriz->setNumeroElementos(static_cast<int>(lista.size()));
    matriz->Distribuir();
    for (int i = 0; i < lista.size(); ++i) matriz->setCaption(i, lista[i]);
}

void Frmmesero::MostrarMenu() { MostrarLista(frmBotones, menu_.ListaOpciones); }

void Frmmesero::MostrarSubMenu(const QString& caption) {
    QCoreApplication::processEvents();
    const auto it = menu_.ListaSubMenus.find(caption);
    MostrarLista(frmSubMenu, it == menu_.ListaSubMenus.end() ? QStringList{} : it->second);
    frmSubMenu->setFocus();
}

QString Frmmesero::RefrescarFecha() {
    const QString texto = DAO_XX0100().RefrescarFechaSistema();
    lblFechaSistem->setText(texto);
    // The station messages of the user reach the scrolling notice here, not at every tick.
    mensajes_ = SesionAbierta() ? DAO_Mensaje().getMensaje() : QString();
    return texto;
}

void Frmmesero::EntrarOpcion(const QString& OpcionSeleccion) {
    RefrescarFecha();
    if (EsCaptionSubMenu(OpcionSeleccion)) {
        MostrarSubMenu(OpcionSeleccion);
        return;
    }
    if (OpcionSeleccion == QStringLiteral("Msg")) return;
    if (OpcionSeleccion == QStringLiteral("Salir")) {
        CerrarSesion();
        return;
    }
    if (OpcionSeleccion == QStringLiteral("Cambio de Contraseña")) {
        RegistroPantallas::Global().Abrir(OpcionSeleccion);
        return;
    }
    // Only captions the user was given can be opened.
    bool ofrecida = menu_.ListaOpciones.contains(OpcionSeleccion);
    for (const auto& [k, lista] : menu_.ListaSubMenus) ofrecida = ofrecida || lista.contains(OpcionSeleccion);
    if (!ofrecida || !SesionAbierta()) return;
    // The menu was built at login; a sale since then closes the opening balances.
    if (OpcionSeleccion == QStringLiteral("Registrar Saldo") &&
        !UsuarioSesion().FuncionActiva(QStringLiteral("Registrar Saldo despues de la primera venta")) &&
        servicios_.totalVentas && servicios_.totalVentas() > 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Funcion no Habilidata"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           Estado().NombreEstablecimiento);
        return;
    }
    // Selling needs something to sell.
    if (OpcionSeleccion == QStringLiteral("Punto de Venta") && servicios_.cantidadProductos &&
        servicios_.cantidadProductos() == 0) {
        ModuleMsg::MsgCaja(QStringLiteral("No hay productos registrados"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           Estado().NombreEstablecimiento);
        return;
    }
    if (!RegistroPantallas::Global().Registrada(OpcionSeleccion)) {
        ModuleMsg::MsgAviso(QStringLiteral("Esta opción aún no está disponible en esta versión."));
        return;
    }
    RegistroPantallas::Global().Abrir(OpcionSeleccion);
}

void Frmmesero::CerrarSesion() {
    // Screens opened by the user close with the session, so the next user never inherits them;
    // a screen whose user chose to stay (held accounts would be lost) keeps the session open.
    if (!RegistroPantallas::Global().CerrarTodas()) return;
    CerrarUsuarioSesion();
    mensajes_.clear();
    PictureFotoEmpleado->hide();
    // The clock stays: the next user needs the time as much as this one did.
    IniciarProgramasAuxiliares();
    frmBotones->hide();
    frmSubMenu->hide();
    frmContrasena->show();
    caja_.Vaciar();
    Txtpw->clear();
    Txtpw->setFocus();
}

void Frmmesero::TerminarSesionPedida() {
    // A dialog shown over a screen (the cash office over an order screen) is no registered
    // screen: it closes here, so the next user never finds it open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window() && w->isVisible() && w->isModal()) w->close();
    CerrarSesion();
}

void Frmmesero::IniciarProgramasAuxiliares() {
    if (!EstacionMaestra()) return;
    const auto& e = Estado();
    const QString sincronizador = e.NombreSincronizador.isEmpty() ? QStringLiteral("SincronizadorTessmar") : e.NombreSincronizador;
    if (!plataforma::ProcesoEnEjecucion(sincronizador)) {
        const QString ruta = QCoreApplication::applicationDirPath() + u'/' + sincronizador;
        if (QFileInfo(ruta).isExecutable()) QProcess::startDetached(ruta, {});
        else ModuleMsg::MsgAviso(QStringLiteral("No se encuentra el programa sincronizador en %1").arg(ruta));
    }
    if (!e.DireccionWamp.isEmpty() && ModuleUtilidades::ExisteArchivo(e.DireccionWamp) &&
        !plataforma::ProcesoEnEjecucion(QFileInfo(e.DireccionWamp).fileName()))
        QProcess::startDetached(e.DireccionWamp, {});
}
