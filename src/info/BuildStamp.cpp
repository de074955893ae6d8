#include "BuildStamp_p.h"

// With SOURCE_DATE_EPOCH set at configure time, the build passes that instant (UTC) in the
// compiler's own forms: not every compiler reads the variable for __DATE__ and __TIME__.
#ifndef VEXLOUTILS_STAMP_DATE
#define VEXLOUTILS_STAMP_DATE __DATE__
#endif
#ifndef VEXLOUTILS_STAMP_TIME
#define VEXLOUTILS_STAMP_TIME __TIME__
#endif

namespace VEXLOUtils::detail {

std::string buildDate()
{
    return singleBlankDate(VEXLOUTILS_STAMP_DATE);
}

std::string buildTime()
{
    return VEXLOUTILS_STAMP_TIME;
}

} // namespace VEXLOUtils::detail
