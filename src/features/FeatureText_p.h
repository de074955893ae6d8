#pragma once

#include <locale>
#include <sstream>

namespace VEXLOUtils::detail {

/// A stream for the features' one-line descriptions: default formatting in the classic
/// locale, so the host's global locale cannot change the decimal point or group digits.
inline std::ostringstream descriptionStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
}

} // namespace VEXLOUtils::detail
