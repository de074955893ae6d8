#pragma once

// The byte format of the fuzzers' inputs. Values are read front to back, little-endian;
// a read past the end gives zeros, so every byte string is a valid input and the fuzzer
// never wastes runs on rejected ones. SeedWriter writes the same format for the seed
// corpora, so the two cannot drift apart.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace vexlofuzz {

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_data(data), m_size(size)
    {
    }

    template <typename T>
    T take()
    {
        static_assert(std::is_integral_v<T>);
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<std::make_unsigned_t<T>>(std::make_unsigned_t<T>(takeByte()) << (8 * i));
        return static_cast<T>(value);
    }

    /// A double from its raw bit pattern, so NaNs with payloads, infinities, negative zero
    /// and subnormals all turn up.
    double takeDouble()
    {
        const auto bits = take<std::uint64_t>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::string takeBytes(std::size_t count)
    {
        std::string bytes;
        bytes.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            bytes.push_back(static_cast<char>(takeByte()));
        return bytes;
    }

private:
    std::uint8_t takeByte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

class SeedWriter
{
public:
    template <typename T>
    void put(T value)
    {
        static_assert(std::is_integral_v<T>);
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }

    void putDouble(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        put(bits);
    }

    void putBytes(const std::string& bytes) { m_bytes += bytes; }

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace vexlofuzz
