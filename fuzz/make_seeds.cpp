// Writes the seed corpora of the fuzzers: fuzz/corpus/<target>/<case>.
//   vexlo_fuzz_seeds <corpus directory>
// The committed corpus is this program's output; run it again after changing the input
// format in FuzzInput.h or FeatureRecordFuzz.h.

#include "DoubleBits.h"
#include "FeatureRecordFuzz.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <boost/make_shared.hpp>

#include <QByteArray>
#include <QDataStream>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using vexlofuzz::RecordPlan;

using vexlotest::fromBits;

// Each pair is a file name and a plan. main writes the whole list once for the line target and
// once for the patch target, so a case added here lands in both corpora. Names must differ within
// the list, as a second file of the same name would replace the first.
std::vector<std::pair<std::string, RecordPlan>> recordSeeds()
{
    std::vector<std::pair<std::string, RecordPlan>> seeds;

    seeds.emplace_back("empty", RecordPlan{});

    RecordPlan typical;
    typical.fid = 17;
    typical.type = 7;
    typical.tipGroup = 2;
    typical.length = 812.5;
    typical.area = 3.25;
    typical.formLength = 40.0;
    typical.name = "Trim line 1";
    typical.ids = {101, 102};
    typical.direction = {0.0, 0.0, 1.0};
    typical.bBox = {0.0, 0.0, 0.0, 250.0, 120.0, 40.0};
    typical.units = {VEXLOR_PROCESSUNIT{1, 2, 3, nullptr, 4, 5, 6}};
    seeds.emplace_back("typical", typical);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    RecordPlan special;
    special.length = nan;
    special.area = -inf;
    special.formLength = fromBits(0x7FF0000000000001u); // signalling NaN
    special.reserved1 = inf;
    special.reserved2 = -0.0;
    special.name = "NaN";
    // NaN never equals itself and -0.0 equals 0.0, so the loss of a NaN's payload or of a zero's
    // sign shows only when the bits are compared. fromBits is used where the exact pattern
    // matters.
    special.direction = {inf, -0.0, nan, fromBits(0xFFF8DEADBEEF0000u)};
    special.bBox = {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::lowest(), fromBits(0x7FF4000000000000u)};
    seeds.emplace_back("special-doubles", special);

    // Starts from the typical plan so that the name and the lists still have contents behind the
    // null flags; on an empty plan the flags would have no counts to disagree with.
    RecordPlan nulls = typical;
    nulls.flags = RecordPlan::NullName | RecordPlan::NullIds | RecordPlan::NullDirection | RecordPlan::NullBBox;
    seeds.emplace_back("null-arrays-with-counts", nulls);

    RecordPlan existing;
    existing.flags = RecordPlan::IntoExisting;
    existing.fid = std::numeric_limits<std::int32_t>::min();
    existing.type = std::numeric_limits<std::int32_t>::max();
    existing.tipGroup = -1;
    // The length is given because the text holds a NUL: 6 bytes, the NUL and 6 more make 13.
    // Without it the string would end after the first 6.
    existing.name = std::string("Tr\xE4ger\0hidden", 13);
    existing.ids = {std::numeric_limits<std::int32_t>::max(), 0, -1};
    existing.direction = {0.0, 0.0, 1.0, 5.0};
    existing.units = {VEXLOR_PROCESSUNIT{-1, 0, 1, nullptr, 2, 3, 4}, VEXLOR_PROCESSUNIT{}};
    seeds.emplace_back("into-existing", existing);

    RecordPlan longLists;
    longLists.name.assign(300, 'x');
    // The ids run from -3500 to 999 * 7 - 3500 = 3493 and pass through 0 at i = 500, so both signs
    // occur.
    for (int i = 0; i < 1000; ++i)
        longLists.ids.push_back(i * 7 - 3500);
    // Multiples of one half, from 0 to 255.5, are exact in binary, so no rounding enters the seed.
    for (int i = 0; i < 512; ++i)
        longLists.direction.push_back(i * 0.5);
    // Fills the unit list up to maxUnits, so this seed follows that constant when it changes.
    longLists.units.assign(vexlofuzz::maxUnits, VEXLOR_PROCESSUNIT{9, 9, 9, nullptr, 9, 9, 9});
    seeds.emplace_back("long-lists", longLists);

    return seeds;
}

