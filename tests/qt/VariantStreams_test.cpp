// Our values in a QVariant as a host uses them: saved into a QSettings file and loaded again,
// written into a QDataStream of variants with a value after each, and written by qDebug(),
// all without a warning. The metatypes are registered by another file
// (VariantRegistration.cpp), and the test runs linked in both orders of the two files.

#include "CoreApplication.h"
#include "FilledValues.h"
#include "InfoSnapshots.h"
#include "Snapshots.h"
#include "StageValues.h"
#include "VariantRegistration.h"

#include <VEXLOUtils/VEXLOUtils.h>
#if QT_VERSION_MAJOR < 6
// Qt 5 puts only declared metatypes into a QVariant.
#include <VEXLOUtils/QtMetaTypes.h>
#endif

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using VEXLOUtils::LINEFEATURE;
using VEXLOUtils::PATCHFEATURE;
using VEXLOUtils::VersionData;

/// Every message Qt and the library write while it lives.
class MessageLog
{
public:
    MessageLog() : previous(qInstallMessageHandler(&MessageLog::record)) { messages().clear(); }
    ~MessageLog() { qInstallMessageHandler(previous); }
    static QStringList& messages()
    {
        static QStringList all;
        return all;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { messages() << text; }
    QtMessageHandler previous;
};

// A unit's text pointer does not travel: the values here have none.
LINEFEATURE line()
{
    LINEFEATURE line = vexlotest::filledLine();
    std::vector<VEXLOR_PROCESSUNIT> units = line.getProcessingUnitVector();
    for (VEXLOR_PROCESSUNIT& unit : units)
        unit.text = nullptr;
    line.setProcessingUnits(units);
    return line;
}

PATCHFEATURE patch() { return vexlotest::filledPatch(); }

// DisplayState is no metatype (it has no default constructor): a host keeps its bytes.
QByteArray displayBytes()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << DisplayState(31, -32, 33, 34, 35, 36, 37, 38);
    return bytes;
}

std::string displayText(const QVariant& variant)
{
    DisplayState state(0, 0, 0, 0, 0, 0, 0, 0);
    QDataStream in(variant.toByteArray());
    in >> state;
    return in.status() == QDataStream::Ok ? vexlotest::snapshot(state).text() : "unreadable";
}

// A stage travels as its values: a new stage of the same kind, with new cost properties.
boost::shared_ptr<VEXLOUtils::Stage> stage()
{
    auto stage = boost::make_shared<VEXLOUtils::Stage>("OP20");
    stage->setStageID(41);
    stage->setStageType(2);
    stage->setTippingVector({42.5, -43.5});
    stage->AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("die", 44.5));
    stage->AddCostProperty(nullptr);
    stage->SetAllowedOperationTypes({"key_draw"});
    stage->setTypeString("draw");
    std::string description("first draw");
    stage->setDescription(description);
    stage->setToolLength(45.5);
    stage->setToolHeight(46.5);
    stage->setToolWidth(47.5);
    return stage;
}

boost::shared_ptr<VEXLOUtils::Stage> drawingStage()
{
    auto stage = boost::make_shared<VEXLOUtils::DrawingStage>(
        "OP30", boost::make_shared<VEXLOData::CostDriverEnum>(48.5, "deep draw"));
    stage->setStageID(49);
    stage->AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("press", 50.5));
    return stage;
}

std::string stageText(const QVariant& variant)
{
    const auto stage = variant.value<boost::shared_ptr<VEXLOUtils::Stage>>();
    return stage ? vexlotest::stageValuesText(*stage) : "no stage";
}

