// Every action of every screen the menus open asks its right when it runs, as the rights stand
// in the database then, not as they stood when the user logged in or the window opened: the
// sweep logs in a user whose rights are read from its profile (every function granted), opens
// each screen of the program's own registry (and the dialogs its buttons open), and then takes
// the profile's grants away at another connection, as another station's rights screen does
// (moving the rights counter), while the session still holds the list it read at login. It
// fills the number boxes with a valid value (and the texts an action refuses blank) and presses
// every button. Nothing may be stored, and a button that stores asks a right when pressed, shown
// or still hidden until a state is reached (a voucher that balances). A window added later is
// swept without being named.
#include "Barrido.h"

#include "session/DAO_Accesos.h"

namespace {

class BarridoDerechos : public BarridoPantallas {
protected:
    void SetUp() override {
        BarridoPantallas::SetUp();
        if (HasFatalFailure()) return;
        otra_ = std::make_shared<clsConnAdmin>();
        otra_->direccionDb(ruta());
        ASSERT_TRUE(otra_->conectar());
        // A profile of its own for the sweep's user, so that no seeded profile changes.
        otra_->Ejecutar(QStringLiteral("INSERT INTO ACCESOS (ACCESO) VALUES (?)"), kPerfil);
        auto rs = db().Query(QStringLiteral("SELECT idtercero FROM PW WHERE IdEmpleado = 101"));
        ASSERT_FALSE(rs.Eof());
        idtercero_ = static_cast<int>(rs.Entero(QStringLiteral("idtercero")));
        otra_->Ejecutar(QStringLiteral("UPDATE PW SET acceso = ? WHERE idtercero = ?"), kPerfil, idtercero_);
        RestituirDerechos() = [this] {
            IniciarSesionConTodo();
            restituidos_ = true;
        };
    }
    void TearDown() override {
        RestituirDerechos() = nullptr;
        if (otra_) otra_->desconectar();
        BarridoPantallas::TearDown();
    }

    // Another station grants the profile every active function again, and the user logs in:
    // the rights are read from the profile, with the counter they were read at.
    void IniciarSesionConTodo() {
        {
            auto tx = otra_->Transaccion();
            otra_->Ejecutar(QStringLiteral("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO = ?"), kPerfil);
            otra_->Ejecutar(QStringLiteral("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) SELECT ?, ID FROM FUNCIONES WHERE Activa = 1"), kPerfil);
            DAO_Accesos::CambiaronDerechos(*otra_);
            tx.confirmar();
        }
        clsUsuario u;
        u.Nombre(QStringLiteral("MAESTRO"));
        u.id = idtercero_;
        u.IdEmpleado = 101;
        u.perfil = kPerfil;
        u.versionDerechos = DAO_Accesos::VersionDerechos();
        DAO_Accesos accesos;
        u.acceso.Funciones = accesos.getListaFunciones(kPerfil);
        u.acceso.Entidades = accesos.getListaEntidades(kPerfil);
        EstablecerUsuarioSesion(u);
    }
    // Another station takes every grant of the profile away; the session keeps its list.
    void QuitarDerechosEnOtraEstacion() {
        restituidos_ = false;
        auto tx = otra_->Transaccion();
        otra_->Ejecutar(QStringLiteral("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO = ?"), kPerfil);
        DAO_Accesos::CambiaronDerechos(*otra_);
        tx.confirmar();
    }

