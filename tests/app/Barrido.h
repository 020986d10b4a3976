// What the sweeps over every screen share: the program's own screen registry opened window by
// window at 1024x768 (every caption, and each screen a caption opens under another setting),
// the dialogs a screen's buttons open swept as screens of their own and then closed so that no
// action can hang a sweep, and the database's numbers compared before and after, so that a
// value a screen stored is found wherever it went.
#pragma once
#include "../session/SesionPrueba.h"
#include "fixtures/EscritorioPrueba.h"
#include "fixtures/Fixtures.h"
#include "fixtures/LecturaNumeros.h"
#include "fixtures/VigiaDialogos.h"

#include "app/EsquemaCompleto.h"
#include "app/Servicios.h"
#include "base/DAO_XX0100.h"
#include "base/FechaDeTrabajo.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/TextValidador.h"
#include "platform/Escritorio.h"
#include "reportgrid/ModuleExcel.h"
#include "base/ConfiguracionSegunda.h"
#include "chart/FrmComprobante.h"
#include "session/ConsultasDerechos.h"
#include "session/EsquemaSession.h"
#include "session/RegistroPantallas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QDialog>
#include <QDateTimeEdit>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

class BarridoPantallas;

// What drives one screen, or one dialog ("<caption> > <class>"), to where its storing actions
// read its boxes: a record chosen, an order open, a third party picked. The sweep calls it
// before each of its passes over the window, so it must hold when called again. Each is
// registered in the file of its kind of screens (Preparar*.cpp) with its screen's name.
using Preparacion = void (*)(BarridoPantallas& barrido, QWidget* ventana);
struct PreparacionBarrido {
    const char* pantalla;
    Preparacion preparar;
};
inline std::vector<PreparacionBarrido>& PreparacionesBarrido() {
    static std::vector<PreparacionBarrido> l;
    return l;
}
struct RegistroPreparacion {
    RegistroPreparacion(const char* pantalla, Preparacion preparar) { PreparacionesBarrido().push_back({pantalla, preparar}); }
};

