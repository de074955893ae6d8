#pragma once

// What every call of the C interface shares: the handles' kind tags, the one place where C
// arguments become C++ values and C++ values go back out, and the guard that turns every
// failure into a status and the calling thread's last error.
//
// A call's body throws Failure for a bad argument and lets std::bad_alloc and friends
// through; call() catches everything, so no exception leaves the interface. Bodies build
// every new value completely before they change an object, so a failure changes nothing.

#include <VEXLOUtils/vexlo_c.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace VEXLOUtils::capi {

/// The Qt major of the flavour this interface is compiled into (5 or 6; the Qt-free build
/// counts as the Qt 5 flavour, whose records and features it shares).
#ifndef VEXLO_C_QT_MAJOR
#  error "VEXLO_C_QT_MAJOR names the flavour (src/capi/CMakeLists.txt)"
#endif

/// A kind tag: three letters of the kind and the flavour's digit, so that the Qt 5 and Qt 6
/// flavours' handles never pass for each other in a process that loads both.
constexpr std::uint32_t handleTag(char a, char b, char c) noexcept
{
    return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16
        | std::uint32_t(std::uint8_t(c)) << 8 | std::uint32_t('0' + VEXLO_C_QT_MAJOR);
}

/// The first word of every handle. Unlikely bit patterns, so that memory that is no handle
/// of ours (or a handle of another kind or of the other flavour, cast by the host) is refused
/// rather than used.
enum class HandleKind : std::uint32_t {
    LineFeature = handleTag('V', 'L', 'F'),
    PatchFeature = handleTag('V', 'P', 'F'),
    Stage = handleTag('V', 'S', 'T'),
    DrawingStage = handleTag('V', 'D', 'S'),
    DisplayState = handleTag('V', 'D', 'T'),
    VersionData = handleTag('V', 'V', 'D'),
    CostProperty = handleTag('V', 'C', 'P'),
    CostDriverEnum = handleTag('V', 'C', 'D'),
    // Written into a handle just before it is freed. A stale handle whose memory nothing took
    // since is refused; one whose memory a new handle took is not: using a handle after its
    // release is the host's error, which this mark only sometimes catches.
    Released = 0x58585858u,
};

/// A failed check: the status and what the message names (a parameter, say), a static text.
struct Failure
{
    std::int32_t status;
    const char* detail;
};

/// Records the failure as the calling thread's last error and returns its status. The text
/// names the call, the status and the detail; it holds no byte of the host's data.
std::int32_t fail(std::int32_t status, const char* call, const char* detail) noexcept;

/// Runs a call's body: its status, or the status of whatever it threw.
template <typename Body>
std::int32_t call(const char* name, Body&& body) noexcept
{
    try {
        return body();
    } catch (const Failure& failure) {
        return fail(failure.status, name, failure.detail);
    } catch (const std::bad_alloc&) {
        return fail(VEXLO_ERROR_NO_MEMORY, name, nullptr);
    } catch (const std::length_error&) {
        return fail(VEXLO_ERROR_LIST_TOO_LONG, name, nullptr);
    } catch (...) {
        return fail(VEXLO_ERROR_INTERNAL, name, nullptr);
    }
}

/// The pointer, which must not be null.
template <typename T>
T& required(T* pointer, const char* name)
{
    if (!pointer)
        throw Failure{VEXLO_ERROR_NULL_ARGUMENT, name};
    return *pointer;
}

/// The kind tag at the start of a handle, read as bytes: the host may have cast anything.
inline HandleKind kindOf(const void* handle) noexcept
{
    HandleKind kind;
    std::memcpy(&kind, handle, sizeof kind);
    return kind;
}

/// The handle, which must be non-null and of a kind its type accepts (Handle::accepts).
template <typename Handle>
Handle& checked(Handle* handle, const char* name)
{
    if (!handle)
        throw Failure{VEXLO_ERROR_NULL_ARGUMENT, name};
    if (!Handle::accepts(kindOf(handle)))
        throw Failure{VEXLO_ERROR_WRONG_HANDLE, name};
    return *handle;
}

/// The body of a handle: its kind tag first (at the handle's address), then what it holds,
/// an object it owns or a share of one. The C header's handle types derive from it and add
/// no members of their own.
template <HandleKind Kind, typename Value>
struct Handle
{
    explicit Handle(Value held, HandleKind tag = Kind)
        : kind(tag)
        , value(std::move(held))
    {
    }

    HandleKind kind;
    Value value;

    static bool accepts(HandleKind tag) noexcept { return tag == Kind; }
};

