/*
 * Runs the settings panel: it turns slider positions into whole percentages for GameSettings and
 * shows one page at a time. Enabling the panel opens the sound page and loads the stored volumes
 * into the sliders; from then on each slider change is stored and its label rewritten. References
 * that are not set are skipped.
 */
#include "game/menus/SettingsUI.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "game/core/ControlBindings.h"
#include "game/core/GameSettings.h"

namespace game {

namespace {

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->text = s;
}

// Scales by the slider's own maximum: value 0.456 of 1 gives 45.6, rounded to 46. A missing slider
// or a maximum of zero or less gives 0, which also avoids dividing by zero.
int percent(const engine::Ref<engine::Slider>& s) {
    const engine::Slider* slider = s.get();
    if (!slider || slider->maxValue <= 0) return 0;
    return static_cast<int>(std::lround(slider->value / slider->maxValue * 100.f));
}

}  // namespace

void SettingsUI::OnEnable() {
    showPage(Sound);
    if (engine::GameObject* row = fullScreenRow.get())
        row->setActive(engine().video().supportsWindowed());
    refresh();
}

void SettingsUI::refresh() {
    // Straight into the bars: the stored values are already what plays.
    if (engine::Slider* s = musicSlider.get())
        s->value = s->maxValue * static_cast<float>(GameSettings::musicVolume(engine())) / 100.f;
    if (engine::Slider* s = effectsSlider.get())
        s->value = s->maxValue * static_cast<float>(GameSettings::effectsVolume(engine())) / 100.f;
    setText(musicValue, std::to_string(GameSettings::musicVolume(engine())) + "%");
    setText(effectsValue, std::to_string(GameSettings::effectsVolume(engine())) + "%");
}

void SettingsUI::Open() {
    gameObject().setActive(true);
}

void SettingsUI::Close() {
    gameObject().setActive(false);
}

void SettingsUI::OnMusicChanged() {
    GameSettings::setMusicVolume(engine(), percent(musicSlider));
    // The label is read back from GameSettings, so it shows the stored volume rather than the raw
    // slider position.
    setText(musicValue, std::to_string(GameSettings::musicVolume(engine())) + "%");
}

void SettingsUI::OnEffectsChanged() {
    GameSettings::setEffectsVolume(engine(), percent(effectsSlider));
    setText(effectsValue, std::to_string(GameSettings::effectsVolume(engine())) + "%");
}

void SettingsUI::ResetControls() {
    ControlBindings::reset(engine());
}

void SettingsUI::showPage(int page) {
    page_ = page;
    // Every page is set, not just the old and new one, so the result does not depend on what was
    // active before.
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* p = pages[i].get()) p->setActive(static_cast<int>(i) == page);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (engine::Image* img = tabs[i].get())
            img->color = static_cast<int>(i) == page ? tabChosenColor : tabColor;
}

}  // namespace game
