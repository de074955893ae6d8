/*
 * Fills five strings on construction, three from literals and two from the build stamp, and hands
 * out copies of them. Only assignment or the stream operator changes them later.
 */
#include <VEXLOUtils/VersionData.h>

#include "info/BuildStamp_p.h"

namespace VEXLOUtils {

// The blanks act as separators when the texts are joined: name, package, "r" and revision give
// "Brontal-Quorvane 4.4 r4498 ".
VersionData::VersionData()
    : programName("Brontal-Quorvane")
    , currentPackage(" 4.4 ")
    , revision("4498 ")
    , compileDate(detail::buildDate)
    , compileTime(detail::buildTime)
{
}

VersionData::VersionData(const VersionData& other) = default;
VersionData& VersionData::operator=(const VersionData& other) = default;
VersionData::~VersionData() = default;

// Date and time count too, so two links of identical sources differ unless their stamps match.
bool VersionData::operator==(const VersionData& other) const
{
    return programName == other.programName && currentPackage == other.currentPackage
        && revision == other.revision && compileDate == other.compileDate
        && compileTime == other.compileTime;
}

bool VersionData::operator!=(const VersionData& other) const
{
    return !(*this == other);
}

std::string VersionData::getProgramName()
{
    return programName;
}

std::string VersionData::getCurrentPackage()
{
    return currentPackage;
}

std::string VersionData::getRevision()
{
    return revision;
}

std::string VersionData::getCompileDate()
{
    return compileDate;
}

std::string VersionData::getCompileTime()
{
    return compileTime;
}

} // namespace VEXLOUtils
