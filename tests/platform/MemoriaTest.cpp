// The allocator keeps what a statement frees instead of handing the top of the heap back.
#include "platform/Memoria.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>

// A block below the separate-mapping size comes from the heap, and once freed stays there as
// space to reuse: giving it back (and taking it again) at every statement cost more than the statement.
// Defined only when AddressSanitizer's runtime is linked (the test code itself is not instrumented).
extern "C" [[gnu::weak]] void __asan_init();

TEST(Memoria, FreedBlocksStayInTheHeap) {
    if (__asan_init) GTEST_SKIP() << "AddressSanitizer brings its own allocator, which glibc's settings do not reach";
    plataforma::AjustarMemoria();
    constexpr size_t kBloque = 16u * 1024 * 1024;
    void* p = std::malloc(kBloque);
    ASSERT_NE(p, nullptr);
    std::memset(p, 1, kBloque);
    std::free(p);
    EXPECT_GE(mallinfo2().keepcost, kBloque);
}
#endif
