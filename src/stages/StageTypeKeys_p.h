#pragma once

#include <QString>

#include <cstddef>
#include <limits>
#include <new>
#include <string>
#include <utility>

namespace VEXLOUtils::detail {

/// Looks the key up in the stage type keys, comparing whole strings byte for byte.
/// Returns true and sets stageType when the key is one of them; false leaves it untouched.
bool findStageTypeKey(const std::string& key, int& stageType);

/// The undefined-key message, "Undefined operation type " + key + " transferred to ZPT\n
/// Please correct CostDatabase": shown in a modal box on the application's thread of a
/// QApplication, with the key read as Latin-1; otherwise (console hosts, worker threads) sent
/// to qWarning, since a widget there would abort the process, with the key written as by
/// appendLoggedKey (stages/LoggedKey_p.h). Returns when the box has been closed. A message
/// too long for a QString is not shown: std::bad_alloc, as from any allocation that fails.
void reportUndefinedStageTypeKey(const std::string& key);

/// QString's size type: int in Qt 5, qsizetype in Qt 6.
using QStringSize = decltype(std::declval<QString>().size());

/// `size` as a QString size, for a text of that many Latin-1 characters. Beyond what a
/// QString can hold (2^31 - 1 characters in Qt 5) no text is made: std::bad_alloc.
inline QStringSize qStringSize(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<QStringSize>::max()))
        throw std::bad_alloc();
    return static_cast<QStringSize>(size);
}

} // namespace VEXLOUtils::detail
