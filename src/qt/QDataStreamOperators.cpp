#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/Stage.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The format is docs/stream-format.md: big-endian whatever the stream's byte order, doubles
// as their 64-bit patterns whatever its floating-point precision, and nothing taken from the
// stream's version. Both sides go through writeRawData/readRawData only, so the stream's
// settings cannot reach the bytes.

namespace {

constexpr std::uint32_t formatVersion = 1;
constexpr std::size_t tagSize = 4;
constexpr std::size_t headerSize = tagSize + 4;
// Counts are below 2^31, so that a reader taking them as signed never sees a negative one.
constexpr std::uint32_t maxCount = 0x7FFFFFFFu;
// A processing unit travels as its six words; its `text` pointer does not travel.
constexpr std::size_t unitSize = 6 * 4;

constexpr char lineTag[tagSize + 1] = "VXLF";
constexpr char patchTag[tagSize + 1] = "VXPF";
constexpr char versionTag[tagSize + 1] = "VXVD";
constexpr char displayTag[tagSize + 1] = "VXDS";

// Bytes gathered before they go to the device, and the most a reader fetches at once: what
// a count claims is read in pieces of this size, so a false count costs no more memory than
// the bytes that really follow it.
constexpr std::size_t chunkSize = 4096;

// Doubles are only ever copied as bytes, from and to the member itself: on 32-bit x86 a
// double passed by value may travel through an x87 register, which turns a signalling NaN
// into a quiet one.
std::uint64_t bitsOf(const double& value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void setBits(double& value, std::uint64_t bits)
{
    std::memcpy(&value, &bits, sizeof value);
}

// Big-endian by shifts, which compilers turn into one byte swap on every host.
template <typename Unsigned>
void putBigEndian(Unsigned value, char* out)
{
    for (std::size_t i = 0; i < sizeof value; ++i)
        out[i] = static_cast<char>((value >> (8 * (sizeof value - 1 - i))) & 0xFF);
}

template <typename Unsigned>
Unsigned takeBigEndian(const char* in)
{
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof value; ++i)
        value = static_cast<Unsigned>((value << 8) | static_cast<unsigned char>(in[i]));
    return value;
}

/// Encodes into a buffer of chunkSize bytes and hands it to the stream when full, so that a
/// value costs the device a few writes rather than one per member.
class StreamWriter
{
public:
    explicit StreamWriter(QDataStream& stream)
        : m_stream(stream)
    {
    }
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;
    ~StreamWriter() { flush(); }

    void header(const char* tag)
    {
        bytes(tag, tagSize);
        u32(formatVersion);
    }
    void u8(std::uint8_t value)
    {
        room(1);
        m_buffer[m_used++] = static_cast<char>(value);
    }
    void u32(std::uint32_t value)
    {
        room(4);
        putBigEndian(value, m_buffer + m_used);
        m_used += 4;
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f64(const double& value)
    {
        room(8);
        putBigEndian(bitsOf(value), m_buffer + m_used);
        m_used += 8;
    }
    void unit(const VEXLOR_PROCESSUNIT& unit)
    {
        for (std::int32_t word : {unit.word0, unit.word1, unit.word2, unit.word4, unit.word5, unit.word6})
            i32(word);
    }
    void text(const std::string& text)
    {
        u32(static_cast<std::uint32_t>(text.size()));
        bytes(text.data(), text.size());
    }
    template <typename List, typename Put>
    void list(const List& values, Put put)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        for (const auto& value : values)
            put(*this, value);
    }

private:
    void room(std::size_t size)
    {
        if (m_used + size > chunkSize)
            flush();
    }
    void bytes(const char* data, std::size_t size)
    {
        if (m_used + size <= chunkSize) {
            std::memcpy(m_buffer + m_used, data, size);
            m_used += size;
            return;
        }
        flush();
        while (size > 0) {
            const std::size_t piece = std::min<std::size_t>(size, 1u << 30);
            device(data, piece);
            data += piece;
            size -= piece;
        }
    }
    void flush()
    {
        device(m_buffer, m_used);
        m_used = 0;
    }
    void device(const char* data, std::size_t size)
    {
        if (size == 0 || m_stream.status() != QDataStream::Ok)
            return;
        if (m_stream.writeRawData(data, static_cast<int>(size)) != static_cast<int>(size))
            m_stream.setStatus(QDataStream::WriteFailed);
    }

    QDataStream& m_stream;
    char m_buffer[chunkSize];
    std::size_t m_used = 0;
};

/// Whether every count of a value fits the format; a value that does not is not written
/// at all, and the stream reports WriteFailed.
bool writable(QDataStream& stream, std::initializer_list<std::size_t> counts)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    for (std::size_t count : counts) {
        if (count > maxCount) {
            stream.setStatus(QDataStream::WriteFailed);
            return false;
        }
    }
    return true;
}

/// Fetches a few bytes at a time from the stream and decodes them. The first failure sets
/// the stream's status (ReadPastEnd for missing bytes, ReadCorruptData for bytes the format
/// does not allow) and every later call fails at once.
class StreamReader
{
public:
    explicit StreamReader(QDataStream& stream)
        : m_stream(stream), m_ok(stream.status() == QDataStream::Ok)
    {
    }
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    /// The tag and the format version; a stream that is already failed reads nothing.
    bool header(const char* tag)
    {
        if (!fetch(headerSize))
            return false;
        if (std::memcmp(m_buffer, tag, tagSize) != 0)
            return corrupt();
        m_pos = tagSize;
        return u32() == formatVersion || corrupt();
    }

    /// Reads `size` bytes into the buffer, to be decoded by the calls below.
    bool fetch(std::size_t size)
    {
        m_pos = 0;
        return raw(m_buffer, size);
    }

