// How the sweeps drive the screens of the purchases, the ledger, the reports and the reservations to where their storing actions read
// their boxes (see PreparacionBarrido in Barrido.h). The test programs compile as one unit: the
// names here are this file's own.
#include "Barrido.h"

namespace {

} // namespace
