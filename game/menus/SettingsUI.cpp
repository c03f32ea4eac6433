/*
 * Shows the stored sound and screen settings and passes the player's changes on to GameSettings.
 * Each time the panel is enabled it returns to the sound page, picks the controls list for the
 * last device used and reloads the displayed values. The change handlers write the setting first
 * and then read it back for the label, so the text follows what was stored and not the position of
 * the slider.
 */
#include "game/menus/SettingsUI.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/input/Input.h"
#include "game/core/GameSettings.h"

namespace game {

namespace {

void setActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* o = obj.get()) o->setActive(on);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->text = s;
}

// Gives the slider's share of its maximum as a whole percentage: 7 of 20 is 35. A missing slider
// or a maximum of zero or less gives 0, which also avoids dividing by zero.
int percent(const engine::Ref<engine::Slider>& s) {
    const engine::Slider* slider = s.get();
    if (!slider || slider->maxValue <= 0) return 0;
    return static_cast<int>(std::lround(slider->value / slider->maxValue * 100.f));
}

// The order must match the tabs array in showList, which is indexed by these values.
enum List { Touch, Keyboard, Gamepad };

}  // namespace

void SettingsUI::OnEnable() {
    showPage(true);
    const auto device = engine().input().lastDevice();
    // The list is chosen even though the sound page covers it, so it is ready when the controls
    // page opens. Any device other than touch or gamepad gets the keyboard list.
    showList(device == engine::Input::Device::Touch     ? Touch
             : device == engine::Input::Device::Gamepad ? Gamepad
                                                        : Keyboard);
    setActive(fullScreenRow, engine().video().supportsWindowed());
    refresh();
}

// Reverses percent: a stored 35 on a slider with a maximum of 20 puts the bar at 7.
void SettingsUI::refresh() {
    // Straight into the bars: the stored values are already what plays.
    if (engine::Slider* s = musicSlider.get())
        s->value = s->maxValue * static_cast<float>(GameSettings::musicVolume(engine())) / 100.f;
    if (engine::Slider* s = effectsSlider.get())
        s->value = s->maxValue * static_cast<float>(GameSettings::effectsVolume(engine())) / 100.f;
    setText(musicValue, std::to_string(GameSettings::musicVolume(engine())) + "%");
    setText(effectsValue, std::to_string(GameSettings::effectsVolume(engine())) + "%");
    setText(fullScreenValue, engine().video().fullscreen() ? "On" : "Off");
}

// Activating the object leads to OnEnable, which does the refreshing.
void SettingsUI::Open() {
    gameObject().setActive(true);
}

void SettingsUI::Close() {
    gameObject().setActive(false);
}

void SettingsUI::OnMusicChanged() {
    GameSettings::setMusicVolume(engine(), percent(musicSlider));
    setText(musicValue, std::to_string(GameSettings::musicVolume(engine())) + "%");
}

void SettingsUI::OnEffectsChanged() {
    GameSettings::setEffectsVolume(engine(), percent(effectsSlider));
    setText(effectsValue, std::to_string(GameSettings::effectsVolume(engine())) + "%");
}

// Flips the mode the video backend reports and asks it again afterwards, so the label shows the
// mode really in force.
void SettingsUI::ToggleFullScreen() {
    GameSettings::setFullScreen(engine(), !engine().video().fullscreen());
    setText(fullScreenValue, engine().video().fullscreen() ? "On" : "Off");
}

void SettingsUI::ShowSound() {
    showPage(true);
}
void SettingsUI::ShowControls() {
    showPage(false);
}
void SettingsUI::ShowTouch() {
    showList(Touch);
}
void SettingsUI::ShowKeyboard() {
    showList(Keyboard);
}
void SettingsUI::ShowGamepad() {
    showList(Gamepad);
}

// One flag drives both pages and both tints, so the two pages are never switched on together.
void SettingsUI::showPage(bool sound) {
    setActive(soundPage, sound);
    setActive(controlsPage, !sound);
    if (engine::Image* i = soundTab.get()) i->color = sound ? tabChosenColor : tabColor;
    if (engine::Image* i = controlsTab.get()) i->color = sound ? tabColor : tabChosenColor;
}

void SettingsUI::showList(int which) {
    setActive(touchControls, which == Touch);
    setActive(keyboardControls, which == Keyboard);
    setActive(gamepadControls, which == Gamepad);
    const engine::Ref<engine::Image>* tabs[] = {&touchTab, &keyboardTab, &gamepadTab};
    for (int i = 0; i < 3; ++i)
        if (engine::Image* img = tabs[i]->get())
            img->color = i == which ? tabChosenColor : tabColor;
}

}  // namespace game
