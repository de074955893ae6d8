// The build stamp: the forms the library reports and the instant of the build: that of
// SOURCE_DATE_EPOCH, or the local time while the library was built.

#include <VEXLOUtils/VersionData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using VEXLOUtils::VersionData;

namespace {

TEST(BuildStamp, DateAndTimeHaveTheirForms)
{
    VersionData version;
    const std::regex dateForm("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([1-9]|[12][0-9]|3[01]) [0-9]{4}");
    const std::regex timeForm("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
    EXPECT_TRUE(std::regex_match(version.getCompileDate(), dateForm)) << '"' << version.getCompileDate() << '"';
    EXPECT_TRUE(std::regex_match(version.getCompileTime(), timeForm)) << '"' << version.getCompileTime() << '"';
}

// The instants of the build under test come from scripts/check-stamp.sh, which builds the
// library and then runs these two tests: VEXLOTEST_STAMP_EPOCH is the SOURCE_DATE_EPOCH of a
// build with it; VEXLOTEST_STAMP_NOT_BEFORE and VEXLOTEST_STAMP_NOT_AFTER bound the wall
// clock around a build without it. Other runs skip them.
std::optional<std::time_t> environmentSeconds(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    const long long seconds = std::strtoll(text, &end, 10);
    if (*end != '\0')
        return std::nullopt;
    return static_cast<std::time_t>(seconds);
}

const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

TEST(BuildStamp, IsTheSourceDateEpochInUtc)
{
    const std::optional<std::time_t> epoch = environmentSeconds("VEXLOTEST_STAMP_EPOCH");
    if (!epoch)
        GTEST_SKIP() << "no VEXLOTEST_STAMP_EPOCH: run by scripts/check-stamp.sh";
    std::tm utc{};
    ASSERT_NE(nullptr, gmtime_r(&*epoch, &utc));
    char expectedDate[32];
    char expectedTime[16];
    std::snprintf(expectedDate, sizeof expectedDate, "%s %d %d", months[utc.tm_mon], utc.tm_mday, utc.tm_year + 1900);
    std::snprintf(expectedTime, sizeof expectedTime, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);

    VersionData version;
    EXPECT_EQ(expectedDate, version.getCompileDate()) << "SOURCE_DATE_EPOCH=" << *epoch;
    EXPECT_EQ(expectedTime, version.getCompileTime()) << "SOURCE_DATE_EPOCH=" << *epoch;
}

TEST(BuildStamp, IsTheLocalTimeOfTheBuild)
{
    const std::optional<std::time_t> notBefore = environmentSeconds("VEXLOTEST_STAMP_NOT_BEFORE");
    const std::optional<std::time_t> notAfter = environmentSeconds("VEXLOTEST_STAMP_NOT_AFTER");
    if (!notBefore || !notAfter)
        GTEST_SKIP() << "no VEXLOTEST_STAMP_NOT_BEFORE/_NOT_AFTER: run by scripts/check-stamp.sh";

    VersionData version;
    const std::string date = version.getCompileDate();
    const std::string time = version.getCompileTime();
    char month[4] = {};
    std::tm local{};
    ASSERT_EQ(3, std::sscanf(date.c_str(), "%3s %d %d", month, &local.tm_mday, &local.tm_year)) << date;
    ASSERT_EQ(3, std::sscanf(time.c_str(), "%d:%d:%d", &local.tm_hour, &local.tm_min, &local.tm_sec)) << time;
    const auto found = std::find_if(std::begin(months), std::end(months),
                                    [&month](const char* name) { return std::strcmp(name, month) == 0; });
    ASSERT_NE(std::end(months), found) << date;
    local.tm_mon = static_cast<int>(found - std::begin(months));
    local.tm_year -= 1900;

    // In the hour that repeats when summer time ends, one local time names two instants: the
    // stamp is right when either lies within the build. An interpretation that mktime had to
    // move to another local time (summer time asked for in winter) names no instant.
    std::vector<std::time_t> instants;
    for (const int summerTime : {0, 1}) {
        std::tm asked = local;
        asked.tm_isdst = summerTime;
        const std::time_t instant = std::mktime(&asked);
        if (instant != static_cast<std::time_t>(-1) && asked.tm_hour == local.tm_hour && asked.tm_min == local.tm_min
            && asked.tm_mday == local.tm_mday)
            instants.push_back(instant);
    }
    ASSERT_FALSE(instants.empty()) << date << ' ' << time << " is no local time";
    const bool withinBuild = std::any_of(instants.begin(), instants.end(), [&](std::time_t instant) {
        return *notBefore <= instant && instant <= *notAfter;
    });
    EXPECT_TRUE(withinBuild) << date << ' ' << time << " is not within the build, from " << *notBefore << " to "
                             << *notAfter;
}

} // namespace
