#pragma once

#include <string>
#include <string_view>

namespace VEXLOUtils::detail {

/// A date written like the compiler's __DATE__ ("Dec  5 2026", the day padded with a blank)
/// in the library's form, with single blanks: "Dec 5 2026". Other dates pass unchanged.
inline std::string singleBlankDate(std::string_view compilerDate)
{
    std::string date;
    date.reserve(compilerDate.size());
    for (const char c : compilerDate) {
        if (c == ' ' && !date.empty() && date.back() == ' ')
            continue;
        date.push_back(c);
    }
    return date;
}

/// When the library was built, "Apr 21 2010": the instant of its last link, which every link
/// writes anew (see BuildStamp.cpp).
std::string buildDate();
/// When the library was built, "11:57:07".
std::string buildTime();

} // namespace VEXLOUtils::detail
