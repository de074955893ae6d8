#include "AllocationFaults.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

#include <atomic>

// VEXLOTEST_SANITIZER_HEAP is set by the build when a sanitizer supplies the allocator
// (this file itself is compiled without instrumentation, so it cannot tell by itself).
#ifdef VEXLOTEST_SANITIZER_HEAP
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using MallocFn = void* (*)(std::size_t);
using CallocFn = void* (*)(std::size_t, std::size_t);
using ReallocFn = void* (*)(void*, std::size_t);
using FreeFn = void (*)(void*);
using AlignedAllocFn = void* (*)(std::size_t, std::size_t);
using PosixMemalignFn = int (*)(void**, std::size_t, std::size_t);

MallocFn realMalloc;
CallocFn realCalloc;
ReallocFn realRealloc;
FreeFn realFree;
AlignedAllocFn realAlignedAlloc;
AlignedAllocFn realMemalign;
PosixMemalignFn realPosixMemalign;

// Live allocations of the whole process: how many blocks, and their bytes as the allocator
// sizes them. Only differences are ever compared, so blocks that the loader allocated before
// these functions took over, and frees later, do not matter.
std::atomic<long long> liveBlocks;
std::atomic<long long> liveBytes;

// A sanitizer keeps the byte figures itself (and its allocator must not be asked about
// blocks while it is starting up); glibc's own figures count its per-thread caches as in use.
void* counted(void* p)
{
    if (p) {
        liveBlocks.fetch_add(1, std::memory_order_relaxed);
#ifndef VEXLOTEST_SANITIZER_HEAP
        liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
#endif
    }
    return p;
}

void uncount(void* p)
{
    liveBlocks.fetch_sub(1, std::memory_order_relaxed);
#ifndef VEXLOTEST_SANITIZER_HEAP
    liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
#else
    static_cast<void>(p);
#endif
}

// dlsym may allocate while the real functions are being looked up; those few requests are
// served from here and never released.
alignas(std::max_align_t) unsigned char bootstrap[64 * 1024];
std::size_t bootstrapUsed;
bool resolving;

bool inBootstrap(void* p)
{
    auto* bytes = static_cast<unsigned char*>(p);
    return bytes >= bootstrap && bytes < bootstrap + sizeof bootstrap;
}

