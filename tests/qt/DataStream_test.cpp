// The QDataStream operators: the byte format as a contract (exact expected streams), round
// trips of every member whatever the stream's settings, and every kind of bad stream, after
// which the target must be exactly as it was.

#include "AllocationFaults.h"
#include "DoubleBits.h"
#include "InfoSnapshots.h"
#include "Snapshots.h"
#include "StreamBytes.h"

#include <VEXLOUtils/QDataStreamOperators.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using VEXLOUtils::LINEFEATURE;
using VEXLOUtils::PATCHFEATURE;
using VEXLOUtils::VersionData;
using vexlotest::DisplayStateSnapshot;
using vexlotest::VersionSnapshot;
using vexlotest::hex;
using vexlotest::printable;
using vexlotest::snapshot;

namespace {

using vexlotest::fromBits;

// Texts the units of the samples point to: a read gives null instead.
char hostTextA[] = "unit text A";
char hostTextB[] = "unit text B";

// The tip group has no setter; a record brings it in.
template <typename Feature>
Feature withTipGroup(std::int32_t tipGroup)
{
    VEXLOR_FEATURE record{};
    record.name = const_cast<char*>("");
    record.tipGroup = tipGroup;
    return Feature(record);
}

// The sample line: a value no other member holds in every field, bytes above 127 and a NUL
// in the name, the flag false where Init() sets it true, a NaN payload and signed zero.
LINEFEATURE sampleLine()
{
    auto line = withTipGroup<LINEFEATURE>(0x11223344);
    line.setName(std::string("L\0\xE9", 3));
    line.setType(0x01020304);
    line.setFid(-2);
    line.setArea(-0.0);
    line.setLength(1.5);
    line.setCutableFromZ(false);
    line.setIncludedFeatureIDS({7, -1});
    line.setProcessingUnits({VEXLOR_PROCESSUNIT{1, 2, 3, hostTextA, 4, 5, 6}});
    line.setProcessingDirection({fromBits(0x7FF8000000000ABCu)});
    line.setBBox({std::numeric_limits<double>::infinity()});
    return line;
}

const char* const sampleLineBytes =
    "56584c46 00000001"                  //  0 tag VXLF, format version 1
    "00000003 4c00e9"                    //  8 name: count 3, bytes
    "01020304 fffffffe"                  // 15 type, feature id
    "8000000000000000 3ff8000000000000"  // 23 area -0.0, length 1.5
    "00"                                 // 39 cutable from Z: false
    "00000002 00000007 ffffffff"         // 40 included ids
    "00000001 00000001 00000002 00000003 00000004 00000005 00000006" // 52 units
    "00000001 7ff8000000000abc"          // 80 processing direction
    "00000001 7ff0000000000000"          // 92 bounding box
    "11223344";                          // 104 tip group

PATCHFEATURE samplePatch()
{
    auto patch = withTipGroup<PATCHFEATURE>(-5);
    patch.setType(-7);
    patch.setFid(std::numeric_limits<std::int32_t>::max());
    patch.setCutLength(2.25);
    patch.setFormLength(-std::numeric_limits<double>::infinity());
    patch.setArea(std::numeric_limits<double>::denorm_min());
    patch.setName("P\xFF");
    patch.setProcessingDirection({-0.0, fromBits(0xFFF8000000000123u)});
    patch.setIncludedFeatureIDS({});
    patch.setProcessingUnits({VEXLOR_PROCESSUNIT{10, 11, 12, hostTextA, 14, 15, 16},
                              VEXLOR_PROCESSUNIT{std::numeric_limits<std::int32_t>::min(), -1, 0,
                                                 hostTextB, 1, 0x01020304, 0x7FFFFFFF}});
    patch.setBBox({1.0});
    return patch;
}

const char* const samplePatchBytes =
    "56585046 00000001"                  //  0 tag VXPF, format version 1
    "fffffff9 7fffffff"                  //  8 type, feature id
    "4002000000000000 fff0000000000000 0000000000000001" // 16 cut length, form length, area
    "00000002 50ff"                      // 40 name
    "00000002 8000000000000000 fff8000000000123" // 46 processing direction
    "00000000"                           // 66 included ids: none
    "fffffffb"                           // 70 tip group
    "00000002 0000000a 0000000b 0000000c 0000000e 0000000f 00000010" // 74 units
    "80000000 ffffffff 00000000 00000001 01020304 7fffffff"
    "00000001 3ff0000000000000";         // 126 bounding box

// Press direction, press origin, cam directions, flow direction, features, all OPs, colour
// style, labels: the stream holds them in member order instead.
DisplayState sampleDisplay() { return DisplayState(1, -2, 3, 0x7FFFFFFF, std::numeric_limits<int>::min(), 5, 6, 7); }

const char* const sampleDisplayBytes =
    "56584453 00000001"                  // tag VXDS, format version 1
    "00000001 fffffffe 7fffffff 00000003" // press dir, press origin, process dir, cam dir
    "80000000 00000005 00000007 00000006"; // features, all OPs, labels, colour style

// VersionData has no setters: the stream is its only way to other texts. This one has an
// empty text, a NUL and bytes above 127.
const char* const sampleVersionBytes =
    "56585644 00000001"
    "00000003 41004e"  // "A\0N"
    "00000000"         // ""
    "00000001 ff"
    "00000002 2020"
    "00000004 31323334";

VersionSnapshot sampleVersionSnapshot()
{
    return {std::string("A\0N", 3), "", "\xFF", "  ", "1234"};
}

VersionData sampleVersion()
{
    VersionData version;
    QDataStream in(hex(sampleVersionBytes));
    in >> version;
    return version;
}

// Targets that differ from the samples in every member, for reads to overwrite (or, when a
// read fails, to keep).
LINEFEATURE otherLine()
{
    auto line = withTipGroup<LINEFEATURE>(86);
    line.setName("other");
    line.setType(99);
    line.setFid(98);
    line.setArea(97.5);
    line.setLength(96.5);
    line.setCutableFromZ(true);
    line.setIncludedFeatureIDS({95});
    line.setProcessingUnits({VEXLOR_PROCESSUNIT{94, 93, 92, hostTextB, 91, 90, 89}});
    line.setProcessingDirection({88.5});
    line.setBBox({87.5, 87.25});
    return line;
}

PATCHFEATURE otherPatch()
{
    auto patch = withTipGroup<PATCHFEATURE>(86);
    patch.setType(99);
    patch.setFid(98);
    patch.setCutLength(97.5);
    patch.setFormLength(96.5);
    patch.setArea(95.5);
    patch.setName("other");
    patch.setProcessingDirection({94.5});
    patch.setIncludedFeatureIDS({93, 92});
    patch.setProcessingUnits({VEXLOR_PROCESSUNIT{91, 90, 89, hostTextB, 88, 87, 86}});
    patch.setBBox({85.5});
    return patch;
}

DisplayState otherDisplay() { return DisplayState(21, 22, 23, 24, 25, 26, 27, 28); }

VersionData otherVersion() { return VersionData(); }

template <typename Snapshot>
Snapshot withNullTexts(Snapshot s)
{
    for (VEXLOR_PROCESSUNIT& unit : s.processingUnits)
        unit.text = nullptr;
    return s;
}
DisplayStateSnapshot withNullTexts(DisplayStateSnapshot s) { return s; }
VersionSnapshot withNullTexts(VersionSnapshot s) { return s; }

template <typename T>
QByteArray written(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    EXPECT_EQ(out.status(), QDataStream::Ok);
    return bytes;
}

// One class of the four, as the tables below use it.
struct Kind
{
    const char* name;
    const char* sampleBytes;          // the sample as written: the format's contract
    std::string (*sampleText)();      // the snapshot a read of the sample gives
    std::string (*otherText)();       // the snapshot of the other value
    // Reads from `in` into a fresh other value and returns the value's snapshot.
    std::string (*readIntoOther)(QDataStream& in);
    void (*writeSample)(QDataStream& out);
};

template <typename T, T (*sample)(), T (*other)()>
struct KindOf
{
    static std::string sampleText() { return withNullTexts(vexlotest::snapshot(sample())).text(); }
    static std::string otherText() { return vexlotest::snapshot(other()).text(); }
    static std::string readIntoOther(QDataStream& in)
    {
        T target = other();
        in >> target;
        return vexlotest::snapshot(target).text();
    }
    static void writeSample(QDataStream& out) { out << sample(); }
};

// The sample version is itself read from its bytes, so what a read gives is spelt out.
template <>
std::string KindOf<VersionData, sampleVersion, otherVersion>::sampleText()
{
    return sampleVersionSnapshot().text();
}

template <typename K>
Kind kind(const char* name, const char* bytes)
{
    return {name, bytes, &K::sampleText, &K::otherText, &K::readIntoOther, &K::writeSample};
}

using LineKind = KindOf<LINEFEATURE, sampleLine, otherLine>;
using PatchKind = KindOf<PATCHFEATURE, samplePatch, otherPatch>;
using DisplayKind = KindOf<DisplayState, sampleDisplay, otherDisplay>;
using VersionKind = KindOf<VersionData, sampleVersion, otherVersion>;

const Kind kinds[] = {
    kind<LineKind>("LINEFEATURE", sampleLineBytes),
    kind<PatchKind>("PATCHFEATURE", samplePatchBytes),
    kind<DisplayKind>("DisplayState", sampleDisplayBytes),
    kind<VersionKind>("VersionData", sampleVersionBytes),
};

// Settings a host may give its stream; none of them may reach the bytes.
struct Settings
{
    const char* name;
    int version;
    QDataStream::ByteOrder byteOrder;
    QDataStream::FloatingPointPrecision precision;
};

const Settings allSettings[] = {
    {"defaults", QDataStream().version(), QDataStream::BigEndian, QDataStream::DoublePrecision},
    {"little endian", QDataStream().version(), QDataStream::LittleEndian, QDataStream::DoublePrecision},
    {"single precision", QDataStream().version(), QDataStream::BigEndian, QDataStream::SinglePrecision},
    {"Qt 4.0, little endian, single precision", QDataStream::Qt_4_0, QDataStream::LittleEndian,
     QDataStream::SinglePrecision},
    {"Qt 5.0", QDataStream::Qt_5_0, QDataStream::BigEndian, QDataStream::DoublePrecision},
};

void apply(QDataStream& stream, const Settings& settings)
{
    stream.setVersion(settings.version);
    stream.setByteOrder(settings.byteOrder);
    stream.setFloatingPointPrecision(settings.precision);
}

TEST(DataStream, WritesTheDocumentedBytesWhateverTheStreamSettings)
{
    for (const Kind& k : kinds) {
        for (const Settings& settings : allSettings) {
            SCOPED_TRACE(std::string(k.name) + ", " + settings.name);
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            apply(out, settings);
            k.writeSample(out);
            EXPECT_EQ(out.status(), QDataStream::Ok);
            EXPECT_EQ(printable(bytes), printable(hex(k.sampleBytes)));
        }
    }
}

TEST(DataStream, VersionDataWritesItsBuildTexts)
{
    VersionData version;
    QByteArray expected = hex("56585644 00000001");
    for (const std::string& text : {version.getProgramName(), version.getCurrentPackage(), version.getRevision(),
                                    version.getCompileDate(), version.getCompileTime()}) {
        const auto count = static_cast<std::uint32_t>(text.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            expected.append(static_cast<char>((count >> shift) & 0xFF));
        expected.append(text.data(), static_cast<int>(text.size()));
    }
    EXPECT_EQ(printable(written(version)), printable(expected));
}

// The format's bytes encoded here by hand, block by block, independently of the library.
struct Encoded
{
    QByteArray bytes;

    Encoded& header(const char* tag)
    {
        bytes.append(tag, 4);
        return u32(1);
    }
    Encoded& u32(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(static_cast<char>((value >> shift) & 0xFF));
        return *this;
    }
    Encoded& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    Encoded& f64(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return u32(static_cast<std::uint32_t>(bits >> 32)).u32(static_cast<std::uint32_t>(bits));
    }
    Encoded& flag(bool value)
    {
        bytes.append(static_cast<char>(value ? 1 : 0));
        return *this;
    }
    Encoded& text(const std::string& text)
    {
        u32(static_cast<std::uint32_t>(text.size()));
        bytes.append(text.data(), static_cast<int>(text.size()));
        return *this;
    }
    template <typename List>
    Encoded& f64s(const List& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        for (double value : values)
            f64(value);
        return *this;
    }
    Encoded& i32s(const std::vector<int>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        for (int value : values)
            i32(value);
        return *this;
    }
    Encoded& units(const std::vector<VEXLOR_PROCESSUNIT>& units)
    {
        u32(static_cast<std::uint32_t>(units.size()));
        for (const VEXLOR_PROCESSUNIT& unit : units)
            i32(unit.word0).i32(unit.word1).i32(unit.word2).i32(unit.word4).i32(unit.word5).i32(unit.word6);
        return *this;
    }
};

// The writer gathers a value in a buffer of 4096 bytes. Names of every length around that
// size move each later member across the buffer's end, one byte at a time: the flag byte
// of a line as the buffer's last byte and as the first after a full buffer, every word
// ending exactly at the end or across it, and texts that end exactly at the end, cross it,
// or are longer than the buffer. Every byte must be the format's.
const std::size_t writerBuffer = 4096;

std::vector<std::size_t> lengthsAcrossTheBufferEnd()
{
    std::vector<std::size_t> lengths;
    for (std::size_t length = writerBuffer - 160; length <= writerBuffer + 8; ++length)
        lengths.push_back(length);
    for (std::size_t length : {std::size_t{0}, 2 * writerBuffer - 3, 2 * writerBuffer + 5, 3 * writerBuffer})
        lengths.push_back(length);
    return lengths;
}

std::string textOfLength(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>(0x21 + (i * 13) % 200));
    return text;
}

const std::vector<int> boundaryIds = {-7, 0x01020304, 9};
const std::vector<VEXLOR_PROCESSUNIT> boundaryUnits = {{11, 12, 13, nullptr, 15, 16, 17}};
const std::deque<double> boundaryDirection = {0.5, -2.25};
const std::vector<double> boundaryBBox = {3.5, fromBits(0x7FF0000000000001u), -0.0};

TEST(DataStream, ValuesMeetingTheEndOfTheWritersBufferKeepEveryByte)
{
    for (std::size_t length : lengthsAcrossTheBufferEnd()) {
        SCOPED_TRACE("text of " + std::to_string(length) + " bytes");
        const std::string name = textOfLength(length);
        for (bool cutable : {false, true}) {
            auto line = withTipGroup<LINEFEATURE>(-99);
            line.setName(name);
            line.setType(0x7A7B7C7D);
            line.setFid(-5);
            line.setArea(1.0 / 3.0);
            line.setLength(fromBits(0xFFF8000000000002u));
            line.setCutableFromZ(cutable);
            line.setIncludedFeatureIDS(boundaryIds);
            line.setProcessingUnits(boundaryUnits);
            line.setProcessingDirection(boundaryDirection);
            line.setBBox(boundaryBBox);
            Encoded expected;
            expected.header("VXLF").text(name).i32(0x7A7B7C7D).i32(-5).f64(1.0 / 3.0);
            expected.f64(fromBits(0xFFF8000000000002u)).flag(cutable).i32s(boundaryIds).units(boundaryUnits);
            expected.f64s(boundaryDirection).f64s(boundaryBBox).i32(-99);
            ASSERT_EQ(printable(written(line)), printable(expected.bytes)) << "LINEFEATURE, cutable " << cutable;
        }

        auto patch = withTipGroup<PATCHFEATURE>(0x55667788);
        patch.setType(-3);
        patch.setFid(0x10203040);
        patch.setCutLength(-1.5);
        patch.setFormLength(fromBits(0x8000000000000001u));
        patch.setArea(2.0e300);
        patch.setName(name);
        patch.setProcessingDirection(boundaryDirection);
        patch.setIncludedFeatureIDS(boundaryIds);
        patch.setProcessingUnits(boundaryUnits);
        patch.setBBox(boundaryBBox);
        Encoded expected;
        expected.header("VXPF").i32(-3).i32(0x10203040).f64(-1.5).f64(fromBits(0x8000000000000001u));
        expected.f64(2.0e300).text(name).f64s(boundaryDirection).i32s(boundaryIds).i32(0x55667788);
        expected.units(boundaryUnits).f64s(boundaryBBox);
        ASSERT_EQ(printable(written(patch)), printable(expected.bytes)) << "PATCHFEATURE";

        // Version data holds only texts, set by a read: the long text first moves the later
        // counts and texts across the end, then second and last, where it crosses it itself.
        const std::string shortTexts[] = {"p", "", "rev 7", "Dec 24 2026"};
        for (std::size_t at = 0; at < 5; at += 2) {
            Encoded bytes;
            bytes.header("VXVD");
            for (std::size_t i = 0, next = 0; i < 5; ++i)
                bytes.text(i == at ? name : shortTexts[next++]);
            VersionData version;
            QDataStream in(bytes.bytes);
            in >> version;
            ASSERT_EQ(in.status(), QDataStream::Ok);
            ASSERT_EQ(printable(written(version)), printable(bytes.bytes)) << "VersionData, long text " << at;
        }
    }
}

TEST(DataStream, ReadsEveryMemberWhateverTheStreamSettings)
{
    for (const Kind& k : kinds) {
        for (const Settings& settings : allSettings) {
            SCOPED_TRACE(std::string(k.name) + ", " + settings.name);
            QDataStream in(hex(k.sampleBytes));
            apply(in, settings);
            EXPECT_EQ(k.readIntoOther(in), k.sampleText());
            EXPECT_EQ(in.status(), QDataStream::Ok);
            EXPECT_TRUE(in.atEnd());
        }
    }
}

TEST(DataStream, ValuesFollowEachOtherInOneStream)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << samplePatch() << sampleLine() << sampleVersion() << sampleDisplay() << sampleLine();
    }
    QDataStream in(bytes);
    PATCHFEATURE patch = otherPatch();
    LINEFEATURE first = otherLine();
    LINEFEATURE second = otherLine();
    VersionData version;
    DisplayState display = otherDisplay();
    in >> patch >> first >> version >> display >> second;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(snapshot(patch), withNullTexts(snapshot(samplePatch())));
    EXPECT_EQ(snapshot(first), withNullTexts(snapshot(sampleLine())));
    EXPECT_EQ(snapshot(second), withNullTexts(snapshot(sampleLine())));
    EXPECT_EQ(snapshot(version), sampleVersionSnapshot());
    EXPECT_EQ(snapshot(display), snapshot(sampleDisplay()));
}