// Labels are stored as they are, with no header or length, because the label fuzzer takes its
// whole input as the label.
std::vector<std::pair<std::string, std::string>> labelSeeds()
{
    std::string everyByte;
    // The counter is an int because a char cannot hold 256, and the loop would not end.
    for (int byte = 0; byte < 256; ++byte)
        everyByte.push_back(static_cast<char>(byte));
    // Two literals are split because an escape would swallow the digits after it: \xB2 followed by
    // 20 would be read as one hexadecimal number, and \0 followed by 20 as the single octal
    // character \020. The embedded NUL also needs the length 5.
    return {
        {"op20", "OP20"},
        {"op-010", "OP-010"},
        {"normalised", "OP 20"},
        {"no-digit", "Draw"},
        {"digits-only", "1234567"},
        {"digit-inside", "A1B2"},
        {"trailing-newline", "OP20\n"},
        {"superscripts", "OP\xB2" "20\xB9\xB3"},
        {"embedded-nul", std::string("OP\0" "20", 5)},
        {"every-byte", everyByte},
    };
}

// The stream fuzzer's inputs: a byte choosing the class (0 line, 1 patch, 2 display state,
// 3 version data, 4 a stage read into a pointer, 5 into a stage), then what the operators
// write.
template <typename T>
std::string streamSeed(char kind, const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    // Adding a char to a std::string puts one byte in front; it is not arithmetic. The fuzzer
    // takes that byte modulo 4, so the kinds 0 to 3 select themselves.
    return kind + bytes.toStdString();
}

std::vector<std::pair<std::string, std::string>> streamSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    VEXLOR_FEATURE record{};
    record.name = const_cast<char*>("");
    record.tipGroup = 2;

    VEXLOUtils::LINEFEATURE line(record);
    seeds.emplace_back("line-empty", streamSeed(0, VEXLOUtils::LINEFEATURE()));
    line.setName(std::string("Tr\xE4ger\0line", 11));
    line.setType(7);
    line.setFid(17);
    line.setArea(-0.0);
    line.setLength(std::numeric_limits<double>::quiet_NaN());
    line.setIncludedFeatureIDS({101, -102});
    line.setProcessingUnits({VEXLOR_PROCESSUNIT{1, 2, 3, nullptr, 4, 5, 6}});
    line.setProcessingDirection({0.0, 0.0, 1.0});
    line.setBBox({-std::numeric_limits<double>::infinity(), fromBits(0x7FF4000000000000u)});
    seeds.emplace_back("line-typical", streamSeed(0, line));

    VEXLOUtils::PATCHFEATURE patch(record);
    seeds.emplace_back("patch-empty", streamSeed(1, VEXLOUtils::PATCHFEATURE()));
    patch.setType(1);
    patch.setFid(-3);
    patch.setCutLength(812.5);
    patch.setFormLength(fromBits(0xFFF8DEADBEEF0000u));
    patch.setArea(std::numeric_limits<double>::denorm_min());
    patch.setName("Patch 3");
    patch.setProcessingDirection({1.0, 2.0});
    patch.setIncludedFeatureIDS({4, 5, 6});
    patch.setProcessingUnits({VEXLOR_PROCESSUNIT{-1, 0, 1, nullptr, 2, 3, 4}, VEXLOR_PROCESSUNIT{}});
    patch.setBBox({0.0, 0.0, 0.0, 250.0, 120.0, 40.0});
    seeds.emplace_back("patch-typical", streamSeed(1, patch));

    seeds.emplace_back("display-state", streamSeed(2, DisplayState(1, 0, 1, 3, 0, 1, 7, -1)));

    // Version data from a stream of its own, as the build's date would make the seed
    // change with every build.
    VEXLOUtils::VersionData version;
    QDataStream in(QByteArray::fromHex("56585644 00000001 00000004 4e616d65 00000005 20342e3420"
                                       "00000004 31323320 0000000a 4a616e20 31203230 3030 "
                                       "00000008 30303a30 303a3030"));
    in >> version;
    seeds.emplace_back("version-data", streamSeed(3, version));

    seeds.emplace_back("stage-default", streamSeed(4, VEXLOUtils::Stage()));
    VEXLOUtils::Stage stage("OP20");
    stage.setStageID(-7);
    stage.setStageType(2);
    stage.setTippingVector({0.0, -0.0, fromBits(0x7FF4000000000000u)});
    stage.AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("die", 2.5));
    stage.AddCostProperty(nullptr);
    stage.SetAllowedOperationTypes({"key_draw", std::string("k\0\xE9", 3)});
    stage.setTypeString("draw");
    std::string description("first draw");
    stage.setDescription(description);
    stage.setToolLength(100.0);
    stage.setToolHeight(std::numeric_limits<double>::infinity());
    stage.setToolWidth(-1.0);
    seeds.emplace_back("stage-typical", streamSeed(4, stage));
    seeds.emplace_back("stage-into-a-stage", streamSeed(5, stage));
    VEXLOUtils::DrawingStage drawing("OP30", boost::make_shared<VEXLOData::CostDriverEnum>(2.0, "deep draw"));
    drawing.AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("press", 3.5));
    seeds.emplace_back("drawing-stage", streamSeed(4, drawing));
    seeds.emplace_back("drawing-stage-into-a-stage", streamSeed(5, drawing));
    seeds.emplace_back("drawing-stage-without-type", streamSeed(4, VEXLOUtils::DrawingStage()));
    return seeds;
}

