#pragma once

#include <string>

namespace engine {

/// One problem found in content: which file, where in it (a JSON pointer) and what is wrong.
struct ContentError {
    std::string file;
    std::string where;
    std::string message;
    [[nodiscard]] std::string text() const;
};

}  // namespace engine
