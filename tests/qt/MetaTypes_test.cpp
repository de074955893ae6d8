// The opt-in metatypes: values through QVariant and through queued signals into another
// thread, connected by member-function pointer and by SIGNAL()/SLOT() text.

#include "CoreApplication.h"
#include "FilledValues.h"
#include "InfoSnapshots.h"
#include "Snapshots.h"

#include <VEXLOUtils/QtMetaTypes.h>
#include <VEXLOUtils/QtMetaTypes.h> // a second inclusion declares nothing twice

#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QVariant>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

// Checks that feature, version and stage-pointer values survive Qt's meta-type system, first
// inside a QVariant and then as arguments of queued signals. Both tests walk a table of cases and
// compare text: a value is turned into a snapshot on the far side and must equal a snapshot of a
// freshly built one. In the queued test a sender on the test thread emits to a receiver moved to a
// worker thread. The receiver stores its results and then releases a semaphore, which the test
// waits on before it reads them.
TEST(MetaTypes, CarryEachValueThroughAQVariant)
{
    const auto stage = boost::make_shared<VEXLOUtils::Stage>("OP20");
    const VEXLOUtils::VersionData version;
    struct Case
    {
        const char* typeName;
        int typeId;
        // The callables are std::function because some cases capture locals. They capture by
        // reference, so the table itself adds no owner to the stage's use count.
        std::function<QVariant()> make;
        std::function<std::string(const QVariant&)> unwrap;
        std::string expected;
    };
    const Case cases[] = {
        {"VEXLOUtils::LINEFEATURE", qMetaTypeId<VEXLOUtils::LINEFEATURE>(),
         [] { return QVariant::fromValue(vexlotest::filledLine()); },
         [](const QVariant& v) { return vexlotest::snapshot(v.value<VEXLOUtils::LINEFEATURE>()).text(); },
         vexlotest::snapshot(vexlotest::filledLine()).text()},
        {"VEXLOUtils::PATCHFEATURE", qMetaTypeId<VEXLOUtils::PATCHFEATURE>(),
         [] { return QVariant::fromValue(vexlotest::filledPatch()); },
         [](const QVariant& v) { return vexlotest::snapshot(v.value<VEXLOUtils::PATCHFEATURE>()).text(); },
         vexlotest::snapshot(vexlotest::filledPatch()).text()},
        {"VEXLOUtils::VersionData", qMetaTypeId<VEXLOUtils::VersionData>(),
         [&] { return QVariant::fromValue(version); },
         [](const QVariant& v) { return vexlotest::snapshot(v.value<VEXLOUtils::VersionData>()).text(); }, vexlotest::snapshot(version).text()},
        {"boost::shared_ptr<VEXLOUtils::Stage>", qMetaTypeId<boost::shared_ptr<VEXLOUtils::Stage>>(),
         [&] { return QVariant::fromValue(stage); },
         [&](const QVariant& v) {
             // value() returns a copy of the pointer, which is the third owner beside the test's
             // own pointer and the one in the variant. Printing the address shows that the Stage
             // was shared and not cloned.
             const auto held = v.value<boost::shared_ptr<VEXLOUtils::Stage>>();
             std::ostringstream out;
             out << held.get() << " held " << held.use_count() << " times, label " << held->Label();
             return out.str();
         },
         [&] {
             // Called on the spot, so the expected text is fixed before any variant exists. The
             // label is expected as "OP 20" although the stage was built from "OP20".
             std::ostringstream out;
             out << stage.get() << " held 3 times, label OP 20"; // this test, the variant, the copy
             return out.str();
         }()},
    };
    for (const Case& c : cases) {
        const QVariant variant = c.make();
        ASSERT_TRUE(variant.isValid()) << c.typeName;
        EXPECT_STREQ(c.typeName, variant.typeName());
        EXPECT_EQ(c.typeId, variant.userType()) << c.typeName;
        EXPECT_EQ(c.expected, c.unwrap(variant)) << c.typeName;
        // For the stage the count must still be 3 here, since both variants share one stored
        // pointer.
        const QVariant copy = variant; // NOLINT: a copy of the variant holds an equal value
        EXPECT_EQ(c.expected, c.unwrap(copy)) << c.typeName << " copied";
    }
    // DisplayState cannot be read back from a QVariant (no default constructor), so it is no
    // metatype; that putting one into a QVariant does not compile is checked by
    // scripts/check-consumer.sh.
    static_assert(!QMetaTypeId2<DisplayState>::Defined, "DisplayState is no metatype");
}

class FeatureSender : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Text connections compare signatures as strings, so the parameter type is written with its
    // namespace, just as in SIGNAL() and SLOT().
    void lineSent(VEXLOUtils::LINEFEATURE line);
    void patchSent(VEXLOUtils::PATCHFEATURE patch);
};