// Every byte value in the names, lists longer than what a reader fetches at once, extreme
// integers and doubles of every kind.
struct Extremes
{
    std::string name;
    std::vector<int> ids;
    std::vector<VEXLOR_PROCESSUNIT> units;
    std::deque<double> direction;
    std::vector<double> bBox;

    explicit Extremes(std::size_t n)
    {
        for (std::size_t i = 0; i < n * 3; ++i)
            name.push_back(static_cast<char>(i * 7));
        const double specials[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), fromBits(0x7FF8000000000001u),
                                   fromBits(0xFFFFFFFFFFFFFFFFu), std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
        for (std::size_t i = 0; i < n; ++i) {
            const auto v = static_cast<int>(i);
            ids.push_back(i % 2 ? std::numeric_limits<int>::min() + v : std::numeric_limits<int>::max() - v);
            units.push_back(VEXLOR_PROCESSUNIT{v, -v, v * 3, i % 2 ? hostTextA : nullptr, v * 5, -v * 7,
                                               std::numeric_limits<int>::min() + v});
            direction.push_back(i % 9 == 0 ? static_cast<double>(i) : specials[i % 9]);
            bBox.push_back(-static_cast<double>(i) / 3.0);
        }
    }
};

LINEFEATURE extremeLine(std::size_t n)
{
    const Extremes e(n);
    auto line = withTipGroup<LINEFEATURE>(std::numeric_limits<int>::min());
    line.setName(e.name);
    line.setType(std::numeric_limits<int>::max());
    line.setFid(std::numeric_limits<int>::min());
    line.setArea(fromBits(0xFFF0000000000001u | 0x0008000000000000u));
    line.setLength(-std::numeric_limits<double>::denorm_min());
    line.setCutableFromZ(true);
    line.setIncludedFeatureIDS(e.ids);
    line.setProcessingUnits(e.units);
    line.setProcessingDirection(e.direction);
    line.setBBox(e.bBox);
    return line;
}

