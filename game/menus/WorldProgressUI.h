#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// Shows how far the campaign has come through a run of levels (a world, or the whole
/// campaign): levels won out of the run's count as a bar and a "won / count" text, and one of
/// three marks: locked (not reached yet), current (the furthest unlocked level is here) or
/// cleared (every level won).
class WorldProgressUI final : public engine::Component {
public:
    int firstLevel = 1;
    int levelCount = 10;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::GameObject> lockedMark;
    engine::Ref<engine::GameObject> currentMark;
    engine::Ref<engine::GameObject> clearedMark;

    void OnEnable() override;

    /// Levels of the run won so far.
    [[nodiscard]] int levelsWon() const;
};

}  // namespace game
