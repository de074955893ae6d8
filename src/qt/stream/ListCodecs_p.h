#pragma once

// How a list's elements go into and out of their bytes, which the writer's and the reader's
// list() call with `count` elements from an iterator `value` on.

#include "qt/stream/ByteOrder_p.h"
#include "qt/stream/StreamFormat_p.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#if !defined(VEXLOUTILS_PORTABLE_STREAMS) && !defined(VEXLOUTILS_STREAM_STANDARD_DEQUE) && defined(__GLIBCXX__)
#define VEXLO_DEQUE_BLOCKS 1
#endif

namespace VEXLOUtils::streaming {

// How many of the `wanted` elements of `List` from `at` on lie next to each other in memory:
// all of them in a vector; in a deque, those up to the end of the block `at` points into,
// which only libstdc++'s iterator tells (elsewhere one at a time).
template <typename List, typename Iterator>
std::size_t contiguousRun(const Iterator& at, std::size_t wanted)
{
    if constexpr (std::is_same_v<List, std::vector<typename List::value_type>>) {
        (void)at;
        return wanted;
    } else {
#if defined(VEXLO_DEQUE_BLOCKS)
        return std::min(wanted, static_cast<std::size_t>(at._M_last - at._M_cur));
#else
        (void)at;
        return std::min<std::size_t>(wanted, 1);
#endif
    }
}

/// Words of 4 or 8 bytes (ints, doubles) of a vector or a deque, reversed run by run (the
/// whole of a vector, the blocks of a deque). Doubles are copied as bytes, never through a
/// floating-point register.
template <typename Word>
struct Words
{
    static constexpr std::size_t size = sizeof(Word);
    template <typename List, typename Iterator>
    static void put(char* out, Iterator value, std::size_t count)
    {
#if !defined(VEXLO_DEQUE_BLOCKS)
        if constexpr (!std::is_same_v<List, std::vector<typename List::value_type>>) {
            // A piece at a time through a scratch array the size of a chunk, which stays in
            // the first-level cache: copied out of the list by its iterators, then reversed.
            Word scratch[chunkSize / size];
            for (std::size_t done = 0; done < count;) {
                const std::size_t piece = std::min(count - done, chunkSize / size);
                std::copy_n(value, piece, scratch);
                bigEndianWords<size>(reinterpret_cast<const char*>(scratch), out, piece);
                out += piece * size;
                value += static_cast<std::ptrdiff_t>(piece);
                done += piece;
            }
            return;
        }
#endif
        for (std::size_t done = 0; done < count;) {
            const std::size_t run = contiguousRun<List>(value, count - done);
            bigEndianWords<size>(reinterpret_cast<const char*>(&*value), out, run);
            out += run * size;
            value += static_cast<std::ptrdiff_t>(run);
            done += run;
        }
    }
    template <typename List, typename Iterator>
    static void take(const char* in, Iterator value, std::size_t count)
    {
#if !defined(VEXLO_DEQUE_BLOCKS)
        if constexpr (!std::is_same_v<List, std::vector<typename List::value_type>>) {
            // Reversed into the scratch array, then copied into the list by its iterators.
            Word scratch[chunkSize / size];
            for (std::size_t done = 0; done < count;) {
                const std::size_t piece = std::min(count - done, chunkSize / size);
                bigEndianWords<size>(in, reinterpret_cast<char*>(scratch), piece);
                std::copy_n(scratch, piece, value);
                in += piece * size;
                value += static_cast<std::ptrdiff_t>(piece);
                done += piece;
            }
            return;
        }
#endif
        for (std::size_t done = 0; done < count;) {
            const std::size_t run = contiguousRun<List>(value, count - done);
            bigEndianWords<size>(in, reinterpret_cast<char*>(&*value), run);
            in += run * size;
            value += static_cast<std::ptrdiff_t>(run);
            done += run;
        }
    }
};

/// Processing units, which lie in a vector: one run.
struct Units
{
    static constexpr std::size_t size = unitSize;
    template <typename List, typename Iterator>
    static void put(char* out, Iterator value, std::size_t count)
    {
        putUnits(out, &*value, count);
    }
    template <typename List, typename Iterator>
    static void take(const char* in, Iterator value, std::size_t count)
    {
        takeUnits(in, &*value, count);
    }
};

} // namespace VEXLOUtils::streaming
