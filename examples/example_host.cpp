// A small host: walks the roads a press-tool planning application takes through VEXLOUtils.

#include <VEXLOUtils/VEXLOUtils.h>

#include <cstdlib>
#include <iostream>

namespace {

// Releases the buffers convertToVEXLOR_FEATURE handed over: they are the host's now.
void freeRecordBuffers(VEXLOR_FEATURE& record)
{
    std::free(record.name);
    std::free(record.name2);
    std::free(record.includedFeatureIds);
    for (std::uint32_t i = 0; i < record.numProcessingUnits; ++i)
        std::free(record.processingUnits[i].text);
    std::free(record.processingUnits);
    std::free(record.lineDirection);
    std::free(record.patchDirection);
    record = VEXLOR_FEATURE{};
}

void featureRoad()
{
    std::cout << "== Features\n";
    char name[] = "Trim line 1";
    std::int32_t includedIds[] = {101, 102};
    double direction[] = {0.0, 0.0, 1.0};
    double box[] = {0.0, 0.0, 0.0, 250.0, 120.0, 40.0};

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
    in.lineDirection = direction;
    in.numPatchDirection = 3;
    in.patchDirection = direction;
    in.numBBox = 6;
    in.bBox = box;

    VEXLOUtils::LINEFEATURE line(in);
    VEXLOR_PROCESSUNIT unit{1, 2, 3, nullptr, 4, 5, 6};
    line.addProcessingUnit(unit);
    std::cout << line.print();
    std::cout << "  cutable from Z: " << (line.cutableFromZ() ? "yes" : "no")
              << ", bounding box values: " << line.getBBox().size() << '\n';

    VEXLOUtils::PATCHFEATURE patch(in);
    patch.setName("Draw patch 4");
    std::cout << patch.print();

    VEXLOR_FEATURE out{};
    line.convertToVEXLOR_FEATURE(&out);
    std::cout << "  line record: name \"" << out.name << "\", " << out.numIncludedFeatureIds
              << " ids, " << out.numProcessingUnits << " unit, " << out.numLineDirection
              << " direction values\n";
    freeRecordBuffers(out);

    patch.convertToVEXLOR_FEATURE(&out);
    std::cout << "  patch record: name \"" << out.name << "\", form length " << out.formLength
              << ", " << out.numPatchDirection << " direction values\n";
    freeRecordBuffers(out);
}

} // namespace

int main()
{
    featureRoad();
    return 0;
}
