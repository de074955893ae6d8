#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include "stages/StageMembers_p.h"

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <boost/make_shared.hpp>

#include <QBuffer>
#include <QIODevice>
#include <QMetaMethod>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// The forms this file has for GCC and Clang on a little-endian host (byte swaps by builtin,
// SSE2 and AVX2 reversal, a deque walked block by block through libstdc++'s iterator) and the
// portable ones every other compiler and byte order gets: byte order by shifts, one element
// at a time. VEXLOUTILS_PORTABLE_STREAMS, a build option, forces the portable forms, so that
// they are built and tested here too.
#if !defined(VEXLOUTILS_PORTABLE_STREAMS) && defined(__GNUC__) && defined(__BYTE_ORDER__) \
    && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define VEXLO_LITTLE_ENDIAN_GNU 1
#endif
#if !defined(VEXLOUTILS_PORTABLE_STREAMS) && defined(__GLIBCXX__)
#define VEXLO_DEQUE_BLOCKS 1
#endif
#if defined(VEXLO_LITTLE_ENDIAN_GNU) && defined(__SSE2__)
#define VEXLO_SSE2_WORDS 1
#include <emmintrin.h>
#endif
#if defined(VEXLO_LITTLE_ENDIAN_GNU) && (defined(__x86_64__) || defined(__i386__))
#define VEXLO_SHUFFLED_WORDS 1
#include <immintrin.h>
#endif
#if defined(__GNUC__)
#define VEXLO_ALWAYS_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define VEXLO_ALWAYS_INLINE __forceinline
#else
#define VEXLO_ALWAYS_INLINE inline
#endif

// The format is docs/stream-format.md: big-endian whatever the stream's byte order, doubles
// as their 64-bit patterns whatever its floating-point precision, and nothing taken from the
// stream's version. Both sides go through writeRawData/readRawData, or a QBuffer's array in
// place (bufferInPlace), so the stream's settings cannot reach the bytes.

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
constexpr char stageTag[tagSize + 1] = "VXST";
constexpr char drawingStageTag[tagSize + 1] = "VXDW";

// Bytes gathered before they go to the device, and the most a reader fetches at once: what
// a count claims is read in pieces of this size, so a false count costs no more memory than
// the bytes that really follow it.
constexpr std::size_t chunkSize = 4096;
static_assert(chunkSize % alignof(QDataStream*) == 0, "nothing between the writer's buffer and what follows it");

// The bytes a list read in place grows by at a time: the growth zeroes them, and they are
// decoded into while still in the processor's first-level cache.
constexpr std::size_t inPlacePiece = 4 * chunkSize;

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

// Big-endian: on a little-endian host with GCC or Clang one byte swap and one unaligned
// store or load; elsewhere by shifts.
#if defined(VEXLO_LITTLE_ENDIAN_GNU)
inline std::uint32_t swapped(std::uint32_t value) { return __builtin_bswap32(value); }
inline std::uint64_t swapped(std::uint64_t value) { return __builtin_bswap64(value); }

template <typename Unsigned>
void putBigEndian(Unsigned value, char* out)
{
    const Unsigned big = swapped(value);
    std::memcpy(out, &big, sizeof big);
}

template <typename Unsigned>
Unsigned takeBigEndian(const char* in)
{
    Unsigned big;
    std::memcpy(&big, in, sizeof big);
    return swapped(big);
}
#else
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
#endif

// How many of the `wanted` elements of `List` from `at` on lie next to each other in memory:
// all of them in a vector; in a deque, those up to the end of the block `at` points into,
// which only libstdc++'s iterator tells (elsewhere one at a time).
template <typename List, typename Iterator>
std::size_t contiguousRun(const Iterator& at, std::size_t wanted)
{
    if constexpr (std::is_same_v<List, std::vector<typename List::value_type>>) {
        (void)at;
        return wanted;
    } else {
#if defined(VEXLO_DEQUE_BLOCKS)
        return std::min(wanted, static_cast<std::size_t>(at._M_last - at._M_cur));
#else
        (void)at;
        return std::min<std::size_t>(wanted, 1);
#endif
    }
}

