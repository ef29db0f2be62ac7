/*
 * Replaces the global new and delete so that the bytes held, and their peak, can be read while a
 * program runs. Allocate puts a Header before each block and adds its size to the shared totals;
 * Release steps back to that Header and takes the same size off. Call StartPeak before the
 * measured work and Peak after it.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Every block carries its size and whether it counts, so a block freed on another thread
// than the one that made it is still accounted right.
struct alignas(std::max_align_t) Header {
    size_t size;
    bool counted;
};
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
thread_local bool t_ignored = false;

void* Allocate(size_t n) {
    void* raw = std::malloc(sizeof(Header) + n);
    if (!raw) return nullptr;
    auto* h = static_cast<Header*>(raw);
    h->size = n;
    h->counted = !t_ignored;
    if (h->counted) {
        long long live = g_live.fetch_add(static_cast<long long>(n)) + static_cast<long long>(n);
        long long peak = g_peak.load();
        // A failed exchange reloads peak, so the loop also ends once another thread has stored a
        // higher value.
        while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
        }
    }
    // The caller's block starts just past the Header, whose max_align_t alignment keeps the block
    // aligned as malloc's was.
    return h + 1;
}

void Release(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->counted) g_live.fetch_sub(static_cast<long long>(h->size));
    std::free(h);
}

}  // namespace

namespace benchsupport {

long long AllocationCounter::Live() {
    return g_live.load();
}
long long AllocationCounter::StartPeak() {
    long long live = g_live.load();
    g_peak.store(live);
    return live;
}
long long AllocationCounter::Peak() {
    return g_peak.load();
}
void AllocationCounter::IgnoreThisThread() {
    t_ignored = true;
}

}  // namespace benchsupport

void* operator new(size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
