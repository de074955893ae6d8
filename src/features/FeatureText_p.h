#pragma once

#include <locale>
#include <sstream>

namespace VEXLOUtils::detail {

/// A stream for the features' one-line descriptions: default formatting in the classic
/// locale, so the host's global locale cannot change the decimal point or group digits.
/// A stream swallows a failed allocation into its badbit and would leave a text cut short;
/// with badbit among its exceptions the std::bad_alloc reaches the caller instead.
inline std::ostringstream descriptionStream()
{
    std::ostringstream stream;
    stream.exceptions(std::ios_base::badbit);
    stream.imbue(std::locale::classic());
    return stream;
}

} // namespace VEXLOUtils::detail
