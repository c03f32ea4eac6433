#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// Makes the Text on its object name the control for the device in use: the key while the
/// keyboard (or mouse) is used, the pad button once a gamepad is, and the touch text (often
/// nothing) on a touch screen.
class InputHint final : public Component {
public:
    std::string keyboard;
    std::string gamepad;
    std::string touch;

    void OnEnable() override { show(); }
    void LateUpdate() override { show(); }

private:
    void show();
};

}  // namespace engine
