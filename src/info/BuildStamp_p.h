#pragma once

namespace VEXLOUtils::detail {

// When the library was built: the instant of its last link, "Apr 21 2010" and "11:57:07".
// Defined by build_stamp.cpp in the build tree, which the build writes anew before each link
// of the library (vexlo_stamp_each_link() in cmake/VEXLOTargetHelpers.cmake).
extern const char buildDate[];
extern const char buildTime[];

} // namespace VEXLOUtils::detail
