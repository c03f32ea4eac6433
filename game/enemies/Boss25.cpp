/*
 * Throws one bullet for the first skill, aimed by facing.
 */
#include "game/enemies/Boss25.h"

namespace game {

void Boss25::AddBulletSkill1() {
    throwBullet(bulletPrefab, sideByFacing(), 1.0f, -2.6f, 1.0f, 15.0f);
    AddSoundSkill();
}

}  // namespace game
