#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The battle HUD: health text and bar, experience bar and level, the skill cooldown fills.
class UICharacter final : public engine::Component {
public:
    engine::Ref<engine::Text> healthTxt;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Slider> expSlider;
    engine::Ref<engine::Image> skill_2_Image;
    engine::Ref<engine::Image> skill_3_Image;
    engine::Ref<engine::Image> skill_4_Image;
    engine::Ref<engine::Image> skill_5_Image;
    engine::Ref<engine::Text> expLevel;

    void SetHealth(int current, int max);
    void SetExp(int current, int max);
    void SetExpLevel(int lv);
    /// f is the elapsed share of the cooldown, 0 to 1.
    void SetFillSkill2(float f);
    void SetFillSkill3(float f);
    void SetFillSkill4(float f);
    void SetFillSkill5(float f);
};

}  // namespace game