void* bootstrapAllocate(std::size_t size)
{
    std::size_t aligned = (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (bootstrapUsed + aligned > sizeof bootstrap)
        return nullptr;
    void* p = bootstrap + bootstrapUsed;
    bootstrapUsed += aligned;
    return p;
}

bool resolve()
{
    if (realFree)
        return true;
    if (resolving)
        return false;
    resolving = true;
    realMalloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
    realCalloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
    realAlignedAlloc = reinterpret_cast<AlignedAllocFn>(dlsym(RTLD_NEXT, "aligned_alloc"));
    realMemalign = reinterpret_cast<AlignedAllocFn>(dlsym(RTLD_NEXT, "memalign"));
    realPosixMemalign = reinterpret_cast<PosixMemalignFn>(dlsym(RTLD_NEXT, "posix_memalign"));
    realFree = reinterpret_cast<FreeFn>(dlsym(RTLD_NEXT, "free"));
    resolving = false;
    return realFree != nullptr;
}

struct ThreadFaults
{
    bool armed = false;
    bool injected = false;
    bool zeroSizeNull = false;
    std::size_t failAt = 0;
    std::size_t count = 0;
    std::size_t largest = 0;
    std::size_t requested = 0;
};

thread_local ThreadFaults faults;

// Counts one allocation of this thread and tells whether it is the one to fail.
bool failThisAllocation(std::size_t size)
{
    if (!faults.armed)
        return false;
    ++faults.count;
    if (size > faults.largest)
        faults.largest = size;
    faults.requested = size > SIZE_MAX - faults.requested ? SIZE_MAX : faults.requested + size;
    if (faults.failAt != 0 && faults.count == faults.failAt) {
        faults.injected = true;
        return true;
    }
    return false;
}

// Whether an armed thread's request of `bytes` gets null without failing (ZeroSize::Null).
bool nullForZeroSize(std::size_t bytes)
{
    return faults.armed && faults.zeroSizeNull && bytes == 0;
}

// operator new is one allocation, not two: it asks the allocator below directly rather
// than through the malloc above, which would count it again.
void* allocateOrThrow(std::size_t size)
{
    if (failThisAllocation(size))
        throw std::bad_alloc();
    void* p = resolve() ? counted(realMalloc(size ? size : 1)) : bootstrapAllocate(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* allocateNoThrow(std::size_t size) noexcept
{
    if (failThisAllocation(size))
        return nullptr;
    return resolve() ? counted(realMalloc(size ? size : 1)) : bootstrapAllocate(size);
}

} // namespace

extern "C" {

void* malloc(std::size_t size)
{
    if (!resolve())
        return bootstrapAllocate(size);
    if (failThisAllocation(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    if (nullForZeroSize(size))
        return nullptr;
    return counted(realMalloc(size));
}

void* calloc(std::size_t count, std::size_t size)
{
    if (!resolve()) {
        if (size && count > SIZE_MAX / size)
            return nullptr;
        void* p = bootstrapAllocate(count * size);
        if (p)
            std::memset(p, 0, count * size);
        return p;
    }
    if (failThisAllocation(size && count > SIZE_MAX / size ? SIZE_MAX : count * size)) {
        errno = ENOMEM;
        return nullptr;
    }
    if (nullForZeroSize(count) || nullForZeroSize(size))
        return nullptr;
    return counted(realCalloc(count, size));
}

void* realloc(void* p, std::size_t size)
{
    if (!resolve() || inBootstrap(p)) {
        // Bootstrap blocks keep no size; copy what the buffer can hold beyond the block.
        void* q = malloc(size);
        if (q && p) {
            const auto available = static_cast<std::size_t>(bootstrap + sizeof bootstrap - static_cast<unsigned char*>(p));
            std::memcpy(q, p, size < available ? size : available);
        }
        return q;
    }
    if (failThisAllocation(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    if (p)
        uncount(p);
    void* q = realRealloc(p, size);
    if (!q && p && size)
        counted(p); // the old block stays
    return counted(q);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    if (!resolve())
        return nullptr;
    if (failThisAllocation(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return counted(realAlignedAlloc(alignment, size));
}

void* memalign(std::size_t alignment, std::size_t size)
{
    if (!resolve())
        return nullptr;
    if (failThisAllocation(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return counted(realMemalign(alignment, size));
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size)
{
    if (!resolve())
        return ENOMEM;
    if (failThisAllocation(size))
        return ENOMEM;
    const int status = realPosixMemalign(result, alignment, size);
    if (status == 0)
        counted(*result);
    return status;
}

void free(void* p)
{
    if (!p || inBootstrap(p))
        return;
    if (resolve()) {
        uncount(p);
        realFree(p);
    }
}

} // extern "C"

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, std::size_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }

namespace vexlotest {

AllocationFaults::AllocationFaults(std::size_t failAt, ZeroSize zeroSize)
{
    faults = ThreadFaults{};
    faults.failAt = failAt;
    faults.zeroSizeNull = zeroSize == ZeroSize::Null;
    faults.armed = true;
}

AllocationFaults::~AllocationFaults()
{
    faults.armed = false;
}

std::size_t AllocationFaults::allocations() const
{
    return faults.count;
}

bool AllocationFaults::injected() const
{
    return faults.injected;
}

std::size_t AllocationFaults::largestRequest() const
{
    return faults.largest;
}

std::size_t AllocationFaults::requestedBytes() const
{
    return faults.requested;
}

HeapUse heapUse()
{
    HeapUse use;
    use.blocks = static_cast<std::size_t>(liveBlocks.load(std::memory_order_relaxed));
#ifdef VEXLOTEST_SANITIZER_HEAP
    use.bytes = __sanitizer_get_current_allocated_bytes();
#else
    use.bytes = static_cast<std::size_t>(liveBytes.load(std::memory_order_relaxed));
#endif
    return use;
}

} // namespace vexlotest
