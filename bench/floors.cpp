#include "floors.h"

#include <QBuffer>
#include <QtEndian>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <utility>

namespace vexlobench {

namespace {

// Not followed by anyone: a written unit gets a fresh text of its own.
char unitText[] = "unit";

// A failed allocation ends the benchmark, so the floor does not roll back what it holds.
template <typename T>
T* callocArray(std::size_t count)
{
    auto* array = static_cast<T*>(std::calloc(count, sizeof(T)));
    // calloc may return null for a count of 0, so null means failure just when something was asked
    // for.
    if (!array && count != 0)
        throw std::bad_alloc();
    return array;
}

char* mallocText(const std::string& text)
{
    const std::size_t bytes = text.size() + 1;
    auto* buffer = static_cast<char*>(std::malloc(bytes));
    if (!buffer)
        throw std::bad_alloc();
    std::memcpy(buffer, text.c_str(), bytes);
    return buffer;
}

// A large memcpy whose destination lies just past its source within a page is many times
// slower on some processors (glibc's `rep movsb` path); copies of at most 2 KiB are not, so
// the floor copies in such pieces, the fastest standard means, as the library does.
template <typename T>
T* copyArray(const std::vector<T>& values)
{
    T* array = callocArray<T>(values.size());
    constexpr std::size_t pieceBytes = 2048;
    const char* from = reinterpret_cast<const char*>(values.data());
    char* to = reinterpret_cast<char*>(array);
    for (std::size_t done = 0, bytes = values.size() * sizeof(T); done < bytes; done += pieceBytes)
        std::memcpy(to + done, from + done, std::min(pieceBytes, bytes - done));
    return array;
}

// The same for a vector read from a record: reserved once, filled 2 KiB at a time.
template <typename T>
std::vector<T> vectorInPieces(const T* values, std::size_t count)
{
    constexpr std::size_t piece = 2048 / sizeof(T);
    if (count <= piece)
        return std::vector<T>(values, values + count);
    std::vector<T> vector;
    vector.reserve(count);
    for (std::size_t done = 0; done < count; done += piece)
        vector.insert(vector.end(), values + done, values + std::min(count, done + piece));
    return vector;
}

} // namespace

// The type keeps its default, the line type. For n = 4 the ids are 1000 to 1003, the directions
// 0.0, 0.5, 1.0, 1.5 and the box -50, -30, -10, 10.
FeatureData makeFeatureData(std::size_t n)
{
    FeatureData data;
    data.name = "Trim line 12";
    data.fid = 4711;
    data.tipGroup = 3;
    data.length = 812.5;
    data.formLength = 12.25;
    data.area = 1520.75;
    for (std::size_t i = 0; i < n; ++i) {
        data.ids.push_back(static_cast<std::int32_t>(1000 + i));
        // Every third value is 1.0, so from n = 3 on the value at index 2 passes the cutableFromZ
        // test in LineRead.
        data.direction.push_back(i % 3 == 2 ? 1.0 : 0.5 * static_cast<double>(i));
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 6); ++i)
        data.bBox.push_back(-50.0 + 20.0 * static_cast<double>(i));
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 8); ++i) {
        const auto w = static_cast<std::int32_t>(10 * i);
        // The fourth member is the text pointer, so w + 3 is left out: unit 1 holds 10, 11, 12,
        // the text, 14, 15, 16.
        data.units.push_back(VEXLOR_PROCESSUNIT{w, w + 1, w + 2, unitText, w + 4, w + 5, w + 6});
    }
    return data;
}

// The form length is not handed over either; writeRecordFloor likewise stores 0.0 for it when it
// writes the line direction.
VEXLOUtils::LINEFEATURE lineFeature(const FeatureData& data, bool withBBox)
{
    VEXLOUtils::LINEFEATURE feature(data.length, data.name, data.type);
    feature.setFid(data.fid);
    feature.setArea(data.area);
    feature.setIncludedFeatureIDS(data.ids);
    feature.setProcessingDirection(std::deque<double>(data.direction.begin(), data.direction.end()));
    feature.setProcessingUnits(data.units);
    if (withBBox)
        feature.setBBox(data.bBox);
    return feature;
}

