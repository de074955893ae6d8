#pragma once

#include <QDataStream>
#include <QIODevice>

#include <cstddef>

class QBuffer;

namespace VEXLOUtils::streaming {

/// The QBuffer behind the stream when its array can be read or written in place, as the
/// plain array it is: a QBuffer itself (a subclass may override how it reads and writes), not
/// in text mode (which converts line ends). A write in place also needs nobody connected to
/// the signals a QBuffer's own write emits (bytesWritten, readyRead), which it does not send.
/// Null otherwise: the bytes then go through the stream's readRawData and writeRawData.
QBuffer* bufferInPlace(QDataStream& stream, QIODevice::OpenModeFlag access);

/// Makes room in a QBuffer's array for a value of `size` bytes before it is written, so that
/// the array grows once rather than doubling (and copying what it holds) as the writer's
/// buffers arrive. Small values, and devices that are no QBuffer, are left to the device;
/// growth stays geometric, so that many values in a row are not copied again each time.
void reserveFor(QDataStream& stream, std::size_t size);

} // namespace VEXLOUtils::streaming
