/*
 * Builds the sample data and does by hand the record, stream, clone and setter work that the
 * library is timed against. makeFeatureData is the start of the feature paths: its result becomes
 * a library feature, a record that borrows its arrays, a record that owns fresh copies, or the
 * plain members that go through a QDataStream. Borrowed records must not outlive their data or be
 * freed, while written ones belong to the caller, who releases them with freeRecordBuffers. The
 * stream readers depend on taking values in exactly the order the writers put them.
 */
#include "floors.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// The bytes are copied raw, so T must be trivially copyable. An empty vector may have a null
// data(), which memcpy must not be given even for zero bytes.
template <typename T>
T* copyArray(const std::vector<T>& values)
{
    T* array = callocArray<T>(values.size());
    if (!values.empty())
        std::memcpy(array, values.data(), values.size() * sizeof(T));
    return array;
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

// The name must not be null, while an array may be if its count is 0. The count is tested before
// index 2 is read, so two direction values give false and three ending in 1.0 give true. The units
// are not taken from the record and stay empty.
LineRead::LineRead(const VEXLOR_FEATURE& record)
    : name(record.name)
    , type(record.type)
    , fid(record.fid)
    , area(record.area)
    , length(record.length)
    , cutableFromZ(record.numLineDirection > 2 && record.lineDirection[2] == 1.0)
    , ids(record.includedFeatureIds, record.includedFeatureIds + record.numIncludedFeatureIds)
    , direction(record.lineDirection, record.lineDirection + record.numLineDirection)
    , bBox(record.bBox, record.bBox + record.numBBox)
    , tipGroup(record.tipGroup)
{
}

// Takes the patch direction where LineRead takes the line direction, and the record's length
// becomes the cut length. The units stay empty here too.
PatchRead::PatchRead(const VEXLOR_FEATURE& record)
    : type(record.type)
    , fid(record.fid)
    , cutLength(record.length)
    , formLength(record.formLength)
    , area(record.area)
    , name(record.name)
    , direction(record.patchDirection, record.patchDirection + record.numPatchDirection)
    , ids(record.includedFeatureIds, record.includedFeatureIds + record.numIncludedFeatureIds)
    , tipGroup(record.tipGroup)
    , bBox(record.bBox, record.bBox + record.numBBox)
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
