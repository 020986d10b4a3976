#include "Memoria.h"

// A C library header first: it defines __GLIBC__, which the test below needs. Without one the
// settings were left out of the build and every free at the top of the heap went back to the system.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plataforma {

void AjustarMemoria() {
#if defined(__GLIBC__)
    // Fixed values also stop glibc from moving the thresholds by itself.
    constexpr int kRecorte = 64 * 1024 * 1024;     // free space kept at the top of the heap
    constexpr int kMapeoAparte = 32 * 1024 * 1024; // blocks larger than this get their own mapping
    mallopt(M_TRIM_THRESHOLD, kRecorte);
    mallopt(M_MMAP_THRESHOLD, kMapeoAparte);
#endif
}

} // namespace plataforma
