#pragma once

#include <cstdint>
#include <cstring>

namespace vexlotest {

/// The double whose IEEE 754 bit pattern is `bits`: NaN payloads, signed zeros and
/// infinities spelt exactly.
inline double fromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace vexlotest
