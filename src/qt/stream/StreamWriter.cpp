#include "qt/stream/StreamWriter_p.h"
#include "qt/stream/InPlace_p.h"

#include <QBuffer>

#include <limits>

namespace VEXLOUtils::streaming {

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

char* StreamWriter::roomInArray(std::size_t size)
{
#if defined(VEXLOUTILS_STREAM_STANDARD_WRITES)
    (void)size;
    return nullptr;
#else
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
#endif
}

void StreamWriter::skipInArray(std::size_t size)
{
    m_inPlace->seek(m_inPlace->pos() + static_cast<qint64>(size));
}

void StreamWriter::longBytes(const char* data, std::size_t size)
{
    flush();
    while (size > 0) {
        const std::size_t piece = std::min<std::size_t>(size, 1u << 30);
        device(data, piece);
        data += piece;
        size -= piece;
    }
}

void StreamWriter::device(const char* data, std::size_t size)
{
    if (size == 0 || m_stream.status() != QDataStream::Ok)
        return;
    if (m_stream.writeRawData(data, static_cast<int>(size)) != static_cast<int>(size))
        m_stream.setStatus(QDataStream::WriteFailed);
}

} // namespace VEXLOUtils::streaming
