/*
 * Throws one bullet for the second skill, aimed by facing.
 */
#include "game/enemies/Boss15.h"

namespace game {

void Boss15::AddBulletSkill2() {
    throwBullet(bulletPrefab, sideByFacing(), 1.0f, -2.6f, 1.0f, 20.0f);
    AddSoundSkill();
}

}  // namespace game
