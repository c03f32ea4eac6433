/*
 * Writes the fighter's health, experience and skill cooldowns into the HUD widgets; each widget is
 * optional and skipped when its reference is empty.
 */
#include "game/battle/UICharacter.h"

#include <string>

namespace game {

namespace {
// f is stored without clamping, so callers must keep it in range.
void fill(const engine::Ref<engine::Image>& image, float f) {
    if (engine::Image* i = image.get()) i->fillAmount = f;
}
}  // namespace

void UICharacter::SetHealth(int current, int max) {
    if (engine::Text* t = healthTxt.get())
        t->text = std::to_string(current) + "/" + std::to_string(max);
    if (engine::Slider* s = healthSlider.get()) {
        // The maximum is written first, so a new value is never paired with an older, smaller
        // maximum.
        s->maxValue = static_cast<float>(max);
        s->value = static_cast<float>(current);
    }
}

void UICharacter::SetExp(int current, int max) {
    if (engine::Slider* s = expSlider.get()) {
        s->maxValue = static_cast<float>(max);
        s->value = static_cast<float>(current);
    }
}

void UICharacter::SetExpLevel(int lv) {
    if (engine::Text* t = expLevel.get()) t->text = "Lv " + std::to_string(lv);
}

void UICharacter::SetFillSkill2(float f) {
    fill(skill_2_Image, f);
}
void UICharacter::SetFillSkill3(float f) {
    fill(skill_3_Image, f);
}
void UICharacter::SetFillSkill4(float f) {
    fill(skill_4_Image, f);
}
void UICharacter::SetFillSkill5(float f) {
    fill(skill_5_Image, f);
}

}  // namespace game
