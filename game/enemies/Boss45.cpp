/*
 * Throws one bullet ahead of the boss at height -3.5, then plays the skill sound.
 */
#include "game/enemies/Boss45.h"

namespace game {

void Boss45::AddBulletSkill1() {
    throwBullet(bulletPrefab, sideByFacing(), 1.0f, -3.5f, 1.0f, 20.0f);
    AddSoundSkill();
}

}  // namespace game