// QObject::isSignalConnected() is protected; a pointer to it, formed through a class derived
// from QObject, may be applied to any object.
struct SignalConnections : QObject
{
    static bool any(const QObject& object, const QMetaMethod& signal)
    {
        return (object.*(&SignalConnections::isSignalConnected))(signal);
    }
};

/// The QBuffer behind the stream when its array can be read or written in place, as the
/// plain array it is: a QBuffer itself (a subclass may override how it reads and writes), not
/// in text mode (which converts line ends). A write in place also needs nobody connected to
/// the signals a QBuffer's own write emits (bytesWritten, readyRead), which it does not send.
/// Null otherwise: the bytes then go through the stream's readRawData and writeRawData.
QBuffer* bufferInPlace(QDataStream& stream, QIODevice::OpenModeFlag access)
{
    QIODevice* device = stream.device();
    if (!device || typeid(*device) != typeid(QBuffer) || !(device->openMode() & access)
        || device->isTextModeEnabled())
        return nullptr;
    if (access == QIODevice::WriteOnly
        && (SignalConnections::any(*device, QMetaMethod::fromSignal(&QIODevice::bytesWritten))
            || SignalConnections::any(*device, QMetaMethod::fromSignal(&QIODevice::readyRead))))
        return nullptr;
    return static_cast<QBuffer*>(device);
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
    void text(const std::string& text)
    {
        u32(static_cast<std::uint32_t>(text.size()));
        bytes(text.data(), text.size());
    }
    /// A count and the elements, `Codec::size` bytes each, encoded by the `Codec` straight
    /// into the QBuffer's array, or else into the buffer as many at a time as it has room for.
    template <typename List, typename Codec>
    void list(const List& values, Codec)
    {
        constexpr std::size_t size = Codec::size;
        u32(static_cast<std::uint32_t>(values.size()));
        if (values.size() * size > chunkSize) {
            if (char* out = roomInArray(values.size() * size)) {
                Codec::template put<List>(out, values.begin(), values.size());
                m_inPlace->seek(m_inPlace->pos() + static_cast<qint64>(values.size() * size));
                return;
            }
        }
        auto value = values.begin();
        for (std::size_t left = values.size(); left > 0;) {
            const std::size_t fits = (chunkSize - m_used) / size;
            if (fits == 0) {
                flush();
                continue;
            }
            const std::size_t count = std::min(left, fits);
            Codec::template put<List>(m_buffer + m_used, value, count);
            value += static_cast<std::ptrdiff_t>(count);
            m_used += count * size;
            left -= count;
        }
    }

private:
    /// Room for `size` bytes at the QBuffer's position, in its array, once what was gathered
    /// so far has gone to the device; null where the array cannot be written in place.
    char* roomInArray(std::size_t size)
    {
        // Asked once per value, and only for a long list: small values cost nothing more.
        if (!m_inPlaceAsked) {
            m_inPlace = bufferInPlace(m_stream, QIODevice::WriteOnly);
            m_inPlaceAsked = true;
        }
        if (!m_inPlace)
            return nullptr;
        flush();
        if (m_stream.status() != QDataStream::Ok)
            return nullptr;
        QByteArray& bytes = m_inPlace->buffer();
        const qint64 end = m_inPlace->pos() + static_cast<qint64>(size);
        if (end > std::numeric_limits<decltype(bytes.size())>::max())
            return nullptr;
        const auto newSize = static_cast<decltype(bytes.size())>(end);
        if (bytes.size() < newSize) {
            bytes.resize(newSize);
            if (bytes.size() != newSize)
                return nullptr;
        }
        return bytes.data() + m_inPlace->pos();
    }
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

    // The buffer comes first and the stream right after it, with no padding between (the
    // buffer's size is a multiple of a pointer's alignment): a byte written past the buffer's
    // end breaks the stream pointer at once rather than landing in padding unseen.
    char m_buffer[chunkSize];
    QDataStream& m_stream;
    QBuffer* m_inPlace = nullptr;
    bool m_inPlaceAsked = false;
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

/// Makes room in a QBuffer's array for a value of `size` bytes before it is written, so that
/// the array grows once rather than doubling (and copying what it holds) as the writer's
/// buffers arrive. Small values, and devices that are no QBuffer, are left to the device;
/// growth stays geometric, so that many values in a row are not copied again each time.
void reserveFor(QDataStream& stream, std::size_t size)
{
    auto* buffer = qobject_cast<QBuffer*>(stream.device());
    if (size <= chunkSize || !buffer || !buffer->isWritable())
        return;
    QByteArray& bytes = buffer->buffer();
    const qint64 needed = buffer->pos() + static_cast<qint64>(size);
    const qint64 capacity = bytes.capacity();
    if (needed <= capacity || needed > std::numeric_limits<decltype(bytes.capacity())>::max() / 2)
        return;
    bytes.reserve(static_cast<decltype(bytes.capacity())>(std::max(needed, capacity + capacity / 2)));
}

constexpr std::size_t listBytes(std::size_t count, std::size_t size) { return 4 + count * size; }

/// Fetches a few bytes at a time from the stream and decodes them. The first failure sets
/// the stream's status (ReadPastEnd for missing bytes, ReadCorruptData for bytes the format
/// does not allow) and every later call fails at once.
class StreamReader
{
public:
    explicit StreamReader(QDataStream& stream)
        : m_stream(stream)
        , m_inPlace(bufferInPlace(stream, QIODevice::ReadOnly))
        , m_ok(stream.status() == QDataStream::Ok)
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

    /// The tag, one of two, and the format version: `second` tells which tag it was.
    bool header(const char* tag, const char* otherTag, bool& second)
    {
        if (!fetch(headerSize))
            return false;
        second = std::memcmp(m_buffer, otherTag, tagSize) == 0;
        if (!second && std::memcmp(m_buffer, tag, tagSize) != 0)
            return corrupt();
        m_pos = tagSize;
        return u32() == formatVersion || corrupt();
    }

    /// A count that is below 2^31.
    bool count(std::uint32_t& value) { return count32(value); }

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

    /// A count and that many elements of `Codec::size` bytes each, appended to `values`: decoded
    /// where they lie in a QBuffer's array, or else fetched one chunk at a time. Either way
    /// the list grows by a chunk's elements at a time, which the `Codec` then decodes
    /// straight into.
    template <typename List, typename Codec>
    bool list(List& values, Codec)
    {
        constexpr std::size_t size = Codec::size;
        using Value = typename List::value_type;
        std::uint32_t count;
        if (!count32(count))
            return false;
        constexpr std::size_t perChunk = chunkSize / size;
        if (const char* in = bytesInPlace(count * size)) {
            if constexpr (std::is_same_v<List, std::vector<Value>>)
                values.reserve(values.size() + count);
            for (std::size_t left = count; left > 0;) {
                const std::size_t pieceCount = std::min(left, inPlacePiece / size);
                append<Codec>(values, in, pieceCount);
                in += pieceCount * size;
                left -= pieceCount;
            }
            return skipInPlace(count * size);
        }
        if constexpr (std::is_same_v<List, std::vector<Value>>)
            values.reserve(values.size() + std::min<std::size_t>(count, bytesAvailable() / size));
        for (std::size_t left = count; left > 0;) {
            const std::size_t pieceCount = std::min(left, perChunk);
            if (!fetch(pieceCount * size))
                return false;
            append<Codec>(values, m_buffer, pieceCount);
            left -= pieceCount;
        }
        return true;
    }

private:
    template <typename Codec, typename List>
    static void append(List& values, const char* in, std::size_t count)
    {
        const std::size_t at = values.size();
        values.resize(at + count);
        Codec::template take<List>(in, values.begin() + static_cast<std::ptrdiff_t>(at), count);
    }
    /// The next `size` bytes where they lie in the QBuffer's array, when it has them all.
    const char* bytesInPlace(std::size_t size) const
    {
        if (!m_inPlace || !m_ok)
            return nullptr;
        const QByteArray& bytes = m_inPlace->data();
        const qint64 at = m_inPlace->pos();
        if (at < 0 || at > bytes.size() || static_cast<std::uint64_t>(bytes.size() - at) < size)
            return nullptr;
        return bytes.constData() + at;
    }
    bool skipInPlace(std::size_t size)
    {
        if (m_inPlace->skip(static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            m_stream.setStatus(QDataStream::ReadPastEnd);
            m_ok = false;
        }
        return m_ok;
    }
    // What the device holds now: a vector reserves no more than these bytes make up, so a
    // false count still costs no more memory than the bytes that really follow it.
    std::size_t bytesAvailable() const
    {
        const QIODevice* device = m_stream.device();
        const qint64 available = device ? device->bytesAvailable() : 0;
        return available > 0 ? static_cast<std::size_t>(available) : 0;
    }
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
    QBuffer* m_inPlace;
    bool m_ok;
    char m_buffer[chunkSize];
    std::size_t m_pos = 0;
};

// Words of 4 or 8 bytes between host order and big-endian, which on a little-endian host is
// the same byte reversal either way: from word `i` on, sixteen bytes at a time with SSE2,
// then one by one.
template <std::size_t size>
VEXLO_ALWAYS_INLINE void bigEndianWordsFrom(std::size_t i, const char* in, char* out, std::size_t count)
{
    using Word = std::conditional_t<size == 8, std::uint64_t, std::uint32_t>;
    static_assert(sizeof(Word) == size, "words of 4 or 8 bytes");
#if defined(VEXLO_SSE2_WORDS)
    constexpr int words16 = size == 8 ? _MM_SHUFFLE(0, 1, 2, 3) : _MM_SHUFFLE(2, 3, 0, 1);
    for (; i + 16 / size <= count; i += 16 / size) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * size));
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, words16), words16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * size), v);
    }
