#pragma once

// The one conversion between the library's 8-bit texts and QString, and the one a Qt host
// uses for its own std::strings: UTF-8, as QString::fromStdString and toStdString convert.
// So a label the host set from a QLineEdit with toStdString() reads back through a property
// as the host typed it. Bytes that are not UTF-8 are shown as U+FFFD, the replacement
// character; a property write of the text just read is recognised and changes nothing, so
// such bytes survive an editor's write-back (see Stage).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <limits>
#include <new>
#include <string>
#include <utility>

namespace VEXLOUtils::detail {

/// QString's size type: int in Qt 5, qsizetype in Qt 6.
using QStringSize = decltype(std::declval<QString>().size());

/// `size` as a QString size. Beyond what a QString can hold (2^31 - 1 characters in Qt 5) no
/// text is made: std::bad_alloc, as from any allocation that fails.
inline QStringSize qStringSize(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<QStringSize>::max()))
        throw std::bad_alloc();
    return static_cast<QStringSize>(size);
}

/// QString::fromStdString(text), embedded NULs included, without Qt 5's silent truncation of
/// a size beyond int.
inline QString qtText(const std::string& text)
{
    return QString::fromUtf8(text.data(), qStringSize(text.size()));
}

/// QString::toStdString(): the UTF-8 bytes of the text.
inline std::string stdText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace VEXLOUtils::detail
