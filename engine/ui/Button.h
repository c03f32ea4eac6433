#pragma once

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct OpInfo;

/// A call from content to a component operation: {"target": "path", "op": "Name"}.
/// The target is the first component on that object whose type offers the operation
/// (or the one named by "type").
struct OpBinding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    void call() const;
};

/// A pressable area. Pointer or touch down calls onPress, up calls onRelease, and up over
/// the button calls onClick. A bound key does the same: down presses, up releases and clicks,
/// and so does a bound gamepad button. Held by two at once (a finger and a key), it calls
/// onRelease when the last lets go. While not interactable it does nothing at all (and still
/// covers what lies behind it); its picture then shows disabledSprite (when set) and its subtree
/// is drawn multiplied by disabledColor. Its size is the touch area, which may be larger than
/// its picture.
class Button final : public Component {
public:
    bool interactable = true;
    Color disabledColor;       ///< white: looks the same either way
    SpriteRef disabledSprite;  ///< for the Image on the button's own object
    Vec2 size{200, 80};
    std::vector<OpBinding> onPress;
    std::vector<OpBinding> onRelease;
    std::vector<OpBinding> onClick;
    std::string key;  ///< engine key name, e.g. "J"; empty for none
    /// More keys that press it, e.g. "Space" beside "K". A key reaches only the topmost of the
    /// buttons bound to it, and only while no panel's dim lies over it.
    std::vector<std::string> altKeys;
    /// Logical gamepad button, e.g. "X" or "Left" (see GamepadMapper); empty for none. A button
    /// with one is driven by the pad directly and the menu focus passes it by.
    std::string pad;
    /// Takes the menu focus first when the gamepad or the keyboard starts to drive a screen.
    bool autoFocus = false;
    /// False: the menu focus passes it by; its keys, its pad binding and touches still reach it
    /// (a back arrow that Escape and pad B already press).
    bool focusable = true;

    [[nodiscard]] bool boundTo(const std::string& keyName) const;

    [[nodiscard]] bool pressed() const { return pressCount_ > 0; }

    void press();
    void release(bool over);

    void OnEnable() override;
    void OnDisable() override;

    static void check(Button& b, LoadContext& ctx, const std::string& where);

private:
    void sink(bool down);

    int pressCount_ = 0;
    bool sunk_ = false;
    Vec3 restScale_, sunkScale_;
};

}  // namespace engine
