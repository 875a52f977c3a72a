#pragma once
// Memory for the things a frame makes and unmakes over and over: scene objects, components,
// their lifelines and part lists, routine frames and tasks. Blocks are kept on free lists by
// size class (16-byte steps up to kLargestPooled bytes) and handed out again instead of going
// back to the heap; an empty list is refilled with a slab of blocks, each slab as large as all
// earlier ones of its class together. So making another object costs no heap allocation, and a
// run whose set of objects grows slowly asks the heap for memory ever more rarely. Bigger
// requests go straight to the heap. Everything runs on the frame thread: no locking.
//
// Pooling changes where memory comes from, never when objects are made or destroyed: ids,
// lifecycle calls and Ref<T> lifelines are exactly as with the plain heap. Under the address
// sanitizer every request goes to the heap, so a use after free is still caught.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace engine::pool {

/// Requests up to this many bytes are served from free lists.
inline constexpr std::size_t kLargestPooled = 4096;

/// A block of at least `size` bytes, aligned for any fundamental type.
void* Allocate(std::size_t size);
/// Gives back a block that Allocate(size) returned, with the same size.
void Release(void* block, std::size_t size) noexcept;

/// Counts for tests and benchmarks, over the process's life.
struct Stats {
    /// Requests the pool made of the heap: slabs that filled a free list, and large blocks.
    uint64_t heapRequests = 0;
    /// Requests answered with a block that an earlier Release gave back.
    uint64_t reuses = 0;
    /// Blocks waiting on the free lists now.
    uint64_t blocksFree = 0;
};
Stats GetStats();
/// False in a build with the address sanitizer, where every request goes to the heap.
bool Enabled();

/// Gives every size class with blocks in use at least `share` times as many free blocks (one
/// new slab for a class that has fewer), so that the things made can grow by that share before
/// any class asks the heap again. For the moment a scene has made what it plays with; later
/// slabs keep following the growth rule above.
void ReserveHeadroom(double share);
/// Blocks of the size class of `size` handed out now (for tests).
std::size_t BlocksInUse(std::size_t size);
/// Blocks of the size class of `size` waiting on its free list now (for tests).
std::size_t BlocksFree(std::size_t size);

/// A standard allocator over the pool, for std::allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

/// A vector whose storage comes from the pool (the lists each object keeps of its parts).
template <class T>
using PooledVector = std::vector<T, Allocator<T>>;

/// Derive from this to give a class (and everything derived from it) pooled storage for `new`
/// and `delete`. A class with a virtual destructor gets the size of the most derived type back.
struct Pooled {
    static void* operator new(std::size_t size) { return Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Release(block, size); }
};

}  // namespace engine::pool
