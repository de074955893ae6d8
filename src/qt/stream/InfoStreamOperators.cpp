#include <VEXLOUtils/QDataStreamOperators.h>

#include "qt/stream/StreamFormat_p.h"
#include "qt/stream/StreamReader_p.h"
#include "qt/stream/StreamWriter_p.h"

#include <cstdint>
#include <string>
#include <utility>

// The version data's and the display state's operators: texts and flags, no lists.

using namespace VEXLOUtils::streaming;

namespace VEXLOUtils {

QDataStream& operator<<(QDataStream& stream, const VersionData& version)
{
    if (!writable(stream, {version.programName.size(), version.currentPackage.size(),
                           version.revision.size(), version.compileDate.size(),
                           version.compileTime.size()}))
        return stream;
    StreamWriter out(stream);
    out.header(versionTag);
    out.text(version.programName);
    out.text(version.currentPackage);
    out.text(version.revision);
    out.text(version.compileDate);
    out.text(version.compileTime);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, VersionData& version)
{
    StreamReader in(stream);
    std::string texts[5];
    if (!in.header(versionTag))
        return stream;
    for (std::string& text : texts) {
        if (!in.text(text))
            return stream;
    }
    version.programName = std::move(texts[0]);
    version.currentPackage = std::move(texts[1]);
    version.revision = std::move(texts[2]);
    version.compileDate = std::move(texts[3]);
    version.compileTime = std::move(texts[4]);
    return stream;
}

} // namespace VEXLOUtils

QDataStream& operator<<(QDataStream& stream, const DisplayState& state)
{
    if (stream.status() != QDataStream::Ok)
        return stream;
    // isLabelShow() is the only read of the labels value, and it is not const.
    DisplayState copy(state);
    StreamWriter out(stream);
    out.header(displayTag);
    for (int value : {copy.getShowPressDir(), copy.getShowPressOrigin(), copy.getShowProcessDir(),
                      copy.getShowCamDir(), copy.getShowFeatures(), copy.getDisplayAllOPs(),
                      copy.isLabelShow(), copy.getColourStyle()})
        out.i32(value);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, DisplayState& state)
{
    StreamReader in(stream);
    if (!in.header(displayTag) || !in.fetch(8 * 4))
        return stream;
    // The stream holds the members in their order; the constructor takes the cam directions
    // before the flow direction, and the colour style before the labels.
    const std::int32_t pressDir = in.i32();
    const std::int32_t pressOrigin = in.i32();
    const std::int32_t processDir = in.i32();
    const std::int32_t camDir = in.i32();
    const std::int32_t features = in.i32();
    const std::int32_t allOPs = in.i32();
    const std::int32_t labelShow = in.i32();
    const std::int32_t colourStyle = in.i32();
    state = DisplayState(pressDir, pressOrigin, camDir, processDir, features, allOPs, colourStyle, labelShow);
    return stream;
}
