// Registers the panels of this library with the accounting screen, by the names it asks for.
#pragma once

namespace panelescontables {
// "Frame1B" (and "FrmNvoCod", the same chart panel: the new-account frame lives in it),
// "FrmTercero", "FrameTercero", "cxpFactura", "Frame3", "Frame4" and "Frame5".
void RegistrarPanelesContables();
} // namespace panelescontables
