#pragma once
// Counts heap allocations made through the global operator new, for "no allocation per frame" figures.
// Link AllocationCounter.cpp into a benchmark program to enable it.
#include <cstdint>

namespace drill::bench {

/// Number of global operator new calls made by the calling thread since it started.
std::uint64_t AllocationCount();

/// Allocations made while this object lived.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    [[nodiscard]] std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace drill::bench
