// The options of one variable-recipe group of a product, one large button each; the option
// touched is handed back through the public results.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class BtnGeneral;
class MatrizBotones;

// The options of a group, without a display.
class LogicaOpcionesComanda {
public:
    // The product's recipe rows of the group, in type and ingredient-name order.
    static std::vector<RegLineaReceta> Opciones(const QString& producto, const QString& variable);
    static bool Bloqueada(const RegLineaReceta& r) { return r.Actualiza == QLatin1String("B"); }
};

class DialogOpcionesComanda : public QDialog {
    Q_OBJECT
public:
    explicit DialogOpcionesComanda(QWidget* parent = nullptr);

    // In: the group (a recipe type beginning "VARIABLE") and the product's code.
    QString Variable;
    QString Producto;
    // Out: the chosen option. Cleared at each showing, so code 0 means that nothing was chosen.
    qint64 CodigoAcompanamiento = 0;
    double CantidadAcompanamiento = 0;
    QString NombreAcompanamiento;

    // Loads the group and shows it modally; a group without options is not shown at all.
    int exec() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Cargar();
    void Distribuir();
    void Elegir(int i);

    std::vector<RegLineaReceta> opciones_;
    QWidget* frmOpciones;
    std::vector<QPushButton*> CommandFoto;  // the options, then the preview
    QLabel* LabelTitulo;
    BtnGeneral* cmdSalir;
    MatrizBotones* mbtnListaGrupos;
};