// The type is passed on as it is, so a patch made from makeFeatureData's result carries the line
// type unless the caller changes it first.
VEXLOUtils::PATCHFEATURE patchFeature(const FeatureData& data, bool withBBox)
{
    VEXLOUtils::PATCHFEATURE feature;
    feature.setName(data.name);
    feature.setType(data.type);
    feature.setFid(data.fid);
    feature.setCutLength(data.length);
    feature.setFormLength(data.formLength);
    feature.setArea(data.area);
    feature.setIncludedFeatureIDS(data.ids);
    feature.setProcessingDirection(std::deque<double>(data.direction.begin(), data.direction.end()));
    feature.setProcessingUnits(data.units);
    if (withBBox)
        feature.setBBox(data.bBox);
    return feature;
}

// Nothing is copied: data must stay alive and its vectors unchanged while the record is in use.
// The casts just fit the record's non-const pointers. The processing units stay at the zero count
// set by the initialiser.
VEXLOR_FEATURE inputRecord(const FeatureData& data)
{
    VEXLOR_FEATURE record{};
    record.fid = data.fid;
    record.name = const_cast<char*>(data.name.c_str());
    record.name2 = record.name;
    record.type = data.type;
    record.tipGroup = data.tipGroup;
    record.numIncludedFeatureIds = static_cast<std::uint32_t>(data.ids.size());
    record.includedFeatureIds = const_cast<std::int32_t*>(data.ids.data());
    record.length = data.length;
    record.numLineDirection = static_cast<std::uint32_t>(data.direction.size());
    record.lineDirection = const_cast<double*>(data.direction.data());
    record.area = data.area;
    record.formLength = data.formLength;
    record.numPatchDirection = record.numLineDirection;
    record.patchDirection = record.lineDirection;
    record.numBBox = static_cast<std::uint32_t>(data.bBox.size());
    record.bBox = const_cast<double*>(data.bBox.data());
    return record;
}

// Pointers already in the record are overwritten, not freed, so a reused record has to be released
// before the next write.
void writeRecordFloor(const FeatureData& data, VEXLOR_FEATURE& record, WrittenDirection direction)
{
    const auto numDirection = static_cast<std::uint32_t>(data.direction.size());

    record.fid = data.fid;
    record.name = mallocText(data.name);
    record.name2 = mallocText(data.name);
    record.type = data.type;
    record.tipGroup = data.tipGroup;
    record.numIncludedFeatureIds = static_cast<std::uint32_t>(data.ids.size());
    record.includedFeatureIds = copyArray(data.ids);
    record.numProcessingUnits = static_cast<std::uint32_t>(data.units.size());
    record.processingUnits = copyArray(data.units);
    // The copied units still point at the static unitText, which must never reach free. Each
    // therefore gets its own one-byte block holding an empty string.
    for (std::uint32_t i = 0; i < record.numProcessingUnits; ++i) {
        auto* text = static_cast<char*>(std::malloc(1));
        if (!text)
            throw std::bad_alloc();
        *text = '\0';
        record.processingUnits[i].text = text;
    }
    record.length = data.length;
    // In this case the direction is allocated twice, here and for the patch below, so that each
    // pointer can be freed on its own. The other case writes the form length instead and leaves
    // the reserved fields untouched.
    if (direction == WrittenDirection::LineAndPatch) {
        record.numLineDirection = numDirection;
        record.lineDirection = copyArray(data.direction);
        record.formLength = 0.0;
        record.reserved1 = 0.0;
        record.reserved2 = 0.0;
    } else {
        record.numLineDirection = 0;
        record.lineDirection = nullptr;
        record.formLength = data.formLength;
    }
    record.area = data.area;
    record.numPatchDirection = numDirection;
    record.patchDirection = copyArray(data.direction);
    record.numBBox = 0;
    record.bBox = nullptr;
}

LineRead::LineRead(const VEXLOR_FEATURE& record)
    : name(record.name)
    , type(record.type)
    , fid(record.fid)
    , area(record.area)
    , length(record.length)
    , cutableFromZ(record.numLineDirection > 2 && record.lineDirection[2] == 1.0)
    , ids(vectorInPieces(record.includedFeatureIds, record.numIncludedFeatureIds))
    , direction(record.lineDirection, record.lineDirection + record.numLineDirection)
    , bBox(vectorInPieces(record.bBox, record.numBBox))
    , tipGroup(record.tipGroup)
{
}

