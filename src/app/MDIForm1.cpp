#include "MDIForm1.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(Titulo(QApplication::applicationVersion(), Estado().NombreEstablecimiento));
    const QString icono = ModuleUtilidades::RutaAplicacion() + QStringLiteral("/imagenes/icono.ico");
    if (ModuleUtilidades::ExisteArchivo(icono)) setWindowIcon(QIcon(icono));
    auto* centro = new QWidget(this);
    auto* capa = new QVBoxLayout(centro);
    lblFecha_ = new QLabel(QStringLiteral("Fecha de trabajo: %1").arg(Estado().FechaSistemaTexto), centro);
    lblFecha_->setAlignment(Qt::AlignCenter);
    capa->addWidget(lblFecha_);
    setCentralWidget(centro);
    resize(1024, 768);
}

QString MDIForm1::Titulo(const QString& version, const QString& negocio) {
    return ModuleMsg::TituloAplicacion() + QStringLiteral(" / ") + version + QStringLiteral(" - ") + negocio;
}
