// The QDebug operators: one whole line per object, in each of the stream settings a caller
// may have chosen, and the object unchanged. Texts come out as QString::fromStdString reads
// them: UTF-8, a byte that is not UTF-8 as U+FFFD (the filled values hold such bytes).

#include "FilledValues.h"
#include "InfoSnapshots.h"
#include "Snapshots.h"
#include "StageSnapshot.h"

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/QDebugOperators.h>
#include <VEXLOUtils/VersionData.h>

#include <QDebug>
#include <QString>
#include <QtGlobal>

#include <VEXLOData/CostDriverEnum.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Streams display states, version data, features and stages through QDebug into a QString and
// compares the result with texts spelled out in full. The first test pairs a table of objects with
// a table of stream settings and takes a snapshot text before and after each write. The second
// looks at the start of the output alone, to see which class name a stage pointer of a given type
// leads to. A stage's line begins with its address, so the expected texts are completed at run
// time from the very object that is written.
QString pointerText(const void* pointer)
{
    // Lower-case hexadecimal without padding: an address of 255 gives 0xff, and a null pointer
    // gives 0x0, the text that the null stage case spells out.
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(pointer), 16);
}

// Brings the snapshots of unrelated types to one std::string, so that a single function type can
// hold the state of any object in the table.
template <typename Snapshot>
std::string text(const Snapshot& snapshot)
{
    return snapshot.text();
}