PatchRead::PatchRead(const VEXLOR_FEATURE& record)
    : type(record.type)
    , fid(record.fid)
    , cutLength(record.length)
    , formLength(record.formLength)
    , area(record.area)
    , name(record.name)
    , direction(record.patchDirection, record.patchDirection + record.numPatchDirection)
    , ids(vectorInPieces(record.includedFeatureIds, record.numIncludedFeatureIds))
    , tipGroup(record.tipGroup)
    , bBox(vectorInPieces(record.bBox, record.numBBox))
{
}

LineRead::~LineRead() = default;
PatchRead::~PatchRead() = default;

void SetterFloor::setStageID(int id) { stageID = id; }
void SetterFloor::setToolLength(double length) { toolLength = length; }
// The argument is already the setter's own copy, so moving it avoids a second one.
void SetterFloor::setTypeString(std::string text) { typeString = std::move(text); }

// These setters hide the base ones and do not override them: a call through a SetterFloor
// reference stores without a signal. Storing an equal value signals again.
void SignallingSetterFloor::setStageID(int id)
{
    stageID = id;
    Q_EMIT stageIDChanged();
}

void SignallingSetterFloor::setToolLength(double length)
{
    toolLength = length;
    Q_EMIT toolLengthChanged();
}

void SignallingSetterFloor::setTypeString(std::string text)
{
    typeString = std::move(text);
    Q_EMIT typeStringChanged();
}

// The size has to fit an int, which is what the QByteArray is built with.
void memcpyRoundTrip(const char* source, std::size_t size)
{
    // Left uninitialised, since filling it first would add a pass over the bytes to the one
    // memcpy.
    QByteArray bytes(static_cast<int>(size), Qt::Uninitialized);
    std::memcpy(bytes.data(), source, size);
    // Makes the first copy count as seen, so the compiler cannot fold the two copies into one or
    // drop them.
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
    auto* read = static_cast<char*>(std::malloc(size));
    if (!read)
        throw std::bad_alloc();
    std::memcpy(read, bytes.constData(), size);
    benchmark::DoNotOptimize(read);
    benchmark::ClobberMemory();
    std::free(read);
}

boost::shared_ptr<StageFloor> cloneStageFloor(const StageFloor& source)
{
    boost::shared_ptr<StageFloor> copy = boost::make_shared<StageFloor>();
    copy->label = source.label;
    copy->stageID = source.stageID;
    copy->stageType = source.stageType;
    copy->tippingVector = source.tippingVector;
    copy->allowedOperationTypes = source.allowedOperationTypes;
    copy->toolLength = source.toolLength;
    copy->toolHeight = source.toolHeight;
    copy->toolWidth = source.toolWidth;
    // Reserving keeps the vector to one allocation however many properties follow.
    copy->costProperties.reserve(source.costProperties.size());
    // Every entry is dereferenced, so none may be null. The copy gets its own clones and does not
    // share the source's pointers.
    for (const boost::shared_ptr<VEXLOData::CostProperty>& property : source.costProperties)
        copy->costProperties.push_back(property->clone());
    return copy;
}

namespace {

void writeText(QDataStream& out, const std::string& text)
{
    out << static_cast<quint32>(text.size());
    out.writeRawData(text.data(), static_cast<int>(text.size()));
}

void readText(QDataStream& in, std::string& text)
{
    // The count is used as read, so the stream must stand exactly where writeText began.
    quint32 count = 0;
    in >> count;
    text.resize(count);
    in.readRawData(&text[0], static_cast<int>(count));
}

template <typename List>
void writeList(QDataStream& out, const List& values)
{
    out << static_cast<quint32>(values.size());
    for (const auto& value : values)
        out << value;
}

// Elements are appended, so the list must be empty beforehand or the old values stay in front.
template <typename List>
void readList(QDataStream& in, List& values)
{
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        typename List::value_type value;
        in >> value;
        values.push_back(value);
    }
}

// The text pointer is left out, since an address means nothing once read back.
void writeUnits(QDataStream& out, const std::vector<VEXLOR_PROCESSUNIT>& units)
{
    out << static_cast<quint32>(units.size());
    for (const VEXLOR_PROCESSUNIT& unit : units)
        out << unit.word0 << unit.word1 << unit.word2 << unit.word4 << unit.word5 << unit.word6;
}

