#pragma once

#include "qt/stream/ByteOrder_p.h"
#include "qt/stream/StreamFormat_p.h"

#include <QDataStream>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

class QBuffer;

namespace VEXLOUtils::streaming {

/// Whether every count of a value fits the format; a value that does not is not written
/// at all, and the stream reports WriteFailed.
bool writable(QDataStream& stream, std::initializer_list<std::size_t> counts);

/// Encodes into a buffer of chunkSize bytes and hands it to the stream when full, so that a
/// value costs the device a few writes rather than one per member. Nothing is written once
/// the stream has failed.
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
                skipInArray(values.size() * size);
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
    char* roomInArray(std::size_t size);
    /// Moves the QBuffer's position past `size` bytes written in its array.
    void skipInArray(std::size_t size);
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
        longBytes(data, size);
    }
    /// What does not fit the buffer: what was gathered, then `data` itself, to the device.
    void longBytes(const char* data, std::size_t size);
    void flush()
    {
        device(m_buffer, m_used);
        m_used = 0;
    }
    void device(const char* data, std::size_t size);

    // The buffer comes first and the stream right after it, with no padding between (the
    // buffer's size is a multiple of a pointer's alignment): a byte written past the buffer's
    // end breaks the stream pointer at once rather than landing in padding unseen.
    char m_buffer[chunkSize];
    QDataStream& m_stream;
    QBuffer* m_inPlace = nullptr;
    bool m_inPlaceAsked = false;
    std::size_t m_used = 0;
};

} // namespace VEXLOUtils::streaming
