#pragma once

#include <cstdint>

namespace engine {

/// Frame timing. deltaTime is scaled by timeScale; a time scale of 0 freezes game time.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;          ///< game time since start (scaled)
    double unscaledTime = 0;  ///< real time since start
    uint64_t frameCount = 0;
};

}  // namespace engine
