/*
 * Merges the d-pads, left sticks and triggers of several controllers into one set of logical
 * buttons. button() and axis() turn a report into a source going down or up, and removed() lets go
 * of a device's sources; all three end in set(), which keeps sources_ and holds_ in step. For each
 * logical button, holds_ counts the entries of sources_ that feed it. Changes are appended to out,
 * which is not cleared first.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>

namespace engine {

namespace {

/// The logical button a source feeds; empty for a source the pad does not use.
std::string logicalOf(const std::string& source) {
    // Several sources may share a logical name: DpadLeft and StickLeft both give Left. The empty
    // string means unused, so no entry may map to it.
    static const std::map<std::string, std::string> kSources = {
        {"A", "A"},
        {"B", "B"},
        {"X", "X"},
        {"Y", "Y"},
        {"Back", "Back"},
        {"Guide", "Guide"},
        {"Start", "Start"},
        {"LeftStick", "LeftStick"},
        {"RightStick", "RightStick"},
        {"LeftShoulder", "LeftShoulder"},
        {"RightShoulder", "RightShoulder"},
        {"DpadUp", "Up"},
        {"DpadDown", "Down"},
        {"DpadLeft", "Left"},
        {"DpadRight", "Right"},
        {"StickUp", "Up"},
        {"StickDown", "Down"},
        {"StickLeft", "Left"},
        {"StickRight", "Right"},
        {"LeftTrigger", "LeftTrigger"},
        {"RightTrigger", "RightTrigger"},
    };
    auto it = kSources.find(source);
    return it == kSources.end() ? std::string() : it->second;
}

}  // namespace

const std::vector<std::string>& GamepadMapper::buttonNames() {
    static const std::vector<std::string> kNames = {"A",
                                                    "B",
                                                    "X",
                                                    "Y",
                                                    "Back",
                                                    "Guide",
                                                    "Start",
                                                    "LeftStick",
                                                    "RightStick",
                                                    "LeftShoulder",
                                                    "RightShoulder",
                                                    "LeftTrigger",
                                                    "RightTrigger",
                                                    "Up",
                                                    "Down",
                                                    "Left",
                                                    "Right"};
    return kNames;
}

bool GamepadMapper::isButtonName(const std::string& name) {
    const auto& n = buttonNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

// Only names that begin with "Stick" are refused, so LeftStick passes while StickLeft does not.
// The triggers are refused because they arrive through axis().
bool GamepadMapper::isControllerButton(const std::string& name) {
    return !logicalOf(name).empty() && name.rfind("Stick", 0) != 0 && name != "LeftTrigger" &&
           name != "RightTrigger";
}

bool GamepadMapper::isControllerAxis(const std::string& name) {
    return name == "LeftX" || name == "LeftY" || name == "RightX" || name == "RightY" ||
           name == "LeftTrigger" || name == "RightTrigger";
}

bool GamepadMapper::held(const std::string& button) const {
    auto it = holds_.find(button);
    return it != holds_.end() && it->second > 0;
}

// Reports only the first press and the last release of a logical button. DpadLeft down takes Left
// from 0 to 1 and reports it; StickLeft then makes it 2, silently; letting go of the d-pad leaves
// 1, and only the stick's release reaches 0 and reports Left up. A repeated report of one source
// returns early, or the count would drift.
void GamepadMapper::set(int device, const std::string& source, bool down,
                        std::vector<Change>& out) {
    const std::string logical = logicalOf(source);
    if (logical.empty()) return;
    const auto key = std::make_pair(device, source);
    if (down) {
        if (!sources_.insert(key).second) return;
        if (holds_[logical]++ == 0) out.push_back({logical, true});
    } else {
        if (!sources_.erase(key)) return;
        if (--holds_[logical] == 0) out.push_back({logical, false});
    }
}

void GamepadMapper::button(int device, const std::string& name, bool down,
                           std::vector<Change>& out) {
    // The stick's directions are not buttons of their own: only the axes move them.
    if (isControllerButton(name)) set(device, name, down, out);
}

void GamepadMapper::axis(int device, const std::string& name, float value,
                         std::vector<Change>& out) {
    // What a value means depends on the source's present state: 0.4 keeps a held source held but
    // does not press a free one. Each stick axis feeds two opposite sources, so LeftX at -0.7
    // gives StickLeft 0.7 and StickRight -0.7, which lets the latter go.
    auto pushed = [&](const std::string& source, float amount) {
        const bool wasDown = sources_.count({device, source}) > 0;
        const bool down = wasDown ? amount > kRelease : amount >= kPress;
        set(device, source, down, out);
    };
    if (name == "LeftX") {
        pushed("StickLeft", -value);
        pushed("StickRight", value);
    } else if (name == "LeftY") {
        pushed("StickUp", -value);
        pushed("StickDown", value);
    } else if (name == "LeftTrigger" || name == "RightTrigger") {
        pushed(name, value);
    }
}

void GamepadMapper::removed(int device, std::vector<Change>& out) {
    // The names are copied first because set() erases from sources_, which would invalidate the
    // loop's iterator. A button that another controller still holds stays down and is not
    // reported.
    std::vector<std::string> held;
    for (auto& [d, source] : sources_)
        if (d == device) held.push_back(source);
    for (auto& source : held) set(device, source, false, out);
}

}  // namespace engine
