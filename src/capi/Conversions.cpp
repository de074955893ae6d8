#include "capi/Conversions_p.h"

#include <cstdio>

namespace VEXLOUtils::capi {

namespace {

// Each thread's last failure, in storage of fixed size: recording a failure never
// allocates, so running out of memory can be reported too. Trivial, so that the thread-local
// object needs no constructor or destructor on any thread.
struct LastError
{
    std::int32_t status;
    char text[256];
};

thread_local LastError lastError = {VEXLO_OK, {0}};

} // namespace

std::int32_t fail(std::int32_t status, const char* call, const char* detail) noexcept
{
    lastError.status = status;
    if (detail)
        std::snprintf(lastError.text, sizeof lastError.text, "%s: %s (%s)", call, vexlo_status_text(status), detail);
    else
        std::snprintf(lastError.text, sizeof lastError.text, "%s: %s", call, vexlo_status_text(status));
    return status;
}

} // namespace VEXLOUtils::capi

using namespace VEXLOUtils::capi;

extern "C" {

const char* VEXLO_CALL vexlo_status_text(int32_t status)
{
    switch (status) {
    case VEXLO_OK:
        return "no error";
    case VEXLO_ERROR_NULL_ARGUMENT:
        return "a required handle or pointer is null";
    case VEXLO_ERROR_WRONG_HANDLE:
        return "a handle of another kind";
    case VEXLO_ERROR_NO_MEMORY:
        return "out of memory";
    case VEXLO_ERROR_BUFFER_TOO_SMALL:
        return "the buffer is too small";
    case VEXLO_ERROR_INDEX_OUT_OF_RANGE:
        return "index outside the list";
    case VEXLO_ERROR_LIST_TOO_LONG:
        return "a list too long for a 32-bit count";
    case VEXLO_ERROR_INVALID_ARGUMENT:
        return "a count or length no object can hold";
    case VEXLO_ERROR_INTERNAL:
        return "an internal error";
    default:
        return "unknown status";
    }
}

const char* VEXLO_CALL vexlo_last_error(void)
{
    return lastError.text;
}

int32_t VEXLO_CALL vexlo_last_error_status(void)
{
    return lastError.status;
}

void VEXLO_CALL vexlo_clear_last_error(void)
{
    lastError.status = VEXLO_OK;
    lastError.text[0] = '\0';
}

} // extern "C"
