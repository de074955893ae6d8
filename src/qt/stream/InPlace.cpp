#include "qt/stream/InPlace_p.h"
#include "qt/stream/StreamFormat_p.h"

#include <QBuffer>
#include <QMetaMethod>

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace VEXLOUtils::streaming {

namespace {

// QObject::isSignalConnected() is protected; a pointer to it, formed through a class derived
// from QObject, may be applied to any object.
struct SignalConnections : QObject
{
    static bool any(const QObject& object, const QMetaMethod& signal)
    {
        return (object.*(&SignalConnections::isSignalConnected))(signal);
    }
};

} // namespace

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

} // namespace VEXLOUtils::streaming
