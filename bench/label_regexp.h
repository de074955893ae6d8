#pragma once

// The stage label rule in its regular-expression form, as a developer following the rule's
// wording writes it: QRegExp on the Latin-1 bytes, each match of "\d?\d?\d?$" removed for the
// front part and of "^\D*" for the back part, joined with a blank.

#include <string>

namespace vexlobench {

/// Builds both QRegExp objects on every call, as the rule reads.
std::string regexpLabel(const std::string& argument);

/// The same with the two QRegExp objects built once and kept (function-local statics).
std::string staticRegexpLabel(const std::string& argument);

} // namespace vexlobench
