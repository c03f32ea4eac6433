#pragma once

#include <string>

namespace app {

/// A whole number in [lo, hi] and nothing else (no blanks, no trailing letters).
bool parseWhole(const std::string& text, long long lo, long long hi, long long& out);
/// A finite number in (lo, hi] (lo itself too when loInclusive) and nothing else: "nan",
/// "inf" and "1.5s" are refused.
bool parseFinite(const std::string& text, double lo, double hi, bool loInclusive, double& out);

}  // namespace app
