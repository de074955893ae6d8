/*
 * Derives what a feature and its written record must hold from the fuzz input, and compares the
 * library's results with that. RecordPlan turns the bytes into values and back, and
 * runRecordRoundTrip carries a plan through record, feature, written record and second feature.
 * LineKind and PatchKind supply what differs between the two feature classes at compile time, so
 * both targets run the same code. The input record points into the plan's own vectors, so the plan
 * has to stay alive and unchanged for the whole round.
 */
#pragma once

// One round of the record fuzzers, shared by the line and the patch target: build a record
// from the input (every count matches its array), read it into a feature, write the feature
// back with convertToVEXLOR_FEATURE, check both directions field by field, free what was
// written. The fields a kind never reads carry a poisoned pointer with the largest count, so
// following one crashes at once.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Records.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace vexlofuzz {

// Lists stay small enough for thousands of runs a second; long lists are the unit tests' job.
constexpr std::uint16_t maxListLength = 4096;
// A unit count is one byte taken modulo 17, so it lies in 0..16: a byte of 40 gives 6 units.
constexpr std::uint8_t maxUnits = 16;

/// What a fuzz input describes; decode() and encode() are the two directions of its format.
struct RecordPlan
{
    // The bits combine freely, and the three unused ones are ignored. Flags 0x12, for example,
    // read a record without an ids pointer into a feature that already holds ids, which must keep
    // exactly those.
    enum Flag : std::uint8_t {
        NullName = 0x01,       ///< name pointer null (reads as empty)
        NullIds = 0x02,        ///< ids pointer null, count kept (reads as no ids)
        NullDirection = 0x04,  ///< direction pointer null, count kept
        NullBBox = 0x08,       ///< bounding-box pointer null, count kept
        IntoExisting = 0x10,   ///< read with getValuesFromVEXLOR_FEATURE into a feature holding values
    };

    std::uint8_t flags = 0;
    std::int32_t fid = 0;
    std::int32_t type = 0;
    std::int32_t tipGroup = 0;
    double length = 0.0;
    double area = 0.0;
    double formLength = 0.0;
    double reserved1 = 0.0;
    double reserved2 = 0.0;
    std::string name;                 ///< raw bytes, NULs included; the record stops at the first
    std::vector<std::int32_t> ids;
    std::vector<double> direction;    ///< the direction array this kind reads
    std::vector<double> bBox;
    std::vector<VEXLOR_PROCESSUNIT> units; ///< added to the feature before it is written

    bool has(Flag flag) const { return (flags & flag) != 0; }

    // Reads the fields in a fixed order, each list behind its own count. encode() has to follow
    // every change made here, and a changed order gives existing inputs another meaning.
    static RecordPlan decode(const std::uint8_t* data, std::size_t size)
    {
        FuzzInput in(data, size);
        RecordPlan plan;
        plan.flags = in.take<std::uint8_t>();
        plan.fid = in.take<std::int32_t>();
        plan.type = in.take<std::int32_t>();
        plan.tipGroup = in.take<std::int32_t>();
        plan.length = in.takeDouble();
        plan.area = in.takeDouble();
        plan.formLength = in.takeDouble();
        plan.reserved1 = in.takeDouble();
        plan.reserved2 = in.takeDouble();
        // The modulo maps any 16-bit count into 0..4096: 5000 becomes 903, while a count up to
        // 4096 stays itself. That second property lets encode() write plain sizes.
        plan.name = in.takeBytes(in.take<std::uint16_t>() % (maxListLength + 1));
        plan.ids.resize(in.take<std::uint16_t>() % (maxListLength + 1));
        for (auto& id : plan.ids)
            id = in.take<std::int32_t>();
        plan.direction.resize(in.take<std::uint16_t>() % (maxListLength + 1));
        for (auto& value : plan.direction)
            value = in.takeDouble();
        plan.bBox.resize(in.take<std::uint16_t>() % (maxListLength + 1));
        for (auto& value : plan.bBox)
            value = in.takeDouble();
        plan.units.resize(in.take<std::uint8_t>() % (maxUnits + 1));
        for (auto& unit : plan.units) {
            // Six numbers per unit are read. The text pointer is not part of the format and is set
            // to null.
            unit.word0 = in.take<std::int32_t>();
            unit.word1 = in.take<std::int32_t>();
            unit.word2 = in.take<std::int32_t>();
            unit.word4 = in.take<std::int32_t>();
            unit.word5 = in.take<std::int32_t>();
            unit.word6 = in.take<std::int32_t>();
            unit.text = nullptr;
        }
        return plan;
    }

