#include "stages/StageLabel_p.h"

#include <cstddef>

namespace VEXLOUtils::detail {

namespace {

// Not std::isdigit: that depends on the C locale and is undefined for negative chars.
bool isLabelDigit(char c)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - '0') < 10u;
}

} // namespace

std::string normaliseStageLabel(const std::string& argument)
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
