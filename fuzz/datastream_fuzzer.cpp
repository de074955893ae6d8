// The QDataStream readers on arbitrary bytes. The first byte picks the class (line feature,
// patch feature, display state, version data, a stage into a pointer or into a stage) and the
// rest is the stream. A failed read must
// leave the target exactly as it was; a good one must hold units with null texts and write
// back exactly the bytes it consumed.

#include "FuzzCheck.h"
#include "InfoSnapshots.h"
#include "Snapshots.h"
#include "StageValues.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

char hostText[] = "host text";

// Targets holding values in every member, a unit text included, so that a failed read that
// touched any of them shows.
VEXLOUtils::LINEFEATURE lineTarget()
{
    VEXLOR_FEATURE record{};
    record.name = const_cast<char*>("target");
    record.tipGroup = 31;
    VEXLOUtils::LINEFEATURE line(record);
    line.setType(32);
    line.setFid(33);
    line.setArea(34.5);
    line.setLength(35.5);
    line.setIncludedFeatureIDS({36});
    line.addProcessingUnit(VEXLOR_PROCESSUNIT{37, 38, 39, hostText, 40, 41, 42});
    line.setProcessingDirection({43.5});
    line.setBBox({44.5});
    return line;
}

VEXLOUtils::PATCHFEATURE patchTarget()
{
    VEXLOR_FEATURE record{};
    record.name = const_cast<char*>("target");
    record.tipGroup = 51;
    VEXLOUtils::PATCHFEATURE patch(record);
    patch.setType(52);
    patch.setFid(53);
    patch.setCutLength(54.5);
    patch.setFormLength(55.5);
    patch.setArea(56.5);
    patch.setIncludedFeatureIDS({57});
    patch.addProcessingUnit(VEXLOR_PROCESSUNIT{58, 59, 60, hostText, 61, 62, 63});
    patch.setProcessingDirection({64.5});
    patch.setBBox({65.5});
    return patch;
}

template <typename Feature>
void checkNullTexts(Feature& feature)
{
    for (const VEXLOR_PROCESSUNIT& unit : feature.getProcessingUnitVector())
        VEXLOFUZZ_CHECK(unit.text == nullptr);
}
void checkNullTexts(DisplayState&) {}
void checkNullTexts(VEXLOUtils::VersionData&) {}

template <typename T>
void readInto(const char* data, std::size_t size, T target)
{
    const std::string before = vexlotest::snapshot(target).text();
    QByteArray bytes = QByteArray::fromRawData(data, static_cast<int>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in >> target;
    if (in.status() != QDataStream::Ok) {
        VEXLOFUZZ_CHECK(in.status() == QDataStream::ReadPastEnd || in.status() == QDataStream::ReadCorruptData);
        VEXLOFUZZ_CHECK(vexlotest::snapshot(target).text() == before);
        return;
    }
    checkNullTexts(target);
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        out << target;
        VEXLOFUZZ_CHECK(out.status() == QDataStream::Ok);
    }
    VEXLOFUZZ_CHECK(again == bytes.left(static_cast<int>(buffer.pos())));
}

// A drawing stage holding values in every field, read into through a pointer (which a good
// read replaces with a new stage) or in place (which takes the values of either form).
boost::shared_ptr<VEXLOUtils::Stage> stageTarget()
{
    auto stage = boost::make_shared<VEXLOUtils::DrawingStage>("T81", boost::make_shared<VEXLOData::CostDriverEnum>(82.5, "target"));
    stage->setStageID(83);
    stage->setStageType(84);
    stage->AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("target", 85.5));
    stage->SetAllowedOperationTypes({"target"});
    stage->setTypeString("target");
    stage->setToolLength(86.5);
    return stage;
}

void readStage(const char* data, std::size_t size, bool inPlace)
{
    const boost::shared_ptr<VEXLOUtils::Stage> held = stageTarget();
    const std::string before = vexlotest::stageValuesText(*held);
    boost::shared_ptr<VEXLOUtils::Stage> target = held;
    QByteArray bytes = QByteArray::fromRawData(data, static_cast<int>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    if (inPlace)
        in >> *target;
    else
        in >> target;
    if (in.status() != QDataStream::Ok) {
        VEXLOFUZZ_CHECK(in.status() == QDataStream::ReadPastEnd || in.status() == QDataStream::ReadCorruptData);
        VEXLOFUZZ_CHECK(target == held);
        VEXLOFUZZ_CHECK(vexlotest::stageValuesText(*target) == before);
        return;
    }
    VEXLOFUZZ_CHECK(target && (inPlace == (target == held)));
    // A stage read in place keeps its kind; written back it is the form read only when the
    // form was of that kind.
    if (inPlace && bytes.startsWith("VXST"))
        return;
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        out << target;
        VEXLOFUZZ_CHECK(out.status() == QDataStream::Ok);
    }
    VEXLOFUZZ_CHECK(again == bytes.left(static_cast<int>(buffer.pos())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* stream = reinterpret_cast<const char*>(data + 1);
    switch (data[0] % 6) {
    case 0: readInto(stream, size - 1, lineTarget()); break;
    case 1: readInto(stream, size - 1, patchTarget()); break;
    case 2: readInto(stream, size - 1, DisplayState(71, 72, 73, 74, 75, 76, 77, 78)); break;
    case 3: readInto(stream, size - 1, VEXLOUtils::VersionData()); break;
    case 4: readStage(stream, size - 1, false); break;
    default: readStage(stream, size - 1, true); break;
    }
    return 0;
}