PATCHFEATURE extremePatch(std::size_t n)
{
    const Extremes e(n);
    auto patch = withTipGroup<PATCHFEATURE>(std::numeric_limits<int>::max());
    patch.setType(std::numeric_limits<int>::min());
    patch.setFid(-1);
    patch.setCutLength(std::numeric_limits<double>::max());
    patch.setFormLength(fromBits(0x7FFFFFFFFFFFFFFFu));
    patch.setArea(-0.0);
    patch.setName(e.name);
    patch.setProcessingDirection(e.direction);
    patch.setIncludedFeatureIDS(e.ids);
    patch.setProcessingUnits(e.units);
    patch.setBBox(e.bBox);
    return patch;
}

template <typename Feature>
void expectRoundTrip(const Feature& source, Feature target, const std::string& what)
{
    SCOPED_TRACE(what);
    const QByteArray bytes = written(source);
    QDataStream in(bytes);
    in >> target;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(snapshot(target), withNullTexts(snapshot(source)));
    // Written again, the value gives the same bytes: doubles have kept their bit patterns.
    EXPECT_EQ(written(target), bytes);
}

TEST(DataStream, RoundTripsExtremeFeatures)
{
    // 1, a few, and more than one chunk of every list (4096 bytes: 1024 ids, 170 units,
    // 512 doubles) and of the name.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{1400}, std::size_t{5000}}) {
        expectRoundTrip(extremeLine(n), otherLine(), "LINEFEATURE, n = " + std::to_string(n));
        expectRoundTrip(extremePatch(n), otherPatch(), "PATCHFEATURE, n = " + std::to_string(n));
    }
    expectRoundTrip(LINEFEATURE(), otherLine(), "default LINEFEATURE");
    expectRoundTrip(PATCHFEATURE(), otherPatch(), "default PATCHFEATURE");
}

