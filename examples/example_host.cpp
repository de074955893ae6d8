// A small host: walks the roads a press-tool planning application takes through VEXLOUtils,
// and ends with the line-up of its stages in a table, saved as a picture.

#include <VEXLOUtils/VEXLOUtils.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <iostream>

namespace {

// Releases the buffers convertToVEXLOR_FEATURE handed over: they are the host's now.
void freeRecordBuffers(VEXLOR_FEATURE& record)
{
    // std::free takes null, so an absent buffer needs no test. Pass only records the library has
    // filled: the name, ids and directions of a hand-made record such as `in` in featureRoad are
    // arrays on the stack.
    std::free(record.name);
    std::free(record.name2);
    std::free(record.includedFeatureIds);
    // Each unit's text is a buffer of its own, reached only through the unit array, so the texts
    // have to go before the array.
    for (std::uint32_t i = 0; i < record.numProcessingUnits; ++i)
        std::free(record.processingUnits[i].text);
    std::free(record.processingUnits);
    std::free(record.lineDirection);
    std::free(record.patchDirection);
    // Clears the dangling pointers and the counts, so the record can be filled again and a second
    // call frees nothing.
    record = VEXLOR_FEATURE{};
}

// One input record feeds both a line and a patch feature. Each is then written to the same output
// record, which is emptied in between.
void featureRoad()
{
    std::cout << "== Features\n";
    char name[] = "Trim line 1";
    std::int32_t includedIds[] = {101, 102};
    // The third value decides cutableFromZ: a line direction with more than two values whose third
    // is exactly 1.0 gives "yes".
    double direction[] = {0.0, 0.0, 1.0};
    double box[] = {0.0, 0.0, 0.0, 250.0, 120.0, 40.0};

    // The braces zero the fields not set below, so name2 and the processing units are null with a
    // count of 0.
    VEXLOR_FEATURE in{};
    in.fid = 17;
    in.name = name;
    in.type = VEXLOR_FEATURE_TYPE_LINE;
    in.tipGroup = 2;
    in.numIncludedFeatureIds = 2;
    in.includedFeatureIds = includedIds;
    in.length = 812.5;
    in.area = 0.0;
    in.formLength = 35.0;
    in.numLineDirection = 3;
    // The line feature reads lineDirection and the patch feature patchDirection, so the record
    // sets both, here to the same array.
    in.lineDirection = direction;
    in.numPatchDirection = 3;
    in.patchDirection = direction;
    in.numBBox = 6;
    in.bBox = box;

    VEXLOUtils::LINEFEATURE line(in);
    // The text pointer is the fourth member, between the third and fourth number. Null will do
    // here, because the writer gives each unit in the record a new empty text instead of copying
    // this one.
    VEXLOR_PROCESSUNIT unit{1, 2, 3, nullptr, 4, 5, 6};
    line.addProcessingUnit(unit);
    std::cout << line.print();
    std::cout << "  cutable from Z: " << (line.cutableFromZ() ? "yes" : "no")
              << ", bounding box values: " << line.getBBox().size() << '\n';

    // Built from the record and not from the line, so the processing unit added above is not part
    // of it.
    VEXLOUtils::PATCHFEATURE patch(in);
    patch.setName("Draw patch 4");
    std::cout << patch.print();

    // Starting from zero matters for the patch below: its writer leaves reserved1 and reserved2 as
    // it finds them.
    VEXLOR_FEATURE out{};
    line.convertToVEXLOR_FEATURE(&out);
    // Prints 2 ids, 1 unit and 3 direction values, the counts put in above.
    std::cout << "  line record: name \"" << out.name << "\", " << out.numIncludedFeatureIds
              << " ids, " << out.numProcessingUnits << " unit, " << out.numLineDirection
              << " direction values\n";
    // Has to come before the next conversion, which overwrites the pointers without freeing what
    // they lead to.
    freeRecordBuffers(out);

    patch.convertToVEXLOR_FEATURE(&out);
    std::cout << "  patch record: name \"" << out.name << "\", form length " << out.formLength
              << ", " << out.numPatchDirection << " direction values\n";
    freeRecordBuffers(out);
}

// Sets up a plain stage, clones it and then builds a drawing stage, printing what the getters
// return after each step.
void stageRoad()
{
    std::cout << "== Stages\n";
    VEXLOUtils::Stage stage("OP20");
    // The stage type goes in as a text key and comes out of getStageType as a number.
    stage.setStageType("key_draw");
    stage.setToolLength(1200.0);
    stage.setToolHeight(450.0);
    stage.setToolWidth(800.0);
    stage.setTippingVector({0.0, 0.0, 1.0, 0.0, 1.0, 0.0});
    stage.SetAllowedOperationTypes({"key_draw", "key_form"});
    // The property is passed as a boost::shared_ptr, which is why the loop below reaches its name
    // and value through a pointer.
    stage.AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("die material", 18500.0));
    stage.AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("try-out", 4200.0));
    // Asks for one key that is in the list set above and one that is not.
    std::cout << "  \"OP20\" is labelled \"" << stage.Label() << "\", \"key_draw\" gives stage type "
              << stage.getStageType() << ", tool " << stage.getToolLength() << " x " << stage.getToolWidth()
              << " x " << stage.getToolHeight() << ", " << stage.getTippingVector().size()
              << " tipping values\n  key_form allowed: " << (stage.isAllowedOperationType("key_form") ? "yes" : "no")
              << ", key_trim_die allowed: " << (stage.isAllowedOperationType("key_trim_die") ? "yes" : "no") << '\n';
    for (int i = 0; i < stage.CostPropertyCount(); ++i)
        std::cout << "  cost property " << stage.CostPropertyAt(i)->name() << ": " << stage.CostPropertyAt(i)->value() << '\n';

    // The clone's label is normalised once more; its cost properties are copies of its own.
    boost::shared_ptr<VEXLOUtils::Stage> copy = stage.clone();
    // Comparing two shared pointers compares addresses, not contents, so this tells a copied
    // property from a shared one even when name and value agree. Index 0 exists because two
    // properties were added above.
    std::cout << "  clone: label \"" << copy->Label() << "\", stage type " << copy->getStageType() << ", "
              << copy->CostPropertyCount() << " cost properties, "
              << (copy->CostPropertyAt(0) != stage.CostPropertyAt(0) ? "copied" : "shared") << '\n';

    VEXLOUtils::DrawingStage drawing("OP10", boost::make_shared<VEXLOData::CostDriverEnum>(2.0, "deep draw"));
    drawing.setStageType("key_draw_die");
    // The flush puts this line out before the next setStageType call writes to stderr, which would
    // otherwise overtake the buffered text on a console.
    std::cout << "  drawing stage \"" << drawing.Label() << "\": stage type " << drawing.getStageType()
              << ", drawing type " << drawing.DrawingTypeValue() << " \"" << drawing.DrawingTypeString() << "\"\n" << std::flush;

    // A console host has no QApplication to show the undefined-key box in: the text goes to
    // qWarning (stderr here) and the stage type becomes 0 all the same.
    drawing.setStageType("key_trim");
    std::cout << "  unknown key \"key_trim\": stage type " << drawing.getStageType() << '\n';
}

