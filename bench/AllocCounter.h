#pragma once
// Counts heap allocations made by the benchmark binary (global operator new is replaced in
// AllocCounter.cpp), so a benchmark can report allocations per frame after warm-up.

#include <cstdint>

namespace bench {

uint64_t AllocationCount();

/// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench
