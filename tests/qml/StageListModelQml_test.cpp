// The stage list model behind a QML view's delegates: the delegates bind `model.label` and
// the other roles, follow changes made from C++ and write through the label rule, without a
// warning. An Instantiator holds the delegates, on the same delegate model a ListView uses,
// so that the test needs QtQml alone. With Qt 6 the type comes from the module VEXLOUtils in
// the build tree; with Qt 5 the test registers it as a host does.

#include "StageSupport.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/StageListModel.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using VEXLOUtils::Stage;
using VEXLOUtils::StageListModel;
using vexlotest::MessageCapture;

namespace {

const char* const listDocument = R"(
import QtQml 2.15
import QtQml.Models 2.15
import VEXLOUtils 1.2

QtObject {
    property StageListModel stages
    property StageListModel made: StageListModel {}
    property Instantiator rows: Instantiator {
        model: stages
        delegate: QtObject {
            readonly property string label: model.label
            readonly property string display: model.display
            readonly property double toolLength: model.toolLength
            readonly property int stageID: model.stageID
            readonly property QtObject stage: model.stage
            function rename(text) { model.label = text }
        }
    }
}
)";

class StageListModelQml : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "qml_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
#if QT_VERSION_MAJOR < 6
        qmlRegisterType<StageListModel>("VEXLOUtils", 1, 2, "StageListModel");
#endif
    }
};

QObject* delegateAt(QObject& rows, int row)
{
    QObject* delegate = nullptr;
    QMetaObject::invokeMethod(&rows, "objectAt", Q_RETURN_ARG(QObject*, delegate), Q_ARG(int, row));
    return delegate;
}

TEST_F(StageListModelQml, DelegatesFollowChangesFromCppAndEditThroughTheRule)
{
    const MessageCapture messages;
    StageListModel model;
    const std::vector<boost::shared_ptr<Stage>> stages = {boost::make_shared<Stage>("OP10"),
                                                          boost::make_shared<VEXLOUtils::DrawingStage>("OP20", nullptr)};
    stages[1]->setToolLength(12.5);
    model.setStages(stages);

    QQmlEngine engine;
#if QT_VERSION_MAJOR >= 6
    engine.addImportPath(QStringLiteral(VEXLOTEST_QML_DIR));
#endif
    QQmlComponent component(&engine);
    component.setData(listDocument, QUrl(QStringLiteral("qrc:/StageList.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("stages"), QVariant::fromValue<QObject*>(&model)}}));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_TRUE(qobject_cast<StageListModel*>(root->property("made").value<QObject*>()));
    QObject* rows = root->property("rows").value<QObject*>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->property("count").toInt(), 2);

    QObject* second = delegateAt(*rows, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->property("label").toString(), QStringLiteral("OP 20"));
    EXPECT_EQ(second->property("display").toString(), QStringLiteral("OP 20"));
    EXPECT_EQ(second->property("toolLength").toDouble(), 12.5);
    EXPECT_EQ(second->property("stage").value<QObject*>(), stages[1].get());

    // Changes made from C++ reach the bindings.
    stages[1]->setLabel("OP21");
    stages[1]->setToolLength(13.5);
    stages[1]->setStageID(22);
    EXPECT_EQ(second->property("label").toString(), QStringLiteral("OP 21"));
    EXPECT_EQ(second->property("display").toString(), QStringLiteral("OP 21"));
    EXPECT_EQ(second->property("toolLength").toDouble(), 13.5);
    EXPECT_EQ(second->property("stageID").toInt(), 22);

    // An edit from QML goes through the label rule, and its binding shows the result.
    QObject* first = delegateAt(*rows, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(QMetaObject::invokeMethod(first, "rename", Q_ARG(QVariant, QVariant(QStringLiteral("OP30")))));
    EXPECT_EQ(stages[0]->Label(), "OP 30");
    EXPECT_EQ(first->property("label").toString(), QStringLiteral("OP 30"));

    // Rows inserted from C++ get delegates of their own.
    model.insertStage(0, boost::make_shared<Stage>("OP5"));
    ASSERT_EQ(rows->property("count").toInt(), 3);
    QObject* inserted = delegateAt(*rows, 0);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->property("label").toString(), QStringLiteral("OP 5"));

    root.reset();
    for (const auto& message : messages.containing(QString()))
        EXPECT_TRUE(message.type == QtDebugMsg || message.type == QtInfoMsg) << message.text.toStdString();
}

} // namespace
