// A stage's stream form: the bytes as a contract, stages that read back as the same kind with
// every value (the label as it was held), reads into a stage that announce what changed, and
// every kind of bad stream, after which no stage is made and the target is as it was.

#include "AllocationFaults.h"
#include "DoubleBits.h"
#include "StageValues.h"
#include "StreamBytes.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

using VEXLOUtils::DrawingStage;
using VEXLOUtils::Stage;
using vexlotest::hex;
using vexlotest::printable;
using vexlotest::stageValuesText;

namespace {

// The sample stage: a value no other member holds in every field, an empty cost entry, a NaN
// payload, signed zero, bytes above 127 and a NUL.
void fill(Stage& stage)
{
    stage.setStageID(-7);
    stage.setStageType(0x01020304);
    stage.setTippingVector({1.5, -0.0});
    stage.AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("die", 2.5));
    stage.AddCostProperty(nullptr);
    stage.AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("", vexlotest::fromBits(0x7FF8000000000ABCu)));
    stage.SetAllowedOperationTypes({"key_draw", ""});
    stage.setTypeString("T\xE9");
    std::string description("d\0e", 3);
    stage.setDescription(description);
    stage.setToolLength(100.0);
    stage.setToolHeight(50.25);
    stage.setToolWidth(20.0);
}

boost::shared_ptr<Stage> sampleStage()
{
    auto stage = boost::make_shared<Stage>("OP20"); // held as "OP 20"
    fill(*stage);
    return stage;
}

const char* const sampleStageBytes =
    "56585354 00000001"                                    // tag VXST, format version 1
    "00000005 4f50203230"                                  // label "OP 20", as held
    "fffffff9 01020304"                                    // stage id, stage type
    "00000002 3ff8000000000000 8000000000000000"           // tipping vector
    "00000003"                                             // three cost entries
    "01 00000003 646965 4004000000000000"                  //   "die" 2.5
    "00"                                                   //   empty
    "01 00000000 7ff8000000000abc"                         //   "" NaN
    "00000002 00000008 6b65795f64726177 00000000"          // allowed operation types
    "00000002 54e9"                                        // type string
    "00000003 640065"                                      // description
    "4059000000000000 4049200000000000 4034000000000000";  // tool length, height, width

boost::shared_ptr<Stage> sampleDrawingStage()
{
    auto stage = boost::make_shared<DrawingStage>("OP30", boost::make_shared<VEXLOData::CostDriverEnum>(2.0, "deep"));
    fill(*stage);
    return stage;
}

// The sample's bytes with the drawing stage's tag, label and drawing type.
QByteArray sampleDrawingBytes(const char* drawingType)
{
    QByteArray bytes = hex(sampleStageBytes);
    bytes.replace(0, 4, "VXDW");
    bytes[15] = '3';
    return bytes + hex(drawingType);
}

const char* const deepDrawingType = "01 4000000000000000 00000004 64656570"; // 2.0 "deep"

boost::shared_ptr<Stage> emptyDrawingStage()
{
    auto stage = boost::make_shared<DrawingStage>("OP30", nullptr);
    fill(*stage);
    return stage;
}

// A stage holding other values in every field, and its text.
boost::shared_ptr<Stage> otherStage(bool drawing)
{
    boost::shared_ptr<Stage> stage;
    if (drawing)
        stage = boost::make_shared<DrawingStage>("X9", boost::make_shared<VEXLOData::CostDriverEnum>(9.5, "flat"));
    else
        stage = boost::make_shared<Stage>("X9");
    stage->setStageID(91);
    stage->setStageType(92);
    stage->setTippingVector({93.5});
    stage->AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("other", 94.5));
    stage->SetAllowedOperationTypes({"key_form"});
    stage->setTypeString("other type");
    std::string description("other description");
    stage->setDescription(description);
    stage->setToolLength(95.5);
    stage->setToolHeight(96.5);
    stage->setToolWidth(97.5);
    return stage;
}

QByteArray written(const Stage& stage)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << stage;
    EXPECT_EQ(out.status(), QDataStream::Ok);
    return bytes;
}

// Every change signal of a stage, by name, counted; and the signals changed() named, which
// must be the same as often.
class SignalCounts : public QObject
{
public:
    explicit SignalCounts(Stage& stage)
    {
        const QMetaObject* meta = stage.metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || method.name() == "changed")
                continue;
            const std::string name = method.name().toStdString();
            m_counts[name] = 0;
            connectCounter(stage, name);
        }
        QObject::connect(&stage, &Stage::changed, this, [this, meta](int signalIndex) {
            ++m_announced[meta->method(signalIndex).name().toStdString()];
        });
    }
    std::map<std::string, int> counts() const
    {
        std::map<std::string, int> counts = m_counts;
        for (const auto& count : m_counts) {
            const auto announced = m_announced.find(count.first);
            if ((announced == m_announced.end() ? 0 : announced->second) != count.second)
                ++counts["changed() named other signals"];
        }
        if (m_announced.size() > m_counts.size())
            ++counts["changed() named other signals"];
        return counts;
    }

