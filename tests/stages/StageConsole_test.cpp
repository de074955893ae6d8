// Stage type keys in a console host: a real QCoreApplication and no QApplication, as in a
// batch or server host. No box can be shown there (a widget would abort the process), so an
// undefined key is reported through qWarning and the stage type becomes 0.

#include "CoreApplication.h"
#include "StageSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class StageConsole : public testing::Test
{
protected:
    static void SetUpTestSuite() { application = vexlotest::coreApplication(); }

    static QCoreApplication* application;
};

QCoreApplication* StageConsole::application = nullptr;

TEST_F(StageConsole, WarnsForAnUndefinedKeyAndSetsZero)
{
    ASSERT_EQ(application, QCoreApplication::instance());
    ASSERT_FALSE(application->inherits("QGuiApplication")) << "a console host has no GUI, let alone widgets";
    ASSERT_EQ(application->thread(), QThread::currentThread());
    vexlotest::expectEveryUndefinedKeyLogged();
}

} // namespace
