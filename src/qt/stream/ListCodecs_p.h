#pragma once

// How a list's elements go into and out of their bytes: put() encodes `count` elements from
// an iterator `value` on, append() decodes `count` elements onto a list's end. The writer's
// and the reader's list() call them.

#include "qt/stream/ByteOrder_p.h"
#include "qt/stream/StreamFormat_p.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace VEXLOUtils::streaming {

/// Words of 4 or 8 bytes (ints, doubles) of a vector or a deque. A vector's elements are
/// reversed where they lie, in one run. A deque's go a piece at a time through a scratch
/// array the size of a chunk, which stays in the processor's first-level cache: copied out by
/// the deque's own iterators, inserted at its end (libstdc++ copies both block by block).
/// Doubles are copied as bytes, never through a floating-point register.
template <typename Word>
struct Words
{
    static constexpr std::size_t size = sizeof(Word);
    static constexpr std::size_t perPiece = chunkSize / size;

    template <typename List, typename Iterator>
    static void put(char* out, Iterator value, std::size_t count)
    {
        if constexpr (std::is_same_v<List, std::vector<typename List::value_type>>) {
            bigEndianWords<size>(reinterpret_cast<const char*>(&*value), out, count);
        } else {
            Word scratch[perPiece];
            for (std::size_t done = 0; done < count;) {
                const std::size_t piece = std::min(count - done, perPiece);
                std::copy_n(value, piece, scratch);
                bigEndianWords<size>(reinterpret_cast<const char*>(scratch), out, piece);
                out += piece * size;
                value += static_cast<std::ptrdiff_t>(piece);
                done += piece;
            }
        }
    }
    /// `count` elements from `in` on, appended to `values`.
    template <typename List>
    static void append(List& values, const char* in, std::size_t count)
    {
        if constexpr (std::is_same_v<List, std::vector<typename List::value_type>>) {
            const std::size_t at = values.size();
            values.resize(at + count);
            bigEndianWords<size>(in, reinterpret_cast<char*>(values.data() + at), count);
        } else {
            Word scratch[perPiece];
            for (std::size_t done = 0; done < count;) {
                const std::size_t piece = std::min(count - done, perPiece);
                bigEndianWords<size>(in, reinterpret_cast<char*>(scratch), piece);
                values.insert(values.end(), scratch, scratch + piece);
                in += piece * size;
                done += piece;
            }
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
    template <typename List>
    static void append(List& values, const char* in, std::size_t count)
    {
        const std::size_t at = values.size();
        values.resize(at + count);
        takeUnits(in, values.data() + at, count);
    }
};

} // namespace VEXLOUtils::streaming