void readUnits(QDataStream& in, std::vector<VEXLOR_PROCESSUNIT>& units)
{
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        // Zeroed first, so the text that is not in the stream reads back as null.
        VEXLOR_PROCESSUNIT unit{};
        in >> unit.word0 >> unit.word1 >> unit.word2 >> unit.word4 >> unit.word5 >> unit.word6;
        units.push_back(unit);
    }
}

// A fixed 32-bit form, so the stream does not depend on the enum's own width; the readers cast it
// back.
qint32 typeValue(VEXLOR_FEATURE_TYPES type) { return static_cast<qint32>(type); }

} // namespace

LineRead lineMembers(const FeatureData& data)
{
    LineRead line;
    line.name = data.name;
    line.type = data.type;
    line.fid = data.fid;
    line.area = data.area;
    line.length = data.length;
    // Set outright and not worked out from the direction, so it is true for fewer than three
    // values too.
    line.cutableFromZ = true;
    line.ids = data.ids;
    line.units = data.units;
    line.direction.assign(data.direction.begin(), data.direction.end());
    line.bBox = data.bBox;
    line.tipGroup = data.tipGroup;
    return line;
}

PatchRead patchMembers(const FeatureData& data)
{
    PatchRead patch;
    patch.type = data.type;
    patch.fid = data.fid;
    patch.cutLength = data.length;
    patch.formLength = data.formLength;
    patch.area = data.area;
    patch.name = data.name;
    patch.direction.assign(data.direction.begin(), data.direction.end());
    patch.ids = data.ids;
    patch.tipGroup = data.tipGroup;
    // Filled here, unlike in the record constructor, so the stream floors have units to write.
    patch.units = data.units;
    patch.bBox = data.bBox;
    return patch;
}

void writeStreamFloor(QDataStream& out, const LineRead& line)
{
    writeText(out, line.name);
    out << typeValue(line.type) << line.fid << line.area << line.length << line.cutableFromZ;
    writeList(out, line.ids);
    writeUnits(out, line.units);
    writeList(out, line.direction);
    writeList(out, line.bBox);
    out << line.tipGroup;
}

// Expects a fresh LineRead, because the lists are appended to.
void readStreamFloor(QDataStream& in, LineRead& line)
{
    readText(in, line.name);
    qint32 type = 0;
    in >> type >> line.fid >> line.area >> line.length >> line.cutableFromZ;
    line.type = static_cast<VEXLOR_FEATURE_TYPES>(type);
    readList(in, line.ids);
    readUnits(in, line.units);
    readList(in, line.direction);
    readList(in, line.bBox);
    in >> line.tipGroup;
}

// The order differs from a line's: numbers before the name and direction before ids, so neither
// reader can take the other's stream.
void writeStreamFloor(QDataStream& out, const PatchRead& patch)
{
    out << typeValue(patch.type) << patch.fid << patch.cutLength << patch.formLength << patch.area;
    writeText(out, patch.name);
    writeList(out, patch.direction);
    writeList(out, patch.ids);
    out << patch.tipGroup;
    writeUnits(out, patch.units);
    writeList(out, patch.bBox);
}

void readStreamFloor(QDataStream& in, PatchRead& patch)
{
    qint32 type = 0;
    in >> type >> patch.fid >> patch.cutLength >> patch.formLength >> patch.area;
    patch.type = static_cast<VEXLOR_FEATURE_TYPES>(type);
    readText(in, patch.name);
    readList(in, patch.direction);
    readList(in, patch.ids);
    in >> patch.tipGroup;
    readUnits(in, patch.units);
    readList(in, patch.bBox);
}

void writeStreamFloor(QDataStream& out, const DisplayMembers& display)
{
    // No count is written, as the array's size is fixed: 8 values of 4 bytes make 32.
    for (std::int32_t value : display.values)
        out << value;
}

void readStreamFloor(QDataStream& in, DisplayMembers& display)
{
    for (std::int32_t& value : display.values)
        in >> value;
}

void writeStreamFloor(QDataStream& out, const VersionMembers& version)
{
    for (const std::string& text : version.texts)
        writeText(out, text);
}

void readStreamFloor(QDataStream& in, VersionMembers& version)
{
    // readText resizes each text, so the default contents are replaced.
    for (std::string& text : version.texts)
        readText(in, text);
}

} // namespace vexlobench

// ---- The format's own floor --------------------------------------------------------------

// GCC cannot see that a QByteArray of the value's size is never Qt's shared empty array.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

