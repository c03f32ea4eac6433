/*
 * Moves a boss bullet and ends its flight by the tag of what it touches. The object is parked and
 * switched off for reuse, not destroyed.
 */
#include "game/enemies/Boss_Buttlets.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "game/core/ContentNames.h"

namespace game {

void Boss_Buttlets::Awake() {
    trans = &transform();
    ani = getComponent<engine::Animator>();
}

void Boss_Buttlets::Update() {
    // Scaled by frame time: at speed 20, a frame of 0.05 seconds moves it by 1. A negative speed
    // flies left.
    if (engine::Transform* t = trans.get()) t->localPosition.x += speed * engine().time().deltaTime;
}

void Boss_Buttlets::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == tags::EndSuriken) {
        park();
        speed = 0;
    }
    // Just stops and starts the burst; the bullet stays active until End_Ussop_Butllet parks it.
    // Other bullets ignore the player here.
    if (is_Ussop_Nomar_Butllet && tag == tags::PlayerCollider) {
        if (ani) ani->setTrigger(boss_bullet_anim::Active);
        speed = 0;
    }
}

void Boss_Buttlets::End_Ussop_Butllet() {
    park();
}

void Boss_Buttlets::park() {
    // Not the pool's despawn: a switched-off bullet is what the pool hands out again.
    transform().localPosition = {100, 100, 0};
    gameObject().setActive(false);
}

}  // namespace game
