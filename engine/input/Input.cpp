/*
 * Feeds controller events through the gamepad mapper and mirrors the resulting changes into the
 * key state, so that pad buttons can be queried like keys.
 */
#include "engine/input/Input.h"

#include "engine/backend/VideoBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::vector<GamepadMapper::Change> Input::gamepadEvent(const InputEvent& e) {
    using T = InputEvent::Type;
    std::vector<GamepadMapper::Change> changes;
    switch (e.type) {
        case T::GamepadButtonDown:
        case T::GamepadButtonUp:
            gamepad_.button(e.device, e.key, e.type == T::GamepadButtonDown, changes);
            break;
        case T::GamepadAxis:
            gamepad_.axis(e.device, e.key, e.value, changes);
            break;
        case T::GamepadAdded:
            Log::info("gamepad connected: " + e.key);
            break;
        case T::GamepadRemoved:
            gamepad_.removed(e.device, changes);
            Log::info("gamepad disconnected");
            break;
        default:
            break;
    }
    // The "Pad " prefix keeps the pad's "A" apart from the keyboard's. Unplugging goes through
    // here too, so keys released by the removed controller get their key-up.
    for (auto& c : changes) {
        if (c.down)
            keyDown("Pad " + c.button);
        else
            keyUp("Pad " + c.button);
    }
    return changes;
}

}  // namespace engine
