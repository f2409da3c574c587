#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
thread_local int* counter = nullptr;

void* allocate (std::size_t size, std::size_t alignment, bool throwing)
{
    if (counter != nullptr)
        ++*counter;

    if (size == 0)
        size = 1;

    void* p = nullptr;
    if (alignment <= alignof (std::max_align_t))
        p = std::malloc (size);
    else if (posix_memalign (&p, alignment, size) != 0)
        p = nullptr;

    if (p == nullptr && throwing)
        throw std::bad_alloc();
    return p;
}
} // namespace

ScopedAllocationCount::ScopedAllocationCount() : previous (counter) { counter = &allocations; }
ScopedAllocationCount::~ScopedAllocationCount() { counter = previous; }

void* operator new (std::size_t size) { return allocate (size, 0, true); }
void* operator new[] (std::size_t size) { return allocate (size, 0, true); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, 0, false); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, 0, false); }
void* operator new (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a, true); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a, true); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
