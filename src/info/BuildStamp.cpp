#include "info/BuildStamp_p.h"

// Defined by build_stamp.o, which a pre-link step compiles at every link of the library
// (src/info/CMakeLists.txt, cmake/VEXLOBuildStamp.cmake): the instant of that link, in the
// forms of __DATE__ ("Dec  5 2026") and __TIME__ ("05:46:40").
extern "C" {
__attribute__((visibility("hidden"))) extern const char vexloutils_build_date[];
__attribute__((visibility("hidden"))) extern const char vexloutils_build_time[];
}

namespace VEXLOUtils::detail {

std::string buildDate()
{
    return singleBlankDate(vexloutils_build_date);
}

std::string buildTime()
{
    return vexloutils_build_time;
}

} // namespace VEXLOUtils::detail
