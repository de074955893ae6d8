// One file of a host that registers our metatypes, including <VEXLOUtils/QtMetaTypes.h> and
// nothing else of ours; VariantStreams_test.cpp is the file that saves and loads. The test is
// linked in both orders of the two files: with Qt 6 each file that uses a metatype makes its
// own copy of it, of which the linker keeps one, so both copies must be the same.

#include "VariantRegistration.h"

#include <VEXLOUtils/QtMetaTypes.h>

namespace vexlotest {

void registerMetaTypesFromAnotherFile()
{
    VEXLOUtils::registerMetaTypes();
}

} // namespace vexlotest
