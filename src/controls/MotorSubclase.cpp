/*
 * Lets a helper object see chosen events of registered widgets before and after the widgets handle
 * them. ssc_Subclass creates a record per widget and installs this object as its event filter;
 * AgregarMensaje must then add event types to the record's tables, since a new record matches
 * nothing. eventFilter looks up the record for each event and calls manejador_ according to those
 * tables. registros_ and orden_ hold the same widgets and must be changed together.
 */
#include "MotorSubclase.h"

#include "base/ModuleMsg.h"

#include <QDebug>
#include <QCoreApplication>
#include <QEvent>

bool MotorSubclase::TablaFiltro::Contiene(int tipo) const {
    if (cuenta == ALL_MESSAGES) return true;
    for (int i = 0; i < cuenta && i < MSG_ENTRIES; ++i)
        if (mensajes[i] == tipo) return true;
    return false;
}

MotorSubclase::MotorSubclase(const QString& claseDuena, Manejador manejador, QObject* parent)
    : QObject(parent), clase_(claseDuena), manejador_(std::move(manejador)) {}

MotorSubclase::~MotorSubclase() { TerminarSubclases(); }

void MotorSubclase::ReportarError(const QString& rutina, const QString& mensaje) const {
    qWarning().noquote() << clase_ + u'.' + rutina + QStringLiteral(": ") + mensaje;
    ModuleMsg::MsgCaja(mensaje + u'.', IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                       QStringLiteral("Error in ") + clase_ + u'.' + rutina);
}

bool MotorSubclase::ssc_Subclass(QWidget* w, long datoUsuario) {
    if (!w) {
        ReportarError(QStringLiteral("ssc_Subclass"), QStringLiteral("Invalid window handle"));
        return false;
    }
    if (registros_.contains(w)) {
        ReportarError(QStringLiteral("ssc_Subclass"), QStringLiteral("Window handle is already subclassed"));
        return false;
    }
    Registro r;
    r.widget = w;
    r.dato = datoUsuario;
    registros_.insert(w, r);
    orden_.push_back(w);
    w->installEventFilter(this);
    // A destroyed widget releases its record by itself.
    connect(w, &QObject::destroyed, this, [this](QObject* o) {
        // When destroyed arrives the widget part of the object is already gone, so the pointer
        // serves only as a key.
        registros_.remove(o);
        std::erase(orden_, o);
    });
    return true;
}

bool MotorSubclase::zAddMsg(int tipo, TablaFiltro& t, QString* error) {
    if (tipo == ALL_MESSAGES) {
        t.cuenta = ALL_MESSAGES;
        return true;
    }
    // A specific type added after ALL_MESSAGES narrows the table: the count restarts at 0 and the
    // table then holds just that type.
    if (t.cuenta == ALL_MESSAGES) t.cuenta = 0;
    if (t.cuenta >= MSG_ENTRIES) {
        if (error)
            *error = QStringLiteral("Message table overflow. Either increase the value of Const MSG_ENTRIES or use "
                                    "ALL_MESSAGES instead of specific message values");
        return false;
    }
    for (int i = 0; i < t.cuenta; ++i) {
        // A freed slot is filled before the table grows: adding 10 to {5, 0, 12} gives {5, 10, 12}
        // and cuenta stays 3.
        if (t.mensajes[i] == 0) {
            t.mensajes[i] = tipo;
            return true;
        }
        if (t.mensajes[i] == tipo) return true;
    }
    t.mensajes[t.cuenta++] = tipo;
    return true;
}

bool MotorSubclase::zDelMsg(int tipo, TablaFiltro& t, QString* error) {
    if (tipo == ALL_MESSAGES) {
        t.cuenta = 0;
        return true;
    }
    for (int i = 0; i < t.cuenta && i < MSG_ENTRIES; ++i) {
        if (t.mensajes[i] == tipo) {
            // cuenta is left alone, so the entries after the freed slot are still scanned.
            t.mensajes[i] = 0;
            return true;
        }
    }
    if (error)
        *error = QStringLiteral("Message &H") + QString::number(tipo, 16).toUpper() + QStringLiteral(" not found in table");
    return false;
}

// cuando is a bit mask, so Ambos edits both tables and each can report its own failure; a widget
// without a record is ignored silently.
void MotorSubclase::AgregarMensaje(QWidget* w, int tipo, int cuando) {
    auto it = registros_.find(w);
    if (it == registros_.end()) return;
    QString error;
    if ((cuando & Antes) && !zAddMsg(tipo, it->antes, &error)) ReportarError(QStringLiteral("zAddMsg"), error);
    if ((cuando & Despues) && !zAddMsg(tipo, it->despues, &error)) ReportarError(QStringLiteral("zAddMsg"), error);
}

void MotorSubclase::QuitarMensaje(QWidget* w, int tipo, int cuando) {
    auto it = registros_.find(w);
    if (it == registros_.end()) return;
    QString error;
    if ((cuando & Antes) && !zDelMsg(tipo, it->antes, &error)) ReportarError(QStringLiteral("zDelMsg"), error);
    if ((cuando & Despues) && !zDelMsg(tipo, it->despues, &error)) ReportarError(QStringLiteral("zDelMsg"), error);
}

long MotorSubclase::LeerDatoUsuario(QWidget* w) const {
    auto it = registros_.find(w);
    return it == registros_.end() ? 0 : it->dato;
}

void MotorSubclase::FijarDatoUsuario(QWidget* w, long valor) {
    auto it = registros_.find(w);
    if (it != registros_.end()) it->dato = valor;
}

void MotorSubclase::QuitarSubclase(QWidget* w) {
    auto it = registros_.find(w);
    if (it == registros_.end()) return;
    if (it->widget) it->widget->removeEventFilter(this);
    registros_.erase(it);
    std::erase(orden_, static_cast<QObject*>(w));
}

void MotorSubclase::TerminarSubclases() {
    // Last installed first.
    while (!orden_.empty()) {
        QObject* o = orden_.back();
        auto it = registros_.find(o);
        if (it != registros_.end() && it->widget) it->widget->removeEventFilter(this);
        registros_.remove(o);
        orden_.pop_back();
    }
}

bool MotorSubclase::eventFilter(QObject* o, QEvent* e) {
    auto it = registros_.find(o);
    if (it == registros_.end() || !it->widget) return false;
    const int tipo = static_cast<int>(e->type());
    QPointer<QWidget> w = it->widget;
    bool manejado = false;
    if (it->antes.Contiene(tipo)) {
        // The handler works on a copy of the user value, which is written back after a new lookup,
        // because the handler may add or remove records and leave the old iterator unusable.
        long dato = it->dato;
        manejador_(true, manejado, w, e, dato);
        it = registros_.find(o);
        if (it != registros_.end()) it->dato = dato;
        if (manejado) return true;
    }
    if (it != registros_.end() && it->despues.Contiene(tipo) && it->anidamiento == 0 && w) {
        // Let the widget handle the event first, then tell the handler.
        ++it->anidamiento;
        // The filter is taken off so that the resent event reaches the widget instead of coming
        // back here. w is a QPointer, so a widget deleted by its own event is not touched again.
        w->removeEventFilter(this);
        QCoreApplication::sendEvent(w, e);
        if (w) w->installEventFilter(this);
        it = registros_.find(o);
        if (it == registros_.end()) return true;
        --it->anidamiento;
        long dato = it->dato;
        manejador_(false, manejado, w, e, dato);
        // The widget has already had the event through sendEvent; returning false would deliver it
        // a second time.
        return true;
    }
    return false;
}
