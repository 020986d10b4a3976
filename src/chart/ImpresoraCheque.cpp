/*
 * Keeps one shared printer slot, null until filled; installing another replaces it, and callers
 * receive a borrowed pointer.
 */
#include "ImpresoraCheque.h"

namespace {
std::shared_ptr<ImpresoraCheque>& Instalada() {
    static std::shared_ptr<ImpresoraCheque> i;
    return i;
}
} // namespace

void InstalarImpresoraCheque(std::shared_ptr<ImpresoraCheque> impresora) { Instalada() = std::move(impresora); }
ImpresoraCheque* ImpresoraChequeInstalada() { return Instalada().get(); }
