/*
 * Turns features, version data, stages and display states into one line of `name: value` text for
 * QDebug. In each operator that formats a value itself, a QDebugStateSaver is set up before
 * nospace() changes the stream, and the fields follow in a fixed order between parentheses. Inside
 * the namespace most fields pass through small helpers that place the commas and hand each value
 * to a put() overload for its type. Value objects are printed from a local copy, stages through
 * the pointer itself.
 */
#include <VEXLOUtils/QDebugOperators.h>

#include "qt/QtText_p.h"

#include <VEXLOUtils/DrawingStage.h>

#include <QMetaObject>

#include <string>

namespace VEXLOUtils {
namespace {

// The getters that are not const are called on a copy, so that printing leaves the object
// as it is whatever the getter does.

void put(QDebug& debug, double value) { debug << value; }
// For plain numbers the templates below find only the put() overloads declared above them, so a
// new overload for a built-in type belongs here. There is none for bool, which would be promoted
// to int and print as 1 or 0.
void put(QDebug& debug, int value) { debug << value; }
void put(QDebug& debug, const std::string& text) { debug << detail::qtText(text); }

/// `(a, b, c)`, each value as put() writes it.
template <typename List>
void putList(QDebug& debug, const List& values)
{
    debug << '(';
    // Empty before the first value and a comma after it, so 1, 2 gives `(1, 2)` and an empty list
    // gives `()`. As a const char* it is written without the quotes a QString would get.
    const char* separator = "";
    for (const auto& value : values) {
        debug << separator;
        put(debug, value);
        separator = ", ";
    }
    debug << ')';
}

/// `, name: value`, or `name: value` for the first field.
template <typename Value>
void putField(QDebug& debug, const char* name, const Value& value, bool first = false)
{
    debug << (first ? "" : ", ") << name << ": ";
    put(debug, value);
}

// Has no first-field form: the comma is always written, so another field must come before it.
template <typename Value>
void putListField(QDebug& debug, const char* name, const Value& values)
{
    debug << ", " << name << ": ";
    putList(debug, values);
}

/// What both features write after their class name, from a copy of the feature.
template <typename Feature>
void putFeatureLists(QDebug& debug, Feature& copy)
{
    putField(debug, "tipGroup", copy.getTipGroup());
    putListField(debug, "includedFeatureIds", copy.getIncludedFeatureids());
    // An unsigned size converts equally well to int and to double, so without the cast the call to
    // put() would be ambiguous.
    putField(debug, "processingUnits", static_cast<int>(copy.getProcessingUnitVector().size()));
    putListField(debug, "processingDirection", copy.processingDirection());
    putListField(debug, "bBox", copy.getBBox());
}

} // namespace

QDebug operator<<(QDebug debug, const LINEFEATURE& line)
{
    // Must come before nospace(), since it records the settings to put back. Copies of a QDebug
    // share one stream, so the returned copy has the caller's settings again once the saver is
    // destroyed.
    const QDebugStateSaver saver(debug);
    LINEFEATURE copy(line);
    debug.nospace() << "VEXLOUtils::LINEFEATURE(";
    // The `true` drops the leading comma; without it the line would start `(, fid: `.
    putField(debug, "fid", copy.getFid(), true);
    putField(debug, "name", copy.name());
    putField(debug, "type", static_cast<int>(copy.type()));
    putField(debug, "area", copy.area());
    putField(debug, "length", copy.length());
    // Written directly rather than through putField(), whose int overload would turn `true` into
    // 1.
    debug << ", cutableFromZ: " << copy.cutableFromZ();
    putFeatureLists(debug, copy);
    debug << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const PATCHFEATURE& patch)
{
    const QDebugStateSaver saver(debug);
    PATCHFEATURE copy(patch);
    debug.nospace() << "VEXLOUtils::PATCHFEATURE(";
    putField(debug, "fid", copy.getFid(), true);
    putField(debug, "name", copy.name());
    putField(debug, "type", static_cast<int>(copy.type()));
    putField(debug, "area", copy.area());
    putField(debug, "cutLength", copy.cutLength());
    putField(debug, "formLength", copy.formLength());
    // Each field in here starts with a comma, which relies on the fields already written above.
    putFeatureLists(debug, copy);
    debug << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const VersionData& version)
{
    const QDebugStateSaver saver(debug);
    VersionData copy(version);
    debug.nospace() << "VEXLOUtils::VersionData(";
    putField(debug, "programName", copy.getProgramName(), true);
    putField(debug, "currentPackage", copy.getCurrentPackage());
    putField(debug, "revision", copy.getRevision());
    putField(debug, "compileDate", copy.getCompileDate());
    putField(debug, "compileTime", copy.getCompileTime());
    debug << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const Stage* stage)
{
    const QDebugStateSaver saver(debug);
    if (!stage) {
        // The early return still runs the saver's destructor, so the caller's settings come back
        // on this path too.
        debug.nospace() << "VEXLOUtils::Stage(0x0)";
        return debug;
    }
    // The cast to void pointer prints the bare address; streaming `stage` itself would call this
    // operator again without end.
    debug.nospace() << stage->metaObject()->className() << '(' << static_cast<const void*>(stage);
    if (!stage->objectName().isEmpty())
        debug << ", objectName: " << stage->objectName();
    putField(debug, "label", stage->Label());
    putField(debug, "stageID", stage->getStageID());
    putField(debug, "stageType", stage->getStageType());
    putField(debug, "typeString", stage->getTypeString());
    putField(debug, "description", stage->getDescription());
    putListField(debug, "tippingVector", stage->getTippingVector());
    putField(debug, "toolLength", stage->getToolLength());
    putField(debug, "toolHeight", stage->getToolHeight());
    putField(debug, "toolWidth", stage->getToolWidth());
    putListField(debug, "allowedOperationTypes", stage->AllowedOperationTypes());
    putField(debug, "costPropertyCount", stage->CostPropertyCount());
    // The drawing type's getters only ask the driver, as the properties do.
    if (auto* drawing = const_cast<DrawingStage*>(qobject_cast<const DrawingStage*>(stage))) {
        // Reached only when qobject_cast succeeds, so a plain stage ends with costPropertyCount.
        putField(debug, "drawingTypeValue", drawing->DrawingTypeValue());
        putField(debug, "drawingTypeString", drawing->DrawingTypeString());
    }
    debug << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const boost::shared_ptr<Stage>& stage)
{
    // The cast selects the pointer operator above, which also handles an empty shared pointer, as
    // get() then returns null.
    return debug << static_cast<const Stage*>(stage.get());
}

} // namespace VEXLOUtils

QDebug operator<<(QDebug debug, const DisplayState& state)
{
    const QDebugStateSaver saver(debug);
    DisplayState copy(state);
    // The put helpers belong to the other namespace, so the values are streamed directly here and
    // the commas are spelled out by hand.
    debug.nospace() << "DisplayState(pressDirection: " << copy.getShowPressDir()
                    << ", pressOrigin: " << copy.getShowPressOrigin()
                    << ", processFlowDirection: " << copy.getShowProcessDir()
                    << ", camDirections: " << copy.getShowCamDir()
                    << ", features: " << copy.getShowFeatures()
                    << ", allOPs: " << copy.getDisplayAllOPs()
                    << ", labels: " << copy.isLabelShow()
                    << ", colourStyle: " << copy.getColourStyle() << ')';
    return debug;
}
