// A host as a customer writes one: only the installed headers and libraries.

#include <VEXLOUtils/VEXLOUtils.h>
#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

// Whatever the order of its include directories, a host gets the headers of its own Qt's
// flavour.
static_assert(VEXLOUTILS_QT_MAJOR == QT_VERSION_MAJOR, "the headers of the other Qt's flavour");

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Counts failed checks over the whole run; main turns any count above zero into exit status 1.
int failures = 0;

// Reports a failure and carries on, so one run lists every check that failed rather than only the
// first.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::cerr << "FAILED: " << what << '\n';
        ++failures;
    }
}

// Releases what convertToVEXLOR_FEATURE allocated. Each unit's text goes before the array it is
// read from. Pointers and counts keep their old values, so a record must be written again before
// it is freed again.
void freeRecord(VEXLOR_FEATURE& record)
{
    std::free(record.name);
    std::free(record.name2);
    std::free(record.includedFeatureIds);
    for (std::uint32_t i = 0; i < record.numProcessingUnits; ++i)
        std::free(record.processingUnits[i].text);
    std::free(record.processingUnits);
    std::free(record.lineDirection);
    std::free(record.patchDirection);
}

} // namespace

int main()
{
    char name[] = "Flange 3";
    std::int32_t ids[] = {4, 5};
    double direction[] = {0.0, 0.0, 1.0};
    // Zeroing the record gives the fields not set below their expected values: the print check
    // relies on type 0 and area 0.
    VEXLOR_FEATURE in{};
    in.fid = 31;
    in.name = name;
    in.numIncludedFeatureIds = 2;
    in.includedFeatureIds = ids;
    in.numLineDirection = 3;
    in.lineDirection = direction;
    in.length = 12.5;

    VEXLOUtils::LINEFEATURE line(in);
    check(line.cutableFromZ(), "line cutable from Z");
    check(line.print() == "Type: 0 ,Name: Flange 3 ,Area: 0 ,Length: 12.5\n", "line print");

    VEXLOR_FEATURE out{};
    line.convertToVEXLOR_FEATURE(&out);
    // The two names must be separate allocations, because freeRecord frees both.
    check(out.name != out.name2 && std::strcmp(out.name2, "Flange 3") == 0, "two name copies");
    check(out.numLineDirection == 3 && out.lineDirection[2] == 1.0, "direction written");
    freeRecord(out);

    VEXLOUtils::PATCHFEATURE patch;
    patch.setCutLength(2.0);
    // The record still holds the pointers just freed. The conversion has to overwrite each one,
    // null included, or the next freeRecord would free it twice.
    patch.convertToVEXLOR_FEATURE(&out);
    check(out.length == 2.0 && out.lineDirection == nullptr, "patch record");
    freeRecord(out);

    VEXLOUtils::Stage stage("OP20");
    check(stage.Label() == "OP 20", "stage label");
    stage.setStageType(std::string("key_draw"));
    check(stage.getStageType() == 2, "stage type key");
    stage.AddCostProperty(boost::make_shared<VEXLOData::CostProperty>());
    boost::shared_ptr<VEXLOUtils::Stage> copy = stage.clone();
    // The clone's expected label has two spaces, where the source's label has one.
    check(copy->Label() == "OP  20" && copy->CostPropertyCount() == 1, "clone");

    VEXLOUtils::DrawingStage drawing("D10", boost::make_shared<VEXLOData::CostDriverEnum>(2.0, "deep"));
    check(drawing.DrawingTypeValue() == 2.0 && drawing.DrawingTypeString() == "deep", "drawing type");

    DisplayState display(1, 0, 0, 1, 0, 0, 0, 0);
    check(display.isDisplayPressDirection(), "display state");

    VEXLOUtils::VersionData version;
    check(version.getCurrentPackage() == " 4.4 ", "version package");

    std::cout << (failures ? "consumer host: FAILED\n" : "consumer host: OK\n");
    return failures ? 1 : 0;
}
