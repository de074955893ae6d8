#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace VEXLOUtils::detail {

/// Whether the byte is one of the label rule's digits, '0' to '9'. Not std::isdigit: that
/// depends on the C locale and is undefined for negative chars.
inline bool isLabelDigit(char c)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - '0') < 10u;
}

/// The stage label rule: the argument less at most three trailing digits, one blank, and the
/// argument from its first digit on ("OP20" -> "OP 20", "A1234" -> "A1 1234"). Digits are the
/// bytes '0' to '9'; every other byte, NUL and bytes above 127 included, is kept as it is.
/// Applies to an empty argument too (giving " "): skipping empty labels is the caller's rule.
/// Reads the argument's bytes and no byte before or after them.
inline std::string normaliseStageLabel(std::string_view argument)
{
    const char* const bytes = argument.data();
    const std::size_t size = argument.size();

    std::size_t frontSize = size;
    for (int dropped = 0; dropped < 3 && frontSize > 0 && isLabelDigit(bytes[frontSize - 1]); ++dropped)
        --frontSize;

    std::size_t backStart = 0;
    while (backStart < size && !isLabelDigit(bytes[backStart]))
        ++backStart;
    const std::size_t backSize = size - backStart;

    // Every copy of a stage runs through here: one allocation at most, no temporaries.
    std::string label;
    label.reserve(frontSize + 1 + backSize);
    label.append(bytes, frontSize);
    label.push_back(' ');
    label.append(bytes + backStart, backSize);
    return label;
}

} // namespace VEXLOUtils::detail
