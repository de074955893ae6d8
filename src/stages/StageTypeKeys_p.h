#pragma once

#include "qt/QtText_p.h"

#include <string>

namespace VEXLOUtils::detail {

/// Looks the key up in the stage type keys, comparing whole strings byte for byte.
/// Returns true and sets stageType when the key is one of them; false leaves it untouched.
bool findStageTypeKey(const std::string& key, int& stageType);

/// The undefined-key message, "Undefined operation type " + key + " transferred to ZPT\n
/// Please correct CostDatabase": shown in a modal box on the application's thread of a
/// QApplication, with the key as plain text, converted as QString::fromStdString does; otherwise (console hosts, worker threads) sent
/// to qWarning, since a widget there would abort the process, with the key written as by
/// appendLoggedKey (stages/LoggedKey_p.h). Returns when the box has been closed. A message
/// too long for a QString is not shown: std::bad_alloc, as from any allocation that fails.
void reportUndefinedStageTypeKey(const std::string& key);

} // namespace VEXLOUtils::detail
