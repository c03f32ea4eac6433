/*
 * Drives a marker down a list of slots. Awake picks a table row by the stored challenge number and
 * books a delayed call that raises is_Chose_Boss; from then on Update steps the marker to
 * position_1 and back up to position_2, with chose_Boss_Score telling the two legs apart. settle
 * ends the motion and reveals the play controls. Play_Boss stands apart from the motion and loads
 * the battle scene.
 */
#include "game/enemies/Boss_Chanller_Controller.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Scheduler.h"
#include "game/core/ContentNames.h"

namespace game {

bool Boss_Chanller_Controller::is_Boss_Or_Monter_Level = false;

namespace {

struct Row {
    float start, overshoot, rest;
};

// By challenge number 1 to 11. Each row starts where the one before rests, slides 3.9 down and
// settles 0.5 back up; row 3 overshoots to 3.8.
constexpr Row kRows[Boss_Chanller_Controller::kSlots] = {
    {14.4f, 10.5f, 11.f},     {11.f, 7.1f, 7.6f},      {7.6f, 3.8f, 4.2f},
    {4.2f, 0.3f, 0.8f},       {0.8f, -3.1f, -2.6f},    {-2.6f, -6.5f, -6.f},
    {-6.f, -9.9f, -9.4f},     {-9.4f, -13.3f, -12.8f}, {-12.8f, -16.7f, -16.2f},
    {-16.2f, -20.1f, -19.6f}, {-19.6f, -23.5f, -23.f},
};

/// Straight towards target by at most maxStep, landing on it exactly when within reach.
engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 target, float maxStep) {
    const engine::Vec3 d = target - from;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Returning target itself, not a computed point near it, is what lets Update test for arrival
    // with ==.
    if (dist <= maxStep || dist == 0.f) return target;
    return from + d * (maxStep / dist);
}

}  // namespace

void Boss_Chanller_Controller::Awake() {
    engine().time().timeScale = 1;
    if (engine::Camera* cam = engine::Camera::main(engine())) cam->aspect = 1.6666666f;
    is_Chose_Boss = false;
    chose_Boss_Score = 0;
    boss_Level = engine().prefs().getInt(keys::BossLevel, 0);
    engine().scheduler().invoke(*this, "Add_Begin_Chose_Boss", kStartDelay);
    if (boss_Level >= 1 && boss_Level <= kSlots) {
        // Challenge numbers count from 1 and rows from 0: number 3 reads kRows[2], so the marker
        // starts at 7.6, dips to 3.8 and rests at 4.2.
        const Row& row = kRows[boss_Level - 1];
        transform().setPosition({kMarkerX, row.start, 0});
        // Both targets take the marker's own x, so the slide is purely vertical.
        const float x = transform().position().x;
        position_1 = {x, row.overshoot, 0};
        position_2 = {x, row.rest, 0};
    }
}

void Boss_Chanller_Controller::Add_Begin_Chose_Boss() {
    is_Chose_Boss = true;
}

// On row 1 the slide covers 3.9 at 5 a second, about 0.78 s, and the settling 0.5 at 2 a second,
// 0.25 s.
void Boss_Chanller_Controller::Update() {
    if (!is_Chose_Boss) return;
    const float dt = engine().time().deltaTime;
    const engine::Vec3 at = transform().position();
    if (chose_Boss_Score == 0) {
        transform().setPosition(moveTowards(at, position_1, kSlideSpeed * dt));
        if (transform().position() == position_1) chose_Boss_Score = 1;
    } else if (chose_Boss_Score == 1) {
        transform().setPosition(moveTowards(at, position_2, kSettleSpeed * dt));
        if (transform().position() == position_2) settle();
    }
}

void Boss_Chanller_Controller::settle() {
    // Both flags are cleared before the slot 11 exit, so the motion ends there too.
    chose_Boss_Score = 0;
    is_Chose_Boss = false;
    if (boss_Level == kSlots) return;
    if (engine::Button* b = play_Boss_Button.get()) b->setEnabled(true);
    if (engine::GameObject* o = play_Boss_Object.get()) o->setActive(true);
    if (engine::GameObject* o = play_Boss_Arrow.get()) o->setActive(true);
}

void Boss_Chanller_Controller::Play_Boss() {
    engine().loadScene(scenes::PlayBoss);
    // Static, so the value outlives this component when the scene changes.
    is_Boss_Or_Monter_Level = true;
    engine::Log::info(is_Boss_Or_Monter_Level ? "True" : "False");
}

}  // namespace game
