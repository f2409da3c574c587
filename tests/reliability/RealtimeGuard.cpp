#include "RealtimeGuard.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

// The test program replaces the global operator new/delete and the C allocator, and
// interposes the pthread lock calls, so that everything the guarded thread does goes
// through a counter first. The real work is done by glibc's own entry points.

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
 #define VELTRANE_SANITIZED 1
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer) || __has_feature(realtime_sanitizer)
  #define VELTRANE_SANITIZED 1
 #endif
#endif
#ifndef VELTRANE_SANITIZED
 #define VELTRANE_SANITIZED 0
#endif

// Under RealtimeSanitizer the guarded span is also its real-time context.
#if defined(__has_feature)
 #if __has_feature(realtime_sanitizer)
  #define VELTRANE_RTSAN 1
// The runtime's entry points for a real-time span (what [[clang::nonblocking]] emits).
extern "C" void __rtsan_realtime_enter();
extern "C" void __rtsan_realtime_exit();
 #endif
#endif
#ifndef VELTRANE_RTSAN
 #define VELTRANE_RTSAN 0
#endif

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
// The linker routes every call of juce::SpinLock::enter() outside juce_core here.
void __real__ZNK4juce8SpinLock5enterEv (const void*);
}

namespace
{
thread_local bool guarded = false;
thread_local bool inHook = false;
thread_local RealtimeCounts current;

#if ! VELTRANE_SANITIZED
void countHeap (bool allocation) noexcept
{
    if (! guarded || inHook)
        return;

    ++(allocation ? current.allocations : current.deallocations);
}

void countLock() noexcept
{
    if (guarded && ! inHook)
        ++current.mutexLocks;
}

// glibc's own lock call of that name, looked up once (no function-static guard: that
// could itself lock).
template <typename Call>
Call real (std::atomic<Call>& slot, const char* name) noexcept
{
    auto call = slot.load (std::memory_order_acquire);

    if (call == nullptr)
    {
        const bool wasInHook = inHook;
        inHook = true;
        call = reinterpret_cast<Call> (dlsym (RTLD_NEXT, name));
        inHook = wasInHook;
        slot.store (call, std::memory_order_release);
    }

    return call;
}

using MutexCall = int (*) (pthread_mutex_t*);
using RwLockCall = int (*) (pthread_rwlock_t*);
std::atomic<MutexCall> mutexLock { nullptr }, mutexTryLock { nullptr };
std::atomic<RwLockCall> readLock { nullptr }, writeLock { nullptr };

#endif

} // namespace

RealtimeCounts& RealtimeCounts::operator+= (const RealtimeCounts& other) noexcept
{
    allocations += other.allocations;
    deallocations += other.deallocations;
    mutexLocks += other.mutexLocks;
    spinLocks += other.spinLocks;
    return *this;
}

std::ostream& operator<< (std::ostream& out, const RealtimeCounts& c)
{
    return out << "allocations " << c.allocations << ", frees " << c.deallocations
               << ", mutex locks " << c.mutexLocks << ", spin locks " << c.spinLocks;
}

RealtimeGuard::RealtimeGuard() noexcept
{
    current = {};
    guarded = true;
#if VELTRANE_RTSAN
    __rtsan_realtime_enter();
#endif
}

RealtimeGuard::~RealtimeGuard()
{
#if VELTRANE_RTSAN
    __rtsan_realtime_exit();
#endif
    guarded = false;
}

RealtimeCounts RealtimeGuard::counts() const noexcept { return current; }

extern "C" void __wrap__ZNK4juce8SpinLock5enterEv (const void* lock)
{
    if (guarded && ! inHook)
        ++current.spinLocks;
    __real__ZNK4juce8SpinLock5enterEv (lock);
}

// A sanitizer brings its own allocator and lock interceptors: there the guard counts
// spin locks only.
#if ! VELTRANE_SANITIZED
//==============================================================================
extern "C"
{
void* malloc (size_t size)
{
    countHeap (true);
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    countHeap (true);
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size)
{
    countHeap (true);
    return __libc_realloc (p, size);
}

void free (void* p)
{
    if (p != nullptr)
        countHeap (false);
    __libc_free (p);
}

void* memalign (size_t alignment, size_t size)
{
    countHeap (true);
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    countHeap (true);
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** out, size_t alignment, size_t size)
{
    countHeap (true);
    *out = __libc_memalign (alignment, size);
    return *out != nullptr || size == 0 ? 0 : ENOMEM;
}

int pthread_mutex_lock (pthread_mutex_t* m)
{
    countLock();
    return real (mutexLock, "pthread_mutex_lock") (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    countLock();
    return real (mutexTryLock, "pthread_mutex_trylock") (m);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l)
{
    countLock();
    return real (readLock, "pthread_rwlock_rdlock") (l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l)
{
    countLock();
    return real (writeLock, "pthread_rwlock_wrlock") (l);
}
}

//==============================================================================
namespace
{
void* allocate (std::size_t size)
{
    countHeap (true);

    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    countHeap (true);

    if (void* p = __libc_memalign ((size_t) alignment, size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    if (p != nullptr)
        countHeap (false);
    __libc_free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    countHeap (true);
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    countHeap (true);
    return __libc_malloc (size == 0 ? 1 : size);
}

void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
#endif
