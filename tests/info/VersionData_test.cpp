/*
 * Checks the five texts of a version through their getters, and its copying, comparison and
 * behaviour when allocations fail. The comparison test reads the built texts with textsOf, changes
 * one, and has versionWith stream them into a second object to compare with the first.
 */
#include "AllocationFaults.h"

#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/VersionData.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <array>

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
// The order matters: textsOf fills its array in this order and versionWith writes that array to
// the stream unchanged, so it must be the order in which the stream holds the texts.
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
        // The length states the blanks as a number: " 4.4 " is a blank, three characters and a
        // blank, five in all.
        EXPECT_EQ(c.length, text.size()) << c.name;
    }
}

TEST(VersionData, CopiesAndAssignmentsCarryAllFiveTexts)
{
    VersionData original;
    VersionData copy(original);
    VersionData target;
    // target is assigned from the copy, not from the original, so its texts have passed through
    // both the copy constructor and the assignment.
    VersionData& result = (target = copy);
    EXPECT_EQ(&target, &result);
    VersionData& self = target;
    target = self;
    for (const Text& t : allTexts) {
        const std::string expected = (original.*t.get)();
        // Two empty texts would compare equal without showing that anything was carried over.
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
    // Zero points would mean that no failure was tried and the test had proved nothing.
    EXPECT_GT(points, 0u);
    std::cout << "[ faults   ] " << points << " allocation failure points tried\n";
}

// VersionData has no setters: other texts come from a stream, as another build writes them.
VersionData versionWith(const std::array<std::string, 5>& texts)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The length is given because the zero bytes would end a C string early: four letters,
        // then 0, 0, 0, 1.
        out.writeRawData("VXVD\0\0\0\1", 8);
        for (const std::string& text : texts) {
            // Each text is its length and then its raw bytes, so "4498 " is a 5 and five bytes. A
            // zero byte inside a text survives, and an empty text is just a length of 0.
            out << quint32(text.size());
            out.writeRawData(text.data(), int(text.size()));
        }
    }
    VersionData version;
    QDataStream in(bytes);
    in >> version;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
    // recorded and the version still returned.
    EXPECT_EQ(QDataStream::Ok, in.status());
    return version;
}

// The version is taken by value because the getters are not const and callers pass const objects.
std::array<std::string, 5> textsOf(VersionData version)
{
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = (version.*allTexts[i].get)();
    return texts;
}

TEST(VersionData, IsEqualExactlyWhenAllFiveTextsAre)
{
    const VersionData built;
    const std::array<std::string, 5> base = textsOf(built);
    EXPECT_TRUE(built == VersionData());
    EXPECT_FALSE(built != VersionData());
    EXPECT_TRUE(built == versionWith(base)) << "the same texts, read from a stream";
    EXPECT_FALSE(built != versionWith(base));
    for (std::size_t i = 0; i < base.size(); ++i) {
        // One text changed by one byte at its end, one by a byte added, one emptied.
        for (const std::string& changed : {base[i].substr(0, base[i].size() - 1) + '#',
                                           base[i] + std::string(1, '\0'), std::string()}) {
            // Starting from base each time keeps the difference to one text. For "4498 " the
            // variants are "4498#", "4498 " with a zero byte after it, and the empty text; the
            // second would pass as equal if comparison stopped at a zero byte.
            std::array<std::string, 5> texts = base;
            texts[i] = changed;
            const VersionData other = versionWith(texts);
            EXPECT_FALSE(built == other) << allTexts[i].name << " '" << changed << "'";
            EXPECT_FALSE(other == built) << allTexts[i].name << " '" << changed << "'";
            EXPECT_TRUE(built != other) << allTexts[i].name << " '" << changed << "'";
            EXPECT_TRUE(other != built) << allTexts[i].name << " '" << changed << "'";
        }
    }
}

} // namespace