TEST(QDebugOperators, WriteOneWholeLineInEachStreamSetting)
{
    const VEXLOUtils::LINEFEATURE line = vexlotest::filledLine();
    const VEXLOUtils::PATCHFEATURE patch = vexlotest::filledPatch();
    // Eight different numbers make a swapped field visible. The expected line prints 14 before 13
    // and 18 before 17, so the order of the constructor arguments is not the order of the printed
    // fields.
    const DisplayState state(11, 12, 13, 14, 15, 16, 17, 18);
    const VEXLOUtils::VersionData version;
    // Declared before the stage and so destroyed after it: fillStage receives this address, and
    // the counter has to outlive whatever may still refer to it.
    int clones = 0;
    VEXLOUtils::Stage stage;
    vexlotest::fillStage(stage, &clones);
    VEXLOUtils::DrawingStage drawing;
    // The quotes in the name come out escaped in quoted output and bare under noquote(). The name
    // also brings objectName into the line; the typed stage below has none, and its line goes from
    // the address straight to the label.
    drawing.setObjectName(QStringLiteral("press \"1\""));
    // Valid UTF-8 comes out as the characters it spells.
    auto driver = boost::make_shared<VEXLOData::CostDriverEnum>(2.5, std::string("tief \"\xc3\xa4\""));
    // The literal is split after \xa4 because a hex escape takes in every hex digit that follows,
    // so the 2 and the 0 would become part of it. The label then reads with a blank before the 20.
    VEXLOUtils::DrawingStage typed("Zieh\xc3\xa4" "20", driver);
    // The declared type lets overload resolution reach the stage operator; a bare nullptr names no
    // class.
    const VEXLOUtils::Stage* const noStage = nullptr;

    // Doubles come out as QDebug writes them, which for -0.0 differs between Qt versions.
    QString minusZero;
    // Without nospace() the stream would add a blank after the number, and that blank would end up
    // inside the parentheses of the expected vectors.
    QDebug(&minusZero).nospace() << -0.0;
    VEXLOUtils::VersionData texts;
    // Date and time come from a second VersionData, so the case rests on two objects reporting the
    // same values. It checks where they stand in the line, not what they say.
    const QString date = QString::fromLatin1(texts.getCompileDate().c_str());
    const QString time = QString::fromLatin1(texts.getCompileTime().c_str());

    // One object to write. The closures hold references to the locals above, so the table must not
    // outlive this test. The two expected texts stop at the closing parenthesis; what follows it
    // comes from the Setting.
    struct Case
    {
        const char* what;
        // Each lambda contains its own <<, so the overload is chosen there from the static type,
        // while the table needs just one function type.
        std::function<void(QDebug&)> write;
        std::function<std::string()> state; ///< everything the object holds
        QString quoted;
        // Texts appear raw here, so the patch name puts a real line break into the output and the
        // stage's typeString a real NUL.
        QString unquoted;
    };
    // Writing the lines out in full pins field order, separators and empty values: an empty list
    // gives (), an empty text gives two quotes or nothing. The %1 and %2 stand for addresses,
    // date, time and negative zero. In the unquoted stage text the NUL is added as QChar(0),
    // because fromUtf8 on a plain literal would stop there.
    const Case cases[] = {
        {"line", [&](QDebug& d) { d << line; }, [&] { return text(vexlotest::snapshot(line)); },
         QString::fromUtf8("VEXLOUtils::LINEFEATURE(fid: 41, name: \"Edge \\\"A\\\"\\\\\xef\xbf\xbd\", type: 3, area: 2.5, "
                           "length: 100.25, cutableFromZ: false, tipGroup: 6, includedFeatureIds: (11, -12), "
                           "processingUnits: 2, processingDirection: (0.5, -0.25, 1), bBox: (-3, 4.75))"),
         QString::fromUtf8("VEXLOUtils::LINEFEATURE(fid: 41, name: Edge \"A\"\\\xef\xbf\xbd, type: 3, area: 2.5, "
                           "length: 100.25, cutableFromZ: false, tipGroup: 6, includedFeatureIds: (11, -12), "
                           "processingUnits: 2, processingDirection: (0.5, -0.25, 1), bBox: (-3, 4.75))")},
        {"patch", [&](QDebug& d) { d << patch; }, [&] { return text(vexlotest::snapshot(patch)); },
         QStringLiteral("VEXLOUtils::PATCHFEATURE(fid: 52, name: \"P7\\n\", type: 2, area: 3.5, cutLength: 10.5, "
                        "formLength: 2.25, tipGroup: 9, includedFeatureIds: (21), processingUnits: 1, "
                        "processingDirection: (%1, 0.125), bBox: ())")
             .arg(minusZero),
         QStringLiteral("VEXLOUtils::PATCHFEATURE(fid: 52, name: P7\n, type: 2, area: 3.5, cutLength: 10.5, "
                        "formLength: 2.25, tipGroup: 9, includedFeatureIds: (21), processingUnits: 1, "
                        "processingDirection: (%1, 0.125), bBox: ())")
             .arg(minusZero)},
        {"display state", [&](QDebug& d) { d << state; }, [&] { return text(vexlotest::snapshot(state)); },
         QStringLiteral("DisplayState(pressDirection: 11, pressOrigin: 12, processFlowDirection: 14, "
                        "camDirections: 13, features: 15, allOPs: 16, labels: 18, colourStyle: 17)"),
         QStringLiteral("DisplayState(pressDirection: 11, pressOrigin: 12, processFlowDirection: 14, "
                        "camDirections: 13, features: 15, allOPs: 16, labels: 18, colourStyle: 17)")},
        {"version", [&](QDebug& d) { d << version; }, [&] { return text(vexlotest::snapshot(version)); },
         QStringLiteral("VEXLOUtils::VersionData(programName: \"Brontal-Quorvane\", currentPackage: \" 4.4 \", "
                        "revision: \"4498 \", compileDate: \"%1\", compileTime: \"%2\")").arg(date, time),
         QStringLiteral("VEXLOUtils::VersionData(programName: Brontal-Quorvane, currentPackage:  4.4 , "
                        "revision: 4498 , compileDate: %1, compileTime: %2)").arg(date, time)},
        {"stage", [&](QDebug& d) { d << &stage; }, [&] { return text(vexlotest::snapshot(stage)); },
         QString::fromUtf8("VEXLOUtils::Stage(%1, label: \"Stufe\xef\xbf\xbd 20\", stageID: -41, stageType: 6, "
                           "typeString: \"Zieh\\u0000en\", description: \"\xef\xbf\xbd und \\\\ \\\"b\\\"\", "
                           "tippingVector: (0.5, %2, 3.25), toolLength: 101.5, toolHeight: -2.75, toolWidth: 7.125, "
                           "allowedOperationTypes: (\"key_draw\", \"Tr\xef\xbf\xbdm\"), costPropertyCount: 2)")
             .arg(pointerText(&stage), minusZero),
         (QString::fromUtf8("VEXLOUtils::Stage(%1, label: Stufe\xef\xbf\xbd 20, stageID: -41, stageType: 6, "
                            "typeString: Zieh")
          + QChar(0)
          + QString::fromUtf8("en, description: \xef\xbf\xbd und \\ \"b\", "
                              "tippingVector: (0.5, %2, 3.25), toolLength: 101.5, toolHeight: -2.75, "
                              "toolWidth: 7.125, allowedOperationTypes: (key_draw, Tr\xef\xbf\xbdm), "
                              "costPropertyCount: 2)"))
             .arg(pointerText(&stage), minusZero)},
        {"drawing stage with a name", [&](QDebug& d) { d << &drawing; },
         [&] { return text(vexlotest::snapshot(drawing)); },
         QStringLiteral("VEXLOUtils::DrawingStage(%1, objectName: \"press \\\"1\\\"\", label: \"\", stageID: 0, "
                        "stageType: 0, typeString: \"\", description: \"\", tippingVector: (0, 0, 1, 0, 0, 1), "
                        "toolLength: -1, toolHeight: -1, toolWidth: -1, allowedOperationTypes: (), "
                        "costPropertyCount: 0, drawingTypeValue: 0, drawingTypeString: \"\")")
             .arg(pointerText(&drawing)),
         QStringLiteral("VEXLOUtils::DrawingStage(%1, objectName: press \"1\", label: , stageID: 0, "
                        "stageType: 0, typeString: , description: , tippingVector: (0, 0, 1, 0, 0, 1), "
                        "toolLength: -1, toolHeight: -1, toolWidth: -1, allowedOperationTypes: (), "
                        "costPropertyCount: 0, drawingTypeValue: 0, drawingTypeString: )")
             .arg(pointerText(&drawing))},
        {"drawing stage with a drawing type", [&](QDebug& d) { d << &typed; },
         [&] { return text(vexlotest::snapshot(typed)); },
         QString::fromUtf8("VEXLOUtils::DrawingStage(%1, label: \"Zieh\xc3\xa4 20\", stageID: 0, stageType: 0, "
                           "typeString: \"\", description: \"\", tippingVector: (), toolLength: -1, toolHeight: -1, "
                           "toolWidth: -1, allowedOperationTypes: (), costPropertyCount: 0, drawingTypeValue: 2.5, "
                           "drawingTypeString: \"tief \\\"\xc3\xa4\\\"\")")
             .arg(pointerText(&typed)),
         QString::fromUtf8("VEXLOUtils::DrawingStage(%1, label: Zieh\xc3\xa4 20, stageID: 0, stageType: 0, "
                           "typeString: , description: , tippingVector: (), toolLength: -1, toolHeight: -1, "
                           "toolWidth: -1, allowedOperationTypes: (), costPropertyCount: 0, drawingTypeValue: 2.5, "
                           "drawingTypeString: tief \"\xc3\xa4\")")
             .arg(pointerText(&typed))},
        {"null stage", [&](QDebug& d) { d << noStage; }, [] { return std::string(); },
         QStringLiteral("VEXLOUtils::Stage(0x0)"), QStringLiteral("VEXLOUtils::Stage(0x0)")},
    };

    // What the caller set before writing the object, and whether texts come out quoted and a
    // blank follows the object, as with Qt's own operators (and after the 5, which only a
    // message, not a QString, loses).
    struct Setting { const char* name; void (*set)(QDebug&); bool quoted; const char* after; };
    // The four rows combine two independent switches: noquote() leaves the blanks alone and
    // nospace() leaves the quotes alone.
    const Setting settings[] = {
        {"default", [](QDebug&) {}, true, " 5 "},
        {"nospace", [](QDebug& d) { d.nospace(); }, true, "5"},
        {"noquote", [](QDebug& d) { d.noquote(); }, false, " 5 "},
        {"noquote nospace", [](QDebug& d) { d.noquote().nospace(); }, false, "5"},
    };
    for (const Case& c : cases) {
        for (const Setting& s : settings) {
            // Taken anew for each pairing, so that a change is reported in the setting that caused
            // it and does not fail the ones after it.
            const std::string before = c.state();
            QString out;
            {
                // The inner block ends the stream's life before out is read; out stands outside
                // because the stream writes through its address.
                QDebug debug(&out);
                s.set(debug);
                c.write(debug);
                // The 5 shows how the operator leaves the stream. Had it switched to nospace() for
                // its own line without restoring the setting, the default case would end in ")5"
                // instead of ") 5 ".
                debug << 5;
            }
            const QString expected = (s.quoted ? c.quoted : c.unquoted) + QLatin1String(s.after);
            EXPECT_EQ(expected.toStdString(), out.toStdString()) << c.what << ", " << s.name;
            EXPECT_EQ(before, c.state()) << c.what << ", " << s.name << ": the object is unchanged";
        }
    }
}

