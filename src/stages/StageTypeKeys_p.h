#pragma once

#include <string>

namespace VEXLOUtils::detail {

/// Looks the key up in the stage type keys, comparing whole strings byte for byte.
/// Returns true and sets stageType when the key is one of them; false leaves it untouched.
bool findStageTypeKey(const std::string& key, int& stageType);

/// The undefined-key message: shown in a modal box on the application's thread of a
/// QApplication, otherwise (console hosts, worker threads) sent to qWarning, since a widget
/// there would abort the process. Returns when the box has been closed.
void reportUndefinedStageTypeKey(const std::string& key);

} // namespace VEXLOUtils::detail
