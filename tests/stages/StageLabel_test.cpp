#include "LabelOracle.h"
#include "StageSupport.h"

#include <VEXLOUtils/Stage.h>

#include "stages/StageLabel_p.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using VEXLOUtils::Stage;
using vexlotest::escaped;
using vexlotest::regExpLabel;

namespace {

std::string labelled(const std::string& argument)
{
    Stage stage("previous");
    stage.setLabel(argument);
    return stage.Label();
}

TEST(StageLabel, GivesTheWorkedExamples)
{
    struct Case { std::string argument; std::string label; };
    const Case cases[] = {
        {"OP20", "OP 20"},
        {"OP010", "OP 010"},
        {"OP-010", "OP- 010"},
        {"OP 20", "OP  20"},
        {"Draw", "Draw "},
        {"12", " 12"},
        {"A1234", "A1 1234"},
        {"OP20A", "OP20A 20A"},
        {"A1B2", "A1B 1B2"},
        {"1234567", "1234 1234567"},
        {"007", " 007"},
        {"Draw ", "Draw  "},
        {"0", " 0"},
        {" ", "  "},
        {"OP20\n", "OP20\n 20\n"}, // a final line break is an ordinary non-digit
        {std::string("OP\0" "20", 5), std::string("OP\0 20", 6)},
        {std::string("\0", 1), std::string("\0 ", 2)},
        {"\xB2\xB3\xB9", "\xB2\xB3\xB9 "}, // superscript digits are not digits
        {"\xFF" "12\x80", "\xFF" "12\x80 12\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label, labelled(c.argument)) << escaped(c.argument);
        EXPECT_EQ(c.label, regExpLabel(c.argument)) << "regular-expression form of " << escaped(c.argument);
    }
}

// The rule reads its argument's bytes and nothing around them. Each argument is copied into
// a heap block of exactly its size, so that under AddressSanitizer a read before its first
// byte (a label of digits only, whose trailing digits reach its start) or after its last
// fails; a long one as well, where every byte is a digit the loop could run on over.
TEST(StageLabel, ReadsNoByteOutsideItsArgument)
{
    struct Case { std::string argument; std::string label; };
    const Case cases[] = {
        {"1", " 1"}, {"12", " 12"}, {"123", " 123"}, {"1234", "1 1234"},
        {"A", "A "}, {"A1", "A 1"}, {"12345678901234567890", "12345678901234567 12345678901234567890"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<char[]> block(new char[c.argument.size()]);
        std::memcpy(block.get(), c.argument.data(), c.argument.size());
        EXPECT_EQ(c.label, VEXLOUtils::detail::normaliseStageLabel(std::string_view(block.get(), c.argument.size())))
            << c.argument;
    }
}

TEST(StageLabel, IgnoresAnEmptyArgument)
{
    Stage stage("OP20");
    stage.setLabel("");
    EXPECT_EQ("OP 20", stage.Label());
    Stage empty("");
    EXPECT_EQ("", empty.Label());
}

TEST(StageLabel, AddsOneBlankEachTimeItIsReapplied)
{
    Stage stage("OP20");
    std::string expected = "OP 20";
    for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(expected, stage.Label()) << "round " << round;
        stage.setLabel(stage.Label());
        expected.insert(2, " ");
    }
}

// The library's digits are the bytes '0' to '9'; QRegExp's \d must be the same set on
// Latin-1, or the two forms of the rule part.
TEST(StageLabel, RegexpDigitsAreTheAsciiDigitsOnLatin1)
{
    EXPECT_EQ(-1, vexlotest::firstByteWhereRegExpDigitsDiffer());
}

TEST(StageLabel, KeepsEveryByteAndAgreesWithTheRegexpForm)
{
    // The expressions built once: the oracle's answer does not depend on it, its cost does.
    const QRegExp trailingDigits(QStringLiteral("\\d?\\d?\\d?$"), Qt::CaseSensitive, QRegExp::RegExp);
    const QRegExp leadingNonDigits(QStringLiteral("^\\D*"), Qt::CaseSensitive, QRegExp::RegExp);
    std::size_t checked = 0;
    auto check = [&](const std::string& argument) {
        const std::string label = labelled(argument);
        ++checked;
        if (label != regExpLabel(argument, trailingDigits, leadingNonDigits)) {
            ADD_FAILURE() << escaped(argument) << " gives " << escaped(label) << ", the regular expressions "
                          << escaped(regExpLabel(argument));
            return false;
        }
        return true;
    };

    // Every label of one and two bytes.
    for (int first = 0; first < 256; ++first) {
        if (!check(std::string(1, static_cast<char>(first))))
            return;
        for (int second = 0; second < 256; ++second) {
            if (!check({static_cast<char>(first), static_cast<char>(second)}))
                return;
        }
    }

    // Every label of three to five bytes over the bytes where the rule has its edges.
    const char edges[] = {'0', '9', '/', ':', 'A', ' ', '\0', '\n', '\xB2', '\xFF'};
    for (std::size_t length = 3; length <= 5; ++length) {
        std::vector<std::size_t> digits(length, 0);
        for (;;) {
            std::string argument;
            for (std::size_t d : digits)
                argument += edges[d];
            if (!check(argument))
                return;
            std::size_t position = 0;
            while (position < length && ++digits[position] == sizeof edges) {
                digits[position] = 0;
                ++position;
            }
            if (position == length)
                break;
        }
    }

    // Longer labels, some of any bytes and some mostly digits.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> anyDigit('0', '9');
    std::uniform_int_distribution<std::size_t> length(1, 24);
    std::bernoulli_distribution digitHeavy(0.5);
    std::bernoulli_distribution digitHere(0.8);
    for (int i = 0; i < 20000; ++i) {
        const bool heavy = digitHeavy(random);
        std::string argument(length(random), '\0');
        for (char& c : argument)
            c = static_cast<char>(heavy && digitHere(random) ? anyDigit(random) : anyByte(random));
        if (!check(argument))
            return;
    }
    std::printf("[ oracle   ] %zu labels compared with the regular-expression form\n", checked);
}

} // namespace
