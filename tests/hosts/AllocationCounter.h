#pragma once

// Counts the heap allocations made on the calling thread while an instance lives. The program
// replaces the global operator new and exports it, so allocations inside a loaded plug-in
// binary are counted too.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    int count() const { return allocations; }

private:
    int allocations = 0;
    int* previous = nullptr;
};
