/*
 * Answers the second skill with one bullet thrown where the boss faces.
 */
#include "game/enemies/Boss30.h"

namespace game {

void Boss30::AddBulletSkill2() {
    throwBullet(bulletPrefab, sideByFacing(), 1.0f, -2.6f, 1.2f, 25.0f);
    AddSoundSkill();
}

}  // namespace game
