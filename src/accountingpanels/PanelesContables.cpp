/*
 * Ties each panel name to a function that builds the panel, so that the accounting screen can
 * create panels by name without including their classes.
 */
#include "PanelesContables.h"

#include "Frame1B.h"
#include "FormulariosImpuestos.h"
#include "FrameTercero.h"
#include "FrmTercero.h"
#include "cxpFactura.h"

#include "chart/PanelesRMes.h"

namespace panelescontables {

// Nothing is built here: each panel is created when its lambda runs, with the parent passed to it.
void RegistrarPanelesContables() {
    using panelesrmes::RegistrarPanel;
    RegistrarPanel(QStringLiteral("Frame1B"), [](QWidget* padre) { return new Frame1B(padre); });
    // Each of the two names builds a Frame1B of its own; they do not share one object.
    RegistrarPanel(QStringLiteral("FrmNvoCod"), [](QWidget* padre) { return new Frame1B(padre); });
    RegistrarPanel(QStringLiteral("FrmTercero"), [](QWidget* padre) { return new FrmTercero(padre); });
    RegistrarPanel(QStringLiteral("FrameTercero"), [](QWidget* padre) { return new FrameTercero(padre); });
    RegistrarPanel(QStringLiteral("cxpFactura"), [](QWidget* padre) { return new cxpFactura(padre); });
    RegistrarPanel(QStringLiteral("Frame3"), [](QWidget* padre) { return new Frame3(padre); });
    RegistrarPanel(QStringLiteral("Frame4"), [](QWidget* padre) { return new Frame4(padre); });
    RegistrarPanel(QStringLiteral("Frame5"), [](QWidget* padre) { return new Frame5(padre); });
}

} // namespace panelescontables