    static inline const QString kPerfil = QStringLiteral("BARRIDO");
    std::shared_ptr<clsConnAdmin> otra_;
    int idtercero_ = 0;
    bool restituidos_ = false;  // the walk of a dialog gave every right back
};

// The free texts whose action stores nothing while they are blank: the cash transfer's detail.
constexpr const char* kTextosExigidos[] = {"txtDetalleTraslado"};

// The tables where the sweep itself grants and withdraws: no screen's storing.
QStringList SinLosDelBarrido(const QStringList& cambios) {
    QStringList l;
    for (const QString& c : cambios)
        if (!c.startsWith(QLatin1String("Acceso-Funcion.")) && !c.startsWith(QLatin1String("VERSIONDERECHOS."))) l << c;
    return l;
}

TEST_F(BarridoDerechos, NothingIsStoredOnceAnotherStationTookTheRightAwayAfterTheWindowOpened) {
    ConTodosLosDerechos();
    ASSERT_TRUE(UsuarioSesion().FuncionActiva(QStringLiteral("Cerrar Cuentas"))) << "the sweep's profile grants nothing";
    QuitarDerechosEnOtraEstacion();
    ASSERT_TRUE(UsuarioSesion().acceso.Habilitada(QStringLiteral("Cerrar Cuentas"))) << "the session's list must stay as read at login";
    ASSERT_FALSE(UsuarioSesion().FuncionActiva(QStringLiteral("Cerrar Cuentas"))) << "the other station's change is not seen";

    QStringList guardados, sinPreguntar;
    int pulsados = 0;
    const QStringList abiertas = CadaPantalla([&](const QString& caption, QWidget* w) {
        QPointer<QWidget> ventana(w);
        for (QLineEdit* c : Cajas(ventana))
            if (CajaNumero::Marcada(c)) c->setText(QStringLiteral("1"));
        LlevarAEstado(caption, ventana);
        if (!ventana) return;
        // The texts an action refuses blank before it reaches its store, given so that the
        // right is what decides.
        for (const char* nombre : kTextosExigidos)
            if (auto* c = ventana->findChild<QLineEdit*>(QString::fromLatin1(nombre)); c && c->text().isEmpty()) c->setText(QStringLiteral("BARRIDO"));
        QuitarDerechosEnOtraEstacion();
        const Numeros antes = LeerNumeros();
        // The buttons a finger can press now, then those that store but wait hidden for a state
        // (on another page, or until a record is chosen: one of them may store and leave); the
        // ways out last, so that none closes the window before the others were tried.
        QList<QPointer<QAbstractButton>> botones, salidas;
        for (const QPointer<QAbstractButton>& b : Botones(ventana)) (Sale(b) ? salidas : botones) << b;
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
            if (!b->isVisibleTo(ventana) && Guarda(b)) botones << b;
        botones << salidas;
        QList<QPointer<QAbstractButton>> sinDerecho;
        for (const QPointer<QAbstractButton>& boton : std::as_const(botones)) {
            if (!ventana || !ventana->isVisible()) break;
            if (!boton || !boton->isEnabled()) continue;
            ++pulsados;
            const long long preguntas = ConsultasDerechos::Cuenta();
            const bool guarda = Guarda(boton);
            const size_t desde = Respuestas().registros.size();
            boton->click();
            Trazar(caption, boton, desde);
            QApplication::processEvents();
            if (guarda && boton && ConsultasDerechos::Cuenta() == preguntas) sinDerecho << boton;
            // A dialog the press opened was walked with every right: they go again.
            if (restituidos_) QuitarDerechosEnOtraEstacion();
        }
        for (const QString& t : SinLosDelBarrido(Cambios(antes, LeerNumeros()))) guardados << caption + QStringLiteral(": ") + t;
        // A button that may store and asked no right is pressed again with every right: if it
        // stores then, it stores without asking (a look-up or a chooser stores nothing either way).
        for (const QPointer<QAbstractButton>& boton : std::as_const(sinDerecho)) {
            if (!ventana || !ventana->isVisible()) break;
            if (!boton || !boton->isEnabled()) continue;
            ConTodosLosDerechos();
            const Numeros previos = LeerNumeros();
            const QString nombre = boton->objectName() + u'/' + boton->text();
            boton->click();
            QApplication::processEvents();
            if (!SinLosDelBarrido(Cambios(previos, LeerNumeros())).isEmpty()) sinPreguntar << caption + QStringLiteral(": ") + nombre;
            QuitarDerechosEnOtraEstacion();
        }
    });
    EXPECT_EQ(SinAbrir(abiertas), "") << "captions of the registry the sweep did not open";
    EXPECT_EQ(abiertas.size(), RegistroPantallas::Global().Captions().size());
    EXPECT_GT(pulsados, 100);
    EXPECT_FALSE(Dialogos().isEmpty()) << "no dialog opened from a screen was swept";
    EXPECT_EQ(guardados.join(u'\n').toStdString(), "");
    EXPECT_EQ(sinPreguntar.join(u'\n').toStdString(), "") << "buttons that store and ask no right when pressed";
}

} // namespace
