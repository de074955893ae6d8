#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include "stages/StageMembers_p.h"
#include "qt/stream/ListCodecs_p.h"
#include "qt/stream/StreamFormat_p.h"
#include "qt/stream/StreamReader_p.h"
#include "qt/stream/StreamWriter_p.h"

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The stages' operators, a drawing stage's under a tag of its own, and those of a shared
// pointer to a stage, which makes a stage of the kind the stream holds.

namespace VEXLOUtils {

using namespace streaming;

QDataStream& operator<<(QDataStream& stream, const Stage& stage)
{
    using Members = detail::MemberAccess<Stage>;
    const auto* drawing = dynamic_cast<const DrawingStage*>(&stage);
    const boost::shared_ptr<VEXLOData::CostDriverEnum>* drawingType =
        drawing ? &detail::MemberAccess<DrawingStage>::drawingType(*drawing) : nullptr;
    const std::string drawingText = drawingType && *drawingType ? (*drawingType)->getString() : std::string();
    // Each property's name is asked for once; what is written is what was checked.
    const auto& costProperties = Members::costProperties(stage);
    std::vector<std::string> costNames;
    costNames.reserve(costProperties.size());
    for (const auto& property : costProperties)
        costNames.push_back(property ? property->name() : std::string());
    const auto& allowed = Members::allowedOperationTypes(stage);
    if (!writable(stream, {Members::label(stage).size(), Members::tippingVector(stage).size(),
                           costProperties.size(), allowed.size(), Members::typeString(stage).size(),
                           Members::description(stage).size(), drawingText.size()}))
        return stream;
    for (const std::string& text : costNames) {
        if (!writable(stream, {text.size()}))
            return stream;
    }
    for (const std::string& text : allowed) {
        if (!writable(stream, {text.size()}))
            return stream;
    }

    StreamWriter out(stream);
    out.header(drawing ? drawingStageTag : stageTag);
    out.text(Members::label(stage));
    out.i32(stage.getStageID());
    out.i32(stage.getStageType());
    out.list(Members::tippingVector(stage), Words<double>{});
    out.u32(static_cast<std::uint32_t>(costProperties.size()));
    for (std::size_t i = 0; i < costProperties.size(); ++i) {
        out.u8(costProperties[i] ? 1 : 0);
        if (!costProperties[i])
            continue;
        out.text(costNames[i]);
        const double value = costProperties[i]->value();
        out.f64(value);
    }
    out.u32(static_cast<std::uint32_t>(allowed.size()));
    for (const std::string& text : allowed)
        out.text(text);
    out.text(Members::typeString(stage));
    out.text(Members::description(stage));
    out.f64(Members::toolLength(stage));
    out.f64(Members::toolHeight(stage));
    out.f64(Members::toolWidth(stage));
    if (drawingType) {
        out.u8(*drawingType ? 1 : 0);
        if (*drawingType) {
            const double value = (*drawingType)->getValue();
            out.f64(value);
            out.text(drawingText);
        }
    }
    return stream;
}

namespace {

/// The stream form of a stage, read aside: the stage's values, and for a drawing stage's
/// form its drawing type (empty when the form says so).
struct StageForm
{
    detail::StageValues values;
    bool drawing = false;
    boost::shared_ptr<VEXLOData::CostDriverEnum> drawingType;
};

// Lists of entries grow as the entries arrive, never by what their count claims: each entry
// takes at least one byte of the stream, so a false count runs out of bytes first.
bool readStageForm(StreamReader& in, StageForm& form)
{
    detail::StageValues& v = form.values;
    if (!in.header(stageTag, drawingStageTag, form.drawing) || !in.text(v.label) || !in.fetch(4 + 4))
        return false;
    v.stageID = in.i32();
    v.stageType = in.i32();
    std::uint32_t count;
    if (!in.list(v.tippingVector, Words<double>{}) || !in.count(count))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        bool present;
        if (!in.fetch(1) || !in.flag(present))
            return false;
        if (!present) {
            v.costProperties.emplace_back();
            continue;
        }
        std::string name;
        if (!in.text(name) || !in.fetch(8))
            return false;
        double value;
        setBits(value, in.u64());
        v.costProperties.push_back(boost::make_shared<VEXLOData::CostProperty>(std::move(name), value));
    }
    if (!in.count(count))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        v.allowedOperationTypes.emplace_back();
        if (!in.text(v.allowedOperationTypes.back()))
            return false;
    }
    if (!in.text(v.typeString) || !in.text(v.description) || !in.fetch(3 * 8))
        return false;
    setBits(v.toolLength, in.u64());
    setBits(v.toolHeight, in.u64());
    setBits(v.toolWidth, in.u64());
    if (!form.drawing)
        return true;
    bool present;
    if (!in.fetch(1) || !in.flag(present))
        return false;
    if (!present)
        return true;
    if (!in.fetch(8))
        return false;
    double value;
    setBits(value, in.u64());
    std::string text;
    if (!in.text(text))
        return false;
    form.drawingType = boost::make_shared<VEXLOData::CostDriverEnum>(value, std::move(text));
    return true;
}

} // namespace

QDataStream& operator>>(QDataStream& stream, Stage& stage)
{
    StreamReader in(stream);
    StageForm form;
    if (!readStageForm(in, form))
        return stream;
    // Nothing below can fail: the values are swapped in, the drawing type is a share.
    auto* drawing = dynamic_cast<DrawingStage*>(&stage);
    detail::MemberAccess<Stage>::replace(stage, form.values, true);
    if (drawing)
        drawing->SetDrawingType(std::move(form.drawingType));
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const boost::shared_ptr<Stage>& stage)
{
    if (!stage) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::WriteFailed);
        return stream;
    }
    return stream << *stage;
}

QDataStream& operator>>(QDataStream& stream, boost::shared_ptr<Stage>& stage)
{
    StreamReader in(stream);
    StageForm form;
    if (!readStageForm(in, form))
        return stream;
    boost::shared_ptr<Stage> made;
    if (form.drawing)
        made = boost::make_shared<DrawingStage>(std::string(), std::move(form.drawingType));
    else
        made = boost::make_shared<Stage>(std::string());
    // Nothing is connected to a stage made here, so its signals are not emitted.
    detail::MemberAccess<Stage>::replace(*made, form.values, false);
    stage.swap(made);
    return stream;
}

} // namespace VEXLOUtils
