/*
 * Strict text-to-number conversion that leaves the output untouched unless the whole text is a
 * number in range.
 */
#include "app/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

bool parseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty() || text.front() == ' ' || text.front() == '+') return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Comparing end with the full size also refuses text with a zero byte inside; errno catches
    // overflow, which strtoll would otherwise clamp.
    if (errno != 0 || *end != '\0' || end != text.c_str() + text.size() || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool parseFinite(const std::string& text, double lo, double hi, bool loInclusive, double& out) {
    if (text.empty() || text.front() == ' ') return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    // With bounds 0 and 1 and loInclusive false, 0 is refused and 1 accepted.
    if (v < lo || (v == lo && !loInclusive) || v > hi) return false;
    out = v;
    return true;
}

}  // namespace app
