#pragma once

#include <string>

namespace VEXLOUtils::detail {

/// Looks the key up in the stage type keys, comparing whole strings byte for byte.
/// Returns true and sets stageType when the key is one of them; false leaves it untouched.
bool findStageTypeKey(const std::string& key, int& stageType);

/// The undefined-key message, "Undefined operation type " + key + " transferred to ZPT\n
/// Please correct CostDatabase": shown in a modal box on the application's thread of a
/// QApplication, with the key read as Latin-1; otherwise (console hosts, worker threads) sent
/// to qWarning, since a widget there would abort the process, with the key written as by
/// appendLoggedKey. Returns when the box has been closed.
void reportUndefinedStageTypeKey(const std::string& key);

/// Appends the key as the undefined-key warning writes it, in ASCII, on one line and
/// unambiguously: printable ASCII (0x20 to 0x7e), the blank included, stays as it is; a
/// backslash is doubled ("\\"); every other byte, the line break, NUL and those above 127
/// among them, is "\x" and two lower-case hex digits ("\x0a", "\x00", "\xff"). So the only
/// raw line break of the warning is the message's own and no key can forge a further log
/// line; read from left to right, every backslash starts one of the two escapes, so the
/// key's bytes can be read back exactly.
void appendLoggedKey(std::string& out, const std::string& key);

} // namespace VEXLOUtils::detail
