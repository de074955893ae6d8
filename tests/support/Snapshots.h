#pragma once

// Whole-object snapshots: every member of a feature, read through its getters, and every
// byte of a record. Tests compare snapshots instead of picking members, so a member that a
// read, copy, assignment or reset forgets fails the test whichever member it is, and the
// failure message lists every member of both sides.
//
// Doubles are shown and compared as hexadecimal floats, so 0.0 and -0.0 differ and a NaN
// equals a NaN; units are compared field by field, their text pointers included.

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include "stages/LoggedKey_p.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace vexlotest {

namespace snapshotText {

inline void put(std::ostream& out, double value) { out << std::hexfloat << value << std::defaultfloat; }
inline void put(std::ostream& out, int value) { out << value; }
inline void put(std::ostream& out, bool value) { out << (value ? "true" : "false"); }
inline void put(std::ostream& out, const void* value) { out << "ptr(" << value << ')'; }

// Written as a logged key is: on one line, and unambiguous, so that equal texts mean equal
// strings.
inline void put(std::ostream& out, const std::string& value)
{
    std::string text;
    VEXLOUtils::detail::appendLoggedKey(text, value);
    out << '"' << text << '"';
}

inline void put(std::ostream& out, const VEXLOR_PROCESSUNIT& unit)
{
    out << '{' << unit.word0 << ',' << unit.word1 << ',' << unit.word2 << ",text=";
    put(out, static_cast<const void*>(unit.text));
    out << ',' << unit.word4 << ',' << unit.word5 << ',' << unit.word6 << '}';
}

template <typename T>
void put(std::ostream& out, const std::vector<T>& values)
{
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            out << ' ';
        put(out, values[i]);
    }
    out << ']';
}

inline void field(std::ostream& out, const char* name) { out << "\n  " << name << ": "; }

} // namespace snapshotText

/// Every member of a LINEFEATURE, in declaration order.
struct LineSnapshot
{
    std::string name;
    int type = 0;
    int fid = 0;
    double area = 0.0;
    double length = 0.0;
    bool cutableFromZ = false;
    std::vector<int> includedFeatureIds;
    std::vector<VEXLOR_PROCESSUNIT> processingUnits;
    std::vector<double> processingDirection;
    std::vector<double> bBox;
    int tipGroup = 0;

    std::string text() const
    {
        using namespace snapshotText;
        std::ostringstream out;
        out << "LINEFEATURE";
        field(out, "name"); put(out, name);
        field(out, "type"); put(out, type);
        field(out, "fid"); put(out, fid);
        field(out, "area"); put(out, area);
        field(out, "length"); put(out, length);
        field(out, "cutableFromZ"); put(out, cutableFromZ);
        field(out, "includedFeatureIds"); put(out, includedFeatureIds);
        field(out, "processingUnits"); put(out, processingUnits);
        field(out, "processingDirection"); put(out, processingDirection);
        field(out, "bBox"); put(out, bBox);
        field(out, "tipGroup"); put(out, tipGroup);
        return out.str();
    }
};

/// Every member of a PATCHFEATURE, in declaration order, and the included ids a second time
/// as the trim curves, which are read through their own getter.
struct PatchSnapshot
{
    int type = 0;
    int fid = 0;
    double cutLength = 0.0;
    double formLength = 0.0;
    double area = 0.0;
    std::string name;
    std::vector<double> processingDirection;
    std::vector<int> includedFeatureIds;
    std::vector<int> includedTrimCurves;
    int tipGroup = 0;
    std::vector<VEXLOR_PROCESSUNIT> processingUnits;
    std::vector<double> bBox;

    std::string text() const
    {
        using namespace snapshotText;
        std::ostringstream out;
        out << "PATCHFEATURE";
        field(out, "type"); put(out, type);
        field(out, "fid"); put(out, fid);
        field(out, "cutLength"); put(out, cutLength);
        field(out, "formLength"); put(out, formLength);
        field(out, "area"); put(out, area);
        field(out, "name"); put(out, name);
        field(out, "processingDirection"); put(out, processingDirection);
        field(out, "includedFeatureIds"); put(out, includedFeatureIds);
        field(out, "includedTrimCurves"); put(out, includedTrimCurves);
        field(out, "tipGroup"); put(out, tipGroup);
        field(out, "processingUnits"); put(out, processingUnits);
        field(out, "bBox"); put(out, bBox);
        return out.str();
    }
};

/// A unit's seven fields as text, for comparing units without their padding bytes.
inline std::string unitText(const VEXLOR_PROCESSUNIT& unit)
{
    std::ostringstream out;
    snapshotText::put(out, unit);
    return out.str();
}