    // Inverts decode() only for plans within its limits. A name of 5000 bytes would be read back
    // as 903, and the bytes left over would be taken for the ids that follow.
    std::string encode() const
    {
        SeedWriter out;
        out.put(flags);
        out.put(fid);
        out.put(type);
        out.put(tipGroup);
        for (double value : {length, area, formLength, reserved1, reserved2})
            out.putDouble(value);
        out.put(static_cast<std::uint16_t>(name.size()));
        out.putBytes(name);
        out.put(static_cast<std::uint16_t>(ids.size()));
        for (std::int32_t id : ids)
            out.put(id);
        out.put(static_cast<std::uint16_t>(direction.size()));
        for (double value : direction)
            out.putDouble(value);
        out.put(static_cast<std::uint16_t>(bBox.size()));
        for (double value : bBox)
            out.putDouble(value);
        out.put(static_cast<std::uint8_t>(units.size()));
        // Same word order as in decode(), with text left out.
        for (const auto& unit : units)
            for (std::int32_t word : {unit.word0, unit.word1, unit.word2, unit.word4, unit.word5, unit.word6})
                out.put(word);
        return out.bytes();
    }
};

// The isLine constant selects the `if constexpr` branches, so calls that only one class has, such
// as cutableFromZ, are not compiled for the other.
struct LineKind
{
    using Feature = VEXLOUtils::LINEFEATURE;
    static constexpr bool isLine = true;
    static double length(const Feature& feature) { return feature.length(); }
};

// The record's one length field is read through cutLength() here and through length() for a line.
struct PatchKind
{
    using Feature = VEXLOUtils::PATCHFEATURE;
    static constexpr bool isLine = false;
    static double length(const Feature& feature) { return feature.cutLength(); }
};

// Not null, so a null test in the library does not hide a wrong access. The address lies in the
// lowest page, which common systems leave unmapped.
template <typename T>
T* poisoned()
{
    return reinterpret_cast<T*>(std::uintptr_t{0x10});
}

// 4294967295, so code that trusts the count goes on to touch the poisoned pointer.
constexpr std::uint32_t poisonedCount = std::numeric_limits<std::uint32_t>::max();

