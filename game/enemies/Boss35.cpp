#include "game/enemies/Boss35.h"

#include "game/core/SoundManager.h"

namespace game {

void Boss35::AddBulletSkill1() {
    throwBullet(bulletPrefab2, sideByFacing(), 1.0f, -2.9f, 1.0f, 20.0f);
    AddSoundSkill();
}

void Boss35::AddBulletSkill2() {
    throwBullet(bulletPrefab3, sideByWorldX(), 1.0f, -2.9f, 1.0f, 20.0f);
    AddSoundSkill();
}

void Boss35::AddBullet() {
    throwBullet(bulletPrefab1, sideByWorldX(), 1.0f, -2.9f, 1.0f, 15.0f);
    // This throw sounds the death clip through the shared sound player, on the boss's own source.
    SoundManager* sm = SoundManager::instance.get();
    if (sm && audioClip.size() > 2)
        sm->PlaySound(audioSource.get(), audioClip[2]);
    else if (!sm)
        playClip(2);
}

}  // namespace game
