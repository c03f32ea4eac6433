#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// An on/off row of the settings: its button flips one of GameSettings' toggles, and its
/// picture and word show the setting as it is now, also when it changed elsewhere (F11, the
/// hub's sound button). A new row is this component with another setting's name.
class SettingToggle final : public engine::Component {
public:
    /// One of GameSettings::toggleNames().
    std::string setting;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Image> image;
    engine::SpriteRef onSprite;
    engine::SpriteRef offSprite;
    std::string onText = "On";
    std::string offText = "Off";

    void OnEnable() override { show(); }
    void LateUpdate() override { show(); }
    void Flip();

    [[nodiscard]] bool isOn() const { return on_; }

private:
    void show();
    bool on_ = false;
};

}  // namespace game
