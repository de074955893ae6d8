// Stages in a QML document, as a QML view shows and edits them: bindings follow changes made
// from C++, the document creates stages of its own, calls the key operation and writes back
// what it read, all without a warning. With Qt 6 the types come from the module VEXLOUtils in
// the build tree; with Qt 5, which has no module of ours, the test registers them as a host
// does.

#include "StageSupport.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using VEXLOUtils::DrawingStage;
using VEXLOUtils::Stage;
using vexlotest::MessageCapture;

namespace {

const char* const stageDocument = R"(
import QtQml 2.15
import VEXLOUtils 1.2

QtObject {
    property DrawingStage host
    readonly property string label: host.label
    readonly property int stageID: host.stageID
    readonly property int stageType: host.stageType
    readonly property string typeString: host.typeString
    readonly property string description: host.description
    readonly property double toolLength: host.toolLength
    readonly property double toolHeight: host.toolHeight
    readonly property double toolWidth: host.toolWidth
    readonly property string tipping: host.tippingVector.join(" ")
    readonly property string allowed: host.allowedOperationTypes.join(" ")
    readonly property int costPropertyCount: host.costPropertyCount
    readonly property double drawingTypeValue: host.drawingTypeValue
    readonly property string drawingTypeString: host.drawingTypeString

    property Stage made: Stage { label: "OP20"; toolLength: 12.5 }
    property DrawingStage madeDrawing: DrawingStage { stageID: 4 }

    function setKey(key) { host.setStageTypeKey(key) }
    function writeBack() {
        host.label = host.label
        host.typeString = host.typeString
        host.description = host.description
        host.toolLength = host.toolLength
    }
}
)";

class StageQml : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The platform is chosen when the application is constructed, so this has to come first. A
        // platform set from outside is kept; otherwise the test runs without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives. As it
        // is never deleted here, these are static rather than locals of this function.
        static int argc = 1;
        static char name[] = "qml_test";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, so an existing one is used as it is.
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv); // kept for the process, as a host's is
#if QT_VERSION_MAJOR < 6
        // The module name and version must match the document's import line, or the component does
        // not become ready.
        qmlRegisterType<Stage>("VEXLOUtils", 1, 2, "Stage");
        qmlRegisterType<DrawingStage>("VEXLOUtils", 1, 2, "DrawingStage");
