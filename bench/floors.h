#pragma once

// The floors the benchmarks hold the library against: the least work each contract demands,
// written by hand from plain arrays, and the library values the benchmarks start from. They
// live in a translation unit of their own so that they are as opaque to the benchmark loops
// as the shared library is.

#include "Records.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include <VEXLOData/CostProperty.h>

#include <QDataStream>
#include <QObject>

#include <benchmark/benchmark.h>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vexlobench {

/// One feature's data in contiguous arrays: the source of the write floor, and of the
/// library feature the write benchmark converts.
struct FeatureData
{
    std::string name;
    std::int32_t fid = 0;
    VEXLOR_FEATURE_TYPES type = VEXLOR_FEATURE_TYPE_LINE;
    std::int32_t tipGroup = 0;
    double length = 0.0;
    double formLength = 0.0;
    double area = 0.0;
    std::vector<std::int32_t> ids;
    std::vector<double> direction;
    std::vector<double> bBox;
    std::vector<VEXLOR_PROCESSUNIT> units;
};

/// A feature with `n` included ids and `n` direction values, min(n, 8) processing units and
/// min(n, 6) bounding-box values.
FeatureData makeFeatureData(std::size_t n);

/// The library's features holding `data` (the tip group stays 0: it has no setter; the
/// bounding box is set only when `withBBox`, as the record write does not write it).
VEXLOUtils::LINEFEATURE lineFeature(const FeatureData& data, bool withBBox = false);
VEXLOUtils::PATCHFEATURE patchFeature(const FeatureData& data, bool withBBox = false);

/// A record pointing into `data`'s arrays, as a host hands one in (line and patch direction
/// both set, so either feature class reads `n` direction values).
VEXLOR_FEATURE inputRecord(const FeatureData& data);

enum class WrittenDirection { LineAndPatch, PatchOnly };

/// Exactly the allocations of a written record (malloc for both names and each unit's text,
/// calloc for every array), filled with memcpy, and the record's scalars set.
void writeRecordFloor(const FeatureData& data, VEXLOR_FEATURE& record, WrittenDirection direction);

/// Frees what a record write handed over; both sides of the write benchmarks use it.
using vexlotest::freeRecordBuffers;

/// Makes every buffer of a written record observable, so none of them can be optimised away.
inline void keepRecord(VEXLOR_FEATURE& record)
{
    benchmark::DoNotOptimize(record.name);
    benchmark::DoNotOptimize(record.name2);
    benchmark::DoNotOptimize(record.includedFeatureIds);
    benchmark::DoNotOptimize(record.processingUnits);
    for (std::uint32_t i = 0; i < record.numProcessingUnits; ++i)
        benchmark::DoNotOptimize(record.processingUnits[i].text);
    benchmark::DoNotOptimize(record.lineDirection);
    benchmark::DoNotOptimize(record.patchDirection);
    benchmark::DoNotOptimize(record);
    benchmark::ClobberMemory();
}

/// What a line feature read from a record holds, built straight from the record's arrays.
/// Built and destroyed by calls into the floors' library, as a feature is by calls into ours.
struct LineRead
{
    LineRead() = default;
    explicit LineRead(const VEXLOR_FEATURE& record);
    ~LineRead();
    LineRead(const LineRead&) = default;
    LineRead& operator=(const LineRead&) = default;

    std::string name;
    VEXLOR_FEATURE_TYPES type;
    std::int32_t fid;
    double area;
    double length;
    bool cutableFromZ;
    std::vector<std::int32_t> ids;
    std::vector<VEXLOR_PROCESSUNIT> units;
    std::deque<double> direction;
    std::vector<double> bBox;
    std::int32_t tipGroup;
};

/// What a patch feature read from a record holds, built straight from the record's arrays.
/// Built and destroyed by calls into the floors' library, as a feature is by calls into ours.
struct PatchRead
{
    PatchRead() = default;
    explicit PatchRead(const VEXLOR_FEATURE& record);
    ~PatchRead();
    PatchRead(const PatchRead&) = default;
    PatchRead& operator=(const PatchRead&) = default;

    VEXLOR_FEATURE_TYPES type;
    std::int32_t fid;
    double cutLength;
    double formLength;
    double area;
    std::string name;
    std::deque<double> direction;
    std::vector<std::int32_t> ids;
    std::int32_t tipGroup;
    std::vector<VEXLOR_PROCESSUNIT> units;
    std::vector<double> bBox;
};

template <typename Read>
void keepRead(Read& read)
{
    benchmark::DoNotOptimize(read.name);
    benchmark::DoNotOptimize(read.ids);
    benchmark::DoNotOptimize(read.units);
    benchmark::DoNotOptimize(read.direction);
    benchmark::DoNotOptimize(read.bBox);
    benchmark::DoNotOptimize(read);
    benchmark::ClobberMemory();
}

