#pragma once

// The buffer rules of VEXLOR_FEATURE, written once for both feature classes.
//
// Reading: a record handed in is trusted only as far as it can be without crashing: a null
// name reads as empty, a null array or a count of 0 reads as no values (the pointer is then
// never followed).
//
// Writing: RecordBuffers allocates every buffer a record receives before the record is
// touched. If an allocation fails, what was allocated so far is freed and std::bad_alloc is
// thrown, so the record keeps every byte it had; otherwise handOver() stores the buffers in
// one step that cannot fail, and from then on they are the caller's to free(). A list longer
// than a 32-bit count cannot be written: std::length_error, before anything is allocated.

#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The read's helpers are inlined into each class's read, whose cost for a short record is
// mostly their bookkeeping.
#if defined(__GNUC__)
#define VEXLO_READ_INLINE inline __attribute__((always_inline))
#else
#define VEXLO_READ_INLINE inline
#endif

namespace VEXLOUtils::detail {

/// The values of one of the record's arrays, as a range: empty when there are none to read.
template <typename T>
struct RecordValues
{
    const T* begin;
    const T* end;
};

/// The range of the record's `count` values at `values`; empty for a count of 0 or a null
/// array, whose pointer is then never followed.
template <typename T>
RecordValues<T> recordValues(const T* values, std::uint32_t count)
{
    return count == 0 || values == nullptr ? RecordValues<T>{nullptr, nullptr}
                                           : RecordValues<T>{values, values + count};
}

// Arrays are copied in pieces of at most 2 KiB. glibc copies a larger block with `rep movsb`
// on processors that report fast string moves, and on some of them that is many times slower
// when the destination starts just past the source within a page: the 400 KB of 100,000 ids
// took over ten times as long as at any other placement, and where the heap puts a new
// buffer decides it. Below that size glibc moves vectors, whose speed does not depend on
// where the buffers lie; a piece is large enough that its call costs nothing measurable.
constexpr std::size_t copyPieceBytes = 2048;

/// Copies `count` values of a trivially copyable type from `source` to `destination`
/// (which do not overlap), in pieces of at most copyPieceBytes.
template <typename T>
void copyInPieces(T* destination, const T* source, std::size_t count) noexcept
{
    static_assert(std::is_trivially_copyable_v<T>, "copied as bytes");
    constexpr std::size_t piece = copyPieceBytes / sizeof(T);
    while (count > piece) {
        std::memcpy(destination, source, piece * sizeof(T));
        destination += piece;
        source += piece;
        count -= piece;
    }
    if (count != 0)
        std::memcpy(destination, source, count * sizeof(T));
}

/// Appends [begin, end) to a vector that has the capacity for them: in pieces of at most
/// copyPieceBytes, without allocating.
template <typename T>
void appendInPieces(std::vector<T>& list, const T* begin, const T* end) noexcept
{
    constexpr std::ptrdiff_t piece = static_cast<std::ptrdiff_t>(copyPieceBytes / sizeof(T));
    while (end - begin > piece) {
        list.insert(list.end(), begin, begin + piece);
        begin += piece;
    }
    list.insert(list.end(), begin, end);
}

/// A vector of exactly the values [begin, end), copied in pieces. Values that fit one piece
/// are built from the range directly, which for a few values costs less than reserving.
template <typename T>
std::vector<T> vectorInPieces(const T* begin, const T* end)
{
    if (end - begin <= static_cast<std::ptrdiff_t>(copyPieceBytes / sizeof(T)))
        return std::vector<T>(begin, end);
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(end - begin));
    appendInPieces(list, begin, end);
    return list;
}