// Prints the version texts, then changes a DisplayState through two setters to show how its flags
// follow.
void versionRoad()
{
    std::cout << "== Version and display state\n";
    VEXLOUtils::VersionData version;
    // The package and revision keep their blanks; the brackets show them.
    std::cout << "  program [" << version.getProgramName() << "], package ["
              << version.getCurrentPackage() << "], revision [" << version.getRevision()
              << "]\n  library built " << version.getCompileDate() << ' '
              << version.getCompileTime() << '\n';

    // Press direction, press origin, cam directions, flow direction, features, all operations,
    // colour style (7 is stored as given) and labels.
    DisplayState view(1, 0, 1, 1, 1, 0, 7, 1);
    // The sixth constructor argument left all operations off, so the flag printed below comes from
    // this call.
    view.setDisplayAllOPs(true);
    // The flow direction is printed twice, as the flag and as the value behind it, to compare with
    // the line after the next setter.
    std::cout << "  press direction " << view.isDisplayPressDirection() << ", press origin "
              << view.isDisplayPressOrigin() << ", cam directions " << view.isDisplayCamDirections()
              << ", flow direction " << view.isDisplayProcessFlowDirectionX() << " (value "
              << view.getShowProcessDir() << ")\n  features " << view.isDisplayFeatures()
              << ", all operations " << view.isDisplayAllOPs() << ", labels " << view.isLabelShow()
              << ", colour style " << view.isColourStyle() << '\n';
    view.setDisplayProcessFlowDirection(0, true);
    std::cout << "  flow direction after showing it: " << view.isDisplayProcessFlowDirectionX()
              << " (value " << view.getShowProcessDir() << ")\n";
}

// The line-up OP 10, OP 20, OP 30 through the stage list model in a table. The application
// comes last, so that the unknown key above went to the console rather than to a box; with
// QT_QPA_PLATFORM=offscreen (as `make demo` runs it) nothing opens on the screen, and the
// table is saved as a PNG file beside the host.
int lineUpRoad(int argc, char** argv)
{
    std::cout << "== The line-up in a table\n";
    QApplication application(argc, argv);
    VEXLOUtils::StageListModel model;
    auto blanking = boost::make_shared<VEXLOUtils::Stage>("OP10");
    blanking->setStageType("key_blanking");
    auto drawing = boost::make_shared<VEXLOUtils::DrawingStage>(
        "OP20", boost::make_shared<VEXLOData::CostDriverEnum>(2.0, "deep draw"));
    drawing->setStageType("key_draw_die");
    auto trimming = boost::make_shared<VEXLOUtils::Stage>("OP30");
    trimming->setStageType("key_trim_pierce");
    model.setStages({blanking, drawing, trimming});
    // A change made elsewhere shows in its row; an edit in the table goes through the label rule.
    trimming->setLabel("OP40");
    model.setData(model.index(0), QStringLiteral("OP5"));

    QTableView view;
    view.setWindowTitle(QStringLiteral("Line-up"));
    view.setModel(&model);
    view.horizontalHeader()->setStretchLastSection(true);
    view.resize(320, 160);
    view.show();
    QApplication::processEvents();
    for (int row = 0; row < model.rowCount(); ++row)
        std::cout << "  row " << row << ": \"" << model.data(model.index(row)).toString().toStdString() << "\", stage type "
                  << model.data(model.index(row), VEXLOUtils::StageListModel::StageTypeRole).toInt() << '\n';
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("line-up.png"));
    if (!view.grab().save(path, "PNG")) {
        std::cerr << "could not save " << path.toStdString() << '\n';
        return 1;
    }
    std::cout << "  picture of the table: " << path.toStdString() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    featureRoad();
    stageRoad();
    versionRoad();
    return lineUpRoad(argc, argv);
}
