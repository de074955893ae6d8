#pragma once

// Fault injection for the heap, in the manner of SQLite's out-of-memory tests.
//
// Linked into a test executable, this replaces malloc, calloc, realloc and the global
// operator new/delete. While an AllocationFaults object is alive, the allocations made by
// its thread are counted, and the one numbered failAt fails: malloc/calloc/realloc return
// null, operator new throws std::bad_alloc. Everything else is passed on to the allocator
// that comes next (glibc's, or a sanitizer's).
//
// C lets malloc(0) and calloc with a count or size of 0 return either a unique pointer or
// null; glibc always gives a pointer. With ZeroSize::Null those requests of the thread return
// null instead, as another C library may, so that a caller that takes such a null for a
// failure shows.

#include <cstddef>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace vexlotest {

/// What malloc and calloc give for a request of 0 bytes while faults are injected.
enum class ZeroSize { Allocated, Null };

class AllocationFaults
{
public:
    /// failAt is 1-based; 0 only counts. A zero-size request is counted like any other.
    explicit AllocationFaults(std::size_t failAt = 0, ZeroSize zeroSize = ZeroSize::Allocated);
    ~AllocationFaults();
    AllocationFaults(const AllocationFaults&) = delete;
    AllocationFaults& operator=(const AllocationFaults&) = delete;

    /// Allocations this thread has asked for since construction, the failed one included.
    std::size_t allocations() const;
    /// Whether the allocation numbered failAt was reached (and failed).
    bool injected() const;
    /// The most bytes this thread has asked for in one allocation since construction.
    std::size_t largestRequest() const;
    /// The bytes of all this thread's allocations since construction, together: what a
    /// growing container asked for on its way, freed or not.
    std::size_t requestedBytes() const;
};

/// What the live heap allocations of the process (all threads) hold: how many blocks there
/// are, and their bytes. Blocks are counted as SQLite's out-of-memory tests count them, so a
/// leaked block shows even where bytes alone would balance (a sanitizer's allocator counts a
/// zero-size block as no bytes) and a block freed twice or freed in place of another does too.
struct HeapUse
{
    std::size_t blocks = 0;
    std::size_t bytes = 0;

    bool operator==(const HeapUse& other) const { return blocks == other.blocks && bytes == other.bytes; }
    bool operator!=(const HeapUse& other) const { return !(*this == other); }
    std::string text() const
    {
        return std::to_string(blocks) + " blocks of " + std::to_string(bytes) + " bytes";
    }
};

HeapUse heapUse();

/// Runs `operation` with its 1st, 2nd, 3rd ... allocation failing, until a run completes
/// without reaching its failure point, and returns the number of failure points tried.
/// After every run that ended in std::bad_alloc, `afterFailure(n)` checks the aftermath
/// (and may destroy what the run left behind); the heap must then hold exactly what it held
/// before the run, block for block and byte for byte. A leak, or a failure that never reached the caller, throws
/// std::logic_error, which fails the calling test with its description. `zeroSize` applies
/// to every run.
template <typename Operation, typename AfterFailure>
std::size_t forEachAllocationFailure(Operation operation, AfterFailure afterFailure,
                                     ZeroSize zeroSize = ZeroSize::Allocated)
{
    // The first exception of a process makes the runtime set up caches of its own; let that
    // happen before the heap is measured.
    try {
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    for (std::size_t failAt = 1;; ++failAt) {
        const HeapUse before = heapUse();
        bool threw = false;
        bool reached = false;
        {
            AllocationFaults faults(failAt, zeroSize);
            try {
                operation();
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            reached = faults.injected();
        }
        if (!threw && !reached)
            return failAt - 1;
        if (!threw)
            throw std::logic_error("allocation " + std::to_string(failAt)
                                   + " failed without std::bad_alloc reaching the caller");
        afterFailure(failAt);
        const HeapUse after = heapUse();
        if (after != before)
            throw std::logic_error("allocation " + std::to_string(failAt) + " failed and the heap went from "
                                   + before.text() + " to " + after.text());
    }
}

} // namespace vexlotest