#endif
    }

    void SetUp() override
    {
        m_driver = boost::make_shared<VEXLOData::CostDriverEnum>(1.5, "flach");
        m_host = std::make_unique<DrawingStage>("OP10", m_driver);
        m_engine = std::make_unique<QQmlEngine>();
#if QT_VERSION_MAJOR >= 6
        m_engine->addImportPath(QStringLiteral(VEXLOTEST_QML_DIR));
#endif
        QQmlComponent component(m_engine.get());
        component.setData(stageDocument, QUrl(QStringLiteral("qrc:/StageView.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        m_root.reset(component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(m_host.get())}}));
        ASSERT_TRUE(m_root) << component.errorString().toStdString();
    }

    void TearDown() override
    {
        // The document goes before the engine that evaluates its bindings.
        m_root.reset();
        m_engine.reset();
    }

    // An unknown name gives an invalid QVariant, so a misspelt property fails the comparison
    // instead of passing unnoticed.
    QVariant shown(const char* name) const { return m_root->property(name); }

    MessageCapture m_messages; // before the engine: it sees every warning of the document
    boost::shared_ptr<VEXLOData::CostDriverEnum> m_driver;
    std::unique_ptr<DrawingStage> m_host;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
};

// Nothing the document does may warn, in particular "depends on non-NOTIFYable properties".
void expectNoWarning(const MessageCapture& messages)
{
    // Only debug and info messages are tolerated; a warning or anything graver fails the test with
    // its text.
    for (const auto& message : messages.containing(QString()))
        EXPECT_TRUE(message.type == QtDebugMsg || message.type == QtInfoMsg) << message.text.toStdString();
}

TEST_F(StageQml, BindingsFollowEveryChangeMadeFromCpp)
{
    struct Case
    {
        // The name in the document, not in the stage: "tipping" is the joined text of
        // tippingVector.
        const char* property;
        std::function<void(DrawingStage&)> change;
        QVariant before;
        QVariant after;
    };
    int clones = 0;
    // The cases share one stage and build on each other, so their order counts: the second label
    // case starts from the first one's "OP 30", and the last case from the 2.5 set just before it.
    // The literal is split before "40" because a hex escape would otherwise take in the digits
    // that follow.
    const Case cases[] = {
        {"label", [](DrawingStage& s) { s.setLabel("OP30"); }, QStringLiteral("OP 10"), QStringLiteral("OP 30")},
        {"label", [](DrawingStage& s) { s.setLabel("Zieh\xc3\xa4" "40"); }, QStringLiteral("OP 30"),
         QString::fromUtf8("Zieh\xc3\xa4 40")},
        {"stageID", [](DrawingStage& s) { s.setStageID(77); }, 0, 77},
        {"stageType", [](DrawingStage& s) { s.setStageType(std::string("key_form")); }, 0, 4},
        {"typeString", [](DrawingStage& s) { s.setTypeString("Tiefziehen"); }, QString(), QStringLiteral("Tiefziehen")},
        {"description", [](DrawingStage& s) { std::string d = "erster Zug"; s.setDescription(d); }, QString(),
         QStringLiteral("erster Zug")},
        {"toolLength", [](DrawingStage& s) { s.setToolLength(812.5); }, -1.0, 812.5},
        {"toolHeight", [](DrawingStage& s) { s.setToolHeight(40.25); }, -1.0, 40.25},
        {"toolWidth", [](DrawingStage& s) { s.setToolWidth(3.0); }, -1.0, 3.0},
        {"tipping", [](DrawingStage& s) { s.setTippingVector({1.0, 0.5}); }, QString(), QStringLiteral("1 0.5")},
        {"allowed", [](DrawingStage& s) { s.SetAllowedOperationTypes({"key_draw", "key_form"}); }, QString(),
         QStringLiteral("key_draw key_form")},
        {"costPropertyCount",
         [&clones](DrawingStage& s) { s.AddCostProperty(boost::make_shared<vexlotest::CountingProperty>("m", 1.0, &clones)); },
         0, 1},
        {"drawingTypeString",
         [](DrawingStage& s) { s.SetDrawingType(boost::make_shared<VEXLOData::CostDriverEnum>(2.5, "tief")); },
         QStringLiteral("flach"), QStringLiteral("tief")},
        {"drawingTypeValue", [](DrawingStage& s) { s.SetDrawingType({}); }, 2.5, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.before, shown(c.property)) << c.property << " before: " << shown(c.property).toString().toStdString();
        c.change(*m_host);
        // No event loop runs between the change and this read, so the binding must have been
        // updated within the setter call.
        EXPECT_EQ(c.after, shown(c.property)) << c.property << " after: " << shown(c.property).toString().toStdString();
    }
    // copyTo into the host moves every binding it changes.
    Stage source("OP50");
    source.setStageID(5);
    source.setToolWidth(9.5);
    // The stage belongs to m_host, so this shared_ptr gets a deleter that does nothing; the
    // default one would delete the stage a second time.
    source.copyTo(boost::shared_ptr<Stage>(m_host.get(), [](Stage*) {}));
    // The constructor makes "OP50" into "OP 50", and the copy adds another space.
    EXPECT_EQ(QVariant(QStringLiteral("OP  50")), shown("label")) << "normalised once more, as every copy";
    EXPECT_EQ(QVariant(5), shown("stageID"));
    EXPECT_EQ(QVariant(9.5), shown("toolWidth"));
    EXPECT_EQ(QVariant(QString()), shown("tipping")) << "the label constructor's empty tipping vector";
    expectNoWarning(m_messages);
}

TEST_F(StageQml, CreatesStagesOfItsOwn)
{
    // The cast gives null if the document made no object or one of another type, hence the
    // assertion before it is used.
    auto* made = qobject_cast<Stage*>(shown("made").value<QObject*>());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("OP 20", made->Label());
    EXPECT_EQ(12.5, made->getToolLength());
    auto* drawing = qobject_cast<DrawingStage*>(shown("madeDrawing").value<QObject*>());
    ASSERT_NE(nullptr, drawing);
    EXPECT_EQ(4, drawing->getStageID());
    // A stage created without a drawing type reports 0.0, as one does whose type has been cleared.
    EXPECT_EQ(0.0, drawing->DrawingTypeValue());
    expectNoWarning(m_messages);
}

TEST_F(StageQml, CallsTheKeyOperation)
{
    // An untyped parameter of a QML function is a QVariant to the meta-object system; a Q_ARG of
    // QString would find no matching method.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_root.get(), "setKey", Q_ARG(QVariant, QStringLiteral("key_draw"))));
    EXPECT_EQ(2, m_host->getStageType());
    EXPECT_EQ(QVariant(2), shown("stageType"));
    expectNoWarning(m_messages);
}

// A QML text field writes back what it shows: nothing changes, bytes that are not UTF-8
// included, and no binding is disturbed.
TEST_F(StageQml, WritingBackWhatItShowsChangesNothing)
{
    // The lone byte E9 is not valid UTF-8, so the document sees a replacement character in its
    // place.
    m_host->setLabel("Stufe\xe9" "20");
    // The explicit length keeps the NUL and the byte after it, where a plain literal would end at
    // "a".
    m_host->setTypeString(std::string("a\0\xff", 3));
    std::string description = "d\xc3\xa9";
    m_host->setDescription(description);
    // Taken after the setter, so it holds the normalised label, with the space before 20.
    const std::string label = m_host->Label();
    // The spies start after the setup calls and so count only what writeBack causes.
    QSignalSpy labelSpy(m_host.get(), SIGNAL(labelChanged()));
    QSignalSpy typeSpy(m_host.get(), SIGNAL(typeStringChanged()));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_root.get(), "writeBack"));
    // Storing the text sent back literally would turn E9 into the three bytes EF BF BD, so the
    // label has to be recognised as the one already shown.
    EXPECT_EQ(label, m_host->Label());
    EXPECT_EQ(std::string("a\0\xff", 3), m_host->getTypeString());
    EXPECT_EQ("d\xc3\xa9", m_host->getDescription());
    EXPECT_EQ(0, labelSpy.count());
    EXPECT_EQ(0, typeSpy.count());
    EXPECT_EQ(QVariant(QString::fromUtf8("Stufe\xef\xbf\xbd 20")), shown("label"));
    expectNoWarning(m_messages);
}

} // namespace