namespace vexlobench {

namespace {

// Elements a deque's list passes through at a time: copied out of the deque (std::copy walks
// its blocks with one memmove each) or decoded, in a piece that stays in the L1 cache.
constexpr std::size_t formatPiece = 512;

// The lists' elements to and from big-endian words: plain loops, which the compiler
// vectorises, built for AVX2 as well where the processor has it (as the library's byte
// reversal is), the better chosen when the library loads.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define VEXLO_FLOOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VEXLO_FLOOR_CLONES
#endif

VEXLO_FLOOR_CLONES void encodeWords(const std::int32_t* values, char* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const quint32 word = qToBigEndian(static_cast<quint32>(values[i]));
        std::memcpy(out + 4 * i, &word, 4);
    }
}

VEXLO_FLOOR_CLONES void encodeWords(const double* values, char* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        quint64 word;
        std::memcpy(&word, values + i, 8);
        word = qToBigEndian(word);
        std::memcpy(out + 8 * i, &word, 8);
    }
}

VEXLO_FLOOR_CLONES void decodeWords(const char* in, std::int32_t* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        quint32 word;
        std::memcpy(&word, in + 4 * i, 4);
        values[i] = static_cast<std::int32_t>(qFromBigEndian(word));
    }
}

VEXLO_FLOOR_CLONES void decodeWords(const char* in, double* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        quint64 word;
        std::memcpy(&word, in + 8 * i, 8);
        word = qFromBigEndian(word);
        std::memcpy(values + i, &word, 8);
    }
}

class FormatEncoder
{
public:
    explicit FormatEncoder(char* at) : m_at(at) {}

    void raw(const char* data, std::size_t size)
    {
        if (size != 0)
            std::memcpy(m_at, data, size);
        m_at += size;
    }
    void u32(std::uint32_t value)
    {
        value = qToBigEndian(value);
        std::memcpy(m_at, &value, 4);
        m_at += 4;
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f64(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, 8);
        bits = qToBigEndian(bits);
        std::memcpy(m_at, &bits, 8);
        m_at += 8;
    }
    void flag(bool value) { *m_at++ = value ? 1 : 0; }
    void header(const char* tag)
    {
        raw(tag, 4);
        u32(1);
    }
    void text(const std::string& text)
    {
        u32(static_cast<std::uint32_t>(text.size()));
        raw(text.data(), text.size());
    }
    template <typename T>
    void words(const T* values, std::size_t count)
    {
        encodeWords(values, m_at, count);
        m_at += count * sizeof(T);
    }
    template <typename T>
    void list(const std::vector<T>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        words(values.data(), values.size());
    }
    void list(const std::deque<double>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        double piece[formatPiece];
        for (auto it = values.begin(); it != values.end();) {
            const auto count = static_cast<std::ptrdiff_t>(
                std::min<std::size_t>(formatPiece, static_cast<std::size_t>(values.end() - it)));
            std::copy(it, it + count, piece);
            words(piece, static_cast<std::size_t>(count));
            it += count;
        }
    }
    void units(const std::vector<VEXLOR_PROCESSUNIT>& units)
    {
        u32(static_cast<std::uint32_t>(units.size()));
        for (const VEXLOR_PROCESSUNIT& unit : units) {
            i32(unit.word0);
            i32(unit.word1);
            i32(unit.word2);
            i32(unit.word4);
            i32(unit.word5);
            i32(unit.word6);
        }
    }

private:
    char* m_at;
};

class FormatDecoder
{
public:
    explicit FormatDecoder(const char* at) : m_at(at) {}