#endif
    for (; i < count; ++i) {
        Word word;
        std::memcpy(&word, in + i * size, size);
        putBigEndian(word, out + i * size);
    }
}

// The runs of `count` list elements from `value` on (the whole of a vector, the blocks of a
// deque), each reversed by `words` between the elements and the bytes at `bytes`: into the
// bytes when `toBytes`, out of them otherwise.
template <bool toBytes>
using BytesOf = std::conditional_t<toBytes, char*, const char*>;
template <bool toBytes>
using ElementBytesOf = std::conditional_t<toBytes, const char*, char*>;

#define VEXLO_BIG_ENDIAN_RUNS(words)                                                                    \
    for (std::size_t done = 0; done < count;) {                                                        \
        const std::size_t run = contiguousRun<List>(value, count - done);                              \
        const auto elements = reinterpret_cast<ElementBytesOf<toBytes>>(&*value);                      \
        if constexpr (toBytes)                                                                          \
            words(elements, bytes, run);                                                                \
        else                                                                                            \
            words(bytes, elements, run);                                                                \
        bytes += run * size;                                                                            \
        value += static_cast<std::ptrdiff_t>(run);                                                      \
        done += run;                                                                                    \
    }

template <bool toBytes, std::size_t size, typename List, typename Iterator>
void bigEndianRuns(Iterator value, BytesOf<toBytes> bytes, std::size_t count)
{
    const auto words = [](const char* in, char* out, std::size_t n) { bigEndianWordsFrom<size>(0, in, out, n); };
    VEXLO_BIG_ENDIAN_RUNS(words)
}

