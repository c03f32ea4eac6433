#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The settings panel, on the home hub and on the battle's pause panel, with a tab per page:
/// sound (the sound switch, music and effects volume, saved and heard at once), game (less
/// motion, full screen where the game runs in a window), the keyboard's and the gamepad's
/// bindings of the battle's actions, and touch (the left-handed layout). Its on/off rows are
/// SettingToggle, its binding boxes BindingRow.
class SettingsUI final : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Text> effectsValue;
    /// Shown only where the game runs in a window.
    engine::Ref<engine::GameObject> fullScreenRow;
    /// The pages in tab order: sound, game, keyboard, gamepad, touch.
    std::vector<engine::Ref<engine::GameObject>> pages;
    /// Their tabs' pictures, tinted tabChosenColor while their page shows.
    std::vector<engine::Ref<engine::Image>> tabs;
    engine::Color tabColor = engine::Color::rgba8(120, 120, 140);
    engine::Color tabChosenColor;

    enum Page { Sound, Game, Keyboard, Gamepad, Touch, kPages };

    void OnEnable() override;

    void Open();
    void Close();
    void OnMusicChanged();
    void OnEffectsChanged();
    void ShowSound() { showPage(Sound); }
    void ShowGame() { showPage(Game); }
    void ShowKeyboard() { showPage(Keyboard); }
    void ShowGamepad() { showPage(Gamepad); }
    void ShowTouch() { showPage(Touch); }
    /// Every action back to its default key and pad button.
    void ResetControls();

    [[nodiscard]] int page() const { return page_; }

private:
    void showPage(int page);
    void refresh();
    int page_ = Sound;
};

}  // namespace game
