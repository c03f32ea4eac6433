#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The settings panel, on the home hub and on the battle's pause panel. Its sound page sets the
/// music and effects volume (saved and heard at once) and full screen where the game runs in a
/// window; its controls page lists the controls of touch, keyboard or gamepad, opening on the
/// device the player used last.
class SettingsUI final : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Text> effectsValue;
    engine::Ref<engine::GameObject> fullScreenRow;
    engine::Ref<engine::Text> fullScreenValue;
    engine::Ref<engine::GameObject> soundPage;
    engine::Ref<engine::GameObject> controlsPage;
    engine::Ref<engine::GameObject> touchControls;
    engine::Ref<engine::GameObject> keyboardControls;
    engine::Ref<engine::GameObject> gamepadControls;
    /// Tab pictures, tinted tabChosenColor while their page or list shows.
    engine::Ref<engine::Image> soundTab;
    engine::Ref<engine::Image> controlsTab;
    engine::Ref<engine::Image> touchTab;
    engine::Ref<engine::Image> keyboardTab;
    engine::Ref<engine::Image> gamepadTab;
    engine::Color tabColor = engine::Color::rgba8(120, 120, 140);
    engine::Color tabChosenColor;

    void OnEnable() override;

    void Open();
    void Close();
    void OnMusicChanged();
    void OnEffectsChanged();
    void ToggleFullScreen();
    void ShowSound();
    void ShowControls();
    void ShowTouch();
    void ShowKeyboard();
    void ShowGamepad();

private:
    void showPage(bool sound);
    void showList(int which);
    void refresh();
};

}  // namespace game