/// Destroys a handle made with new, after checking its kind (the call names it `parameter`);
/// null does nothing.
template <typename Handle>
std::int32_t destroy(Handle* handle, const char* name, const char* parameter) noexcept
{
    return call(name, [&] {
        if (!handle)
            return VEXLO_OK;
        checked(handle, parameter).kind = HandleKind::Released;
        delete handle;
        return VEXLO_OK;
    });
}

/// Stores a new handle in `*out`; `out` is checked before the handle is made.
template <typename Handle, typename Make>
std::int32_t create(const char* name, Handle** out, Make&& make) noexcept
{
    return call(name, [&] {
        Handle*& target = required(out, "out");
        target = make();
        return VEXLO_OK;
    });
}

// ---- Texts and lists in -----------------------------------------------------------------

/// The host's `size` bytes at `bytes` (null allowed for 0), as a view.
inline std::string_view textIn(const char* bytes, std::size_t size, const char* name)
{
    if (size == 0)
        return std::string_view();
    if (!bytes)
        throw Failure{VEXLO_ERROR_NULL_ARGUMENT, name};
    if (size > std::string().max_size())
        throw Failure{VEXLO_ERROR_INVALID_ARGUMENT, name};
    return std::string_view(bytes, size);
}

/// The host's text as a string of its own.
inline std::string stringIn(const char* bytes, std::size_t size, const char* name)
{
    return std::string(textIn(bytes, size, name));
}

/// The host's `count` values at `values` (null allowed for 0), as a range of pointers.
template <typename T>
struct Range
{
    const T* first;
    const T* last;
};

template <typename T>
Range<T> rangeIn(const T* values, std::size_t count, const char* name)
{
    if (count == 0)
        return Range<T>{nullptr, nullptr};
    if (!values)
        throw Failure{VEXLO_ERROR_NULL_ARGUMENT, name};
    // No container holds more bytes than a ptrdiff_t counts.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(T))
        throw Failure{VEXLO_ERROR_INVALID_ARGUMENT, name};
    return Range<T>{values, values + count};
}

/// The host's values as a container of their own.
template <typename Container, typename T>
Container listIn(const T* values, std::size_t count, const char* name)
{
    const Range<T> range = rangeIn(values, count, name);
    return Container(range.first, range.last);
}

// ---- Texts and lists out: the two-call idiom --------------------------------------------

/// Checks the caller's buffer for `needed` elements and reports the size: true when the
/// elements are to be written, false for a size query (null buffer, capacity 0). A buffer too
/// small gets the size and VEXLO_ERROR_BUFFER_TOO_SMALL.
template <typename T>
bool roomFor(std::size_t needed, const T* buffer, std::size_t capacity, std::size_t* size)
{
    std::size_t& reported = required(size, "size");
    if (!buffer) {
        if (capacity != 0)
            throw Failure{VEXLO_ERROR_NULL_ARGUMENT, "buffer"};
        reported = needed;
        return false;
    }
    reported = needed;
    if (capacity < needed)
        throw Failure{VEXLO_ERROR_BUFFER_TOO_SMALL, "buffer"};
    return true;
}

/// Writes the text and, with room for it, a NUL after it.
inline std::int32_t textOut(std::string_view text, char* buffer, std::size_t capacity, std::size_t* size)
{
    if (roomFor(text.size(), buffer, capacity, size)) {
        if (!text.empty())
            std::memcpy(buffer, text.data(), text.size());
        if (capacity > text.size())
            buffer[text.size()] = '\0';
    }
    return VEXLO_OK;
}

/// Writes the values of a vector, counted in elements, with one memcpy.
template <typename T>
std::int32_t listOut(const std::vector<T>& values, T* buffer, std::size_t capacity, std::size_t* count)
{
    static_assert(std::is_trivially_copyable_v<T>, "copied as bytes");
    if (roomFor(values.size(), buffer, capacity, count) && !values.empty())
        std::memcpy(buffer, values.data(), values.size() * sizeof(T));
    return VEXLO_OK;
}

/// Writes the values of any other container (a deque), counted in elements.
template <typename Container, typename T>
std::int32_t listOut(const Container& values, T* buffer, std::size_t capacity, std::size_t* count)
{
    if (roomFor(values.size(), buffer, capacity, count))
        std::copy(values.begin(), values.end(), buffer);
    return VEXLO_OK;
}

/// A C flag from a C++ one.
inline std::int32_t flagOut(bool value) noexcept
{
    return value ? 1 : 0;
}

/// Writes a scalar to `out`, which must not be null.
template <typename T, typename Value>
std::int32_t valueOut(T* out, Value value)
{
    required(out, "out") = static_cast<T>(value);
    return VEXLO_OK;
}

} // namespace VEXLOUtils::capi
