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
// one step that cannot fail, and from then on they are the caller's to free().

#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace VEXLOUtils::detail {

inline std::string recordName(const char* name)
{
    return name ? std::string(name) : std::string();
}

/// A container of the record's `count` values, built in one step; empty when there are
/// none to read.
template <typename Container, typename T>
Container recordArray(const T* values, std::uint32_t count)
{
    return count == 0 || values == nullptr ? Container() : Container(values, values + count);
}

/// Appends the values read into `read` to `list`. An empty list takes the read container
/// over whole, without copying; otherwise the values are inserted at the back, all or none.
template <typename Container>
void appendRead(Container& list, Container& read)
{
    if (list.empty())
        list.swap(read);
    else
        list.insert(list.end(), read.begin(), read.end());
}

/// Which direction arrays a record receives: a line writes both, a patch only its own.
enum class DirectionArrays { LineAndPatch, PatchOnly };

class RecordBuffers
{
public:
    RecordBuffers(const std::string& name,
                  const std::vector<std::int32_t>& includedIds,
                  const std::vector<VEXLOR_PROCESSUNIT>& units,
                  const std::deque<double>& direction,
                  DirectionArrays arrays);
    ~RecordBuffers();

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
