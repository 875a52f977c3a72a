#include "engine/core/BlockPool.h"

#include <algorithm>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
#define ORVAN_POOL_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVAN_POOL_DISABLED 1
#endif
#endif

namespace engine::pool {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = kLargestPooled / kStep;
/// The first slab of a class holds at least this many bytes; each later one as many blocks as
/// the class has made so far, so a class that keeps growing asks the heap ever more rarely.
constexpr std::size_t kFirstSlabBytes = 16 * 1024;

/// A free block holds the link to the next one of its class.
struct FreeBlock {
    FreeBlock* next;
};

// Plain arrays with constant initialisation: usable before any constructor and after every
// destructor of static storage, since objects may be freed while the program shuts down.
FreeBlock* g_free[kClasses] = {};
std::size_t g_made[kClasses] = {};
/// Blocks on each free list.
std::size_t g_freeCount[kClasses] = {};
Stats g_stats{};

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

/// Carves a new slab of `count` blocks of class `c` onto its free list. Slabs are kept for the
/// life of the process.
void AddSlab(std::size_t c, std::size_t count) {
    const std::size_t blockSize = (c + 1) * kStep;
    const std::size_t bytes = count * blockSize;
    auto* slab = static_cast<unsigned char*>(::operator new(bytes));
    ++g_stats.heapRequests;
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * blockSize);
        b->next = g_free[c];
        g_free[c] = b;
    }
    g_made[c] += count;
    g_freeCount[c] += count;
    g_stats.blocksFree += count;
}

/// Refills the empty free list of class `c`.
void Refill(std::size_t c) {
    const std::size_t blockSize = (c + 1) * kStep;
    AddSlab(c, std::max(kFirstSlabBytes / blockSize, std::max<std::size_t>(g_made[c], 1)));
}

}  // namespace

void* Allocate(std::size_t size) {
#ifndef ORVAN_POOL_DISABLED
    if (size <= kLargestPooled) {
        const std::size_t c = ClassOf(size);
        if (!g_free[c])
            Refill(c);
        else
            ++g_stats.reuses;
        FreeBlock* b = g_free[c];
        g_free[c] = b->next;
        --g_freeCount[c];
        --g_stats.blocksFree;
        return b;
    }
#endif
    ++g_stats.heapRequests;
    return ::operator new(size);
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
#ifndef ORVAN_POOL_DISABLED
    if (size <= kLargestPooled) {
        const std::size_t c = ClassOf(size);
        auto* b = static_cast<FreeBlock*>(block);
        b->next = g_free[c];
        g_free[c] = b;
        ++g_freeCount[c];
        ++g_stats.blocksFree;
        return;
    }
#endif
    ::operator delete(block);
}

void ReserveHeadroom(double share) {
#ifndef ORVAN_POOL_DISABLED
    if (!(share > 0.0)) return;
    for (std::size_t c = 0; c < kClasses; ++c) {
        const std::size_t inUse = g_made[c] - g_freeCount[c];
        const auto wanted = static_cast<std::size_t>(std::ceil(share * static_cast<double>(inUse)));
        if (g_freeCount[c] < wanted) AddSlab(c, wanted - g_freeCount[c]);
    }
#else
    (void)share;
#endif
}

std::size_t BlocksInUse(std::size_t size) {
    if (size > kLargestPooled) return 0;
    const std::size_t c = ClassOf(size);
    return g_made[c] - g_freeCount[c];
}

std::size_t BlocksFree(std::size_t size) {
    return size > kLargestPooled ? 0 : g_freeCount[ClassOf(size)];
}

bool Enabled() {
#ifdef ORVAN_POOL_DISABLED
    return false;
#else
    return true;
#endif
}

Stats GetStats() {
    return g_stats;
}

}  // namespace engine::pool