struct Kind
{
    const char* key;
    std::function<QVariant()> make;
    std::function<std::string(const QVariant&)> text; ///< the whole value held, as a snapshot
};

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"line", [] { return QVariant::fromValue(line()); },
         [](const QVariant& v) { return vexlotest::snapshot(v.value<LINEFEATURE>()).text(); }},
        {"patch", [] { return QVariant::fromValue(patch()); },
         [](const QVariant& v) { return vexlotest::snapshot(v.value<PATCHFEATURE>()).text(); }},
        {"version", [] { return QVariant::fromValue(VersionData()); },
         [](const QVariant& v) { return vexlotest::snapshot(v.value<VersionData>()).text(); }},
        {"display", [] { return QVariant(displayBytes()); }, &displayText},
        {"stage", [] { return QVariant::fromValue(stage()); }, &stageText},
        {"drawing stage", [] { return QVariant::fromValue(drawingStage()); }, &stageText},
    };
    return all;
}

class VariantStreams : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        vexlotest::coreApplication();
        vexlotest::registerMetaTypesFromAnotherFile();
    }
};

TEST_F(VariantStreams, SaveAndLoadEveryValueThroughASettingsFile)
{
    const MessageLog log;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("host.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const Kind& kind : kinds())
            settings.setValue(QString::fromLatin1(kind.key), kind.make());
        settings.sync();
        EXPECT_EQ(QSettings::NoError, settings.status());
    }
    QSettings settings(path, QSettings::IniFormat);
    for (const Kind& kind : kinds()) {
        const QVariant loaded = settings.value(QString::fromLatin1(kind.key));
        EXPECT_EQ(kind.make().userType(), loaded.userType()) << kind.key;
        EXPECT_EQ(kind.text(kind.make()), kind.text(loaded)) << kind.key;
    }
    EXPECT_EQ(QSettings::NoError, settings.status());
    EXPECT_EQ(QStringList(), log.messages());
}

TEST_F(VariantStreams, ReadEachVariantAndTheValueAfterIt)
{
    const MessageLog log;
    for (const int version : {int(QDataStream::Qt_5_6), int(QDataStream().version())}) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(version);
            qint32 after = 0x51000000;
            for (const Kind& kind : kinds())
                out << kind.make() << ++after;
            ASSERT_EQ(QDataStream::Ok, out.status()) << "stream version " << version;
        }
        QDataStream in(bytes);
        in.setVersion(version);
        qint32 expectedAfter = 0x51000000;
        for (const Kind& kind : kinds()) {
            QVariant variant;
            qint32 after = 0;
            in >> variant >> after;
            ASSERT_EQ(QDataStream::Ok, in.status()) << kind.key << ", stream version " << version;
            EXPECT_EQ(kind.text(kind.make()), kind.text(variant)) << kind.key << ", stream version " << version;
            EXPECT_EQ(++expectedAfter, after) << "after " << kind.key << ", stream version " << version;
        }
        EXPECT_TRUE(in.atEnd()) << "stream version " << version;
    }
    EXPECT_EQ(QStringList(), log.messages());
}

TEST_F(VariantStreams, WritingAnEmptyStagePointerFailsWithAStatus)
{
    const MessageLog log;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QVariant::fromValue(boost::shared_ptr<VEXLOUtils::Stage>());
    EXPECT_EQ(QDataStream::WriteFailed, out.status());

    // What was written, the variant's type before the stage itself, is not read as a stage.
    ASSERT_FALSE(bytes.isEmpty());
    QDataStream in(bytes);
    QVariant variant;
    in >> variant;
    EXPECT_EQ(QDataStream::ReadPastEnd, in.status());
    EXPECT_EQ(QStringList(), log.messages());
}

TEST_F(VariantStreams, WriteTheValueHeldInADebugLine)
{
    for (const Kind& kind : kinds()) {
        if (std::string(kind.key) == "display" || std::string(kind.key).find("stage") != std::string::npos)
            continue; // a byte array; a stage's line names its address
        QString direct;
        QString throughVariant;
        const QVariant variant = kind.make();
        QDebug(&throughVariant) << variant;
        if (std::string(kind.key) == "line")
            QDebug(&direct) << line();
        else if (std::string(kind.key) == "patch")
            QDebug(&direct) << patch();
        else
            QDebug(&direct) << VersionData();
        EXPECT_TRUE(throughVariant.contains(direct.trimmed()))
            << kind.key << ": " << throughVariant.toStdString() << " lacks " << direct.toStdString();
    }
}

} // namespace
