/*
 * Copies what a Stage reports into a plain struct and compares it as text. snapshot() reads the
 * stage once, text() writes the fields in a fixed order, and operator== and PrintTo both go
 * through text(), so two snapshots are equal exactly when they print alike.
 */
#pragma once

// Every datum of a Stage a host can read, cost properties by identity, for comparing whole
// stages; shown like the feature snapshots of Snapshots.h (texts escaped, doubles as
// hexadecimal floats).

#include "Snapshots.h"

#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostProperty.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace vexlotest {

struct StageSnapshot
{
    std::string label;
    int id = 0;
    int type = 0;
    std::vector<double> tipping;
    // Borrowed addresses that do not keep the properties alive; a snapshot that outlives them
    // could match a new property at a reused address.
    std::vector<const VEXLOData::CostProperty*> properties;
    std::vector<std::string> allowed;
    std::string typeString;
    std::string description;
    double length = 0.0;
    double height = 0.0;
    double width = 0.0;

    std::string text() const
    {
        using namespace snapshotText;
        std::ostringstream out;
        out << "Stage";
        field(out, "label"), put(out, label);
        field(out, "id"), put(out, id);
        field(out, "type"), put(out, type);
        field(out, "tipping"), put(out, tipping);
        field(out, "properties");
        // Only the address is written, so a clone with the same name and value still counts as
        // different.
        for (const VEXLOData::CostProperty* property : properties)
            put(out, static_cast<const void*>(property)), out << ' ';
        field(out, "allowed"), put(out, allowed);
        field(out, "typeString"), put(out, typeString);
        field(out, "description"), put(out, description);
        field(out, "length"), put(out, length);
        field(out, "height"), put(out, height);
        field(out, "width"), put(out, width);
        return out.str();
    }
};

// Comparing texts instead of members lets a NaN length match another NaN, and tells -0.0 from 0.0.
inline bool operator==(const StageSnapshot& a, const StageSnapshot& b) { return a.text() == b.text(); }
inline void PrintTo(const StageSnapshot& s, std::ostream* out) { *out << s.text(); }

inline StageSnapshot snapshot(const VEXLOUtils::Stage& stage)
{
    StageSnapshot s;
    s.label = stage.Label();
    s.id = stage.getStageID();
    s.type = stage.getStageType();
    s.tipping = stage.getTippingVector();
    // Keeps index order, so the same properties in another order give an unequal snapshot; an
    // empty pointer is kept as null.
    for (int i = 0; i < stage.CostPropertyCount(); ++i)
        s.properties.push_back(stage.CostPropertyAt(i).get());
    s.allowed = stage.AllowedOperationTypes();
    s.typeString = stage.getTypeString();
    s.description = stage.getDescription();
    s.length = stage.getToolLength();
    s.height = stage.getToolHeight();
    s.width = stage.getToolWidth();
    return s;
}

} // namespace vexlotest
