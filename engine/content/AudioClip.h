#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// A sound effect or music loop. Its recipe is checked when content loads; the samples are
/// made later, on the workers, and only for a real device (see AudioSystem).
struct AudioClip {
    std::string name;
    nlohmann::json recipe;
    bool loop = false;
};

}  // namespace engine
