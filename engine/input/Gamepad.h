#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Turns what the controllers report into the buttons of one logical pad, shared by every
/// controller plugged in (one player). The d-pad and the left stick both give "Left", "Right",
/// "Up" and "Down"; the analog triggers become the buttons "LeftTrigger" and "RightTrigger".
/// A logical button is held while any source holds it, so letting go of the stick while the
/// d-pad still points the same way keeps walking.
class GamepadMapper {
public:
    struct Change {
        std::string button;  ///< logical name, e.g. "A", "Left", "RightTrigger"
        bool down = false;
    };

    /// A controller button by its engine name ("A", "B", "X", "Y", "Back", "Guide", "Start",
    /// "LeftStick", "RightStick", "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown",
    /// "DpadLeft", "DpadRight"). Unknown names are ignored.
    void button(int device, const std::string& name, bool down, std::vector<Change>& out);
    /// A controller axis ("LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger")
    /// from -1 to 1, y pointing down as on the controller.
    void axis(int device, const std::string& name, float value, std::vector<Change>& out);
    /// The controller was unplugged: everything it held lets go.
    void removed(int device, std::vector<Change>& out);

    /// Forgets everything held, reporting nothing (the app went to the background).
    void clear() {
        sources_.clear();
        holds_.clear();
    }
    /// True while the logical button is held.
    [[nodiscard]] bool held(const std::string& button) const;
    /// The logical names that content may bind to a button.
    [[nodiscard]] static const std::vector<std::string>& buttonNames();
    [[nodiscard]] static bool isButtonName(const std::string& name);
    /// Whether button() and axis() know a controller's button or axis by this name.
    [[nodiscard]] static bool isControllerButton(const std::string& name);
    [[nodiscard]] static bool isControllerAxis(const std::string& name);

    /// A stick or trigger counts as pressed past this, and as let go again below kRelease,
    /// so a stick resting near the threshold does not flicker.
    static constexpr float kPress = 0.5f;
    static constexpr float kRelease = 0.3f;

private:
    void set(int device, const std::string& source, bool down, std::vector<Change>& out);

    std::set<std::pair<int, std::string>> sources_;  // (device, source) now held
    std::map<std::string, int> holds_;               // logical button -> sources holding it
};

}  // namespace engine