/// The eight values of a display state and the five texts of version data, as plain members.
struct DisplayMembers
{
    std::int32_t values[8] = {1, 0, 1, 3, 1, 0, 1, 0};
};
struct VersionMembers
{
    std::string texts[5] = {"Brontal-Quorvane", " 4.4 ", "4498 ", "Apr 21 2010", "11:57:07"};
};

/// The stream floors: the same members with plain QDataStream calls, one `<<` or `>>` per
/// value and per list element, a text's count and then its bytes with writeRawData and
/// readRawData, lists read with push_back; no tag, no version and no check of anything read.
LineRead lineMembers(const FeatureData& data);
PatchRead patchMembers(const FeatureData& data);
void writeStreamFloor(QDataStream& out, const LineRead& line);
void readStreamFloor(QDataStream& in, LineRead& line);
void writeStreamFloor(QDataStream& out, const PatchRead& patch);
void readStreamFloor(QDataStream& in, PatchRead& patch);
void writeStreamFloor(QDataStream& out, const DisplayMembers& display);
void readStreamFloor(QDataStream& in, DisplayMembers& display);
void writeStreamFloor(QDataStream& out, const VersionMembers& version);
void readStreamFloor(QDataStream& in, VersionMembers& version);

/// The format's own floor: a value's bytes as the format lays them out (tag, version,
/// big-endian numbers, counts before lists), encoded from the members' containers into one
/// new QByteArray, and decoded from there into the containers of a new value, by plain
/// loops over each list (a deque's through a piece in the L1 cache: std::copy out of it,
/// an insert of the decoded piece into it). No device, no stream and no check of what is
/// read: the work the format and the value's types leave to any reader and writer.
QByteArray encodeFormat(const LineRead& line);
QByteArray encodeFormat(const PatchRead& patch);
void decodeFormat(const QByteArray& bytes, LineRead& line);
void decodeFormat(const QByteArray& bytes, PatchRead& patch);

/// The same bytes through the host's stream by its standard means: room made in a QBuffer's
/// array for the whole value (QByteArray::reserve), the bytes gathered a piece at a
/// time in the L1 cache and handed over with writeRawData, fetched a piece at a time with
/// readRawData and decoded from there (a deque's piece inserted at its end); the fixed-size
/// members between two lists in one call. The floor the stream round trip is held against.
void writeFormat(QDataStream& out, const LineRead& line);
void writeFormat(QDataStream& out, const PatchRead& patch);
void readFormat(QDataStream& in, LineRead& line);
void readFormat(QDataStream& in, PatchRead& patch);

/// The floor of any round trip of `size` bytes: the bytes written, by one memcpy from
/// `source` into a new QByteArray, and read, by one memcpy from there into a new buffer.
void memcpyRoundTrip(const char* source, std::size_t size);

/// A stage's data beside a plain QObject: what a clone has to create and copy. The type
/// string and description are here as in a stage, though a clone does not copy them.
struct StageFloor : QObject
{
    std::string label;
    int stageID = 0;
    int stageType = 0;
    std::vector<double> tippingVector;
    std::vector<boost::shared_ptr<VEXLOData::CostProperty>> costProperties;
    std::vector<std::string> allowedOperationTypes;
    std::string typeString;
    std::string description;
    double toolLength = -1.0;
    double toolHeight = -1.0;
    double toolWidth = -1.0;
};

/// A new StageFloor holding the source's label (as it is), id, type, tipping vector, allowed
/// operation types and tool sizes, and a CostProperty::clone of each cost property.
boost::shared_ptr<StageFloor> cloneStageFloor(const StageFloor& source);

/// Three of a stage's setters as they were before stages had change signals: a plain store,
/// no comparison and no signal. A QObject, as a stage is.
struct SetterFloor : QObject
{
    void setStageID(int id);
    void setToolLength(double length);
    void setTypeString(std::string typeString);

    int stageID = 0;
    double toolLength = -1.0;
    std::string typeString;
};

/// The least a setter with a change signal does for a new value: the plain store, then the
/// signal, which nobody receives.
class SignallingSetterFloor : public SetterFloor
{
    Q_OBJECT

public:
    void setStageID(int id);
    void setToolLength(double length);
    void setTypeString(std::string typeString);

Q_SIGNALS:
    void stageIDChanged();
    void toolLengthChanged();
    void typeStringChanged();
};

template <typename Stage>
void keepStage(boost::shared_ptr<Stage>& stage)
{
    benchmark::DoNotOptimize(stage);
    benchmark::DoNotOptimize(*stage);
    benchmark::ClobberMemory();
}

inline void keepStageFloor(boost::shared_ptr<StageFloor>& stage)
{
    benchmark::DoNotOptimize(stage->label);
    benchmark::DoNotOptimize(stage->tippingVector);
    benchmark::DoNotOptimize(stage->costProperties);
    benchmark::DoNotOptimize(stage->allowedOperationTypes);
    keepStage(stage);
}

} // namespace vexlobench
