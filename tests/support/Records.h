#pragma once

// Records for tests: InputRecord keeps the arrays a host would hand in alive beside the
// record, and WrittenRecord frees, with free(), the buffers a conversion wrote into it.

#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vexlotest {

struct InputRecord
{
    std::string name = "F1";
    std::vector<std::int32_t> ids;
    std::vector<double> lineDirection;
    std::vector<double> patchDirection;
    std::vector<double> bBox;
    VEXLOR_FEATURE record{};

    /// The record, its pointers and counts set from the members above.
    const VEXLOR_FEATURE& get()
    {
        record.name = name.data();
        record.numIncludedFeatureIds = static_cast<std::uint32_t>(ids.size());
        record.includedFeatureIds = ids.empty() ? nullptr : ids.data();
        record.numLineDirection = static_cast<std::uint32_t>(lineDirection.size());
        record.lineDirection = lineDirection.empty() ? nullptr : lineDirection.data();
        record.numPatchDirection = static_cast<std::uint32_t>(patchDirection.size());
        record.patchDirection = patchDirection.empty() ? nullptr : patchDirection.data();
        record.numBBox = static_cast<std::uint32_t>(bBox.size());
        record.bBox = bBox.empty() ? nullptr : bBox.data();
        return record;
    }
};

/// Frees every buffer convertToVEXLOR_FEATURE hands to its caller, as a host does, and
/// clears the record.
inline void freeRecordBuffers(VEXLOR_FEATURE& record)
{
    std::free(record.name);
    std::free(record.name2);
    std::free(record.includedFeatureIds);
    for (std::uint32_t i = 0; i < record.numProcessingUnits; ++i)
        std::free(record.processingUnits[i].text);
    std::free(record.processingUnits);
    std::free(record.lineDirection);
    std::free(record.patchDirection);
    std::memset(&record, 0, sizeof record);
}

/// A record to be written into; frees what was written when it goes.
struct WrittenRecord
{
    VEXLOR_FEATURE record;

    WrittenRecord() { std::memset(&record, 0, sizeof record); }
    WrittenRecord(const WrittenRecord&) = delete;
    WrittenRecord& operator=(const WrittenRecord&) = delete;
    ~WrittenRecord() { release(); }

    VEXLOR_FEATURE* operator->() { return &record; }
    VEXLOR_FEATURE* get() { return &record; }

    void release() { freeRecordBuffers(record); }
};

inline VEXLOR_PROCESSUNIT makeUnit(std::int32_t base, char* text = nullptr)
{
    return VEXLOR_PROCESSUNIT{base, base + 1, base + 2, text, base + 4, base + 5, base + 6};
}

} // namespace vexlotest