#if defined(VEXLO_SHUFFLED_WORDS)
// Byte reversal by one shuffle per thirty-two bytes with AVX2. The library itself is built
// for plain SSE2, so only the functions below are compiled for AVX2, and chosen at run time
// where the processor has it: a whole list's runs in one call, the words of each run inline.
constexpr char reversal8[16] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
constexpr char reversal4[16] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};

template <std::size_t size>
__attribute__((target("avx2"), always_inline)) inline void bigEndianWordsAvx2(const char* in, char* out, std::size_t count)
{
    const __m256i order = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(size == 8 ? reversal8 : reversal4)));
    constexpr std::size_t perVector = 32 / size;
    std::size_t i = 0;
    for (; i + 2 * perVector <= count; i += 2 * perVector) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * size));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * size + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * size), _mm256_shuffle_epi8(first, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * size + 32), _mm256_shuffle_epi8(second, order));
    }
    for (; i + perVector <= count; i += perVector) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * size));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * size), _mm256_shuffle_epi8(v, order));
    }
    bigEndianWordsFrom<size>(i, in, out, count);
}

// A lambda would not carry the target, so the runs are walked by the same lines as above.
template <bool toBytes, std::size_t size, typename List, typename Iterator>
__attribute__((target("avx2"))) void bigEndianRunsAvx2(Iterator value, BytesOf<toBytes> bytes, std::size_t count)
{
    VEXLO_BIG_ENDIAN_RUNS(bigEndianWordsAvx2<size>)
}

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif
#undef VEXLO_BIG_ENDIAN_RUNS

