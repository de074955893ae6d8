#include <VEXLOUtils/QDataStreamOperators.h>

#include "qt/stream/ListCodecs_p.h"
#include "qt/stream/StreamFormat_p.h"
#include "qt/stream/StreamReader_p.h"
#include "qt/stream/StreamWriter_p.h"
#include "qt/stream/InPlace_p.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

// The feature records' operators: names, numbers and their lists of ids, units, directions
// and bounding boxes, in the order docs/stream-format.md gives.

namespace VEXLOUtils {

using namespace streaming;

QDataStream& operator<<(QDataStream& stream, const LINEFEATURE& feature)
{
    if (!writable(stream, {feature.m_name.size(), feature.m_includedFeatureIds.size(),
                           feature.m_processingUnits.size(), feature.m_processingDirection.size(),
                           feature.m_bBox.size()}))
        return stream;
    reserveFor(stream, headerSize + listBytes(feature.m_name.size(), 1) + 4 + 4 + 8 + 8 + 1
                           + listBytes(feature.m_includedFeatureIds.size(), 4)
                           + listBytes(feature.m_processingUnits.size(), unitSize)
                           + listBytes(feature.m_processingDirection.size(), 8) + listBytes(feature.m_bBox.size(), 8) + 4);
    StreamWriter out(stream);
    out.header(lineTag);
    out.text(feature.m_name);
    out.i32(feature.m_type);
    out.i32(feature.m_fid);
    out.f64(feature.m_area);
    out.f64(feature.m_length);
    out.u8(feature.m_cutableFromZ ? 1 : 0);
    out.list(feature.m_includedFeatureIds, Words<int>{});
    out.list(feature.m_processingUnits, Units{});
    out.list(feature.m_processingDirection, Words<double>{});
    out.list(feature.m_bBox, Words<double>{});
    out.i32(feature.m_tipGroup);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, LINEFEATURE& feature)
{
    StreamReader in(stream);
    std::string name;
    if (!in.header(lineTag) || !in.text(name) || !in.fetch(4 + 4 + 8 + 8 + 1))
        return stream;
    const auto type = static_cast<VEXLOR_FEATURE_TYPES>(in.i32());
    const std::int32_t fid = in.i32();
    const std::uint64_t area = in.u64();
    const std::uint64_t length = in.u64();
    bool cutableFromZ;
    std::vector<int> ids;
    std::vector<VEXLOR_PROCESSUNIT> units;
    std::deque<double> direction;
    std::vector<double> bBox;
    if (!in.flag(cutableFromZ) || !in.list(ids, Words<int>{}) || !in.list(units, Units{})
        || !in.list(direction, Words<double>{}) || !in.list(bBox, Words<double>{}) || !in.fetch(4))
        return stream;
    const std::int32_t tipGroup = in.i32();

    // Moves only from here on: nothing can fail half way.
    feature.m_name = std::move(name);
    feature.m_type = type;
    feature.m_fid = fid;
    setBits(feature.m_area, area);
    setBits(feature.m_length, length);
    feature.m_cutableFromZ = cutableFromZ;
    feature.m_includedFeatureIds = std::move(ids);
    feature.m_processingUnits = std::move(units);
    feature.m_processingDirection = std::move(direction);
    feature.m_bBox = std::move(bBox);
    feature.m_tipGroup = tipGroup;
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const PATCHFEATURE& feature)
{
    if (!writable(stream, {feature.m_name.size(), feature.m_processingDirection.size(),
                           feature.m_includedFeatureIds.size(), feature.m_processingUnits.size(),
                           feature.m_bBox.size()}))
        return stream;
    reserveFor(stream, headerSize + 4 + 4 + 8 + 8 + 8 + listBytes(feature.m_name.size(), 1)
                           + listBytes(feature.m_processingDirection.size(), 8)
                           + listBytes(feature.m_includedFeatureIds.size(), 4) + 4
                           + listBytes(feature.m_processingUnits.size(), unitSize) + listBytes(feature.m_bBox.size(), 8));
    StreamWriter out(stream);
    out.header(patchTag);
    out.i32(feature.m_type);
    out.i32(feature.m_fid);
    out.f64(feature.m_cutLength);
    out.f64(feature.m_formLength);
    out.f64(feature.m_area);
    out.text(feature.m_name);
    out.list(feature.m_processingDirection, Words<double>{});
    out.list(feature.m_includedFeatureIds, Words<int>{});
    out.i32(feature.m_tipGroup);
    out.list(feature.m_processingUnits, Units{});
    out.list(feature.m_bBox, Words<double>{});
    return stream;
}

QDataStream& operator>>(QDataStream& stream, PATCHFEATURE& feature)
{
    StreamReader in(stream);
    if (!in.header(patchTag) || !in.fetch(4 + 4 + 8 + 8 + 8))
        return stream;
    const auto type = static_cast<VEXLOR_FEATURE_TYPES>(in.i32());
    const std::int32_t fid = in.i32();
    const std::uint64_t cutLength = in.u64();
    const std::uint64_t formLength = in.u64();
    const std::uint64_t area = in.u64();
    std::string name;
    std::deque<double> direction;
    std::vector<int> ids;
    if (!in.text(name) || !in.list(direction, Words<double>{}) || !in.list(ids, Words<int>{}) || !in.fetch(4))
        return stream;
    const std::int32_t tipGroup = in.i32();
    std::vector<VEXLOR_PROCESSUNIT> units;
    std::vector<double> bBox;
    if (!in.list(units, Units{}) || !in.list(bBox, Words<double>{}))
        return stream;

    // Moves only from here on: nothing can fail half way.
    feature.m_type = type;
    feature.m_fid = fid;
    setBits(feature.m_cutLength, cutLength);
    setBits(feature.m_formLength, formLength);
    setBits(feature.m_area, area);
    feature.m_name = std::move(name);
    feature.m_processingDirection = std::move(direction);
    feature.m_includedFeatureIds = std::move(ids);
    feature.m_tipGroup = tipGroup;
    feature.m_processingUnits = std::move(units);
    feature.m_bBox = std::move(bBox);
    return stream;
}

} // namespace VEXLOUtils
