#pragma once

// The stream format's constants (docs/stream-format.md): big-endian whatever the stream's
// byte order, doubles as their 64-bit patterns whatever its floating-point precision, and
// nothing taken from the stream's version. The writer and reader go through writeRawData and
// readRawData, or a QBuffer's array in place, so the stream's settings cannot reach the bytes.

#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace VEXLOUtils::streaming {

constexpr std::uint32_t formatVersion = 1;
constexpr std::size_t tagSize = 4;
constexpr std::size_t headerSize = tagSize + 4;
// Counts are below 2^31, so that a reader taking them as signed never sees a negative one.
constexpr std::uint32_t maxCount = 0x7FFFFFFFu;
// A processing unit travels as its six words; its `text` pointer does not travel.
constexpr std::size_t unitSize = 6 * 4;

constexpr char lineTag[tagSize + 1] = "VXLF";
constexpr char patchTag[tagSize + 1] = "VXPF";
constexpr char versionTag[tagSize + 1] = "VXVD";
constexpr char displayTag[tagSize + 1] = "VXDS";
constexpr char stageTag[tagSize + 1] = "VXST";
constexpr char drawingStageTag[tagSize + 1] = "VXDW";

// Bytes gathered before they go to the device, and the most a reader fetches at once: what
// a count claims is read in pieces of this size, so a false count costs no more memory than
// the bytes that really follow it.
constexpr std::size_t chunkSize = 4096;
static_assert(chunkSize % alignof(QDataStream*) == 0, "nothing between the writer's buffer and what follows it");

// The bytes a list read in place grows by at a time: the growth zeroes them, and they are
// decoded into while still in the processor's first-level cache.
constexpr std::size_t inPlacePiece = 4 * chunkSize;

/// The bytes of a list of `count` elements of `size` bytes each, its count included.
constexpr std::size_t listBytes(std::size_t count, std::size_t size) { return 4 + count * size; }

// Doubles are only ever copied as bytes, from and to the member itself: on 32-bit x86 a
// double passed by value may travel through an x87 register, which turns a signalling NaN
// into a quiet one.
inline std::uint64_t bitsOf(const double& value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline void setBits(double& value, std::uint64_t bits)
{
    std::memcpy(&value, &bits, sizeof value);
}

} // namespace VEXLOUtils::streaming