class BarridoPantallas : public PruebaConBase {
public:
    // For the preparations: the test's database and its scripted answers.
    clsConnAdmin& Base() { return db(); }
    RespondedorGuion& Respuestas() { return respondedor(); }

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
        // A modal window an action opens (a chooser, a dialog of its own) is swept as a screen
        // of its own the first time its kind shows, then closed; one opened from it too.
        // A timer's slot is not entered again while it runs, so each level of dialog a sweep
        // may be inside has a timer of its own.
        for (QTimer& guardia : guardias_) {
            guardia.setInterval(10);
            QObject::connect(&guardia, &QTimer::timeout, [this] { AtenderModal(); });
            guardia.start();
        }
        // A dialog the sweep is sweeping stays open while its boxes and buttons are tried.
        VigiaDialogos::FijarLimite(30000);
    }
    void TearDown() override {
        for (QTimer& guardia : guardias_) guardia.stop();
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModuleExcel::FijarCarpetaDocumentos({});
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }

    static void ConTodosLosDerechos() {
        if (RestituirDerechos()) RestituirDerechos()();
        else SesionConTodosLosDerechos(NombreSesion());
    }
    // How the sweep gives every right back before a screen opens and before each press of its
    // walk: the session's own list unless a sweep that works on the rights stored in the
    // database installs its own (and removes it when done).
    static std::function<void()>& RestituirDerechos() {
        static std::function<void()> f;
        return f;
    }
    // The name of the user the sweep works as.
    static QString& NombreSesion() {
        static QString nombre = QStringLiteral("MAESTRO");
        return nombre;
    }

    // A caption that opens another screen under another setting, swept under that setting too.
    struct Variante {
        const char* caption;
        const char* nombre;
        std::function<void(bool)> fijar;  // true: the setting on; false: back as it was
    };
    static std::vector<Variante> Variantes() {
        return {{"Punto de Venta", "Comanda Codigos", [](bool on) { SegundaConfiguracion().ComandaCodigos = on; }}};
    }

    // Opens each registered screen in turn and hands it to `revisar`, with the dialogs its
    // buttons open; closes it after. The captions that opened are returned: every caption of
    // the registry, or the sweep missed one. The screens a caption opens under another setting
    // are swept as "<caption> (<setting>)"; one that does not open fails the sweep.
    QStringList CadaPantalla(const std::function<void(const QString&, QWidget*)>& revisar) {
        revisar_ = revisar;
        QStringList abiertas;
        const auto barrer = [&](const QString& caption, const QString& nombre) {
            ConTodosLosDerechos();
            if (!RegistroPantallas::Global().Abrir(caption)) return false;
            QPointer<QWidget> ventana = RegistroPantallas::Global().Abierta(caption);
            if (!ventana) return false;
            // A screen swept from its caption is not swept again when a button opens it modal.
            clasesVistas_ << QString::fromLatin1(ventana->metaObject()->className());
            if (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ventana->setWindowState(Qt::WindowNoState);
            ventana->resize(1024, 768);
            QApplication::processEvents();
            pantalla_ = nombre;
            // The texts a screen's sweep watches are its own: a sentinel stored by one screen and
            // shown by the next is no box of the next.
            LecturaNumeros::Olvidar();
            if (ventana) revisar(nombre, ventana);
            if (ventana) Explorar(ventana);
            ConTodosLosDerechos();
            RegistroPantallas::Global().CerrarTodas();
            if (ventana) ventana->deleteLater();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        };
        for (const QString& caption : RegistroPantallas::Global().Captions())
            if (barrer(caption, caption)) abiertas << caption;
        for (const Variante& v : Variantes()) {
            v.fijar(true);
            const QString caption = QString::fromUtf8(v.caption);
            if (!barrer(caption, caption + QStringLiteral(" (") + QString::fromUtf8(v.nombre) + u')'))
                ADD_FAILURE() << v.caption << " did not open with " << v.nombre;
            v.fijar(false);
        }
        revisar_ = nullptr;
        LecturaNumeros::Olvidar();
        return abiertas;
    }

    // The dialogs the sweep followed, as "<screen> > <class>".
    QStringList Dialogos() const { return dialogos_; }

    // A modal window on top: swept once for its kind (while a screen is swept), then closed.
    // The one being swept now is left alone: its own sweep closes it when done.
    void AtenderModal() {
        // A pop-up (a menu, a list's drop-down) waits in its own loop: it is closed at once.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || visitando_.contains(modal)) return;
        QPointer<QWidget> m(modal);
        const QString clase = QString::fromLatin1(modal->metaObject()->className());
        if (revisar_ && visitando_.size() < 2 && !EsSoloEntrada(modal) && !clasesVistas_.contains(clase)) {
            clasesVistas_ << clase;
            const QString nombre = pantalla_ + QStringLiteral(" > ") + clase;
            dialogos_ << nombre;
            visitando_ << modal;
            m->resize(m->size().boundedTo(QSize(1024, 768)));
            QApplication::processEvents();
            if (m) revisar_(nombre, m);
            // Its buttons open dialogs of their own, swept in turn (one level deeper).
            if (m) Explorar(m);
            visitando_.remove(modal);
        }
        // A dialog is rejected: one may refuse a plain close while it waits for a choice.
        if (auto* d = qobject_cast<QDialog*>(m.data()); d && d->isVisible()) d->reject();
        if (m && m->isVisible()) m->close();
    }
    // Presses, with every right, each button of the window that neither stores nor closes it, so
    // that the dialogs the window opens show and are swept (see AtenderModal). A question on
    // the way is answered no, so nothing is confirmed.
    void Explorar(QPointer<QWidget> ventana) {
        if (!ventana) return;
        const auto pulsar = [&] {
            for (const QPointer<QAbstractButton>& b : Botones(ventana)) {
                if (!ventana || !ventana->isVisible()) return;
                if (!b || !b->isVisible() || !b->isEnabled() || Guarda(b) || Sale(b) || qobject_cast<QTabBar*>(b->parentWidget())) continue;
                ConTodosLosDerechos();
                b->click();
                QApplication::processEvents();
            }
        };
        pulsar();
        if (!ventana || !ventana->isVisible()) return;
        // The buttons of each page of the window's tabs.
        QList<QPointer<QTabWidget>> pestanas;
        for (QTabWidget* t : ventana->findChildren<QTabWidget*>()) pestanas << t;
        for (const QPointer<QTabWidget>& t : std::as_const(pestanas))
            for (int i = 0; t && i < t->count(); ++i) {
                if (!ventana || !ventana->isVisible()) return;
                if (i == t->currentIndex() || !t->isTabEnabled(i)) continue;
                t->setCurrentIndex(i);
                QApplication::processEvents();
                pulsar();
            }
    }

    // The on-screen keyboard, number pad and file chooser, which give a value back to the action
    // that opened them: no screen to sweep.
    static bool EsSoloEntrada(const QWidget* w) {
        for (const char* clase : {"DialogTeclado", "dglNumberBox", "dglMsgBox", "QMessageBox", "QInputDialog", "DialogArchivoTactil"})
            if (w->inherits(clase)) return true;
        return false;
    }

    // The registry's captions the sweep did not open, one a line: "" when it opened them all.
    static std::string SinAbrir(const QStringList& abiertas) {
        QStringList faltan;
        for (const QString& c : RegistroPantallas::Global().Captions())
            if (!abiertas.contains(c)) faltan << c;
        return faltan.join(u'\n').toStdString();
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

    // A box that by its looks takes a number: a number validator, a pattern that takes digits
    // alone, a numeric TextValidador or a box marked to open the number pad. Such a box must
    // carry the one number box's kind.
    static bool PareceNumerica(const QLineEdit* c) {
        if (qobject_cast<const QIntValidator*>(c->validator()) || qobject_cast<const QDoubleValidator*>(c->validator())) return true;
        if (const auto* r = qobject_cast<const QRegularExpressionValidator*>(c->validator())) {
            const auto toma = [r](QString t) {
                int pos = 0;
                return r->validate(t, pos) != QValidator::Invalid;
            };
            if (toma(QStringLiteral("2024")) && !toma(QStringLiteral("a")) && !toma(QStringLiteral("1-2"))) return true;
        }
        if (const auto* v = qobject_cast<const TextValidador*>(c->parentWidget()); v && (v->tipo() == 1 || v->tipo() == 3 || v->tipo() == 4))
            return true;
        return c->property("tactil").toString() == QLatin1String("pad");
    }

    static QString Nombre(const QLineEdit* c) {
        const QWidget* p = c->parentWidget();
        QString nombre = c->objectName();
        if (nombre.isEmpty()) nombre = c->accessibleName();
        if (nombre.isEmpty()) nombre = c->property("campo").toString();
        if (nombre.isEmpty()) nombre = QStringLiteral("(caja sin nombre: \"%1\")").arg(c->placeholderText());
        return (p && qobject_cast<const TextValidador*>(p) ? p->objectName() + u'/' : QString()) + nombre;
    }

    // The buttons of a window that a finger can press now.
    // Held weakly: a press may rebuild the window's buttons.
    static QList<QPointer<QAbstractButton>> Botones(QWidget* ventana) {
        QList<QPointer<QAbstractButton>> l;
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(ventana) && b->isEnabled()) l << b;
        return l;
    }

    // Screens whose storing actions wait for a state (their buttons hidden until then, or their
    // boxes read only once a record is chosen): the sweep drives each there first, so that the
    // action's right and the reading of its boxes are put to the test.
    void LlevarAEstado(const QString& nombre, QWidget* ventana) {
        for (const PreparacionBarrido& p : PreparacionesBarrido())
            if (nombre == QString::fromUtf8(p.pantalla) && ventana) {
                p.preparar(*this, ventana);
                QApplication::processEvents();
            }
        if (auto* f = qobject_cast<FrmComprobante*>(ventana)) {
            // A voucher of two lines that balances, on two accounts of the chart.
            for (long long codigo : {110505001LL, 110510001LL})
                if (Contar(db(), QStringLiteral("Puc WHERE Codigo = ?"), {codigo}) == 0)
                    db().Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)"), codigo, QStringLiteral("CAJA"));
            auto& l = f->Logica();
            l.tipo = 0;
            l.dia = 1;
            const auto fila = [&](int n, const char* codigo, const char* debito, const char* credito) {
                l.PonerCelda(n, LogicaComprobante::Codigo, QString::fromLatin1(codigo));
                l.PonerCelda(n, LogicaComprobante::Descripcion, QStringLiteral("CUENTA"));
                l.PonerCelda(n, LogicaComprobante::Detalle, QStringLiteral("BARRIDO"));
                l.PonerCelda(n, LogicaComprobante::Debito, QString::fromLatin1(debito));
                l.PonerCelda(n, LogicaComprobante::Credito, QString::fromLatin1(credito));
            };
            fila(1, "110505001", "700", "");
            fila(2, "110510001", "", "700");
        }
    }

    // With TESSMAR_BARRIDO=traza each press of a storing button is printed with the messages
    // it showed, so that a screen the sweep does not get far into tells why.
    void Trazar(const QString& pantalla, const QAbstractButton* b, size_t desde) {
        static const bool traza = qEnvironmentVariable("TESSMAR_BARRIDO") == QLatin1String("traza");
        if (!traza || !b) return;
        std::fprintf(stderr, "barrido: %s: %s \"%s\"\n", qPrintable(pantalla), qPrintable(b->objectName()), qPrintable(b->text()));
        for (size_t i = desde; i < respondedor_->registros.size(); ++i)
            std::fprintf(stderr, "  -> %s\n", qPrintable(respondedor_->registros[i].texto.simplified().left(300)));
    }
    // A value every number box's rule takes: its least, or 1.
    static QString ValorAdmitido(const QLineEdit* c) {
        const double minimo = c->property("minimo").toDouble();
        return minimo > 1 ? QString::number(minimo) : QStringLiteral("1");
    }
    // A refusal that asks the user to choose (a list's row, a kind, a third party).
    static bool PideEleccion(const QString& texto) {
        static const QRegularExpression pide(QStringLiteral("selecc|elegir|elija|escoj|escoger|falta|debe"), QRegularExpression::CaseInsensitiveOption);
        return pide.match(texto).hasMatch();
    }
    // Chooses as a finger would: the first entry of each list left without a choice, and the
    // first row of each grid and list without a current row.
    static void Elegir(QWidget* ventana) {
        QList<QPointer<QWidget>> vistas;
        for (QWidget* w : ventana->findChildren<QWidget*>()) vistas << w;
        for (const QPointer<QWidget>& w : std::as_const(vistas)) {
            if (!w || !w->isVisibleTo(ventana) || !w->isEnabled()) continue;
            if (auto* c = qobject_cast<QComboBox*>(w.data())) {
                // A list's first line may only ask for a choice ("Seleccione...").
                static const QRegularExpression pide(QStringLiteral("^\\W*(selecc|escoj|elija|elegir)"), QRegularExpression::CaseInsensitiveOption);
                const auto sinEleccion = [](const QString& t) { return t.trimmed().isEmpty() || pide.match(t).hasMatch(); };
                if (c->currentIndex() >= 0 && !sinEleccion(c->currentText())) continue;
                for (int i = 0; i < c->count(); ++i)
                    if (!sinEleccion(c->itemText(i))) {
                        c->setCurrentIndex(i);
                        emit c->activated(i);
                        break;
                    }
            } else if (auto* t = qobject_cast<QTableWidget*>(w.data())) {
                if (t->rowCount() == 0 || t->currentRow() >= 0) continue;
                const int fila = t->rowCount() > 1 && t->item(0, 0) == nullptr ? 1 : 0;
                t->setCurrentCell(fila, 0);
                emit t->cellClicked(fila, 0);
            } else if (auto* l = qobject_cast<QListWidget*>(w.data())) {
                if (l->count() == 0 || l->currentRow() >= 0) continue;
                l->setCurrentRow(0);
                emit l->itemClicked(l->item(0));
            }
            QApplication::processEvents();
        }
    }

    // A button that reads as leaving the window.
    static bool Sale(const QAbstractButton* b) {
        static const QRegularExpression salir(QStringLiteral("^\\W*(cerrar|salir|cancelar|volver|regresar|terminar)"),
                                              QRegularExpression::CaseInsensitiveOption);
        QString rotulo = b->text();
        if (const auto* host = qobject_cast<const BtnGeneral*>(b->parentWidget())) rotulo = host->Caption() + u' ' + rotulo;
        return salir.match(rotulo.remove(u'&').trimmed()).hasMatch();
    }

    // The buttons that store what a window holds.
    static bool Guarda(const QAbstractButton* b) {
        static const QRegularExpression guardar(QStringLiteral("grab|guard|acept|aprob|registr|agreg|^ok$|salvar|\\s(ir|girar)$|modific"),
                                                QRegularExpression::CaseInsensitiveOption);
        // "Agregar nuevo" starts a blank record: it stores nothing, and pressed first it would
        // clear what the storing buttons after it read.
        static const QRegularExpression nuevo(QStringLiteral("^\\W*agregar nuevo"), QRegularExpression::CaseInsensitiveOption);
        if (nuevo.match(b->text().remove(u'&').trimmed()).hasMatch()) return false;
        QString nombre = b->objectName() + u' ' + b->text();
        const QWidget* p = b->parentWidget();
        if (const auto* host = qobject_cast<const BtnGeneral*>(p)) nombre += u' ' + p->objectName() + u' ' + host->Caption();
        return guardar.match(nombre).hasMatch();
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

    // A number no screen writes by itself, another for each box the sweep fills, as long as a
    // quantity or an amount may be: a box read as a number is found by its own text. Kept as a
    // number, so that the sweep never reads a sentinel's text itself.
    int NuevoCentinela() { return 40013 + 7 * centinelas_++; }
    // A box shorter than a sentinel (a year, a month, a day) gets one of its own length, from the
    // top of that length, so that its text is still a sentinel as typed.
    int NuevoCentinela(const QLineEdit* c) {
        const int n = NuevoCentinela();
        if (c->maxLength() >= 5) return n;
        int tope = 1;
        for (int i = 1; i < c->maxLength(); ++i) tope *= 10;
        return 9 * tope + n % tope;
    }
    // The boxes whose sentinel reached a numeric column between `antes` and `despues`.
    static QStringList CentinelasLeidos(const QList<QPair<QPointer<QLineEdit>, int>>& cajas, const Numeros& antes, const Numeros& despues) {
        QStringList leidas;
        for (const auto& [caja, centinela] : cajas) {
            const double v = centinela;
            for (const auto& [columna, valores] : despues) {
                const auto a = antes.find(columna);
                const int previas = a == antes.end() || !a->second.count(v) ? 0 : a->second.at(v);
                if (valores.count(v) && valores.at(v) > previas)
                    leidas << (caja ? Nombre(caja) : QStringLiteral("?")) + QStringLiteral(" -> ") + columna;
            }
        }
        return leidas;
    }

    QTemporaryDir carpeta_;
    QTimer guardias_[3];
    std::function<void(const QString&, QWidget*)> revisar_;
    QString pantalla_;
    QSet<QWidget*> visitando_;
    QSet<QString> clasesVistas_;
    QStringList dialogos_;
    int centinelas_ = 0;
};