// Reads a line and then a patch from `in` into targets that differ in every member, and
// expects both read whole.
void expectLineThenPatch(QDataStream& in, const LINEFEATURE& line, const PATCHFEATURE& patch)
{
    LINEFEATURE lineTarget = otherLine();
    PATCHFEATURE patchTarget = otherPatch();
    in >> lineTarget >> patchTarget;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(snapshot(lineTarget), withNullTexts(snapshot(line)));
    EXPECT_EQ(snapshot(patchTarget), withNullTexts(snapshot(patch)));
}

// A pipe: sequential, and it tells of no bytes ahead of a read (an unbuffered device's
// bytesAvailable() is what Qt holds for it, nothing), so the reader reserves nothing ahead
// and its lists grow chunk by chunk as the bytes come.
class Pipe : public QIODevice
{
public:
    explicit Pipe(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_at);
        std::memcpy(data, m_bytes.constData() + m_at, static_cast<std::size_t>(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

TEST(DataStream, ReadsLargeValuesFromADeviceThatTellsNoBytesAhead)
{
    for (std::size_t n : {std::size_t{1400}, std::size_t{5000}}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const LINEFEATURE line = extremeLine(n);
        const PATCHFEATURE patch = extremePatch(n);
        QByteArray bytes = written(line);
        bytes += written(patch);
        Pipe pipe(bytes);
        ASSERT_EQ(pipe.bytesAvailable(), 0);
        QDataStream in(&pipe);
        expectLineThenPatch(in, line, patch);

        // Cut inside the last list, the pipe's read fails as a buffer's does.
        Pipe cut(written(line).chopped(3));
        QDataStream cutIn(&cut);
        LINEFEATURE cutTarget = otherLine();
        cutIn >> cutTarget;
        EXPECT_EQ(cutIn.status(), QDataStream::ReadPastEnd);
        EXPECT_EQ(snapshot(cutTarget), snapshot(otherLine()));
    }
}

// A large value makes room in a QBuffer's array before it is written: the bytes land at the
// buffer's position, after what the host wrote or over it, exactly as written elsewhere.
TEST(DataStream, LargeValuesLandAtTheBuffersPosition)
{
    const QByteArray lineBytes = written(extremeLine(5000));
    const QByteArray patchBytes = written(extremePatch(5000));
    QByteArray bytes("host");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    buffer.seek(bytes.size());
    QDataStream out(&buffer);
    out << extremeLine(5000) << extremePatch(5000);
    EXPECT_EQ(out.status(), QDataStream::Ok);
    EXPECT_EQ(bytes, QByteArray("host") + lineBytes + patchBytes);

    buffer.seek(2);
    out << extremePatch(5000);
    EXPECT_EQ(out.status(), QDataStream::Ok);
    EXPECT_EQ(bytes, QByteArray("ho") + patchBytes + (QByteArray("st") + lineBytes + patchBytes).mid(patchBytes.size()));
}

// Many large values in a row into one array: it grows by a share of what it holds, not by
// each value's size alone, which would copy everything written so far for every value.
TEST(DataStream, ManyLargeValuesGrowTheArrayGeometrically)
{
    const LINEFEATURE line = extremeLine(1400);
    const QByteArray one = written(line);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    int growths = 0;
    for (int i = 0; i < 40; ++i) {
        const auto capacity = bytes.capacity();
        out << line;
        growths += bytes.capacity() != capacity ? 1 : 0;
    }
    EXPECT_EQ(out.status(), QDataStream::Ok);
    EXPECT_EQ(bytes, one.repeated(40));
    EXPECT_LE(growths, 12);
}

// The whole of a feature, encoded by hand from its getters.
QByteArray encoded(LINEFEATURE line)
{
    Encoded e;
    e.header("VXLF").text(line.name()).i32(line.type()).i32(line.getFid()).f64(line.area()).f64(line.length());
    e.flag(line.cutableFromZ()).i32s(line.getIncludedFeatureids()).units(line.getProcessingUnitVector());
    e.f64s(line.processingDirection()).f64s(line.getBBox()).i32(line.getTipGroup());
    return e.bytes;
}

QByteArray encoded(PATCHFEATURE patch)
{
    Encoded e;
    e.header("VXPF").i32(patch.type()).i32(patch.getFid()).f64(patch.cutLength()).f64(patch.formLength());
    e.f64(patch.area()).text(patch.name()).f64s(patch.processingDirection()).i32s(patch.getIncludedFeatureids());
    e.i32(patch.getTipGroup()).units(patch.getProcessingUnitVector()).f64s(patch.getBBox());
    return e.bytes;
}

// A QBuffer subclass, as a host may make one: every byte must pass through its own
// readData and writeData.
class CountingBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;
    qint64 bytesRead = 0;
    qint64 bytesWritten = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = QBuffer::readData(data, maxSize);
        bytesRead += std::max<qint64>(count, 0);
        return count;
    }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 count = QBuffer::writeData(data, size);
        bytesWritten += std::max<qint64>(count, 0);
        return count;
    }
};

