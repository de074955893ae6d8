#pragma once

#include <string>

namespace VEXLOUtils::detail {

/// The stage label rule: the argument less at most three trailing digits, one blank, and the
/// argument from its first digit on ("OP20" -> "OP 20", "A1234" -> "A1 1234"). Digits are the
/// bytes '0' to '9'; every other byte, NUL and bytes above 127 included, is kept as it is.
/// Applies to an empty argument too (giving " "): skipping empty labels is the caller's rule.
std::string normaliseStageLabel(const std::string& argument);

} // namespace VEXLOUtils::detail