    std::uint32_t u32()
    {
        std::uint32_t value;
        std::memcpy(&value, m_at, 4);
        m_at += 4;
        return qFromBigEndian(value);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    double f64()
    {
        quint64 bits;
        std::memcpy(&bits, m_at, 8);
        m_at += 8;
        bits = qFromBigEndian(bits);
        double value;
        std::memcpy(&value, &bits, 8);
        return value;
    }
    bool flag() { return *m_at++ == 1; }
    void header() { m_at += 8; }
    void text(std::string& text)
    {
        const std::uint32_t count = u32();
        text.assign(m_at, count);
        m_at += count;
    }
    template <typename T>
    void words(T* values, std::size_t count)
    {
        decodeWords(m_at, values, count);
        m_at += count * sizeof(T);
    }
    template <typename T>
    void list(std::vector<T>& values)
    {
        const std::uint32_t count = u32();
        values.resize(count);
        words(values.data(), count);
    }
    void list(std::deque<double>& values)
    {
        double piece[formatPiece];
        for (std::size_t left = u32(); left > 0;) {
            const std::size_t count = std::min(left, formatPiece);
            words(piece, count);
            values.insert(values.end(), piece, piece + count);
            left -= count;
        }
    }
    void units(std::vector<VEXLOR_PROCESSUNIT>& units)
    {
        const std::uint32_t count = u32();
        units.resize(count);
        for (VEXLOR_PROCESSUNIT& unit : units) {
            unit.word0 = i32();
            unit.word1 = i32();
            unit.word2 = i32();
            unit.text = nullptr;
            unit.word4 = i32();
            unit.word5 = i32();
            unit.word6 = i32();
        }
    }

private:
    const char* m_at;
};

template <typename Value>
std::size_t listsSize(const Value& value)
{
    return 8 + 4 + value.name.size() + 4 + 4 * value.ids.size() + 4 + 24 * value.units.size() + 4
           + 8 * value.direction.size() + 4 + 8 * value.bBox.size();
}

// The bytes of a whole value: the lists and the name, and the fixed-size members.
std::size_t formatSize(const LineRead& line) { return listsSize(line) + 4 + 4 + 8 + 8 + 1 + 4; }
std::size_t formatSize(const PatchRead& patch) { return listsSize(patch) + 4 + 4 + 8 + 8 + 8 + 4; }

} // namespace

QByteArray encodeFormat(const LineRead& line)
{
    QByteArray bytes(static_cast<int>(formatSize(line)), Qt::Uninitialized);
    FormatEncoder out(bytes.data());
    out.header("VXLF");
    out.text(line.name);
    out.i32(static_cast<std::int32_t>(line.type));
    out.i32(line.fid);
    out.f64(line.area);
    out.f64(line.length);
    out.flag(line.cutableFromZ);
    out.list(line.ids);
    out.units(line.units);
    out.list(line.direction);
    out.list(line.bBox);
    out.i32(line.tipGroup);
    return bytes;
}

void decodeFormat(const QByteArray& bytes, LineRead& line)
{
    FormatDecoder in(bytes.constData());
    in.header();
    in.text(line.name);
    line.type = static_cast<VEXLOR_FEATURE_TYPES>(in.i32());
    line.fid = in.i32();
    line.area = in.f64();
    line.length = in.f64();
    line.cutableFromZ = in.flag();
    in.list(line.ids);
    in.units(line.units);
    in.list(line.direction);
    in.list(line.bBox);
    line.tipGroup = in.i32();
}

QByteArray encodeFormat(const PatchRead& patch)
{
    QByteArray bytes(static_cast<int>(formatSize(patch)), Qt::Uninitialized);
    FormatEncoder out(bytes.data());
    out.header("VXPF");
    out.i32(static_cast<std::int32_t>(patch.type));
    out.i32(patch.fid);
    out.f64(patch.cutLength);
    out.f64(patch.formLength);
    out.f64(patch.area);
    out.text(patch.name);
    out.list(patch.direction);
    out.list(patch.ids);
    out.i32(patch.tipGroup);
    out.units(patch.units);
    out.list(patch.bBox);
    return bytes;
}

void decodeFormat(const QByteArray& bytes, PatchRead& patch)
{
    FormatDecoder in(bytes.constData());
    in.header();
    patch.type = static_cast<VEXLOR_FEATURE_TYPES>(in.i32());
    patch.fid = in.i32();
    patch.cutLength = in.f64();
    patch.formLength = in.f64();
    patch.area = in.f64();
    in.text(patch.name);
    in.list(patch.direction);
    in.list(patch.ids);
    patch.tipGroup = in.i32();
    in.units(patch.units);
    in.list(patch.bBox);
}

} // namespace vexlobench

// ---- The format's floor through a stream -------------------------------------------------

