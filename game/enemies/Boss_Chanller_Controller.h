#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

/// The boss challenge screen's marker: a second after the screen opens it slides down the list
/// of eleven slots to the slot that "BOSS_LV" names, overshoots a little, settles, and then
/// shows the play controls (none on slot 11: every boss is beaten).
class Boss_Chanller_Controller final : public engine::Component {
public:
    engine::Ref<engine::GameObject> play_Boss_Object;
    engine::Ref<engine::GameObject> play_Boss_Arrow;
    engine::Ref<engine::Button> play_Boss_Button;
    /// Set when a boss battle is started from this screen; nothing reads it.
    static bool is_Boss_Or_Monter_Level;

    static constexpr int kSlots = 11;
    static constexpr float kSlideSpeed = 5.f;
    static constexpr float kSettleSpeed = 2.f;
    static constexpr float kStartDelay = 1.f;
    static constexpr float kMarkerX = 5.5f;

    void Awake() override;
    void Update() override;

    void Add_Begin_Chose_Boss();
    void Play_Boss();

    [[nodiscard]] int bossLevel() const { return boss_Level; }
    [[nodiscard]] bool moving() const { return is_Chose_Boss; }
    [[nodiscard]] int phase() const { return chose_Boss_Score; }
    [[nodiscard]] engine::Vec3 overshootPoint() const { return position_1; }
    [[nodiscard]] engine::Vec3 restPoint() const { return position_2; }

private:
    void settle();

    int boss_Level = 0;
    bool is_Chose_Boss = false;
    int chose_Boss_Score = 0;
    engine::Vec3 position_1;
    engine::Vec3 position_2;
};

}  // namespace game