    std::uint32_t u32()
    {
        const auto value = takeBigEndian<std::uint32_t>(m_buffer + m_pos);
        m_pos += 4;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64()
    {
        const auto value = takeBigEndian<std::uint64_t>(m_buffer + m_pos);
        m_pos += 8;
        return value;
    }
    /// A flag byte, which is 0 or 1.
    bool flag(bool& value)
    {
        const auto byte = static_cast<unsigned char>(m_buffer[m_pos++]);
        value = byte == 1;
        return byte <= 1 || corrupt();
    }
    /// The six words; `unit` arrives value-initialised, so its `text` stays null.
    void unit(VEXLOR_PROCESSUNIT& unit)
    {
        unit.word0 = i32();
        unit.word1 = i32();
        unit.word2 = i32();
        unit.word4 = i32();
        unit.word5 = i32();
        unit.word6 = i32();
    }

    /// A count and that many bytes, appended to `text` as they arrive.
    bool text(std::string& text)
    {
        std::uint32_t count;
        if (!count32(count))
            return false;
        for (std::size_t left = count; left > 0;) {
            const std::size_t piece = std::min(left, chunkSize);
            const std::size_t at = text.size();
            text.resize(at + piece);
            if (!raw(&text[at], piece))
                return false;
            left -= piece;
        }
        return true;
    }

    /// A count and that many elements of `size` bytes each, appended to `values` one chunk
    /// at a time, each decoded by `take` into its place at the back.
    template <typename List, typename Take>
    bool list(List& values, std::size_t size, Take take)
    {
        std::uint32_t count;
        if (!count32(count))
            return false;
        const std::size_t perChunk = chunkSize / size;
        for (std::size_t left = count; left > 0;) {
            const std::size_t piece = std::min(left, perChunk);
            if (!fetch(piece * size))
                return false;
            for (std::size_t i = 0; i < piece; ++i) {
                values.emplace_back();
                take(*this, values.back());
            }
            left -= piece;
        }
        return true;
    }

private:
    bool count32(std::uint32_t& count)
    {
        if (!fetch(4))
            return false;
        count = u32();
        return count <= maxCount || corrupt();
    }
    bool raw(char* data, std::size_t size)
    {
        if (!m_ok)
            return false;
        if (m_stream.readRawData(data, static_cast<int>(size)) != static_cast<int>(size)) {
            m_stream.setStatus(QDataStream::ReadPastEnd);
            m_ok = false;
        }
        return m_ok;
    }
    bool corrupt()
    {
        m_stream.setStatus(QDataStream::ReadCorruptData);
        m_ok = false;
        return false;
    }

    QDataStream& m_stream;
    bool m_ok;
    char m_buffer[chunkSize];
    std::size_t m_pos = 0;
};

void putI32(StreamWriter& out, const int& value) { out.i32(value); }
void putF64(StreamWriter& out, const double& value) { out.f64(value); }
void putUnit(StreamWriter& out, const VEXLOR_PROCESSUNIT& unit) { out.unit(unit); }
void takeI32(StreamReader& in, int& value) { value = in.i32(); }
void takeF64(StreamReader& in, double& value) { setBits(value, in.u64()); }
void takeUnit(StreamReader& in, VEXLOR_PROCESSUNIT& unit) { in.unit(unit); }

} // namespace

namespace VEXLOUtils {

QDataStream& operator<<(QDataStream& stream, const LINEFEATURE& feature)
{
    if (!writable(stream, {feature.m_name.size(), feature.m_includedFeatureIds.size(),
                           feature.m_processingUnits.size(), feature.m_processingDirection.size(),
                           feature.m_bBox.size()}))
        return stream;
    StreamWriter out(stream);
    out.header(lineTag);
    out.text(feature.m_name);
    out.i32(feature.m_type);
    out.i32(feature.m_fid);
    out.f64(feature.m_area);
    out.f64(feature.m_length);
    out.u8(feature.m_cutableFromZ ? 1 : 0);
    out.list(feature.m_includedFeatureIds, putI32);
    out.list(feature.m_processingUnits, putUnit);
    out.list(feature.m_processingDirection, putF64);
    out.list(feature.m_bBox, putF64);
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
    if (!in.flag(cutableFromZ) || !in.list(ids, 4, takeI32) || !in.list(units, unitSize, takeUnit)
        || !in.list(direction, 8, takeF64) || !in.list(bBox, 8, takeF64) || !in.fetch(4))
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
    StreamWriter out(stream);
    out.header(patchTag);
    out.i32(feature.m_type);
    out.i32(feature.m_fid);
    out.f64(feature.m_cutLength);
    out.f64(feature.m_formLength);
    out.f64(feature.m_area);
    out.text(feature.m_name);
    out.list(feature.m_processingDirection, putF64);
    out.list(feature.m_includedFeatureIds, putI32);
    out.i32(feature.m_tipGroup);
    out.list(feature.m_processingUnits, putUnit);
    out.list(feature.m_bBox, putF64);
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
    if (!in.text(name) || !in.list(direction, 8, takeF64) || !in.list(ids, 4, takeI32) || !in.fetch(4))
        return stream;
    const std::int32_t tipGroup = in.i32();
    std::vector<VEXLOR_PROCESSUNIT> units;
    std::vector<double> bBox;
    if (!in.list(units, unitSize, takeUnit) || !in.list(bBox, 8, takeF64))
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

QDataStream& operator<<(QDataStream& stream, const boost::shared_ptr<Stage>&)
{
    stream.setStatus(QDataStream::WriteFailed);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, boost::shared_ptr<Stage>&)
{
    stream.setStatus(QDataStream::ReadCorruptData);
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
