// Stage type keys in a console host: a real QCoreApplication and no QApplication, as in a
// batch or server host. No box can be shown there (a widget would abort the process), so an
// undefined key is reported through qWarning and the stage type becomes 0.

#include "StageSupport.h"

#include <VEXLOUtils/Stage.h>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

using VEXLOUtils::Stage;
using vexlotest::escaped;
using vexlotest::LoggedKey;
using vexlotest::loggedKeyCases;
using vexlotest::MessageCapture;
using vexlotest::undefinedKeyWarning;

namespace {

const QString undefinedKeyMessage = QStringLiteral("Undefined operation type");

class StageConsole : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "stages_console_test";
        static char* argv[] = {name, nullptr};
        // Lives as long as the process, as a host's does.
        if (!application)
            application = new QCoreApplication(argc, argv);
    }

    static QCoreApplication* application;
};

QCoreApplication* StageConsole::application = nullptr;

TEST_F(StageConsole, WarnsForAnUndefinedKeyAndSetsZero)
{
    ASSERT_EQ(application, QCoreApplication::instance());
    ASSERT_FALSE(application->inherits("QGuiApplication")) << "a console host has no GUI, let alone widgets";
    ASSERT_EQ(application->thread(), QThread::currentThread());
    for (const LoggedKey& c : loggedKeyCases()) {
        MessageCapture messages;
        Stage stage;
        stage.setStageType(5);
        stage.setTypeString("kept");
        stage.setStageType(c.key);
        EXPECT_EQ(0, stage.getStageType()) << escaped(c.key);
        EXPECT_EQ("kept", stage.getTypeString()) << escaped(c.key);
        const auto reported = messages.containing(undefinedKeyMessage);
        ASSERT_EQ(1u, reported.size()) << escaped(c.key);
        EXPECT_EQ(QtWarningMsg, reported[0].type) << escaped(c.key);
        EXPECT_EQ(undefinedKeyWarning(c.logged), reported[0].text) << escaped(c.key);
    }
}

} // namespace
