// Interception of the events of widgets for a helper that reacts to some of them: per
// widget, a table of the event types the helper's handler sees before the widget (and
// after it). Failures are reported to the user and never stop the caller.
#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class MotorSubclase : public QObject {
    Q_OBJECT
public:
    static constexpr int MSG_ENTRIES = 32;
    static constexpr int ALL_MESSAGES = -1;
    enum Momento { Antes = 1, Despues = 2, Ambos = 3 };

    // Event types a handler sees; a count of -1 means all, 0 none; a 0 entry is a freed slot.
    struct TablaFiltro {
        int cuenta = 0;
        std::array<int, MSG_ENTRIES> mensajes{};
        bool Contiene(int tipo) const;
    };

    // The handler: before (true) or after the widget, "handled" (skips the widget), the
    // widget, the event and the user value given at installation.
    using Manejador = std::function<void(bool antes, bool& manejado, QWidget* w, QEvent* e, long& dato)>;

    MotorSubclase(const QString& claseDuena, Manejador manejador, QObject* parent = nullptr);
    ~MotorSubclase() override;

    bool ssc_Subclass(QWidget* w, long datoUsuario = 0);
    void AgregarMensaje(QWidget* w, int tipo, int cuando);
    void QuitarMensaje(QWidget* w, int tipo, int cuando);
    long LeerDatoUsuario(QWidget* w) const;
    void FijarDatoUsuario(QWidget* w, long valor);
    void QuitarSubclase(QWidget* w);
    void TerminarSubclases();
    bool Interceptado(QWidget* w) const { return registros_.contains(w); }

    // Table edits; false (with the report text in `error`) when refused.
    static bool zAddMsg(int tipo, TablaFiltro& t, QString* error);
    static bool zDelMsg(int tipo, TablaFiltro& t, QString* error);

    // A warning box titled "Error in <owner>.<routine>" and a line in the program's log.
    void ReportarError(const QString& rutina, const QString& mensaje) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Registro {
        QPointer<QWidget> widget;
        TablaFiltro antes, despues;
        long dato = 0;
        int anidamiento = 0;
    };
    QString clase_;
    Manejador manejador_;
    QHash<QObject*, Registro> registros_;
    std::vector<QObject*> orden_;
};