// A sequential device that keeps what it is given: no array to write into.
class Sink : public QIODevice
{
public:
    Sink() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    QByteArray bytes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        bytes.append(data, static_cast<int>(size));
        return size;
    }
};

// One value that meets the writer's buffer end, and the bytes the format gives it.
struct BoundaryValue
{
    std::string what;
    std::function<void(QDataStream&)> write;
    QByteArray expected;
};

// For a text of `length` bytes: a line with the flag both ways and a patch, each with it as
// the name, which moves every later member across the end; version data with it as the
// first, middle and last text, and with it first and a text of 300 bytes after it, which
// then starts with most of the buffer used and crosses its end.
std::vector<BoundaryValue> boundaryValues(std::size_t length)
{
    std::vector<BoundaryValue> values;
    const std::string name = textOfLength(length);
    for (bool cutable : {false, true}) {
        auto line = withTipGroup<LINEFEATURE>(-99);
        line.setName(name);
        line.setType(0x7A7B7C7D);
        line.setFid(-5);
        line.setArea(1.0 / 3.0);
        line.setLength(fromBits(0xFFF8000000000002u));
        line.setCutableFromZ(cutable);
        line.setIncludedFeatureIDS(boundaryIds);
        line.setProcessingUnits(boundaryUnits);
        line.setProcessingDirection(boundaryDirection);
        line.setBBox(boundaryBBox);
        Encoded expected;
        expected.header("VXLF").text(name).i32(0x7A7B7C7D).i32(-5).f64(1.0 / 3.0);
        expected.f64(fromBits(0xFFF8000000000002u)).flag(cutable).i32s(boundaryIds).units(boundaryUnits);
        expected.f64s(boundaryDirection).f64s(boundaryBBox).i32(-99);
        values.push_back({std::string("LINEFEATURE, cutable ") + (cutable ? "true" : "false"),
                          [line](QDataStream& out) { out << line; }, expected.bytes});
    }

    auto patch = withTipGroup<PATCHFEATURE>(0x55667788);
    patch.setType(-3);
    patch.setFid(0x10203040);
    patch.setCutLength(-1.5);
    patch.setFormLength(fromBits(0x8000000000000001u));
    patch.setArea(2.0e300);
    patch.setName(name);
    patch.setProcessingDirection(boundaryDirection);
    patch.setIncludedFeatureIDS(boundaryIds);
    patch.setProcessingUnits(boundaryUnits);
    patch.setBBox(boundaryBBox);
    Encoded expected;
    expected.header("VXPF").i32(-3).i32(0x10203040).f64(-1.5).f64(fromBits(0x8000000000000001u));
    expected.f64(2.0e300).text(name).f64s(boundaryDirection).i32s(boundaryIds).i32(0x55667788);
    expected.units(boundaryUnits).f64s(boundaryBBox);
    values.push_back({"PATCHFEATURE", [patch](QDataStream& out) { out << patch; }, expected.bytes});

    // A list longer than the buffer after the name: written into a plain QBuffer's array in
    // place once the buffer has gone out, elsewhere as many elements as the buffer has room
    // for, from wherever the name left it.
    std::vector<int> longIds;
    for (int i = 0; i < 1100; ++i)
        longIds.push_back(0x01000000 * (i % 7) - i);
    auto longList = withTipGroup<LINEFEATURE>(77);
    longList.setName(name);
    longList.setType(0x31);
    longList.setFid(0x32);
    longList.setArea(0.75);
    longList.setLength(-0.75);
    longList.setCutableFromZ(true);
    longList.setIncludedFeatureIDS(longIds);
    longList.setBBox(boundaryBBox);
    Encoded longExpected;
    longExpected.header("VXLF").text(name).i32(0x31).i32(0x32).f64(0.75).f64(-0.75).flag(true).i32s(longIds);
    longExpected.units({}).f64s(std::deque<double>{}).f64s(boundaryBBox).i32(77);
    values.push_back({"LINEFEATURE with 1100 ids", [longList](QDataStream& out) { out << longList; },
                      longExpected.bytes});

    const std::string crossing = textOfLength(300);
    const struct { const char* what; std::vector<std::string> texts; } arrangements[] = {
        {"long text first", {name, "p", "", "rev 7", "Dec 24 2026"}},
        {"long text in the middle", {"p", "", name, "rev 7", "Dec 24 2026"}},
        {"long text last", {"p", "", "rev 7", "Dec 24 2026", name}},
        {"long text, then 300 bytes", {name, crossing, "p", "", "rev 7"}},
    };
    for (const auto& arrangement : arrangements) {
        Encoded bytes;
        bytes.header("VXVD");
        for (const std::string& text : arrangement.texts)
            bytes.text(text);
        VersionData version;
        QDataStream in(bytes.bytes);
        in >> version;
        EXPECT_EQ(in.status(), QDataStream::Ok);
        values.push_back({std::string("VersionData, ") + arrangement.what, [version](QDataStream& out) { out << version; },
                          bytes.bytes});
    }
    return values;
}

// Every kind of device the writer treats apart gets the same bytes of values that meet the
// writer's buffer end: a plain QBuffer (long parts written into its array in place), a
// QBuffer with a receiver on bytesWritten (all through its writes), a QFile and a sequential
// device. Each value follows a few bytes of the host's, so that it starts off any alignment.
TEST(DataStream, ValuesMeetingTheEndOfTheWritersBufferKeepEveryByteOnEveryDevice)
{
    int argc = 1;
    char name[] = "qt_stream_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const QByteArray host("hst");

    using Write = std::function<void(QDataStream&)>;
    struct Device { const char* name; std::function<QByteArray(const Write&)> through; };
    const auto check = [&](QDataStream& out, const Write& write) {
        write(out);
        EXPECT_EQ(out.status(), QDataStream::Ok);
    };
    const Device devices[] = {
        {"a plain QBuffer",
         [&](const Write& write) {
             QByteArray bytes = host;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly | QIODevice::Append);
             QDataStream out(&buffer);
             check(out, write);
             return bytes;
         }},
        {"a QBuffer with a receiver",
         [&](const Write& write) {
             QByteArray bytes = host;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly | QIODevice::Append);
             qint64 signalled = 0;
             QObject::connect(&buffer, &QIODevice::bytesWritten, [&](qint64 count) { signalled += count; });
             QDataStream out(&buffer);
             check(out, write);
             QCoreApplication::processEvents();
             EXPECT_EQ(signalled + host.size(), bytes.size());
             return bytes;
         }},
        {"a QFile",
         [&](const Write& write) {
             file.resize(0);
             file.seek(0);
             file.write(host);
             QDataStream out(&file);
             check(out, write);
             file.flush();
             file.seek(0);
             return file.readAll();
         }},
        {"a sequential device",
         [&](const Write& write) {
             Sink sink;
             sink.write(host);
             QDataStream out(&sink);
             check(out, write);
             return sink.bytes;
         }},
    };
    for (std::size_t length : lengthsAcrossTheBufferEnd()) {
        for (const BoundaryValue& value : boundaryValues(length)) {
            for (const Device& device : devices) {
                SCOPED_TRACE(value.what + ", text of " + std::to_string(length) + " bytes, " + device.name);
                ASSERT_EQ(printable(device.through(value.write)), printable(host + value.expected));
            }
        }
    }
}

