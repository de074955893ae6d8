#pragma once

// The registering half of a host of two files (VariantRegistration.cpp): it sees our metatypes
// through <VEXLOUtils/QtMetaTypes.h> alone, the other file through the umbrella header.

namespace vexlotest {

/// Calls VEXLOUtils::registerMetaTypes() from a file that includes only QtMetaTypes.h.
void registerMetaTypesFromAnotherFile();

} // namespace vexlotest
