// What the sweeps over every screen share: the program's own screen registry opened window by
// window, modal windows answered so that no action can hang a sweep, and the database's numbers
// compared before and after, so that a value a screen stored is found wherever it went.
#pragma once
#include "../session/SesionPrueba.h"
#include "fixtures/EscritorioPrueba.h"
#include "fixtures/Fixtures.h"

#include "app/EsquemaCompleto.h"
#include "app/Servicios.h"
#include "base/DAO_XX0100.h"
#include "base/FechaDeTrabajo.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/TextValidador.h"
#include "platform/Escritorio.h"
#include "reportgrid/ModuleExcel.h"
#include "session/EsquemaSession.h"
#include "session/RegistroPantallas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

class BarridoPantallas : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        if (HasFatalFailure()) return;
        DAO_XX0100().VariablesEntorno();
        FechaDeTrabajo().FechaSistema = MomentoPrueba().date();
        FechaDeTrabajo().FechaSistemaTexto = FechaDeTrabajo().FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
        ModuleExcel::FijarCarpetaDocumentos(carpeta_.path());
        plataforma::InstalarEscritorio(std::make_shared<EscritorioPrueba>());
        RegistrarPantallas();
        // Any modal window an action opens (a chooser, a dialog of its own) is closed at once.
        guardia_.setInterval(10);
        QObject::connect(&guardia_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        guardia_.start();
    }
    void TearDown() override {
        guardia_.stop();
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModuleExcel::FijarCarpetaDocumentos({});
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }

    // A session user granted every right there is.
    static void ConTodosLosDerechos() {
        clsUsuario u;
        u.Nombre("MAESTRO");
        u.id = 1;
        u.acceso.clearAccesos();
        for (const auto& f : VocabularioDerechos()) {
            clsFuncion fn;
            fn.Funcion = QString::fromUtf8(f.funcion);
            fn.habilitado = true;
            u.acceso.addFuncion(fn);
        }
        EstablecerUsuarioSesion(u);
    }

    // Opens each registered screen in turn and hands it to `revisar`; closes it after.
    // The captions that opened are returned.
    QStringList CadaPantalla(const std::function<void(const QString&, QWidget*)>& revisar) {
        QStringList abiertas;
        for (const QString& caption : RegistroPantallas::Global().Captions()) {
            ConTodosLosDerechos();
            if (!RegistroPantallas::Global().Abrir(caption)) continue;
            QPointer<QWidget> ventana = RegistroPantallas::Global().Abierta(caption);
            if (!ventana) continue;
            abiertas << caption;
            ventana->resize(1024, 768);
            QApplication::processEvents();
            revisar(caption, ventana);
            ConTodosLosDerechos();
            RegistroPantallas::Global().CerrarTodas();
            if (ventana) ventana->deleteLater();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return abiertas;
    }

    // The boxes of a window a user could type into, on every page, shown or not yet shown.
    static QList<QLineEdit*> Cajas(QWidget* ventana) {
        QList<QLineEdit*> cajas;
        for (QLineEdit* c : ventana->findChildren<QLineEdit*>()) {
            // Spin boxes are bounded by their range, dates step with their calendar, and a
            // list's line picks among its rows.
            if (qobject_cast<QAbstractSpinBox*>(c->parentWidget()) || qobject_cast<QComboBox*>(c->parentWidget())) continue;
            if (c->isReadOnly()) continue;
            cajas << c;
        }
        return cajas;
    }

    // A box that by its looks takes a number: a number validator, a numeric TextValidador or a
    // box marked to open the number pad. Such a box must carry the one number box's kind.
    static bool PareceNumerica(const QLineEdit* c) {
        if (qobject_cast<const QIntValidator*>(c->validator()) || qobject_cast<const QDoubleValidator*>(c->validator())) return true;
        if (const auto* v = qobject_cast<const TextValidador*>(c->parentWidget()); v && (v->tipo() == 1 || v->tipo() == 3 || v->tipo() == 4))
            return true;
        return c->property("tactil").toString() == QLatin1String("pad");
    }

    static QString Nombre(const QLineEdit* c) {
        const QWidget* p = c->parentWidget();
        return (p && qobject_cast<const TextValidador*>(p) ? p->objectName() + u'/' : QString()) + c->objectName();
    }

    // The buttons of a window that a finger can press now.
    // Held weakly: a press may rebuild the window's buttons.
    static QList<QPointer<QAbstractButton>> Botones(QWidget* ventana) {
        QList<QPointer<QAbstractButton>> l;
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(ventana) && b->isEnabled()) l << b;
        return l;
    }

    // A name as the schema writes it into SQL: quoted only when it is no plain identifier.
    static QString Citar(const QString& nombre) {
        static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (nombre.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0 || nombre.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0 ||
            nombre.compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0)
            return u'"' + nombre + u'"';
        return simple.match(nombre).hasMatch() ? nombre : u'"' + nombre + u'"';
    }
    // Every number of every table, by table and column, with how often it stands there.
    using Numeros = std::map<QString, std::map<double, int>>;
    Numeros LeerNumeros() {
        Numeros n;
        for (const ModuloEsquema& m : EsquemaCompleto())
            for (const TablaEsquema& t : m.tablas) {
                QStringList columnas;
                for (const ColumnaEsquema& c : t.columnas)
                    if (c.tipo == plataforma::TipoColumna::Real || c.tipo == plataforma::TipoColumna::Entero) columnas << c.nombre;
                if (columnas.isEmpty()) continue;
                QStringList citadas;
                for (const QString& c : columnas) citadas << Citar(c);
                auto rs = db().Query(QStringLiteral("SELECT %1 FROM %2").arg(citadas.join(u','), Citar(t.nombre)));
                for (; !rs.Eof(); rs.MoveNext())
                    for (int i = 0; i < rs.FieldCount(); ++i) {
                        const QVariant v = rs.Campo(i);
                        if (v.isNull()) continue;
                        ++n[t.nombre + u'.' + columnas.value(i)][v.toDouble()];
                    }
            }
        return n;
    }
    // The numbers that came in after `antes` and no box may store: not a number, infinite,
    // beyond every bound, or the negative amounts the sweep typed.
    static QStringList FueraDeLimite(const Numeros& antes, const Numeros& despues) {
        QStringList malos;
        for (const auto& [columna, valores] : despues) {
            const auto a = antes.find(columna);
            for (const auto& [valor, veces] : valores) {
                const int previas = a == antes.end() || !a->second.count(valor) ? 0 : a->second.at(valor);
                if (veces <= previas) continue;
                if (!std::isfinite(valor) || std::fabs(valor) >= 1e12 || valor == -5 || valor == -5000)
                    malos << QStringLiteral("%1 = %2").arg(columna).arg(valor, 0, 'g', 17);
            }
        }
        return malos;
    }
    // The tables whose numbers changed.
    static QStringList Cambios(const Numeros& antes, const Numeros& despues) {
        QStringList l;
        for (const auto& [columna, valores] : despues) {
            const auto a = antes.find(columna);
            if (a == antes.end() ? !valores.empty() : a->second != valores) l << columna;
        }
        for (const auto& [columna, valores] : antes)
            if (!despues.count(columna) && !valores.empty()) l << columna;
        return l;
    }

    QTemporaryDir carpeta_;
    QTimer guardia_;
};
