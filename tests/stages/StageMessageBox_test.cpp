// The undefined-key message as a user meets it: a real QApplication on the offscreen
// platform, and a timer that reads the open box and closes it with its Ok button or the
// Enter key.

#include "StageSupport.h"

#include <VEXLOUtils/Stage.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using VEXLOUtils::Stage;
using vexlotest::escaped;
using vexlotest::MessageCapture;
using vexlotest::undefinedKeyText;

// For LeakSanitizer builds: fontconfig, which Qt loads to lay out the box, keeps its caches
// for the life of the process and Qt never asks it to release them. Exported (the executable
// is linked with its symbols exported) so that the sanitizer runtime finds it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

const QString undefinedKeyMessage = QStringLiteral("Undefined operation type");

// What a box showed while it was open.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    bool modal;
    bool hasParent;
    int stageTypeWhileOpen;
    Qt::WindowModality modality;
    Qt::TextFormat textFormat;
    QString labelText;         ///< what the box's text label holds
    Qt::TextFormat labelFormat; ///< how the label reads it
    bool okIsDefault;          ///< Enter answers with Ok
    bool closedByEnter = false; ///< with CloseBy::EnterKey: the key closed it
};

// How BoxCloser closes the box it finds.
enum class CloseBy { OkButton, EnterKey };

// Polls the application for an open message box, records it and closes it.
class BoxCloser
{
public:
    explicit BoxCloser(std::function<int()> stageType, CloseBy closeBy = CloseBy::OkButton)
        : m_stageType(std::move(stageType))
        , m_closeBy(closeBy)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }

    const std::vector<SeenBox>& seen() const { return m_seen; }

private:
    static QMessageBox* openBox()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return box;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    void poll()
    {
        QMessageBox* box = openBox();
        if (!box || !box->isVisible())
            return;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        m_seen.push_back({box->windowTitle(), box->text(), box->standardButtons(), box->icon(), box->isModal(),
                          box->parentWidget() != nullptr, m_stageType(), box->windowModality(), box->textFormat(),
                          label ? label->text() : QString(), label ? label->textFormat() : Qt::AutoText,
                          ok && box->defaultButton() == ok});
        if (ok && m_closeBy == CloseBy::OkButton) {
            ok->click();
        } else if (ok) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            m_seen.back().closedByEnter = !box->isVisible();
            if (box->isVisible())
                box->done(0); // Enter did not close it: the test fails below without hanging
        } else {
            box->done(0); // a wrong box must not hang the test
        }
    }

    std::function<int()> m_stageType;
    CloseBy m_closeBy;
    QTimer m_timer;
    std::vector<SeenBox> m_seen;
};

class StageMessageBox : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "stages_messagebox_test";
        static char* argv[] = {name, nullptr};
        // Lives as long as the process, as a host's does: Qt 5's offscreen platform leaks its
        // screen when the application is destroyed, which the leak checker would report.
        if (!application)
            application = new QApplication(argc, argv);
    }

    static QApplication* application;
};

QApplication* StageMessageBox::application = nullptr;

// The last keys are what QMessageBox would take for markup (Qt::mightBeRichText): the box
// and its label show them as plain text, so nothing is bold and no tag joins or splits the
// message's two lines; a byte that is not UTF-8 shows as U+FFFD.
TEST_F(StageMessageBox, ShowsAnInformationBoxForAnUndefinedKey)
{
    const std::string cases[] = {"KEY_DRAW", "key_draw ", "key_trim", "", "key_dr\xE4w", std::string("key\0x", 5),
                                 "key_<b>draw</b>", "<p>key</p><br>", "key_&amp;<i>x", "<html>key_draw",
                                 "key_\xc3\xa4<b>\xe4</b>"};
    for (const std::string& key : cases) {
        MessageCapture messages;
        Stage stage;
        stage.setStageType(4);
        stage.setTypeString("kept");
        BoxCloser closer([&stage] { return stage.getStageType(); });
        stage.setStageType(key);

        ASSERT_EQ(1u, closer.seen().size()) << escaped(key);
        const SeenBox& box = closer.seen()[0];
        EXPECT_EQ(QStringLiteral("Error"), box.title) << escaped(key);
        EXPECT_EQ(undefinedKeyText(key), box.text) << escaped(key);
        if (key.find('<') != std::string::npos) {
            EXPECT_TRUE(Qt::mightBeRichText(box.text)) << escaped(key) << ": Qt would take it for markup";
        }
        EXPECT_EQ(Qt::PlainText, box.textFormat) << escaped(key);
        EXPECT_EQ(undefinedKeyText(key), box.labelText) << escaped(key);
        EXPECT_EQ(Qt::PlainText, box.labelFormat) << escaped(key);
        EXPECT_EQ(2, box.labelText.split(QLatin1Char('\n')).size()) << escaped(key);
        EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok), box.buttons) << escaped(key);
        EXPECT_EQ(QMessageBox::Information, box.icon) << escaped(key);
        EXPECT_TRUE(box.modal) << escaped(key);
        EXPECT_EQ(Qt::ApplicationModal, box.modality) << escaped(key);
        EXPECT_FALSE(box.hasParent) << escaped(key);
        EXPECT_TRUE(box.okIsDefault) << escaped(key);
        EXPECT_EQ(4, box.stageTypeWhileOpen) << escaped(key) << ": the type changes only once the box is closed";
        EXPECT_EQ(0, stage.getStageType()) << escaped(key);
        EXPECT_EQ("kept", stage.getTypeString()) << escaped(key);
        EXPECT_TRUE(messages.containing(undefinedKeyMessage).empty()) << escaped(key) << ": shown, not logged";
    }
}

