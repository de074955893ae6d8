#include "qt/stream/StreamReader_p.h"
#include "qt/stream/InPlace_p.h"

#include <QBuffer>
#include <QIODevice>

#include <cstring>

namespace VEXLOUtils::streaming {

StreamReader::StreamReader(QDataStream& stream)
    : m_stream(stream)
#if defined(VEXLOUTILS_STREAM_STANDARD_READS)
    , m_inPlace(nullptr)
#else
    , m_inPlace(bufferInPlace(stream, QIODevice::ReadOnly))
#endif
    , m_ok(stream.status() == QDataStream::Ok)
{
}

bool StreamReader::header(const char* tag)
{
    if (!fetch(headerSize))
        return false;
    if (std::memcmp(m_buffer, tag, tagSize) != 0)
        return corrupt();
    m_pos = tagSize;
    return u32() == formatVersion || corrupt();
}

bool StreamReader::header(const char* tag, const char* otherTag, bool& second)
{
    if (!fetch(headerSize))
        return false;
    second = std::memcmp(m_buffer, otherTag, tagSize) == 0;
    if (!second && std::memcmp(m_buffer, tag, tagSize) != 0)
        return corrupt();
    m_pos = tagSize;
    return u32() == formatVersion || corrupt();
}

bool StreamReader::text(std::string& text)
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

const char* StreamReader::bytesInPlace(std::size_t size) const
{
    if (!m_inPlace || !m_ok)
        return nullptr;
    const QByteArray& bytes = m_inPlace->data();
    const qint64 at = m_inPlace->pos();
    if (at < 0 || at > bytes.size() || static_cast<std::uint64_t>(bytes.size() - at) < size)
        return nullptr;
    return bytes.constData() + at;
}

bool StreamReader::skipInPlace(std::size_t size)
{
    if (m_inPlace->skip(static_cast<qint64>(size)) != static_cast<qint64>(size))
        return pastEnd();
    return m_ok;
}

std::size_t StreamReader::bytesAvailable() const
{
    const QIODevice* device = m_stream.device();
    const qint64 available = device ? device->bytesAvailable() : 0;
    return available > 0 ? static_cast<std::size_t>(available) : 0;
}

bool StreamReader::pastEnd()
{
    m_stream.setStatus(QDataStream::ReadPastEnd);
    m_ok = false;
    return false;
}

bool StreamReader::corrupt()
{
    m_stream.setStatus(QDataStream::ReadCorruptData);
    m_ok = false;
    return false;
}

} // namespace VEXLOUtils::streaming
