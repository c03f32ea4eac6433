#pragma once

#include <string>

namespace app {

/// Why a file the run writes (a recording, a frame log, a screenshot) may not go where it was
/// asked to: inside the save folder, or over a save (anywhere). Empty when it may.
[[nodiscard]] std::string outputProblem(const std::string& path, const std::string& dataDir);

}  // namespace app
