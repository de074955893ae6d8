#pragma once

// Every value a stage's stream form carries, as one text: the stage's snapshot with each cost
// property by name and value (an empty entry as "empty") in place of its identity, the kind
// of stage and, for a drawing stage, its drawing type. Two stages that are copies of each
// other through a stream give the same text.

#include "StageSnapshot.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include <ostream>
#include <sstream>
#include <string>

namespace vexlotest {

inline std::string stageValuesText(const VEXLOUtils::Stage& stage)
{
    using namespace snapshotText;
    StageSnapshot s = snapshot(stage);
    s.properties.clear();
    std::ostringstream out;
    out << s.text();
    field(out, "cost");
    for (int i = 0; i < stage.CostPropertyCount(); ++i) {
        const auto property = stage.CostPropertyAt(i);
        if (!property) {
            out << "empty ";
            continue;
        }
        put(out, property->name());
        out << '=';
        put(out, property->value());
        out << ' ';
    }
    field(out, "kind");
    // The accessors of a drawing stage are not const; they change nothing.
    auto* drawing = dynamic_cast<VEXLOUtils::DrawingStage*>(const_cast<VEXLOUtils::Stage*>(&stage));
    if (!drawing) {
        out << "Stage";
        return out.str();
    }
    out << "DrawingStage ";
    put(out, drawing->DrawingTypeValue());
    out << ' ';
    put(out, drawing->DrawingTypeString());
    return out.str();
}

} // namespace vexlotest
