// Counting replacements of the global allocation functions, for the benchmarks' allocation figures.
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/bench_support.h"

// Constant-initialised, so it is ready before any dynamic initialiser allocates.
std::atomic<long> bench::allocations{0};

void* operator new(std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding to the scalar form counts an array once.
void* operator new[](std::size_t n) { return operator new(n); }
// Failure comes back as null instead of a throw, and the attempt is still counted.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Memory comes from malloc in every form above, so each delete must use free. The count is not
// lowered: it is a running total, not the number of live blocks.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