// Reading into a feature that holds values is all or nothing: every allocation happens while
// the feature is still as it was, and what follows cannot fail.
//
//  1. the record's name is built aside, and a PreparedAppend made for each vector: a list
//     without room for the record's values is combined with them into a new vector; the
//     list itself, capacity included, is untouched;
//  2. the record's direction is appended to the direction deque (appendToDeque): a deque
//     grows by whole blocks and cannot be prepared, but an insert at the end that fails for
//     want of memory has no effect on its values, so this is the last step that may throw;
//  3. commit() of each PreparedAppend, a swap or an insert within the capacity, neither of
//     which allocates; then the name is moved in.
// Two cases need no preparing, and are the common ones (a feature built from a record): a
// record without list values changes the name alone, and a feature that owns no storage yet
// can be given its values directly and be put back by taking the storage away again.
// appendRecordListsAndName() takes these steps for both feature classes, which then assign
// their scalars, which cannot fail either.

/// The record's values, ready to be appended to the list they were prepared for without
/// allocating.
template <typename T>
class PreparedAppend
{
    static_assert(std::is_nothrow_copy_constructible_v<T>,
                  "commit() copies the values into the list's spare capacity without throwing");

public:
    PreparedAppend(std::vector<T>& list, RecordValues<T> values)
        : m_list(list)
        , m_values(values)
    {
        const std::size_t needed = list.size() + static_cast<std::size_t>(values.end - values.begin);
        if (needed <= list.capacity())
            return;
        m_replace = true;
        // An empty list, as in a feature just built, gets exactly the record's values.
        if (list.empty()) {
            m_combined = vectorInPieces(values.begin, values.end);
            return;
        }
        // Twice the old size at least, as an insert would grow it, so that reading many
        // records into one feature stays linear.
        m_combined.reserve(std::max(needed, 2 * list.size()));
        appendInPieces(m_combined, list.data(), list.data() + list.size());
        appendInPieces(m_combined, values.begin, values.end);
    }

    PreparedAppend(const PreparedAppend&) = delete;
    PreparedAppend& operator=(const PreparedAppend&) = delete;

    /// Appends the values: the combined vector swapped in, or an insert within the capacity
    /// the list already had.
    void commit() noexcept
    {
        if (m_replace)
            m_list.swap(m_combined);
        else if (m_values.begin != m_values.end)
            appendInPieces(m_list, m_values.begin, m_values.end);
    }

private:
    std::vector<T>& m_list;
    RecordValues<T> m_values;
    std::vector<T> m_combined;
    bool m_replace = false;
};

/// Appends the values at the back of the deque, or leaves it as it was when memory runs out.
/// A few values are pushed one by one, which costs less than a range insert.
VEXLO_READ_INLINE void appendToDeque(std::deque<double>& list, RecordValues<double> values)
{
    constexpr std::ptrdiff_t few = 8;
    if (values.end - values.begin <= few) {
        const double* value = values.begin;
        try {
            // Unrolled for the at most `few` values: as a loop, whose every turn stores the
            // deque's end and loads it again, the same read took half as long again in some
            // processes as in others.
#if defined(__GNUC__)
#pragma GCC unroll 8
#endif
            for (; value != values.end; ++value)
                list.push_back(*value);
        } catch (...) {
            for (; value != values.begin; --value)
                list.pop_back();
            throw;
        }
        return;
    }
    if (!list.empty()) {
        list.insert(list.end(), values.begin, values.end);
        return;
    }
    // An empty deque gets a deque built from the range, swapped in: its map is sized for the
    // values once and its blocks allocated in one run, where appending would reallocate the
    // map and leave the block it was built with behind. A failed build leaves the list as
    // it was.
    std::deque<double> built(values.begin, values.end);
    list.swap(built);
}

/// The record's name, empty for a null name.
inline const char* recordName(const VEXLOR_FEATURE& record)
{
    return record.name ? record.name : "";
}

/// Sets `name` to the record's name in place, or leaves it as it was when memory runs out.
/// An empty name, as in a feature just built, is appended to, which costs less than an assign.
inline void assignRecordName(std::string& name, const VEXLOR_FEATURE& record)
{
    if (name.empty())
        name.append(recordName(record));
    else
        name.assign(recordName(record));
}