namespace vexlobench {

namespace {

// The bytes go through the stream a piece at a time: gathered in a piece that stays in the
// L1 cache and handed over with writeRawData, or fetched with readRawData into one and
// decoded from there. A group of fixed-size members goes in one call with the count of the
// list after it, and a list's last piece takes the fixed bytes after it along.
constexpr std::size_t streamPiece = 4096;

class FormatStreamWriter
{
public:
    // A QBuffer's array gets room for the whole value first (QByteArray::reserve), so that
    // the pieces do not make it grow, and copy what it holds, again and again.
    FormatStreamWriter(QDataStream& out, std::size_t size) : m_out(out)
    {
        if (auto* buffer = qobject_cast<QBuffer*>(out.device())) {
            QByteArray& bytes = buffer->buffer();
            const qint64 needed = buffer->pos() + static_cast<qint64>(size);
            if (needed > bytes.capacity())
                bytes.reserve(static_cast<int>(needed));
        }
    }
    ~FormatStreamWriter() { flush(); }

    char* room(std::size_t size)
    {
        if (m_used + size > streamPiece)
            flush();
        char* at = m_piece + m_used;
        m_used += size;
        return at;
    }
    void flush()
    {
        if (m_used != 0)
            m_out.writeRawData(m_piece, static_cast<int>(m_used));
        m_used = 0;
    }
    void u32(std::uint32_t value) { FormatEncoder(room(4)).u32(value); }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f64(double value) { FormatEncoder(room(8)).f64(value); }
    void flag(bool value) { *room(1) = value ? 1 : 0; }
    void header(const char* tag) { FormatEncoder(room(8)).header(tag); }
    void text(const std::string& text)
    {
        u32(static_cast<std::uint32_t>(text.size()));
        if (text.size() <= streamPiece) {
            FormatEncoder(room(text.size())).raw(text.data(), text.size());
        } else {
            flush();
            m_out.writeRawData(text.data(), static_cast<int>(text.size()));
        }
    }
    template <typename T>
    void list(const std::vector<T>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        words(values.data(), values.size());
    }
    void list(const std::deque<double>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        double piece[formatPiece];
        for (auto it = values.begin(); it != values.end();) {
            const auto count = static_cast<std::ptrdiff_t>(
                std::min<std::size_t>(formatPiece, static_cast<std::size_t>(values.end() - it)));
            std::copy(it, it + count, piece);
            words(piece, static_cast<std::size_t>(count));
            it += count;
        }
    }
    void units(const std::vector<VEXLOR_PROCESSUNIT>& units)
    {
        u32(static_cast<std::uint32_t>(units.size()));
        for (const VEXLOR_PROCESSUNIT& unit : units) {
            FormatEncoder out(room(24));
            out.i32(unit.word0);
            out.i32(unit.word1);
            out.i32(unit.word2);
            out.i32(unit.word4);
            out.i32(unit.word5);
            out.i32(unit.word6);
        }
    }

private:
    template <typename T>
    void words(const T* values, std::size_t count)
    {
        while (count > 0) {
            std::size_t fits = (streamPiece - m_used) / sizeof(T);
            if (fits == 0) {
                flush();
                fits = streamPiece / sizeof(T);
            }
            const std::size_t now = std::min(count, fits);
            encodeWords(values, m_piece + m_used, now);
            m_used += now * sizeof(T);
            values += now;
            count -= now;
        }
    }

    QDataStream& m_out;
    char m_piece[streamPiece];
    std::size_t m_used = 0;
};

class FormatStreamReader
{
public:
    explicit FormatStreamReader(QDataStream& in) : m_in(in) {}

