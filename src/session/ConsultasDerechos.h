// How many rights the session has asked so far. Every check of a right (a function or an
// entity of the session user) counts itself here, so a sweep tells by it that an action asked
// its right when it ran, whatever road the action took.
#pragma once

namespace ConsultasDerechos {

long long Cuenta();

} // namespace ConsultasDerechos
