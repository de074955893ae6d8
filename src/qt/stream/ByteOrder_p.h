#pragma once

// Big-endian words, one at a time and many in a row. GCC and Clang on a little-endian host
// get byte swaps by builtin and, for runs of words, SSE2 and AVX2 reversal (ByteOrder.cpp);
// every other compiler and byte order gets the portable forms: byte order by shifts.
// VEXLOUTILS_PORTABLE_STREAMS, a build option, forces the portable forms, so that they are
// built and tested here too.

#include <VEXLOUtils/VEXLOR_FEATURE.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(VEXLOUTILS_PORTABLE_STREAMS) && defined(__GNUC__) && defined(__BYTE_ORDER__) \
    && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define VEXLO_LITTLE_ENDIAN_GNU 1
#endif

namespace VEXLOUtils::streaming {

// One word: on a little-endian host with GCC or Clang one byte swap and one unaligned store
// or load; elsewhere by shifts.
#if defined(VEXLO_LITTLE_ENDIAN_GNU)
inline std::uint32_t swapped(std::uint32_t value) { return __builtin_bswap32(value); }
inline std::uint64_t swapped(std::uint64_t value) { return __builtin_bswap64(value); }

template <typename Unsigned>
void putBigEndian(Unsigned value, char* out)
{
    const Unsigned big = swapped(value);
    std::memcpy(out, &big, sizeof big);
}

template <typename Unsigned>
Unsigned takeBigEndian(const char* in)
{
    Unsigned big;
    std::memcpy(&big, in, sizeof big);
    return swapped(big);
}
#else
template <typename Unsigned>
void putBigEndian(Unsigned value, char* out)
{
    for (std::size_t i = 0; i < sizeof value; ++i)
        out[i] = static_cast<char>((value >> (8 * (sizeof value - 1 - i))) & 0xFF);
}

template <typename Unsigned>
Unsigned takeBigEndian(const char* in)
{
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof value; ++i)
        value = static_cast<Unsigned>((value << 8) | static_cast<unsigned char>(in[i]));
    return value;
}
#endif

/// `count` words of `size` bytes (4 or 8) between host order at `in` and big-endian at
/// `out`, or back: the same byte reversal either way. `in` and `out` do not overlap.
template <std::size_t size>
void bigEndianWords(const char* in, char* out, std::size_t count);
extern template void bigEndianWords<4>(const char* in, char* out, std::size_t count);
extern template void bigEndianWords<8>(const char* in, char* out, std::size_t count);

/// The six words of each unit into their bytes.
void putUnits(char* out, const VEXLOR_PROCESSUNIT* units, std::size_t count);
/// The six words of each unit out of their bytes; its `text` stays null.
void takeUnits(const char* in, VEXLOR_PROCESSUNIT* units, std::size_t count);

} // namespace VEXLOUtils::streaming