private:
    void connectCounter(Stage& stage, const std::string& name)
    {
        // Connecting a functor to a QMetaMethod has no public form; go through the signal's
        // own member pointer, found by its name.
        using Signal = void (Stage::*)();
        struct Named
        {
            const char* name;
            Signal signal;
        };
        static const Named named[] = {
            {"labelChanged", &Stage::labelChanged},
            {"stageIDChanged", &Stage::stageIDChanged},
            {"stageTypeChanged", &Stage::stageTypeChanged},
            {"typeStringChanged", &Stage::typeStringChanged},
            {"descriptionChanged", &Stage::descriptionChanged},
            {"toolLengthChanged", &Stage::toolLengthChanged},
            {"toolHeightChanged", &Stage::toolHeightChanged},
            {"toolWidthChanged", &Stage::toolWidthChanged},
            {"tippingVectorChanged", &Stage::tippingVectorChanged},
            {"allowedOperationTypesChanged", &Stage::allowedOperationTypesChanged},
            {"costPropertyCountChanged", &Stage::costPropertyCountChanged},
        };
        for (const Named& n : named) {
            if (name == n.name) {
                QObject::connect(&stage, n.signal, this, [this, name] { ++m_counts[name]; });
                return;
            }
        }
        if (name == "drawingTypeChanged") {
            QObject::connect(static_cast<DrawingStage*>(&stage), &DrawingStage::drawingTypeChanged, this,
                             [this, name] { ++m_counts[name]; });
            return;
        }
        ADD_FAILURE() << "a change signal the test does not know: " << name;
    }

    std::map<std::string, int> m_counts;
    std::map<std::string, int> m_announced;
};

TEST(StageStream, WritesTheDocumentedBytesWhateverTheStreamSettings)
{
    const struct
    {
        const char* name;
        boost::shared_ptr<Stage> stage;
        QByteArray expected;
    } cases[] = {
        {"stage", sampleStage(), hex(sampleStageBytes)},
        {"drawing stage", sampleDrawingStage(), sampleDrawingBytes(deepDrawingType)},
        {"drawing stage without a drawing type", emptyDrawingStage(), sampleDrawingBytes("00")},
    };
    for (const auto& c : cases) {
        for (const bool byPointer : {false, true}) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out.setFloatingPointPrecision(QDataStream::SinglePrecision);
            out.setVersion(QDataStream::Qt_4_0);
            if (byPointer)
                out << c.stage;
            else
                out << *c.stage;
            EXPECT_EQ(out.status(), QDataStream::Ok) << c.name;
            EXPECT_EQ(printable(bytes), printable(c.expected)) << c.name << (byPointer ? " by pointer" : "");
        }
    }
}

TEST(StageStream, AnEmptyPointerWritesNothingAndFails)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << boost::shared_ptr<Stage>();
    EXPECT_EQ(out.status(), QDataStream::WriteFailed);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(StageStream, ReadsBackAsTheSameKindWithEveryValueAndNewCostProperties)
{
    const struct
    {
        const char* name;
        boost::shared_ptr<Stage> stage;
        const std::type_info& kind;
    } cases[] = {
        {"stage", sampleStage(), typeid(Stage)},
        {"drawing stage", sampleDrawingStage(), typeid(DrawingStage)},
        {"drawing stage without a drawing type", emptyDrawingStage(), typeid(DrawingStage)},
        {"default stage", boost::make_shared<Stage>(), typeid(Stage)},
        {"stage of an empty label", boost::make_shared<Stage>(""), typeid(Stage)},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = written(*c.stage);
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        boost::shared_ptr<Stage> back = otherStage(false);
        in >> back;
        ASSERT_EQ(in.status(), QDataStream::Ok) << c.name;
        EXPECT_TRUE(in.atEnd()) << c.name;
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(typeid(*back), c.kind) << c.name;
        EXPECT_EQ(stageValuesText(*back), stageValuesText(*c.stage)) << c.name;
        EXPECT_EQ(back.use_count(), 1) << c.name;
        for (int i = 0; i < c.stage->CostPropertyCount(); ++i) {
            if (c.stage->CostPropertyAt(i)) {
                EXPECT_NE(back->CostPropertyAt(i).get(), c.stage->CostPropertyAt(i).get()) << c.name << " entry " << i;
            }
        }
        EXPECT_EQ(written(*back), bytes) << c.name; // saving and loading changes nothing
    }
}