// The static type of the pointer picks the overload, but the printed class name follows the
// object: a DrawingStage behind a Stage pointer still comes out as VEXLOUtils::DrawingStage.
TEST(QDebugOperators, PickTheStageOperatorForEveryStagePointer)
{
    VEXLOUtils::DrawingStage drawing;
    VEXLOUtils::Stage* asStage = &drawing;
    // Cloning this drawing stage gives an object that prints as VEXLOUtils::Stage, as its row
    // below expects, with an address of its own.
    const boost::shared_ptr<VEXLOUtils::Stage> clone = drawing.clone();
    const boost::shared_ptr<VEXLOUtils::DrawingStage> shared = boost::make_shared<VEXLOUtils::DrawingStage>();
    const boost::shared_ptr<VEXLOUtils::Stage> none;
    // For a stage at address 31 and the name VEXLOUtils::Stage this gives "VEXLOUtils::Stage(0x1f,
    // label". With the label directly after the address, the prefix also shows that a stage
    // without a name prints no objectName.
    const auto starts = [](const void* stage, const char* className) {
        return QString::fromLatin1(className) + QLatin1Char('(') + pointerText(stage) + QLatin1String(", label");
    };
    // The prefix for the empty pointer ends in the blank that default spacing adds, so the
    // parenthesis must close right after 0x0.
    const struct { const char* what; std::function<void(QDebug&)> write; QString prefix; } cases[] = {
        {"DrawingStage*", [&](QDebug& d) { d << &drawing; }, starts(&drawing, "VEXLOUtils::DrawingStage")},
        {"Stage*", [&](QDebug& d) { d << asStage; }, starts(&drawing, "VEXLOUtils::DrawingStage")},
        {"const Stage*", [&](QDebug& d) { d << static_cast<const VEXLOUtils::Stage*>(asStage); },
         starts(&drawing, "VEXLOUtils::DrawingStage")},
        {"shared_ptr<Stage>", [&](QDebug& d) { d << clone; }, starts(clone.get(), "VEXLOUtils::Stage")},
        {"shared_ptr<DrawingStage>", [&](QDebug& d) { d << shared; }, starts(shared.get(), "VEXLOUtils::DrawingStage")},
        {"empty shared_ptr<Stage>", [&](QDebug& d) { d << none; }, QStringLiteral("VEXLOUtils::Stage(0x0) ")},
    };
    for (const auto& c : cases) {
        QString out;
        {
            QDebug debug(&out);
            c.write(debug);
        }
        // The beginning is enough here, as the test above compares whole lines.
        EXPECT_TRUE(out.startsWith(c.prefix)) << c.what << ": " << out.toStdString();
    }
    // A shared pointer writes exactly what its raw pointer writes.
    QString byPointer;
    QString byShared;
    // Chaining two pointers also shows that each operator returns the stream for the next one.
    // Since addresses are part of the text, equal texts mean the same objects were written.
    QDebug(&byPointer) << shared.get() << clone.get();
    QDebug(&byShared) << shared << clone;
    EXPECT_EQ(byPointer.toStdString(), byShared.toStdString());
}

} // namespace