// Keys longer than the message's fixed text, short and very long, are shown whole.
TEST_F(StageMessageBox, ShowsALongKeyWhole)
{
    for (const std::size_t size : {std::size_t{100}, std::size_t{100000}}) {
        std::string logged;
        const std::string key = vexlotest::longKey(size, logged);
        ASSERT_EQ(size, key.size());
        Stage stage;
        BoxCloser closer([&stage] { return stage.getStageType(); });
        stage.setStageType(key);
        ASSERT_EQ(1u, closer.seen().size()) << size;
        const QString& text = closer.seen()[0].text;
        EXPECT_EQ(undefinedKeyText(key).size(), text.size()) << size;
        EXPECT_TRUE(text == undefinedKeyText(key)) << "the box for a key of " << size << " bytes shows another text";
    }
}

// Enter answers the box with Ok, its default button, as the reference tells the user.
TEST_F(StageMessageBox, ClosesOnEnter)
{
    Stage stage;
    stage.setStageType(5);
    BoxCloser closer([&stage] { return stage.getStageType(); }, CloseBy::EnterKey);
    stage.setStageType(std::string("key_drawing"));
    ASSERT_EQ(1u, closer.seen().size());
    EXPECT_TRUE(closer.seen()[0].okIsDefault);
    EXPECT_TRUE(closer.seen()[0].closedByEnter);
    EXPECT_EQ(5, closer.seen()[0].stageTypeWhileOpen);
    EXPECT_EQ(0, stage.getStageType());
    QApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        EXPECT_FALSE(box && box->isVisible()) << "the box closed on Enter";
    }
}

TEST_F(StageMessageBox, ShowsTheEmptyKeyAsTwoLines)
{
    Stage stage;
    BoxCloser closer([&stage] { return stage.getStageType(); });
    stage.setStageType(std::string());
    ASSERT_EQ(1u, closer.seen().size());
    const QStringList lines = closer.seen()[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ(QStringLiteral("Undefined operation type  transferred to ZPT"), lines[0]);
    EXPECT_EQ(QStringLiteral(" Please correct CostDatabase"), lines[1]);
}

TEST_F(StageMessageBox, ShowsNothingForAKnownKey)
{
    const char* cases[] = {"key_draw", "key_trimming_pierce", "key_flange", "key_flange_trim_pierce", "key_cutoff",
                           "key_empty", "key_idle"};
    const int types[] = {2, 3, 4, 5, 1, 0, 0};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Stage stage;
        stage.setStageType(-1);
        BoxCloser closer([&stage] { return stage.getStageType(); });
        stage.setStageType(std::string(cases[i]));
        QApplication::processEvents(); // a box left open would be found and recorded here
        EXPECT_TRUE(closer.seen().empty()) << cases[i];
        EXPECT_EQ(types[i], stage.getStageType()) << cases[i];
    }
}

// A worker thread that sets an undefined key; where its QThread object lives is up to the
// test.
class KeyWorker : public QThread
{
public:
    explicit KeyWorker(Stage& stage)
        : m_stage(stage)
    {
    }

protected:
    void run() override { m_stage.setStageType(std::string("key_trim")); }

private:
    Stage& m_stage;
};

alignas(KeyWorker) unsigned char staticWorkerStorage[sizeof(KeyWorker)];

// Off the application's thread the key is only logged. The check must compare the threads
// by identity: the workers' QThread objects sit in static storage, on the heap and on the
// stack, so that some lie below the application's thread object in memory and some above
// it, and a thread Qt adopts (a std::thread) has one Qt made.
TEST_F(StageMessageBox, WarnsInsteadFromWorkerThreadsOnBothSidesOfTheApplicationsThread)
{
    Stage stage;
    KeyWorker onStack(stage);
    auto* inStaticStorage = new (staticWorkerStorage) KeyWorker(stage);
    const auto onHeap = std::make_unique<KeyWorker>(stage);

    const QThread* applicationThread = application->thread();
    const std::less<const void*> lowerAddress;
    const std::pair<const char*, QThread*> workers[] = {
        {"a QThread in static storage", inStaticStorage},
        {"a QThread on the heap", onHeap.get()},
        {"a QThread on the stack", &onStack},
    };
    bool anyBelow = false;
    bool anyAbove = false;
    for (const auto& worker : workers) {
        anyBelow |= lowerAddress(worker.second, applicationThread);
        anyAbove |= lowerAddress(applicationThread, worker.second);
    }
    ASSERT_TRUE(anyBelow && anyAbove) << "workers on both sides of the application's thread object";

    const std::function<void()> runs[] = {
        [&] {
            inStaticStorage->start();
            ASSERT_TRUE(inStaticStorage->wait(30000));
        },
        [&] {
            onHeap->start();
            ASSERT_TRUE(onHeap->wait(30000));
        },
        [&] {
            onStack.start();
            ASSERT_TRUE(onStack.wait(30000));
        },
        [&] {
            std::thread adopted([&stage] { stage.setStageType(std::string("key_trim")); });
            adopted.join();
        },
    };
    const char* names[] = {workers[0].first, workers[1].first, workers[2].first, "a std::thread"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        MessageCapture messages;
        stage.setStageType(3);
        runs[i]();

        EXPECT_EQ(0, stage.getStageType());
        const auto reported = messages.containing(undefinedKeyMessage);
        ASSERT_EQ(1u, reported.size());
        EXPECT_EQ(QtWarningMsg, reported[0].type);
        EXPECT_EQ(undefinedKeyText("key_trim"), reported[0].text);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_EQ(nullptr, qobject_cast<QMessageBox*>(widget)) << "no widget was made off the application's thread";
    }
    inStaticStorage->~KeyWorker();
}

} // namespace
