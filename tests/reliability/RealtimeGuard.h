#pragma once

#include <cstdint>
#include <ostream>

// What the calling thread did while a RealtimeGuard was alive on it: heap allocations
// and frees (global operator new/delete and the C allocator), mutex and read-write lock
// acquisitions, and JUCE spin-lock entries. Other threads are not counted.
struct RealtimeCounts
{
    std::uint64_t allocations = 0;
    std::uint64_t deallocations = 0;
    std::uint64_t mutexLocks = 0;
    std::uint64_t spinLocks = 0;

    RealtimeCounts& operator+= (const RealtimeCounts& other) noexcept;
    bool anyForbidden() const noexcept { return allocations + deallocations + mutexLocks != 0; }
};

std::ostream& operator<< (std::ostream& out, const RealtimeCounts& counts);

class RealtimeGuard
{
public:
    RealtimeGuard() noexcept;
    ~RealtimeGuard();

    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;

    // Everything counted on this thread since construction.
    RealtimeCounts counts() const noexcept;
};
