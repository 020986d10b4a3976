// How the sweeps drive the screens of the catalogue, the stock, the recipes and the staff to where their storing actions read
// their boxes (see PreparacionBarrido in Barrido.h). The test programs compile as one unit: the
// names here are this file's own.
#include "Barrido.h"

namespace {

} // namespace
