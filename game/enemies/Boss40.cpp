/*
 * Answers the first skill with one bullet thrown where the boss faces.
 */
#include "game/enemies/Boss40.h"

namespace game {

void Boss40::AddBulletSkill1() {
    throwBullet(bulletPrefab, sideByFacing(), 1.8f, -2.9f, 2.0f, 20.0f);
    AddSoundSkill();
}

}  // namespace game
