#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/input/Gamepad.h"

namespace engine {

struct InputEvent;

/// Keyboard state by key name ("A", "D", "Escape", "Space", "F11", ...). Gamepad buttons read
/// as keys too, named "Pad " and the logical button ("Pad A", "Pad Start", "Pad Left").
class Input {
public:
    /// What the player touched last: decides which controls a help page shows.
    enum class Device { Keyboard, Mouse, Touch, Gamepad };

    [[nodiscard]] bool getKey(const std::string& key) const { return held_.count(key) > 0; }
    [[nodiscard]] bool getKeyDown(const std::string& key) const { return down_.count(key) > 0; }
    [[nodiscard]] bool getKeyUp(const std::string& key) const { return up_.count(key) > 0; }

    /// Called by the frame loop.
    void beginFrame() {
        down_.clear();
        up_.clear();
    }
    void keyDown(const std::string& key) {
        if (held_.insert(key).second) down_.insert(key);
    }
    void keyUp(const std::string& key) {
        if (held_.erase(key)) up_.insert(key);
    }
    /// A controller event: the logical pad buttons it moves are held as "Pad ..." keys, and
    /// returned for the UI. Plugging in and out is logged.
    std::vector<GamepadMapper::Change> gamepadEvent(const InputEvent& e);
    [[nodiscard]] GamepadMapper& gamepadMapper() { return gamepad_; }

    [[nodiscard]] Device lastDevice() const { return lastDevice_; }
    void setLastDevice(Device d) { lastDevice_ = d; }

    /// Lets go of every key (focus lost: the key-up events will never come).
    void releaseAll() {
        for (auto& k : held_) up_.insert(k);
        held_.clear();
    }

private:
    std::unordered_set<std::string> held_, down_, up_;
    GamepadMapper gamepad_;
    Device lastDevice_ = Device::Keyboard;
};

}  // namespace engine
