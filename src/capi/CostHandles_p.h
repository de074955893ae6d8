#pragma once

// The handles of the shared cost objects, which the stage calls take shares of. Each handle
// is one share: taking one makes a new handle, releasing one drops its share.

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <boost/shared_ptr.hpp>

#include "capi/Conversions_p.h"

struct vexlo_cost_property
    : VEXLOUtils::capi::Handle<VEXLOUtils::capi::HandleKind::CostProperty, boost::shared_ptr<VEXLOData::CostProperty>>
{
    using Handle::Handle;
    static constexpr const char* parameter = "property"; ///< what the calls name the handle
};

struct vexlo_cost_driver_enum
    : VEXLOUtils::capi::Handle<VEXLOUtils::capi::HandleKind::CostDriverEnum,
                               boost::shared_ptr<VEXLOData::CostDriverEnum>>
{
    using Handle::Handle;
    static constexpr const char* parameter = "driver"; ///< what the calls name the handle
};

namespace VEXLOUtils::capi {

/// The share a handle holds, or an empty pointer for a null handle (an empty entry).
template <typename H>
auto shareOf(const H* handle, const char* name) -> decltype(handle->value)
{
    if (!handle)
        return {};
    return checked(handle, name).value;
}

} // namespace VEXLOUtils::capi
