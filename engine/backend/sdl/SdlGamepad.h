#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/backend/VideoBackend.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

/// SDL's game controllers. Each one is opened when it is plugged in (those already there at
/// start arrive the same way) and closed when it is pulled out; its buttons and axes are
/// reported under the engine's names (see GamepadMapper), its device number being SDL's
/// instance id, which stays the same while it is plugged in.
class SdlGamepad {
public:
    /// Starts SDL's controller support; without it there are simply no gamepads (logged).
    SdlGamepad();
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    /// Maps a controller event and returns true; returns false for any other event.
    bool map(const SDL_Event& e, std::vector<InputEvent>& out);
    [[nodiscard]] int connected() const { return static_cast<int>(pads_.size()); }
    /// Runs every open controller's motors at strength 0 to 1 for `seconds` (replacing a rumble
    /// still running); controllers without motors are left alone.
    void rumble(float strength, float seconds);

private:
    bool init_ = false;
    std::map<int32_t, _SDL_GameController*> pads_;
};

}  // namespace engine