// Lists of exactly one writer's buffer (1024 ids: 4096 bytes), of one element more, and of
// several buffers, with a few bytes of the host's before and after them.
const std::size_t deviceSizes[] = {1024, 1025, 5000};

// Every kind of device gets the format's bytes, and a device that is watched or does its own
// writing gets every one of them through its write: a plain QBuffer's array is written in
// place, but not where bytesWritten or readyRead has a receiver (a direct write would not
// signal), nor through a subclass of QBuffer, nor into a device that is no QBuffer.
TEST(DataStream, EveryDeviceGetsTheFormatsBytesThroughItsOwnWrites)
{
    int argc = 1;
    char name[] = "qt_stream_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    for (std::size_t n : deviceSizes) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const LINEFEATURE line = extremeLine(n);
        const PATCHFEATURE patch = extremePatch(n);
        const QByteArray expected = "head" + encoded(line) + encoded(patch) + "tail";

        const auto write = [&](QIODevice& device) {
            device.write("head");
            QDataStream out(&device);
            out << line << patch;
            EXPECT_EQ(out.status(), QDataStream::Ok);
            device.write("tail");
        };
        {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            write(buffer);
            EXPECT_EQ(printable(bytes), printable(expected)) << "a plain QBuffer";
            EXPECT_EQ(buffer.pos(), expected.size());
        }
        for (const char* signal : {SIGNAL(bytesWritten(qint64)), SIGNAL(readyRead())}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadWrite);
            qint64 signalled = 0;
            QObject::connect(&buffer, &QIODevice::bytesWritten, [&](qint64 count) { signalled += count; });
            if (std::strcmp(signal + 1, "readyRead()") == 0) {
                QObject::disconnect(&buffer, &QIODevice::bytesWritten, nullptr, nullptr);
                QObject::connect(&buffer, &QIODevice::readyRead, [&] { signalled = buffer.size(); });
            }
            write(buffer);
            QCoreApplication::processEvents();
            EXPECT_EQ(printable(bytes), printable(expected)) << signal + 1;
            EXPECT_EQ(signalled, expected.size()) << signal + 1;
        }
        {
            QByteArray bytes;
            CountingBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            write(buffer);
            EXPECT_EQ(printable(bytes), printable(expected)) << "a subclass of QBuffer";
            EXPECT_EQ(buffer.bytesWritten, expected.size());
        }
        {
            Sink sink;
            write(sink);
            EXPECT_EQ(printable(sink.bytes), printable(expected)) << "a sequential device";
        }
    }
}

// Every kind of device reads the same values, and leaves its position just after them: a
// plain QBuffer, in text mode or not, a subclass of QBuffer (through its own reads) and a
// pipe; and inside a transaction that is rolled back, the position returns.
TEST(DataStream, EveryDeviceReadsTheSameValuesThroughItsOwnReads)
{
    for (std::size_t n : deviceSizes) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const LINEFEATURE line = extremeLine(n);
        const PATCHFEATURE patch = extremePatch(n);
        const QByteArray values = encoded(line) + encoded(patch);
        const QByteArray bytes = "head" + values + "tail";

        const auto read = [&](QIODevice& device, const char* what) {
            SCOPED_TRACE(what);
            char head[4];
            ASSERT_EQ(device.read(head, 4), 4);
            QDataStream in(&device);
            expectLineThenPatch(in, line, patch);
            EXPECT_EQ(device.readAll(), QByteArray("tail"));
        };
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        read(buffer, "a plain QBuffer");

        CountingBuffer counting;
        counting.setData(bytes);
        counting.open(QIODevice::ReadOnly);
        read(counting, "a subclass of QBuffer");
        EXPECT_EQ(counting.bytesRead, bytes.size());

        Pipe pipe(bytes);
        read(pipe, "a pipe");

        // Text mode drops carriage returns as the device reads: a read gives what the device
        // delivers, not what its array holds. Carriage returns put into the ids' bytes of a
        // value that has none leave the value as it was.
        LINEFEATURE plain;
        plain.setName("plain");
        plain.setIncludedFeatureIDS(std::vector<int>(n, 0x0A0B0C01));
        const QByteArray plainBytes = written(plain);
        ASSERT_FALSE(plainBytes.contains('\r'));
        // After the ids come the counts of units, direction and bounding box, and the tip group.
        const int idsAt = static_cast<int>(plainBytes.size()) - 16 - 4 * static_cast<int>(n);
        QBuffer text;
        text.setData(QByteArray(plainBytes).insert(idsAt + 4 * static_cast<int>(n) / 2, "\r\r\r").insert(idsAt, '\r'));
        text.open(QIODevice::ReadOnly | QIODevice::Text);
        LINEFEATURE textTarget = otherLine();
        QDataStream textIn(&text);
        textIn >> textTarget;
        EXPECT_EQ(textIn.status(), QDataStream::Ok);
        EXPECT_EQ(snapshot(textTarget), snapshot(plain));
        EXPECT_TRUE(text.atEnd());

        QBuffer rolledBack;
        rolledBack.setData(bytes);
        rolledBack.open(QIODevice::ReadOnly);
        rolledBack.seek(4);
        QDataStream in(&rolledBack);
        in.startTransaction();
        LINEFEATURE lineTarget = otherLine();
        in >> lineTarget;
        EXPECT_EQ(rolledBack.pos(), 4 + encoded(line).size());
        in.rollbackTransaction();
        EXPECT_EQ(rolledBack.pos(), 4);
        in.resetStatus(); // a rollback reports the read as incomplete
        expectLineThenPatch(in, line, patch);
        EXPECT_EQ(rolledBack.readAll(), QByteArray("tail"));
    }
}

