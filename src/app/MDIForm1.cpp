/*
 * Builds the main window around the start screen and makes closing it end the program, provided
 * the registered screens agree to close first.
 */
#include "MDIForm1.h"
#include "Arranque.h"
#include "Servicios.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleUtilidades.h"
#include "session/Frmmesero.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIForm1"));
    // Composed once, so a business name changed later does not reach this caption.
    setWindowTitle(TituloMarco(QApplication::applicationVersion(), PrimeraConfiguracion().NombreEstablecimiento));
    const QString icono = ModuleUtilidades::RutaAplicacion() + QStringLiteral("/imagenes/icono.ico");
    if (ModuleUtilidades::ExisteArchivo(icono)) setWindowIcon(QIcon(icono));
    // Qt's parent ownership deletes it with the frame; inicio_ must not be deleted by hand.
    inicio_ = new Frmmesero(ServiciosInicio(), this);
    setCentralWidget(inicio_);
    resize(1024, 768);
}

void MDIForm1::closeEvent(QCloseEvent* e) {
    // The open screens close first: one holding what would be lost asks, and its No keeps the
    // program running.
    if (!RegistroPantallas::Global().CerrarTodas()) {
        e->ignore();
        return;
    }
    e->accept();
    QApplication::quit();
}