// Call sequences for the C interface: every call in turn with slots, counts and texts of
// every size, and runs of one byte, which make and use handles in the same few slots.
std::vector<std::pair<std::string, std::string>> callSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    std::string ascending, descending, strided;
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < 256; ++i) {
            ascending.push_back(static_cast<char>(i));
            descending.push_back(static_cast<char>(255 - i));
            // 37 is odd and so shares no factor with 256, which makes each round visit every byte
            // value once in a scattered order. Round 0 begins 0, 37, 74 and wraps at i = 7, where
            // 259 becomes 3; later rounds start one higher each.
            strided.push_back(static_cast<char>((i * 37 + round) & 0xFF));
        }
    seeds.emplace_back("ascending", ascending);
    seeds.emplace_back("descending", descending);
    seeds.emplace_back("strided", strided);
    for (int value : {1, 2, 3, 7})
        seeds.emplace_back("run-of-" + std::to_string(value), std::string(512, static_cast<char>(value)));
    return seeds;
}

// Binary mode keeps newline bytes from being translated on platforms that do so, and trunc
// replaces the seed of an earlier run. If the file cannot be opened, the write does nothing and
// the result is false.
bool write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Each write below stands to the left of &&, so it runs even after an earlier one failed. With
    // the operands swapped, the first failure would skip all later seeds.
    bool ok = true;
    for (const char* target : {"linefeature_record", "patchfeature_record"}) {
        // Succeeds when the directory is already there; a real failure throws instead of clearing
        // ok.
        std::filesystem::create_directories(root / target);
        for (const auto& [name, plan] : recordSeeds())
            ok = write(root / target / name, plan.encode()) && ok;
    }
    std::filesystem::create_directories(root / "datastream");
    for (const auto& [name, bytes] : streamSeeds())
        ok = write(root / "datastream" / name, bytes) && ok;
    std::filesystem::create_directories(root / "stage_label");
    for (const auto& [name, label] : labelSeeds())
        ok = write(root / "stage_label" / name, label) && ok;
    std::filesystem::create_directories(root / "capi");
    for (const auto& [name, calls] : callSeeds())
        ok = write(root / "capi" / name, calls) && ok;
    return ok ? 0 : 1;
}