TEST(DataStream, RoundTripsVersionAndDisplayValues)
{
    const VersionData version;
    VersionData versionTarget = sampleVersion();
    QDataStream versionIn(written(version));
    versionIn >> versionTarget;
    EXPECT_EQ(versionIn.status(), QDataStream::Ok);
    EXPECT_EQ(snapshot(versionTarget), snapshot(version));

    const DisplayState displays[] = {DisplayState(0, 0, 0, 0, 0, 0, 0, 0), DisplayState(1, 1, 1, 3, 1, 1, 1, 1),
                                     DisplayState(-1, 2, -3, 4, -5, 6, -7, 8)};
    for (const DisplayState& display : displays) {
        DisplayState target = otherDisplay();
        QDataStream in(written(display));
        in >> target;
        EXPECT_EQ(in.status(), QDataStream::Ok);
        EXPECT_EQ(snapshot(target), snapshot(display));
    }
}

// Reads `bytes` into the other value of `k`, checking that the read fails with `expected`,
// leaves the value as it was and asks the heap for no block larger than a chunk's worth.
void expectFailedRead(const Kind& k, const QByteArray& bytes, QDataStream::Status expected)
{
    QDataStream in(bytes);
    std::string after;
    std::size_t largest = 0;
    {
        vexlotest::AllocationFaults counting;
        after = k.readIntoOther(in);
        largest = counting.largestRequest();
    }
    EXPECT_EQ(in.status(), expected);
    EXPECT_EQ(after, k.otherText());
    EXPECT_LE(largest, std::size_t{64 * 1024});
}

TEST(DataStream, TruncatedStreamsReadPastEndAndLeaveTheTarget)
{
    for (const Kind& k : kinds) {
        const QByteArray bytes = hex(k.sampleBytes);
        for (int size = 0; size < bytes.size(); ++size) {
            SCOPED_TRACE(std::string(k.name) + " cut to " + std::to_string(size) + " bytes");
            expectFailedRead(k, bytes.left(size), QDataStream::ReadPastEnd);
        }
    }
}

struct Damage
{
    const char* name;
    const Kind* kind;
    int offset;
    int width; // 1 or 4 bytes, big-endian
    std::uint32_t value;
    QDataStream::Status expected;
};

const Kind& line = kinds[0];
const Kind& patch = kinds[1];
const Kind& display = kinds[2];
const Kind& version = kinds[3];

constexpr auto corrupt = QDataStream::ReadCorruptData;
constexpr auto pastEnd = QDataStream::ReadPastEnd;

const Damage damages[] = {
    {"line: another tag", &line, 0, 1, 'X', corrupt},
    {"line: a patch's tag", &line, 2, 1, 'P', corrupt},
    {"line: version 0", &line, 4, 4, 0, corrupt},
    {"line: version 2", &line, 4, 4, 2, corrupt},
    {"line: name count negative", &line, 8, 4, 0x80000000u, corrupt},
    {"line: name count -1", &line, 8, 4, 0xFFFFFFFFu, corrupt},
    {"line: name count huge", &line, 8, 4, 0x7FFFFFFFu, pastEnd},
    {"line: flag 2", &line, 39, 1, 2, corrupt},
    {"line: flag 0xFF", &line, 39, 1, 0xFF, corrupt},
    {"line: id count negative", &line, 40, 4, 0x80000000u, corrupt},
    {"line: id count huge", &line, 40, 4, 0x7FFFFFFFu, pastEnd},
    {"line: unit count negative", &line, 52, 4, 0xFFFFFFFEu, corrupt},
    {"line: unit count huge", &line, 52, 4, 0x7FFFFFFFu, pastEnd},
    {"line: direction count negative", &line, 80, 4, 0x80000001u, corrupt},
    {"line: direction count huge", &line, 80, 4, 0x7FFFFFFFu, pastEnd},
    {"line: bounding box count negative", &line, 92, 4, 0xFFFFFFFFu, corrupt},
    {"line: bounding box count huge", &line, 92, 4, 0x7FFFFFFFu, pastEnd},
    {"patch: another tag", &patch, 3, 1, 'f', corrupt},
    {"patch: a line's tag", &patch, 2, 1, 'L', corrupt},
    {"patch: version 0x01000000", &patch, 4, 4, 0x01000000u, corrupt},
    {"patch: name count negative", &patch, 40, 4, 0x80000000u, corrupt},
    {"patch: name count huge", &patch, 40, 4, 0x7FFFFFFFu, pastEnd},
    {"patch: direction count negative", &patch, 46, 4, 0xFFFFFFFFu, corrupt},
    {"patch: direction count huge", &patch, 46, 4, 0x7FFFFFFFu, pastEnd},
    {"patch: id count negative", &patch, 66, 4, 0x80000000u, corrupt},
    {"patch: id count huge", &patch, 66, 4, 0x7FFFFFFFu, pastEnd},
    {"patch: unit count negative", &patch, 74, 4, 0x80000000u, corrupt},
    {"patch: unit count huge", &patch, 74, 4, 0x7FFFFFFFu, pastEnd},
    {"patch: bounding box count negative", &patch, 126, 4, 0x80000000u, corrupt},
    {"patch: bounding box count huge", &patch, 126, 4, 0x7FFFFFFFu, pastEnd},
    {"display: another tag", &display, 1, 1, 'Y', corrupt},
    {"display: version 0xFFFFFFFF", &display, 4, 4, 0xFFFFFFFFu, corrupt},
    {"version: another tag", &version, 0, 1, 'v', corrupt},
    {"version: version 0", &version, 4, 4, 0, corrupt},
    {"version: first count negative", &version, 8, 4, 0x80000000u, corrupt},
    {"version: first count huge", &version, 8, 4, 0x7FFFFFFFu, pastEnd},
    {"version: last count negative", &version, 30, 4, 0xFFFFFFFFu, corrupt},
    {"version: last count huge", &version, 30, 4, 0x7FFFFFFFu, pastEnd},
};

TEST(DataStream, DamagedStreamsFailAndLeaveTheTarget)
{
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray bytes = hex(d.kind->sampleBytes);
        ASSERT_LE(d.offset + d.width, bytes.size());
        for (int i = 0; i < d.width; ++i)
            bytes[d.offset + i] = static_cast<char>((d.value >> (8 * (d.width - 1 - i))) & 0xFF);
        expectFailedRead(*d.kind, bytes, d.expected);
    }
}

// Where each count of the samples lies: every list and text of every value.
// An element takes `inMemory` bytes once read and `onTheWire` bytes in the stream.
struct Claim
{
    const char* name;
    const Kind* kind;
    int offset;
    std::size_t inMemory;
    std::size_t onTheWire;
};

constexpr std::size_t unitInMemory = sizeof(VEXLOR_PROCESSUNIT);

