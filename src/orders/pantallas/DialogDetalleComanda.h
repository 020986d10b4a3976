// Composes the note of an order line from the ready-made notes of its product and category
// and from text typed on the on-screen keyboard.
#pragma once
#include <QDialog>
#include <functional>
#include <vector>

class QPlainTextEdit;
class QPushButton;

class DialogDetalleComanda : public QDialog {
    Q_OBJECT
public:
    explicit DialogDetalleComanda(QWidget* parent = nullptr);

    QString NombreProducto;   // in
    QString NombreCategoria;  // in
    QString Detalle;          // out: set only by "Cargar"; cleared at each showing

    // What the on-screen keyboard gave; replaceable by tests.
    std::function<QString()> PedirTexto;

    // Loads the notes and shows the dialog modally.
    int exec() override;

    // Adds a note after a line break (none when the text is empty).
    static QString Agregar(const QString& texto, const QString& preferencia);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Cargar();
    void Distribuir();
    void MasDetalles();

    QWidget* frmOpciones;
    std::vector<QPushButton*> CommandDetalle;
    QPlainTextEdit* TextDetalle;
    QPushButton* cmdDetalles;
    QPushButton* cmdCargar;
};
