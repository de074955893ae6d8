#pragma once

// The one conversion between the library's 8-bit texts and QString: Latin-1, which maps each
// byte to the character of the same number and back, so a text that goes through a QString
// comes back byte for byte (embedded NULs and bytes above 127 included).

#include <QByteArray>
#include <QString>

#include <string>

namespace VEXLOUtils::detail {

inline QString latin1Text(const std::string& text)
{
    using QtSize = decltype(QString().size());
    return QString::fromLatin1(text.data(), static_cast<QtSize>(text.size()));
}

/// A character beyond Latin-1 becomes `?`, as QString::toLatin1 writes it.
inline std::string latin1Bytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace VEXLOUtils::detail