const Claim claims[] = {
    {"line: name", &line, 8, 1, 1},
    {"line: ids", &line, 40, sizeof(int), 4},
    {"line: units", &line, 52, unitInMemory, 24},
    {"line: direction", &line, 80, sizeof(double), 8},
    {"line: bounding box", &line, 92, sizeof(double), 8},
    {"patch: name", &patch, 40, 1, 1},
    {"patch: direction", &patch, 46, sizeof(double), 8},
    {"patch: ids", &patch, 66, sizeof(int), 4},
    {"patch: units", &patch, 74, unitInMemory, 24},
    {"patch: bounding box", &patch, 126, sizeof(double), 8},
    {"version: program name", &version, 8, 1, 1},
    {"version: current package", &version, 15, 1, 1},
    {"version: revision", &version, 19, 1, 1},
    {"version: compile date", &version, 24, 1, 1},
    {"version: compile time", &version, 30, 1, 1},
};

// Each count claiming the most the format allows, 0x7FFFFFFF elements, with a few MiB behind
// it: the read runs out of bytes (ReadPastEnd, never std::bad_alloc), leaves the target as it
// was, and asks the heap for no more than the elements that really follow take in memory,
// whether the device tells how many bytes it holds (a QBuffer, not read in place as it is too
// short) or not (a pipe): no block beyond twice that (a list grows geometrically), and not
// four times it in all.
TEST(DataStream, CountsClaimingTheMostCostNoMoreThanTheBytesThatFollow)
{
    const int behind = 4 * 1024 * 1024 + 1000;
    const std::size_t slack = 256 * 1024;
    for (const Claim& c : claims) {
        QByteArray bytes = hex(c.kind->sampleBytes);
        ASSERT_EQ(bytes.mid(c.offset, 1), QByteArray(1, '\0')) << c.name << ": no count there";
        bytes = bytes.left(c.offset) + hex("7fffffff") + QByteArray(behind, '\x3C');
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        Pipe pipe(bytes);
        for (QIODevice* device : {static_cast<QIODevice*>(&buffer), static_cast<QIODevice*>(&pipe)}) {
            SCOPED_TRACE(std::string(c.name) + (device == &pipe ? ", a pipe" : ", a QBuffer"));
            QDataStream in(device);
            std::string after;
            std::size_t largest = 0;
            std::size_t requested = 0;
            {
                vexlotest::AllocationFaults counting;
                try {
                    after = c.kind->readIntoOther(in);
                } catch (const std::bad_alloc&) {
                    ADD_FAILURE() << "std::bad_alloc left the read";
                }
                largest = counting.largestRequest();
                requested = counting.requestedBytes();
            }
            EXPECT_EQ(in.status(), QDataStream::ReadPastEnd);
            EXPECT_EQ(after, c.kind->otherText());
            const std::size_t following = static_cast<std::size_t>(behind) / c.onTheWire * c.inMemory;
            EXPECT_LE(largest, 2 * following + slack);
            EXPECT_LE(requested, 4 * following + slack);
        }
    }
}

TEST(DataStream, FailedStreamsAreNeitherReadNorWritten)
{
    const QDataStream::Status failures[] = {QDataStream::ReadPastEnd, QDataStream::ReadCorruptData,
                                            QDataStream::WriteFailed};
    for (const Kind& k : kinds) {
        for (QDataStream::Status failure : failures) {
            SCOPED_TRACE(std::string(k.name) + ", status " + std::to_string(failure));
            QByteArray bytes = hex(k.sampleBytes);
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QDataStream in(&buffer);
            in.setStatus(failure);
            EXPECT_EQ(k.readIntoOther(in), k.otherText());
            EXPECT_EQ(in.status(), failure);
            EXPECT_EQ(buffer.pos(), 0);

            QByteArray target;
            QDataStream out(&target, QIODevice::WriteOnly);
            out.setStatus(failure);
            k.writeSample(out);
            EXPECT_EQ(out.status(), failure);
            EXPECT_TRUE(target.isEmpty());
        }
    }
}

// A host reading from a socket gets a value in pieces: inside a transaction, a read that runs
// out of bytes is rolled back, and the next transaction succeeds once the rest has arrived.
TEST(DataStream, ReadsResumeInsideATransaction)
{
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const QByteArray bytes = hex(k.sampleBytes);
        QByteArray arrived = bytes.left(bytes.size() / 2);
        QBuffer buffer(&arrived);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);

        in.startTransaction();
        EXPECT_EQ(k.readIntoOther(in), k.otherText());
        EXPECT_FALSE(in.commitTransaction());
        EXPECT_EQ(in.status(), QDataStream::ReadPastEnd);
        EXPECT_EQ(buffer.pos(), 0);

        arrived.append(bytes.mid(bytes.size() / 2));
        in.startTransaction();
        EXPECT_EQ(k.readIntoOther(in), k.sampleText());
        EXPECT_TRUE(in.commitTransaction());
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(DataStream, WritingToAFullDeviceFails)
{
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly); // refuses every write
        QDataStream out(&buffer);
        k.writeSample(out);
        EXPECT_EQ(out.status(), QDataStream::WriteFailed);
    }
}

template <typename T>
void expectAllOrNothingUnderAllocationFailures(const T& source, T (*other)(), const char* what)
{
    SCOPED_TRACE(what);
    const QByteArray bytes = written(source);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    T target = other();
    const std::string before = snapshot(target).text();
    const std::size_t points = vexlotest::forEachAllocationFailure(
        [&] {
            buffer.seek(0);
            in.resetStatus();
            in >> target;
        },
        [&](std::size_t failAt) {
            EXPECT_EQ(snapshot(target).text(), before) << "allocation " << failAt << " failed";
        });
    std::printf("[ faults   ] %zu allocation failure points tried (%s)\n", points, what);
    EXPECT_GT(points, 0u);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(snapshot(target).text(), withNullTexts(snapshot(source)).text());
}

TEST(DataStream, ReadsAreAllOrNothingWhenMemoryRunsOut)
{
    expectAllOrNothingUnderAllocationFailures(extremeLine(600), &otherLine, "LINEFEATURE");
    expectAllOrNothingUnderAllocationFailures(extremePatch(600), &otherPatch, "PATCHFEATURE");
    // Texts longer than a string keeps in place, so that each one allocates.
    QByteArray longTexts = hex("56585644 00000001");
    for (char letter : {'p', 'k', 'r', 'd', 't'}) {
        longTexts.append(hex("00000020"));
        longTexts.append(QByteArray(32, letter));
    }
    VersionData longVersion;
    QDataStream in(longTexts);
    in >> longVersion;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    expectAllOrNothingUnderAllocationFailures(longVersion, &sampleVersion, "VersionData");
}

} // namespace
