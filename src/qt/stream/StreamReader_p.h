#pragma once

#include "qt/stream/ByteOrder_p.h"
#include "qt/stream/StreamFormat_p.h"

#include <QDataStream>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class QBuffer;

namespace VEXLOUtils::streaming {

/// Fetches a few bytes at a time from the stream and decodes them. The first failure sets
/// the stream's status (ReadPastEnd for missing bytes, ReadCorruptData for bytes the format
/// does not allow) and every later call fails at once.
class StreamReader
{
public:
    explicit StreamReader(QDataStream& stream);
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    /// The tag and the format version; a stream that is already failed reads nothing.
    bool header(const char* tag);
    /// The tag, one of two, and the format version: `second` tells which tag it was.
    bool header(const char* tag, const char* otherTag, bool& second);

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
    bool text(std::string& text);

    /// A count and that many elements of `Codec::size` bytes each, appended to `values`: decoded
    /// where they lie in a QBuffer's array, or else fetched one chunk at a time. Either way
    /// the `Codec` appends them a piece at a time.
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
                Codec::append(values, in, pieceCount);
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
            Codec::append(values, m_buffer, pieceCount);
            left -= pieceCount;
        }
        return true;
    }

private:
    /// The next `size` bytes where they lie in the QBuffer's array, when it has them all.
    const char* bytesInPlace(std::size_t size) const;
    bool skipInPlace(std::size_t size);
    // What the device holds now: a vector reserves no more than these bytes make up, so a
    // false count still costs no more memory than the bytes that really follow it.
    std::size_t bytesAvailable() const;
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
        if (m_stream.readRawData(data, static_cast<int>(size)) != static_cast<int>(size))
            return pastEnd();
        return true;
    }
    bool pastEnd();
    bool corrupt();

    QDataStream& m_stream;
    QBuffer* m_inPlace;
    bool m_ok;
    char m_buffer[chunkSize];
    std::size_t m_pos = 0;
};

} // namespace VEXLOUtils::streaming
