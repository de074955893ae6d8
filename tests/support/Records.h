#pragma once

// Records for tests: InputRecord keeps the arrays a host would hand in alive beside the
// record, WrittenRecord frees, with free(), the buffers a conversion wrote into it, and
// PatternedRecord does the same for a record that starts from a non-zero byte pattern.

#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

/// A record to be written into that starts with every byte at a non-zero pattern, so that a
/// write of 0 or null the writer forgets shows; frees, when it goes, only the buffers the
/// writer stored (a pointer still at the pattern was never written).
struct PatternedRecord
{
    static constexpr unsigned char pattern = 0x5A;
    VEXLOR_FEATURE record;

    PatternedRecord() { std::memset(&record, pattern, sizeof record); }
    PatternedRecord(const PatternedRecord&) = delete;
    PatternedRecord& operator=(const PatternedRecord&) = delete;
    ~PatternedRecord()
    {
        if (record.name != patternPointer<char>())
            std::free(record.name);
        if (record.name2 != patternPointer<char>())
            std::free(record.name2);
        if (record.includedFeatureIds != patternPointer<std::int32_t>())
            std::free(record.includedFeatureIds);
        if (record.processingUnits != patternPointer<VEXLOR_PROCESSUNIT>()) {
            if (record.numProcessingUnits != patternCount())
                for (std::uint32_t i = 0; i < record.numProcessingUnits; ++i)
                    std::free(record.processingUnits[i].text);
            std::free(record.processingUnits);
        }
        if (record.lineDirection != patternPointer<double>())
            std::free(record.lineDirection);
        if (record.patchDirection != patternPointer<double>())
            std::free(record.patchDirection);
    }

    /// A count field as the pattern left it.
    static std::uint32_t patternCount()
    {
        std::uint32_t count;
        std::memset(&count, pattern, sizeof count);
        return count;
    }

    /// A pointer field as the pattern left it.
    template <typename T>
    static T* patternPointer()
    {
        T* pointer;
        std::memset(&pointer, pattern, sizeof pointer);
        return pointer;
    }

    VEXLOR_FEATURE* get() { return &record; }
    VEXLOR_FEATURE* operator->() { return &record; }
};

inline VEXLOR_PROCESSUNIT makeUnit(std::int32_t base, char* text = nullptr)
{
    return VEXLOR_PROCESSUNIT{base, base + 1, base + 2, text, base + 4, base + 5, base + 6};
}

// Texts for the units of the feature fixtures: a feature keeps a unit's text as a pointer.
inline char unitTextA[] = "unit text A";
inline char unitTextB[] = "unit text B";

/// A record whose every field holds a value that no other field holds, and none of which
/// the feature fixtures of the tests use: the fields a feature must not read (`name2`, the
/// units, `reserved1`, `reserved2`, a line's `formLength`, the other kind's direction) hold
/// values too, so that reading one of them shows. The direction arrays are the arguments.
inline InputRecord tellingRecord(std::vector<double> lineDirection, std::vector<double> patchDirection)
{
    static char name2[] = "name2 of the record, never read";
    static VEXLOR_PROCESSUNIT units[] = {makeUnit(400)};
    InputRecord in;
    in.name = "name from the record, beyond a short-string buffer";
    in.record.fid = 83;
    in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(89);
    in.record.tipGroup = 97;
    in.record.area = 101.5;
    in.record.length = 103.5;
    in.record.formLength = 107.5;
    in.record.reserved1 = 109.5;
    in.record.reserved2 = 113.5;
    in.record.name2 = name2;
    in.record.numProcessingUnits = 1;
    in.record.processingUnits = units;
    in.ids = {127, 131};
    in.lineDirection = std::move(lineDirection);
    in.patchDirection = std::move(patchDirection);
    in.bBox = {151.5, 157.5};
    return in;
}

} // namespace vexlotest
