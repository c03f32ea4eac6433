#pragma once

#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// A level button of the world map. It shows itself locked or unlocked from the campaign
/// progress when it is created, and a click on an unlocked one starts that level. The button of
/// the next level to play (the furthest unlocked one) shows its mark and takes the menu focus.
/// Class-wide, it remembers the campaign level chosen last (1 to 50; 0 until one was chosen), which
/// the battle reads when it starts.
class LevelController final : public engine::Component {
public:
    static int this_Level;

    int level = 1;
    engine::SpriteRef unLockSprite;
    engine::SpriteRef lockSprite;
    /// Shown on the next level to play; optional.
    engine::Ref<engine::GameObject> nextMark;

    void Awake() override;
    void OnClickButton();

private:
    engine::Ref<engine::Image> thisImage;
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::Text> text_level;
};

}  // namespace game
