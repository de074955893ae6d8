#include "AllocationFaults.h"

#include <VEXLOUtils/VersionData.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <type_traits>

using VEXLOUtils::VersionData;

namespace {

using Getter = std::string (VersionData::*)();
// Not const, and returning copies: the forms a host is built against.
static_assert(std::is_same_v<decltype(&VersionData::getProgramName), Getter>);
static_assert(std::is_same_v<decltype(&VersionData::getCurrentPackage), Getter>);
static_assert(std::is_same_v<decltype(&VersionData::getRevision), Getter>);
static_assert(std::is_same_v<decltype(&VersionData::getCompileDate), Getter>);
static_assert(std::is_same_v<decltype(&VersionData::getCompileTime), Getter>);

struct Text { const char* name; Getter get; };
const Text allTexts[] = {
    {"getProgramName", &VersionData::getProgramName},
    {"getCurrentPackage", &VersionData::getCurrentPackage},
    {"getRevision", &VersionData::getRevision},
    {"getCompileDate", &VersionData::getCompileDate},
    {"getCompileTime", &VersionData::getCompileTime},
};

TEST(VersionData, FixedTextsKeepTheirBlanks)
{
    struct Case { const char* name; Getter get; std::string expected; std::size_t length; };
    const Case cases[] = {
        {"getProgramName", &VersionData::getProgramName, "Brontal-Quorvane", 16},
        {"getCurrentPackage", &VersionData::getCurrentPackage, " 4.4 ", 5},
        {"getRevision", &VersionData::getRevision, "4498 ", 5},
    };
    VersionData version;
    for (const Case& c : cases) {
        const std::string text = (version.*c.get)();
        EXPECT_EQ(c.expected, text) << c.name;
        EXPECT_EQ(c.length, text.size()) << c.name;
    }
}

TEST(VersionData, CopiesAndAssignmentsCarryAllFiveTexts)
{
    VersionData original;
    VersionData copy(original);
    VersionData target;
    VersionData& result = (target = copy);
    EXPECT_EQ(&target, &result);
    VersionData& self = target;
    target = self;
    for (const Text& t : allTexts) {
        const std::string expected = (original.*t.get)();
        EXPECT_FALSE(expected.empty()) << t.name;
        EXPECT_EQ(expected, (copy.*t.get)()) << t.name;
        EXPECT_EQ(expected, (target.*t.get)()) << t.name;
    }
}

TEST(VersionData, ReleasesEverythingWhenMemoryRunsOut)
{
    const VersionData source;
    const std::size_t points = vexlotest::forEachAllocationFailure(
        [&] {
            VersionData made;
            VersionData copy(source);
            VersionData assigned(made);
            assigned = copy;
        },
        [](std::size_t) {});
    EXPECT_GT(points, 0u);
    std::cout << "[ faults   ] " << points << " allocation failure points tried\n";
}

} // namespace
