// Account names as the next counter number reads them from the day's lines.
#pragma once
#include <QString>

namespace cuentas {

// True for a name that is no plain whole number (digits with no leading zero): held and named
// accounts and numbers written oddly (" 1500", "1.6e3", "01998"). Only these few are read one
// by one when a number is handed out; a plain number counts through the highest one alone.
// The partial index and the reads that must use it share this text.
inline QString SqlNombreNoEntero() {
    return QStringLiteral("(LTRIM(CAST(IDMESA AS TEXT), '0123456789') <> '' OR SUBSTR(CAST(IDMESA AS TEXT), 1, 1) = '0')");
}

} // namespace cuentas