/// Whether a feature's name and vectors are as a feature just built holds them: no name and
/// no storage. Their values can then be put back without allocating, by taking the storage
/// away again, so the record's values may go straight into them.
inline bool ownsNoStorage(const std::string& name, const std::vector<int>& includedIds,
                          const std::vector<double>& bBox)
{
    return name.empty() && name.capacity() == std::string().capacity() && includedIds.capacity() == 0
        && bBox.capacity() == 0;
}

/// Appends the record's `direction` (a line's or a patch's), included ids and bounding box to
/// a feature's lists and sets `name` to the record's name, all or nothing (the steps above).
VEXLO_READ_INLINE void appendRecordListsAndName(
    const VEXLOR_FEATURE& record, RecordValues<double> direction, std::string& name,
    std::deque<double>& directionList, std::vector<int>& includedIds, std::vector<double>& bBox)
{
    const auto ids = recordValues<int>(record.includedFeatureIds, record.numIncludedFeatureIds);
    const auto box = recordValues(record.bBox, record.numBBox);
    if (ids.begin == ids.end && box.begin == box.end && direction.begin == direction.end) {
        assignRecordName(name, record);
        return;
    }
    if (ownsNoStorage(name, includedIds, bBox)) {
        assignRecordName(name, record);
        try {
            includedIds = vectorInPieces(ids.begin, ids.end);
            bBox = vectorInPieces(box.begin, box.end);
            appendToDeque(directionList, direction);
        } catch (...) {
            std::string().swap(name);
            std::vector<int>().swap(includedIds);
            std::vector<double>().swap(bBox);
            throw;
        }
        return;
    }
    std::string recordsName(recordName(record));
    PreparedAppend<int> idsAppend(includedIds, ids);
    PreparedAppend<double> bBoxAppend(bBox, box);
    appendToDeque(directionList, direction);
    idsAppend.commit();
    bBoxAppend.commit();
    name = std::move(recordsName);
}

/// The record's count for a list of `size` elements. A list longer than a 32-bit count
/// throws std::length_error rather than being written with elements silently missing.
inline std::uint32_t recordCount(std::size_t size)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("VEXLOR_FEATURE: list too long for a 32-bit count");
    return static_cast<std::uint32_t>(size);
}

/// Which direction arrays a record receives: a line writes both, a patch only its own.
enum class DirectionArrays { LineAndPatch, PatchOnly };

/// Every buffer a written record receives, allocated before the record is touched and
/// freed again unless handOver() has given them to the record.
class RecordBuffers
{
public:
    /// Allocates and fills the buffers for a feature's name and lists: std::bad_alloc when
    /// memory runs out (nothing kept), std::length_error for a list longer than a 32-bit count.
    RecordBuffers(const std::string& name,
                  const std::vector<std::int32_t>& includedIds,
                  const std::vector<VEXLOR_PROCESSUNIT>& units,
                  const std::deque<double>& direction,
                  DirectionArrays arrays);
    ~RecordBuffers(); ///< Frees the buffers that were not handed over.

    RecordBuffers(const RecordBuffers&) = delete;
    RecordBuffers& operator=(const RecordBuffers&) = delete;

    /// Stores names, ids, units and direction arrays with their counts into the record;
    /// the line direction becomes 0/null for a patch. The bounding box is set to 0/null.
    void handOver(VEXLOR_FEATURE& record) noexcept;

private:
    void freeAll() noexcept;

    DirectionArrays m_arrays;
    std::uint32_t m_numIds = 0;
    std::uint32_t m_numUnits = 0;
    std::uint32_t m_numDirection = 0;
    std::uint32_t m_unitTextsAllocated = 0;
    char* m_name = nullptr;
    char* m_name2 = nullptr;
    std::int32_t* m_ids = nullptr;
    VEXLOR_PROCESSUNIT* m_units = nullptr;
    double* m_lineDirection = nullptr;
    double* m_patchDirection = nullptr;
    bool m_handedOver = false;
};

} // namespace VEXLOUtils::detail
