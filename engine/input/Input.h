#pragma once

#include <string>
#include <unordered_set>

namespace engine {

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
    [[nodiscard]] Device lastDevice() const { return lastDevice_; }
    void setLastDevice(Device d) { lastDevice_ = d; }
    /// Controllers plugged in now.
    [[nodiscard]] int gamepads() const { return gamepads_; }
    void setGamepads(int n) { gamepads_ = n; }

    /// Lets go of every key (focus lost: the key-up events will never come).
    void releaseAll() {
        for (auto& k : held_) up_.insert(k);
        held_.clear();
    }

private:
    std::unordered_set<std::string> held_, down_, up_;
    Device lastDevice_ = Device::Keyboard;
    int gamepads_ = 0;
};

}  // namespace engine
