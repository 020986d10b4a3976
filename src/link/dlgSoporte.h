// A support request: the user's question, name and telephone queued in the outbox as an
// e-mail for the central server. Opened from the start screen's second picture button.
#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class clsConnAdmin;

class LogicaSoporte {
public:
    enum class Resultado { MensajeVacio, Enviado };
    explicit LogicaSoporte(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}
    // Queues the request in a unit of its own, so that a refused write reaches the caller as
    // an error instead of a success. Texts travel as typed (quotes included).
    Resultado Enviar(const QString& nombre, const QString& mensaje, const QString& telefono);

private:
    clsConnAdmin* conexion_;
};

class dlgSoporte : public QDialog {
    Q_OBJECT
public:
    explicit dlgSoporte(QWidget* parent = nullptr, clsConnAdmin* conexion = nullptr);

private:
    void cmdEnviar_Click();

    LogicaSoporte logica_;
    QLineEdit* txtNombre;
    QLineEdit* txtTelefono;
    QPlainTextEdit* txtMensajeSoporte;
    QPushButton* cmdEnviar;
    std::array<QLabel*, 4> lblExplicacion{};
};
