#include "records/RecordBuffers_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace VEXLOUtils::detail {

namespace {

char* allocateText(const std::string& text)
{
    auto* buffer = static_cast<char*>(std::malloc(text.size() + 1));
    if (!buffer)
        throw std::bad_alloc();
    if (!text.empty())
        std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

// calloc may legitimately return null for zero elements; only a null for a non-empty
// array is a failure.
template <typename T>
T* allocateArray(std::uint32_t count)
{
    // calloc also returns null when count times the element size overflows, which ends in
    // std::bad_alloc too.
    auto* array = static_cast<T*>(std::calloc(count, sizeof(T)));
    if (!array && count != 0)
        throw std::bad_alloc();
    return array;
}

} // namespace

RecordBuffers::RecordBuffers(const std::string& name,
                             const std::vector<std::int32_t>& includedIds,
                             const std::vector<VEXLOR_PROCESSUNIT>& units,
                             const std::deque<double>& direction,
                             DirectionArrays arrays)
    : m_arrays(arrays)
    , m_numIds(recordCount(includedIds.size()))
    , m_numUnits(recordCount(units.size()))
    , m_numDirection(recordCount(direction.size()))
{
    try {
        m_name = allocateText(name);
        m_name2 = allocateText(name);

        m_ids = allocateArray<std::int32_t>(m_numIds);
        copyInPieces(m_ids, includedIds.data(), m_numIds);

        m_units = allocateArray<VEXLOR_PROCESSUNIT>(m_numUnits);
        copyInPieces(m_units, units.data(), m_numUnits);
        // Every written unit gets an empty text of its own in place of the feature's pointer.
        for (; m_unitTextsAllocated < m_numUnits; ++m_unitTextsAllocated) {
            auto* text = static_cast<char*>(std::malloc(1));
            if (!text)
                throw std::bad_alloc();
            *text = '\0';
            m_units[m_unitTextsAllocated].text = text;
        }

        if (m_arrays == DirectionArrays::LineAndPatch) {
            m_lineDirection = allocateArray<double>(m_numDirection);
            std::copy(direction.begin(), direction.end(), m_lineDirection);
        }
        m_patchDirection = allocateArray<double>(m_numDirection);
        std::copy(direction.begin(), direction.end(), m_patchDirection);
    } catch (...) {
        freeAll();
        throw;
    }
}

RecordBuffers::~RecordBuffers()
{
    if (!m_handedOver)
        freeAll();
}

void RecordBuffers::freeAll() noexcept
{
    // The texts are reached through m_units, so they go first. Buffers not yet allocated are null,
    // which free() ignores.
    for (std::uint32_t i = 0; i < m_unitTextsAllocated; ++i)
        std::free(m_units[i].text);
    std::free(m_name);
    std::free(m_name2);
    std::free(m_ids);
    std::free(m_units);
    std::free(m_lineDirection);
    std::free(m_patchDirection);
}

void RecordBuffers::handOver(VEXLOR_FEATURE& record) noexcept
{
    record.name = m_name;
    record.name2 = m_name2;
    record.numIncludedFeatureIds = m_numIds;
    record.includedFeatureIds = m_ids;
    record.numProcessingUnits = m_numUnits;
    record.processingUnits = m_units;
    if (m_arrays == DirectionArrays::LineAndPatch) {
        record.numLineDirection = m_numDirection;
        record.lineDirection = m_lineDirection;
    } else {
        record.numLineDirection = 0;
        record.lineDirection = nullptr;
    }
    record.numPatchDirection = m_numDirection;
    record.patchDirection = m_patchDirection;
    record.numBBox = 0;
    record.bBox = nullptr;
    m_handedOver = true;
}

} // namespace VEXLOUtils::detail