std::string relabelled(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find('"' + from + '"');
    EXPECT_NE(at, std::string::npos) << text;
    return at == std::string::npos ? text : text.replace(at + 1, from.size(), to);
}

TEST(StageStream, ReadsIntoAStageAnnouncingEachChangedValueOnce)
{
    const std::map<std::string, int> none = {
        {"allowedOperationTypesChanged", 0}, {"costPropertyCountChanged", 0}, {"descriptionChanged", 0},
        {"labelChanged", 0},           {"stageIDChanged", 0},           {"stageTypeChanged", 0},
        {"tippingVectorChanged", 0},   {"toolHeightChanged", 0},        {"toolLengthChanged", 0},
        {"toolWidthChanged", 0},       {"typeStringChanged", 0},
    };
    std::map<std::string, int> every = none;
    for (auto& entry : every)
        entry.second = 1;
    auto withDrawing = [](std::map<std::string, int> counts, int drawing) {
        counts["drawingTypeChanged"] = drawing;
        return counts;
    };

    const struct
    {
        const char* name;
        boost::shared_ptr<Stage> target;
        boost::shared_ptr<Stage> source;
        std::string expected; // the target's values afterwards
        std::map<std::string, int> emitted;
    } cases[] = {
        {"other stage from a stage", otherStage(false), sampleStage(), stageValuesText(*sampleStage()), every},
        {"stage from itself", sampleStage(), sampleStage(), stageValuesText(*sampleStage()), none},
        {"stage from a drawing stage: the Stage values only", otherStage(false), sampleDrawingStage(),
         relabelled(stageValuesText(*sampleStage()), "OP 20", "OP 30"), every},
        {"drawing stage from a drawing stage", otherStage(true), sampleDrawingStage(),
         stageValuesText(*sampleDrawingStage()), withDrawing(every, 1)},
        {"drawing stage from a stage: no drawing type", otherStage(true), sampleStage(),
         relabelled(stageValuesText(*emptyDrawingStage()), "OP 30", "OP 20"),
         withDrawing(every, 1)},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = written(*c.source);
        SignalCounts counts(*c.target);
        QDataStream in(bytes);
        in >> *c.target;
        ASSERT_EQ(in.status(), QDataStream::Ok) << c.name;
        EXPECT_EQ(stageValuesText(*c.target), c.expected) << c.name;
        EXPECT_EQ(counts.counts(), c.emitted) << c.name;
    }
}

// Reads `bytes` both ways, checking that the read fails with `expected`, that neither a new
// stage nor any change of the target comes of it, and that the heap is asked for no block
// larger than a chunk's worth, whatever the count claimed.
void expectFailedRead(const QByteArray& bytes, QDataStream::Status expected)
{
    {
        const boost::shared_ptr<Stage> before = otherStage(true);
        boost::shared_ptr<Stage> target = before;
        QDataStream in(bytes);
        std::size_t largest = 0;
        {
            vexlotest::AllocationFaults counting;
            in >> target;
            largest = counting.largestRequest();
        }
        EXPECT_EQ(in.status(), expected) << "into a pointer";
        EXPECT_EQ(target.get(), before.get());
        EXPECT_EQ(stageValuesText(*target), stageValuesText(*otherStage(true)));
        EXPECT_LE(largest, std::size_t{64 * 1024});
    }
    {
        const boost::shared_ptr<Stage> target = otherStage(true);
        SignalCounts counts(*target);
        const auto before = counts.counts();
        QDataStream in(bytes);
        in >> *target;
        EXPECT_EQ(in.status(), expected) << "into a stage";
        EXPECT_EQ(stageValuesText(*target), stageValuesText(*otherStage(true)));
        EXPECT_EQ(counts.counts(), before);
    }
}

TEST(StageStream, TruncatedFormsReadPastEndAndMakeNoStage)
{
    for (const QByteArray& bytes : {hex(sampleStageBytes), sampleDrawingBytes(deepDrawingType), sampleDrawingBytes("00")}) {
        for (int size = 0; size < bytes.size(); ++size) {
            SCOPED_TRACE(std::string(bytes.left(4).constData(), 4) + " cut to " + std::to_string(size) + " bytes");
            expectFailedRead(bytes.left(size), QDataStream::ReadPastEnd);
        }
    }
}

