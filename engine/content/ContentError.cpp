#include "engine/content/ContentError.h"

namespace engine {

namespace {
/// Control characters (a NUL or a line break in a JSON key) shown as escapes, so the message
/// stays one whole line.
std::string printable(const std::string& s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}
}  // namespace

std::string ContentError::text() const {
    std::string s = printable(file);
    if (!where.empty()) s += " at " + printable(where);
    return s + ": " + printable(message);
}

}  // namespace engine
