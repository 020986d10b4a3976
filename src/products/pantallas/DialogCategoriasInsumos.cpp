/*
 * Lists one level of the classification tree at a time and turns a button press into a final
 * choice or a move to another level. The press goes from the matrix to the dialog's Pulsar and on
 * to the logic object, which holds the level shown; the dialog then closes or repaints from it.
 */
#include "DialogCategoriasInsumos.h"

#include "base/LimiteErrores.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Inventar.h"
#include "controls/Comun.h"
#include "controls/MatrizBotones.h"

#include <QVBoxLayout>

namespace {
const QString kPantallaDialogCategoriasInsumos = QStringLiteral("DialogCategoriasInsumos");
}

void LogicaCategoriasInsumos::MostrarNivel(const RegClasificacionAB& e) {
    nivel.clear();
    for (auto rs = DAO_Inventar().listaCategorias(e.Codigo); !rs.Eof(); rs.MoveNext())
        nivel.push_back({rs.Texto(QStringLiteral("Codigo")), rs.Texto(QStringLiteral("Nombre"))});
    RegClasificacionAB regresar;
    regresar.Nombre = QStringLiteral("Regresar");
    // From "123" the return entry carries "12"; from "12" or a shorter code it stays empty, which
    // opens the starting level again.
    if (e.Codigo.size() >= 3) regresar.Codigo = e.Codigo.left(e.Codigo.size() - 1);
    nivel.push_back(regresar);
}

bool LogicaCategoriasInsumos::Pulsar(int indice) {
    if (indice < 0 || indice >= static_cast<int>(nivel.size())) return false;
    // A copy, because MostrarNivel clears the vector this entry lives in.
    const RegClasificacionAB x = nivel[indice];
    const bool esRegresar = indice == static_cast<int>(nivel.size()) - 1;
    // Regresar is told by its last position, so it moves up even if its code has the length of a
    // choice.
    if (!esRegresar && x.Codigo.size() == Catalogo::DigitosClasificacion()) {
        Codigo = x.Codigo;
        Nombre = x.Nombre;
        return true;
    }
    MostrarNivel(x);
    return false;
}

DialogCategoriasInsumos::DialogCategoriasInsumos(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogCategoriasInsumos);
    setWindowTitle(QStringLiteral("CATEGORIAS INSUMOS"));
    controles::IconoPrincipal(this);
    resize(800, 560);
    matriz_ = new MatrizBotones(this);
    matriz_->setObjectName(QStringLiteral("MatrizBotones"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(matriz_);
    connect(matriz_, &MatrizBotones::Click, this, [this](int i) {
        LimiteErrores::Ejecutar(kPantallaDialogCategoriasInsumos, QStringLiteral("MatrizBotones_Click"), [&] { Pulsar(i); });
    });
}

void DialogCategoriasInsumos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Cleared at each showing, so a reopened dialog does not hand back the earlier choice.
    logica_.Codigo.clear();
    logica_.Nombre.clear();
    LimiteErrores::Ejecutar(kPantallaDialogCategoriasInsumos, QStringLiteral("Form_Activate"), [this] { MostrarNivel({}); });
}

void DialogCategoriasInsumos::MostrarNivel(const RegClasificacionAB& e) {
    logica_.MostrarNivel(e);
    Pintar();
}

void DialogCategoriasInsumos::Pintar() {
    const int n = static_cast<int>(logica_.nivel.size());
    matriz_->setNumeroElementos(n);
    matriz_->Distribuir();
    // Button i stands for nivel[i], and Pulsar reads the clicked index by the same position.
    for (int i = 0; i < n; ++i) matriz_->setCaption(i, logica_.nivel[i].Nombre);
    matriz_->setFocus();
}

void DialogCategoriasInsumos::Pulsar(int indice) {
    if (logica_.Pulsar(indice)) accept();
    else Pintar();
}
