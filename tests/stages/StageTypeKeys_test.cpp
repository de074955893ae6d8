// Stage type keys in a process without a QApplication, as in a console or batch host: an
// undefined key is reported through qWarning instead of a message box.

#include "StageSupport.h"

#include <VEXLOUtils/Stage.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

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

} // namespace
