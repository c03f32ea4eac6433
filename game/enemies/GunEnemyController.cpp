/*
 * Holds what sets the gun enemy apart: firing a pooled bullet the way it faces, and reporting
 * itself to the arena as a gun enemy when it leaves play.
 */
#include "game/enemies/GunEnemyController.h"

#include "engine/Engine.h"
#include "engine/pool/PoolManager.h"
#include "game/core/Arena.h"
#include "game/core/ContentNames.h"
#include "game/player/Suriken_Controller.h"

namespace game {

void GunEnemyController::Add_Bullet_Enemy() {
    const float sx = transform().localScale.x;
    engine::GameObject* muzzle = butllet_Position.get();
    // Without a muzzle object the shot starts at the enemy's own position.
    const engine::Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
    engine::GameObject* bullet =
        engine().pools().spawn(pools::EnemyBullet, bulletPrefab.name, from);
    if (!bullet) return;
    bullet->transform().setPosition(from);
    Suriken_Controller* shot = bullet->getComponent<Suriken_Controller>();
    // Left or right only, by facing; a zero scale counts as facing left.
    if (sx > 0) {
        // Only the sign of the enemy's scale is used, so a larger enemy does not fire larger or
        // faster bullets.
        bullet->transform().localScale = {1, 1, 1};
        if (shot) shot->speed = 20;
    } else {
        bullet->transform().localScale = {-1, 1, 1};
        if (shot) shot->speed = -20;
    }
}

void GunEnemyController::leavePlay() {
    if (Arena* arena = Arena::current()) arena->enemyLeft(EnemyKind::Gun, transform());
}

}  // namespace game
