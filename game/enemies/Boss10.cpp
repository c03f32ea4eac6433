/*
 * Throws the second skill's bullet towards the side the boss faces.
 */
#include "game/enemies/Boss10.h"

namespace game {

void Boss10::AddBulletSkill2() {
    throwBullet(bulletPrefab, sideByFacing(), 1.0f, -2.6f, 1.2f, 25.0f);
    AddSoundSkill();
}

}  // namespace game