inline bool operator==(const LineSnapshot& a, const LineSnapshot& b) { return a.text() == b.text(); }
inline bool operator==(const PatchSnapshot& a, const PatchSnapshot& b) { return a.text() == b.text(); }
inline void PrintTo(const LineSnapshot& s, std::ostream* out) { *out << s.text(); }
inline void PrintTo(const PatchSnapshot& s, std::ostream* out) { *out << s.text(); }

inline std::vector<double> asVector(const std::deque<double>& values)
{
    return std::vector<double>(values.begin(), values.end());
}

// Some getters are not const although they change nothing; the snapshot calls them on the
// feature itself rather than on a copy, so that a copy constructor under test is not also
// the means of taking the snapshot.
inline LineSnapshot snapshot(const VEXLOUtils::LINEFEATURE& constFeature)
{
    auto& feature = const_cast<VEXLOUtils::LINEFEATURE&>(constFeature);
    LineSnapshot s;
    s.name = feature.name();
    s.type = static_cast<int>(feature.type());
    s.fid = feature.getFid();
    s.area = feature.area();
    s.length = feature.length();
    s.cutableFromZ = feature.cutableFromZ();
    s.includedFeatureIds = feature.getIncludedFeatureids();
    s.processingUnits = feature.getProcessingUnitVector();
    s.processingDirection = asVector(feature.processingDirection());
    s.bBox = feature.getBBox();
    s.tipGroup = feature.getTipGroup();
    return s;
}

inline PatchSnapshot snapshot(const VEXLOUtils::PATCHFEATURE& constFeature)
{
    auto& feature = const_cast<VEXLOUtils::PATCHFEATURE&>(constFeature);
    PatchSnapshot s;
    s.type = static_cast<int>(feature.type());
    s.fid = feature.getFid();
    s.cutLength = feature.cutLength();
    s.formLength = feature.formLength();
    s.area = feature.area();
    s.name = feature.name();
    s.processingDirection = asVector(feature.processingDirection());
    s.includedFeatureIds = feature.getIncludedFeatureids();
    s.includedTrimCurves = feature.includedTrimCurves();
    s.tipGroup = feature.getTipGroup();
    s.processingUnits = feature.getProcessingUnitVector();
    s.bBox = feature.getBBox();
    return s;
}

/// Every byte of a record, its alignment gaps included; printed field by field, then the
/// bytes of the record that no field covers.
struct RecordSnapshot
{
    VEXLOR_FEATURE record;

    explicit RecordSnapshot(const VEXLOR_FEATURE& from) { std::memcpy(&record, &from, sizeof record); }

    std::string text() const
    {
        using namespace snapshotText;
        const VEXLOR_FEATURE& r = record;
        std::ostringstream out;
        out << "VEXLOR_FEATURE";
        field(out, "fid"); put(out, r.fid);
        field(out, "name"); put(out, static_cast<const void*>(r.name));
        field(out, "name2"); put(out, static_cast<const void*>(r.name2));
        field(out, "type"); put(out, static_cast<int>(r.type));
        field(out, "tipGroup"); put(out, r.tipGroup);
        field(out, "numIncludedFeatureIds"); out << r.numIncludedFeatureIds;
        field(out, "includedFeatureIds"); put(out, static_cast<const void*>(r.includedFeatureIds));
        field(out, "numProcessingUnits"); out << r.numProcessingUnits;
        field(out, "processingUnits"); put(out, static_cast<const void*>(r.processingUnits));
        field(out, "length"); put(out, r.length);
        field(out, "numLineDirection"); out << r.numLineDirection;
        field(out, "lineDirection"); put(out, static_cast<const void*>(r.lineDirection));
        field(out, "area"); put(out, r.area);
        field(out, "formLength"); put(out, r.formLength);
        field(out, "numPatchDirection"); out << r.numPatchDirection;
        field(out, "patchDirection"); put(out, static_cast<const void*>(r.patchDirection));
        field(out, "reserved1"); put(out, r.reserved1);
        field(out, "reserved2"); put(out, r.reserved2);
        field(out, "numBBox"); out << r.numBBox;
        field(out, "bBox"); put(out, static_cast<const void*>(r.bBox));
        field(out, "all bytes");
        unsigned char bytes[sizeof r];
        std::memcpy(bytes, &r, sizeof r);
        for (unsigned char b : bytes)
            out << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
        return out.str();
    }
};

inline bool operator==(const RecordSnapshot& a, const RecordSnapshot& b)
{
    return std::memcmp(&a.record, &b.record, sizeof a.record) == 0;
}
inline void PrintTo(const RecordSnapshot& s, std::ostream* out) { *out << s.text(); }

} // namespace vexlotest