/// Lives in a thread of its own; records what arrives and on which thread, then signals.
class FeatureReceiver : public QObject
{
    Q_OBJECT
public:
    std::string received;
    QThread* thread = nullptr;
    // Starts at zero and gains one permit per delivery.
    QSemaphore arrived;

public Q_SLOTS:
    void takeLine(VEXLOUtils::LINEFEATURE line) { take(vexlotest::snapshot(line).text()); }
    void takePatch(VEXLOUtils::PATCHFEATURE patch) { take(vexlotest::snapshot(patch).text()); }

private:
    // Runs in the thread that executes the slot. The release comes last, so whoever acquires the
    // permit sees both fields already written.
    void take(std::string text)
    {
        received = std::move(text);
        thread = QThread::currentThread();
        arrived.release();
    }
};

class MetaTypesQueued : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        vexlotest::coreApplication();
        // Done before the first connect: queued delivery must copy its arguments, and a text
        // connection may find their types only by registered name.
        VEXLOUtils::registerMetaTypes();
    }
};

TEST_F(MetaTypesQueued, CarryEachFeatureThroughAQueuedSignalIntoAnotherThread)
{
    struct Case
    {
        const char* what;
        bool (*connect)(FeatureSender*, FeatureReceiver*);
        void (*send)(FeatureSender&); ///< emits the filled feature, then changes its own copy
        std::string expected;
    };
    const Case cases[] = {
        {"line by pointer",
         [](FeatureSender* s, FeatureReceiver* r) {
             return bool(QObject::connect(s, &FeatureSender::lineSent, r, &FeatureReceiver::takeLine));
         },
         [](FeatureSender& s) {
             VEXLOUtils::LINEFEATURE line = vexlotest::filledLine();
             Q_EMIT s.lineSent(line);
             // The queued call holds its own copy, so the receiver must still report the name from
             // filledLine().
             line.setName("changed after sending");
         },
         vexlotest::snapshot(vexlotest::filledLine()).text()},
        {"line by text",
         [](FeatureSender* s, FeatureReceiver* r) {
             // A mismatch in this text still compiles and shows only at run time, as a connection
             // that converts to false.
             return bool(QObject::connect(s, SIGNAL(lineSent(VEXLOUtils::LINEFEATURE)), r,
                                          SLOT(takeLine(VEXLOUtils::LINEFEATURE))));
         },
         [](FeatureSender& s) { Q_EMIT s.lineSent(vexlotest::filledLine()); },
         vexlotest::snapshot(vexlotest::filledLine()).text()},
        {"patch by pointer",
         [](FeatureSender* s, FeatureReceiver* r) {
             return bool(QObject::connect(s, &FeatureSender::patchSent, r, &FeatureReceiver::takePatch));
         },
         [](FeatureSender& s) {
             VEXLOUtils::PATCHFEATURE patch = vexlotest::filledPatch();
             Q_EMIT s.patchSent(patch);
             // The receiver must still see fid 52, not -1.
             patch.setFid(-1);
         },
         vexlotest::snapshot(vexlotest::filledPatch()).text()},
        {"patch by text",
         [](FeatureSender* s, FeatureReceiver* r) {
             return bool(QObject::connect(s, SIGNAL(patchSent(VEXLOUtils::PATCHFEATURE)), r,
                                          SLOT(takePatch(VEXLOUtils::PATCHFEATURE))));
         },
         [](FeatureSender& s) { Q_EMIT s.patchSent(vexlotest::filledPatch()); },
         vexlotest::snapshot(vexlotest::filledPatch()).text()},
    };
    for (const Case& c : cases) {
        QThread worker;
        FeatureReceiver receiver;
        // The default connection type compares threads when the signal is emitted, so this move is
        // what makes the delivery queued.
        receiver.moveToThread(&worker);
        worker.start();
        FeatureSender sender;
        ASSERT_TRUE(c.connect(&sender, &receiver)) << c.what;
        c.send(sender);
        // Waits at most ten seconds, so a lost signal fails instead of hanging. The result is
        // asserted only after the worker has stopped, because ASSERT_TRUE leaves the function at
        // once and destroying a running QThread aborts the program.
        const bool arrived = receiver.arrived.tryAcquire(1, 10000);
        worker.quit();
        worker.wait();
        ASSERT_TRUE(arrived) << c.what;
        // A direct call would have recorded the test's own thread here.
        EXPECT_EQ(&worker, receiver.thread) << c.what;
        EXPECT_EQ(c.expected, receiver.received) << c.what;
    }
}

} // namespace

#include "MetaTypes_test.moc"
