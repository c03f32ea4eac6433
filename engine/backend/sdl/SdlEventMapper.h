#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/VideoBackend.h"

union SDL_Event;

namespace engine {

/// Turns SDL events into the engine's input events. Holds only what spans events: which touch
/// slot each finger has, and whether the app is in front.
class SdlEventMapper {
public:
    /// Appends what e means to the game, if anything. windowSize and drawableSize convert
    /// positions to drawable pixels (they differ on high-DPI screens).
    void map(const SDL_Event& e, Vec2 windowSize, Vec2 drawableSize, std::vector<InputEvent>& out);
    /// Whether a key event may carry this name, letter for letter ("A", "Space", "Left Shift").
    [[nodiscard]] static bool isKeyName(const std::string& name);

private:
    void updateActive(std::vector<InputEvent>& out);
    [[nodiscard]] int fingerSlot(int64_t fingerId, bool allocate);

    bool focused_ = true, minimized_ = false, background_ = false, hidden_ = false, active_ = true;
    std::vector<int64_t> fingers_;  // touch slot -> SDL finger id, -1 when free
};

}  // namespace engine
