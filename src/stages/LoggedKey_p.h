#pragma once

// How a key is written into a log line: the undefined-key warning's rule, and the one the
// tests print bytes with. Standard library only, so that any part may include it.

#include <string>

namespace VEXLOUtils::detail {

/// Appends the key as the undefined-key warning writes it, in ASCII, on one line and
/// unambiguously: printable ASCII (0x20 to 0x7e), the blank included, stays as it is; a
/// backslash is doubled ("\\"); every other byte, the line break, NUL and those above 127
/// among them, is "\x" and two lower-case hex digits ("\x0a", "\x00", "\xff"). So the only
/// raw line break of the warning is the message's own and no key can forge a further log
/// line; read from left to right, every backslash starts one of the two escapes, so the
/// key's bytes can be read back exactly.
inline void appendLoggedKey(std::string& out, const std::string& key)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte <= 0x7e) {
            out += c;
        } else {
            out += "\\x";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0x0f];
        }
    }
}

} // namespace VEXLOUtils::detail
