// Stage type keys in a process without a QApplication, as in a console or batch host: an
// undefined key is reported through qWarning instead of a message box.

#include "StageSupport.h"

#include <VEXLOUtils/Stage.h>

#include "stages/StageTypeKeys_p.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <new>
#include <string>

using VEXLOUtils::Stage;
using vexlotest::escaped;
using vexlotest::MessageCapture;

namespace {

const QString undefinedKeyMessage = QStringLiteral("Undefined operation type");

TEST(StageTypeKeys, SetTheTypeOfEveryKeyWithoutAMessage)
{
    struct Case { const char* key; int type; };
    const Case cases[] = {
        {"key_blanking_die", 1}, {"key_blanking", 1}, {"key_cutoff", 1},
        {"key_draw_die", 2}, {"key_draw", 2},
        {"key_form_trim_pierce_die", 5}, {"key_flange_trim_pierce_die", 5},
        {"key_form_trim_pierce", 5}, {"key_flange_trim_pierce", 5},
        {"key_trim_die", 3}, {"key_trim_pierce", 3}, {"key_trimming_pierce", 3},
        {"key_form_die", 4}, {"key_form", 4}, {"key_flange", 4},
        {"key_empty", 0}, {"key_idle", 0},
    };
    MessageCapture messages;
    for (const Case& c : cases) {
        Stage stage;
        stage.setStageType(99);
        stage.setTypeString("kept");
        stage.setStageType(std::string(c.key));
        EXPECT_EQ(c.type, stage.getStageType()) << c.key;
        EXPECT_EQ("kept", stage.getTypeString()) << c.key;
    }
    EXPECT_TRUE(messages.containing(undefinedKeyMessage).empty());
}

TEST(StageTypeKeys, WarnWithoutAnApplicationAndSetZero)
{
    ASSERT_EQ(nullptr, QCoreApplication::instance());
    vexlotest::expectEveryUndefinedKeyLogged();
}

TEST(StageTypeKeys, ReportTheEmptyKeyWithBothHalvesJoined)
{
    MessageCapture messages;
    Stage stage;
    stage.setStageType(std::string());
    const auto reported = messages.containing(undefinedKeyMessage);
    ASSERT_EQ(1u, reported.size());
    EXPECT_EQ(QStringLiteral("Undefined operation type  transferred to ZPT\n Please correct CostDatabase"),
              reported[0].text);
    EXPECT_EQ(0, stage.getStageType());
}

// The guard both paths pass every size through before a QString is made: up to QString's
// largest size the size itself, beyond it std::bad_alloc, so that no key is cut to fit. A key
// that long would need gigabytes, so the guard is called with the sizes themselves.
TEST(StageTypeKeys, QStringSizeIsTheSizeUpToTheLargestAndBadAllocBeyond)
{
    using VEXLOUtils::detail::QStringSize;
    using VEXLOUtils::detail::qStringSize;
    constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<QStringSize>::max());
    const std::size_t fitting[] = {0, 1, 73, 100000, largest - 1, largest};
    for (const std::size_t size : fitting)
        EXPECT_EQ(size, static_cast<std::size_t>(qStringSize(size))) << size;

    const std::size_t tooLong[] = {largest + 1, largest + 2, std::numeric_limits<std::size_t>::max()};
    for (const std::size_t size : tooLong)
        EXPECT_THROW(qStringSize(size), std::bad_alloc) << size;
}

} // namespace
