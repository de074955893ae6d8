// The build stamp: the day padding rule, the forms the library reports and, when the build
// was configured with SOURCE_DATE_EPOCH, the exact instant.

#include "BuildStamp_p.h"

#include <VEXLOUtils/VersionData.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <regex>
#include <string>

using VEXLOUtils::VersionData;

namespace {

TEST(BuildStamp, CompilerDatesReadWithSingleBlanks)
{
    struct Case { const char* compilerDate; const char* expected; };
    const Case cases[] = {
        {"Dec  5 2026", "Dec 5 2026"},
        {"Jan  1 2000", "Jan 1 2000"},
        {"Sep  9 1999", "Sep 9 1999"},
        {"Feb 10 2024", "Feb 10 2024"},
        {"Apr 21 2010", "Apr 21 2010"},
        {"Oct 31 2030", "Oct 31 2030"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, VEXLOUtils::detail::singleBlankDate(c.compilerDate)) << '"' << c.compilerDate << '"';
}

TEST(BuildStamp, DateAndTimeHaveTheirForms)
{
    VersionData version;
    const std::regex dateForm("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([1-9]|[12][0-9]|3[01]) [0-9]{4}");
    const std::regex timeForm("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
    EXPECT_TRUE(std::regex_match(version.getCompileDate(), dateForm)) << '"' << version.getCompileDate() << '"';
    EXPECT_TRUE(std::regex_match(version.getCompileTime(), timeForm)) << '"' << version.getCompileTime() << '"';
}

TEST(BuildStamp, IsTheSourceDateEpochInUtc)
{
#ifndef VEXLOTEST_SOURCE_DATE_EPOCH
    GTEST_SKIP() << "the build was configured without SOURCE_DATE_EPOCH";
#else
    const std::time_t epoch = static_cast<std::time_t>(VEXLOTEST_SOURCE_DATE_EPOCH);
    std::tm utc{};
    ASSERT_NE(nullptr, gmtime_r(&epoch, &utc));
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char expectedDate[32];
    char expectedTime[16];
    std::snprintf(expectedDate, sizeof expectedDate, "%s %d %d", months[utc.tm_mon], utc.tm_mday, utc.tm_year + 1900);
    std::snprintf(expectedTime, sizeof expectedTime, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);

    VersionData version;
    EXPECT_EQ(expectedDate, version.getCompileDate()) << "SOURCE_DATE_EPOCH=" << VEXLOTEST_SOURCE_DATE_EPOCH;
    EXPECT_EQ(expectedTime, version.getCompileTime()) << "SOURCE_DATE_EPOCH=" << VEXLOTEST_SOURCE_DATE_EPOCH;
#endif
}

} // namespace
