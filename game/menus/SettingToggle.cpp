/*
 * Flips one named on/off setting through GameSettings and then redraws the row from the stored
 * value, never from its own copy, which only mirrors the last redraw.
 */
#include "game/menus/SettingToggle.h"

#include "game/core/GameSettings.h"

namespace game {

void SettingToggle::Flip() {
    GameSettings::setToggle(engine(), setting, !GameSettings::toggle(engine(), setting));
    show();
}

void SettingToggle::show() {
    on_ = GameSettings::toggle(engine(), setting);
    if (engine::Text* t = valueText.get()) {
        const std::string& word = on_ ? onText : offText;
        // This runs every frame from LateUpdate, so the string is assigned only when the word
        // changes.
        if (t->text != word) t->text = word;
    }
    if (engine::Image* i = image.get()) i->sprite = on_ ? onSprite : offSprite;
}

}  // namespace game