// A list's elements into and out of their bytes, `count` of them from `value` on, which a
// list in blocks (a deque) walks block by block. Doubles are copied as bytes, never through a
// floating-point register.
template <typename Word>
struct Words
{
    static constexpr std::size_t size = sizeof(Word);
    template <bool toBytes, typename List, typename Iterator>
    static void convert(Iterator value, BytesOf<toBytes> bytes, std::size_t count)
    {
#if defined(VEXLO_SHUFFLED_WORDS)
        if (count >= 32 / size && hasAvx2()) {
            bigEndianRunsAvx2<toBytes, size, List>(value, bytes, count);
            return;
        }
#endif
        bigEndianRuns<toBytes, size, List>(value, bytes, count);
    }
    template <typename List, typename Iterator>
    static void put(char* out, Iterator value, std::size_t count)
    {
        convert<true, List>(value, out, count);
    }
    template <typename List, typename Iterator>
    static void take(const char* in, Iterator value, std::size_t count)
    {
        convert<false, List>(value, in, count);
    }
};

void putUnits(char* out, const VEXLOR_PROCESSUNIT* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const VEXLOR_PROCESSUNIT& unit = units[i];
        for (std::int32_t word : {unit.word0, unit.word1, unit.word2, unit.word4, unit.word5, unit.word6}) {
            putBigEndian(static_cast<std::uint32_t>(word), out);
            out += 4;
        }
    }
}

// The six words of each unit; its `text` stays null.
void takeUnits(const char* in, VEXLOR_PROCESSUNIT* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        VEXLOR_PROCESSUNIT& unit = units[i];
        unit = VEXLOR_PROCESSUNIT{};
        for (std::int32_t* word : {&unit.word0, &unit.word1, &unit.word2, &unit.word4, &unit.word5, &unit.word6}) {
            *word = static_cast<std::int32_t>(takeBigEndian<std::uint32_t>(in));
            in += 4;
        }
    }
}

// Units lie in a vector, one run.
struct Units
{
    static constexpr std::size_t size = unitSize;
    template <typename List, typename Iterator>
    static void put(char* out, Iterator value, std::size_t count)
    {
        putUnits(out, &*value, count);
    }
    template <typename List, typename Iterator>
    static void take(const char* in, Iterator value, std::size_t count)
    {
        takeUnits(in, &*value, count);
    }
};

} // namespace

namespace VEXLOUtils {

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
