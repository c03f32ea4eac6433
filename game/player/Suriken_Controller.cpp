/*
 * Moves a pooled projectile along x and hands it back when its flight is over. The spawner sets
 * speed, Update applies it, and contacts or the end of the battle lead to Reset. As the object is
 * reused, Reset leaves speed at 0 and the next spawn has to set it again.
 */
#include "game/player/Suriken_Controller.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"

namespace game {

void Suriken_Controller::Awake() {
    trans = &transform();
    if (is_Bullets_exploy) ani = gameObject().getComponent<engine::Animator>();
    // Kept for every life: parked projectiles ignore the broadcast in Reset.
    EventManager::StartListening(EventName::GameLost,
                                 Listener::of<&Suriken_Controller::Reset>(this));
    EventManager::StartListening(EventName::GameWin,
                                 Listener::of<&Suriken_Controller::Reset>(this));
}

void Suriken_Controller::Update() {
    engine::Transform* t = trans.get();
    if (!t) return;
    engine::Vec3 p = t->position();
    // Speed is in units a second: 20 over a 0.02 s frame moves it by 0.4.
    p.x += speed * engine().time().deltaTime;
    t->setPosition(p);
}

void Suriken_Controller::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& o = other.gameObject();
    if (!is_Suriken_Player && o.compareTag(tags::PlayerCollider)) {
        if (is_Bullets_exploy) {
            if (engine::Animator* a = ani.get()) a->setTrigger(shuriken_anim::Explode);
            // With no speed Update adds nothing, so the explosion plays where the bullet struck.
            speed = 0;
        } else {
            Reset();
        }
    }
    if (o.compareTag(tags::EndSuriken)) Reset();
}

void Suriken_Controller::Reset() {
    // Several endings can reach one projectile, such as the lane's end and then a lost battle; the
    // later one must not despawn it again.
    if (!gameObject().activeInHierarchy()) return;
    speed = 0;
    engine().pools().despawn(is_Suriken_Player ? pools::PlayerBullet : pools::EnemyBullet,
                             gameObject());
}

}  // namespace game