// Values travel by copy, so a NaN keeps its payload; compare bit patterns.
inline bool sameBits(double a, double b)
{
    // With == a NaN would differ from itself, and 0.0 would pass for -0.0.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Works for any container with size() and iteration. The sizes are compared first, which keeps the
// index into `expected` in range.
template <typename Sequence>
bool sameDoubles(const Sequence& actual, const std::vector<double>& expected)
{
    if (actual.size() != expected.size())
        return false;
    std::size_t i = 0;
    for (double value : actual)
        if (!sameBits(value, expected[i++]))
            return false;
    return true;
}

inline bool sameDoubles(const double* actual, std::uint32_t count, const std::vector<double>& expected)
{
    // An empty list passes whatever its pointer is, since memcmp must not be given a null one.
    // Three values compare 24 bytes.
    return count == expected.size()
        && (count == 0 || std::memcmp(actual, expected.data(), count * sizeof(double)) == 0);
}

// Runs one input through both directions for one kind. The expectations are kept in plain vectors
// beside the feature and grow with it, step by step.
template <typename Kind>
void runRecordRoundTrip(const std::uint8_t* data, std::size_t size)
{
    using Feature = typename Kind::Feature;
    const RecordPlan plan = RecordPlan::decode(data, size);

    // The host's record: real arrays where this kind reads, poison where it must not.
    std::string nameBuffer = plan.name;
    // Ends the text for the record. If the input holds a NUL earlier, as in "AB", NUL, "C", the
    // record's name ends there, and expectedName, built through c_str(), is "AB" as well.
    nameBuffer.push_back('\0');
    VEXLOR_FEATURE in;
    std::memset(&in, 0, sizeof in);
    in.fid = plan.fid;
    in.name = plan.has(RecordPlan::NullName) ? nullptr : nameBuffer.data();
    in.name2 = poisoned<char>();
    in.type = static_cast<VEXLOR_FEATURE_TYPES>(plan.type);
    in.tipGroup = plan.tipGroup;
    in.numIncludedFeatureIds = static_cast<std::uint32_t>(plan.ids.size());
    // Three cases: null with the count kept, poison with a count of 0, or the real array. The
    // middle one catches a reader that touches the pointer of an empty list. The cast is needed
    // because the record's pointers are not const.
    in.includedFeatureIds = plan.has(RecordPlan::NullIds) ? nullptr
        : plan.ids.empty() ? poisoned<std::int32_t>() : const_cast<std::int32_t*>(plan.ids.data());
    in.numProcessingUnits = poisonedCount;
    in.processingUnits = poisoned<VEXLOR_PROCESSUNIT>();
    in.length = plan.length;
    in.area = plan.area;
    in.formLength = plan.formLength;
    in.reserved1 = plan.reserved1;
    in.reserved2 = plan.reserved2;
    double* direction = plan.has(RecordPlan::NullDirection) ? nullptr
        : plan.direction.empty() ? poisoned<double>() : const_cast<double*>(plan.direction.data());
    const auto directionCount = static_cast<std::uint32_t>(plan.direction.size());
    // Only the direction array of the kind's own name is real; the other is poisoned.
    if constexpr (Kind::isLine) {
        in.numLineDirection = directionCount;
        in.lineDirection = direction;
        in.numPatchDirection = poisonedCount;
        in.patchDirection = poisoned<double>();
    } else {
        in.numPatchDirection = directionCount;
        in.patchDirection = direction;
        in.numLineDirection = poisonedCount;
        in.lineDirection = poisoned<double>();
    }
    in.numBBox = static_cast<std::uint32_t>(plan.bBox.size());
    in.bBox = plan.has(RecordPlan::NullBBox) ? nullptr
        : plan.bBox.empty() ? poisoned<double>() : const_cast<double*>(plan.bBox.data());

    // What the feature must hold afterwards: the lists it had, then the record's.
    std::vector<int> expectedIds;
    std::vector<double> expectedDirection;
    std::vector<double> expectedBBox;
    std::vector<VEXLOR_PROCESSUNIT> expectedUnits;
    Feature feature;
    // Reading into a feature that holds values replaces the scalars and the name but appends to
    // the lists: ids 5, -6 and a record with 7 give 5, -6, 7.
    if (plan.has(RecordPlan::IntoExisting)) {
        feature.setName("previous name, long enough to live on the heap");
        feature.setFid(-99);
        feature.setIncludedFeatureIDS({5, -6});
        feature.setProcessingDirection({1.0, -2.0});
        feature.setBBox({-1.0});
        feature.addProcessingUnit(VEXLOR_PROCESSUNIT{1, 2, 3, poisoned<char>(), 4, 5, 6});
        expectedIds = {5, -6};
        expectedDirection = {1.0, -2.0};
        expectedBBox = {-1.0};
        // Taken before the read, so the size check further down notices a read that adds or drops
        // units.
        expectedUnits = feature.getProcessingUnitVector();
        feature.getValuesFromVEXLOR_FEATURE(in);
    } else {
        // Goes through a temporary, so the feature's assignment is exercised along with the
        // constructor.
        feature = Feature(in);
    }
    // A null pointer adds nothing, even though the record's count may still be above 0.
    if (!plan.has(RecordPlan::NullIds))
        expectedIds.insert(expectedIds.end(), plan.ids.begin(), plan.ids.end());
    if (!plan.has(RecordPlan::NullDirection))
        expectedDirection.insert(expectedDirection.end(), plan.direction.begin(), plan.direction.end());
    if (!plan.has(RecordPlan::NullBBox))
        expectedBBox.insert(expectedBBox.end(), plan.bBox.begin(), plan.bBox.end());
    const std::string expectedName = plan.has(RecordPlan::NullName) ? std::string() : std::string(nameBuffer.c_str());

    VEXLOFUZZ_CHECK(feature.name() == expectedName);
    VEXLOFUZZ_CHECK(feature.getFid() == plan.fid);
    VEXLOFUZZ_CHECK(feature.type() == plan.type);
    VEXLOFUZZ_CHECK(feature.getTipGroup() == plan.tipGroup);
    VEXLOFUZZ_CHECK(sameBits(Kind::length(feature), plan.length));
    VEXLOFUZZ_CHECK(sameBits(feature.area(), plan.area));
    VEXLOFUZZ_CHECK(feature.getIncludedFeatureids() == expectedIds);
    VEXLOFUZZ_CHECK(sameDoubles(feature.processingDirection(), expectedDirection));
    VEXLOFUZZ_CHECK(sameDoubles(feature.getBBox(), expectedBBox));
    VEXLOFUZZ_CHECK(feature.getProcessingUnitVector().size() == expectedUnits.size());
    if constexpr (Kind::isLine) {
        // The flag follows the record's own direction, not the joined list. Reading 0, 0, 1 into a
        // feature that held 1, -2 gives 1, -2, 0, 0, 1, whose third value is 0, and yet the line
        // must be cutable.
        const bool cutable = !plan.has(RecordPlan::NullDirection) && plan.direction.size() > 2
            && plan.direction[2] == 1.0;
        VEXLOFUZZ_CHECK(feature.cutableFromZ() == cutable);
    } else {
        VEXLOFUZZ_CHECK(sameBits(feature.formLength(), plan.formLength));
    }

    // Units the feature holds point at poison: the writer replaces texts, never reads them.
    for (VEXLOR_PROCESSUNIT unit : plan.units) {
        unit.text = poisoned<char>();
        feature.addProcessingUnit(unit);
        expectedUnits.push_back(unit);
    }

    VEXLOR_FEATURE out;
    // With this fill, a field the writer forgets shows as garbage instead of passing for a zero.
    // It also means the writer may not read or free what the record held before.
    std::memset(&out, 0xA5, sizeof out);
    VEXLOR_FEATURE untouched;
    // Keeps the fill pattern for the fields a patch must leave alone.
    std::memcpy(&untouched, &out, sizeof out);
    feature.convertToVEXLOR_FEATURE(&out);

    VEXLOFUZZ_CHECK(out.fid == plan.fid);
    VEXLOFUZZ_CHECK(out.type == plan.type);
    VEXLOFUZZ_CHECK(out.tipGroup == plan.tipGroup);
    VEXLOFUZZ_CHECK(sameBits(out.length, plan.length));
    VEXLOFUZZ_CHECK(sameBits(out.area, plan.area));
    // The two names must be separate buffers, because the release frees both.
    VEXLOFUZZ_CHECK(out.name != nullptr && out.name2 != nullptr && out.name != out.name2);
    // One byte more than the name, so the closing NUL is compared too.
    VEXLOFUZZ_CHECK(std::memcmp(out.name, expectedName.c_str(), expectedName.size() + 1) == 0);
    VEXLOFUZZ_CHECK(std::memcmp(out.name2, expectedName.c_str(), expectedName.size() + 1) == 0);
    VEXLOFUZZ_CHECK(out.numIncludedFeatureIds == expectedIds.size());
    VEXLOFUZZ_CHECK(expectedIds.empty()
                    || std::memcmp(out.includedFeatureIds, expectedIds.data(), expectedIds.size() * sizeof(int)) == 0);
    // Both kinds write the patch direction; a line writes its own direction array as well.
    VEXLOFUZZ_CHECK(sameDoubles(out.patchDirection, out.numPatchDirection, expectedDirection));
    if constexpr (Kind::isLine) {
        VEXLOFUZZ_CHECK(sameDoubles(out.lineDirection, out.numLineDirection, expectedDirection));
        // Same contents but separate buffers, again because each is freed on its own. Empty lists
        // are exempt, as both pointers may then be null.
        VEXLOFUZZ_CHECK(expectedDirection.empty() || out.lineDirection != out.patchDirection);
        // A line does not keep the form length: whatever the input record had, the written one
        // holds 0.0.
        VEXLOFUZZ_CHECK(sameBits(out.formLength, 0.0));
        VEXLOFUZZ_CHECK(sameBits(out.reserved1, 0.0) && sameBits(out.reserved2, 0.0));
    } else {
        VEXLOFUZZ_CHECK(out.numLineDirection == 0 && out.lineDirection == nullptr);
        VEXLOFUZZ_CHECK(sameBits(out.formLength, plan.formLength));
        // Compared as bytes with the saved pattern, so even writing the input's reserved values
        // here would fail.
        VEXLOFUZZ_CHECK(std::memcmp(&out.reserved1, &untouched.reserved1, sizeof out.reserved1) == 0);
        VEXLOFUZZ_CHECK(std::memcmp(&out.reserved2, &untouched.reserved2, sizeof out.reserved2) == 0);
    }
    // The box stays in the feature: a written record has none, even when the feature holds values.
    VEXLOFUZZ_CHECK(out.numBBox == 0 && out.bBox == nullptr);
    VEXLOFUZZ_CHECK(out.numProcessingUnits == expectedUnits.size());
    for (std::uint32_t i = 0; i < out.numProcessingUnits; ++i) {
        const VEXLOR_PROCESSUNIT& written = out.processingUnits[i];
        const VEXLOR_PROCESSUNIT& held = expectedUnits[i];
        VEXLOFUZZ_CHECK(written.word0 == held.word0 && written.word1 == held.word1 && written.word2 == held.word2
                        && written.word4 == held.word4 && written.word5 == held.word5 && written.word6 == held.word6);
        // Every unit gets a new empty text in place of the held pointer, which is poison here, so
        // freeing the record does not touch the feature's own pointer.
        VEXLOFUZZ_CHECK(written.text != nullptr && written.text != held.text && written.text[0] == '\0');
    }

    // Read back, the written record gives the same feature again, without box or units.
    Feature back(out);
    VEXLOFUZZ_CHECK(back.name() == expectedName);
    VEXLOFUZZ_CHECK(back.getFid() == plan.fid);
    VEXLOFUZZ_CHECK(back.getIncludedFeatureids() == expectedIds);
    // For a patch this reads patchDirection and for a line lineDirection, so each kind checks the
    // array it wrote for itself.
    VEXLOFUZZ_CHECK(sameDoubles(back.processingDirection(), expectedDirection));
    VEXLOFUZZ_CHECK(back.getBBox().empty());
    // The written record may well carry units, up to 17 with the earlier one, but reading a record
    // does not take them over.
    VEXLOFUZZ_CHECK(back.getProcessingUnitVector().empty());

    // The caller owns the written buffers, so a round without this would leak them. It comes last
    // because the checks above and `back` read from `out`.
    vexlotest::freeRecordBuffers(out);
}

} // namespace vexlofuzz