TEST(StageStream, DamagedFormsFailAndMakeNoStage)
{
    constexpr auto corrupt = QDataStream::ReadCorruptData;
    constexpr auto pastEnd = QDataStream::ReadPastEnd;
    const struct
    {
        const char* name;
        bool drawing;
        int offset;
        int width; // 1 or 4 bytes, big-endian
        std::uint32_t value;
        QDataStream::Status expected;
    } damages[] = {
        {"another tag", false, 3, 1, 'X', corrupt},
        {"a line feature's tag", false, 0, 4, 0x56584C46u, corrupt},
        {"a display state's tag", true, 0, 4, 0x56584453u, corrupt},
        {"version 0", false, 4, 4, 0, corrupt},
        {"version 2", true, 4, 4, 2, corrupt},
        {"label count negative", false, 8, 4, 0x80000000u, corrupt},
        {"label count huge", false, 8, 4, 0x7FFFFFFFu, pastEnd},
        {"tipping count negative", false, 25, 4, 0xFFFFFFFFu, corrupt},
        {"tipping count huge", false, 25, 4, 0x7FFFFFFFu, pastEnd},
        {"cost count negative", false, 45, 4, 0x80000000u, corrupt},
        // The bytes after the three entries read as further entries until one is not a flag.
        {"cost count huge", false, 45, 4, 0x7FFFFFFFu, corrupt},
        {"cost flag 2", false, 49, 1, 2, corrupt},
        {"empty cost entry's flag 0xFF", false, 65, 1, 0xFF, corrupt},
        {"cost name count huge", false, 50, 4, 0x7FFFFFFFu, pastEnd},
        {"allowed count negative", false, 79, 4, 0x80000001u, corrupt},
        {"allowed count huge", false, 79, 4, 0x7FFFFFFFu, pastEnd},
        {"allowed text count negative", false, 83, 4, 0xFFFFFFFFu, corrupt},
        {"type string count huge", false, 99, 4, 0x7FFFFFFFu, pastEnd},
        {"description count negative", false, 105, 4, 0x80000000u, corrupt},
        {"drawing type flag 2", true, 136, 1, 2, corrupt},
        {"drawing type text count huge", true, 145, 4, 0x7FFFFFFFu, pastEnd},
        {"drawing type text count negative", true, 145, 4, 0x80000000u, corrupt},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray bytes = d.drawing ? sampleDrawingBytes(deepDrawingType) : hex(sampleStageBytes);
        ASSERT_LE(d.offset + d.width, bytes.size());
        for (int i = 0; i < d.width; ++i)
            bytes[d.offset + i] = static_cast<char>((d.value >> (8 * (d.width - 1 - i))) & 0xFF);
        expectFailedRead(bytes, d.expected);
    }
}

TEST(StageStream, FormsOfOtherValuesAreRefused)
{
    // A stage reader given any other bytes of the format, and the other readers given a stage.
    VEXLOUtils::LINEFEATURE line(1.0, "L", VEXLOR_FEATURE_TYPE_LINE);
    QByteArray lineBytes;
    {
        QDataStream out(&lineBytes, QIODevice::WriteOnly);
        out << line;
    }
    expectFailedRead(lineBytes, QDataStream::ReadCorruptData);
    QDataStream in(hex(sampleStageBytes));
    VEXLOUtils::LINEFEATURE target(2.0, "T", VEXLOR_FEATURE_TYPE_LINE);
    in >> target;
    EXPECT_EQ(in.status(), QDataStream::ReadCorruptData);
    EXPECT_EQ(target.name(), "T");
}

TEST(StageStream, ReadsAreAllOrNothingWhenMemoryRunsOut)
{
    for (const QByteArray& bytes : {hex(sampleStageBytes), sampleDrawingBytes(deepDrawingType)}) {
        const std::string form(bytes.left(4).constData(), 4);
        const std::string before = stageValuesText(*otherStage(true));
        // The stream is made outside the runs: Qt's own constructors are not exception safe.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        const auto restart = [&] {
            buffer.seek(0);
            in.resetStatus();
        };
        boost::shared_ptr<Stage> target = otherStage(true);
        const std::size_t intoStage = vexlotest::forEachAllocationFailure(
            [&] {
                restart();
                in >> *target;
            },
            [&](std::size_t failAt) { EXPECT_EQ(stageValuesText(*target), before) << form << ", allocation " << failAt; });
        EXPECT_GT(intoStage, 5u) << form;
        EXPECT_EQ(in.status(), QDataStream::Ok) << form;

        target = otherStage(true);
        const Stage* const held = target.get();
        const std::size_t intoPointer = vexlotest::forEachAllocationFailure(
            [&] {
                restart();
                in >> target;
            },
            [&](std::size_t failAt) {
                EXPECT_EQ(target.get(), held) << form << ", allocation " << failAt;
                EXPECT_EQ(stageValuesText(*target), before) << form << ", allocation " << failAt;
            });
        EXPECT_EQ(in.status(), QDataStream::Ok) << form;
        EXPECT_EQ(stageValuesText(*target), stageValuesText(*(form == "VXST" ? sampleStage() : sampleDrawingStage()))) << form;
        EXPECT_GT(intoPointer, intoStage) << form; // the new stage itself too
    }
}

} // namespace
