/*
 * Throws one bullet ahead of the boss at height -3.0, then plays the skill sound.
 */
#include "game/enemies/Boss50.h"

namespace game {

void Boss50::AddBulletSkill2() {
    throwBullet(bulletPrefab, sideByFacing(), 1.0f, -3.0f, 1.0f, 20.0f);
    AddSoundSkill();
}

}  // namespace game