    /// Fetches `size` bytes (at most a piece) to be decoded from `at()` on.
    FormatDecoder fetch(std::size_t size)
    {
        m_in.readRawData(m_piece, static_cast<int>(size));
        return FormatDecoder(m_piece);
    }
    /// A text of `count` bytes and the `after` bytes that follow it.
    FormatDecoder text(std::string& text, std::uint32_t count, std::size_t after)
    {
        if (count + after <= streamPiece) {
            fetch(count + after);
            text.assign(m_piece, count);
            return FormatDecoder(m_piece + count);
        }
        text.resize(count);
        m_in.readRawData(&text[0], static_cast<int>(count));
        return fetch(after);
    }
    /// A list of `count` elements and the `after` bytes that follow it.
    template <typename T>
    FormatDecoder list(std::vector<T>& values, std::uint32_t count, std::size_t after)
    {
        values.resize(count);
        T* into = values.data();
        return pieces<T>(count, after, [&into](const char* bytes, std::size_t now) {
            decodeWords(bytes, into, now);
            into += now;
        });
    }
    FormatDecoder list(std::deque<double>& values, std::uint32_t count, std::size_t after)
    {
        return pieces<double>(count, after, [&values](const char* bytes, std::size_t now) {
            double piece[streamPiece / 8];
            decodeWords(bytes, piece, now);
            values.insert(values.end(), piece, piece + now);
        });
    }
    FormatDecoder units(std::vector<VEXLOR_PROCESSUNIT>& units, std::uint32_t count, std::size_t after)
    {
        units.resize(count);
        VEXLOR_PROCESSUNIT* into = units.data();
        return pieces<VEXLOR_PROCESSUNIT>(count, after, [&into](const char* bytes, std::size_t now) {
            FormatDecoder in(bytes);
            for (std::size_t i = 0; i < now; ++i, ++into) {
                into->word0 = in.i32();
                into->word1 = in.i32();
                into->word2 = in.i32();
                into->text = nullptr;
                into->word4 = in.i32();
                into->word5 = in.i32();
                into->word6 = in.i32();
            }
        });
    }

private:
    template <typename T, typename Decode>
    FormatDecoder pieces(std::size_t left, std::size_t after, Decode decode)
    {
        constexpr std::size_t size = sizeof(T) == 4 || sizeof(T) == 8 ? sizeof(T) : 24;
        const std::size_t perPiece = (streamPiece - after) / size;
        while (left > perPiece) {
            fetch(perPiece * size);
            decode(m_piece, perPiece);
            left -= perPiece;
        }
        fetch(left * size + after);
        decode(m_piece, left);
        return FormatDecoder(m_piece + left * size);
    }

    QDataStream& m_in;
    char m_piece[streamPiece];
};

} // namespace

void writeFormat(QDataStream& stream, const LineRead& line)
{
    FormatStreamWriter out(stream, formatSize(line));
    out.header("VXLF");
    out.text(line.name);
    out.i32(static_cast<std::int32_t>(line.type));
    out.i32(line.fid);
    out.f64(line.area);
    out.f64(line.length);
    out.flag(line.cutableFromZ);
    out.list(line.ids);
    out.units(line.units);
    out.list(line.direction);
    out.list(line.bBox);
    out.i32(line.tipGroup);
}

void readFormat(QDataStream& stream, LineRead& line)
{
    FormatStreamReader in(stream);
    FormatDecoder fixed = in.fetch(12);
    fixed.header();
    fixed = in.text(line.name, fixed.u32(), 25 + 4);
    line.type = static_cast<VEXLOR_FEATURE_TYPES>(fixed.i32());
    line.fid = fixed.i32();
    line.area = fixed.f64();
    line.length = fixed.f64();
    line.cutableFromZ = fixed.flag();
    fixed = in.list(line.ids, fixed.u32(), 4);
    fixed = in.units(line.units, fixed.u32(), 4);
    fixed = in.list(line.direction, fixed.u32(), 4);
    fixed = in.list(line.bBox, fixed.u32(), 4);
    line.tipGroup = fixed.i32();
}

void writeFormat(QDataStream& stream, const PatchRead& patch)
{
    FormatStreamWriter out(stream, formatSize(patch));
    out.header("VXPF");
    out.i32(static_cast<std::int32_t>(patch.type));
    out.i32(patch.fid);
    out.f64(patch.cutLength);
    out.f64(patch.formLength);
    out.f64(patch.area);
    out.text(patch.name);
    out.list(patch.direction);
    out.list(patch.ids);
    out.i32(patch.tipGroup);
    out.units(patch.units);
    out.list(patch.bBox);
}

void readFormat(QDataStream& stream, PatchRead& patch)
{
    FormatStreamReader in(stream);
    FormatDecoder fixed = in.fetch(8 + 32 + 4);
    fixed.header();
    patch.type = static_cast<VEXLOR_FEATURE_TYPES>(fixed.i32());
    patch.fid = fixed.i32();
    patch.cutLength = fixed.f64();
    patch.formLength = fixed.f64();
    patch.area = fixed.f64();
    fixed = in.text(patch.name, fixed.u32(), 4);
    fixed = in.list(patch.direction, fixed.u32(), 4);
    fixed = in.list(patch.ids, fixed.u32(), 4 + 4);
    patch.tipGroup = fixed.i32();
    fixed = in.units(patch.units, fixed.u32(), 4);
    in.list(patch.bBox, fixed.u32(), 0);
}

} // namespace vexlobench
